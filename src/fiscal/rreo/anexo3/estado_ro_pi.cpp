#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo3/regras.h"

// The state layouts of RO and PI: the national 2019 statement with deductions
// of their own (RO: IRRF on the pay of active staff and the PACS/PSF health
// programmes; PI: the health programmes), and from 2020 the amendment lines
// and the adjusted net current revenues. Their other lines read the national
// revenue types. From 2022 they keep the 2020 lines and sums, whose lines read
// the revenue types of the exercise's own classification.
namespace zuvera::fiscal::rreo::anexo3 {

namespace {

const QString kEmendasIndividuais = QStringLiteral("( - ) Transferências obrigatórias da União relativas às "
                                                   "emendas individuais (art. 166-A, § 1º, da CF) (IV) ");
const QString kAjustadaEndividamento = QStringLiteral(
    "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DE ENDIVIDAMENTO (V) = (III - IV) ");
const QString kEmendasBancada = QStringLiteral("( - ) Transferências obrigatórias da União relativas às "
                                               "emendas de bancada (art. 166, § 16, da CF) (VI) ");
const QString kAjustadaPessoal = QStringLiteral(
    "RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DA DESPESA COM PESSOAL (VII) = (V - VI) ");
const QString kRcl = QStringLiteral("RECEITA CORRENTE LÍQUIDA (I)-(II) ");

Layout aplica(const Layout& antes, const LayoutChanges& mudancas) {
    return {applyLineChanges(antes.lines, mudancas), applySumChanges(antes.sums, mudancas)};
}

// The national 2019 statement with extra deductions from line 29 on and the
// net current revenue moved below them, to `rcl`.
Layout comDeducoes(const QList<LineDef>& deducoes, int rcl) {
    LayoutChanges m;
    QString formula = QStringLiteral("26+27+28+");
    int depois = 28;
    for (const LineDef& d : deducoes) {
        m.lines.append({d, depois == 28 ? -1 : depois}); // the first takes line 29's place
        formula += QString::number(d.codigo) + u'+';
        depois = d.codigo;
    }
    m.lines.append({{3, 0, 0, rcl, kRcl, kFiltroSoma, QStringLiteral("1")}, depois});
    m.removedSums = {29};
    m.sums = {{25, formula}, {rcl, QStringLiteral("1+25-")}};
    return aplica(layoutNacional(2019), m);
}

// From 2020: the amendment lines and the adjusted totals after the net current revenue.
Layout comEmendas(const Layout& de2019, int rcl) {
    const int iv = rcl + 1, v = rcl + 2, vi = rcl + 3, vii = rcl + 4;
    LayoutChanges m;
    m.lines = {
        {{3, 0, 0, rcl, kRcl, kFiltroSoma, QStringLiteral("2")}},
        {{4, 0, 0, iv, kEmendasIndividuais, kFiltroSql, QStringLiteral("3")}, rcl},
        {{5, 0, 0, v, kAjustadaEndividamento, kFiltroSoma, QStringLiteral("4")}, iv},
        {{6, 0, 0, vi, kEmendasBancada, kFiltroSql, QStringLiteral("5")}, v},
        {{7, 0, 0, vii, kAjustadaPessoal, kFiltroSoma, QStringLiteral("6")}, vi},
    };
    m.sums = {{v, QStringLiteral("%1+%2-").arg(rcl).arg(iv)}, {vii, QStringLiteral("%1+%2-").arg(v).arg(vi)}};
    return aplica(de2019, m);
}

ConjuntoEstadual conjunto(const Layout& layout, int rotina, std::map<int, FiltroEstadual> proprios) {
    ConjuntoEstadual c{.layout = layout, .indiceRestos = 28, .rotina = rotina, .modelo = modeloDoAno(rotina)};
    c.filtros = filtrosPorTipo(layout.lines);
    for (auto& [codigo, filtro] : proprios)
        c.filtros[codigo] = filtro;
    return c;
}

} // namespace

ConjuntoEstadual conjuntoRO(int ano) {
    static const Layout de2019 = comDeducoes(
        {{2, 4, 0, 29,
          QStringLiteral("  IRRF sobre a Folha de Pagamento dos Servidores Ativos (Parecer Prévio OXB-RO) "),
          kFiltroSql, QStringLiteral("1")},
         {2, 5, 0, 30, QStringLiteral("  Receitas dos Programas de Saúde PACS/PSF (Parecer Prévio OXB-RO) "),
          kFiltroSql, QStringLiteral("1")}},
        31);
    static const Layout de2020 = comEmendas(de2019, 31);
    std::map<int, FiltroEstadual> proprios = {{29, {.especial = Especial::IrrfRo}},
                                              {30, {.especial = Especial::PacsRo}}};
    if (ano == 2019)
        return conjunto(de2019, 2019, proprios);
    proprios[32] = {.tipo = 24}; // individual amendments
    proprios[34] = {.tipo = 25}; // state-bench amendments
    return conjunto(de2020, ano, proprios);
}

ConjuntoEstadual conjuntoPI(int ano) {
    static const Layout de2019 =
        comDeducoes({{2, 4, 0, 29, QStringLiteral("  Programas com Saúde(Acordão 1.153/2014 OXB-PI) "),
                      kFiltroSql, QStringLiteral("1")}},
                    30);
    static const Layout de2020 = comEmendas(de2019, 30);
    std::map<int, FiltroEstadual> proprios = {{29, {.especial = Especial::PacsPi}}};
    if (ano == 2019)
        return conjunto(de2019, 2019, proprios);
    proprios[31] = {.tipo = 24};
    proprios[33] = {.tipo = 25};
    // The set from 2020 reads the 2020 revenue types in 2021 too; later
    // exercises read their own.
    return conjunto(de2020, ano == 2021 ? 2020 : ano, proprios);
}

} // namespace zuvera::fiscal::rreo::anexo3
