/*
 * Writes the rows the RGF tests start from and checks the rows they end with. The insert helpers
 * put ledger movements, STN_SQL items and stored revenue lines into the database behind the
 * caller's connection. Once the code under test has run, a period's stored rows are read back as a
 * map by CODIGO, which is the form the comparison takes. No state is kept here between calls; the
 * connection is what links them.
 */
#include "fiscal/rgf/rgf_fixture.h"

#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"

#include <gtest/gtest.h>

namespace zuvera::test::fiscal::rgf {

void lanca(dataset::Connection& conexao, const QString& balco, const QDate& data, double debit, double credi,
           const Campos& extra) {
    dataset::Query q(conexao);
    // MATCHING on BALCO turns a second movement on the same account into an update of its one row,
    // so a test can post to an account as often as it likes.
    q.setSql(QStringLiteral("UPDATE OR INSERT INTO CONPLA_OXB (BALCO) VALUES (:BALCO) MATCHING (BALCO)"));
    q.paramByName(u"BALCO").setText(balco);
    q.execSql();
    QVariantMap campos{{QStringLiteral("UG"), 1},        {QStringLiteral("IE"), QStringLiteral("5")},
                       {QStringLiteral("BALCO"), balco}, {QStringLiteral("DATAE"), data},
                       {QStringLiteral("DEBIT"), debit}, {QStringLiteral("CREDI"), credi}};
    // QVariantMap::insert replaces the value of a key already there, so an entry of `extra` wins
    // over the default above it. The account row was added for `balco` before this, so a BALCO
    // given in `extra` gets no account here.
    for (const auto& [coluna, valor] : extra)
        campos.insert(coluna, valor);
    RowBuilder b(conexao, QStringLiteral("CONDIA_OXB"));
    for (auto it = campos.cbegin(); it != campos.cend(); ++it)
        b.set(it.key(), it.value());
    b.insert();
}

void itemStn(dataset::Connection& conexao, int id, int exercicio, int item, const QString& balco) {
    insertRow(conexao, QStringLiteral("STN_SQL"),
              {{"ID", id},
               {"ANEXO", "RGF02"},
               {"EXERCICIO", QString::number(exercicio)},
               {"ITEM", item},
               {"BALCO", balco},
               {"TIPO", "U"}});
}

void guardaRcl(dataset::Connection& conexao, const QString& mes, int ano, double rcl, double ded,
               const QString& layout, int linha) {
    for (const auto& [codigo, total] : {std::pair{linha, rcl}, std::pair{linha + 1, ded}})
        insertRow(conexao, QStringLiteral("ANEXO_RREO_03"),
                  {{"CODIGO", codigo},
                   {"MES", mes},
                   {"ANO", QString::number(ano)},
                   {"LAYOUT_STN", layout},
                   {"TIPO_RELATORIO", "RECEITA"},
                   {"FILTRO", "SOMA"},
                   {"TOTAL", total}});
}

void confere(const std::map<int, QVariantMap>& gravadas, const QList<Esperada>& esperadas) {
    // The order must stay that of Colunas, since one index picks both the column name and the
    // expected value.
    static const char* const kColunas[] = {"SALDO_ANTERIOR", "QUAD_1", "QUAD_2", "QUAD_3"};
    for (const Esperada& e : esperadas) {
        const auto it = gravadas.find(e.codigo);
        // A missing line is a failure that does not stop the test, so the lines after it are still
        // compared.
        if (it == gravadas.end()) {
            ADD_FAILURE() << "line " << e.codigo << " not stored";
            continue;
        }
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(it->second.value(QString::fromLatin1(kColunas[c])).toDouble(), e.valores[c], 1e-9)
                << "line " << e.codigo << ", " << kColunas[c];
    }
}

// An identifier cannot be a bound parameter, so the table name goes into the text and the three
// period values are bound.
std::map<int, QVariantMap> periodo(dataset::Connection& conexao, const QString& tabela,
                                   const QString& quadrimestre, const QString& semestral,
                                   const QString& layout) {
    // The table name is a constant of the test.
    return linhasGravadas(conexao,
                          QStringLiteral("SELECT * FROM %1 WHERE QUADRIMESTRE = :Q AND SEMESTRAL = :S "
                                         "AND LAYOUT_STN = :L")
                              .arg(tabela),
                          {{QStringLiteral("Q"), quadrimestre},
                           {QStringLiteral("S"), semestral},
                           {QStringLiteral("L"), layout}});
}

} // namespace zuvera::test::fiscal::rgf
