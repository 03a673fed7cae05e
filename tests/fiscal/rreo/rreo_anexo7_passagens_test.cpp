#include "data/funcoes.h"
#include "fiscal/annex_store.h"
#include "fiscal/rreo/rreo_anexo7.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <QDate>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// The nine amounts of each row of the annex's statement, by the annex
// column they go to.
const std::pair<const char*, const char*> kValores[] = {
    {"RESTOS_PROC_ANOS_ANTERIORES", "RESTOS_PROC_ANOS_ANTERIORES"},
    {"RESTOS_PROC_ANO_ANTERIOR", "RESTOS_PROC_ANO_ANTERIOR"},
    {"RESTOS_PROC_PAGOS", "PAGO_RESTOS_PROC"},
    {"RESTOS_PROC_CANCELADOS", "CANCELADO_RESTOS_PROC"},
    {"RESTOS_NPROC_ANOS_ANTERIORES", "RESTOS_NPROC_ANOS_ANTERIORES"},
    {"RESTOS_NPROC_ANO_ANTERIOR", "RESTOS_NPROC_ANO_ANTERIOR"},
    {"RESTOS_NPROC_LIQUIDADOS", "LIQUIDADO_RESTOS_NPROC"},
    {"RESTOS_NPROC_PAGOS", "PAGO_RESTOS_NPROC"},
    {"RESTOS_NPROC_CANCELADOS", "CANCELADO_RESTOS_NPROC"},
};

class Anexo7PorTabela : public ::testing::Test {
protected:
    zuvera::test::TestDatabase db{QStringLiteral("MUVO2025.FDB")};
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    zuvera::test::fiscal::RegistroAnexo registro;
    int m_n = 0;

    // A value of its own for every row, so that a row counted twice or
    // missed changes a sum.
    double valor() {
        ++m_n;
        return 10 * m_n + 0.01 * (m_n % 89);
    }

    // Carried-over lines processed, not processed ("N" and none) and one
    // that is not carried over, of both kinds of entity and of none; units
    // of two powers with named organs, of a power and organ without names,
    // a unit of the power alone, one with blanks after the organ, an empty
    // one and none; classifications intra-budget, not, too short and none;
    // commitments and cancellations of earlier years, of the previous one
    // and of this one either side of the end date, some without a date;
    // settlements and payments either side of the end date, some without a
    // date or value, and commitments with neither.
    void restos() {
        conexao.startTransaction();
        zuvera::test::fiscal::insereCliente(conexao, 2025);
        insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA"}, {"TIPO", 2}});
        insertRow(conexao, "TABPODER", {{"PODER", "01"}, {"NOME", "PODER EXECUTIVO"}});
        insertRow(conexao, "TABPODER", {{"PODER", "02"}, {"NOME", "PODER LEGISLATIVO"}});
        insertRow(conexao, "TABORGAO", {{"PODER", "01"}, {"ORGAO", "01"}, {"NOME", "GABINETE"}});
        insertRow(conexao, "TABORGAO", {{"PODER", "01"}, {"ORGAO", "02"}, {"NOME", "OBRAS"}});
        insertRow(conexao, "TABORGAO", {{"PODER", "02"}, {"ORGAO", "01"}, {"NOME", "CÂMARA MUNICIPAL"}});
        const struct {
            const char* balco;
            QVariant rproc;
            QVariant empresa;
        } fichas[] = {{"3211.1", "S", 1},
                      {"32110", "N", 2},
                      {"3211", QVariant(), 1},
                      {"3211.9", "S", QVariant()},
                      {"3111", "S", 1}};
        for (int f = 0; f < 5; ++f)
            insertRow(conexao, "DESDIS",
                      {{"FICHA", f + 1},
                       {"BALCO", fichas[f].balco},
                       {"RPROC", fichas[f].rproc},
                       {"EMPRESA", fichas[f].empresa}});
        const QList<QVariant> unidades = {"0101001", "0102", "0201", "0305",    "01",
                                          "0101  ",  "04 ",  "",     QVariant()};
        const QList<QVariant> classes = {"3.3.91.39", "3.3.90.39", "4.4.91", "3.3", QVariant()};
        const QList<QVariant> datas = {QDate(2021, 3, 1),   QDate(2023, 12, 31), QDate(2024, 1, 1),
                                       QDate(2024, 12, 31), QDate(2025, 6, 30),  QDate(2025, 7, 1),
                                       QDate(2025, 12, 31), QVariant()};
        const QList<QVariant> execucao = {QDate(2025, 1, 10), QDate(2025, 6, 30), QDate(2025, 7, 1),
                                          QDate(2025, 12, 31), QVariant()};
        int pkemp = 0;
        for (qsizetype u = 0; u < unidades.size(); ++u)
            for (qsizetype c = 0; c < classes.size(); ++c)
                for (int f = 1; f <= 5; ++f) {
                    const int pk = ++pkemp;
                    const bool cancelamento = pk % 4 == 0;
                    insertRow(conexao, "DESPES",
                              {{"PKEMP", pk},
                               {"FICHA", f},
                               {"VADEM", cancelamento ? -valor() : valor()},
                               {"DATAE", datas.at((u + c + f) % datas.size())},
                               {"CATEC_ANT", classes.at(c)},
                               {"CODLO_ANT", unidades.at(u)}});
                    // Every third commitment has neither settlements nor payments.
                    if (pk % 3 == 0)
                        continue;
                    for (int k = 0; k < 2; ++k) {
                        insertRow(conexao, "VIEWLIQ",
                                  {{"PKEMP", pk},
                                   {"DATAE", execucao.at((pk + k) % execucao.size())},
                                   {"VADEM", pk % 11 == 5 ? QVariant() : QVariant(valor())}});
                        insertRow(conexao, "RATEIO_PAGAMENTO",
                                  {{"PKEMP", pk},
                                   {"DTLAN", execucao.at((pk + 2 * k + 1) % execucao.size())},
                                   {"VALOR", pk % 13 == 7 ? QVariant(-valor()) : QVariant(valor())}});
                    }
                }
        // A commitment of a line the table does not hold.
        insertRow(conexao, "DESPES",
                  {{"PKEMP", ++pkemp},
                   {"FICHA", 99},
                   {"VADEM", valor()},
                   {"DATAE", QDate(2024, 5, 5)},
                   {"CATEC_ANT", "3.3.90.39"},
                   {"CODLO_ANT", "0101"}});
        conexao.commit();
    }
};

// Every power and organ row of the annex gets from the passes per table the
// amounts its own correlated subqueries give, in the statement's order,
// at the end of a bimester and at the end of the year.
TEST_F(Anexo7PorTabela, GivesEveryRowTheFiguresOfTheStatementOfSubqueries) {
    restos();
    int comparadas = 0, naoZero = 0;
    for (const int bimestre : {3, 6}) {
        ParametrosPeriodo p = ParametrosPeriodo::doBimestre(2025, bimestre);
        p.dataIni = QDate(2025, 2 * bimestre - 1, 1);
        TDM_RREO_ANEXO7 modulo(conexao, p, registro.contexto());
        ASSERT_TRUE(modulo.CALCULA_ANEXO7(false, true)) << modulo.mensagem().toStdString();
        QList<const AnnexRows::Row*> linhas;
        for (const AnnexRows::Row& row : modulo.cdsRestos().rows())
            if (row.campos.value(QStringLiteral("NIVEL_2")).toInt() != 0)
                linhas.append(&row);
        const auto q = abreConsulta(conexao, sqlRestos(p.dataFim));
        qsizetype n = 0;
        for (q->first(); !q->eof(); q->next(), ++n) {
            ASSERT_LT(n, linhas.size());
            const AnnexRows::Row& row = *linhas.at(n);
            const QString modalidade = q->fieldByName(u"MODALIDADE").asString().trimmed();
            const QString orgao = q->fieldByName(u"ORGAO").asString().trimmed();
            const std::string onde = QStringLiteral("bimester %1 row %2 %3 %4 %5")
                                         .arg(bimestre)
                                         .arg(n)
                                         .arg(modalidade, q->fieldByName(u"PODER").asString(), orgao)
                                         .toStdString();
            EXPECT_EQ(row.campos.value(QStringLiteral("TIPO_MODALIDADE")).toString(), modalidade) << onde;
            EXPECT_EQ(row.campos.value(QStringLiteral("DESCRICAO")).toString(),
                      q->fieldByName(u"NOME").asString())
                << onde;
            auto daConsulta = [&](const char* coluna) {
                return q->fieldByName(QString::fromLatin1(coluna)).asFloat();
            };
            for (const auto& [coluna, daSubconsulta] : kValores) {
                const double v = modulo.cdsRestos().value(row, QString::fromLatin1(coluna));
                EXPECT_EQ(v, valorAnexo(daConsulta(daSubconsulta), 1)) << onde << " " << coluna;
                ++comparadas;
                naoZero += v != 0;
            }
            const double procSaldo =
                (daConsulta("RESTOS_PROC_ANOS_ANTERIORES") + daConsulta("RESTOS_PROC_ANO_ANTERIOR")) -
                (daConsulta("CANCELADO_RESTOS_PROC") + daConsulta("PAGO_RESTOS_PROC"));
            const double nprocSaldo =
                (daConsulta("RESTOS_NPROC_ANOS_ANTERIORES") + daConsulta("RESTOS_NPROC_ANO_ANTERIOR")) -
                (daConsulta("CANCELADO_RESTOS_NPROC") + daConsulta("PAGO_RESTOS_NPROC"));
            EXPECT_EQ(modulo.cdsRestos().value(row, QStringLiteral("RESTOS_PROC_SALDO")),
                      valorAnexo(procSaldo, 1))
                << onde;
            EXPECT_EQ(modulo.cdsRestos().value(row, QStringLiteral("RESTOS_NPROC_SALDO")),
                      valorAnexo(nprocSaldo, 1))
                << onde;
        }
        EXPECT_EQ(n, linhas.size());
        // Organs of group I and powers of both groups, the organ of the
        // power's own unit too.
        EXPECT_GE(n, 15);
    }
    EXPECT_GT(naoZero, comparadas / 2);
}

} // namespace
