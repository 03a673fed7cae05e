/*
 * Resolves a run's exercise, layout and state to a set of builder names, then hands those names to
 * the regras12 routines that produce the lines, sum formulas and statements. A static table is the
 * single source of that choice; regras() finds the row and applies the 2022 overrides, and the
 * methods that need a rule set start from it. A run with no row gets an empty result, whereas
 * linhas, somas and GetFiltro raise std::logic_error for a named builder that has no content. The
 * health listing and the paid column skip the table.
 */
#include "fiscal/rreo/anexo12/monta_anexo12.h"

#include "fiscal/rreo/anexo12/regras.h"

#include <algorithm>
#include <stdexcept>

namespace zuvera::fiscal::rreo {

namespace {

// ---------------------------------------------------------------------------
// Dispatch: which builders serve an exercise, layout and state. A state
// layout exists only for GO and RO; GO keeps the 2019 structure.

enum class Escopo { Nacional, RO, GO };

// One table row: de and ate are both inclusive, and the three trailing strings stay empty in rows
// without overrides.
struct Despacho {
    int de;
    int ate;
    Escopo escopo;
    RegrasAnexo12 regras;
    QString receitaRS = {};   // national 2022: clients of RS, whatever the 2022 variant
    QString receita1506 = {}; // national 2022 with the alternative rules
    QString despesa1506 = {};
};

// Rows name builders positionally, in the member order of RegrasAnexo12: lines, sums, revenue,
// expense, kind 3, kind 4. Builders are shared between years, so changing one reaches every row
// that names it: SetSomaLinhas2020 serves national 2020 and 2021, and 2025 differs from 2023 only
// in revenue and expense. Ranges of one scope must not overlap, because the first match wins.
const QList<Despacho>& despachos() {
    static const QList<Despacho> d = {
        {2019,
         2019,
         Escopo::Nacional,
         {"SetLinhasRelatorio2019", "SetSomaLinhas2019", "GetFiltroReceita2019", "GetFiltroDespesa2019",
          "GetFiltroRestos2019", ""}},
        {2020,
         2020,
         Escopo::Nacional,
         {"SetLinhasRelatorio2020", "SetSomaLinhas2020", "GetFiltroReceita2020", "GetFiltroDespesa2020",
          "GetFiltroControlePercentual2020", "GetFiltroControleRestos2020"}},
        {2021,
         2021,
         Escopo::Nacional,
         {"SetLinhasRelatorio2021", "SetSomaLinhas2020", "GetFiltroReceita2020", "GetFiltroDespesa2020",
          "GetFiltroControlePercentual2020", "GetFiltroControleRestos2020"}},
        {2022,
         2022,
         Escopo::Nacional,
         {"SetLinhasRelatorio2022", "SetSomaLinhas2022", "GetFiltroReceita2022", "GetFiltroDespesa2022",
          "GetFiltroControlePercentual2022", "GetFiltroControleRestos2022"},
         "GetFiltroReceita2022RS",
         "GetFiltroReceita2022Layout1506",
         "GetFiltroDespesa2022Layout1506"},
        {2023,
         2024,
         Escopo::Nacional,
         {"SetLinhasRelatorio2023", "SetSomaLinhas2023", "GetFiltroReceita2023", "GetFiltroDespesa2023",
          "GetFiltroControlePercentual2023", "GetFiltroControleRestos2023"}},
        {2025,
         2025,
         Escopo::Nacional,
         {"SetLinhasRelatorio2023", "SetSomaLinhas2023", "GetFiltroReceita2025", "GetFiltroDespesa2025",
          "GetFiltroControlePercentual2023", "GetFiltroControleRestos2023"}},
        {2019,
         2019,
         Escopo::RO,
         {"SetLinhasRelatorio2019RO", "SetSomaLinhas2019", "GetFiltroReceita2019", "GetFiltroDespesa2019RO",
          "GetFiltroRestos2019", ""}},
        {2020,
         2025,
         Escopo::RO,
         {"SetLinhasRelatorio2020", "SetSomaLinhas2020RO", "GetFiltroReceita2020", "GetFiltroDespesa2020RO",
          "GetFiltroControlePercentual2020", "GetFiltroControleRestos2020"}},
        {2019,
         2022,
         Escopo::GO,
         {"SetLinhasRelatorio2019GO", "SetSomaLinhas2019GO", "GetFiltroReceita2019GO",
          "GetFiltroDespesa2019GO", "GetFiltroRestos2019GO", ""}},
        {2023,
         2025,
         Escopo::GO,
         {"SetLinhasRelatorio2023GO", "SetSomaLinhas2019GO", "GetFiltroReceita2023GO",
          "GetFiltroDespesa2023GO", "GetFiltroRestos2023GO", ""}},
    };
    return d;
}

// Layout "S" is tested first, so a client in RO or GO on the national layout gets the national
// rules. Another layout in any other state has no scope.
std::optional<Escopo> escopo(const Anexo12Run& run) {
    if (run.layout == u"S")
        return Escopo::Nacional;
    if (run.uf == u"RO")
        return Escopo::RO;
    if (run.uf == u"GO")
        return Escopo::GO;
    return std::nullopt;
}

// The pointer leads into the static table and stays valid after the call. National 2024 finds the
// 2023 to 2024 row; 2026 finds none.
const Despacho* despacho(const Anexo12Run& run) {
    const auto e = escopo(run);
    if (!e)
        return nullptr;
    for (const Despacho& d : despachos())
        if (d.escopo == *e && run.ano >= d.de && run.ano <= d.ate)
            return &d;
    return nullptr;
}

[[noreturn]] void semRegras(const QString& builder) {
    throw std::logic_error("annex 12 rules not built: " + builder.toStdString());
}

} // namespace

QStringList anexo12ValueColumns() {
    return {"DOT_INICIAL", "DOT_ATUAL",      "ACUMULADA",      "PERC1",          "PERC2",
            "PERC3",       "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "RP_NAO_PROCESSADO",
            "VALOR",       "INSCRITOS",      "CANCELADOS",     "PAGOS",          "APAGAR",
            "PARCELA"};
}

QStringList anexo12FieldColumns() {
    return {"BIMESTRE",  "NIVEL_1", "NIVEL_2",        "NIVEL_3",        "CODIGO",
            "DESCRICAO", "FILTRO",  "TIPO_RELATORIO", "TIPO_IMPRESSAO", "LAYOUT_STN"};
}

std::optional<RegrasAnexo12> TDmMontaAnexo12::regras(const Anexo12Run& run) {
    const Despacho* d = despacho(run);
    if (!d)
        return std::nullopt;
    // Works on a copy, since the overrides below must not alter the shared table.
    RegrasAnexo12 r = d->regras;
    // RS takes precedence over the alternative rules for revenue, but expense is decided
    // separately: an RS client in national 2022 with layout1506 set gets GetFiltroReceita2022RS
    // together with GetFiltroDespesa2022Layout1506.
    if (!d->receitaRS.isEmpty() && run.uf == u"RS")
        r.receita = d->receitaRS;
    else if (!d->receita1506.isEmpty() && run.layout1506)
        r.receita = d->receita1506;
    if (!d->despesa1506.isEmpty() && run.layout1506)
        r.despesa = d->despesa1506;
    return r;
}

// Rules are checked first because estrutura2019 knows nothing of the table: it is true for GO's
// state layout in 2026, yet the path is Nenhum.
CaminhoAnexo12 TDmMontaAnexo12::caminho(const Anexo12Run& run) {
    if (!regras(run))
        return CaminhoAnexo12::Nenhum;
    return estrutura2019(run.ano, run.layout, run.uf) ? CaminhoAnexo12::Estrutura2019
                                                      : CaminhoAnexo12::Estrutura2020;
}

bool TDmMontaAnexo12::estrutura2019(int ano, const QString& layout, const QString& uf) {
    return ano == 2019 || (layout != u"S" && uf == u"GO");
}

bool TDmMontaAnexo12::construida(const QString& builder) {
    return regras12::construida(builder);
}

QList<LinhaAnexo12> TDmMontaAnexo12::linhas(const Anexo12Run& run, int tipoLinhas) {
    const auto r = regras(run);
    if (!r)
        return {};
    if (!regras12::construida(r->linhas))
        semRegras(r->linhas);
    return regras12::linhas(r->linhas, run, tipoLinhas);
}

QList<SomaAnexo12> TDmMontaAnexo12::somas(const Anexo12Run& run, int tipoRelatorio) {
    const auto r = regras(run);
    if (!r)
        return {};
    if (!regras12::construida(r->somas))
        semRegras(r->somas);
    return regras12::somas(r->somas, tipoRelatorio);
}

// Descriptive columns go first, value columns second; both are string lists, so swapping them
// would still compile.
AnnexRows TDmMontaAnexo12::novasLinhas() {
    return AnnexRows(anexo12FieldColumns(), anexo12ValueColumns());
}

AnnexStatement TDmMontaAnexo12::GetFiltro(const Anexo12Run& run, int codigoLinha, int codigoTipoRelatorio) {
    const auto r = regras(run);
    if (!r)
        return {};
    QString builder;
    switch (codigoTipoRelatorio) {
    case kTipoReceita:
        builder = r->receita;
        break;
    case kTipoDespesa:
        builder = r->despesa;
        break;
    case kTipoControlePercentual:
        builder = r->controlePercentual;
        break;
    case kTipoControleRestos:
        builder = r->controleRestos;
        break;
    default:
        return {};
    }
    // An empty name means the structure lacks this kind, as with kind 4 in 2019, so it ends here
    // before the check that raises.
    if (builder.isEmpty())
        return {};
    if (!regras12::construida(builder))
        semRegras(builder);
    return regras12::filtro(builder, run, codigoLinha);
}

QList<PassagemAnexo12> TDmMontaAnexo12::consultasPorTabela(const Anexo12Run& run, const QList<int>& tipos) {
    const auto r = regras(run);
    if (!r)
        return {};
    // Passes the resolved set, overrides included, so the passes start from the same builder names
    // as GetFiltro.
    return regras12::passagens(*r, run, tipos);
}

QString TDmMontaAnexo12::fichasDasPassagens() {
    return regras12::fichasDasPassagens();
}

AnnexStatement TDmMontaAnexo12::retornaSaudeFiltro(int linha, const QString& dataFim) {
    // Capital MM is the month in Qt formats; lowercase would mean minutes. "31.12.2024" parses,
    // while "2024-12-31" gives an invalid date and raises.
    const QDate fim = QDate::fromString(dataFim, QStringLiteral("dd.MM.yyyy"));
    if (!fim.isValid())
        throw std::invalid_argument("health listing end date is not a date: " + dataFim.toStdString());
    return regras12::listagemSaude(linha, fim);
}

QString TDmMontaAnexo12::retornaFiltro(const Anexo12Run& run, const QString& filtroLinha) {
    return regras12::colunaPaga(run, filtroLinha);
}

} // namespace zuvera::fiscal::rreo
