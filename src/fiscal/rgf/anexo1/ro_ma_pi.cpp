/*
 * Supplies the line lists, sum formulas and query filters of three state layouts as named tables,
 * which regrasROMAPI builds once and hands out. Line codes tie the tables together: the code a
 * line gets here is the one the formulas add and the filter functions test. A filter call goes
 * from the builder's lambda to getFiltroRO or getFiltroMAPI, which choose by line, version and
 * pass (atual, or the previous exercise). The chosen condition goes into a liquidation statement
 * through comFiltro or comCondicao, or a revenue statement from receita takes its place, and
 * declaracao receives the result.
 */
#include "fiscal/rgf/anexo1/consultas.h"
#include "fiscal/rgf/anexo1/estaduais.h"
#include "fiscal/rgf/anexo1/regras.h"

// The RO, MA and PI state layouts of RGF annex 1: the national lines with
// the state's deductions among the expenses not computed. RO's income tax
// withheld, family-health programme and indemnities are switched on by
// PARAMSTN; MA deducts the income tax withheld read from revenue; PI its
// health programmes by the account links of its settings packet. The
// packets' conditions reach here validated by the module (account prefixes
// only).
namespace zuvera::fiscal::rgf {

using namespace regras;

namespace {

// Latin-1 is enough because the items are plain account codes; descriptions with accents go
// through fromUtf8 instead, as in sql.
QStringList l(std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens)
        r.append(QString::fromLatin1(i));
    return r;
}

// An expense line whose figure is queried, so its code must be one the state's filter function can
// answer. n1 and n2 are its first two level numbers; the deductions below pass 2 as n1.
LinhaRgf1 sql(int codigo, int n1, int n2, const char* descricao) {
    return {{n1, n2, 0, codigo, QString::fromUtf8(descricao), kFiltroSql, QStringLiteral("1")},
            kSecaoDespesa};
}

// The net line has no query: its figure comes from the formula stored under the same code, "1+11-"
// at 17 for MA and PI and at 19 for RO. Moving the line means moving that formula's key too.
LinhaRgf1 liquida(int codigo) {
    return {{3, 0, 0, codigo, QStringLiteral("DESPESA LÍQUIDA COM PESSOAL (III) = (I-II)"), kFiltroSoma,
             QStringLiteral("2")},
            kSecaoDespesa};
}

// The national lines of the exercise up to a code, and its month row and
// RCL block renumbered from a first code.
QList<LinhaRgf1> nacionaisAte(int ano, int ultimo) {
    // Stops at the month row, so nothing of the RCL block gets in. Larger codes are skipped one by
    // one rather than ending the loop, so the national list need not be in code order.
    QList<LinhaRgf1> r;
    for (const LineDef& d : linhasNacionaisDe(ano)) {
        if (d.filtro == kFiltroMes)
            break;
        if (d.codigo <= ultimo)
            r.append({d, kSecaoDespesa});
    }
    return r;
}

// The month row switches the copying on and keeps its own code and the expense section. Of the
// rows after it, those with codes up to 24 are taken into the RCL section.
QList<LinhaRgf1> blocoRcl(int ano, int primeiro) {
    QList<LinhaRgf1> r;
    bool rcl = false;
    for (LineDef d : linhasNacionaisDe(ano)) {
        if (d.filtro == kFiltroMes) {
            rcl = true;
            r.append({d, kSecaoDespesa});
            continue;
        }
        if (!rcl || d.codigo > 24)
            continue;
        // National code 17 lands on primeiro and the rest keep their distance: with primeiro 20,
        // 17 becomes 20 and 24 becomes 27; with 18, 24 becomes 25. The loop variable is a copy, so
        // the national list stays unchanged.
        d.codigo = d.codigo - 17 + primeiro;
        r.append({d, kSecaoRcl});
    }
    return r;
}

const char* const kMa16 = "    Decisão PL –OXB nº 15/2004";
const char* const kPi16 = "    Programas com Saúde(Acordão 1.153/2014 OXB-PI)";
const char* const kInativos = "    Inativos e Pensionistas com Recursos Vinculados";

QList<LinhaRgf1> linhas2019MAPI(const char* descricao16) {
    return nacionaisAte(2019, 15) + QList<LinhaRgf1>{sql(16, 2, 5, descricao16), liquida(17)} +
           blocoRcl(2019, 18);
}

// Codes 15 to 19 are fixed, while the second level counts up from primeiroNivel: 5 gives 5, 6, 7
// and 8. getFiltroRO tests 16, 17 and 18 as the switched deductions.
QList<LinhaRgf1> deducoesRO(int primeiroNivel) {
    return {sql(15, 2, primeiroNivel, kInativos),
            sql(16, 2, primeiroNivel + 1, "    IRRF Pessoal ativo(Parecer Prévio nº056/2002/OXB-RO)"),
            sql(17, 2, primeiroNivel + 2, "    PACS/PSF (Parecer Prévio nº177/2003/OXB-RO)"),
            sql(18, 2, primeiroNivel + 3,
                "    Verbas Indenizadoras (Subs, abono, férias, licençam 1/3 de férias)"),
            liquida(19)};
}

QList<LinhaRgf1> linhas2019RO() {
    return nacionaisAte(2019, 14) + deducoesRO(5) + blocoRcl(2019, 20);
}

QList<LinhaRgf1> linhas2020RO() {
    QList<LinhaRgf1> r;
    for (const LinhaRgf1& x : nacionaisAte(2020, 14)) {
        r.append(x);
        if (x.linha.codigo == 10)
            r.append({{1, 4, 0, 28, QStringLiteral("    Despesa com Pessoal não Executada Orçamentariamente"),
                       kFiltroManual, QStringLiteral("1")},
                      kSecaoDespesa});
    }
    return r + deducoesRO(5) + blocoRcl(2020, 20);
}

QList<LinhaRgf1> linhas2020MAPI(const char* descricao16) {
    return nacionaisAte(2020, 14) +
           QList<LinhaRgf1>{sql(15, 2, 4, kInativos), sql(16, 2, 5, descricao16), liquida(17)} +
           blocoRcl(2020, 18);
}

QList<SumDef> somas(std::initializer_list<std::pair<int, const char*>> formulas) {
    QList<SumDef> r;
    for (const auto& [codigo, formula] : formulas)
        r.append({codigo, QString::fromLatin1(formula)});
    return r;
}

// ---------------------------------------------------------------------------
// Statements

QString embrulha(const QString& condicao) {
    // The parentheses keep an OR inside the condition from escaping the AND that joins it to the
    // statement. The condition must not be empty, as "AND ()" is not valid SQL.
    return QStringLiteral(" AND (") + condicao + QStringLiteral(") ");
}

// A prefix meant to match no account. A switched-off line still runs a statement of the usual
// shape, which then brings only the "RE" row with 0.
const QString kNenhumaReceita = QStringLiteral(" AND (Y.CODRE LIKE '-1%') ");
// Takes the accounts starting with 9 except those under 999, 95 and 97: 9113 passes, 9513 does
// not. It tests Y, the deduction entry itself; callers add the condition on X, the account the
// entry points to.
const QString kDeducoes =
    QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE "
                   "'95%') AND (Y.CODRE NOT LIKE '97%')  ");

// The month's receipts of the revenue accounts plus the deduction entries
// pointing to them; its "RE" row is 0.
QString receita(const AnexoRgf1Run& run, const QString& r1, const QString& r2, const QString& filtroAno) {
    // The run's company condition is written for alias C, but the revenue accounts are Y here. It
    // is placed straight after the join's ON clause, so it has to read as a continuation of it.
    const QString empresa = QString(run.filtroEmpresa).replace(QLatin1String("C."), QLatin1String("Y."));
    // filtroAno is not a year but the comparison operator put before :MES_REFERENCIA; "<=" would
    // keep the months up to the reference month. Months come out as two-digit text, "04" for
    // April. r2 must bring its own trailing space, since the text after it starts directly with
    // AND, while r1 is followed by a space.
    return QStringLiteral(
               "WITH RECURSIVE PREVISAO_RECEITA AS (SELECT right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS "
               "MES, SUM(Z.VAREC) AS VALOR FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA ") +
           empresa + QStringLiteral("WHERE Y.EXTRA = 'N' ") + r1 +
           QStringLiteral(" AND EXTRACT(MONTH FROM Z.DTLAN) ") + filtroAno +
           QStringLiteral(
               " :MES_REFERENCIA GROUP BY 1 UNION ALL SELECT right('00'||EXTRACT(MONTH FROM Z.DTLAN),2) AS "
               "MES, SUM(Z.VAREC) as VALOR FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN "
               "RECDIS X ON X.FICHA = Z.FICHADEDUZ ") +
           empresa + QStringLiteral("WHERE Y.EXTRA = 'N' ") + r2 +
           QStringLiteral("AND EXTRACT(MONTH FROM Z.DTLAN) ") + filtroAno +
           QStringLiteral(
               " :MES_REFERENCIA  GROUP BY 1  UNION ALL SELECT 'RE' AS MES, 0 as VALOR FROM CADCLI Y ) "
               "SELECT MES, SUM(VALOR) AS VALORMES FROM PREVISAO_RECEITA GROUP BY 1 ");
}

// The "RE" rewrites of each state: RO also reads the rest of the sub-query's
// allocation conditions on its own allocation Y and always takes EXTRA 'S'.
FormaConsulta formaEstado(int ano, bool ro) {
    // Only two base forms are used: years up to 2019 take that of 2019, later ones that of 2020.
    FormaConsulta f = forma(ano <= 2019 ? 2019 : 2020);
    f.embrulhaSoPreenchido = false;
    f.excluiAnoAnterior = false;
    // Each pair is an alias as the conditions write it and the alias it becomes in that part of
    // the statement.
    f.liquidadas = {{"B.", "Z."}, {"C.FONTE_STN", "Z.FONTE_STN"}, {"C.EMPRESA in", "Y.EMPRESA in"}};
    f.empenhadas = {{"B.", "A."}, {"C.FONTE_STN", "A.FONTE_STN"}};
    // The general "C." pair comes after the specific ones, so that, applied in list order,
    // C.FONTE_STN has already become Z.FONTE_STN and is not turned into Y. It is what carries a
    // condition such as C.FONCODIGO over to Y.
    if (ro)
        f.liquidadas.append(std::pair<const char*, const char*>("C.", "Y."));
    f.extraFixo = ro || ano <= 2019;
    return f;
}

QString apuracao2019(int linha) {
    return linha == 14 ? QStringLiteral(" AND B.DT_APURACAO < :DATA_APURACAO ") : QString();
}

// A line of a shared filter of 2020 (or of the year given).
DeclaracaoRgf1 comFiltro(const AnexoRgf1Run& run, const FormaConsulta& f, int anoFiltro, int filtro,
                         bool atual, const QString& filtroAno, const QString& mes) {
    const FiltroComum comum = TdmMontaAnexoRgf1::filtrosComuns(run, anoFiltro, filtro, atual);
    // A shared filter that brings its own company condition replaces the run's, even with an empty
    // one, since only its presence is tested.
    const QString empresa = comum.filtroEmpresa ? *comum.filtroEmpresa : run.filtroEmpresa;
    return declaracao(run, PartesLiquidacoes{f, embrulha(comum.comum), filtroAno, empresa, comum.apuracao},
                      mes);
}

DeclaracaoRgf1 comCondicao(const AnexoRgf1Run& run, const FormaConsulta& f, const QString& condicao,
                           const QString& filtroAno, const QString& mes, const QString& apuracao = {}) {
    return declaracao(run, PartesLiquidacoes{f, embrulha(condicao), filtroAno, run.filtroEmpresa, apuracao},
                      mes);
}

// In a LIKE pattern each underscore stands for one character, so 3.3.__.34 takes 3.3.90.34. In
// 3.3.90.92.34 the 34 sits one level lower, which is why it is listed separately.
QString terceirizacaoMA() {
    return elementos(l({"3.3.__.34", "3.1.__.34", "3.3.90.92.34"}));
}

QString programasPI(const AnexoRgf1Run& run, bool atual) {
    return (atual ? run.filtroPiNovo : run.filtroPiAntigo) +
           QStringLiteral(" AND (COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1%') ");
}

// An expense deduction measured from receipts: a whole revenue statement is handed to declaracao
// instead of the parts of a liquidation one. The pass does not change the accounts read.
DeclaracaoRgf1 irrfMA(const AnexoRgf1Run& run, const QString& filtroAno, const QString& mes) {
    return declaracao(run,
                      receita(run, QStringLiteral(" AND (Y.CODRE LIKE '1113.03%') "),
                              kDeducoes + QStringLiteral("AND (X.CODRE LIKE '1113.03%%') "), filtroAno),
                      mes);
}

DeclaracaoRgf1 getFiltroMAPI(bool pi, int ano, const AnexoRgf1Run& run, int linha, bool atual,
                             const QString& filtroAno, const QString& mes) {
    const FormaConsulta f = formaEstado(ano, false);
    if (linha == 16)
        return pi ? comCondicao(run, f, programasPI(run, atual), filtroAno, mes)
                  : irrfMA(run, filtroAno, mes);
    if (linha == 10 && ano <= 2019)
        return comCondicao(run, f, terceirizacaoMA(), filtroAno, mes);
    if (ano <= 2019)
        return comCondicao(run, f, condicaoNacional2019(run, linha, atual), filtroAno, mes,
                           apuracao2019(linha));
    return comFiltro(run, f, 2020, filtroNacional(linha), atual, filtroAno, mes);
}

// RO's three switched deductions.
DeclaracaoRgf1 deducaoRO(const AnexoRgf1Run& run, const FormaConsulta& f, int linha, bool atual, bool ligada,
                         const QString& filtroAno, const QString& mes) {
    // Switched off, the line still returns a valid declaration that finds nothing, so callers need
    // no special case.
    if (linha == 16) {
        if (!ligada)
            return declaracao(run, receita(run, kNenhumaReceita, kNenhumaReceita, filtroAno), mes);
        return declaracao(run,
                          receita(run, QStringLiteral(" AND (Y.CODRE LIKE '1113.03.1%') "),
                                  kDeducoes + QStringLiteral("AND (X.CODRE LIKE '1113.03.1%') "), filtroAno),
                          mes);
    }
    if (linha == 17) {
        if (!ligada)
            return comCondicao(run, f, QStringLiteral("  (B.CATEC LIKE '-1%') "), filtroAno, mes);
        // The previous exercise of 2019 reads the links of its own packet.
        const bool pacote2018 = run.ano == 2019 && !atual;
        // "R" measures the programme by its receipts; any other value measures it by the expenses
        // of class 3.1.
        if (run.pacsReDesp == u"R") {
            if (pacote2018)
                return declaracao(
                    run,
                    receita(
                        run,
                        QStringLiteral("AND ") +
                            QString(run.filtroPacs2018).replace(QLatin1String("C."), QLatin1String("Y.")),
                        kDeducoes + QStringLiteral("AND ") +
                            QString(run.filtroPacs2018).replace(QLatin1String("C."), QLatin1String("X.")) +
                            u' ',
                        filtroAno),
                    mes);
            return declaracao(
                run,
                receita(
                    run,
                    QStringLiteral(" AND (Y.FONCODIGO IN ('07','27','28')) AND (Y.FONRO IN (9, 10, 11)) "),
                    kDeducoes +
                        QStringLiteral("AND (X.FONCODIGO IN ('07','27','28')) AND (X.FONRO IN (9, 10, 11)) "),
                    filtroAno),
                mes);
        }
        if (pacote2018)
            return comCondicao(run, f, run.filtroPacs2018 + QStringLiteral(" AND (B.CATEC LIKE '3.1%') "),
                               filtroAno, mes);
        // The C. conditions rely on the extra pair that formaEstado adds for RO, which rewrites
        // them to Y in the liquidated part.
        return comCondicao(
            run, f,
            QStringLiteral(" (C.FONCODIGO IN ('07','27','28')) AND (C.FONRO IN (9, 10, 11))  AND "
                           "(B.CATEC LIKE '3.1%') "),
            filtroAno, mes);
    }
    if (!ligada)
        return comCondicao(run, f, QStringLiteral(" (B.CATEC LIKE '-1%') "), filtroAno, mes);
    QStringList p;
    for (const QString& e : l({"3.1.90.11.42", "3.1.90.11.44", "3.1.90.11.45", "3.1.90.11.47"}))
        p.append(elementoProprio(e));
    return comCondicao(run, f, ou(p), filtroAno, mes);
}

// Only an exact "S" switches a deduction on; blank or lower-case text counts as off. Lines other
// than 16 and 17 read the verbas flag.
bool ligada(const AnexoRgf1Run& run, int linha) {
    const QString& flag = linha == 16 ? run.irrf : linha == 17 ? run.pacs : run.verbas;
    return flag == u"S";
}

DeclaracaoRgf1 getFiltroRO(int versao, const AnexoRgf1Run& run, int linha, bool atual,
                           const QString& filtroAno, const QString& mes) {
    // versao is the rule set bound by the builder (2019, 2020 or 2021), not the exercise of the
    // run; where the exercise matters, run.ano is read.
    const FormaConsulta f = formaEstado(versao, true);
    if (linha >= 16 && linha <= 18) {
        // From 2021 the switched deductions count only the previous exercise's months.
        const bool liga = ligada(run, linha) && !(versao >= 2021 && atual);
        return deducaoRO(run, f, linha, atual, liga, filtroAno, mes);
    }
    if (versao == 2019) {
        switch (linha) {
        case 3:
            if (atual) {
                // Starts from the shared list and removes five elements for the current exercise
                // only; the previous pass leaves the switch and takes the national condition.
                QStringList venc = VENC();
                for (const char* x :
                     {"3.1.90.92.98", "3.1.90.94.98", "3.1.91.92.04", "3.1.91.92.98", "3.1.91.94.98"})
                    venc.removeAll(QString::fromLatin1(x));
                return comCondicao(run, f, elementos(venc), filtroAno, mes);
            }
            break;
        case 4:
            // Takes the first ten entries by position, so reordering OBRIG or inserting near its
            // start changes this line.
            if (atual)
                return comCondicao(run, f, elementos(OBRIG().mid(0, 10)), filtroAno, mes);
            break;
        case 10:
            return comCondicao(run, f, elementos(l({"3.3.__.34", "3.1.__.34"})), filtroAno, mes);
        default:
            break;
        }
        return comCondicao(run, f, condicaoNacional2019(run, linha, atual), filtroAno, mes,
                           apuracao2019(linha));
    }
    switch (linha) {
    case 4:
        // Here the shortened list serves the previous exercise, the reverse of the 2019 rules; the
        // current one falls through to the shared filter.
        if (!atual)
            return comCondicao(run, f, elementos(OBRIG().mid(0, 10)), filtroAno, mes);
        break;
    case 10:
        return comCondicao(run, f,
                           QStringLiteral(" ((COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.3.__.34%') OR "
                                          "(COALESCE(B.CATEC_STN, B.CATEC) LIKE '3.1.__.34%')) "),
                           filtroAno, mes);
    case 15:
        // Exercises 2021 and 2022 use the 2021 text of shared filter 11; others, such as 2020 or
        // 2023, use that of 2020.
        return comFiltro(run, f, run.ano == 2021 || run.ano == 2022 ? 2021 : 2020, 11, atual, filtroAno, mes);
    default:
        break;
    }
    return comFiltro(run, f, 2020, filtroNacional(linha), atual, filtroAno, mes);
}

// Binds a version to a filter function. The lambda captures the pointer and the number by value,
// so it stays valid after this call returns.
BuilderFiltro builder(DeclaracaoRgf1 (*f)(int, const AnexoRgf1Run&, int, bool, const QString&,
                                          const QString&),
                      int versao) {
    return [f, versao](const AnexoRgf1Run& run, int linha, bool atual, const QString& op,
                       const QString& mes) { return f(versao, run, linha, atual, op, mes); };
}

// Fixes the state flag so that the function has the signature builder expects; pi does the same
// with true.
DeclaracaoRgf1 ma(int ano, const AnexoRgf1Run& run, int linha, bool atual, const QString& op,
                  const QString& mes) {
    return getFiltroMAPI(false, ano, run, linha, atual, op, mes);
}

DeclaracaoRgf1 pi(int ano, const AnexoRgf1Run& run, int linha, bool atual, const QString& op,
                  const QString& mes) {
    return getFiltroMAPI(true, ano, run, linha, atual, op, mes);
}

} // namespace

const RegrasEstaduais& regrasROMAPI() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. C++ guarantees that a local static is initialized once, even with concurrent first
    // calls.
    static const RegrasEstaduais regras = [] {
        RegrasEstaduais r;
        r.linhas = {
            {QStringLiteral("SetLinhasRelatorio2019RO"), [](const AnexoRgf1Run&) { return linhas2019RO(); }},
            {QStringLiteral("SetLinhasRelatorio2020RO"), [](const AnexoRgf1Run&) { return linhas2020RO(); }},
            {QStringLiteral("SetLinhasRelatorio2019MA"),
             [](const AnexoRgf1Run&) { return linhas2019MAPI(kMa16); }},
            {QStringLiteral("SetLinhasRelatorio2020MA"),
             [](const AnexoRgf1Run&) { return linhas2020MAPI(kMa16); }},
            {QStringLiteral("SetLinhasRelatorio2019PI"),
             [](const AnexoRgf1Run&) { return linhas2019MAPI(kPi16); }},
            {QStringLiteral("SetLinhasRelatorio2020PI"),
             [](const AnexoRgf1Run&) { return linhas2020MAPI(kPi16); }},
        };
        const auto maPi =
            somas({{2, "3+4+5+"}, {6, "7+8+9+"}, {1, "2+6+10+"}, {11, "12+13+14+15+16+"}, {17, "1+11-"}});
        r.somas = {
            {QStringLiteral("SetSomaLinhas2019RO"), somas({{2, "3+4+5+"},
                                                           {6, "7+8+9+"},
                                                           {1, "2+6+10+"},
                                                           {11, "12+13+14+15+16+17+18+"},
                                                           {19, "1+11-"}})},
            {QStringLiteral("SetSomaLinhas2021RO"), somas({{2, "3+4+5+"},
                                                           {6, "7+8+9+"},
                                                           {1, "2+6+10+"},
                                                           {11, "12+13+14+15+16+17+18+28+"},
                                                           {19, "1+11-"}})},
            {QStringLiteral("SetSomaLinhas2019MA"), maPi},
            {QStringLiteral("SetSomaLinhas2019PI"), maPi},
        };
        r.filtros = {
            {QStringLiteral("GetFiltro2019RO"), builder(getFiltroRO, 2019)},
            {QStringLiteral("GetFiltro2020RO"), builder(getFiltroRO, 2020)},
            {QStringLiteral("GetFiltro2021RO"), builder(getFiltroRO, 2021)},
            {QStringLiteral("GetFiltro2019MA"), builder(ma, 2019)},
            {QStringLiteral("GetFiltro2020MA"), builder(ma, 2020)},
            {QStringLiteral("GetFiltro2019PI"), builder(pi, 2019)},
            {QStringLiteral("GetFiltro2020PI"), builder(pi, 2020)},
        };
        return r;
    }();
    return regras;
}

} // namespace zuvera::fiscal::rgf
