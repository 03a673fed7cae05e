/*
 * Turns the code of a revenue line into the SQL that totals its forecast, updated forecast and
 * collections. Three tables, each filled on first use, hold the conditions per line for the
 * national layouts of 2023 and 2025 and for GO. The public functions hand one to filtroReceita,
 * which looks the line up, derives its deduction condition and splices both into one of two
 * templates. Conditions are written on alias Y for the record read and X for the revenue it
 * deducts from; text replacement moves them to the outer query's aliases, so they must use only
 * these.
 */
#include "fiscal/rreo/anexo8/regras.h"

#include <map>

// The revenue rules of the national layouts from 2023: per computed line,
// its revenue records and the deductions of those records, up to the
// period's end (bound, never spliced). 2025 changes some lines' conditions.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// Chooses how deducao() derives the deduction condition from the revenue condition. The choice
// counts only while deducaoPropria is empty, except for Nenhuma: filtroReceita tests that one
// first and switches to the template with the sign turned.
enum class Deducao {
    Padrao,     // deduction records (codes 9, not 95, 97, 999) of a revenue of the line
    SemPrefixo, // every record that deducts from a revenue of the line
    Nenhuma,    // line 4: the FUNDEB deductions themselves, template A
};

// Works on its own copy and replaces each occurrence, inside quoted values too, so a condition may
// hold "Y." or "X." only as an alias. "(Y.CODRE LIKE '1112.50%')" becomes "(X.CODRE LIKE
// '1112.50%')".
QString troca(QString texto, const char* de, const char* para) {
    return texto.replace(QLatin1String(de), QLatin1String(para));
}

// Both texts are spliced right behind a WHERE test, so one that is not empty has to begin with
// AND, after an optional space, and end with a space.
struct CondicaoReceita {
    QString receita;
    Deducao deducao;
    // Empty means that deducao() builds the condition from receita. A text here wins over the
    // deducao value and must name the deduction record as Y and the revenue as X.
    QString deducaoPropria = {}; // a deduction condition written out in full
};

// The underscore in a LIKE pattern stands for one character: '_.550%' takes 1.550 and 2.550, while
// '1.540%' takes only resources that start with 1. Mind the brackets around the resource test. For
// code 75 it binds the second group of codes only, so a 1714.50 record counts with any resource
// and a 1321.01 record only with _.550; for code 81 it binds the whole list.
const std::map<int, CondicaoReceita>& condicoes2023() {
    // Filled on the first call, and only once even when threads call together; later calls get the
    // same map.
    static const std::map<int, CondicaoReceita> c = {
        {2, {QStringLiteral("AND (Y.CODRE LIKE '1112.50%') "), Deducao::Padrao}},
        {3, {QStringLiteral("AND (Y.CODRE LIKE '1112.53%') "), Deducao::Padrao}},
        {4,
         {QStringLiteral("AND ((Y.CODRE LIKE '1114.51.1%') OR (Y.CODRE LIKE '1114.51.2%')) "),
          Deducao::Padrao}},
        {5, {QStringLiteral("AND (Y.CODRE LIKE '1113.03%') "), Deducao::Padrao}},
        {8, {QStringLiteral("AND (Y.CODRE LIKE '1711.51.1%') "), Deducao::Padrao}},
        {9, {QStringLiteral("AND (Y.CODRE LIKE '1711.51.2%') "), Deducao::Padrao}},
        {10, {QStringLiteral("AND (Y.CODRE LIKE '1721.50%') "), Deducao::Padrao}},
        {11, {QStringLiteral("AND (Y.CODRE LIKE '1721.52%') "), Deducao::Padrao}},
        {12, {QStringLiteral("AND (Y.CODRE LIKE '1711.52%') "), Deducao::Padrao}},
        {13, {QStringLiteral("AND (Y.CODRE LIKE '1721.51%') "), Deducao::Padrao}},
        {14, {QStringLiteral("AND (Y.CODRE LIKE '1711.55%') "), Deducao::Padrao}},
        {15,
         {QStringLiteral("AND ((Y.CODRE LIKE '1719.61%') OR (Y.CODRE LIKE '1729.53%')) "), Deducao::Padrao}},
        {17, {QStringLiteral("AND ((Y.CODRE LIKE '95%') OR (Y.CODRE LIKE '97%')) "), Deducao::Nenhuma}},
        {21,
         {QStringLiteral(" AND (Y.CODRE LIKE '1751.50%') AND (Y.FONTE_STN LIKE '1.540%') "),
          Deducao::Padrao}},
        {22,
         {QStringLiteral(
              " AND ((Y.CODRE LIKE '1321.01%') OR (Y.CODRE LIKE '1321.02%') OR (Y.CODRE LIKE '1321.03%') OR "
              "(Y.CODRE LIKE '1321.05%')    OR (Y.CODRE LIKE '1329.99%')) AND (Y.FONTE_STN LIKE '1.540%') "),
          Deducao::Padrao}},
        {24,
         {QStringLiteral(" AND (Y.CODRE LIKE '1715.51%') AND (Y.FONTE_STN LIKE '1.541%') "),
          Deducao::Padrao}},
        {25,
         {QStringLiteral(
              " AND ((Y.CODRE LIKE '1321.01%') OR (Y.CODRE LIKE '1321.02%') OR (Y.CODRE LIKE '1321.03%') OR "
              "(Y.CODRE LIKE '1321.05%')    OR (Y.CODRE LIKE '1329.99%')) AND (Y.FONTE_STN LIKE '1.541%') "),
          Deducao::Padrao}},
        {27,
         {QStringLiteral(" AND (Y.CODRE LIKE '1715.50%') AND (Y.FONTE_STN LIKE '1.542%') "),
          Deducao::Padrao}},
        {28,
         {QStringLiteral(
              " AND ((Y.CODRE LIKE '1321.01%') OR (Y.CODRE LIKE '1321.02%') OR (Y.CODRE LIKE '1321.03%') OR "
              "(Y.CODRE LIKE '1321.05%')    OR (Y.CODRE LIKE '1329.99%')) AND (Y.FONTE_STN LIKE '1.542%') "),
          Deducao::Padrao}},
        {75,
         {QStringLiteral(
              " AND (Y.CODRE LIKE '1714.50%' OR ((Y.CODRE LIKE '1321.01%' OR Y.CODRE LIKE '1321.02%' OR "
              "Y.CODRE LIKE '1321.03%' OR Y.CODRE LIKE '1321.05%'  OR Y.CODRE LIKE '1329.99%' OR Y.CODRE "
              "LIKE '1922.99%' OR Y.CODRE LIKE '1922.06%') AND (Y.FONTE_STN LIKE '_.550%'))) "),
          Deducao::Padrao}},
        {76,
         {QStringLiteral(
              " AND (Y.CODRE LIKE '1714.51%' OR ((Y.CODRE LIKE '1321.01%' OR Y.CODRE LIKE '1321.02%' OR "
              "Y.CODRE LIKE '1321.03%' OR Y.CODRE LIKE '1321.05%'  OR Y.CODRE LIKE '1329.99%' OR Y.CODRE "
              "LIKE '1922.99%' OR Y.CODRE LIKE '1922.06%') AND (Y.FONTE_STN LIKE '_.551%'))) "),
          Deducao::Padrao}},
        {77,
         {QStringLiteral(
              " AND (Y.CODRE LIKE '1714.52%' OR ((Y.CODRE LIKE '1321.01%' OR Y.CODRE LIKE '1321.02%' OR "
              "Y.CODRE LIKE '1321.03%' OR Y.CODRE LIKE '1321.05%'  OR Y.CODRE LIKE '1329.99%' OR Y.CODRE "
              "LIKE '1922.99%' OR Y.CODRE LIKE '1922.06%') AND (Y.FONTE_STN LIKE '_.552%'))) "),
          Deducao::Padrao}},
        {78,
         {QStringLiteral(
              " AND (Y.CODRE LIKE '1714.53%' OR ((Y.CODRE LIKE '1321.01%' OR Y.CODRE LIKE '1321.02%' OR "
              "Y.CODRE LIKE '1321.03%' OR Y.CODRE LIKE '1321.05%'  OR Y.CODRE LIKE '1329.99%' OR Y.CODRE "
              "LIKE '1922.99%' OR Y.CODRE LIKE '1922.06%') AND (Y.FONTE_STN LIKE '_.553%'))) "),
          Deducao::Padrao}},
        {79,
         {QStringLiteral(" AND (Y.CODRE LIKE '1714.54%' OR Y.CODRE LIKE '1714.55%' OR Y.CODRE LIKE "
                         "'1714.56%' OR Y.CODRE LIKE '1714.57%' OR Y.CODRE LIKE '1714.58%'  OR Y.CODRE LIKE "
                         "'1714.59%' OR Y.CODRE LIKE '1714.99%' OR Y.CODRE LIKE '2412%' OR ((Y.CODRE LIKE "
                         "'1321.01%' OR Y.CODRE LIKE '1321.02%' OR Y.CODRE LIKE '1321.03%' OR Y.CODRE LIKE "
                         "'1321.05%'  OR Y.CODRE LIKE '1329.99%' OR Y.CODRE LIKE '1922.99%' OR Y.CODRE LIKE "
                         "'1940.00%' OR Y.CODRE LIKE '1922.06%') AND (Y.FONTE_STN LIKE '_.569%'))) "),
          Deducao::Padrao}},
        {80,
         {QStringLiteral(
              " AND ((Y.CODRE LIKE '1717.51%') OR (Y.CODRE LIKE '1724.51%') OR (Y.CODRE LIKE '1732.51%') OR "
              "(Y.CODRE LIKE '1741.51%') OR       (Y.CODRE LIKE '1761.51%') OR (Y.CODRE LIKE '2414.51%') OR "
              "(Y.CODRE LIKE '2422.51%') OR (Y.CODRE LIKE '2432.51%') OR       (Y.CODRE LIKE '2441.51%') OR "
              "(((Y.CODRE LIKE '1321.01%') OR (Y.CODRE LIKE '1321.02%') OR (Y.CODRE LIKE '1321.03%') OR      "
              " (Y.CODRE LIKE '1321.05%') OR (Y.CODRE LIKE '1329.99%') OR (Y.CODRE LIKE '1922.01%') OR "
              "(Y.CODRE LIKE '1940.00%') OR       (Y.CODRE LIKE '1922.06%'))  AND ((Y.FONTE_STN LIKE "
              "'_.570%') OR (Y.FONTE_STN LIKE '_.571%') OR (Y.FONTE_STN LIKE '_.572%') OR (Y.FONTE_STN LIKE "
              "'_.575%')))) "),
          Deducao::Padrao}},
        {81,
         {QStringLiteral(" AND ((Y.CODRE LIKE '1712.52%') OR (Y.CODRE LIKE '1722.52%') OR (Y.CODRE LIKE "
                         "'1321.01%') OR (Y.CODRE LIKE '1321.02%') OR       (Y.CODRE LIKE '1321.03%') OR "
                         "(Y.CODRE LIKE '1321.05%') OR (Y.CODRE LIKE '1329.99%') OR (Y.CODRE LIKE "
                         "'1922.99%') OR       (Y.CODRE LIKE '1922.06%'))  AND (Y.FONTE_STN LIKE '_.573%') "),
          Deducao::SemPrefixo}},
        {82,
         {QStringLiteral(
              " AND ((Y.CODRE LIKE '2112.50%') OR (Y.CODRE LIKE '2122.50%') OR (((Y.CODRE LIKE '1321.01%') "
              "OR (Y.CODRE LIKE '1321.02%') OR       (Y.CODRE LIKE '1321.03%') OR (Y.CODRE LIKE '1321.05%') "
              "OR (Y.CODRE LIKE '1329.99%') OR (Y.CODRE LIKE '1922.99%') OR       (Y.CODRE LIKE '1940.00%') "
              "OR (Y.CODRE LIKE '1922.06%'))  AND (Y.FONTE_STN LIKE '_.574%'))) "),
          Deducao::SemPrefixo}},
        {83,
         {QStringLiteral(
              " AND ((Y.CODRE LIKE '1719.56%')  OR   (((Y.CODRE LIKE '1321.01%') OR (Y.CODRE LIKE "
              "'1321.02%') OR (Y.CODRE LIKE '1321.03%') OR         (Y.CODRE LIKE '1321.05%') OR (Y.CODRE "
              "LIKE '1329.99%') OR (Y.CODRE LIKE '1761.99%') OR         (Y.CODRE LIKE '1922.99%') OR "
              "(Y.CODRE LIKE '1922.06%')) AND (Y.FONTE_STN LIKE '_.544%'))  OR   (Y.CODRE LIKE '1729.52%') "
              "OR (Y.CODRE LIKE '1791.51%') OR (Y.CODRE LIKE '2429.51%') OR       (Y.CODRE LIKE '2461.51%') "
              "OR (Y.CODRE LIKE '2491.51%')  OR   (((Y.CODRE LIKE '1321.01%') OR (Y.CODRE LIKE '1321.02%') "
              "OR (Y.CODRE LIKE '1321.03%') OR         (Y.CODRE LIKE '1321.05%') OR (Y.CODRE LIKE "
              "'1329.99%') OR (Y.CODRE LIKE '1761.99%') OR         (Y.CODRE LIKE '1922.99%') OR (Y.CODRE "
              "LIKE '1999.99%') OR (Y.CODRE LIKE '2999.99%') OR         (Y.CODRE LIKE '1940.00%') OR "
              "(Y.CODRE LIKE '1922.06%'))  AND    ((Y.FONTE_STN LIKE '_.576%') OR (Y.FONTE_STN LIKE "
              "'_.599%')))) "),
          Deducao::SemPrefixo}},
        {134,
         {QStringLiteral(" AND (Y.CODRE LIKE '1922.51%') AND (Y.FONTE_STN LIKE '1.540%') "),
          Deducao::Padrao}},
        {135,
         {QStringLiteral(" AND (Y.CODRE LIKE '1922.51%') AND (Y.FONTE_STN LIKE '1.541%') "),
          Deducao::Padrao}},
        {136,
         {QStringLiteral(" AND (Y.CODRE LIKE '1922.51%') AND (Y.FONTE_STN LIKE '1.542%') "),
          Deducao::Padrao}},
        {138,
         {QStringLiteral(" AND (Y.CODRE LIKE '1715.52%') AND (Y.FONTE_STN LIKE '1.543%') "),
          Deducao::Padrao}},
        {139,
         {QStringLiteral(
              " AND ((Y.CODRE LIKE '1321.01%') OR (Y.CODRE LIKE '1321.02%') OR (Y.CODRE LIKE '1321.03%') OR "
              "(Y.CODRE LIKE '1321.05%')    OR (Y.CODRE LIKE '1329.99%')) AND (Y.FONTE_STN LIKE '1.543%') "),
          Deducao::Padrao}},
        {140,
         {QStringLiteral(" AND (Y.CODRE LIKE '1922.51%') AND (Y.FONTE_STN LIKE '1.543%') "),
          Deducao::Padrao}},
    };
    // The reference stays good while the program runs. condicoes2025() takes a copy before it
    // changes lines.
    return c;
}

// 2025: the own taxes also take their codes with first digit 7 and leave out
// the records of resource complement 5001; the refunds to the fund also take
// 7922.51; lines 31.5 (new, code 159) and 31.6 take every revenue of their
// resources.
const std::map<int, CondicaoReceita>& condicoes2025() {
    // The lambda lets the map be edited while it is built and be constant afterwards; it runs on
    // the first call only.
    static const std::map<int, CondicaoReceita> c = [] {
        // A copy, so the 2023 table stays as it is. Lines not assigned below, such as 8 to 14,
        // keep their 2023 conditions, and a change to those in the 2023 table reaches 2025 as
        // well.
        std::map<int, CondicaoReceita> m = condicoes2023();
        // arg() fills %1 and leaves the percent sign behind it as the LIKE wildcard: "1.540" gives
        // '1.540%'. The other percent signs stand before a quote, so they are not taken for
        // markers.
        const auto restituicao = [](const char* fonte) {
            return CondicaoReceita{
                QStringLiteral(" AND (Y.CODRE LIKE '1922.51%' OR Y.CODRE LIKE '7922.51%') AND (Y.FONTE_STN "
                               "LIKE '%1%') ")
                    .arg(QLatin1String(fonte)),
                Deducao::Padrao};
        };
        // Takes any revenue code with first digit 1, 2, 7 or 8 and lets the two resources decide.
        // SemPrefixo then repeats the same test on X, so a deduction counts by the revenue it is
        // taken from, whatever its own code is.
        const auto todasDoRecurso = [](const char* f1, const char* f2) {
            return CondicaoReceita{
                QStringLiteral(" AND ((Y.CODRE LIKE '1%') OR (Y.CODRE LIKE '7%') OR (Y.CODRE "
                               "LIKE '2%') OR (Y.CODRE LIKE '8%'))  AND ((Y.FONTE_STN LIKE "
                               "'%1%') OR (Y.FONTE_STN LIKE '%2%')) ")
                    .arg(QLatin1String(f1), QLatin1String(f2)),
                Deducao::SemPrefixo};
        };
        // COALESCE keeps records without a complement: null NOT LIKE '5001' would be null, and
        // WHERE would drop them, while '0' passes. With no wildcard in it, the pattern shuts out
        // exactly 5001.
        m[2] = {QStringLiteral("AND (Y.CODRE LIKE '1112.50%' OR Y.CODRE LIKE '7112.50%') AND "
                               "(COALESCE(Y.COMPFR_STN,'0') NOT LIKE '5001') "),
                Deducao::Padrao};
        m[3] = {QStringLiteral("AND (Y.CODRE LIKE '1112.53%' OR Y.CODRE LIKE '7112.53%') AND "
                               "(COALESCE(Y.COMPFR_STN,'0') NOT LIKE '5001') "),
                Deducao::Padrao};
        // The third member is the deduction condition in full, and deducao() returns it without
        // looking at Padrao. A change to the codes or the complement must therefore be made twice
        // here, on Y and on X.
        m[4] = {
            QStringLiteral("AND (Y.CODRE LIKE '1114.51.1%' OR Y.CODRE LIKE '1114.51.2%' OR Y.CODRE LIKE "
                           "'7114.51.1%' OR Y.CODRE LIKE '7114.51.2%') AND (COALESCE(Y.COMPFR_STN,'0') NOT "
                           "LIKE '5001') "),
            Deducao::Padrao,
            QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE "
                           "'95%') AND (Y.CODRE NOT LIKE '97%')  AND (X.CODRE LIKE '1114.51.1%' OR X.CODRE "
                           "LIKE '1114.51.2%' OR X.CODRE LIKE '7114.51.1%' OR X.CODRE LIKE '7114.51.2%')  "
                           "AND (COALESCE(X.COMPFR_STN,'0') NOT LIKE '5001') ")};
        m[5] = {QStringLiteral("AND (Y.CODRE LIKE '1113.03%' OR Y.CODRE LIKE '7113.03%') "), Deducao::Padrao};
        // Selects the same codes as the 2023 entry; only the brackets are written differently.
        m[15] = {QStringLiteral("AND (Y.CODRE LIKE '1719.61%' OR Y.CODRE LIKE '1729.53%') "),
                 Deducao::Padrao};
        // The four refund lines differ in the resource alone. Its first digit is fixed: "1.540"
        // takes 1.540 and what follows it, but not 2.540.
        m[134] = restituicao("1.540");
        m[135] = restituicao("1.541");
        m[136] = restituicao("1.542");
        m[140] = restituicao("1.543");
        // The 2023 table has no code 159, so operator[] inserts a new entry here instead of
        // replacing one.
        m[159] = todasDoRecurso("_.544", "_.545");
        // Replaces the long 2023 list. Resource 544, which that list held, now belongs to code
        // 159, and 576 and 599 stay here. Codes such as 1719.56, taken with any resource in 2023,
        // now need one of these two.
        m[83] = todasDoRecurso("_.576", "_.599");
        return m;
    }();
    return c;
}

// GO's state layout: the revenue codes one level deeper and the resources
// by the state's group, code and link of the record. A deduction condition
// is the deduction prefix and the revenue condition on the record deducted
// from; code 14 takes the deductions of every 1711.55 revenue.
const std::map<int, CondicaoReceita>& condicoesGO2023() {
    static const std::map<int, CondicaoReceita> c = [] {
        const QString recursos1321 = QStringLiteral(
            "AND ((Y.CODRE LIKE '1321.01.0%') OR (Y.CODRE LIKE '1321.02.0%') OR (Y.CODRE LIKE '1321.03.0%') "
            "OR (Y.CODRE LIKE '1321.05.0%')) ");
        // Compares group and code glued together, as in FONGRUPO||FONCODIGO = '118'. The match is
        // on the whole text, not on a prefix, and a null in either part makes the joined text
        // null, so such a record is not taken.
        const auto grupoCodigo = [](std::initializer_list<const char*> valores) {
            QStringList termos;
            for (const char* v : valores)
                termos << QStringLiteral("(Y.FONGRUPO||Y.FONCODIGO = '%1')").arg(QLatin1String(v));
            // Several terms need brackets of their own, because AND binds tighter than OR: without
            // them "A AND b OR c" would take each c record whatever its revenue code. A single
            // term, as for "187", already has its brackets.
            return termos.size() == 1
                       ? QStringLiteral("AND ") + termos.first() + u' '
                       : QStringLiteral("AND (") + termos.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
        };
        // The link test stands outside the OR list, so it binds the first code too: for code 75 a
        // 1714.50.0 record counts only with '15049'. The national condition takes 1714.50 with any
        // resource. The first argument brings its own percent sign.
        const auto educacao = [](const char* primeiro, const char* vinculo) {
            return QStringLiteral(
                       " AND ((Y.CODRE LIKE '%1' OR Y.CODRE LIKE '1321.01.0%' OR Y.CODRE LIKE "
                       "'1321.02.0%' OR Y.CODRE LIKE '1321.03.0%' OR Y.CODRE LIKE '1321.05.0%'  OR "
                       "Y.CODRE LIKE '1329.99.0%' OR Y.CODRE LIKE '1922.99.0%') AND "
                       "(Y.FONCODIGO||Y.VINGRUPO = '%2')) ")
                .arg(QLatin1String(primeiro), QLatin1String(vinculo));
        };
        const QStringList outros = {"133000", "172000", "172079", "172080", "172081", "172087",
                                    "101000", "101081", "104000", "113000", "115086", "137000",
                                    "172079", "175000", "176000", "182000"};
        QStringList termosOutros;
        for (const QString& v : outros)
            termosOutros << QStringLiteral("(Y.FONGRUPO||Y.FONCODIGO||Y.VINGRUPO = '%1')").arg(v);
        // Only the revenue side, on alias Y. An entry added here gets its deduction condition from
        // the loop below, so its text must be valid when Y is replaced by X.
        const std::map<int, QString> receitas = {
            {2, QStringLiteral("AND (Y.CODRE LIKE '1112.50.0%') ")},
            {3, QStringLiteral("AND (Y.CODRE LIKE '1112.53.0%') ")},
            {4, QStringLiteral("AND ((Y.CODRE LIKE '1114.51.1%') OR (Y.CODRE LIKE '1114.51.2%')) ")},
            {5, QStringLiteral("AND (Y.CODRE LIKE '1113.03%') ")},
            {8, QStringLiteral("AND (Y.CODRE LIKE '1711.51.1%') ")},
            {9, QStringLiteral("AND (Y.CODRE LIKE '1711.51.2%') ")},
            {10, QStringLiteral("AND (Y.CODRE LIKE '1721.50.0%') ")},
            {11, QStringLiteral("AND (Y.CODRE LIKE '1721.52.0%') ")},
            {12, QStringLiteral("AND (Y.CODRE LIKE '1711.52.0%') ")},
            {13, QStringLiteral("AND (Y.CODRE LIKE '1721.51.0%') ")},
            {14, QStringLiteral("AND (Y.CODRE LIKE '1711.55.0%') ")},
            {15, QStringLiteral("AND ((Y.CODRE LIKE '1719.61.0%') OR (Y.CODRE LIKE '1729.53.0%')) AND "
                                "(Y.FONGRUPO||Y.FONCODIGO||Y.VINGRUPO = '100095') ")},
            {21, QStringLiteral("AND (Y.CODRE LIKE '1751.50.0%') ") + grupoCodigo({"118", "119"})},
            {22, recursos1321 + grupoCodigo({"118", "119"})},
            {24, QStringLiteral("AND (Y.CODRE LIKE '1715.51.0.0%') ") + grupoCodigo({"183", "184"})},
            {25, recursos1321 + grupoCodigo({"183", "184"})},
            {27, QStringLiteral("AND (Y.CODRE LIKE '1715.50.0%') ") + grupoCodigo({"185", "186"})},
            {28, recursos1321 + grupoCodigo({"185", "186"})},
            {75, educacao("1714.50.0%", "15049")},
            {76, educacao("1714.51.0%", "15050")},
            {77, educacao("1714.52.0%", "15051")},
            {78, educacao("1714.53.0%", "15052")},
            {79,
             QStringLiteral(
                 " AND ((Y.CODRE LIKE '1714.54.0%' OR Y.CODRE LIKE '1714.55.0%' OR Y.CODRE LIKE '1714.56.0%' "
                 "OR Y.CODRE LIKE '1714.57.0%' OR Y.CODRE LIKE '1714.58.0%'  OR Y.CODRE LIKE '1714.59.0%' OR "
                 "Y.CODRE LIKE '1714.99.0%' OR Y.CODRE LIKE '2412.00.0%' OR Y.CODRE LIKE '1321.01.0%' OR "
                 "Y.CODRE LIKE '1321.02.0%'  OR Y.CODRE LIKE '1321.03.0%' OR Y.CODRE LIKE '1321.05.0%' OR "
                 "Y.CODRE LIKE '1329.99.0%' OR Y.CODRE LIKE '1922.99.0%' OR Y.CODRE LIKE '1940.00.0%')  AND "
                 "(Y.FONCODIGO||Y.VINGRUPO = '15053')) ")},
            {80,
             QStringLiteral(
                 " AND ((Y.CODRE LIKE '1717.51.0%') OR (Y.CODRE LIKE '1724.51.0%') OR (Y.CODRE LIKE "
                 "'1732.51.0%') OR (Y.CODRE LIKE '1741.51.0%') OR       (Y.CODRE LIKE '1761.51.0%') OR "
                 "(Y.CODRE LIKE '2414.51.0%') OR (Y.CODRE LIKE '2422.51.0%') OR (Y.CODRE LIKE '2432.51.0%') "
                 "OR       (Y.CODRE LIKE '2441.51.0%') OR (Y.CODRE LIKE '1321.01.0%') OR (Y.CODRE LIKE "
                 "'1321.02.0%') OR (Y.CODRE LIKE '1321.03.0%') OR       (Y.CODRE LIKE '1321.05.0%') OR "
                 "(Y.CODRE LIKE '1329.99.0%') OR (Y.CODRE LIKE '1922.01.0%') OR (Y.CODRE LIKE "
                 "'1940.00.0%'))  AND ((Y.FONCODIGO = '20') or (Y.FONCODIGO = '27') or (Y.FONCODIGO = '40') "
                 "or (Y.FONCODIGO = '72') or (Y.FONCODIGO = '75')) ")},
            {81,
             QStringLiteral(
                 " AND ((Y.CODRE LIKE '1712.52.1%') OR (Y.CODRE LIKE '1712.52.2%') OR (Y.CODRE LIKE "
                 "'1712.52.3%') OR (Y.CODRE LIKE '1712.52.4%') OR       (Y.CODRE LIKE '1722.52.2%') OR "
                 "(Y.CODRE LIKE '1321.01.0%') OR (Y.CODRE LIKE '1321.02.0%') OR (Y.CODRE LIKE '1321.03.0%') "
                 "OR       (Y.CODRE LIKE '1321.05.0%') OR (Y.CODRE LIKE '1329.99.0%') OR (Y.CODRE LIKE "
                 "'1922.99.0%'))  AND ((Y.FONCODIGO = '20') OR (Y.FONCODIGO = '24')) ")},
            {82,
             QStringLiteral(
                 " AND ((Y.CODRE LIKE '2112.50.0%') OR (Y.CODRE LIKE '2122.50.0%') OR (Y.CODRE LIKE "
                 "'1321.01.0%') OR (Y.CODRE LIKE '1321.02.0%') OR       (Y.CODRE LIKE '1321.03.0%') OR "
                 "(Y.CODRE LIKE '1321.05.0%') OR (Y.CODRE LIKE '1329.99.0%') OR (Y.CODRE LIKE '1922.99.0%') "
                 "OR       (Y.CODRE LIKE '1940.00.0%')) AND ((Y.FONCODIGO||Y.VINGRUPO = '90021') OR "
                 "(Y.FONCODIGO||Y.VINGRUPO = '91025')) ")},
            {83,
             QStringLiteral(
                 " AND ((Y.CODRE LIKE '1719.56.0%') OR (Y.CODRE LIKE '1922.99.0%') OR (Y.CODRE LIKE "
                 "'1729.52.0%') OR (Y.CODRE LIKE '1791.51.0%') OR       (Y.CODRE LIKE '2429.51.0%') OR "
                 "(Y.CODRE LIKE '2461.51.0%') OR (Y.CODRE LIKE '2491.51.0%') OR (Y.CODRE LIKE '1940.00.0%') "
                 "OR       (Y.CODRE LIKE '1999.99.0%') OR (Y.CODRE LIKE '2999.99.0%'))  AND (") +
                 termosOutros.join(QStringLiteral(" OR ")) + QStringLiteral(") ")},
            {134, QStringLiteral("AND (Y.CODRE LIKE '1922.51.0%') ") + grupoCodigo({"118", "119"})},
            {135, QStringLiteral("AND (Y.CODRE LIKE '1922.51.0%') ") + grupoCodigo({"183", "184"})},
            {136, QStringLiteral("AND (Y.CODRE LIKE '1922.51.0%') ") + grupoCodigo({"185", "186"})},
            {138, QStringLiteral("AND (Y.CODRE LIKE '1715.52.0%') ") + grupoCodigo({"187"})},
            {139, recursos1321 + grupoCodigo({"187"})},
            {140, QStringLiteral("AND (Y.CODRE LIKE '1922.51.0%') ") + grupoCodigo({"187"})},
        };
        const QString prefixo = QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND "
                                               "(Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') ");
        std::map<int, CondicaoReceita> m;
        for (const auto& [codigo, receita] : receitas)
            m[codigo] = {receita, Deducao::Padrao, prefixo + troca(receita, "Y.", "X.")};
        // Has to follow the loop, which assigns the whole entry and would overwrite it. The
        // pattern is wider than the revenue's own '1711.55.0%'.
        m[14].deducaoPropria = prefixo + QStringLiteral("AND (X.CODRE LIKE '1711.55%') ");
        // These two prefixes are the ones the deduction conditions shut out, so a record is not
        // summed here and deducted elsewhere.
        m[17] = {QStringLiteral("AND ((Y.CODRE LIKE '95%') OR (Y.CODRE LIKE '97%')) "), Deducao::Nenhuma};
        return m;
    }();
    return c;
}

// Used for Padrao entries of the national tables; GO carries the same tests in its own texts. It
// speaks of the deduction record Y only, and the revenue condition on X is appended to it.
const QString kPrefixoDeducao =
    QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT "
                   "LIKE '95%') AND (Y.CODRE NOT LIKE '97%')  ");

QString deducao(const CondicaoReceita& c) {
    // Comes before the switch, so a text written out in full wins over each kind.
    if (!c.deducaoPropria.isEmpty())
        return c.deducaoPropria;
    switch (c.deducao) {
    case Deducao::Padrao: {
        // Works on a copy because c is a shared table entry. Dropping one leading space only
        // tidies the text, as the prefix already ends in blanks; the records selected are the
        // same.
        QString semBranco = c.receita;
        if (semBranco.startsWith(u' '))
            semBranco.remove(0, 1);
        // For code 2 of 2023 the result is the prefix followed by "AND (X.CODRE LIKE '1112.50%')
        // ": the deduction is known by its own code, the line by the revenue it reduces.
        return kPrefixoDeducao + troca(semBranco, "Y.", "X.");
    }
    // No test on Y at all: for code 81 a record counts once the revenue it deducts from has one of
    // the codes and resource 573.
    case Deducao::SemPrefixo:
        return troca(c.receita, "Y.", "X.");
    case Deducao::Nenhuma:
        break;
    }
    return {};
}

// Only this marker enters the SQL. The date goes into params under the same name without the
// colon, so the two spellings must change together.
const QString kFim = QStringLiteral(":DATA_FIM");
// The columns must match the names given in both branches of PREVISAO_RECEITA. When no record
// fits, the CTE has no rows and the three sums are null, not 0.
const QString kTotais =
    QStringLiteral("SELECT sum(VALORINICIAL) as VlPrevisto, sum(VALORINICIAL + ALTERACAO) as VlAtualizado, "
                   "sum(ARRECADACAO_ACUMULADA) as VlAcumulado FROM PREVISAO_RECEITA ");

// The revenue records of the line: initial forecast, alterations and
// collections; template A negates the forecast and the collections.
QString ramoReceita(const QString& receita, bool negativo) {
    // Goes onto the forecast and the collections only; the alterations carry no sign change in
    // either template.
    const QString sinal = negativo ? QStringLiteral(" * -1") : QString();
    // The condition is used three times: on Y inside the two subqueries, and on A to pick the
    // records. Each subquery is tied to A by FICHA, and COALESCE turns a record without movements
    // into 0. The date limits alterations and collections but not the forecast. The text is left
    // open after WHERE, and the caller must add GROUP BY A.FICHA.
    return QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR)") + sinal +
           QStringLiteral(
               " AS VALORINICIAL,  COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON "
               "Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' ") +
           receita + QStringLiteral(" AND Z.DTLAN <= ") + kFim +
           QStringLiteral(" AND Y.FICHA = A.FICHA),0) AS ALTERACAO,  COALESCE((SELECT SUM(Z.VAREC)") + sinal +
           QStringLiteral(" FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' ") +
           receita + QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.DTLAN <= ") + kFim +
           QStringLiteral("),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A WHERE A.EXTRA = 'N' ") +
           troca(receita, "Y.", "A.");
}

// Template A (code 17) or B for a line of the conditions of its exercise; a
// code without conditions takes template B with empty ones.
FiltroAnexo8 filtroReceita(const Anexo8Run& run, int codigoLinha,
                           const std::map<int, CondicaoReceita>& condicoes) {
    // find() because the map is constant and a code without an entry is allowed.
    const auto it = condicoes.find(codigoLinha);
    // Padrao keeps an unknown code out of template A. Its empty condition then takes each record
    // with EXTRA = 'N'.
    const CondicaoReceita c = it == condicoes.end() ? CondicaoReceita{{}, Deducao::Padrao} : it->second;
    const QVariantMap params = {{QStringLiteral("DATA_FIM"), run.dataFim}};
    // Template A has the revenue branch alone: the selected records are deductions already, so
    // there is nothing to subtract from them.
    if (c.deducao == Deducao::Nenhuma)
        return filtroDaReceita({ramoReceita(c.receita, true) + QStringLiteral("GROUP BY A.FICHA) ") +
                                    QStringLiteral(" ") + kTotais,
                                params},
                               {c.receita, {}, true});
    // deducao() must not be asked for an unknown code: with Padrao and an empty revenue condition
    // it would return the bare prefix, and the deductions would be limited while the revenues are
    // not.
    const QString d = it == condicoes.end() ? QString() : deducao(c);
    // The second branch yields one row for each deduction record A and revenue sheet B it reduces,
    // and the FICHA_DEDUZ and FICHADEDUZ tests keep each pair to its own movements. In the
    // subqueries Y is the deduction and X the revenue; outside they become A and C. UNION ALL is
    // needed because UNION would merge rows that happen to be equal and lose their amounts.
    // Deductions are added with the sign they are stored with.
    const QString sql =
        ramoReceita(c.receita, false) +
        QStringLiteral(
            "GROUP BY A.FICHA UNION ALL SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL,  COALESCE((SELECT "
            "SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON "
            "X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
        d + QStringLiteral("AND Z.DTLAN <= ") + kFim +
        QStringLiteral(
            " AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO,  COALESCE((SELECT "
            "SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA INNER JOIN RECDIS X ON "
            "X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
        d + QStringLiteral("AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND Z.dtlan <= ") + kFim +
        QStringLiteral(
            "),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = "
            "A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
        troca(troca(d, "Y.", "A."), "X.", "C.") + QStringLiteral(" GROUP BY A.FICHA, B.FICHA ) ") +
        QStringLiteral(" ") + kTotais;
    // Hands over both conditions beside the SQL, in the same form, on Y and X, that was spliced
    // into it.
    return filtroDaReceita({sql, params}, {c.receita, d});
}

} // namespace

// A code that the table lacks, such as 159, is not refused: it gets SQL without conditions, which
// sums each record with EXTRA = 'N'.
FiltroAnexo8 FiltroReceitaEnsino2023(const Anexo8Run& run, int codigoLinha) {
    return filtroReceita(run, codigoLinha, condicoes2023());
}

// Shares the templates with 2023, so a change there affects both; only the conditions of the lines
// reassigned in condicoes2025() differ.
FiltroAnexo8 FiltroReceitaEnsino2025(const Anexo8Run& run, int codigoLinha) {
    return filtroReceita(run, codigoLinha, condicoes2025());
}

// Here deducao() returns the stored texts as they are, so the national prefix plays no part.
FiltroAnexo8 FiltroReceitaEnsinoGO2023(const Anexo8Run& run, int codigoLinha) {
    return filtroReceita(run, codigoLinha, condicoesGO2023());
}

} // namespace zuvera::fiscal::rreo::anexo8
