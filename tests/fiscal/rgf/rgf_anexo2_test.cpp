/*
 * Runs the annex 2 module against a test database and compares the rows it stores, line by line
 * and column by column, with figures worked out by hand. A typical test registers a client for one
 * year, posts ledger entries and stores revenue, then calcula builds a module and gravadas reads
 * ANEXO_RGF_02 back. Client and revenue must be in place before calcula, because the year selects
 * the rules and a run without revenue does not compute. The cases vary the year, the layout and
 * the kind of period; others force failures and check that the rows stored before are still there.
 */
#include "fiscal/rgf/anexo2/rgf_anexo2.h"
#include "fiscal/rgf/rgf_fixture.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using namespace zuvera::test::fiscal;
using namespace zuvera::test::fiscal::rgf;
using zuvera::dataset::Connection;
using zuvera::dataset::ConnectionParams;
using zuvera::test::insertRow;

namespace {

// semestral is "N" for four-month periods and "S" for half years, so ("2", "N") closes in August
// and ("1", "S") in June. Nothing is checked here, which lets tests pass pairs the annex refuses,
// such as ("3", "S").
ParametrosPeriodo periodoRgf(const QString& quadrimestre, const QString& semestral,
                             const QString& layout = QStringLiteral("S")) {
    ParametrosPeriodo p;
    p.layoutStn = layout;
    p.periodo = quadrimestre;
    p.semestral = semestral;
    return p;
}

class RgfAnexo2 : public ::testing::Test {
protected:
    // Must come before calcula: the year is not part of the period, and the module takes it from
    // the client's row.
    void cliente(int ano, const QString& uf = QStringLiteral("SC")) {
        ano_ = ano;
        insereCliente(conexao, ano, uf);
    }

    // Without a previous exercise's database unless a test gives one.
    bool calcula(const ParametrosPeriodo& p, bool naoSalva = false, const ConnectionParams& anterior = {}) {
        // Kept in the fixture so that a test can still read the status, the message and the rows
        // in memory after the run. The module receives the database's parameters instead of
        // conexao, so the test reads the results back through its own connection.
        modulo = std::make_unique<TDM_RGF_ANEXO2>(db.params(), anterior, p, registro.contexto());
        return modulo->CALCULA_ANEXO_RGF2(false, naoSalva);
    }

    std::map<int, QVariantMap> gravadas(const QString& q, const QString& s, const QString& layout = "S") {
        return periodo(conexao, QStringLiteral("ANEXO_RGF_02"), q, s, layout);
    }

    // Plants a row as if from an earlier run. If CODIGO 99 with QUAD_1 at 7 is still there
    // afterwards, the run neither cleared nor rewrote the period.
    void linhaAntiga(const QString& q, const QString& s) {
        insertRow(
            conexao, "ANEXO_RGF_02",
            {{"CODIGO", 99}, {"QUADRIMESTRE", q}, {"SEMESTRAL", s}, {"LAYOUT_STN", "S"}, {"QUAD_1", 7.0}});
    }

    // conexao is initialised from db, so db has to stay declared first. modulo comes after
    // registro and is therefore destroyed before the context and the database it was built from.
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    RegistroAnexo registro;
    std::unique_ptr<TDM_RGF_ANEXO2> modulo;
    int ano_ = 0;
};

// ---------------------------------------------------------------------------
// 2024: debt, cash and commitments from the ledger, the revenue of annex 3.

class RgfAnexo2De2024 : public RgfAnexo2 {
protected:
    void SetUp() override {
        cliente(2024);
        // Lists of the exercise are there, so nothing is seeded.
        itemStn(conexao, 1, 2024, 2, "212110101");
        itemStn(conexao, 2, 2024, 22, "111110101");
        // Line 2, credit balance of entities other than the pension fund.
        lanca(conexao, "212110101", {2024, 1, 1}, 0, 1000, {{"IE", "3"}});
        // The 1000 posted with IE "3" fills the first column; later postings add to it by date, so
        // April has 1000 + 200 = 1200 and August 1250.
        lanca(conexao, "212110101", {2024, 3, 10}, 0, 200);
        lanca(conexao, "212110101", {2024, 6, 15}, 0, 50);
        // IE "34" keeps this July amount out of the August column of period 3, but it counts in
        // the August column of period 2 and in December: 1250, 1320 and 1250 + 70 + 10 = 1330.
        lanca(conexao, "212110101", {2024, 7, 1}, 0, 70, {{"IE", "34"}});
        lanca(conexao, "212110101", {2024, 11, 20}, 0, 10);
        lanca(conexao, "212110101", {2024, 2, 1}, 0, 999, {{"UG", 8}});
        // Line 22, debit balance; a source of the pension scheme is left out.
        lanca(conexao, "111110101", {2024, 1, 1}, 3000, 0, {{"IE", "3"}});
        lanca(conexao, "111110101", {2024, 2, 1}, 100, 0, {{"FONTE_STN", "1.800.000"}});
        lanca(conexao, "111110101", {2024, 5, 5}, 40, 0);
        // A credit lowers the cash line: 3000 + 40 - 20 = 3020 in December.
        lanca(conexao, "111110101", {2024, 9, 9}, 0, 20);
        // Line 23: commitments of the classes with a source, and 86322 at its debit balance.
        lanca(conexao, "632110101", {2024, 3, 3}, 0, 500,
              {{"CDCATEC_STN", "3.3.90.39"}, {"FONTE_STN", "1.500.000"}});
        lanca(conexao, "632110101", {2024, 3, 4}, 0, 80, {{"CDCATEC_STN", "3.3.90.39"}});
        lanca(conexao, "632110101", {2024, 3, 5}, 0, 90,
              {{"CDCATEC_STN", "3.2.90.21"}, {"FONTE_STN", "1.500.000"}});
        lanca(conexao, "863220101", {2024, 7, 7}, 60, 0);
        // Line 35 counts every entity.
        lanca(conexao, "227210101", {2024, 2, 2}, 0, 400, {{"UG", 8}});

        // The two amounts are the revenue and its deduction. December 2023 feeds the first column,
        // and June serves the half-year run.
        guardaRcl(conexao, "04", 2024, 10000, 1000);
        guardaRcl(conexao, "06", 2024, 10500, 500);
        guardaRcl(conexao, "08", 2024, 11000, 1000);
        guardaRcl(conexao, "12", 2024, 12000, 2000);
        guardaRcl(conexao, "12", 2023, 9000, 500);
    }
};

TEST_F(RgfAnexo2De2024, ComputesTheThirdFourMonthPeriodAtTheFixedMonths) {
    ASSERT_TRUE(calcula(periodoRgf("3", "N"))) << modulo->mensagem().toStdString();
    const auto linhas = gravadas("3", "N");
    EXPECT_EQ(linhas.size(), 40u);
    confere(linhas, {
                        {2, {1000, 1200, 1250, 1330}},
                        {1, {1000, 1200, 1250, 1330}},
                        {3, {0, 0, 0, 0}},
                        {22, {3000, 3000, 3040, 3020}},
                        {23, {0, 500, 560, 560}},
                        {42, {0, 0, 0, 0}},
                        {21, {3000, 2500, 2480, 2460}},
                        {20, {3000, 2500, 2480, 2460}},
                        {25, {-2000, -1300, -1230, -1130}},
                        {26, {9000, 10000, 11000, 12000}},
                        {27, {500, 1000, 1000, 2000}},
                        {28, {8500, 9000, 10000, 10000}},
                        {29, {11.76, 13.33, 12.5, 13.3}},
                        {30, {-23.53, -14.44, -12.3, -11.3}},
                        {31, {10200, 10800, 12000, 12000}},
                        {32, {9180, 9720, 10800, 10800}},
                        {35, {0, 400, 400, 400}},
                    });
    const QVariantMap& l42 = linhas.at(42);
    EXPECT_EQ(l42.value("NIVEL_3").toInt(), 3);
    EXPECT_EQ(l42.value("TIPO_RELATORIO").toString(), kDividaConsolidada);
    EXPECT_EQ(linhas.at(35).value("TIPO_RELATORIO").toString(), kOutrosValores);
    EXPECT_EQ(linhas.at(5).value("NIVEL_4").toInt(), 10);
}

TEST_F(RgfAnexo2De2024, ComputesTheFirstHalfYearWithTheLaterColumnsAtZero) {
    ASSERT_TRUE(calcula(periodoRgf("1", "S"))) << modulo->mensagem().toStdString();
    confere(gravadas("1", "S"), {
                                    {2, {1000, 1250, 0, 0}},
                                    {22, {3000, 3040, 0, 0}},
                                    {26, {9000, 10500, 0, 0}},
                                    {28, {8500, 10000, 0, 0}},
                                    {29, {11.76, 12.5, 0, 0}},
                                    {31, {10200, 12000, 0, 0}},
                                });
}

TEST_F(RgfAnexo2De2024, StoresAStateLayoutBesideTheNationalRowsWithTheStateRevenueLine) {
    conexao.execute("UPDATE CADCLI SET EST = 'RO'");
    guardaRcl(conexao, "04", 2024, 20000, 0, "N", 31);
    guardaRcl(conexao, "08", 2024, 30000, 5000, "N", 31);
    guardaRcl(conexao, "12", 2023, 15000, 1000, "N", 31);
    ASSERT_TRUE(calcula(periodoRgf("2", "N")));
    ASSERT_TRUE(calcula(periodoRgf("2", "N", "N"))) << modulo->mensagem().toStdString();
    EXPECT_EQ(modulo->CODIGO_LINHA(), 31);
    // The national rules, on the state's revenue; the second column of
    // period 2 keeps IE 34 for line 2.
    confere(gravadas("2", "N", "N"),
            {{2, {1000, 1200, 1320, 0}}, {26, {15000, 20000, 30000, 0}}, {28, {14000, 20000, 25000, 0}}});
    confere(gravadas("2", "N"), {{26, {9000, 10000, 11000, 0}}});
    EXPECT_EQ(gravadas("2", "N", "N").size(), 40u);
}

TEST_F(RgfAnexo2De2024, ReadsTheNationalRevenueLineForAStateLayoutOfAnotherState) {
    guardaRcl(conexao, "04", 2024, 4000, 0, "N");
    guardaRcl(conexao, "12", 2023, 3000, 0, "N");
    ASSERT_TRUE(calcula(periodoRgf("1", "N", "N"))) << modulo->mensagem().toStdString();
    EXPECT_EQ(modulo->CODIGO_LINHA(), 29);
    confere(gravadas("1", "N", "N"), {{26, {3000, 4000, 0, 0}}});
}

// The fixture stores revenue for layout "S" only, and that does not stand in for the state's: the
// run ends with a message that names annex 3 of the RREO.
TEST_F(RgfAnexo2De2024, EndsWithTheRevenueAnnexStatusWhenItsStateLayoutIsNotAvailable) {
    linhaAntiga("1", "N");
    EXPECT_FALSE(calcula(periodoRgf("1", "N", "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::NaoDisponivel);
    EXPECT_TRUE(modulo->mensagem().contains(QStringLiteral("Anexo 3 do RREO")))
        << modulo->mensagem().toStdString();
    EXPECT_EQ(gravadas("1", "N").size(), 1u);
}

// ---------------------------------------------------------------------------
// Other layout years, each with the rows that show its own rules.

TEST_F(RgfAnexo2, MovesANegativeCashAvailabilityToTheInsufficiencyLineIn2021) {
    cliente(2021);
    itemStn(conexao, 1, 2021, 22, "111110101");
    itemStn(conexao, 2, 2021, 2, "212110101");
    lanca(conexao, "111110101", {2021, 1, 1}, 100, 0, {{"IE", "3"}});
    // Takes the cash from 100 to 100 - 200 = -100 by August.
    lanca(conexao, "111110101", {2021, 6, 10}, 0, 200);
    // The second column of period 2 keeps IE 33 for line 2.
    lanca(conexao, "212110101", {2021, 3, 1}, 0, 30, {{"IE", "33"}});
    guardaRcl(conexao, "04", 2021, 1000, 0);
    guardaRcl(conexao, "08", 2021, 1000, 0);
    ASSERT_TRUE(calcula(periodoRgf("2", "N"))) << modulo->mensagem().toStdString();
    confere(gravadas("2", "N"), {
                                    {22, {100, 100, -100, 0}},
                                    {21, {100, 100, 0, 0}},
                                    {36, {0, 0, 100, 0}},
                                    {20, {100, 100, 0, 0}},
                                    {2, {0, 0, 30, 0}},
                                });
}

TEST_F(RgfAnexo2, SubtractsCommitmentsAndDepositsFromTheCashIn2025) {
    cliente(2025);
    itemStn(conexao, 1, 2025, 22, "111110101");
    lanca(conexao, "111110101", {2025, 2, 1}, 500, 0, {{"FONTE_STN", "1.500.000"}});
    lanca(conexao, "632110101", {2025, 2, 1}, 0, 120,
          {{"CDCATEC_STN", "3.1.90.11"}, {"FONTE_STN", "1.500.000"}});
    lanca(conexao, "218810101", {2025, 2, 1}, 0, 30, {{"FONTE_STN", "1.500.000"}});
    lanca(conexao, "218810101", {2025, 2, 1}, 0, 1, {{"FONTE_STN", "1.801.000"}});
    guardaRcl(conexao, "04", 2025, 1000, 0);
    ASSERT_TRUE(calcula(periodoRgf("1", "N"))) << modulo->mensagem().toStdString();
    confere(gravadas("1", "N"),
            {{22, {0, 500, 0, 0}}, {23, {0, 120, 0, 0}}, {42, {0, 30, 0, 0}}, {21, {0, 350, 0, 0}}});
}

TEST_F(RgfAnexo2, LeavesTheOpeningDepositsAtZeroIn2022) {
    cliente(2022);
    lanca(conexao, "218810101", {2022, 1, 1}, 0, 77, {{"IE", "3"}});
    guardaRcl(conexao, "04", 2022, 1000, 0);
    ASSERT_TRUE(calcula(periodoRgf("1", "N"))) << modulo->mensagem().toStdString();
    confere(gravadas("1", "N"), {{42, {0, 77, 0, 0}}});
}

TEST_F(RgfAnexo2, KeepsThePreviousDecemberDeductionAtZeroIn2020AndRatiosOverNoRevenueAtZero) {
    cliente(2020);
    itemStn(conexao, 1, 2020, 2, "212110101");
    lanca(conexao, "212110101", {2020, 1, 1}, 0, 300, {{"IE", "3"}});
    guardaRcl(conexao, "04", 2020, 100, 100);
    guardaRcl(conexao, "12", 2019, 5000, 400);
    ASSERT_TRUE(calcula(periodoRgf("1", "N"))) << modulo->mensagem().toStdString();
    confere(gravadas("1", "N"), {
                                    {1, {300, 300, 0, 0}},
                                    {26, {5000, 100, 0, 0}},
                                    {27, {0, 100, 0, 0}},
                                    {28, {5000, 0, 0, 0}},
                                    {29, {6, 0, 0, 0}},
                                    {30, {6, 0, 0, 0}},
                                });
}

// ---------------------------------------------------------------------------
// The state rules of SP.

TEST_F(RgfAnexo2, ComputesTheSpStatementOfTheSecondFourMonthPeriodOf2024) {
    // State SP with layout "N" switches to a statement of 28 lines with its own codes, while the
    // national layout of the same client keeps its 40.
    cliente(2024, "SP");
    lanca(conexao, "212990101", {2024, 1, 1}, 0, 1000, {{"IE", "3"}});
    lanca(conexao, "212990101", {2024, 3, 1}, 0, 70, {{"IE", "33"}});
    lanca(conexao, "212990101", {2024, 3, 1}, 0, 777, {{"UG", 8}});
    lanca(conexao, "212110101", {2024, 2, 1}, 0, 200);
    lanca(conexao, "111110101", {2024, 1, 1}, 300, 0, {{"IE", "3"}});
    lanca(conexao, "111120101", {2024, 1, 1}, 50, 0);
    lanca(conexao, "114110101", {2024, 6, 1}, 40, 0);
    lanca(conexao, "896210101", {2024, 1, 10}, 0, 25);
    lanca(conexao, "218810101", {2024, 1, 10}, 0, 10);
    // Line 28 takes what line 3 leaves out; line 24's exact account only.
    lanca(conexao, "212110205", {2024, 2, 1}, 0, 500);
    lanca(conexao, "211110413", {2024, 2, 1}, 0, 11);
    lanca(conexao, "2111104131", {2024, 2, 1}, 0, 99);
    guardaRcl(conexao, "04", 2024, 10000, 0, "N", 17);
    guardaRcl(conexao, "08", 2024, 25000, 0, "N", 17);
    guardaRcl(conexao, "12", 2023, 5000, 0, "N", 17);
    guardaRcl(conexao, "04", 2024, 1000, 0);
    guardaRcl(conexao, "08", 2024, 1000, 0);
    guardaRcl(conexao, "12", 2023, 1000, 0);
    ASSERT_TRUE(calcula(periodoRgf("2", "N")));
    ASSERT_TRUE(calcula(periodoRgf("2", "N", "N"))) << modulo->mensagem().toStdString();
    const auto linhas = gravadas("2", "N", "N");
    EXPECT_EQ(linhas.size(), 28u);
    // Deductions: cash and financial assets less the processed commitments and the deposits.
    confere(linhas, {
                        {2, {0, 200, 200, 0}},
                        {3, {1000, 1000, 1000, 0}},
                        {1, {1000, 1200, 1200, 0}},
                        {7, {300, 300, 300, 0}},
                        {8, {0, 0, 40, 0}},
                        {9, {0, 25, 25, 0}},
                        {29, {0, 10, 10, 0}},
                        {6, {300, 265, 305, 0}},
                        {10, {700, 935, 895, 0}},
                        {11, {5000, 10000, 25000, 0}},
                        {12, {20, 12, 4.8, 0}},
                        {13, {14, 9.35, 3.58, 0}},
                        {14, {6000, 12000, 30000, 0}},
                        {24, {0, 11, 11, 0}},
                        {28, {0, 500, 500, 0}},
                        {23, {0, 511, 511, 0}},
                    });
    // The national rows of the same data stand beside them.
    EXPECT_EQ(gravadas("2", "N").size(), 40u);
    // The refusal strikes while the period is being rewritten, so the 28 rows of the earlier run
    // must all be there again afterwards.
    recusaLinha(conexao, "ANEXO_RGF_02", "NEW.CODIGO = 10");
    EXPECT_FALSE(calcula(periodoRgf("2", "N", "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    EXPECT_EQ(gravadas("2", "N", "N").size(), 28u);
}

TEST_F(RgfAnexo2, MovesTheSpInsufficiencyOfTheThirdPeriodOf2021) {
    cliente(2021, "SP");
    lanca(conexao, "111110101", {2021, 1, 5}, 100, 0);
    lanca(conexao, "111110101", {2021, 6, 5}, 0, 500);
    lanca(conexao, "111110101", {2021, 9, 5}, 600, 0);
    guardaRcl(conexao, "04", 2021, 1000, 0, "N", 17);
    guardaRcl(conexao, "08", 2021, 1000, 0, "N", 17);
    guardaRcl(conexao, "12", 2021, 1000, 0, "N", 17);
    ASSERT_TRUE(calcula(periodoRgf("3", "N", "N"))) << modulo->mensagem().toStdString();
    confere(gravadas("3", "N", "N"), {
                                         {7, {0, 100, -400, 200}},
                                         {6, {0, 100, 0, 200}},
                                         {25, {0, 0, 400, 0}},
                                         {10, {0, -100, 400, -200}},
                                         {23, {0, 0, 400, 0}},
                                     });
}

// ---------------------------------------------------------------------------
// Seeding of the account lists.

class RgfAnexo2Seeding : public RgfAnexo2 {
protected:
    // Fills the chart of accounts but leaves STN_SQL empty, so a run finds no list for 2024 and
    // has these accounts to build one from.
    void SetUp() override {
        cliente(2024);
        guardaRcl(conexao, "04", 2024, 1000, 0);
        for (const char* balco :
             {"212110101", "212110201", "212210201", "213210203", "2132102031", "111110101"})
            insertRow(conexao, "CONPLA_OXB",
                      {{"BALCO", balco}, {"TITCO", QStringLiteral("CONTA %1").arg(balco)}});
    }

    // Read as text and in ID order, so one comparison covers the numbering, the sequence and the
    // contents.
    QList<QStringList> stn() {
        zuvera::dataset::Query q(conexao);
        q.setSql("SELECT ID, ANEXO, EXERCICIO, ITEM, BALCO, TIPO FROM STN_SQL ORDER BY ID");
        q.open();
        QList<QStringList> r;
        for (q.first(); !q.eof(); q.next()) {
            QStringList row;
            for (int i = 0; i < q.fieldCount(); ++i)
                row.append(q.field(i).asString());
            r.append(row);
        }
        return r;
    }
};

// The row of 2023 sets the highest ID at 500 without counting as a list for 2024, so the new rows
// take 501 to 505. Account 2132102031 gets no row, although it begins with item 16's 213210203.
TEST_F(RgfAnexo2Seeding, SeedsTheExerciseOnceAfterTheHighestId) {
    itemStn(conexao, 500, 2023, 2, "212110101");
    ASSERT_TRUE(calcula(periodoRgf("1", "N"))) << modulo->mensagem().toStdString();
    const QList<QStringList> esperado = {
        {"500", "RGF02", "2023", "2", "212110101", "U"},  {"501", "RGF02", "2024", "2", "212110101", "S"},
        {"502", "RGF02", "2024", "5", "212110201", "S"},  {"503", "RGF02", "2024", "6", "212210201", "S"},
        {"504", "RGF02", "2024", "16", "213210203", "S"}, {"505", "RGF02", "2024", "22", "111110101", "S"},
    };
    EXPECT_EQ(stn(), esperado);
    // The list now exists, so a second run must add nothing.
    ASSERT_TRUE(calcula(periodoRgf("1", "N")));
    EXPECT_EQ(stn(), esperado);
}

TEST_F(RgfAnexo2Seeding, SeedsNothingBefore2021OrForAStateLayout) {
    guardaRcl(conexao, "04", 2024, 1000, 0, "N");
    ASSERT_TRUE(calcula(periodoRgf("1", "N", "N"))) << modulo->mensagem().toStdString();
    EXPECT_TRUE(stn().isEmpty());
    // Moves the same client to 2020. The next run is national and has its revenue, so the year
    // alone explains why the list stays empty.
    conexao.execute("UPDATE CADCLI SET MEXER = '2020'");
    guardaRcl(conexao, "04", 2020, 1000, 0);
    ASSERT_TRUE(calcula(periodoRgf("1", "N"))) << modulo->mensagem().toStdString();
    EXPECT_TRUE(stn().isEmpty());
}

// Items are seeded in the order 2, 5, 6, so two have gone in before 6 is refused, and they must be
// undone too. Seeding does not decide the run: calcula still returns true, and the failure shows
// in the error log and a dialog.
TEST_F(RgfAnexo2Seeding, LeavesNoRowOfTheExerciseWhenTheThirdItemFailsAndSaysSo) {
    recusaLinha(conexao, "STN_SQL", "NEW.ITEM = 6");
    ASSERT_TRUE(calcula(periodoRgf("1", "N"))) << modulo->mensagem().toStdString();
    EXPECT_TRUE(stn().isEmpty());
    ASSERT_EQ(registro.erros.size(), 1);
    EXPECT_TRUE(registro.erros.first().contains(QStringLiteral("item 0006")))
        << registro.erros.first().toStdString();
    EXPECT_FALSE(registro.dialogs.texts().isEmpty());
    // The next run seeds the whole list.
    conexao.execute("DROP TRIGGER T_RECUSA");
    ASSERT_TRUE(calcula(periodoRgf("1", "N")));
    EXPECT_EQ(stn().size(), 5);
}

// ---------------------------------------------------------------------------
// Failures keep the stored period.

TEST_F(RgfAnexo2, KeepsTheStoredPeriodWhenTheRevenueAnnexDoesNotCompute) {
    cliente(2024);
    linhaAntiga("1", "N");
    EXPECT_FALSE(calcula(periodoRgf("1", "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    // No revenue is stored and calcula passes no database of the previous exercise, so the revenue
    // annex cannot work it out and the message names 2023.
    EXPECT_TRUE(modulo->mensagem().contains(QStringLiteral("A base de 2023")))
        << modulo->mensagem().toStdString();
    const auto linhas = gravadas("1", "N");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.at(99).value("QUAD_1").toDouble(), 7);
}

// With the revenue present the run gets as far as writing its rows and fails there, leaving one
// logged error and the old row.
TEST_F(RgfAnexo2, KeepsTheStoredPeriodWhenARowIsRefused) {
    cliente(2024);
    guardaRcl(conexao, "04", 2024, 1000, 0);
    linhaAntiga("1", "N");
    recusaLinha(conexao, "ANEXO_RGF_02", "NEW.CODIGO = 25");
    EXPECT_FALSE(calcula(periodoRgf("1", "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    EXPECT_EQ(gravadas("1", "N").size(), 1u);
    EXPECT_EQ(registro.erros.size(), 1);
}

TEST_F(RgfAnexo2, RefusesAPeriodOrLayoutItDoesNotHaveBeforeTouchingAnything) {
    cliente(2024);
    // Stored under a pair that the loop also asks for, so a run that cleared the period before
    // checking it would lose this row.
    linhaAntiga("3", "S");
    // In turn: a fourth four-month period, a third half year, an unknown kind of period and an
    // unknown layout.
    for (const auto& p :
         {periodoRgf("4", "N"), periodoRgf("3", "S"), periodoRgf("1", "X"), periodoRgf("1", "N", "NN")}) {
        EXPECT_FALSE(calcula(p)) << p.periodo.toStdString() << p.semestral.toStdString();
        EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    }
    EXPECT_EQ(gravadas("3", "S").size(), 1u);
}

// A year without a layout gives NaoDisponivel, where a bad period gives Falhou. No revenue is
// stored either, but the message names annex 2 itself, so the year is what ends the run.
TEST_F(RgfAnexo2, IsNotAvailableOutsideItsYears) {
    cliente(2026);
    linhaAntiga("1", "N");
    EXPECT_FALSE(calcula(periodoRgf("1", "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::NaoDisponivel);
    EXPECT_EQ(modulo->mensagem(),
              QStringLiteral("Layout do Anexo 2 do RGF não disponível para o exercício 2026."));
    EXPECT_EQ(gravadas("1", "N").size(), 1u);
}

// With naoSalva the run succeeds and leaves its 40 rows in cdsGeral, while the old row stays alone
// in the table. Index 1 of valores is the April column.
TEST_F(RgfAnexo2, LeavesTheTableAloneWithoutSaving) {
    cliente(2024);
    guardaRcl(conexao, "04", 2024, 1000, 0);
    linhaAntiga("1", "N");
    ASSERT_TRUE(calcula(periodoRgf("1", "N"), true));
    EXPECT_EQ(gravadas("1", "N").size(), 1u);
    EXPECT_EQ(modulo->cdsGeral().rows().size(), 40);
    EXPECT_EQ(modulo->cdsGeral().find(26)->valores.at(1), 1000);
}

} // namespace
