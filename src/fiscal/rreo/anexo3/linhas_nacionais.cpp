/*
 * Gives the national layout of the statement for an exercise: its lines and the sums that tie them
 * together. The 2019 lists are written out in full, and later years state only their differences
 * from the year before. layoutNacional carries those changes forward, so 2024 holds what 2020,
 * 2022 and 2023 changed as well as its own. A line's code, the fourth number of its entry, links
 * it to the sums and to later changes.
 */
#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo3/regras.h"

#include <map>

namespace zuvera::fiscal::rreo::anexo3 {

namespace {

// ---------------------------------------------------------------------------
// Lines and sums of the national layout: the 2019 statement, then what each
// later year changes.

const QList<LineDef>& linhas2019() {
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

} // namespace

const Layout& layoutNacional(int ano) {
    static const LayoutYears<Layout> layouts(
        2019, Layout{linhas2019(), somas2019()}, mudancas(),
        [](const Layout& antes, const LayoutChanges& change) {
            // Builds a new layout from the finished one of the year before, so `antes` stays as it
            // was for its own year.
            return Layout{applyLineChanges(antes.lines, change), applySumChanges(antes.sums, change)};
        });
    return layouts.at(ano);
}

} // namespace zuvera::fiscal::rreo::anexo3
