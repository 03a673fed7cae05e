/*
 * Checks the fiscal annex calculated by TDM_RGF_ANEXO5 and the rules in TDmMontaAnexoRgf5 that
 * supply its lines, source filters and statements. The first tests call the rules directly: they
 * run the statements on an unfilled schema and compare line sets, filters and subtotals with fixed
 * values. The computation tests insert a client, accounts, commitments and ledger postings into a
 * test database, run the module through calcula and read the result back from ANEXO_RGF_05. A last
 * parameterised test compares the module's in-memory lines with the statement of the same line.
 * The client must be inserted before a calculation, because the period parameters carry no
 * exercise.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rgf/rgf_anexo5.h"
#include "fiscal/rgf/rgf_fixture.h"
#include "fiscal/support/annex_fixture.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <array>
#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rgf;
using namespace zuvera::test::fiscal;
using namespace zuvera::test::fiscal::rgf;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;

namespace {

// Derives the entity filter from the type, so the two cannot disagree in a test. The state matters
// where the layout is "N"; the tests that leave it out use layout "S".
Anexo5Run run(int ano, const QString& tipo, const QString& layout = "S", const QString& uf = "SC") {
    return {ano, layout, uf, tipo, TDmMontaAnexoRgf5::filtroEmpresa(tipo)};
}

// The parameter is the exercise, which selects both the line set and the resource codes in the
// SQL.
class Anexo5RgfStatements : public ::testing::TestWithParam<int> {};

// No rows are inserted, so this shows that tables and columns exist and that the aggregates still
// return a row without data, not that the figures are right.
TEST_P(Anexo5RgfStatements, RunOnTheSchemaForEveryLineAndEntityType) {
    zuvera::test::TestDatabase db;
    Connection connection(db.params());
    const int ano = GetParam();
    for (const char* tipo : {"C", "E", "L", "O"}) {
        const Anexo5Run r = run(ano, tipo);
        int consultas = 0;
        for (const LineDef& l : TDmMontaAnexoRgf5::linhas(r)) {
            // Lines with another filtro value are not expected to have a statement of their own,
            // so asking for one would fail the check below.
            if (l.filtro != kFiltroSql)
                continue;
            const AnnexStatement st = TDmMontaAnexoRgf5::GetFiltro(r, l.codigo, QDate(ano, 12, 31));
            ASSERT_FALSE(st.isEmpty()) << ano << tipo << " line " << l.codigo;
            try {
                // Exactly one row is expected even from empty tables, since the calculation needs
                // one set of sums for each line.
                EXPECT_EQ(abreConsulta(connection, st)->recordCount(), 1);
                ++consultas;
            } catch (const zuvera::dataset::DatabaseError& e) {
                // A database error is recorded with its SQL and the loop goes on, so one run
                // reports the broken statements of the remaining lines too.
                ADD_FAILURE() << ano << tipo << " line " << l.codigo << ": " << e.text().toStdString() << "\n"
                              << st.sql.toStdString();
            }
        }
        // Guards against a vacuous pass: if the line set came back empty or its filters changed,
        // the loop would check nothing.
        EXPECT_GE(consultas, 8) << tipo;
    }
}

// Range leaves out its upper bound, so the exercises are 2019 to 2025. Supporting a further year
// means raising it here and in the second instantiation below.
INSTANTIATE_TEST_SUITE_P(LayoutYears, Anexo5RgfStatements, ::testing::Range(2019, 2026));

// Each case fixes both the set and its size, because the same set changes length between years:
// Camara has 11 lines in 2021, 10 in 2022 and 11 again in 2024.
TEST(Anexo5RgfRules, ChooseTheLineSetByExerciseLayoutTypeAndState) {
    struct Caso {
        int ano;
        const char* layout;
        const char* tipo;
        const char* uf;
        ConjuntoAnexo5 conjunto;
        int linhas;
    };
    using C = ConjuntoAnexo5;
    // Layout "N" alone does not select the state set. In 2024 GO gets the 27 general lines while
    // RO gets 35 state lines, and SC has the state set in 2021 but the general one in 2022. For
    // 2026 the set is Nenhum and the list is empty.
    for (const Caso& c : {
             Caso{2020, "S", "O", "SC", C::Geral, 16},
             Caso{2021, "S", "O", "SC", C::Consorcio, 16},
             Caso{2021, "S", "L", "SC", C::Camara, 11},
             Caso{2022, "S", "L", "SC", C::Camara, 10},
             Caso{2024, "S", "L", "SC", C::Camara, 11},
             Caso{2022, "S", "C", "SC", C::Geral, 18},
             Caso{2022, "N", "E", "SC", C::Geral, 18},
             Caso{2024, "N", "E", "GO", C::Geral, 27},
             Caso{2021, "N", "E", "SC", C::Estadual, 16},
             Caso{2024, "N", "E", "RO", C::Estadual, 35},
             Caso{2026, "S", "E", "SC", C::Nenhum, 0},
         }) {
        const Anexo5Run r = run(c.ano, c.tipo, c.layout, c.uf);
        EXPECT_EQ(TDmMontaAnexoRgf5::conjunto(r), c.conjunto) << c.ano << c.layout << c.tipo << c.uf;
        EXPECT_EQ(TDmMontaAnexoRgf5::linhas(r).size(), c.linhas) << c.ano << c.layout << c.tipo << c.uf;
    }
}

// List position and line code are different things: position 7 holds code 19. Code that needs a
// given line must look it up by code, as rows.find does below.
TEST(Anexo5RgfRules, KeepTheGeneralLinesOf2024InStatementOrder) {
    const QList<LineDef> l = TDmMontaAnexoRgf5::linhas(run(2024, "E"));
    ASSERT_EQ(l.size(), 27);
    EXPECT_EQ(l.at(7).codigo, 19);
    int nivel14 = 0;
    for (const LineDef& d : l)
        nivel14 += d.nivel2 == 14 ? 1 : 0;
    EXPECT_EQ(nivel14, 3);
    // The six leading blanks belong to the description and are part of the comparison.
    EXPECT_EQ(l.at(5).descricao, QStringLiteral("      Transferências do FUNDEB"));
    // Line 4 adds subtotals that are summed before it.
    AnnexRows rows = TDmMontaAnexoRgf5::novasLinhas();
    TDmMontaAnexoRgf5::SetLinhasRelatorio(run(2024, "E"), rows);
    // Each line receives its own code as its value, so leaving out any one of them would lower the
    // expected 77 (6 + 8 + 22 + 25 + 16).
    for (int codigo : {6, 8, 22, 25, 16})
        rows.setValue(*rows.find(codigo), "DISP_CAIXA", codigo);
    rows.setValue(*rows.find(6), "RESTOS_INSU", 5);
    TDmMontaAnexoRgf5::SetSomaLinhas(run(2024, "E"), rows);
    EXPECT_EQ(rows.value(*rows.find(4), "DISP_CAIXA"), 6 + 8 + 22 + 25 + 16);
    EXPECT_EQ(rows.value(*rows.find(18), "DISP_CAIXA"), 6 + 8 + 22 + 25 + 16);
    EXPECT_EQ(rows.value(*rows.find(5), "RESTOS_INSU"), 0);
}

TEST(Anexo5RgfRules, ListTheResourceCodesOfEachYear) {
    EXPECT_EQ(TDmMontaAnexoRgf5::FiltroFonte(run(2025, "E"), 23).count(u"LIKE"), 22);
    EXPECT_TRUE(TDmMontaAnexoRgf5::FiltroFonte(run(2025, "E"), 23).contains(u"'_.722%'"));
    EXPECT_TRUE(TDmMontaAnexoRgf5::FiltroFonte(run(2025, "E"), 23).contains(u"'_.747%'"));
    EXPECT_EQ(TDmMontaAnexoRgf5::FiltroFonte(run(2023, "E"), 23).count(u"LIKE"), 17);
    EXPECT_FALSE(TDmMontaAnexoRgf5::FiltroFonte(run(2023, "E"), 23).contains(u"'_.720%'"));
    // In SQL the underscore stands for exactly one character, so '_.500%' accepts both 1.500.000
    // and 2.500.000. This line also demands complement 1001, so a source match alone is not
    // enough.
    EXPECT_EQ(TDmMontaAnexoRgf5::FiltroFonte(run(2022, "C"), 5),
              QStringLiteral("((Y.FONTE_STN LIKE '_.500%' AND Y.COMPFR_STN = '1001'))"));
    EXPECT_EQ(TDmMontaAnexoRgf5::FiltroFonte(run(2021, "E"), 2),
              QStringLiteral("((Y.FONTE_STN LIKE '_.001%'))"));
    EXPECT_EQ(TDmMontaAnexoRgf5::FiltroFonte(run(2020, "E"), 6).count(u"LIKE"), 8);
    EXPECT_EQ(TDmMontaAnexoRgf5::FiltroFonte(run(2021, "E"), 6).count(u"LIKE"), 11);
    // Type "C" has no entity condition and therefore counts every entity; "E" works by exclusion
    // and "O" by one entity type.
    EXPECT_EQ(TDmMontaAnexoRgf5::filtroEmpresa("C"), QString());
    EXPECT_TRUE(TDmMontaAnexoRgf5::filtroEmpresa("E").contains(u"not in"));
    EXPECT_TRUE(TDmMontaAnexoRgf5::filtroEmpresa("O").contains(u"Z.TIPO = 11"));
}

// ---------------------------------------------------------------------------
// Computation.

using Valores = std::array<double, 10>;

class RgfAnexo5 : public ::testing::Test {
protected:
    // Seeds nothing, so that each test of the base fixture can insert the client of its own
    // exercise.
    void SetUp() override {}

    // Passing {} as `fim` leaves the end date null, which the tests for 2021 and 2022 accept and
    // the one for 2024 expects to be refused.
    ParametrosPeriodo periodo(const QString& tipo, const QString& bimestre, const QDate& fim,
                              const QString& layout = "S", int divisor = 1) {
        ParametrosPeriodo p;
        p.layoutStn = layout;
        p.tipoEntidade = tipo;
        p.periodo = bimestre;
        p.dataFim = fim;
        p.divisor = divisor;
        return p;
    }
    // A new module is built for each run, so situacao() and mensagem() afterwards describe the
    // latest run only. The connection is shared, so rows stored by earlier runs remain in the
    // database.
    bool calcula(const ParametrosPeriodo& p) {
        modulo = std::make_unique<TDM_RGF_ANEXO5>(conexao, p, registro.contexto());
        return modulo->CALCULA_ANEXO_RGF5(false, false);
    }
    // Reads the table and not the module's memory, so it shows what was really stored, also after
    // a run that failed.
    std::map<int, QVariantMap> gravadas(const QString& tipo, const QString& bimestre,
                                        const QString& layout = "S") {
        return linhasGravadas(
            conexao,
            "SELECT * FROM ANEXO_RGF_05 WHERE TIPO_ENTIDADE = :T AND BIMESTRE = :B AND LAYOUT_STN = :L",
            {{"T", tipo}, {"B", bimestre}, {"L", layout}});
    }
    // The values follow the order of anexo5RgfValueColumns. In the expected figures the seventh is
    // the first minus the next five, and the tenth is the seventh minus the eighth and ninth;
    // total lines differ, as their sixth is shown as 0.
    void confere5(const std::map<int, QVariantMap>& linhas, int codigo, const Valores& v) {
        // The assertion leaves only this helper, before at() could throw for an absent line; the
        // calling test goes on.
        ASSERT_TRUE(linhas.count(codigo)) << "line " << codigo;
        const QStringList colunas = anexo5RgfValueColumns();
        for (int i = 0; i < 10; ++i)
            EXPECT_NEAR(linhas.at(codigo).value(colunas.at(i)).toDouble(), v[i], 1e-9)
                << "line " << codigo << ", " << colunas.at(i).toStdString();
    }

    // Cash of an entity's bank account on a source.
    void caixa(int conta, int empresa, const QString& fonte, double credi, const QDate& data,
               const QString& complemento = {}) {
        insertRow(conexao, "DESCON", {{"CONTA", conta}, {"EMPRESA", empresa}});
        // A complement that is not given is stored as null, not as an empty text.
        insertRow(conexao, "DESCON_DETALHE",
                  {{"CONTA", conta},
                   {"CONTAD", 1},
                   {"BALCO_OXB", "111110101"},
                   {"FONTE_STN", fonte},
                   {"COMPFR_STN", complemento.isEmpty() ? QVariant() : QVariant(complemento)}});
        insertRow(conexao, "ORDCAI",
                  {{"CONTA", conta}, {"CONTAD", 1}, {"CREDI", credi}, {"DEBIT", 0.0}, {"DTLAN", data}});
    }
    // A commitment of an allocation; `anterior` for one of an earlier exercise.
    void empenho(int pkemp, int ficha, bool anterior, const QString& fonte, const QDate& data, double valor,
                 double liquidado, const QDate& liquidacao, double pago, const QDate& pagamento,
                 int empresa = 1) {
        // The amounts become two remainders: liquidated less paid, and committed less liquidated.
        // For 500, 400 and 150 these are 250 and 100. EXTRA and BALCO mark the allocation as one
        // of an earlier exercise or of the current one, which decides the column that receives
        // each remainder. Every call inserts its own allocation, so `ficha` must differ between
        // calls.
        insertRow(conexao, "DESDIS",
                  {{"FICHA", ficha},
                   {"EXTRA", anterior ? "S" : "N"},
                   {"BALCO", anterior ? "321110101" : "622110101"},
                   {"EMPRESA", empresa},
                   {"FONTE_STN", fonte}});
        insertRow(
            conexao, "DESPES",
            {{"PKEMP", pkemp}, {"FICHA", ficha}, {"VADEM", valor}, {"DATAE", data}, {"FONTE_STN", fonte}});
        insertRow(conexao, "VIEWLIQ", {{"PKEMP", pkemp}, {"VADEM", liquidado}, {"DATAE", liquidacao}});
        insertRow(conexao, "RATEIO_PAGAMENTO", {{"PKEMP", pkemp}, {"VALOR", pago}, {"DTLAN", pagamento}});
    }

    // The order of these members matters: the connection needs the database's parameters when it
    // is built, and the module, declared last, is destroyed before the registry and connection it
    // was given.
    zuvera::test::TestDatabase db;
    Connection conexao{db.params()};
    RegistroAnexo registro;
    std::unique_ptr<TDM_RGF_ANEXO5> modulo;
};

class RgfAnexo5De2024 : public RgfAnexo5 {
protected:
    // Seeds two entities on a single source. Entity 2 is the chamber, and the types "E", "L" and
    // "C" must each pick a different share of the same rows.
    void SetUp() override {
        insereCliente(conexao, 2024);
        insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA MUNICIPAL"}, {"TIPO", 2}});
        const QString f500 = "1.500.000";
        caixa(1, 1, f500, 800, {2024, 5, 1});
        caixa(2, 1, f500, 50, {2025, 1, 5}); // after the period's end
        caixa(3, 2, f500, 300, {2024, 5, 1});
        // Gives 400 - 150 = 250 liquidated and 500 - 400 = 100 not liquidated, both from an
        // earlier exercise.
        empenho(100, 10, true, f500, {2023, 6, 1}, 500, 400, {2024, 3, 1}, 150, {2024, 4, 1});
        // Gives 600 - 450 = 150 liquidated and 700 - 600 = 100 not liquidated, both of the
        // exercise.
        empenho(200, 20, false, f500, {2024, 2, 1}, 700, 600, {2024, 3, 1}, 450, {2024, 5, 1});
        // The chamber's commitment of 2023 liquidated after the period's end.
        empenho(300, 30, true, f500, {2023, 5, 1}, 80, 60, {2025, 1, 10}, 0, {2025, 1, 10}, 2);
        lanca(conexao, "218810101", {2024, 6, 1}, 0, 90, {{"FONTE_STN", f500}});
        lanca(conexao, "853510101", {2024, 6, 1}, 0, 20, {{"FONTE_STN", f500}});
        // Belongs to the chamber, so it must reach the consolidated statement, where 20 + 7 gives
        // 27, and stay out of the executive's.
        lanca(conexao, "853510101", {2024, 6, 1}, 0, 7, {{"FONTE_STN", f500}, {"UG", 2}});
    }
    const QDate fim{2024, 12, 31};
};

TEST_F(RgfAnexo5De2024, ComputesTheExecutivePowerOfTheSixthBimester) {
    ASSERT_TRUE(calcula(periodo("E", "6", fim))) << modulo->mensagem().toStdString();
    const auto linhas = gravadas("E", "6");
    EXPECT_EQ(linhas.size(), 27u);
    confere5(linhas, 2, {800, 250, 150, 100, 90, 20, 190, 100, 0, 90});
    // Totals keep 0 in RESTOS_INSU while their net columns include it.
    confere5(linhas, 1, {800, 250, 150, 100, 90, 0, 190, 100, 0, 90});
    confere5(linhas, 18, {800, 250, 150, 100, 90, 0, 190, 100, 0, 90});
    EXPECT_EQ(linhas.at(2).value("BIMESTRE").toString(), QStringLiteral("6"));
}

// Cash is 800 + 300 = 1100, and the chamber's unliquidated 80 raises the earlier commitments to
// 180. The net values are 1100 - 250 - 150 - 180 - 90 - 27 = 403 and 403 - 100 = 303.
TEST_F(RgfAnexo5De2024, CountsEveryEntityForTheConsolidatedStatement) {
    ASSERT_TRUE(calcula(periodo("C", "6", fim))) << modulo->mensagem().toStdString();
    // The general lines leave out the liquidation after the period's end.
    confere5(gravadas("C", "6"), 2, {1100, 250, 150, 180, 90, 27, 403, 100, 0, 303});
}

// The 7 posted for entity 2 does not appear in this statement. The commitment of 80 stays whole in
// its column next to the 60 liquidated, hence 300 - 60 - 80 = 160.
TEST_F(RgfAnexo5De2024, ComputesTheChamberWithoutInsufficiency) {
    ASSERT_TRUE(calcula(periodo("L", "6", fim))) << modulo->mensagem().toStdString();
    const auto linhas = gravadas("L", "6");
    EXPECT_EQ(linhas.size(), 11u);
    // The chamber counts the liquidation after the period's end as processed.
    confere5(linhas, 1, {300, 60, 0, 80, 0, 0, 160, 0, 0, 160});
    confere5(linhas, 10, {300, 60, 0, 80, 0, 0, 160, 0, 0, 160});
}

// The figures equal those of layout "S" but are stored under "N", and the second run must leave
// the 27 rows of "S" in place.
TEST_F(RgfAnexo5De2024, StoresAStateLayoutCodeOfAnotherStateAsTheGeneralLines) {
    ASSERT_TRUE(calcula(periodo("E", "6", fim)));
    ASSERT_TRUE(calcula(periodo("E", "6", fim, "N"))) << modulo->mensagem().toStdString();
    confere5(gravadas("E", "6", "N"), 2, {800, 250, 150, 100, 90, 20, 190, 100, 0, 90});
    EXPECT_EQ(gravadas("E", "6").size(), 27u);
}

// The second calculation meets rows already stored under the same key and must still succeed.
TEST_F(RgfAnexo5De2024, AcceptsAnEmptyBimesterAndStoresItEmpty) {
    ASSERT_TRUE(calcula(periodo("E", "", fim))) << modulo->mensagem().toStdString();
    EXPECT_EQ(gravadas("E", "").size(), 27u);
    ASSERT_TRUE(calcula(periodo("E", "", fim)));
    EXPECT_EQ(gravadas("E", "").size(), 27u);
}

TEST_F(RgfAnexo5De2024, RefusesARunWithoutEndDateOrWithARefusedRowAndKeepsTheStoredRows) {
    ASSERT_TRUE(calcula(periodo("E", "6", fim)));
    // This client's exercise, 2024, needs an end date; the unknown type and the bimester 7 below
    // are refused as well.
    EXPECT_FALSE(calcula(periodo("E", "6", {})));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    EXPECT_FALSE(calcula(periodo("X", "6", fim)));
    EXPECT_FALSE(calcula(periodo("E", "7", fim)));
    // Changes the source data so that a new calculation would give other cash. Finding 800 at the
    // end proves that the stored rows are the old ones and not equal new ones.
    conexao.execute("UPDATE ORDCAI SET CREDI = 1");
    // Makes the database refuse one row of the set, so the failure comes while storing. The set
    // must be replaced as a whole or not at all.
    recusaLinha(conexao, "ANEXO_RGF_05", "NEW.CODIGO = 18");
    EXPECT_FALSE(calcula(periodo("E", "6", fim)));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Falhou);
    const auto linhas = gravadas("E", "6");
    EXPECT_EQ(linhas.size(), 27u);
    EXPECT_EQ(linhas.at(2).value("DISP_CAIXA").toDouble(), 800);
}

TEST_F(RgfAnexo5, CountsTheComplementsOf2022InTheirOwnLinesAndInTheUnlinkedOne) {
    insereCliente(conexao, 2022);
    caixa(1, 1, "1.500.000", 100, {2022, 3, 1}, "1001");
    caixa(2, 1, "1.500.000", 40, {2022, 3, 1}, "1002");
    ASSERT_TRUE(calcula(periodo("C", "", {}))) << modulo->mensagem().toStdString();
    const auto linhas = gravadas("C", "");
    EXPECT_EQ(linhas.size(), 18u);
    EXPECT_EQ(linhas.at(2).value("DISP_CAIXA").toDouble(), 140);
    EXPECT_EQ(linhas.at(5).value("DISP_CAIXA").toDouble(), 100);
    EXPECT_EQ(linhas.at(8).value("DISP_CAIXA").toDouble(), 40);
}

// With divisor 1000, cash of 12345.68 becomes 12.35 after rounding; a second division would leave
// about 0.01. The net value is 12.35 - 1 - 2 = 9.35.
TEST_F(RgfAnexo5, DividesTheQueriedValuesOnceIn2021) {
    insereCliente(conexao, 2021);
    caixa(1, 1, "1.001.000", 12345.68, {2021, 3, 1});
    empenho(100, 10, true, "1.001.000", {2020, 6, 1}, 1000, 1000, {2021, 2, 1}, 0, {2021, 2, 1});
    empenho(200, 20, false, "1.001.000", {2021, 2, 1}, 2000, 2000, {2021, 3, 1}, 0, {2021, 3, 1});
    // A commitment dated after the year's end is not counted.
    empenho(300, 30, false, "1.001.000", {2022, 1, 2}, 9000, 0, {2022, 1, 2}, 0, {2022, 1, 2});
    ASSERT_TRUE(calcula(periodo("E", "", {}, "S", 1000))) << modulo->mensagem().toStdString();
    confere5(gravadas("E", ""), 2, {12.35, 1, 2, 0, 0, 0, 9.35, 0, 0, 9.35});
}

// Every table is read once for the period and its sums handed to the lines
// by resource source: each line must get exactly the figures of its own
// statement, for every exercise and entity type, also where the sources of
// a commitment and of its allocation differ, a source is null or too short,
// and where a complement is tested with trailing blanks.
class RgfAnexo5PorFonte : public RgfAnexo5, public ::testing::WithParamInterface<int> {};

// Compares two routes to the same figure, so no expected amounts are written down. The fixture
// already derives from ::testing::Test, which is why the parameter comes from WithParamInterface
// and not TestWithParam.
TEST_P(RgfAnexo5PorFonte, GivesEveryLineTheFiguresOfItsOwnStatement) {
    const int ano = GetParam();
    insereCliente(conexao, ano);
    insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA MUNICIPAL"}, {"TIPO", 2}});
    insertRow(conexao, "TABEMPRESA", {{"EMPRESA", 3}, {"NOME", "CONSÓRCIO"}, {"TIPO", 11}});
    // Mixes ordinary sources with awkward ones: null, too short ("1.50"), a letter in front, a dot
    // in an unusual place, and a complement with a trailing blank. Days below are taken from n, so
    // the list cannot grow past 28 entries without invalid dates.
    const QList<std::pair<QVariant, QVariant>> fontes = {
        {"1.500.000", "1001"}, {"2.500.000", "1002 "}, {"1.500.000", {}},
        {"1.001.000", {}},     {"1.540.000", {}},      {"1.600.000", "1001"},
        {"9.704.000", {}},     {"1.803.000", {}},      {{}, {}},
        {"1.50", {}},          {"X.500", "1002"},      {"1.749.100", {}},
        {"1.552.000", {}},     {"1.631.000", {}},      {"1.0.1.000", {}},
        {"1.570.000", {}}};
    const QDate fim(ano, 12, 31);
    int n = 0;
    for (const auto& [fonte, complemento] : fontes) {
        ++n;
        // Spreads the sources over entities 1 to 3 in turn, so each entity type has rows to
        // include and rows to leave out.
        const int empresa = 1 + n % 3;
        // Gives each source a recognisable amount, such as 300.03 for n = 3, so a sum credited to
        // the wrong line shows up.
        const double v = 100 * n + 0.01 * n;
        insertRow(conexao, "DESCON", {{"CONTA", n}, {"EMPRESA", empresa}});
        insertRow(conexao, "DESCON_DETALHE",
                  {{"CONTA", n},
                   {"CONTAD", 1},
                   {"BALCO_OXB", "111110101"},
                   {"FONTE_STN", fonte},
                   {"COMPFR_STN", complemento}});
        insertRow(conexao, "ORDCAI",
                  {{"CONTA", n}, {"CONTAD", 1}, {"CREDI", v}, {"DEBIT", 0.5}, {"DTLAN", QDate(ano, 5, n)}});
        insertRow(
            conexao, "ORDCAI",
            {{"CONTA", n}, {"CONTAD", 1}, {"CREDI", 3.0}, {"DEBIT", 0.0}, {"DTLAN", QDate(ano + 1, 1, 5)}});
        // An earlier exercise's commitment and one of the exercise, each
        // with the allocation's source on every other commitment only.
        for (const bool anterior : {true, false}) {
            // Produces two keys for each n, 2n and 2n + 1, that never collide: 2 and 3 for the
            // first source, 4 and 5 for the second.
            const int ficha = 2 * n + (anterior ? 0 : 1);
            insertRow(conexao, "DESDIS",
                      {{"FICHA", ficha},
                       {"EXTRA", anterior ? "S" : "N"},
                       {"BALCO", anterior ? "321110101" : "622110101"},
                       {"EMPRESA", empresa},
                       {"FONTE_STN", fonte},
                       {"COMPFR_STN", complemento}});
            // As n starts at 1, index n is the entry after the current one. For n = 2 the
            // allocation has 2.500.000 and the commitment 1.500.000; the remainder wraps n = 16 to
            // the first entry.
            const QVariant propria = n % 2 ? fonte : fontes.at(n % fontes.size()).first;
            insertRow(conexao, "DESPES",
                      {{"PKEMP", ficha},
                       {"FICHA", ficha},
                       {"VADEM", v + 7},
                       {"DATAE", anterior ? QDate(ano - 1, 6, 1) : QDate(ano, 2, n)},
                       {"FONTE_STN", propria},
                       {"COMPFR_STN", complemento}});
            insertRow(conexao, "VIEWLIQ", {{"PKEMP", ficha}, {"VADEM", v}, {"DATAE", QDate(ano, 3, n)}});
            // A liquidation after the period's end, which the chamber's lines treat differently
            // from the general ones.
            insertRow(conexao, "VIEWLIQ",
                      {{"PKEMP", ficha}, {"VADEM", 1.25}, {"DATAE", QDate(ano + 1, 1, 9)}});
            insertRow(conexao, "RATEIO_PAGAMENTO",
                      {{"PKEMP", ficha}, {"VALOR", v / 2}, {"DTLAN", QDate(ano, 4, n)}});
        }
        for (const char* conta : {"218810101", "228810101", "218910105", "863210101", "853510101"})
            lanca(conexao, conta, {ano, 6, n}, 0.25 * n, 9 + n,
                  {{"FONTE_STN", fonte}, {"COMPFR_STN", complemento}, {"UG", empresa}});
    }
    // A ledger balance with credits only is 0, as its statement gives it.
    lanca(conexao, "218810101", {ano, 6, 1}, 0, 0, {{"FONTE_STN", "1.500.000"}, {"DEBIT", QVariant()}});

    int comparadas = 0;
    for (const char* tipo : {"C", "E", "L", "O"}) {
        ASSERT_TRUE(calcula(periodo(tipo, "6", fim))) << ano << tipo << modulo->mensagem().toStdString();
        const AnnexRows& linhas = modulo->cdsGeral();
        for (const AnnexRows::Row& row : linhas.rows()) {
            // Lines of other kinds have no statement to compare with.
            if (row.filtro() != kFiltroSql)
                continue;
            // Uses the module's own run, so the statement has the same exercise, layout, state and
            // entity filter as the calculation.
            const auto q =
                abreConsulta(conexao, TDmMontaAnexoRgf5::GetFiltro(modulo->run(), row.codigo(), fim));
            for (const QString& coluna :
                 QStringList{"DISP_CAIXA", "RESTOS_LIQUIDADOS_ANTERIORES", "RESTOS_LIQUIDADOS_EXERC",
                             "RESTOS_EMPENHADOS_ANTERIORES", "RESTOS_EMPENHADOS_EXERC", "RESTOS_DEMAIS_OBRIG",
                             "RESTOS_CANCELADOS", "RESTOS_INSU"}) {
                // The comparison is exact, so the queried value first goes through valorAnexo with
                // 1, the divisor of this run.
                EXPECT_EQ(linhas.value(row, coluna), valorAnexo(q->fieldByName(coluna).asFloat(), 1))
                    << ano << tipo << " line " << row.codigo() << " " << coluna.toStdString();
                // Counts the figures that differ from 0, as two empty results would also agree.
                comparadas += linhas.value(row, coluna) != 0;
            }
        }
    }
    EXPECT_GT(comparadas, 20) << "too few figures that are not 0 to compare";
}

INSTANTIATE_TEST_SUITE_P(LayoutYears, RgfAnexo5PorFonte, ::testing::Range(2019, 2026));

// Outside its years the annex is not available; the state layout of RO
// without its relation packet is refused (see also rgf_anexo5_estadual_test).
TEST_F(RgfAnexo5, IsNotAvailableOutsideItsYearsAndRefusesRoWithoutItsRelation) {
    // The two refusals are told apart by their state: a year without lines gives NaoDisponivel, a
    // missing relation gives Bloqueado.
    insereCliente(conexao, 2026);
    EXPECT_FALSE(calcula(periodo("E", "", {2026, 12, 31})));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::NaoDisponivel);
    // Changes the existing client to an exercise and state that have a line set, so the second
    // refusal cannot come from the year.
    conexao.execute("UPDATE CADCLI SET MEXER = '2024', EST = 'RO'");
    EXPECT_FALSE(calcula(periodo("E", "6", {2024, 12, 31}, "N")));
    EXPECT_EQ(modulo->situacao(), SituacaoAnexo::Bloqueado);
}

} // namespace
