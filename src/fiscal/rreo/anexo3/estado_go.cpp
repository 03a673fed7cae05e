/*
 * Produces the lines, sums and filters with which GO's statement of one exercise is read. The
 * national 2019 lines are cut down and renumbered once, the changes of later years are laid over
 * them, and conjuntoGO() takes the layout of its year and gives filters to its SQL lines, first by
 * revenue type, then by conditions of their own. The GO code ties lines, sums and filters
 * together, so a renumbering has to reach all three.
 */
#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo3/regras.h"

// The state layout of GO: property revenue is one line up to 2022, so the
// later codes run two below the national ones; from 2022 the pension-fund
// investment income and the amendment lines, from 2023 property revenue in
// two items, state amendments and the community health agents.
namespace zuvera::fiscal::rreo::anexo3 {

namespace {

// GO code of each national 2019 code it keeps.
const std::map<int, int>& deNacional() {
    // National codes 10 and 11 have no entry, which is what drops them from the GO layout:
    // linhas2019() skips a line it cannot find here. From 12 on a code moves down by two, so 16
    // becomes 14 and 29 becomes 27.
    static const std::map<int, int> m = [] {
        std::map<int, int> r = {{0, 0},   {1, 1},   {2, 2},   {9, 9},   {12, 10}, {13, 11},
                                {14, 12}, {15, 13}, {24, 22}, {25, 23}, {29, 27}};
        for (int c = 3; c <= 8; ++c)
            r[c] = c;
        for (int c = 16; c <= 23; ++c)
            r[c] = c - 2;
        for (int c = 26; c <= 28; ++c)
            r[c] = c - 2;
        return r;
    }();
    return m;
}

// Revenue type of each GO "SQL" line that reads the national types.
const std::map<int, int>& tipos() {
    static const std::map<int, int> t = [] {
        std::map<int, int> r;
        // The type is asked for with the national code but filed under the GO one. A zero result
        // leaves no entry, so conjuntoGO() finds no type for that line.
        for (const auto& [nacional, go] : deNacional())
            if (const int tipo = TDmMontaAnexo3::tipoReceita(nacional))
                r[go] = tipo;
        r[32] = 26; // pension-fund investment income
        r[33] = 7;  // financial investment income
        r[34] = 8;  // other property revenue
        return r;
    }();
    return t;
}

QList<LineDef> linhas2019() {
    QList<LineDef> lines;
    for (LineDef l : layoutNacional(2019).lines) {
        const auto it = deNacional().find(l.codigo);
        if (it == deNacional().end())
            continue;
        if (l.codigo == 9) {
            l.descricao = QStringLiteral("  Receita Patrimonial ");
            l.filtro = kFiltroSql;
        }
        l.codigo = it->second;
        lines.append(l);
    }
    return lines;
}

const QList<SumDef> kSomas2019 = {
    {2, QStringLiteral("3+4+5+6+7+")},
    {13, QStringLiteral("14+15+16+17+18+19+20+21+")},
    {1, QStringLiteral("2+8+9+10+11+12+13+22+")},
    {23, QStringLiteral("24+25+26+")},
    {27, QStringLiteral("1+23-")},
};

const QString kRcl = QStringLiteral("RECEITA CORRENTE LÍQUIDA (I)-(II) ");

const Layout& layout(int ano) {
    // An entry holds changes against the layout before it. A line with a trailing code is new and
    // goes after the line of that code, as 32 after 25; one without it replaces the line of its
    // own code, as 27 in 2020. Order matters, since 29 goes after the 28 added just before it. In
    // 2023 the sums 1, 23, 27, 29 and 31 are removed and given again so that they follow the new
    // sum of 9.
    static const LayoutYears<Layout> anos(
        2019, Layout{linhas2019(), kSomas2019},
        std::map<int, LayoutChanges>{
            {2020, {.lines = {{{3, 0, 0, 27, kRcl, kFiltroSoma, QStringLiteral("2")}}}}},
            {2022,
             {.lines =
                  {
                      {{2, 3, 0, 32,
                        QStringLiteral("  Rendimentos de Aplicações de Recursos Previdenciários "),
                        kFiltroSql, QStringLiteral("1")},
                       25},
                      {{2, 4, 0, 26, QStringLiteral("  Dedução de Receita para Formação do Fundeb "),
                        kFiltroSql, QStringLiteral("1")}},
                      {{4, 0, 0, 28,
                        QStringLiteral(
                            "( - ) Transferências obrigatórias da União relativas às emendas individuais "
                            "(art. 166-A, § 1º, da CF) (IV) "),
                        kFiltroSql, QStringLiteral("3")},
                       27},
                      {{5, 0, 0, 29,
                        QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DE "
                                       "ENDIVIDAMENTO (V) = (III - IV) "),
                        kFiltroSoma, QStringLiteral("4")},
                       28},
                      {{6, 0, 0, 30,
                        QStringLiteral(
                            "( - ) Transferências obrigatórias da União relativas às emendas de bancada "
                            "(art. 166, § 16, da CF) (VI) "),
                        kFiltroSql, QStringLiteral("5")},
                       29},
                      {{7, 0, 0, 31,
                        QStringLiteral(
                            "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM "
                            "PESSOAL (VII) = (V - VI) "),
                        kFiltroSoma, QStringLiteral("6")},
                       30},
                  },
              .sums = {{23, QStringLiteral("24+25+26+32+")},
                       {29, QStringLiteral("27+28-")},
                       {31, QStringLiteral("29+30-")}}}},
            {2023,
             {.lines =
                  {
                      {{1, 3, 0, 9, QStringLiteral("  Receita Patrimonial "), kFiltroSoma,
                        QStringLiteral("1")}},
                      {{1, 3, 10, 33, QStringLiteral("    Rendimentos de Aplicação Financeira "), kFiltroSql,
                        QStringLiteral("1")},
                       9},
                      {{1, 3, 20, 34, QStringLiteral("    Outras Receitas Patrimoniais  "), kFiltroSql,
                        QStringLiteral("1")},
                       33},
                      {{4, 0, 0, 28,
                        QStringLiteral(
                            "( - ) Transferências obrigatórias da União e dos Estados, relativas às "
                            "emendas individuais (art. 166-A, § 1º, da CF) e (art. 111-A da CE) (IV) "),
                        kFiltroSql, QStringLiteral("3")}},
                      {{6, 2, 0, 35,
                        QStringLiteral("( - ) Transferências obrigatórias da União relativas aos agentes "
                                       "comunitários de saúde e combate às endemias (art. 1º, § 11, da EC "
                                       "120/2022) (VII) "),
                        kFiltroSql, QStringLiteral("5")},
                       30},
                      {{7, 0, 0, 31,
                        QStringLiteral(
                            "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM "
                            "PESSOAL (VIII) = (V - VI - VII) "),
                        kFiltroSoma, QStringLiteral("6")}},
                  },
              // Property revenue is summed before the current revenues that include it.
              .sums = {{9, QStringLiteral("33+34+")},
                       {1, QStringLiteral("2+8+9+10+11+12+13+22+")},
                       {23, QStringLiteral("24+25+26+32+")},
                       {27, QStringLiteral("1+23-")},
                       {29, QStringLiteral("27+28-")},
                       {31, QStringLiteral("29+30-35-")}},
              .removedSums = {1, 23, 27, 29, 31}}},
            // No LC 87/1996 line; the sums stay those of 2023.
            {2024, {.removedLines = {18}}},
        },
        [](const Layout& antes, const LayoutChanges& m) {
            return Layout{applyLineChanges(antes.lines, m), applySumChanges(antes.sums, m)};
        });
    return anos.at(ano);
}

// The amendment and health-agent lines by their resource sources.
TipoReceita transferencia(const QString& condicao) {
    return {.algum = {QStringLiteral("171")}, .extra = condicao};
}

} // namespace

ConjuntoEstadual conjuntoGO(int ano) {
    // GO 2020 serves 2021 with the 2020 revenue types; 2025 is read as 2024.
    const int rotina = ano == 2021 ? 2020 : std::min(ano, 2024);
    ConjuntoEstadual c{
        .layout = layout(ano), .indiceRestos = 26, .rotina = rotina, .modelo = modeloDoAno(rotina)};
    for (const LineDef& l : c.layout.lines)
        if (l.filtro == kFiltroSql)
            if (const auto it = tipos().find(l.codigo); it != tipos().end())
                c.filtros[l.codigo] = {.tipo = it->second};
    // Property revenue as one line: the whole prefix.
    if (ano <= 2022)
        c.filtros[9] = {.proprio = TipoReceita{.algum = {QStringLiteral("13")}}};
    if (ano >= 2022) {
        c.filtros[28] = {
            .proprio = transferencia(ano == 2022 ? QStringLiteral("AND (Y.FONCODIGO = '706') ")
                                                 : QStringLiteral("AND (Y.FONCODIGO IN ('706', '710')) "))};
        c.filtros[30] = {.proprio = transferencia(QStringLiteral("AND (Y.FONCODIGO = '707') "))};
    }
    if (ano >= 2023)
        c.filtros[35] = {
            .proprio = transferencia(QStringLiteral("AND (Y.FONCODIGO = '604') AND (Y.VINGRUPO = '600') "))};
    return c;
}

} // namespace zuvera::fiscal::rreo::anexo3
