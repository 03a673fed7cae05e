/*
 * Turns an annex line code into a ready SQL statement plus the dates to bind to it; no query is
 * run here. Static tables map line codes to conditions written for one table alias. The
 * retornaFiltro functions look the code up, rewrite the alias where a query tests two tables,
 * splice the text into a query and bind dates derived from run.dataFim. Revenue and expense lines
 * pass through shared builders, while carried commitments, surplus, cash and indicator lines use
 * queries written below. Since everything is joined as plain text, aliases, parentheses and the
 * spaces at each seam are part of the contract.
 */
#include "fiscal/rreo/anexo8/regras.h"

#include <map>

// The rules of annex 8's national layout 2021: per computed line, its
// revenue, sheet, carried-commitment or cash condition; every date bound.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// Moves a condition from one table alias to another, so each rule is written once. The match is
// plain, case-sensitive text and replaces every occurrence: "Y.CODRE LIKE '95%' OR Y.CODRE LIKE
// '97%'" with "Y." to "A." becomes "A.CODRE LIKE '95%' OR A.CODRE LIKE '97%'". A quoted value
// holding the alias and its dot would be rewritten too, so conditions must not contain one. The
// text comes in by value, which leaves the caller's condition unchanged for its other use.
QString troca(QString texto, const char* de, const char* para) {
    return texto.replace(QLatin1String(de), QLatin1String(para));
}

// Revenue query for a line whose entries are themselves deductions. M is the condition on alias Y
// for the two inner sums and MA the same condition on alias A for the outer sheet list; both must
// start with AND, because they follow an existing WHERE test. TOTOR and VAREC are multiplied by
// -1, so a receipt stored as -100 is reported as 100. Each inner sum is tied to the sheet being
// grouped, and its COALESCE keeps a sheet without alterations or receipts from turning the totals
// into NULL. RECURSIVE has no effect, as the CTE never refers to itself.
QString receitaInvertida(const QString& M, const QString& MA) {
    return QStringLiteral(
               "WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) * -1 AS VALORINICIAL, "
               "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE "
               "Y.EXTRA = 'N' ") +
           M +
           QStringLiteral(
               " AND Z.DTLAN <= :DATA_FIM AND Y.FICHA = A.FICHA),0) AS ALTERACAO, COALESCE((SELECT "
               "SUM(Z.VAREC) * -1 FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = "
               "'N' ") +
           M +
           QStringLiteral(
               " AND Y.FICHA = A.FICHA AND Z.DTLAN <= :DATA_FIM),0) AS ARRECADACAO_ACUMULADA FROM RECDIS A "
               "WHERE A.EXTRA = 'N' ") +
           MA +
           QStringLiteral(
               "GROUP BY A.FICHA) SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + ALTERACAO) as "
               "VlAtualizado, sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA ");
}

// Carried commitments per sheet, then totalled. F tests DESPES as Y inside the subqueries and FDE
// tests the same table as DE outside; both must be bare, non-empty conditions, since the
// surrounding text supplies the ANDs. The liquidation subquery has no BALCO test of its own, but
// the match on DE.FICHA limits it to the '3211%' sheets chosen outside. Rows with TPEM 'AN' stay
// out of EMPENHADA, while CANCELADA takes negative VADEM whatever the TPEM. Commitments of 100 and
// -30 give EMPENHADA 70 and CANCELADA 30; if the -30 is 'AN', they give 100 and 30.
QString restos2021(const QString& F, const QString& FDE) {
    return QStringLiteral(
               "WITH RECURSIVE PREVISAO_RESTOS AS (SELECT COALESCE(SUM(X.DOTAC),0) AS DOTACAO_INICIAL, "
               "COALESCE(SUM(DE.VADEM), 0) AS DESPESA_EMP_ACUMULADA, COALESCE((SELECT SUM(V.VALOR) FROM "
               "RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = "
               "Y.FICHA WHERE D.BALCO LIKE '3211%' AND ") +
           F +
           QStringLiteral(
               " AND Y.FICHA = DE.FICHA AND V.DTLAN <= :DATA_FIM), 0) as DESPESA_PAGA_ACUMULADA, "
               "COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP INNER "
               "JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
           F +
           QStringLiteral(" AND V.DATAE <= :DATA_FIM AND Y.FICHA = DE.FICHA ),0) AS DESPESA_LIQ_ACUMULADA, "
                          "COALESCE((SELECT SUM(Y.VADEM)*-1 FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = "
                          "Y.FICHA WHERE "
                          "D.BALCO LIKE '3211%' AND ") +
           F +
           QStringLiteral(
               " AND Y.VADEM < 0 AND Y.FICHA = DE.FICHA AND Y.DATAE <= :DATA_FIM), 0) as DESPESA_CANCELADA "
               "from DESPES DE INNER JOIN DESDIS X ON DE.FICHA = X.FICHA WHERE X.BALCO LIKE '3211%' AND ") +
           FDE +
           QStringLiteral(
               "AND DE.DATAE <= :DATA_FIM AND COALESCE(DE.TPEM, '') <> 'AN' GROUP BY DE.FICHA) SELECT "
               "SUM(DOTACAO_INICIAL) AS "
               "INICIAL, SUM(DESPESA_EMP_ACUMULADA) AS EMPENHADA, SUM(DESPESA_LIQ_ACUMULADA) AS LIQUIDADA, "
               "SUM(DESPESA_PAGA_ACUMULADA) AS PAGA, SUM(DESPESA_CANCELADA) AS CANCELADA FROM "
               "PREVISAO_RESTOS");
}

// Puts two independent totals in one row: commitments on '3211%' sheets, and the account balance
// as credits minus debits. F tests the account detail (D) inside the subquery and FDE the
// commitments (DE) outside, so both must express the same resource rule. The subquery is not tied
// to the outer rows, so the balance does not change with the commitments found. Both dates are
// compared with <= :INICIO_ANO, which makes that day itself count. Without a GROUP BY the query
// yields one row even when nothing matches.
QString recursos2021(const QString& F, const QString& FDE) {
    return QStringLiteral(
               "WITH RECURSIVE SALDO_CONTA AS ( SELECT COALESCE(SUM(DE.VADEM), 0) AS DESPESA_EMP_ACUMULADA, "
               "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT) FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
               "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= :INICIO_ANO AND ") +
           F +
           QStringLiteral(") , 0) AS SALDO_CONTAS FROM DESPES DE INNER JOIN DESDIS X ON DE.FICHA = X.FICHA "
                          "WHERE X.BALCO "
                          "LIKE '3211%' AND DE.DATAE <= :INICIO_ANO AND ") +
           FDE + QStringLiteral(")SELECT DESPESA_EMP_ACUMULADA, SALDO_CONTAS AS SALDO FROM SALDO_CONTA ");
}

// Account balances up to :INICIO_ANO, credits minus debits, in two columns: FUNDEB from the nine
// sources 112 to 119 and 129, SALARIO_EDUCACAO from source 120. The underscore in '_.112%' stands
// for exactly one character, so 1.112 and 2.112 both count. The inner query reuses the aliases OD
// and D, which hide the outer ones; it is therefore a separate total, not one computed per outer
// row. Credits of 500 and debits of 180 on source 120 give a SALARIO_EDUCACAO of 320.
QString disponibilidade102() {
    return QStringLiteral(
        "WITH RECURSIVE DISPO AS (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS FUNDEB, "
        "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT) FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
        "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= :INICIO_ANO AND (D.FONTE_STN "
        "LIKE '_.120%') ), 0) AS SALARIO_EDUCACAO FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
        "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= :INICIO_ANO AND ((D.FONTE_STN "
        "LIKE '_.112%') OR (D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.114%') OR (D.FONTE_STN "
        "LIKE '_.115%') OR (D.FONTE_STN LIKE '_.116%') OR (D.FONTE_STN LIKE '_.117%') OR (D.FONTE_STN "
        "LIKE '_.118%') OR (D.FONTE_STN LIKE '_.119%') OR (D.FONTE_STN LIKE '_.129%')) ) SELECT * FROM "
        "DISPO ");
}

// Receipts up to :DATA_FIM, in the same two columns as the opening balance. A receipt counts in
// one of two ways: its own sheet R has a listed revenue code and source, or R is a '9%' deduction,
// other than 95 and 97, whose deducted sheet X has them. The LEFT JOIN matters: most of the first
// kind need no X, and an inner join would drop a receipt with no FICHADEDUZ. With X absent its
// tests are not true, so the second way simply fails. Deductions are added with the sign they are
// stored with.
QString ingressos103() {
    return QStringLiteral(
        "WITH RECURSIVE RECURSO AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, COALESCE((SELECT "
        "SUM(A.VAREC) FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS X ON "
        "X.FICHA = A.FICHADEDUZ WHERE ((((R.CODRE LIKE '1718.05.1.1%') OR (R.CODRE LIKE '2418.05%') OR "
        "(R.CODRE LIKE '1321%')) AND (R.FONTE_STN LIKE '_.120%')) OR ((R.CODRE LIKE '9%') AND (R.CODRE "
        "NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%') AND ((X.CODRE LIKE '1718.05.1.1%') OR (X.CODRE "
        "LIKE '2418.05%') OR (X.CODRE LIKE '1321%')) AND (X.FONTE_STN LIKE '_.120%'))) AND (A.DTLAN <= "
        ":DATA_FIM)),0) AS SALARIO_EDUCACAO FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT "
        "JOIN RECDIS X ON X.FICHA = A.FICHADEDUZ WHERE ((((R.CODRE LIKE '1758.01.1.1%') OR (R.CODRE "
        "LIKE '1718.09.1.1%') OR (R.CODRE LIKE '1321%')) AND ((R.FONTE_STN LIKE '_.112%') OR "
        "(R.FONTE_STN LIKE '_.113%') OR (R.FONTE_STN LIKE '_.114%') OR (R.FONTE_STN LIKE '_.115%') OR "
        "(R.FONTE_STN LIKE '_.116%') OR (R.FONTE_STN LIKE '_.117%') OR (R.FONTE_STN LIKE '_.118%') OR "
        "(R.FONTE_STN LIKE '_.119%') OR (R.FONTE_STN LIKE '_.129%'))) OR ((R.CODRE LIKE '9%') AND "
        "(R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%') AND (((X.CODRE LIKE '1758.01.1.1%') OR "
        "(X.CODRE LIKE '1718.09.1.1%') OR (X.CODRE LIKE '1321%')) AND ((X.FONTE_STN LIKE '_.112%') OR "
        "(X.FONTE_STN LIKE '_.113%') OR (X.FONTE_STN LIKE '_.114%') OR (X.FONTE_STN LIKE '_.115%') OR "
        "(X.FONTE_STN LIKE '_.116%') OR (X.FONTE_STN LIKE '_.117%') OR (X.FONTE_STN LIKE '_.118%') OR "
        "(X.FONTE_STN LIKE '_.119%') OR (X.FONTE_STN LIKE '_.129%'))))) AND (R.EXTRA IS NULL OR R.EXTRA "
        "= 'N') AND (A.DTLAN <= :DATA_FIM) )SELECT * FROM RECURSO");
}

// Payments up to :DATA_FIM, split into the same two columns. The resource is read from the detail
// of the account that paid (DE, here DESCON_DETALHE and not DESPES as in other queries), not from
// the expense sheet. The sheet decides only whether the payment belongs: EXTRA 'N' passes, and
// EXTRA 'S' passes when BALCO starts with 3211. A payment on a 2188 sheet marked 'S' is thus left
// out here. The inner query repeats the aliases and is an independent total for source 120.
QString pagamentos104() {
    return QStringLiteral(
        "WITH RECURSIVE PAGAMENTO AS (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) AS "
        "FUNDEB, COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESCON_DETALHE DE ON "
        "DE.CONTAD = R.CONTAD AND DE.CONTA = R.CONTA INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER "
        "JOIN DESDIS F ON F.FICHA = E.FICHA WHERE (DE.FONTE_STN LIKE '_.120%') AND ((F.EXTRA = 'N') OR "
        "(F.BALCO LIKE '3211%' AND F.EXTRA='S' )) AND (R.DTLAN <= :DATA_FIM) ),0) AS SALARIO_EDUCACAO "
        "FROM RATEIO_PAGAMENTO R INNER JOIN DESCON_DETALHE DE ON DE.CONTAD = R.CONTAD AND DE.CONTA = "
        "R.CONTA INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA "
        "WHERE ((DE.FONTE_STN LIKE '_.112%') OR (DE.FONTE_STN LIKE '_.113%') OR (DE.FONTE_STN LIKE "
        "'_.114%') OR (DE.FONTE_STN LIKE '_.115%') OR (DE.FONTE_STN LIKE '_.116%') OR (DE.FONTE_STN "
        "LIKE '_.117%') OR (DE.FONTE_STN LIKE '_.118%') OR (DE.FONTE_STN LIKE '_.119%') OR "
        "(DE.FONTE_STN LIKE '_.129%')) AND (F.EXTRA='N' OR (F.BALCO LIKE '3211%' AND F.EXTRA='S' )) AND "
        "(R.DTLAN <= :DATA_FIM) )SELECT * FROM PAGAMENTO");
}

// Adjustment on '2188%' accounts: receipts, plus bank credits reconciled by :DATA_FIM but booked
// later or not at all, minus payments. Receipts of 500, credits of 40 and payments of 300 give
// 240. The first UNION branch holds the FUNDEB figure and the 'QE' bank credits; the second holds
// 0 and the QE receipts less payments, so the final SUM joins the halves without counting the
// credits twice. FILTRO_INNER_TIPOCONTA is spliced in after RECEIT R and after RATEIO_PAGAMENTO R
// alike, so it can rely on alias R alone, and it must end in a space because "INNER JOIN DESPES"
// follows directly.
QString ajustes106(const Anexo8Run& run) {
    return QStringLiteral(
               "WITH RECURSIVE RETENCOES AS (SELECT (coalesce(( SELECT CAST(SUM(R.VAREC)AS NUMERIC(14,2)) AS "
               "VAREC FROM RECEIT R INNER JOIN RECDIS A ON A.FICHA=R.FICHA ") +
           run.FILTRO_INNER_TIPOCONTA +
           QStringLiteral(" LEFT JOIN EXTRA EE ON EE.EXTRA=A.FICHA_EXTRA AND EE.EMPRESA=A.EMPRESA WHERE ") +
           run.FILTRO_TIPO_CONTA_FU +
           QStringLiteral(
               " AND R.DTLAN<=:DATA_FIM AND COALESCE(EE.BALCO_OXB,R.BALCO_PATRIM) LIKE '2188%'),0) "
               "+COALESCE(( "
               "SELECT CAST(SUM(O.CREDI)AS NUMERIC(14, 2)) FROM ORDCAIBANCO O JOIN DESCON D ON D.CONTA = "
               "O.CONTA WHERE D.TIPO IN ('FU', 'FA') AND ((O.DTCONCILIA <= :DATA_FIM AND "
               "(O.DTCONTABILIZADO>:DATA_FIM OR O.DTCONTABILIZADO IS NULL ))) AND O.CREDI <> 0), 0) "
               "-SUM(COALESCE(R.VALOR, 0))) AS FUNDEB, +COALESCE(( SELECT CAST(SUM(O.CREDI)AS NUMERIC(14, "
               "2)) "
               "FROM ORDCAIBANCO O JOIN DESCON D ON D.CONTA = O.CONTA WHERE (D.TIPO IN ('QE')) AND "
               "((O.DTCONCILIA <= :DATA_FIM AND (O.DTCONTABILIZADO>:DATA_FIM OR O.DTCONTABILIZADO IS NULL "
               "))) "
               "AND O.CREDI <> 0), 0) + cast(0 as numeric(14,2)) as SALARIO_EDUCACAO FROM RATEIO_PAGAMENTO "
               "R ") +
           run.FILTRO_INNER_TIPOCONTA +
           QStringLiteral(
               "INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA INNER JOIN "
               "EXTRA ON EXTRA.EXTRA = F.FICHA_EXTRA AND EXTRA.EMPRESA=F.EMPRESA WHERE ") +
           run.FILTRO_TIPO_CONTA_FU +
           QStringLiteral(" AND (R.DTLAN <= :DATA_FIM) AND (EXTRA.BALCO_OXB LIKE '2188%') UNION ALL SELECT "
                          "0,(coalesce(( "
                          "SELECT CAST(SUM(R.VAREC)AS NUMERIC(14,2)) AS VAREC FROM RECEIT R ") +
           run.FILTRO_INNER_TIPOCONTA +
           QStringLiteral(
               " INNER JOIN RECDIS A ON A.FICHA=R.FICHA LEFT JOIN EXTRA EE ON EE.EXTRA=A.FICHA_EXTRA AND "
               "EE.EMPRESA=A.EMPRESA WHERE ") +
           run.FILTRO_TIPO_CONTA_QE +
           QStringLiteral(
               " AND R.DTLAN<=:DATA_FIM AND COALESCE(EE.BALCO_OXB,R.BALCO_PATRIM) LIKE '2188%'),0) "
               "-SUM(COALESCE(R.VALOR, 0))) AS SALARIO_EDUCACAO FROM RATEIO_PAGAMENTO R ") +
           run.FILTRO_INNER_TIPOCONTA +
           QStringLiteral(
               "INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA INNER JOIN "
               "EXTRA ON EXTRA.EXTRA = F.FICHA_EXTRA AND EXTRA.EMPRESA=F.EMPRESA WHERE ") +
           run.FILTRO_TIPO_CONTA_QE +
           QStringLiteral(" AND (R.DTLAN <= :DATA_FIM) AND (EXTRA.BALCO_OXB LIKE '2188%') )select "
                          "sum(FUNDEB) as FUNDEB, "
                          "sum(SALARIO_EDUCACAO) as SALARIO_EDUCACAO from RETENCOES");
}

// Mirror of ajustes106 for '1138%' accounts, with the signs turned: payments are added, receipts
// are subtracted through (-1)*VAREC, and the bank part sums DEBIT instead of CREDI. Receipts of
// 120, debits of 30 and payments of 200 give -120 + 30 + 200 = 110. For receipts the account comes
// from EXTRA.BALCO_OXB and falls back to the receipt's BALCO_PATRIM, which is why EXTRA is
// left-joined there; payments have no fallback and use an inner join. A change to the shape of one
// of the two queries usually has to be repeated in the other.
QString ajustes107(const Anexo8Run& run) {
    return QStringLiteral("WITH RECURSIVE RETENCOES AS (SELECT (coalesce(( SELECT CAST(SUM((-1)*R.VAREC)AS "
                          "NUMERIC(14,2)) "
                          "AS VAREC FROM RECEIT R INNER JOIN RECDIS A ON A.FICHA=R.FICHA ") +
           run.FILTRO_INNER_TIPOCONTA +
           QStringLiteral(" LEFT JOIN EXTRA EE ON EE.EXTRA=A.FICHA_EXTRA AND EE.EMPRESA=A.EMPRESA WHERE ") +
           run.FILTRO_TIPO_CONTA_FU +
           QStringLiteral(
               " AND R.DTLAN<=:DATA_FIM AND COALESCE(EE.BALCO_OXB,R.BALCO_PATRIM) LIKE '1138%'),0) "
               "+COALESCE(( "
               "SELECT CAST(SUM(O.DEBIT)AS NUMERIC(14, 2)) FROM ORDCAIBANCO O JOIN DESCON D ON D.CONTA = "
               "O.CONTA WHERE D.TIPO IN ('FU', 'FA') AND ((O.DTCONCILIA <= :DATA_FIM AND "
               "(O.DTCONTABILIZADO>:DATA_FIM OR O.DTCONTABILIZADO IS NULL ))) AND O.DEBIT <> 0), 0) "
               "+SUM(COALESCE(R.VALOR, 0))) AS FUNDEB, +COALESCE(( SELECT CAST(SUM(O.DEBIT)AS NUMERIC(14, "
               "2)) "
               "FROM ORDCAIBANCO O JOIN DESCON D ON D.CONTA = O.CONTA WHERE (D.TIPO IN ('QE')) AND "
               "((O.DTCONCILIA <= :DATA_FIM AND (O.DTCONTABILIZADO>:DATA_FIM OR O.DTCONTABILIZADO IS NULL "
               "))) "
               "AND O.DEBIT <> 0), 0) +cast(0 as numeric(14,2)) as SALARIO_EDUCACAO FROM RATEIO_PAGAMENTO "
               "R ") +
           run.FILTRO_INNER_TIPOCONTA +
           QStringLiteral(
               "INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA INNER JOIN "
               "EXTRA ON EXTRA.EXTRA = F.FICHA_EXTRA AND EXTRA.EMPRESA=F.EMPRESA WHERE ") +
           run.FILTRO_TIPO_CONTA_FU +
           QStringLiteral(" AND (R.DTLAN <= :DATA_FIM) AND (EXTRA.BALCO_OXB LIKE '1138%') UNION ALL SELECT "
                          "0,(coalesce(( "
                          "SELECT CAST(SUM((-1)*R.VAREC)AS NUMERIC(14,2)) AS VAREC FROM RECEIT R ") +
           run.FILTRO_INNER_TIPOCONTA +
           QStringLiteral(
               " INNER JOIN RECDIS A ON A.FICHA=R.FICHA LEFT JOIN EXTRA EE ON EE.EXTRA=A.FICHA_EXTRA AND "
               "EE.EMPRESA=A.EMPRESA WHERE ") +
           run.FILTRO_TIPO_CONTA_QE +
           QStringLiteral(
               " AND R.DTLAN<=:DATA_FIM AND COALESCE(EE.BALCO_OXB,R.BALCO_PATRIM) LIKE '1138%'),0) "
               "+SUM(COALESCE(R.VALOR, 0))) AS SALARIO_EDUCACAO FROM RATEIO_PAGAMENTO R ") +
           run.FILTRO_INNER_TIPOCONTA +
           QStringLiteral(
               "INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA INNER JOIN "
               "EXTRA ON EXTRA.EXTRA = F.FICHA_EXTRA AND EXTRA.EMPRESA=F.EMPRESA WHERE ") +
           run.FILTRO_TIPO_CONTA_QE +
           QStringLiteral(" AND (R.DTLAN <= :DATA_FIM) AND (EXTRA.BALCO_OXB LIKE '1138%') )select "
                          "sum(FUNDEB) as FUNDEB, "
                          "sum(SALARIO_EDUCACAO) as SALARIO_EDUCACAO from RETENCOES");
}

// Sums LIQMES from DESPESA_NIVEL over two date windows: VLATUALIZADO covers :INICIO_ANO to :FIM_Q1
// and VLACUMULADO covers :INICIO_Q2 to :DATA_FIM, whatever the column names suggest. FONTES is a
// condition on DESDIS as D and picks the sources first. DISTINCT is essential, because each source
// then adds up all its sheets: two sheets of one source with 10 and 20 give 30, but listing that
// source once per sheet would give 60. The inner COALESCE lets a source without movement count as
// 0.
QString indicador56(const QString& FONTES) {
    return QStringLiteral("WITH RECURSIVE FONTE AS ( SELECT DISTINCT D.FONTE_STN FROM DESDIS D WHERE ") +
           FONTES +
           QStringLiteral(
               " ) SELECT SUM(COALESCE((SELECT SUM(COALESCE(A.LIQMES, 0)) VLATUALIZADO FROM "
               "DESPESA_NIVEL(:INICIO_ANO, :FIM_Q1) A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE "
               "DESDIS.FONTE_STN = D.FONTE_STN), 0)) AS VLATUALIZADO, SUM(COALESCE((SELECT "
               "SUM(COALESCE(A.LIQMES, 0)) VLATUALIZADO FROM DESPESA_NIVEL(:INICIO_Q2, :DATA_FIM) A INNER "
               "JOIN "
               "DESDIS ON DESDIS.FICHA = A.FICHA WHERE DESDIS.FONTE_STN = D.FONTE_STN), 0)) AS VLACUMULADO "
               "FROM FONTE D ");
}

const std::map<int, CondicaoReceita2021>& receita2021() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid and callers share one read-only table.
    static const std::map<int, CondicaoReceita2021> c = {
        {2, {QStringLiteral("Y.CODRE LIKE '1118.01.1%'"), false}},
        {3, {QStringLiteral("Y.CODRE LIKE '1118.01.4%'"), false}},
        {4, {QStringLiteral("(Y.CODRE LIKE '1118.02.3%' OR Y.CODRE LIKE '1118.02.4%')"), false}},
        {5, {QStringLiteral("Y.CODRE LIKE '1113.03.%'"), false}},
        {8, {QStringLiteral("Y.CODRE LIKE '1718.01.2.1%'"), false}},
        {9, {QStringLiteral("(Y.CODRE LIKE '1718.01.3.1%' OR Y.CODRE LIKE '1718.01.4.1%')"), false}},
        {10, {QStringLiteral("Y.CODRE LIKE '1728.01.1.1%'"), false}},
        {11, {QStringLiteral("Y.CODRE LIKE '1728.01.3.1%'"), false}},
        {12, {QStringLiteral("Y.CODRE LIKE '1718.01.5.1%'"), false}},
        {13, {QStringLiteral("Y.CODRE LIKE '1728.01.2.1%'"), false}},
        {14, {QStringLiteral("Y.CODRE LIKE '1718.01.8.1%'"), false}},
        {15, {QStringLiteral("Y.CODRE LIKE '-1%'"), false}},
        {17, {QStringLiteral("(Y.CODRE LIKE '95%' OR Y.CODRE LIKE '97%')"), false}},
        {21, {QStringLiteral("Y.CODRE LIKE '1758.01.1.1%'"), false}},
        {22,
         {QStringLiteral("Y.CODRE LIKE '1321%' AND (Y.FONTE_STN LIKE '1.112%' OR Y.FONTE_STN LIKE '1.113%' "
                         "OR Y.FONTE_STN LIKE '1.116%' OR Y.FONTE_STN LIKE '1.151%')"),
          false}},
        {24,
         {QStringLiteral("Y.CODRE LIKE '1718.09.1.1%' AND (Y.FONTE_STN LIKE '1.114%' OR Y.FONTE_STN LIKE "
                         "'1.115%' OR Y.FONTE_STN LIKE '1.117%')"),
          false}},
        {25,
         {QStringLiteral("Y.CODRE LIKE '1321%' AND (Y.FONTE_STN LIKE '1.114%' OR Y.FONTE_STN LIKE '1.115%' "
                         "OR Y.FONTE_STN LIKE '1.117%')"),
          false}},
        {27,
         {QStringLiteral("Y.CODRE LIKE '1718.09.1.1%' AND (Y.FONTE_STN LIKE '1.118%' OR Y.FONTE_STN LIKE "
                         "'1.119%' OR Y.FONTE_STN LIKE '1.129%')"),
          false}},
        {28,
         {QStringLiteral("Y.CODRE LIKE '1321%' AND (Y.FONTE_STN LIKE '1.118%' OR Y.FONTE_STN LIKE '1.119%' "
                         "OR Y.FONTE_STN LIKE '1.129%')"),
          false}},
        {75,
         {QStringLiteral("(Y.CODRE LIKE '1718.05.1.1%' OR Y.CODRE LIKE '2418.05%' OR Y.CODRE LIKE '1321%') "
                         "AND Y.FONTE_STN LIKE '1.120%'"),
          false}},
        {76,
         {QStringLiteral("(Y.CODRE LIKE '1718.05.2.1%' OR Y.CODRE LIKE '2418.05%' OR Y.CODRE LIKE '1321%') "
                         "AND Y.FONTE_STN LIKE '1.121%'"),
          false}},
        {77,
         {QStringLiteral("(Y.CODRE LIKE '1718.05.3.1%' OR Y.CODRE LIKE '2418.05%' OR Y.CODRE LIKE '1321%') "
                         "AND Y.FONTE_STN LIKE '1.122%'"),
          false}},
        {78,
         {QStringLiteral("(Y.CODRE LIKE '1718.05.4.1%' OR Y.CODRE LIKE '2418.05%' OR Y.CODRE LIKE '1321%') "
                         "AND Y.FONTE_STN LIKE '1.123%'"),
          false}},
        {79,
         {QStringLiteral(
              "((Y.CODRE LIKE '1718.05%' AND (Y.CODRE NOT LIKE '1718.05.1.1%' AND Y.CODRE NOT LIKE "
              "'1718.05.2.1%' AND Y.CODRE NOT LIKE '1718.05.3.1%' AND Y.CODRE NOT LIKE '1718.05.4.1%')) OR "
              "(Y.CODRE LIKE '2418.05%' OR Y.CODRE LIKE '1321%')) AND Y.FONTE_STN LIKE '1.124%'"),
          false}},
        {80,
         {QStringLiteral(
              "(Y.CODRE LIKE '1718.10.2.1%' OR Y.CODRE LIKE '1728.10.2.1%' OR Y.CODRE LIKE '1738.10.2.1%' OR "
              "Y.CODRE LIKE '2418.10.2.1%' OR Y.CODRE LIKE '2428.10.2.1%' OR Y.CODRE LIKE '2438.10.2.1%' OR "
              "Y.CODRE LIKE '1321%') AND Y.FONTE_STN LIKE '1.125%'"),
          false}},
        {81, {QStringLiteral("Y.FONTE_STN LIKE '1.140%'"), true}},
        {82,
         {QStringLiteral("(Y.CODRE LIKE '2118.01.1.1%' OR Y.CODRE LIKE '2128.01.1.1%' OR Y.CODRE LIKE "
                         "'1321%') AND Y.FONTE_STN LIKE '1.130%'"),
          false}},
        {83, {QStringLiteral("(Y.FONTE_STN LIKE '1.190%' OR Y.FONTE_STN LIKE '1.150%')"), true}},
    };
    return c;
}

// Sheet conditions (alias D). The capital transfers of 47.2.1 are the
// elements "4.x.50": one character between the dots.
const std::map<int, QString>& despesa2021() {
    static const std::map<int, QString> c = {
        {36,
         QStringLiteral("(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR "
                        "D.CFPRO LIKE '12.122%') AND (D.TIPO_MUVO IN ('CR')) AND (D.FONTE_STN LIKE '_.112%' "
                        "OR D.FONTE_STN LIKE '_.114%' OR D.FONTE_STN LIKE '_.116.0060' OR D.FONTE_STN LIKE "
                        "'_.117.0060' OR D.FONTE_STN LIKE '_.118%' OR D.FONTE_STN LIKE '_.129.0060')")},
        {37,
         QStringLiteral("(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR "
                        "D.CFPRO LIKE '12.122%') AND (D.TIPO_MUVO IN ('PE')) AND (D.FONTE_STN LIKE '_.112%' "
                        "OR D.FONTE_STN LIKE '_.114%' OR D.FONTE_STN LIKE '_.116.0060' OR D.FONTE_STN LIKE "
                        "'_.117.0060' OR D.FONTE_STN LIKE '_.118%' OR D.FONTE_STN LIKE '_.129.0060')")},
        {38, QStringLiteral(
                 "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR D.CFPRO "
                 "LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO LIKE 'EF')) AND (D.FONTE_STN "
                 "LIKE '_.112%' OR D.FONTE_STN LIKE '_.114%' OR D.FONTE_STN LIKE '_.116.0060' OR D.FONTE_STN "
                 "LIKE '_.117.0060' OR D.FONTE_STN LIKE '_.118%' OR D.FONTE_STN LIKE '_.129.0060')")},
        {41,
         QStringLiteral("(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR "
                        "D.CFPRO LIKE '12.122%') AND (D.TIPO_MUVO IN ('CR')) AND (D.FONTE_STN LIKE '_.113%' "
                        "OR D.FONTE_STN LIKE '_.115%' OR D.FONTE_STN LIKE '_.116.0040' OR D.FONTE_STN LIKE "
                        "'_.117.0040' OR D.FONTE_STN LIKE '_.119%' OR D.FONTE_STN LIKE '_.129.0040')")},
        {42,
         QStringLiteral("(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR "
                        "D.CFPRO LIKE '12.122%') AND (D.TIPO_MUVO IN ('PE')) AND (D.FONTE_STN LIKE '_.113%' "
                        "OR D.FONTE_STN LIKE '_.115%' OR D.FONTE_STN LIKE '_.116.0040' OR D.FONTE_STN LIKE "
                        "'_.117.0040' OR D.FONTE_STN LIKE '_.119%' OR D.FONTE_STN LIKE '_.129.0040')")},
        {43, QStringLiteral(
                 "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR D.CFPRO "
                 "LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO LIKE 'EF')) AND (D.FONTE_STN "
                 "LIKE '_.113%' OR D.FONTE_STN LIKE '_.115%' OR D.FONTE_STN LIKE '_.116.0040' OR D.FONTE_STN "
                 "LIKE '_.117.0040' OR D.FONTE_STN LIKE '_.119%' OR D.FONTE_STN LIKE '_.129.0040')")},
        {45, QStringLiteral(
                 "(D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO "
                 "LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND (D.FONTE_STN LIKE "
                 "'1.112%' OR D.FONTE_STN LIKE '1.114%' OR D.FONTE_STN LIKE '1.116.0060' OR D.FONTE_STN LIKE "
                 "'1.117.0060' OR D.FONTE_STN LIKE '1.118%' OR D.FONTE_STN LIKE '1.129.0060')")},
        {46, QStringLiteral(
                 "(D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO "
                 "LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND (D.FONTE_STN LIKE "
                 "'1.112%' OR D.FONTE_STN LIKE '1.113%' OR D.FONTE_STN LIKE '1.116%')")},
        {47, QStringLiteral(
                 "(D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO "
                 "LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND (D.FONTE_STN LIKE "
                 "'1.114%' OR D.FONTE_STN LIKE '1.115%' OR D.FONTE_STN LIKE '1.117%')")},
        {48, QStringLiteral(
                 "(D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO "
                 "LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND (D.FONTE_STN LIKE "
                 "'1.118%' OR D.FONTE_STN LIKE '1.119%' OR D.FONTE_STN LIKE '1.129%')")},
        {49, QStringLiteral("(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR "
                            "D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO IN ('CR','PE') AND (D.FONTE_STN LIKE "
                            "'1.118%' OR D.FONTE_STN LIKE '1.119%' OR D.FONTE_STN LIKE '1.129%')")},
        {50,
         QStringLiteral(
             "(D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE "
             "'12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.CATEC LIKE '4%' AND "
             "(D.FONTE_STN LIKE '1.118%' OR D.FONTE_STN LIKE '1.119%' OR D.FONTE_STN LIKE '1.129%')")},
        {59,
         QStringLiteral("(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR "
                        "D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO LIKE 'CR' AND (D.FONTE_STN LIKE '1.111%' OR "
                        "(D.FONTE_STN LIKE '1.001%' AND (COALESCE(D.TIPO_MSC, 'N') = 'ED')))")},
        {60,
         QStringLiteral("(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR "
                        "D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO LIKE 'PE' AND (D.FONTE_STN LIKE '1.111%' OR "
                        "(D.FONTE_STN LIKE '1.001%' AND (COALESCE(D.TIPO_MSC, 'N') = 'ED')))")},
        {61, QStringLiteral(
                 "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR D.CFPRO "
                 "LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO LIKE 'EF')) AND (D.FONTE_STN "
                 "LIKE '1.111%' OR (D.FONTE_STN LIKE '1.001%' AND (COALESCE(D.TIPO_MSC, 'N') = 'ED')))")},
        {86, QStringLiteral(
                 "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO "
                 "LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND D.TIPO_MUVO LIKE 'CR' AND ((D.FONTE_STN LIKE "
                 "'_.120%' OR D.FONTE_STN LIKE '_.121%' OR D.FONTE_STN LIKE '_.122%' OR D.FONTE_STN LIKE "
                 "'_.123%' OR D.FONTE_STN LIKE '_.124%' OR D.FONTE_STN LIKE '_.125%' OR D.FONTE_STN LIKE "
                 "'_.130%' OR D.FONTE_STN LIKE '_.140%' OR D.FONTE_STN LIKE '_.150%' OR D.FONTE_STN LIKE "
                 "'_.190%') OR (D.FONTE_STN LIKE '_.001%' AND (COALESCE(D.TIPO_MSC, 'N') <> 'ED')))")},
        {87, QStringLiteral(
                 "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO "
                 "LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND D.TIPO_MUVO LIKE 'PE' AND ((D.FONTE_STN LIKE "
                 "'_.120%' OR D.FONTE_STN LIKE '_.121%' OR D.FONTE_STN LIKE '_.122%' OR D.FONTE_STN LIKE "
                 "'_.123%' OR D.FONTE_STN LIKE '_.124%' OR D.FONTE_STN LIKE '_.125%' OR D.FONTE_STN LIKE "
                 "'_.130%' OR D.FONTE_STN LIKE '_.140%' OR D.FONTE_STN LIKE '_.150%' OR D.FONTE_STN LIKE "
                 "'_.190%') OR (D.FONTE_STN LIKE '_.001%' AND (COALESCE(D.TIPO_MSC, 'N') <> 'ED')))")},
        {88,
         QStringLiteral("((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR "
                        "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
                        "D.TIPO_MUVO LIKE 'EF')) AND ((D.FONTE_STN LIKE '_.120%' OR D.FONTE_STN LIKE "
                        "'_.121%' OR D.FONTE_STN LIKE '_.122%' OR D.FONTE_STN LIKE '_.123%' OR D.FONTE_STN "
                        "LIKE '_.124%' OR D.FONTE_STN LIKE '_.125%' OR D.FONTE_STN LIKE '_.130%' OR "
                        "D.FONTE_STN LIKE '_.140%' OR D.FONTE_STN LIKE '_.150%' OR D.FONTE_STN LIKE "
                        "'_.190%') OR (D.FONTE_STN LIKE '_.001%' AND (COALESCE(D.TIPO_MSC, 'N') <> 'ED')))")},
        {89, QStringLiteral("(D.CFPRO LIKE '12.362%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') "
                            "AND D.TIPO_MUVO LIKE 'EM'))")},
        {90, QStringLiteral("(D.CFPRO LIKE '12.364%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') "
                            "AND D.TIPO_MUVO LIKE 'ES'))")},
        {91, QStringLiteral("(D.CFPRO LIKE '12.363%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') "
                            "AND D.TIPO_MUVO LIKE 'EP'))")},
        {95,
         QStringLiteral(
             "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR D.CFPRO LIKE "
             "'12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE '12.367%' OR "
             "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND (D.FONTE_STN "
             "LIKE '_.1%' OR D.FONTE_STN LIKE '_.001%') AND (D.CATEC LIKE '3.1%' AND (D.CATEC NOT LIKE "
             "'3.1.__.01%' AND D.CATEC NOT LIKE '3.1.__.03%' AND D.CATEC NOT LIKE '3.1.90.91.09%' AND "
             "D.CATEC NOT LIKE '3.1.90.91.10%' AND D.CATEC NOT LIKE '3.1.90.91.12%' AND D.CATEC NOT LIKE "
             "'3.1.90.91.13%' AND D.CATEC NOT LIKE '3.1.90.91.15%' AND D.CATEC NOT LIKE '3.1.90.91.16%' AND "
             "D.CATEC NOT LIKE '3.1.90.91.18%' AND D.CATEC NOT LIKE '3.1.90.91.19%' AND D.CATEC NOT LIKE "
             "'3.1.90.91.23%' AND D.CATEC NOT LIKE '3.1.90.91.24%' AND D.CATEC NOT LIKE '3.1.90.91.28%' AND "
             "D.CATEC NOT LIKE '3.1.90.91.29%' AND D.CATEC NOT LIKE '3.1.90.91.30%' AND D.CATEC NOT LIKE "
             "'3.1.90.91.31%' AND D.CATEC NOT LIKE '3.1.90.91.36%' AND D.CATEC NOT LIKE '3.1.90.91.37%' AND "
             "D.CATEC NOT LIKE '3.1.90.92.01%' AND D.CATEC NOT LIKE '3.1.90.92.03%' AND D.CATEC NOT LIKE "
             "'3.1.90.92.59%' AND D.CATEC NOT LIKE '3.1.90.94.03%' AND D.CATEC NOT LIKE '3.1.90.94.04%' AND "
             "D.CATEC NOT LIKE '3.1.90.94.06%' AND D.CATEC NOT LIKE '3.1.90.94.13%')))")},
        {96, QStringLiteral(
                 "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR D.CFPRO "
                 "LIKE '12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE "
                 "'12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') "
                 "AND (D.FONTE_STN LIKE '_.1%' OR D.FONTE_STN LIKE '_.001%') AND (D.CATEC LIKE '3.1.__.01%' "
                 "OR D.CATEC LIKE '3.1.__.03%' OR D.CATEC LIKE '3.1.90.91.09%' OR D.CATEC LIKE "
                 "'3.1.90.91.10%' OR D.CATEC LIKE '3.1.90.91.12%' OR D.CATEC LIKE '3.1.90.91.13%' OR D.CATEC "
                 "LIKE '3.1.90.91.15%' OR D.CATEC LIKE '3.1.90.91.16%' OR D.CATEC LIKE '3.1.90.91.18%' OR "
                 "D.CATEC LIKE '3.1.90.91.19%' OR D.CATEC LIKE '3.1.90.91.23%' OR D.CATEC LIKE "
                 "'3.1.90.91.24%' OR D.CATEC LIKE '3.1.90.91.28%' OR D.CATEC LIKE '3.1.90.91.29%' OR D.CATEC "
                 "LIKE '3.1.90.91.30%' OR D.CATEC LIKE '3.1.90.91.31%' OR D.CATEC LIKE '3.1.90.91.36%' OR "
                 "D.CATEC LIKE '3.1.90.91.37%' OR D.CATEC LIKE '3.1.90.92.01%' OR D.CATEC LIKE "
                 "'3.1.90.92.03%' OR D.CATEC LIKE '3.1.90.92.59%' OR D.CATEC LIKE '3.1.90.94.03%' OR D.CATEC "
                 "LIKE '3.1.90.94.04%' OR D.CATEC LIKE '3.1.90.94.06%' OR D.CATEC LIKE '3.1.90.94.13%'))")},
        {97, QStringLiteral(
                 "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR D.CFPRO "
                 "LIKE '12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE "
                 "'12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') "
                 "AND (D.FONTE_STN LIKE '_.1%' OR D.FONTE_STN LIKE '_.001%') AND D.CATEC LIKE '3.3.50%')")},
        {98, QStringLiteral(
                 "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR D.CFPRO "
                 "LIKE '12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE "
                 "'12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') "
                 "AND (D.FONTE_STN LIKE '_.1%' OR D.FONTE_STN LIKE '_.001%') AND (D.CATEC LIKE '3%' AND "
                 "(D.CATEC NOT LIKE '3.1%' AND D.CATEC NOT LIKE '3.3.50%')))")},
        {100, QStringLiteral(
                  "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR D.CFPRO "
                  "LIKE '12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE "
                  "'12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') "
                  "AND (D.FONTE_STN LIKE '_.1%' OR D.FONTE_STN LIKE '_.001%') AND D.CATEC LIKE '4._.50%')")},
        {101, QStringLiteral("((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' "
                             "OR D.CFPRO LIKE '12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' "
                             "OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' "
                             "OR D.CFPRO LIKE '12.306%') AND (D.FONTE_STN LIKE '_.1%' OR D.FONTE_STN LIKE "
                             "'_.001%') AND (D.CATEC LIKE '4%' AND D.CATEC NOT LIKE '4._.50%'))")},
    };
    return c;
}

const std::map<int, QString>& consorcio2021() {
    static const std::map<int, QString> c = {
        {111, QStringLiteral(
                  "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO "
                  "LIKE '12.122%') AND (D.TIPO_MUVO LIKE 'CR' OR D.TIPO_MUVO LIKE 'PE') AND (D.FONTE_STN "
                  "LIKE '_.112%' OR D.FONTE_STN LIKE '_.113%' OR D.FONTE_STN LIKE '_.116%')")},
        {112, QStringLiteral(
                  "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO "
                  "LIKE '12.122%') AND (D.TIPO_MUVO LIKE 'CR' OR D.TIPO_MUVO LIKE 'PE') AND (D.FONTE_STN "
                  "LIKE '_.114%' OR D.FONTE_STN LIKE '_.115%' OR D.FONTE_STN LIKE '_.117%')")},
        {113, QStringLiteral(
                  "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO "
                  "LIKE '12.122%') AND (D.TIPO_MUVO LIKE 'CR' OR D.TIPO_MUVO LIKE 'PE') AND (D.FONTE_STN "
                  "LIKE '_.118%' OR D.FONTE_STN LIKE '_.119%' OR D.FONTE_STN LIKE '_.129%')")},
        {114, QStringLiteral(
                  "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO "
                  "LIKE '12.122%') AND (D.TIPO_MUVO LIKE 'CR' OR D.TIPO_MUVO LIKE 'PE') AND (D.FONTE_STN "
                  "LIKE '1.111%' OR (D.FONTE_STN LIKE '1.001%' AND (COALESCE(D.TIPO_MSC, 'N') = 'ED')))")},
        {115, QStringLiteral(
                  "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO "
                  "LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND (D.TIPO_MUVO LIKE 'CR' OR D.TIPO_MUVO LIKE "
                  "'PE') AND ((D.FONTE_STN LIKE '_.120%' OR D.FONTE_STN LIKE '_.121%' OR D.FONTE_STN LIKE "
                  "'_.122%' OR D.FONTE_STN LIKE '_.123%' OR D.FONTE_STN LIKE '_.124%' OR D.FONTE_STN LIKE "
                  "'_.125%' OR D.FONTE_STN LIKE '_.130%' OR D.FONTE_STN LIKE '_.140%' OR D.FONTE_STN LIKE "
                  "'_.150%' OR D.FONTE_STN LIKE '_.190%' OR D.FONTE_STN LIKE '2.111%' OR D.FONTE_STN LIKE "
                  "'2.001%') OR (D.FONTE_STN LIKE '_.001%' AND (D.TIPO_MSC = 'N')))")},
        {117, QStringLiteral(
                  "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR "
                  "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO LIKE 'EF')) AND "
                  "(D.FONTE_STN LIKE '_.112%' OR D.FONTE_STN LIKE '_.113%' OR D.FONTE_STN LIKE '_.116%')")},
        {118, QStringLiteral(
                  "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR "
                  "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO LIKE 'EF')) AND "
                  "(D.FONTE_STN LIKE '_.114%' OR D.FONTE_STN LIKE '_.115%' OR D.FONTE_STN LIKE '_.117%')")},
        {119, QStringLiteral(
                  "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR "
                  "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO LIKE 'EF')) AND "
                  "(D.FONTE_STN LIKE '_.118%' OR D.FONTE_STN LIKE '_.119%' OR D.FONTE_STN LIKE '_.129%')")},
        {120,
         QStringLiteral(
             "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR D.CFPRO "
             "LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO LIKE 'EF')) AND (D.FONTE_STN LIKE "
             "'1.111%' OR (D.FONTE_STN LIKE '1.001%' AND (COALESCE(D.TIPO_MSC, 'N') = 'ED')))")},
        {121, QStringLiteral(
                  "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR "
                  "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
                  "D.TIPO_MUVO LIKE 'EF')) AND ((D.FONTE_STN LIKE '_.120%' OR D.FONTE_STN LIKE '_.121%' OR "
                  "D.FONTE_STN LIKE '_.122%' OR D.FONTE_STN LIKE '_.123%' OR D.FONTE_STN LIKE '_.124%' OR "
                  "D.FONTE_STN LIKE '_.125%' OR D.FONTE_STN LIKE '_.130%' OR D.FONTE_STN LIKE '_.140%' OR "
                  "D.FONTE_STN LIKE '_.150%' OR D.FONTE_STN LIKE '_.190%' OR D.FONTE_STN LIKE '2.111%' OR "
                  "D.FONTE_STN LIKE '2.001%') OR (D.FONTE_STN LIKE '_.001%' AND (D.TIPO_MSC = 'N')))")},
        {123, QStringLiteral("D.CFPRO LIKE '-1'")},
        {124, QStringLiteral("D.CFPRO LIKE '-1'")},
        {125, QStringLiteral("D.CFPRO LIKE '-1'")},
        {126, QStringLiteral(
                  "(D.CFPRO LIKE '12.362%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
                  "D.TIPO_MUVO LIKE 'EM')) AND (D.FONTE_STN LIKE '_.001%' OR D.FONTE_STN LIKE '_.111%')")},
        {127,
         QStringLiteral("(D.CFPRO LIKE '12.362%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
                        "D.TIPO_MUVO LIKE 'EM')) AND (D.FONTE_STN LIKE '_.120%' OR D.FONTE_STN LIKE '_.121%' "
                        "OR D.FONTE_STN LIKE '_.122%' OR D.FONTE_STN LIKE '_.123%' OR D.FONTE_STN LIKE "
                        "'_.124%' OR D.FONTE_STN LIKE '_.125%' OR D.FONTE_STN LIKE '_.130%' OR D.FONTE_STN "
                        "LIKE '_.140%' OR D.FONTE_STN LIKE '_.150%' OR D.FONTE_STN LIKE '_.190%')")},
        {129, QStringLiteral(
                  "(D.CFPRO LIKE '12.364%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
                  "D.TIPO_MUVO LIKE 'ES')) AND (D.FONTE_STN LIKE '_.001%' OR D.FONTE_STN LIKE '_.111%')")},
        {130,
         QStringLiteral("(D.CFPRO LIKE '12.364%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
                        "D.TIPO_MUVO LIKE 'ES')) AND (D.FONTE_STN LIKE '_.120%' OR D.FONTE_STN LIKE '_.121%' "
                        "OR D.FONTE_STN LIKE '_.122%' OR D.FONTE_STN LIKE '_.123%' OR D.FONTE_STN LIKE "
                        "'_.124%' OR D.FONTE_STN LIKE '_.125%' OR D.FONTE_STN LIKE '_.130%' OR D.FONTE_STN "
                        "LIKE '_.140%' OR D.FONTE_STN LIKE '_.150%' OR D.FONTE_STN LIKE '_.190%')")},
        {132, QStringLiteral(
                  "(D.CFPRO LIKE '12.363%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
                  "D.TIPO_MUVO LIKE 'EP')) AND (D.FONTE_STN LIKE '_.001%' OR D.FONTE_STN LIKE '_.111%')")},
        {133,
         QStringLiteral("(D.CFPRO LIKE '12.363%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
                        "D.TIPO_MUVO LIKE 'EP')) AND (D.FONTE_STN LIKE '_.120%' OR D.FONTE_STN LIKE '_.121%' "
                        "OR D.FONTE_STN LIKE '_.122%' OR D.FONTE_STN LIKE '_.123%' OR D.FONTE_STN LIKE "
                        "'_.124%' OR D.FONTE_STN LIKE '_.125%' OR D.FONTE_STN LIKE '_.130%' OR D.FONTE_STN "
                        "LIKE '_.140%' OR D.FONTE_STN LIKE '_.150%' OR D.FONTE_STN LIKE '_.190%')")},
    };
    return c;
}

// Carried commitments by their own resource (alias Y).
const std::map<int, QString>& restos2021Fontes() {
    static const std::map<int, QString> c = {
        {71, QStringLiteral(
                 "(Y.FONTE_STN LIKE '_.111%' OR (Y.FONTE_STN LIKE '_.001%' AND (Y.TIPO_MSC = 'ED')))")},
        {72, QStringLiteral(
                 "(Y.FONTE_STN LIKE '_.112%' OR Y.FONTE_STN LIKE '_.113%' OR Y.FONTE_STN LIKE '_.116%')")},
        {73, QStringLiteral(
                 "(Y.FONTE_STN LIKE '_.114%' OR Y.FONTE_STN LIKE '_.115%' OR Y.FONTE_STN LIKE '_.117%' OR "
                 "Y.FONTE_STN LIKE '_.118%' OR Y.FONTE_STN LIKE '_.119%' OR Y.FONTE_STN LIKE '_.129%')")},
    };
    return c;
}

// The FUNDEB surplus by the resource of the account detail (alias D).
const std::map<int, QString>& recursos2021Fontes() {
    static const std::map<int, QString> c = {
        {31, QStringLiteral(
                 "(D.FONTE_STN LIKE '1.112%' OR D.FONTE_STN LIKE '1.113%' OR D.FONTE_STN LIKE '1.114%' OR "
                 "D.FONTE_STN LIKE '1.115%' OR D.FONTE_STN LIKE '1.116%' OR D.FONTE_STN LIKE '1.117%' OR "
                 "D.FONTE_STN LIKE '1.118%' OR D.FONTE_STN LIKE '1.119%' OR D.FONTE_STN LIKE '1.129%')")},
        {32, QStringLiteral(
                 "(D.FONTE_STN LIKE '2.112%' OR D.FONTE_STN LIKE '2.113%' OR D.FONTE_STN LIKE '2.114%' OR "
                 "D.FONTE_STN LIKE '2.115%' OR D.FONTE_STN LIKE '2.116%' OR D.FONTE_STN LIKE '2.117%' OR "
                 "D.FONTE_STN LIKE '2.118%' OR D.FONTE_STN LIKE '2.119%' OR D.FONTE_STN LIKE '2.129%')")},
    };
    return c;
}

} // namespace

namespace {

// Looks a rule up without adding the key, and answers an unknown code with an empty string. The
// expense and consortium functions read that empty string as "no rule for this line", so no table
// entry may have an empty condition.
QString condicaoDe(const std::map<int, QString>& condicoes, int codigo) {
    const auto it = condicoes.find(codigo);
    return it == condicoes.end() ? QString() : it->second;
}

// Binding for queries whose single placeholder is :DATA_FIM. The key is written without the colon,
// and one entry serves every place where the name occurs in the text. A query that gains another
// placeholder needs its own map instead.
QVariantMap fimDoPeriodo(const Anexo8Run& run) {
    return {{QStringLiteral("DATA_FIM"), run.dataFim}};
}

// First of January of the year in which the period ends: a dataFim of 30 April 2021 gives 1
// January 2021. The year comes from the run and not from the clock, so a past period can be
// produced at any time.
QDate inicioDoAno(const Anexo8Run& run) {
    return QDate(run.dataFim.year(), 1, 1);
}

const QString kPrefixoDeducao2021 = QStringLiteral("AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') "
                                                   "AND (Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE "
                                                   "'97%') ");

} // namespace

FiltroAnexo8 filtroReceita2021(const Anexo8Run& run, const std::map<int, CondicaoReceita2021>& condicoes,
                               int codigoLinha) {
    const auto it = condicoes.find(codigoLinha);
    // An unknown code still gets a statement, built with neither a line condition nor a deduction
    // condition. This differs from the expense functions, which return an empty filter, so a
    // caller cannot detect a missing revenue rule by looking for an empty statement.
    if (it == condicoes.end())
        return filtroDaReceita(consultaReceitaComDeducoes(run, {}, {}), {});
    const QString m = QStringLiteral("AND (") + it->second.condicao + QStringLiteral(")");
    // Line 4, what the FUNDEB withholds: the deductions themselves, sign turned.
    if (codigoLinha == 17)
        return filtroDaReceita({receitaInvertida(m, troca(m, "Y.", "A.")), fimDoPeriodo(run)}, {m, {}, true});
    // The same rule on alias X, to be tested on the deducted sheet and not on the deduction entry,
    // which is Y. Unlike m it ends in a space.
    const QString x = QStringLiteral("AND (") + troca(it->second.condicao, "Y.", "X.") + QStringLiteral(") ");
    const QString d = it->second.semCodigo ? x : kPrefixoDeducao2021 + x;
    return filtroDaReceita(consultaReceitaComDeducoes(run, m, d), {m, d});
}

// Makes the carried-commitment query available outside this file's unnamed namespace, for callers
// that have their own conditions. F must use alias Y and FDE must be the same rule on alias DE; if
// they differ, the committed total and the paid, liquidated and cancelled totals describe
// different commitments. The caller also has to bind DATA_FIM, as only the text is returned.
QString restos2021Consulta(const QString& F, const QString& FDE) {
    return restos2021(F, FDE);
}

FiltroAnexo8 retornaFiltroReceita2021(const Anexo8Run& run, int codigoLinha) {
    return filtroReceita2021(run, receita2021(), codigoLinha);
}

// Looks up the sheet rule and hands it to the expense builder shared with the layouts up to 2020,
// with the consortium flag off. A code without a rule returns a default filter, so that an expense
// query is never built without a line condition, which could otherwise take in sheets of every
// line.
FiltroAnexo8 retornaFiltroDespesa2021(const Anexo8Run& run, int codigoLinha) {
    const QString c = condicaoDe(despesa2021(), codigoLinha);
    return c.isEmpty() ? FiltroAnexo8{} : FiltroAnexo8{consultaDespesaAte2020(run, c, false), {}};
}

// Same path as retornaFiltroDespesa2021 but with the consortium table and the flag on. The two
// tables have no code in common, so a code sent to the wrong function gives an empty filter and
// not another line's figures.
FiltroAnexo8 retornaFiltroConsorcio2021(const Anexo8Run& run, int codigoLinha) {
    const QString c = condicaoDe(consorcio2021(), codigoLinha);
    return c.isEmpty() ? FiltroAnexo8{} : FiltroAnexo8{consultaDespesaAte2020(run, c, true), {}};
}

FiltroAnexo8 retornaFiltroRestos2021(const Anexo8Run& run, int codigoLinha) {
    const QString f = condicaoDe(restos2021Fontes(), codigoLinha);
    return {{restos2021(f, troca(f, "Y.", "DE.")), fimDoPeriodo(run)}, {}};
}

FiltroAnexo8 retornaFiltroRecursosRecebidos2021(const Anexo8Run& run, int codigoLinha) {
    const QString f = condicaoDe(recursos2021Fontes(), codigoLinha);
    return {{recursos2021(f, troca(f, "D.", "DE.")), {{QStringLiteral("INICIO_ANO"), inicioDoAno(run)}}}, {}};
}

// Cash lines: opening balance (102), receipts (103), payments (104) and two adjustments (106 and
// 107). Each query returns the columns FUNDEB and SALARIO_EDUCACAO, which lets one reader handle
// them all; a new case should keep both names. The adjustments are the ones that depend on the
// account filters held in run, so those must be filled in before this is called for 106 or 107.
// Other codes, 105 among them, return an empty filter.
FiltroAnexo8 retornaFiltroDisponibilidade2021(const Anexo8Run& run, int codigoLinha) {
    switch (codigoLinha) {
    case 102:
        // The opening balance is the one case bound to INICIO_ANO; its text has no :DATA_FIM, so
        // fimDoPeriodo would not fit.
        return {{disponibilidade102(), {{QStringLiteral("INICIO_ANO"), inicioDoAno(run)}}}, {}};
    case 103:
        return {{ingressos103(), fimDoPeriodo(run)}, {}};
    case 104:
        return {{pagamentos104(), fimDoPeriodo(run)}, {}};
    case 106:
        return {{ajustes106(run), fimDoPeriodo(run)}, {}};
    case 107:
        return {{ajustes107(run), fimDoPeriodo(run)}, {}};
    default:
        return {};
    }
}

// Pairs the indicator query with its four dates. For a dataFim of 31 August 2021 the first window
// starts on 1 January 2021 and ends at fimPrimeiroTrimestre(run), and the second runs from 1 April
// to 31 August 2021. The windows must stay next to each other without overlap, or spending is lost
// or counted in both columns. The argument fontes has to be a complete condition on alias D, as it
// is placed right after WHERE.
AnnexStatement consultaIndicadorFundeb2021(const Anexo8Run& run, const QString& fontes) {
    return {indicador56(fontes),
            {{QStringLiteral("INICIO_ANO"), inicioDoAno(run)},
             {QStringLiteral("FIM_Q1"), fimPrimeiroTrimestre(run)},
             {QStringLiteral("INICIO_Q2"), QDate(run.dataFim.year(), 4, 1)},
             {QStringLiteral("DATA_FIM"), run.dataFim}}};
}

// The FUNDEB surplus of earlier exercises spent in the first quarter and
// after it: the taxes' share (56) and the Union's complements (57).
FiltroAnexo8 retornaFiltroIndicadorFundeb2021(const Anexo8Run& run, int codigoLinha) {
    // Turns source codes into one condition: "2.112" and "2.113" give "((D.FONTE_STN LIKE
    // '2.112%') OR (D.FONTE_STN LIKE '2.113%'))". In the pattern '%1%' arg() replaces %1, and the
    // second percent sign stays as the SQL wildcard. At least one code is required, since an empty
    // list would leave just a pair of parentheses.
    const auto fontes = [](std::initializer_list<const char*> codigos) {
        QStringList t;
        for (const char* c : codigos)
            t << QStringLiteral("(D.FONTE_STN LIKE '%1%')").arg(QLatin1String(c));
        return QStringLiteral("(") + t.join(QStringLiteral(" OR ")) + QStringLiteral(")");
    };
    if (codigoLinha == 56)
        return {consultaIndicadorFundeb2021(run, fontes({"2.112", "2.113", "2.116"})), {}};
    if (codigoLinha == 57)
        return {
            consultaIndicadorFundeb2021(run, fontes({"2.114", "2.115", "2.117", "2.118", "2.119", "2.129"})),
            {}};
    // Any other code gives an empty filter, as in the expense and cash functions.
    return {};
}

} // namespace zuvera::fiscal::rreo::anexo8
