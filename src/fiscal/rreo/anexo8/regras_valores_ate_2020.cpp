/*
 * Produces the figures of annex 8 rows in one of two forms, both carried by FiltroAnexo8: a
 * statement with its bound values for the caller to run, or an amount already read. Deduction and
 * control rows go through valorDaConsulta and leave the statement half empty; unpaid commitments
 * and cash availability return the statement and touch no connection. The source conditions are
 * SQL fragments written for one table alias and rewritten as text for another, so a fragment and
 * the aliases of the statement around it have to change together. The 2020 deductions, controls
 * and unpaid commitments hand over to the 2019 functions, so an edit there moves both years.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo8/colunas.h"
#include "fiscal/rreo/anexo8/regras.h"
#include "platform/dataset/query.h"

#include <stdexcept>

// The FUNDEB deductions, the control of the FUNDEB remainder, the unpaid
// commitments and the cash availability of annex 8 before 2021 (national
// and PI). The deduction and control rules read their figures on the run's
// connection and answer with the amount; every date is bound.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// Replaces each occurrence, case-sensitively, in a by-value copy, so the shared constants stay as
// they are. It knows nothing of SQL: with "D." and "DE.", "D.FONTE_STN" becomes "DE.FONTE_STN",
// but any other text containing "D." would change too. That is why callers pass it just the
// fragment and not the whole statement.
QString troca(QString texto, const char* de, const char* para) {
    return texto.replace(QLatin1String(de), QLatin1String(para));
}

// Written for alias D; other aliases are obtained through troca. The underscore matches any single
// first character, so '_.112%' takes both 1.112 and 2.112. The outer parentheses keep the OR list
// together when a statement puts AND next to it.
const QString kFundeb112a117 = QStringLiteral(
    "((D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.114%') OR "
    "(D.FONTE_STN LIKE '_.115%') OR (D.FONTE_STN LIKE '_.116%') OR (D.FONTE_STN LIKE '_.117%'))");

// The FUNDEB sources of a deduction row (alias D); empty for another code.
QString fontesDeducao(int codigoLinha) {
    // Each fragment opens with AND, so it can only follow a condition already present in a WHERE.
    // The patterns for 116 and 117 have no wildcard at the end and match that complete code,
    // unlike 112 to 115, which match by prefix.
    switch (codigoLinha) {
    case 58:
        return QStringLiteral(
            "AND (D.FONTE_STN LIKE '1.112%' OR D.FONTE_STN LIKE '1.114%' OR D.FONTE_STN LIKE "
            "'1.116.0060' OR D.FONTE_STN LIKE '1.117.0060' ) ");
    case 59:
        return QStringLiteral(
            "AND (D.FONTE_STN LIKE '1.113%' OR D.FONTE_STN LIKE '1.115%' OR D.FONTE_STN LIKE "
            "'1.116.0040' OR D.FONTE_STN LIKE '1.117.0040') ");
    // Rows 61 and 62 leave the first character open, whereas 58 and 59 fix it at 1.
    // ValorDeducaoFundeb2019 relies on the "_." here, turning it into "2." for the payments
    // statement.
    case 61:
        return QStringLiteral(
            "AND (D.FONTE_STN LIKE '_.112%' OR D.FONTE_STN LIKE '_.114%' OR D.FONTE_STN LIKE "
            "'_.116.0060' OR D.FONTE_STN LIKE '_.117.0060' ) ");
    case 62:
        return QStringLiteral(
            "AND (D.FONTE_STN LIKE '_.113%' OR D.FONTE_STN LIKE '_.115%' OR D.FONTE_STN LIKE "
            "'_.116.0040' OR D.FONTE_STN LIKE '_.117.0040' ) ");
    // With an empty fragment the statement around it carries no source condition and sums over
    // every source.
    default:
        return {};
    }
}

// The cash of the accounts of the sources (alias D the account detail) up
// to a day, movements of that day included.
double caixaAte(const Anexo8Run& run, const QString& fontes, const QDate& dia) {
    // The balance is credits less debits, joined on both CONTAD and CONTA. The fragment is
    // appended straight after the date test, which is why it has to begin with AND or be empty.
    return valorDaConsulta(
        run,
        {QStringLiteral("SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS SALDO FROM ORDCAI OD "
                        "INNER JOIN DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = "
                        "OD.CONTA WHERE OD.DTLAN <= :DIA ") +
             fontes,
         {{QStringLiteral("DIA"), dia}}},
        QStringLiteral("SALDO"));
}

} // namespace

// Reads one column of the first row as a number, and is the single place where the rules that
// answer with an amount reach the database.
double valorDaConsulta(const Anexo8Run& run, const AnnexStatement& consulta, const QString& coluna) {
    // A missing connection is a caller's mistake and throws; returning 0 would look like a genuine
    // zero amount.
    if (!run.conexao)
        throw std::logic_error("annex 8 amount read without a connection");
    const auto q = abreConsulta(*run.conexao, consulta);
    // Two different kinds of nothing become 0: no row at all, and a row whose column is NULL. The
    // second is the usual one here, because a SUM without GROUP BY still returns one row when
    // nothing matches, and the unpaid-commitment sums have no COALESCE around them.
    if (q->isEmpty())
        return 0;
    const dataset::Field& f = q->fieldByName(coluna);
    return f.isNull() ? 0 : f.asFloat();
}

QDate fimPrimeiroTrimestre(const Anexo8Run& run) {
    // The first bimester ends before March: the quarter is counted up to
    // the period's end.
    const QDate marco(run.dataFim.year(), 3, 31);
    // A period ending on 28 February gives 28 February; one ending on 30 April gives 31 March of
    // the same year.
    return run.dataFim < marco ? run.dataFim : marco;
}

// Rows 58 and 59 give a shortfall at the year's end; any other code takes the second path, meant
// for 61 and 62. Both paths compare an unpaid total from CALCULA_APAGAR with caixaAte for the same
// fragment and the same day, so the two sides stay comparable.
FiltroAnexo8 ValorDeducaoFundeb2019(const Anexo8Run& run, int codigoLinha) {
    const QString fontes = fontesDeducao(codigoLinha);
    if (codigoLinha == 58 || codigoLinha == 59) {
        // Commitments of the exercise left unpaid at its end without the cash to pay them.
        if (run.bimestre != u"6")
            return {{}, 0.0};
        // The unpaid total and the cash are both taken at 31 December of run.ano, while the
        // commitments are limited to the year of run.dataFim.
        const QDate fimAno(run.ano, 12, 31);
        // Alias D stands for DESDIS here but for the account detail in caixaAte. The same fragment
        // therefore tests the budget item's source on one side and the bank account's source on
        // the other; renaming either alias breaks the shared text.
        const double aPagar = valorDaConsulta(
            run,
            {QStringLiteral(
                 "SELECT SUM(COALESCE(A.APAGAR, 0)) AS FUNDEB FROM CALCULA_APAGAR(:FIM_ANO) A INNER "
                 "JOIN DESDIS D ON D.FICHA = A.FICHA INNER JOIN DESPES ON DESPES.PKEMP = A.PKEMP "
                 "WHERE D.EXTRA = 'N' and EXTRACT(YEAR FROM DESPES.DATAE) = :ANO_FIM ") +
                 fontes,
             {{QStringLiteral("FIM_ANO"), fimAno}, {QStringLiteral("ANO_FIM"), run.dataFim.year()}}},
            FUNDEB);
        const double caixa = caixaAte(run, fontes, fimAno);
        // Only the uncovered part counts: 100 unpaid against 70 in cash gives 30, against 120
        // gives 0. A negative cash balance adds to the shortfall, so 100 against -20 gives 120.
        return {{}, aPagar > caixa ? aPagar - caixa : 0.0};
    }
    // Expense paid with the previous exercise's surplus, when the carried
    // commitments were covered by the cash of 1 January.
    const QDate inicioAno(run.ano, 1, 1);
    // D is now DESPES, so the source tested is the commitment's own, and DESDIS keeps its full
    // name to leave the alias free for the fragment.
    const double aPagar = valorDaConsulta(
        run,
        {QStringLiteral(
             "SELECT SUM(COALESCE(A.APAGAR, 0)) AS FUNDEB FROM CALCULA_APAGAR(:INICIO_ANO) A INNER "
             "JOIN DESDIS ON DESDIS.FICHA = A.FICHA INNER JOIN DESPES D ON D.PKEMP = A.PKEMP WHERE "
             "DESDIS.EXTRA = 'S' ") +
             fontes,
         {{QStringLiteral("INICIO_ANO"), inicioAno}}},
        FUNDEB);
    // The test is all or nothing: 80 carried against 70 in cash makes the row zero, with no
    // partial amount. Equal figures count as covered and go on to the payments.
    if (aPagar > caixaAte(run, fontes, inicioAno))
        return {{}, 0.0};
    // The fragment is rewritten twice for this statement, where D is DESDIS and the account detail
    // is DD: "D.FONTE_STN LIKE '_.112%'" becomes "DD.FONTE_STN LIKE '2.112%'". The alias change
    // must run just once, since "DD." itself contains "D." and a second pass would yield "DDD.".
    // The statement's own D.EXTRA is untouched because only the fragment goes through troca.
    return {
        {},
        valorDaConsulta(
            run,
            {QStringLiteral("SELECT COALESCE(SUM(A.VALOR), 0) AS FUNDEB FROM RATEIO_PAGAMENTO A INNER JOIN "
                            "DESPES ON DESPES.PKEMP = A.PKEMP INNER JOIN DESDIS D ON D.FICHA = DESPES.FICHA "
                            "INNER JOIN DESCON_DETALHE DD ON DD.CONTAD = A.CONTAD WHERE (A.DTLAN <= "
                            ":DATA_FIM) AND D.EXTRA = 'N' ") +
                 troca(troca(fontes, "_.", "2."), "D.", "DD."),
             {{QStringLiteral("DATA_FIM"), run.dataFim}}},
            FUNDEB)};
}

FiltroAnexo8 ValorDeducaoFundeb2020(const Anexo8Run& run, int codigoLinha) {
    return ValorDeducaoFundeb2019(run, codigoLinha);
}

// Rows 68 and 69 each run one statement and return its amount.
FiltroAnexo8 ValorControleRecursos2019(const Anexo8Run& run, int codigoLinha) {
    if (codigoLinha == 68) {
        // The FUNDEB cash of 1 January less the carried FUNDEB commitments; may be negative.
        const QString fontesEmpenho = troca(kFundeb112a117, "D.", "DE.");
        // One scalar subquery sums the cash and the outer query sums the commitments, so both
        // arrive in a single row and are subtracted there. The source condition appears twice,
        // with alias D for the accounts and DE for the commitments. :INICIO_ANO is used in both
        // halves but bound once. Cash of 50 against commitments of 80 gives -30, and no floor is
        // applied.
        return {
            {},
            valorDaConsulta(
                run,
                {QStringLiteral("WITH RECURSIVE SALDO_CONTA AS  (  SELECT COALESCE(SUM(DE.VADEM), 0) AS "
                                "DESPESA_EMP_ACUMULADA,   COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT)  FROM "
                                "ORDCAI OD    INNER JOIN DESCON_DETALHE D            ON D.CONTAD = "
                                "OD.CONTAD            AND D.CONTA = OD.CONTA  WHERE OD.DTLAN <= :INICIO_ANO "
                                "   AND ") +
                     kFundeb112a117 +
                     QStringLiteral(") , 0) AS SALDO_CONTAS FROM DESPES DE   INNER JOIN DESDIS X ON DE.FICHA "
                                    "= X.FICHA   WHERE X.BALCO LIKE '3211%'     AND DE.DATAE <= :INICIO_ANO "
                                    "    AND ") +
                     fontesEmpenho +
                     QStringLiteral(" )SELECT (SALDO_CONTAS - DESPESA_EMP_ACUMULADA) AS SALDO FROM "
                                    "SALDO_CONTA "),
                 {{QStringLiteral("INICIO_ANO"), QDate(run.dataFim.year(), 1, 1)}}},
                QStringLiteral("SALDO"))};
    }
    // The condition is narrowed as well as moved to another alias: "D.FONTE_STN LIKE '_.113%'"
    // becomes "DE.FONTE_STN LIKE '2.113%'". For a first period ending in February the date limit
    // is that period's end, not 31 March.
    if (codigoLinha == 69) {
        // Paid from the earlier exercises' FUNDEB accounts up to the first quarter's end.
        return {{},
                valorDaConsulta(
                    run,
                    {QStringLiteral("SELECT COALESCE(SUM(V.VALOR),0) AS VALOR FROM RATEIO_PAGAMENTO V INNER "
                                    "JOIN DESCON_DETALHE DE ON DE.CONTAD = V.CONTAD AND DE.CONTA = V.CONTA "
                                    "WHERE V.DTLAN <= :FIM_TRIMESTRE AND ") +
                         troca(troca(kFundeb112a117, "D.", "DE."), "_.", "2.") + QStringLiteral(" "),
                     {{QStringLiteral("FIM_TRIMESTRE"), fimPrimeiroTrimestre(run)}}},
                    VALOR)};
    }
    // Any other code yields zero without reading the connection, so it doesn't throw when the
    // connection is absent.
    return {{}, 0.0};
}

FiltroAnexo8 ValorControleRecursos2020(const Anexo8Run& run, int codigoLinha) {
    return ValorControleRecursos2019(run, codigoLinha);
}

// Chooses the condition of the row and lets consultaRestosAte2020 build the statement around it.
// The condition is written for aliases Y (DESPES) and D (DESDIS) and, unlike the deduction
// fragments, has no leading AND.
FiltroAnexo8 FiltroRestosEnsino2019(const Anexo8Run& run, int codigoLinha) {
    QString c;
    // Source 111 qualifies alone; source 001 needs TIPO_MSC 'ED' and one of the listed CFPRO
    // prefixes as well. The COALESCE falls back on the commitment's CFPRO_ANT when the budget
    // item's CFPRO is NULL.
    if (codigoLinha == 101)
        c = QStringLiteral(
            " ((Y.FONTE_STN LIKE '_.111%') OR ((Y.FONTE_STN LIKE '_.001%') AND (Y.TIPO_MSC = 'ED')  AND "
            "((COALESCE(D.CFPRO, Y.CFPRO_ANT) LIKE '12.361%') OR (COALESCE(D.CFPRO, Y.CFPRO_ANT)  LIKE "
            "'12.365%') OR (COALESCE(D.CFPRO, Y.CFPRO_ANT)  LIKE '12.366%')  OR (COALESCE(D.CFPRO, "
            "Y.CFPRO_ANT)  "
            "LIKE '12.367%') OR (COALESCE(D.CFPRO, Y.CFPRO_ANT)  LIKE '12.368%') OR (COALESCE(D.CFPRO, "
            "Y.CFPRO_ANT)  LIKE '12.122%')))) ");
    else if (codigoLinha == 102)
        c = QStringLiteral(
            " ((Y.FONTE_STN LIKE '_.112%') OR (Y.FONTE_STN LIKE '_.113%') OR (Y.FONTE_STN LIKE "
            "'_.114%')  OR (Y.FONTE_STN LIKE '_.115%') OR (Y.FONTE_STN LIKE '_.116%') OR "
            "(Y.FONTE_STN LIKE '_.117%')) ");
    else
        return {};
    // The amount half stays empty because the statement returns two columns, VALOR1 and CANCELADA,
    // which a single amount couldn't hold.
    return {consultaRestosAte2020(run, c), {}};
}

// Groups commitments by FICHA, with payments and cancellations fetched by subqueries tied to the
// same FICHA. The condition is used three times: unchanged in the subqueries, and with Y turned
// into DE and D into X for the outer query. Cancellations are the negative VADEM entries with the
// sign reversed, and the committed sum has already absorbed them. Entries of 100 and -30 with 50
// paid give VALOR1 = 70 - 50 = 20 and CANCELADA = 30. If no commitment matches, both columns are
// NULL.
AnnexStatement consultaRestosAte2020(const Anexo8Run& run, const QString& c) {
    return {
        QStringLiteral(
            "WITH RECURSIVE PREVISAO_RESTOS AS (SELECT COALESCE(SUM(DE.VADEM), 0) AS "
            "DESPESA_EMP_ACUMULADA,     COALESCE((SELECT SUM(V.VALOR)     FROM RATEIO_PAGAMENTO V  "
            "   INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP     INNER JOIN DESDIS D ON D.FICHA = "
            "Y.FICHA     WHERE D.BALCO LIKE '3211%' AND        ") +
            c +
            QStringLiteral("        AND Y.FICHA = DE.FICHA AND        V.DTLAN <= :DATA_FIM), 0) as "
                           "DESPESA_PAGA_ACUMULADA,      COALESCE((SELECT SUM(Y.VADEM)*-1     FROM DESPES Y  "
                           "   INNER JOIN DESDIS D ON D.FICHA = Y.FICHA     WHERE D.BALCO LIKE '3211%' AND   "
                           "     ") +
            c +
            QStringLiteral("        AND Y.VADEM < 0         AND Y.FICHA = DE.FICHA        AND Y.DATAE <= "
                           ":DATA_FIM), 0) as DESPESA_CANCELADA from DESPES DE INNER JOIN DESDIS X ON "
                           "DE.FICHA = X.FICHA WHERE X.BALCO LIKE '3211%' AND ") +
            troca(troca(c, "Y.", "DE."), "D.", "X.") +
            QStringLiteral("AND DE.DATAE <= :DATA_FIM GROUP BY DE.FICHA) SELECT (SUM(DESPESA_EMP_ACUMULADA) "
                           "- SUM(DESPESA_PAGA_ACUMULADA)) AS VALOR1, SUM(DESPESA_CANCELADA) AS CANCELADA "
                           "FROM PREVISAO_RESTOS"),
        {{QStringLiteral("DATA_FIM"), run.dataFim}}};
}

FiltroAnexo8 FiltroRestosEnsino2020(const Anexo8Run& run, int codigoLinha) {
    return FiltroRestosEnsino2019(run, codigoLinha);
}

// Cash availability (type 6): per row its own statement of the FUNDEB and
// salary-education money; rows 104 and 108 count deduction receipts from 2020.
namespace {

// Like the other availability statements, it returns one row with the columns FUNDEB and
// SALARIO_EDUCACAO, the second coming from a scalar subquery. This is the one that binds
// :INICIO_ANO in place of :DATA_FIM; movements dated on that day are included.
QString disponibilidade103() {
    return QStringLiteral(
        "WITH RECURSIVE DISPO AS (SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT),0) AS FUNDEB, "
        "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT) FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
        "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= :INICIO_ANO AND (D.FONTE_STN "
        "LIKE '_.120%') ), 0) AS SALARIO_EDUCACAO FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
        "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= :INICIO_ANO AND ((D.FONTE_STN "
        "LIKE '_.112%') OR (D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.114%') OR (D.FONTE_STN "
        "LIKE '_.115%') OR (D.FONTE_STN LIKE '_.116%') OR (D.FONTE_STN LIKE '_.117%')) ) SELECT * FROM "
        "DISPO ");
}

// With deductions, a receipt coded 9, except 95 and 97, is counted under the code of the receipt
// it deducts from, found through FICHADEDUZ as alias X. The LEFT JOIN matters: ordinary receipts
// without a FICHADEDUZ would vanish under an inner join. VAREC is added with its stored sign, so a
// deduction lowers the total only when stored as a negative.
QString ingressos(bool comDeducoes) {
    if (comDeducoes)
        return QStringLiteral(
            "WITH RECURSIVE RECURSO AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, COALESCE((SELECT "
            "SUM(A.VAREC) FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS X ON "
            "X.FICHA = A.FICHADEDUZ WHERE ((R.CODRE LIKE '1718.05.1.1%') OR ((R.CODRE LIKE '9%') AND "
            "(R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%') AND (X.CODRE LIKE '1718.05.1.1%'))) AND "
            "(A.DTLAN <= :DATA_FIM)),0) AS SALARIO_EDUCACAO FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = "
            "A.FICHA LEFT JOIN RECDIS X ON X.FICHA = A.FICHADEDUZ WHERE (((R.CODRE LIKE '1758.01.1.1%') OR "
            "(R.CODRE LIKE '1718.09.1.1%')) OR ((R.CODRE LIKE '9%') AND (R.CODRE NOT LIKE '95%') AND "
            "(R.CODRE NOT LIKE '97%') AND ((X.CODRE LIKE '1758.01.1.1%') OR (X.CODRE LIKE "
            "'1718.09.1.1%')))) AND (R.EXTRA IS NULL OR R.EXTRA = 'N') AND (A.DTLAN <= :DATA_FIM) )SELECT * "
            "FROM RECURSO");
    // Without deductions the receipt's own code decides alone, so rows coded 9 drop out and the
    // join to X isn't needed.
    return QStringLiteral(
        "WITH RECURSIVE RECURSO AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, COALESCE((SELECT "
        "SUM(A.VAREC) FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA WHERE (R.CODRE LIKE "
        "'1718.05.1.1%') AND (R.EXTRA IS NULL OR R.EXTRA = 'N') AND (A.DTLAN <= :DATA_FIM)),0) AS "
        "SALARIO_EDUCACAO FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA WHERE (R.CODRE LIKE "
        "'1758.01.1.1%' OR R.CODRE LIKE '1718.09.1.1%') AND (R.EXTRA IS NULL OR R.EXTRA = 'N') AND "
        "(A.DTLAN <= :DATA_FIM) )SELECT * FROM RECURSO");
}

// CFU filters the outer sum, the FUNDEB column, and CSE the subquery for SALARIO_EDUCACAO. Both
// are placed between WHERE and AND, so neither may be empty, and an OR inside them needs its own
// parentheses or the date limit would bind to its last branch only. They may use the aliases R,
// DE, E and F.
QString pagamentos(const QString& CFU, const QString& CSE) {
    return QStringLiteral(
               "WITH RECURSIVE PAGAMENTO AS (SELECT CAST(COALESCE(SUM(R.VALOR),0) AS DOUBLE PRECISION) AS "
               "FUNDEB, COALESCE((SELECT SUM(R.VALOR) FROM RATEIO_PAGAMENTO R INNER JOIN DESCON_DETALHE DE "
               "ON "
               "DE.CONTAD = R.CONTAD AND DE.CONTA = R.CONTA INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER "
               "JOIN DESDIS F ON F.FICHA = E.FICHA WHERE ") +
           CSE +
           QStringLiteral(
               " AND (R.DTLAN <= :DATA_FIM) ),0) AS SALARIO_EDUCACAO FROM RATEIO_PAGAMENTO R INNER JOIN "
               "DESCON_DETALHE DE ON DE.CONTAD = R.CONTAD AND DE.CONTA = R.CONTA INNER JOIN DESPES E ON "
               "E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA WHERE ") +
           CFU + QStringLiteral(" AND (R.DTLAN <= :DATA_FIM) )SELECT * FROM PAGAMENTO");
}

// Receipts coded 1321 are split by their source: 120 goes to SALARIO_EDUCACAO, 112 to 117 to
// FUNDEB. For a deduction, both the code and the source are tested on the receipt it deducts from
// (X), not on the deduction itself.
QString aplicacao(bool comDeducoes) {
    if (comDeducoes)
        return QStringLiteral(
            "WITH RECURSIVE APLICACAO AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, COALESCE((SELECT "
            "SUM(A.VAREC) FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS X ON "
            "X.FICHA = A.FICHADEDUZ WHERE (((R.CODRE LIKE '1321%') AND (R.FONTE_STN LIKE '_.120%')) OR "
            "((R.CODRE LIKE '9%') AND (R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%') AND ((X.CODRE "
            "LIKE '1321%') AND (X.FONTE_STN LIKE '_.120%')))) AND (A.DTLAN <= :DATA_FIM) ),0) AS "
            "SALARIO_EDUCACAO FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA LEFT JOIN RECDIS X ON "
            "X.FICHA = A.FICHADEDUZ WHERE (((R.CODRE LIKE '1321%') AND ((R.FONTE_STN LIKE '_.112%') OR "
            "(R.FONTE_STN LIKE '_.113%') OR (R.FONTE_STN LIKE '_.114%') OR (R.FONTE_STN LIKE '_.115%') OR "
            "(R.FONTE_STN LIKE '_.116%') OR (R.FONTE_STN LIKE '_.117%'))) OR ((R.CODRE LIKE '9%') AND "
            "(R.CODRE NOT LIKE '95%') AND (R.CODRE NOT LIKE '97%') AND ((X.CODRE LIKE '1321%') AND "
            "((X.FONTE_STN LIKE '_.112%') OR (X.FONTE_STN LIKE '_.113%') OR (X.FONTE_STN LIKE '_.114%') OR "
            "(X.FONTE_STN LIKE '_.115%') OR (X.FONTE_STN LIKE '_.116%') OR (X.FONTE_STN LIKE '_.117%'))))) "
            "AND (A.DTLAN <= :DATA_FIM) )SELECT * FROM APLICACAO");
    // The same split by source, tested on the receipt alone.
    return QStringLiteral(
        "WITH RECURSIVE APLICACAO AS (SELECT COALESCE(SUM(A.VAREC),0) AS FUNDEB, COALESCE((SELECT "
        "SUM(A.VAREC) FROM RECEIT A INNER JOIN RECDIS R ON R.FICHA = A.FICHA WHERE R.CODRE LIKE '1321%' "
        "AND (A.DTLAN <= :DATA_FIM) AND (R.FONTE_STN LIKE '_.120%')),0) AS SALARIO_EDUCACAO FROM RECEIT "
        "A INNER JOIN RECDIS R ON R.FICHA = A.FICHA WHERE R.CODRE LIKE '1321%' AND (A.DTLAN <= "
        ":DATA_FIM) AND ((R.FONTE_STN LIKE '_.112%') OR (R.FONTE_STN LIKE '_.113%') OR (R.FONTE_STN "
        "LIKE '_.114%') OR (R.FONTE_STN LIKE '_.115%') OR (R.FONTE_STN LIKE '_.116%') OR (R.FONTE_STN "
        "LIKE '_.117%')) )SELECT * FROM APLICACAO");
}

// Receipts less payments through the fund's accounts into extra-budgetary
// items of the account test; `recuperar` turns both signs (amounts to recover).
QString extraorcamentario(const Anexo8Run& run, const QString& teste, bool recuperar) {
    // These fragments come ready-made from the run. CONTA is a join placed after both
    // RATEIO_PAGAMENTO R and RECEIT R, so it must fit either table under alias R. Two of its four
    // uses are followed directly by INNER JOIN, so it has to be empty or end in a blank. FU and QE
    // are bare conditions placed after WHERE.
    const QString& CONTA = run.FILTRO_INNER_TIPOCONTA;
    const QString& FU = run.FILTRO_TIPO_CONTA_FU;
    const QString& QE = run.FILTRO_TIPO_CONTA_QE;
    // Payments form one row with the sign reversed and receipts another; the final SELECT adds
    // them. Receipts of 100 and payments of 60 give 40. UNION ALL is needed because a plain UNION
    // would merge the two rows if they happened to be equal. A side with no entries has a NULL
    // FUNDEB, which the final sum ignores.
    QString sql =
        QStringLiteral(
            "WITH RECURSIVE RETENCOES AS (SELECT SUM(COALESCE(-R.VALOR, 0)) AS FUNDEB, COALESCE((SELECT "
            "SUM(COALESCE(-R.VALOR, 0)) AS VALOR FROM RATEIO_PAGAMENTO R ") +
        CONTA +
        QStringLiteral(
            " INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA INNER JOIN "
            "EXTRA ON EXTRA.EXTRA = F.FICHA_EXTRA WHERE ") +
        QE +
        QStringLiteral(
            " AND (R.DTLAN <= :DATA_FIM) AND (EXTRA.BALCO_OXB LIKE '2188_01%')),0) AS SALARIO_EDUCACAO from "
            "RATEIO_PAGAMENTO R ") +
        CONTA +
        QStringLiteral(
            "INNER JOIN DESPES E ON E.PKEMP = R.PKEMP INNER JOIN DESDIS F ON F.FICHA = E.FICHA INNER JOIN "
            "EXTRA ON EXTRA.EXTRA = F.FICHA_EXTRA WHERE ") +
        FU +
        QStringLiteral(
            " AND (R.DTLAN <= :DATA_FIM) AND (EXTRA.BALCO_OXB LIKE '2188_01%') UNION ALL SELECT "
            "SUM(COALESCE(R.VAREC, 0)) AS FUNDEB, COALESCE((SELECT SUM(COALESCE(R.VAREC, 0)) AS VALOR FROM "
            "RECEIT R ") +
        CONTA +
        QStringLiteral(
            " INNER JOIN RECDIS F ON F.FICHA = R.FICHA INNER JOIN EXTRA ON EXTRA.EXTRA = F.FICHA_EXTRA "
            "WHERE ") +
        QE +
        QStringLiteral(
            " AND (R.DTLAN <= :DATA_FIM) AND (EXTRA.BALCO_OXB LIKE '2188_01%')),0) AS SALARIO_EDUCACAO FROM "
            "RECEIT R ") +
        CONTA +
        QStringLiteral("INNER JOIN RECDIS F ON F.FICHA = R.FICHA INNER JOIN EXTRA ON EXTRA.EXTRA = "
                       "F.FICHA_EXTRA WHERE ") +
        FU +
        QStringLiteral(
            " AND (R.DTLAN <= :DATA_FIM) AND (EXTRA.BALCO_OXB LIKE '2188_01%') )SELECT sum(FUNDEB) AS "
            "FUNDEB, sum(SALARIO_EDUCACAO) AS SALARIO_EDUCACAO FROM RETENCOES");
    // The withholding test in the text above doubles as a placeholder, replaced in its four
    // places. The search string must match it character for character; otherwise nothing is
    // replaced and rows 112 and 113 would read the accounts of row 111. The new test follows an
    // AND, so one containing OR must bring its own parentheses.
    sql.replace(QStringLiteral("(EXTRA.BALCO_OXB LIKE '2188_01%')"), teste);
    // Both halves change sign together: payments of 60 and receipts of 100 now give 60 - 100 =
    // -40. The replacements work on the finished text, so they also affect the run's fragments and
    // the account test if those contain the same strings.
    if (recuperar) {
        sql.replace(QStringLiteral("-R.VALOR"), QStringLiteral("R.VALOR"));
        sql.replace(QStringLiteral("COALESCE(R.VAREC"), QStringLiteral("COALESCE(-R.VAREC"));
    }
    return sql;
}

// The sign depends on GRUPO: 1 and 3 subtract, 2 and 4 add, with 1 and 4 reading CREDI and 2 and 3
// reading DEBIT. A DEBIT of 50 in group 2 and of 20 in group 3 give 30. Accounts of type QE feed
// SALARIO_EDUCACAO, FU and FA feed FUNDEB. An account closed before :DATA_FIM is left out; one
// closed on that day still counts. Despite the LEFT JOIN, the test on B.TIPO drops lines with no
// DESCON account.
QString conciliacao() {
    return QStringLiteral(
        "WITH RECURSIVE CONCILIACAO AS (SELECT SUM(COALESCE( CASE WHEN (A.GRUPO = 1) THEN -A.CREDI WHEN "
        "(A.GRUPO = 2) THEN A.DEBIT WHEN (A.GRUPO = 3) THEN -A.DEBIT WHEN (A.GRUPO = 4) THEN A.CREDI "
        "ELSE 0 END, 0)) as FUNDEB, COALESCE((SELECT SUM( CASE WHEN (A.GRUPO = 1) THEN -A.CREDI WHEN "
        "(A.GRUPO = 2) THEN A.DEBIT WHEN (A.GRUPO = 3) THEN -A.DEBIT WHEN (A.GRUPO = 4) THEN A.CREDI "
        "ELSE 0 END) FROM CONCILIA(:DATA_FIM) A LEFT JOIN DESCON B ON (B.CONTA = A.CONTA) LEFT JOIN "
        "BANCOS C ON (C.BANCO = B.BANCO) WHERE A.GRUPO NOT IN (0, 5) AND B.TIPO IN ('QE') AND "
        "(B.DATA_ENCERRA IS NULL OR B.DATA_ENCERRA >= :DATA_FIM)), 0) AS SALARIO_EDUCACAO FROM "
        "CONCILIA(:DATA_FIM) A LEFT JOIN DESCON B ON (B.CONTA = A.CONTA) LEFT JOIN BANCOS C ON (C.BANCO "
        "= B.BANCO) WHERE A.GRUPO NOT IN (0, 5) AND B.TIPO IN ('FU', 'FA') AND (B.DATA_ENCERRA IS NULL "
        "OR B.DATA_ENCERRA >= :DATA_FIM)) SELECT COALESCE(SUM(FUNDEB), 0) as FUNDEB, "
        "SUM(SALARIO_EDUCACAO) AS SALARIO_EDUCACAO FROM CONCILIACAO");
}

} // namespace

// Pairs each row with its statement and bound values; nothing is run here. The flag desde2020
// reaches rows 104 and 108 only, so the other rows are identical for both years.
FiltroAnexo8 filtroDisponibilidadeAte2020(const Anexo8Run& run, int codigoLinha, bool desde2020) {
    // Uses alias DE, as pagamentos expects for the account detail. The outer parentheses let rows
    // 106 and 107 append a further AND that applies to all the sources.
    static const QString kCfu = QStringLiteral(
        " ((DE.FONTE_STN LIKE '_.112%') OR (DE.FONTE_STN LIKE '_.113%') OR (DE.FONTE_STN LIKE '_.114%')  OR "
        "(DE.FONTE_STN LIKE '_.115%') OR (DE.FONTE_STN LIKE '_.116%') OR (DE.FONTE_STN LIKE '_.117%')) ");
    const QVariantMap fim = {{QStringLiteral("DATA_FIM"), run.dataFim}};
    const auto consulta = [](const QString& sql, const QVariantMap& params) {
        return FiltroAnexo8{{sql, params}, {}};
    };
    switch (codigoLinha) {
    case 103:
        // The opening balance belongs to the year of the period's end: a period ending on 30 April
        // 2019 binds 1 January 2019.
        return consulta(disponibilidade103(),
                        {{QStringLiteral("INICIO_ANO"), QDate(run.dataFim.year(), 1, 1)}});
    case 104:
        return consulta(ingressos(desde2020), fim);
    case 106: // payments of the exercise's budget
        return consulta(pagamentos(kCfu + QStringLiteral("AND (F.EXTRA = 'N')"),
                                   QStringLiteral(" (DE.FONTE_STN LIKE '_.120%') AND (F.EXTRA = 'N') ")),
                        fim);
    case 107: // payments of the carried commitments
        return consulta(
            pagamentos(kCfu + QStringLiteral("AND (F.BALCO LIKE '321%') "),
                       QStringLiteral(" (DE.FONTE_STN LIKE '_.120%') AND (F.BALCO LIKE '321%')  ")),
            fim);
    case 108:
        return consulta(aplicacao(desde2020), fim);
    case 111: // withholdings
        return consulta(extraorcamentario(run, QStringLiteral("(EXTRA.BALCO_OXB LIKE '2188_01%')"), false),
                        fim);
    case 112: // amounts to recover
        return consulta(extraorcamentario(run, QStringLiteral("(EXTRA.BALCO_OXB LIKE '1138%')"), true), fim);
    case 113: // other extra-budgetary amounts
        // The second test keeps out what row 111 already counts, so no account falls in both. In
        // '2188_01%' the underscore stands for one character: 218810100 goes to row 111, 218820200
        // to this one.
        return consulta(
            extraorcamentario(run,
                              QStringLiteral("(EXTRA.BALCO_OXB LIKE '2188%') AND (EXTRA.BALCO_OXB "
                                             "NOT LIKE '2188_01%')"),
                              false),
            fim);
    case 114:
        return consulta(conciliacao(), fim);
    // Codes without a rule, such as 105, get an empty statement and no amount.
    default:
        return {};
    }
}

FiltroAnexo8 FiltroDisponibilidadeEnsino2019(const Anexo8Run& run, int codigoLinha) {
    return filtroDisponibilidadeAte2020(run, codigoLinha, false);
}

// Where a receipt of 100 has a deduction stored as -10, rows 104 and 108 give 90 here and 100
// through the 2019 function.
FiltroAnexo8 FiltroDisponibilidadeEnsino2020(const Anexo8Run& run, int codigoLinha) {
    return filtroDisponibilidadeAte2020(run, codigoLinha, true);
}

} // namespace zuvera::fiscal::rreo::anexo8
