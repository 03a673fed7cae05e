/*
 * Checks the line tables, SQL statements and account filters that TDmMontaAnexoRgf2 yields for a
 * layout year, period and client. The parameterised suite and the chart test execute SQL on a test
 * database, while the rest compare returned values without a connection. The run helper builds the
 * Anexo2Run that selects year, period and rule set. Where amounts are moved, rows come from
 * novasLinhas, are appended by hand or by SetLinhasRelatorio, and are then changed in place by an
 * INSUFICIENCIA method and looked up by CODIGO.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rgf/anexo2/monta_anexo_rgf2.h"
#include "fiscal/rgf/rgf_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using zuvera::dataset::Connection;

namespace {

// The last two fields hold the closing months of the first and second periods. The second is
// filled only when quadrimestre is "2": run(2021, "2", "N") gives "04" and "08", run(2024, "1",
// "S") gives "06" and an empty string, and a third period also leaves it empty. The default layout
// and state select the national rules.
Anexo2Run run(int ano, const QString& quadrimestre, const QString& semestral, const QString& layout = "S",
              const QString& uf = "SC") {
    const bool s = semestral == u"S";
    return {ano,
            layout,
            uf,
            quadrimestre,
            semestral,
            s ? QStringLiteral("06") : QStringLiteral("04"),
            quadrimestre == u"2" ? (s ? QStringLiteral("12") : QStringLiteral("08")) : QString()};
}

// Every statement of every layout year and period kind, and every account
// filter that seeds STN_SQL, runs against the fixture schema.
class Anexo2Statements : public ::testing::TestWithParam<int> {};

TEST_P(Anexo2Statements, RunOnTheSchemaForEveryLineAndPeriod) {
    // The database is declared before the connection, so the connection is destroyed first.
    zuvera::test::TestDatabase db;
    Connection connection(db.params());
    const int ano = GetParam();
    // Only the first element names std::tuple; it fixes the element type that the bare brace lists
    // after it take. Half-year runs stop at period 2, four-month runs at 3.
    for (const auto& [q, s, uf] : {std::tuple{"1", "N", "SC"},
                                   {"2", "N", "SC"},
                                   {"3", "N", "SC"},
                                   {"1", "S", "SC"},
                                   {"2", "S", "SC"},
                                   {"1", "N", "SP"},
                                   {"2", "N", "SP"},
                                   {"3", "N", "SP"},
                                   {"1", "S", "SP"},
                                   {"2", "S", "SP"}}) {
        // The SP rules need layout "N" as well as the state, so a client of SP given "S" here
        // would run the national statements a second time.
        const Anexo2Run r = run(ano, q, s, QString::fromLatin1(uf) == u"SP" ? "N" : "S", uf);
        int consultas = 0;
        for (const LinhaAnexo2& l : TDmMontaAnexoRgf2::linhas(r)) {
            if (l.linha.filtro != kFiltroSql)
                continue;
            const AnnexStatement st = TDmMontaAnexoRgf2::GetFiltro(r, l.linha.codigo);
            ASSERT_FALSE(st.isEmpty()) << "line " << l.linha.codigo;
            // Catching the database error here records the failing SQL and lets the loop go on to
            // the remaining lines, whereas the assertion above ends the test for this year.
            try {
                auto query = abreConsulta(connection, st);
                EXPECT_EQ(query->recordCount(), 1);
                ++consultas;
            } catch (const zuvera::dataset::DatabaseError& e) {
                ADD_FAILURE() << ano << " period " << q << s << " line " << l.linha.codigo << ": "
                              << e.text().toStdString() << "\n"
                              << st.sql.toStdString();
            }
        }
        // The lower bound keeps the test from passing with nothing run, as it would if linhas
        // returned an empty list or no line carried kFiltroSql.
        EXPECT_GE(consultas, QString::fromLatin1(uf) == u"SP" ? 16 : 24) << q << s << uf;
    }
    for (const QString& item : TDmMontaAnexoRgf2::GetSTN_Codigo(ano)) {
        const QString filtro = TDmMontaAnexoRgf2::GetSTN_Filtro(ano, item);
        // An item without accounts has an empty filter, which would leave the WHERE below without
        // a condition.
        if (filtro.isEmpty())
            continue;
        zuvera::dataset::Query q(connection);
        q.setSql(QStringLiteral("SELECT BALCO, TITCO, TIPO FROM CONPLA_OXB WHERE ") + filtro);
        EXPECT_NO_THROW(q.open()) << "item " << item.toStdString();
    }
}

// Range leaves out its end, so the years run from 2019 to 2025. A further layout year needs a
// higher end here and another year in the test that expects 2026 to be empty.
INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo2Statements, ::testing::Range(2019, 2026));

TEST(Anexo2Rules, TakeTheSpRulesOnlyForAStateLayoutOfAClientOfSp) {
    struct Caso {
        const char* layout;
        const char* uf;
        bool sp;
    };
    for (const Caso& c :
         {Caso{"N", "SP", true}, Caso{"S", "SP", false}, Caso{"N", "RO", false}, Caso{"S", "RO", false}})
        EXPECT_EQ(TDmMontaAnexoRgf2::regrasSP(run(2024, "1", "N", c.layout, c.uf)), c.sp)
            << c.layout << " " << c.uf;
}

TEST(Anexo2Rules, HaveNothingOutsideTheirYears) {
    const Anexo2Run r = run(2026, "1", "N");
    EXPECT_TRUE(TDmMontaAnexoRgf2::linhas(r).isEmpty());
    EXPECT_TRUE(TDmMontaAnexoRgf2::GetFiltro(r, 2).isEmpty());
    AnnexRows rows = TDmMontaAnexoRgf2::novasLinhas();
    TDmMontaAnexoRgf2::SetLinhasRelatorio(r, rows);
    EXPECT_TRUE(rows.rows().isEmpty());
    // A period number that does not exist gives no statement either, even within a known year.
    EXPECT_TRUE(TDmMontaAnexoRgf2::GetFiltro(run(2025, "4", "N"), 2).isEmpty());
}

TEST(Anexo2Rules, ListTheLinesOfEachLayoutYearInStatementOrder) {
    const auto codigos = [](int ano) {
        QList<int> c;
        for (const LinhaAnexo2& l : TDmMontaAnexoRgf2::linhas(run(ano, "1", "N")))
            c.append(l.linha.codigo);
        return c;
    };
    QList<int> ate25;
    for (int c = 1; c <= 25; ++c)
        ate25.append(c);
    EXPECT_EQ(codigos(2019), (ate25 + QList<int>{26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39}));
    EXPECT_EQ(codigos(2021),
              (ate25 + QList<int>{26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41}));
    QList<int> de2022 = ate25;
    // Code 42 goes in at index 23, between codes 23 and 24, so from there on a line's position no
    // longer follows its code. The 2022 list also drops 36 and 37.
    de2022.insert(23, 42);
    EXPECT_EQ(codigos(2022), (de2022 + QList<int>{26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 38, 39, 40, 41}));

    const QList<LinhaAnexo2> l2024 = TDmMontaAnexoRgf2::linhas(run(2024, "1", "N"));
    EXPECT_EQ(l2024.at(4).linha.nivel4, 10); // "Internos" of Empréstimos
    EXPECT_EQ(l2024.at(23).linha.descricao,
              QStringLiteral("    (-) Depósitos Restituíves e Valores Vinculados"));
    // The section changes between these two neighbouring lines, so a line added or removed above
    // them shifts both checks.
    EXPECT_EQ(l2024.at(32).secao, kDividaConsolidada);
    EXPECT_EQ(l2024.at(33).secao, kOutrosValores);
    EXPECT_EQ(l2024.last().linha.descricao,
              QStringLiteral("APROPRIAÇÃO DE DEPÓSITOS JUDICIAIS - LC 151/2015"));
}

TEST(Anexo2Rules, MoveANegativeCashAvailabilityColumnByColumn) {
    AnnexRows rows = TDmMontaAnexoRgf2::novasLinhas();
    rows.append({{"CODIGO", 21}}).valores = {5, -10, -100, 0};
    rows.append({{"CODIGO", 36}});
    TDmMontaAnexoRgf2::INSUFICIENCIA_STN(run(2021, "2", "N"), rows);
    EXPECT_EQ(rows.find(21)->valores, (QList<double>{5, 0, 0, 0}));
    EXPECT_EQ(rows.find(36)->valores, (QList<double>{0, 10, 100, 0}));
}

TEST(Anexo2Rules, GiveSpItsOwnLinesAndMoveItsInsufficiencyOnlyWhereTheLayoutHasTheLine) {
    EXPECT_EQ(TDmMontaAnexoRgf2::linhas(run(2021, "1", "N", "N", "SP")).size(), 28);
    const QList<LinhaAnexo2> l2022 = TDmMontaAnexoRgf2::linhas(run(2022, "1", "N", "N", "SP"));
    ASSERT_EQ(l2022.size(), 28);
    EXPECT_EQ(l2022.at(9).linha.codigo, 29);
    EXPECT_EQ(l2022.at(9).secao, kDividaConsolidada);
    EXPECT_EQ(l2022.at(15).linha.tipoImpressao, QStringLiteral("2"));
    for (int ano : {2021, 2024}) {
        AnnexRows rows = TDmMontaAnexoRgf2::novasLinhas();
        // The lines must be in place first, because the next statement dereferences the result of
        // find(6).
        TDmMontaAnexoRgf2::SetLinhasRelatorio(run(ano, "2", "N", "N", "SP"), rows);
        rows.find(6)->valores = {0, 10, -40, 0};
        TDmMontaAnexoRgf2::INSUFICIENCIA_AUDESP(run(ano, "2", "N", "N", "SP"), rows);
        if (ano == 2021) {
            EXPECT_EQ(rows.find(6)->valores, (QList<double>{0, 10, 0, 0}));
            EXPECT_EQ(rows.find(25)->valores, (QList<double>{0, 0, 40, 0}));
        } else {
            EXPECT_EQ(rows.find(6)->valores, (QList<double>{0, 10, -40, 0}));
        }
    }
}

// The built-in account items.
TEST(Anexo2Items, AreTheSameCodesInEveryExerciseAndTheLatestListsOutsideTheirYears) {
    const QStringList codigos = TDmMontaAnexoRgf2::GetSTN_Codigo2021();
    EXPECT_EQ(codigos.size(), 29);
    EXPECT_EQ(codigos.at(22), QStringLiteral("0024"));
    EXPECT_EQ(TDmMontaAnexoRgf2::GetSTN_Codigo(2019), codigos);
    EXPECT_EQ(TDmMontaAnexoRgf2::GetSTN_Codigo(2030), codigos);
    // Years without a filter set of their own fall back to that of 2021. Item "0024" suits the
    // check because its 2021 and 2022 filters differ, as asserted below.
    for (int ano : {2019, 2020, 2030})
        EXPECT_EQ(TDmMontaAnexoRgf2::GetSTN_Filtro(ano, "0024"),
                  TDmMontaAnexoRgf2::GetSTN_Filtro2021("0024"));
    EXPECT_NE(TDmMontaAnexoRgf2::GetSTN_Filtro2022("0024"), TDmMontaAnexoRgf2::GetSTN_Filtro2021("0024"));
    for (int ano = 2021; ano <= 2025; ++ano) {
        // Leading zeros in an item code are optional.
        EXPECT_EQ(TDmMontaAnexoRgf2::GetSTN_Filtro(ano, "12"), TDmMontaAnexoRgf2::GetSTN_Filtro(ano, "0012"));
        for (const char* vazio : {"abc", "0001", "0023", "0025"})
            EXPECT_TRUE(TDmMontaAnexoRgf2::GetSTN_Filtro(ano, vazio).isEmpty()) << ano << " " << vazio;
    }
    // The outer parentheses hold the alternatives together: without them, a condition added with
    // AND would bind to the last LIKE alone.
    EXPECT_EQ(TDmMontaAnexoRgf2::GetSTN_Filtro(2025, "0015"),
              QStringLiteral("((BALCO LIKE '2114109%') OR (BALCO LIKE '2214103%'))"));
    EXPECT_EQ(TDmMontaAnexoRgf2::GetSTN_Filtro(2021, "0015"), QStringLiteral("((BALCO LIKE '2214103%'))"));
    EXPECT_TRUE(
        TDmMontaAnexoRgf2::GetSTN_Filtro(2025, "0006")
            .endsWith(QStringLiteral(" AND (BALCO NOT LIKE '2129101%') AND (BALCO NOT LIKE '2229101%')")));
}

TEST(Anexo2Items, SelectTheirAccountsOnTheChart) {
    zuvera::test::TestDatabase db;
    Connection connection(db.params());
    // The accounts include near misses: 2132102031 is 213210203 with one more digit, and
    // 2129101001 falls under a prefix that item 0006 excludes.
    for (const char* balco : {"213210203", "2132102031", "2232102031", "214111201", "2111104011",
                              "2129101001", "2122102001", "1113101", "1124104"})
        zuvera::test::insertRow(connection, "CONPLA_OXB", {{"BALCO", balco}});
    // Results are sorted so that they can be compared with a literal list. The item must have a
    // filter in that year, or the SQL is invalid.
    const auto contas = [&](int ano, const char* item) {
        zuvera::dataset::Query q(connection);
        q.setSql(QStringLiteral("SELECT BALCO FROM CONPLA_OXB WHERE ") +
                 TDmMontaAnexoRgf2::GetSTN_Filtro(ano, item) + QStringLiteral(" ORDER BY BALCO"));
        q.open();
        QStringList r;
        for (q.first(); !q.eof(); q.next())
            r.append(q.fieldByName(u"BALCO").asString());
        return r;
    };
    // A pattern without "%" is an exact account.
    EXPECT_EQ(contas(2025, "0016"), (QStringList{"213210203", "2232102031"}));
    EXPECT_EQ(contas(2023, "0012"), (QStringList{"214111201"}));
    EXPECT_EQ(contas(2021, "0120"), (QStringList{"2111104011"}));
    // 2129101001 is left out by the NOT LIKE '2129101%' condition, so only 2122102001 remains.
    EXPECT_EQ(contas(2025, "0006"), (QStringList{"2122102001"}));
    // Accounts 11131 count from 2022 on.
    EXPECT_EQ(contas(2022, "0022"), (QStringList{"1113101"}));
    EXPECT_TRUE(contas(2021, "0022").isEmpty());
}

} // namespace
