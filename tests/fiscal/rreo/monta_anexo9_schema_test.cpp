/*
 * Runs the queries of TDmMontaAnexo9 for the layout years 2019 to 2025 on a new test database, so
 * that a table or column missing from the schema shows up as a failure. linhas gives the rows of a
 * year, GetFiltro the statement of a row filtered by SQL, and abreConsulta opens it; the years
 * 2018 and 2026 must throw.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/monta_anexo9.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;

namespace {

// Every statement of every layout year runs against the fixture schema.
class Anexo9Statements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo9Statements, RunOnTheSchemaForEveryQueriedLine) {
    zuvera::test::TestDatabase db;
    zuvera::dataset::Connection connection(zuvera::test::embeddedParams(db.path()));

    const Anexo9Run run{GetParam(), QDate(GetParam(), 6, 30)};
    int run_ = 0;
    for (const LineDef& line : TDmMontaAnexo9::linhas(run)) {
        if (line.filtro != kFiltroSql)
            continue;
        const AnnexStatement s = TDmMontaAnexo9::GetFiltro(
            run, line.codigo, TDmMontaAnexo9::tipoRelatorio(line.codigo) == kReceita ? 1 : 2);
        ASSERT_FALSE(s.isEmpty()) << "line " << line.codigo;
        // Catching inside the loop lets the remaining lines run, so one failure does not hide the
        // next.
        try {
            auto q = abreConsulta(connection, s);
            EXPECT_EQ(q->recordCount(), 1);
            ++run_;
        } catch (const zuvera::dataset::DatabaseError& e) {
            ADD_FAILURE() << "line " << line.codigo << ": " << e.text().toStdString() << "\n"
                          << s.sql.toStdString();
        }
    }
    // Four lines are due in each year; a smaller count means that a line lost its SQL filter or
    // failed.
    EXPECT_EQ(run_, 4);
    EXPECT_TRUE(TDmMontaAnexo9::GetFiltro(run, 1, 3).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo9Statements, ::testing::Range(2019, 2026));

TEST(Anexo9Layout, IsNotAvailableOutsideItsYears) {
    for (const int ano : {2018, 2026})
        EXPECT_THROW(TDmMontaAnexo9::linhas({ano, QDate(ano, 6, 30)}), AnnexNotAvailable);
}

} // namespace
