/*
 * Turns a line number into a ready SQL statement by looking up a condition and splicing it into
 * one of two fixed query skeletons, one for revenue and one for expense. The conditions sit in
 * function-local static maps built on first use: each 2020 map is a copy of its 2019 one with some
 * entries replaced, and the consortium map borrows from the 2020 expense map. The public Filtro
 * functions each pick a map and hand it to a shared lookup, which calls the matching query
 * builder. Conditions are written against fixed table aliases, and the builders rename those
 * aliases to suit each subquery.
 */
#include "fiscal/rreo/anexo8/regras.h"

#include <map>
#include <optional>

// The revenue, expense and consortium rules of annex 8 before 2021 (the
// national layout of 2019 and 2020, and PI's and GO's state layouts, which
// take them): per computed line, a condition on the revenue records or
// budget sheets, every date bound.
namespace zuvera::fiscal::rreo::anexo8 {

namespace {

// Takes the text by value, so the stored condition that was passed in stays unchanged. Every
// occurrence is replaced, case-sensitively, even inside a quoted literal or at the end of a longer
// identifier. A condition must therefore not contain "Y.", "X." or "D." except as an alias: a
// column prefix ending in D and a dot would be rewritten too.
QString troca(QString texto, const char* de, const char* para) {
    return texto.replace(QLatin1String(de), QLatin1String(para));
}

// The revenue condition of a line and, where it is not the standard one,
// its deduction condition (alias Y the deduction record, X the deducted).
struct CondicaoReceita {
    // Begins with AND, because it is always spliced after an existing WHERE test. Alternatives
    // need their own brackets, since a bare OR would bind looser than the ANDs around it and let
    // in rows of other lines. It must end in a space or a closing bracket, as GROUP BY or AND
    // follows directly.
    QString receita;
    // Unset means that filtroReceita derives the deduction from the revenue condition. An empty
    // string is a different thing: it would be used as it is and leave the deduction half of the
    // query unfiltered.
    std::optional<QString> deducao;
};

using CondicoesReceita = std::map<int, CondicaoReceita>;

const CondicoesReceita& receita2019() {
    static const CondicoesReceita c = {
        {3, {QStringLiteral("AND (Y.CODRE LIKE '1118.01.1.1%') "), std::nullopt}},
        {4,
         {QStringLiteral("AND (Y.CODRE LIKE '1118.01.1%') AND (Y.CODRE NOT LIKE '1118.01.1.1%') "),
          std::nullopt}},
        {6, {QStringLiteral("AND (Y.CODRE LIKE '1118.01.4.1%') "), std::nullopt}},
        {7,
         {QStringLiteral("AND (Y.CODRE LIKE '1118.01.4.%') AND (Y.CODRE NOT LIKE '1118.01.4.1%') "),
          std::nullopt}},
        {9, {QStringLiteral("AND (Y.CODRE LIKE '1118.02.3.1%') "), std::nullopt}},
        {10,
         {QStringLiteral("AND (Y.CODRE LIKE '1118.02.3.%') AND (Y.CODRE NOT LIKE '1118.02.3.1%') "),
          std::nullopt}},
        {11, {QStringLiteral("AND (Y.CODRE LIKE '1113.03.%') "), std::nullopt}},
        {14, {QStringLiteral("AND (Y.CODRE LIKE '1718.01.2.1%') "), std::nullopt}},
        {15, {QStringLiteral("AND (Y.CODRE LIKE '1718.01.3.1%') "), std::nullopt}},
        {16, {QStringLiteral("AND (Y.CODRE LIKE '1718.01.4.1%') "), std::nullopt}},
        {17, {QStringLiteral("AND (Y.CODRE LIKE '1728.01.1.1%') "), std::nullopt}},
        {18, {QStringLiteral("AND (Y.CODRE LIKE '1718.06.1.1%') "), std::nullopt}},
        {19, {QStringLiteral("AND (Y.CODRE LIKE '1728.01.3.1%') "), std::nullopt}},
        {20, {QStringLiteral("AND (Y.CODRE LIKE '1718.01.5.1%') "), std::nullopt}},
        {21, {QStringLiteral("AND (Y.CODRE LIKE '1728.01.2.1%') "), std::nullopt}},
        {22, {QStringLiteral("AND (Y.CODRE LIKE '1718.01.8.1%') "), std::nullopt}},
        {24, {QStringLiteral("and (Y.CODRE LIKE '1321%')  AND (Y.FONTE_STN LIKE '1.150%') "), std::nullopt}},
        {26,
         {QStringLiteral("and (((Y.CODRE LIKE '1718.05.1.1%') OR (Y.CODRE LIKE '2418.05.1%')) AND "
                         "(Y.FONTE_STN LIKE '1.120%')) "),
          QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE "
                         "'95%') AND (Y.CODRE NOT LIKE '97%')  AND (X.CODRE LIKE '1718.05.1.1%') AND "
                         "(X.FONTE_STN LIKE '1.120%') ")}},
        {27,
         {QStringLiteral("and (((Y.CODRE LIKE '1718.05.2.1%') OR (Y.CODRE LIKE '2418.05.1%')) AND "
                         "(Y.FONTE_STN LIKE '1.121%')) "),
          QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE "
                         "'95%') AND (Y.CODRE NOT LIKE '97%')  AND (X.CODRE LIKE '1718.05.2.1%') AND "
                         "(X.FONTE_STN LIKE '1.121%') ")}},
        {28,
         {QStringLiteral("and (((Y.CODRE LIKE '1718.05.3.1%') OR (Y.CODRE LIKE '2418.05.1%')) AND "
                         "(Y.FONTE_STN LIKE '1.122%')) "),
          QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE "
                         "'95%') AND (Y.CODRE NOT LIKE '97%')  AND (X.CODRE LIKE '1718.05.3.1%') AND "
                         "(X.FONTE_STN LIKE '1.122%') ")}},
        {29,
         {QStringLiteral("and (((Y.CODRE LIKE '1718.05.4.1%') OR (Y.CODRE LIKE '2418.05.1%')) AND "
                         "(Y.FONTE_STN LIKE '1.123%')) "),
          QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE "
                         "'95%') AND (Y.CODRE NOT LIKE '97%')  AND (X.CODRE LIKE '1718.05.4.1%') AND "
                         "(X.FONTE_STN LIKE '1.123%') ")}},
        {30,
         {QStringLiteral("and (((Y.CODRE LIKE '1718.05.9.1%') OR (Y.CODRE LIKE '2418.05.1%')) AND "
                         "(Y.FONTE_STN LIKE '1.124%')) "),
          QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE "
                         "'95%') AND (Y.CODRE NOT LIKE '97%')  AND (X.CODRE LIKE '1718.05.9.1%') AND "
                         "(X.FONTE_STN LIKE '1.124%') ")}},
        {31,
         {QStringLiteral(
              "AND (Y.CODRE LIKE '1321%') AND ((Y.FONTE_STN LIKE '1.120%') OR (Y.FONTE_STN LIKE '1.121%') OR "
              "(Y.FONTE_STN LIKE '1.122%') OR (Y.FONTE_STN LIKE '1.123%') OR (Y.FONTE_STN LIKE '1.124%')) "),
          std::nullopt}},
        {33,
         {QStringLiteral(
              "and ((Y.CODRE LIKE '1718.10.2.1%') OR (Y.CODRE LIKE '1728.10.2.1%') OR (Y.CODRE LIKE "
              "'1738.10.2.1%') OR (Y.CODRE LIKE '2418.10.2.1%') OR (Y.CODRE LIKE '2428.10.2.1%') OR (Y.CODRE "
              "LIKE '2438.10.2.1%')) AND (Y.FONTE_STN LIKE '1.125%') "),
          std::nullopt}},
        {34, {QStringLiteral("and (Y.CODRE LIKE '1321%') AND (Y.FONTE_STN LIKE '1.125%') "), std::nullopt}},
        {35,
         {QStringLiteral("and (Y.CODRE LIKE '2118.01.1.1%' OR Y.CODRE LIKE '2128.01.1.1%') AND (Y.FONTE_STN "
                         "LIKE '1.130%') "),
          std::nullopt}},
        {36, {QStringLiteral(" AND (Y.FONTE_STN LIKE '1.190%') "), std::nullopt}},
        {39,
         {QStringLiteral(" AND (Y.CODRE LIKE '-1') "),
          QStringLiteral(
              " AND (Y.CODRE LIKE '95%' OR Y.CODRE LIKE '97%')  AND (X.CODRE LIKE '1718.01.2.1%') ")}},
        {40,
         {QStringLiteral(" AND (Y.CODRE LIKE '-1') "),
          QStringLiteral(
              " AND (Y.CODRE LIKE '95%' OR Y.CODRE LIKE '97%')  AND (X.CODRE LIKE '1728.01.1.1%') ")}},
        {41,
         {QStringLiteral(" AND (Y.CODRE LIKE '-1') "),
          QStringLiteral(
              " AND (Y.CODRE LIKE '95%' OR Y.CODRE LIKE '97%')  AND (X.CODRE LIKE '1718.06.1.1%') ")}},
        {42,
         {QStringLiteral(" AND (Y.CODRE LIKE '-1') "),
          QStringLiteral(
              " AND (Y.CODRE LIKE '95%' OR Y.CODRE LIKE '97%')  AND (X.CODRE LIKE '1728.01.3.1%') ")}},
        {43,
         {QStringLiteral(" AND (Y.CODRE LIKE '-1') "),
          QStringLiteral(
              " AND (Y.CODRE LIKE '95%' OR Y.CODRE LIKE '97%')  AND (X.CODRE LIKE '1718.01.5.1%') ")}},
        {44,
         {QStringLiteral(" AND (Y.CODRE LIKE '-1') "),
          QStringLiteral(
              " AND (Y.CODRE LIKE '95%' OR Y.CODRE LIKE '97%')  AND (X.CODRE LIKE '1728.01.2.1%') ")}},
        {46, {QStringLiteral("and (Y.CODRE LIKE '1758.01.1.1%') "), std::nullopt}},
        {47, {QStringLiteral("and (Y.CODRE LIKE '1718.09%') "), std::nullopt}},
        {48,
         {QStringLiteral("AND (Y.CODRE LIKE '1321.00.1.1%') AND (Y.FONTE_STN LIKE '1.112%' OR Y.FONTE_STN "
                         "LIKE '1.113%' OR Y.FONTE_STN LIKE '1.114%' OR Y.FONTE_STN LIKE '1.115%' OR "
                         "Y.FONTE_STN LIKE '1.116%' OR Y.FONTE_STN LIKE '1.117%') "),
          std::nullopt}},
    };
    return c;
}

// 2020: the ISS lines also take 1118.02.4.1, the FNDE lines every capital
// transfer 2418.05, line 30 every other 1718.05 transfer, line 36 source 1.140.
const CondicoesReceita& receita2020() {
    // The lambda runs once, on the first call, and the finished map then lives until the program
    // ends, so returning a reference to it is sound.
    static const CondicoesReceita c = [] {
        // A copy, so the replacements below leave the 2019 table as it was. Lines not listed in
        // mudancas keep their 2019 condition, and a change made to one of those in receita2019
        // reaches 2020 as well.
        CondicoesReceita r = receita2019();
        const CondicoesReceita mudancas = {
            {9,
             {QStringLiteral("AND ((Y.CODRE LIKE '1118.02.3.1%') OR (Y.CODRE LIKE '1118.02.4.1%'))"),
              std::nullopt}},
            {10,
             {QStringLiteral("AND ((Y.CODRE LIKE '1118.02.3%') OR (Y.CODRE LIKE '1118.02.3.1%')) AND "
                             "(Y.CODRE NOT LIKE '1118.02.3.1%') AND (Y.CODRE NOT LIKE '1118.02.4.1%') "),
              std::nullopt}},
            {26,
             {QStringLiteral("and (((Y.CODRE LIKE '1718.05.1.1%') OR (Y.CODRE LIKE '2418.05%')) AND "
                             "(Y.FONTE_STN LIKE '1.120%')) "),
              std::nullopt}},
            {27,
             {QStringLiteral("and (((Y.CODRE LIKE '1718.05.2.1%') OR (Y.CODRE LIKE '2418.05%')) AND "
                             "(Y.FONTE_STN LIKE '1.121%')) "),
              std::nullopt}},
            {28,
             {QStringLiteral("and (((Y.CODRE LIKE '1718.05.3.1%') OR (Y.CODRE LIKE '2418.05%')) AND "
                             "(Y.FONTE_STN LIKE '1.122%')) "),
              std::nullopt}},
            {29,
             {QStringLiteral("and (((Y.CODRE LIKE '1718.05.4.1%') OR (Y.CODRE LIKE '2418.05%')) AND "
                             "(Y.FONTE_STN LIKE '1.123%')) "),
              std::nullopt}},
            {30,
             {QStringLiteral(
                  "and ((((Y.CODRE LIKE '1718.05%') AND (Y.CODRE NOT LIKE '1718.05.1.1%') AND (Y.CODRE NOT "
                  "LIKE '1718.05.2.1%') AND (Y.CODRE NOT LIKE '1718.05.3.1%') AND (Y.CODRE NOT LIKE "
                  "'1718.05.4.1%')) OR (Y.CODRE LIKE '2418.05%')) AND (Y.FONTE_STN LIKE '1.124%')) "),
              std::nullopt}},
            {36,
             {QStringLiteral(" AND ((Y.FONTE_STN LIKE '1.190%') OR (Y.FONTE_STN LIKE '1.140%'))"),
              std::nullopt}},
        };
        // Assignment through the index overwrites the copied entry. An insert would keep the 2019
        // condition, because the key is already there.
        for (const auto& [codigo, condicao] : mudancas)
            r[codigo] = condicao;
        return r;
    }();
    return c;
}

// The deduction records (coded 9, not 999, 95 or 97) booked against a
// revenue of the line.
const QString kPrefixoDeducao =
    QStringLiteral(" AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') AND (Y.CODRE NOT LIKE '95%') "
                   "AND (Y.CODRE NOT LIKE '97%') ");

// Finds the condition of the line, completes it with a deduction condition, and keeps both texts
// beside the statement, so that porReceita holds exactly what the SQL was built from.
FiltroAnexo8 filtroReceita(const Anexo8Run& run, const CondicoesReceita& condicoes, int codigoLinha) {
    const auto it = condicoes.find(codigoLinha);
    // A line without a condition (49) totals every budget revenue.
    QString receita, deducao;
    if (it != condicoes.end()) {
        receita = it->second.receita;
        deducao =
            it->second.deducao.value_or(kPrefixoDeducao + QStringLiteral(" ") + troca(receita, "Y.", "X."));
    }
    return filtroDaReceita(consultaReceitaComDeducoes(run, receita, deducao), {receita, deducao});
}

using CondicoesDespesa = std::map<int, QString>;

const CondicoesDespesa& despesa2019() {
    static const CondicoesDespesa c = {
        {51, QStringLiteral("((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE "
                            "'12.368%') OR (D.CFPRO LIKE '12.122%')) AND (D.TIPO_MUVO IN ('CR','PE')) AND "
                            "((D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE '_.114%') OR (D.FONTE_STN "
                            "LIKE '_.116.0060') OR (D.FONTE_STN LIKE '_.117.0060')) ")},
        {52,
         QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%') OR (((D.CFPRO LIKE '12.367%') "
                        "OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')) AND (D.TIPO_MUVO LIKE "
                        "'EF'))) AND ((D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE '_.114%') OR "
                        "(D.FONTE_STN LIKE '_.116.0060') OR (D.FONTE_STN LIKE '_.117.0060')) ")},
        {54, QStringLiteral("((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE "
                            "'12.368%') OR (D.CFPRO LIKE '12.122%')) AND (D.TIPO_MUVO IN ('CR','PE')) AND "
                            "((D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.115%') OR (D.FONTE_STN "
                            "LIKE '_.116.0040') OR (D.FONTE_STN LIKE '_.117.0040')) ")},
        {55,
         QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%') OR (((D.CFPRO LIKE '12.367%') "
                        "OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')) AND (D.TIPO_MUVO LIKE "
                        "'EF'))) AND ((D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.115%') OR "
                        "(D.FONTE_STN LIKE '_.116.0040') OR (D.FONTE_STN LIKE '_.117.0040')) ")},
        {72, QStringLiteral(
                 "((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR "
                 "(D.CFPRO LIKE '12.122%')) AND (D.TIPO_MUVO LIKE 'CR') AND ((D.FONTE_STN LIKE '_.112%') OR "
                 "(D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.114%') OR (D.FONTE_STN LIKE '_.115%') "
                 "OR (D.FONTE_STN LIKE '_.116%') OR (D.FONTE_STN LIKE '_.117%')) ")},
        {73, QStringLiteral(
                 "((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR "
                 "(D.CFPRO LIKE '12.122%')) AND (D.TIPO_MUVO LIKE 'CR') AND ((D.FONTE_STN LIKE '_.111%') OR "
                 "((D.FONTE_STN LIKE '_.001%') AND (COALESCE(D.TIPO_MSC, 'N') = 'ED'))) ")},
        {75, QStringLiteral(
                 "((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR "
                 "(D.CFPRO LIKE '12.122%')) AND (D.TIPO_MUVO LIKE 'PE') AND ((D.FONTE_STN LIKE '_.112%') OR "
                 "(D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.114%') OR (D.FONTE_STN LIKE '_.115%') "
                 "OR (D.FONTE_STN LIKE '_.116%') OR (D.FONTE_STN LIKE '_.117%')) ")},
        {76, QStringLiteral(
                 "((D.CFPRO LIKE '12.365%') OR (D.CFPRO LIKE '12.367%') OR (D.CFPRO LIKE '12.368%') OR "
                 "(D.CFPRO LIKE '12.122%')) AND (D.TIPO_MUVO LIKE 'PE') AND ((D.FONTE_STN LIKE '_.111%') OR "
                 "((D.FONTE_STN LIKE '_.001%') AND (COALESCE(D.TIPO_MSC, 'N') = 'ED'))) ")},
        {78,
         QStringLiteral(
             "((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%') OR (((D.CFPRO LIKE '12.367%') OR "
             "(D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')) AND (D.TIPO_MUVO LIKE 'EF'))) AND "
             "((D.FONTE_STN LIKE '_.112%') OR (D.FONTE_STN LIKE '_.113%') OR (D.FONTE_STN LIKE '_.114%') OR "
             "(D.FONTE_STN LIKE '_.115%') OR (D.FONTE_STN LIKE '_.116%') OR (D.FONTE_STN LIKE '_.117%')) ")},
        {79, QStringLiteral("((D.CFPRO LIKE '12.361%') OR (D.CFPRO LIKE '12.366%') OR (((D.CFPRO LIKE "
                            "'12.367%') OR (D.CFPRO LIKE '12.368%') OR (D.CFPRO LIKE '12.122%')) AND "
                            "(D.TIPO_MUVO LIKE 'EF'))) AND ((D.FONTE_STN LIKE '_.111%') OR ((D.FONTE_STN "
                            "LIKE '_.001%') AND (COALESCE(D.TIPO_MSC, 'N') = 'ED'))) ")},
        {80, QStringLiteral("(D.CFPRO LIKE '12.362%') AND ((D.FONTE_STN LIKE '_.111%') OR ((D.FONTE_STN LIKE "
                            "'_.001%') AND (D.TIPO_MSC = 'N'))) ")},
        {81, QStringLiteral("(D.CFPRO LIKE '12.364%') AND ((D.FONTE_STN LIKE '_.111%') OR ((D.FONTE_STN LIKE "
                            "'_.001%') AND (D.TIPO_MSC = 'N'))) ")},
        {82, QStringLiteral("(D.CFPRO LIKE '12.363%') AND ((D.FONTE_STN LIKE '_.111%') OR ((D.FONTE_STN LIKE "
                            "'_.001%') AND (D.TIPO_MSC = 'N'))) ")},
        {83,
         QStringLiteral(
             "(D.CFPRO NOT LIKE '12.362%'  AND  D.CFPRO NOT LIKE '12.363%'  AND  D.CFPRO NOT LIKE '12.364%') "
             " AND (D.CFPRO LIKE '12%') AND ((D.FONTE_STN LIKE '_.001%') AND (D.TIPO_MSC = 'N')) ")},
        {94, QStringLiteral(" (D.FONTE_STN LIKE '_.150%') ")},
        {95, QStringLiteral(" (D.FONTE_STN LIKE '_.120%') ")},
        {96, QStringLiteral(" (D.FONTE_STN LIKE '_.130%') ")},
        {97, QStringLiteral(" ((D.FONTE_STN LIKE '_.121%') OR (D.FONTE_STN LIKE '_.122%') OR (D.FONTE_STN "
                            "LIKE '_.123%')  OR (D.FONTE_STN LIKE '_.124%') OR (D.FONTE_STN LIKE '_.125%') "
                            "OR (D.FONTE_STN LIKE '_.140%') OR (D.FONTE_STN LIKE '_.190%'))")},
    };
    return c;
}

// 2020: the secondary, higher and vocational lines take source 001 whatever
// its MSC mark.
const CondicoesDespesa& despesa2020() {
    static const CondicoesDespesa c = [] {
        CondicoesDespesa r = despesa2019();
        const CondicoesDespesa mudancas = {
            {80, QStringLiteral("(D.CFPRO LIKE '12.362%') AND ((D.FONTE_STN LIKE '_.111%') OR (D.FONTE_STN "
                                "LIKE '_.001%')) ")},
            {81, QStringLiteral("(D.CFPRO LIKE '12.364%') AND ((D.FONTE_STN LIKE '_.111%') OR (D.FONTE_STN "
                                "LIKE '_.001%')) ")},
            {82, QStringLiteral("(D.CFPRO LIKE '12.363%') AND ((D.FONTE_STN LIKE '_.111%') OR (D.FONTE_STN "
                                "LIKE '_.001%')) ")},
        };
        for (const auto& [codigo, condicao] : mudancas)
            r[codigo] = condicao;
        return r;
    }();
    return c;
}

// The consortium lines take the conditions of the 2020 expense lines.
const CondicoesDespesa& consorcio2020() {
    // Reads despesa2020 while building itself, which forces that map to be built first, whatever
    // the order of the calls from outside.
    static const CondicoesDespesa c = [] {
        CondicoesDespesa r;
        // Each pair is the consortium line followed by the expense line whose condition it copies:
        // 118 gets the text of 72. A later edit to the expense condition therefore carries over to
        // the consortium line.
        const std::pair<int, int> kIguais[] = {{118, 72}, {119, 73}, {121, 75}, {122, 76},
                                               {124, 78}, {125, 79}, {129, 83}};
        // With at(), an expense line missing from the map throws std::out_of_range, where the
        // index operator would quietly store an empty condition and lead to broken SQL.
        for (const auto& [consorcio, despesa] : kIguais)
            r[consorcio] = despesa2020().at(despesa);
        for (const auto& [codigo, subfuncao] : {std::pair{126, "12.362"}, {127, "12.364"}, {128, "12.363"}})
            r[codigo] =
                QStringLiteral("(D.CFPRO LIKE '%1%') AND ((D.FONTE_STN LIKE '_.001%') OR (D.FONTE_STN "
                               "LIKE '_.111%')) ")
                    .arg(QLatin1String(subfuncao));
        return r;
    }();
    return c;
}

// Serves the yearly expense maps and the consortium map alike; the flag is only passed on to the
// query builder and plays no part in the lookup.
FiltroAnexo8 filtroDespesa(const Anexo8Run& run, const CondicoesDespesa& condicoes, int codigoLinha,
                           bool consorcio) {
    const auto it = condicoes.find(codigoLinha);
    // An unknown line gets an empty filter and no query. The revenue side can query without a
    // condition, but here an empty one would leave WHERE followed directly by AND, which is not
    // valid SQL.
    if (it == condicoes.end())
        return {};
    return {consultaDespesaAte2020(run, it->second, consorcio), {}};
}

} // namespace

// Gives the bare condition text, still written with alias D and without a leading AND. An empty
// string means the line has no condition, so a caller has to test for that before placing the text
// after WHERE.
QString condicaoDespesaAte2020(bool desde2020, int codigoLinha) {
    const CondicoesDespesa& c = desde2020 ? despesa2020() : despesa2019();
    const auto it = c.find(codigoLinha);
    return it == c.end() ? QString() : it->second;
}

// Joins a finished statement with the conditions it was built from. Both arguments are taken by
// value and moved, so a caller may pass temporaries or keep its own copies.
FiltroAnexo8 filtroDaReceita(AnnexStatement consulta, CondicoesDaReceita condicoes) {
    FiltroAnexo8 f{std::move(consulta), {}};
    f.porReceita = std::move(condicoes);
    return f;
}

// The first half of the union gives a row per revenue FICHA, the second a row per pair of
// deduction and deducted FICHA. The outer select adds them, so a deduction lowers the total only
// if it is stored as negative: 1000 initially with 50 of changes and a deduction of -200 gives
// VlPrevisto 800 and VlAtualizado 850. With no matching row the sums are null, not zero.
AnnexStatement consultaReceitaComDeducoes(const Anexo8Run& run, const QString& receita,
                                          const QString& deducao) {
    const QString fim = QStringLiteral(":DATA_FIM");
    // UNION ALL matters: B.FICHA is not selected, so a deduction of 100 against each of two
    // revenues can yield two identical rows, and a plain UNION would count one. The inner COALESCE
    // calls turn a FICHA without movements into 0; a null ALTERACAO would make the whole sum null
    // and lose the initial value. In the outer part of each half, RECDIS is joined as A and C,
    // hence the renaming of Y to A and X to C there.
    const QString sql =
        QStringLiteral("WITH RECURSIVE PREVISAO_RECEITA AS (SELECT A.FICHA, SUM(A.TOTOR) AS VALORINICIAL,  "
                       "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                       "WHERE Y.EXTRA = 'N' ") +
        receita + QStringLiteral(" AND Z.DTLAN <= ") + fim +
        QStringLiteral(
            " AND Y.FICHA = A.FICHA),0) AS ALTERACAO,  COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z "
            "INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA WHERE Y.EXTRA = 'N' ") +
        receita + QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.DTLAN <= ") + fim +
        QStringLiteral("),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A WHERE A.EXTRA = 'N' ") +
        troca(receita, "Y.", "A.") +
        QStringLiteral("GROUP BY A.FICHA UNION ALL SELECT A.FICHA, SUM(B.VALOR) VALORINICIAL,  "
                       "COALESCE((SELECT SUM(Z.VALOR) FROM RECALP Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                       "INNER JOIN RECDIS X ON X.FICHA = Z.FICHA_DEDUZ WHERE Y.EXTRA = 'N' ") +
        deducao + QStringLiteral("AND Z.DTLAN <= ") + fim +
        QStringLiteral(" AND Y.FICHA = A.FICHA AND Z.FICHA_DEDUZ = B.FICHA),0) AS ALTERACAO,  "
                       "COALESCE((SELECT SUM(Z.VAREC) FROM RECEIT Z INNER JOIN RECDIS Y ON Y.FICHA = Z.FICHA "
                       "INNER JOIN RECDIS X ON X.FICHA = Z.FICHADEDUZ WHERE Y.EXTRA = 'N' ") +
        deducao + QStringLiteral("AND Y.FICHA = A.FICHA AND Z.FICHADEDUZ = B.FICHA AND Z.dtlan <= ") + fim +
        QStringLiteral(
            "),0) AS ARRECADACAO_ACUMULADA  FROM RECDIS A INNER JOIN RECORC_DEDUCOES B ON "
            "B.CODRE_REF = A.CODRE INNER JOIN RECDIS C ON C.FICHA = B.FICHA WHERE A.EXTRA = 'N' ") +
        troca(troca(deducao, "Y.", "A."), "X.", "C.") +
        QStringLiteral(" GROUP BY A.FICHA, B.FICHA )  SELECT sum(VALORINICIAL) as VlPrevisto, "
                       "sum(VALORINICIAL + ALTERACAO) as VlAtualizado, sum(ARRECADACAO_ACUMULADA) as "
                       "VlAcumulado FROM PREVISAO_RECEITA ");
    // The date appears four times in the text under one name, and this single entry is meant for
    // all of them, so the name here has to match the placeholder.
    return {sql, {{QStringLiteral("DATA_FIM"), run.dataFim}}};
}

// Groups the budget sheets by FICHA, works out each amount in a subquery tied to that FICHA, and
// sums the rows at the end. An allotment of 500 with DESALD entries of -100 up to the date gives
// DOT_INICIAL 500 and DOT_ATUAL 400. The condition must not be empty. The consorcio flag changes
// only a space before one FROM, so which rows are summed rests on the condition alone.
AnnexStatement consultaDespesaAte2020(const Anexo8Run& run, const QString& condicao, bool consorcio) {
    const QString fim = QStringLiteral(":DATA_FIM");
    // The condition may use D and Y. Where DESPES is joined both work as written, but the DESALD
    // subquery has only D and the outer select only B, hence the renaming. COM_DESPESA_PESSOAL
    // sits between two tests and must be empty or start with AND. The fragment from
    // MontaSqlPagoRateio continues the column list and has to supply DESPESA_PAGA_ACUMULADA, which
    // the final select reads. SQL_RPNAOPROCESSADO likewise extends the final select list.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE PREVISAO_DESPESA AS (select COALESCE(SUM(B.DOTAC),0) AS DOTACAO_INICIAL, "
            " COALESCE(SUM(B.DOTAC) + COALESCE((select SUM(z.valor) from DESALD Z INNER JOIN DESDIS D "
            "on D.ficha = Z.ficha WHERE ") +
        troca(condicao, "Y.", "D.") +
        QStringLiteral(" AND Z.FICHA = B.FICHA AND D.EXTRA = 'N' AND Z.DTLAN <= ") + fim +
        QStringLiteral("),0),0) AS VlAtualizado,  COALESCE((SELECT SUM(Y.VADEM) FROM DESPES Y  INNER JOIN "
                       "DESDIS D ON D.FICHA = Y.FICHA  WHERE ") +
        condicao + QStringLiteral("  ") + run.COM_DESPESA_PESSOAL + QStringLiteral("  AND Y.DATAE <= ") +
        fim +
        QStringLiteral("  AND Y.FICHA = B.FICHA  AND D.EXTRA = 'N' ),0) as DESPESA_EMP_ACUMULADA,  "
                       "COALESCE((SELECT SUM(V.VADEM) ") +
        (consorcio ? QStringLiteral(" FROM") : QStringLiteral("FROM")) +
        QStringLiteral(
            " VIEWLIQ V  INNER JOIN DESPES Y ON Y.PKEMP = V.PKEMP  INNER JOIN DESDIS D ON D.FICHA = "
            "Y.FICHA  WHERE ") +
        condicao + QStringLiteral("  AND V.DATAE <= ") + fim +
        QStringLiteral("  AND Y.FICHA = B.FICHA  AND D.EXTRA = 'N' ),0) AS DESPESA_LIQ_ACUMULADA  ") +
        TDmMontaAnexo8::MontaSqlPagoRateio(condicao) + QStringLiteral(" FROM DESDIS B WHERE ") +
        troca(troca(condicao, "Y.", "B."), "D.", "B.") +
        QStringLiteral("AND B.EXTRA = 'N' GROUP BY FICHA) select sum(dotacao_inicial) as DOT_INICIAL, sum "
                       "(vlAtualizado) AS DOT_ATUAL, sum(DESPESA_EMP_ACUMULADA) AS DEMP_ACUMULADA, "
                       "SUM(DESPESA_LIQ_ACUMULADA) AS DLIQ_ACUMULADA, SUM(DESPESA_PAGA_ACUMULADA) AS "
                       "DPAG_ACUMULADA ") +
        run.SQL_RPNAOPROCESSADO + QStringLiteral(" from PREVISAO_DESPESA");
    // DATA_FIM is the only value bound, so a fragment spliced in above that brought another
    // placeholder would need its own entry here.
    return {sql, {{QStringLiteral("DATA_FIM"), run.dataFim}}};
}

// A line number absent from the table still yields a query, one over all records with EXTRA = 'N',
// so a mistyped number shows up as a large total and not as an empty result.
FiltroAnexo8 FiltroReceitaEnsino2019(const Anexo8Run& run, int codigoLinha) {
    return filtroReceita(run, receita2019(), codigoLinha);
}

FiltroAnexo8 FiltroReceitaEnsino2020(const Anexo8Run& run, int codigoLinha) {
    return filtroReceita(run, receita2020(), codigoLinha);
}

// Returns an empty filter for a line without a condition, so the caller has to allow for a result
// with no statement to run.
FiltroAnexo8 FiltroDespesaEnsino2019(const Anexo8Run& run, int codigoLinha) {
    return filtroDespesa(run, despesa2019(), codigoLinha, false);
}

FiltroAnexo8 FiltroDespesaEnsino2020(const Anexo8Run& run, int codigoLinha) {
    return filtroDespesa(run, despesa2020(), codigoLinha, false);
}

FiltroAnexo8 FiltroConsorcioEnsino2020(const Anexo8Run& run, int codigoLinha) {
    return filtroDespesa(run, consorcio2020(), codigoLinha, true);
}

} // namespace zuvera::fiscal::rreo::anexo8
