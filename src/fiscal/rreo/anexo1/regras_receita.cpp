/*
 * Turns the revenue lines of annex 1 into patterns over revenue codes, and those patterns into SQL
 * text or a test in memory. The yearly rules are folded from 2019 on. For one run, `regrasReceita`
 * takes the year's rules, lays RO's and the state's replacements over them, derives the
 * intra-budget twins and last puts in the intra lines with rules of their own. `padroes` expands a
 * rule into selecting and excluding patterns; the SQL text is written from that form and `passa`
 * tests a code against it. SP has its own lines, paired with account patterns.
 */
#include "fiscal/condicao_sql.h"
#include "fiscal/rreo/anexo1/regras.h"

#include <algorithm>
#include <utility>

// The revenue codes of annex 1's lines: 2019 to 2021, then what 2022 and
// 2023 change, the intra-budget twins and the lines a state reads otherwise.
namespace zuvera::fiscal::rreo::anexo1 {

namespace {

using Regras = std::map<int, RegraReceita>;
using Mudancas = MapChanges<int, RegraReceita>;

RegraReceita so(const char* padrao) {
    return {{QString::fromLatin1(padrao)}};
}
// A line whose codes are one stem less those of another type.
RegraReceita porTipo(const char* padrao) {
    // The third list is `tipos`, which `padroes` turns into exclusions: 221% loses 2211.00.1.2 and
    // keeps 2211.00.1.1.
    return {{QString::fromLatin1(padrao)}, {}, {QString::fromLatin1(padrao)}};
}

// Stem of the ordinary capital codes. Expanded, it gives 2___.__._.2% and five more, one for each
// of the other type digits.
const QString kCapital = QStringLiteral("2");

Regras receita2019() {
    Regras r = {
        {4, so("111%")},  {5, so("112%")},  {6, so("113%")},  {8, so("121%")},  {9, so("122%")},
        {10, so("123%")}, {11, so("124%")}, {13, so("131%")}, {14, so("132%")}, {15, so("133%")},
        {16, so("134%")}, {17, so("135%")}, {18, so("136%")}, {19, so("139%")}, {20, so("14%")},
        {21, so("15%")},  {23, so("161%")}, {24, so("162%")}, {25, so("163%")}, {26, so("164%")},
        {27, so("169%")}, {29, so("171%")}, {30, so("172%")}, {31, so("173%")}, {32, so("174%")},
        {33, so("175%")}, {34, so("176%")}, {35, so("177%")}, {36, so("178%")}, {38, so("191%")},
        {39, so("192%")}, {40, so("193%")}, {78, so("999%")},
    };
    // Capital codes of a current type count as other current revenue.
    r[41] = {{QStringLiteral("199%")}, {}, {}, true};
    r[44] = {{QStringLiteral("211%")},
             {QStringLiteral("2111.00.2%"), QStringLiteral("2118.01.6%")},
             {QStringLiteral("211%")}};
    r[45] = {{QStringLiteral("212%")},
             {QStringLiteral("2121.00.2%"), QStringLiteral("2128.01.6%")},
             {QStringLiteral("212%")}};
    // These capital lines need no more than a stem with its type rule; 44 and 45 are written apart
    // because they also exclude refinancing.
    for (const auto& [codigo, padrao] : std::initializer_list<std::pair<int, const char*>>{{47, "221%"},
                                                                                           {48, "222%"},
                                                                                           {49, "223%"},
                                                                                           {50, "23%"},
                                                                                           {52, "241%"},
                                                                                           {53, "242%"},
                                                                                           {54, "243%"},
                                                                                           {55, "244%"},
                                                                                           {56, "245%"},
                                                                                           {57, "246%"},
                                                                                           {58, "247%"},
                                                                                           {59, "248%"},
                                                                                           {61, "291%"},
                                                                                           {62, "293%"},
                                                                                           {63, "294%"},
                                                                                           {64, "299%"}})
        r[codigo] = porTipo(padrao);
    // The refinancing codes, intra twins included, count in lines 69 to 73 only.
    r[65] = {{QStringLiteral("7%"), QStringLiteral("8%")},
             {QStringLiteral("8111.00.2%"), QStringLiteral("8118.01.6%"), QStringLiteral("8121.00.2%"),
              QStringLiteral("8128.01.6%")}};
    // The ordinary code and its intra twin sit together in these four lines, so they need no
    // derived twin line.
    r[69] = {{QStringLiteral("2111.00.2%"), QStringLiteral("8111.00.2%")}};
    r[70] = {{QStringLiteral("2118.01.6%"), QStringLiteral("8118.01.6%")}};
    r[72] = {{QStringLiteral("2121.00.2%"), QStringLiteral("8121.00.2%")}};
    r[73] = {{QStringLiteral("2128.01.6%"), QStringLiteral("8128.01.6%")}};
    return r;
}

const std::map<int, Mudancas>& mudancas() {
    static const std::map<int, Mudancas> m = {
        {2022,
         {.rules = {{35, so("179%")},
                    {37, so("191%")},
                    {38, so("192%")},
                    {39, so("193%")},
                    {40, so("194%")},
                    {41, {{QStringLiteral("199%")}, {}, {}, true}},
                    {58, {{QStringLiteral("247%"), QStringLiteral("2491%")}, {}, {QStringLiteral("247%")}}},
                    // 2491 belongs to line 58 only.
                    {59,
                     {{QStringLiteral("248%"), QStringLiteral("2492%"), QStringLiteral("2499%")},
                      {},
                      {QStringLiteral("248%"), QStringLiteral("249%")}}}},
          .removed = {36}}},
        {2023,
         {.rules =
              {{35, so("179%")},
               {41, so("199%")},
               {44, {{QStringLiteral("211%")}, {QStringLiteral("2111.02%"), QStringLiteral("2112.55%")}}},
               {45, {{QStringLiteral("212%")}, {QStringLiteral("2121.02%"), QStringLiteral("2122.55%")}}},
               {47, so("221%")},
               {48, so("222%")},
               {49, so("223%")},
               {50, so("23%")},
               {52, so("241%")},
               {53, so("242%")},
               {54, so("243%")},
               {55, so("244%")},
               {56, so("245%")},
               {57, so("246%")},
               {58, so("249%")},
               {61, so("291%")},
               {62, so("293%")},
               {63, so("294%")},
               {64, so("299%")},
               // The intra refinancing codes count in lines 69 to 73 only.
               {65,
                {{QStringLiteral("7%"), QStringLiteral("8%")},
                 {QStringLiteral("8111.02%"), QStringLiteral("8112.55%"), QStringLiteral("8121.02%"),
                  QStringLiteral("8122.55%")}}},
               {69, {{QStringLiteral("2111.02%"), QStringLiteral("8111.02%")}}},
               {70, {{QStringLiteral("2112.55%"), QStringLiteral("8112.55%")}}},
               {72, {{QStringLiteral("2121.02%"), QStringLiteral("8121.02%")}}},
               {73, {{QStringLiteral("2122.55%"), QStringLiteral("8122.55%")}}}},
          .removed = {59}}},
    };
    return m;
}

// Intra lines with rules of their own, by year (none from 2023).
const std::map<int, Mudancas>& mudancasIntra() {
    static const std::map<int, Mudancas> m = {
        {2022, {.rules = {{139, so("779%")}, {162, porTipo("847%")}, {163, porTipo("848%")}}}},
        {2023, {.removed = {139, 162, 163}}},
    };
    return m;
}

// Lines a client's state reads otherwise, by exercise.
struct Estadual {
    // Compared with the exercise of the run itself, not with the year that `anoDasLinhas` gives.
    int ano;
    QString uf;
    Regras regras;
};
const QList<Estadual>& estaduais() {
    static const QList<Estadual> e = {{2022, QStringLiteral("RS"), {{35, so("177%")}}}};
    return e;
}

// The rules of every year from those of 2019 (`base`) and the changes.
LayoutYears<Regras> dobra(const std::map<int, Mudancas>& changes, const Regras& base = {}) {
    // With the default base the fold starts empty, so the intra table yields nothing before its
    // first change in 2022.
    return LayoutYears<Regras>(
        kJanela.primeiroAno, base, changes,
        [](const Regras& antes, const Mudancas& m) { return applyMapChanges(antes, m); });
}

// Just the first character changes: 2111.00.2% gives 8111.00.2%. A pattern that begins otherwise,
// an empty one included, comes back as it was.
QString gemeo(QString padrao) {
    if (padrao.startsWith(u'1'))
        padrao[0] = u'7';
    else if (padrao.startsWith(u'2'))
        padrao[0] = u'8';
    return padrao;
}

QStringList gemeos(const QStringList& padroes) {
    QStringList t;
    for (const QString& p : padroes)
        t.append(gemeo(p));
    return t;
}

// The six patterns of a stem whose digit after the third point marks a
// type: "221%" gives "221_.__._.2%" to "221_.__._.8%".
QStringList porDigitoDeTipo(QString stem) {
    // The `%` has to go before the filling, or it would take one of the four places. Filling with
    // `_` puts the points where the code has them: 23% becomes 23__.__._.2%.
    stem.remove(u'%');
    stem = stem.leftJustified(4, u'_');
    QStringList t;
    // Digits 1 and 3 are not listed, so codes of those types stay with the line of their stem.
    for (const char d : {'2', '4', '5', '6', '7', '8'})
        t.append(stem + QStringLiteral(".__._.") + QLatin1Char(d) + u'%');
    return t;
}

} // namespace

// `capital` widens what is selected and `tipos` what is excluded. Exclusion wins in the SQL text
// and in `passa` alike, so a code that meets both lists is out.
PadroesReceita padroes(const RegraReceita& r) {
    PadroesReceita p{r.seleciona, r.exclui};
    if (r.capital)
        p.seleciona += porDigitoDeTipo(kCapital);
    for (const QString& t : r.tipos)
        p.exclui += porDigitoDeTipo(t);
    return p;
}

namespace {

// Writes the rule for one alias and ends in a blank so that more text can follow. The rule needs
// at least one selecting pattern, since the exclusions are joined on with AND.
QString texto(const QString& alias, const RegraReceita& r, bool minusculas = false) {
    const auto [seleciona, exclui] = padroes(r);
    const QString como =
        minusculas ? QStringLiteral("(%1.codre like '%2')") : QStringLiteral("(%1.CODRE LIKE '%2')");
    const QString fora = minusculas ? QStringLiteral(" and (%1.codre not like '%2')")
                                    : QStringLiteral(" AND (%1.CODRE NOT LIKE '%2')");
    QStringList termos;
    // Passing both values to one `arg` call fills the places in a single pass, so the `%` inside a
    // pattern is not taken for a placeholder.
    for (const QString& p : seleciona)
        termos.append(como.arg(alias, p));
    // Several alternatives need the outer brackets: AND binds tighter than OR, so without them the
    // exclusions would apply to the last alternative alone.
    QString c = termos.size() > 1
                    ? u'(' + termos.join(minusculas ? QStringLiteral(" or ") : QStringLiteral(" OR ")) + u')'
                    : termos.value(0);
    for (const QString& p : exclui)
        c += fora.arg(alias, p);
    return c + u' ';
}

// RO reads the lines of 2019 to 2021 without the type rules, and its
// refinancing codes without points.
const Regras& mudancasRO() {
    static const Regras r = {
        {41, so("199%")},
        {44, {{QStringLiteral("211%")}, {QStringLiteral("21110021%"), QStringLiteral("21180161%")}}},
        {45, {{QStringLiteral("212%")}, {QStringLiteral("21210021%"), QStringLiteral("21280161%")}}},
        {65, {{QStringLiteral("7%"), QStringLiteral("8%")}}},
        {69, so("21110021%")},
        {70, so("21180161%")},
        {72, so("21210021%")},
        {73, so("21280161%")},
    };
    return r;
}

} // namespace

std::map<int, RegraReceita> regrasReceita(const Anexo1Run& run) {
    static const LayoutYears<Regras> nacionais = dobra(mudancas(), receita2019());
    static const LayoutYears<Regras> intra = dobra(mudancasIntra());
    const int ano = anoDasLinhas(run);
    Regras regras = nacionais.at(ano);
    if (run.forma() == FormaAnexo1::RO) {
        // The type rules are cleared on the whole map, so that the lines RO does not list lose
        // them as well.
        for (auto& [codigo, regra] : regras) {
            regra.tipos.clear();
            regra.capital = false;
        }
        for (const auto& [codigo, regra] : mudancasRO())
            regras.insert_or_assign(codigo, regra);
    }
    for (const Estadual& e : estaduais())
        if (e.ano == run.ano && e.uf == run.uf)
            for (const auto& [codigo, regra] : e.regras)
                regras.insert_or_assign(codigo, regra);
    const int desloca = ano >= 2022 ? 104 : 102;
    // The twins go into a copy, so the loop walks a map that does not grow under it.
    Regras todas = regras;
    for (const auto& [codigo, regra] : regras) {
        if (codigo < 4 || codigo > 64)
            continue;
        RegraReceita t = regra;
        t.seleciona = gemeos(regra.capital ? regra.seleciona + porDigitoDeTipo(kCapital) : regra.seleciona);
        t.capital = false;
        t.exclui = gemeos(regra.exclui);
        t.tipos = gemeos(regra.tipos);
        todas.insert_or_assign(codigo + desloca, t);
    }
    // Has to come after the loop, which writes twins under the same codes.
    for (const auto& [codigo, regra] : intra.at(ano))
        todas.insert_or_assign(codigo, regra);
    return todas;
}

// Both forms state the same condition, on alias y or Y, and begin with AND, so they follow an
// existing condition.
QString condicaoReceita(const RegraReceita& regra, bool minusculas) {
    return minusculas ? QStringLiteral("and ") + texto(QStringLiteral("y"), regra, true)
                      : QStringLiteral("AND ") + texto(QStringLiteral("Y"), regra);
}

std::map<int, LinhaReceitaSP> regrasReceitaSP(const Anexo1Run& run) {
    const ContasSP a = {{QStringLiteral("52111%")},
                        {QStringLiteral("52111%"), QStringLiteral("5212101%"), QStringLiteral("5212102%"),
                         QStringLiteral("52129%")},
                        {QStringLiteral("6212%")}};
    ContasSP b = {{QStringLiteral("52112%")},
                  {QStringLiteral("52112%"), QStringLiteral("521210301%"), QStringLiteral("5212104%"),
                   QStringLiteral("5212199%")},
                  {QStringLiteral("6213%")}};
    b.invertida = true;
    const ContasSP c = {{QStringLiteral("52111%")},
                        {QStringLiteral("52111%"), QStringLiteral("5212%")},
                        {QStringLiteral("6212%")}};
    const QStringList refinanciamento =
        run.ano >= 2022 ? QStringList{QStringLiteral("21125501%"), QStringLiteral("21225501%")}
                        : QStringList{QStringLiteral("21180161%"), QStringLiteral("21280161%")};
    std::map<int, LinhaReceitaSP> linhas;
    for (const auto& [codigo, padrao] : std::initializer_list<std::pair<int, const char*>>{{2, "11%"},
                                                                                           {3, "12%"},
                                                                                           {4, "13%"},
                                                                                           {5, "14%"},
                                                                                           {6, "15%"},
                                                                                           {7, "16%"},
                                                                                           {8, "17%"},
                                                                                           {9, "19%"},
                                                                                           {12, "22%"},
                                                                                           {13, "23%"},
                                                                                           {14, "24%"},
                                                                                           {15, "29%"}})
        linhas[codigo] = {so(padrao), a};
    linhas[11] = {{{QStringLiteral("21%")}, refinanciamento}, a};
    linhas[16] = {{{QStringLiteral("1%"), QStringLiteral("2%"), QStringLiteral("7%"), QStringLiteral("11%"),
                    QStringLiteral("8%")}},
                  b};
    linhas[17] = {{{QStringLiteral("7%"), QStringLiteral("8%")}}, c};
    linhas[19] = {{refinanciamento}, c};
    return linhas;
}

// The second value tells `condicaoDeducao` whether the line's own rule has to be tested too.
RegraDeducao regraDeducao(int codigoLinha) {
    // Line 78's deductions meet no code.
    if (codigoLinha == 78)
        return {QStringLiteral("-1%"), false};
    return {QStringLiteral("9%"), true};
}

QString condicaoDeducao(int codigoLinha, const RegraReceita& regra) {
    const RegraDeducao d = regraDeducao(codigoLinha);
    if (!d.testaDeduzida)
        return QStringLiteral(" AND (Y.CODRE LIKE '%1') ").arg(d.padrao);
    // `arg` runs on the literal before the rule is joined on, so it does not search the rule's own
    // `%` signs for placeholders.
    return QStringLiteral(" AND (Y.CODRE LIKE '%1')  AND ").arg(d.padrao) + texto(QStringLiteral("X"), regra);
}

bool como(const QString& texto, const QString& padrao) {
    return comoLike(texto, padrao);
}

// Counterpart in memory of the SQL text. A null code fails at once, as NULL does in SQL, where
// LIKE on it is not true. With no selecting pattern nothing passes.
bool passa(const PadroesReceita& padroes, const QString& codigo) {
    if (codigo.isNull())
        return false;
    const auto algum = [&](const QStringList& lista) {
        return std::any_of(lista.cbegin(), lista.cend(), [&](const QString& p) { return como(codigo, p); });
    };
    return algum(padroes.seleciona) && !algum(padroes.exclui);
}

} // namespace zuvera::fiscal::rreo::anexo1
