#include "fiscal/annex_store.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <functional>
#include <gtest/gtest.h>
#include <tuple>

using namespace zuvera::fiscal;

namespace {

struct Linha {
    int codigo;
    QString descricao;
    double valor;
};

// A period's rows of a table of the annexes' shape; NOTA is left out of
// the inserts.
class SalvaPeriodoTest : public ::testing::Test {
protected:
    void SetUp() override {
        conexao.execute(QStringLiteral("CREATE TABLE T_ANEXO (PERIODO VARCHAR(2), CODIGO INTEGER, DESCRICAO "
                                       "VARCHAR(20), VALOR DOUBLE PRECISION, NOTA VARCHAR(10))"));
    }

    static AnnexRows linhas(const QString& periodo, const QList<Linha>& lista) {
        AnnexRows rows({QStringLiteral("PERIODO"), QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                       {QStringLiteral("VALOR")});
        for (const Linha& l : lista) {
            AnnexRows::Row& row = rows.append({{QStringLiteral("PERIODO"), periodo},
                                               {QStringLiteral("CODIGO"), l.codigo},
                                               {QStringLiteral("DESCRICAO"), l.descricao}});
            row.valores = {l.valor};
        }
        return rows;
    }

    static AnnexStatement apaga(const QString& periodo) {
        return {QStringLiteral("DELETE FROM T_ANEXO WHERE PERIODO = :PERIODO"),
                {{QStringLiteral("PERIODO"), periodo}}};
    }

    void salva(const QString& periodo, const QList<Linha>& lista) {
        salvaPeriodo(conexao, apaga(periodo), QStringLiteral("T_ANEXO"), linhas(periodo, lista));
    }

    // The period's rows, "CODIGO|DESCRICAO|VALOR|NOTA" in code order, and
    // the transactions that wrote them.
    std::pair<QStringList, QList<qint64>> gravadas(const QString& periodo) {
        zuvera::dataset::Query q(conexao);
        q.setSql(QStringLiteral("SELECT CODIGO, DESCRICAO, VALOR, NOTA, RDB$RECORD_VERSION AS VERSAO FROM "
                                "T_ANEXO WHERE PERIODO = :PERIODO ORDER BY CODIGO, DESCRICAO"));
        q.paramByName(u"PERIODO").setText(periodo);
        q.open();
        std::pair<QStringList, QList<qint64>> r;
        for (q.first(); !q.eof(); q.next()) {
            r.first << QStringLiteral("%1|%2|%3|%4")
                           .arg(q.fieldByName(u"CODIGO").asInteger())
                           .arg(q.fieldByName(u"DESCRICAO").isNull() ? QStringLiteral("<null>")
                                                                     : q.fieldByName(u"DESCRICAO").asString())
                           .arg(q.fieldByName(u"VALOR").isNull()
                                    ? QStringLiteral("<null>")
                                    : QString::number(q.fieldByName(u"VALOR").asFloat(), 'g', 17))
                           .arg(q.fieldByName(u"NOTA").isNull() ? QStringLiteral("<null>")
                                                                : q.fieldByName(u"NOTA").asString());
            r.second << q.fieldByName(u"VERSAO").asLargeInt();
        }
        return r;
    }

    zuvera::test::TestDatabase db;
    zuvera::dataset::Connection conexao{db.params()};
};

const QList<Linha> kLinhas = {{1, QStringLiteral("Receita"), 10.5},
                              {2, QStringLiteral("Dedução"), -0.25},
                              {2, QStringLiteral("Dedução"), -0.25},
                              {3, QString(), kValorNulo}};

TEST_F(SalvaPeriodoTest, WritesNothingWhenThePeriodAlreadyHoldsTheSameRowsInAnyOrder) {
    salva(QStringLiteral("1"), kLinhas);
    salva(QStringLiteral("2"), {{1, QStringLiteral("Outro"), 1}});
    const auto antes = gravadas(QStringLiteral("1"));
    ASSERT_EQ(antes.first, (QStringList{"1|Receita|10.5|<null>", "2|Dedução|-0.25|<null>",
                                        "2|Dedução|-0.25|<null>", "3||<null>|<null>"}));
    QList<Linha> invertidas = kLinhas;
    std::reverse(invertidas.begin(), invertidas.end());
    salva(QStringLiteral("1"), invertidas);
    EXPECT_EQ(gravadas(QStringLiteral("1")), antes);
    EXPECT_EQ(gravadas(QStringLiteral("2")).first, QStringList{"1|Outro|1|<null>"});
    EXPECT_FALSE(conexao.inTransaction());
}

// Whatever differs, the period ends as a delete and the inserts leave it.
TEST_F(SalvaPeriodoTest, RewritesThePeriodWhenAnyStoredValueDiffers) {
    const struct {
        const char* caso;
        QList<Linha> novas;
        std::function<void(zuvera::dataset::Connection&)> depoisDeGravar = {};
    } casos[] = {
        {"a value",
         {{1, "Receita", 10.51}, {2, "Dedução", -0.25}, {2, "Dedução", -0.25}, {3, {}, kValorNulo}}},
        {"one row more", kLinhas + QList<Linha>{{4, "Nova", 0}}},
        {"one row less", kLinhas.mid(1)},
        {"a duplicate row",
         {{1, "Receita", 10.5}, {1, "Receita", 10.5}, {2, "Dedução", -0.25}, {3, {}, kValorNulo}}},
        {"zero for null", {{1, "Receita", 10.5}, {2, "Dedução", -0.25}, {2, "Dedução", -0.25}, {3, {}, 0.0}}},
        {"a trailing blank",
         {{1, "Receita ", 10.5}, {2, "Dedução", -0.25}, {2, "Dedução", -0.25}, {3, {}, kValorNulo}}},
        {"the other zero",
         {{1, "Receita", 10.5},
          {2, "Dedução", -0.25},
          {2, "Dedução", -0.25},
          {3, {}, kValorNulo},
          {5, "Zero", 0.0}},
         [](zuvera::dataset::Connection& c) {
             zuvera::test::insertRow(
                 c, QStringLiteral("T_ANEXO"),
                 {{"PERIODO", "1"}, {"CODIGO", 5}, {"DESCRICAO", "Zero"}, {"VALOR", -0.0}});
         }},
        {"a left-out column holding a value", kLinhas,
         [](zuvera::dataset::Connection& c) { c.execute(QStringLiteral("UPDATE T_ANEXO SET NOTA = 'x'")); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        conexao.execute(QStringLiteral("DELETE FROM T_ANEXO"));
        salva(QStringLiteral("1"), kLinhas);
        if (c.depoisDeGravar)
            c.depoisDeGravar(conexao);
        const QList<qint64> antes = gravadas(QStringLiteral("1")).second;
        salva(QStringLiteral("1"), c.novas);
        const auto depois = gravadas(QStringLiteral("1"));
        // What a delete and the inserts give: the new rows, NOTA null.
        conexao.execute(QStringLiteral("DELETE FROM T_ANEXO"));
        zuvera::dataset::Query insere(conexao);
        const AnnexRows novas = linhas(QStringLiteral("1"), c.novas);
        insere.setSql(novas.insertStatement(QStringLiteral("T_ANEXO")));
        for (const AnnexRows::Row& row : novas.rows()) {
            const QVariantMap valores = novas.insertParams(row);
            for (auto it = valores.cbegin(); it != valores.cend(); ++it)
                insere.params().add(it.key()).setValue(it.value());
            insere.execSql();
        }
        EXPECT_EQ(depois.first, gravadas(QStringLiteral("1")).first);
        for (const qint64 v : depois.second)
            EXPECT_FALSE(antes.contains(v));
    }
}

// The triggers and the defaults a table gains on this connection are seen
// at the next save: a trigger that refuses a row refuses it, and a left-out
// column takes its new default, as a delete and the inserts would.
TEST_F(SalvaPeriodoTest, SeesATriggerOrADefaultTheTableGainedAfterAnEarlierSave) {
    salva(QStringLiteral("1"), kLinhas);
    salva(QStringLiteral("1"), kLinhas);
    const auto antes = gravadas(QStringLiteral("1"));

    conexao.execute(QStringLiteral("CREATE EXCEPTION E_RECUSA 'linha recusada'"));
    conexao.execute(QStringLiteral(
        "CREATE TRIGGER T_RECUSA FOR T_ANEXO BEFORE INSERT AS BEGIN IF (NEW.CODIGO = 3) THEN EXCEPTION "
        "E_RECUSA; END"));
    try {
        salva(QStringLiteral("1"), kLinhas);
        ADD_FAILURE() << "the trigger did not refuse the row";
    } catch (const zuvera::dataset::DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("linha recusada"))) << e.what();
    }
    EXPECT_EQ(gravadas(QStringLiteral("1")), antes);
    EXPECT_FALSE(conexao.inTransaction());
    conexao.execute(QStringLiteral("DROP TRIGGER T_RECUSA"));

    salva(QStringLiteral("1"), kLinhas);
    conexao.execute(QStringLiteral("ALTER TABLE T_ANEXO ALTER NOTA SET DEFAULT 'M'"));
    salva(QStringLiteral("1"), kLinhas);
    EXPECT_EQ(gravadas(QStringLiteral("1")).first,
              (QStringList{"1|Receita|10.5|M", "2|Dedução|-0.25|M", "2|Dedução|-0.25|M", "3||<null>|M"}));
}

TEST_F(SalvaPeriodoTest, ReadsAColumnsWidthAgainAfterTheConnectionAltersIt) {
    EXPECT_EQ(larguraColuna(conexao, QStringLiteral("t_anexo"), QStringLiteral("descricao")), 20);
    EXPECT_EQ(larguraColuna(conexao, QStringLiteral("T_ANEXO"), QStringLiteral("DESCRICAO")), 20);
    conexao.execute(QStringLiteral("ALTER TABLE T_ANEXO ALTER DESCRICAO TYPE VARCHAR(30)"));
    EXPECT_EQ(larguraColuna(conexao, QStringLiteral("T_ANEXO"), QStringLiteral("DESCRICAO")), 30);
    EXPECT_EQ(larguraColuna(conexao, QStringLiteral("T_ANEXO"), QStringLiteral("VALOR")), 0);
}

} // namespace
