/*
 * Checks the annex layouts, their sums and the SQL text built for each line by calling
 * TDmMontaAnexo3 on hand-made runs; no query is executed here. A run carries the year, state,
 * layout and month into the calls: linhas gives the line records, somas the formulas that total
 * them, and GetFiltro the statement that reads one line, with conditions such as those
 * FiltroTipoReceita returns. The first half keeps mainly to the national layout, and the second
 * sets the layout to "N" and checks the state ones. Expected line lists are mostly built from an
 * earlier year's list, so editing an early year moves the later ones too.
 */
#include "fiscal/rreo/anexo3/monta_anexo3.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;

namespace {

// Leaves the layout at its default, which the tests below treat as the national one, so the state
// "MG" only matters where a rule looks at the client's state. The month is two-digit text, as in
// "06".
Anexo3Run run(int ano, const QString& mes = QStringLiteral("06")) {
    Anexo3Run r;
    r.ano = ano;
    r.uf = QStringLiteral("MG");
    r.mes = mes;
    // Same year as the run by default; the label test overrides it to tell the two years apart.
    r.anoLinhas = QString::number(ano);
    return r;
}

QList<int> codigos(const QList<LineDef>& lines) {
    QList<int> c;
    for (const LineDef& l : lines)
        c.append(l.codigo);
    return c;
}

// Returns a reference into the list it was given. Called on a temporary list, the result may only
// be used within the same statement; keep the list in a variable, as l2022 is, to look at it
// longer. A missing code throws, which fails the test at once instead of dereferencing end().
const LineDef& linha(const QList<LineDef>& lines, int codigo) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const LineDef& l) { return l.codigo == codigo; });
    if (it == lines.end())
        throw std::out_of_range("no line");
    return *it;
}

// Takes the first sum with the code and gives an empty string when there is none, so a line
// without a total can be compared like the others.
QString formula(const QList<SumDef>& sums, int codigo) {
    for (const SumDef& s : sums)
        if (s.codigo == codigo)
            return s.formula;
    return {};
}

TEST(Anexo3Layouts, ListTheLinesOfEachYearInPrintInsertionOrder) {
    // Order counts as much as content here. Code 0, the month header, is listed last, and the
    // numbers are identifiers, not positions.
    const QList<int> l2019 = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                              16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 0};
    // The position of 0 is looked up again for each insertion, so 30, 31, 32 and 33 land before it
    // in that order: 29, 30, 31, 32, 33, 0.
    QList<int> l2020 = l2019;
    for (int c : {30, 31, 32, 33})
        l2020.insert(l2020.indexOf(0), c);
    QList<int> l2022 = l2020;
    l2022.insert(l2022.indexOf(28), 34);
    // One line leaves and two arrive before 33, giving 32, 35, 36, 33, 0. That makes 36 entries
    // with the header, the row count the InsereLinha test expects for 2024.
    QList<int> l2024 = l2022;
    l2024.removeOne(20);
    l2024.insert(l2024.indexOf(33), 35);
    l2024.insert(l2024.indexOf(33), 36);

    // 2021, 2023 and 2025 reuse the list of the year before them, so a line that changes in only
    // one year of a pair needs a list of its own here.
    const std::pair<int, QList<int>> cases[] = {{2019, l2019}, {2020, l2020}, {2021, l2020}, {2022, l2022},
                                                {2023, l2022}, {2024, l2024}, {2025, l2024}};
    for (const auto& [ano, expected] : cases)
        EXPECT_EQ(codigos(TDmMontaAnexo3::linhas(run(ano))), expected) << ano;
}

TEST(Anexo3Layouts, ChangeTheSumsWhereTheYearChangesItsLines) {
    const struct {
        int ano;
        int codigo;
        const char* formula;
    } cases[] = {
        {2019, 15, "16+17+18+19+20+21+22+23+"},
        {2019, 25, "26+27+28+"},
        {2019, 31, ""},
        {2020, 31, "29+30-"},
        {2021, 33, "31+32-"},
        {2021, 25, "26+27+28+"},
        {2022, 25, "26+27+28+34+"},
        {2023, 15, "16+17+18+19+20+21+22+23+"},
        {2024, 15, "16+17+18+19+21+22+23+"},
        {2024, 33, "31+32-35-36-"},
        {2025, 29, "1+25-"},
        {2025, 1, "2+8+9+12+13+14+15+24+"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formula(TDmMontaAnexo3::somas(run(c.ano)), c.codigo), QString::fromLatin1(c.formula))
            << c.ano << " line " << c.codigo;

    // Totals are evaluated after the lines they use.
    const QList<SumDef> sums = TDmMontaAnexo3::somas(run(2024));
    QList<int> order;
    for (const SumDef& s : sums)
        order.append(s.codigo);
    EXPECT_EQ(order, (QList<int>{2, 9, 15, 1, 25, 29, 31, 33}));
}

TEST(Anexo3Layouts, CarryEachYearsTextsAndLevels) {
    const auto l2019 = TDmMontaAnexo3::linhas(run(2019));
    EXPECT_EQ(linha(l2019, 29).tipoImpressao, "1");
    EXPECT_EQ(linha(l2019, 11).descricao, "    Outras Receitas Patrimoniais  ");

    const auto l2022 = TDmMontaAnexo3::linhas(run(2022));
    EXPECT_EQ(linha(l2022, 29).tipoImpressao, "2");
    EXPECT_EQ(linha(l2022, 28).nivel2, 4);
    // Descriptions are compared to the last blank. The 2022 text ends in "(VI) " with a space,
    // while the 2023 one ends directly in "(VI)", so trimming either would break a check.
    EXPECT_EQ(linha(l2022, 32).descricao,
              QStringLiteral("( - ) Transferências obrigatórias da União relativas às "
                             "emendas de bancada (art. 166, § 16, da CF) (VI) "));
    EXPECT_TRUE(linha(TDmMontaAnexo3::linhas(run(2023)), 32).descricao.endsWith(u"(VI)"));
    EXPECT_EQ(linha(TDmMontaAnexo3::linhas(run(2021)), 28).nivel2, 3);

    const auto l2024 = TDmMontaAnexo3::linhas(run(2024));
    // Compares the whole record, so a change to a level, the code, the text, the filter or the
    // print type of this line shows up here.
    EXPECT_EQ(linha(l2024, 32),
              (LineDef{6, 1, 0, 32,
                       QStringLiteral("( - ) Transferências obrigatórias da União relativas às "
                                      "emendas de bancada (art. 166, § 16, da CF) (VI) "),
                       "SQL", "5"}));
    EXPECT_EQ(linha(l2024, 16).descricao, QStringLiteral("    Cota-Parte do FPM "));
    EXPECT_EQ(linha(l2024, 29).descricao, QStringLiteral("RECEITA CORRENTE LÍQUIDA (III) = (I - II) "));
    // Both lines are expected to carry the same third level in 2024, so that level cannot serve as
    // a unique key among neighbouring lines.
    EXPECT_EQ(linha(l2024, 5).nivel3, linha(l2024, 6).nivel3);
    EXPECT_EQ(linha(l2024, 0), (LineDef{0, 0, 0, 0, "MESES", "MES", "1"}));
}

TEST(Anexo3Layouts, AreNotAvailableOutsideTheirYearsNorForAStateWithoutOne) {
    // The years on either side of the supported range, 2019 to 2025. Adding a new exercise means
    // moving the upper one.
    for (int ano : {2018, 2026}) {
        try {
            TDmMontaAnexo3::linhas(run(ano));
            // Reached only when nothing was thrown. The try block is used instead of EXPECT_THROW
            // because the message is checked as well.
            ADD_FAILURE() << ano;
        } catch (const AnnexNotAvailable& e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("Layout do Anexo 3 do RREO não disponível para o exercício %1.").arg(ano));
        }
        // The sums and the statements must refuse the year too, so that no caller gets half an
        // annex by skipping linhas.
        EXPECT_THROW(TDmMontaAnexo3::somas(run(ano)), AnnexNotAvailable);
        EXPECT_THROW(TDmMontaAnexo3::GetFiltro(run(ano), 3, true, "<=", 6), AnnexNotAvailable);
    }
    // A state layout exists for five states only.
    Anexo3Run estadual = run(2024);
    // The layout "N" makes the state count: the same year and state are accepted in the national
    // layout.
    estadual.layout = QStringLiteral("N");
    estadual.uf = QStringLiteral("MG");
    try {
        TDmMontaAnexo3::linhas(estadual);
        ADD_FAILURE() << "MG";
    } catch (const AnnexNotAvailable& e) {
        EXPECT_EQ(
            e.message(),
            QStringLiteral("Layout estadual (MG) do Anexo 3 do RREO não disponível para o exercício 2024."));
    }
    // Only the state changes, which shows that the refusal above came from MG and not from the
    // year 2024.
    estadual.uf = QStringLiteral("SP");
    EXPECT_FALSE(TDmMontaAnexo3::linhas(estadual).isEmpty());
    // A state that has a layout is still held to the range of years.
    estadual.ano = 2026;
    EXPECT_THROW(TDmMontaAnexo3::linhas(estadual), AnnexNotAvailable);
}

// The month-header row labels each column with its month and year.
TEST(InsereLinha, LabelsTheTwelveMonthsBackFromTheReferenceMonthOfTheRowsYear) {
    // A label is the month times 10000 plus the year: July 2023 is 7 * 10000 + 2023 = 72023, and
    // December 2023 is 122023. With reference month 06 the twelve columns run from July of the
    // year before to June; with 12 they stay within one year.
    const struct {
        const char* mes;
        const char* anoLinhas;
        QList<double> labels;
    } cases[] = {
        {"06",
         "2024",
         {72023, 82023, 92023, 102023, 112023, 122023, 12024, 22024, 32024, 42024, 52024, 62024}},
        {"12",
         "2024",
         {12024, 22024, 32024, 42024, 52024, 62024, 72024, 82024, 92024, 102024, 112024, 122024}},
        // A reference-year run stores the previous exercise: its labels name that year.
        {"12",
         "2023",
         {12023, 22023, 32023, 42023, 52023, 62023, 72023, 82023, 92023, 102023, 112023, 122023}},
    };
    for (const auto& c : cases) {
        // The run is of 2024 in all three cases and only anoLinhas differs, so the third case
        // proves that the labels and the stored ANO follow anoLinhas rather than ano.
        Anexo3Run r = run(2024, QString::fromLatin1(c.mes));
        r.anoLinhas = QString::fromLatin1(c.anoLinhas);
        AnnexRows rows = TDmMontaAnexo3::novasLinhas();
        TDmMontaAnexo3::InsereLinha(r, rows, {0, 0, 0, 0, "MESES", "MES", "1"});
        const AnnexRows::Row& row = rows.rows().first();
        // Only the first twelve amounts are months; a row holds fourteen, as the next test shows,
        // and the last two are left out of this comparison.
        EXPECT_EQ(row.valores.mid(0, 12), c.labels) << c.mes << "/" << c.anoLinhas;
        EXPECT_EQ(row.campos.value("ANO").toString(), QString::fromLatin1(c.anoLinhas));
        EXPECT_EQ(row.campos.value("MES").toString(), QString::fromLatin1(c.mes));
        EXPECT_EQ(row.campos.value("TIPO_RELATORIO").toString(), "RECEITA");
    }
}

TEST(InsereLinha, StartsEveryAmountOfAnOrdinaryLineAtZero) {
    AnnexRows rows = TDmMontaAnexo3::novasLinhas();
    TDmMontaAnexo3::SetLinhasRelatorio(run(2024), rows);
    // Stops the test when rows are missing, since the loop below would pass over an empty list
    // without checking anything.
    ASSERT_EQ(rows.rows().size(), 36);
    for (const auto& row : rows.rows()) {
        // The header row is skipped because its amounts are the month labels, not zeros.
        if (row.codigo() != 0) {
            EXPECT_EQ(row.valores, QList<double>(14, 0.0));
        }
    }
    // The run never set a layout, and its rows are still stored with an explicit "S".
    EXPECT_EQ(rows.find(3)->campos.value("LAYOUT_STN").toString(), "S");
}

TEST(TipoReceita, FollowsThePositionOfTheLineInTheNationalNumbering) {
    const std::pair<int, int> cases[] = {{3, 1},   {8, 6},   {10, 7},  {14, 11}, {16, 12}, {20, 16},
                                         {24, 20}, {26, 21}, {28, 23}, {30, 24}, {32, 25}, {34, 26},
                                         {35, 27}, {36, 28}, {1, 0},   {9, 0},   {29, 0},  {0, 0}};
    for (const auto& [codigo, tipo] : cases)
        EXPECT_EQ(TDmMontaAnexo3::tipoReceita(codigo), tipo) << codigo;
}

// The opening part of a deduction condition. Here Y is the deduction account, a code starting with
// 9 but not with 999, 95 or 97, and X is the account it is deducted from. Each piece ends in a
// blank so that the next can be appended directly.
const QString kDeducao = QStringLiteral("AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') "
                                        "AND (Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') ");

TEST(FiltroTipoReceita, RendersThePrefixListsOfATypeAsLikeTests) {
    const CondicoesLinha iptu = TDmMontaAnexo3::FiltroTipoReceita(run(2024), 1, true);
    EXPECT_EQ(iptu.linha, "AND (Y.CODRE LIKE '1112.50%') ");
    // In the deduction part the revenue prefix is tested on X, because Y is already taken by the
    // deduction account.
    EXPECT_EQ(iptu.deducao, kDeducao + "AND (X.CODRE LIKE '1112.50%') ");
    EXPECT_TRUE(iptu.joinEntidade.isEmpty());

    // Excluded prefixes are joined with AND: a code must miss every one of them to count as other
    // revenue. With OR, nearly any code would pass.
    const CondicoesLinha outros = TDmMontaAnexo3::FiltroTipoReceita(run(2024), 5, true);
    EXPECT_EQ(outros.linha, "AND (Y.CODRE LIKE '11%') AND (Y.CODRE NOT LIKE '1112.50%') "
                            "AND (Y.CODRE NOT LIKE '1114.51.1%') AND (Y.CODRE NOT LIKE '1114.51.2%') "
                            "AND (Y.CODRE NOT LIKE '1112.53%') AND (Y.CODRE NOT LIKE '1113.03%') ");
    EXPECT_TRUE(outros.deducao.contains("AND (X.CODRE NOT LIKE '1112.53%') "));

    // Accepted prefixes are joined with OR, and the outer parentheses keep the leading AND applied
    // to the whole list.
    const CondicoesLinha iss = TDmMontaAnexo3::FiltroTipoReceita(run(2024), 2, true);
    EXPECT_EQ(iss.linha, "AND ((Y.CODRE LIKE '1114.51.1%') OR (Y.CODRE LIKE '1114.51.2%')) ");
}

TEST(FiltroTipoReceita, LimitsServantContributionsToThePensionEntityInEveryPart) {
    const CondicoesLinha c = TDmMontaAnexo3::FiltroTipoReceita(run(2024), 21, true);
    // The test on T.TIPO works only when this join is in the statement, so the two have to be used
    // together.
    EXPECT_EQ(c.joinEntidade, "INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA ");
    EXPECT_TRUE(c.linha.endsWith("AND (T.TIPO = 8) "));
    EXPECT_TRUE(c.deducao.endsWith("AND (T.TIPO = 8) "));
}

TEST(FiltroTipoReceita, NeverCountsDeductionsOnTheFundebFormationLine) {
    for (int ano : {2020, 2022, 2024}) {
        const CondicoesLinha c = TDmMontaAnexo3::FiltroTipoReceita(run(ano), 23, true);
        // The line's own condition reads codes 95 and 97, the very ones kDeducao leaves out, so
        // these amounts are not taken a second time as deductions of other lines.
        EXPECT_EQ(c.linha, "AND ((Y.CODRE LIKE '95%') OR (Y.CODRE LIKE '97%')) ") << ano;
        // LIKE without a wildcard matches only the exact text -1, which is the way a condition is
        // made to select nothing.
        EXPECT_EQ(c.deducao, "AND (X.CODRE LIKE '-1') ") << ano;
    }
}

TEST(FiltroTipoReceita, MovesTheResourceTestsOfAmendmentsToTheDeductedRecord) {
    // Type 25 tests resource columns besides the code. For a deduction they must be looked up on
    // the account being reduced, so every Y of the line's condition becomes X. The underscore in
    // '_.604%' stands for one character, so 1.604 and 2.604 are both excluded.
    const CondicoesLinha c = TDmMontaAnexo3::FiltroTipoReceita(run(2024), 25, true);
    EXPECT_EQ(c.linha, "AND (Y.CODRE LIKE '171%') AND ((Y.COMPFR_STN = '3120') OR (Y.COMPFR_STN = '3121')) "
                       "AND (Y.FONTE_STN NOT LIKE '_.604%') ");
    EXPECT_EQ(c.deducao, kDeducao + "AND (X.CODRE LIKE '171%') AND ((X.COMPFR_STN = '3120') OR "
                                    "(X.COMPFR_STN = '3121')) AND (X.FONTE_STN NOT LIKE '_.604%') ");
}

TEST(FiltroTipoReceita, PicksTheCodesOfTheDatabaseThePassReads) {
    // The flag tells which exercise's database is read: true the current one, false the previous
    // one. For 2022 the same type 1 is 1112.50.0 in the current database and 1118.01.1 in the
    // previous one, because the codes changed between the two; the previous pass of 2024 already
    // finds the newer codes.
    const struct {
        int ano;
        int tipo;
        bool atual;
        const char* linha;
    } cases[] = {
        {2022, 1, true, "AND (Y.CODRE LIKE '1112.50.0%') "},
        {2022, 1, false, "AND (Y.CODRE LIKE '1118.01.1%') "},
        {2023, 4, true, "AND (Y.CODRE LIKE '1113.03%') "},
        {2023, 4, false, "AND ((Y.CODRE LIKE '1113.03.1%') OR (Y.CODRE LIKE '1113.03.4%')) "},
        {2024, 1, false, "AND (Y.CODRE LIKE '1112.50%') "},
        {2020, 24, true, "AND (Y.CODRE LIKE '171%') AND (Y.COMPFR_STN = '3110') "},
        {2020, 24, false, "AND (Y.CODRE LIKE '1718.08%') "},
        {2021, 13, false, "AND (Y.CODRE LIKE '1728.01.1.1%') "},
        {2021, 1, true, ""}, // IPTU of 2021 has collection-only and budget-only tests
        {2021, 1, false, ""},
        {2020, 6, false,
         "AND (Y.CODRE LIKE '12%') AND (Y.CODRE NOT LIKE '1218.03%') AND (Y.CODRE NOT LIKE '1218.04%') "},
        {2019, 6, false, "AND (Y.CODRE LIKE '12%') "},
        {2022, 26, false, "AND (Y.CODRE LIKE '-1%') "},
        {2024, 28, true, "AND (Y.CODRE LIKE '-1%') "},
        {2024, 16, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDmMontaAnexo3::FiltroTipoReceita(run(c.ano), c.tipo, c.atual).linha,
                  QString::fromLatin1(c.linha))
            << c.ano << " type " << c.tipo << (c.atual ? " current" : " previous");

    // The 2021 condition is split by use: collections take one prefix, while the budget also takes
    // 9110. Reading only linha for this year would lose both tests.
    const CondicoesLinha iptu2021 = TDmMontaAnexo3::FiltroTipoReceita(run(2021), 1, true);
    EXPECT_EQ(iptu2021.arrecadacao, "AND (Y.CODRE LIKE '1118.01.1%') ");
    EXPECT_EQ(iptu2021.previsao, "AND ((Y.CODRE LIKE '1118.01.1%') OR (Y.CODRE LIKE '9110%')) ");
    // ... on the previous exercise's database as well.
    const CondicoesLinha anterior2021 = TDmMontaAnexo3::FiltroTipoReceita(run(2021), 1, false);
    EXPECT_EQ(anterior2021.arrecadacao, iptu2021.arrecadacao);
    EXPECT_EQ(anterior2021.previsao, iptu2021.previsao);
}

TEST(FiltroTipoReceita, ReadsThePreviousExerciseOf2019ByTheClientsState) {
    // The checks include the quotes and the percent sign, so '1210.04.2%' is not found inside
    // '1210.04.2.1%' and the two states stay distinguishable.
    Anexo3Run sp = run(2019);
    sp.uf = QStringLiteral("SP");
    EXPECT_TRUE(TDmMontaAnexo3::FiltroTipoReceita(sp, 21, false).linha.contains("'1210.04.2%'"));
    EXPECT_TRUE(TDmMontaAnexo3::FiltroTipoReceita(run(2019), 21, false).linha.contains("'1210.04.2.1%'"));
    EXPECT_TRUE(TDmMontaAnexo3::FiltroTipoReceita(run(2019), 21, true).linha.contains("'1218.01%'"));

    // PI adds a test on the account's TIPO in the previous exercise only; its current pass is a
    // plain prefix.
    Anexo3Run pi = run(2019);
    pi.uf = QStringLiteral("PI");
    EXPECT_TRUE(TDmMontaAnexo3::FiltroTipoReceita(pi, 22, false).linha.contains("(Y.TIPO = 'CF')"));
    EXPECT_EQ(TDmMontaAnexo3::FiltroTipoReceita(pi, 22, true).linha, "AND (Y.CODRE LIKE '1990.03%') ");
}

TEST(FiltroTipoReceita, AppendsTheRunsContributionsExclusionOnlyWhereTheRulesSaySo) {
    // A new run comes with the exclusion already filled in, so a client without it has to clear
    // the field. The rule also depends on the pass: the table above expects the previous pass of
    // 2019 without the exclusion, although that run still carries it.
    Anexo3Run r = run(2019);
    r.filtroExclui1218.clear(); // a client of RO with the parameter set
    EXPECT_EQ(TDmMontaAnexo3::FiltroTipoReceita(r, 6, true).linha, "AND (Y.CODRE LIKE '12%') ");
    const CondicoesLinha c = TDmMontaAnexo3::FiltroTipoReceita(run(2019), 6, true);
    EXPECT_EQ(c.linha, "AND (Y.CODRE LIKE '12%') " + kFiltroExclui1218);
    // The exclusion is written on Y and has to be moved to X for deductions, like the other tests
    // on the code.
    EXPECT_TRUE(c.deducao.endsWith("AND (X.CODRE NOT LIKE '1218.03%') AND (X.CODRE NOT LIKE '1218.04%') "));
}

TEST(GetFiltro, BindsTheMonthAndWritesOnlyConstantsIntoTheText) {
    // The last two arguments form the month test: "<=" with 6 reads January to June.
    const AnnexStatement s = TDmMontaAnexo3::GetFiltro(run(2024), 3, true, "<=", 6);
    EXPECT_EQ(s.params.value("MES_REFERENCIA").toInt(), 6);
    EXPECT_TRUE(s.sql.contains("EXTRACT(MONTH FROM Z.DTLAN) <= :MES_REFERENCIA GROUP BY 1"));
    // The run holds its month as the text "06"; that text must not reach the statement, which
    // takes the month from the parameter alone.
    EXPECT_FALSE(s.sql.contains("'06'"));

    // The other half of a twelve-month window: with June as reference, the previous exercise is
    // read from July on.
    const AnnexStatement anterior = TDmMontaAnexo3::GetFiltro(run(2024), 3, false, ">=", 7);
    EXPECT_TRUE(anterior.sql.contains("EXTRACT(MONTH FROM Z.DTLAN) >= :MES_REFERENCIA GROUP BY 1"));
    // Budget changes are always taken up to the month bound.
    EXPECT_TRUE(
        anterior.sql.contains("EXTRACT(MONTH FROM Z.DTLAN) <= :MES_REFERENCIA AND Y.FICHA = Z.FICHA"));

    // A comparison operator cannot be bound as a parameter and has to go into the text, so
    // GetFiltro rejects a string that is more than an operator.
    EXPECT_THROW(TDmMontaAnexo3::GetFiltro(run(2024), 3, true, "= 1 OR 1 =", 6), std::invalid_argument);
}

TEST(GetFiltro, CountsBudgetedDeductionsFrom2024AndOwnPartConditionsFrom2021) {
    // The budgeted deductions come from a table that the 2023 statement does not mention, so 2024
    // is the first year that reads it.
    EXPECT_TRUE(TDmMontaAnexo3::GetFiltro(run(2024), 3, true, "<=", 6).sql.contains("RECORC_DEDUCOES"));
    EXPECT_TRUE(TDmMontaAnexo3::GetFiltro(run(2025), 3, true, "<=", 6).sql.contains("RECORC_DEDUCOES"));
    EXPECT_FALSE(TDmMontaAnexo3::GetFiltro(run(2023), 3, true, "<=", 6).sql.contains("RECORC_DEDUCOES"));

    // 9110 occurs only in the budget condition of 2021, so finding it shows that this condition
    // reaches the finished statement.
    EXPECT_TRUE(TDmMontaAnexo3::GetFiltro(run(2021), 3, true, "<=", 6).sql.contains("'9110%'"));
    // The 2020 statement has no budget-only conditions (and its IPTU none of 2021's).
    EXPECT_FALSE(TDmMontaAnexo3::GetFiltro(run(2020), 3, true, "<=", 6).sql.contains("'9110%'"));
}

TEST(GetFiltro, GivesTheSameStatementsIn2024And2025) {
    // Lines from several groups, including 34 and the two that arrived in 2024. Only the text is
    // compared; a rule that changes for 2025 alone would break this on purpose.
    for (int codigo : {3, 8, 22, 26, 28, 30, 32, 34, 35, 36})
        EXPECT_EQ(TDmMontaAnexo3::GetFiltro(run(2024), codigo, true, "<=", 6).sql,
                  TDmMontaAnexo3::GetFiltro(run(2025), codigo, true, "<=", 6).sql)
            << codigo;
}

} // namespace

namespace {

// Only the layout and the state differ from a national run, so both kinds can be compared for the
// same year.
Anexo3Run estadual(const char* uf, int ano) {
    Anexo3Run r = run(ano);
    r.layout = QStringLiteral("N");
    r.uf = QString::fromLatin1(uf);
    return r;
}

// Both ends are included: faixa(1, 15) gives fifteen codes. Callers append 0 themselves for the
// month header.
QList<int> faixa(int de, int ate) {
    QList<int> r;
    for (int c = de; c <= ate; ++c)
        r.append(c);
    return r;
}

TEST(Anexo3Estados, ListTheLinesOfEachStateAndYear) {
    QList<int> ro2019 = faixa(1, 31);
    ro2019.append(0);
    // RO's two deductions take 29 and 30; its net current revenue moves to 31.
    QList<int> ro2020 = ro2019;
    for (int c : {32, 33, 34, 35})
        ro2020.insert(ro2020.indexOf(0), c);
    QList<int> pi2019 = faixa(1, 30) << 0;
    QList<int> go2019 = faixa(1, 27) << 0;
    // From 2022, 32 stands before 26, and 28 to 31 close the list before the header.
    QList<int> go2022 = go2019;
    go2022.insert(go2022.indexOf(26), 32);
    for (int c : {28, 29, 30, 31})
        go2022.insert(go2022.indexOf(0), c);
    QList<int> go2023 = go2022;
    // The + 1 places 33 right after 9 and 34 right after 33, giving 9, 33, 34, 10; 35 goes before
    // 31, the line it is subtracted in.
    go2023.insert(go2023.indexOf(9) + 1, 33);
    go2023.insert(go2023.indexOf(33) + 1, 34);
    go2023.insert(go2023.indexOf(31), 35);
    QList<int> go2024 = go2023;
    go2024.removeOne(18);
    // The codes of RS have gaps, so they must not be used as positions; the same list holds for
    // 2019 and 2024.
    const QList<int> rs = {1, 2, 3, 5, 6, 10, 15, 20, 21, 25, 26, 30, 31, 35, 36, 37, 50, 51, 52, 53, 54, 0};

    const struct {
        const char* uf;
        int ano;
        QList<int> codigos;
    } casos[] = {
        {"SP", 2019, faixa(1, 15) << 0},
        {"SP", 2021, faixa(1, 19) << 0},
        {"SP", 2023, faixa(1, 20) << 0},
        {"RO", 2019, ro2019},
        {"RO", 2020, ro2020},
        {"RO", 2025, ro2020},
        {"PI", 2019, pi2019},
        {"GO", 2019, go2019},
        {"GO", 2021, go2019},
        {"GO", 2022, go2022},
        {"GO", 2023, go2023},
        {"GO", 2025, go2024},
        {"RS", 2019, rs},
        {"RS", 2024, rs},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(codigos(TDmMontaAnexo3::linhas(estadual(c.uf, c.ano))), c.codigos) << c.uf << " " << c.ano;
    }
}

TEST(Anexo3Estados, SumWhatEachStateTotals) {
    const struct {
        const char* uf;
        int ano;
        int codigo;
        const char* formula;
    } casos[] = {
        {"SP", 2019, 15, "9+14-"},
        {"SP", 2020, 10, "11+12+13+14+"},
        {"SP", 2022, 10, "11+12+13+14+20+"},
        {"SP", 2024, 10, "11+12+13+14+"},
        {"SP", 2024, 19, "17+18-20-"},
        {"RO", 2019, 25, "26+27+28+29+30+"},
        {"RO", 2019, 31, "1+25-"},
        {"RO", 2019, 29, ""},
        {"RO", 2021, 35, "33+34-"},
        {"PI", 2019, 30, "1+25-"},
        {"PI", 2020, 34, "32+33-"},
        {"GO", 2019, 1, "2+8+9+10+11+12+13+22+"},
        {"GO", 2022, 23, "24+25+26+32+"},
        {"GO", 2023, 9, "33+34+"},
        {"GO", 2024, 13, "14+15+16+17+18+19+20+21+"}, // the 2023 sums, line 18 gone
        {"GO", 2024, 31, "29+30-35-"},
        {"RS", 2019, 50, "1+2+3-"},
        {"RS", 2020, 54, "52+53-"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(formula(TDmMontaAnexo3::somas(estadual(c.uf, c.ano)), c.codigo),
                  QString::fromLatin1(c.formula))
            << c.uf << " " << c.ano << " line " << c.codigo;

    // Property revenue is summed before the current revenues that include it.
    QList<int> ordem;
    for (const SumDef& s : TDmMontaAnexo3::somas(estadual("GO", 2023)))
        ordem.append(s.codigo);
    EXPECT_LT(ordem.indexOf(9), ordem.indexOf(1));
}

TEST(Anexo3Estados, NegateEachStatesFundebDeductionAndPrintAsTheirLevelsSay) {
    // The code of the FUNDEB line follows each layout: SP has it at 13 in 2019 and at 14 from
    // 2020. RS gives 0, the code of the month header, so no amount line is named.
    const std::tuple<const char*, int, int> casos[] = {{"SP", 2019, 13}, {"SP", 2020, 14}, {"SP", 2025, 14},
                                                       {"GO", 2019, 26}, {"GO", 2024, 26}, {"RO", 2019, 28},
                                                       {"PI", 2021, 28}, {"RS", 2020, 0}};
    for (const auto& [uf, ano, codigo] : casos)
        EXPECT_EQ(TDmMontaAnexo3::indiceRestos(estadual(uf, ano)), codigo) << uf << " " << ano;
    EXPECT_EQ(TDmMontaAnexo3::indiceRestos(run(2024)), 28);

    const auto sp2022 = TDmMontaAnexo3::linhas(estadual("SP", 2022));
    EXPECT_EQ(linha(sp2022, 20).nivel1, 14); // a deduction of (II)
    const auto sp2024 = TDmMontaAnexo3::linhas(estadual("SP", 2024));
    EXPECT_EQ(linha(sp2024, 20).nivel1, 18);
    EXPECT_TRUE(linha(sp2024, 20).descricao.endsWith(u"(VII)"));
    EXPECT_EQ(linha(sp2024, 7).nivel1, 7);

    EXPECT_EQ(linha(TDmMontaAnexo3::linhas(estadual("GO", 2020)), 27).tipoImpressao, "2");
    EXPECT_EQ(linha(TDmMontaAnexo3::linhas(estadual("GO", 2019)), 27).tipoImpressao, "1");
    EXPECT_EQ(linha(TDmMontaAnexo3::linhas(estadual("GO", 2023)), 9).filtro, "SOMA");
    EXPECT_EQ(linha(TDmMontaAnexo3::linhas(estadual("RO", 2020)), 34).tipoImpressao, "5");
    EXPECT_EQ(linha(TDmMontaAnexo3::linhas(estadual("PI", 2019)), 29).descricao,
              QStringLiteral("  Programas com Saúde(Acordão 1.153/2014 OXB-PI) "));
    EXPECT_EQ(linha(TDmMontaAnexo3::linhas(estadual("RS", 2019)), 54).filtro, "SOMA");
    EXPECT_EQ(linha(TDmMontaAnexo3::linhas(estadual("RS", 2020)), 54).filtro, "SQL");
    EXPECT_TRUE(linha(TDmMontaAnexo3::linhas(estadual("RS", 2019)), 52).descricao.startsWith(u"V - "));
    EXPECT_FALSE(linha(TDmMontaAnexo3::linhas(estadual("RS", 2020)), 52).descricao.startsWith(u"V - "));
}

// From 2022 RO and PI read the classification of their exercise (and the
// previous exercise's on its pass) beside their own deductions; RS keeps
// the older codes through 2022 and reads the newer ones from 2023, its
// previous exercise of 2023 still in the older codes.
TEST(Anexo3Estados, ReadTheClassificationOfTheirExerciseFrom2022) {
    // Each case names a code that must be present and one from another classification that must be
    // absent, so a statement mixing both fails. The closing quote matters: '1113.03%' does not
    // occur inside '1113.03.1%'.
    const struct {
        const char* uf;
        int ano;
        int codigo;
        bool atual;
        const char* contem;
        const char* naoContem;
    } casos[] = {
        {"RO", 2022, 3, true, "'1112.50.0%'", "'1118.01.1%'"},
        {"RO", 2022, 3, false, "'1118.01.1%'", "'1112.50.0%'"},
        {"RO", 2024, 3, true, "'1112.50%'", "'1118.01.1%'"},
        {"RO", 2025, 29, true, "'1113.03.1%'", "'1113.03%'"},
        // The state-bench amendments, not the national pension investments of code 34.
        {"RO", 2024, 34, true, "COMPFR_STN = '3120'", "'1321.04%'"},
        {"RO", 2023, 32, true, "COMPFR_STN = '3110'", "'1718.08%'"},
        {"PI", 2022, 26, true, "'1215.01%'", "'1218.01%'"},
        {"PI", 2023, 10, true, "'1321.01%'", "'1321.00.1%'"},
        {"RS", 2022, 5, true, "'1218.01.1%'", "'1215.01.1%'"},
        {"RS", 2022, 5, false, "'1218.01.1%'", "'1215.01.1%'"},
        {"RS", 2023, 5, true, "'1215.01.1%'", "'1218.01.1%'"},
        {"RS", 2023, 5, false, "'1218.01.1%'", "'1215.01.1%'"},
        {"RS", 2024, 5, false, "'1215.01.1%'", "'1218.01.1%'"},
        {"RS", 2023, 21, true, "'1999.03%'", "'1990.03%'"},
        {"RS", 2023, 21, false, "'1990.03.0.0.00%'", "'1999.03%'"},
        {"RS", 2025, 37, true, "'7215%'", "'7218%'"},
        {"RS", 2025, 35, true, "(X.CODRE LIKE '1215%')", "'1218.01%'"},
        {"RS", 2024, 53, false, "COMPFR_STN IN ('3110'", "'1718.08%'"},
    };
    for (const auto& c : casos) {
        Anexo3Run r = estadual(c.uf, c.ano);
        r.irrfRo = QStringLiteral("S");
        // The operator follows the pass as in a real run, but the month stays 6 for both, since
        // only the codes in the text are examined.
        const QString sql = TDmMontaAnexo3::GetFiltro(r, c.codigo, c.atual, c.atual ? "<=" : ">=", 6).sql;
        EXPECT_TRUE(sql.contains(QLatin1String(c.contem)))
            << c.uf << " " << c.ano << " line " << c.codigo << (c.atual ? " current" : " previous");
        EXPECT_FALSE(sql.contains(QLatin1String(c.naoContem)))
            << c.uf << " " << c.ano << " line " << c.codigo << (c.atual ? " current" : " previous");
    }
}

TEST(Anexo3Estados, ReadTheCodesOfTheirYearsAndBindTheStoredLinks) {
    // RS writes the 2019 codes in the long dotted form.
    EXPECT_TRUE(
        TDmMontaAnexo3::GetFiltro(estadual("RS", 2019), 5, true, "<=", 12).sql.contains("'1.2.1.8.01.1%'"));
    EXPECT_TRUE(
        TDmMontaAnexo3::GetFiltro(estadual("RS", 2020), 5, true, "<=", 12).sql.contains("'1218.01.1%'"));
    // GO's property revenue is the whole prefix until 2022.
    EXPECT_TRUE(TDmMontaAnexo3::GetFiltro(estadual("GO", 2022), 9, true, "<=", 12).sql.contains("'13%'"));
    // SP and RS have no budget part.
    EXPECT_FALSE(TDmMontaAnexo3::GetFiltro(estadual("SP", 2024), 2, true, "<=", 12).sql.contains("TOTOR"));
    EXPECT_TRUE(TDmMontaAnexo3::GetFiltro(estadual("GO", 2024), 3, true, "<=", 12).sql.contains("TOTOR"));

    Anexo3Run pi = estadual("PI", 2020);
    // The links are free text from the run, and the second holds a quote that would end an SQL
    // literal early if it were written into the statement. They are therefore bound, numbered from
    // 1, each with a percent sign added so that it matches as a prefix.
    pi.filtroPacsPi = {QStringLiteral("300001"), QStringLiteral("O'X")};
    const AnnexStatement s = TDmMontaAnexo3::GetFiltro(pi, 29, true, "<=", 12);
    EXPECT_FALSE(s.sql.contains("O'X"));
    EXPECT_EQ(s.params.value("VINCULO_2").toString(), "O'X%");
    // No links of the previous exercise: the line takes nothing there.
    EXPECT_TRUE(TDmMontaAnexo3::GetFiltro(pi, 29, false, ">=", 7).sql.contains("(Y.CODRE LIKE '-1')"));

    Anexo3Run ro = estadual("RO", 2019);
    EXPECT_EQ(TDmMontaAnexo3::linhasOcultas(ro), QList<int>{});
    // Switching both flags off hides both lines; with the run's defaults, checked just before, RO
    // shows them.
    ro.irrfRo = QStringLiteral("N");
    ro.pacsRo = QStringLiteral("N");
    EXPECT_EQ(TDmMontaAnexo3::linhasOcultas(ro), (QList<int>{29, 30}));
    EXPECT_EQ(TDmMontaAnexo3::linhasOcultas(run(2019)), QList<int>{});
}

} // namespace
