/*
 * Fills the annex as a map from line number to column values, the amounts scaled by the given
 * divisor and rounded to two decimals. Each detail line is a condition over budget codes; the
 * conditions are tested against every card and execution group in memory, and what matches is
 * added to the line. Subtotals, the minimum test and the control tables then read values already
 * stored in the same map, so the order of the blocks in pisoRreo12 matters: a line read before it
 * is filled counts as zero. Amounts stay unrounded inside the accumulators, while totals are added
 * from the rounded lines.
 */
#include "data/funcoes.h"
#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <array>
#include <climits>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

// RREO annex 12 of 2023 and 2024, national layout, bimester 6: the revenue
// base, the health spending computed in the minimum and not, the minimum
// test and its control tables. Each table is read once: the revenue cards
// with their forecast changes and collections grouped by card and
// deducted card, the budgeted deductions, the expense cards a line can
// take and the dotation changes by card, those cards' execution grouped
// by card, element and reference year, the consortia's, and the unpaid
// amounts of the health resources' commitments grouped by commitment. The
// lines' conditions are tested in C++ once per card and per group, with
// SQL's three-valued logic where a null code makes a test unknown.

namespace zuvera::bench {

namespace {

using Texto = std::optional<QString>;

// Keeps a null apart from an empty string, which the tests below depend on: a null makes a
// condition unknown, while an empty string simply fails to match.
Texto talvez(const dataset::Field& f) {
    return f.isNull() ? Texto() : Texto(f.asString());
}

double r2(double v) {
    return Arredonda(v, 2);
}

// SQL's truth values: empty is unknown.
using V = std::optional<bool>;

// The pattern is tried only on a present value; a null gives unknown instead of false, so that
// negating the result does not turn a missing code into a match.
V como3(const Texto& t, const QString& padrao) {
    return t ? V(como(*t, padrao)) : V();
}
// Unknown stays unknown under negation. A card without a code therefore satisfies neither a
// condition nor its opposite, and can be left out of both lines of a pair.
V nao(V a) {
    return a ? V(!*a) : V();
}
// One false part settles the result even beside an unknown one: {unknown, false} is false,
// {unknown, true} is unknown. The loop can return early on a false but must reach the end before
// answering unknown. With no parts the answer is true.
V e3(std::initializer_list<V> partes) {
    bool desconhecido = false;
    for (const V& p : partes) {
        if (p && !*p)
            return false;
        desconhecido = desconhecido || !p;
    }
    return desconhecido ? V() : V(true);
}
// The mirror of e3: one true part decides, so {unknown, true} is true and {unknown, false} is
// unknown. This lets a revenue with a null source still enter a line through a code that needs no
// source. With no parts the answer is false.
V ou3(std::initializer_list<V> partes) {
    bool desconhecido = false;
    for (const V& p : partes) {
        if (p && *p)
            return true;
        desconhecido = desconhecido || !p;
    }
    return desconhecido ? V() : V(false);
}
// Any of the prefixes (each pattern gets its '%').
V algum(const Texto& t, std::initializer_list<const char*> prefixos) {
    // A null is answered before any pattern is tried, so nenhum, which negates this result, also
    // stays unknown for a null instead of becoming true.
    if (!t)
        return {};
    for (const char* p : prefixos)
        if (como(*t, QString::fromLatin1(p) + u'%'))
            return true;
    return false;
}
V nenhum(const Texto& t, std::initializer_list<const char*> prefixos) {
    return nao(algum(t, prefixos));
}
// Compares the whole value, unlike algum: "1002" does not accept "10021". It suits fields that
// hold a single code, such as the complement, the sub-function and the modality.
V em(const Texto& t, std::initializer_list<const char*> valores) {
    if (!t)
        return {};
    for (const char* v : valores)
        if (*t == QLatin1String(v))
            return true;
    return false;
}
// Turns unknown into false, as a WHERE clause does. Apply it only to the finished condition: used
// on an inner part, it would make nao answer true for a null code.
bool vale(V v) {
    return v.value_or(false);
}

// ---------------------------------------------------------------------------
// Revenue

using Receita = std::function<V(const Texto& codre, const Texto& fonte)>;

// The revenue lines of the base (2 to 18) and of the additional revenues
// (71 to 75), by code.
std::vector<std::pair<int, Receita>> receitas() {
    // Makes a rule that looks at the revenue code alone. The patterns are built once and captured
    // by value, because the rule is stored and called after this function has returned.
    const auto codigo = [](std::initializer_list<const char*> c) {
        QStringList prefixos;
        for (const char* p : c)
            prefixos << QString::fromLatin1(p) + u'%';
        return [prefixos](const Texto& codre, const Texto&) -> V {
            if (!codre)
                return {};
            for (const QString& p : prefixos)
                if (como(*codre, p))
                    return true;
            return false;
        };
    };
    // Code and source must both match. A null source makes the pair unknown when the code matches,
    // and false when the code already fails.
    const auto cf = [](const Texto& codre, const Texto& fonte, std::initializer_list<const char*> c,
                       std::initializer_list<const char*> f) {
        return e3({algum(codre, c), algum(fonte, f)});
    };
    // The number in each pair is the annex line, used only as the key of the result;
    // calculaReceitas works with the position in this list. Adding or moving an entry is harmless
    // as long as tests and sums use the same list.
    return {
        {2, codigo({"1112.50"})},
        {5, codigo({"1112.53"})},
        {8, codigo({"1114.51"})},
        {11, codigo({"1113.03"})},
        {13, codigo({"1711.51.1"})},
        {14, codigo({"1711.52"})},
        {15, codigo({"1721.51"})},
        {16, codigo({"1721.50"})},
        {17, codigo({"1721.52"})},
        {18, codigo({"1729.53"})},
        {71,
         [cf](const Texto& c, const Texto& f) {
             return ou3(
                 {algum(c, {"1713.50", "1713.51", "1717.50", "2411.50", "2411.51", "2414.50"}),
                  cf(c, f,
                     {"1321.01", "1321.02", "1321.03", "1321.05", "1329.99", "1713.99", "1922.50", "2411.99"},
                     {"_.600", "_.601", "_.602", "_.603", "_.604", "_.605", "_.631"}),
                  cf(c, f, {"1922.01"}, {"_.631"})});
         }},
        {72,
         [cf](const Texto& c, const Texto& f) {
             return ou3({algum(c, {"1723.50", "1724.50", "2421.50", "2422.50"}),
                         cf(c, f, {"1321.01", "1321.02", "1321.03", "1321.05", "1329.99", "1922.50"},
                            {"_.621", "_.632"}),
                         cf(c, f, {"1922.01"}, {"_.632"})});
         }},
        {73,
         [cf](const Texto& c, const Texto& f) {
             return ou3({algum(c, {"1731.50", "1732.50", "2431.50", "2432.50"}),
                         cf(c, f, {"1321.01", "1321.02", "1321.03", "1321.05", "1329.99", "1922.50"},
                            {"_.622", "_.633"}),
                         cf(c, f, {"1922.01"}, {"_.633"})});
         }},
        {74,
         [cf](const Texto& c, const Texto& f) {
             return ou3({algum(c, {"2112.51", "2122.51"}), cf(c, f, {"1922.99"}, {"_.634"})});
         }},
        {75,
         [cf](const Texto& c, const Texto& f) {
             return ou3(
                 {algum(c, {"1741.50", "1761.50", "1791.50", "2441.50", "2461.50", "2491.50"}),
                  cf(c, f, {"1712.52.1", "1712.52.2", "1712.52.3", "1712.52.4", "1722.52", "1321.01"},
                     {"_.635"}),
                  cf(c, f,
                     {"1719.99", "1729.99", "1739.99", "2419.99", "2429.99", "2439.99", "1922.99", "1321.01"},
                     {"_.636", "_.659"}),
                  cf(c, f, {"1922.01"}, {"_.636"}), cf(c, f, {"1311", "112", "163"}, {"_.659"})});
         }},
    };
}

// One revenue card as read, with null codes preserved. The flag tells the budget cards, which are
// the ones that start a sum; a card reached as the target of a deduction is not tested for it.
struct Cartao {
    Texto codre, fonte;
    bool orcamentario = false;
    Soma previsto;
};

// Sums before division and rounding. The caller needs them raw because it works out the percentage
// from these values and not from the rounded columns.
struct ColunasReceita {
    Soma previsto, atualizado, arrecadado;
};

// Each line receives two kinds of rows: the budget cards its rule takes, with all their movements,
// and the deduction cards, whose amounts go to the lines that take the card they deduct from.
// Every table is loaded into maps first, so the line loop runs without touching the database.
std::map<int, ColunasReceita> calculaReceitas(dataset::Connection& c, const QVariantMap& ate) {
    std::map<int, Cartao> cartoes;
    {
        // Read without a filter, since a deduction may point to any card and the code and source
        // of that card are then needed to find its lines.
        auto q = abre(c, QStringLiteral("SELECT FICHA, CODRE, FONTE_STN, EXTRA, TOTOR FROM RECDIS"), {});
        for (q->first(); !q->eof(); q->next()) {
            Cartao& k = cartoes[q->fieldByName(u"FICHA").asInteger()];
            k.codre = talvez(q->fieldByName(u"CODRE"));
            k.fonte = talvez(q->fieldByName(u"FONTE_STN"));
            k.orcamentario =
                q->fieldByName(u"EXTRA").asString() == u"N" && !q->fieldByName(u"EXTRA").isNull();
            k.previsto.soma(q->fieldByName(u"TOTOR"));
        }
    }
    // Changes (1) and collections (2) up to the end, by card and deducted card (0: none).
    std::map<std::pair<int, int>, std::array<Soma, 2>> movimentos;
    {
        auto q =
            abre(c,
                 QStringLiteral("SELECT 1 AS TIPO, FICHA, FICHA_DEDUZ AS DEDUZ, SUM(VALOR) AS VALOR FROM "
                                "RECALP WHERE DTLAN + 0 <= :FIM GROUP BY 2, 3 UNION ALL SELECT 2, FICHA, "
                                "FICHADEDUZ, SUM(VAREC) FROM RECEIT WHERE DTLAN + 0 <= :FIM GROUP BY 2, 3"),
                 ate);
        for (q->first(); !q->eof(); q->next()) {
            const dataset::Field& deduz = q->fieldByName(u"DEDUZ");
            // TIPO 1 and 2 become positions 0 and 1 of the array. A null deducted card and a
            // stored 0 fall on the same key, which is why the value is added and not assigned.
            movimentos[{q->fieldByName(u"FICHA").asInteger(), deduz.isNull() ? 0 : deduz.asInteger()}]
                      [q->fieldByName(u"TIPO").asInteger() - 1]
                          .soma(q->fieldByName(u"VALOR"));
        }
    }
    // The budgeted deductions by deduction code and deducted card.
    std::map<std::pair<QString, int>, Soma> deducoes;
    {
        auto q = abre(
            c,
            QStringLiteral("SELECT CODRE_REF, FICHA, SUM(VALOR) AS VALOR FROM RECORC_DEDUCOES GROUP BY 1, 2"),
            {});
        // Rows lacking the code or the card are dropped, as a null never equals anything in an SQL
        // join and could not be paired with a deduction card or a deducted one.
        for (q->first(); !q->eof(); q->next())
            if (!q->fieldByName(u"CODRE_REF").isNull() && !q->fieldByName(u"FICHA").isNull())
                deducoes[{q->fieldByName(u"CODRE_REF").asString(), q->fieldByName(u"FICHA").asInteger()}]
                    .soma(q->fieldByName(u"VALOR"));
    }
    // Movements of one exact pair of card and deducted card. A missing pair gives an empty sum
    // and, through find, leaves the map unchanged.
    const auto mov = [&](int ficha, int deduz, int tipo) {
        const auto it = movimentos.find({ficha, deduz});
        return it == movimentos.end() ? Soma() : it->second[tipo];
    };
    // Adds up a card's movements whatever card they deduct. Keys are ordered by card first, so the
    // scan starts at the lowest possible second part and stops when the card changes: for card 12
    // it joins (12, 0) and (12, 40) and ends at (13, 0).
    const auto todos = [&](int ficha, int tipo) {
        Soma s;
        for (auto it = movimentos.lower_bound({ficha, INT_MIN});
             it != movimentos.end() && it->first.first == ficha; ++it)
            s += it->second[tipo];
        return s;
    };
    // Codes starting with 9, except those starting with 999, 95 or 97: "91..." qualifies and
    // "95..." does not. A null code ends as false, and the deduction loop relies on that when it
    // dereferences the code.
    const auto deducao = [](const Texto& codre) {
        return vale(e3({como3(codre, QStringLiteral("9%")), nao(como3(codre, QStringLiteral("999%"))),
                        nao(como3(codre, QStringLiteral("95%"))), nao(como3(codre, QStringLiteral("97%")))}));
    };
    const auto regras = receitas();
    // Each card's rules tested once, its own movements summed once.
    std::map<int, std::vector<char>> toma;
    std::map<int, std::array<Soma, 2>> proprios;
    // The answers are appended in the order of the rules, so toma[ficha][n] belongs to regras[n].
    // Extra-budget cards get their answers too, because the deduction pass looks up the deducted
    // card here.
    for (const auto& [ficha, k] : cartoes) {
        std::vector<char>& t = toma[ficha];
        for (const auto& [linha, regra] : regras)
            t.push_back(vale(regra(k.codre, k.fonte)));
        proprios[ficha] = {todos(ficha, 0), todos(ficha, 1)};
    }
    std::map<int, ColunasReceita> r;
    for (size_t n = 0; n < regras.size(); ++n) {
        // Indexing creates the entry even when no card matches, so each revenue line comes back,
        // with empty sums if need be.
        ColunasReceita& v = r[regras[n].first];
        // A row without initial value adds no updated forecast.
        const auto soma = [&](const Soma& inicial, const Soma& alteracao, const Soma& arrecadacao) {
            // A row with forecast 100, change 50 and collection 30 adds 100, 150 and 30. The same
            // row with an empty forecast adds only the 30: its change is ignored, as null plus a
            // number is null in SQL.
            v.previsto += inicial;
            if (!inicial.vazia()) {
                v.atualizado += inicial;
                v.atualizado += alteracao;
            }
            v.arrecadado += arrecadacao;
        };
        for (const auto& [ficha, k] : cartoes)
            if (k.orcamentario && toma[ficha][n])
                soma(k.previsto, proprios[ficha][0], proprios[ficha][1]);
        // Here the line is chosen by the deducted card and not by the deduction card, whose own
        // code starts with 9. The amounts are added with the sign they are stored with; nothing in
        // this pass negates them.
        for (const auto& [ficha, k] : cartoes) {
            if (!k.orcamentario || !deducao(k.codre))
                continue;
            // The map is ordered by code and then card, so this visits just the rows of this
            // deduction code. It starts from the smallest int to miss none of them.
            for (auto it = deducoes.lower_bound({*k.codre, INT_MIN});
                 it != deducoes.end() && it->first.first == *k.codre; ++it) {
                const auto deduzido = cartoes.find(it->first.second);
                // A deduction whose target card does not exist is skipped, like an unmatched inner
                // join. The iterator must be checked before its key is used to reach toma.
                if (deduzido == cartoes.end() || !toma[deduzido->first][n])
                    continue;
                soma(it->second, mov(ficha, it->first.second, 0), mov(ficha, it->first.second, 1));
            }
        }
    }
    return r;
}

// ---------------------------------------------------------------------------
// Expense

// What a line's condition reads: the budget card's codes and an element
// (the card's own, a commitment's or a consortium entry's).
struct Ficha {
    // The order of these fields matters, since the structure is filled by position in pisoRreo12.
    // The conditions do not read elemento from here: they test the element passed to them
    // separately, which lets one condition serve the card, its commitments and the consortia.
    Texto cfpro, subfuncao, fonte, complemento, modalidade, elemento;
};

using Despesa = std::function<V(const Ficha& d, const Texto& elemento)>;

// The source may have any first character before .500 or .502, and the complement must be exactly
// 1002. With source 1.500 and a null complement the result is unknown, so the card enters neither
// the computed lines nor those that negate this. With source 1.600 it is false whatever the
// complement, and the negation is true.
V computada(const Ficha& d) {
    return e3({algum(d.fonte, {"_.500", "_.502"}), em(d.complemento, {"1002"})});
}
V correnteComputada(const Texto& e) {
    return e3({algum(e, {"3"}), nenhum(e, {"3._.71", "3._.73", "3._.74"}),
               nenhum(e, {"3.1.90.01",    "3.1.90.03",    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.12",
                          "3.1.90.91.13", "3.1.90.91.15", "3.1.90.91.16", "3.1.90.91.18", "3.1.90.91.19",
                          "3.1.90.91.23", "3.1.90.91.24", "3.1.90.91.28", "3.1.90.91.29", "3.1.90.91.30",
                          "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37", "3.1.90.92.01", "3.1.90.92.03",
                          "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06", "3.1.90.94.13"})});
}
V correnteNaoComputada(const Texto& e) {
    return e3({algum(e, {"3"}), nenhum(e, {"3._.71", "3._.73", "3._.74"})});
}
// Serves both the computed and the not computed lines, as no single element is excluded from
// category 4.
V capital(const Texto& e) {
    return e3({algum(e, {"4"}), nenhum(e, {"4._.71", "4._.73", "4._.74"})});
}
// Everything in function 10 outside the six sub-functions that have lines of their own. A null
// sub-function leaves a function 10 card unknown, hence not taken.
V outrasSubfuncoes(const Ficha& d) {
    return e3({algum(d.cfpro, {"10"}), nao(em(d.subfuncao, {"301", "302", "303", "304", "305", "306"}))});
}
// The subfunctions of function 10 outside health's own, lines 96 and 97.
V foraDaSaude(const Ficha& d) {
    static const QStringList lista = [] {
        QStringList l;
        const std::pair<int, int> faixas[] = {
            {31, 32},   {61, 62},   {91, 92},   {121, 131}, {151, 153}, {181, 183}, {211, 212},
            {241, 244}, {271, 274}, {331, 334}, {361, 368}, {391, 392}, {421, 423}, {451, 453},
            {481, 482}, {511, 512}, {541, 545}, {571, 573}, {605, 609}, {631, 632}, {661, 665},
            {691, 695}, {721, 722}, {751, 754}, {781, 785}, {811, 813}, {841, 847}};
        for (const auto& [de, ate] : faixas)
            for (int s = de; s <= ate; ++s)
                l << QStringLiteral("10.%1%").arg(s, 3, 10, QLatin1Char('0'));
        return l;
    }();
    if (!d.cfpro)
        return {};
    for (const QString& p : lista)
        if (como(*d.cfpro, p))
            return true;
    return false;
}

struct LinhaDespesa {
    int codigo;
    Despesa condicao;
    bool consorcio; // the consortia's execution counts too
};

// Each of the six sub-functions produces four lines, three numbers apart from the next
// sub-function's: 301 gives 23, 24, 78 and 79, and 306 gives 38, 39, 93 and 94. The gaps, such as
// 22 and 77, are the subtotals summed later. The resulting order is the index shared by the match
// tables.
std::vector<LinhaDespesa> despesas() {
    std::vector<LinhaDespesa> r;
    const char* const subfuncoes[] = {"301", "302", "303", "304", "305", "306"};
    for (int i = 0; i < 6; ++i) {
        const QString sub = QStringLiteral("10.%1%").arg(QLatin1String(subfuncoes[i]));
        r.push_back({23 + 3 * i,
                     [sub](const Ficha& d, const Texto& e) {
                         return e3({como3(d.cfpro, sub), computada(d), correnteComputada(e)});
                     },
                     true});
        r.push_back({24 + 3 * i,
                     [sub](const Ficha& d, const Texto& e) {
                         return e3({como3(d.cfpro, sub), computada(d), capital(e)});
                     },
                     true});
        // The not computed pair negates computada and leaves the consortia out, so a consortium
        // entry can reach only the computed lines.
        r.push_back({78 + 3 * i,
                     [sub](const Ficha& d, const Texto& e) {
                         return e3({como3(d.cfpro, sub), nao(computada(d)), correnteNaoComputada(e)});
                     },
                     false});
        r.push_back({79 + 3 * i,
                     [sub](const Ficha& d, const Texto& e) {
                         return e3({como3(d.cfpro, sub), nao(computada(d)), capital(e)});
                     },
                     false});
    }
    // Joins two sources: the remaining sub-functions of function 10, and 28.843 and 28.844 when
    // the element is in group 3.2. The second part needs no list of single elements because those
    // excluded are all in group 3.1.
    r.push_back({41,
                 [](const Ficha& d, const Texto& e) {
                     return ou3({e3({outrasSubfuncoes(d), computada(d), correnteComputada(e)}),
                                 e3({algum(d.cfpro, {"28.843", "28.844"}), computada(d), algum(e, {"3.2"}),
                                     nenhum(e, {"3.2.71", "3.2.73", "3.2.74"})})});
                 },
                 true});
    r.push_back({42,
                 [](const Ficha& d, const Texto& e) {
                     return ou3({e3({outrasSubfuncoes(d), computada(d), capital(e)}),
                                 e3({algum(d.cfpro, {"28.843", "28.844"}), computada(d), algum(e, {"4.6"}),
                                     nenhum(e, {"4.6.71", "4.6.73", "4.6.74"})})});
                 },
                 true});
    r.push_back(
        {46,
         [](const Ficha& d, const Texto&) {
             return e3({algum(d.cfpro, {"10"}), em(d.modalidade, {"36", "46", "76", "96"}), computada(d)});
         },
         false});
    r.push_back(
        {47,
         [](const Ficha& d, const Texto&) {
             return e3({algum(d.cfpro, {"10"}), em(d.modalidade, {"35", "45", "75", "95"}), computada(d)});
         },
         false});
    r.push_back({96,
                 [](const Ficha& d, const Texto& e) {
                     return e3({foraDaSaude(d), nao(computada(d)), correnteNaoComputada(e)});
                 },
                 false});
    r.push_back({97,
                 [](const Ficha& d, const Texto& e) {
                     return e3({foraDaSaude(d), nao(computada(d)), capital(e)});
                 },
                 false});
    return r;
}

struct CartaoDespesa {
    Ficha ficha;
    bool orcamentario = false;
    Soma dotacao, alteracao;
};

// The last name is the number of columns and sizes the arrays, so a new column must go before it.
enum ColunaExec { Empenhado, Liquidado, Pago, ColunasExec };

// A group of execution: a card, an element and a reference year.
struct Execucao {
    // Filled from the grouped query, where the RD and the other commitments arrive in separate
    // rows and are joined here.
    int ficha;
    Texto elemento, anoRef;
    std::array<Soma, ColunasExec> valores;
    // Held apart because the expense lines must not count it as committed, while the control
    // tables add it back.
    Soma empenhadoRd; // commitments of type RD or derived from one
};

} // namespace

Linhas pisoRreo12(dataset::Connection& c, const QDate& fim, int divisor) {
    const int ano = fim.year();
    const QVariantMap ate = {{QStringLiteral("FIM"), fim}};
    Linhas r;
    // Returns a reference and creates the line and the column when absent, so it is for writing;
    // reading through it would add empty cells to the result.
    const auto v = [&](int linha, const char* coluna) -> double& {
        return r[QString::number(linha)][QString::fromLatin1(coluna)];
    };
    const auto valor = [&](int linha, const char* coluna) {
        const auto l = r.find(QString::number(linha));
        if (l == r.end())
            return 0.0;
        const auto k = l->second.find(QString::fromLatin1(coluna));
        return k == l->second.end() ? 0.0 : k->second;
    };
    const auto dividido = [&](const Soma& s) { return r2(s.valor() / divisor); };

    // Revenue lines.
    for (const auto& [linha, s] : calculaReceitas(c, ate)) {
        v(linha, "DOT_INICIAL") = dividido(s.previsto);
        v(linha, "DOT_ATUAL") = dividido(s.atualizado);
        v(linha, "ACUMULADA") = dividido(s.arrecadado);
        // Without a positive updated forecast the percentage column is not written at all, which
        // avoids dividing by zero. The ratio uses the raw sums, so neither the divisor nor
        // rounding affects it.
        if (s.atualizado.valor() > 0)
            v(linha, "PERC1") = r2(s.arrecadado.valor() / s.atualizado.valor() * 100);
    }
    // Adds the rounded columns, so a total equals the sum of the lines shown. The percentage is
    // computed again from those totals, since percentages cannot be added.
    const auto somaReceita = [&](int alvo, std::initializer_list<int> partes) {
        for (const char* coluna : {"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA"}) {
            double t = 0;
            for (const int p : partes)
                t += valor(p, coluna);
            v(alvo, coluna) = r2(t);
        }
        if (v(alvo, "DOT_ATUAL") > 0)
            v(alvo, "PERC1") = r2(v(alvo, "ACUMULADA") / v(alvo, "DOT_ATUAL") * 100);
    };
    somaReceita(1, {2, 5, 8, 11});
    somaReceita(12, {13, 14, 15, 16, 17, 18});
    somaReceita(21, {1, 12});
    somaReceita(70, {71, 72, 73});
    somaReceita(76, {70, 74, 75});

    // The budget cards some line can take: function 10, the sub-functions
    // 28.843 and 28.844 only computed in the minimum with an element of
    // their lines, and the control modalities.
    const QString cartoesLidos = QStringLiteral(
        "D.EXTRA = 'N' AND (D.CFPRO LIKE '10%' OR D.MODALIDADE IN ('35', '36', '45', '46', '75', '76', '95', "
        "'96') OR ((D.CFPRO LIKE '28.843%' OR D.CFPRO LIKE '28.844%') AND D.COMPFR_STN = '1002' AND "
        "(D.FONTE_STN LIKE '_.500%' OR D.FONTE_STN LIKE '_.502%') AND (COALESCE(D.CATEC_STN, D.CATEC) LIKE "
        "'3.2%' OR COALESCE(D.CATEC_STN, D.CATEC) LIKE '4.6%')))");
    // Those cards, and the dotation changes grouped by card.
    std::map<int, CartaoDespesa> cartoes;
    {
        auto q = abre(c,
                      QStringLiteral("SELECT D.FICHA, D.CFPRO, D.SUBFUNCAO, D.FONTE_STN, D.COMPFR_STN, "
                                     "D.MODALIDADE, COALESCE(D.CATEC_STN, D.CATEC) AS ELEMENTO, D.EXTRA, "
                                     "D.DOTAC FROM DESDIS D WHERE %1")
                          .arg(cartoesLidos),
                      {});
        for (q->first(); !q->eof(); q->next()) {
            CartaoDespesa& k = cartoes[q->fieldByName(u"FICHA").asInteger()];
            // The values follow the order of the fields in Ficha. ELEMENTO prefers CATEC_STN and
            // falls back to CATEC, the same choice made for commitments below, so that both are
            // compared by the same kind of code.
            k.ficha = {talvez(q->fieldByName(u"CFPRO")),      talvez(q->fieldByName(u"SUBFUNCAO")),
                       talvez(q->fieldByName(u"FONTE_STN")),  talvez(q->fieldByName(u"COMPFR_STN")),
                       talvez(q->fieldByName(u"MODALIDADE")), talvez(q->fieldByName(u"ELEMENTO"))};
            k.orcamentario =
                !q->fieldByName(u"EXTRA").isNull() && q->fieldByName(u"EXTRA").asString() == u"N";
            k.dotacao.soma(q->fieldByName(u"DOTAC"));
        }
        auto z = abre(c,
                      QStringLiteral("SELECT FICHA, SUM(VALOR) AS VALOR FROM DESALD WHERE DTLAN + 0 <= :FIM "
                                     "GROUP BY 1"),
                      ate);
        // The changes are summed for every card of the table; those of cards outside the selection
        // find no entry and are ignored.
        for (z->first(); !z->eof(); z->next())
            if (const auto k = cartoes.find(z->fieldByName(u"FICHA").asInteger()); k != cartoes.end())
                k->second.alteracao.soma(z->fieldByName(u"VALOR"));
    }
    // The execution of the same cards by card, element and reference year.
    std::vector<Execucao> execucao;
    {
        // Each commitment found by its card, its liquidations and payments
        // by the commitment, summed in the engine by group.
        const QString sql =
            QStringLiteral(
                "SELECT FICHA, ELEMENTO, ANO_REF, RD, SUM(EMPENHADO) AS EMPENHADO, SUM(LIQUIDADO) AS "
                "LIQUIDADO, SUM(PAGO) AS PAGO FROM (SELECT Y.FICHA, COALESCE(Y.CATEC_STN, Y.CATEC) AS "
                "ELEMENTO, Y.ANO_REF, CASE WHEN Y.TPEM = 'RD' OR EXISTS (SELECT 1 FROM DESPES A WHERE "
                "A.PKEMP = COALESCE(Y.PKEMPA, 0) AND A.TPEM = 'RD') THEN 1 ELSE 0 END AS RD, "
                "CASE WHEN Y.DATAE + 0 <= :FIM THEN Y.VADEM END AS EMPENHADO, (SELECT SUM(V.VADEM) FROM "
                "VIEWLIQ V WHERE V.PKEMP = Y.PKEMP AND V.DATAE + 0 <= :FIM) AS LIQUIDADO, (SELECT "
                "SUM(V.VALOR) FROM RATEIO_PAGAMENTO V WHERE V.PKEMP = Y.PKEMP AND V.DTLAN + 0 <= :FIM) AS "
                "PAGO FROM DESDIS D INNER JOIN DESPES Y ON Y.FICHA = D.FICHA WHERE %1) M GROUP BY 1, 2, 3, 4")
                .arg(cartoesLidos);
        // Liquidations and payments come from subqueries for each commitment, since joining both
        // tables would repeat the committed value once per row. A commitment dated after the end
        // contributes a null commitment value. RD is 1 when the commitment is of that type or when
        // the one named in PKEMPA is.
        auto q = abre(c, sql, ate);
        std::map<std::tuple<int, QString, QString, bool, bool>, size_t> indice;
        for (q->first(); !q->eof(); q->next()) {
            const int ficha = q->fieldByName(u"FICHA").asInteger();
            const Texto elemento = talvez(q->fieldByName(u"ELEMENTO")),
                        anoRef = talvez(q->fieldByName(u"ANO_REF"));
            // The two flags keep a null apart from an empty string, which would otherwise share a
            // key and merge groups that the conditions treat differently.
            const auto chave = std::tuple(ficha, elemento.value_or(QString()), anoRef.value_or(QString()),
                                          elemento.has_value(), anoRef.has_value());
            auto it = indice.find(chave);
            if (it == indice.end()) {
                it = indice.emplace(chave, execucao.size()).first;
                execucao.push_back({ficha, elemento, anoRef, {}, {}});
            }
            // Up to two rows reach the same group, with RD 0 and 1. The committed value is split
            // between them, but liquidations and payments are added together whatever the type.
            Execucao& x = execucao[it->second];
            if (q->fieldByName(u"RD").asInteger() == 1)
                x.empenhadoRd.soma(q->fieldByName(u"EMPENHADO"));
            else
                x.valores[Empenhado].soma(q->fieldByName(u"EMPENHADO"));
            x.valores[Liquidado].soma(q->fieldByName(u"LIQUIDADO"));
            x.valores[Pago].soma(q->fieldByName(u"PAGO"));
        }
    }
    // The consortia's execution up to the end, net of its annulments, by
    // the consortium card's codes and the entry's element.
    struct Consorcio {
        Ficha ficha;
        std::array<Soma, ColunasExec> valores;
    };
    std::vector<Consorcio> consorcios;
    {
        // A null in either term makes that entry's difference null, and SUM then skips it. Only
        // the upper date is limited here.
        auto q =
            abre(c,
                 QStringLiteral(
                     "SELECT Y.CFPRO, Y.FONTE_STN, Y.COMPFR_STN, COALESCE(CPD.CATEC_STN, CPD.CATEC) AS "
                     "ELEMENTO, SUM(CPD.VLR_EMPENHADO - CPD.VLR_EMPENHADOA) AS EMPENHADO, "
                     "SUM(CPD.VLR_LIQUIDADO - CPD.VLR_LIQUIDADOA) AS LIQUIDADO, SUM(CPD.VLR_PAGO - "
                     "CPD.VLR_PAGOA) AS PAGO FROM CONSORCIO_PDETALHE CPD INNER JOIN CONSORCIO_PREST CP ON "
                     "CP.PK_CONSORCIO_PREST = CPD.FK_CONSORCIO_PREST INNER JOIN CONSORCIO_FICHA Y ON "
                     "Y.PK_CONSORCIO_FICHA = CPD.FK_CONSORCIO_FICHA WHERE CP.DTCONTABIL <= :FIM "
                     "GROUP BY 1, 2, 3, 4"),
                 ate);
        for (q->first(); !q->eof(); q->next()) {
            Consorcio k;
            const Texto cfpro = talvez(q->fieldByName(u"CFPRO"));
            // The sub-function is cut from the code: "10.302" gives "302". There is no modality,
            // so a test on it would be unknown; the two lines that need one do not count the
            // consortia.
            k.ficha = {cfpro,
                       cfpro ? Texto(cfpro->mid(3, 3)) : Texto(),
                       talvez(q->fieldByName(u"FONTE_STN")),
                       talvez(q->fieldByName(u"COMPFR_STN")),
                       Texto(),
                       talvez(q->fieldByName(u"ELEMENTO"))};
            k.valores[Empenhado].soma(q->fieldByName(u"EMPENHADO"));
            k.valores[Liquidado].soma(q->fieldByName(u"LIQUIDADO"));
            k.valores[Pago].soma(q->fieldByName(u"PAGO"));
            consorcios.push_back(std::move(k));
        }
    }

    // The expense lines: the cards the line takes by their own element, and
    // their execution whose element the line takes too.
    const std::vector<LinhaDespesa> linhas = despesas();
    std::map<int, std::vector<char>> tomaCartao;
    // The card's own element decides here, and the result rules both its budget and whether its
    // execution may be looked at for the line.
    for (const auto& [ficha, k] : cartoes) {
        std::vector<char>& t = tomaCartao[ficha];
        for (const LinhaDespesa& l : linhas)
            t.push_back(k.orcamentario && vale(l.condicao(k.ficha, k.ficha.elemento)));
    }
    std::vector<std::vector<char>> tomaGrupo;
    for (const Execucao& x : execucao) {
        // The row of zeros is added before the card is looked up, so that tomaGrupo keeps the same
        // positions as execucao even for a group that is skipped.
        std::vector<char>& t = tomaGrupo.emplace_back(linhas.size(), 0);
        const auto k = cartoes.find(x.ficha);
        if (k == cartoes.end())
            continue;
        for (size_t n = 0; n < linhas.size(); ++n)
            t[n] = tomaCartao[x.ficha][n] && vale(linhas[n].condicao(k->second.ficha, x.elemento));
    }
    for (size_t n = 0; n < linhas.size(); ++n) {
        const LinhaDespesa& l = linhas[n];
        Soma inicial, atualizada;
        std::array<Soma, ColunasExec> s;
        for (const auto& [ficha, k] : cartoes) {
            if (!tomaCartao[ficha][n])
                continue;
            inicial += k.dotacao;
            // An empty budget also discards the card's changes from the updated value, the same
            // rule the revenue follows. A budget of zero is not empty and lets them in.
            if (!k.dotacao.vazia()) {
                atualizada += k.dotacao;
                atualizada += k.alteracao;
            }
        }
        for (size_t g = 0; g < execucao.size(); ++g)
            if (tomaGrupo[g][n])
                for (int i = 0; i < ColunasExec; ++i)
                    s[i] += execucao[g].valores[i];
        // Consortium entries have no card in the budget table, so they add execution alone and are
        // tested straight from their own codes.
        if (l.consorcio)
            for (const Consorcio& k : consorcios)
                if (vale(l.condicao(k.ficha, k.ficha.elemento)))
                    for (int i = 0; i < ColunasExec; ++i)
                        s[i] += k.valores[i];
        Soma naoProcessado = s[Empenhado];
        naoProcessado -= s[Liquidado];
        v(l.codigo, "DEMP_ACUMULADA") = dividido(s[Empenhado]);
        v(l.codigo, "DLIQ_ACUMULADA") = dividido(s[Liquidado]);
        v(l.codigo, "DPAG_ACUMULADA") = dividido(s[Pago]);
        if (l.codigo == 46 || l.codigo == 47)
            continue; // the deductions of the applied value show their execution only
        v(l.codigo, "DOT_INICIAL") = dividido(inicial);
        v(l.codigo, "DOT_ATUAL") = dividido(atualizada);
        v(l.codigo, "RP_NAO_PROCESSADO") = dividido(naoProcessado);
        if (atualizada.valor() > 0) {
            v(l.codigo, "PERC1") = r2(s[Empenhado].valor() / atualizada.valor() * 100);
            v(l.codigo, "PERC2") = r2(s[Liquidado].valor() / atualizada.valor() * 100);
            v(l.codigo, "PERC3") = r2(s[Pago].valor() / atualizada.valor() * 100);
        }
    }
    // Each part is a line and its sign, which lets one function both add and subtract. Percentages
    // are recomputed from the rounded totals, and are left unwritten when the updated budget is
    // not positive.
    const auto somaDespesa = [&](int alvo, std::initializer_list<std::pair<int, int>> partes) {
        for (const char* coluna : {"DOT_INICIAL", "DOT_ATUAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA",
                                   "RP_NAO_PROCESSADO", "DPAG_ACUMULADA"}) {
            double t = 0;
            for (const auto& [p, sinal] : partes)
                t += sinal * valor(p, coluna);
            v(alvo, coluna) = r2(t);
        }
        if (const double dotacao = v(alvo, "DOT_ATUAL"); dotacao > 0) {
            v(alvo, "PERC1") = r2(v(alvo, "DEMP_ACUMULADA") / dotacao * 100);
            v(alvo, "PERC2") = r2(v(alvo, "DLIQ_ACUMULADA") / dotacao * 100);
            v(alvo, "PERC3") = r2(v(alvo, "DPAG_ACUMULADA") / dotacao * 100);
        }
    };
    for (const int base : {22, 77}) {
        for (int g = 0; g < 7; ++g)
            somaDespesa(base + 3 * g, {{base + 3 * g + 1, 1}, {base + 3 * g + 2, 1}});
        somaDespesa(base + 21, {{base, 1},
                                {base + 3, 1},
                                {base + 6, 1},
                                {base + 9, 1},
                                {base + 12, 1},
                                {base + 15, 1},
                                {base + 18, 1}});
        if (base == 22) {
            // Line 45: the unprocessed unpaid commitments of the health
            // resources registered at year end beyond their cash less the
            // processed ones; each commitment's amounts grouped once.
            const QVariantMap anoFim = {{QStringLiteral("FIM"), QDate(ano, 12, 31)},
                                        {QStringLiteral("INICIO"), QDate(ano, 1, 1)}};
            // One branch for each kind of amount, joined by UNION ALL, so that several
            // liquidations and payments of a commitment do not multiply each other. The casts give
            // the null columns of the first branch a numeric type. A single arg call replaces all
            // three occurrences of the filter.
            auto q = abre(
                c,
                QStringLiteral(
                    "SELECT M.PKEMP, SUM(M.EMPENHADO) AS EMPENHADO, SUM(M.LIQUIDADO) AS LIQUIDADO, "
                    "SUM(M.PAGO) AS PAGO FROM (SELECT Y.PKEMP, Y.VADEM AS EMPENHADO, CAST(NULL AS "
                    "NUMERIC(18,2)) "
                    "AS LIQUIDADO, CAST(NULL AS NUMERIC(18,2)) AS PAGO FROM DESDIS D INNER JOIN DESPES Y ON "
                    "Y.FICHA = D.FICHA WHERE %1 AND Y.DATAE + 0 BETWEEN :INICIO AND :FIM UNION ALL SELECT "
                    "Y.PKEMP, NULL, V.VADEM, NULL FROM DESDIS D INNER JOIN DESPES Y ON Y.FICHA = D.FICHA "
                    "INNER "
                    "JOIN VIEWLIQ V ON V.PKEMP = Y.PKEMP WHERE %1 AND Y.DATAE + 0 BETWEEN :INICIO AND :FIM "
                    "AND "
                    "V.DATAE + 0 <= :FIM UNION ALL SELECT Y.PKEMP, NULL, NULL, V.VALOR FROM DESDIS D INNER "
                    "JOIN "
                    "DESPES Y ON Y.FICHA = D.FICHA INNER JOIN RATEIO_PAGAMENTO V ON V.PKEMP = Y.PKEMP WHERE "
                    "%1 "
                    "AND Y.DATAE + 0 BETWEEN :INICIO AND :FIM AND V.DTLAN + 0 <= :FIM) M GROUP BY 1")
                    .arg(QStringLiteral("D.EXTRA = 'N' AND (D.FONTE_STN LIKE '1.211%' OR (D.FONTE_STN LIKE "
                                        "'1.001%' AND COALESCE(D.TIPO_MSC, 'SD') = 'SD'))")),
                anoFim);
            Soma naoProcessados, processados;
            for (q->first(); !q->eof(); q->next()) {
                Soma emp, liq, pago;
                emp.soma(q->fieldByName(u"EMPENHADO"));
                liq.soma(q->fieldByName(u"LIQUIDADO"));
                pago.soma(q->fieldByName(u"PAGO"));
                // A commitment paid in full is left out. With 100 committed, 60 liquidated and 20
                // paid, 80 is unpaid: 40 unprocessed (100 - 60) and 40 processed (60 - 20).
                Soma apagar = emp;
                apagar -= pago;
                if (apagar.valor() == 0)
                    continue;
                Soma n = emp, p = liq;
                n -= liq;
                p -= pago;
                naoProcessados += n;
                processados += p;
            }
            auto k =
                abre(c,
                     QStringLiteral("SELECT SUM(OD.CREDI - OD.DEBIT) AS SALDO FROM ORDCAI OD INNER JOIN "
                                    "DESCON_DETALHE D ON D.CONTAD = OD.CONTAD AND D.CONTA = OD.CONTA WHERE "
                                    "OD.DTLAN + 0 <= :FIM AND (D.FONTE_STN LIKE '1.211%' OR (D.FONTE_STN "
                                    "LIKE '1.001%' AND COALESCE(D.TIPO_MSC, 'N') = 'SD'))"),
                     anoFim);
            Soma saldo;
            saldo.soma(k->fieldByName(u"SALDO"));
            saldo -= processados;
            v(45, "DEMP_ACUMULADA") = naoProcessados.valor() > saldo.valor()
                                          ? r2((naoProcessados.valor() - saldo.valor()) / divisor)
                                          : 0;
            somaDespesa(44, {{43, 1}});
            somaDespesa(48, {{44, 1}, {45, 1}, {46, -1}, {47, -1}});
        }
    }
    // Adds the matching subtotals of both blocks: 99 is 22 plus 77, and 105 is 40 plus 95. It runs
    // after the loop because the second block is filled only in its last round.
    for (int g = 0; g < 7; ++g)
        somaDespesa(99 + g, {{22 + 3 * g, 1}, {77 + 3 * g, 1}});
    somaDespesa(106, {{43, 1}, {98, 1}});

    // The minimum: 15 % of the base, or the organic law's percentage when
    // it is another (both lines in MS and QJ).
    QString uf;
    {
        auto q = abre(c, QStringLiteral("SELECT EST FROM CADCLI"), {});
        if (!q->isEmpty())
            uf = q->fieldByName(u"EST").asString().trimmed();
    }
    std::optional<double> indice;
    {
        auto q = abre(c, QStringLiteral("SELECT INDICE FROM PARAMORC"), {});
        if (!q->isEmpty() && !q->fieldByName(u"INDICE").isNull()) {
            bool ok = false;
            // The value is read as text and a decimal comma is accepted: "15,5" becomes 15.5. Text
            // that is not a number leaves the index empty, the same as having none.
            const double x = q->fieldByName(u"INDICE").asString().trimmed().replace(u',', u'.').toDouble(&ok);
            if (ok)
                indice = x;
        }
    }
    const double base = valor(21, "ACUMULADA");
    int minimo = 49;
    if (uf == u"MS" || uf == u"QJ") {
        v(49, "DLIQ_ACUMULADA") = r2(0.15 * base);
        v(50, "DLIQ_ACUMULADA") = r2(base * indice.value_or(15) / 100);
    } else if (!indice || *indice == 15) {
        v(49, "DLIQ_ACUMULADA") = r2(0.15 * base);
    } else {
        // The index can raise the minimum but not lower it. On a base of 1000, an index of 18
        // gives 180, and an index of 12 still gives 150.
        minimo = 50;
        v(50, "DLIQ_ACUMULADA") = r2(base * (*indice > 15 ? *indice : 15) / 100);
    }
    const double diferenca = valor(48, "DEMP_ACUMULADA") - valor(minimo, "DLIQ_ACUMULADA");
    v(51, "DLIQ_ACUMULADA") = diferenca;
    v(52, "DEMP_ACUMULADA") = diferenca < 0 ? diferenca : 0;
    // A base of zero gives 0 percent for both columns instead of a division by zero.
    v(53, "DEMP_ACUMULADA") = base != 0 ? r2(valor(48, "DEMP_ACUMULADA") / base * 100) : 0;
    v(53, "DLIQ_ACUMULADA") = base != 0 ? r2(valor(48, "DLIQ_ACUMULADA") / base * 100) : 0;

    // The control tables: the unmet minimum and the cancelled unpaid
    // commitments to compensate, applied in the year by the modalities
    // that name them and the reference year (previous, or earlier).
    const auto controle = [&](int linha, std::initializer_list<const char*> modalidades, bool anterior) {
        // Starts from the execution groups and not from the expense lines, so function, source and
        // element are not tested here. Groups without a reference year are left out, since they
        // belong to neither period.
        std::array<Soma, ColunasExec> s;
        for (const Execucao& x : execucao) {
            const auto k = cartoes.find(x.ficha);
            if (k == cartoes.end() || !k->second.orcamentario || !x.anoRef ||
                !vale(em(k->second.ficha.modalidade, modalidades)))
                continue;
            // The year is text, and comparing text follows time order for years of four digits.
            // For 2024, the first form takes "2023" alone and the second takes "2022" and earlier,
            // so no such year falls in both.
            const bool doAno =
                anterior ? *x.anoRef == QString::number(ano - 1) : *x.anoRef <= QString::number(ano - 2);
            if (!doAno)
                continue;
            for (int i = 0; i < ColunasExec; ++i)
                s[i] += x.valores[i];
            // Brings back the RD commitments that the expense lines leave out.
            s[Empenhado] += x.empenhadoRd;
        }
        v(linha, "DOT_INICIAL") = 0;
        v(linha, "DEMP_ACUMULADA") = dividido(s[Empenhado]);
        v(linha, "DLIQ_ACUMULADA") = dividido(s[Liquidado]);
        v(linha, "DPAG_ACUMULADA") = dividido(s[Pago]);
        v(linha, "VALOR") = r2((0 - v(linha, "DEMP_ACUMULADA")) / divisor);
    };
    // Like somaDespesa but over the control columns, without signs or percentages. Columns a part
    // lacks count as 0.
    const auto somaControle = [&](int alvo, std::initializer_list<int> partes) {
        for (const char* coluna :
             {"DOT_INICIAL", "DEMP_ACUMULADA", "DLIQ_ACUMULADA", "DPAG_ACUMULADA", "VALOR"}) {
            double t = 0;
            for (const int p : partes)
                t += valor(p, coluna);
            v(alvo, coluna) = r2(t);
        }
    };
    v(54, "VALOR") = valor(52, "DEMP_ACUMULADA");
    controle(55, {"36", "46", "76", "96"}, true);
    controle(56, {"36", "46", "76", "96"}, false);
    somaControle(57, {54, 55, 56});
    {
        // The cancelled amounts of the unpaid-commitment rows kept in the
        // table (the run deletes the bimester's other rows first, so the
        // previous total it looks up is 0).
        auto q = abre(c,
                      QStringLiteral("SELECT RP_NAO_PROCESSADO FROM ANEXO_RREO_12 WHERE TIPO_RELATORIO = "
                                     "'EXECUCAO_RESTOS' AND LAYOUT_STN = 'S' AND BIMESTRE = '6'"),
                      {});
        // Only the negative amounts are added; positive ones are ignored, and without rows the
        // result stays 0.
        double negativos = 0;
        for (q->first(); !q->eof(); q->next())
            if (const double x = q->fieldByName(u"RP_NAO_PROCESSADO").asFloat(); x < 0)
                negativos += x;
        v(63, "VALOR") = negativos;
    }
    v(64, "VALOR") = 0;
    // From here each step reads the one before: 65 from 63 and 64, 66 from 65, and 69 from 66 to
    // 68. Moving one up would make it read zeros.
    v(65, "VALOR") = valor(63, "VALOR") - valor(64, "VALOR");
    v(66, "DOT_INICIAL") = valor(65, "VALOR");
    v(66, "VALOR") = valor(65, "VALOR") - valor(66, "DEMP_ACUMULADA");
    controle(67, {"35", "45", "75", "95"}, true);
    controle(68, {"35", "45", "75", "95"}, false);
    somaControle(69, {66, 67, 68});
    return r;
}

} // namespace zuvera::bench
