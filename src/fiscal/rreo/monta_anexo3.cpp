/*
 * Supplies the lines, the sums and the SQL of the net current revenue statement for the exercises
 * 2019 to 2025, held as tables that one set of routines reads. The layout runs forward from a 2019
 * base through yearly changes, while the revenue codes follow chains of their own. GetFiltro leads
 * from a line code to a revenue type, from type and exercise to a rule, and from the rule to SQL
 * fragments joined into one query. Lines must be appended before the sums are applied, and the
 * sums come last because they read the values that the statements bring.
 */
#include "fiscal/rreo/monta_anexo3.h"

#include "fiscal/layout_years.h"

#include <algorithm>
#include <map>
#include <QHash>

namespace zuvera::fiscal::rreo {

namespace {

// The national layouts, and the state layouts (selected by no caller: they
// answer "not available" rather than computing a statement nobody has checked).
const JanelaLayout kJanela{{Relatorio::RREO, 3}, 2019, 2025};

// ---------------------------------------------------------------------------
// Lines and sums of the national layout: the 2019 statement, then what each
// later year changes.

const QList<LineDef>& linhas2019() {
    // The fourth number is the code by which the sums, the yearly changes and tipoReceita find a
    // line, so it must stay unique and keep its meaning; the first three are the levels written to
    // the row. The filter tells where the values come from: a formula in the sums table, a
    // statement from GetFiltro, or, for the line with code 0, the month labels that InsereLinha
    // works out.
    static const QList<LineDef> lines = {
        {1, 0, 0, 1, QStringLiteral("RECEITAS CORRENTES (I) "), kFiltroSoma, QStringLiteral("1")},
        {1, 1, 0, 2, QStringLiteral("  Impostos, Taxas e Contribuições de Melhoria"), kFiltroSoma,
         QStringLiteral("1")},
        {1, 1, 10, 3, QStringLiteral("    IPTU "), kFiltroSql, QStringLiteral("1")},
        {1, 1, 20, 4, QStringLiteral("    ISS "), kFiltroSql, QStringLiteral("1")},
        {1, 1, 30, 5, QStringLiteral("    ITBI "), kFiltroSql, QStringLiteral("1")},
        {1, 1, 30, 6, QStringLiteral("    IRRF "), kFiltroSql, QStringLiteral("1")},
        {1, 1, 40, 7, QStringLiteral("    Outros Impostos, Taxas e Contribuições de Melhoria "), kFiltroSql,
         QStringLiteral("1")},
        {1, 2, 0, 8, QStringLiteral("  Contribuições "), kFiltroSql, QStringLiteral("1")},
        {1, 3, 0, 9, QStringLiteral("  Receita Patrimonial"), kFiltroSoma, QStringLiteral("1")},
        {1, 3, 10, 10, QStringLiteral("    Rendimentos de Aplicação Financeira "), kFiltroSql,
         QStringLiteral("1")},
        {1, 3, 20, 11, QStringLiteral("    Outras Receitas Patrimoniais  "), kFiltroSql, QStringLiteral("1")},
        {1, 4, 0, 12, QStringLiteral("  Receita Agropecuária "), kFiltroSql, QStringLiteral("1")},
        {1, 5, 0, 13, QStringLiteral("  Receita Industrial "), kFiltroSql, QStringLiteral("1")},
        {1, 6, 0, 14, QStringLiteral("  Receita de Serviços "), kFiltroSql, QStringLiteral("1")},
        {1, 7, 0, 15, QStringLiteral("  Transferências Correntes "), kFiltroSoma, QStringLiteral("1")},
        {1, 7, 10, 16, QStringLiteral("    Cota Parte do FPM "), kFiltroSql, QStringLiteral("1")},
        {1, 7, 20, 17, QStringLiteral("    Cota Parte do ICMS "), kFiltroSql, QStringLiteral("1")},
        {1, 7, 30, 18, QStringLiteral("    Cota Parte do IPVA "), kFiltroSql, QStringLiteral("1")},
        {1, 7, 40, 19, QStringLiteral("    Cota Parte do ITR "), kFiltroSql, QStringLiteral("1")},
        {1, 7, 50, 20, QStringLiteral("    Transferências da LC 87/1996 "), kFiltroSql, QStringLiteral("1")},
        {1, 7, 60, 21, QStringLiteral("    Transferências da LC 61/1989 "), kFiltroSql, QStringLiteral("1")},
        {1, 7, 70, 22, QStringLiteral("    Transferencias do FUNDEB "), kFiltroSql, QStringLiteral("1")},
        {1, 7, 80, 23, QStringLiteral("    Outras Transferências Correntes "), kFiltroSql,
         QStringLiteral("1")},
        {1, 8, 0, 24, QStringLiteral("  Outras Receitas Correntes "), kFiltroSql, QStringLiteral("1")},
        {2, 0, 0, 25, QStringLiteral("DEDUÇÕES (II) "), kFiltroSoma, QStringLiteral("1")},
        {2, 1, 0, 26, QStringLiteral("  Contribuição do Servidor para o Plano de Previdência "), kFiltroSql,
         QStringLiteral("1")},
        {2, 2, 0, 27, QStringLiteral("  Compensação Financeira entre Regimes de Previdência "), kFiltroSql,
         QStringLiteral("1")},
        {2, 3, 0, 28, QStringLiteral("  Dedução de Receita para Formação do Fundeb "), kFiltroSql,
         QStringLiteral("1")},
        {3, 0, 0, 29, QStringLiteral("RECEITA CORRENTE LÍQUIDA (I)-(II) "), kFiltroSoma, QStringLiteral("1")},
        {0, 0, 0, 0, QStringLiteral("MESES"), kFiltroMes, QStringLiteral("1")},
    };
    return lines;
}

const QList<SumDef>& somas2019() {
    static const QList<SumDef> sums = {
        {2, QStringLiteral("3+4+5+6+7+")},
        {9, QStringLiteral("10+11+")},
        {15, QStringLiteral("16+17+18+19+20+21+22+23+")},
        {1, QStringLiteral("2+8+9+12+13+14+15+24+")},
        {25, QStringLiteral("26+27+28+")},
        {29, QStringLiteral("1+25-")},
    };
    return sums;
}

// What each year changes to the year before it.
const std::map<int, LayoutChanges>& mudancas() {
    // A second number after a line is the code of the line it follows: 34 goes after 27 and so
    // shows before 28, although its code is higher. Codes are not renumbered, since sums and types
    // refer to them; only levels move, as when 28 goes from 2, 3 to 2, 4. Lines and sums must
    // change together: 2024 removes 20 and also takes it out of the formula of 15, and it adds 35
    // and 36, which the formula of 33 then subtracts. An empty entry carries the previous year
    // over.
    static const std::map<int, LayoutChanges> changes = {
        {2020,
         {.lines =
              {
                  {{3, 0, 0, 29, QStringLiteral("RECEITA CORRENTE LÍQUIDA (I)-(II) "), kFiltroSoma,
                    QStringLiteral("2")}},
                  {{4, 0, 0, 30,
                    QStringLiteral(
                        "( - ) Transferências obrigatórias da União relativas às emendas individuais "
                        "(art. 166-A, § 1º, da CF) (IV) "),
                    kFiltroSql, QStringLiteral("3")},
                   29},
                  {{5, 0, 0, 31,
                    QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA PARA CÁLCULO DOS LIMITES DE "
                                   "ENDIVIDAMENTO (V) = (III - IV) "),
                    kFiltroSoma, QStringLiteral("4")},
                   30},
                  {{6, 0, 0, 32,
                    QStringLiteral(
                        "( - ) Transferências obrigatórias da União relativas às emendas de bancada "
                        "(art. 166, § 16, da CF) (VI) "),
                    kFiltroSql, QStringLiteral("5")},
                   31},
                  {{7, 0, 0, 33,
                    QStringLiteral(
                        "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM "
                        "PESSOAL (VII) = (V - VI) "),
                    kFiltroSoma, QStringLiteral("6")},
                   32},
              },
          .sums = {{31, QStringLiteral("29+30-")}, {33, QStringLiteral("31+32-")}}}},
        {2021, {}},
        {2022,
         {.lines =
              {
                  {{2, 3, 0, 34, QStringLiteral("  Rendimentos de Aplicações de Recursos Previdenciários "),
                    kFiltroSql, QStringLiteral("1")},
                   27},
                  {{2, 4, 0, 28, QStringLiteral("  Dedução de Receita para Formação do Fundeb "), kFiltroSql,
                    QStringLiteral("1")}},
              },
          .sums = {{25, QStringLiteral("26+27+28+34+")}}}},
        {2023,
         {.lines =
              {
                  {{6, 0, 0, 32,
                    QStringLiteral(
                        "( - ) Transferências obrigatórias da União relativas às emendas de bancada "
                        "(art. 166, § 16, da CF) e ao vencimento dos agentes comunitários de saúde e de "
                        "combate às endemias (CF, art. 198, § 11) (VI)"),
                    kFiltroSql, QStringLiteral("5")}},
              }}},
        {2024,
         {.lines =
              {
                  {{1, 1, 0, 2, QStringLiteral("  Impostos, Taxas e Contribuições de Melhoria "), kFiltroSoma,
                    QStringLiteral("1")}},
                  {{1, 3, 0, 9, QStringLiteral("  Receita Patrimonial "), kFiltroSoma, QStringLiteral("1")}},
                  {{1, 3, 20, 11, QStringLiteral("    Outras Receitas Patrimoniais "), kFiltroSql,
                    QStringLiteral("1")}},
                  {{1, 7, 10, 16, QStringLiteral("    Cota-Parte do FPM "), kFiltroSql, QStringLiteral("1")}},
                  {{1, 7, 20, 17, QStringLiteral("    Cota-Parte do ICMS "), kFiltroSql,
                    QStringLiteral("1")}},
                  {{1, 7, 30, 18, QStringLiteral("    Cota-Parte do IPVA "), kFiltroSql,
                    QStringLiteral("1")}},
                  {{1, 7, 40, 19, QStringLiteral("    Cota-Parte do ITR "), kFiltroSql, QStringLiteral("1")}},
                  {{3, 0, 0, 29, QStringLiteral("RECEITA CORRENTE LÍQUIDA (III) = (I - II) "), kFiltroSoma,
                    QStringLiteral("2")}},
                  {{6, 1, 0, 32,
                    QStringLiteral(
                        "( - ) Transferências obrigatórias da União relativas às emendas de bancada "
                        "(art. 166, § 16, da CF) (VI) "),
                    kFiltroSql, QStringLiteral("5")}},
                  {{6, 2, 0, 35,
                    QStringLiteral(
                        "( - ) Transferências obrigatórias da União relativas à remuneração dos "
                        "agentes comunitários de saúde e de combate às endemias (CF, art. 198, § 11) "
                        "(VII) "),
                    kFiltroSql, QStringLiteral("5")},
                   32},
                  {{6, 3, 0, 36, QStringLiteral("( - ) Outras Deduções Constitucionais ou Legais (VIII) "),
                    kFiltroSql, QStringLiteral("5")},
                   35},
                  {{7, 0, 0, 33,
                    QStringLiteral(
                        "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM "
                        "PESSOAL (IX) = (V - VI - VII - VIII) "),
                    kFiltroSoma, QStringLiteral("6")}},
              },
          .removedLines = {20},
          .sums = {{15, QStringLiteral("16+17+18+19+21+22+23+")}, {33, QStringLiteral("31+32-35-36-")}}}},
        {2025, {}},
    };
    return changes;
}

// Lines and sums of one exercise travel together, so a formula is not applied to the lines of
// another year.
struct Layout {
    QList<LineDef> lines;
    QList<SumDef> sums;
};

const Layout& layoutNacional(int ano) {
    // Built once, on the first call, by applying each year's changes to the result of the year
    // before: 2022 is the 2019 base plus the changes of 2020, 2021 and 2022. An edit to an early
    // table therefore reaches the later years, up to the one that replaces the same line or sum.
    static const LayoutYears<Layout> layouts(
        kJanela.primeiroAno, Layout{linhas2019(), somas2019()}, mudancas(),
        [](const Layout& antes, const LayoutChanges& change) {
            return Layout{applyLineChanges(antes.lines, change), applySumChanges(antes.sums, change)};
        });
    return layouts.at(ano);
}

// linhas, somas and GetFiltro call this before they read a table, because the tables below know
// only the national layout and the exercises of kJanela. FiltroTipoReceita does not pass through
// here, so a direct caller gets empty conditions for a year outside the window.
void exigeLayout(const Anexo3Run& run) {
    kJanela.exige(run.ano, run.layout, run.uf);
}

// ---------------------------------------------------------------------------
// Revenue types: the conditions of each type in one generation of the
// revenue classification, as lists of code prefixes.

struct TipoReceita {
    // This is the key of the rule: tipoReceita yields it for a line, and comMudancas uses it to
    // find the rule that a change replaces. Zero stands for no type.
    int tipo = 0;
    QStringList algum = {};  // the code begins with one of these
    QStringList nenhum = {}; // ... and with none of these
    // Columns here must be written with the alias Y, because condicoes turns "Y." into "X." to
    // apply the same test to the deducted record. The text must begin with AND and end with a
    // space, since it is joined directly to other tests.
    QString extra = {};      // further tests on Y (resource columns), constants of the program
    // Tests on the deducted record where they differ from the line's.
    QStringList algumDeduzida = {};
    // Read only when algumDeduzida is filled; the two lists then take the place of algum and
    // nenhum together. Filled alone, this one has no effect.
    QStringList nenhumDeduzida = {};
    bool previdencia = false;     // only records of the pension entity (TABEMPRESA.TIPO 8)
    bool exclui1218 = false;      // followed by the run's contributions exclusion
    bool semDeducao = false;      // deductions never count on this line
    // This list and previsao count only in runs of 2021 and later, as modeloDoAno decides. In
    // earlier runs they are left out of the statement, so a rule that keeps its codes only here
    // would have no code test there.
    QStringList arrecadacao = {}; // collection-only tests
    QStringList previsao = {};    // budget-only tests
};

using Geracao = QList<TipoReceita>;

// A change replaces the whole rule of its type and does not merge with it, so an entry must repeat
// the prefixes and flags it wants to keep. A type that the base lacks is added, and those in
// removed drop out. The base is taken by value, which leaves the shared table it was copied from
// untouched.
Geracao comMudancas(Geracao base, const Geracao& changes, const QList<int>& removed = {}) {
    return applyRuleChanges(std::move(base), RuleChanges<TipoReceita>{changes, removed},
                            [](const TipoReceita& t) { return t.tipo; });
}

// Type 20 of the codes up to 2021: other current revenues and the capital
// revenue codes of those categories.
const QStringList kOutrasReceitasA = {QStringLiteral("19"),          QStringLiteral("2___.__._.2"),
                                      QStringLiteral("2___.__._.4"), QStringLiteral("2___.__._.5"),
                                      QStringLiteral("2___.__._.6"), QStringLiteral("2___.__._.7"),
                                      QStringLiteral("2___.__._.8")};

const QString kComp3110 = QStringLiteral("AND (Y.COMPFR_STN = '3110') ");
const QString kComp3120 = QStringLiteral("AND (Y.COMPFR_STN = '3120') ");

// Codes of the 2024 classification (exercises 2024 and 2025).
const Geracao& geracao2024() {
    static const QStringList rendimentos = {"1321.01", "1321.02", "1321.03", "1321.04", "1321.05", "1329.99"};
    static const Geracao g = {
        {.tipo = 1, .algum = {"1112.50"}},
        {.tipo = 2, .algum = {"1114.51.1", "1114.51.2"}},
        {.tipo = 3, .algum = {"1112.53"}},
        {.tipo = 4, .algum = {"1113.03"}},
        // Every ITBI code stays out: ITBI is counted on its own line.
        {.tipo = 5, .algum = {"11"}, .nenhum = {"1112.50", "1114.51.1", "1114.51.2", "1112.53", "1113.03"}},
        {.tipo = 6, .algum = {"12"}},
        {.tipo = 7, .algum = rendimentos},
        {.tipo = 8, .algum = {"13"}, .nenhum = rendimentos},
        {.tipo = 9, .algum = {"14"}},
        {.tipo = 10, .algum = {"15"}},
        {.tipo = 11, .algum = {"16"}},
        {.tipo = 12, .algum = {"1711.51.1", "1711.51.2"}},
        {.tipo = 13, .algum = {"1721.50"}},
        {.tipo = 14, .algum = {"1721.51"}},
        {.tipo = 15, .algum = {"1711.52"}},
        // Type 16 (LC 87/1996) has no line in this layout and no condition.
        {.tipo = 17, .algum = {"1721.52"}},
        {.tipo = 18, .algum = {"1751.50", "1715"}},
        {.tipo = 19,
         .algum = {"17"},
         .nenhum = {"1711.51.1", "1711.51.2", "1721.50", "1721.51", "1711.52", "1721.52", "1751.50", "1715"}},
        // Capital revenue codes left the line with the 2022 codes.
        {.tipo = 20, .algum = {"19"}},
        {.tipo = 21, .algum = {"1215.01", "1215.02", "1215.03", "1215.50", "1215.51"}, .previdencia = true},
        {.tipo = 22, .algum = {"1999.03"}},
        {.tipo = 23, .algum = {"95", "97"}, .semDeducao = true},
        {.tipo = 24,
         .algum = {"171"},
         .extra = QStringLiteral("AND ((Y.COMPFR_STN = '3110') OR (Y.COMPFR_STN = '3111')) ")},
        {.tipo = 25,
         .algum = {"171"},
         .extra = QStringLiteral("AND ((Y.COMPFR_STN = '3120') OR (Y.COMPFR_STN = '3121')) "
                                 "AND (Y.FONTE_STN NOT LIKE '_.604%') ")},
        {.tipo = 26, .algum = {"1321.04"}},
        {.tipo = 27, .algum = {"171"}, .extra = QStringLiteral("AND (Y.FONTE_STN LIKE '_.604%') ")},
        {.tipo = 28, .algum = {"-1"}},
    };
    return g;
}

// Codes of 2023 (generation C).
const Geracao& geracaoC() {
    static const QStringList rendimentos = {"1321.01", "1321.02", "1321.03",
                                            "1321.04", "1321.05", "1329.99.9"};
    static const Geracao g = comMudancas(
        geracao2024(),
        {
            {.tipo = 1, .algum = {"1112.50.0"}},
            {.tipo = 3, .algum = {"1112.53.0"}},
            {.tipo = 5,
             .algum = {"11"},
             .nenhum = {"1112.50.0", "1114.51.1", "1114.51.2", "1114.53.0", "1112.53.0", "1113.03"}},
            {.tipo = 7, .algum = rendimentos},
            {.tipo = 8, .algum = {"13"}, .nenhum = rendimentos},
            {.tipo = 12, .algum = {"1711.51.0", "1711.51.1", "1711.51.2"}},
            {.tipo = 13, .algum = {"1721.50.0"}},
            {.tipo = 14, .algum = {"1721.51.0"}},
            {.tipo = 15, .algum = {"1711.52.0"}},
            {.tipo = 16, .algum = {"-1"}},
            {.tipo = 17, .algum = {"1721.52.0"}},
            {.tipo = 18, .algum = {"1751.50", "1715.5"}},
            // The FPM codes of 2023 include 1711.51.0, which other transfers leave to the FPM line.
            {.tipo = 19,
             .algum = {"17"},
             .nenhum = {"1711.51.0", "1711.51.1", "1711.51.2", "1721.50", "1721.51", "1711.52", "1721.52",
                        "1751.50", "1715"}},
            {.tipo = 24, .algum = {"171"}, .extra = kComp3110},
            {.tipo = 25,
             .algum = {"171"},
             .extra = QStringLiteral("AND (((Y.COMPFR_STN = '3120') AND (Y.FONTE_STN NOT LIKE '_.604%')) "
                                     "OR (Y.FONTE_STN LIKE '_.604%')) ")},
        },
        {27, 28});
    return g;
}

// Codes of 2022 (generation B).
const Geracao& geracaoB() {
    static const Geracao g = comMudancas(
        geracaoC(), {
                        {.tipo = 4, .algum = {"1113.03.1", "1113.03.4"}},
                        {.tipo = 5,
                         .algum = {"11"},
                         .nenhum = {"1112.50.0", "1114.51.1", "1114.51.2", "1114.53.0", "1112.53.0",
                                    "1113.03.1", "1113.03.4"}},
                        {.tipo = 12, .algum = {"1711.51.0", "1711.51.1", "1711.51.2", "1711.51.3"}},
                        {.tipo = 16, .algum = {"1719.51.0"}},
                        {.tipo = 19,
                         .algum = {"17"},
                         .nenhum = {"1711.51.0", "1711.51.1", "1711.51.2", "1711.51.3", "1721.50.0",
                                    "1721.51.0", "1711.52.0", "1719.51.0", "1721.52.0", "1751.50", "1715.5"}},
                        {.tipo = 21, .algum = {"1215.01", "1215.03"}, .previdencia = true},
                        {.tipo = 22, .algum = {"1215.02", "1215.50", "1215.51", "1999.03"}},
                        {.tipo = 25, .algum = {"171"}, .extra = kComp3120},
                    });
    return g;
}

// Codes up to 2021 (generation A).
const Geracao& geracaoA() {
    static const QStringList rendimentos = {"1321.00.1", "1321.00.2", "1321.00.3",
                                            "1321.00.4", "1321.00.5", "1329.00.1"};
    // A separate base, from which the 2019 to 2021 rules and those for RS in 2022 derive. The
    // exclusions of type 5 repeat the codes of types 1 to 4, and those of type 19 repeat the codes
    // of types 12 to 18. A prefix added to one of the specific types must be added to the matching
    // exclusions too, otherwise its revenue appears on two lines and twice in the total.
    static const Geracao g = {
        {.tipo = 1, .algum = {"1118.01.1"}},
        {.tipo = 2,
         .algum = {"1118.02.3", "1118.02.4"},
         .algumDeduzida = {"1118.02.3"},
         .nenhumDeduzida = {"1118.02.4"}},
        {.tipo = 3, .algum = {"1118.01.4"}},
        {.tipo = 4, .algum = {"1113.03.1", "1113.03.4"}},
        {.tipo = 5,
         .algum = {"11"},
         .nenhum = {"1118.01.1", "1118.02.3", "1118.02.4", "1118.01.4", "1113.03.1", "1113.03.4"}},
        {.tipo = 6, .algum = {"12"}, .nenhum = {"1218.03", "1218.04"}},
        {.tipo = 7, .algum = rendimentos},
        {.tipo = 8, .algum = {"13"}, .nenhum = rendimentos},
        {.tipo = 9, .algum = {"14"}},
        {.tipo = 10, .algum = {"15"}},
        {.tipo = 11, .algum = {"16"}},
        {.tipo = 12, .algum = {"1718.01.2", "1718.01.3", "1718.01.4"}},
        {.tipo = 13, .algum = {"1728.01.1"}},
        {.tipo = 14, .algum = {"1728.01.2"}},
        {.tipo = 15, .algum = {"1718.01.5"}, .algumDeduzida = {"1728.01.5"}},
        {.tipo = 16, .algum = {"1718.06.1"}},
        {.tipo = 17, .algum = {"1728.01.3"}},
        {.tipo = 18, .algum = {"1758.01.1", "1718.09.1"}},
        {.tipo = 19,
         .algum = {"17"},
         .nenhum = {"1718.01.2", "1718.01.3", "1718.01.4", "1728.01.1", "1728.01.2", "1718.01.5", "1718.06.1",
                    "1728.01.3", "1758.01.1", "1718.09.1"}},
        {.tipo = 20, .algum = kOutrasReceitasA},
        {.tipo = 21, .algum = {"1218.01", "1218.02"}, .previdencia = true},
        {.tipo = 22, .algum = {"1990.03"}},
        {.tipo = 23, .algum = {"95", "97"}, .semDeducao = true},
        {.tipo = 24, .algum = {"171"}, .extra = kComp3110},
        {.tipo = 25, .algum = {"171"}, .extra = kComp3120},
    };
    return g;
}

// IPTU of the 2021 routine: the collections and the budget have tests of their own.
const TipoReceita kIptu2021 = {.tipo = 1,
                               .algumDeduzida = {"1118.01.1"},
                               .arrecadacao = {"1118.01.1"},
                               .previsao = {"1118.01.1", "9110"}};

const TipoReceita kNenhum26 = {.tipo = 26, .algum = {"-1"}};

// Generation A as the 2022 routine reads it for the previous exercise.
const Geracao& geracaoA2022() {
    static const Geracao g = comMudancas(geracaoA(), {kNenhum26});
    return g;
}

// The narrower codes of the previous exercise of 2020 and 2021 (generation A1).
const Geracao& geracaoA1() {
    static const Geracao g = comMudancas(
        geracaoA(),
        {
            {.tipo = 6, .algum = {"12"}, .exclui1218 = true},
            {.tipo = 7, .algum = {"1321", "1329"}, .nenhum = {"1321.00.6.1"}},
            {.tipo = 8,
             .algum = {"13"},
             .nenhum = {"1321.00.1.1", "1321.00.2.1", "1321.00.3.1", "1321.00.4.1", "1321.00.5.1", "1329"}},
            {.tipo = 12, .algum = {"1718.01.2.1", "1718.01.3.1", "1718.01.4.1"}},
            {.tipo = 13, .algum = {"1728.01.1.1"}},
            {.tipo = 14, .algum = {"1728.01.2.1"}},
            {.tipo = 15, .algum = {"1718.01.5.1"}, .algumDeduzida = {"1728.01.5.1"}},
            {.tipo = 16, .algum = {"1718.06.1.1"}},
            {.tipo = 17, .algum = {"1728.01.3.1"}},
            {.tipo = 18, .algum = {"1758.01.1.1", "1718.09.1.1"}},
            {.tipo = 19,
             .algum = {"17"},
             .nenhum = {"1718.01.2.1", "1718.01.3.1", "1718.01.4.1", "1728.01.1.1", "1728.01.2.1",
                        "1718.01.5.1", "1718.06.1.1", "1728.01.3.1", "1758.01.1.1", "1718.09.1.1"}},
        });
    return g;
}

const TipoReceita kOutrosImpostosAnteriores = {
    .tipo = 5, .algum = {"11"}, .nenhum = {"1118.01.1", "1118.02.3", "1118.02.4", "1118.01.4", "1113.03"}};

// The 2020 routine's previous exercise.
const Geracao& geracaoA1de2020() {
    // Type 24 is found here by the revenue code 1718.08 alone. The inherited rule tests the
    // resource column COMPFR_STN, and replacing the whole entry drops that test.
    static const Geracao g =
        comMudancas(geracaoA1(), {kOutrosImpostosAnteriores, {.tipo = 24, .algum = {"1718.08"}}});
    return g;
}

// The 2019 statement's own conditions, current exercise.
const Geracao& geracao2019() {
    static const Geracao g = comMudancas(geracaoA1(), {kOutrosImpostosAnteriores}, {24, 25});
    return g;
}

// Returned by value because the rules depend on the state; the shared tables hold what is common
// to all clients. Type 6 is listed again without exclui1218, so the run's contributions exclusion
// does not apply to the previous exercise.
Geracao geracao2019Anterior(const QString& uf) {
    Geracao changes = {
        {.tipo = 6, .algum = {"12"}},
        {.tipo = 18, .algum = {"1758.01.1.1", "1758.01.2"}},
        {.tipo = 19,
         .algum = {"17"},
         .nenhum = {"1718.01.2.1", "1718.01.3.1", "1718.01.4.1", "1728.01.1.1", "1728.01.2.1", "1718.01.5.1",
                    "1718.06.1.1", "1728.01.3.1", "1758.01.1.1", "1758.01.2"}},
    };
    // The SP prefixes stop one level earlier and take in 1210.04.2.2 as well as 1210.04.2.1. For
    // the other states only the codes ending the fourth level in 1 count.
    if (uf == u"SP")
        changes.append(
            {.tipo = 21,
             .algum = {"1210.04.2", "1210.04.3", "1210.04.4", "1210.04.6", "1210.04.7", "1210.04.8"},
             .previdencia = true});
    else
        changes.append({.tipo = 21,
                        .algum = {"1210.04.2.1", "1210.04.3.1", "1210.04.4.1", "1210.04.6.1", "1210.04.7.1",
                                  "1210.04.8.1"},
                        .previdencia = true});
    // The second alternative joins a code test to the column TIPO, which the prefix lists cannot
    // express, so the whole condition sits in extra and algum stays empty.
    if (uf == u"PI")
        changes.append({.tipo = 22,
                        .extra = QStringLiteral("AND ((Y.CODRE LIKE '1990.03.1.1%') "
                                                "OR ((Y.CODRE LIKE '12%') AND (Y.TIPO = 'CF'))) ")});
    return comMudancas(geracao2019(), changes);
}

// The 2022 routine treats clients of RS with the older codes in both exercises.
Geracao geracaoRS2022(bool atual) {
    // Type 1 can use kIptu2021 because collection-only and budget-only tests are active from 2021
    // on. Type 26 reads 1321.00.4 in the current exercise and nothing in the previous one.
    return comMudancas(geracaoA(),
                       {kIptu2021, atual ? TipoReceita{.tipo = 26, .algum = {"1321.00.4"}} : kNenhum26});
}

// With atual false the rules are those for the exercise before the run's, often in older codes: a
// 2023 run reads 2023 with geracaoC and 2022 with geracaoB. RS used the older codes throughout
// 2022, so its 2023 run must look back with geracaoA2022. Runs of 2024 and 2025 share one table
// for both exercises. Any other year gives an empty list.
Geracao geracaoDoAno(const Anexo3Run& run, bool atual) {
    const bool rs = run.uf == u"RS";
    switch (run.ano) {
    case 2019:
        return atual ? geracao2019() : geracao2019Anterior(run.uf);
    case 2020:
        return atual ? geracaoA() : geracaoA1de2020();
    case 2021:
        return atual ? comMudancas(geracaoA(), {kIptu2021}) : geracaoA1();
    case 2022:
        if (rs)
            return geracaoRS2022(atual);
        return atual ? geracaoB() : geracaoA2022();
    case 2023:
        if (atual)
            return geracaoC();
        return rs ? geracaoA2022() : geracaoB();
    case 2024:
    case 2025:
        return geracao2024();
    default:
        return {};
    }
}

// ---------------------------------------------------------------------------
// Rendering of the conditions.

QString teste(const QString& alias, const QString& prefixo, bool negado) {
    // The prefix is pasted into the statement as text and not bound, so a quote in it would end
    // the SQL string early. Prefixes come from the constant tables above.
    Q_ASSERT(!prefixo.contains(u'\''));
    // LIKE makes each prefix cover everything below it, and an underscore in a prefix stands for
    // any one character: 2___.__._.2 matches 2119.50.1.2 and its subdivisions.
    return QStringLiteral("(%1.CODRE %2LIKE '%3%')")
        .arg(alias, negado ? QStringLiteral("NOT ") : QString(), prefixo);
}

QString testesCodigo(const QString& alias, const QStringList& algum, const QStringList& nenhum) {
    QString text;
    if (!algum.isEmpty()) {
        QStringList any;
        for (const QString& p : algum)
            any.append(teste(alias, p, false));
        // The parentheses keep the alternatives together. AND binds tighter than OR, so without
        // them the second prefix would let rows through that fail the tests before it, such as
        // EXTRA = 'N'.
        text += any.size() == 1 ? QStringLiteral("AND %1 ").arg(any.first())
                                : QStringLiteral("AND (%1) ").arg(any.join(QStringLiteral(" OR ")));
    }
    // Exclusions are joined with AND, since a code must miss every one of them. With algum 13 and
    // nenhum 1329 the result is AND (Y.CODRE LIKE '13%') AND (Y.CODRE NOT LIKE '1329%'). Two empty
    // lists give an empty text, which means no code test at all.
    for (const QString& p : nenhum)
        text += QStringLiteral("AND %1 ").arg(teste(alias, p, true));
    return text;
}

// A plain text replacement, so callers include the dot in both aliases. That limits the change to
// column qualifiers and leaves tests on T, the entity table, as they are.
QString trocaAlias(QString text, const QString& de, const QString& para) {
    return text.replace(de, para);
}

CondicoesLinha condicoes(const TipoReceita& t, const Anexo3Run& run) {
    const QString y = QStringLiteral("Y");
    QString proprio = t.extra;
    if (t.previdencia)
        proprio += QStringLiteral("AND (T.TIPO = 8) ");
    // The run's text goes through the same alias change as extra, so it has to name its columns
    // with Y, begin with AND and end with a space.
    if (t.exclui1218)
        proprio += run.filtroExclui1218;

    CondicoesLinha c;
    c.linha = testesCodigo(y, t.algum, t.nenhum) + proprio;
    if (!t.arrecadacao.isEmpty())
        c.arrecadacao = testesCodigo(y, t.arrecadacao, {});
    if (!t.previsao.isEmpty())
        c.previsao = testesCodigo(y, t.previsao, {});
    if (t.previdencia)
        c.joinEntidade = QStringLiteral("INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA ");
    // The pattern has no wildcard and matches no code, so the deductions branch of the statement
    // yields no rows. The codes 95 and 97 are counted as the line's own accounts, and must not be
    // looked for a second time as deductions.
    if (t.semDeducao) {
        c.deducao = QStringLiteral("AND (X.CODRE LIKE '-1') ");
        return c;
    }
    const bool propria = !t.algumDeduzida.isEmpty();
    c.deducao = QStringLiteral("AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') "
                               "AND (Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') ") +
                testesCodigo(QStringLiteral("X"), propria ? t.algumDeduzida : t.algum,
                             propria ? t.nenhumDeduzida : t.nenhum) +
                trocaAlias(proprio, QStringLiteral("Y."), QStringLiteral("X."));
    return c;
}

// ---------------------------------------------------------------------------
// The statement of a line.

struct Modelo {
    bool condicoesProprias; // collection-only and budget-only conditions (from 2021)
    bool deducoesOrcadas;   // budgeted deductions count in the budget (from 2024)
};

// The run's exercise decides, also when the statement reads the previous one: a 2024 run asking
// for 2023 with the budget still counts budgeted deductions.
Modelo modeloDoAno(int ano) {
    return {ano >= 2021, ano >= 2024};
}

// Budget rows: the initial forecast plus its changes up to the reference month.
QString dotacao(const CondicoesLinha& c, Modelo modelo) {
    const QString previsao = modelo.condicoesProprias ? c.previsao : QString();
    const QString x = QStringLiteral("X.");
    const QString yy = QStringLiteral("Y.");
    // One row per account: the forecast TOTOR plus that account's changes in RECALP. With a
    // forecast of 1000, +200 in February and -50 in May, reference month 4 gives 1200. The inner
    // COALESCE keeps the forecast of an account without changes, as adding NULL would erase it.
    // Grouping by FICHA ties the subquery to one account at a time. The comparison here is <= even
    // when the collections use >=.
    QString sql =
        QStringLiteral("UNION ALL SELECT '' AS MES, 0 AS VALOR, COALESCE(SUM(Y.TOTOR) + COALESCE((SELECT "
                       "SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS X ON X.FICHA = Z.FICHA ") +
        trocaAlias(c.joinEntidade, yy, x) + QStringLiteral("WHERE X.EXTRA = 'N' ") +
        trocaAlias(c.linha, yy, x) +
        QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) <= :MES_REFERENCIA AND Y.FICHA = Z.FICHA), 0), 0) AS "
                       "VALOR_DOTACAO FROM RECDIS Y ") +
        c.joinEntidade + QStringLiteral("WHERE Y.EXTRA = 'N' ") + c.linha + previsao +
        QStringLiteral("GROUP BY Y.FICHA ");
    if (modelo.deducoesOrcadas) {
        // Budgeted deductions: X is the budgeted row (its CODRE the deducted
        // code), Y the deduction account, which carries the resource columns.
        QString deducao = c.deducao;
        // condicoes moved the resource tests to X, but in this branch they belong to Y, so these
        // two columns are moved back. For type 24 the test becomes Y.COMPFR_STN = '3110' again,
        // while the code test stays on X.CODRE.
        deducao.replace(QStringLiteral("X.COMPFR_STN"), QStringLiteral("Y.COMPFR_STN"));
        deducao.replace(QStringLiteral("X.FONTE_STN"), QStringLiteral("Y.FONTE_STN"));
        sql += QStringLiteral("UNION ALL SELECT '' AS MES, 0 AS VALOR, SUM(X.VALOR) AS VALOR_DOTACAO "
                              "FROM RECORC_DEDUCOES X INNER JOIN RECDIS Y ON Y.CODRE = X.CODRE_REF ") +
               c.joinEntidade + QStringLiteral("WHERE Y.EXTRA = 'N' ") + deducao +
               QStringLiteral("GROUP BY 1 ");
    }
    return sql;
}

QString consulta(const CondicoesLinha& c, const QString& op, Modelo modelo, bool comDotacao) {
    // Two digits for each month, so March gives '03' and November '11'. The result therefore sorts
    // by month as text.
    const QString mes = QStringLiteral("right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS MES");
    const QString arrecadacao = modelo.condicoesProprias ? c.arrecadacao : QString();

    // The branches are joined by UNION ALL and must keep the same three columns in the same order.
    // Collections fill VALOR and leave VALOR_DOTACAO at 0, and budget rows do the reverse. UNION
    // without ALL would merge equal amounts from different branches and lose money.
    QString sql;
    // Monthly collections of the line's revenue accounts.
    sql += QStringLiteral(
               "WITH RECURSIVE PREVISAO_RECEITA AS (SELECT %1, SUM(Z.VAREC) AS VALOR, 0 AS VALOR_DOTACAO "
               "FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA ")
               .arg(mes) +
           c.joinEntidade + QStringLiteral("WHERE Y.EXTRA = 'N' ") + c.linha + arrecadacao +
           QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) %1 :MES_REFERENCIA GROUP BY 1 ").arg(op);
    // Monthly collections of the deductions booked against those accounts.
    sql += QStringLiteral(
               "UNION ALL SELECT %1, SUM(Z.VAREC) AS VALOR, 0 AS VALOR_DOTACAO FROM RECEIT Z "
               "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ ")
               .arg(mes) +
           c.joinEntidade + QStringLiteral("WHERE Y.EXTRA = 'N' ") + c.deducao +
           QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) %1 :MES_REFERENCIA GROUP BY 1 ").arg(op);
    if (comDotacao)
        sql += dotacao(c, modelo);
    // Collections and deductions of a month fall into one row. Budget rows carry an empty MES and
    // form a row of their own, so a reader of the result must take the budget from that row and
    // not from a month.
    sql += QStringLiteral(") SELECT MES, SUM(VALOR) AS VALOR, SUM(VALOR_DOTACAO) AS VALOR_DOTACAO "
                          "FROM PREVISAO_RECEITA GROUP BY 1");
    return sql;
}

} // namespace

QStringList anexo3ValueColumns() {
    QStringList columns;
    for (int n = 1; n <= 12; ++n)
        columns.append(QStringLiteral("MES%1").arg(n));
    columns << QStringLiteral("TOTAL") << QStringLiteral("DOT_ATUAL");
    return columns;
}

// These names must match the keys that InsereLinha fills; a new field needs an entry in both
// places.
QStringList anexo3FieldColumns() {
    return {QStringLiteral("NIVEL_1"),        QStringLiteral("NIVEL_2"),       QStringLiteral("NIVEL_3"),
            QStringLiteral("CODIGO"),         QStringLiteral("MES"),           QStringLiteral("DESCRICAO"),
            QStringLiteral("TIPO_RELATORIO"), QStringLiteral("FILTRO"),        QStringLiteral("ANO"),
            QStringLiteral("LAYOUT_STN"),     QStringLiteral("TIPO_IMPRESSAO")};
}

QList<LineDef> TDmMontaAnexo3::linhas(const Anexo3Run& run) {
    exigeLayout(run);
    return layoutNacional(run.ano).lines;
}

QList<SumDef> TDmMontaAnexo3::somas(const Anexo3Run& run) {
    exigeLayout(run);
    return layoutNacional(run.ano).sums;
}

AnnexRows TDmMontaAnexo3::novasLinhas() {
    return AnnexRows(anexo3FieldColumns(), anexo3ValueColumns());
}

void TDmMontaAnexo3::SetLinhasRelatorio(const Anexo3Run& run, AnnexRows& rows) {
    for (const LineDef& line : linhas(run))
        InsereLinha(run, rows, line);
}

// The formulas are applied in table order to values already in the rows, so the results of the SQL
// lines must be in place before this runs. If a line's value changes later, the totals do not
// follow until the sums are applied again.
void TDmMontaAnexo3::SetSomaLinhas(const Anexo3Run& run, AnnexRows& rows) {
    for (const SumDef& sum : somas(run))
        rows.soma(sum.codigo, sum.formula);
}

void TDmMontaAnexo3::InsereLinha(const Anexo3Run& run, AnnexRows& rows, const LineDef& line) {
    AnnexRows::Row& row = rows.append({
        {QStringLiteral("NIVEL_1"), line.nivel1},
        {QStringLiteral("NIVEL_2"), line.nivel2},
        {QStringLiteral("NIVEL_3"), line.nivel3},
        {QStringLiteral("CODIGO"), line.codigo},
        {QStringLiteral("MES"), run.mes},
        {QStringLiteral("DESCRICAO"), line.descricao},
        {QStringLiteral("TIPO_RELATORIO"), QStringLiteral("RECEITA")},
        {QStringLiteral("FILTRO"), line.filtro},
        {QStringLiteral("ANO"), run.anoLinhas},
        {QStringLiteral("LAYOUT_STN"), run.layout},
        {QStringLiteral("TIPO_IMPRESSAO"), line.tipoImpressao},
    });
    if (line.filtro != kFiltroMes)
        return;
    // Month labels: the month's digits followed by its year, counted back
    // from the reference month of the rows' own year.
    int m = run.mes.toInt();
    // MES12 is the reference month and MES1 lies eleven months before it. For month 3 of 2024,
    // MES12 gets 32024, MES10 gets 12024, MES9 rolls over to 122023 and MES1 ends at 42023. A
    // month text that is not a number reads as 0 and rolls at once to December of the year before.
    int y = run.anoLinhas.toInt();
    for (int n = 12; n >= 1; --n) {
        if (m < 1) {
            m = 12;
            --y;
        }
        rows.setValue(row, QStringLiteral("MES%1").arg(n), double(m * 10000 + y));
        --m;
    }
}

int TDmMontaAnexo3::tipoReceita(int codigoLinha) {
    static const QHash<int, int> tipos = [] {
        QHash<int, int> t;
        int tipo = 0;
        // A line's type is its position in this list, so 3 gives 1, 10 gives 7 and 36 gives 28.
        // New codes go at the end: one inserted in the middle would shift the later types away
        // from their rules in all the tables.
        for (int c : {3,  4,  5,  6,  7,  8,  10, 11, 12, 13, 14, 16, 17, 18,
                      19, 20, 21, 22, 23, 24, 26, 27, 28, 30, 32, 34, 35, 36})
            t.insert(c, ++tipo);
        return t;
    }();
    // Sum lines and the month line are not in the list and give 0.
    return tipos.value(codigoLinha, 0);
}

// The search goes by type, so the order of the rules in a table does not matter. A type without a
// rule gives empty conditions, which restrict nothing; a line meant to stay at zero needs a rule
// with the prefix -1.
CondicoesLinha TDmMontaAnexo3::FiltroTipoReceita(const Anexo3Run& run, int tipo, bool filtroAnoAtual) {
    for (const TipoReceita& t : geracaoDoAno(run, filtroAnoAtual))
        if (t.tipo == tipo)
            return condicoes(t, run);
    return {};
}

AnnexStatement TDmMontaAnexo3::GetFiltro(const Anexo3Run& run, int codigoLinha, bool filtroAnoAtual,
                                         const QString& filtroAno, int mesReferencia, bool comDotacao) {
    exigeLayout(run);
    // The operator becomes part of the SQL text and cannot be bound like the month, so only these
    // two spellings pass. Only month numbers are compared: <= with 4 takes January to April, >=
    // with 4 takes April to December, and the year is not tested in the statement.
    if (filtroAno != u"<=" && filtroAno != u">=")
        throw std::invalid_argument("month comparison must be <= or >=");
    // Type 0 skips the rule lookup and leaves the statement without a code test, so this is meant
    // for the lines marked kFiltroSql.
    const int tipo = tipoReceita(codigoLinha);
    const CondicoesLinha c = tipo ? FiltroTipoReceita(run, tipo, filtroAnoAtual) : CondicoesLinha{};
    return {consulta(c, filtroAno, modeloDoAno(run.ano), comDotacao),
            {{QStringLiteral("MES_REFERENCIA"), mesReferencia}}};
}

int TDmMontaAnexo3::indiceRestos(const Anexo3Run&) {
    return 28;
}

} // namespace zuvera::fiscal::rreo
