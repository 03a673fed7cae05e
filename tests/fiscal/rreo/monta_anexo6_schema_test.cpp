#include "fiscal/annex_store.h"
#include "fiscal/rreo/monta_anexo6.h"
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

// Every statement the rule sets can build runs against the fixture schema
// and yields its one row, so that a misspelt column or table fails here and
// not in a client's court file. One case per layout year, so that CTest
// runs them side by side.
class Anexo6Statements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo6Statements, RunOnTheSchemaForEveryQueriedLineAndGiveOneRow)
{
    const int ano = GetParam();
    zuvera::test::TestDatabase db;
    Connection connection(zuvera::test::embeddedParams(db.path()));
    connection.startTransaction();

    // Clients of RS read other revenue codes in 2022; the sixth bimester
    // builds other balance conditions.
    QStringList estados = {QStringLiteral("SC")};
    if (ano == 2022)
        estados << QStringLiteral("RS");
    int run = 0;
    for (const QString& uf : estados) {
        for (const QString& bimestre : {QStringLiteral("3"), QStringLiteral("6")}) {
            Anexo6Run r;
            r.ano = ano;
            r.uf = uf;
            r.bimestre = bimestre;
            r.dataFim = QDate(ano, 6, 30);
            for (const LineDef& line : TDmMontaAnexo6::linhas(r)) {
                const int familia = TDmMontaAnexo6::familia(TDmMontaAnexo6::secao(r, line.codigo));
                if (line.filtro != kFiltroSql || familia == 0)
                    continue;
                const AnnexStatement s = TDmMontaAnexo6::GetFiltro(r, line.codigo, familia);
                try {
                    auto q = abreConsulta(connection, s);
                    EXPECT_EQ(q->recordCount(), 1) << "line " << line.codigo;
                    ++run;
                } catch (const zuvera::dataset::DatabaseError& e) {
                    ADD_FAILURE() << uf.toStdString() << " line " << line.codigo << ": " << e.text().toStdString()
                                  << "\n"
                                  << s.sql.toStdString();
                }
            }
        }
    }
    EXPECT_GE(run, 2 * 45);
    connection.rollback();
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo6Statements, ::testing::Range(2019, 2026));

} // namespace
