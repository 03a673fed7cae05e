/*
 * Builds the SQL and its date for three groups of lines: unpaid commitments of earlier exercises,
 * consortium spending, and the cash and carried commitments at the start of the year. Each
 * function turns the line code into a condition, splices it into the subqueries and, with the
 * alias letters replaced, into the outer query. A code without a condition of its own still gets a
 * query: a neutral test in the first two groups, an unmatched resource in the third. The national
 * functions also return the bare conditions beside the SQL; the GO ones return the SQL and date
 * alone.
 */
#include "fiscal/rreo/anexo8/regras.h"
#include "fiscal/rreo/anexo8/texto_sql.h"

#include <map>

// The unpaid-commitment, FUNDEB-surplus and consortium rules of the
// national layouts from 2023. Dates enter as bound values, never as text.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// Placeholder for the period's end. Each query that splices it must also bind DATA_FIM, the same
// name without the colon.
const QString kFim = QStringLiteral(":DATA_FIM");

// Replaces plain text and knows nothing of SQL: "D." is also found at the end of "OD.". For that
// reason callers pass the condition alone, not the finished statement.
QString troca(QString texto, const QString& de, const QString& para) {
    return texto.replace(de, para);
}

// Lines 30.1 to 30.3: the resources of each, on the commitment Y; the
// current and capital elements less modality 71 and the excluded ones. 2025
// reads a missing complement as "0" and writes modality 71 as one pattern.
QString condicaoRestos(const Anexo8Run& run, int codigo, bool de2025) {
    // Each case leaves a text that ends in "AND ", ready for the element tests appended below.
    QString recursos;
    switch (codigo) {
    // The complement test stands outside the OR list and binds all three resources. A null
    // complement is dropped in both forms: null = '1001' is not true, and neither is '0' = '1001'.
    case 71:
        recursos = QStringLiteral(
                       " ((Y.FONTE_STN LIKE '_.500%') OR (Y.FONTE_STN LIKE '_.502%') OR (Y.FONTE_STN LIKE "
                       "'_.718%')) AND ") +
                   (de2025 ? QStringLiteral("(COALESCE(Y.COMPFR_STN,'0') = '1001') AND ")
                           : QStringLiteral("(Y.COMPFR_STN = '1001') AND "));
        break;
    // Resource 540 alone, with any first character and no test on the complement.
    case 72:
        recursos = QStringLiteral(" (Y.FONTE_STN LIKE '_.540%') AND ");
        break;
    // The three resources need brackets around them, or the AND that follows would bind only the
    // last.
    case 73:
        recursos = QStringLiteral(
            " ((Y.FONTE_STN LIKE '_.541%') OR (Y.FONTE_STN LIKE '_.542%') OR (Y.FONTE_STN LIKE "
            "'_.543%')) AND ");
        break;
    // Returns at once, so neither the resource nor the element tests apply and the line takes each
    // commitment the surrounding query lets through. The spaces at both ends are needed by the
    // pieces around it.
    default:
        return QStringLiteral(" (1 = 1) ");
    }
    // The run's exclusions are written on the sheet D. The outer query in filtroRestos has no
    // alias D, so they must be moved to Y, which is later turned into DE. The text has to be a
    // complete condition without AND at either end, as both branches put one on each side.
    const QString exceto = troca(run.EXCETO_CATEC, QStringLiteral("D."), QStringLiteral("Y."));
    // In '_._.71%' each underscore is one character, so the pattern covers the six prefixes listed
    // for 2023 and also others such as 3.4.71.
    if (de2025)
        return recursos +
               QStringLiteral(
                   "((COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '3%') OR (COALESCE(Y.CATEC_STN, Y.CATEC) "
                   "LIKE '4%')) AND ") +
               exceto + QStringLiteral(" AND (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '_._.71%') ");
    // The first of the six modality tests is written here and the loop adds the other five. The
    // resource text comes first, because it already ends in AND.
    QString t =
        recursos +
        QStringLiteral("((COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '3%') OR (COALESCE(Y.CATEC_STN, Y.CATEC) LIKE "
                       "'4%')) AND      (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '3.1.71%') AND  ") +
        exceto + QStringLiteral(" AND ");
    // "%1%" becomes '3.2.71%': arg() fills the marker and the second percent sign stays as the
    // wildcard. Each round ends in "AND ", also the last one.
    for (const char* m : {"3.2.71", "3.3.71", "4.4.71", "4.5.71", "4.6.71"})
        t +=
            QStringLiteral("     (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '%1%') AND ").arg(QLatin1String(m));
    // Removes the last "AND ", four characters with its space, and leaves the space before it. If
    // the ending in the loop changes, this number must change too.
    t.chop(4);
    return t;
}

// Lines 55.x of the consortium section, on the sheet D; 55.3.1 to 55.3.3
// name a function no sheet has.
const std::map<int, QString>& condicoesConsorcio() {
    // Keyed by line code; 116, 122, 128 and 131 have no entry, and the caller gives them a neutral
    // condition. The same functions are shared out by TIPO_MUVO: a 12.367 sheet goes to 55.1 with
    // CR or PE and to 55.2 with EF. In 55.2 the functions 12.361 and 12.366 count with any
    // TIPO_MUVO. Some texts end without a space, so what follows them must begin with one.
    static const std::map<int, QString> c = {
        {111,
         QStringLiteral(
             "((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO "
             "LIKE '12.122%')) AND ((D.TIPO_MUVO LIKE 'CR') OR (D.TIPO_MUVO LIKE 'PE')) AND ((D.FONTE_STN "
             "LIKE '_.112%') OR (D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.116%')) ")}, // 55.1.1
        {112,
         QStringLiteral(
             "((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO "
             "LIKE '12.122%')) AND ((D.TIPO_MUVO LIKE 'CR') OR (D.TIPO_MUVO LIKE 'PE')) AND ((D.FONTE_STN "
             "LIKE '_.114%') OR (D.FONTE_STN LIKE '_.115%') OR (D.FONTE_STN LIKE '_.117%')) ")}, // 55.1.2
        {113,
         QStringLiteral(
             "((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO "
             "LIKE '12.122%')) AND ((D.TIPO_MUVO LIKE 'CR') OR (D.TIPO_MUVO LIKE 'PE')) AND ((D.FONTE_STN "
             "LIKE '_.118%') OR (D.FONTE_STN LIKE '_.119%') OR (D.FONTE_STN LIKE '_.129%')) ")}, // 55.1.3
        {114, QStringLiteral("((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE "
                             "'12.368%') OR (D.CFPRO LIKE '12.122%')) AND ((D.TIPO_MUVO LIKE 'CR') OR "
                             "(D.TIPO_MUVO LIKE 'PE')) AND ((D.FONTE_STN LIKE '1.111%') OR ((D.FONTE_STN "
                             "LIKE '1.001%') AND (COALESCE(D.TIPO_MSC, 'N') = 'ED'))) ")}, // 55.1.4
        {115,
         QStringLiteral(
             "((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO "
             "LIKE '12.122%') OR (D.CFPRO LIKE '12.306%')) AND ((D.TIPO_MUVO LIKE 'CR') OR (D.TIPO_MUVO LIKE "
             "'PE')) AND ((D.FONTE_STN LIKE '_.120%') OR (D.FONTE_STN LIKE '_.121%') OR (D.FONTE_STN LIKE "
             "'_.122%') OR (D.FONTE_STN LIKE '_.123%')  OR (D.FONTE_STN LIKE '_.124%') OR (D.FONTE_STN LIKE "
             "'_.125%') OR (D.FONTE_STN LIKE '_.130%') OR (D.FONTE_STN LIKE '_.140%')  OR (D.FONTE_STN LIKE "
             "'_.150%') OR (D.FONTE_STN LIKE '_.190%') OR (D.FONTE_STN LIKE '2.111%') OR (D.FONTE_STN LIKE "
             "'2.001%')  OR ((D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = 'N'))) ")}, // 55.1.5
        {117, QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%') OR (((D.CFPRO LIKE "
                             "'12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')) AND "
                             "(D.TIPO_MUVO LIKE 'EF'))) AND ((D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN "
                             "LIKE '_.113%') OR (D.FONTE_STN LIKE '_.116%') ) ")}, // 55.2.1
        {118, QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%') OR (((D.CFPRO LIKE "
                             "'12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')) AND "
                             "(D.TIPO_MUVO LIKE 'EF'))) AND ((D.FONTE_STN LIKE '_.114%') OR (D.FONTE_STN "
                             "LIKE '_.115%') OR (D.FONTE_STN LIKE '_.117%') ) ")}, // 55.2.2
        {119, QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%') OR (((D.CFPRO LIKE "
                             "'12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')) AND "
                             "(D.TIPO_MUVO LIKE 'EF'))) AND ((D.FONTE_STN LIKE '_.118%') OR (D.FONTE_STN "
                             "LIKE '_.119%') OR (D.FONTE_STN LIKE '_.129%') ) ")}, // 55.2.3
        {120, QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%') OR (((D.CFPRO LIKE "
                             "'12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')) AND "
                             "(D.TIPO_MUVO LIKE 'EF'))) AND ((D.FONTE_STN LIKE '1.111%') OR ((D.FONTE_STN "
                             "LIKE '1.001%') AND (COALESCE(D.TIPO_MSC, 'N') = 'ED'))) ")}, // 55.2.4
        {121, QStringLiteral(
                  "((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%') OR (((D.CFPRO LIKE '12.367%') OR "
                  "(D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')  OR (D.CFPRO LIKE '12.306%')) AND "
                  "(D.TIPO_MUVO LIKE 'EF'))) AND ((D.FONTE_STN LIKE '_.120%') OR (D.FONTE_STN LIKE '_.121%') "
                  "OR (D.FONTE_STN LIKE '_.122%')  OR (D.FONTE_STN LIKE '_.123%') OR (D.FONTE_STN LIKE "
                  "'_.124%') OR (D.FONTE_STN LIKE '_.125%')  OR (D.FONTE_STN LIKE '_.130%') OR (D.FONTE_STN "
                  "LIKE '_.140%') OR (D.FONTE_STN LIKE '_.150%') OR (D.FONTE_STN LIKE '_.190%')  OR "
                  "(D.FONTE_STN LIKE '2.111%') OR (D.FONTE_STN LIKE '2.001%')  OR ((D.FONTE_STN LIKE "
                  "'_.001%') AND (D.TIPO_MSC = 'N'))) ")}, // 55.2.5
        {123, QStringLiteral("((D.CFPRO LIKE '-1')) ")},   // 55.3.1
        {124, QStringLiteral("((D.CFPRO LIKE '-1')) ")},   // 55.3.2
        {125, QStringLiteral("((D.CFPRO LIKE '-1')) ")},   // 55.3.3
        {126, QStringLiteral("((D.CFPRO LIKE '12.362%') OR (((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE "
                             "'12.306%')) AND (D.TIPO_MUVO LIKE 'EM'))) AND ((D.FONTE_STN LIKE '_.001%') OR "
                             "(D.FONTE_STN LIKE '_.111%'))")}, // 55.3.4
        {127,
         QStringLiteral(
             "((D.CFPRO LIKE '12.362%') OR (((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.306%')) AND "
             "(D.TIPO_MUVO LIKE 'EM'))) AND ((D.FONTE_STN LIKE '_.120%') OR (D.FONTE_STN LIKE '_.121%') OR "
             "(D.FONTE_STN LIKE '_.122%')  OR (D.FONTE_STN LIKE '_.123%') OR (D.FONTE_STN LIKE '_.124%') OR "
             "(D.FONTE_STN LIKE '_.125%')  OR (D.FONTE_STN LIKE '_.130%') OR (D.FONTE_STN LIKE '_.140%') OR "
             "(D.FONTE_STN LIKE '_.150%')  OR (D.FONTE_STN LIKE '_.190%') )")}, // 55.3.5
        {129, QStringLiteral("((D.CFPRO LIKE '12.364%') OR (((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE "
                             "'12.306%')) AND (D.TIPO_MUVO LIKE 'ES'))) AND ((D.FONTE_STN LIKE '_.001%') OR "
                             "(D.FONTE_STN LIKE '_.111%'))")}, // 55.4.1
        {130,
         QStringLiteral(
             "((D.CFPRO LIKE '12.364%') OR (((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.306%')) AND "
             "(D.TIPO_MUVO LIKE 'ES'))) AND ((D.FONTE_STN LIKE '_.120%') OR (D.FONTE_STN LIKE '_.121%') OR "
             "(D.FONTE_STN LIKE '_.122%')  OR (D.FONTE_STN LIKE '_.123%') OR (D.FONTE_STN LIKE '_.124%') OR "
             "(D.FONTE_STN LIKE '_.125%')  OR (D.FONTE_STN LIKE '_.130%') OR (D.FONTE_STN LIKE '_.140%') OR "
             "(D.FONTE_STN LIKE '_.150%')  OR (D.FONTE_STN LIKE '_.190%') )")}, // 55.4.2
        {132, QStringLiteral("((D.CFPRO LIKE '12.363%') OR (((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE "
                             "'12.306%')) AND (D.TIPO_MUVO LIKE 'EP'))) AND ((D.FONTE_STN LIKE '_.001%') OR "
                             "(D.FONTE_STN LIKE '_.111%'))")}, // 55.5.1
        {133,
         QStringLiteral(
             "((D.CFPRO LIKE '12.363%') OR (((D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.306%')) AND "
             "(D.TIPO_MUVO LIKE 'EP'))) AND ((D.FONTE_STN LIKE '_.120%') OR (D.FONTE_STN LIKE '_.121%') OR "
             "(D.FONTE_STN LIKE '_.122%')  OR (D.FONTE_STN LIKE '_.123%') OR (D.FONTE_STN LIKE '_.124%') OR "
             "(D.FONTE_STN LIKE '_.125%')  OR (D.FONTE_STN LIKE '_.130%') OR (D.FONTE_STN LIKE '_.140%') OR "
             "(D.FONTE_STN LIKE '_.150%')  OR (D.FONTE_STN LIKE '_.190%') )")}, // 55.5.2
    };
    return c;
}

// The unpaid commitments of earlier exercises: committed, liquidated, paid
// and cancelled amounts of the line's commitments up to the end. The
// commitment dates are bounded on an expression, so that no plan combines
// the date index with the sheet's for every sheet.
FiltroAnexo8 filtroRestos(const Anexo8Run& run, int codigoLinha, bool de2025) {
    // Written on Y alone, which lets the same text serve the three subqueries and, with Y replaced
    // by DE, the outer query.
    const QString cond = condicaoRestos(run, codigoLinha, de2025);
    // Gives one row per sheet and then sums the rows. Cancelled amounts are the negative
    // commitments times -1: 100 and -30 give 70 committed and 30 cancelled. If the -30 has TPEM
    // 'AN', the outer query skips it and committed stays 100, while cancelled is still 30.
    // COALESCE on TPEM keeps commitments without a type, which a bare <> would drop. The
    // liquidated sum tests D.RPROC and not the 3211 balance account; that account is still
    // required of the sheet outside.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE PREVISAO_RESTOS AS (SELECT COALESCE(SUM(X.DOTAC),0) AS DOTACAO_INICIAL, "
            "COALESCE(SUM(DE.VADEM), 0) AS DESPESA_EMP_ACUMULADA, COALESCE((SELECT SUM(V.VALOR) FROM "
            "RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA "
            "= Y.FICHA WHERE D.BALCO LIKE '3211%' AND ") +
        cond + QStringLiteral(" AND Y.FICHA = DE.FICHA AND V.DTLAN <= ") + kFim +
        QStringLiteral(
            "), 0) as DESPESA_PAGA_ACUMULADA, COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN "
            "DESPES Y ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
        cond + QStringLiteral(" AND V.DATAE <= ") + kFim +
        QStringLiteral(
            " AND Y.FICHA = DE.FICHA AND D.RPROC = 'N' ),0) AS DESPESA_LIQ_ACUMULADA, COALESCE((SELECT "
            "SUM(Y.VADEM)*-1 FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE D.BALCO LIKE "
            "'3211%' AND ") +
        cond + QStringLiteral(" AND Y.VADEM < 0 AND Y.FICHA = DE.FICHA AND Y.DATAE + 0 <= ") + kFim +
        QStringLiteral(
            "), 0) as DESPESA_CANCELADA from DESPES DE INNER JOIN DESDIS X ON DE.FICHA = X.FICHA WHERE "
            "X.BALCO LIKE '3211%' AND ") +
        troca(cond, QStringLiteral("Y."), QStringLiteral("DE.")) + QStringLiteral("AND DE.DATAE + 0 <= ") +
        kFim +
        QStringLiteral(
            " AND COALESCE(DE.TPEM, '') <> 'AN' GROUP BY DE.FICHA) SELECT SUM(DOTACAO_INICIAL) AS INICIAL, "
            "SUM(DESPESA_EMP_ACUMULADA) AS EMPENHADA, SUM(DESPESA_LIQ_ACUMULADA) AS LIQUIDADA, "
            "SUM(DESPESA_PAGA_ACUMULADA) AS PAGA, SUM(DESPESA_CANCELADA) AS CANCELADA FROM "
            "PREVISAO_RESTOS");
    // The second part is left empty here; the condition is handed over through porRestos instead.
    FiltroAnexo8 f{{sql, {{QStringLiteral("DATA_FIM"), run.dataFim}}}, {}};
    // The same text that was spliced into the SQL, still on alias Y.
    f.porRestos = CondicoesDosRestos{cond};
    return f;
}

} // namespace

// The flag keeps the 2023 wording: complement compared as it is and modality 71 tested by six
// prefixes.
FiltroAnexo8 FiltroRestosEnsino2023(const Anexo8Run& run, int codigoLinha) {
    return filtroRestos(run, codigoLinha, false);
}

// Same query as 2023. The flag changes only the condition, where the single modality pattern takes
// out more prefixes than the six.
FiltroAnexo8 FiltroRestosEnsino2025(const Anexo8Run& run, int codigoLinha) {
    return filtroRestos(run, codigoLinha, true);
}

// GO's lines 30.1 to 30.3: the commitment's earlier-exercise function code
// and resource code (FRC); 30.1 on sheets of the entities of type 1 or 16,
// 30.2 and 30.3 on sheets of the FUNDEB entity.
FiltroAnexo8 FiltroRestosEnsinoGO2023(const Anexo8Run& run, int codigoLinha) {
    // Ends in "AND ", so a further condition has to follow it. In '3._.__.30.07%' the underscores
    // stand for the second digit and a two-character modality: 3.3.90.30.07 is excluded and
    // 3.3.90.30.08 stays. These exclusions start with 3, so capital elements, which start with 4,
    // pass them.
    const QString elementos = QStringLiteral(
        "((COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '3%') OR (COALESCE(Y.CATEC_STN, Y.CATEC) LIKE '4%')) AND "
        "(COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '3.1.71%') AND (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE "
        "'3.2.71%') AND (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '3.3.71%') AND (COALESCE(Y.CATEC_STN, "
        "Y.CATEC) NOT LIKE '4.4.71%') AND (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '4.5.71%') AND "
        "(COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '4.6.71%') AND (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE "
        "'3._.__.30.07%') AND (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '3._.__.01%') AND "
        "(COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '3._.__.03%') AND (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE "
        "'3._.__.34.01%') AND (COALESCE(Y.CATEC_STN, Y.CATEC) NOT LIKE '3._.__.34.02%') AND ");
    // Reads the function from the commitment's CFPRO_ANT, not from the sheet. The flag adds
    // 12.367, which only 30.1 asks for; the text ends in AND for the next piece.
    const auto funcoes = [](bool comEspecial) {
        return QStringLiteral("((Y.CFPRO_ANT LIKE '12.361%') OR (Y.CFPRO_ANT LIKE '12.365%') OR (Y.CFPRO_ANT "
                              "LIKE '12.366%') OR ") +
               (comEspecial ? QStringLiteral("(Y.CFPRO_ANT LIKE '12.367%') OR ") : QString()) +
               QStringLiteral("(Y.CFPRO_ANT LIKE '12.368%') OR (Y.CFPRO_ANT LIKE '12.122%')) AND ");
    };
    // Joins whole codes with OR inside brackets, which stop the AND that follows from binding the
    // last code only. {"00", "01"} gives "((Y.FRC = '00') OR (Y.FRC = '01')) AND ".
    const auto recursos = [](std::initializer_list<const char*> frc) {
        QStringList termos;
        for (const char* f : frc)
            termos << QStringLiteral("(Y.FRC = '%1')").arg(QLatin1String(f));
        return u'(' + termos.join(QStringLiteral(" OR ")) + QStringLiteral(") AND ");
    };
    QString cond;
    switch (codigoLinha) {
    // The entity test is on the sheet D and closes the condition. It can be used because each
    // subquery below joins DESDIS as D.
    case 71:
        cond = funcoes(true) + recursos({"00", "01"}) + elementos +
               QStringLiteral("(D.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE TIPO IN (1,16))) ");
        break;
    // The run's FUNDEB filter comes last, so it must be a complete condition without a closing
    // AND. Its aliases go through the replacement below like the rest and may only be Y or D.
    case 72:
        cond = funcoes(false) + recursos({"18", "19"}) + elementos + run.FILTRO_FUNDEB_GO;
        break;
    // Like 30.2, with the codes 83 to 87.
    case 73:
        cond = funcoes(false) + recursos({"83", "84", "85", "86", "87"}) + elementos + run.FILTRO_FUNDEB_GO;
        break;
    // Without function, resource, element or entity tests; the query's own tests on balance
    // account, date and type still apply.
    default:
        cond = QStringLiteral(" (1 = 1) ");
        break;
    }
    // The outer query calls the commitment DE and the sheet X. The second replacement leaves the
    // first one's result alone, since "DE." does not contain "D.".
    const QString naDespesa = troca(troca(cond, QStringLiteral("Y."), QStringLiteral("DE.")),
                                    QStringLiteral("D."), QStringLiteral("X."));
    // Same columns and same sum of negatives as the national query. The liquidated sum here has no
    // test on RPROC, so it takes each liquidation of the line's commitments up to the end date.
    // The condition stands in three subqueries on Y and D, and once outside on DE and X.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE PREVISAO_RESTOS AS (SELECT     COALESCE(SUM(X.DOTAC),0) AS DOTACAO_INICIAL,     "
            "COALESCE(SUM(DE.VADEM), 0) AS DESPESA_EMP_ACUMULADA,     COALESCE((SELECT SUM(V.VALOR)     FROM "
            "RATEIO_PAGAMENTO V     INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP     INNER JOIN DESDIS D ON "
            "D.FICHA = Y.FICHA     WHERE D.BALCO LIKE '3211%' AND        ") +
        cond + QStringLiteral("        AND Y.FICHA = DE.FICHA AND        V.DTLAN <= ") + kFim +
        QStringLiteral(
            "), 0) as DESPESA_PAGA_ACUMULADA,  COALESCE((SELECT SUM(V.VADEM) FROM VIEWLIQ V  INNER "
            "JOIN DESPES Y ON Y.PKEMP = V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
        cond + QStringLiteral("  AND V.DATAE <= ") + kFim +
        QStringLiteral("  AND Y.FICHA = DE.FICHA ),0) AS DESPESA_LIQ_ACUMULADA,      COALESCE((SELECT "
                       "SUM(Y.VADEM)*-1     FROM DESPES Y     INNER JOIN DESDIS D ON D.FICHA = Y.FICHA     "
                       "WHERE D.BALCO LIKE '3211%' AND        ") +
        cond +
        QStringLiteral("        AND Y.VADEM < 0         AND Y.FICHA = DE.FICHA        AND Y.DATAE + 0 <= ") +
        kFim +
        QStringLiteral("), 0) as DESPESA_CANCELADA from DESPES DE INNER JOIN DESDIS X ON DE.FICHA = X.FICHA "
                       "WHERE X.BALCO LIKE '3211%' AND ") +
        naDespesa + QStringLiteral("AND DE.DATAE + 0 <= ") + kFim +
        QStringLiteral(
            "  AND COALESCE(DE.TPEM, '') <> 'AN' GROUP BY DE.FICHA) SELECT SUM(DOTACAO_INICIAL) AS INICIAL, "
            "SUM(DESPESA_EMP_ACUMULADA) AS EMPENHADA, SUM(DESPESA_LIQ_ACUMULADA) AS LIQUIDADA,        "
            "SUM(DESPESA_PAGA_ACUMULADA) AS PAGA, SUM(DESPESA_CANCELADA) AS CANCELADA FROM "
            "PREVISAO_RESTOS");
    // No condition is handed over beside the SQL, so porRestos keeps its default.
    return {{sql, {{QStringLiteral("DATA_FIM"), run.dataFim}}}, {}};
}

FiltroAnexo8 FiltroConsorcioEnsino2023(const Anexo8Run& run, int codigoLinha) {
    // Codes without an entry are expected here, so find() is used and the end iterator is handled
    // next.
    const auto it = condicoesConsorcio().find(codigoLinha);
    // A subtotal has no condition of its own: every budgetary sheet.
    const QString cond = it == condicoesConsorcio().end() ? QStringLiteral("(1 = 1) ") : it->second;
    // The outer query reads DESDIS as B and has no commitment, so both aliases lead to B. This
    // holds only while the conditions name columns of the sheet.
    const QString naFicha = troca(troca(cond, QStringLiteral("Y."), QStringLiteral("B.")),
                                  QStringLiteral("D."), QStringLiteral("B."));
    // One row per sheet: a grant of 1000 with alterations of 200 and -50 gives an updated 1150.
    // The paid column comes from MontaSqlPagoRateio and has to be named DESPESA_PAGA_ACUMULADA,
    // which the final SELECT sums. That piece and run.SQL_RPNAOPROCESSADO follow a column without
    // a comma, so a text that adds a column must bring its own. EXTRA = 'N' is tested inside and
    // outside to keep to budgetary sheets.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, "
            "COALESCE(SUM(B.DOTAC) + COALESCE((select SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on "
            "D.ficha = Z.ficha WHERE ") +
        troca(cond, QStringLiteral("Y."), QStringLiteral("D.")) +
        QStringLiteral(" AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN <= ") + kFim +
        QStringLiteral(
            "),0),0) AS VlAtualizado, COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON "
            "D.FICHA = Y.FICHA WHERE ") +
        cond + QStringLiteral(" AND Y.DATAE <= ") + kFim +
        QStringLiteral(
            " AND Y.FICHA = B.FICHA AND D.EXTRA = 'N' ),0) as DESPESA_EMP_ACUMULADA, COALESCE((SELECT "
            "SUM(V.VADEM) FROM VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON "
            "D.FICHA = Y.FICHA WHERE ") +
        cond + QStringLiteral(" AND V.DATAE <= ") + kFim +
        QStringLiteral(" AND Y.FICHA = B.FICHA AND D.EXTRA = 'N' ),0) AS DESPESA_LIQ_ACUMULADA ") +
        TDmMontaAnexo8::MontaSqlPagoRateio(cond) + QStringLiteral(" FROM DESDIS B WHERE ") + naFicha +
        QStringLiteral(
            " AND B.EXTRA = 'N' GROUP BY B.FICHA) select sum(dotacao_inicial) as DOT_INICIAL, sum "
            "(vlAtualizado) AS DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
            "SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
        run.SQL_RPNAOPROCESSADO + QStringLiteral(" from PREVISAO_DESPESA");
    FiltroAnexo8 f{{sql, {{QStringLiteral("DATA_FIM"), run.dataFim}}}, {}};
    // Three forms of one condition: on the sheet as B, with Y turned into D for the alterations,
    // and as written. They are the texts used in the SQL above.
    f.porFicha = CondicoesPorFicha{naFicha, troca(cond, QStringLiteral("Y."), QStringLiteral("D.")), cond};
    return f;
}

} // namespace zuvera::fiscal::rreo::anexo8

namespace zuvera::fiscal::rreo::anexo8 {

// Lines 8.1 and 8.2: the cash of the FUNDEB accounts on 1 January and the
// unpaid commitments of earlier exercises booked by then; 8.2 names a
// resource no account has, so it is always zero.
FiltroAnexo8 FiltroRecursosRecebidosEnsino2023(const Anexo8Run& run, int codigoLinha) {
    // Any code other than 31 takes the second pattern, not an error. It is kept without AND,
    // because porRecebidos needs the bare condition.
    const QString recursos =
        codigoLinha == 31 ? QStringLiteral("((D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR "
                                           "(D.FONTE_STN LIKE '_.542%') OR (D.FONTE_STN LIKE '_.543%'))")
                          : QStringLiteral("(D.FONTE_STN LIKE '-1%')");
    // The leading AND and the closing space let the text follow the date test directly in both
    // queries.
    const QString cond = QStringLiteral(" AND ") + recursos + u' ';
    // The balance is credits less debits, 500 and 200 giving 300, of the accounts of these
    // resources. Its subquery is not tied to the commitments, so it is one figure for the whole
    // line. The outer query sums without GROUP BY and returns one row even when no commitment
    // fits, which keeps the balance from being lost; both amounts are then 0 or more plainly the
    // sum found.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE SALDO_CONTA AS (SELECT COALESCE(SUM(DE.VADEM), 0) AS DESPESA_EMP_ACUMULADA, "
            "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT) FROM ORDCAI OD INNER JOIN DESCON_DETALHE D ON "
            "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= :INICIO_ANO ") +
        cond +
        QStringLiteral("), 0) AS SALDO_CONTAS FROM DESPES DE INNER JOIN DESDIS X ON DE.FICHA = X.FICHA WHERE "
                       "X.BALCO LIKE '3211%' AND DE.DATAE <= :INICIO_ANO ") +
        troca(cond, QStringLiteral("D."), QStringLiteral("DE.")) +
        QStringLiteral(") SELECT DESPESA_EMP_ACUMULADA, SALDO_CONTAS AS SALDO FROM SALDO_CONTA ");
    // Taken from the year of the period's end: 30 April 2025 gives 1 January 2025. The tests use
    // <=, so entries dated on that day count.
    const QVariantMap inicio = {{QStringLiteral("INICIO_ANO"), QDate(run.dataFim.year(), 1, 1)}};
    // The carried commitments of each sheet through the sheet's index alone.
    FiltroAnexo8 f{{dataNaLinha(sql, QStringLiteral("DE.DATAE")), inicio}, {}};
    // Offers the two amounts apart: a query for the balance alone, with its own copy of the date,
    // and the resource condition on Y for the commitments. Both use the same resources as the SQL
    // above, so the two ways must be changed together.
    f.porRecebidos = CondicoesDosRecebidos{
        {QStringLiteral("SELECT COALESCE(SUM(OD.CREDI - OD.DEBIT), 0) AS SALDO FROM ORDCAI OD INNER JOIN "
                        "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE OD.DTLAN <= "
                        ":INICIO_ANO ") +
             cond,
         inicio},
        troca(recursos, QStringLiteral("D."), QStringLiteral("Y."))};
    return f;
}

// GO's lines 8.1 and 8.2: the resources by the account's and the
// commitment's resource code; accounts and sheets of pension entities
// (type 8) left out on both sides.
FiltroAnexo8 FiltroRecursosRecebidosEnsinoGO2023(const Anexo8Run& run, int codigoLinha) {
    // The code is compared as a whole, without a wildcard. The full column name is what gets
    // replaced below, so it must keep the spelling D.FONCODIGO.
    const QString cond =
        codigoLinha == 31
            ? QStringLiteral(" AND ((D.FONCODIGO = '18') OR (D.FONCODIGO = '19') OR (D.FONCODIGO = '83') OR "
                             "(D.FONCODIGO = '84') OR (D.FONCODIGO = '85') OR (D.FONCODIGO = '86') OR "
                             "(D.FONCODIGO = '87')) ")
            : QStringLiteral(" AND (D.FONCODIGO = '-1') ");
    // The commitment holds the resource code in FRC, so the replacement changes the column as well
    // as the alias: D.FONCODIGO = '18' becomes DE.FRC = '18'. T stands for the account's entity
    // inside the subquery and for the sheet's entity outside. The inner joins drop accounts and
    // sheets without an entity, and T.TIPO <> 8 also drops those whose type is null.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE SALDO_CONTA AS  (  SELECT COALESCE(SUM(DE.VADEM), 0) AS DESPESA_EMP_ACUMULADA,   "
            "COALESCE((SELECT SUM(OD.CREDI - OD.DEBIT)  FROM ORDCAI OD  INNER JOIN DESCON_DETALHE D ON "
            "D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA  INNER JOIN DESCON ON DESCON.\"CONTA\" = D.CONTA  "
            "INNER JOIN TABEMPRESA T ON T.EMPRESA = DESCON.EMPRESA  WHERE OD.DTLAN <= :INICIO_ANO  AND "
            "T.TIPO <> 8 ") +
        cond +
        QStringLiteral("), 0) AS SALDO_CONTAS FROM DESPES DE   INNER JOIN DESDIS X ON DE.FICHA = X.FICHA   "
                       "INNER JOIN TABEMPRESA T ON T.EMPRESA = X.EMPRESA  WHERE X.BALCO LIKE '3211%'   AND "
                       "DE.DATAE <= :INICIO_ANO  AND T.TIPO <> 8 ") +
        troca(cond, QStringLiteral("D.FONCODIGO"), QStringLiteral("DE.FRC")) +
        QStringLiteral(")SELECT DESPESA_EMP_ACUMULADA, SALDO_CONTAS  AS SALDO FROM SALDO_CONTA ");
    // The carried commitments of each sheet through the sheet's index alone.
    return {{dataNaLinha(sql, QStringLiteral("DE.DATAE")),
             {{QStringLiteral("INICIO_ANO"), QDate(run.dataFim.year(), 1, 1)}}},
            {}};
}

} // namespace zuvera::fiscal::rreo::anexo8
