/*
 * Turns an annex line, a pass and a month comparison into SQL text with its bound values.
 * GetFiltro picks a builder by name, first among the state layouts, then in the national map. A
 * national builder gets the line's condition from condicao2019 or from the shared filter whose
 * number filtroDaLinha gives, and liquidacoes joins parteMeses and parteRe around it. Both parts
 * use the same condition text, so forma says how its table aliases change for the "RE" row. Pieces
 * are largely glued as they stand, so their leading and trailing blanks matter.
 */
#include "fiscal/rgf/anexo1/consultas.h"

#include "fiscal/rgf/anexo1/estaduais.h"
#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"
#include "fiscal/rgf/anexo1/regras.h"

#include <functional>
#include <map>

// The statements of the queried lines of RGF annex 1: the settlements of a
// pass's months by month, one "RE" row with the unpaid commitments of the
// year FILTRO_RESTOS names less their settlements in that year, and the
// ledger statement of the expense not executed through the budget. The
// month, the entity, the year of the unpaid commitments and the
// settlement-date bound are bound; the conditions are program constants.
namespace zuvera::fiscal::rgf {

using namespace regras;

// Each group of years has one static object, so the reference returned stays valid for the whole
// run of the program. The pairs differ in where a column is read: a test on C.FONTE_STN goes to
// the budget line in 2020 (Y, or C left as it is) but to the commitment itself in 2021 (Z or A). A
// condition that starts using another column of C needs a look at these pairs, or the sub-query
// will reach out to the outer C.
const FormaConsulta& forma(int ano) {
    // The entity-kind condition of line 15 reads the settlements' own
    // budget line: left on C it would reach out of the sub-query into an
    // aggregate, which the database refuses.
    static const FormaConsulta f2019{
        true,
        false,
        false,
        {{"B.", "Z."}, {"C.FONTE_STN", "Z.FONTE_STN"}, {"C.EMPRESA in", "Y.EMPRESA in"}},
        {{"B.", "A."}, {"C.FONTE_STN", "A.FONTE_STN"}}};
    // The commitments' half still joins DESDIS as C, so C.FONTE_STN needs no pair there.
    static const FormaConsulta f2020{
        false, false, false, {{"B.", "Z."}, {"C.FONTE_STN", "Y.FONTE_STN"}}, {{"B.", "A."}}};
    static const FormaConsulta f2021{false,
                                     true,
                                     false,
                                     {{"B.", "Z."}, {"C.FONTE_STN", "Z.FONTE_STN"}},
                                     {{"B.", "A."}, {"C.FONTE_STN", "A.FONTE_STN"}}};
    static const FormaConsulta f2022{
        false,
        true,
        true,
        {{"B.", "Z."},
         {"C.FONTE_STN", "Z.FONTE_STN"},
         {"C.COMPFR_STN", "Z.COMPFR_STN"},
         {"C.EMPRESA", "Y.EMPRESA"}},
        {{"B.", "A."}, {"C.FONTE_STN", "A.FONTE_STN"}, {"C.COMPFR_STN", "A.COMPFR_STN"}},
        true,
        false};
    // The whole prefix "C." moves to Y here, so a condition may use further budget-line columns
    // without a new pair.
    static const FormaConsulta f2024{false,          true, true, {{"B.", "Z."}, {"C.", "Y."}},
                                     {{"B.", "A."}}, true, true};
    if (ano <= 2019)
        return f2019;
    if (ano == 2020)
        return f2020;
    if (ano == 2021)
        return f2021;
    if (ano <= 2023)
        return f2022;
    // Years after 2025 end here too.
    return f2024;
}

namespace {

// The line's condition of 2019, by line and pass (own element: the
// commitment's own classification only).
QString condicao2019(const AnexoRgf1Run& run, int linha, bool atual) {
    const auto el = [](const char* p) { return elemento(QString::fromLatin1(p)); };
    const auto pr = [](const char* p) { return elementoProprio(QString::fromLatin1(p)); };
    switch (linha) {
    case 3:
        if (atual)
            return elementos(VENC());
        return e({ou({pr("3.1.__.04"),    pr("3.1.__.07"),    pr("3.1.__.08"),    pr("3.1.__.11"),
                      pr("3.1.90.12"),    pr("3.1.__.16"),    pr("3.1.90.17"),    pr("3.1.__.67"),
                      pr("3.1.__.96"),    pr("3.1.__.99"),    el("3.1.__.91.01"), el("3.1.__.91.02"),
                      el("3.1.__.91.08"), el("3.1.__.91.11"), el("3.1.__.91.14"), el("3.1.__.91.17"),
                      el("3.1.__.91.20"), el("3.1.__.91.25"), el("3.1.__.91.26"), el("3.1.__.91.27"),
                      el("3.1.__.91.97"), el("3.1.__.91.99"), el("3.1.__.94.01"), el("3.1.__.94.02"),
                      el("3.1.__.94.14"), el("3.1.__.94.15"), el("3.1.__.94.99"), el("3.1.71.70"),
                      el("3.1.__.92")}),
                  naoElemento(QStringLiteral("3.1.__.92.01")), naoElemento(QStringLiteral("3.1.__.92.03")),
                  naoElemento(QStringLiteral("3.1.__.92.05")), naoElemento(QStringLiteral("3.1.__.92.13")),
                  naoElemento(QStringLiteral("3.1.__.92.59"))});
    case 4:
        if (atual)
            return elementos(OBRIG());
        return ou({pr("3.1.__.13"), el("3.1.__.91.5"), el("3.1.__.92.13"), el("3.1.__.94.51")});
    case 5:
        if (atual)
            return elementos(BENEFmais());
        return ou({el("3.1.__.05.01"), el("3.1.__.05.03"), el("3.1.__.05.04"), el("3.1.__.05.09"),
                   el("3.1.__.05.99"), pr("3.1.__.09"), el("3.1.__.92.05")});
    case 7:
        if (atual)
            return elementos(APOS());
        return ou({pr("3.1.__.01"), el("3.1.__.91.09"), el("3.1.__.91.12"), el("3.1.__.91.15"),
                   el("3.1.__.91.18"), el("3.1.__.91.23"), el("3.1.__.91.24"), el("3.1.__.91.28"),
                   el("3.1.__.91.29"), el("3.1.__.92.01"), el("3.1.__.92.03"), el("3.1.__.94.03"),
                   el("3.1.__.94.04")});
    case 8:
        if (atual)
            return elementos(PENS());
        return ou({pr("3.1.__.03"), el("3.1.__.91.10"), el("3.1.__.91.13"), el("3.1.__.91.16"),
                   el("3.1.__.91.19"), el("3.1.__.91.3"), el("3.1.__.92.59"), el("3.1.__.94.06"),
                   el("3.1.__.94.13")});
    case 9:
        if (atual)
            return elementos(OUTBEN());
        return ou({el("3.1.__.05.05"), el("3.1.__.05.06"), el("3.1.__.05.07"), el("3.1.__.05.08")});
    case 10:
        return elementos(TERC());
    case 12:
        return el("3.1.__.94");
    case 13:
        return el("3.1.__.91");
    case 14:
        return el("3.1.__.92");
    case 15:
        if (atual)
            return e({ou({el("3.1.90.01"), el("3.1.90.03"), el("3.1.90.05")}),
                      fontes({QStringLiteral("_.410"), QStringLiteral("_.420")})});
        // Outside the current pass the line counts only for these entity kinds, and only on budget
        // lines of entities of TIPO 8.
        if (run.tipoEntidade == u"C" || run.tipoEntidade == u"E" ||
            (run.tipoEntidade == u"UG" && run.tipoUG == u"8"))
            return e({ou({pr("3.1.__.01"), pr("3.1.__.03"), pr("3.1.__.09"), pr("3.1.__.05")}),
                      QStringLiteral("C.EMPRESA in (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO = 8)")});
        return QStringLiteral("B.CATEC LIKE '-1' ");
    default:
        return {};
    }
}

// The national line to shared filter number.
int filtroDaLinha(int linha) {
    static const std::map<int, int> mapa = {{3, 1},   {4, 2},   {5, 3},   {7, 4},  {8, 5},
                                            {9, 6},   {10, 7},  {12, 8},  {13, 9}, {14, 10},
                                            {15, 11}, {26, 12}, {27, 13}, {28, 14}};
    const auto it = mapa.find(linha);
    return it == mapa.end() ? 0 : it->second;
}

} // namespace

// Sums credit less debit by month. filtroAno is the comparison operator set between the month and
// :MES_REFERENCIA: with "<=" and month 4 the statement covers January to April. The entity
// condition arrives written over C.EMPRESA, but no C is joined here, so it is moved to D; the
// replace works on a copy because it changes the string it is called on.
QString ledger(const FormaConsulta& f, const QString& filtroAno, const QString& empresa) {
    return QStringLiteral(
               "SELECT   right('00'||EXTRACT(MONTH FROM DATAE),2) MES,   "
               "CAST(SUM(CONDIA_OXB.CREDI-CONDIA_OXB.DEBIT) AS NUMERIC(14,2)) AS VALORMES  FROM "
               "CONDIA_OXB  INNER JOIN CONPLA_OXB ON CONPLA_OXB.BALCO = CONDIA_OXB.BALCO  INNER JOIN "
               "TABEMPRESA D ON D.EMPRESA = CONDIA_OXB.UG  WHERE CONDIA_OXB.BALCO LIKE '86331%' AND "
               "EXTRACT(MONTH FROM DATAE) ") +
           filtroAno + QStringLiteral(" :MES_REFERENCIA ") +
           (f.ledgerComIE ? QStringLiteral(" AND IE >= 4 AND IE <= 32 ") : QString()) +
           QString(empresa).replace(QLatin1String("C.EMPRESA"), QLatin1String("D.EMPRESA")) +
           QStringLiteral(" GROUP BY 1 ");
}

// The month comes out as two characters: 3 becomes '003' and then '03', so text order is month
// order. condicao must bring its own leading AND and end in a blank, because "AND EXTRACT" follows
// it directly; empresa, or apuracao when filled, must end in a blank before GROUP BY.
// mesReferencia goes in as SQL text, by default the name of the bound value.
QString parteMeses(const QString& condicao, const QString& filtroAno, const QString& empresa,
                   const QString& apuracao, const QString& valorMes, const QString& mesReferencia) {
    return QStringLiteral("SELECT right('00'||EXTRACT(MONTH FROM A.DATAE),2) MES, ") + valorMes +
           QStringLiteral(
               " VALORMES FROM VIEWLIQ A INNER JOIN DESPES B ON B.PKEMP = A.PKEMP INNER "
               "JOIN DESDIS C ON C.FICHA = B.FICHA INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA "
               "WHERE C.EXTRA = 'N' ") +
           condicao + QStringLiteral("AND EXTRACT(MONTH FROM A.DATAE) ") + filtroAno + u' ' + mesReferencia +
           u' ' + empresa + apuracao + QStringLiteral("GROUP BY 1 ");
}

// Derives both halves of the row from the month part's texts. B.CATEC becomes A.CATEC for the
// commitments and Z.CATEC for the settlements. The default amount A.VADEM stays as it is for the
// commitments, where A is now DESPES, and becomes V.VADEM for the settlements.
PecasRe pecasRe(const FormaConsulta& f, const QString& condicao, const QString& empresa,
                const QString& valor) {
    // The commitment A stands where the settlement's commitment B stood; the
    // subtracted settlements are V, their commitment Z and its line Y.
    return {f.extraFixo ? QStringLiteral("'S'") : QStringLiteral(":EXTRA_RESTOS"),
            troca(condicao, f.empenhadas),
            troca(valor, {{"B.", "A."}}),
            troca(condicao, f.liquidadas),
            troca(valor, {{"A.", "V."}, {"B.", "Z."}, {"C.", "Y."}}),
            QString(empresa).replace(QLatin1String("C."), QLatin1String("Y.")),
            f.excluiAnoAnterior};
}

// One aggregate row: commitments of 1000.00 with settlements of 750.00 give 250.00. Missing
// settlements count as zero through COALESCE, while the commitments' sum has none, so without
// commitments the amount is null. The entity condition is used twice, as given on the outer C and
// moved to Y inside the sub-query.
QString parteRe(const FormaConsulta& f, const QString& condicao, const QString& empresa,
                const QString& valor) {
    const PecasRe p = pecasRe(f, condicao, empresa, valor);
    return QStringLiteral("SELECT 'RE' MES, CAST(SUM(") + p.valorEmpenho +
           QStringLiteral(") AS NUMERIC(14,2)) - "
                          "    (SELECT CAST(COALESCE(SUM(") +
           p.valorLiquidacao +
           QStringLiteral("),0) AS NUMERIC(14,2)) FROM VIEWLIQ V "
                          "     INNER JOIN DESPES Z ON Z.PKEMP = V.PKEMP "
                          "     INNER JOIN DESDIS Y ON Y.FICHA = Z.FICHA "
                          "     INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA "
                          "     WHERE Y.EXTRA = ") +
           p.extra + u' ' + p.condicaoLiquidacao +
           QStringLiteral("     AND EXTRACT(YEAR FROM V.DATAE) = :ANO_RESTOS ") +
           (p.excluiAnoAnterior
                ? QStringLiteral("     AND NOT EXTRACT(YEAR FROM Z.DATAE) = :ANO_RESTOS_ANTERIOR ")
                : QString()) +
           p.empresaLiquidacao +
           QStringLiteral(")      AS VALORMES FROM DESPES A INNER JOIN DESDIS C ON C.FICHA = A.FICHA "
                          "INNER JOIN TABEMPRESA D ON D.EMPRESA = C.EMPRESA WHERE C.EXTRA = ") +
           p.extra + u' ' + p.condicaoEmpenho +
           QStringLiteral("AND EXTRACT(YEAR FROM A.DATAE) = :ANO_RESTOS ") + empresa;
}

// 'RE' sorts after '01' to '12', so the row of unpaid commitments comes last. ORDER BY follows
// empresa directly, which is one more reason for that text to end in a blank.
QString liquidacoes(const FormaConsulta& f, const QString& condicao, const QString& filtroAno,
                    const QString& empresa, const QString& apuracao, const QString& valor) {
    return parteMeses(condicao, filtroAno, empresa, apuracao,
                      QStringLiteral("CAST(SUM(") + valor + QStringLiteral(") AS NUMERIC(14,2))")) +
           QStringLiteral(" UNION ALL ") + parteRe(f, condicao, empresa, valor) +
           QStringLiteral("ORDER BY 1");
}

// The map carries all the run's values, whether or not the text names them, plus the month to
// compare with.
DeclaracaoRgf1 declaracao(const AnexoRgf1Run& run, QString sql, const QString& mesReferencia) {
    QVariantMap params = run.parametros();
    params.insert(QStringLiteral("MES_REFERENCIA"), mesReferencia);
    return AnnexStatement{std::move(sql), params};
}

// The text is written before partes is moved away; the pieces are then shared as const, so copies
// of the statement can hold them without one changing another's.
DeclaracaoRgf1 declaracao(const AnexoRgf1Run& run, PartesLiquidacoes partes, const QString& mesReferencia) {
    DeclaracaoRgf1 d = declaracao(run, partes.sql(), mesReferencia);
    d.partes = std::make_shared<const PartesLiquidacoes>(std::move(partes));
    return d;
}

namespace {

DeclaracaoRgf1 getFiltro2019(const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                             const QString& mesReferencia) {
    const QString w = QStringLiteral(" AND (") + condicao2019(run, linha, atual) + QStringLiteral(") ");
    const QString apuracao = linha == 14 ? QStringLiteral(" AND B.DT_APURACAO < :DATA_APURACAO ") : QString();
    return declaracao(run, PartesLiquidacoes{forma(2019), w, filtroAno, run.filtroEmpresa, apuracao},
                      mesReferencia);
}

// 2020 to 2025: the shared filter of the exercise.
DeclaracaoRgf1 getFiltroComum(const AnexoRgf1Run& run, int ano, int linha, bool atual,
                              const QString& filtroAno, const QString& mesReferencia) {
    const FormaConsulta& f = forma(ano);
    // From 2022 every line starts from the run's entity condition; a shared
    // filter may replace it for its own line.
    QString empresa = ano >= 2022 ? run.filtroEmpresaBkp : run.filtroEmpresa;
    // Asked for before the ledger branch, because its entity condition, when it has one, applies
    // to the ledger too.
    const FiltroComum comum = TdmMontaAnexoRgf1::filtrosComuns(run, ano, filtroDaLinha(linha), atual);
    if (comum.filtroEmpresa)
        empresa = *comum.filtroEmpresa;
    // A ledger statement has no pieces to keep, so its partes stays unset.
    if (f.comLedger && linha == 25)
        return declaracao(run, ledger(f, filtroAno, empresa), mesReferencia);
    QString condicao = comum.comum;
    // The parentheses keep an OR inside the line's condition from swallowing the conditions ANDed
    // around it.
    if (!f.embrulhaSoPreenchido || !condicao.trimmed().isEmpty())
        condicao = QStringLiteral(" AND (") + condicao + QStringLiteral(") ");
    return declaracao(run, PartesLiquidacoes{f, condicao, filtroAno, empresa, comum.apuracao}, mesReferencia);
}

using Builder = std::function<DeclaracaoRgf1(const AnexoRgf1Run&, int, bool, const QString&, const QString&)>;

// Fixes the year by value in the builder, so the name chosen in the map decides the form, not a
// year read from the run.
Builder comum(int ano) {
    return [ano](const AnexoRgf1Run& run, int linha, bool atual, const QString& filtroAno,
                 const QString& mes) { return getFiltroComum(run, ano, linha, atual, filtroAno, mes); };
}

// Built once on first use. 2019 has a builder of its own because its conditions are spelled out in
// this file rather than taken from the shared filters.
const std::map<QString, Builder>& builders() {
    static const std::map<QString, Builder> mapa = {
        {QStringLiteral("GetFiltro2019"), getFiltro2019}, {QStringLiteral("GetFiltro2020"), comum(2020)},
        {QStringLiteral("GetFiltro2021"), comum(2021)},   {QStringLiteral("GetFiltro2022"), comum(2022)},
        {QStringLiteral("GetFiltro2023"), comum(2023)},   {QStringLiteral("GetFiltro2024"), comum(2024)},
        {QStringLiteral("GetFiltro2025"), comum(2025)},
    };
    return mapa;
}

} // namespace

QString condicaoNacional2019(const AnexoRgf1Run& run, int linha, bool atual) {
    return condicao2019(run, linha, atual);
}

int filtroNacional(int linha) {
    return filtroDaLinha(linha);
}

// ANO_RESTOS_ANTERIOR is the year right before: 2022 when anoRestos is 2023. An invalid settlement
// date is bound as null, and since a comparison with null is not true in SQL, a clause on
// DATA_APURACAO then lets no row through.
QVariantMap AnexoRgf1Run::parametros() const {
    const QDate apuracao = TdmMontaAnexoRgf1::dataApuracao(*this);
    return {{QStringLiteral("ENTIDADE"), entidade},
            {QStringLiteral("ANO_RESTOS"), anoRestos},
            {QStringLiteral("ANO_RESTOS_ANTERIOR"), anoRestos - 1},
            {QStringLiteral("EXTRA_RESTOS"), filtroExtra},
            {QStringLiteral("DATA_APURACAO"), apuracao.isValid() ? QVariant(apuracao) : QVariant()}};
}

// A state builder wins over a national one of the same name. A name known to neither gives an
// empty statement, which the caller has to expect.
DeclaracaoRgf1 TdmMontaAnexoRgf1::GetFiltro(const AnexoRgf1Run& run, int codigoLinha, bool filtroAnoAtual,
                                            const QString& filtroAno, const QString& mesReferencia) {
    const QString nome = builderFiltro(run);
    if (const BuilderFiltro estadual = filtroEstadual(nome))
        return estadual(run, codigoLinha, filtroAnoAtual, filtroAno, mesReferencia);
    const auto it = builders().find(nome);
    if (it == builders().end())
        return {};
    return it->second(run, codigoLinha, filtroAnoAtual, filtroAno, mesReferencia);
}

} // namespace zuvera::fiscal::rgf
