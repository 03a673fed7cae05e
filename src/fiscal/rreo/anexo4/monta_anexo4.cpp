/*
 * Picks the rules of annex 4 for a run and applies them to rows held in memory. A dispatch table
 * turns exercise, layout code and state into a rule set, and from that follow the plan passes, the
 * line table, the sums and the statement of each line. Nothing is kept between calls but constant
 * tables; the run carries the rest. Lines must be appended before sums are asked for, because a
 * sum or result whose line is absent writes nothing. The statements are only built here, not
 * executed.
 */
#include "fiscal/rreo/anexo4/monta_anexo4.h"

#include "data/funcoes.h"
#include "fiscal/rreo/anexo4/regras.h"

#include <cmath>
#include <stdexcept>

namespace zuvera::fiscal::rreo {

using namespace anexo4;

namespace {

// Which rule set a run takes, by exercise, layout and client state: the
// first row that fits decides. A state layout is any code but "S".
enum class Layout4 { Qualquer, Nacional, Estadual };

struct Despacho4 {
    int de;
    int ate;
    Layout4 layout;
    const char* uf; // "" for any state
    int tipo;       // 0 for every section type
    RegrasAnexo4 regras;
    int anoRegras; // 0: the run's own exercise
};

// Order matters: the RS row must stand before the general row of 2022, which would otherwise match
// first and hide it. Both year bounds are inclusive. A state layout in 2021, or one outside SP
// from 2022, matches no row.
const Despacho4 kDespacho[] = {
    {2019, 2020, Layout4::Qualquer, "", 0, RegrasAnexo4::Nacional, 0},
    {2021, 2021, Layout4::Nacional, "", 0, RegrasAnexo4::Nacional, 0},
    {2022, 2022, Layout4::Nacional, "RS", kAnexo4Receita, RegrasAnexo4::Nacional, 2021},
    {2022, 2025, Layout4::Nacional, "", 0, RegrasAnexo4::Nacional, 0},
    {2022, 2025, Layout4::Estadual, "SP", 0, RegrasAnexo4::EstadualSP, 0},
};

// Returns the first row that passes all four tests, or nullptr. With `tipo` 0 a row bound to one
// section type never matches, so the caller gets the rule of the run as a whole.
const Despacho4* despacho(const Anexo4Run& run, int tipo) {
    // Only the exact code "S" is national; an empty code counts as a state layout here.
    const bool nacional = run.layout == u"S";
    for (const Despacho4& d : kDespacho) {
        if (run.ano < d.de || run.ano > d.ate)
            continue;
        if ((d.layout == Layout4::Nacional && !nacional) || (d.layout == Layout4::Estadual && nacional))
            continue;
        // An empty `uf` in the row ends at its first character, so the state is then not compared.
        if (*d.uf && run.uf != QLatin1String(d.uf))
            continue;
        if (d.tipo != 0 && d.tipo != tipo)
            continue;
        return &d;
    }
    return nullptr;
}

// Layout years whose rules this program holds.
bool temRegras(int anoRegras) {
    // These bounds, the years in kDespacho and the window in janela() describe the same range and
    // have to be changed together.
    return anoRegras >= 2019 && anoRegras <= 2025;
}

// The last value is the group SetSomaLinhas is to run for the section. Revenue and expense
// sections have one, numbered 1 to 6; the sections with 0 have no totals.
const SecaoAnexo4 kSecaoReceita{kReceita, kAnexo4Receita, TipoSecao4::Receita, 1};
const SecaoAnexo4 kSecaoDespesa{kDespesa, kAnexo4Despesa, TipoSecao4::Despesa, 2};
const SecaoAnexo4 kSecaoAporte{kAporte, kAnexo4Aporte, TipoSecao4::Aporte, 0};
const SecaoAnexo4 kSecaoReserva{kRppsOrc, kAnexo4Reserva, TipoSecao4::Reserva, 0};
const SecaoAnexo4 kSecaoBens{kDireitoRpps, kAnexo4Bens, TipoSecao4::Saldo, 0};
const SecaoAnexo4 kSecaoRecAdm{kRecAdm, kAnexo4ReceitaAdm, TipoSecao4::Receita, 3};
const SecaoAnexo4 kSecaoDespAdm{kDespAdm, kAnexo4DespesaAdm, TipoSecao4::Despesa, 4};
const SecaoAnexo4 kSecaoBensAdm{kDireitoAdm, kAnexo4BensAdm, TipoSecao4::Saldo, 0};
const SecaoAnexo4 kSecaoRecTes{kRecPrevTes, kAnexo4ReceitaTesouro, TipoSecao4::Receita, 5};
const SecaoAnexo4 kSecaoDespTes{kDespPrevTes, kAnexo4DespesaTesouro, TipoSecao4::Despesa, 6};

// Returns a reference, so every list it can give must outlive the call; that is why the empty list
// and the SP lists are static. The SP lists of all three years are built on the first call,
// whatever the run. 2025 shares the SP list of 2024, and national runs from 2023 to 2025 share one
// list.
const QList<Linha4>& linhasDoLayout(const Anexo4Run& run) {
    static const QList<Linha4> nenhuma;
    static const QList<Linha4> sp2022 = linhasSP(2022), sp2023 = linhasSP(2023), sp2024 = linhasSP(2024);
    if (TDmMontaAnexo4::regras(run) == RegrasAnexo4::EstadualSP)
        return run.ano >= 2024 ? sp2024 : run.ano == 2023 ? sp2023 : sp2022;
    if (TDmMontaAnexo4::regras(run) != RegrasAnexo4::Nacional)
        return nenhuma;
    switch (run.ano) {
    case 2019:
        return linhas2019();
    case 2020:
        return linhas2020();
    case 2021:
        return linhas2021();
    case 2022:
        return linhas2022();
    }
    return temRegras(run.ano) ? linhas2023() : nenhuma;
}

// Plano::Ambos would also come out as "F", so callers have to rule it out first.
QString plano(Plano p) {
    return p == Plano::P ? QStringLiteral("P") : QStringLiteral("F");
}

// A single NaN would turn a whole total into NaN, so it counts as zero in sums and differences.
double valorOuZero(double v) {
    return std::isnan(v) ? 0.0 : v;
}

const QString kColunaSecao = QStringLiteral("TIPO_RELATORIO");

// Finds the first row by section and code, since the same code can occur in several sections. The
// plan is not compared: `rows` is expected to hold the lines of one pass. The result points into
// `rows` and is nullptr when no row fits.
AnnexRows::Row* linhaDaSecao(AnnexRows& rows, int codigo, const QString& secao) {
    for (AnnexRows::Row& row : rows.rows())
        if (row.codigo() == codigo && TDmMontaAnexo4::secao(row) == secao)
            return &row;
    return nullptr;
}

} // namespace

// SomaFormula and CalculaResultado address these columns by name, so a renamed column must be
// changed there too.
QStringList anexo4ValueColumns() {
    return {"DOT_INICIAL",        "DOT_ATUAL",      "DOT_PREV",           "ACUMULADA",
            "ACUMULADA_ANT",      "DEMP_ACUMULADA", "DEMP_ACUMULADA_ANT", "DLIQ_ACUMULADA",
            "DLIQ_ACUMULADA_ANT", "DPAG_ACUMULADA", "RP_NAO_PROCESSADO",  "RP_NAO_PROCESSADO_ANT"};
}

QStringList anexo4FieldColumns() {
    return {"BIMESTRE",  "NIVEL_1", "NIVEL_2",        "NIVEL_3",    "NIVEL_4",   "CODIGO",
            "DESCRICAO", "FILTRO",  "TIPO_RELATORIO", "TIPO_PLANO", "LAYOUT_STN"};
}

// Asks with type 0, so the RS exception for revenue does not show here: such a run is simply
// national.
RegrasAnexo4 TDmMontaAnexo4::regras(const Anexo4Run& run) {
    const Despacho4* d = despacho(run, 0);
    return d ? d->regras : RegrasAnexo4::NaoDisponivel;
}

// For a national run of RS in 2022, type 1 gives 2021 while type 2 falls to the general row and
// gives 2022.
int TDmMontaAnexo4::anoRegras(const Anexo4Run& run, int tipo) {
    const Despacho4* d = despacho(run, tipo);
    if (!d)
        return 0;
    return d->anoRegras ? d->anoRegras : run.ano;
}

bool TDmMontaAnexo4::disponivel(const Anexo4Run& run) {
    return regras(run) != RegrasAnexo4::NaoDisponivel && temRegras(run.ano);
}

// Must agree with kDespacho, as exigeLayout consults it only after the dispatch has found no
// rules.
const JanelaLayout& TDmMontaAnexo4::janela() {
    static const JanelaLayout janela{{Relatorio::RREO, 4}, 2019, 2025, {{QStringLiteral("SP"), 2022, 2025}}};
    return janela;
}

void TDmMontaAnexo4::exigeLayout(const Anexo4Run& run) {
    if (disponivel(run))
        return;
    // 2019 and 2020 take the national rules under any code, so only the
    // combinations the dispatch leaves without rules reach the window.
    janela().exige(run.ano, run.layout, run.uf);
    // Reached when the window itself raised nothing, so the method returns normally only for a run
    // that has rules.
    throw AnnexNotAvailable(janela().naoDisponivel(run.ano));
}

// The order of the sections matters: each revenue section stands before its expense section, whose
// result line needs the revenue total.
QList<PassagemAnexo4> TDmMontaAnexo4::passagens(const Anexo4Run& run) {
    switch (regras(run)) {
    case RegrasAnexo4::NaoDisponivel:
        return {};
    case RegrasAnexo4::EstadualSP:
        return {{QStringLiteral("P"),
                 QStringLiteral(" AND (D.FONTE_STN LIKE '_.800%') "),
                 {kSecaoReceita, kSecaoDespesa}}};
    case RegrasAnexo4::Nacional:
        break;
    }
    // In 2019 the plans are told apart by the type of company, not by the resource code. The
    // reserve and the assets belong to plan P alone.
    if (run.ano == 2019) {
        const QString p = QStringLiteral("AND (TABEMPRESA.TIPO = 8) AND (TABEMPRESA.TIPO_PLANO_PREV = 'P') ");
        QString f = p;
        // The quotes in the search text keep the P of TIPO_PLANO_PREV from being replaced as well.
        f.replace(QStringLiteral("'P'"), QStringLiteral("'F'"));
        return {
            {QStringLiteral("P"), p, {kSecaoReceita, kSecaoDespesa, kSecaoAporte, kSecaoReserva, kSecaoBens}},
            {QStringLiteral("F"), f, {kSecaoReceita, kSecaoDespesa, kSecaoAporte}}};
    }
    // Only 2020 and 2021 arrive here. In the LIKE pattern the underscore stands for exactly one
    // character, so '_.410%' takes 1.410 as well as 2.410, with anything after it.
    if (run.ano <= 2021)
        return {{QStringLiteral("P"),
                 QStringLiteral(" AND (D.FONTE_STN LIKE '_.410%') "),
                 {kSecaoReceita, kSecaoDespesa, kSecaoAporte, kSecaoReserva, kSecaoBens}},
                {QStringLiteral("F"),
                 QStringLiteral(" AND (D.FONTE_STN LIKE '_.420%') "),
                 {kSecaoReceita, kSecaoDespesa, kSecaoAporte, kSecaoRecAdm, kSecaoDespAdm}}};
    // From 2022 both plans end with the same six sections; the reserve is the one section that
    // only plan P has.
    const QList<SecaoAnexo4> depoisDaReserva = {kSecaoBens,    kSecaoRecAdm, kSecaoDespAdm,
                                                kSecaoBensAdm, kSecaoRecTes, kSecaoDespTes};
    return {{QStringLiteral("P"), QStringLiteral(" AND (D.FONTE_STN LIKE '_.800%') "),
             QList<SecaoAnexo4>{kSecaoReceita, kSecaoDespesa, kSecaoAporte, kSecaoReserva} + depoisDaReserva},
            {QStringLiteral("F"), QStringLiteral(" AND (D.FONTE_STN LIKE '_.801%') "),
             QList<SecaoAnexo4>{kSecaoReceita, kSecaoDespesa, kSecaoAporte} + depoisDaReserva}};
}

AnnexRows TDmMontaAnexo4::novasLinhas() {
    return AnnexRows(anexo4FieldColumns(), anexo4ValueColumns());
}

// Appends without looking at what `rows` already holds. A second call for the same plan would
// double the lines, and SomaFormula would then count each of them twice.
void TDmMontaAnexo4::SetLinhasRelatorio(const Anexo4Run& run, AnnexRows& rows) {
    const QList<Linha4>& linhas = linhasDoLayout(run);
    auto insere = [&](const Linha4& l) {
        AnnexRows::Row& row = rows.append({{"BIMESTRE", run.bimestre},
                                           {"NIVEL_1", l.linha.nivel1},
                                           {"NIVEL_2", l.linha.nivel2},
                                           {"NIVEL_3", l.linha.nivel3},
                                           {"NIVEL_4", l.nivel4},
                                           {"CODIGO", l.linha.codigo},
                                           {"DESCRICAO", l.linha.descricao},
                                           {"FILTRO", l.linha.filtro},
                                           {"TIPO_RELATORIO", l.secao},
                                           {"TIPO_PLANO", run.tipoPlano},
                                           {"LAYOUT_STN", run.layout}});
        // Filled only by the lines and sums that compute them.
        rows.setValue(row, QStringLiteral("DOT_PREV"), kValorNulo);
        rows.setValue(row, QStringLiteral("DPAG_ACUMULADA"), kValorNulo);
    };
    // Lines common to both plans go in first and those of the run's plan after them, each group in
    // table order. All of them are stored under the run's plan.
    for (const Linha4& l : linhas)
        if (l.plano == Plano::Ambos)
            insere(l);
    for (const Linha4& l : linhas)
        if (l.plano != Plano::Ambos && plano(l.plano) == run.tipoPlano)
            insere(l);
}

void TDmMontaAnexo4::SetSomaLinhas(const Anexo4Run& run, AnnexRows& rows, int tipoRelatorio) {
    if (!disponivel(run))
        return;
    // SP has its own sums. National runs use the 2019 groups up to 2020 and the 2023 groups from
    // 2021 on, although their line tables differ from year to year.
    const GrupoSoma4 grupo = regras(run) == RegrasAnexo4::EstadualSP ? somasSP(run.ano, tipoRelatorio)
                             : run.ano <= 2020                       ? somas2019(run.ano, tipoRelatorio)
                                                                     : somas2023(tipoRelatorio);
    // Formulas run in list order, so a later one can add up a total that an earlier one has just
    // written.
    for (const SumDef& s : grupo.formulas)
        SomaFormula(run, rows, s.codigo, s.formula, grupo.secao);
    // Comes last because it reads the expense total written above. The revenue line of the pair
    // must hold its total by then, so the revenue group has to be run earlier.
    if (grupo.resultado)
        CalculaResultado(run, rows, grupo.resultado);
}

void TDmMontaAnexo4::SomaFormula(const Anexo4Run& run, AnnexRows& rows, int codigo, const QString& formula,
                                 const QString& tipoRelatorio) {
    static const QStringList receita = {"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA", "ACUMULADA_ANT", "DOT_PREV"};
    static const QStringList despesa = {
        "DOT_INICIAL",    "DOT_ATUAL",          "DEMP_ACUMULADA",    "DEMP_ACUMULADA_ANT",
        "DLIQ_ACUMULADA", "DLIQ_ACUMULADA_ANT", "RP_NAO_PROCESSADO", "RP_NAO_PROCESSADO_ANT",
        "DPAG_ACUMULADA"};
    const bool ehReceita =
        tipoRelatorio == kReceita || tipoRelatorio == kRecAdm || tipoRelatorio == kRecPrevTes;
    const bool ehDespesa =
        tipoRelatorio == kDespesa || tipoRelatorio == kDespAdm || tipoRelatorio == kDespPrevTes;
    // Sections that are neither revenue nor expense have no column set, so a formula for them
    // changes nothing.
    if (!ehReceita && !ehDespesa)
        return;
    const QStringList& colunas = ehReceita ? receita : despesa;
    QList<double> totais(colunas.size(), 0.0);
    // The totals are gathered apart and written only afterwards. Terms with the signs +1, +1 and
    // -1 over 100, 50 and 30 give 120; a code without a row adds nothing.
    for (const SumTerm& termo : parseSumFormula(formula))
        for (const AnnexRows::Row& row : rows.rows())
            if (row.codigo() == termo.codigo && secao(row) == tipoRelatorio)
                for (qsizetype i = 0; i < colunas.size(); ++i)
                    totais[i] += termo.sign * valorOuZero(rows.value(row, colunas.at(i)));
    AnnexRows::Row* alvo = linhaDaSecao(rows, codigo, tipoRelatorio);
    if (!alvo)
        return;
    // Rounding once at the end keeps the rounding errors of single terms out of the total. A
    // column that is null in every term becomes 0 in the total line, DOT_PREV included.
    for (qsizetype i = 0; i < colunas.size(); ++i)
        rows.setValue(*alvo, colunas.at(i), Arredonda(totais.at(i), 2));
    alvo->campos.insert(QStringLiteral("TIPO_PLANO"), run.tipoPlano);
}

void TDmMontaAnexo4::CalculaResultado(const Anexo4Run& run, AnnexRows& rows, int par) {
    const ParResultado4 p = run.ano <= 2020 ? resultado2019(run.ano, par) : resultado2023(par);
    const AnnexRows::Row* receita = linhaDaSecao(rows, p.receita, p.secaoReceita);
    const AnnexRows::Row* despesa = linhaDaSecao(rows, p.despesa, p.secaoDespesa);
    // The result line is looked up in the expense section, not in the revenue one.
    AnnexRows::Row* resultado = linhaDaSecao(rows, p.resultado, p.secaoDespesa);
    if (!receita || !despesa || !resultado)
        return;
    auto r = [&](const char* c) { return valorOuZero(rows.value(*receita, QString::fromLatin1(c))); };
    auto d = [&](const char* c) { return valorOuZero(rows.value(*despesa, QString::fromLatin1(c))); };
    auto grava = [&](const char* c, double v) {
        rows.setValue(*resultado, QString::fromLatin1(c), Arredonda(v, 2));
    };
    grava("DOT_INICIAL", r("DOT_INICIAL") - d("DOT_INICIAL"));
    grava("DOT_ATUAL", r("DOT_ATUAL") - d("DOT_ATUAL"));
    // The same realized revenue is set against each stage of expense. With revenue 1000, committed
    // 900 and liquidated 800, the results are 100 and 200.
    grava("DEMP_ACUMULADA", r("ACUMULADA") - d("DEMP_ACUMULADA"));
    grava("DEMP_ACUMULADA_ANT", r("ACUMULADA_ANT") - d("DEMP_ACUMULADA_ANT"));
    grava("DLIQ_ACUMULADA", r("ACUMULADA") - d("DLIQ_ACUMULADA"));
    grava("DLIQ_ACUMULADA_ANT", r("ACUMULADA_ANT") - d("DLIQ_ACUMULADA_ANT"));
    grava("DPAG_ACUMULADA", r("ACUMULADA") - d("DPAG_ACUMULADA"));
    // These columns have no revenue to compare with, so the result line shows zero in them.
    grava("RP_NAO_PROCESSADO", 0);
    grava("RP_NAO_PROCESSADO_ANT", 0);
    resultado->campos.insert(QStringLiteral("TIPO_PLANO"), run.tipoPlano);
}

QString TDmMontaAnexo4::RetornaBIM(const QString& bim) {
    bool ok = false;
    const int n = bim.toInt(&ok);
    if (!ok)
        throw std::invalid_argument("annex 4: the bimester is not a whole number: " + bim.toStdString());
    QString texto;
    // "2" gives "+Y.DOT_ALTER_1+Y.DOT_ALTER_2"; zero or a negative number gives an empty text.
    for (int i = 1; i <= n; ++i)
        texto += QStringLiteral("+Y.DOT_ALTER_%1").arg(i);
    return texto;
}

AnnexStatement TDmMontaAnexo4::GetFiltro(const Anexo4Run& run, int codigoLinha, int codigoTipoRelatorio,
                                         bool ant, const QDate& data) {
    // The year is taken per section type while the rule set is taken per run. Revenue of RS in
    // 2022 thus goes to filtro2021 with `ano` 2021, although run.ano stays 2022.
    const int ano = anoRegras(run, codigoTipoRelatorio);
    if (regras(run) == RegrasAnexo4::EstadualSP && temRegras(ano))
        return filtroSP(run, ano, codigoLinha, codigoTipoRelatorio); // the same text for `ant`
    if (regras(run) == RegrasAnexo4::Nacional && temRegras(ano)) {
        if (ano <= 2020)
            return filtro2019(run, ano, codigoLinha, codigoTipoRelatorio, ant, data);
        if (ano <= 2022)
            return filtro2021(run, ano, codigoLinha, codigoTipoRelatorio, ant, data);
        return filtro2023(run, ano, codigoLinha, codigoTipoRelatorio, ant, data);
    }
    // A run without a dispatch row also ends here, because its rule year is 0.
    throw std::invalid_argument("annex 4: no rules for the exercise " + std::to_string(run.ano) +
                                " and layout " + run.layout.toStdString());
}

QString TDmMontaAnexo4::secao(const AnnexRows::Row& row) {
    return row.campos.value(kColunaSecao).toString();
}

} // namespace zuvera::fiscal::rreo
