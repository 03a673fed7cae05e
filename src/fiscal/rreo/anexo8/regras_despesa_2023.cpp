/*
 * Turns a line code into the SQL that totals appropriation, commitments, liquidations and
 * payments, and into the separate conditions used for a one-pass computation. A code picks a text
 * with blocks in braces from tables shared by all runs, the run's own SQL pieces replace the
 * blocks, and plain text replacement then adapts the result for sheets, their changes and
 * commitments. Codes 95 and 96 bypass the tables and use a template that adds rows of a split
 * table to the sheets. The 2025 wording falls back on the 2023 table for lines it does not reword;
 * GO's table has no such fallback.
 */
#include "fiscal/rreo/anexo8/regras.h"

#include <map>

// The expense rules of the national layouts from 2023: per computed line,
// the appropriations of its budget sheets and the amounts committed,
// liquidated and paid up to the period's end (bound, never spliced). A
// line's condition selects sheets (alias D); commitments are judged by
// their own element, sheets by the sheet's.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// The element of a sheet: CATEC_STN when it is filled, otherwise CATEC. The conditions spell this
// expression out with exactly this spacing, because troca finds it by text to turn a sheet's
// element into a commitment's. A condition that wrote it differently would still be valid SQL, but
// its element would go on being read from the sheet.
const QString kElemento = QStringLiteral("COALESCE(D.CATEC_STN, D.CATEC)");
// The same expression on alias Y, the commitment row of DESPES. It replaces kElemento in
// commitment conditions, while CFPRO, FONTE_STN and the other columns stay on the sheet D.
const QString kElementoEmpenho = QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)");

// Blocks the conditions name in braces; {EXCETO_CATEC} and {INATIVOS_CATEC}
// come from the run.
const QString kResFundeb = QStringLiteral(
    "((D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR (D.FONTE_STN LIKE '_.542%') "
    "OR (D.FONTE_STN LIKE '_.543%'))");
// The underscore matches any one character, so 1.500 and 2.500 both count. The block tests the
// source alone; the conditions that use it add the COMPFR_STN = '1001' test themselves.
const QString kResImpostos = QStringLiteral(
    "((D.FONTE_STN LIKE '_.500%') OR (D.FONTE_STN LIKE '_.502%') OR (D.FONTE_STN LIKE '_.718%'))");

// Current and capital expense less the transfers to consortia (modality
// 71) and the excluded elements; 2025 writes modality 71 as one pattern.
QString elem(const Anexo8Run& run) {
    // run.EXCETO_CATEC is joined here with AND on both sides, so it must be a complete predicate
    // without a leading AND and must not be empty. If it holds alternatives joined by OR, it needs
    // its own parentheses, or the AND terms around it would bind to only part of it.
    QString t =
        QStringLiteral("(((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%') OR (COALESCE(D.CATEC_STN, D.CATEC) "
                       "LIKE '4%')) AND      (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%') AND  ") +
        run.EXCETO_CATEC + QStringLiteral(" AND ");
    for (const char* m : {"3.2.71", "3.3.71", "4.4.71", "4.5.71", "4.6.71"})
        t +=
            QStringLiteral("     (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '%1%') AND ").arg(QLatin1String(m));
    // Each turn of the loop ends in " AND ", five characters, so the last one is cut before the
    // block is closed. Changing the spacing at the end of the loop's literal means changing this
    // count too.
    t.chop(5);
    return t + QStringLiteral(")");
}

// The personnel counterpart of elem: only group 3.1 counts, so 3.1.71 is the one consortium prefix
// that has to be excluded. EXCETO_CATEC must again be a bare, non-empty predicate.
QString elemPessoal(const Anexo8Run& run) {
    return QStringLiteral("((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%') AND      (COALESCE(D.CATEC_STN, "
                          "D.CATEC) NOT LIKE '3.1.71%') AND  ") +
           run.EXCETO_CATEC + QStringLiteral(")");
}

// The pattern '_._.71%' leaves any two leading digits open, so it also drops a 3.4.71 element,
// which the six prefixes of elem let through. EXCETO_CATEC stands between two ANDs here as well.
QString elem2025(const Anexo8Run& run) {
    return QStringLiteral("(((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%') OR (COALESCE(D.CATEC_STN, D.CATEC) "
                          "LIKE '4%')) AND ") +
           run.EXCETO_CATEC + QStringLiteral(" AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '_._.71%'))");
}

// Takes the place of elemPessoal when expande runs for 2025, so that the lines still worded by the
// 2023 table get the 2025 way of excluding modality 71.
QString elemPessoal2025(const Anexo8Run& run) {
    return QStringLiteral("((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%') AND ") + run.EXCETO_CATEC +
           QStringLiteral(" AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '_._.71%'))");
}

// Row conditions of 2023 (alias D for the sheet), by code.
const std::map<int, QString>& condicoes2023() {
    static const std::map<int, QString> c = {
        {36, QStringLiteral("(D.CFPRO LIKE '12.365%') AND {RES_FUNDEB} AND (D.COMPFR_STN = '1070') AND "
                            "{ELEM_PESSOAL} ")}, // 10.1.1
        {37, QStringLiteral("(D.CFPRO LIKE '12.361%') AND {RES_FUNDEB} AND (D.COMPFR_STN = '1070') AND "
                            "{ELEM_PESSOAL} ")}, // 10.1.2
        {38, QStringLiteral("(D.CFPRO LIKE '12.366%') AND {RES_FUNDEB} AND (D.COMPFR_STN = '1070') AND "
                            "{ELEM_PESSOAL} ")}, // 10.1.3
        {141, QStringLiteral("(D.CFPRO LIKE '12.367%') AND {RES_FUNDEB} AND (D.COMPFR_STN = '1070') AND "
                             "{ELEM_PESSOAL} ")}, // 10.1.4
        {142, QStringLiteral("(D.CFPRO LIKE '12.122%') AND {RES_FUNDEB} AND (D.COMPFR_STN = '1070') AND "
                             "{ELEM_PESSOAL} ")}, // 10.1.5
        {40, QStringLiteral("(D.CFPRO LIKE '12.365%') AND {RES_FUNDEB} AND (COALESCE(D.COMPFR_STN,0) <> "
                            "'1070') AND {ELEM} ")}, // 10.2.1
        {41, QStringLiteral("(D.CFPRO LIKE '12.361%') AND {RES_FUNDEB} AND (COALESCE(D.COMPFR_STN,0) <> "
                            "'1070') AND {ELEM} ")}, // 10.2.2
        {42, QStringLiteral("(D.CFPRO LIKE '12.366%') AND {RES_FUNDEB} AND (COALESCE(D.COMPFR_STN,0) <> "
                            "'1070') AND {ELEM} ")}, // 10.2.3
        {43, QStringLiteral("(D.CFPRO LIKE '12.367%') AND {RES_FUNDEB} AND (COALESCE(D.COMPFR_STN,0) <> "
                            "'1070') AND {ELEM} ")}, // 10.2.4
        {143, QStringLiteral("(D.CFPRO LIKE '12.122%') AND {RES_FUNDEB} AND (COALESCE(D.COMPFR_STN,0) <> "
                             "'1070') AND {ELEM} ")}, // 10.2.5
        {144, QStringLiteral("((D.CFPRO LIKE '12.781%') OR (D.CFPRO LIKE '12.782%') OR (D.CFPRO LIKE "
                             "'12.783%') OR (D.CFPRO LIKE '12.784%') OR (D.CFPRO LIKE '12.785%')) AND "
                             "{RES_FUNDEB} AND (COALESCE(D.COMPFR_STN,0) <> '1070') AND {ELEM} ")}, // 10.2.6
        {145,
         QStringLiteral("((D.CFPRO LIKE '12.%') AND NOT ((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE "
                        "'12.365%') OR (D.CFPRO LIKE '12.366%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE "
                        "'12.122%') OR  (D.CFPRO LIKE '12.781%') OR (D.CFPRO LIKE '12.782%') OR (D.CFPRO "
                        "LIKE '12.783%') OR (D.CFPRO LIKE '12.784%') OR (D.CFPRO LIKE '12.785%'))) AND "
                        "{RES_FUNDEB} AND (COALESCE(D.COMPFR_STN,0) <> '1070') AND {ELEM} ")}, // 10.2.7
        {46, QStringLiteral("(D.FONTE_STN LIKE '1.540%') AND {ELEM} ")},                       // 11.1
        {47, QStringLiteral("(D.FONTE_STN LIKE '1.541%') AND {ELEM} ")},                       // 11.2
        {48, QStringLiteral("(D.FONTE_STN LIKE '1.542%') AND {ELEM} ")},                       // 11.3
        {49, QStringLiteral("(D.FONTE_STN LIKE '1.543%') AND {ELEM} ")},                       // 11.4
        {50, QStringLiteral("((D.FONTE_STN LIKE '1.540%') OR (D.FONTE_STN LIKE '1.541%') OR (D.FONTE_STN "
                            "LIKE '1.542%')) AND (D.COMPFR_STN = '1070') AND {ELEM_PESSOAL} ")},       // 12
        {146, QStringLiteral("(D.CFPRO LIKE '12.365%') AND (D.FONTE_STN LIKE '1.542%') AND {ELEM} ")}, // 13
        {147, QStringLiteral(
                  "(D.FONTE_STN LIKE '1.542%') AND (COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND "
                  "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) "
                  "NOT LIKE '4.5.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%') ")}, // 14
        {59,
         QStringLiteral(
             "(D.CFPRO LIKE '12.365%') AND {RES_IMPOSTOS} AND (D.COMPFR_STN = '1001') AND {ELEM} ")}, // 20.1
        {60,
         QStringLiteral(
             "(D.CFPRO LIKE '12.361%') AND {RES_IMPOSTOS} AND (D.COMPFR_STN = '1001') AND {ELEM} ")}, // 20.2
        {61,
         QStringLiteral(
             "(D.CFPRO LIKE '12.366%') AND {RES_IMPOSTOS} AND (D.COMPFR_STN = '1001') AND {ELEM} ")}, // 20.3
        {148,
         QStringLiteral(
             "(D.CFPRO LIKE '12.367%') AND {RES_IMPOSTOS} AND (D.COMPFR_STN = '1001') AND {ELEM} ")}, // 20.4
        {149,
         QStringLiteral(
             "(D.CFPRO LIKE '12.122%') AND {RES_IMPOSTOS} AND (D.COMPFR_STN = '1001') AND {ELEM} ")}, // 20.5
        {150, QStringLiteral("((D.CFPRO LIKE '12.781%') OR (D.CFPRO LIKE '12.782%') OR (D.CFPRO LIKE "
                             "'12.783%') OR (D.CFPRO LIKE '12.784%') OR (D.CFPRO LIKE '12.785%')) AND "
                             "{RES_IMPOSTOS} AND (D.COMPFR_STN = '1001') AND {ELEM} ")}, // 20.6
        {151,
         QStringLiteral("((D.CFPRO LIKE '12.%') AND NOT ((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE "
                        "'12.365%') OR (D.CFPRO LIKE '12.366%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE "
                        "'12.122%') OR  (D.CFPRO LIKE '12.781%') OR (D.CFPRO LIKE '12.782%') OR (D.CFPRO "
                        "LIKE '12.783%') OR (D.CFPRO LIKE '12.784%') OR (D.CFPRO LIKE '12.785%'))) AND "
                        "{RES_IMPOSTOS} AND (D.COMPFR_STN = '1001') AND {ELEM} ")}, // 20.7
        {154, QStringLiteral(
                  "((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR "
                  "(D.CFPRO LIKE '12.122%'))  AND (D.TIPO_MUVO LIKE 'CR') AND (({RES_IMPOSTOS} AND "
                  "(D.COMPFR_STN = '1001'))  OR (D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') "
                  "OR (D.FONTE_STN LIKE '_.542%') OR (D.FONTE_STN LIKE '_.543%')) AND {ELEM} ")}, // 21.1.1
        {155, QStringLiteral(
                  "((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR "
                  "(D.CFPRO LIKE '12.122%')) AND (D.TIPO_MUVO LIKE 'PE') AND (({RES_IMPOSTOS} AND "
                  "(D.COMPFR_STN = '1001'))  OR (D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') "
                  "OR (D.FONTE_STN LIKE '_.542%') OR (D.FONTE_STN LIKE '_.543%')) AND {ELEM} ")}, // 21.1.2
        {156, QStringLiteral(" (((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%')) OR   (((D.CFPRO LIKE "
                             "'12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')) AND "
                             "(D.TIPO_MUVO LIKE 'EF'))) AND (({RES_IMPOSTOS} AND (D.COMPFR_STN = '1001')) OR "
                             "    (D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR (D.FONTE_STN "
                             "LIKE '_.542%') OR (D.FONTE_STN LIKE '_.543%')) AND {ELEM} ")}, // 21.2
        {85,
         QStringLiteral("(D.CFPRO LIKE '12.365%') AND (((D.FONTE_STN NOT LIKE '_.540%') AND (D.FONTE_STN NOT "
                        "LIKE '_.541%') AND (D.FONTE_STN NOT LIKE '_.542%') AND (D.FONTE_STN NOT LIKE "
                        "'_.543%') AND NOT ({RES_IMPOSTOS} AND (COALESCE(D.COMPFR_STN,'0') = '1001')) AND "
                        "{ELEM}) OR      ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.01%') OR       "
                        "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.03%') OR {INATIVOS_CATEC})) ")}, // 32.1
        {86,
         QStringLiteral("(D.CFPRO LIKE '12.361%') AND (((D.FONTE_STN NOT LIKE '_.540%') AND (D.FONTE_STN NOT "
                        "LIKE '_.541%') AND (D.FONTE_STN NOT LIKE '_.542%') AND (D.FONTE_STN NOT LIKE "
                        "'_.543%') AND NOT ({RES_IMPOSTOS} AND (COALESCE(D.COMPFR_STN,'0') = '1001')) AND "
                        "{ELEM}) OR      ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.01%') OR       "
                        "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.03%') OR {INATIVOS_CATEC})) ")}, // 32.2
        {87,
         QStringLiteral("(D.CFPRO LIKE '12.362%') AND (((D.FONTE_STN NOT LIKE '_.540%') AND (D.FONTE_STN NOT "
                        "LIKE '_.541%') AND (D.FONTE_STN NOT LIKE '_.542%') AND (D.FONTE_STN NOT LIKE "
                        "'_.543%') AND NOT ({RES_IMPOSTOS} AND (COALESCE(D.COMPFR_STN,'0') = '1001')) AND "
                        "{ELEM}) OR      ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.01%') OR       "
                        "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.03%') OR {INATIVOS_CATEC})) ")}, // 32.3
        {88,
         QStringLiteral("(D.CFPRO LIKE '12.364%') AND (((D.FONTE_STN NOT LIKE '_.540%') AND (D.FONTE_STN NOT "
                        "LIKE '_.541%') AND (D.FONTE_STN NOT LIKE '_.542%') AND (D.FONTE_STN NOT LIKE "
                        "'_.543%') AND NOT ({RES_IMPOSTOS} AND (COALESCE(D.COMPFR_STN,'0') = '1001')) AND "
                        "{ELEM}) OR      ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.01%') OR       "
                        "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.03%') OR {INATIVOS_CATEC})) ")}, // 32.4
        {89,
         QStringLiteral("(D.CFPRO LIKE '12.363%') AND (((D.FONTE_STN NOT LIKE '_.540%') AND (D.FONTE_STN NOT "
                        "LIKE '_.541%') AND (D.FONTE_STN NOT LIKE '_.542%') AND (D.FONTE_STN NOT LIKE "
                        "'_.543%') AND NOT ({RES_IMPOSTOS} AND (COALESCE(D.COMPFR_STN,'0') = '1001')) AND "
                        "{ELEM}) OR      ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.01%') OR       "
                        "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.03%') OR {INATIVOS_CATEC})) ")}, // 32.5
        {90,
         QStringLiteral("(D.CFPRO LIKE '12.366%') AND (((D.FONTE_STN NOT LIKE '_.540%') AND (D.FONTE_STN NOT "
                        "LIKE '_.541%') AND (D.FONTE_STN NOT LIKE '_.542%') AND (D.FONTE_STN NOT LIKE "
                        "'_.543%') AND NOT ({RES_IMPOSTOS} AND (COALESCE(D.COMPFR_STN,'0') = '1001')) AND "
                        "{ELEM}) OR      ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.01%') OR       "
                        "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.03%') OR {INATIVOS_CATEC})) ")}, // 32.6
        {91,
         QStringLiteral("(D.CFPRO LIKE '12.367%') AND (((D.FONTE_STN NOT LIKE '_.540%') AND (D.FONTE_STN NOT "
                        "LIKE '_.541%') AND (D.FONTE_STN NOT LIKE '_.542%') AND (D.FONTE_STN NOT LIKE "
                        "'_.543%') AND NOT ({RES_IMPOSTOS} AND (COALESCE(D.COMPFR_STN,'0') = '1001')) AND "
                        "{ELEM}) OR      ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.01%') OR       "
                        "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1.90.03%') OR {INATIVOS_CATEC})) ")}, // 32.7
        {158,
         QStringLiteral("(D.CFPRO LIKE '12.%') AND (D.CFPRO NOT LIKE '12.361%') AND (D.CFPRO NOT LIKE "
                        "'12.362%') AND (D.CFPRO NOT LIKE '12.363%') AND (D.CFPRO NOT LIKE '12.364%') AND "
                        "(D.CFPRO NOT LIKE '12.365%') AND (D.CFPRO NOT LIKE '12.366%') AND (D.CFPRO NOT LIKE "
                        "'12.367%') AND (D.FONTE_STN NOT LIKE '_.540%') AND (D.FONTE_STN NOT LIKE '_.541%') "
                        "AND (D.FONTE_STN NOT LIKE '_.542%') AND (D.FONTE_STN NOT LIKE '_.543%') AND NOT "
                        "({RES_IMPOSTOS} AND (COALESCE(D.COMPFR_STN,'0') = '1001')) AND {ELEM} ")}, // 32.8
        {97, QStringLiteral(
                 "(D.CFPRO LIKE '12%') AND (COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.3.50%') ")}, // 33.1.3
        {98,
         QStringLiteral(
             " (((D.CFPRO LIKE '12%') AND   ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%') AND    "
             "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1%') AND    (COALESCE(D.CATEC_STN, D.CATEC) NOT "
             "LIKE '3.2.71%') AND    (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%') AND    "
             "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.50%')))  OR  ((D.CFPRO LIKE '28.843%' OR D.CFPRO "
             "LIKE '28.844%') AND   ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.2%') AND    "
             "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%')) AND    ({RES_FUNDEB} OR    (((D.FONTE_STN "
             "LIKE '_.500%') OR (D.FONTE_STN LIKE '_.502%')) AND (D.COMPFR_STN = '1001'))))) ")}, // 33.1.4
        {100, QStringLiteral("(D.CFPRO LIKE '12%') AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '4.4.50%') OR   "
                             "   (COALESCE(D.CATEC_STN, D.CATEC) LIKE '4.5.50%')) ")}, // 33.2.1
        {101, QStringLiteral(
                  " (((D.CFPRO LIKE '12%') AND   ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND    "
                  "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.71%') AND    (COALESCE(D.CATEC_STN, "
                  "D.CATEC) NOT LIKE '4.5.71%') AND    (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%') "
                  "AND    (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.50%') AND    (COALESCE(D.CATEC_STN, "
                  "D.CATEC) NOT LIKE '4.5.50%')))  OR  ((D.CFPRO LIKE '28.843%' OR D.CFPRO LIKE '28.844%') "
                  "AND   ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '4.6%') AND    (COALESCE(D.CATEC_STN, "
                  "D.CATEC) NOT LIKE '4.6.71%')) AND    ({RES_FUNDEB} OR    (((D.FONTE_STN LIKE '_.500%') OR "
                  "(D.FONTE_STN LIKE '_.502%')) AND (D.COMPFR_STN = '1001'))))) ")}, // 33.2.2
    };
    return c;
}

const std::map<int, QString>& condicoes2025() {
    static const std::map<int, QString> c = {
        {147, QStringLiteral("(D.FONTE_STN LIKE '1.542%') AND (COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND "
                             "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '_._.71%') ")}, // 14
        {151, QStringLiteral(
                  "((((D.CFPRO LIKE '12.%') AND NOT ((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.365%') OR "
                  "(D.CFPRO LIKE '12.366%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.122%') OR  "
                  "(D.CFPRO LIKE '12.781%') OR (D.CFPRO LIKE '12.782%') OR (D.CFPRO LIKE '12.783%') OR "
                  "(D.CFPRO LIKE '12.784%') OR (D.CFPRO LIKE '12.785%'))) AND {RES_IMPOSTOS} AND "
                  "(D.COMPFR_STN = '1001') AND {ELEM_2025}) OR (((D.CFPRO LIKE '28.843%') OR (D.CFPRO LIKE "
                  "'28.844%')) AND ((D.FONTE_STN LIKE '_.500%') OR (D.FONTE_STN LIKE '_.502%')) AND "
                  "(D.COMPFR_STN = '1001') AND (((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.2%') OR "
                  "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '4.6%')) AND (COALESCE(D.CATEC_STN, D.CATEC) NOT "
                  "LIKE '3.2.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%')))) ")}, // 20.7
        {154,
         QStringLiteral(
             "((((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR "
             "(D.CFPRO LIKE '12.122%') OR   (D.CFPRO LIKE '12.781%') OR (D.CFPRO LIKE '12.782%') OR (D.CFPRO "
             "LIKE '12.783%') OR (D.CFPRO LIKE '12.784%') OR   (D.CFPRO LIKE '12.785%') OR (D.CFPRO LIKE "
             "'12.%')) AND (D.TIPO_MUVO LIKE 'CR') AND (({RES_IMPOSTOS} AND (D.COMPFR_STN = '1001'))   OR "
             "(D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR (D.FONTE_STN LIKE '_.542%') OR "
             "(D.FONTE_STN LIKE '_.543%')) AND {ELEM_2025}) OR (((D.CFPRO LIKE '28.843%') OR (D.CFPRO LIKE "
             "'28.844%')) AND ((D.FONTE_STN LIKE '_.500%') OR (D.FONTE_STN LIKE '_.502%')) AND (D.COMPFR_STN "
             "= '1001') AND (D.TIPO_MUVO LIKE 'CR') AND (((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.2%') OR "
             "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '4.6%')) AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
             "'3.2.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%')))) ")}, // 21.1.1
        {155,
         QStringLiteral(
             "((((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR "
             "(D.CFPRO LIKE '12.122%') OR   (D.CFPRO LIKE '12.781%') OR (D.CFPRO LIKE '12.782%') OR (D.CFPRO "
             "LIKE '12.783%') OR (D.CFPRO LIKE '12.784%') OR   (D.CFPRO LIKE '12.785%') OR (D.CFPRO LIKE "
             "'12.%')) AND (D.TIPO_MUVO LIKE 'PE') AND (({RES_IMPOSTOS} AND (D.COMPFR_STN = '1001'))  OR "
             "(D.FONTE_STN LIKE '_.540%') OR (D.FONTE_STN LIKE '_.541%') OR (D.FONTE_STN LIKE '_.542%') OR "
             "(D.FONTE_STN LIKE '_.543%')) AND {ELEM_2025}) OR (((D.CFPRO LIKE '28.843%') OR (D.CFPRO LIKE "
             "'28.844%')) AND ((D.FONTE_STN LIKE '_.500%') OR (D.FONTE_STN LIKE '_.502%')) AND (D.COMPFR_STN "
             "= '1001') AND (D.TIPO_MUVO LIKE 'PE') AND (((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.2%') OR "
             "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '4.6%')) AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
             "'3.2.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%')))) ")}, // 21.1.2
        {156, QStringLiteral(
                  "(((((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%')) OR   (((D.CFPRO LIKE '12.367%') "
                  "OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%') OR (D.CFPRO LIKE '12.781%') OR    "
                  " (D.CFPRO LIKE '12.782%') OR (D.CFPRO LIKE '12.783%') OR (D.CFPRO LIKE '12.784%') OR "
                  "(D.CFPRO LIKE '12.785%') OR     (D.CFPRO LIKE '12.%')) AND (D.TIPO_MUVO LIKE 'EF'))) AND "
                  "(({RES_IMPOSTOS} AND (D.COMPFR_STN = '1001')) OR      (D.FONTE_STN LIKE '_.540%') OR "
                  "(D.FONTE_STN LIKE '_.541%') OR (D.FONTE_STN LIKE '_.542%') OR (D.FONTE_STN LIKE "
                  "'_.543%')) AND {ELEM_2025}) OR (((D.CFPRO LIKE '28.843%') OR (D.CFPRO LIKE '28.844%')) "
                  "AND ((D.FONTE_STN LIKE '_.500%') OR (D.FONTE_STN LIKE '_.502%')) AND (D.COMPFR_STN = "
                  "'1001') AND (D.TIPO_MUVO LIKE 'EF') AND (((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.2%') OR "
                  "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '4.6%')) AND (COALESCE(D.CATEC_STN, D.CATEC) NOT "
                  "LIKE '3.2.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%')))) ")}, // 21.2
        {158, QStringLiteral(
                  "(D.CFPRO LIKE '12.%') AND (D.CFPRO NOT LIKE '12.361%') AND (D.CFPRO NOT LIKE '12.362%') "
                  "AND (D.CFPRO NOT LIKE '12.363%') AND (D.CFPRO NOT LIKE '12.364%') AND (D.CFPRO NOT LIKE "
                  "'12.365%') AND (D.CFPRO NOT LIKE '12.366%') AND (D.CFPRO NOT LIKE '12.367%') AND "
                  "(((D.FONTE_STN NOT LIKE '_.540%') AND (D.FONTE_STN NOT LIKE '_.541%') AND (D.FONTE_STN "
                  "NOT LIKE '_.542%') AND (D.FONTE_STN NOT LIKE '_.543%') AND NOT ({RES_IMPOSTOS} AND "
                  "(COALESCE(D.COMPFR_STN,'0') = '1001')) AND {ELEM_2025}) OR ({INATIVOS_CATEC})) ")}, // 32.8
        {98, QStringLiteral(
                 " (((D.CFPRO LIKE '12%') AND   ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%') AND    "
                 "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1%') AND    (COALESCE(D.CATEC_STN, D.CATEC) "
                 "NOT LIKE '3.3.50%') AND    (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3._.71%')))  OR  "
                 "((D.CFPRO LIKE '28.843%' OR D.CFPRO LIKE '28.844%') AND   ((COALESCE(D.CATEC_STN, D.CATEC) "
                 "LIKE '3.2%') AND    (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3._.71%')) AND    "
                 "({RES_FUNDEB} OR    (((D.FONTE_STN LIKE '_.500%') OR (D.FONTE_STN LIKE '_.502%')) AND "
                 "(D.COMPFR_STN = '1001'))))) ")}, // 33.1.4
        {101, QStringLiteral(
                  " (((D.CFPRO LIKE '12%') AND   ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND    "
                  "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.50%') AND    (COALESCE(D.CATEC_STN, "
                  "D.CATEC) NOT LIKE '4.5.50%') AND    (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4._.71%'))) "
                  " OR  ((D.CFPRO LIKE '28.843%' OR D.CFPRO LIKE '28.844%') AND   ((COALESCE(D.CATEC_STN, "
                  "D.CATEC) LIKE '4.6%') AND    (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4._.71%')) AND    "
                  "({RES_FUNDEB} OR    (((D.FONTE_STN LIKE '_.500%') OR (D.FONTE_STN LIKE '_.502%')) AND "
                  "(D.COMPFR_STN = '1001'))))) ")}, // 33.2.2
    };
    // These texts use {ELEM_2025}, which has the 2025 meaning whatever flag expande receives,
    // whereas {ELEM} in the 2023 table changes with the flag.
    return c;
}

// GO's state layout: resources by the state's group, code and link of the
// sheet, FUNDEB expense from the fund's own entity ({FILTRO_FUNDEB_GO}).
const QString kResFundebGO =
    QStringLiteral("((D.FONCODIGO = '18') OR (D.FONCODIGO =  '83') OR (D.FONCODIGO =  '85'))");
// All current and capital elements outside the six 71 prefixes. Unlike {ELEM_GO} it takes nothing
// from the run, so the run's excluded elements do not reduce the lines that use it, 32.1 to 32.8.
const QString kElem71GO = QStringLiteral(
    "(((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%') OR (COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%')) AND "
    "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
    "'3.2.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) "
    "NOT LIKE '4.4.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.5.71%') AND (COALESCE(D.CATEC_STN, "
    "D.CATEC) NOT LIKE '4.6.71%'))");
// Group and code are compared as one joined text: group '1' with code '01' gives '101'.
// Concatenation binds more tightly than the equals sign, so no inner parentheses are needed.
const QString kResMdeGO =
    QStringLiteral("((D.FONGRUPO || D.FONCODIGO =  '100') OR (D.FONGRUPO || D.FONCODIGO =  '101'))");
// Defined by exclusion: a sheet counts when neither its joined group and code nor its link
// VINGRUPO is listed. The value 100 is not in the list, so a sheet of 100 is kept out only by link
// 036 or 037.
const QString kOutrosRecursosGO = QStringLiteral(
    "NOT ((D.FONGRUPO || D.FONCODIGO = '101') OR (D.FONGRUPO || D.FONCODIGO = '118') OR (D.FONGRUPO || "
    "D.FONCODIGO = '119') OR (D.FONGRUPO || D.FONCODIGO = '183') OR (D.FONGRUPO || D.FONCODIGO = '184') OR "
    "(D.FONGRUPO || D.FONCODIGO = '185') OR (D.FONGRUPO || D.FONCODIGO = '186') OR (D.VINGRUPO = '036') OR "
    "(D.VINGRUPO = '037'))");
const QString kResFundebGeralGO = QStringLiteral(
    "((D.FONGRUPO || D.FONCODIGO = '118') OR (D.FONGRUPO || D.FONCODIGO = '119') OR (D.FONGRUPO || "
    "D.FONCODIGO = '183') OR (D.FONGRUPO || D.FONCODIGO = '184') OR (D.FONGRUPO || D.FONCODIGO = '185') OR "
    "(D.FONGRUPO || D.FONCODIGO = '186') OR (D.FONGRUPO || D.FONCODIGO = '187') OR (D.FONGRUPO || "
    "D.FONCODIGO || D.VINGRUPO = '100000'))");
const QString kCfproFundebGO = QStringLiteral(
    "((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.366%') OR (D.CFPRO LIKE "
    "'12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%'))");

// "(D.FONGRUPO || D.FONCODIGO = 'v')" joined by OR, in parentheses.
QString grupoCodigoGO(std::initializer_list<const char*> valores) {
    // The list must hold at least one value: an empty one would give "()", which is not valid SQL.
    QStringList termos;
    // Each value goes into its own literal, so arg never scans text that was filled in before.
    for (const char* v : valores)
        termos << QStringLiteral("(D.FONGRUPO || D.FONCODIGO = '%1')").arg(QLatin1String(v));
    // A single term already has its parentheses. Several terms need an outer pair, because callers
    // join the result with AND: without it, "A OR B AND C" would apply C to B alone.
    return termos.size() == 1 ? termos.first() : u'(' + termos.join(QStringLiteral(" OR ")) + u')';
}

const std::map<int, QString>& condicoesGO2023() {
    // The table is computed on the first call and kept for all later runs. Nothing of a run may be
    // written into it, so the fund filter and the excluded elements stay as blocks until
    // expandeGO.
    static const std::map<int, QString> c = [] {
        // The leading space and AND let these two endings be appended straight to a condition.
        const QString fundeb = QStringLiteral(" AND {FILTRO_FUNDEB_GO}");
        // NOT is put directly before the run's filter, so the filter has to be one parenthesised
        // predicate; with several loose terms, NOT would negate only the first.
        const QString foraFundeb = QStringLiteral(" AND NOT {FILTRO_FUNDEB_GO}");
        // Turns "12.361" into (D.CFPRO LIKE '12.361%'), a prefix match that takes in every finer
        // code below the subfunction.
        const auto funcao = [](const char* f) {
            return QStringLiteral("(D.CFPRO LIKE '%1%')").arg(QLatin1String(f));
        };
        const QString transporte = QStringLiteral(
            "((D.CFPRO LIKE '12.781%') OR (D.CFPRO LIKE '12.782%') OR (D.CFPRO LIKE '12.783%') OR (D.CFPRO "
            "LIKE '12.784%') OR (D.CFPRO LIKE '12.785%'))");
        const QString todosFundeb =
            grupoCodigoGO({"100", "101", "118", "119", "183", "184", "185", "186", "187"});
        std::map<int, QString> m = {
            {36,
             QStringLiteral(
                 "(D.CFPRO LIKE '12.365%') AND {RES_FUNDEB_GO} AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE "
                 "'3.1%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%') AND (COALESCE(D.CATEC_STN, "
                 "D.CATEC) NOT LIKE '3._.__.30.07%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
                 "'3._.__.01%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3._.__.03%') AND "
                 "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3._.__.34.01%') AND (COALESCE(D.CATEC_STN, "
                 "D.CATEC) NOT LIKE '3._.__.34.02%'))") +
                 fundeb}, // 10.1.1
            {145, QStringLiteral(
                      "((D.CFPRO LIKE '12.%') AND {RES_FUNDEB_GO} AND ((D.CFPRO NOT LIKE '12.361%') AND "
                      "(D.CFPRO NOT LIKE '12.365%') AND (D.CFPRO NOT LIKE '12.366%') AND (D.CFPRO NOT LIKE "
                      "'12.367%') AND (D.CFPRO NOT LIKE '12.122%') AND (D.CFPRO NOT LIKE '12.781%') AND "
                      "(D.CFPRO NOT LIKE '12.782%') AND (D.CFPRO NOT LIKE '12.783%') AND (D.CFPRO NOT LIKE "
                      "'12.784%') AND (D.CFPRO NOT LIKE '12.785%')) AND {ELEM_GO} AND {FILTRO_FUNDEB_GO}) OR "
                      "(((D.CFPRO LIKE '28.843%') OR (D.CFPRO LIKE '28.844%')) AND {RES_FUNDEB_GO} AND "
                      "(((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.2%') OR (COALESCE(D.CATEC_STN, D.CATEC) "
                      "LIKE '4.6%')) AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%') AND "
                      "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%'))) ")}, // 10.2.7
            {46, kCfproFundebGO + QStringLiteral(" AND ") + grupoCodigoGO({"118", "119"}) +
                     QStringLiteral(" AND {ELEM_GO}") + fundeb}, // 11.1
            {47, kCfproFundebGO + QStringLiteral(" AND ") + grupoCodigoGO({"183", "184"}) +
                     QStringLiteral(" AND {ELEM_GO}") + fundeb}, // 11.2
            {48, kCfproFundebGO + QStringLiteral(" AND ") + grupoCodigoGO({"185", "186"}) +
                     QStringLiteral(" AND {ELEM_GO}") + fundeb}, // 11.3
            {49, kCfproFundebGO + QStringLiteral(" AND ") + grupoCodigoGO({"187"}) +
                     QStringLiteral(" AND {ELEM_GO}") + fundeb}, // 11.4
            {50, QStringLiteral("(D.CFPRO LIKE '12.365%') AND ") +
                     grupoCodigoGO({"118", "119", "183", "184", "185", "186"}) +
                     QStringLiteral(" AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%') {EXCETO_CATEC_GO}AND "
                                    "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%') AND "
                                    "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.71%')) ")}, // 12
            {146, QStringLiteral("(D.CFPRO LIKE '12.365%') AND ") + grupoCodigoGO({"185", "186"}) +
                      QStringLiteral(" AND {ELEM_GO}") + fundeb}, // 13
            {147,
             QStringLiteral("(D.CFPRO LIKE '12%') AND ") + grupoCodigoGO({"185", "186"}) +
                 QStringLiteral(" AND (COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND (COALESCE(D.CATEC_STN, "
                                "D.CATEC) NOT LIKE '4.4.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
                                "'4.5.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%')") +
                 fundeb},                                                                       // 14
            {144, transporte + QStringLiteral(" AND {RES_FUNDEB_GO} AND {ELEM_GO}") + fundeb},  // 10.2.6
            {150, transporte + QStringLiteral(" AND {RES_MDE_GO} AND {ELEM_GO}") + foraFundeb}, // 20.6
            {151,
             QStringLiteral(
                 "(((D.CFPRO LIKE '12.%') AND NOT ((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.365%') OR "
                 "(D.CFPRO LIKE '12.366%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.122%') OR  "
                 "(D.CFPRO LIKE '12.781%') OR (D.CFPRO LIKE '12.782%') OR (D.CFPRO LIKE '12.783%') OR "
                 "(D.CFPRO LIKE '12.784%') OR (D.CFPRO LIKE '12.785%'))) AND {RES_MDE_GO} AND {ELEM_GO} AND "
                 "{FILTRO_FUNDEB_GO}) OR ((D.CFPRO LIKE '28.843%' OR D.CFPRO LIKE '28.844%') AND "
                 "{RES_MDE_GO} AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.2%') OR (COALESCE(D.CATEC_STN, "
                 "D.CATEC) LIKE '4.6%')) AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%') AND "
                 "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%')) ")}, // 20.7
            {153, QStringLiteral("((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE "
                                 "'12.368%')) AND ") +
                      todosFundeb + QStringLiteral(" AND {ELEM_GO}") + foraFundeb}, // 21.1
            {156, QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE "
                                 "'12.368%')) AND ") +
                      todosFundeb + QStringLiteral(" AND {ELEM_GO}") + foraFundeb}, // 21.2
            {158, QStringLiteral(
                      "(D.CFPRO LIKE '12.%') AND (D.CFPRO NOT LIKE '12.361%') AND (D.CFPRO NOT LIKE "
                      "'12.362%') AND (D.CFPRO NOT LIKE '12.363%') AND (D.CFPRO NOT LIKE '12.364%') "
                      "AND (D.CFPRO NOT LIKE '12.365%') AND (D.CFPRO NOT LIKE '12.366%') AND "
                      "(D.CFPRO NOT LIKE '12.367%') AND {OUTROS_RECURSOS_GO} AND {ELEM_71_GO} ")}, // 32.8
            {97, QStringLiteral(
                     "(D.CFPRO LIKE '12%') AND (COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.3.50%') ")}, // 33.1.3
            {98,
             QStringLiteral("(((D.CFPRO LIKE '12%') AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%') AND "
                            "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1%') AND (COALESCE(D.CATEC_STN, "
                            "D.CATEC) NOT LIKE '3.2.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
                            "'3.3.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.3.50%'))) OR "
                            "((D.CFPRO LIKE '28.843%' OR D.CFPRO LIKE '28.844%') AND ((COALESCE(D.CATEC_STN, "
                            "D.CATEC) LIKE '3.2%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.2.71%')) "
                            "AND {RES_FUNDEB_GERAL_GO})) ")}, // 33.1.4
            {100,
             QStringLiteral("(D.CFPRO LIKE '12%') AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '4.4.50%') OR "
                            "(COALESCE(D.CATEC_STN, D.CATEC) LIKE '4.5.50%')) ")}, // 33.2.1
            {101,
             QStringLiteral(
                 "(((D.CFPRO LIKE '12%') AND ((COALESCE(D.CATEC_STN, D.CATEC) LIKE '4%') AND "
                 "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) "
                 "NOT LIKE '4.5.71%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.6.71%') AND "
                 "(COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '4.4.50%') AND (COALESCE(D.CATEC_STN, D.CATEC) "
                 "NOT LIKE '4.5.50%'))) OR ((D.CFPRO LIKE '28.843%' OR D.CFPRO LIKE '28.844%') AND "
                 "((COALESCE(D.CATEC_STN, D.CATEC) LIKE '4.6%') AND (COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE "
                 "'4.6.71%')) AND {RES_FUNDEB_GERAL_GO})) ")}, // 33.2.2
        };
        // 10.1.2 to 10.1.5 personnel and 10.2.1 to 10.2.5 other FUNDEB
        // expense by subfunction; 20.1 to 20.5 MDE outside the fund's entity.
        const std::pair<int, const char*> pessoal[] = {
            {37, "12.361"}, {38, "12.366"}, {141, "12.367"}, {142, "12.122"}};
        // Code 37 becomes "(D.CFPRO LIKE '12.361%') AND {RES_FUNDEB_GO} AND {PESSOAL_GO} AND
        // {FILTRO_FUNDEB_GO}". Assignment through the index would silently replace an entry, so a
        // code must stand either in the literal above or in one of these lists, not in both.
        for (const auto& [codigo, f] : pessoal)
            m[codigo] = funcao(f) + QStringLiteral(" AND {RES_FUNDEB_GO} AND {PESSOAL_GO}") + fundeb;
        // The same resources and fund filter as the personnel lines, with the wider element block.
        // Code 40 is 12.365, whose personnel line, code 36, is in the literal above.
        const std::pair<int, const char*> outras[] = {
            {40, "12.365"}, {41, "12.361"}, {42, "12.366"}, {43, "12.367"}, {143, "12.122"}};
        // {ELEM_GO} also accepts 3.1 elements; the only thing that can take them out is the run's
        // EXCETO_CATEC_GO_2, which is put into that block.
        for (const auto& [codigo, f] : outras)
            m[codigo] = funcao(f) + QStringLiteral(" AND {RES_FUNDEB_GO} AND {ELEM_GO}") + fundeb;
        // These lines take group and code 100 or 101 and the opposite side of the fund filter, so
        // a sheet that meets the filter is not counted in them.
        const std::pair<int, const char*> mde[] = {
            {59, "12.365"}, {60, "12.361"}, {61, "12.366"}, {148, "12.367"}, {149, "12.122"}};
        // The filter is negated here, in contrast to the two loops above; adding a code to the
        // wrong list would reverse which entity's expense it counts.
        for (const auto& [codigo, f] : mde)
            m[codigo] = funcao(f) + QStringLiteral(" AND {RES_MDE_GO} AND {ELEM_GO}") + foraFundeb;
        // 32.1 to 32.7: other education expense by subfunction.
        const std::pair<int, const char*> demais[] = {{85, "12.365"}, {86, "12.361"}, {87, "12.362"},
                                                      {88, "12.364"}, {89, "12.363"}, {90, "12.366"},
                                                      {91, "12.367"}};
        // No fund filter is added: these lines are set apart by their resources alone, through the
        // list of excluded groups and links.
        for (const auto& [codigo, f] : demais)
            m[codigo] = funcao(f) + QStringLiteral(" AND {OUTROS_RECURSOS_GO} AND {ELEM_71_GO} ");
        // The finished map is moved or built in place into the static, so the lambda runs only
        // once.
        return m;
    }();
    return c;
}

// The text comes in by value, so the shared table keeps its blocks for the next run. Each
// replacement also scans what earlier ones inserted, so a block that names another block must be
// expanded before it.
QString expandeGO(QString texto, const Anexo8Run& run) {
    texto.replace(QLatin1String("{RES_FUNDEB_GO}"), kResFundebGO);
    // EXCETO_CATEC_GO directly follows a predicate, so it must be empty or begin with its own AND.
    // This is the reverse of EXCETO_CATEC in the national blocks, where the AND is supplied around
    // it.
    texto.replace(QLatin1String("{PESSOAL_GO}"),
                  QStringLiteral("((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%') ") + run.EXCETO_CATEC_GO +
                      u')');
    // Uses the second exclusion text, EXCETO_CATEC_GO_2, under the same rule of a leading AND. The
    // block names no 71 prefix of its own, so consortium transfers are left out only if the run's
    // text excludes them.
    texto.replace(QLatin1String("{ELEM_GO}"),
                  QStringLiteral("(((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3%') OR (COALESCE(D.CATEC_STN, "
                                 "D.CATEC) LIKE '4%')) ") +
                      run.EXCETO_CATEC_GO_2 + u')');
    // The closing brace is part of each name searched for, so {ELEM_GO} and {ELEM_71_GO} cannot be
    // mistaken for each other, whatever the order.
    texto.replace(QLatin1String("{ELEM_71_GO}"), kElem71GO);
    texto.replace(QLatin1String("{RES_MDE_GO}"), kResMdeGO);
    texto.replace(QLatin1String("{OUTROS_RECURSOS_GO}"), kOutrosRecursosGO);
    texto.replace(QLatin1String("{RES_FUNDEB_GERAL_GO}"), kResFundebGeralGO);
    texto.replace(QLatin1String("{EXCETO_CATEC_GO}"), run.EXCETO_CATEC_GO);
    // Fills both the plain and the negated use of the filter, so one text decides which sheets
    // fall inside the fund and which outside.
    texto.replace(QLatin1String("{FILTRO_FUNDEB_GO}"), run.FILTRO_FUNDEB_GO);
    return texto;
}

// Lines 32.1 to 32.7 of 2025 by function code: other education expense
// and the inactive-personnel elements.
const std::map<int, const char*>& funcoesOutras2025() {
    // Only the subfunction varies between these seven lines, so they share one pattern. The codes
    // also exist in the 2023 table, and condicaoLinha has to look here first for the 2025 wording
    // to apply.
    static const std::map<int, const char*> f = {{85, "12.365"}, {86, "12.361"}, {87, "12.362"},
                                                 {88, "12.364"}, {89, "12.363"}, {90, "12.366"},
                                                 {91, "12.367"}};
    return f;
}

QString condicaoOutras2025(const char* funcao) {
    return QStringLiteral(
               "(D.CFPRO LIKE '%1%') AND (((D.FONTE_STN NOT LIKE '_.540%') AND (D.FONTE_STN NOT LIKE "
               "'_.541%') AND (D.FONTE_STN NOT LIKE '_.542%') AND (D.FONTE_STN NOT LIKE '_.543%') AND "
               "NOT ({RES_IMPOSTOS} AND (COALESCE(D.COMPFR_STN,'0') = '1001')) AND {ELEM}) OR "
               "({INATIVOS_CATEC})) ")
        .arg(QLatin1String(funcao));
}

// Lines 33.1.1 (95, active) and 33.1.2 (96, inactive personnel): the
// elements with appropriations of their own, and the detailed elements of
// the grouped personnel elements 3.1.90.91, .92 and .94, whose
// appropriation the split table holds.
struct Pessoal {
    // When true, condicaoPessoal also accepts every 3.1 element outside 3.1.71 and 3.1.90, not
    // just the listed ones.
    bool ativo;
    // Prefixes such as 3.1.90.11. They select the sheets that carry the appropriation and also
    // count for commitments.
    QStringList proprios;
    // Longer prefixes such as 3.1.90.91.01. They count for commitments and choose the rows of the
    // split table, but never select a sheet for its appropriation.
    QStringList desdobrados;
};

Pessoal pessoal(int codigo, bool de2025) {
    const auto lista = [](const char* grupo, std::initializer_list<const char*> itens) {
        QStringList l;
        for (const char* i : itens)
            l << QLatin1String(grupo) + QLatin1String(i);
        return l;
    };
    if (codigo == 95) {
        // Elements 91, 92 and 94 are deliberately absent: a sheet of one of them may mix active
        // and inactive expense, so its amounts come through the detailed lists instead.
        QStringList proprios =
            lista("3.1.90.", {"04", "07", "11", "12", "13", "16", "17", "41", "67", "96", "99"});
        // Position 2 keeps the list ascending as 04, 07, 08, 11. The terms are joined by OR, so
        // the position does not affect the result.
        if (de2025) // 3.1.90.08 counts as active personnel from 2025
            proprios.insert(2, QStringLiteral("3.1.90.08"));
        // No detailed element here is also in the inactive lists below, which keeps an amount from
        // being counted in both 33.1.1 and 33.1.2. An element found in neither, such as
        // 3.1.90.91.21, counts in neither, so moving one means editing both places.
        return {
            true, proprios,
            lista("3.1.90.91.", {"01", "02", "08", "11", "14", "17", "20", "25", "26", "27", "97", "99"}) +
                lista("3.1.90.92.",
                      {"04", "05", "07", "11", "12", "13", "16", "17", "91", "94", "96", "98", "99"}) +
                lista("3.1.90.94.", {"01", "02", "14", "15", "98", "99"})};
    }
    // Inactive personnel have two elements of their own; everything else comes from the detailed
    // elements. For example, 3.1.90.94.03 counts here while 3.1.90.94.01 counts as active.
    return {false,
            {QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03")},
            lista("3.1.90.91.", {"09", "10", "12", "13", "15", "16", "18", "19", "23", "24", "28", "29", "30",
                                 "31", "36", "37"}) +
                lista("3.1.90.92.", {"01", "03"}) + lista("3.1.90.94.", {"03", "04", "06", "13"})};
}

// Returns the terms joined by OR without outer parentheses, so the caller must wrap them. The
// expression is written exactly as in kElemento, which lets troca move it to the commitment later.
QString algumElemento(const QStringList& prefixos) {
    QStringList termos;
    for (const QString& p : prefixos)
        termos << QStringLiteral("(COALESCE(D.CATEC_STN, D.CATEC) LIKE '%1%')").arg(p);
    return termos.join(QStringLiteral(" OR "));
}

// The sheets of the personnel line (budget condition), or its commitments
// as well (row condition, adding the detailed elements).
QString condicaoPessoal(const Pessoal& p, bool comDesdobrados) {
    // The sheet condition must leave the detailed elements out, since their appropriation is taken
    // from the split table; the commitment condition needs both lists.
    const QString elementos = algumElemento(comDesdobrados ? p.proprios + p.desdobrados : p.proprios);
    if (p.ativo)
        return QStringLiteral(
                   "(D.CFPRO LIKE '12%') AND (((COALESCE(D.CATEC_STN, D.CATEC) LIKE '3.1%')  AND "
                   "((COALESCE(D.CATEC_STN, D.CATEC) NOT LIKE '3.1.71%')   AND (COALESCE(D.CATEC_STN, "
                   "D.CATEC) NOT LIKE '3.1.90%'))) OR ") +
               elementos + QStringLiteral(") ");
    // The inactive line has no general branch: an element counts only if its prefix is listed.
    return QStringLiteral("(D.CFPRO LIKE '12%') AND (") + elementos + QStringLiteral(") ");
}

// Works on the split table's own column, so there is no choice between two element columns and the
// alias is B from the start. The outer parentheses allow it to stand beside other terms.
QString condicaoDesdobro(const Pessoal& p) {
    QStringList termos;
    for (const QString& e : p.desdobrados)
        termos << QStringLiteral("B.CATEC_DESDOBRO LIKE '%1%'").arg(e);
    return u'(' + termos.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

// Works on a copy and replaces every occurrence, leaving the shared tables untouched. The flag
// decides only what {ELEM} and {ELEM_PESSOAL} mean.
QString expande(QString texto, const Anexo8Run& run, bool de2025) {
    texto.replace(QLatin1String("{RES_FUNDEB}"), kResFundeb);
    texto.replace(QLatin1String("{RES_IMPOSTOS}"), kResImpostos);
    texto.replace(QLatin1String("{ELEM_PESSOAL_2025}"), elemPessoal2025(run));
    texto.replace(QLatin1String("{ELEM_2025}"), elem2025(run));
    // This is how lines kept from the 2023 table still follow the 2025 rule: code 46 has one text
    // for both years, but with the flag set its {ELEM} excludes '_._.71%' instead of six prefixes.
    texto.replace(QLatin1String("{ELEM_PESSOAL}"), de2025 ? elemPessoal2025(run) : elemPessoal(run));
    texto.replace(QLatin1String("{ELEM}"), de2025 ? elem2025(run) : elem(run));
    // Goes in as it stands, in some texts beside other OR terms and in others inside parentheses
    // of its own, so it has to be a complete, non-empty predicate.
    texto.replace(QLatin1String("{INATIVOS_CATEC}"), run.INATIVOS_CATEC);
    texto.replace(QLatin1String("{EXCETO_CATEC}"), run.EXCETO_CATEC);
    return texto;
}

// Searches from the most specific wording to the most general: the shared 2025 pattern, the 2025
// table, then the 2023 table.
QString condicaoLinha(const Anexo8Run& run, int codigo, bool de2025) {
    if (de2025) {
        // Must come before the 2023 lookup, which holds codes 85 to 91 too and would return the
        // older wording for them.
        if (const auto f = funcoesOutras2025().find(codigo); f != funcoesOutras2025().end())
            return expande(condicaoOutras2025(f->second), run, true);
        // Finding nothing here is normal and means that the line's text did not change; the search
        // then goes on below with the flag still set.
        if (const auto c = condicoes2025().find(codigo); c != condicoes2025().end())
            return expande(c->second, run, true);
    }
    // A total has no condition of its own: every budgetary sheet.
    const auto c = condicoes2023().find(codigo);
    // A code missing from the tables for any reason, not only a total, gets this always-true
    // condition and so sums every sheet with EXTRA = 'N'. A new computed line therefore needs its
    // table entry before its code is used.
    return c == condicoes2023().end() ? QStringLiteral("(1 = 1) ") : expande(c->second, run, de2025);
}

// Takes the text by value and returns the changed copy. The match is exact and case-sensitive, and
// it covers every occurrence, including any inside quoted values.
QString troca(QString texto, const QString& de, const QString& para) {
    return texto.replace(de, para);
}

// Where the sheets themselves are selected, every alias names the sheet B.
QString naFicha(const QString& condicao) {
    // Replaces the two letters "Y." and "D." wherever they occur, not only as aliases. A condition
    // must therefore not hold another alias ending in D or Y, or a quoted value containing those
    // characters, because that would be rewritten too.
    return troca(troca(condicao, QStringLiteral("Y."), QStringLiteral("B.")), QStringLiteral("D."),
                 QStringLiteral("B."));
}

// The same marker is repeated in each subquery, and comFim binds it once under this name without
// the colon. The two spellings must stay in step.
const QString kFim = QStringLiteral(":DATA_FIM");

// How a movement reaches the row of the template: by the sheet B, or by
// the detailed element B of the split table.
QString vinculo(bool porFicha) {
    // With the split table the commitment's element must equal CATEC_DESDOBRO in full, although
    // its rows were chosen by prefix. A commitment detailed further than the split row, or less,
    // does not reach it.
    return porFicha ? QStringLiteral(" AND Y.FICHA = B.FICHA ")
                    : QStringLiteral(" AND COALESCE(Y.CATEC_STN, Y.CATEC) = B.CATEC_DESDOBRO ");
}

// The commitments and liquidations up to the period's end that meet the
// commitment condition.
QString empenhadoLiquidado(const QString& empenho, bool porFicha) {
    // Yields two columns without a trailing comma, so what follows must bring its own. Only an
    // upper date limit is set, which makes both amounts cumulative. A liquidation is dated by
    // V.DATAE but classified by its commitment: the join goes back to Y for the element and to D
    // for the sheet. COALESCE gives 0 when nothing matches. The subqueries depend on an outer row
    // named B, whichever table that is.
    return QStringLiteral("(COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y INNER JOIN DESDIS D ON D.FICHA = "
                          "Y.FICHA WHERE ") +
           empenho + QStringLiteral(" AND Y.DATAE <= ") + kFim + vinculo(porFicha) +
           QStringLiteral(
               " AND D.EXTRA = 'N'),0)) AS DESPESA_EMP_ACUMULADA, (COALESCE((SELECT SUM(V.VADEM) FROM "
               "VIEWLIQ V INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA "
               "WHERE ") +
           empenho + QStringLiteral(" AND V.DATAE <= ") + kFim + vinculo(porFicha) +
           QStringLiteral(" AND D.EXTRA = 'N'),0)) AS DESPESA_LIQ_ACUMULADA ");
}

// The payments of the personnel template, element by element.
QString pago(const QString& empenho, bool porFicha) {
    // Starts with a comma because it follows the columns of empenhadoLiquidado. Payments are
    // limited by their own date DTLAN, but are selected by the commitment's element, just like the
    // liquidations.
    return QStringLiteral(", (COALESCE((SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V INNER JOIN DESPES Y ON "
                          "Y.PKEMP = V.PKEMP INNER JOIN DESDIS D ON D.FICHA = Y.FICHA WHERE ") +
           empenho + QStringLiteral(" AND V.DTLAN <= ") + kFim + vinculo(porFicha) +
           QStringLiteral(" AND D.EXTRA = 'N'),0)) AS DESPESA_PAGA_ACUMULADA ");
}

// The appropriation of the sheets B of a condition, updated by their
// changes up to the period's end.
QString dotacao(const QString& condicao) {
    // Gives two columns and ends in a comma for the next ones. With DOTAC 1000 and changes of +200
    // and -50, the row shows 1000 and 1150. The inner COALESCE is needed for a sheet without
    // changes: its subquery gives NULL, the sum would become NULL, and the outer COALESCE would
    // turn 1000 into 0. Changes are limited to the outer sheet by Z.FICHA = B.FICHA.
    return QStringLiteral(
               "COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, COALESCE(SUM(B.DOTAC) + COALESCE((select "
               "SUM(z.valor) from DESALD Z INNER JOIN DESDIS D on D.ficha = Z.ficha WHERE ") +
           troca(condicao, QStringLiteral("Y."), QStringLiteral("D.")) +
           QStringLiteral(" AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN <= ") + kFim +
           QStringLiteral("),0),0) AS VLATUALIZADO, ");
}

QString totais(const Anexo8Run& run) {
    // Adds up the rows of the common table expression by column name, so both templates must name
    // their columns alike. With no rows the result is still one row, with NULL sums. The run's
    // SQL_RPNAOPROCESSADO follows the last column directly and must begin with a comma if it is
    // not empty.
    return QStringLiteral("SELECT SUM(DOTACAO_INICIAL) AS DOT_INICIAL, SUM(VLATUALIZADO) AS DOT_ATUAL, "
                          "SUM(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, SUM(DESPESA_LIQ_ACUMULADA) AS "
                          "DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS DPAG_ACUMULADA ") +
           run.SQL_RPNAOPROCESSADO + QStringLiteral(" FROM PREVISAO_DESPESA");
}

// Template B: the sheets of the line, the payments apportioned to them.
QString modeloFichas(const Anexo8Run& run, const QString& condicao) {
    const QString empenho = troca(condicao, kElemento, kElementoEmpenho);
    // The outer query picks the sheets by their own element and groups by FICHA, and each subquery
    // then adds the movements of that sheet. The text from MontaSqlPagoRateio follows the
    // liquidation column with just a space, so it must bring its comma and name its column
    // DESPESA_PAGA_ACUMULADA for totais. Its element is swapped after the call, which requires an
    // alias Y for the commitment inside that text.
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (SELECT ") + dotacao(condicao) +
           empenhadoLiquidado(empenho, true) + u' ' +
           troca(TDmMontaAnexo8::MontaSqlPagoRateio(condicao), kElemento, kElementoEmpenho) +
           QStringLiteral(" FROM DESDIS B WHERE ") + naFicha(condicao) +
           QStringLiteral(" AND B.EXTRA = 'N' GROUP BY B.FICHA) ") + totais(run);
}

// Template A: the personnel lines, whose grouped elements take their
// appropriation (and alterations up to the bimester) from the split table.
QString modeloPessoal(const Anexo8Run& run, const Pessoal& p) {
    // Two conditions are kept apart: this one, without the detailed elements, selects sheets and
    // their appropriation; the one below, with them, selects movements.
    const QString orcamento = condicaoPessoal(p, false);
    const QString empenho = troca(condicaoPessoal(p, true), kElemento, kElementoEmpenho);
    return QStringLiteral("WITH RECURSIVE PREVISAO_DESPESA AS (SELECT ") + dotacao(orcamento) +
           empenhadoLiquidado(empenho, true) + pago(empenho, true) + QStringLiteral(" FROM DESDIS B WHERE ") +
           naFicha(orcamento) +
           QStringLiteral(" AND B.EXTRA = 'N' GROUP BY B.FICHA UNION ALL SELECT SUM(B.DOT_INICIAL) AS "
                          "DOTACAO_INICIAL, SUM(B.DOT_INICIAL") +
           TDmMontaAnexo8::RetornaBIM(run.bimestre) + QStringLiteral(") AS VLATUALIZADO, ") +
           empenhadoLiquidado(empenho, false) + pago(empenho, false) +
           QStringLiteral(" FROM ANEXO_RREO_08_AUXILIAR B WHERE ") + condicaoDesdobro(p) +
           QStringLiteral(" GROUP BY B.CATEC_DESDOBRO) ") + totais(run);
}

FiltroAnexo8 comFim(const Anexo8Run& run, const QString& sql) {
    // One statement with one bound value; the second member stays empty. The condition members are
    // filled in afterwards by the callers.
    return {{sql, {{QStringLiteral("DATA_FIM"), run.dataFim}}}, {}};
}

// Template B, with its conditions for the one-pass computation.
FiltroAnexo8 filtroFichas(const Anexo8Run& run, const QString& condicao) {
    // The full SQL and the separate conditions describe the same line, so both are derived from
    // the one condicao passed in.
    FiltroAnexo8 f = comFim(run, modeloFichas(run, condicao));
    // The three texts are given by position: sheets on alias B, changes on alias D, commitments
    // with the element on alias Y. They share one type, so swapping them would still compile and
    // would select the wrong rows.
    f.porFicha =
        CondicoesPorFicha{naFicha(condicao), troca(condicao, QStringLiteral("Y."), QStringLiteral("D.")),
                          troca(condicao, kElemento, kElementoEmpenho)};
    return f;
}

// Template A, with the conditions of its sheets' rows and of its split's
// rows for the one-pass computation.
FiltroAnexo8 filtroPessoal(const Anexo8Run& run, const Pessoal& p) {
    // desdobro is set only by this function; filters made by filtroFichas leave it as comFim
    // created it.
    FiltroAnexo8 f = comFim(run, modeloPessoal(run, p));
    // Rebuilt exactly as in modeloPessoal. The two must change together, or the one-pass
    // computation and the SQL would select different rows for the same line.
    const QString orcamento = condicaoPessoal(p, false);
    const QString empenho = troca(condicaoPessoal(p, true), kElemento, kElementoEmpenho);
    // The appropriation side uses the narrow condition and the commitment side the wide one, so a
    // detailed element can add movements but no sheet appropriation.
    f.porFicha = CondicoesPorFicha{naFicha(orcamento),
                                   troca(orcamento, QStringLiteral("Y."), QStringLiteral("D.")), empenho};
    // The commitment condition is the same as for the sheets; only the rows it is matched against
    // change, here those of the split table.
    f.desdobro = DesdobroPorFicha{condicaoDesdobro(p), empenho};
    return f;
}

FiltroAnexo8 filtroDespesa(const Anexo8Run& run, int codigo, bool de2025) {
    // This test must come first: neither code has an entry in the tables, so condicaoLinha would
    // answer with the always-true condition and the line would sum every sheet.
    if (codigo == 95 || codigo == 96)
        return filtroPessoal(run, pessoal(codigo, de2025));
    return filtroFichas(run, condicaoLinha(run, codigo, de2025));
}

} // namespace

FiltroAnexo8 FiltroDespesaEnsino2023(const Anexo8Run& run, int codigoLinha) {
    return filtroDespesa(run, codigoLinha, false);
}

// Entry point for the 2025 wording. It accepts the same codes as the 2023 one, since any line
// without its own 2025 text is served from the older table.
FiltroAnexo8 FiltroDespesaEnsino2025(const Anexo8Run& run, int codigoLinha) {
    return filtroDespesa(run, codigoLinha, true);
}

// The national templates and personnel split on GO's row conditions; the
// personnel lines 33.1.1 and 33.1.2 are the national ones.
FiltroAnexo8 FiltroDespesaEnsinoGO2023(const Anexo8Run& run, int codigoLinha) {
    if (codigoLinha == 95 || codigoLinha == 96)
        return filtroPessoal(run, pessoal(codigoLinha, false));
    // Searches GO's table alone. A code absent from it does not fall back on the national
    // conditions but takes every budgetary sheet, as a total does, so each computed line of this
    // layout needs its own entry.
    const auto c = condicoesGO2023().find(codigoLinha);
    return filtroFichas(run, c == condicoesGO2023().end() ? QStringLiteral("(1 = 1) ")
                                                          : expandeGO(c->second, run));
}

} // namespace zuvera::fiscal::rreo::anexo8
