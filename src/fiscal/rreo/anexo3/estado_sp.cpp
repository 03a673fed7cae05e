/*
 * Puts together SP's lines, sums and filters directly, without starting from the national layout.
 * conjuntoSP() picks a builder by year: 2019 has its own, 2020 and 2021 share the next, and later
 * years take that one and add a line to it. The builders call filtrosBasicos() with the codes at
 * which categories and deductions begin, since these sit one higher from 2020. The line code links
 * lines, sums and filters, and conjunto2022() also relies on the position of two sums.
 */
#include "fiscal/rreo/anexo3/regras.h"

// The state layout of SP: flat lines (each prints in its code's place), the
// eight revenue categories by their two-digit prefix, four deductions, net
// current revenue, and from 2020 the amendment lines by resource group; from
// 2022 the community health agents. No budget: the statements read the
// collections and the deductions only, the FUNDEB formation deductions among them.
namespace zuvera::fiscal::rreo::anexo3 {

namespace {

LineDef plana(int codigo, const QString& descricao, const QString& filtro = kFiltroSql,
              const QString& tipoImpressao = QStringLiteral("1")) {
    return {codigo, 0, 0, codigo, descricao, filtro, tipoImpressao};
}

const QStringList kCategorias = {
    QStringLiteral("Receita Tributária"),       QStringLiteral("Receita de Contribuições"),
    QStringLiteral("Receita Patrimonial"),      QStringLiteral("Receita Agropecuária"),
    QStringLiteral("Receita Industrial"),       QStringLiteral("Receita de Serviços"),
    QStringLiteral("Transferências Correntes"), QStringLiteral("Outras Receitas Correntes"),
};
const QStringList kPrefixos = {QStringLiteral("11"), QStringLiteral("12"), QStringLiteral("13"),
                               QStringLiteral("14"), QStringLiteral("15"), QStringLiteral("16"),
                               QStringLiteral("17"), QStringLiteral("19")};
const QStringList kDeducoes = {
    QStringLiteral("Contribuição dos Servidores para o Regime Próprio de Previdência"),
    QStringLiteral("Compensação Financeira entre Regimes de Previdência"),
    QStringLiteral("Ganhos Financeiros do Regime Próprio de Previdência"),
    QStringLiteral("Dedução de Receita para Formação do FUNDEB"),
};

// The categories from `primeira` on, then the four deductions.
void filtrosBasicos(ConjuntoEstadual& c, int primeira, int primeiraDeducao, bool exclui1218) {
    for (int i = 0; i < kPrefixos.size(); ++i) {
        TipoReceita t{.algum = {kPrefixos.at(i)}};
        // Index 1 is prefix 12, the contributions. Through 2021 the codes 1218.03 and 1218.04 are
        // kept out of it; from 2022 the whole prefix counts.
        if (i == 1 && exclui1218)
            t.nenhum = {QStringLiteral("1218.03"), QStringLiteral("1218.04")};
        c.filtros[primeira + i] = {.proprio = t};
    }
    c.filtros[primeiraDeducao] = {.tipo = 21};     // servants' pension contributions
    c.filtros[primeiraDeducao + 1] = {.tipo = 22}; // pension compensation
    c.filtros[primeiraDeducao + 2] = {.proprio =
                                          TipoReceita{.algum = {QStringLiteral("13")}, .previdencia = true}};
    // FUNDEB: nothing of the revenue records, the formation deductions themselves.
    c.filtros[primeiraDeducao + 3] = {.proprio =
                                          TipoReceita{.algum = {QStringLiteral("-1")}, .semDeducao = true}};
}

TipoReceita porGrupo(const QString& grupo) {
    // In the pattern below, %1 is the Qt placeholder and the % after it the SQL wildcard: "800"
    // gives LIKE '800%', any group that begins with 800.
    return {.algum = {QStringLiteral("1")},
            .extra = QStringLiteral("AND (Y.VINGRUPO LIKE '%1%') ").arg(grupo)};
}

ConjuntoEstadual conjunto2019() {
    ConjuntoEstadual c{.indiceRestos = 13, .rotina = 2019};
    for (int i = 0; i < kCategorias.size(); ++i)
        c.layout.lines.append(plana(i + 1, kCategorias.at(i)));
    c.layout.lines.append(plana(9, QStringLiteral("TOTAL RECEITAS CORRENTES"), kFiltroSoma));
    for (int i = 0; i < kDeducoes.size(); ++i)
        c.layout.lines.append(plana(10 + i, kDeducoes.at(i)));
    c.layout.lines.append(plana(14, QStringLiteral("TOTAL DEDUÇÕES"), kFiltroSoma));
    c.layout.lines.append(plana(15, QStringLiteral("RECEITA CORRENTE LÍQUIDA"), kFiltroSoma));
    c.layout.lines.append({0, 0, 0, 0, QStringLiteral("MESES"), kFiltroMes, QStringLiteral("1")});
    c.layout.sums = {{9, QStringLiteral("1+2+3+4+5+6+7+8+")},
                     {14, QStringLiteral("10+11+12+13+")},
                     {15, QStringLiteral("9+14-")}};
    filtrosBasicos(c, 1, 10, true);
    return c;
}

// 2020 on: (I) over the categories 2 to 9, (II) over 11 to 14, and the amendments.
ConjuntoEstadual conjunto2020(int ano) {
    ConjuntoEstadual c{.indiceRestos = 14, .rotina = ano};
    QList<LineDef>& l = c.layout.lines;
    l.append(plana(1, QStringLiteral("RECEITAS CORRENTES (I)"), kFiltroSoma));
    for (int i = 0; i < kCategorias.size(); ++i)
        l.append(plana(i + 2, kCategorias.at(i)));
    l.append(plana(10, QStringLiteral("DEDUÇÕES (II)"), kFiltroSoma));
    for (int i = 0; i < kDeducoes.size(); ++i)
        l.append(plana(11 + i, kDeducoes.at(i)));
    l.append(plana(15, QStringLiteral("RECEITA CORRENTE LÍQUIDA (III) = (I - II)"), kFiltroSoma,
                   QStringLiteral("2")));
    l.append(plana(16, QStringLiteral("Transferências de Emendas Parlamentares Individuais (IV)"), kFiltroSql,
                   QStringLiteral("3")));
    l.append(
        plana(17,
              QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO "
                             "(V) = (III - IV)"),
              kFiltroSoma, QStringLiteral("4")));
    l.append(plana(18, QStringLiteral("Transferências de Emendas Parlamentares de Bancada (VI)"), kFiltroSql,
                   QStringLiteral("5")));
    l.append(plana(19,
                   QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM "
                                  "PESSOAL (VII) = (V - VI)"),
                   kFiltroSoma, QStringLiteral("6")));
    l.append({0, 0, 0, 0, QStringLiteral("MESES"), kFiltroMes, QStringLiteral("1")});
    c.layout.sums = {{1, QStringLiteral("2+3+4+5+6+7+8+9+")},
                     {10, QStringLiteral("11+12+13+14+")},
                     {15, QStringLiteral("1+10-")},
                     {17, QStringLiteral("15+16-")},
                     {19, QStringLiteral("17+18-")}};
    filtrosBasicos(c, 2, 11, ano <= 2021);
    c.filtros[16] = {.proprio = porGrupo(QStringLiteral("800"))};
    c.filtros[18] = {.proprio = porGrupo(QStringLiteral("900"))};
    return c;
}

const QString kAgentes = QStringLiteral(
    " Vencimento dos agentes comunitários de saúde e dos agentes de combate às endemias (EC 120/2022)");

ConjuntoEstadual conjunto2022(int ano) {
    ConjuntoEstadual c = conjunto2020(ano);
    QList<LineDef>& l = c.layout.lines;
    // Code 0 is the MESES line, which stays last because the new line goes in before it. The
    // iterator serves one insert only, as that invalidates it.
    const auto fim = std::find_if(l.begin(), l.end(), [](const LineDef& d) { return d.codigo == 0; });
    if (ano <= 2023) {
        // A deduction within (II), printed after the FUNDEB deduction.
        l.insert(fim, {14, 1, 0, 20, kAgentes, kFiltroSql, QStringLiteral("1")});
        c.layout.sums[1].formula = QStringLiteral("11+12+13+14+20+");
    } else {
        // A deduction of its own from the personnel-limit revenue, after line 18.
        l.insert(fim, {18, 1, 0, 20, kAgentes + QStringLiteral(" (VII)"), kFiltroSql, QStringLiteral("5")});
        for (LineDef& d : l)
            if (d.codigo == 19)
                d.descricao = QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA "
                                             "DESPESA COM PESSOAL (VIII) = (V - VI - VII)");
        c.layout.sums[4].formula = QStringLiteral("17+18-20-");
    }
    c.filtros[20] = {.proprio = porGrupo(QStringLiteral("604"))};
    return c;
}

} // namespace

ConjuntoEstadual conjuntoSP(int ano) {
    // `rotina` is the year itself, with no ceiling, so a year after 2024 takes the 2024 form of
    // the lines under its own number.
    ConjuntoEstadual c = ano == 2019 ? conjunto2019() : ano <= 2021 ? conjunto2020(ano) : conjunto2022(ano);
    c.modelo = {.condicoesProprias = false, .comOrcamento = false, .fundebNaDeducao = true};
    return c;
}

} // namespace zuvera::fiscal::rreo::anexo3
