/*
 * Holds the code patterns that decide which amounts each revenue and expense line of annex 6 takes
 * in the layouts of 2023 to 2025. Revenue is written in full once, in receita2023(); the 2025
 * revenue and the 2023 expense are changes keyed by line code, the form comMudancas takes. A named
 * pattern list serves twice: detail lines take its patterns, and the line for the rest takes a
 * wider prefix with the list as its exclusion. Pension-scheme resources go to a few lines of their
 * own, marked Fonte::SoRpps.
 */
#include "fiscal/rreo/anexo6/condicoes.h"

// Annex 6's code conditions of 2023 to 2025.
namespace zuvera::fiscal::rreo::anexo6 {

// Revenue of 2023 to 2025: every pattern also takes its intra-budget twin,
// and the pension-scheme resources are stated apart.
const QStringList kImpostos2023 = {"1112.50%", "1114.51.1%", "1114.51.2%", "1112.53%", "1113.03%"};
const QStringList kAplicacoes2023 = {"1321.01%", "1321.02%", "1321.03%", "1321.04%", "1321.05%", "1329.99%"};
const QStringList kFinanceiras2023 = {"1641.01%", "1641.03%", "1922.01.2%", "1922.06.4%",
                                      "1944%",    "1999.11%", "1999.99.3%"};
const QStringList kFinanceiras19de2023 = {"1922.01.2%", "1922.06.4%", "1944%", "1999.11%", "1999.99.3%"};
const QStringList kFinanceiras2025 = {"1641.01%",   "1641.03%", "1922.01.2%", "1922.06.4%",
                                      "1922.14.2%", "1944%",    "1999.11%",   "1999.99.3%"};
const QStringList kFinanceiras19de2025 = {"1922.01.2%", "1922.06.4%", "1922.14.2%",
                                          "1944%",      "1999.11%",   "1999.99.3%"};
const QStringList kTransferencias2023 = {"1711.51.1%", "1711.51.2%", "1721.50%", "1721.51%",
                                         "1711.52%",   "1721.52%",   "1715%",    "1751%"};
const QStringList kAlienacoes2023 = {"2211.01%", "2211.02%"};
const QStringList kConvenios2023 = {"2414%", "2422%", "2432%", "2441.50%", "2441.51%"};

Condicao restantes2023(const QStringList& financeiras19) {
    return {{{"14%", "15%"}}, {{"16%"}, {"1641.01%", "1641.03%"}}, {{"19%"}, financeiras19}};
}

const QList<RegraReceita>& receita2023() {
    static const QList<RegraReceita> r = {
        {3, {{{"1112.50%"}}}},
        {4, {{{"1114.51.1%", "1114.51.2%"}}}},
        {5, {{{"1112.53%"}}}},
        {6, {{{"1113.03%"}}}, Fonte::SemRpps},
        {7, {{{"11%"}, kImpostos2023}}, Fonte::SemRpps},
        {8, {{{"12%"}}}, Fonte::SemRpps},
        {10, {{kAplicacoes2023}}, Fonte::SemRpps},
        {11, {{{"13%"}, kAplicacoes2023}}, Fonte::SemRpps},
        {13, {{{"1711.51.1%", "1711.51.2%"}}}},
        {14, {{{"1721.50%"}}}},
        {15, {{{"1721.51%"}}}},
        {16, {{{"1711.52%"}}}},
        {18, {{{"1721.52%"}}}},
        {19, {{{"1715%", "1751%"}}}},
        {20, {{{"17%"}, kTransferencias2023}}, Fonte::SemRpps},
        {22, {{kFinanceiras2023}}, Fonte::SemRpps},
        {23, restantes2023(kFinanceiras19de2023), Fonte::SemRpps},
        {26, {{{"21%"}}}, Fonte::SemRpps},
        {27, {{{"23%"}}}, Fonte::SemRpps},
        {29, {{{"2211.01%"}}}, Fonte::SemRpps},
        {30, {{{"2211.02%"}}}, Fonte::SemRpps},
        {31, {{{"22%"}, kAlienacoes2023}}, Fonte::SemRpps},
        {33, {{kConvenios2023}}, Fonte::SemRpps},
        {34, {{{"24%"}, kConvenios2023}}, Fonte::SemRpps},
        {36, {{{"292%", "293%", "294%"}}}, Fonte::SemRpps},
        {37, {{{"291%", "299%"}}}, Fonte::SemRpps},
        {84, Condicao{{{"11%", "12%"}}, {{"13%"}, kAplicacoes2023}} + restantes2023(kFinanceiras19de2023),
         Fonte::SoRpps},
        {85, {{kAplicacoes2023 + kFinanceiras2023}}, Fonte::SoRpps},
        {86, {{{"22%"}, kAlienacoes2023}, {{"24%", "291%", "299%"}}}, Fonte::SoRpps},
        {87, {{{"21%", "23%", "2211.01%", "2211.02%", "292%", "293%", "294%"}}}, Fonte::SoRpps},
    };
    return r;
}

// 2025 counts 1922.14.2 as a financial revenue and the other current
// transfers of pension-scheme sources as primary.
const QList<RegraReceita> kMudancasReceita2025 = {
    {22, {{kFinanceiras2025}}, Fonte::SemRpps},
    {23, restantes2023(kFinanceiras19de2025), Fonte::SemRpps},
    {84,
     Condicao{{{"11%", "12%"}}, {{"13%"}, kAplicacoes2023}} + restantes2023(kFinanceiras19de2025) +
         Condicao{{{"17%"}}},
     Fonte::SoRpps},
    {85, {{kAplicacoes2023 + kFinanceiras2025}}, Fonte::SoRpps},
};

// From 2023 intra-budget expense counts with the rest and the pension
// scheme's resources are stated apart; line 43 becomes a total.
const QStringList kInversoes2023 = {"4.5.__.66%",    "4.5.90.92.66%", "4.5.__.64%",
                                    "4.5.90.92.64%", "4.5.__.63%",    "4.5.90.92.63%"};
const QList<RegraDespesa> kMudancasDespesa2023 = {
    {41, {{{"3.1%"}}}, Fonte::SemRpps},
    {42, {{{"3.2%"}}}, Fonte::SemRpps},
    {89, {{{"3.3.40.81%"}}}},
    {90, {{{"3.3%"}, {"3.3.40.81%"}}}, Fonte::SemRpps},
    {91, {{{"3.1%", "3.3%"}}}, Fonte::SoRpps},
    {92, {{{"3.2%"}}}, Fonte::SoRpps},
    {46, {{{"4.4%"}}}, Fonte::SemRpps},
    {48, {{{"4.5.__.66%", "4.5.90.92.66%"}}}, Fonte::SemRpps},
    {49, {{{"4.5.__.64%", "4.5.90.92.64%"}}}, Fonte::SemRpps},
    {50, {{{"4.5.__.63%", "4.5.90.92.63%"}}}, Fonte::SemRpps},
    {51, {{{"4.5%"}, kInversoes2023}}, Fonte::SemRpps},
    {52, {{{"4.6%"}}}, Fonte::SemRpps},
    {93, {{{"4.4%"}}, {{"4.5%"}, kInversoes2023}}, Fonte::SoRpps},
    {94, {{kInversoes2023 + QStringList{"4.6%"}}}, Fonte::SoRpps},
};

} // namespace zuvera::fiscal::rreo::anexo6
