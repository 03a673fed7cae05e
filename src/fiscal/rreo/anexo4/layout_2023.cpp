// The national layout from 2023: lines, sums and the rules of every
// section, with what 2024 and 2025 change.
#include "fiscal/rreo/anexo4/modelos.h"
#include "fiscal/rreo/anexo4/regras.h"
#include "fiscal/rreo/anexo4/tabelas.h"
#include "fiscal/rreo/anexo4/texto_sql.h"

#include <algorithm>
#include <map>
#include <stdexcept>

namespace zuvera::fiscal::rreo::anexo4 {

// Supplies the annex 4 lines, the totals and the SQL conditions for the years from 2023 on. Each
// rule table holds a base year plus change lists; porAno joins them for the year asked, and the
// entry for the line code gives the prefixes that become conditions. Small builders put those
// conditions into revenue, expense or account models. filtro2023 picks the builder by section type
// and returns a finished statement, while the three modelo functions at the end hand out the same
// models unrendered. The list returned here is built once, on the first call, from the 2022 lines.
const QList<Linha4>& linhas2023() {
    // 2023 renames the periodic contributions' line.
    static const QList<Linha4> linhas = comMudancas(
        linhas2022(),
        {.linhas = {
             {linha4(kReceita, Plano::P, 1, 5, 2, 0, 17,
                     "    Receita de Aportes Periódicos para Amortização de Déficit Atuarial do RPPS (II) ",
                     kFiltroSql)}}});
    return linhas;
}

GrupoSoma4 somas2023(int grupo) {
    switch (grupo) {
    case 1:
        return {kReceita,
                {{2, "3+4+5+"},
                 {6, "7+8+9+"},
                 {10, "11+12+13+"},
                 {15, "16+17+18+"},
                 {1, "2+6+10+14+15+"},
                 {19, "20+21+22+"},
                 {23, "1+19+17-"}}};
    case 2:
        return {kDespesa, {{1, "02+03+"}, {4, "05+06+"}, {7, "01+04+"}}, 1};
    case 3:
        return {kRecAdm, {{2, "01+"}}};
    case 4:
        return {kDespAdm, {{1, "02+03+"}, {5, "01+04+"}}, 2};
    case 5:
        return {kRecPrevTes, {{3, "01+02+"}}};
    case 6:
        return {kDespPrevTes, {{4, "01+02+03+"}}, 3};
    }
    // A group number outside 1 to 6 gives an empty group, not an error.
    return {};
}

// Joins the closing total of a revenue section to that of its expense section, followed by the
// number of the result line. The totals are those somas2023 computes: 23 and 7 for the plan, 2 and
// 5 for the administration. A change to a total's line number there has to be repeated here.
ParResultado4 resultado2023(int par) {
    switch (par) {
    case 1:
        return {kReceita, 23, kDespesa, 7, 8};
    case 2:
        return {kRecAdm, 2, kDespAdm, 5, 6};
    }
    // Any pair number other than 1 and 2 lands here, so an unknown number yields the treasury
    // pair, whereas somas2023 answers an unknown group with nothing.
    return {kRecPrevTes, 3, kDespPrevTes, 4, 5};
}

// ---------------------------------------------------------------------------
// Rules: the 2023 tables, then what 2024 and 2025 change. Every rule list is
// keyed by line code.

namespace {

const QStringList k18ExcluiP = {"1999.01", "1999.03", "7999.01", "7999.03"};
const QStringList k18ExcluiF = {"1999.03", "7999.03"};

// The revenue codes of 2022, and what 2023 and 2024 change.
const QList<RegraReceita> kReceita2022 = {
    {3, {"1215.01.1", "1215.01.4", "1215.03", "7215.01.1", "7215.01.4", "7215.03"}},
    {4, {"1215.01.2", "1215.01.5", "7215.01.2", "7215.01.5"}},
    {5, {"1215.01.3", "1215.01.6", "7215.01.3", "7215.01.6"}},
    {7, {"1215.02.1", "1215.02.2", "1215.51.1", "7215.02.1", "7215.02.2", "7215.51.1"}},
    {8, {"1215.50.1", "1215.50.3", "1215.51.2", "7215.50.1", "7215.50.3", "7215.51.2"}},
    {9, {"1215.50.2", "1215.50.4", "1215.51.3", "7215.50.2", "7215.50.4", "7215.51.3"}},
    {11, {"131", "731"}},
    {12, {"132", "732"}},
    {13, {"13", "73"}, {"131", "731", "132", "732"}},
    {14, {"16", "76"}},
    {16, {"1999.03", "7999.03"}},
    {17, {"1999.01", "7999.01"}},
    {18, {"19", "79"}, {"1999.03", "1999.01", "7999.01", "7999.03"}},
    {20, {"22"}},
    {21, {"23"}},
    {22, {"2"}, {"22", "23"}},
};
const std::map<int, QList<RegraReceita>> kReceitaMudancas = {
    {2023,
     {{18, {"19", "79"}, k18ExcluiP, k18ExcluiF, true},
      {20, {"22", "82"}},
      {21, {"23", "83"}},
      {22, {"2"}, {"22", "23", "82", "83"}}}},
    {2024, {{18, {"19", "79", "1219.50.9", "7219.50.9"}, k18ExcluiP, k18ExcluiF, true}}},
};

} // namespace

Prefixos codigosReceita(const Anexo4Run& run, int ano, int codigo) {
    const RegraReceita& r = regraDaLinha(porAno(ano, kReceita2022, kReceitaMudancas), codigo, "RECEITA");
    return {r.inclui, r.porPlano && run.tipoPlano == u"F" ? r.excluiPlanoF : r.exclui};
}

namespace {

const Condicao kOutrasDespesas2025 = {
    {{"3.1"}, {"3.1.90.01", "3.1.90.03", "3.1.90.86", "3.1.90.91", "3.1.90.92", "3.1.90.94"}},
    {{"3.2", "3.3", "4"}, {"_._.91"}}};

const QList<RegraDespesa> kDespesa2023 = {
    {.codigo = 2, .classe = {{kAposentadorias}}, .soAuxiliar = true},
    {.codigo = 3, .classe = {{kPensoes}}, .soAuxiliar = true},
    {.codigo = 5, .classe = {{{"3.3.90.86.00", "3.3.91.86.00"}}}},
    {.codigo = 6,
     .classe = demaisPrevidenciarias(
         {"3.3.90.39", "3.3.90.47", "3.3.90.92.39", "3.3.90.92.47", "3.1.90.92.91", "3.1.90.92.94"}),
     .classeAnt = demaisPrevidenciarias(),
     .dotacao = kSemModalidade90},
};
const QList<RegraDespesa> kDespesaMudancas2024 = {
    {.codigo = 5, .classe = {{{"3.3.90.86.00", "3.3.91.86.00", "3.1.90.86.00", "3.1.91.86.00"}}}},
    {.codigo = 6,
     .classe = {{{"3.1.90"}, {"3.1.90.01", "3.1.90.03", "3.1.90.86", "3.1.90.91", "3.1.90.92", "3.1.90.94"}},
                {QStringList{"3.1.90.91.99", "3.1.90.92.91", "3.1.90.92.94", "3.1.90.92.99", "3.1.90.94.99"} +
                 kDemaisPessoal},
                {{"3.1.91"}, {"3.1.91.86"}},
                {{"3.1.92", "3.1.93", "3.1.94", "3.1.95", "3.1.96", "3.1.99", "3.3.90.39", "3.3.90.47",
                  "3.3.90.92.39", "3.3.90.92.47"}}},
     .classeAnt = demaisPrevidenciarias(),
     .dotacaoAnt = kSemModalidade90},
};
const QList<RegraDespesa> kDespesaMudancas2025 = {
    {.codigo = 5, .classe = {{{"3.1.90.86.00", "3.1.91.86.00", "3.1.90.92.86"}}}},
    {.codigo = 6, .classe = kOutrasDespesas2025},
};

// The administration's expense classes (on CATEC_STN alone).
const QStringList kPessoalAdm2023 = {
    "3.1.90.01",    "3.1.90.03",    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.12", "3.1.90.91.13",
    "3.1.90.91.15", "3.1.90.91.16", "3.1.90.91.18", "3.1.90.91.19", "3.1.90.91.23", "3.1.90.91.24",
    "3.1.90.91.28", "3.1.90.91.29", "3.1.90.91.30", "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37",
    "3.1.90.92.01", "3.1.90.92.03", "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06", "3.1.90.94.13"};

// Works on a copy, so the 2023 list stays as it is. It runs while the file's constants are being
// initialised, which is why kPessoalAdm2023 has to be defined above the tables that call this. The
// insert position only keeps the codes in order; a list of exclusions gives the same result in any
// order.
QStringList pessoalAdm2024() {
    QStringList l = kPessoalAdm2023;
    l.insert(2, "3.1.90.86");
    l.append("3.1.91.86");
    return l;
}

// Starts again from the 2023 list, not from the 2024 one, because the whole of 3.1.91 replaces the
// single 3.1.91.86. The second insert depends on 3.1.90.94.03 being in the base list: indexOf
// would otherwise give -1, which is no valid position.
QStringList pessoalAdm2025() {
    QStringList l = kPessoalAdm2023;
    l.insert(2, "3.1.90.86");
    l.insert(l.indexOf("3.1.90.94.03"), "3.1.90.92.86");
    l.append("3.1.91");
    return l;
}

const QList<RegraDespesa> kDespesaAdm2023 = {
    {.codigo = 2, .classe = {{{"3.1"}, kPessoalAdm2023}}, .dotacao = {{{"3.1"}}}},
    {.codigo = 3, .classe = {{{"3.2", "3.3"}, {"3.3.90.86", "3.3.91.86"}}}, .dotacao = {{{"3.2", "3.3"}}}},
    {.codigo = 4, .classe = {{{"4"}}}},
};
const QList<RegraDespesa> kDespesaAdmMudancas2024 = {
    {.codigo = 2,
     .classe = {{{"3.1"}, pessoalAdm2024()}},
     .dotacao = {{{"3.1"},
                  {"3.1.90.01", "3.1.90.03", "3.1.90.86", "3.1.91.86", "3.1.90.91", "3.1.90.92",
                   "3.1.90.94"}}}},
    {.codigo = 3, .classe = {{{"3.2", "3.3"}, {"3.3.90.86", "3.3.91.86"}}}},
};
const QList<RegraDespesa> kDespesaAdmMudancas2025 = {
    {.codigo = 2,
     .classe = {{{"3.1"}, pessoalAdm2025()}},
     .dotacao = {{{"3.1"},
                  {"3.1.90.01", "3.1.90.03", "3.1.90.86", "3.1.90.91", "3.1.91", "3.1.90.92", "3.1.90.94"}}}},
    {.codigo = 3, .classe = {{{"3.2", "3.3"}, {"3._.91"}}}},
    {.codigo = 4, .classe = {{{"4"}, {"4._.91"}}}},
};

// Benefits kept by the treasury.
const QList<RegraDespesa> kDespesaTesouro2022 = {
    {.codigo = 1, .classe = {{kAposentadorias}}, .dotacao = {{{"3.1.90.01"}}}},
    {.codigo = 2, .classe = {{kPensoes2019}}, .dotacao = {{{"3.1.90.03"}}}},
    {.codigo = 3, .classe = demaisPrevidenciarias(), .dotacao = kSemModalidade90},
};
// Just the pension classes change, from kPensoes2019 to kPensoes; the dotation prefix is the same
// as before and is repeated to keep the entry whole.
const QList<RegraDespesa> kDespesaTesouroMudancas2023 = {
    {.codigo = 2, .classe = {{kPensoes}}, .dotacao = {{{"3.1.90.03"}}}},
};
// The pairs are alternatives, so the details named in the second count even where kBeneficios
// holds a prefix of them. Within 3.1.91 the two classes ending in 13 are left out.
const QList<RegraDespesa> kDespesaTesouroMudancas2024 = {
    {.codigo = 3,
     .classe = {{{"3.1.90"}, kBeneficios},
                {QStringList{"3.1.90.91.99", "3.1.90.92.99", "3.1.90.94.99"} + kDemaisPessoal},
                {{"3.1.91"}, {"3.1.91.13", "3.1.91.92.13"}},
                {{"3.1.92", "3.1.93", "3.1.94", "3.1.95", "3.1.96", "3.1.99"}}},
     .dotacao = kSemModalidade90},
};
const QList<RegraDespesa> kDespesaTesouroMudancas2025 = {
    {.codigo = 3,
     .classe = {{{"3.1"}, kBeneficios}, {{"3.2", "3.3", "4"}, {"_._.91"}}},
     .dotacao = {{{"3.1"}, {"3.1.90", "3.1.91"}}}},
};

const QList<RegraConta> kAporte2023 = {
    {1, {"451320205"}, {"451320101", "451320199"}},
    {2, {"451320202"}, {"451320102"}},
    {3, {"451320299", "451329900"}, {"451320299", "451329900"}},
    {4, {"451320201"}, {"451320201"}},
};
const QList<RegraConta> kAporteMudancas2024 = {
    {3, {"451320206", "451320299", "451329900"}, {"451320206", "451320299", "451329900"}},
};

const QStringList kInvestimentosP2023 = {"1144101", "1144102", "1144103", "1144104", "1144105",
                                         "1144106", "1144107", "1149105", "1149107", "1213108",
                                         "1223101", "1223102", "1223105", "1229103"};
const QStringList kInvestimentosF2023 = {"1144111", "1144112", "1144113", "1144114", "1144115", "1144116",
                                         "1144117", "1149106", "1149108", "1223103", "1223104", "1229105"};
const QStringList kOutrosBensP2023 = {
    "112410701", "112410702", "112410703", "112410704", "1124207",   "1124307",   "1124407",   "1124507",
    "112910701", "1129207",   "1129307",   "1129407",   "1129507",   "11361",     "121110303", "1211106",
    "1211206",   "1211306",   "1211406",   "1211506",   "121140305", "121140306", "121140307", "121140308",
    "121150305", "121150306", "121150307", "121150308", "112910703", "113620101", "113620102", "113620201",
    "113620202", "1136204",   "1136205",   "1136206",   "1136299",   "11363",     "11364",     "11365",
    "121110304", "121110309", "121110310", "121119906", "1211208"};
const QStringList kOutrosBensF2023 = {
    "112410705", "112410706", "112410707", "112410708", "112910702", "121140311", "121140312",
    "121140313", "121140314", "112910704", "113620103", "113620104", "113620203", "113620204",
    "121110305", "121110306", "121110311", "121110312", "121119907", "121120606", "121120607",
    "121120608", "121120609", "121120610", "121120696", "121120697"};

// Puts several accounts in the place of one, in the order given. Replacing 11361, at index 13 of
// kOutrosBensP2023, fills 13, 14 and 15, and the account that followed moves from 14 to 16. The
// account to replace must be present, because removeAt needs a valid index. The list comes by
// value, so the source table is untouched.
QStringList comTroca(QStringList lista, const QString& sai, const QStringList& entram) {
    const qsizetype i = lista.indexOf(sai);
    lista.removeAt(i);
    for (qsizetype k = 0; k < entram.size(); ++k)
        lista.insert(i + k, entram.at(k));
    return lista;
}

// Inserts right after the anchor: 1144107 sits at index 6, so 1144199 goes to 7. A missing anchor
// raises no error, since -1 + 1 is 0 and the new accounts land at the front.
QStringList depoisDe(QStringList lista, const QString& ancora, const QStringList& entram) {
    const qsizetype i = lista.indexOf(ancora) + 1;
    for (qsizetype k = 0; k < entram.size(); ++k)
        lista.insert(i + k, entram.at(k));
    return lista;
}

const QList<RegraConta> kBens2023 = {
    {1, {"111110603", "1111153", "1111130"}, {"111110602", "1111151", "1111130"}, {"_.800"}, {"_.801"}},
    {2, kInvestimentosP2023, kInvestimentosF2023},
    {3, kOutrosBensP2023, kOutrosBensF2023},
};
// Until 2023 the prefix 11361 put its whole branch under plan P. It is now split: P keeps
// 113610101, 113610201 and 1136199, while 113610102 and 113610202 go to plan F.
const QList<RegraConta> kBensMudancas2024 = {
    {2, depoisDe(kInvestimentosP2023, "1144107", {"1144199"}), kInvestimentosF2023},
    {3, comTroca(kOutrosBensP2023, "11361", {"113610101", "113610201", "1136199"}),
     kOutrosBensF2023 + QStringList{"113610102", "113610202"}},
};
// Built from the 2023 lists, so the 2024 addition of 1144199 has to be made again. Account 1213108
// then gives way to ten finer accounts for plan P, and nine others join plan F after 1149108.
const QList<RegraConta> kBensMudancas2025 = {
    {2,
     comTroca(depoisDe(kInvestimentosP2023, "1144107", {"1144199"}), "1213108",
              {"1213109", "1213110", "1213111", "1213112", "1213113", "1213114", "1213115", "1213131",
               "121319905", "121319907"}),
     depoisDe(kInvestimentosF2023, "1149108",
              {"1213116", "1213117", "1213118", "1213119", "1213120", "1213121", "1213122", "121319906",
               "121319908"})},
};

// Accounts and resource fill the plan P places of the rule and the plan F accounts stay empty,
// because condicaoBensAdm reads the P side whatever plan the run is for.
const QList<RegraConta> kBensAdm = {
    {1, {"111110604", "1111130", "1111152"}, {}, {"_.802"}},
    {2, {"1144130", "1149109"}},
    {3,
     {"112410701", "112410702", "112410703", "112410704", "1124207", "1124307", "1124407", "1124507", "1136",
      "121110303", "1211206"},
     {},
     {"_.802"}},
};

// ---------------------------------------------------------------------------
// Statements.

QString condicaoReceita(const Anexo4Run& run, int ano, int codigo, const QString& coluna) {
    // The leading AND and the closing space let the text be appended straight to another
    // condition, as receita() does after its test for deductions.
    return QStringLiteral(" AND ") + textoCondicao(coluna, codigosReceita(run, ano, codigo)) + u' ';
}

// The test is for F alone; any other plan value gets the resource _.800.
QString fontePlanoReceita(const Anexo4Run& run) {
    return run.tipoPlano == u"F" ? QStringLiteral(" AND (D.FONTE_STN LIKE '_.801%') ")
                                 : QStringLiteral(" AND (D.FONTE_STN LIKE '_.800%') ");
}

ModeloReceita receita(const Anexo4Run& run, int ano, int codigo) {
    ModeloReceita m;
    m.cond = condicaoReceita(run, ano, codigo, QStringLiteral("Y.CODRE"));
    m.ded = QStringLiteral(" AND (Y.CODRE LIKE '9%') ") +
            condicaoReceita(run, ano, codigo, QStringLiteral("X.CODRE"));
    m.fonte = fontePlanoReceita(run);
    return m;
}

// Takes neither year nor line, so the administration's revenue has one condition throughout: codes
// starting with 1 or 7 on resource _.802, and the deductions tied to them.
ModeloReceita receitaAdm() {
    ModeloReceita m;
    m.cond = QStringLiteral(" AND ((Y.CODRE like '1%') OR (Y.CODRE like '7%'))");
    m.ded = QStringLiteral(" AND (Y.CODRE LIKE '9%') AND ((X.CODRE like '1%') OR (X.CODRE like '7%'))");
    m.fonte = QStringLiteral(" AND (D.FONTE_STN LIKE '_.802%') ");
    m.totaisSemNulo = true;
    return m;
}

ModeloReceita receitaTesouro(int ano, int codigo) {
    const QStringList codigos = ano >= 2024
                                    ? QStringList{"1219.50.1", "1219.50.9", "7219.50.1", "7219.50.9"}
                                    : QStringList{"1215.01", "1215.02", "1215.03", "1215.50", "1215.51",
                                                  "7215.01", "7215.02", "7215.03", "7215.50", "7215.51"};
    // From 2025 the resource is named outright, _.804. Before that it is defined by what it is
    // not, any resource outside kRecursosRpps.
    const Prefixos recursos = ano >= 2025 ? Prefixos{{"_.804"}} : Prefixos{{}, kRecursosRpps};
    auto condicao = [&](const QString& alias) {
        const QString fonte = textoCondicao(alias + QStringLiteral("FONTE_STN"), recursos);
        const QString codre = alias + QStringLiteral("CODRE");
        if (codigo == 1)
            return QStringLiteral(" AND (%1 AND %2) ").arg(textoCondicao(codre, Prefixos{codigos}), fonte);
        if (codigo == 2)
            return QStringLiteral(" AND ((TABEMPRESA.TIPO = 8) AND %1 AND %2) ")
                .arg(textoCondicao(codre, Prefixos{{}, codigos}), fonte);
        throw std::invalid_argument("annex 4: no rule for line " + std::to_string(codigo) +
                                    " of REC_PREV_TES");
    };
    ModeloReceita m;
    m.cond = condicao(QStringLiteral("Y."));
    m.ded = QStringLiteral(" AND Y.CODRE LIKE '9%' ") + condicao(QStringLiteral("X."));
    m.noveNaAlteracaoDeduzida = true;
    m.entidadeDaDeducaoSemAlias = true;
    m.totaisSemNulo = true;
    return m;
}

// The resource terms of a national expense line: the plan's own resource,
// or another resource of the plan's class in subfunction 272.
QString fontePlanoDespesa(const Anexo4Run& run, int ano, const QString& a) {
    const bool f = run.tipoPlano == u"F";
    // Both plans' resources are excluded from the second way in, whichever plan runs; otherwise a
    // plan F line could pick up _.800 through subfunction 272.
    QString excluidos = QStringLiteral("%1FONTE_STN NOT LIKE '_.800%' AND %1FONTE_STN NOT LIKE '_.801%' AND "
                                       "%1FONTE_STN NOT LIKE '_.803%'")
                            .arg(a);
    if (ano >= 2025)
        excluidos += QStringLiteral(" AND %1FONTE_STN NOT LIKE '_.804%'").arg(a);
    // In LIKE '%4%' the first percent sign belongs to the placeholder, so the text becomes '2111%'
    // for plan F, a match on the start and not anywhere in the value. Plan P looks for 1111 or
    // 1121 in the same way. The outer brackets keep the OR from escaping into the conditions
    // around it.
    return QStringLiteral(" AND ((%1FONTE_STN LIKE '%2%')    OR ((%3)    AND (%1CFPRO LIKE '__.272%') AND "
                          "((%1COMPFR_STN LIKE '%4%') OR (%1COMPFR_STN LIKE '%5%')))) ")
        .arg(a, f ? QStringLiteral("_.801") : QStringLiteral("_.800"), excluidos,
             f ? QStringLiteral("2111") : QStringLiteral("1111"),
             f ? QStringLiteral("2121") : QStringLiteral("1121"));
}

ModeloDespesa despesa(const Anexo4Run& run, int ano, int codigo, bool ant) {
    const ClassesDaLinha c = classesDaLinha(
        porAno(ano, kDespesa2023, {{2024, kDespesaMudancas2024}, {2025, kDespesaMudancas2025}}), codigo, ant,
        "DESPESA");
    ModeloDespesa m;
    // The model outlives this call, so the function stored in it keeps its own copies of the run
    // and the year. A capture by reference would dangle.
    m.selecao = [run, ano](LugarDespesa lugar, const QString& classe, const QString& a, const QString&) {
        Q_UNUSED(lugar);
        return classe + fontePlanoDespesa(run, ano, a);
    };
    m.expressaoClasse = kClasseCoalesce;
    m.classe = c.classe;
    m.dotacao = c.dotacao;
    m.comDotacao = !c.soAuxiliar;
    m.auxiliar = true;
    m.planoAuxiliar = QStringLiteral(":TIPO_PLANO");
    return m;
}

// In 2023 an expense counts by resource _.802 alone. From 2024 there is a second way in, through
// the entity type, and the auxiliary part is switched on with the fixed plan 'A'.
ModeloDespesa despesaAdm(int ano, int codigo) {
    const ClassesDaLinha c = classesDaLinha(
        porAno(ano, kDespesaAdm2023, {{2024, kDespesaAdmMudancas2024}, {2025, kDespesaAdmMudancas2025}}),
        codigo, false, "DESP_ADM");
    ModeloDespesa m;
    m.expressaoClasse = kClasseStn;
    m.classe = c.classe;
    m.dotacao = c.dotacao;
    m.comDotacao = true;
    if (ano == 2023) {
        m.selecao = [](LugarDespesa, const QString& classe, const QString& a, const QString&) {
            return classe + QStringLiteral(" AND (%1FONTE_STN LIKE '_.802%') ").arg(a);
        };
        m.auxiliar = false;
    } else {
        // The administration fee, or any other resource of the pension entity.
        QStringList excluidos = kRecursosRpps;
        // From 2025 the treasury section claims _.804 for itself, so the administration has to
        // give it up here.
        if (ano >= 2025)
            excluidos.append(QStringLiteral("_.804"));
        m.selecao = [=](LugarDespesa lugar, const QString& classe, const QString& a,
                        const QString& entidade) {
            QString outra = QStringLiteral("%1 AND (%2TIPO = 8) AND %3")
                                .arg(classe, entidade,
                                     textoCondicao(a + QStringLiteral("FONTE_STN"), Prefixos{{}, excluidos}));
            // Applies to the liquidation alone. Without a wildcard NOT LIKE is a plain inequality,
            // so subfunctions 272 and 274 are left out exactly; 274 is the one despesaTesouro
            // looks for.
            if (ano >= 2025 && lugar == LugarDespesa::Liquidacao)
                outra += QStringLiteral(" AND (%1SUBFUNCAO NOT LIKE '272') AND (%1SUBFUNCAO NOT LIKE '274')")
                             .arg(a);
            return QStringLiteral("((%1 AND (%2FONTE_STN LIKE '_.802%')) OR (%3))").arg(classe, a, outra);
        };
        m.auxiliar = true;
        m.planoAuxiliar = QStringLiteral("'A'");
    }
    return m;
}

// The base table is that of 2022, so the 2023 change of the pension classes is applied even in the
// first year of this layout.
ModeloDespesa despesaTesouro(int ano, int codigo) {
    const ClassesDaLinha c = classesDaLinha(porAno(ano, kDespesaTesouro2022,
                                                   {{2023, kDespesaTesouroMudancas2023},
                                                    {2024, kDespesaTesouroMudancas2024},
                                                    {2025, kDespesaTesouroMudancas2025}}),
                                            codigo, false, "DESP_PREV_TES");
    ModeloDespesa m;
    m.expressaoClasse = kClasseStn;
    m.classe = c.classe;
    m.dotacao = c.dotacao;
    m.comDotacao = true;
    m.auxiliar = false;
    if (ano >= 2025) {
        m.selecao = [](LugarDespesa, const QString& classe, const QString& a, const QString&) {
            // Resource _.804 counts in any subfunction, while a resource outside the pension ones
            // needs subfunction 274. Until 2024 the latter was the one way in. The class condition
            // is repeated in both halves so that neither can match without it.
            return QStringLiteral(
                       "((%1 AND %2FONTE_STN LIKE '_.804%') OR (%1 AND %3 AND (%2SUBFUNCAO = '274')))")
                .arg(classe, a,
                     textoCondicao(a + QStringLiteral("FONTE_STN"),
                                   Prefixos{{}, kRecursosRpps + QStringList{"_.804"}}));
        };
    } else {
        m.selecao = [](LugarDespesa, const QString& classe, const QString& a, const QString&) {
            return classe +
                   QStringLiteral(" AND %1  AND (%2SUBFUNCAO = '274') ")
                       .arg(textoCondicao(a + QStringLiteral("FONTE_STN"), Prefixos{{}, kRecursosRpps}), a);
        };
    }
    return m;
}

QString condicaoAporte(const Anexo4Run& run, int ano, int codigo) {
    const RegraConta& r =
        regraDaLinha(porAno(ano, kAporte2023, {{2024, kAporteMudancas2024}}), codigo, "APORTE");
    const QStringList& contas = run.tipoPlano == u"F" ? r.contasF : r.contasP;
    // Entries with IE '34' are left out for all lines of this section, whichever accounts the plan
    // selects.
    return textoCondicao(QStringLiteral("balco"), Prefixos{contas}) + QStringLiteral(" AND (IE <> '34') ");
}

QString condicaoBens(const Anexo4Run& run, int ano, int codigo) {
    const RegraConta& r =
        regraDaLinha(porAno(ano, kBens2023, {{2024, kBensMudancas2024}, {2025, kBensMudancas2025}}), codigo,
                     "DIREITO_RPPS");
    return condicaoConta(r, run.tipoPlano == u"F");
}

QString condicaoBensAdm(int codigo) {
    return condicaoConta(regraDaLinha(kBensAdm, codigo, "DIREITO_ADM"), false);
}

} // namespace

// Arguments matter by section: ant reaches just the plan's expense, data just the two balance
// sections, and the reserve needs the line code alone. The statement is built anew on each call,
// and a line without a rule is the concern of the builder called.
AnnexStatement filtro2023(const Anexo4Run& run, int ano, int codigoLinha, int tipo, bool ant,
                          const QDate& data) {
    switch (tipo) {
    case kAnexo4Receita:
        return modeloReceita(receita(run, ano, codigoLinha), run);
    case kAnexo4Despesa:
        return modeloDespesa(despesa(run, ano, codigoLinha, ant), run);
    case kAnexo4Aporte:
        return modeloAporte(condicaoAporte(run, ano, codigoLinha), run);
    case kAnexo4Reserva:
        return modeloReserva(codigoLinha);
    case kAnexo4Bens:
        return modeloSaldo(condicaoBens(run, ano, codigoLinha), data);
    case kAnexo4ReceitaAdm:
        return modeloReceita(receitaAdm(), run);
    case kAnexo4DespesaAdm:
        return modeloDespesa(despesaAdm(ano, codigoLinha), run);
    case kAnexo4BensAdm:
        return modeloSaldo(condicaoBensAdm(codigoLinha), data);
    case kAnexo4ReceitaTesouro:
        return modeloReceita(receitaTesouro(ano, codigoLinha), run);
    case kAnexo4DespesaTesouro:
        return modeloDespesa(despesaTesouro(ano, codigoLinha), run);
    }
    // An unknown type is an error here, while the functions below answer it with an empty
    // optional, so a caller can ask them about any section.
    throw std::invalid_argument("annex 4: unknown section type " + std::to_string(tipo));
}

// Uses the same builders as filtro2023, so a detail built from this model follows the conditions
// behind the line's value. A rule changed in the tables reaches both.
std::optional<ModeloDespesa> modeloDespesa2023(const Anexo4Run& run, int ano, int codigoLinha, int tipo,
                                               bool ant) {
    switch (tipo) {
    case kAnexo4Despesa:
        return despesa(run, ano, codigoLinha, ant);
    case kAnexo4DespesaAdm:
        return despesaAdm(ano, codigoLinha);
    case kAnexo4DespesaTesouro:
        return despesaTesouro(ano, codigoLinha);
    }
    return std::nullopt;
}

// Covers the sections read from accounts, with the same condition texts as their statements. No
// date is passed, unlike the balance statements of filtro2023. The reserve has no model here and
// gives an empty optional.
std::optional<ModeloRazao> modeloRazao2023(const Anexo4Run& run, int ano, int codigoLinha, int tipo) {
    switch (tipo) {
    case kAnexo4Aporte:
        return razaoAporte(condicaoAporte(run, ano, codigoLinha));
    case kAnexo4Bens:
        return razaoSaldo(condicaoBens(run, ano, codigoLinha));
    case kAnexo4BensAdm:
        return razaoSaldo(condicaoBensAdm(codigoLinha));
    }
    return std::nullopt;
}

std::optional<ModeloReceita> modeloReceita2023(const Anexo4Run& run, int ano, int codigoLinha, int tipo) {
    switch (tipo) {
    case kAnexo4Receita:
        return receita(run, ano, codigoLinha);
    case kAnexo4ReceitaAdm:
        return receitaAdm();
    case kAnexo4ReceitaTesouro:
        return receitaTesouro(ano, codigoLinha);
    }
    return std::nullopt;
}

} // namespace zuvera::fiscal::rreo::anexo4
