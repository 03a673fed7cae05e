#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/linhas_derivadas.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;
using namespace zuvera::fiscal::rreo::anexo8;

namespace {

using Valores = std::map<QString, double>;

// In-memory rows of a run: the given lines with the given values, every
// other column 0.
AnnexRows linhas(const std::map<int, Valores>& valores) {
    // Starts from the module's own empty row set, so the tests work on the columns a real run has.
    // A line that isn't listed doesn't exist at all, which is different from a line listed with no
    // values.
    AnnexRows rows = TDmMontaAnexo8::novasLinhas();
    for (const auto& [codigo, colunas] : valores) {
        AnnexRows::Row& row = rows.append({{QStringLiteral("CODIGO"), codigo}});
        for (const auto& [coluna, v] : colunas)
            rows.setValue(row, coluna, v);
    }
    return rows;
}

// Reads through the same lookup the module offers, which keeps the expectations short.
double v(const AnnexRows& rows, int codigo, const QString& coluna) {
    return RETORNA_VALOR_LINHA(rows, codigo, coluna);
}

// Fills in by hand the settings that the steps read. Layout and state have to be set before the
// last line, because estadualGO() is asked there.
Anexo8Run run(int ano, const char* bimestre, const char* layout = "S", const char* uf = "SC") {
    Anexo8Run r;
    r.ano = ano;
    r.bimestre = QString::fromLatin1(bimestre);
    r.layout = QString::fromLatin1(layout);
    r.uf = QString::fromLatin1(uf);
    r.VALOR_LINHA16_PERC = ano < 2024 ? 50 : 0;
    // The expense column used by the limits: committed amounts in bimester 6 and, for GO's state
    // layout, in every bimester; otherwise the liquidated ones.
    r.VALOR_A_PEGAR = r.bimestre == u"6" || r.estadualGO() ? DEMP : DLIQ;
    return r;
}

TEST(Anexo8Somas, SubtractTheMinusTermsOverTheRevenueColumnsAndLeaveTheOthers) {
    AnnexRows rows =
        linhas({{9, {{DOT_INICIAL, 100}, {DOT_ATUAL, 100}, {ACUMULADA, 100}, {VALOR, 100}, {DEMP, 100}}},
                {14, {{DOT_INICIAL, 30}, {DOT_ATUAL, 30}, {ACUMULADA, 30}, {VALOR, 30}, {DEMP, 30}}},
                {20, {{DEMP, 5}, {FUNDEB, 6}}}});

    // In each revenue column 100 - 30 = 70. PERC1 follows from the new totals, 70 / 70 = 100 %,
    // while DEMP and FUNDEB keep the 5 and 6 they had.
    FAZ_SOMA(rows, 20, QStringLiteral("9+14-"));

    for (const QString& c : {DOT_INICIAL, DOT_ATUAL, ACUMULADA, VALOR})
        EXPECT_DOUBLE_EQ(v(rows, 20, c), 70) << c.toStdString();
    EXPECT_DOUBLE_EQ(v(rows, 20, PERC1), 100);
    EXPECT_DOUBLE_EQ(v(rows, 20, DEMP), 5);
    EXPECT_DOUBLE_EQ(v(rows, 20, FUNDEB), 6);

    // A total line that is missing changes nothing.
    const AnnexRows antes = rows;
    FAZ_SOMA(rows, 7, QStringLiteral("9+"));
    FAZ_SOMA_DESPESA(rows, 7, QStringLiteral("9+"));
    for (int c : {9, 14, 20})
        EXPECT_EQ(rows.find(c)->valores, antes.find(c)->valores);
}

// FAZ_SOMA writes PERC1 over any DOT_ATUAL but 0; the expense evaluator
// only over a positive one, and adds only its "+" terms.
TEST(Anexo8Somas, WritePercentagesByTheSignOfTheUpdatedBudget) {
    struct Caso {
        double atual;
        double perc1Despesa;
    };
    // Zero, negative and positive budgets. Both total lines start with 7 in their percentages, so
    // a 7 afterwards means that nothing was written.
    for (const Caso& caso : {Caso{0, 7}, Caso{-200, 7}, Caso{200, 50}}) {
        AnnexRows rows = linhas({{1, {{DOT_ATUAL, caso.atual}, {ACUMULADA, 50}, {DEMP, caso.atual / 2}}},
                                 {2, {{DOT_ATUAL, 1000}, {DEMP, 1000}, {DLIQ, 1000}}},
                                 {10, {{PERC1, 7}, {PERC2, 7}}},
                                 {11, {{PERC1, 7}, {PERC2, 7}}}});

        FAZ_SOMA(rows, 10, QStringLiteral("1+"));
        FAZ_SOMA_DESPESA(rows, 11, QStringLiteral("1+2-"));

        // With -200 the revenue percentage is still written, as 50 / -200 = -25 %; only 0 is
        // skipped, where the division has no result.
        const double esperadoReceita = caso.atual == 0 ? 7 : 50 / caso.atual * 100;
        EXPECT_DOUBLE_EQ(v(rows, 10, PERC1), esperadoReceita) << caso.atual;
        EXPECT_DOUBLE_EQ(v(rows, 11, PERC1), caso.perc1Despesa) << caso.atual;
        EXPECT_DOUBLE_EQ(v(rows, 11, DOT_ATUAL), caso.atual) << "the minus term adds nothing";
        EXPECT_DOUBLE_EQ(v(rows, 11, PERC2), caso.atual > 0 ? 0 : 7);
    }
}

TEST(Anexo8Somas, TotalTheCashColumnsWithTheirSigns) {
    AnnexRows rows = linhas({{105, {{FUNDEB, 100}, {SALARIO_EDUCACAO, 40}, {VALOR, 9}}},
                             {106, {{FUNDEB, 10.004}, {SALARIO_EDUCACAO, 1}}},
                             {107, {{FUNDEB, 20}, {SALARIO_EDUCACAO, 2}}},
                             {108, {}}});

    FAZ_SOMA_DISPONIBILIDADE(rows, 108, QStringLiteral("105+106+107-"));

    EXPECT_DOUBLE_EQ(v(rows, 108, FUNDEB), 90);
    EXPECT_DOUBLE_EQ(v(rows, 108, SALARIO_EDUCACAO), 39);
    EXPECT_DOUBLE_EQ(v(rows, 108, VALOR), 0);
}

// Line 18: 5 % of the constitutional transfers and 25 % of the taxes and
// the other transfers; from 2023 line 15 moves to the 5 % group.
TEST(Anexo8LinhasEspeciais, ComputeTheMinimumBeyondTheFundebByGeneration) {
    // Each line carries its own code times 100 and times 10, so a total tells which codes went
    // into it and a line in the wrong group changes the result.
    std::map<int, Valores> base;
    for (int c : {2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15})
        base[c] = {{DOT_ATUAL, 100.0 * c}, {ACUMULADA, 10.0 * c}};
    base[18] = {};
    AnnexRows de2021 = linhas(base);
    AnnexRows de2023 = linhas(base);

    LINHAS_ESPECIAIS_2021(de2021, run(2021, "3"), 4);
    LINHAS_ESPECIAIS_2023(de2023, run(2023, "3"), 4);

    // 2021: 5 % of 8+10+11+12+13 = 54, 25 % of 2+3+4+5+9+14+15 = 52.
    EXPECT_DOUBLE_EQ(v(de2021, 18, DOT_ATUAL), 0.05 * 5400 + 0.25 * 5200);
    // Amounts to 27 + 130 = 157, a tenth of the budget figure.
    EXPECT_DOUBLE_EQ(v(de2021, 18, ACUMULADA), 0.05 * 540 + 0.25 * 520);
    // 2023: 5 % of 8+10+11+12+13+15 = 69, 25 % of 2+3+4+5+9+14 = 37.
    EXPECT_DOUBLE_EQ(v(de2023, 18, DOT_ATUAL), 0.05 * 6900 + 0.25 * 3700);
}

// In the sixth bimester the indicators take the committed amounts and
// VALOR as the unprocessed part; before, the liquidated amounts and
// RP_NAO_PROCESSADO.
TEST(Anexo8LinhasEspeciais, TakeTheIndicatorsFromTheExpenseOfTheBimester) {
    const std::map<int, Valores> base = {
        {19, {{ACUMULADA, 1000}}},
        {137, {{ACUMULADA, 200}}},
        {26, {{ACUMULADA, 400}}},
        {50, {{DEMP, 700}, {DLIQ, 500}, {RP_NAO_PROCESSADO, 30}, {VALOR, 100}}},
        {146, {{DEMP, 300}, {DLIQ, 150}, {RP_NAO_PROCESSADO, 10}, {VALOR, 20}}},
        {147, {{DEMP, 80}, {DLIQ, 60}}},
        {51, {}},
        {52, {}},
        {53, {}}};
    AnnexRows sexto = linhas(base);
    AnnexRows terceiro = linhas(base);

    LINHAS_ESPECIAIS_2023(sexto, run(2023, "6"), 1);
    LINHAS_ESPECIAIS_2023(terceiro, run(2023, "3"), 1);

    // F' = 1000 - 200 = 800.
    EXPECT_DOUBLE_EQ(v(sexto, 51, VALOR), 560);
    // Sixth bimester: 700 committed less 100 from VALOR gives 600, and 600 / 800 = 75 %. The
    // minimum is 70 % of 800 = 560.
    EXPECT_DOUBLE_EQ(v(sexto, 51, ACUMULADA), 700);
    EXPECT_DOUBLE_EQ(v(sexto, 51, SALDO_BIMESTRE), 600);
    EXPECT_DOUBLE_EQ(v(sexto, 51, PERC1), 75);
    // Third bimester: 500 liquidated less 30 unprocessed gives 470, and 470 / 800 = 58.75 %.
    EXPECT_DOUBLE_EQ(v(terceiro, 51, ACUMULADA), 500);
    EXPECT_DOUBLE_EQ(v(terceiro, 51, SALDO_BIMESTRE), 470);
    EXPECT_DOUBLE_EQ(v(terceiro, 51, PERC1), 58.75);
    // Line 16 at the law's 50 % before 2024; PERC2 only from 2024.
    EXPECT_DOUBLE_EQ(v(sexto, 52, VALOR), 200);
    EXPECT_DOUBLE_EQ(v(sexto, 52, SALDO_BIMESTRE), 280);
    EXPECT_DOUBLE_EQ(v(sexto, 52, PERC1), 70);
    EXPECT_DOUBLE_EQ(v(sexto, 52, PERC2), 0);
    EXPECT_DOUBLE_EQ(v(sexto, 53, VALOR), 60);
    EXPECT_DOUBLE_EQ(v(sexto, 53, PERC1), 20);

    // From 2024 the typed share applies, 0 when none is typed.
    Anexo8Run de2024 = run(2024, "6");
    de2024.VALOR_LINHA16_PERC = 0;
    AnnexRows semPercentual = linhas(base);
    LINHAS_ESPECIAIS_2023(semPercentual, de2024, 1);
    EXPECT_DOUBLE_EQ(v(semPercentual, 52, VALOR), 0);
    EXPECT_DOUBLE_EQ(v(semPercentual, 52, PERC2), 0);
}

// Line 54: what was received and not applied, the expense beyond the fund's
// revenue (FUNDEB of line 45) left out; its FUNDEB column is never negative.
TEST(Anexo8LinhasEspeciais, ComputeTheFundebNotAppliedFrom2023) {
    struct Caso {
        double valor45;
        double saldo;
        double fundeb;
    };
    // F = 1000, O = 100, E of 45 = 900, X = 50: U = 1000 - 850 = 150.
    for (const Caso& caso : {Caso{40, 150, 50}, Caso{50, 150, 50}, Caso{80, 180, 80}}) {
        AnnexRows rows = linhas(
            {{19, {{ACUMULADA, 1000}}}, {45, {{DLIQ, 900}, {FUNDEB, 50}, {VALOR, caso.valor45}}}, {54, {}}});
        LINHAS_ESPECIAIS_2023(rows, run(2023, "3"), 1);
        EXPECT_DOUBLE_EQ(v(rows, 54, VALOR), 100);
        EXPECT_DOUBLE_EQ(v(rows, 54, ACUMULADA), 150);
        EXPECT_DOUBLE_EQ(v(rows, 54, SALDO_BIMESTRE), caso.saldo) << caso.valor45;
        EXPECT_DOUBLE_EQ(v(rows, 54, FUNDEB), caso.fundeb) << caso.valor45;
    }
    AnnexRows semSobra = linhas({{19, {{ACUMULADA, 1000}}}, {45, {{DLIQ, 990}}}, {54, {}}});
    LINHAS_ESPECIAIS_2023(semSobra, run(2023, "3"), 1);
    // Here 1000 - 990 = 10 is left, below the tolerated 100, so the excess would be -90 and is
    // stored as 0.
    EXPECT_DOUBLE_EQ(v(semSobra, 54, SALDO_BIMESTRE), 10);
    EXPECT_DOUBLE_EQ(v(semSobra, 54, FUNDEB), 0);
}

TEST(Anexo8LinhasEspeciais, FillTheLimitLinesByExercise) {
    const std::map<int, Valores> base = {{17, {{ACUMULADA, 17}}},
                                         {54, {{FUNDEB, 54}}},
                                         {55, {{SALDO_BIMESTRE, 55}}},
                                         {56, {{SALDO_BIMESTRE, 56}}},
                                         {58, {{DLIQ, 58}, {DEMP, 580}}},
                                         {71, {{CANCELADO_EXER, 71}}},
                                         {72, {{CANCELADO_EXER, 72}}},
                                         {63, {}},
                                         {157, {}},
                                         {64, {}},
                                         {65, {}},
                                         {66, {{VALOR, 9}}},
                                         {67, {}}};
    struct Caso {
        int ano;
        double l65;
        double l67;
    };
    for (const Caso& caso : {Caso{2023, 56, 143}, Caso{2024, 55, 143}, Caso{2025, 55, 71}}) {
        AnnexRows rows = linhas(base);
        LINHAS_ESPECIAIS_2023(rows, run(caso.ano, "3"), 2);
        EXPECT_DOUBLE_EQ(v(rows, 63, VALOR), 58) << caso.ano;
        EXPECT_DOUBLE_EQ(v(rows, 157, VALOR), 17);
        EXPECT_DOUBLE_EQ(v(rows, 64, VALOR), 54);
        EXPECT_DOUBLE_EQ(v(rows, 65, VALOR), caso.l65) << caso.ano;
        // Starts at 9, so the 0 shows that the step clears this line and doesn't just skip it.
        EXPECT_DOUBLE_EQ(v(rows, 66, VALOR), 0);
        EXPECT_DOUBLE_EQ(v(rows, 67, VALOR), caso.l67) << caso.ano;
    }
}

TEST(Anexo8LinhasEspeciais, PutTheExpenseBeyondEachFundebRevenueInItsFundebColumn) {
    // Each expense line stands beside the revenue it is compared with: 45 with 19, 46 with 20 and
    // 49 with 137. The other pairs are left out, and the step has to cope with that.
    AnnexRows rows = linhas({{45, {{DLIQ, 120}, {FUNDEB, 3}}},
                             {19, {{ACUMULADA, 100}}},
                             {46, {{DLIQ, 50}, {FUNDEB, 3}}},
                             {20, {{ACUMULADA, 80}}},
                             {49, {{DLIQ, 10.5}}},
                             {137, {{ACUMULADA, 0}}}});

    LINHAS_ESPECIAIS_2023(rows, run(2024, "2"), 5);

    EXPECT_DOUBLE_EQ(v(rows, 45, FUNDEB), 20);
    EXPECT_DOUBLE_EQ(v(rows, 46, FUNDEB), 3) << "below its revenue: kept";
    // With no revenue at all the whole expense counts as excess.
    EXPECT_DOUBLE_EQ(v(rows, 49, FUNDEB), 10.5);
}

// The applied share over the tax revenue; without tax revenue it is 0.
TEST(Anexo8LinhasEspeciais, ApplyTheMdeShareAndGiveZeroWithoutTaxRevenue) {
    AnnexRows comReceita = linhas({{16, {{ACUMULADA, 1000}}}, {68, {{VALOR, 300}}}, {69, {}}});
    AnnexRows semReceita = linhas({{16, {}}, {68, {{VALOR, 300}}}, {69, {}}});

    LINHAS_ESPECIAIS_2023(comReceita, run(2023, "6"), 3);
    LINHAS_ESPECIAIS_2021(semReceita, run(2021, "6"), 3);

    // 25 % of 1000 is the minimum of 250; the applied 300 makes 30 %.
    EXPECT_DOUBLE_EQ(v(comReceita, 69, VALOR), 250);
    EXPECT_DOUBLE_EQ(v(comReceita, 69, ACUMULADA), 300);
    EXPECT_DOUBLE_EQ(v(comReceita, 69, PERC1), 30);
    EXPECT_DOUBLE_EQ(v(semReceita, 69, PERC1), 0);
    EXPECT_FALSE(std::isnan(v(semReceita, 69, PERC1)));
}

// The surplus of the previous exercise: from 2024 the part not applied is
// what was applied beyond the paid, capped at the surplus.
TEST(Anexo8LinhasEspeciais, CarryTheTypedSurplusIntoLines191And192) {
    const std::map<int, Valores> base = {{56, {{DPAG, 40}, {DOT_INICIAL, 5}, {DOT_ATUAL, 9}}},
                                         {57, {{DPAG, 200}, {DOT_INICIAL, 0}, {SALDO_BIMESTRE, 3}}}};
    struct Caso {
        int ano;
        const char* bimestre;
        double saldo56;
        double saldo57;
    };
    for (const Caso& caso : {Caso{2023, "3", 40, 150}, Caso{2024, "3", 50, 3}, Caso{2024, "1", 50, 3}}) {
        Anexo8Run r = run(caso.ano, caso.bimestre);
        r.digitados.linha23Superavit = 100;
        r.digitados.linha23Aplicado = 90;
        r.digitados.linha232Superavit = 150;
        r.digitados.linha232Aplicado = 160;
        AnnexRows rows = linhas(base);
        LINHAS_ESPECIAIS_2023(rows, r, 1);
        EXPECT_DOUBLE_EQ(v(rows, 56, DEMP), 100);
        EXPECT_DOUBLE_EQ(v(rows, 56, DLIQ), 90);
        EXPECT_DOUBLE_EQ(v(rows, 56, SALDO_BIMESTRE), caso.saldo56) << caso.ano << caso.bimestre;
        EXPECT_DOUBLE_EQ(v(rows, 57, SALDO_BIMESTRE), caso.saldo57) << caso.ano << caso.bimestre;
        EXPECT_DOUBLE_EQ(v(rows, 56, DOT_ATUAL), 90 - 40 - 5);
    }
}

// The 2021 indicators: 70 % of the fund, half and 15 % of the VAAT, and
// line 54 over the fund's three receipts.
TEST(Anexo8LinhasEspeciais, ComputeTheIndicatorsOf2021) {
    AnnexRows rows = linhas({{19, {{ACUMULADA, 1000}}},
                             {26, {{ACUMULADA, 0}}},
                             {45, {{DLIQ, 800}, {RP_NAO_PROCESSADO, 100}}},
                             {46, {{DLIQ, 500}, {VALOR, 20}}},
                             {47, {{DLIQ, 300}, {VALOR, 10}}},
                             {48, {{DLIQ, 150}}},
                             {51, {}},
                             {52, {{PERC1, 9}}},
                             {54, {}}});

    LINHAS_ESPECIAIS_2021(rows, run(2021, "4"), 1);

    EXPECT_DOUBLE_EQ(v(rows, 51, VALOR), 700);
    // The unprocessed 100 comes off the liquidated 800, and 700 / 1000 = 70 %.
    EXPECT_DOUBLE_EQ(v(rows, 51, SALDO_BIMESTRE), 700);
    EXPECT_DOUBLE_EQ(v(rows, 51, PERC1), 70);
    EXPECT_DOUBLE_EQ(v(rows, 52, PERC1), 0) << "no VAAT complement";
    EXPECT_DOUBLE_EQ(v(rows, 54, VALOR), 100);
    EXPECT_DOUBLE_EQ(v(rows, 54, ACUMULADA), 50);
    EXPECT_DOUBLE_EQ(v(rows, 54, SALDO_BIMESTRE), 80);
    EXPECT_DOUBLE_EQ(v(rows, 54, PERC1), 8);
}

// The steps from 2023 also serve GO's state layout; the 2021 ones only the
// national layout; other state layouts have none.
TEST(Anexo8LinhasEspeciais, RunOnlyForTheLayoutsThatHaveThem) {
    const std::map<int, Valores> base = {{16, {{ACUMULADA, 100}}}, {68, {{VALOR, 30}}}, {69, {}}};
    struct Caso {
        int ano;
        const char* layout;
        const char* uf;
        double esperado;
    };
    for (const Caso& caso : {Caso{2024, "N", "GO", 25}, Caso{2024, "N", "PI", 0}, Caso{2024, "S", "PI", 25},
                             Caso{2021, "N", "GO", 0}}) {
        AnnexRows rows = linhas(base);
        const Anexo8Run r = run(caso.ano, "2", caso.layout, caso.uf);
        if (caso.ano >= 2023)
            LINHAS_ESPECIAIS_2023(rows, r, 3);
        else
            LINHAS_ESPECIAIS_2021(rows, r, 3);
        EXPECT_DOUBLE_EQ(v(rows, 69, VALOR), caso.esperado) << caso.layout << caso.uf;
    }
}

// Before 2021: the deduction totals, then the indicators over the fund's
// receipts (GO with its third deduction group, four codes further on).
TEST(Anexo8LinhasEspeciais, ComputeTheFundebDeductionsAndIndicatorsBefore2021) {
    AnnexRows nacional = linhas({{45, {{ACUMULADA, 0}}},
                                 {56, {{DLIQ, 900}}},
                                 {57, {}},
                                 {58, {{VALOR, 10}}},
                                 {59, {{VALOR, 20}}},
                                 {60, {}},
                                 {61, {{VALOR, 1}}},
                                 {62, {{VALOR, 2}}},
                                 {63, {}},
                                 {64, {}},
                                 {65, {}},
                                 {66, {}},
                                 {67, {}}});
    LINHAS_ESPECIAIS_ATE_2020(nacional, run(2020, "3"), 1);
    // Step 2 subtracts the deduction total that step 1 has just written, so the two can't be
    // swapped.
    LINHAS_ESPECIAIS_ATE_2020(nacional, run(2020, "3"), 2);
    // The two groups give 10 + 20 = 30 and 1 + 2 = 3. From the liquidated 900 this leaves 900 - 33
    // = 867.
    EXPECT_DOUBLE_EQ(v(nacional, 63, VALOR), 33);
    EXPECT_DOUBLE_EQ(v(nacional, 64, VALOR), 867);
    EXPECT_DOUBLE_EQ(v(nacional, 65, VALOR), 0) << "no revenue received";
    // The remainder is 100 less the two percentages; both are 0 without revenue, so the full 100
    // stays.
    EXPECT_DOUBLE_EQ(v(nacional, 67, VALOR), 100);

    AnnexRows go = linhas({{45, {{ACUMULADA, 1000}}},
                           {50, {{DEMP, 700}}},
                           {53, {{DEMP, 300}}},
                           {56, {{DEMP, 1000}}},
                           {57, {}},
                           {58, {{VALOR, 10}}},
                           {59, {{VALOR, 20}}},
                           {60, {}},
                           {61, {{VALOR, 40}}},
                           {62, {{VALOR, 30}}},
                           {63, {}},
                           {64, {{VALOR, 5}}},
                           {65, {{VALOR, 5}}},
                           {66, {}},
                           {67, {}},
                           {68, {}},
                           {69, {}},
                           {70, {}}});
    const Anexo8Run r = run(2021, "3", "N", "GO");
    LINHAS_ESPECIAIS_ATE_2020(go, r, 1);
    LINHAS_ESPECIAIS_ATE_2020(go, r, 2);
    // Three groups: 30 + 70 + 10 = 110.
    EXPECT_DOUBLE_EQ(v(go, 66, VALOR), 110);
    EXPECT_DOUBLE_EQ(v(go, 67, VALOR), 890) << "committed amounts in every bimester";
    EXPECT_DOUBLE_EQ(v(go, 68, VALOR), 65);
    EXPECT_DOUBLE_EQ(v(go, 69, VALOR), 25);
    EXPECT_DOUBLE_EQ(v(go, 70, VALOR), 10);
}

} // namespace
