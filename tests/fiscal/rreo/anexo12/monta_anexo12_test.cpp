/*
 * Checks, without a database, how the annex is assembled for a given exercise, layout and state.
 * Each case describes a run with run() and hands it to the static methods of TDmMontaAnexo12,
 * which choose a path and rule set and return the lines, the sum formulas and the SQL text. The
 * later tests go one stage further: linhas() builds working rows in memory, a FAZ_SOMA routine
 * changes them in place, and valor() reads the result back. The tests share no state, so they can
 * run in any order.
 */
#include "fiscal/rreo/anexo12/monta_anexo12.h"
#include "fiscal/rreo/anexo12/somas_anexo12.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo;

namespace {

// The defaults describe the national layout of SC in the second bimester, whose last day is 30
// April. A test that changes bimestre afterwards leaves dataFim on that date, so it must set both
// if the code under test reads both. The deletion flags keep the defaults of Anexo12Run.
Anexo12Run run(int ano, const char* layout = "S", const char* uf = "SC", bool layout1506 = false) {
    Anexo12Run r;
    r.ano = ano;
    r.layout = QString::fromLatin1(layout);
    r.uf = QString::fromLatin1(uf);
    r.layout1506 = layout1506;
    r.bimestre = QStringLiteral("2");
    r.dataFim = QDate(ano, 4, 30);
    return r;
}

// The cases fill this by position, and several neighbouring fields share a type: two builder names
// in swapped order still compile and only show up as a failed comparison. A new field therefore
// belongs at the end, or every case has to change with it.
struct CasoDespacho {
    int ano;
    const char* layout;
    const char* uf;
    bool layout1506;
    CaminhoAnexo12 caminho;
    // Builders expected, "" where the case does not look.
    const char* linhas;
    const char* somas;
    const char* receita;
    const char* despesa;
    const char* controles; // kind 3 / kind 4
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CasoDespacho. Without it a failing case would be shown as raw bytes instead of, for example,
// "2022 S SC 1506".
void PrintTo(const CasoDespacho& c, std::ostream* os) {
    *os << c.ano << " " << c.layout << " " << c.uf << (c.layout1506 ? " 1506" : "");
}

class Despacho : public ::testing::TestWithParam<CasoDespacho> {};

TEST_P(Despacho, ChoosesTheRuleSetsAndThePathOfTheExerciseLayoutAndState) {
    const CasoDespacho& c = GetParam();
    const Anexo12Run r = run(c.ano, c.layout, c.uf, c.layout1506);
    EXPECT_EQ(TDmMontaAnexo12::caminho(r), c.caminho);
    const auto regras = TDmMontaAnexo12::regras(r);
    // A run without a path must give nothing at every entry point, not just lack a rule set: no
    // lines, no formulas, and an empty filter for each of the four kinds. The return also keeps
    // the code below from reading rules that do not exist.
    if (c.caminho == CaminhoAnexo12::Nenhum) {
        EXPECT_FALSE(regras);
        EXPECT_TRUE(TDmMontaAnexo12::linhas(r).isEmpty());
        EXPECT_TRUE(TDmMontaAnexo12::somas(r, 1).isEmpty());
        for (int tipo = 1; tipo <= 4; ++tipo)
            EXPECT_TRUE(TDmMontaAnexo12::GetFiltro(r, 3, tipo).isEmpty());
        return;
    }
    // Has to be an ASSERT: the comparisons below dereference regras, so the test must stop here
    // when there is none.
    ASSERT_TRUE(regras);
    // An empty expectation skips the comparison; it does not demand an empty name. A case can thus
    // leave a builder open without claiming that the rule set has none.
    auto confere = [](const QString& obtido, const char* esperado) {
        if (*esperado) {
            EXPECT_EQ(obtido, QString::fromLatin1(esperado));
        }
    };
    confere(regras->linhas, c.linhas);
    confere(regras->somas, c.somas);
    confere(regras->receita, c.receita);
    confere(regras->despesa, c.despesa);
    // A case names both control builders or neither. The text is cut at the slash and both halves
    // are read, so a single name without a slash would make at(1) run past the list.
    if (*c.controles) {
        const QStringList controles = QString::fromLatin1(c.controles).split(u'/');
        EXPECT_EQ(regras->controlePercentual, controles.at(0));
        EXPECT_EQ(regras->controleRestos, controles.at(1));
    }
}

using C = CaminhoAnexo12;
// For SC under layout S, 2018 and 2026 mark the years just outside the range, with 2019 and 2025
// as accepted years at its ends. Layout N alone gives no path, as SP and MA show; RO and GO do get
// one. RO moves from the 2019 structure to that of 2020, while GO is still on the 2019 structure
// in 2024.
INSTANTIATE_TEST_SUITE_P(
    Casos, Despacho,
    ::testing::Values(
        CasoDespacho{2018, "S", "SC", false, C::Nenhum, "", "", "", "", ""},
        CasoDespacho{2026, "S", "SC", false, C::Nenhum, "", "", "", "", ""},
        CasoDespacho{2022, "N", "SP", false, C::Nenhum, "", "", "", "", ""},
        CasoDespacho{2024, "N", "MA", false, C::Nenhum, "", "", "", "", ""},
        CasoDespacho{2024, "S", "SP", false, C::Estrutura2020, "SetLinhasRelatorio2023", "SetSomaLinhas2023",
                     "GetFiltroReceita2023", "GetFiltroDespesa2023",
                     "GetFiltroControlePercentual2023/GetFiltroControleRestos2023"},
        CasoDespacho{2022, "N", "GO", false, C::Estrutura2019, "SetLinhasRelatorio2019GO",
                     "SetSomaLinhas2019GO", "GetFiltroReceita2019GO", "GetFiltroDespesa2019GO", ""},
        CasoDespacho{2024, "N", "GO", false, C::Estrutura2019, "SetLinhasRelatorio2023GO",
                     "SetSomaLinhas2019GO", "GetFiltroReceita2023GO", "GetFiltroDespesa2023GO", ""},
        // Any state layout code of GO takes GO's path and rules.
        CasoDespacho{2024, "X", "GO", false, C::Estrutura2019, "SetLinhasRelatorio2023GO",
                     "SetSomaLinhas2019GO", "", "GetFiltroDespesa2023GO", ""},
        CasoDespacho{2019, "N", "RO", false, C::Estrutura2019, "SetLinhasRelatorio2019RO",
                     "SetSomaLinhas2019", "GetFiltroReceita2019", "GetFiltroDespesa2019RO", ""},
        CasoDespacho{2022, "N", "RO", false, C::Estrutura2020, "SetLinhasRelatorio2020",
                     "SetSomaLinhas2020RO", "GetFiltroReceita2020", "GetFiltroDespesa2020RO",
                     "GetFiltroControlePercentual2020/GetFiltroControleRestos2020"},
        CasoDespacho{2025, "N", "RO", false, C::Estrutura2020, "", "", "", "GetFiltroDespesa2020RO",
                     "GetFiltroControlePercentual2020/GetFiltroControleRestos2020"},
        CasoDespacho{2019, "S", "SC", false, C::Estrutura2019, "SetLinhasRelatorio2019", "SetSomaLinhas2019",
                     "GetFiltroReceita2019", "GetFiltroDespesa2019", ""},
        // RS reads its own revenue codes whatever the variant; the variant
        // still chooses the expense rules.
        CasoDespacho{2022, "S", "RS", false, C::Estrutura2020, "SetLinhasRelatorio2022", "SetSomaLinhas2022",
                     "GetFiltroReceita2022RS", "GetFiltroDespesa2022", ""},
        CasoDespacho{2022, "S", "RS", true, C::Estrutura2020, "", "", "GetFiltroReceita2022RS",
                     "GetFiltroDespesa2022Layout1506", ""},
        CasoDespacho{2022, "S", "SC", true, C::Estrutura2020, "", "", "GetFiltroReceita2022Layout1506",
                     "GetFiltroDespesa2022Layout1506",
                     "GetFiltroControlePercentual2022/GetFiltroControleRestos2022"},
        CasoDespacho{2025, "S", "SC", true, C::Estrutura2020, "SetLinhasRelatorio2023", "SetSomaLinhas2023",
                     "GetFiltroReceita2025", "GetFiltroDespesa2025",
                     "GetFiltroControlePercentual2023/GetFiltroControleRestos2023"},
        CasoDespacho{2021, "S", "SC", false, C::Estrutura2020, "SetLinhasRelatorio2021", "SetSomaLinhas2020",
                     "GetFiltroReceita2020", "GetFiltroDespesa2020", ""}));

// The lines a run appends: the kept unpaid-commitment rows come back only
// under the deletion flags that do not keep them, and the year texts are
// formed from the exercise.
TEST(Anexo12Linhas, AppendTheRowsOfTheYearWithTheYearTextsAndTheDeletionGuards) {
    // The deletion flags stay at their defaults here, which leaves the kept rows out: 103 lines
    // now against 108 once apaga is false, so five rows depend on the flag.
    Anexo12Run r = run(2022);
    const auto gerador = TDmMontaAnexo12::linhas(r);
    EXPECT_EQ(gerador.size(), 103);
    for (const LinhaAnexo12& l : gerador)
        EXPECT_NE(l.secao, u"EXECUCAO_RESTOS");
    r.apaga = false;
    const auto semApagar = TDmMontaAnexo12::linhas(r);
    ASSERT_EQ(semApagar.size(), 108);
    // Returns the first row with the code, or a default row whose code is 0. The checks further
    // down use that 0 as the sign that a line is absent.
    auto linha = [](const QList<LinhaAnexo12>& linhas, int codigo) {
        for (const LinhaAnexo12& l : linhas)
            if (l.linha.codigo == codigo)
                return l;
        return LinhaAnexo12{};
    };
    EXPECT_EQ(linha(semApagar, 59).linha.descricao, QStringLiteral("Empenhos de 2021 "));
    EXPECT_EQ(linha(semApagar, 62).linha.descricao, QStringLiteral("Empenhos de 2018 e anteriores "));
    EXPECT_EQ(linha(semApagar, 59).secao, QStringLiteral("EXECUCAO_RESTOS"));
    EXPECT_TRUE(
        linha(semApagar, 55).linha.descricao.startsWith(u"Diferença de limite não cumprido em 2021 (saldo"));
    EXPECT_TRUE(
        linha(semApagar, 63).linha.descricao.endsWith(u"(soma dos saldos negativos da coluna \"v\")"));
    EXPECT_EQ(linha(semApagar, 107).secao, QStringLiteral("DESPESA_TOTAIS"));
    // In this structure all the rows come in the first group, so the second is empty; the 2019
    // structure splits its rows over two.
    EXPECT_TRUE(TDmMontaAnexo12::linhas(r, 2).isEmpty());

    // From 2023 the tax lines have no sub-lines and 107 and 108 are gone;
    // the kept rows return only when they are deleted too.
    Anexo12Run r23 = run(2023);
    r23.apaga = false;
    const auto l23 = TDmMontaAnexo12::linhas(r23);
    EXPECT_EQ(l23.size(), 93);
    EXPECT_EQ(linha(l23, 2).linha.filtro, kFiltroSql);
    EXPECT_EQ(linha(l23, 18).linha.filtro, kFiltroSql);
    EXPECT_EQ(linha(l23, 3).linha.codigo, 0);
    EXPECT_EQ(linha(l23, 107).linha.codigo, 0);
    r23.apagaRp = true;
    EXPECT_EQ(TDmMontaAnexo12::linhas(r23).size(), 98);
}

TEST(Anexo12Linhas, Give2019ItsOwnRowsAndTell2020From2021) {
    Anexo12Run r19 = run(2019);
    // The bimester decides the letter of the applied column in the texts: with 3 it is "i", hence
    // VI(i) below. The state layouts show "h" for the sixth bimester.
    r19.bimestre = QStringLiteral("3");
    const auto l19 = TDmMontaAnexo12::linhas(r19);
    EXPECT_EQ(l19.size(), 51);
    EXPECT_TRUE(l19.last().linha.descricao.contains(u"[VI(i) - (15 x IIIb)/100]"));
    EXPECT_EQ(l19.at(5).linha.codigo, 6);
    EXPECT_EQ(l19.at(5).linha.filtro, kFiltroSoma); // ITR is not queried
    const auto seguintes = TDmMontaAnexo12::linhas(r19, 2);
    // The ASSERT protects last() below, which must not be called on an empty list.
    ASSERT_EQ(seguintes.size(), 12);
    for (const LinhaAnexo12& l : seguintes)
        EXPECT_TRUE(l.numerada);
    EXPECT_EQ(seguintes.last().secao, QStringLiteral("DESPESA_SUBFUNCAO"));
    // The level is 8 although the group has twelve rows, so it is not the row's place in the
    // group.
    EXPECT_EQ(seguintes.last().linha.nivel1, 8);
    EXPECT_TRUE(TDmMontaAnexo12::linhas(r19, 3).isEmpty());

    // 2020 and 2021 differ in line 54's text and in when the kept rows return.
    auto texto54 = [](const QList<LinhaAnexo12>& l) {
        for (const LinhaAnexo12& x : l)
            if (x.linha.codigo == 54)
                return x.linha.descricao;
        return QString();
    };
    Anexo12Run r20 = run(2020), r21 = run(2021);
    EXPECT_EQ(texto54(TDmMontaAnexo12::linhas(r20)),
              QStringLiteral("Diferença de limite não cumprido em 2020 (saldo final = XIXd)"));
    EXPECT_EQ(texto54(TDmMontaAnexo12::linhas(r21)),
              QStringLiteral("Diferença de limite não cumprido em 2021 (saldo inicial = XIXd)"));
    EXPECT_EQ(TDmMontaAnexo12::linhas(r20).size(), 103);
    EXPECT_EQ(TDmMontaAnexo12::linhas(r21).size(), 103);
    // Each year answers to its own flag: 2020 brings the five rows back through apagaRp, 2021
    // through apaga. Setting only apaga to false for 2020 afterwards must leave 103, which proves
    // that the two flags are not interchangeable.
    r20.apagaRp = true;
    r21.apaga = false;
    EXPECT_EQ(TDmMontaAnexo12::linhas(r20).size(), 108);
    EXPECT_EQ(TDmMontaAnexo12::linhas(r21).size(), 108);
    r20.apaga = false;
    r20.apagaRp = false;
    EXPECT_EQ(TDmMontaAnexo12::linhas(r20).size(), 103);
}

// The rows of the state layouts: RO 2019 queries row 46; GO keeps the 2019
// rows up to 2022 and from 2023 drops row 17 and ends its year captions in
// three points; the applied column's letter follows the bimester.
TEST(Anexo12Linhas, GiveTheStateLayoutsTheirRows) {
    struct Caso {
        int ano;
        const char* uf;
        const char* bimestre;
        int linhas;
        bool com17;
        const char* filtro46;
        const char* letra;
        const char* cancelados;
    };
    const Caso casos[] = {
        {2019, "RO", "6", 51, true, "SQL", "h", "Restos a Pagar Cancelados ou Prescritos em.."},
        {2021, "GO", "3", 51, true, "SOMA", "i", "Restos a Pagar Cancelados ou Prescritos em.."},
        {2024, "GO", "6", 50, false, "SOMA", "h", "Restos a Pagar Cancelados ou Prescritos em ..."},
        {2024, "GO", "2", 50, false, "SOMA", "i", "Restos a Pagar Cancelados ou Prescritos em ..."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ano) + " " + c.uf + " " + c.bimestre);
        Anexo12Run r = run(c.ano, "N", c.uf);
        r.bimestre = QString::fromLatin1(c.bimestre);
        const auto linhas = TDmMontaAnexo12::linhas(r);
        ASSERT_EQ(linhas.size(), c.linhas);
        // Keyed by code, so a repeated code would keep only its last row; the number of rows is
        // therefore checked on the list before. value() on a missing code gives a default LineDef,
        // whose empty texts fail the comparisons.
        QMap<int, LineDef> porCodigo;
        for (const LinhaAnexo12& l : linhas)
            porCodigo.insert(l.linha.codigo, l.linha);
        EXPECT_EQ(porCodigo.contains(17), c.com17);
        EXPECT_EQ(porCodigo.value(46).filtro, QString::fromLatin1(c.filtro46));
        EXPECT_EQ(porCodigo.value(6).filtro, kFiltroSoma);
        const QString letra = QStringLiteral("VI(%1)").arg(QString::fromLatin1(c.letra));
        EXPECT_TRUE(porCodigo.value(50).descricao.contains(letra + QStringLiteral(" / IIIb x 100)")));
        EXPECT_TRUE(porCodigo.value(51).descricao.contains(u'[' + letra));
        const auto seguintes = TDmMontaAnexo12::linhas(r, 2);
        ASSERT_EQ(seguintes.size(), 12);
        EXPECT_EQ(seguintes.first().linha.descricao, QString::fromUtf8(c.cancelados));
        for (const LinhaAnexo12& l : seguintes)
            EXPECT_TRUE(l.numerada);
    }
}

TEST(Anexo12Somas, GiveEachGroupItsFormulasInOrder) {
    // Keeps the order of the formulas, and the comparisons depend on it: a routine reads the term
    // rows as they stand, so a total used in another total has to be computed first.
    auto alvos = [](const QList<SomaAnexo12>& somas) {
        QList<int> a;
        for (const SomaAnexo12& s : somas)
            a.append(s.soma.codigo);
        return a;
    };
    // r23 holds the exercise 2024, which takes the same formulas as 2023.
    const Anexo12Run r22 = run(2022), r23 = run(2024);
    EXPECT_EQ(alvos(TDmMontaAnexo12::somas(r22, 1)), (QList<int>{2, 5, 8, 1, 18, 12, 21}));
    EXPECT_EQ(alvos(TDmMontaAnexo12::somas(r23, 1)), (QList<int>{1, 12, 21}));
    // Line 108 only after line 106, and not from 2023.
    EXPECT_EQ(alvos(TDmMontaAnexo12::somas(r22, 9)),
              (QList<int>{99, 100, 101, 102, 103, 104, 105, 106, 108}));
    EXPECT_EQ(alvos(TDmMontaAnexo12::somas(r23, 9)).last(), 106);
    EXPECT_TRUE(TDmMontaAnexo12::somas(r22, 5).isEmpty());
    EXPECT_TRUE(TDmMontaAnexo12::somas(r22, 0).isEmpty());
    const auto apuracao = TDmMontaAnexo12::somas(r22, 3);
    ASSERT_EQ(apuracao.size(), 2);
    // The sign follows its code, so this reads 44 - 45 - 46 - 47. The last sign is needed too: a
    // code without one is not applied.
    EXPECT_EQ(apuracao.at(1).soma.formula, QStringLiteral("44+45-46-47-"));
    EXPECT_EQ(apuracao.at(1).somador, Somador::Despesa);
    EXPECT_EQ(TDmMontaAnexo12::somas(r22, 6).at(0).somador, Somador::Controles);
}

TEST(Anexo12Somas, PaidColumnIsPerBudgetLineExceptInTheStateLayoutOfGO) {
    const QString porFicha = QStringLiteral("AND Y.FICHA = B.FICHA");
    EXPECT_TRUE(TDmMontaAnexo12::retornaFiltro(run(2022), "D.CFPRO LIKE '10%'").contains(porFicha));
    EXPECT_TRUE(
        TDmMontaAnexo12::retornaFiltro(run(2022, "N", "RO"), "D.CFPRO LIKE '10%'").contains(porFicha));
    // GO's text still carries the caller's condition after WHERE and ends in the same column
    // alias; what it drops is the tie between the paid amounts and the budget line.
    const QString go = TDmMontaAnexo12::retornaFiltro(run(2022, "N", "GO"), "D.CFPRO LIKE '10%'");
    EXPECT_FALSE(go.contains(porFicha));
    EXPECT_TRUE(go.contains(QStringLiteral("WHERE D.CFPRO LIKE '10%'")));
    EXPECT_TRUE(go.endsWith(QStringLiteral("AS DESPESA_PAGA_ACUMULADA ")));
}

// ---------------------------------------------------------------------------
// Sum routines over the working rows.

AnnexRows linhas(const QList<std::tuple<int, QString, QMap<QString, double>>>& definidas) {
    // Columns missing from a row's map are never set and read back as 0. The row reference is used
    // only until the next append.
    AnnexRows rows = TDmMontaAnexo12::novasLinhas();
    for (const auto& [codigo, secao, valores] : definidas) {
        AnnexRows::Row& row = rows.append({{"CODIGO", codigo}, {"TIPO_RELATORIO", secao}});
        for (auto it = valores.cbegin(); it != valores.cend(); ++it)
            rows.setValue(row, it.key(), it.value());
    }
    return rows;
}

double valor(const AnnexRows& rows, int codigo, const char* coluna, int ocorrencia = 0) {
    for (const AnnexRows::Row& row : rows.rows())
        if (row.codigo() == codigo && ocorrencia-- == 0)
            return rows.value(row, QString::fromLatin1(coluna));
    return -999;
}

TEST(Anexo12Somas, EachRoutineAddsItsOwnColumnsOverEveryRowOfATermsCode) {
    const QMap<QString, double> todas = {
        {"DOT_INICIAL", 100},      {"DOT_ATUAL", 200},     {"ACUMULADA", 50},
        {"DEMP_ACUMULADA", 80},    {"DLIQ_ACUMULADA", 40}, {"DPAG_ACUMULADA", 20},
        {"RP_NAO_PROCESSADO", 40}, {"VALOR", 7},           {"INSCRITOS", 3}};
    // Line 14 is in two sections: both rows count.
    const auto base =
        linhas({{9, "A", todas},
                {14, "A", {{"DOT_INICIAL", 10}, {"DOT_ATUAL", 20}, {"ACUMULADA", 5}, {"VALOR", 1}}},
                {14, "B", {{"DOT_INICIAL", 1}, {"DOT_ATUAL", 2}, {"ACUMULADA", 1.004}, {"VALOR", 2}}},
                {70, "A", {{"VALOR", 99}, {"INSCRITOS", 99}}}});
    {
        // Every block works on its own copy, since the routines write into the rows they are
        // given.
        AnnexRows rows = base;
        FAZ_SOMA(rows, 70, "9+14-");
        EXPECT_DOUBLE_EQ(valor(rows, 70, "DOT_INICIAL"), 89);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "DOT_ATUAL"), 178);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "ACUMULADA"), 44); // 50 - 5 - 1.004, rounded
        // Collected over updated appropriation: 44 / 178 x 100 = 24.719, rounded to two places.
        EXPECT_DOUBLE_EQ(valor(rows, 70, "PERC1"), 24.72);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "VALOR"), 99); // not a revenue column
        EXPECT_DOUBLE_EQ(valor(rows, 70, "INSCRITOS"), 99);
    }
    {
        AnnexRows rows = base;
        FAZ_SOMA(rows, 70, "9+14"); // a code without its sign is not applied
        EXPECT_DOUBLE_EQ(valor(rows, 70, "DOT_INICIAL"), 100);
    }
    {
        AnnexRows rows = base;
        FAZ_SOMA_DESPESA(rows, 70, "9+");
        EXPECT_DOUBLE_EQ(valor(rows, 70, "RP_NAO_PROCESSADO"), 40);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "DPAG_ACUMULADA"), 20);
        // The three percentages divide committed, liquidated and paid by the same updated
        // appropriation: 80, 40 and 20 over 200.
        EXPECT_DOUBLE_EQ(valor(rows, 70, "PERC1"), 40);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "PERC2"), 20);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "PERC3"), 10);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "ACUMULADA"), 0);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "VALOR"), 99);
    }
    {
        AnnexRows rows = base;
        FAZ_SOMA_CONTROLES(rows, 70, "9+14-");
        // The result replaces the 99 the target held: 7 - 1 - 2 = 4. Of the appropriation columns
        // this routine adds only the initial one.
        EXPECT_DOUBLE_EQ(valor(rows, 70, "VALOR"), 4);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "DOT_INICIAL"), 89);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "DOT_ATUAL"), 0);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "PERC1"), 0);
    }
    {
        AnnexRows rows = base;
        FAZ_SOMA(rows, 71, "9+"); // no target: nothing changes
        EXPECT_EQ(rows.rows().size(), 4);
        EXPECT_DOUBLE_EQ(valor(rows, 70, "DOT_INICIAL"), 0);
    }
    {
        AnnexRows rows = base;
        // A malformed code must raise an error; skipping it would leave a plausible but incomplete
        // total.
        EXPECT_THROW(FAZ_SOMA(rows, 70, "9+1x4-"), std::invalid_argument);
    }
}

// The guard is "greater than zero", not merely "not zero": 5 over -10 would otherwise give -50.
TEST(Anexo12Somas, PercentagesNeedAPositiveAppropriation) {
    AnnexRows rows =
        linhas({{1, "A", {{"DOT_ATUAL", -10}, {"ACUMULADA", 5}, {"DEMP_ACUMULADA", 5}}}, {2, "A", {}}});
    FAZ_SOMA(rows, 2, "1+");
    EXPECT_DOUBLE_EQ(valor(rows, 2, "PERC1"), 0);
    FAZ_SOMA_DESPESA(rows, 2, "1+");
    EXPECT_DOUBLE_EQ(valor(rows, 2, "PERC1"), 0);
}

TEST(Anexo12Somas, UnpaidCommitmentsTotalAddsOnlyThePlusTermsAndAppendsItsRow) {
    AnnexRows rows = linhas({{52, "RP_INSCRITOS", {{"INSCRITOS", 10}, {"PAGOS", 4}, {"PARCELA", 1.111}}},
                             {53, "RP_INSCRITOS", {{"INSCRITOS", 5}, {"APAGAR", 2}}}});
    FAZ_SOMA_RP_INSCRITOS(rows, "52+53-", 54, 3, "6", "S");
    ASSERT_EQ(rows.rows().size(), 3);
    const AnnexRows::Row& total = rows.rows().last();
    EXPECT_EQ(total.codigo(), 54);
    EXPECT_EQ(total.campos.value("DESCRICAO").toString(), QStringLiteral("Total"));
    EXPECT_EQ(total.campos.value("FILTRO").toString(), QStringLiteral("SOMA"));
    EXPECT_EQ(total.campos.value("TIPO_RELATORIO").toString(), QStringLiteral("RP_INSCRITOS"));
    EXPECT_EQ(total.campos.value("NIVEL_1").toInt(), 3);
    EXPECT_DOUBLE_EQ(valor(rows, 54, "INSCRITOS"), 10);
    EXPECT_DOUBLE_EQ(valor(rows, 54, "PARCELA"), 1.11);
    EXPECT_DOUBLE_EQ(valor(rows, 54, "APAGAR"), 0);

    // An empty formula still appends the total row, with each amount at 0; a missing row would
    // read as -999.
    AnnexRows vazio = TDmMontaAnexo12::novasLinhas();
    FAZ_SOMA_RP_INSCRITOS(vazio, "", 52, 1, "6", "S");
    ASSERT_EQ(vazio.rows().size(), 1);
    for (const char* c : {"INSCRITOS", "CANCELADOS", "PAGOS", "APAGAR", "PARCELA"})
        EXPECT_DOUBLE_EQ(valor(vazio, 52, c), 0);
}

} // namespace
