/*
 * Checks the stored lines of ANEXO_RGF_04 and the rules they come from. Some tests ask the rule
 * class directly for its lines and statements and open those on a new schema. The others go
 * through the fixture: they insert a client, ledger entries and the revenue of the period's last
 * month, let the module compute one period and read the saved rows back. That order matters,
 * because a run without its revenue fails and leaves the earlier rows in place. The final suite
 * joins both ways by comparing saved figures with what each line's own statement returns.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rgf/rgf_anexo4.h"
#include "fiscal/rgf/rgf_fixture.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using namespace zuvera::test::fiscal;
using namespace zuvera::test::fiscal::rgf;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// The layout defaults to S, so a test names it only when it wants the state layout N. The second
// argument decides how the period number is read: 2 with N covers months 05 to 08, 2 with S covers
// 07 to 12.
ParametrosPeriodo periodoRgf(const QString& quadrimestre, const QString& semestral,
                             const QString& layout = QStringLiteral("S")) {
    ParametrosPeriodo p;
    p.layoutStn = layout;
    p.periodo = quadrimestre;
    p.semestral = semestral;
    return p;
}

// The state belongs to the case because a line's conditions can depend on it, as they do for RS in
// 2022.
struct Caso {
    int ano;
    const char* uf;
};

class Anexo4RgfStatements : public ::testing::TestWithParam<Caso> {};

// The test inserts nothing, yet each statement must return exactly one row, as an aggregate
// without grouping does. The initial and final months are worked out from the period first,
// because the run carries them as plain values next to the period itself.
TEST_P(Anexo4RgfStatements, RunOnTheSchemaForEveryLineAndPeriod) {
    zuvera::test::TestDatabase db;
    Connection connection(db.params());
    for (const auto& [q, s] : {std::pair{"1", "N"}, {"2", "N"}, {"3", "N"}, {"1", "S"}, {"2", "S"}}) {
        const PeriodoRgf p = PeriodoRgf::de(periodoRgf(q, s));
        const Anexo4RgfRun run{GetParam().ano, "S",         GetParam().uf, p.QUADRIMESTRE, p.SEMESTRAL,
                               p.mesInicial(), p.mesFinal()};
        int consultas = 0;
        for (const LinhaAnexo4Rgf& l : TDmMontaAnexoRgf4::linhas(run)) {
            if (l.linha.filtro != kFiltroSql)
                continue;
            const AnnexStatement st = TDmMontaAnexoRgf4::GetFiltro(run, l.linha.codigo);
            ASSERT_FALSE(st.isEmpty()) << "line " << l.linha.codigo;
            // A refused statement is recorded with its line code and the loop goes on, so a single
            // run lists all the lines that do not fit the schema. Such a line is not counted, so
            // the total below falls short as well.
            try {
                EXPECT_EQ(abreConsulta(connection, st)->recordCount(), 1);
                ++consultas;
            } catch (const zuvera::dataset::DatabaseError& e) {
                ADD_FAILURE() << "line " << l.linha.codigo << ": " << e.text().toStdString();
            }
        }
        // Without this count, a line that lost its kFiltroSql mark would be skipped by the loop
        // and the test would still pass.
        EXPECT_EQ(consultas, GetParam().ano >= 2022 ? 19 : 18);
    }
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo4RgfStatements,
                         ::testing::Values(Caso{2019, "SC"}, Caso{2020, "SC"}, Caso{2021, "SC"},
                                           Caso{2022, "SC"}, Caso{2022, "RS"}, Caso{2023, "SC"},
                                           Caso{2024, "SC"}, Caso{2025, "SC"}));

TEST(Anexo4RgfRules, HaveNothingOutsideTheirYears) {
    const Anexo4RgfRun run{2026, "S", "SC", "1", "N", "01", "04"};
    EXPECT_TRUE(TDmMontaAnexoRgf4::linhas(run).isEmpty());
    EXPECT_TRUE(TDmMontaAnexoRgf4::GetFiltro(run, 2).isEmpty());
    // Only the year is given and the other members of the run keep their initial values, so the
    // number of lines must come out right without a state or a period.
    EXPECT_EQ(TDmMontaAnexoRgf4::linhas({2019}).size(), 29);
    EXPECT_EQ(TDmMontaAnexoRgf4::linhas({2021}).size(), 31);
    EXPECT_EQ(TDmMontaAnexoRgf4::linhas({2022}).size(), 32);
}

TEST(Anexo4RgfRules, GiveTheMonthsOfEachPeriod) {
    struct Meses {
        const char* q;
        const char* s;
        const char* ini;
        const char* fim;
    };
    // The months are two-digit texts, and the same number gives different months under each flag:
    // period 1 ends in 04 with N and in 06 with S.
    for (const Meses& m :
         {Meses{"1", "N", "01", "04"}, Meses{"2", "N", "05", "08"}, Meses{"3", "N", "09", "12"},
          Meses{"1", "S", "01", "06"}, Meses{"2", "S", "07", "12"}}) {
        const PeriodoRgf p = PeriodoRgf::de(periodoRgf(m.q, m.s));
        EXPECT_EQ(p.mesInicial(), QString::fromLatin1(m.ini)) << m.q << m.s;
        EXPECT_EQ(p.mesFinal(), QString::fromLatin1(m.fim)) << m.q << m.s;
    }
}

class RgfAnexo4 : public ::testing::Test {
protected:
    // Each call builds a new module, so mensagem() and situacao() speak of the last run only, and
    // a change made to CADCLI between two calls is seen by the second.
    bool calcula(const ParametrosPeriodo& p) {
        modulo = std::make_unique<TDM_RGF_ANEXO4>(conexao, nullptr, p, registro.contexto());
        return modulo->CALCULA_ANEXO_RGF4(false, false);
    }
    // NO_QUAD, ATE_QUAD, VALOR and PERC_RCL of the stored rows.
    void confere4(const std::map<int, QVariantMap>& gravadas, const QList<Esperada>& esperadas) {
        // Only the listed lines are compared. The index c moves along with the column names, so
        // the four numbers of an expectation must keep their order. A missing line ends this
        // helper through ASSERT, but the calling test goes on.
        for (const Esperada& e : esperadas) {
            ASSERT_TRUE(gravadas.count(e.codigo)) << "line " << e.codigo;
            const QVariantMap& r = gravadas.at(e.codigo);
            int c = 0;
            for (const char* coluna : {"NO_QUAD", "ATE_QUAD", "VALOR", "PERC_RCL"})
                EXPECT_NEAR(r.value(QString::fromLatin1(coluna)).toDouble(), e.valores[c++], 1e-9)
                    << "line " << e.codigo << ", " << coluna;
        }
    }
    std::map<int, QVariantMap> gravadas(const QString& q, const QString& s, const QString& layout = "S") {
        return periodo(conexao, QStringLiteral("ANEXO_RGF_04"), q, s, layout);
    }

    // Members are destroyed in reverse order of declaration, so the module goes before the
    // connection it was given, and the connection before its database. Keep that order when adding
    // members.
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    RegistroAnexo registro;
    std::unique_ptr<TDM_RGF_ANEXO4> modulo;
};

TEST_F(RgfAnexo4, ComputesTheThirdFourMonthPeriodOf2024) {
    insereCliente(conexao, 2024);
    const Campos mobiliaria{{"CODRE", "2111010101"}};
    lanca(conexao, "621210101", {2024, 10, 1}, 0, 300, mobiliaria);
    lanca(conexao, "621210101", {2024, 11, 1}, 0, 25, {{"CODRE", "2111010101"}, {"IE", "0"}});
    lanca(conexao, "621210101", {2024, 10, 2}, 0, 70, {{"CODRE", "2111010101"}, {"IE", "34"}});
    lanca(conexao, "621210101", {2024, 3, 1}, 0, 200, mobiliaria);
    // Court-ordered debts count as loans in the last four-month period, and as ARO.
    lanca(conexao, "212110205", {2024, 9, 1}, 0, 300);
    lanca(conexao, "621310101", {2024, 2, 1}, 0, 100, {{"CODRE", "2112540"}});
    lanca(conexao, "621310101", {2024, 1, 1}, 0, 30, {{"CODRE", "2122540"}});
    lanca(conexao, "863120101", {2024, 10, 1}, 0, 40);
    lanca(conexao, "863120301", {2024, 10, 1}, 0, 5);
    lanca(conexao, "863140101", {2024, 10, 1}, 0, 50);
    guardaRcl(conexao, "12", 2024, 100000, 0);
    ASSERT_TRUE(calcula(periodoRgf("3", "N"))) << modulo->mensagem().toStdString();
    const auto linhas = gravadas("3", "N");
    EXPECT_EQ(linhas.size(), 32u);
    confere4(linhas, {
                         {2, {300, 525, 0, 0}},
                         {1, {300, 525, 0, 0}},
                         {6, {300, 300, 0, 0}},
                         {10, {0, 100, 0, 0}},
                         {13, {40, 40, 0, 0}},
                         {15, {5, 5, 0, 0}},
                         {16, {0, 30, 0, 0}},
                         {5, {300, 400, 0, 0}},
                         {11, {45, 75, 0, 0}},
                         {17, {645, 1000, 0, 0}},
                         {18, {0, 0, 100000, 0}},
                         {20, {0, 0, 100000, 0}},
                         {21, {0, 0, 50, 0.05}},
                         {22, {0, 0, 920, 0.92}},
                         {23, {0, 0, 16000, 16}},
                         {24, {0, 0, 14400, 14.4}},
                         {25, {0, 0, 300, 0.3}},
                         {26, {0, 0, 7000, 7}},
                     });
}

TEST_F(RgfAnexo4, ComputesTheSecondHalfYearOf2020OverAnAdjustedRevenueOfZero) {
    insereCliente(conexao, 2020);
    lanca(conexao, "893110101", {2020, 8, 1}, 0, 80);
    lanca(conexao, "893210101", {2020, 9, 1}, 0, 10);
    lanca(conexao, "893110101", {2020, 3, 1}, 0, 1);
    lanca(conexao, "212110205", {2020, 9, 1}, 0, 300);
    guardaRcl(conexao, "12", 2020, 500, 500);
    ASSERT_TRUE(calcula(periodoRgf("2", "S"))) << modulo->mensagem().toStdString();
    confere4(gravadas("2", "S"), {
                                     {7, {80, 81, 0, 0}},
                                     {13, {10, 10, 0, 0}},
                                     {6, {0, 0, 0, 0}},
                                     {18, {0, 0, 500, 0}},
                                     {19, {0, 0, 500, 0}},
                                     {20, {0, 0, 0, 0}},
                                     {22, {0, 0, 91, 0}},
                                     {23, {0, 0, 0, 16}},
                                     {25, {0, 0, 300, 0}},
                                 });
}

TEST_F(RgfAnexo4, Shows2019RevenueAsAWholeOnlyWhenThereIsOne) {
    insereCliente(conexao, 2019);
    lanca(conexao, "893410101", {2019, 2, 1}, 0, 20);
    guardaRcl(conexao, "04", 2019, 2000, 999);
    ASSERT_TRUE(calcula(periodoRgf("1", "N"))) << modulo->mensagem().toStdString();
    confere4(gravadas("1", "N"), {{18, {0, 0, 2000, 100}}, {19, {0, 0, 20, 1}}, {21, {0, 0, 320, 16}}});
    conexao.execute("UPDATE ANEXO_RREO_03 SET TOTAL = 0");
    ASSERT_TRUE(calcula(periodoRgf("1", "N")));
    confere4(gravadas("1", "N"),
             {{18, {0, 0, 0, 0}}, {19, {0, 0, 20, 0}}, {21, {0, 0, 0, 0}}, {24, {0, 0, 0, 0}}});
}

TEST_F(RgfAnexo4, TakesTheConditionsOfRsIn2022InAnyLayout) {
    insereCliente(conexao, 2022, "RS");
    // The two amounts differ, so the stored figure tells which revenue code was taken: 10 means
    // 2111001 and 1 means 2111011. RS takes the first in both layouts, and SC takes the second.
    lanca(conexao, "621210101", {2022, 2, 1}, 0, 10, {{"CODRE", "2111001"}});
    lanca(conexao, "621210101", {2022, 2, 1}, 0, 1, {{"CODRE", "2111011"}});
    guardaRcl(conexao, "04", 2022, 1000, 0);
    guardaRcl(conexao, "04", 2022, 1000, 0, "N");
    ASSERT_TRUE(calcula(periodoRgf("1", "N")));
    ASSERT_TRUE(calcula(periodoRgf("1", "N", "N")));
    confere4(gravadas("1", "N"), {{2, {10, 10, 0, 0}}});
    confere4(gravadas("1", "N", "N"), {{2, {10, 10, 0, 0}}});
    conexao.execute("UPDATE CADCLI SET EST = 'SC'");
    ASSERT_TRUE(calcula(periodoRgf("1", "N")));
    confere4(gravadas("1", "N"), {{2, {1, 1, 0, 0}}});
}

TEST_F(RgfAnexo4, ReadsTheRevenueOfAStateLayoutFromItsOwnLine) {
    insereCliente(conexao, 2024, "PI");
    guardaRcl(conexao, "08", 2024, 1000, 0);
    guardaRcl(conexao, "08", 2024, 8000, 3000, "N", 30);
    ASSERT_TRUE(calcula(periodoRgf("2", "N")));
    ASSERT_TRUE(calcula(periodoRgf("2", "N", "N"))) << modulo->mensagem().toStdString();
    EXPECT_EQ(modulo->CODIGO_LINHA_TOTAL_RCL(), 30);
    confere4(gravadas("2", "N", "N"), {{18, {0, 0, 8000, 0}}, {19, {0, 0, 3000, 0}}, {20, {0, 0, 5000, 0}}});
    confere4(gravadas("2", "N"), {{18, {0, 0, 1000, 0}}});
}

// A month that holds annex 3 is read as stored, whichever of the two lines
// it lacks: annex 3 is not computed again (without the previous exercise it
// could not be, and the run would fail).
TEST_F(RgfAnexo4, ReadsAStoredMonthThatLacksTheRevenueLinesWithoutComputingAnnex3) {
    struct Caso {
        int primeiraLinha; // the month's two stored lines start here
        double rcl, ded;   // what lines 29 and 30 then hold
    };
    for (const Caso& c : {Caso{30, 0, 900}, Caso{40, 0, 0}, Caso{28, 500, 0}}) {
        SCOPED_TRACE(c.primeiraLinha);
        zuvera::test::TestDatabase base;
        Connection banco{base.params()};
        insereCliente(banco, 2024);
        guardaRcl(banco, "08", 2024, 900, 500, "S", c.primeiraLinha);
        TDM_RGF_ANEXO4 anexo(banco, nullptr, periodoRgf("2", "N"), registro.contexto());
        ASSERT_TRUE(anexo.CALCULA_ANEXO_RGF4(false, false)) << anexo.mensagem().toStdString();
        confere4(periodo(banco, QStringLiteral("ANEXO_RGF_04"), "2", "N", "S"),
                 {{18, {0, 0, c.rcl, 0}}, {19, {0, 0, c.ded, 0}}, {20, {0, 0, c.rcl - c.ded, 0}}});
    }
}

TEST_F(RgfAnexo4, KeepsTheStoredPeriodWhenARowIsRefusedOrTheRevenueIsMissing) {
    insereCliente(conexao, 2024);
    // Code 99 marks the old contents of the period. A completed run would have replaced it with
    // the annex's own lines, so finding this row alone at the end proves that none of the failed
    // runs saved or deleted anything.
    insertRow(
        conexao, "ANEXO_RGF_04",
        {{"CODIGO", 99}, {"QUADRIMESTRE", "1"}, {"SEMESTRAL", "N"}, {"LAYOUT_STN", "S"}, {"VALOR", 7.0}});
    EXPECT_FALSE(calcula(periodoRgf("1", "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    guardaRcl(conexao, "04", 2024, 1000, 0);
    recusaLinha(conexao, "ANEXO_RGF_04", "NEW.CODIGO = 22");
    EXPECT_FALSE(calcula(periodoRgf("1", "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    EXPECT_FALSE(calcula(periodoRgf("3", "S")));
    const auto linhas = gravadas("1", "N");
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas.at(99).value("VALOR").toDouble(), 7);
}

} // namespace

// The lines are computed from one grouped read of the ledger: each stored
// figure must still be the one its own line's statement gives, over entries
// that cross the lines' accounts, revenue codes, IE values and months.
class RgfAnexo4ComoEra : public RgfAnexo4, public ::testing::WithParamInterface<Caso> {};

TEST_P(RgfAnexo4ComoEra, GivesEveryLineTheFiguresOfItsOwnStatement) {
    const int ano = GetParam().ano;
    insereCliente(conexao, ano, GetParam().uf);
    const QStringList contas = {"621210101", "621310101", "863110101", "863110201", "863110301", "853601",
                                "863120101", "863120201", "863120301", "863140101", "212110205", "212140205",
                                "863150101", "863150102", "863150103", "863150199", "863150201", "893110101",
                                "893120101", "893130101", "893210101", "893220101", "893230101", "893401",
                                "893310101", "893310201", "893310301", "621410101"};
    const QStringList codre = {"2111010101", "2121010101", "2112010", "2112540", "2122540", "2111020",
                               "2122010",    "2118011",    "2118015", "2128015", "2118016", "21110010",
                               "21210010",   "2112001",    "2111001", "2121001", "2128011", "2552"};
    const QStringList ie = {"5", "0", "3", "34", "1", "2", "9"};
    int n = 0;
    for (const QString& conta : contas)
        for (int mes = 1 + n % 2; mes <= 12; mes += 2) {
            // The counter picks the revenue code, the IE value and both amounts. The lists have 18
            // and 7 elements, so the pairings keep shifting from entry to entry, and each seventh
            // entry has a null CODRE.
            ++n;
            Campos extra = {{"CODRE", n % 7 ? QVariant(codre.at(n % codre.size())) : QVariant()},
                            {"IE", ie.at(n % ie.size())}};
            // Now and then a movement without a debit.
            if (n % 11 == 0)
                extra.push_back({"DEBIT", QVariant()});
            // The day stays within 1 to 28, which is valid in any month. Both amounts are
            // multiples of 0.25, which a double holds exactly, so the sums do not depend on the
            // order of addition and can be compared below with EXPECT_EQ.
            lanca(conexao, conta, {ano, mes, 1 + n % 28}, 3.25 * (n % 5), 100.5 * n, extra);
        }
    for (const char* mes : {"04", "06", "08", "12"})
        guardaRcl(conexao, mes, ano, 100000, 1000);

    int comparadas = 0;
    for (const auto& [q, s] : {std::pair{"1", "N"}, {"2", "N"}, {"3", "N"}, {"2", "S"}}) {
        ASSERT_TRUE(calcula(periodoRgf(q, s))) << modulo->mensagem().toStdString();
        const auto linhas = gravadas(q, s);
        // This refers into the current module, which the next calcula() destroys, so it must not
        // be kept beyond this pass of the loop.
        const Anexo4RgfRun& run = modulo->run();
        for (const LinhaAnexo4Rgf& l : TDmMontaAnexoRgf4::linhas(run)) {
            if (l.linha.filtro != kFiltroSql)
                continue;
            const auto a = abreConsulta(conexao, TDmMontaAnexoRgf4::GetFiltro(run, l.linha.codigo));
            const double no = a->fieldByName(u"SALDO_NO_QUADRIMESTRE").asFloat();
            const double ate = a->fieldByName(u"SALDO_ATE_QUADRIMESTRE").asFloat();
            const QVariantMap& r = linhas.at(l.linha.codigo);
            const auto onde = [&] {
                return ::testing::Message() << ano << " " << q << s << " line " << l.linha.codigo;
            };
            // Lines of this section keep their figure in VALOR, to be compared with the
            // statement's period balance. The others store the period and the accumulated balance
            // in separate columns.
            if (l.secao == kApuracao) {
                EXPECT_EQ(r.value("VALOR").toDouble(), no) << onde();
            } else {
                EXPECT_EQ(r.value("NO_QUAD").toDouble(), no) << onde();
                EXPECT_EQ(r.value("ATE_QUAD").toDouble(), ate) << onde();
            }
            comparadas += (no != 0) + (ate != 0);
        }
    }
    // Two zeros always agree, so without a minimum of figures other than 0 the comparison could
    // pass on entries that match no line.
    EXPECT_GE(comparadas, 40) << "too few figures that are not 0 to compare";
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, RgfAnexo4ComoEra,
                         ::testing::Values(Caso{2019, "SC"}, Caso{2020, "SC"}, Caso{2022, "RS"},
                                           Caso{2024, "SC"}));
