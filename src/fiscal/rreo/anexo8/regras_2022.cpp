/*
 * Puts together the SQL text and the bound dates for the lines of annex 8 under the 2022 layout,
 * national and RS. A public function takes the run and a line code, finds that line's condition in
 * a map or picks a fixed query, fits the condition to the aliases of the template and returns the
 * text with the dates it names. The code here runs no query itself, and its maps and text
 * constants are read-only after they are built. Revenue, the consortium lines and row 106 pass
 * through the 2021 builders, so a change to those builders reaches 2022 too.
 */
#include "fiscal/rreo/anexo8/regras.h"

#include <map>

// The rules of annex 8's national layout 2022 and the two of RS: the 2021
// templates where they stand, the 2022 revenue and resource codes, the
// element of the national classification, the commitment's own element in
// its sub-selects. {EXCETO_CATEC} and {INATIVOS_CATEC} in a condition are
// the run's element texts; every date is bound.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// Swaps alias prefixes inside a condition and returns the changed copy; the caller's text stays as
// it was, because texto is taken by value. The replacement is plain text, case-sensitive and made
// at every occurrence, with no notion of where an alias begins. Asked to turn "D." into "Y.", it
// would also turn "OD.DTLAN" into "OY.DTLAN", so give it conditions in which the prefix stands
// only as the alias itself.
QString troca(QString texto, const char* de, const char* para) {
    return texto.replace(QLatin1String(de), QLatin1String(para));
}

// Fills the expense template. The four texts are one line's condition written for different
// places: AD picks sheets through alias D for the budget changes, CY picks commitments and
// liquidations through Y and D, PAGOY is the ready-made paid column, and AB picks the sheets of
// the outer query through B. The parameters are all plain strings, so the compiler won't notice
// two of them exchanged.
QString despesa2022(const Anexo8Run& run, const QString& AD, const QString& CY, const QString& PAGOY,
                    const QString& AB) {
    // The CTE gives one row per FICHA and the last select adds those rows up. A sheet with DOTAC
    // 1000 and DESALD entries of 200 and -50 by the period's end gives 1000 initial and 1150
    // updated. PAGOY has to open with a comma and name its column DESPESA_PAGA_ACUMULADA, since
    // the last select sums that name. COM_DESPESA_PESSOAL follows a finished condition, and
    // SQL_RPNAOPROCESSADO follows the last summed column, so each must be empty or carry its own
    // joining word or comma.
    return QStringLiteral(
               "WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, "
               "COALESCE(SUM(B.DOTAC) + COALESCE((select SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on "
               "D.ficha = Z.ficha WHERE ") +
           AD +
           QStringLiteral(
               " AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN <= :DATA_FIM),0),0) AS VlAtualizado, "
               "COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
               "WHERE ") +
           CY + QStringLiteral(" ") + run.COM_DESPESA_PESSOAL +
           QStringLiteral(
               " AND Y.DATAE <= :DATA_FIM AND Y.FICHA = B.FICHA AND D.EXTRA = 'N' ),0) as "
               "DESPESA_EMP_ACUMULADA, COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON "
               "Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
           CY +
           QStringLiteral(" AND V.DATAE <= :DATA_FIM AND Y.FICHA = B.FICHA AND D.EXTRA = 'N' ),0) AS "
                          "DESPESA_LIQ_ACUMULADA ") +
           PAGOY + QStringLiteral(" FROM DESDIS B WHERE ") + AB +
           QStringLiteral("AND B.EXTRA = 'N' GROUP BY FICHA) select sum(dotacao_inicial) as DOT_INICIAL, sum "
                          "(vlAtualizado) AS DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
                          "SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS "
                          "DPAG_ACUMULADA ") +
           run.SQL_RPNAOPROCESSADO + QStringLiteral(" from PREVISAO_DESPESA");
}

// Opening cash for row 102, read from the ORDCAI entries as credits less debits, with the resource
// taken from the account's detail in DESCON_DETALHE. The date test includes the bound day itself,
// so entries dated 1 January are part of the balance.
QString disponibilidade102_2022() {
    // The pattern '_.540%' takes one character before the dot, so 1.540 and 2.540 both count. The
    // inner select reuses the aliases OD and D for its own tables and does not depend on the outer
    // ones. Both sums are aggregates without GROUP BY and sit under COALESCE, so the query gives a
    // single row, with zeros when no entry matches.
    return QStringLiteral(
        "WITH RECURSIVE DISPO AS (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS FUNDEB, "
        "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT) FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
        "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= :INICIO_ANO AND (D.FONTE_STN "
        "LIKE '_.550%') ), 0) AS SALARIO_EDUCACAO FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
        "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= :INICIO_ANO AND ((D.FONTE_STN "
        "LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR (D.FONTE_STN LIKE '_.542%')) ) SELECT * FROM "
        "DISPO ");
}

// Revenue received for row 103, in one row with two columns. A receipt counts in one of two ways:
// its own sheet R has a listed code and resource, or it is a deduction whose target sheet X,
// reached through FICHADEDUZ, has them. For example, a receipt on a '9' code that points to a
// sheet 1751.50 with resource 1.540 goes into the FUNDEB column.
QString ingressos103_2022() {
    return QStringLiteral(
        "WITH RECURSIVE RECURSO AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, COALESCE((SELECT "
        "SUM(A.VAREC) FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS X ON "
        "X.FICHA = A.FICHADEDUZ WHERE ((((R.CODRE LIKE '1714.50%') OR (R.CODRE LIKE '1321%')) AND "
        "(R.FONTE_STN LIKE '_.550%')) OR ((R.CODRE LIKE '9%') AND (R.CODRE NOT LIKE '95%') AND (R.CODRE "
        "NOT LIKE '97%') AND ((X.CODRE LIKE '1714.50%') OR (X.CODRE LIKE '1321%')) AND (X.FONTE_STN "
        "LIKE '_.550%'))) AND (A.DTLAN <= :DATA_FIM)),0) AS SALARIO_EDUCACAO FROM RECEIT A INNER JOIN "
        "RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS X ON X.FICHA = A.FICHADEDUZ WHERE ((((R.CODRE "
        "LIKE '1751.50%') OR (R.CODRE LIKE '1715.5%') OR (R.CODRE LIKE '1321%')) AND ((R.FONTE_STN LIKE "
        "'_.540%') OR (R.FONTE_STN LIKE '_.541%') OR (R.FONTE_STN LIKE '_.542%'))) OR ((R.CODRE LIKE "
        "'9%') AND (R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%') AND (((X.CODRE LIKE "
        "'1751.50%') OR (X.CODRE LIKE '1715.5%') OR (X.CODRE LIKE '1321%')) AND ((X.FONTE_STN LIKE "
        "'_.540%') OR (X.FONTE_STN LIKE '_.541%') OR (X.FONTE_STN LIKE '_.542%'))))) AND (R.EXTRA IS "
        "NULL OR R.EXTRA = 'N') AND (A.DTLAN <= :DATA_FIM) )SELECT * FROM RECURSO");
}

// Payments for row 104, taken from RATEIO_PAGAMENTO. The resource is that of the bank account that
// paid, DE.FONTE_STN, and not that of the expense sheet, so a payment for a sheet of another
// resource still counts here when it left a listed account.
QString pagamentos104_2022() {
    // The account join needs both CONTAD and CONTA. The commitment and its sheet are joined to
    // test EXTRA: budget sheets marked 'N' pass, and sheets marked 'S' pass just when their BALCO
    // starts with 3211. The same test is written in the inner select for SALARIO_EDUCACAO and in
    // the outer one for FUNDEB, so a change to one column's rule has to be made in both places to
    // keep them alike.
    return QStringLiteral(
        "WITH RECURSIVE PAGAMENTO AS (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) AS "
        "FUNDEB, COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESCON_DETALHE DE ON "
        "DE.CONTAD = R.CONTAD AND DE.CONTA = R.CONTA INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER "
        "JOIN DESDIS F ON F.FICHA = E.FICHA WHERE (DE.FONTE_STN LIKE '_.550%') AND ((F.EXTRA = 'N') OR "
        "(F.BALCO LIKE '3211%' AND F.EXTRA='S' )) AND (R.DTLAN <= :DATA_FIM) ),0) AS SALARIO_EDUCACAO "
        "FROM RATEIO_PAGAMENTO R INNER JOIN DESCON_DETALHE DE ON DE.CONTAD = R.CONTAD AND DE.CONTA = "
        "R.CONTA INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA "
        "WHERE ((DE.FONTE_STN LIKE '_.540%') OR (DE.FONTE_STN LIKE '_.541%') OR (DE.FONTE_STN LIKE "
        "'_.542%')) AND (F.EXTRA='N' OR (F.BALCO LIKE '3211%' AND F.EXTRA='S' )) AND (R.DTLAN <= "
        ":DATA_FIM) )SELECT * FROM PAGAMENTO");
}

// Adjustments for row 107, built as two rows joined by UNION ALL and then summed by column. The
// first row carries the FUNDEB figures plus the bank debits of the QE accounts; the second carries
// zero for FUNDEB and the QE retentions and payments. The three MS texts may be empty, and the
// query is still well formed without them.
QString ajustes107_2022(const Anexo8Run& run, const QString& MS_CONC, const QString& MS_ORDCAI_FU,
                        const QString& MS_ORDCAI_QE) {
    // MS_CONC lands inside the bracket with the date tests, so its OR widens the dates but leaves
    // the account type and the nonzero debit still required. The MS_ORDCAI texts land between the
    // terms of a sum and so begin with a plus sign. FILTRO_INNER_TIPOCONTA is set into receipts
    // and payments alike, both under alias R, and must end in a blank unless it is empty, because
    // some of the texts after it start directly with INNER JOIN. EXTRA is left-joined on the
    // receipts so that BALCO_PATRIM can stand in when no BALCO_OXB is found.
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
               "(O.DTCONTABILIZADO>:DATA_FIM OR O.DTCONTABILIZADO IS NULL )) ") +
           MS_CONC + QStringLiteral(" ) AND O.DEBIT <> 0), 0) ") + MS_ORDCAI_FU +
           QStringLiteral(
               " +SUM(COALESCE(R.VALOR, 0))) AS FUNDEB, +COALESCE(( SELECT CAST(SUM(O.DEBIT)AS NUMERIC(14, "
               "2)) "
               "FROM ORDCAIBANCO O JOIN DESCON D ON D.CONTA = O.CONTA WHERE (D.TIPO IN ('QE')) AND "
               "((O.DTCONCILIA <= :DATA_FIM AND (O.DTCONTABILIZADO>:DATA_FIM OR O.DTCONTABILIZADO IS NULL "
               ")) ") +
           MS_CONC + QStringLiteral(" ) AND O.DEBIT <> 0), 0) ") + MS_ORDCAI_QE +
           QStringLiteral(" +cast(0 as numeric(14,2)) as SALARIO_EDUCACAO FROM RATEIO_PAGAMENTO R ") +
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

// Gives two figures side by side for the resources received earlier: the commitments on sheets
// whose BALCO starts with 3211 and the cash balance of the accounts, both up to the first day of
// the year. It does not subtract one from the other; the reader of the query gets both columns.
QString recursos2022(const QString& F, const QString& FDE) {
    // F limits the accounts through D and FDE limits the commitments through DE, so they are the
    // same condition under two aliases. Each is set in after a complete date test and has to start
    // with AND; an empty text leaves that part unlimited by resource. X.BALCO comes from the
    // sheet, while the resource tested by FDE is the commitment's own.
    return QStringLiteral(
               "WITH RECURSIVE SALDO_CONTA AS ( SELECT COALESCE(SUM(DE.VADEM), 0) AS DESPESA_EMP_ACUMULADA, "
               "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT) FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
               "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= :INICIO_ANO ") +
           F +
           QStringLiteral(") , 0) AS SALDO_CONTAS FROM DESPES DE INNER JOIN DESDIS X ON DE.FICHA = X.FICHA "
                          "WHERE X.BALCO "
                          "LIKE '3211%' AND DE.DATAE <= :INICIO_ANO ") +
           FDE + QStringLiteral(")SELECT DESPESA_EMP_ACUMULADA, SALDO_CONTAS AS SALDO FROM SALDO_CONTA ");
}

QString indicador56_2022(const QString& EXCETO_CATEC_DESDIS) {
    // FONTE lists the distinct resources and each inner select adds up the sheets of one of them.
    // Without DISTINCT, a resource held by three sheets would have its total added three times.
    // The COALESCE calls stand inside the outer SUM, so a resource without spending adds zero, but
    // when FONTE itself has no rows both columns come back null. The element tests are written out
    // twice, once per interval, and have to stay the same for the two figures to be comparable.
    return QStringLiteral(
               "WITH RECURSIVE FONTE AS ( SELECT DISTINCT D.FONTE_STN FROM DESDIS D WHERE (D.FONTE_STN LIKE "
               "'2.540%') ) SELECT SUM(COALESCE((SELECT SUM(COALESCE(A.LIQMES, 0)) VLATUALIZADO FROM "
               "DESPESA_NIVEL(:INICIO_ANO, :FIM_Q1) A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE "
               "DESDIS.FONTE_STN = D.FONTE_STN AND ((COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '3%') OR "
               "(COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '4%')) AND (COALESCE(DESDIS.CATEC_STN, "
               "DESDIS.CATEC) NOT LIKE '3.1.71%') AND ") +
           EXCETO_CATEC_DESDIS +
           QStringLiteral(
               " AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '3.2.71%') AND "
               "(COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '3.3.71%') AND "
               "(COALESCE(DESDIS.CATEC_STN, "
               "DESDIS.CATEC) NOT LIKE '4.4.71%') AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE "
               "'4.5.71%') AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '4.6.71%')), 0)) AS "
               "VLATUALIZADO, SUM(COALESCE((SELECT SUM(COALESCE(A.LIQMES, 0)) VLATUALIZADO FROM "
               "DESPESA_NIVEL(:INICIO_Q2, :DATA_FIM) A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE "
               "DESDIS.FONTE_STN = D.FONTE_STN AND ((COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '3%') OR "
               "(COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '4%')) AND (COALESCE(DESDIS.CATEC_STN, "
               "DESDIS.CATEC) NOT LIKE '3.1.71%') AND ") +
           EXCETO_CATEC_DESDIS +
           QStringLiteral(
               " AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '3.2.71%') AND "
               "(COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '3.3.71%') AND "
               "(COALESCE(DESDIS.CATEC_STN, "
               "DESDIS.CATEC) NOT LIKE '4.4.71%') AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE "
               "'4.5.71%') AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '4.6.71%')), 0)) AS "
               "VLACUMULADO FROM FONTE D ");
}

QString indicador57_2022(const QString& EXCETO_CATEC_DESDIS) {
    // The inner selects do not refer to the outer D, which only decides how many rows come out.
    // Each sheet with resource 2.541 or 2.542 yields a row with the same two totals, so with four
    // such sheets a reader must take one row and not add the four. With no such sheet there is no
    // row at all.
    return QStringLiteral(
               "SELECT COALESCE((SELECT SUM(COALESCE(A.LIQMES,0))LIQMES FROM DESPESA_NIVEL(:INICIO_ANO, "
               ":FIM_Q1) A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE ((DESDIS.FONTE_STN LIKE "
               "'2.541%') "
               "OR (DESDIS.FONTE_STN LIKE '2.542%')) AND ((COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE "
               "'3%') "
               "OR (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '4%')) AND (COALESCE(DESDIS.CATEC_STN, "
               "DESDIS.CATEC) NOT LIKE '3.1.71%') AND ") +
           EXCETO_CATEC_DESDIS +
           QStringLiteral(
               " AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '3.2.71%') AND "
               "(COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '3.3.71%') AND "
               "(COALESCE(DESDIS.CATEC_STN, "
               "DESDIS.CATEC) NOT LIKE '4.4.71%') AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE "
               "'4.5.71%') AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '4.6.71%')),0) AS "
               "VLATUALIZADO, COALESCE((SELECT SUM(COALESCE(A.LIQMES,0))LIQMES FROM "
               "DESPESA_NIVEL(:INICIO_Q2, "
               ":DATA_FIM) A INNER JOIN DESDIS ON DESDIS.FICHA = A.FICHA WHERE ((DESDIS.FONTE_STN LIKE "
               "'2.541%') OR (DESDIS.FONTE_STN LIKE '2.542%')) AND ((COALESCE(DESDIS.CATEC_STN, "
               "DESDIS.CATEC) "
               "LIKE '3%') OR (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) LIKE '4%')) AND "
               "(COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '3.1.71%') AND ") +
           EXCETO_CATEC_DESDIS +
           QStringLiteral(
               " AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '3.2.71%') AND "
               "(COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '3.3.71%') AND "
               "(COALESCE(DESDIS.CATEC_STN, "
               "DESDIS.CATEC) NOT LIKE '4.4.71%') AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE "
               "'4.5.71%') AND (COALESCE(DESDIS.CATEC_STN, DESDIS.CATEC) NOT LIKE '4.6.71%')),0) AS "
               "VLACUMULADO FROM DESDIS D WHERE ((D.FONTE_STN LIKE '2.541%') OR (D.FONTE_STN LIKE "
               "'2.542%')) ");
}

// The RS form of row 103. It follows the national query branch for branch, with direct receipts,
// deductions through FICHADEDUZ and the same resources, and differs in the revenue codes it looks
// for.
QString ingressos103RS2022() {
    // Codes here have the longer 2021 form, such as 1758.01.1.1 and 1718.09.1.1, where the
    // national query has 1751.50 and 1715.5. Each code list appears twice, for R in the direct
    // branch and for X in the deduction branch, so a new code has to go into both or its
    // deductions will be left out of the total.
    return QStringLiteral(
        "WITH RECURSIVE RECURSO AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, COALESCE((SELECT "
        "SUM(A.VAREC) FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS X ON "
        "X.FICHA = A.FICHADEDUZ WHERE ((((R.CODRE LIKE '1718.05.1.1%') OR (R.CODRE LIKE '2418.05%') OR "
        "(R.CODRE LIKE '1321%')) AND (R.FONTE_STN LIKE '_.550%')) OR ((R.CODRE LIKE '9%') AND (R.CODRE "
        "NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%') AND ((X.CODRE LIKE '1718.05.1.1%') OR (X.CODRE "
        "LIKE '2418.05%') OR (X.CODRE LIKE '1321%')) AND (X.FONTE_STN LIKE '_.550%'))) AND (A.DTLAN <= "
        ":DATA_FIM)),0) AS SALARIO_EDUCACAO FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT "
        "JOIN RECDIS X ON X.FICHA = A.FICHADEDUZ WHERE ((((R.CODRE LIKE '1758.01.1.1%') OR (R.CODRE "
        "LIKE '1718.09.1.1%') OR (R.CODRE LIKE '1321%')) AND ((R.FONTE_STN LIKE '_.540%') OR "
        "(R.FONTE_STN LIKE '_.541%') OR (R.FONTE_STN LIKE '_.542%'))) OR ((R.CODRE LIKE '9%') AND "
        "(R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%') AND (((X.CODRE LIKE '1758.01.1.1%') OR "
        "(X.CODRE LIKE '1718.09.1.1%') OR (X.CODRE LIKE '1321%')) AND ((X.FONTE_STN LIKE '_.540%') OR "
        "(X.FONTE_STN LIKE '_.541%') OR (X.FONTE_STN LIKE '_.542%'))))) AND (R.EXTRA IS NULL OR R.EXTRA "
        "= 'N') AND (A.DTLAN <= :DATA_FIM) )SELECT * FROM RECURSO");
}

// Adds bank debits already booked by the period's end that have no reconciliation date. With
// DATA_FIM 30 April, a debit booked on the 28th and still without that date is added, while one
// reconciled on 3 May is not, because its date is no longer null. It begins with OR and fits only
// inside the bracket of date tests in ajustes107_2022. Like the other text constants at namespace
// level, it is built at program start, so static initialisers elsewhere must not depend on it.
const QString kMS_CONC = QStringLiteral(" OR (O.DTCONTABILIZADO <= :DATA_FIM AND O.DTCONCILIA IS NULL) ");

// A further term for the FUNDEB sum: cash-book debits on FU and FA accounts posted by the period's
// end and not yet reconciled on that day. With DATA_FIM 30 April, a debit posted on the 28th
// counts if it is reconciled on 3 May or never, and does not count if it is reconciled on the
// 29th. COALESCE turns an empty sum into zero so that this term cannot make the whole sum null.
const QString kMS_ORDCAI_FU = QStringLiteral(
    " +COALESCE(( SELECT CAST(SUM(O.DEBIT)AS NUMERIC(14, 2)) FROM ORDCAI O JOIN DESCON D ON D.CONTA "
    "= O.CONTA WHERE D.TIPO IN ('FU', 'FA') AND ((O.DTLAN <= :DATA_FIM AND (O.DTCONCILIA>:DATA_FIM "
    "OR O.DTCONCILIA IS NULL ))) AND O.DEBIT <> 0), 0) ");

// The same term for the QE accounts, added in the first row of ajustes107_2022 only. Adding it to
// the second row as well would count those debits twice, since the final select sums both rows.
const QString kMS_ORDCAI_QE = QStringLiteral(
    " +COALESCE(( SELECT CAST(SUM(O.DEBIT)AS NUMERIC(14, 2)) FROM ORDCAI O JOIN DESCON D ON D.CONTA "
    "= O.CONTA WHERE D.TIPO IN ('QE') AND ((O.DTLAN <= :DATA_FIM AND (O.DTCONCILIA>:DATA_FIM OR "
    "O.DTCONCILIA IS NULL ))) AND O.DEBIT <> 0), 0) ");

const std::map<int, CondicaoReceita2021>& receita2022() {
    static const std::map<int, CondicaoReceita2021> c = {
        {2, {QStringLiteral("Y.CODRE LIKE '1112.50%'"), false}},
        {3, {QStringLiteral("Y.CODRE LIKE '1112.53%'"), false}},
        {4, {QStringLiteral("Y.CODRE LIKE '1114.51%'"), false}},
        {5, {QStringLiteral("Y.CODRE LIKE '1113.03%'"), false}},
        {8, {QStringLiteral("Y.CODRE LIKE '1711.51.1%'"), false}},
        {9, {QStringLiteral("(Y.CODRE LIKE '1711.51.2%' OR Y.CODRE LIKE '1711.51.3%')"), false}},
        {10, {QStringLiteral("Y.CODRE LIKE '1721.50%'"), false}},
        {11, {QStringLiteral("Y.CODRE LIKE '1721.52%'"), false}},
        {12, {QStringLiteral("Y.CODRE LIKE '1711.52%'"), false}},
        {13, {QStringLiteral("Y.CODRE LIKE '1721.51%'"), false}},
        {14, {QStringLiteral("Y.CODRE LIKE '1711.55%'"), false}},
        {15, {QStringLiteral("Y.CODRE LIKE '1719.61%' AND Y.FONTE_STN LIKE '_.718%'"), false}},
        {17, {QStringLiteral("(Y.CODRE LIKE '95%' OR Y.CODRE LIKE '97%')"), false}},
        {21, {QStringLiteral("Y.CODRE LIKE '1751.50%' AND Y.FONTE_STN LIKE '1.540%'"), false}},
        {22,
         {QStringLiteral("(Y.CODRE LIKE '1321.01%' OR Y.CODRE LIKE '1321.02%' OR Y.CODRE LIKE '1321.03%' OR "
                         "Y.CODRE LIKE '1321.05%' OR Y.CODRE LIKE '1329.99%' OR Y.CODRE LIKE '1922.51%') AND "
                         "Y.FONTE_STN LIKE '1.540%'"),
          false}},
        {24, {QStringLiteral("Y.CODRE LIKE '1715.51%' AND Y.FONTE_STN LIKE '1.541%'"), false}},
        {25,
         {QStringLiteral("(Y.CODRE LIKE '1321.01%' OR Y.CODRE LIKE '1321.02%' OR Y.CODRE LIKE '1321.03%' OR "
                         "Y.CODRE LIKE '1321.05%' OR Y.CODRE LIKE '1329.99%' OR Y.CODRE LIKE '1922.51%') AND "
                         "Y.FONTE_STN LIKE '1.541%'"),
          false}},
        {27, {QStringLiteral("Y.CODRE LIKE '1715.50%' AND Y.FONTE_STN LIKE '1.542%'"), false}},
        {28,
         {QStringLiteral("(Y.CODRE LIKE '1321.01%' OR Y.CODRE LIKE '1321.02%' OR Y.CODRE LIKE '1321.03%' OR "
                         "Y.CODRE LIKE '1321.05%' OR Y.CODRE LIKE '1329.99%' OR Y.CODRE LIKE '1922.51%') AND "
                         "Y.FONTE_STN LIKE '1.542%'"),
          false}},
        {75,
         {QStringLiteral("(Y.CODRE LIKE '1714.50%' OR Y.CODRE LIKE '1321%' OR Y.CODRE LIKE '1329%' OR "
                         "Y.CODRE LIKE '1922.99%') AND Y.FONTE_STN LIKE '_.550%'"),
          false}},
        {76,
         {QStringLiteral("(Y.CODRE LIKE '1714.51%' OR Y.CODRE LIKE '1321%' OR Y.CODRE LIKE '1329%' OR "
                         "Y.CODRE LIKE '1922.99%') AND Y.FONTE_STN LIKE '_.551%'"),
          false}},
        {77,
         {QStringLiteral("(Y.CODRE LIKE '1714.52%' OR Y.CODRE LIKE '1321%' OR Y.CODRE LIKE '1329%' OR "
                         "Y.CODRE LIKE '1922.99%') AND Y.FONTE_STN LIKE '_.552%'"),
          false}},
        {78,
         {QStringLiteral("(Y.CODRE LIKE '1714.53%' OR Y.CODRE LIKE '1321%' OR Y.CODRE LIKE '1329%' OR "
                         "Y.CODRE LIKE '1922.99%') AND Y.FONTE_STN LIKE '_.553%'"),
          false}},
        {79,
         {QStringLiteral("(Y.CODRE LIKE '1714.54%' OR Y.CODRE LIKE '1714.55%' OR Y.CODRE LIKE '1714.56%' OR "
                         "Y.CODRE LIKE '1714.57%' OR Y.CODRE LIKE '1714.58%' OR Y.CODRE LIKE '1714.59%' OR "
                         "Y.CODRE LIKE '2412.50%' OR Y.CODRE LIKE '1321%' OR Y.CODRE LIKE '1329%' OR Y.CODRE "
                         "LIKE '1714.99%' OR Y.CODRE LIKE '1922.99%') AND Y.FONTE_STN LIKE '_.569%'"),
          false}},
        {80,
         {QStringLiteral(
              "(Y.CODRE LIKE '1717.51%' OR Y.CODRE LIKE '1724.51%' OR Y.CODRE LIKE '1732.51%' OR Y.CODRE "
              "LIKE '1741.51%' OR Y.CODRE LIKE '1761.51%' OR Y.CODRE LIKE '2414.51%' OR Y.CODRE LIKE "
              "'2422.51%' OR Y.CODRE LIKE '2432.51%' OR Y.CODRE LIKE '2441.51%' OR Y.CODRE LIKE '1321%' OR "
              "Y.CODRE LIKE '1329%' OR Y.CODRE LIKE '1922.01%') AND (Y.FONTE_STN LIKE '_.570%' OR "
              "Y.FONTE_STN LIKE '_.571%' OR Y.FONTE_STN LIKE '_.572%' OR Y.FONTE_STN LIKE '_.575%')"),
          false}},
        {81,
         {QStringLiteral("(Y.CODRE LIKE '1712.52%' OR Y.CODRE LIKE '1722.52%' OR Y.CODRE LIKE '1321.01%' OR "
                         "Y.CODRE LIKE '1321.02%' OR Y.CODRE LIKE '1321.03%' OR Y.CODRE LIKE '1321.05%' OR "
                         "Y.CODRE LIKE '1329.99%' OR Y.CODRE LIKE '1922.99%') AND Y.FONTE_STN LIKE '_.573%'"),
          true}},
        {82,
         {QStringLiteral("(Y.CODRE LIKE '2112.50%' OR Y.CODRE LIKE '2122.50%' OR Y.CODRE LIKE '1321.01%' OR "
                         "Y.CODRE LIKE '1321.02%' OR Y.CODRE LIKE '1321.03%' OR Y.CODRE LIKE '1321.05%' OR "
                         "Y.CODRE LIKE '1329.99%' OR Y.CODRE LIKE '1922.99%') AND Y.FONTE_STN LIKE '_.574%'"),
          true}},
        {83,
         {QStringLiteral("(((Y.CODRE LIKE '1719.56%' OR Y.CODRE LIKE '1922.99%') AND Y.FONTE_STN LIKE "
                         "'_.544%') OR ((Y.CODRE LIKE '1729.52%' OR Y.CODRE LIKE '1791.51%' OR Y.CODRE LIKE "
                         "'2429.51%' OR Y.CODRE LIKE '2461.51%' OR Y.CODRE LIKE '2491.51%' OR Y.CODRE LIKE "
                         "'1922.99%' OR Y.CODRE LIKE '1999.99%' OR Y.CODRE LIKE '2999.99%') AND (Y.FONTE_STN "
                         "LIKE '_.576%' OR Y.FONTE_STN LIKE '_.599%')))"),
          true}},
    };
    return c;
}

// RS keeps the revenue codes of 2021 with the resources of 2022.
const std::map<int, CondicaoReceita2021>& receitaRS2022() {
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
        {22, {QStringLiteral("Y.CODRE LIKE '1321%' AND Y.FONTE_STN LIKE '1.540%'"), false}},
        {24, {QStringLiteral("Y.CODRE LIKE '1718.09.1.1%' AND Y.FONTE_STN LIKE '1.541%'"), false}},
        {25, {QStringLiteral("Y.CODRE LIKE '1321%' AND Y.FONTE_STN LIKE '1.541%'"), false}},
        {27, {QStringLiteral("Y.CODRE LIKE '1718.09.1.1%' AND Y.FONTE_STN LIKE '1.542%'"), false}},
        {28, {QStringLiteral("Y.CODRE LIKE '1321%' AND Y.FONTE_STN LIKE '1.542%'"), false}},
        {75,
         {QStringLiteral("(Y.CODRE LIKE '1718.05.1.1%' OR Y.CODRE LIKE '2418.05%' OR Y.CODRE LIKE '1321%') "
                         "AND Y.FONTE_STN LIKE '1.550%'"),
          false}},
        {76,
         {QStringLiteral("(Y.CODRE LIKE '1718.05.2.1%' OR Y.CODRE LIKE '2418.05%' OR Y.CODRE LIKE '1321%') "
                         "AND Y.FONTE_STN LIKE '1.551%'"),
          false}},
        {77,
         {QStringLiteral("(Y.CODRE LIKE '1718.05.3.1%' OR Y.CODRE LIKE '2418.05%' OR Y.CODRE LIKE '1321%') "
                         "AND Y.FONTE_STN LIKE '1.552%'"),
          false}},
        {78,
         {QStringLiteral("(Y.CODRE LIKE '1718.05.4.1%' OR Y.CODRE LIKE '2418.05%' OR Y.CODRE LIKE '1321%') "
                         "AND Y.FONTE_STN LIKE '1.553%'"),
          false}},
        {79,
         {QStringLiteral(
              "((Y.CODRE LIKE '1718.05%' AND (Y.CODRE NOT LIKE '1718.05.1.1%' AND Y.CODRE NOT LIKE "
              "'1718.05.2.1%' AND Y.CODRE NOT LIKE '1718.05.3.1%' AND Y.CODRE NOT LIKE '1718.05.4.1%')) OR "
              "(Y.CODRE LIKE '2418.05%' OR Y.CODRE LIKE '1321%')) AND Y.FONTE_STN LIKE '1.569%'"),
          false}},
        {80,
         {QStringLiteral(
              "(Y.CODRE LIKE '1718.10.2.1%' OR Y.CODRE LIKE '1728.10.2.1%' OR Y.CODRE LIKE '1738.10.2.1%' OR "
              "Y.CODRE LIKE '2418.10.2.1%' OR Y.CODRE LIKE '2428.10.2.1%' OR Y.CODRE LIKE '2438.10.2.1%' OR "
              "Y.CODRE LIKE '1321%') AND (Y.FONTE_STN LIKE '1.570%' OR Y.FONTE_STN LIKE '1.571%' OR "
              "Y.FONTE_STN LIKE '1.572%' OR Y.FONTE_STN LIKE '1.575%')"),
          false}},
        {81, {QStringLiteral("Y.FONTE_STN LIKE '1.573%'"), true}},
        {82,
         {QStringLiteral("(Y.CODRE LIKE '2118.01.1.1%' OR Y.CODRE LIKE '2128.01.1.1%' OR Y.CODRE LIKE "
                         "'1321%') AND Y.FONTE_STN LIKE '1.574%'"),
          false}},
        {83,
         {QStringLiteral("(((Y.CODRE LIKE '1718.13%' OR Y.CODRE LIKE '1928%') AND Y.FONTE_STN LIKE '_.544%') "
                         "OR ((Y.CODRE LIKE '1728.99%' OR Y.CODRE LIKE '1778.01.2%' OR Y.CODRE LIKE "
                         "'1928.02%' OR Y.CODRE LIKE '2428.05%' OR Y.CODRE LIKE '2468.01.2%' OR Y.CODRE LIKE "
                         "'2478.01.2%' OR Y.CODRE LIKE '1928%' OR Y.CODRE LIKE '1990.99%' OR Y.CODRE LIKE "
                         "'2998.01%') AND SUBSTRING(Y.FONTE_STN FROM 3 FOR 3) IN ('576', '599')))"),
          false}},
    };
    return c;
}

// Sheet conditions (alias D) and, for the personnel lines 95 and 96, the
// sheets' own condition, which names the grouped elements whole. 47.2.1
// takes the elements "4.x.50": one character between the dots.
struct CondicaoDespesa2022 {
    // Chooses the commitments, liquidations and payments of the line. It also chooses the sheets
    // for the budget columns when dotacao is empty.
    QString condicao;
    QString dotacao;
};

// Expense conditions by annex line, before the run's element texts are set in. Each text is placed
// between other tests joined by AND, so any OR at its top level must stay inside brackets. The
// template also puts an AND right behind the sheet condition with no blank between them, which
// works because these texts end in a closing bracket.
const std::map<int, CondicaoDespesa2022>& despesa2022Condicoes() {
    static const std::map<int, CondicaoDespesa2022> c = {
        {36,
         {QStringLiteral("(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR "
                         "D.CFPRO LIKE '12.122%') AND (D.TIPO_MUVO IN ('CR')) AND (D.FONTE_STN LIKE '_.540%' "
                         "OR D.FONTE_STN LIKE '_.541%' OR D.FONTE_STN LIKE '_.542%') AND (D.COMPFR_STN = "
                         "'1070') AND (COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%' AND COALESCE(D.CATEC_STN, "
                         "D.CATEC) NOT LIKE '3.1.71%' AND {EXCETO_CATEC})"),
          {}}},
        {37,
         {QStringLiteral("(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR "
                         "D.CFPRO LIKE '12.122%') AND (D.TIPO_MUVO IN ('PE')) AND (D.FONTE_STN LIKE '_.540%' "
                         "OR D.FONTE_STN LIKE '_.541%' OR D.FONTE_STN LIKE '_.542%') AND (D.COMPFR_STN = "
                         "'1070') AND (COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%' AND COALESCE(D.CATEC_STN, "
                         "D.CATEC) NOT LIKE '3.1.71%' AND {EXCETO_CATEC})"),
          {}}},
        {38,
         {QStringLiteral("((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR "
                         "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND (D.TIPO_MUVO = 'EF'))) AND "
                         "(D.FONTE_STN LIKE '_.540%' OR D.FONTE_STN LIKE '_.541%' OR D.FONTE_STN LIKE "
                         "'_.542%') AND (D.COMPFR_STN = '1070') AND (COALESCE(D.CATEC_STN, D.CATEC) LIKE "
                         "'3.1%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%' AND {EXCETO_CATEC})"),
          {}}},
        {41,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE "
              "'12.122%') AND (D.TIPO_MUVO IN ('CR')) AND (COALESCE(D.COMPFR_STN,0) <> '1070') AND "
              "(D.FONTE_STN LIKE '_.540%' OR D.FONTE_STN LIKE '_.541%' OR D.FONTE_STN LIKE '_.542%') AND "
              "((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%' AND {EXCETO_CATEC} AND "
              "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT "
              "LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.6.71%'))"),
          {}}},
        {42,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE "
              "'12.122%') AND (D.TIPO_MUVO IN ('PE')) AND (COALESCE(D.COMPFR_STN,0) <> '1070') AND "
              "(D.FONTE_STN LIKE '_.540%' OR D.FONTE_STN LIKE '_.541%' OR D.FONTE_STN LIKE '_.542%') AND "
              "((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%' AND {EXCETO_CATEC} AND "
              "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT "
              "LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.6.71%'))"),
          {}}},
        {43,
         {QStringLiteral(
              "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR D.CFPRO "
              "LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND (D.TIPO_MUVO = 'EF'))) AND (D.FONTE_STN LIKE "
              "'_.540%' OR D.FONTE_STN LIKE '_.541%' OR D.FONTE_STN LIKE '_.542%') AND "
              "(COALESCE(D.COMPFR_STN,0) <> '1070') AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'3.1.71%' AND {EXCETO_CATEC} AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.4.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, "
              "D.CATEC) NOT LIKE '4.6.71%'))"),
          {}}},
        {45,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE "
              "'12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND (D.FONTE_STN LIKE '1.540%' "
              "OR D.FONTE_STN LIKE '1.541%' OR D.FONTE_STN LIKE '1.542%') AND (COALESCE(D.COMPFR_STN,0) = "
              "'1070') AND (COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%' AND COALESCE(D.CATEC_STN, D.CATEC) "
              "NOT LIKE '3.1.71%' AND {EXCETO_CATEC})"),
          {}}},
        {46,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE "
              "'12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.FONTE_STN LIKE '1.540%' "
              "AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') "
              "AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%' AND {EXCETO_CATEC} AND "
              "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT "
              "LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.6.71%'))"),
          {}}},
        {47,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE "
              "'12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.FONTE_STN LIKE '1.541%' "
              "AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') "
              "AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%' AND {EXCETO_CATEC} AND "
              "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT "
              "LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.6.71%'))"),
          {}}},
        {48,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE "
              "'12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.FONTE_STN LIKE '1.542%' "
              "AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') "
              "AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%' AND {EXCETO_CATEC} AND "
              "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT "
              "LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.6.71%'))"),
          {}}},
        {49,
         {QStringLiteral("(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR "
                         "D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO IN ('CR','PE') AND D.FONTE_STN LIKE "
                         "'1.542%' AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR COALESCE(D.CATEC_STN, "
                         "D.CATEC) LIKE '4%') AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%' AND "
                         "{EXCETO_CATEC} AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND "
                         "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, "
                         "D.CATEC) NOT LIKE '4.4.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' "
                         "AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%'))"),
          {}}},
        {50,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE "
              "'12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.FONTE_STN LIKE '1.542%' "
              "AND COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%' AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.4.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, "
              "D.CATEC) NOT LIKE '4.6.71%')"),
          {}}},
        {59,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE "
              "'12.122%') AND D.TIPO_MUVO LIKE 'CR' AND (D.FONTE_STN LIKE '1.500%' OR D.FONTE_STN LIKE "
              "'1.718%') AND (D.COMPFR_STN = '1001') AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'3.1.71%' AND {EXCETO_CATEC} AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.4.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, "
              "D.CATEC) NOT LIKE '4.6.71%'))"),
          {}}},
        {60,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE "
              "'12.122%') AND D.TIPO_MUVO LIKE 'PE' AND (D.FONTE_STN LIKE '1.500%' OR D.FONTE_STN LIKE "
              "'1.718%') AND (D.COMPFR_STN = '1001') AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'3.1.71%' AND {EXCETO_CATEC} AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.4.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, "
              "D.CATEC) NOT LIKE '4.6.71%'))"),
          {}}},
        {61,
         {QStringLiteral("((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR "
                         "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%') AND D.TIPO_MUVO LIKE 'EF')) AND "
                         "(D.FONTE_STN LIKE '1.500%' OR D.FONTE_STN LIKE '1.718%') AND (D.COMPFR_STN = "
                         "'1001') AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR COALESCE(D.CATEC_STN, "
                         "D.CATEC) LIKE '4%') AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%' AND "
                         "{EXCETO_CATEC} AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND "
                         "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, "
                         "D.CATEC) NOT LIKE '4.4.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' "
                         "AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%'))"),
          {}}},
        {86,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE "
              "'12.122%' OR D.CFPRO LIKE '12.306%') AND D.TIPO_MUVO LIKE 'CR' AND ((((D.FONTE_STN LIKE "
              "'_.550%' OR D.FONTE_STN LIKE '_.551%' OR D.FONTE_STN LIKE '_.552%' OR D.FONTE_STN LIKE "
              "'_.553%' OR D.FONTE_STN LIKE '_.569%' OR D.FONTE_STN LIKE '_.570%' OR D.FONTE_STN LIKE "
              "'_.571%' OR D.FONTE_STN LIKE '_.572%' OR D.FONTE_STN LIKE '_.573%' OR D.FONTE_STN LIKE "
              "'_.574%' OR D.FONTE_STN LIKE '_.576%' OR D.FONTE_STN LIKE '_.599%' OR D.FONTE_STN LIKE "
              "'1.709%' OR D.FONTE_STN LIKE '1.755%' OR D.FONTE_STN LIKE '_.706%') OR (D.FONTE_STN LIKE "
              "'_.500%' AND (COALESCE(D.COMPFR_STN, '0') = '0'))) AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'3%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'3.1.71%' AND {EXCETO_CATEC} AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.4.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, "
              "D.CATEC) NOT LIKE '4.6.71%'))) OR ({INATIVOS_CATEC}))"),
          {}}},
        {87,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE "
              "'12.122%' OR D.CFPRO LIKE '12.306%') AND D.TIPO_MUVO LIKE 'PE' AND ((((D.FONTE_STN LIKE "
              "'_.550%' OR D.FONTE_STN LIKE '_.551%' OR D.FONTE_STN LIKE '_.552%' OR D.FONTE_STN LIKE "
              "'_.553%' OR D.FONTE_STN LIKE '_.569%' OR D.FONTE_STN LIKE '_.570%' OR D.FONTE_STN LIKE "
              "'_.571%' OR D.FONTE_STN LIKE '_.572%' OR D.FONTE_STN LIKE '_.573%' OR D.FONTE_STN LIKE "
              "'_.574%' OR D.FONTE_STN LIKE '_.576%' OR D.FONTE_STN LIKE '_.599%' OR D.FONTE_STN LIKE "
              "'1.709%' OR D.FONTE_STN LIKE '1.755%' OR D.FONTE_STN LIKE '_.706%') OR (D.FONTE_STN LIKE "
              "'_.500%' AND (COALESCE(D.COMPFR_STN, '0') = '0'))) AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'3%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'3.1.71%' AND {EXCETO_CATEC} AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.4.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, "
              "D.CATEC) NOT LIKE '4.6.71%'))) OR ({INATIVOS_CATEC}))"),
          {}}},
        {88,
         {QStringLiteral(
              "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.366%') OR ((D.CFPRO LIKE '12.367%' OR D.CFPRO "
              "LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND (D.TIPO_MUVO = "
              "'EF'))) AND (({INATIVOS_CATEC}) OR (((D.FONTE_STN LIKE '_.550%' OR D.FONTE_STN LIKE '_.551%' "
              "OR D.FONTE_STN LIKE '_.552%' OR D.FONTE_STN LIKE '_.553%' OR D.FONTE_STN LIKE '_.569%' OR "
              "D.FONTE_STN LIKE '_.570%' OR D.FONTE_STN LIKE '_.571%' OR D.FONTE_STN LIKE '_.572%' OR "
              "D.FONTE_STN LIKE '_.573%' OR D.FONTE_STN LIKE '_.574%' OR D.FONTE_STN LIKE '_.576%' OR "
              "D.FONTE_STN LIKE '_.599%' OR D.FONTE_STN LIKE '1.709%' OR D.FONTE_STN LIKE '1.755%' OR "
              "D.FONTE_STN LIKE '_.706%') OR (D.FONTE_STN LIKE '_.500%' AND (COALESCE(D.COMPFR_STN, '0') = "
              "'0'))) AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'4%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%' AND COALESCE(D.CATEC_STN, "
              "D.CATEC) NOT LIKE '3.1.90.01%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.03%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.71%' AND COALESCE(D.CATEC_STN, "
              "D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%'))))"),
          {}}},
        {89,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.362%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
              "D.TIPO_MUVO LIKE 'EM')) AND (({INATIVOS_CATEC}) OR (((D.FONTE_STN LIKE '_.550%' OR "
              "D.FONTE_STN LIKE '_.551%' OR D.FONTE_STN LIKE '_.552%' OR D.FONTE_STN LIKE '_.553%' OR "
              "D.FONTE_STN LIKE '_.569%' OR D.FONTE_STN LIKE '_.570%' OR D.FONTE_STN LIKE '_.571%' OR "
              "D.FONTE_STN LIKE '_.572%' OR D.FONTE_STN LIKE '_.573%' OR D.FONTE_STN LIKE '_.574%' OR "
              "D.FONTE_STN LIKE '_.576%' OR D.FONTE_STN LIKE '_.599%' OR D.FONTE_STN LIKE '1.709%' OR "
              "D.FONTE_STN LIKE '1.755%' OR D.FONTE_STN LIKE '_.706%') OR (D.FONTE_STN LIKE '_.500%' AND "
              "(COALESCE(D.COMPFR_STN, '0') = '0'))) AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'3.1.71%' AND {EXCETO_CATEC} AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.4.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, "
              "D.CATEC) NOT LIKE '4.6.71%'))))"),
          {}}},
        {90,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.364%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
              "D.TIPO_MUVO LIKE 'ES')) AND (({INATIVOS_CATEC}) OR (((D.FONTE_STN LIKE '_.550%' OR "
              "D.FONTE_STN LIKE '_.551%' OR D.FONTE_STN LIKE '_.552%' OR D.FONTE_STN LIKE '_.553%' OR "
              "D.FONTE_STN LIKE '_.569%' OR D.FONTE_STN LIKE '_.570%' OR D.FONTE_STN LIKE '_.571%' OR "
              "D.FONTE_STN LIKE '_.572%' OR D.FONTE_STN LIKE '_.573%' OR D.FONTE_STN LIKE '_.574%' OR "
              "D.FONTE_STN LIKE '_.576%' OR D.FONTE_STN LIKE '_.599%' OR D.FONTE_STN LIKE '1.709%' OR "
              "D.FONTE_STN LIKE '1.755%' OR D.FONTE_STN LIKE '_.706%') OR (D.FONTE_STN LIKE '_.500%' AND "
              "(COALESCE(D.COMPFR_STN, '0') = '0'))) AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'3.1.71%' AND {EXCETO_CATEC} AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.4.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, "
              "D.CATEC) NOT LIKE '4.6.71%'))))"),
          {}}},
        {91,
         {QStringLiteral(
              "(D.CFPRO LIKE '12.363%' OR ((D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
              "D.TIPO_MUVO LIKE 'EP')) AND (({INATIVOS_CATEC}) OR (((D.FONTE_STN LIKE '_.550%' OR "
              "D.FONTE_STN LIKE '_.551%' OR D.FONTE_STN LIKE '_.552%' OR D.FONTE_STN LIKE '_.553%' OR "
              "D.FONTE_STN LIKE '_.569%' OR D.FONTE_STN LIKE '_.570%' OR D.FONTE_STN LIKE '_.571%' OR "
              "D.FONTE_STN LIKE '_.572%' OR D.FONTE_STN LIKE '_.573%' OR D.FONTE_STN LIKE '_.574%' OR "
              "D.FONTE_STN LIKE '_.576%' OR D.FONTE_STN LIKE '_.599%' OR D.FONTE_STN LIKE '1.709%' OR "
              "D.FONTE_STN LIKE '1.755%' OR D.FONTE_STN LIKE '_.706%') OR (D.FONTE_STN LIKE '_.500%' AND "
              "(COALESCE(D.COMPFR_STN, '0') = '0'))) AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'3.1.71%' AND {EXCETO_CATEC} AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'4.4.71%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%' AND COALESCE(D.CATEC_STN, "
              "D.CATEC) NOT LIKE '4.6.71%'))))"),
          {}}},
        {95,
         {QStringLiteral(
              "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR D.CFPRO LIKE "
              "'12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE '12.367%' OR "
              "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%' AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'3.1.__.01%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.__.03%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91.09%' AND COALESCE(D.CATEC_STN, D.CATEC) "
              "NOT LIKE '3.1.90.91.10%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91.12%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91.13%' AND COALESCE(D.CATEC_STN, D.CATEC) "
              "NOT LIKE '3.1.90.91.15%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91.16%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91.18%' AND COALESCE(D.CATEC_STN, D.CATEC) "
              "NOT LIKE '3.1.90.91.19%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91.23%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91.24%' AND COALESCE(D.CATEC_STN, D.CATEC) "
              "NOT LIKE '3.1.90.91.28%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91.29%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91.30%' AND COALESCE(D.CATEC_STN, D.CATEC) "
              "NOT LIKE '3.1.90.91.31%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91.36%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91.37%' AND COALESCE(D.CATEC_STN, D.CATEC) "
              "NOT LIKE '3.1.90.92.01%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.92.03%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.92.59%' AND COALESCE(D.CATEC_STN, D.CATEC) "
              "NOT LIKE '3.1.90.94.03%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.94.04%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.94.06%' AND COALESCE(D.CATEC_STN, D.CATEC) "
              "NOT LIKE '3.1.90.94.13%'))"),
          QStringLiteral(
              "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR D.CFPRO LIKE "
              "'12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE '12.367%' OR "
              "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%' AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
              "'3.1.__.01%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.__.03%' AND "
              "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.91%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT "
              "LIKE '3.1.90.92%' AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.90.94%'))")}},
        {96,
         {QStringLiteral(
              "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR D.CFPRO LIKE "
              "'12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE '12.367%' OR "
              "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
              "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.01%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'3.1.90.03%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91.09%' OR COALESCE(D.CATEC_STN, "
              "D.CATEC) LIKE '3.1.90.91.10%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91.12%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91.13%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'3.1.90.91.15%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91.16%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91.18%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'3.1.90.91.19%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91.23%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91.24%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'3.1.90.91.28%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91.29%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91.30%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'3.1.90.91.31%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91.36%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91.37%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'3.1.90.92.01%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.92.03%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.92.59%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'3.1.90.94.03%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.94.04%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.94.06%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'3.1.90.94.13%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.91.92.06%'))"),
          QStringLiteral(
              "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR D.CFPRO LIKE "
              "'12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE '12.367%' OR "
              "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
              "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.01%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE "
              "'3.1.90.03%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.91%' OR COALESCE(D.CATEC_STN, "
              "D.CATEC) LIKE '3.1.90.92%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.94%' OR "
              "COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.91.92%'))")}},
        {97,
         {QStringLiteral("((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR "
                         "D.CFPRO LIKE '12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR "
                         "D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR "
                         "D.CFPRO LIKE '12.306%') AND COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.3.50%')"),
          {}}},
        {98,
         {QStringLiteral(
              "((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR D.CFPRO LIKE "
              "'12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR D.CFPRO LIKE '12.367%' OR "
              "D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR D.CFPRO LIKE '12.306%') AND "
              "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%' AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1%' "
              "AND COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.50%')))"),
          {}}},
        {100,
         {QStringLiteral("((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR "
                         "D.CFPRO LIKE '12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR "
                         "D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR "
                         "D.CFPRO LIKE '12.306%') AND COALESCE(D.CATEC_STN, D.CATEC) LIKE '4._.50%')"),
          {}}},
        {101,
         {QStringLiteral("((D.CFPRO LIKE '12.361%' OR D.CFPRO LIKE '12.362%' OR D.CFPRO LIKE '12.363%' OR "
                         "D.CFPRO LIKE '12.364%' OR D.CFPRO LIKE '12.365%' OR D.CFPRO LIKE '12.366%' OR "
                         "D.CFPRO LIKE '12.367%' OR D.CFPRO LIKE '12.368%' OR D.CFPRO LIKE '12.122%' OR "
                         "D.CFPRO LIKE '12.306%') AND (COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%' AND "
                         "COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4._.50%'))"),
          {}}},
    };
    return c;
}

// Carried commitments by their own resource and element (alias Y).
const std::map<int, QString>& restos2022Fontes() {
    static const std::map<int, QString> c = {
        {71,
         QStringLiteral(
             "(Y.FONTE_STN LIKE '_.500%' OR Y.FONTE_STN LIKE '_.718%') AND (Y.COMPFR_STN = '1001') AND "
             "((COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '3%' OR COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '4%') AND "
             "COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '3.1.71%' AND {EXCETO_CATEC} AND "
             "(COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '3.2.71%' AND COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE "
             "'3.3.71%' AND COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '4.4.71%' AND COALESCE(Y.CATEC_STN, "
             "Y.CATEC) NOT LIKE '4.5.71%' AND COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '4.6.71%'))")},
        {72, QStringLiteral(
                 "Y.FONTE_STN LIKE '_.540%' AND ((COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '3%' OR "
                 "COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '4%') AND COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE "
                 "'3.1.71%' AND {EXCETO_CATEC} AND (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '3.2.71%' AND "
                 "COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '3.3.71%' AND COALESCE(Y.CATEC_STN, Y.CATEC) NOT "
                 "LIKE '4.4.71%' AND COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '4.5.71%' AND "
                 "COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '4.6.71%'))")},
        {73, QStringLiteral(
                 "(Y.FONTE_STN LIKE '_.541%' OR Y.FONTE_STN LIKE '_.542%') AND ((COALESCE(Y.CATEC_STN, "
                 "Y.CATEC) LIKE '3%' OR COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '4%') AND COALESCE(Y.CATEC_STN, "
                 "Y.CATEC) NOT LIKE '3.1.71%' AND {EXCETO_CATEC} AND (COALESCE(Y.CATEC_STN, Y.CATEC) NOT "
                 "LIKE '3.2.71%' AND COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '3.3.71%' AND "
                 "COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '4.4.71%' AND COALESCE(Y.CATEC_STN, Y.CATEC) NOT "
                 "LIKE '4.5.71%' AND COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '4.6.71%'))")},
    };
    return c;
}

} // namespace

namespace {

// The exact spelling of the sheet's element in the conditions, used as search text when a
// condition is moved to the commitment. The search compares character by character: an element
// written without the blank after the comma, or with another alias, is not found and goes on
// testing the sheet.
const QString kElementoFicha = QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)");
// What takes its place. The national code CATEC_STN wins when it is filled in, and CATEC is the
// fallback, just as on the sheet.
const QString kElementoEmpenho = QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)");

// A condition with the run's element texts set in.
QString comElementos(const Anexo8Run& run, QString condicao, bool doEmpenho = false) {
    // The run's text is used as it stands for conditions on D, so it has to be written with that
    // alias. For carried commitments it is moved to Y first; left on D, it would be the one part
    // of the condition that points at another table.
    condicao.replace(QStringLiteral("{EXCETO_CATEC}"),
                     doEmpenho ? troca(run.EXCETO_CATEC, "D.", "Y.") : run.EXCETO_CATEC);
    // This text goes in with its alias unchanged whatever doEmpenho says. A condition without the
    // marker, or an empty one, passes through as it was, which lets the caller send an empty
    // dotacao through here and test it afterwards.
    condicao.replace(QStringLiteral("{INATIVOS_CATEC}"), run.INATIVOS_CATEC);
    return condicao;
}

// Bound value for the queries that accumulate up to the period's end. The key is the name without
// the colon that the SQL writes before it, and the one entry stands for all the places where the
// text repeats :DATA_FIM.
QVariantMap fimDoPeriodo(const Anexo8Run& run) {
    return {{QStringLiteral("DATA_FIM"), run.dataFim}};
}

// Bound value for the queries that look at the position at the start of the year. A query that
// names :INICIO_ANO alone must be paired with this map and not with fimDoPeriodo, or its
// placeholder has no value.
QVariantMap inicioDoAno(const Anexo8Run& run) {
    // The year comes from dataFim and not from run.ano: a period ending on 30 April 2022 gives 1
    // January 2022. An invalid dataFim has year 0, which QDate does not accept, so the result is
    // an invalid date as well.
    return {{QStringLiteral("INICIO_ANO"), QDate(run.dataFim.year(), 1, 1)}};
}

} // namespace

// Pairs the 2021 revenue builder with the national codes of 2022. The conditions are all that this
// layout supplies; how the query is shaped, and what a line code absent from the map gets, is
// settled in filtroReceita2021.
FiltroAnexo8 retornaFiltroReceita2022(const Anexo8Run& run, int codigoLinha) {
    return filtroReceita2021(run, receita2022(), codigoLinha);
}

// Same builder with the RS map. Both maps have the same type and much the same keys, so passing
// the wrong one would compile and still produce queries, only for the other set of codes.
FiltroAnexo8 retornaFiltroReceitaRS2022(const Anexo8Run& run, int codigoLinha) {
    return filtroReceita2021(run, receitaRS2022(), codigoLinha);
}

// The sheets are chosen by their own element (lines 95 and 96 by their
// grouped personnel elements), the commitments by theirs.
FiltroAnexo8 retornaFiltroDespesa2022(const Anexo8Run& run, int codigoLinha) {
    // Both calls return the one static map, which is what makes it valid to compare this iterator
    // with end() on the next line.
    const auto it = despesa2022Condicoes().find(codigoLinha);
    // A line without an expense condition gets an empty filter, with neither text nor dates, so
    // callers have to be ready for a result that holds no query.
    if (it == despesa2022Condicoes().end())
        return {};
    // The condition for what was spent, still written wholly on alias D at this point. The move to
    // the commitment's element comes later, because the unmoved form is also needed for the budget
    // columns.
    const QString c = comElementos(run, it->second.condicao);
    const QString dotacao = comElementos(run, it->second.dotacao);
    const QString a = dotacao.trimmed().isEmpty() ? c : dotacao;
    // The paid column is built from the condition on D, and its element is moved to Y afterwards
    // over the finished text. For this to work, the SQL it returns has to know the commitment as Y
    // and the sheet as D.
    const QString pago = TDmMontaAnexo8::MontaSqlPagoRateio(c);
    // Only the element expression moves to Y. "COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%'" becomes
    // a test on Y, while "D.CFPRO LIKE '12.365%'" stays on the sheet, so a commitment is chosen by
    // its sheet's function and resource but by its own element. The budget condition is instead
    // moved as a whole, to D for the DESALD changes and to B for the outer sheets. All the dates
    // in this template are :DATA_FIM, so one bound value is enough.
    return {{despesa2022(run, troca(a, "Y.", "D."), QString(c).replace(kElementoFicha, kElementoEmpenho),
                         QString(pago).replace(kElementoFicha, kElementoEmpenho),
                         troca(troca(a, "Y.", "B."), "D.", "B.")),
             fimDoPeriodo(run)},
            {}};
}

// Carried commitments use the 2021 query with the 2022 conditions. The condition is passed twice,
// once on alias Y and once on DE, for the two places where that query reads commitments.
FiltroAnexo8 retornaFiltroRestos2022(const Anexo8Run& run, int codigoLinha) {
    const auto it = restos2022Fontes().find(codigoLinha);
    // Passing true moves the run's excluded elements to Y to agree with the rest of the text.
    // Unlike the expense lines, an unknown code does not end here: it goes on with an empty
    // condition, and a query is still returned.
    const QString f = it == restos2022Fontes().end() ? QString() : comElementos(run, it->second, true);
    // The second copy is made from the finished text, after the element text has been set in, so
    // the run's part is renamed along with the line's own. Renaming the map's text first would
    // leave the run's part on Y.
    return {{restos2021Consulta(f, troca(f, "Y.", "DE.")), fimDoPeriodo(run)}, {}};
}

FiltroAnexo8 retornaFiltroRecursosRecebidos2022(const Anexo8Run& run, int codigoLinha) {
    QString f;
    if (codigoLinha == 31)
        f = QStringLiteral(
            " AND ((D.FONTE_STN LIKE '1.540%') OR (D.FONTE_STN LIKE '1.541%') OR (D.FONTE_STN LIKE "
            "'1.542%')) ");
    else if (codigoLinha == 32)
        f = QStringLiteral(
            " AND ((D.FONTE_STN LIKE '2.540%') OR (D.FONTE_STN LIKE '2.541%') OR (D.FONTE_STN LIKE "
            "'2.542%')) ");
    // The same limit is applied to the accounts on D and to the commitments on DE. If just one of
    // them were limited, the two columns would speak of different resources.
    return {{recursos2022(f, troca(f, "D.", "DE.")), inicioDoAno(run)}, {}};
}

// Cash of 2022; MS also counts the bank debits booked and not reconciled
// and the cash-book debits not reconciled by the period's end (row 107).
FiltroAnexo8 retornaFiltroDisponibilidade2022(const Anexo8Run& run, int codigoLinha) {
    // Each row must be paired with the dates its SQL names: row 102 asks for :INICIO_ANO, while
    // 103, 104 and 107 ask for :DATA_FIM. Row 105 has no case and ends in the default, like any
    // unknown code.
    switch (codigoLinha) {
    case 102:
        return {{disponibilidade102_2022(), inicioDoAno(run)}, {}};
    case 103:
        return {{ingressos103_2022(), fimDoPeriodo(run)}, {}};
    case 104:
        return {{pagamentos104_2022(), fimDoPeriodo(run)}, {}};
    case 106:
        // Row 106 has no 2022 text of its own; the run and the code go unchanged to the 2021 rule.
        return retornaFiltroDisponibilidade2021(run, codigoLinha);
    case 107: {
        // The comparison is exact and case-sensitive, so a run with uf "ms" would be treated like
        // the other states and get none of the additional debits.
        const bool ms = run.uf == u"MS";
        // The three texts are switched on or off together. Outside MS they are null strings that
        // add nothing to the SQL, and the row keeps only the terms common to the states.
        return {{ajustes107_2022(run, ms ? kMS_CONC : QString(), ms ? kMS_ORDCAI_FU : QString(),
                                 ms ? kMS_ORDCAI_QE : QString()),
                 fimDoPeriodo(run)},
                {}};
    }
    default:
        return {};
    }
}

// RS takes its own revenue codes for row 103, the 2021 rules for rows 106 and 107, and the
// national 2022 queries for the rest, which in practice means 102 and 104. Codes unknown to both
// switches end as an empty filter through the national function.
FiltroAnexo8 retornaFiltroDisponibilidadeRS2022(const Anexo8Run& run, int codigoLinha) {
    switch (codigoLinha) {
    case 103:
        return {{ingressos103RS2022(), fimDoPeriodo(run)}, {}};
    case 106:
    case 107:
        // Row 107 must be caught here. If it fell to the default, RS would get the national 2022
        // adjustments instead of the 2021 ones.
        return retornaFiltroDisponibilidade2021(run, codigoLinha);
    default:
        return retornaFiltroDisponibilidade2022(run, codigoLinha);
    }
}

// The FUNDEB surplus spent up to the first bimester's end or April, and
// from May to the period's end (an empty interval in the first bimester).
FiltroAnexo8 retornaFiltroIndicadorFundeb2022(const Anexo8Run& run, int codigoLinha) {
    // The fixed dates below are built from run.ano, while the last bound is run.dataFim, so the
    // two must belong to the same year. Otherwise the second interval would span years or run
    // backwards.
    const int ano = run.ano;
    // daysInMonth settles leap years: the first bimester ends on 28 February in 2022 and on 29
    // February in 2024. In every other bimester the first interval is closed at 30 April, even
    // when the period itself goes on to December.
    const QDate fimQ1 =
        run.numeroBimestre() == 1 ? QDate(ano, 2, QDate(ano, 2, 1).daysInMonth()) : QDate(ano, 4, 30);
    const QVariantMap params = {{QStringLiteral("INICIO_ANO"), QDate(ano, 1, 1)},
                                {QStringLiteral("FIM_Q1"), fimQ1},
                                {QStringLiteral("INICIO_Q2"), QDate(ano, 5, 1)},
                                {QStringLiteral("DATA_FIM"), run.dataFim}};
    const QString exceto = troca(run.EXCETO_CATEC, "D.", "DESDIS.");
    if (codigoLinha == 56)
        return {{indicador56_2022(exceto), params}, {}};
    if (codigoLinha == 57)
        return {{indicador57_2022(exceto), params}, {}};
    // Line codes other than 56 and 57 get an empty filter, with no dates either.
    return {};
}

// The consortium lines have no 2022 conditions here and give the 2021 result for the same run and
// code. The function keeps the layout's set of entry points complete, so a 2022 rule for these
// lines would have its place here.
FiltroAnexo8 retornaFiltroConsorcio2022(const Anexo8Run& run, int codigoLinha) {
    return retornaFiltroConsorcio2021(run, codigoLinha);
}

} // namespace zuvera::fiscal::rreo::anexo8
