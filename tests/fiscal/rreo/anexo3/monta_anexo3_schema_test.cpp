#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo3/monta_anexo3.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using zuvera::dataset::Connection;
using zuvera::dataset::ConnectionParams;

namespace {

// Every statement that the rule sets can build runs against the fixture
// schema, so that a misspelt column, table or pattern fails here and not in
// a client's court file. One case per layout year, so that CTest runs them
// side by side.
class Anexo3Statements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo3Statements, RunOnTheSchemaForEveryLineAndPass) {
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    connection.startTransaction();

    // The states whose clients read other codes somewhere in these years.
    QStringList estados = {QStringLiteral("MG")};
    if (ano == 2019)
        estados << QStringLiteral("SP") << QStringLiteral("PI");
    if (ano == 2022 || ano == 2023)
        estados << QStringLiteral("RS");

    int run = 0;
    for (const QString& uf : estados) {
        Anexo3Run r;
        r.ano = ano;
        r.uf = uf;
        r.mes = QStringLiteral("06");
        r.anoLinhas = QString::number(ano);
        for (const LineDef& line : TDmMontaAnexo3::linhas(r)) {
            if (line.filtro != kFiltroSql)
                continue;
            // The current exercise's pass and the previous exercise's pass.
            for (const bool atual : {true, false}) {
                const AnnexStatement s = TDmMontaAnexo3::GetFiltro(
                    r, line.codigo, atual, atual ? QStringLiteral("<=") : QStringLiteral(">="), 6);
                try {
                    auto q = abreConsulta(connection, s);
                    EXPECT_TRUE(q->isEmpty());
                    ++run;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << uf.toStdString() << " line " << line.codigo
                                  << (atual ? " current" : " previous") << ": " << e.text().toStdString()
                                  << "\n"
                                  << s.sql.toStdString();
                }
            }
        }
    }
    EXPECT_GE(run, 2 * 20);
    connection.rollback();
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo3Statements, ::testing::Range(2019, 2026));

} // namespace
