/*
 * Builds, for the expense side of annex 1, a map from line code to the SQL condition that selects
 * the line's rows. The national texts start from a 2019 base, and a table of yearly changes is
 * folded over it, one year resting on the one before. A run then takes the map of its year, except
 * for RO, which takes the 2019 map with replacements of its own. SP has a separate map with
 * another numbering, on another column. The texts name the aliases Y and D, or P for SP, so the
 * query that receives them must define those.
 */
#include "fiscal/rreo/anexo1/regras.h"

// The expense line conditions of annex 1: 2019 (in its numbering), then
// what each later year changes; from 2022 the lines after 84 are numbered
// two higher.
namespace zuvera::fiscal::rreo::anexo1 {

namespace {

using Condicoes = std::map<int, QString>;

// One year's step. The renumbering runs first, so the codes in `condicoes` are written in the new
// numbering.
struct MudancaDespesa {
    MapChanges<int, QString> condicoes = {};
    int renumeraDesde = 0; // codes from this one are raised by `renumera` first
    // 0 leaves the codes as they are, whatever `renumeraDesde` holds.
    int renumera = 0;
};

// Reads one byte as one character, so the texts have to stay plain ASCII; an accented letter in a
// UTF-8 source would turn into two characters.
QString C(const char* texto) {
    return QString::fromLatin1(texto);
}

// The subfunctions of debt refinancing, in the branches of the ordinary
// amortization line.
const char* const kAmortizacao2019 =
    " (((Y.CATEC_STN LIKE '4.6%') AND (Y.CATEC_STN NOT LIKE '4.6.__.76%') AND (Y.CATEC_STN NOT LIKE "
    "'4.6.__.77%'))  OR (((Y.CATEC_STN LIKE '4.6.__.76%') OR (Y.CATEC_STN LIKE '4.6.__.77%'))  AND "
    "((D.SUBFUNCAO NOT LIKE '841%') AND (D.SUBFUNCAO NOT LIKE '842%') AND (D.SUBFUNCAO NOT LIKE '843') AND "
    "(D.SUBFUNCAO NOT LIKE '844%') AND (D.SUBFUNCAO NOT LIKE '846%')))) AND Y.CATEC_STN NOT LIKE '4.6.91%' ";
const char* const kAmortizacao2021 =
    " ((Y.CATEC_STN LIKE '4.6%')  AND (Y.CATEC_STN NOT LIKE '4.6.91%')  AND NOT ((Y.CATEC_STN LIKE "
    "'4.6.__.76%') AND ((D.SUBFUNCAO LIKE '841%') OR (D.SUBFUNCAO LIKE '842%') OR (D.SUBFUNCAO LIKE '843') "
    "OR "
    "(D.SUBFUNCAO LIKE '844%'))) AND NOT ((Y.CATEC_STN LIKE '4.6.__.77%') AND ((D.SUBFUNCAO LIKE '841%') OR "
    "(D.SUBFUNCAO LIKE '842%') OR (D.SUBFUNCAO LIKE '843') OR (D.SUBFUNCAO LIKE '844%') OR (D.SUBFUNCAO LIKE "
    "'846%'))) ) ";
// Holds 846 back under element 76 too, so both elements exclude the same five subfunctions.
const char* const kAmortizacao2023 =
    " ((Y.CATEC_STN LIKE '4.6%')  AND (Y.CATEC_STN NOT LIKE '4.6.91%')  AND NOT ((Y.CATEC_STN LIKE "
    "'4.6.__.76%') AND ((D.SUBFUNCAO LIKE '841%') OR (D.SUBFUNCAO LIKE '842%') OR (D.SUBFUNCAO LIKE '843') "
    "OR "
    "(D.SUBFUNCAO LIKE '844%') OR (D.SUBFUNCAO LIKE '846%'))) AND NOT ((Y.CATEC_STN LIKE '4.6.__.77%') AND "
    "((D.SUBFUNCAO LIKE '841%') OR (D.SUBFUNCAO LIKE '842%') OR (D.SUBFUNCAO LIKE '843') OR (D.SUBFUNCAO "
    "LIKE "
    "'844%') OR (D.SUBFUNCAO LIKE '846%'))) ) ";

Condicoes despesa2019() {
    return {
        {82, C("Y.CATEC_STN LIKE '3.1%' AND Y.CATEC_STN NOT LIKE '3.1.91%' ")},
        {83, C("Y.CATEC_STN LIKE '3.2%' AND Y.CATEC_STN NOT LIKE '3.2.91%' ")},
        {84, C("Y.CATEC_STN LIKE '3.3%' AND Y.CATEC_STN NOT LIKE '3.3.91%' ")},
        {86, C("Y.CATEC_STN LIKE '4.4%' AND Y.CATEC_STN NOT LIKE '4.4.91%' ")},
        {87, C("Y.CATEC_STN LIKE '4.5%' AND Y.CATEC_STN NOT LIKE '4.5.91%' ")},
        {88, C(kAmortizacao2019)},
        {89, C("Y.CATEC_STN LIKE '9.9%' AND D.CFPRO LIKE '99.999%' ")},
        {90, C("Y.CATEC_STN LIKE '_._.91%' ")},
        // Refinancing of 2019: modality 90 only.
        {94, C("Y.CATEC_STN LIKE '4.6.90.76%' AND ((D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843') OR "
               "(D.SUBFUNCAO = "
               "'846')) ")},
        {95, C("Y.CATEC_STN LIKE '4.6.90.77%' AND ((D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = '843') OR "
               "(D.SUBFUNCAO = "
               "'846')) ")},
        {97, C("Y.CATEC_STN LIKE '4.6.90.76%' AND ((D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO = '844')) ")},
        {98, C("Y.CATEC_STN LIKE '4.6.90.77%' AND ((D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO LIKE '844')) ")},
        {102, C("Y.CATEC_STN LIKE '9%' AND D.CFPRO LIKE '99.997%' ")},
        {169, C("Y.CATEC_STN LIKE '3.1.91%' ")},
        {170, C("Y.CATEC_STN LIKE '3.2.91%' ")},
        {171, C("Y.CATEC_STN LIKE '3.3.91%' ")},
        {173, C("Y.CATEC_STN LIKE '4.4.91%' ")},
        {174, C("Y.CATEC_STN LIKE '4.5.91%' ")},
        {175, C("Y.CATEC_STN LIKE '4.6.91%' ")},
    };
}

const std::map<int, MudancaDespesa>& mudancas() {
    static const std::map<int, MudancaDespesa> m = {
        // Refinancing of any modality but the intra-budget one.
        {2020,
         {.condicoes =
              {.rules =
                   {{94, C("(Y.CATEC_STN LIKE '4.6.__.76%' AND ((D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = "
                           "'843') OR (D.SUBFUNCAO = '846')))  AND Y.CATEC_STN NOT LIKE '4.6.91.76%' ")},
                    {95, C("(Y.CATEC_STN LIKE '4.6.__.77%' AND ((D.SUBFUNCAO = '841') OR (D.SUBFUNCAO = "
                           "'843') OR (D.SUBFUNCAO = '846')))  AND Y.CATEC_STN NOT LIKE '4.6.91.77%' ")},
                    {97, C("(Y.CATEC_STN LIKE '4.6.__.76%' AND ((D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO "
                           "= '844')))  AND Y.CATEC_STN NOT LIKE '4.6.91.76%' ")},
                    {98, C("(Y.CATEC_STN LIKE '4.6.__.77%' AND ((D.SUBFUNCAO LIKE '842') OR (D.SUBFUNCAO "
                           "LIKE '844')))  AND Y.CATEC_STN NOT LIKE '4.6.91.77%' ")}}}}},
        // Subfunction 846 moves to the external contractual debt.
        {2021,
         {.condicoes = {.rules = {{88, C(kAmortizacao2021)},
                                  {94, C("(Y.CATEC_STN LIKE '4.6.__.76%' AND ((D.SUBFUNCAO = '841') OR "
                                         "(D.SUBFUNCAO = '843')))  AND Y.CATEC_STN NOT LIKE '4.6.91.76%' ")},
                                  {95, C("(Y.CATEC_STN LIKE '4.6.__.77%' AND ((D.SUBFUNCAO = '841') OR "
                                         "(D.SUBFUNCAO = '843')))  AND Y.CATEC_STN NOT LIKE '4.6.91.77%' ")},
                                  {98, C("(Y.CATEC_STN LIKE '4.6.__.77%' AND ((D.SUBFUNCAO LIKE '842') OR "
                                         "(D.SUBFUNCAO LIKE '844') OR (D.SUBFUNCAO LIKE '846')))  AND "
                                         "Y.CATEC_STN NOT LIKE '4.6.91.77%' ")}}}}},
        {2022,
         {.condicoes = {.rules = {{85, C("Y.CATEC_STN LIKE '3.3.40.81%' ")},
                                  {86, C("Y.CATEC_STN LIKE '3.3%' AND Y.CATEC_STN NOT LIKE '3.3.91%' AND "
                                         "Y.CATEC_STN NOT LIKE '3.3.40.81%' ")}}},
          .renumeraDesde = 85,
          .renumera = 2}},
        {2023, {.condicoes = {.rules = {{90, C(kAmortizacao2023)}}}}},
        {2024,
         {.condicoes = {.rules = {{99,
                                   C("(Y.CATEC_STN LIKE '4.6.__.76%' AND ((D.SUBFUNCAO LIKE '842') OR "
                                     "(D.SUBFUNCAO = '844') OR (D.SUBFUNCAO = '846')))  AND Y.CATEC_STN NOT "
                                     "LIKE '4.6.91.76%' ")}}}}},
    };
    return m;
}

// Raises the codes first and lays the year's texts over the result second. In the other order the
// new 86 of 2022 would overwrite the 4.4 line before that line had moved to 88.
Condicoes aplica(const Condicoes& antes, const MudancaDespesa& m) {
    Condicoes c;
    // Codes below the limit stay and the others rise by one fixed amount, so no two meet and
    // `emplace` drops nothing: with limit 85 and step 2, 84 stays, 86 becomes 88 and 175 becomes
    // 177.
    for (const auto& [codigo, condicao] : antes)
        c.emplace(m.renumera && codigo >= m.renumeraDesde ? codigo + m.renumera : codigo, condicao);
    return applyMapChanges(c, m.condicoes);
}

// RO: the national conditions of 2019 in every exercise, with its own
// amortization and refinancing (modality 90 only).
const MapChanges<int, QString>& mudancasRO() {
    static const MapChanges<int, QString> m = {
        {{88, C("Y.CATEC_STN LIKE '4.6%' AND Y.CATEC_STN NOT LIKE '4.6.91%' AND Y.CATEC_STN NOT LIKE "
                "'4.6.__.76%' AND "
                "Y.CATEC_STN NOT LIKE '4.6.__.77%'")},
         {94, C("Y.CATEC_STN LIKE '4.6.90.76%' AND (D.SUBFUNCAO LIKE '841' OR D.SUBFUNCAO LIKE '843') ")},
         {95, C("Y.CATEC_STN LIKE '4.6.90.77%' AND (D.SUBFUNCAO LIKE '841' OR D.SUBFUNCAO LIKE '843') ")},
         {97, C("Y.CATEC_STN LIKE '4.6.90.76%' AND (D.SUBFUNCAO LIKE '842' OR D.SUBFUNCAO LIKE '844') ")},
         {98, C("Y.CATEC_STN LIKE '4.6.90.77%' AND (D.SUBFUNCAO LIKE '842' OR D.SUBFUNCAO LIKE '844') ")}}};
    return m;
}

} // namespace

std::map<int, QString> condicoesDespesa(const Anexo1Run& run) {
    // Built on the first call and kept for the life of the process, so nothing that depends on the
    // run may go into it.
    static const LayoutYears<Condicoes> nacionais(kJanela.primeiroAno, despesa2019(), mudancas(), aplica);
    if (run.forma() == FormaAnexo1::RO) {
        static const Condicoes ro = applyMapChanges(nacionais.at(2019), mudancasRO());
        return ro;
    }
    return nacionais.at(anoDasLinhas(run));
}

std::map<int, QString> condicoesDespesaSP() {
    return {
        {24, C(" AND P.CDCATEC LIKE '3.1%' AND P.CDCATEC NOT LIKE '3.1.91%' ")},
        {25, C("AND P.CDCATEC LIKE '3.2%' AND P.CDCATEC NOT LIKE '3.2.91%' ")},
        {26, C("AND P.CDCATEC LIKE '3.3%' AND P.CDCATEC NOT LIKE '3.3.91%' ")},
        {28, C("AND P.CDCATEC LIKE '4.4%' AND P.CDCATEC NOT LIKE '4.4.91%' ")},
        {29, C("AND P.CDCATEC LIKE '4.5%' AND P.CDCATEC NOT LIKE '4.5.91%' ")},
        // Element 77 is the refinancing of line 34.
        {30, C("AND P.CDCATEC LIKE '4.6%' AND P.CDCATEC NOT LIKE '4.6.91%' AND P.CDCATEC NOT LIKE "
               "'4.6.__.77%' ")},
        {31, C("AND ((P.CDCATEC LIKE '9%') OR (P.CDCATEC LIKE '7%')) ")},
        {32, C("AND ((P.CDCATEC LIKE '3._.91%') OR (P.CDCATEC LIKE '4._.91%')) ")},
        {34, C("AND P.CDCATEC LIKE '4.6.__.77%' AND P.CDCATEC NOT LIKE '4.6.91.77%' ")},
    };
}

} // namespace zuvera::fiscal::rreo::anexo1
