/*
 * Defines the national layout of the annex for 2019 to 2025 and fills and sums its rows; runs
 * under the SP rules are handed to linhasSP and somaSP. linhas() picks the layout,
 * SetLinhasRelatorio writes one row per line, and SetSomaLinhas works out the totals in a fixed
 * order, moving negative cash to the insufficiency line on the way. Formulas, yearly changes and
 * the insufficiency step all refer to lines by code, so a renumbered line has to change in each of
 * them. The ledger amounts must be in the rows before the sums run.
 */
#include "data/funcoes.h"
#include "fiscal/layout_years.h"
#include "fiscal/rgf/anexo2/monta_anexo_rgf2.h"
#include "fiscal/rgf/anexo2/regras.h"

namespace zuvera::fiscal::rgf {

namespace {

// n4 tells apart lines that share the first three levels: under 1-2-1 the parent has 0, "Internos"
// 10 and "Externos" 20. It is set after the initializer because the positional list does not
// include it.
LineDef linha(int n1, int n2, int n3, int n4, int codigo, const QString& descricao, const QString& filtro,
              const QString& tipo = QStringLiteral("1")) {
    LineDef l{n1, n2, n3, codigo, descricao, filtro, tipo};
    l.nivel4 = n4;
    return l;
}

// ---------------------------------------------------------------------------
// National layout: the debt statement of 2019 and what 2020 and 2022 change;
// the other values of 2020, what 2022 changes, and 2019's as 2020's coded
// two lower.

QList<LineDef> dividaNacional2019() {
    const QString& Q = kFiltroSql;
    const QString& S = kFiltroSoma;
    // Q marks the lines with a ledger statement, S those without one. Not every S line has a
    // formula: somasNacional has none for 26 to 30, so the national sums leave them as they are.
    return {
        linha(1, 0, 0, 0, 1, QStringLiteral("DÍVIDA CONSOLIDADA - DC (I)"), S),
        linha(1, 1, 0, 0, 2, QStringLiteral("  Dívida Mobiliária"), Q),
        linha(1, 2, 0, 0, 3, QStringLiteral("  Dívida Contratual"), S),
        linha(1, 2, 1, 0, 4, QStringLiteral("    Empréstimos"), S),
        linha(1, 2, 1, 10, 5, QStringLiteral("      Internos"), Q),
        linha(1, 2, 1, 20, 6, QStringLiteral("      Externos"), Q),
        linha(1, 2, 2, 0, 7, QStringLiteral("    Reestruturação da Dívida de Estados e Municípios"), Q),
        linha(1, 2, 3, 0, 8, QStringLiteral("    Financiamentos"), S),
        linha(1, 2, 3, 10, 9, QStringLiteral("      Internos"), Q),
        linha(1, 2, 3, 20, 10, QStringLiteral("      Externos"), Q),
        linha(1, 2, 4, 0, 11, QStringLiteral("    Parcelamento e Renegociação de dívidas"), S),
        linha(1, 2, 4, 10, 12, QStringLiteral("      De Tributos"), Q),
        linha(1, 2, 4, 20, 13, QStringLiteral("      De Contribuições Previdenciárias"), Q),
        linha(1, 2, 4, 30, 14, QStringLiteral("      De Demais Contribuições Sociais"), Q),
        linha(1, 2, 4, 40, 15, QStringLiteral("      Do FGTS"), Q),
        linha(1, 2, 4, 50, 16, QStringLiteral("      Com Instituição Não financeira"), Q),
        linha(1, 2, 5, 0, 17, QStringLiteral("    Demais Dívidas Contratuais"), Q),
        linha(1, 3, 0, 0, 18,
              QStringLiteral("  Precatórios Posteriores a 05/05/2000 (inclusive) - Vencidos e não pagos"), Q),
        linha(1, 4, 0, 0, 19, QStringLiteral("  Outras Dívidas"), Q),
        linha(2, 0, 0, 0, 20, QStringLiteral("DEDUÇÕES (II)"), S),
        linha(2, 1, 0, 0, 21, QStringLiteral("  Disponibilidade de Caixa"), S),
        linha(2, 1, 1, 0, 22, QStringLiteral("    Disponibilidade de Caixa Bruta"), Q),
        linha(2, 1, 2, 0, 23, QStringLiteral("    (-) Restos a Pagar Processados"), Q),
        linha(2, 2, 0, 0, 24, QStringLiteral("  Demais Haveres Financeiros"), Q),
        linha(3, 0, 0, 0, 25, QStringLiteral("DÍVIDA CONSOLIDADA LÍQUIDA² (DCL) (III) = (I - II)"), S,
              QStringLiteral("2")),
        linha(4, 0, 0, 0, 26, QStringLiteral("RECEITA CORRENTE LÍQUIDA - RCL"), S, QStringLiteral("3")),
        linha(5, 0, 0, 0, 27, QStringLiteral("% da DC sobre a RCL (I/RCL)"), S, QStringLiteral("4")),
        linha(6, 0, 0, 0, 28, QStringLiteral("% da DCL sobre a RCL (III/RCL)"), S, QStringLiteral("5")),
        linha(7, 0, 0, 0, 29, QStringLiteral("LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL - <120%>"), S,
              QStringLiteral("6")),
        linha(8, 0, 0, 0, 30,
              QStringLiteral("LIMITE DE ALERTA (inciso III do § 1º do art. 59 da LRF) - <108%>"), S,
              QStringLiteral("7")),
    };
}

// A change holds until the next one, so 2021 has the 2020 lines and 2023 to 2025 those of 2022.
// The table is built once, on the first call.
const LayoutYears<QList<LineDef>>& dividaNacional() {
    static const LayoutYears<QList<LineDef>> anos(
        2019, dividaNacional2019(),
        std::map<int, LayoutChanges>{
            {2020,
             {.lines =
                  {
                      {linha(5, 0, 0, 0, 27,
                             QStringLiteral("(-) Transferências obrigatórias da União relativas às emendas "
                                            "individuais (art. 166-A, § 1º, da CF)"),
                             kFiltroSoma, QStringLiteral("4"))},
                      {linha(6, 0, 0, 0, 28,
                             QStringLiteral("RECEITA CORRENTE LÍQUIDA AJUSTADA PARA CÁLCULO DOS LIMITES DE "
                                            "ENDIVIDAMENTO (VI) = (IV - V)"),
                             kFiltroSoma, QStringLiteral("5"))},
                      {linha(7, 0, 0, 0, 29, QStringLiteral("% da DC sobre a RCL (I/VI)"), kFiltroSoma,
                             QStringLiteral("6"))},
                      {linha(8, 0, 0, 0, 30, QStringLiteral("% da DCL sobre a RCL (III/VI)"), kFiltroSoma,
                             QStringLiteral("7"))},
                      {linha(9, 0, 0, 0, 31,
                             QStringLiteral("LIMITE DEFINIDO POR RESOLUÇÃO DO SENADO FEDERAL - <120%>"),
                             kFiltroSoma, QStringLiteral("8")),
                       30},
                      {linha(
                           10, 0, 0, 0, 32,
                           QStringLiteral("LIMITE DE ALERTA (inciso III do § 1º do art. 59 da LRF) - <108%>"),
                           kFiltroSoma, QStringLiteral("9")),
                       31},
                  }}},
            {2022,
             {.lines = {{linha(2, 1, 3, 0, 42,
                               QStringLiteral("    (-) Depósitos Restituíves e Valores Vinculados"),
                               kFiltroSql),
                         23}}}},
        },
        applyLineChanges);
    return anos;
}

QList<LineDef> outrosNacional2020() {
    const QString& Q = kFiltroSql;
    return {
        linha(1, 0, 0, 0, 33, QStringLiteral("PRECATÓRIOS ANTERIORES A 05/05/2000"), Q),
        linha(2, 0, 0, 0, 34, QStringLiteral("PRECATÓRIOS POSTERIORES A 05/05/2000 (Não incluídos na DCL)"),
              Q),
        linha(3, 0, 0, 0, 35, QStringLiteral("PASSIVO ATUARIAL"), Q),
        linha(4, 0, 0, 0, 36, QStringLiteral("INSUFICIÊNCIA FINANCEIRA"), kFiltroSoma),
        linha(5, 0, 0, 0, 37, QStringLiteral("DEPÓSITOS E CONSIGNAÇÕES SEM CONTRAPARTIDA"), Q),
        linha(6, 0, 0, 0, 38, QStringLiteral("RP NÃO-PROCESSADOS"), Q),
        linha(7, 0, 0, 0, 39, QStringLiteral("ANTECIPAÇÕES DE RECEITA ORÇAMENTÁRIA – ARO"), Q),
        linha(8, 0, 0, 0, 40, QStringLiteral("DÍVIDA CONTRATUAL DE PPP"), Q),
        linha(9, 0, 0, 0, 41, QStringLiteral("APROPRIAÇÃO DE DEPÓSITOS JUDICIAIS - LC 151/2015"), Q),
    };
}

QList<LineDef> outrosNacional(int ano) {
    QList<LineDef> linhas = outrosNacional2020();
    // The 2019 debt lines end at 30, so these run from 31 to 39. The insufficiency line becomes
    // 34, the number INSUFICIENCIA_STN uses for that year.
    if (ano == 2019)
        for (LineDef& l : linhas)
            l.codigo -= 2;
    if (ano >= 2022)
        linhas = applyLineChanges(linhas, {.removedLines = {36, 37}});
    return linhas;
}

// Phase 1 of the national sums; the insufficiency step runs where its
// marker (target 0) stands, so that line 20 reads the moved cash.
constexpr int kPassoInsuficiencia = 0;

const QList<SumDef>& somasNacional(int ano) {
    static const QList<SumDef> ate2021 = {
        {4, QStringLiteral("5+6+")},
        {8, QStringLiteral("9+10+")},
        {11, QStringLiteral("12+13+14+15+16+")},
        {3, QStringLiteral("4+7+8+11+17+")},
        {1, QStringLiteral("2+3+18+19+")},
        {21, QStringLiteral("22+23-")},
        {kPassoInsuficiencia, {}},
        {20, QStringLiteral("21+24+")},
        {25, QStringLiteral("1+20-")},
    };
    static const QList<SumDef> desde2022 = applySumChanges(
        ate2021, {.sums = {{21, QStringLiteral("22+23-42-")}}, .removedSums = {kPassoInsuficiencia}});
    return ano >= 2022 ? desde2022 : ate2021;
}

} // namespace

// linhas and SetSomaLinhas both stop on this for other years. Widening the range alone would give
// a new year the 2022 lines and sums.
bool cobreAnexo2(int ano) {
    return ano >= 2019 && ano <= 2025;
}

// insuficiencia() names these four columns itself, so a column added here must be added there too
// if negative cash is to move in it.
QStringList anexo2ValueColumns() {
    return {QStringLiteral("SALDO_ANTERIOR"), QStringLiteral("QUAD_1"), QStringLiteral("QUAD_2"),
            QStringLiteral("QUAD_3")};
}

// SetLinhasRelatorio sets these same names on each row; keep the two lists in step.
QStringList anexo2FieldColumns() {
    return {
        QStringLiteral("NIVEL_1"),        QStringLiteral("NIVEL_2"),        QStringLiteral("NIVEL_3"),
        QStringLiteral("NIVEL_4"),        QStringLiteral("CODIGO"),         QStringLiteral("QUADRIMESTRE"),
        QStringLiteral("DESCRICAO"),      QStringLiteral("TIPO_RELATORIO"), QStringLiteral("FILTRO"),
        QStringLiteral("TIPO_IMPRESSAO"), QStringLiteral("LAYOUT_STN"),     QStringLiteral("SEMESTRAL")};
}

// Asked by both linhas and SetSomaLinhas, so that a run's lines and sums follow the same rules.
// The comparison is case-sensitive: "sp" gets the national rules.
bool TDmMontaAnexoRgf2::regrasSP(const Anexo2Run& run) {
    return run.layout != u"S" && run.uf == u"SP";
}

QList<LinhaAnexo2> TDmMontaAnexoRgf2::linhas(const Anexo2Run& run) {
    QList<LinhaAnexo2> result;
    if (!cobreAnexo2(run.ano))
        return result;
    // The SP lines come back with their sections already set; the national ones get theirs in the
    // loops below.
    if (regrasSP(run))
        return linhasSP(run.ano);
    for (const LineDef& l : dividaNacional().at(run.ano))
        result.append({l, kDividaConsolidada});
    for (const LineDef& l : outrosNacional(run.ano))
        result.append({l, kOutrosValores});
    return result;
}

AnnexRows TDmMontaAnexoRgf2::novasLinhas() {
    return AnnexRows(anexo2FieldColumns(), anexo2ValueColumns());
}

// Writes the descriptive columns only, no amounts. Both sections go in together, which the first
// sum phase relies on: it sums debt lines but writes the insufficiency among the other values.
void TDmMontaAnexoRgf2::SetLinhasRelatorio(const Anexo2Run& run, AnnexRows& rows) {
    for (const LinhaAnexo2& l : linhas(run))
        rows.append({{QStringLiteral("NIVEL_1"), l.linha.nivel1},
                     {QStringLiteral("NIVEL_2"), l.linha.nivel2},
                     {QStringLiteral("NIVEL_3"), l.linha.nivel3},
                     {QStringLiteral("NIVEL_4"), l.linha.nivel4},
                     {QStringLiteral("CODIGO"), l.linha.codigo},
                     {QStringLiteral("QUADRIMESTRE"), run.QUADRIMESTRE},
                     {QStringLiteral("DESCRICAO"), l.linha.descricao},
                     {QStringLiteral("TIPO_RELATORIO"), l.secao},
                     {QStringLiteral("FILTRO"), l.linha.filtro},
                     {QStringLiteral("TIPO_IMPRESSAO"), l.linha.tipoImpressao},
                     {QStringLiteral("LAYOUT_STN"), run.layout},
                     {QStringLiteral("SEMESTRAL"), run.SEMESTRAL}});
}

void TDmMontaAnexoRgf2::SetSomaLinhas(const Anexo2Run& run, AnnexRows& rows, int fazSoma) {
    if (!cobreAnexo2(run.ano))
        return;
    if (regrasSP(run)) {
        somaSP(run, rows, fazSoma);
        return;
    }
    // The national rules have one phase: no formula has a line of the other values as its target,
    // so phase 2 has nothing to do.
    if (fazSoma != 1)
        return;
    for (const SumDef& s : somasNacional(run.ano)) {
        // The marker is not a line and its formula is empty, so it has to be caught before soma()
        // is called.
        if (s.codigo == kPassoInsuficiencia)
            INSUFICIENCIA_STN(run, rows);
        else
            rows.soma(s.codigo, s.formula);
    }
}

// Each column is treated on its own, so one period may move while another stays. A column of
// -1500.25 puts 1500.25 in the target and 0 in the source; one at 0 or more leaves both lines
// alone, including whatever the target already holds.
void TDmMontaAnexoRgf2::insuficiencia(AnnexRows& rows, int origem, int destino) {
    AnnexRows::Row* fonte = rows.find(origem);
    if (!fonte)
        return;
    AnnexRows::Row* alvo = rows.find(destino);
    for (const QString& coluna : {QStringLiteral("QUAD_1"), QStringLiteral("QUAD_2"),
                                  QStringLiteral("QUAD_3"), QStringLiteral("SALDO_ANTERIOR")}) {
        const double v = rows.value(*fonte, coluna);
        // Without a line to take the amount, the cash keeps it: the
        // deductions must still add up to the net debt.
        if (v >= 0 || !alvo)
            continue;
        // The amount replaces what the target has in this column and is not added to it.
        rows.setValue(*alvo, coluna, Arredonda(-v, 2));
        rows.setValue(*fonte, coluna, 0);
    }
}

void TDmMontaAnexoRgf2::INSUFICIENCIA_AUDESP(const Anexo2Run&, AnnexRows& rows) {
    insuficiencia(rows, 6, 25);
}

// In 2019 code 36 is the "RP NÃO-PROCESSADOS" line (38 less 2), so writing there would overwrite a
// ledger amount. The marker in somasNacional leads here for 2019 to 2021.
void TDmMontaAnexoRgf2::INSUFICIENCIA_STN(const Anexo2Run& run, AnnexRows& rows) {
    insuficiencia(rows, 21, run.ano == 2019 ? 34 : 36);
}

} // namespace zuvera::fiscal::rgf
