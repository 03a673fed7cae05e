/*
 * Computes the rows of the annex as a map from row number to named columns, entirely from tables
 * loaded into memory. The line tables (linhasReceita8, linhasDespesa8, linhasRestos8) hold a row
 * number with its conditions, and pisoRreo8 runs them over the loaded records, sheets and
 * commitment groups, adding up exact sums and scaling only when a column is written. Where the
 * annex joins tables, the code counts matches and adds an amount once per match, so duplicates in
 * the account and item tables matter. The revenue and expense rows must exist before the excess of
 * FUNDEB spending is worked out, because that step reads them back from the result.
 */
#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

// RREO annex 8, national layout of 2024, bimester 6. Every table is read
// once: the revenue records, budgeted deductions, forecast changes and
// collections (grouped by record and record deducted from); the budget
// sheets whole, their appropriation changes by sheet, the split of the
// personnel appropriations by element; the commitments of the sheets the
// lines read, grouped by sheet and their own element, resource and
// complement, each group with its liquidations and payments; the accounts,
// the extra-budgetary items, the payments and collections by account, the
// bank statement and the cash entries. The lines' conditions are tested in
// C++ over those groups.

namespace zuvera::bench {

namespace {

// SQL's LIKE and NOT LIKE: neither holds for a null text.
bool like(const QString& t, const char* p) {
    return como(t, QString::fromLatin1(p));
}
bool naoLike(const QString& t, const char* p) {
    // The null test has to be explicit: negating the match alone would turn a text that matches
    // nothing into one that passes.
    return !t.isNull() && !como(t, QString::fromLatin1(p));
}
// The entries are prefixes, since a % is appended, but an underscore inside them still stands for
// one character: "_.540" accepts both "1.540" and "2.540". An empty list gives false, which the
// expense lines without split elements rely on.
bool algum(const QString& t, std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
        if (como(t, QString::fromLatin1(p) + u'%'))
            return true;
    return false;
}
// SQL's = on texts: trailing blanks do not count.
bool igual(const QString& t, const char* v) {
    // A null equals nothing, not even an empty value, so callers that want nulls to pass must test
    // for them first.
    if (t.isNull())
        return false;
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == u' ')
        --n;
    // Blanks at the end are cut from the column's text and not from the constant: "1001  " equals
    // "1001", while " 1001" does not.
    return QStringView(t).left(n) == QLatin1String(v);
}
// Compares two column values, so both sides lose their trailing blanks. Two nulls are not equal,
// as in a SQL join, which keeps a split row without an element from matching commitment groups
// without one.
bool iguais(const QString& a, const QString& b) {
    const auto semBrancos = [](const QString& t) {
        qsizetype n = t.size();
        while (n > 0 && t.at(n - 1) == u' ')
            --n;
        return QStringView(t).left(n);
    };
    return !a.isNull() && !b.isNull() && semBrancos(a) == semBrancos(b);
}

// ---------------------------------------------------------------------------
// The revenue: a record counts where its code and source pass the line's
// test; a deduction where the record it deducts from passes it (and, for
// most lines, the deduction's own code is a deduction code: 9, but not 999,
// 95 or 97).

struct Termo8 {
    // Prefixes of the revenue code, any of which will do; the source must then pass as well,
    // within the same term.
    QStringList codigos;
    QStringList fontes = {}; // none: any source
};

// One revenue row: codigo becomes its key in the result, termos select the records, and deducao
// says how deductions from those records are treated.
struct LinhaReceita8 {
    int codigo;
    QList<Termo8> termos; // any of them
    // Padrao takes a deduction only if its own code passes codigoDeDeducao, SemPrefixo takes it
    // whatever its code, and SoReceita skips deductions and turns the sign of the result.
    enum { Padrao, SemPrefixo, SoReceita } deducao = Padrao;
};

// Code and source must pass inside one term; they are not mixed across terms. In row 75, a code
// under 1714.50 passes with any source, but 1321.01 passes only with a source like "_.550". A
// record that fits two terms still yields a single true, so it is counted once.
bool vale(const LinhaReceita8& l, const QString& codre, const QString& fonte) {
    for (const Termo8& t : l.termos) {
        // The two flags start differently on purpose: a term without sources accepts any source,
        // null included, while a term without codes would accept nothing.
        bool codigo = false, origem = t.fontes.isEmpty();
        for (const QString& p : t.codigos)
            codigo = codigo || como(codre, p + u'%');
        for (const QString& f : t.fontes)
            origem = origem || como(fonte, f + u'%');
        if (codigo && origem)
            return true;
    }
    return false;
}

bool codigoDeDeducao(const QString& codre) {
    // Plain negation is enough for the exclusions, because a null code has already failed the
    // first test.
    return like(codre, "9%") && !like(codre, "999%") && !like(codre, "95%") && !like(codre, "97%");
}

// The numbers are the keys of the result rows and are read again further on: 21, 22, 24, 25, 27,
// 28, 134 to 136 and 138 to 140 feed the comparison with the FUNDEB expense. A source written
// "1.540" fixes the first digit, while "_.550" leaves it open.
std::vector<LinhaReceita8> linhasReceita8() {
    const QStringList r1321 = {"1321.01", "1321.02", "1321.03", "1321.05", "1329.99"};
    const QStringList outros = {"1321.01", "1321.02", "1321.03", "1321.05", "1329.99", "1922.99", "1922.06"};
    // The same list as outros with 1940.00 added; a code added to one probably belongs in view of
    // the other, as both are used by neighbouring rows.
    const QStringList outros1940 = {"1321.01", "1321.02", "1321.03", "1321.05",
                                    "1329.99", "1922.99", "1940.00", "1922.06"};
    return {
        {2, {{{"1112.50"}}}},
        {3, {{{"1112.53"}}}},
        {4, {{{"1114.51.1", "1114.51.2"}}}},
        {5, {{{"1113.03"}}}},
        {8, {{{"1711.51.1"}}}},
        {9, {{{"1711.51.2"}}}},
        {10, {{{"1721.50"}}}},
        {11, {{{"1721.52"}}}},
        {12, {{{"1711.52"}}}},
        {13, {{{"1721.51"}}}},
        {14, {{{"1711.55"}}}},
        {15, {{{"1719.61", "1729.53"}}}},
        // The FUNDEB formation, as deducted from the revenue.
        {17, {{{"95", "97"}}}, LinhaReceita8::SoReceita},
        {21, {{{"1751.50"}, {"1.540"}}}},
        {22, {{r1321, {"1.540"}}}},
        {24, {{{"1715.51"}, {"1.541"}}}},
        {25, {{r1321, {"1.541"}}}},
        {27, {{{"1715.50"}, {"1.542"}}}},
        {28, {{r1321, {"1.542"}}}},
        {75, {{{"1714.50"}}, {outros, {"_.550"}}}},
        {76, {{{"1714.51"}}, {outros, {"_.551"}}}},
        {77, {{{"1714.52"}}, {outros, {"_.552"}}}},
        {78, {{{"1714.53"}}, {outros, {"_.553"}}}},
        {79,
         {{{"1714.54", "1714.55", "1714.56", "1714.57", "1714.58", "1714.59", "1714.99", "2412"}},
          {outros1940, {"_.569"}}}},
        {80,
         {{{"1717.51", "1724.51", "1732.51", "1741.51", "1761.51", "2414.51", "2422.51", "2432.51",
            "2441.51"}},
          {{"1321.01", "1321.02", "1321.03", "1321.05", "1329.99", "1922.01", "1940.00", "1922.06"},
           {"_.570", "_.571", "_.572", "_.575"}}}},
        {81,
         {{{"1712.52", "1722.52", "1321.01", "1321.02", "1321.03", "1321.05", "1329.99", "1922.99",
            "1922.06"},
           {"_.573"}}},
         LinhaReceita8::SemPrefixo},
        {82, {{{"2112.50", "2122.50"}}, {outros1940, {"_.574"}}}, LinhaReceita8::SemPrefixo},
        {83,
         {{{"1719.56", "1729.52", "1791.51", "2429.51", "2461.51", "2491.51"}},
          {{"1321.01", "1321.02", "1321.03", "1321.05", "1329.99", "1761.99", "1922.99", "1922.06"},
           {"_.544"}},
          {{"1321.01", "1321.02", "1321.03", "1321.05", "1329.99", "1761.99", "1922.99", "1999.99", "2999.99",
            "1940.00", "1922.06"},
           {"_.576", "_.599"}}},
         LinhaReceita8::SemPrefixo},
        {134, {{{"1922.51"}, {"1.540"}}}},
        {135, {{{"1922.51"}, {"1.541"}}}},
        {136, {{{"1922.51"}, {"1.542"}}}},
        {138, {{{"1715.52"}, {"1.543"}}}},
        {139, {{r1321, {"1.543"}}}},
        {140, {{{"1922.51"}, {"1.543"}}}},
    };
}

// A revenue record as loaded. It plays two parts: as the revenue itself, and as the deduction
// whose code leads to the records it deducts from. itemExtra is the pair of FICHA_EXTRA and
// EMPRESA, with -1 for a null.
struct Registro {
    QString codre, fonte, extra;
    Soma previsto;
    bool comPrevisao = false; // a null forecast loses the record's changes too
    std::pair<int, int> itemExtra = {-1, -1};
};

// Sums of movements by record and record deducted from (0: none).
using PorPar = std::map<std::pair<int, int>, Soma>;

// Expects the query to return the record, the record deducted from and the sum, in that order, and
// to take :FIM. Rows with a null second column go under 0, and since amounts are accumulated, a
// null group and a group of literal 0 end in the same entry.
PorPar porPar(dataset::Connection& c, const QString& sql, const QDate& fim) {
    PorPar r;
    auto q = abre(c, sql, {{QStringLiteral("FIM"), fim}});
    for (q->first(); !q->eof(); q->next())
        r[{q->field(0).asInteger(), q->field(1).isNull() ? 0 : q->field(1).asInteger()}].soma(q->field(2));
    return r;
}

// ---------------------------------------------------------------------------
// The expense: a sheet's appropriation counts where the sheet (with its own
// element) passes the line's test; a commitment group where its sheet
// passes it with the sheet's element and with the commitment's.

struct Ficha8 {
    // The order of these members is relied on: the loading code fills the struct from a braced
    // list, so a text member inserted or moved here shifts the others without a compile error.
    QString cfpro, fonte, compfr, elemento, tipo, extra, balco, rproc;
    Soma dotacao;
    bool comDotacao = false;
    std::pair<int, int> itemExtra = {-1, -1}; // FICHA_EXTRA and EMPRESA; -1 null
};

// One row of the grouped commitment query, not one commitment. The sums have different cut-offs:
// empenhado and cancelado run to the end date, empenhadoInicio to 1 January. cancelado holds the
// negative amounts, which are also part of empenhado.
struct Empenhos8 {
    int ficha = 0;
    QString elemento, fonte, compfr; // the commitment's own
    bool naoAnulacao = false;        // TPEM <> 'AN'
    Soma empenhado, cancelado, empenhadoInicio, liquidado, pago;
    // The query does not filter commitments by date, so a group may consist of later ones alone;
    // this count is then 0 and tells it apart.
    qint64 empenhos = 0; // dated up to the end
};

using Teste8 = std::function<bool(const Ficha8&, const QString& elemento)>;

bool cf(const Ficha8& f, std::initializer_list<const char*> p) {
    return algum(f.cfpro, p);
}
bool resFundeb(const Ficha8& f) {
    return algum(f.fonte, {"_.540", "_.541", "_.542", "_.543"});
}
bool resImpostos(const Ficha8& f) {
    return algum(f.fonte, {"_.500", "_.502", "_.718"});
}
// Not the opposite of resFundeb: a sheet with a null source fails both tests.
bool naoFundeb(const Ficha8& f) {
    return naoLike(f.fonte, "_.540%") && naoLike(f.fonte, "_.541%") && naoLike(f.fonte, "_.542%") &&
           naoLike(f.fonte, "_.543%");
}
// The elements the annex leaves out (inactive personnel and the like).
const std::initializer_list<const char*> kExcetoCatec = {
    "3.1.90.01",    "3.1.90.03",    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.12", "3.1.90.91.13",
    "3.1.90.91.15", "3.1.90.91.16", "3.1.90.91.18", "3.1.90.91.19", "3.1.90.91.23", "3.1.90.91.24",
    "3.1.90.91.28", "3.1.90.91.29", "3.1.90.91.30", "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37",
    "3.1.90.92.01", "3.1.90.92.03", "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06", "3.1.90.94.13"};
bool exceto(const QString& e) {
    return !e.isNull() && !algum(e, kExcetoCatec);
}
bool elem(const QString& e) {
    return (like(e, "3%") || like(e, "4%")) && exceto(e) &&
           !algum(e, {"3.1.71", "3.2.71", "3.3.71", "4.4.71", "4.5.71", "4.6.71"});
}
bool elemPessoal(const QString& e) {
    return like(e, "3.1%") && naoLike(e, "3.1.71%") && exceto(e);
}
bool transporte(const Ficha8& f) {
    return cf(f, {"12.781", "12.782", "12.783", "12.784", "12.785"});
}
bool outrasFuncoes(const Ficha8& f) {
    return like(f.cfpro, "12.%") && !cf(f, {"12.361", "12.365", "12.366", "12.367", "12.122", "12.781",
                                            "12.782", "12.783", "12.784", "12.785"});
}
bool mde(const Ficha8& f) {
    return resImpostos(f) && igual(f.compfr, "1001");
}
bool mdeOuFundeb(const Ficha8& f) {
    return mde(f) || resFundeb(f);
}
// COALESCE(COMPFR_STN, '0') = '1001' and COALESCE(COMPFR_STN, 0) <> '1070'.
bool complemento1001(const Ficha8& f) {
    // A null complement becomes "0" and gives false. The callers negate this inside a larger
    // condition, so sheets without a complement stay in their rows.
    return igual(f.compfr.isNull() ? QStringLiteral("0") : f.compfr, "1001");
}
bool naoRemuneracao(const Ficha8& f) {
    // The exact opposite of the "1070" test of the remuneration rows, null included, so a FUNDEB
    // sheet meets the complement condition of one kind of row and not of both.
    return f.compfr.isNull() || !igual(f.compfr, "1070");
}
// Debt service needs complement 1001 when paid from taxes but not when paid from FUNDEB. The tax
// sources here are 500 and 502; 718, which resImpostos accepts, is not among them.
bool dividaEducacao(const Ficha8& f) {
    return cf(f, {"28.843", "28.844"}) &&
           (resFundeb(f) || (algum(f.fonte, {"_.500", "_.502"}) && igual(f.compfr, "1001")));
}

// These lists serve twice: they widen the commitment test of a row and they pick the split
// elements added to it. They are kept at namespace scope because LinhaDespesa8 stores a list that
// does not own its elements.
const std::initializer_list<const char*> kAtivos91 = {
    "3.1.90.91.01", "3.1.90.91.02", "3.1.90.91.08", "3.1.90.91.11", "3.1.90.91.14", "3.1.90.91.17",
    "3.1.90.91.20", "3.1.90.91.25", "3.1.90.91.26", "3.1.90.91.27", "3.1.90.91.97", "3.1.90.91.99",
    "3.1.90.92.04", "3.1.90.92.05", "3.1.90.92.07", "3.1.90.92.11", "3.1.90.92.12", "3.1.90.92.13",
    "3.1.90.92.16", "3.1.90.92.17", "3.1.90.92.91", "3.1.90.92.94", "3.1.90.92.96", "3.1.90.92.98",
    "3.1.90.92.99", "3.1.90.94.01", "3.1.90.94.02", "3.1.90.94.14", "3.1.90.94.15", "3.1.90.94.98",
    "3.1.90.94.99"};
const std::initializer_list<const char*> kInativos91 = {
    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.12", "3.1.90.91.13", "3.1.90.91.15", "3.1.90.91.16",
    "3.1.90.91.18", "3.1.90.91.19", "3.1.90.91.23", "3.1.90.91.24", "3.1.90.91.28", "3.1.90.91.29",
    "3.1.90.91.30", "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37", "3.1.90.92.01", "3.1.90.92.03",
    "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06", "3.1.90.94.13"};

bool ativoOrcamento(const Ficha8& f, const QString& e) {
    return like(f.cfpro, "12%") &&
           ((like(e, "3.1%") && naoLike(e, "3.1.71%") && naoLike(e, "3.1.90%")) ||
            algum(e, {"3.1.90.04", "3.1.90.07", "3.1.90.11", "3.1.90.12", "3.1.90.13", "3.1.90.16",
                      "3.1.90.17", "3.1.90.41", "3.1.90.67", "3.1.90.96", "3.1.90.99"}));
}
bool inativoOrcamento(const Ficha8& f, const QString& e) {
    return like(f.cfpro, "12%") && algum(e, {"3.1.90.01", "3.1.90.03"});
}

// A line of the expense: its sheet test and, for the personnel lines, the
// wider test of the commitments and the split elements.
struct LinhaDespesa8 {
    int codigo;
    // Called with the sheet's own element to select sheets and, when empenho is empty, again with
    // the commitment's element to select groups.
    Teste8 ficha;
    Teste8 empenho = {}; // none: the sheet's
    // A list given here must outlive the table: an initializer_list only points at its elements,
    // so pass a namespace-scope constant or an empty list, not a braced list of values written in
    // place.
    std::initializer_list<const char*> desdobro = {};
    bool executada = false; // no appropriation column
};

std::vector<LinhaDespesa8> linhasDespesa8() {
    std::vector<LinhaDespesa8> r;
    // Adds one FUNDEB row for the sheets that funcao accepts. With remuneracao the complement must
    // be 1070 and the element personnel; without it, the complement must be another or null and
    // the element any that elem accepts. The stored test captures funcao and the flag by value,
    // because it runs after this helper has returned.
    const auto fundeb = [&](int codigo, std::function<bool(const Ficha8&)> funcao, bool remuneracao) {
        r.push_back({codigo, [funcao, remuneracao](const Ficha8& f, const QString& e) {
                         return funcao(f) && resFundeb(f) &&
                                (remuneracao ? igual(f.compfr, "1070") && elemPessoal(e)
                                             : naoRemuneracao(f) && elem(e));
                     }});
    };
    // Turns a subfunction prefix into a sheet test. The pattern is built once and copied into the
    // test, sparing a conversion for each sheet.
    const auto funcao = [](const char* p) {
        const QString padrao = QString::fromLatin1(p) + u'%';
        return [padrao](const Ficha8& f) { return como(f.cfpro, padrao); };
    };
    fundeb(36, funcao("12.365"), true);
    fundeb(37, funcao("12.361"), true);
    fundeb(38, funcao("12.366"), true);
    fundeb(141, funcao("12.367"), true);
    fundeb(142, funcao("12.122"), true);
    fundeb(40, funcao("12.365"), false);
    fundeb(41, funcao("12.361"), false);
    fundeb(42, funcao("12.366"), false);
    fundeb(43, funcao("12.367"), false);
    fundeb(143, funcao("12.122"), false);
    fundeb(144, transporte, false);
    fundeb(145, outrasFuncoes, false);
    // Rows chosen by resource alone, whatever the function of the sheet. The two empty braces
    // leave the commitment test to fall back on the sheet's and give no split elements; the final
    // true leaves out the appropriation column.
    const auto fonte = [&](int codigo, const char* p) {
        const QString padrao = QString::fromLatin1(p) + u'%';
        r.push_back({codigo,
                     [padrao](const Ficha8& f, const QString& e) { return como(f.fonte, padrao) && elem(e); },
                     {},
                     {},
                     true});
    };
    fonte(46, "1.540");
    fonte(47, "1.541");
    fonte(48, "1.542");
    fonte(49, "1.543");
    // Takes the personnel spending with complement 1070 from resources 1.540 to 1.542 together;
    // 1.543 is not part of it, although it has an expense row of its own above.
    r.push_back(
        {50,
         [](const Ficha8& f, const QString& e) {
             return algum(f.fonte, {"1.540", "1.541", "1.542"}) && igual(f.compfr, "1070") && elemPessoal(e);
         },
         {},
         {},
         true});
    r.push_back({146,
                 [](const Ficha8& f, const QString& e) {
                     return like(f.cfpro, "12.365%") && like(f.fonte, "1.542%") && elem(e);
                 },
                 {},
                 {},
                 true});
    // Uses its own element test instead of elem. The elements exceto removes all begin with 3.1,
    // so for group 4 only the modality 71 exclusions are needed.
    r.push_back(
        {147,
         [](const Ficha8& f, const QString& e) {
             return like(f.fonte, "1.542%") && like(e, "4%") && !algum(e, {"4.4.71", "4.5.71", "4.6.71"});
         },
         {},
         {},
         true});
    // The same cut by subfunction as the FUNDEB rows, but for tax resources with complement 1001,
    // and without parting remuneration from the rest.
    const auto tipicas = [&](int codigo, std::function<bool(const Ficha8&)> funcao) {
        r.push_back(
            {codigo, [funcao](const Ficha8& f, const QString& e) { return funcao(f) && mde(f) && elem(e); }});
    };
    tipicas(59, funcao("12.365"));
    tipicas(60, funcao("12.361"));
    tipicas(61, funcao("12.366"));
    tipicas(148, funcao("12.367"));
    tipicas(149, funcao("12.122"));
    tipicas(150, transporte);
    tipicas(151, outrasFuncoes);
    // The subfunctions shared between stages are told apart by tipo, compared with the whole
    // pattern because no % is added. etapa is captured as a bare pointer, which holds because the
    // callers pass string literals.
    const auto infantil = [&](int codigo, const char* etapa) {
        r.push_back({codigo, [etapa](const Ficha8& f, const QString& e) {
                         return cf(f, {"12.365", "12.367", "12.368", "12.122"}) && like(f.tipo, etapa) &&
                                mdeOuFundeb(f) && elem(e);
                     }});
    };
    infantil(154, "CR");
    infantil(155, "PE");
    // Sheets of 12.361 and 12.366 count whatever their tipo; those of 12.367, 12.368 and 12.122
    // need "EF", so they do not also enter the rows for "CR" and "PE".
    r.push_back({156, [](const Ficha8& f, const QString& e) {
                     return (cf(f, {"12.361", "12.366"}) ||
                             (cf(f, {"12.367", "12.368", "12.122"}) && like(f.tipo, "EF"))) &&
                            mdeOuFundeb(f) && elem(e);
                 }});
    // A sheet enters in two ways: with an ordinary element when its resource is neither FUNDEB nor
    // taxes with complement 1001, or with one of the excluded personnel elements whatever its
    // resource. A null source fails naoFundeb, so such a sheet can enter only by its element.
    const auto outras = [&](int codigo, const char* p) {
        const QString padrao = QString::fromLatin1(p) + u'%';
        r.push_back({codigo, [padrao](const Ficha8& f, const QString& e) {
                         return como(f.cfpro, padrao) &&
                                ((naoFundeb(f) && !(resImpostos(f) && complemento1001(f)) && elem(e)) ||
                                 algum(e, {"3.1.90.01", "3.1.90.03"}) || algum(e, kExcetoCatec));
                     }});
    };
    outras(85, "12.365");
    outras(86, "12.361");
    outras(87, "12.362");
    outras(88, "12.364");
    outras(89, "12.363");
    outras(90, "12.366");
    outras(91, "12.367");
    // Collects the function 12 sheets whose subfunction is none of 12.361 to 12.367, the ones
    // covered by the rows just above. Unlike those, it has no second way in for the excluded
    // personnel elements.
    r.push_back({158, [](const Ficha8& f, const QString& e) {
                     return like(f.cfpro, "12.%") && naoLike(f.cfpro, "12.361%") &&
                            naoLike(f.cfpro, "12.362%") && naoLike(f.cfpro, "12.363%") &&
                            naoLike(f.cfpro, "12.364%") && naoLike(f.cfpro, "12.365%") &&
                            naoLike(f.cfpro, "12.366%") && naoLike(f.cfpro, "12.367%") && naoFundeb(f) &&
                            !(resImpostos(f) && complemento1001(f)) && elem(e);
                 }});
    // The sheet test is the narrow one and the commitment test the wide one: a commitment on
    // element 3.1.90.91.01 counts when its sheet passes ativoOrcamento, though no sheet of that
    // element would be selected itself.
    r.push_back({95, ativoOrcamento,
                 [](const Ficha8& f, const QString& e) {
                     return ativoOrcamento(f, e) || (like(f.cfpro, "12%") && algum(e, kAtivos91));
                 },
                 kAtivos91});
    r.push_back({96, inativoOrcamento,
                 [](const Ficha8& f, const QString& e) {
                     return inativoOrcamento(f, e) || (like(f.cfpro, "12%") && algum(e, kInativos91));
                 },
                 kInativos91});
    r.push_back(
        {97, [](const Ficha8& f, const QString& e) { return like(f.cfpro, "12%") && like(e, "3.3.50%"); }});
    // Element 3.3.50 is left out because row 97 holds it. The second alternative brings in the
    // interest elements (3.2) of the education debt, whose sheets are under function 28 and so
    // cannot meet the first.
    r.push_back({98, [](const Ficha8& f, const QString& e) {
                     return (like(f.cfpro, "12%") && like(e, "3%") && naoLike(e, "3.1%") &&
                             naoLike(e, "3.2.71%") && naoLike(e, "3.3.71%") && naoLike(e, "3.3.50%")) ||
                            (dividaEducacao(f) && like(e, "3.2%") && naoLike(e, "3.2.71%"));
                 }});
    r.push_back({100, [](const Ficha8& f, const QString& e) {
                     return like(f.cfpro, "12%") && algum(e, {"4.4.50", "4.5.50"});
                 }});
    // Built like row 98 for capital: 4.4.50 and 4.5.50 belong to row 100, and the debt sheets add
    // their 4.6 elements, less 4.6.71.
    r.push_back({101, [](const Ficha8& f, const QString& e) {
                     return (like(f.cfpro, "12%") && like(e, "4%") &&
                             !algum(e, {"4.4.71", "4.5.71", "4.6.71", "4.4.50", "4.5.50"})) ||
                            (dividaEducacao(f) && like(e, "4.6%") && naoLike(e, "4.6.71%"));
                 }});
    return r;
}

// The unpaid commitments of earlier exercises: the commitment's own
// resource, complement and element.
using TesteRestos = std::function<bool(const Empenhos8&)>;
// Tests look at the commitment group and not at the sheet, whose ledger account is checked by the
// caller. Row 71 demands complement 1001; rows 72 and 73 accept any complement.
std::vector<std::pair<int, TesteRestos>> linhasRestos8() {
    return {
        {71,
         [](const Empenhos8& g) {
             return algum(g.fonte, {"_.500", "_.502", "_.718"}) && igual(g.compfr, "1001") &&
                    elem(g.elemento);
         }},
        {72, [](const Empenhos8& g) { return like(g.fonte, "_.540%") && elem(g.elemento); }},
        {73,
         [](const Empenhos8& g) {
             return algum(g.fonte, {"_.541", "_.542", "_.543"}) && elem(g.elemento);
         }},
    };
}

// Each principal code is tied to its own resource, while the 1321, 1329 and 1922 codes go with any
// of the four. So 1321.01 with "1.541" passes, but 1751.50 with "1.541" does not.
bool fundebRecebido(const QString& codre, const QString& fonte) {
    const auto parte = [&](const char* principal, const char* recurso) {
        return algum(codre, {principal, "1321.01", "1321.02", "1321.03", "1321.05", "1329.99", "1922.51"}) &&
               like(fonte, recurso);
    };
    return parte("1751.50", "1.540%") || parte("1715.51", "1.541%") || parte("1715.50", "1.542%") ||
           parte("1715.52", "1.543%");
}
bool salarioEducacaoRecebido(const QString& codre, const QString& fonte) {
    return algum(codre, {"1714.50", "1321"}) && like(fonte, "_.550%");
}
// Wider than codigoDeDeducao: codes beginning with 999 pass here.
bool deducaoDeRecurso(const QString& codre) {
    return like(codre, "9%") && !like(codre, "95%") && !like(codre, "97%");
}

} // namespace

// Loads a table, then writes the rows that need it, reusing registros, fichas, grupos and the
// account maps in later sections, so the sections cannot be freely reordered. fim sets the
// exercise as well as the cut-off date. Result columns keep their query names even where a row
// uses one for another amount.
Linhas pisoRreo8(dataset::Connection& c, const QDate& fim, int divisor) {
    const QDate inicio(fim.year(), 1, 1);
    // Scaling happens here, when a column is written; the sums behind it stay unscaled so that
    // differences are taken on full amounts.
    const auto x = [&](double v) { return fiscal::valorAnexo(v, divisor); };
    Linhas r;

    // The revenue records, the budgeted deductions, the changes and the
    // collections up to the end.
    std::unordered_map<int, Registro> registros;
    {
        auto q = abre(
            c,
            QStringLiteral("SELECT FICHA, CODRE, FONTE_STN, EXTRA, TOTOR, FICHA_EXTRA, EMPRESA FROM RECDIS"),
            {});
        for (q->first(); !q->eof(); q->next()) {
            Registro& g = registros[q->field(0).asInteger()];
            g.codre = texto(q->field(1));
            g.fonte = texto(q->field(2));
            g.extra = texto(q->field(3));
            g.previsto.soma(q->field(4));
            g.comPrevisao = !q->field(4).isNull();
            g.itemExtra = {q->field(5).isNull() ? -1 : q->field(5).asInteger(),
                           q->field(6).isNull() ? -1 : q->field(6).asInteger()};
        }
    }
    // Budgeted deductions by their code and the record deducted from.
    std::map<QString, std::map<int, Soma>> orcadas;
    {
        auto q = abre(c,
                      QStringLiteral("SELECT CODRE_REF, FICHA, SUM(VALOR), COUNT(VALOR) FROM "
                                     "RECORC_DEDUCOES GROUP BY 1, 2"),
                      {});
        // Codes are trimmed on loading and again at the lookup, so padding does not separate a
        // record from its deductions. Rows without a code or without a record deducted from could
        // match nothing and are dropped.
        for (q->first(); !q->eof(); q->next())
            if (!q->field(0).isNull() && !q->field(1).isNull())
                orcadas[q->field(0).asString().trimmed()][q->field(1).asInteger()].soma(q->field(2));
    }
    const PorPar alteracoes =
        porPar(c,
               QStringLiteral(
                   "SELECT FICHA, FICHA_DEDUZ, SUM(VALOR) FROM RECALP WHERE DTLAN + 0 <= :FIM GROUP BY 1, 2"),
               fim);
    const PorPar arrecadacoes =
        porPar(c,
               QStringLiteral(
                   "SELECT FICHA, FICHADEDUZ, SUM(VAREC) FROM RECEIT WHERE DTLAN + 0 <= :FIM GROUP BY 1, 2"),
               fim);
    {
        // Per record: its changes and collections, all and by record deducted from.
        std::unordered_map<int, std::array<Soma, 2>> doRegistro;
        // Adds up each record's movements over all the records deducted from, the 0 entry
        // included: index 0 holds changes, index 1 collections. The revenue side of a row uses
        // these totals and the deduction side the single pairs.
        for (const auto& [par, s] : alteracoes)
            doRegistro[par.first][0] += s;
        for (const auto& [par, s] : arrecadacoes)
            doRegistro[par.first][1] += s;
        const auto de = [](const PorPar& p, int ficha, int deduzida) {
            const auto it = p.find({ficha, deduzida});
            return it == p.end() ? Soma() : it->second;
        };
        for (const LinhaReceita8& l : linhasReceita8()) {
            Soma previsto, alterado, arrecadado;
            for (const auto& [ficha, g] : registros) {
                // Only records marked exactly "N" count in these rows; a null mark is skipped,
                // whereas the FUNDEB receipts of row 103 accept it.
                if (g.extra != u"N")
                    continue;
                if (vale(l, g.codre, g.fonte)) {
                    previsto += g.previsto;
                    const auto m = doRegistro.find(ficha);
                    if (m != doRegistro.end()) {
                        if (g.comPrevisao)
                            alterado += m->second[0];
                        arrecadado += m->second[1];
                    }
                }
                // From here on the same record is looked at as a deduction. This is independent of
                // whether it matched as revenue above, so one record can contribute in both parts.
                if (l.deducao == LinhaReceita8::SoReceita ||
                    (l.deducao == LinhaReceita8::Padrao && !codigoDeDeducao(g.codre)))
                    continue;
                // The budgeted deductions supply the pairs to examine. A deduction's collections
                // therefore enter the row only if its code has a budgeted deduction from that same
                // record; without one the record is passed over.
                const auto o = orcadas.find(g.codre.trimmed());
                if (o == orcadas.end())
                    continue;
                for (const auto& [deduzida, valor] : o->second) {
                    // The row's test is applied to the record deducted from, not to the deduction,
                    // whose own code would not fit the revenue patterns.
                    const auto d = registros.find(deduzida);
                    if (d == registros.end() || !vale(l, d->second.codre, d->second.fonte))
                        continue;
                    previsto += valor;
                    // The same rule as comPrevisao for a record: without a budgeted amount the
                    // pair's changes are left out, while its collections still count.
                    if (!valor.vazia())
                        alterado += de(alteracoes, ficha, deduzida);
                    arrecadado += de(arrecadacoes, ficha, deduzida);
                }
            }
            // The FUNDEB formation's forecast and collection turn their sign.
            const double sinal = l.deducao == LinhaReceita8::SoReceita ? -1.0 : 1.0;
            // The changes are added with their own sign. With SoReceita, a forecast of -100 and
            // collections of -80 become 100 and 80 before scaling.
            r[QString::number(l.codigo)] = {
                {QStringLiteral("DOT_ATUAL"), x(sinal * previsto.valor() + alterado.valor())},
                {QStringLiteral("ACUMULADA"), x(sinal * arrecadado.valor())}};
        }
        // Line 35: the FUNDEB and salary-education receipts, gross of their deductions.
        Soma fundeb, salario;
        for (const auto& [par, s] : arrecadacoes) {
            const auto reg = registros.find(par.first);
            if (reg == registros.end())
                continue;
            const Registro& g = reg->second;
            // Movements without a deduction have 0 as the second number. If no record has it, the
            // code and source stay null and the deduction alternatives below fail, leaving the
            // record's own code to decide.
            const auto ded = registros.find(par.second);
            const QString codreX = ded == registros.end() ? QString() : ded->second.codre;
            const QString fonteX = ded == registros.end() ? QString() : ded->second.fonte;
            // A movement counts once even if both alternatives hold. The deductions must be
            // negative amounts to reduce the total, as they are added like the others.
            if ((g.extra.isNull() || g.extra == u"N") &&
                (fundebRecebido(g.codre, g.fonte) ||
                 (deducaoDeRecurso(g.codre) && fundebRecebido(codreX, fonteX))))
                fundeb += s;
            if (salarioEducacaoRecebido(g.codre, g.fonte) ||
                (deducaoDeRecurso(g.codre) && salarioEducacaoRecebido(codreX, fonteX)))
                salario += s;
        }
        r[QStringLiteral("103")] = {{QStringLiteral("FUNDEB"), x(fundeb.valor())},
                                    {QStringLiteral("SALARIO_EDUCACAO"), x(salario.valor())}};
    }

    // The budget sheets, their changes, the split of the personnel
    // appropriations and the commitment groups.
    std::unordered_map<int, Ficha8> fichas;
    {
        auto q =
            abre(c,
                 QStringLiteral("SELECT FICHA, CFPRO, FONTE_STN, COMPFR_STN, COALESCE(CATEC_STN, CATEC), "
                                "TIPO_MUVO, EXTRA, BALCO, RPROC, DOTAC, FICHA_EXTRA, EMPRESA FROM DESDIS"),
                 {});
        for (q->first(); !q->eof(); q->next()) {
            Ficha8& f = fichas[q->field(0).asInteger()];
            // The braces follow the declaration order of Ficha8, with an empty sum for the
            // appropriation, filled on the next line. The assignment replaces the whole struct, so
            // if a number came twice the last row would stand.
            f = {texto(q->field(1)),   texto(q->field(2)), texto(q->field(3)),
                 texto(q->field(4)),   texto(q->field(5)), texto(q->field(6)),
                 texto(q->field(7)),   texto(q->field(8)), {},
                 !q->field(9).isNull()};
            f.dotacao.soma(q->field(9));
            f.itemExtra = {q->field(10).isNull() ? -1 : q->field(10).asInteger(),
                           q->field(11).isNull() ? -1 : q->field(11).asInteger()};
        }
    }
    // Kept apart from the sheets because the changes count only for sheets that have an
    // appropriation, a test made when the rows are summed.
    std::unordered_map<int, Soma> alteracoesDaFicha;
    {
        auto q =
            abre(c, QStringLiteral("SELECT FICHA, SUM(VALOR) FROM DESALD WHERE DTLAN + 0 <= :FIM GROUP BY 1"),
                 {{QStringLiteral("FIM"), fim}});
        for (q->first(); !q->eof(); q->next())
            alteracoesDaFicha[q->field(0).asInteger()].soma(q->field(1));
    }
    // Totals by split element, with atual the initial appropriation plus its six alterations. They
    // belong to no sheet, so the rows add them separately from the sheets' appropriations.
    struct Desdobro {
        QString elemento;
        double inicial = 0, atual = 0;
    };
    std::vector<Desdobro> desdobros;
    {
        auto q =
            abre(c,
                 QStringLiteral("SELECT CATEC_DESDOBRO, SUM(DOT_INICIAL), SUM(DOT_INICIAL + DOT_ALTER_1 + "
                                "DOT_ALTER_2 + DOT_ALTER_3 + DOT_ALTER_4 + DOT_ALTER_5 + DOT_ALTER_6) FROM "
                                "ANEXO_RREO_08_AUXILIAR GROUP BY 1"),
                 {});
        for (q->first(); !q->eof(); q->next())
            desdobros.push_back({texto(q->field(0)), q->field(1).asFloat(), q->field(2).asFloat()});
    }
    // The commitments of the sheets some line reads: those of education
    // (function 12), its debt service, the FUNDEB resources and the unpaid
    // commitments of earlier exercises.
    std::vector<Empenhos8> grupos;
    {
        // The WHERE bounds what the rows can see: a new expense row reading sheets outside
        // function 12, 28.84, ledger 3211 or resource 1.54 would get an appropriation but no
        // commitments. Dates are tested inside the sums, so later commitments leave null sums
        // instead of removing the group. A null TPEM counts as not an annulment.
        auto q = abre(
            c,
            QStringLiteral(
                "SELECT E.FICHA, COALESCE(E.CATEC_STN, E.CATEC), E.FONTE_STN, E.COMPFR_STN, CASE WHEN "
                "COALESCE(E.TPEM, '') <> 'AN' THEN 1 ELSE 0 END, SUM(CASE WHEN E.DATAE <= :FIM THEN E.VADEM "
                "END), SUM(CASE WHEN E.DATAE <= :FIM AND E.VADEM < 0 THEN E.VADEM END), SUM(CASE WHEN "
                "E.DATAE "
                "<= :INICIO THEN E.VADEM END), SUM((SELECT SUM(V.VADEM) FROM VIEWLIQ V WHERE V.PKEMP = "
                "E.PKEMP "
                "AND V.DATAE + 0 <= :FIM)), SUM((SELECT SUM(P.VALOR) FROM RATEIO_PAGAMENTO P WHERE P.PKEMP = "
                "E.PKEMP AND P.DTLAN + 0 <= :FIM)), SUM(CASE WHEN E.DATAE <= :FIM THEN 1 ELSE 0 END) FROM "
                "DESDIS F INNER JOIN DESPES E ON E.FICHA = F.FICHA WHERE F.CFPRO LIKE '12%' OR F.CFPRO LIKE "
                "'28.84%' OR F.BALCO LIKE '3211%' OR F.FONTE_STN LIKE '1.54%' GROUP BY 1, 2, 3, 4, 5"),
            {{QStringLiteral("FIM"), fim}, {QStringLiteral("INICIO"), inicio}});
        for (q->first(); !q->eof(); q->next()) {
            Empenhos8 g;
            g.ficha = q->field(0).asInteger();
            g.elemento = texto(q->field(1));
            g.fonte = texto(q->field(2));
            g.compfr = texto(q->field(3));
            g.naoAnulacao = q->field(4).asInteger() == 1;
            g.empenhado.soma(q->field(5));
            g.cancelado.soma(q->field(6));
            g.empenhadoInicio.soma(q->field(7));
            g.liquidado.soma(q->field(8));
            g.pago.soma(q->field(9));
            g.empenhos = q->field(10).asLargeInt();
            grupos.push_back(std::move(g));
        }
    }
    // Returns a pointer into fichas, or null for an unknown number. The pointers stay good because
    // nothing is inserted or erased in fichas after this point.
    const auto ficha = [&](int numero) -> const Ficha8* {
        const auto f = fichas.find(numero);
        return f == fichas.end() ? nullptr : &f->second;
    };

    // Each group's budgetary sheet (null: none, or extra-budgetary).
    std::vector<const Ficha8*> fichaDoGrupo;
    // Runs parallel to grupos by index, so grupos must not be sorted or changed afterwards. The
    // sections on unpaid commitments and cash call ficha directly instead, as they also accept
    // extra-budgetary sheets.
    for (const Empenhos8& g : grupos) {
        const Ficha8* f = ficha(g.ficha);
        fichaDoGrupo.push_back(f && f->extra == u"N" ? f : nullptr);
    }
    for (const LinhaDespesa8& l : linhasDespesa8()) {
        const Teste8& doEmpenho = l.empenho ? l.empenho : l.ficha;
        Soma atual, empenhado, liquidado, pago;
        double atualDesdobro = 0;
        std::unordered_map<int, char> daLinha; // the budgetary sheets the line selects
        for (const auto& [numero, f] : fichas) {
            if (f.extra != u"N" || !l.ficha(f, f.elemento))
                continue;
            daLinha[numero] = 1;
            // A sheet without an appropriation stays in daLinha, so its commitments count, but its
            // changes do not.
            if (f.comDotacao) {
                atual += f.dotacao;
                const auto a = alteracoesDaFicha.find(numero);
                if (a != alteracoesDaFicha.end())
                    atual += a->second;
            }
        }
        for (size_t i = 0; i < grupos.size(); ++i) {
            const Empenhos8& g = grupos[i];
            const Ficha8* f = fichaDoGrupo[i];
            if (!f)
                continue;
            // Counts how often the group enters the row: once through its selected sheet, and once
            // more per split row with the same element. With the sheet selected and one matching
            // split row, a group of 100 adds 200; with an unselected budgetary sheet and the same
            // split row, it adds 100.
            int vezes = daLinha.count(g.ficha) && doEmpenho(*f, g.elemento) ? 1 : 0;
            // The split elements: their commitments on any sheet, beside
            // those of the sheets.
            for (const Desdobro& d : desdobros)
                if (algum(d.elemento, l.desdobro) && iguais(g.elemento, d.elemento) &&
                    doEmpenho(*f, g.elemento))
                    ++vezes;
            for (int k = 0; k < vezes; ++k) {
                empenhado += g.empenhado;
                liquidado += g.liquidado;
                pago += g.pago;
            }
        }
        for (const Desdobro& d : desdobros)
            if (algum(d.elemento, l.desdobro))
                atualDesdobro += d.atual;
        Soma naoProcessado = empenhado;
        naoProcessado -= liquidado;
        std::map<QString, double>& v = r[QString::number(l.codigo)];
        v = {{QStringLiteral("DEMP_ACUMULADA"), x(empenhado.valor())},
             {QStringLiteral("DLIQ_ACUMULADA"), x(liquidado.valor())},
             {QStringLiteral("DPAG_ACUMULADA"), x(pago.valor())},
             {QStringLiteral("RP_NAO_PROCESSADO"), x(naoProcessado.valor())}};
        if (!l.executada)
            v[QStringLiteral("DOT_ATUAL")] = x(atual.valor() + atualDesdobro);
    }
    // What the expense paid with each FUNDEB part spent above its revenue.
    for (const auto& [despesa, receitas] : std::vector<std::pair<int, std::vector<int>>>{
             {46, {21, 22, 134}}, {47, {24, 25, 135}}, {48, {27, 28, 136}}, {49, {138, 139, 140}}}) {
        double receita = 0;
        for (int l : receitas)
            receita += r[QString::number(l)][QStringLiteral("ACUMULADA")];
        // Works on columns already scaled, hence the new rounding. Spending of 120 against
        // receipts of 100 gives 20; against 130 it gives 0, not a negative amount.
        const double excesso = r[QString::number(despesa)][QStringLiteral("DEMP_ACUMULADA")] - receita;
        r[QString::number(despesa)][QStringLiteral("FUNDEB")] =
            excesso > 0 ? std::round(excesso * 100) / 100 : 0;
    }

    // The FUNDEB surplus spent (lines 19.1 and 19.2): the liquidations of
    // the sheets of earlier exercises' FUNDEB resources, up to the end of
    // the first four months and from May on, as the suite's procedure
    // gives them by sheet; the typed surplus and applied amounts are 0.
    {
        std::array<std::array<Soma, 2>, 2> liquidado; // [line][period]
        // The periods are both inclusive and do not overlap. Their order matters, as the index
        // decides the column the amount goes to below.
        const std::array<std::pair<QDate, QDate>, 2> periodos = {std::pair{inicio, QDate(fim.year(), 4, 30)},
                                                                 std::pair{QDate(fim.year(), 5, 1), fim}};
        for (size_t p = 0; p < periodos.size(); ++p) {
            auto q = abre(
                c,
                QStringLiteral("SELECT A.FICHA, SUM(A.LIQMES) FROM DESPESA_NIVEL(:INICIO, :FIM) A "
                               "GROUP BY 1"),
                {{QStringLiteral("INICIO"), periodos[p].first}, {QStringLiteral("FIM"), periodos[p].second}});
            for (q->first(); !q->eof(); q->next()) {
                const Ficha8* f = ficha(q->field(0).asInteger());
                // The procedure's sheets are matched to those loaded earlier; the element test
                // uses the sheet's element, as the procedure's rows are read only for number and
                // amount.
                if (!f || !elem(f->elemento))
                    continue;
                if (like(f->fonte, "2.540%"))
                    liquidado[0][p].soma(q->field(1));
                if (algum(f->fonte, {"2.541", "2.542", "2.543"}))
                    liquidado[1][p].soma(q->field(1));
            }
        }
        bool temComplementacao = false;
        for (const auto& [numero, f] : fichas)
            temComplementacao = temComplementacao || algum(f.fonte, {"2.541", "2.542", "2.543"});
        for (int k = 0; k < 2; ++k) {
            const bool comLinha = k == 0 || temComplementacao;
            // The first period is written to DPAG_ACUMULADA and the second to DOT_INICIAL, so the
            // column names do not describe the contents here. DOT_ATUAL is what remains of a
            // surplus of 0: settlements of 30 and 20 give -50.
            const double pago = comLinha ? x(liquidado[size_t(k)][0].valor()) : 0;
            const double inicial = comLinha ? x(liquidado[size_t(k)][1].valor()) : 0;
            r[k == 0 ? QStringLiteral("56") : QStringLiteral("57")] = {
                {QStringLiteral("DPAG_ACUMULADA"), pago},
                {QStringLiteral("DOT_INICIAL"), inicial},
                {QStringLiteral("DEMP_ACUMULADA"), 0},
                {QStringLiteral("DLIQ_ACUMULADA"), 0},
                {QStringLiteral("DOT_ATUAL"), std::round((-pago - inicial) * 100) / 100}};
        }
    }

    // The unpaid commitments of earlier exercises, by sheet: a sheet counts
    // with a commitment of the line up to the end that is not an annulment;
    // its payments, liquidations (of sheets not yet processed) and
    // cancellations are those of every commitment of the line on it.
    for (const auto& [codigo, teste] : linhasRestos8()) {
        // Two passes are needed: a group may qualify its sheet after other groups of that sheet
        // have gone by, and payments, settlements and cancellations are taken from those groups
        // too.
        std::set<int> comEmpenho;
        for (const Empenhos8& g : grupos) {
            const Ficha8* f = ficha(g.ficha);
            if (f && like(f->balco, "3211%") && teste(g) && g.naoAnulacao && g.empenhos > 0)
                comEmpenho.insert(g.ficha);
        }
        Soma empenhado, liquidado, pago, cancelado;
        for (const Empenhos8& g : grupos) {
            if (!comEmpenho.count(g.ficha) || !teste(g))
                continue;
            // Annulment groups are kept out of the committed amount, since their negative amounts
            // are taken off once through cancelado.
            if (g.naoAnulacao)
                empenhado += g.empenhado;
            pago += g.pago;
            // The lookup cannot give null here, because comEmpenho holds only sheets found in the
            // first pass.
            if (ficha(g.ficha)->rproc == u"N")
                liquidado += g.liquidado;
            // The group's cancelled amounts are negative, so subtracting them makes the total
            // positive. With 100 committed, 60 paid and an annulment of -10, cancelado is 10 and
            // the balance 100 - 60 - 10 = 30.
            cancelado -= g.cancelado;
        }
        Soma saldo = empenhado;
        saldo -= pago;
        saldo -= cancelado;
        // DOT_INICIAL carries the payments in these rows, not an appropriation.
        r[QString::number(codigo)] = {{QStringLiteral("DEMP_ACUMULADA"), x(empenhado.valor())},
                                      {QStringLiteral("DLIQ_ACUMULADA"), x(liquidado.valor())},
                                      {QStringLiteral("DOT_INICIAL"), x(pago.valor())},
                                      {QStringLiteral("CANCELADO_EXER"), x(cancelado.valor())},
                                      {QStringLiteral("SALDO_BIMESTRE"), x(saldo.valor())}};
    }

    // The cash: the balance of the entries up to 1 January of the accounts
    // by resource (lines 34 and 8.1), the payments by account resource up
    // to the end (line 36).
    {
        Soma fundeb, salario;
        auto q = abre(c,
                      QStringLiteral("SELECT D.FONTE_STN, SUM(O.CREDI - O.DEBIT) FROM ORDCAI O INNER JOIN "
                                     "DESCON_DETALHE D ON D.CONTAD = O.CONTAD AND D.CONTA = O.CONTA WHERE "
                                     "O.DTLAN + 0 <= :INICIO GROUP BY 1"),
                      {{QStringLiteral("INICIO"), inicio}});
        for (q->first(); !q->eof(); q->next()) {
            const QString fonte = texto(q->field(0));
            // The underscore lets resources of the current and of earlier exercises in alike. An
            // entry counts once per matching detail row, through the join in the query.
            if (algum(fonte, {"_.540", "_.541", "_.542", "_.543"}))
                fundeb.soma(q->field(1));
            if (like(fonte, "_.550%"))
                salario.soma(q->field(1));
        }
        r[QStringLiteral("102")] = {{QStringLiteral("FUNDEB"), x(fundeb.valor())},
                                    {QStringLiteral("SALARIO_EDUCACAO"), x(salario.valor())}};
        Soma restos;
        for (const Empenhos8& g : grupos) {
            const Ficha8* f = ficha(g.ficha);
            // Uses the commitment's own resource but the sheet's ledger account, and the amounts
            // committed up to 1 January, the same date as the cash balance they are taken from.
            if (f && like(f->balco, "3211%") && algum(g.fonte, {"_.540", "_.541", "_.542", "_.543"}))
                restos += g.empenhadoInicio;
        }
        // Cash of 500 against unpaid commitments of 200 gives a surplus of 300; cash of 100 would
        // give a negative difference, and the row shows 0.
        const double superavit = fundeb.valor() - restos.valor();
        r[QStringLiteral("31")] = {{QStringLiteral("ACUMULADA"), x(superavit > 0 ? superavit : 0)}};
        r[QStringLiteral("32")] = {{QStringLiteral("ACUMULADA"), 0}};
    }
    // The bank accounts: by number (DESCON) and by number and detail
    // (DESCON_DETALHE), whether FUNDEB's or salary-education's, as the
    // client's parameter tells them apart.
    bool porTipo = false;
    {
        auto q = abre(c, QStringLiteral("SELECT TIPO_CONTA FROM PARAMSTN"), {});
        // If the parameter table has no row, accounts are told apart by the resource of their
        // detail rows.
        porTipo = !q->isEmpty() && texto(q->field(0)).trimmed() == u"S";
    }
    QString uf;
    {
        auto q = abre(c, QStringLiteral("SELECT EST FROM CADCLI"), {});
        uf = q->isEmpty() ? QString() : texto(q->field(0)).trimmed().toUpper();
    }
    const bool ms = uf == u"MS";
    // A multimap, because the number of rows per account matters: each matching row repeats the
    // movement, as a join would.
    std::multimap<int, QString> tipos; // DESCON
    {
        auto q = abre(c, QStringLiteral("SELECT CONTA, TIPO FROM DESCON"), {});
        for (q->first(); !q->eof(); q->next())
            if (!q->field(0).isNull())
                tipos.emplace(q->field(0).asInteger(), texto(q->field(1)));
    }
    std::multimap<std::pair<int, int>, QString> detalhes; // DESCON_DETALHE
    {
        auto q = abre(c, QStringLiteral("SELECT CONTA, CONTAD, FONTE_STN FROM DESCON_DETALHE"), {});
        for (q->first(); !q->eof(); q->next())
            if (!q->field(0).isNull() && !q->field(1).isNull())
                detalhes.emplace(std::pair{q->field(0).asInteger(), q->field(1).asInteger()},
                                 texto(q->field(2)));
    }
    enum Fundo { Fundeb, Salario };
    const auto fonteFundeb = [](const QString& f) { return algum(f, {"_.540", "_.541", "_.542", "_.543"}); };
    // How many joined account rows of the fund a movement on (conta,
    // detalhe) has: by the account's type, or as the parameter reads it.
    const auto contas = [&](int conta, int detalhe, Fundo fundo, bool doParametro) {
        // Without doParametro the account's type always decides and detalhe is ignored, which is
        // why those callers pass -1. With it, the type decides if the parameter is "S", otherwise
        // the resource of the rows for that account and detail. Two detail rows of resource 540
        // give 2, and the caller adds the amount twice.
        int n = 0;
        if (!doParametro || porTipo) {
            const auto [de, ate] = tipos.equal_range(conta);
            for (auto it = de; it != ate; ++it)
                n += fundo == Fundeb ? (igual(it->second, "FU") || igual(it->second, "FA"))
                                     : igual(it->second, "QE");
        } else {
            const auto [de, ate] = detalhes.equal_range({conta, detalhe});
            for (auto it = de; it != ate; ++it)
                n += fundo == Fundeb ? fonteFundeb(it->second) : like(it->second, "_.550%");
        }
        return n;
    };
    // The extra-budgetary items' ledger accounts.
    std::multimap<std::pair<int, int>, QString> itens;
    {
        auto q = abre(c, QStringLiteral("SELECT EXTRA, EMPRESA, BALCO_OXB FROM EXTRA"), {});
        for (q->first(); !q->eof(); q->next())
            if (!q->field(0).isNull() && !q->field(1).isNull())
                itens.emplace(std::pair{q->field(0).asInteger(), q->field(1).asInteger()},
                              texto(q->field(2)));
    }

    // The payments by account and sheet up to the end: line 36 by the
    // account's resource; the withholdings paid (lines 38 and 39) by the
    // account the parameter reads and the sheet's extra-budgetary item.
    std::array<std::array<Soma, 2>, 2> retencoesPagas; // [2188, 1138][fund]
    {
        Soma fundeb, salario;
        auto q =
            abre(c,
                 QStringLiteral("SELECT R.CONTA, R.CONTAD, E.FICHA, SUM(R.VALOR) FROM RATEIO_PAGAMENTO R "
                                "INNER JOIN DESPES E ON E.PKEMP = R.PKEMP WHERE R.CONTA IS NOT NULL AND "
                                "R.DTLAN + 0 <= :FIM GROUP BY 1, 2, 3"),
                 {{QStringLiteral("FIM"), fim}});
        for (q->first(); !q->eof(); q->next()) {
            const int conta = q->field(0).asInteger();
            // A null detail becomes -1. Rows with null keys were not loaded into detalhes, so such
            // a payment finds an account row only if one is really numbered -1.
            const int detalhe = q->field(1).isNull() ? -1 : q->field(1).asInteger();
            const Ficha8* f = ficha(q->field(2).asInteger());
            if (!f)
                continue;
            const auto [de, ate] = detalhes.equal_range({conta, detalhe});
            // This test covers only the totals by account resource; the withholdings below are
            // collected for any known sheet, whatever its mark.
            if (f->extra == u"N" || (like(f->balco, "3211%") && f->extra == u"S"))
                for (auto it = de; it != ate; ++it) {
                    if (fonteFundeb(it->second))
                        fundeb.soma(q->field(3));
                    if (like(it->second, "_.550%"))
                        salario.soma(q->field(3));
                }
            const auto [ide, iate] = itens.equal_range(f->itemExtra);
            // The amount is added once per pairing of ledger item and account row, so two items
            // under 2188 and one account row of the fund add it twice.
            for (auto it = ide; it != iate; ++it)
                for (const Fundo fundo : {Fundeb, Salario})
                    for (int k = contas(conta, detalhe, fundo, true); k > 0; --k) {
                        if (like(it->second, "2188%"))
                            retencoesPagas[0][fundo].soma(q->field(3));
                        if (like(it->second, "1138%"))
                            retencoesPagas[1][fundo].soma(q->field(3));
                    }
        }
        r[QStringLiteral("104")] = {{QStringLiteral("FUNDEB"), x(fundeb.valor())},
                                    {QStringLiteral("SALARIO_EDUCACAO"), x(salario.valor())}};
    }
    // The withholdings received (lines 38 and 39): the collections by
    // account, record and the row's own ledger pattern, the record's item's
    // ledger account first.
    std::array<std::array<Soma, 2>, 2> retencoesRecebidas;
    {
        auto q =
            abre(c,
                 QStringLiteral("SELECT CONTA, CONTAD, FICHA, CASE WHEN BALCO_PATRIM LIKE '2188%' THEN 1 "
                                "ELSE 0 END, CASE WHEN BALCO_PATRIM LIKE '1138%' THEN 1 ELSE 0 END, "
                                "SUM(VAREC) FROM RECEIT WHERE CONTA IS NOT NULL AND DTLAN + 0 <= :FIM "
                                "GROUP BY 1, 2, 3, 4, 5"),
                 {{QStringLiteral("FIM"), fim}});
        for (q->first(); !q->eof(); q->next()) {
            const auto reg = registros.find(q->field(2).asInteger());
            if (reg == registros.end())
                continue;
            const int conta = q->field(0).asInteger();
            const int detalhe = q->field(1).isNull() ? -1 : q->field(1).asInteger();
            // How many times the collection counts for each ledger pattern, worked out before the
            // funds are looked at because it does not depend on them.
            std::array<int, 2> vezes{}; // [2188, 1138]: per joined item, or the row's own pattern
            const auto [de, ate] = itens.equal_range(reg->second.itemExtra);
            // Without a joined item the row's own ledger flags decide, giving 0 or 1. With items,
            // each one votes by its account, and one with a null account falls back on the row's
            // flags: items "2188..." and null on a row flagged 2188 give 2.
            if (de == ate) {
                vezes = {q->field(3).asInteger(), q->field(4).asInteger()};
            } else {
                for (auto it = de; it != ate; ++it) {
                    vezes[0] += it->second.isNull() ? q->field(3).asInteger() : like(it->second, "2188%");
                    vezes[1] += it->second.isNull() ? q->field(4).asInteger() : like(it->second, "1138%");
                }
            }
            for (const Fundo fundo : {Fundeb, Salario})
                for (int k = contas(conta, detalhe, fundo, true); k > 0; --k)
                    for (size_t p = 0; p < 2; ++p)
                        for (int v = 0; v < vezes[p]; ++v)
                            retencoesRecebidas[p][fundo].soma(q->field(5));
        }
    }
    // The bank statement's entries reconciled and not booked up to the end
    // (for MS the debits booked and not reconciled too), and for MS the cash
    // book's debit entries not reconciled: by the account's type.
    std::array<std::array<Soma, 2>, 2> banco; // [credits, debits][fund]
    std::array<Soma, 2> livro;                // MS: CREDI - DEBIT, by fund
    {
        auto q = abre(
            c, QStringLiteral("SELECT CONTA, CREDI, DEBIT, DTCONCILIA, DTCONTABILIZADO FROM ORDCAIBANCO"),
            {});
        for (q->first(); !q->eof(); q->next()) {
            if (q->field(0).isNull())
                continue;
            const QDate concilia = q->field(3).isNull() ? QDate() : q->field(3).asDate();
            const QDate contabilizado = q->field(4).isNull() ? QDate() : q->field(4).asDate();
            // In the bank by the end date but not yet in the books. With fim at 31 December, an
            // entry reconciled on the 20th and booked on 5 January is pending; one booked on the
            // 28th is not.
            const bool pendente =
                concilia.isValid() && concilia <= fim && (!contabilizado.isValid() || contabilizado > fim);
            // The reverse case asks for no reconciliation date at all, so one reconciled after the
            // end does not count here. The cash book entries further down do accept a later date.
            const bool naoConciliado = contabilizado.isValid() && contabilizado <= fim && !concilia.isValid();
            for (const Fundo fundo : {Fundeb, Salario})
                for (int k = contas(q->field(0).asInteger(), -1, fundo, false); k > 0; --k) {
                    if (pendente && !q->field(1).isNull() && q->field(1).asFloat() != 0)
                        banco[0][fundo].soma(q->field(1));
                    // One debit can satisfy only one of the two conditions, as the first needs a
                    // reconciliation date and the second needs it missing, so it is not added
                    // twice.
                    if ((pendente || (ms && naoConciliado)) && !q->field(2).isNull() &&
                        q->field(2).asFloat() != 0)
                        banco[1][fundo].soma(q->field(2));
                }
        }
    }
    // For other states the cash book is not read and livro stays empty, so its terms below add
    // nothing.
    if (ms) {
        auto q = abre(c, QStringLiteral("SELECT CONTA, CREDI, DEBIT, DTLAN, DTCONCILIA FROM ORDCAI"), {});
        for (q->first(); !q->eof(); q->next()) {
            // Both amounts must be present and the debit must not be zero, because the row adds
            // the difference between them.
            if (q->field(0).isNull() || q->field(1).isNull() || q->field(2).isNull() ||
                q->field(2).asFloat() == 0)
                continue;
            const QDate lancado = q->field(3).isNull() ? QDate() : q->field(3).asDate();
            const QDate concilia = q->field(4).isNull() ? QDate() : q->field(4).asDate();
            // Kept are the entries booked by the end date and not reconciled by then, whether
            // never reconciled or reconciled later.
            if (!lancado.isValid() || lancado > fim || (concilia.isValid() && concilia <= fim))
                continue;
            Soma debito;
            debito.soma(q->field(2));
            for (const Fundo fundo : {Fundeb, Salario})
                for (int k = contas(q->field(0).asInteger(), -1, fundo, false); k > 0; --k) {
                    livro[fundo].soma(q->field(1));
                    livro[fundo] -= debito;
                }
        }
    }
    // Each line's two rows, as a UNION keeps them: once where they are equal.
    const auto uniao = [](double f1, double s1, double f2, double s2) {
        // The comparison is exact and takes both columns together. With f1 = 0, s1 = 40 and s2 =
        // 40 the rows are equal and salary-education shows 40; with f1 = 10 they differ and it
        // shows 80.
        if (f1 == f2 && s1 == s2)
            return std::pair{f1, s1};
        return std::pair{f1 + f2, s1 + s2};
    };
    {
        // The bank amounts sit in the first row for both funds, but the salary-education
        // withholdings sit in the second, whose FUNDEB column is 0. Merging them into one row
        // would change the result when the two rows happen to be equal.
        const double f1 = retencoesRecebidas[0][Fundeb].valor() + banco[0][Fundeb].valor() -
                          retencoesPagas[0][Fundeb].valor();
        const double s1 = banco[0][Salario].valor();
        const double s2 = retencoesRecebidas[0][Salario].valor() - retencoesPagas[0][Salario].valor();
        const auto [f, s] = uniao(f1, s1, 0, s2);
        r[QStringLiteral("106")] = {{QStringLiteral("FUNDEB"), x(f)},
                                    {QStringLiteral("SALARIO_EDUCACAO"), x(s)}};
    }
    {
        // The signs of the withholdings are the opposite of those in row 106: here payments add
        // and collections subtract. The bank's debits and the cash book difference are added.
        const double f1 = -retencoesRecebidas[1][Fundeb].valor() + banco[1][Fundeb].valor() +
                          livro[Fundeb].valor() + retencoesPagas[1][Fundeb].valor();
        const double s1 = banco[1][Salario].valor() + livro[Salario].valor();
        const double s2 = -retencoesRecebidas[1][Salario].valor() + retencoesPagas[1][Salario].valor();
        const auto [f, s] = uniao(f1, s1, 0, s2);
        r[QStringLiteral("107")] = {{QStringLiteral("FUNDEB"), x(f)},
                                    {QStringLiteral("SALARIO_EDUCACAO"), x(s)}};
    }
    return r;
}

} // namespace zuvera::bench
