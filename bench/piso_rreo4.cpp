// The floor of RREO annex 4, 2024, national layout: every row of both plans.
// Each table is read once per exercise, grouped in the engine by the
// columns the lines test; the lines' conditions, sums and results are
// applied here over the groups.

#include "data/funcoes.h"
#include "pisos.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/field.h"
#include "platform/dataset/query.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace zuvera::bench {

namespace {

// A null becomes -1. The field is read here for an entity's type, so an entity without one fails
// the tests for type 8 instead of being taken for type 0.
int inteiro(const dataset::Field& f) {
    return f.isNull() ? -1 : f.asInteger();
}

// An exact sum at scale 4 (the split table's amounts have four decimals).
class Exata {
public:
    // Adds the field's unscaled integer, brought to four decimals, so no binary fraction enters
    // the sum. A null returns before the type check and leaves the "summed" mark alone, which
    // keeps a sum of nulls apart from a real zero.
    void soma(const dataset::Field& f) {
        if (f.isNull())
            return;
        // The scaling below multiplies by 10 to the power of 4 less the field's scale. A scale
        // above 4 would need a negative power, and a non-decimal field has no such raw integer, so
        // both stop the run instead of giving a wrong amount.
        if (f.type() != dataset::FieldType::Decimal || f.scale() > 4)
            throw std::runtime_error("the RREO 4 floor sums Decimal amounts of four decimals at most");
        // 12.34 at scale 2 has the raw value 1234 and is multiplied by 100, giving 123400. The
        // same amount at scale 4 is already 123400 and is multiplied by 1.
        m_v += f.rawValue().toLongLong() * dataset::value::pow10(4 - f.scale());
        m_somou = true;
    }
    // The mark travels with the amount: the result counts as summed when either side had a
    // non-null value.
    Exata& operator+=(const Exata& o) {
        m_v += o.m_v;
        m_somou = m_somou || o.m_somou;
        return *this;
    }
    // Only the amount changes. The mark stays that of the left side, so a sum that starts empty
    // and is only subtracted from still says it has summed nothing.
    Exata& operator-=(const Exata& o) {
        m_v -= o.m_v;
        return *this;
    }
    // The one step from exact integer to double. Add and subtract before calling it; 123400 leaves
    // as 12.34.
    double valor() const { return double(m_v) / 10000.0; }
    bool somou() const { return m_somou; }

private:
    qint64 m_v = 0;
    bool m_somou = false;
};

// Any of `inclui` (every value when empty) and none of `exclui`, as LIKE
// prefixes; a null value fails a NOT LIKE and an empty `inclui` alike.
struct Prefixos4 {
    QStringList inclui;
    QStringList exclui = {};

    bool operator()(const QString& v) const {
        if (v.isNull())
            return false;
        // Starting at true for an empty list is what makes "no inclusion" mean "every value",
        // leaving the exclusions alone to decide.
        bool algum = inclui.isEmpty();
        for (const QString& p : inclui)
            algum = algum || como(v, p + u'%');
        if (!algum)
            return false;
        for (const QString& p : exclui)
            if (como(v, p + u'%'))
                return false;
        return true;
    }
};
using Condicao4 = QList<Prefixos4>;

// The elements are alternatives, so a value excluded by one can still be taken by another. The
// lines of expense rely on this to leave out a whole element and bring back its residual items. A
// condition without elements takes nothing.
bool vale(const Condicao4& c, const QString& v) {
    for (const Prefixos4& p : c)
        if (p(v))
            return true;
    return false;
}

// The bare prefix test, without exclusions. Here an empty list matches nothing, the opposite of an
// empty inclui in Prefixos4, so a caller for which an empty list means "no restriction" must test
// that first.
bool algum(const QString& v, const QStringList& prefixos) {
    for (const QString& p : prefixos)
        if (como(v, p + u'%'))
            return true;
    return false;
}

// The leading underscore is the LIKE wildcard for one character, so 1.800 and 2.800 both match the
// first pattern.
const QStringList kRpps4 = {"_.800", "_.801", "_.802", "_.803"};

// ---------------------------------------------------------------------------
// The rows of the layout, by plan: section, code, and whether a sum fills it.

enum class Plano4 { Ambos, P, F };

struct Linha4 {
    const char* secao;
    Plano4 plano;
    QList<int> codigos;
};

// These are the only rows the report has. An expense or ledger line that points to a row not
// listed here makes the run throw, while revenue lines, sums and results without their row are
// skipped. A new line therefore needs its code here first.
const std::vector<Linha4>& linhas4() {
    static const std::vector<Linha4> l = {
        {"RECEITA", Plano4::Ambos, {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                    12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 23}},
        {"RECEITA", Plano4::P, {17}},
        {"DESPESA", Plano4::Ambos, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"APORTE", Plano4::P, {1, 2, 3, 4}},
        {"APORTE", Plano4::F, {1, 2}},
        {"DIREITO_RPPS", Plano4::Ambos, {1, 2, 3}},
        {"RPPS_ANT", Plano4::P, {1}},
        {"RPPS_ORC", Plano4::P, {2}},
        {"REC_PREV_TES", Plano4::P, {1, 2, 3}},
        {"DESP_PREV_TES", Plano4::P, {1, 2, 3, 4, 5}},
        {"REC_ADM", Plano4::F, {1, 2}},
        {"DESP_ADM", Plano4::F, {1, 2, 3, 4, 5, 6}},
        {"DIREITO_ADM", Plano4::F, {1, 2, 3}},
    };
    return l;
}

// Decides which columns the sums of a section run over. The sections that are neither revenue nor
// expense hold no formula and keep what their own step writes.
bool ehReceita(const QString& secao) {
    return secao == u"RECEITA" || secao == u"REC_ADM" || secao == u"REC_PREV_TES";
}
// Rows of these sections also get the paid column when they are created; the sums and results
// later read it from them.
bool ehDespesa(const QString& secao) {
    return secao == u"DESPESA" || secao == u"DESP_ADM" || secao == u"DESP_PREV_TES";
}

// Sums in the order they apply, per section: target and its signed terms.
struct Formula4 {
    const char* secao;
    int alvo;
    // The sign belongs to the term, so the row is looked up by the absolute value of the code.
    QList<int> termos; // a negative code is subtracted
};
const std::vector<Formula4>& formulas4() {
    static const std::vector<Formula4> f = {
        {"RECEITA", 2, {3, 4, 5}},
        {"RECEITA", 6, {7, 8, 9}},
        {"RECEITA", 10, {11, 12, 13}},
        {"RECEITA", 15, {16, 17, 18}},
        {"RECEITA", 1, {2, 6, 10, 14, 15}},
        {"RECEITA", 19, {20, 21, 22}},
        {"RECEITA", 23, {1, 19, -17}},
        {"DESPESA", 1, {2, 3}},
        {"DESPESA", 4, {5, 6}},
        {"DESPESA", 7, {1, 4}},
        {"REC_ADM", 2, {1}},
        {"DESP_ADM", 1, {2, 3}},
        {"DESP_ADM", 5, {1, 4}},
        {"REC_PREV_TES", 3, {1, 2}},
        {"DESP_PREV_TES", 4, {1, 2, 3}},
    };
    return f;
}

// Revenue total less expense total, into the expense section's result line.
struct Resultado4 {
    const char* receita;
    int total;
    const char* despesa;
    int totalDespesa, resultado;
};
// Applied after the formulas, as the totals named here are themselves sums. The administration
// pair has rows only in plan F and the treasury pair only in plan P, so one of them is skipped in
// either plan.
const Resultado4 kResultados4[] = {
    {"RECEITA", 23, "DESPESA", 7, 8},
    {"REC_ADM", 2, "DESP_ADM", 5, 6},
    {"REC_PREV_TES", 3, "DESP_PREV_TES", 4, 5},
};

// ---------------------------------------------------------------------------
// Expense. A budget line's columns the lines test, and a group of its
// commitments, dotations or split rows.

struct Orcamento4 {
    QString fonte, funcional, complemento, subfuncao;
    int tipo = -1;
};

// The section chooses the resource test in daFonte, the class column compared, and the plan mark
// looked for in the split table.
enum class Secao4 { Despesa, Administracao, Tesouro };

bool fonteComo(const QString& fonte, const QStringList& fontes) {
    return algum(fonte, fontes);
}

// The budget line's resource terms of a line of its section and plan.
bool daFonte(Secao4 secao, const QString& plano, const Orcamento4& o) {
    // The null test has to come first: without it the negation would turn a missing source into
    // one that lies outside the scheme's.
    const bool semRpps = !o.fonte.isNull() && !fonteComo(o.fonte, kRpps4);
    switch (secao) {
    // Two ways in. The plan's own source is enough by itself, 801 for F and 800 for P. Any other
    // source except 800, 801 and 803 needs subfunction 272 in the functional code and a complement
    // of the plan, 1111 or 1121 for P, 2111 or 2121 for F. Barring 800 and 801 from the second way
    // keeps one plan's own source out of the other plan.
    case Secao4::Despesa: {
        const bool f = plano == u"F";
        if (como(o.fonte, f ? QStringLiteral("_.801%") : QStringLiteral("_.800%")))
            return true;
        // Another resource of the plan's class in subfunction 272.
        return !o.fonte.isNull() && !fonteComo(o.fonte, {"_.800", "_.801", "_.803"}) &&
               como(o.funcional, QStringLiteral("__.272%")) &&
               (como(o.complemento, f ? QStringLiteral("2111%") : QStringLiteral("1111%")) ||
                como(o.complemento, f ? QStringLiteral("2121%") : QStringLiteral("1121%")));
    }
    // The plan is not tested here, since daPlano has already kept this section to plan F. Source
    // 802 counts for any entity; a source outside the four counts only for an entity of type 8.
    case Secao4::Administracao:
        return fonteComo(o.fonte, {"_.802"}) || (o.tipo == 8 && semRpps);
    // The subfunction is compared whole, not as a prefix, and a null source never passes because
    // semRpps is then false.
    case Secao4::Tesouro:
        return semRpps && o.subfuncao == u"274";
    }
    return false;
}

const QStringList kDemaisPessoal4 = {"3.1.20", "3.1.22", "3.1.30", "3.1.31", "3.1.32", "3.1.35",
                                     "3.1.36", "3.1.40", "3.1.41", "3.1.42", "3.1.45", "3.1.46",
                                     "3.1.50", "3.1.60", "3.1.67", "3.1.70", "3.1.71", "3.1.72",
                                     "3.1.73", "3.1.74", "3.1.75", "3.1.76", "3.1.80"};
// Used as an exclusion from 3.1.90. It removes whole elements, so the conditions that use it name
// the residual items, such as 3.1.90.91.99, again in another alternative.
const QStringList kBeneficios4 = {"3.1.90.01", "3.1.90.03", "3.1.90.91", "3.1.90.92", "3.1.90.94"};
// Shares no code with the pensions list below. Both are written to the same depth, so a class
// falls in at most one of the two lines.
const QStringList kAposentadorias4 = {"3.1.90.01.01", "3.1.90.01.06", "3.1.90.01.18", "3.1.90.01.51",
                                      "3.1.90.01.99", "3.1.90.91.09", "3.1.90.91.15", "3.1.90.91.23",
                                      "3.1.90.91.28", "3.1.90.92.01", "3.1.90.94.03"};
const QStringList kPensoes4 = {"3.1.90.03.01", "3.1.90.03.03", "3.1.90.03.05", "3.1.90.03.51",
                               "3.1.90.03.99", "3.1.90.91.10", "3.1.90.91.16", "3.1.90.91.30",
                               "3.1.90.91.36", "3.1.90.92.03", "3.1.90.94.13"};
// What the administration's personnel line leaves out of 3.1 for commitments. Elements 91, 92 and
// 94 are listed item by item, so their other items stay in that line; its dotation condition drops
// those three elements whole.
const QStringList kPessoalAdm4 = {
    "3.1.90.01",    "3.1.90.03",    "3.1.90.86",    "3.1.90.91.09", "3.1.90.91.10", "3.1.90.91.12",
    "3.1.90.91.13", "3.1.90.91.15", "3.1.90.91.16", "3.1.90.91.18", "3.1.90.91.19", "3.1.90.91.23",
    "3.1.90.91.24", "3.1.90.91.28", "3.1.90.91.29", "3.1.90.91.30", "3.1.90.91.31", "3.1.90.91.36",
    "3.1.90.91.37", "3.1.90.92.01", "3.1.90.92.03", "3.1.90.94.03", "3.1.90.94.04", "3.1.90.94.06",
    "3.1.90.94.13", "3.1.91.86"};

struct LinhaDespesa4 {
    Secao4 secao;
    int codigo;
    // Tested on the commitments and also on the split table's rows, so a change here moves the
    // dotation of the lines that have `auxiliar` set.
    Condicao4 classe;
    Condicao4 classeAnterior; // the previous exercise's, where it differs
    Condicao4 dotacao;        // on the STN class else the line's own
    // Without this flag the budget table is read through `dotacao`. The lines that set it leave
    // `dotacao` empty and need `auxiliar` set as well, or their dotation would stay at 0.
    bool soAuxiliar = false;  // the dotation from the split table alone
    bool auxiliar = false;    // the split table's dotation too
};

// One entry per row that is filled straight from the tables; the totals of these sections come
// from formulas4. The entries carry no plan, which daPlano and daFonte settle for the caller.
std::vector<LinhaDespesa4> linhasDespesa4() {
    const Condicao4 outras = {
        {{"3.1.90"}, {"3.1.90.01", "3.1.90.03", "3.1.90.86", "3.1.90.91", "3.1.90.92", "3.1.90.94"}},
        {QStringList{"3.1.90.91.99", "3.1.90.92.91", "3.1.90.92.94", "3.1.90.92.99", "3.1.90.94.99"} +
         kDemaisPessoal4},
        {{"3.1.91"}, {"3.1.91.86"}},
        {{"3.1.92", "3.1.93", "3.1.94", "3.1.95", "3.1.96", "3.1.99", "3.3.90.39", "3.3.90.47",
          "3.3.90.92.39", "3.3.90.92.47"}}};
    // Up to 2023 the other expenses were the benefits' residual elements,
    // modality 90's other elements and the other personnel modalities.
    const Condicao4 outrasAnterior = {
        {{"3.1.90.91.99", "3.1.90.92.99", "3.1.90.94.99"}},
        {{"3.1.90"}, kBeneficios4},
        {kDemaisPessoal4 + QStringList{"3.1.91", "3.1.93", "3.1.95", "3.1.96", "3.1.99"}}};
    const Condicao4 outrasTesouro = {
        {{"3.1.90"}, kBeneficios4},
        {QStringList{"3.1.90.91.99", "3.1.90.92.99", "3.1.90.94.99"} + kDemaisPessoal4},
        {{"3.1.91"}, {"3.1.91.13", "3.1.91.92.13"}},
        {{"3.1.92", "3.1.93", "3.1.94", "3.1.95", "3.1.96", "3.1.99"}}};
    const Condicao4 aposentadorias = {{kAposentadorias4}}, pensoes = {{kPensoes4}};
    const Condicao4 aporte = {{{"3.3.90.86.00", "3.3.91.86.00", "3.1.90.86.00", "3.1.91.86.00"}}};
    // The two excluded elements are the 3.3 part of what `aporte` names, so running costs do not
    // take them.
    const Condicao4 custeio = {{{"3.2", "3.3"}, {"3.3.90.86", "3.3.91.86"}}};
    const Condicao4 capital = {{{"4"}}};
    return {
        {Secao4::Despesa, 2, aposentadorias, {}, {}, true, true},
        {Secao4::Despesa, 3, pensoes, {}, {}, true, true},
        {Secao4::Despesa, 5, aporte, {}, aporte, false, true},
        {Secao4::Despesa, 6, outras, outrasAnterior, outras, false, true},
        {Secao4::Administracao,
         2,
         {{{"3.1"}, kPessoalAdm4}},
         {},
         {{{"3.1"},
           {"3.1.90.01", "3.1.90.03", "3.1.90.86", "3.1.91.86", "3.1.90.91", "3.1.90.92", "3.1.90.94"}}},
         false,
         true},
        {Secao4::Administracao, 3, custeio, {}, custeio, false, true},
        {Secao4::Administracao, 4, capital, {}, capital, false, true},
        {Secao4::Tesouro, 1, aposentadorias, {}, {{{"3.1.90.01"}}}},
        {Secao4::Tesouro, 2, pensoes, {}, {{{"3.1.90.03"}}}},
        {Secao4::Tesouro, 3, outrasTesouro, {}, {{{"3.1"}, {"3.1.90"}}}},
    };
}

// The administration's lines are the pay-as-you-go plan's, the treasury's
// the capitalised plan's; the scheme's expense is in both.
bool daPlano(Secao4 secao, const QString& plano) {
    // For the two sections that belong to one plan, the comparison of two booleans does the
    // choice: administration with F is true == true and passes, treasury with F is false == true
    // and fails, treasury with P is false == false and passes.
    return secao == Secao4::Despesa || (secao == Secao4::Administracao) == (plano == u"F");
}

// The names must match those in linhas4 letter for letter, since they form the key under which the
// row is looked up.
QString nomeSecao(Secao4 s) {
    return s == Secao4::Despesa         ? QStringLiteral("DESPESA")
           : s == Secao4::Administracao ? QStringLiteral("DESP_ADM")
                                        : QStringLiteral("DESP_PREV_TES");
}

// Shared by the commitment and the dotation queries, so both must return the columns under these
// aliases.
Orcamento4 orcamento(const dataset::Query& q) {
    return {texto(q.fieldByName(u"FONTE")), texto(q.fieldByName(u"FUNCIONAL")),
            texto(q.fieldByName(u"COMPLEMENTO")), texto(q.fieldByName(u"SUBFUNCAO")),
            inteiro(q.fieldByName(u"TIPO"))};
}

// The commitments of the budget lines any line can take (the union of the
// lines' budget terms), grouped by budget line and class, each commitment
// with its liquidations and payments up to `fim` read by its own index; the
// budget line's codes joined to the groups.
struct Empenhos4 {
    int ficha;
    // The first is the STN class or, without one, the commitment's own; the second is the STN
    // class alone. The scheme's expense is tested on the first and the other two sections on the
    // second.
    QString classe, classeStn;
    Orcamento4 orcamento;
    bool empenhou; // a commitment up to `fim`
    Exata empenhado, liquidado, pago;
};

// Runs once for each exercise, on its own connection and closing date. The WHERE clause is a wide
// filter that knows no plan, and daFonte makes the exact choice later. A source, subfunction or
// complement added to daFonte must be let through here too, or its rows never reach it.
std::vector<Empenhos4> empenhos(dataset::Connection& c, const QDate& fim) {
    // The commitment's date is tested inside CASE and not in WHERE, so a commitment dated after
    // :FIM still brings its group, with a count of 0 and a null amount. Adding 0 to the
    // liquidation and payment dates makes them expressions, which keeps an index on the date from
    // being chosen over the one on the commitment.
    auto q = abre(
        c,
        QStringLiteral(
            "SELECT B.FICHA, B.CLASSE, B.CLASSE_STN, D.FONTE_STN AS FONTE, D.CFPRO AS FUNCIONAL, "
            "D.COMPFR_STN AS COMPLEMENTO, D.SUBFUNCAO, T.TIPO, B.EMPENHOS, B.EMPENHADO, B.LIQUIDADO, B.PAGO "
            "FROM (SELECT Y.FICHA, Y.CLASSE, Y.CLASSE_STN, COUNT(CASE WHEN Y.DATAE <= :FIM THEN 1 END) AS "
            "EMPENHOS, SUM(CASE WHEN Y.DATAE <= :FIM THEN Y.VADEM END) AS EMPENHADO, SUM(Y.LIQUIDADO) AS "
            "LIQUIDADO, SUM(Y.PAGO) AS PAGO FROM (SELECT D.FICHA, COALESCE(Y.CATEC_STN, Y.CATEC) AS CLASSE, "
            "Y.CATEC_STN AS CLASSE_STN, Y.DATAE, Y.VADEM, (SELECT SUM(V.VADEM) FROM VIEWLIQ V WHERE V.PKEMP "
            "= "
            "Y.PKEMP AND V.DATAE + 0 <= :FIM) AS LIQUIDADO, (SELECT SUM(V.VALOR) FROM RATEIO_PAGAMENTO V "
            "WHERE V.PKEMP = Y.PKEMP AND V.DTLAN + 0 <= :FIM) AS PAGO FROM DESDIS D INNER JOIN TABEMPRESA T "
            "ON T.EMPRESA = D.EMPRESA INNER JOIN DESPES Y ON Y.FICHA = D.FICHA WHERE D.EXTRA = 'N' AND "
            "(D.FONTE_STN LIKE '_.800%' OR D.FONTE_STN LIKE '_.801%' OR D.FONTE_STN LIKE '_.802%' OR "
            "(D.FONTE_STN NOT LIKE '_.800%' AND D.FONTE_STN NOT LIKE '_.801%' AND D.FONTE_STN NOT LIKE "
            "'_.803%' AND D.CFPRO LIKE '__.272%' AND (D.COMPFR_STN LIKE '1111%' OR D.COMPFR_STN LIKE '1121%' "
            "OR D.COMPFR_STN LIKE '2111%' OR D.COMPFR_STN LIKE '2121%')) OR ((T.TIPO = 8 OR D.SUBFUNCAO = "
            "'274') AND D.FONTE_STN NOT LIKE '_.800%' AND D.FONTE_STN NOT LIKE '_.801%' AND D.FONTE_STN NOT "
            "LIKE '_.802%' AND D.FONTE_STN NOT LIKE '_.803%'))) Y GROUP BY 1, 2, 3) B INNER JOIN DESDIS D ON "
            "D.FICHA = B.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA"),
        {{QStringLiteral("FIM"), fim}});
    std::vector<Empenhos4> r;
    for (q->first(); !q->eof(); q->next()) {
        Empenhos4 e{q->fieldByName(u"FICHA").asInteger(),
                    texto(q->fieldByName(u"CLASSE")),
                    texto(q->fieldByName(u"CLASSE_STN")),
                    orcamento(*q),
                    q->fieldByName(u"EMPENHOS").asInteger() > 0,
                    {},
                    {},
                    {}};
        e.empenhado.soma(q->fieldByName(u"EMPENHADO"));
        e.liquidado.soma(q->fieldByName(u"LIQUIDADO"));
        e.pago.soma(q->fieldByName(u"PAGO"));
        r.push_back(e);
    }
    return r;
}

// somaEmpenhos fills the last three; the two dotations stay at zero until pisoRreo4 adds them from
// the budget and the split table.
struct FigurasDespesa4 {
    Exata dotInicial, dotAtual, empenhado, liquidado, pago;
};

// A line's commitments: those of its classes on its budget lines. The
// liquidations and payments count on a budget line where the line has a
// commitment up to `fim`.
FigurasDespesa4 somaEmpenhos(const std::vector<Empenhos4>& grupos, const LinhaDespesa4& l,
                             const QString& plano, bool anterior) {
    // An empty classeAnterior means the classes did not change, so the line's current ones serve
    // for the previous exercise as well.
    const Condicao4& classe = anterior && !l.classeAnterior.isEmpty() ? l.classeAnterior : l.classe;
    // Two passes are needed because a budget line is spread over several groups, one per class. A
    // group with only liquidations may come before the group that holds the commitment, so the set
    // must be complete before anything is added.
    std::vector<const Empenhos4*> daLinha;
    std::set<int> comEmpenho;
    for (const Empenhos4& g : grupos) {
        if (!vale(classe, l.secao == Secao4::Despesa ? g.classe : g.classeStn) ||
            !daFonte(l.secao, plano, g.orcamento))
            continue;
        daLinha.push_back(&g);
        if (g.empenhou)
            comEmpenho.insert(g.ficha);
    }
    FigurasDespesa4 f;
    for (const Empenhos4* g : daLinha) {
        // No test is needed here, as a group without a commitment up to the date has a null sum
        // and adds nothing.
        f.empenhado += g->empenhado;
        if (comEmpenho.count(g->ficha)) {
            f.liquidado += g->liquidado;
            f.pago += g->pago;
        }
    }
    return f;
}

// Every budget line of the budget grouped by the columns the lines test,
// its dotation and its changes up to `fim`; the changes of a line without
// dotation do not count.
struct Dotacoes4 {
    // The extra-budget mark is kept as a grouping column and not filtered in the query, because
    // the report's lines ask for N while the reserve takes any mark.
    QString classe, funcao, extra;
    Orcamento4 orcamento;
    Exata dotacao, alteracao;
};

// The changes are summed by budget line before the join, so a line with several changes does not
// have its dotation counted several times. The query has no source filter, since the reserve is
// taken from the same groups.
std::vector<Dotacoes4> dotacoes(dataset::Connection& c, const QDate& fim) {
    auto q =
        abre(c,
             QStringLiteral(
                 "SELECT COALESCE(D.CATEC_STN, D.CATEC) AS CLASSE, D.FUNCAO, D.EXTRA, D.FONTE_STN AS FONTE, "
                 "D.CFPRO AS FUNCIONAL, D.COMPFR_STN AS COMPLEMENTO, D.SUBFUNCAO, T.TIPO, SUM(D.DOTAC) AS "
                 "DOTACAO, SUM(CASE WHEN D.DOTAC IS NOT NULL THEN Z.VALOR END) AS ALTERACAO FROM DESDIS D "
                 "INNER JOIN TABEMPRESA T ON T.EMPRESA = D.EMPRESA LEFT JOIN (SELECT FICHA, SUM(VALOR) AS "
                 "VALOR FROM DESALD WHERE DTLAN + 0 <= :FIM GROUP BY FICHA) Z ON Z.FICHA = D.FICHA GROUP BY "
                 "1, 2, 3, 4, 5, 6, 7, 8"),
             {{QStringLiteral("FIM"), fim}});
    std::vector<Dotacoes4> r;
    for (q->first(); !q->eof(); q->next()) {
        Dotacoes4 d{texto(q->fieldByName(u"CLASSE")),
                    texto(q->fieldByName(u"FUNCAO")),
                    texto(q->fieldByName(u"EXTRA")),
                    orcamento(*q),
                    {},
                    {}};
        d.dotacao.soma(q->fieldByName(u"DOTACAO"));
        d.alteracao.soma(q->fieldByName(u"ALTERACAO"));
        r.push_back(d);
    }
    return r;
}

// The split table by class, detail item and plan: the initial dotation and
// the dotation with the changes of every bimester up to the period's.
struct Auxiliar4 {
    // `classe` falls back to the category when there is no detail item, while `desdobro` is the
    // detail item alone. The scheme's lines test the first and the administration's the second.
    QString classe, desdobro, plano;
    Exata inicial, atual;
};

// The list of changes is built as text inside the sum: for the second bimester the column reads
// DOT_INICIAL + DOT_ALTER_1 + DOT_ALTER_2. The caller passes 1 to 6.
std::vector<Auxiliar4> auxiliar(dataset::Connection& c, int bimestre) {
    QString alteracoes;
    for (int b = 1; b <= bimestre; ++b)
        alteracoes += QStringLiteral(" + DOT_ALTER_%1").arg(b);
    auto q =
        abre(c,
             QStringLiteral("SELECT COALESCE(CATEC_DESDOBRO, CATEC) AS CLASSE, CATEC_DESDOBRO, TIPO_PLANO, "
                            "SUM(DOT_INICIAL) AS INICIAL, SUM(DOT_INICIAL%1) AS ATUAL FROM "
                            "ANEXO_RREO_04_AUXILIAR GROUP BY 1, 2, 3")
                 .arg(alteracoes),
             {});
    std::vector<Auxiliar4> r;
    for (q->first(); !q->eof(); q->next()) {
        Auxiliar4 a{texto(q->fieldByName(u"CLASSE")),
                    texto(q->fieldByName(u"CATEC_DESDOBRO")),
                    texto(q->fieldByName(u"TIPO_PLANO")),
                    {},
                    {}};
        a.inicial.soma(q->fieldByName(u"INICIAL"));
        a.atual.soma(q->fieldByName(u"ATUAL"));
        r.push_back(a);
    }
    return r;
}

// ---------------------------------------------------------------------------
// Revenue: the entries, and the deduction entries A with the entry C each
// deducts; each with its forecast, its changes (where it has a forecast)
// and its collections up to `fim`.

struct Receitas4 {
    QString codre, fonte;
    int tipo;
    QString codreDeduzida, fonteDeduzida; // a deduction's entry C
    Exata previsto, alterado, arrecadado;
};

// Reads either query into the same structure. The flag guards the columns of the deducted entry,
// which the query of plain entries does not select. Rows are appended, so what `r` already holds
// is kept.
void leReceitas(std::unique_ptr<dataset::Query> q, bool deducao, std::vector<Receitas4>& r) {
    for (q->first(); !q->eof(); q->next()) {
        Receitas4 g{texto(q->fieldByName(u"CODRE")),
                    texto(q->fieldByName(u"FONTE")),
                    inteiro(q->fieldByName(u"TIPO")),
                    deducao ? texto(q->fieldByName(u"CODRE_C")) : QString(),
                    deducao ? texto(q->fieldByName(u"FONTE_C")) : QString(),
                    {},
                    {},
                    {}};
        g.previsto.soma(q->fieldByName(u"PREVISTO"));
        g.alterado.soma(q->fieldByName(u"ALTERADO"));
        g.arrecadado.soma(q->fieldByName(u"ARRECADADO"));
        r.push_back(g);
    }
}

// Returns the entries first and the deductions second, and somaReceitas relies on that order. Only
// the collections are limited by :FIM; the changes are summed whole. The deduction query groups
// its pairs before it joins changes and collections, otherwise a pair with two deduction rows
// would count them twice.
std::pair<std::vector<Receitas4>, std::vector<Receitas4>> receitas(dataset::Connection& c, const QDate& fim) {
    const QVariantMap p = {{QStringLiteral("FIM"), fim}};
    std::vector<Receitas4> entradas, deducoes;
    leReceitas(
        abre(c,
             QStringLiteral(
                 "SELECT A.CODRE, A.FONTE_STN AS FONTE, T.TIPO, SUM(A.TOTOR) AS PREVISTO, SUM(CASE WHEN "
                 "A.TOTOR IS NOT NULL THEN Z.VALOR END) AS ALTERADO, SUM(R.VAREC) AS ARRECADADO FROM "
                 "RECDIS A INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA LEFT JOIN (SELECT FICHA, "
                 "SUM(VALOR) AS VALOR FROM RECALP GROUP BY FICHA) Z ON Z.FICHA = A.FICHA LEFT JOIN "
                 "(SELECT FICHA, SUM(VAREC) AS VAREC FROM RECEIT WHERE DTLAN + 0 <= :FIM GROUP BY FICHA) "
                 "R ON R.FICHA = A.FICHA WHERE A.EXTRA = 'N' GROUP BY 1, 2, 3"),
             p),
        false, entradas);
    // A pair's forecast sums its deduction rows; its changes and collections
    // are the pair's own.
    leReceitas(
        abre(
            c,
            QStringLiteral(
                "SELECT A.CODRE, A.FONTE_STN AS FONTE, T.TIPO, C.CODRE AS CODRE_C, C.FONTE_STN AS FONTE_C, "
                "SUM(P.VALOR) AS PREVISTO, SUM(CASE WHEN P.VALOR IS NOT NULL THEN Z.VALOR END) AS ALTERADO, "
                "SUM(R.VAREC) AS ARRECADADO FROM (SELECT A.FICHA, B.FICHA AS DEDUZ, SUM(B.VALOR) AS VALOR "
                "FROM "
                "RECDIS A INNER JOIN RECORC_DEDUCOES B ON B.CODRE_REF = A.CODRE WHERE A.EXTRA = 'N' GROUP BY "
                "1, 2) P INNER JOIN RECDIS A ON A.FICHA = P.FICHA INNER JOIN TABEMPRESA T ON T.EMPRESA = "
                "A.EMPRESA INNER JOIN RECDIS C ON C.FICHA = P.DEDUZ LEFT JOIN (SELECT FICHA, FICHA_DEDUZ, "
                "SUM(VALOR) AS VALOR FROM RECALP GROUP BY 1, 2) Z ON Z.FICHA = P.FICHA AND Z.FICHA_DEDUZ = "
                "P.DEDUZ LEFT JOIN (SELECT FICHA, FICHADEDUZ, SUM(VAREC) AS VAREC FROM RECEIT WHERE DTLAN + "
                "0 "
                "<= :FIM GROUP BY 1, 2) R ON R.FICHA = P.FICHA AND R.FICHADEDUZ = P.DEDUZ GROUP BY 1, 2, 3, "
                "4, "
                "5"),
            p),
        true, deducoes);
    return {entradas, deducoes};
}

// A revenue line: which entries and which deductions it takes, by plan.
struct LinhaReceita4 {
    QString secao;
    int codigo;
    // The predicates outlive the function that builds them, so the lambdas capture by value. Both
    // receive the plan, because one entry of the table serves P and F.
    std::function<bool(const QString&plano, const Receitas4&)> entrada, deducao;
};

std::vector<LinhaReceita4> linhasReceita4() {
    struct Codigos {
        int codigo;
        QStringList inclui, exclui, excluiF;
    };
    const QStringList exclui18P = {"1999.01", "1999.03", "7999.01", "7999.03"};
    const QList<Codigos> codigos = {
        {3, {"1215.01.1", "1215.01.4", "1215.03", "7215.01.1", "7215.01.4", "7215.03"}, {}, {}},
        {4, {"1215.01.2", "1215.01.5", "7215.01.2", "7215.01.5"}, {}, {}},
        {5, {"1215.01.3", "1215.01.6", "7215.01.3", "7215.01.6"}, {}, {}},
        {7, {"1215.02.1", "1215.02.2", "1215.51.1", "7215.02.1", "7215.02.2", "7215.51.1"}, {}, {}},
        {8, {"1215.50.1", "1215.50.3", "1215.51.2", "7215.50.1", "7215.50.3", "7215.51.2"}, {}, {}},
        {9, {"1215.50.2", "1215.50.4", "1215.51.3", "7215.50.2", "7215.50.4", "7215.51.3"}, {}, {}},
        {11, {"131", "731"}, {}, {}},
        {12, {"132", "732"}, {}, {}},
        {13, {"13", "73"}, {"131", "731", "132", "732"}, {"131", "731", "132", "732"}},
        {14, {"16", "76"}, {}, {}},
        {16, {"1999.03", "7999.03"}, {}, {}},
        {17, {"1999.01", "7999.01"}, {}, {}},
        {18, {"19", "79", "1219.50.9", "7219.50.9"}, exclui18P, {"1999.03", "7999.03"}},
        {20, {"22", "82"}, {}, {}},
        {21, {"23", "83"}, {}, {}},
        {22, {"2"}, {"22", "23", "82", "83"}, {"22", "23", "82", "83"}},
    };
    const auto fontePlano = [](const QString& plano, const QString& fonte) {
        return como(fonte, plano == u"F" ? QStringLiteral("_.801%") : QStringLiteral("_.800%"));
    };
    std::vector<LinhaReceita4> r;
    for (const Codigos& k : codigos) {
        // Takes a copy of the table entry, which is gone once this function returns. The plan
        // picks which of the two exclusion lists applies.
        const auto daLinha = [k](const QString& plano, const QString& codre) {
            return Prefixos4{k.inclui, plano == u"F" ? k.excluiF : k.exclui}(codre);
        };
        r.push_back({QStringLiteral("RECEITA"), k.codigo,
                     [=](const QString& plano, const Receitas4& g) {
                         return daLinha(plano, g.codre) && fontePlano(plano, g.fonte);
                     },
                     [=](const QString& plano, const Receitas4& g) {
                         // The deduction record must have a code in 9. The deducted entry's code
                         // then chooses the line, but the source tested is the deduction's own,
                         // unlike in the treasury's lines below.
                         return como(g.codre, QStringLiteral("9%")) && daLinha(plano, g.codreDeduzida) &&
                                fontePlano(plano, g.fonte);
                     }});
    }
    const Prefixos4 corrente = {{"1", "7"}};
    // The plan is ignored because only plan F has this row; the caller skips the line for P.
    r.push_back({QStringLiteral("REC_ADM"), 1,
                 [=](const QString&, const Receitas4& g) {
                     return corrente(g.codre) && como(g.fonte, QStringLiteral("_.802%"));
                 },
                 [=](const QString&, const Receitas4& g) {
                     return como(g.codre, QStringLiteral("9%")) && corrente(g.codreDeduzida) &&
                            como(g.fonte, QStringLiteral("_.802%"));
                 }});
    // The treasury's: the contributions' codes, or anything else of the
    // pension entity, from resources outside the scheme's. A deduction
    // tests the resource of the entry it deducts.
    const QStringList tesouro = {"1219.50.1", "1219.50.9", "7219.50.1", "7219.50.9"};
    // An empty inclusion list takes every non-null source, so this reads as "has a source, and not
    // one of the four".
    const Prefixos4 semRpps = {{}, kRpps4};
    const auto contribuicao = [=](const QString& codre, const QString& fonte) {
        return Prefixos4{tesouro}(codre) && semRpps(fonte);
    };
    // The codes that the contributions line includes are the ones excluded here, so no entry can
    // be in both lines.
    const auto demais = [=](int tipo, const QString& codre, const QString& fonte) {
        return tipo == 8 && Prefixos4{{}, tesouro}(codre) && semRpps(fonte);
    };
    r.push_back({QStringLiteral("REC_PREV_TES"), 1,
                 [=](const QString&, const Receitas4& g) { return contribuicao(g.codre, g.fonte); },
                 [=](const QString&, const Receitas4& g) {
                     return como(g.codre, QStringLiteral("9%")) &&
                            contribuicao(g.codreDeduzida, g.fonteDeduzida);
                 }});
    r.push_back({QStringLiteral("REC_PREV_TES"), 2,
                 [=](const QString&, const Receitas4& g) { return demais(g.tipo, g.codre, g.fonte); },
                 [=](const QString&, const Receitas4& g) {
                     return como(g.codre, QStringLiteral("9%")) &&
                            demais(g.tipo, g.codreDeduzida, g.fonteDeduzida);
                 }});
    return r;
}

struct FigurasReceita4 {
    Exata previsto, atualizado, arrecadado;
};

// Deductions are added with the sign they are read with; nothing is negated here. For a forecast
// of 100.00 and changes of 20.00, `previsto` gains 100.00 and `atualizado` 120.00.
FigurasReceita4 somaReceitas(const std::pair<std::vector<Receitas4>, std::vector<Receitas4>>& grupos,
                             const LinhaReceita4& l, const QString& plano) {
    FigurasReceita4 f;
    const auto soma = [&](const Receitas4& g) {
        f.previsto += g.previsto;
        f.atualizado += g.previsto;
        f.atualizado += g.alterado;
        f.arrecadado += g.arrecadado;
    };
    for (const Receitas4& g : grupos.first)
        if (l.entrada(plano, g))
            soma(g);
    for (const Receitas4& g : grupos.second)
        if (l.deducao(plano, g))
            soma(g);
    return f;
}

// ---------------------------------------------------------------------------
// The ledger: the movements of the lines' accounts up to a date, by
// account, resource and kind of entry, debit less credit.

struct LinhaRazao4 {
    QString secao;
    int codigo;
    QString plano;
    QStringList contas;
    // Empty means that the source is not tested at all, so movements without a source count too.
    QStringList fontes = {};
    bool aporte = false; // contributions: credit less debit, entry kinds up to 32 but 34
};

// Accounts are prefixes, and one account may serve several lines: 1111130 is in three of them and
// only the source, 800, 801 or 802, tells them apart. Dropping the source from such a line would
// count the other plans' balances in it.
std::vector<LinhaRazao4> linhasRazao4() {
    const QStringList investimentosP = {"1144101", "1144102", "1144103", "1144104", "1144105",
                                        "1144106", "1144107", "1144199", "1149105", "1149107",
                                        "1213108", "1223101", "1223102", "1223105", "1229103"};
    const QStringList investimentosF = {"1144111", "1144112", "1144113", "1144114", "1144115", "1144116",
                                        "1144117", "1149106", "1149108", "1223103", "1223104", "1229105"};
    const QStringList outrosP = {"112410701", "112410702", "112410703", "112410704", "1124207",   "1124307",
                                 "1124407",   "1124507",   "112910701", "1129207",   "1129307",   "1129407",
                                 "1129507",   "113610101", "113610201", "1136199",   "121110303", "1211106",
                                 "1211206",   "1211306",   "1211406",   "1211506",   "121140305", "121140306",
                                 "121140307", "121140308", "121150305", "121150306", "121150307", "121150308",
                                 "112910703", "113620101", "113620102", "113620201", "113620202", "1136204",
                                 "1136205",   "1136206",   "1136299",   "11363",     "11364",     "11365",
                                 "121110304", "121110309", "121110310", "121119906", "1211208"};
    const QStringList outrosF = {"112410705", "112410706", "112410707", "112410708", "112910702", "121140311",
                                 "121140312", "121140313", "121140314", "112910704", "113620103", "113620104",
                                 "113620203", "113620204", "121110305", "121110306", "121110311", "121110312",
                                 "121119907", "121120606", "121120607", "121120608", "121120609", "121120610",
                                 "121120696", "121120697", "113610102", "113610202"};
    const QString p = QStringLiteral("P"), f = QStringLiteral("F"), a = QStringLiteral("APORTE"),
                  d = QStringLiteral("DIREITO_RPPS"), m = QStringLiteral("DIREITO_ADM");
    return {
        {a, 1, p, {"451320205"}, {}, true},
        {a, 2, p, {"451320202"}, {}, true},
        {a, 3, p, {"451320206", "451320299", "451329900"}, {}, true},
        {a, 4, p, {"451320201"}, {}, true},
        {a, 1, f, {"451320101", "451320199"}, {}, true},
        {a, 2, f, {"451320102"}, {}, true},
        {d, 1, p, {"111110603", "1111153", "1111130"}, {"_.800"}},
        {d, 2, p, investimentosP},
        {d, 3, p, outrosP},
        {d, 1, f, {"111110602", "1111151", "1111130"}, {"_.801"}},
        {d, 2, f, investimentosF},
        {d, 3, f, outrosF},
        {m, 1, f, {"111110604", "1111130", "1111152"}, {"_.802"}},
        {m, 2, f, {"1144130", "1149109"}},
        {m,
         3,
         f,
         {"112410701", "112410702", "112410703", "112410704", "1124207", "1124307", "1124407", "1124507",
          "1136", "121110303", "1211206"},
         {"_.802"}},
    };
}

// One group serves every line that names its account, and somaRazao applies the source and
// entry-kind tests that the query leaves out.
struct Razao4 {
    QString conta, fonte, ie;
    Exata saldo; // debit less credit
};

// One read of the ledger for every line's accounts (their index serves
// them; the date is tested on the rows).
std::vector<Razao4> razao(dataset::Connection& c, const QDate& ate) {
    // Accounts repeated between lines are asked for once, which keeps the OR list of the query
    // short.
    QStringList contas;
    for (const LinhaRazao4& l : linhasRazao4())
        for (const QString& conta : l.contas)
            if (!contas.contains(conta))
                contas << conta;
    // Only %1 is replaced, and the last percent sign stays as the LIKE wildcard: 1111130 gives
    // C.BALCO LIKE '1111130%'. The text put into the query comes only from the constants of
    // linhasRazao4.
    QStringList filtro;
    for (const QString& conta : contas)
        filtro << QStringLiteral("C.BALCO LIKE '%1%'").arg(conta);
    auto q =
        abre(c,
             QStringLiteral("SELECT C.BALCO, C.FONTE_STN, C.IE, SUM(C.DEBIT - C.CREDI) AS SALDO FROM "
                            "CONDIA_OXB C INNER JOIN TABEMPRESA T ON T.EMPRESA = C.UG + 0 WHERE (%1) AND "
                            "C.DATAE + 0 <= :ATE GROUP BY 1, 2, 3")
                 .arg(filtro.join(QStringLiteral(" OR "))),
             {{QStringLiteral("ATE"), ate}});
    std::vector<Razao4> r;
    for (q->first(); !q->eof(); q->next()) {
        Razao4 g{texto(q->fieldByName(u"BALCO")),
                 texto(q->fieldByName(u"FONTE_STN")),
                 texto(q->fieldByName(u"IE")),
                 {}};
        g.saldo.soma(q->fieldByName(u"SALDO"));
        r.push_back(g);
    }
    return r;
}

Exata somaRazao(const std::vector<Razao4>& grupos, const LinhaRazao4& l) {
    Exata s;
    for (const Razao4& g : grupos) {
        // The accounts are tested again because the query returns the groups of all the lines
        // together. A group is added once per line, however many of its prefixes match.
        if (!algum(g.conta, l.contas) || (!l.fontes.isEmpty() && !algum(g.fonte, l.fontes)))
            continue;
        if (l.aporte) {
            bool numero = false;
            // Text that is empty or not a number fails the conversion, and the movement is then
            // left out of the contributions.
            const int ie = g.ie.trimmed().toInt(&numero);
            if (!numero || ie > 32 || g.ie == u"34")
                continue;
        }
        s += g.saldo;
    }
    // The groups hold debit less credit, so subtracting the sum from zero turns it round: a
    // balance of -150.00 is returned as 150.00.
    if (l.aporte) {
        Exata credito;
        credito -= s;
        return credito;
    }
    return s;
}

} // namespace

// The steps depend on their order. All rows are created at 0, then expense, reserve, revenue and
// ledger write their own rows, then the formulas add these up, and last the results subtract the
// totals. A line filled after the formulas would be missing from its totals.
Linhas pisoRreo4(dataset::Connection& c, dataset::Connection& anterior, const QDate& fim, int divisor) {
    // Goes through the first day of the month to reach its last day, so leap years cause no
    // trouble: 29 February 2024 gives 1 February 2023, then 1 March, then 28 February 2023.
    const QDate fimAnterior = QDate(fim.year() - 1, fim.month(), 1).addMonths(1).addDays(-1);
    const QDate saldoAnterior(fim.year() - 1, 12, 31);
    // Integer division pairs the months: January gives 2 / 2 = 1, February 3 / 2 = 1, March 4 / 2
    // = 2 and December 13 / 2 = 6.
    const int bimestre = (fim.month() + 1) / 2;
    const bool sexto = bimestre == 6;
    const QStringList planos = {QStringLiteral("P"), QStringLiteral("F")};

    // Every row of the layout, each stored column at 0 until a line fills it.
    Linhas r;
    // Builds the row's key, such as "RECEITA P 1". Every step finds its rows through it, so
    // section, plan and code must be spelled alike in all the tables.
    const auto nome = [](const QString& secao, const QString& plano, int codigo) {
        return QStringLiteral("%1 %2 %3").arg(secao, plano).arg(codigo);
    };
    for (const QString& plano : planos)
        for (const Linha4& l : linhas4()) {
            // A row of one plan only is skipped in the other: for a row of F while the plan is P,
            // the comparison is false != true.
            if (l.plano != Plano4::Ambos && (l.plano == Plano4::P) != (plano == u"P"))
                continue;
            const QString secao = QString::fromLatin1(l.secao);
            for (int codigo : l.codigos) {
                std::map<QString, double>& colunas = r[nome(secao, plano, codigo)];
                // The sums and results read these columns with at(), which throws for a missing
                // name, so a column they use has to be created here even if no line fills it.
                for (const char* coluna :
                     {"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA", "ACUMULADA_ANT", "DEMP_ACUMULADA",
                      "DEMP_ACUMULADA_ANT", "DLIQ_ACUMULADA", "DLIQ_ACUMULADA_ANT", "RP_NAO_PROCESSADO",
                      "RP_NAO_PROCESSADO_ANT"})
                    colunas[QString::fromLatin1(coluna)] = 0;
                if (ehDespesa(secao))
                    colunas[QStringLiteral("DPAG_ACUMULADA")] = 0;
            }
        }
    const auto x = [&](const Exata& s) { return fiscal::valorAnexo(s.valor(), divisor); };
    // Throws for an unknown row, where operator[] would quietly add one that the layout does not
    // have.
    const auto linha = [&](const QString& secao, const QString& plano,
                           int codigo) -> std::map<QString, double>& {
        const auto it = r.find(nome(secao, plano, codigo));
        if (it == r.end())
            throw std::logic_error("the RREO 4 floor has no row " + nome(secao, plano, codigo).toStdString());
        return it->second;
    };

    // Expense.
    const std::vector<Empenhos4> atuais = empenhos(c, fim), anteriores = empenhos(anterior, fimAnterior);
    // The budget and the split table are read for the current exercise alone, as the previous one
    // only supplies commitments and liquidations.
    const std::vector<Dotacoes4> orcamento = dotacoes(c, fim);
    const std::vector<Auxiliar4> divisao = auxiliar(c, bimestre);
    for (const QString& plano : planos)
        for (const LinhaDespesa4& l : linhasDespesa4()) {
            if (!daPlano(l.secao, plano))
                continue;
            FigurasDespesa4 f = somaEmpenhos(atuais, l, plano, false);
            if (!l.soAuxiliar)
                for (const Dotacoes4& d : orcamento)
                    if (d.extra == u"N" && vale(l.dotacao, d.classe) &&
                        daFonte(l.secao, plano, d.orcamento) && d.dotacao.somou()) {
                        // The updated dotation is the initial one plus the changes, so the initial
                        // amount goes into both figures.
                        f.dotInicial += d.dotacao;
                        f.dotAtual += d.dotacao;
                        f.dotAtual += d.alteracao;
                    }
            if (l.auxiliar) {
                // The split table marks the administration's rows with A, not with the plan the
                // line belongs to.
                const QString planoAuxiliar = l.secao == Secao4::Administracao ? QStringLiteral("A") : plano;
                for (const Auxiliar4& a : divisao)
                    if (a.plano == planoAuxiliar &&
                        vale(l.classe, l.secao == Secao4::Despesa ? a.classe : a.desdobro)) {
                        // Adds to what the budget table gave, if anything. For a line with
                        // soAuxiliar the figures are still zero at this point.
                        f.dotInicial += a.inicial;
                        f.dotAtual += a.atual;
                    }
            }
            const FigurasDespesa4 ant = somaEmpenhos(anteriores, l, plano, true);
            std::map<QString, double>& v = linha(nomeSecao(l.secao), plano, l.codigo);
            // Committed less liquidated, worked out on the exact sums before the division and
            // rounding: 1000.00 committed and 750.00 liquidated leave 250.00.
            Exata naoProcessado = f.empenhado, naoProcessadoAnt = ant.empenhado;
            naoProcessado -= f.liquidado;
            naoProcessadoAnt -= ant.liquidado;
            v[QStringLiteral("DOT_INICIAL")] = x(f.dotInicial);
            v[QStringLiteral("DOT_ATUAL")] = x(f.dotAtual);
            v[QStringLiteral("DEMP_ACUMULADA")] = x(f.empenhado);
            v[QStringLiteral("DLIQ_ACUMULADA")] = x(f.liquidado);
            v[QStringLiteral("DPAG_ACUMULADA")] = x(f.pago);
            v[QStringLiteral("DEMP_ACUMULADA_ANT")] = x(ant.empenhado);
            v[QStringLiteral("DLIQ_ACUMULADA_ANT")] = x(ant.liquidado);
            // Written only for a closing date in November or December; in the other bimesters both
            // columns keep the 0 they were created with.
            if (sexto) {
                v[QStringLiteral("RP_NAO_PROCESSADO")] = x(naoProcessado);
                v[QStringLiteral("RP_NAO_PROCESSADO_ANT")] = x(naoProcessadoAnt);
            }
        }
    // The budget reserve, whatever the line's extra-budget mark.
    {
        // Function and subfunction are compared whole and the class by prefix. Only the initial
        // dotation is taken, without its changes.
        Exata reserva;
        for (const Dotacoes4& d : orcamento)
            if (d.funcao == u"99" && d.orcamento.subfuncao == u"997" &&
                como(d.classe, QStringLiteral("9.9.99%")))
                reserva += d.dotacao;
        linha(QStringLiteral("RPPS_ORC"), QStringLiteral("P"), 2)[QStringLiteral("DOT_INICIAL")] = x(reserva);
    }

    // Revenue, and the forecast of the revenue collected before.
    const auto receitasAtuais = receitas(c, fim), receitasAnteriores = receitas(anterior, fimAnterior);
    for (const QString& plano : planos)
        for (const LinhaReceita4& l : linhasReceita4()) {
            const QString nomeLinha = nome(l.secao, plano, l.codigo);
            if (!r.count(nomeLinha))
                continue;
            const FigurasReceita4 f = somaReceitas(receitasAtuais, l, plano);
            std::map<QString, double>& v = r[nomeLinha];
            v[QStringLiteral("DOT_INICIAL")] = x(f.previsto);
            v[QStringLiteral("DOT_ATUAL")] = x(f.atualizado);
            v[QStringLiteral("ACUMULADA")] = x(f.arrecadado);
            v[QStringLiteral("ACUMULADA_ANT")] = x(somaReceitas(receitasAnteriores, l, plano).arrecadado);
        }
    {
        // Read from the current exercise's groups: the forecast of the entries in 999 and of the
        // deductions made from such entries. Changes and collections do not enter.
        Exata anterior999;
        for (const Receitas4& g : receitasAtuais.first)
            if (como(g.codre, QStringLiteral("999%")))
                anterior999 += g.previsto;
        for (const Receitas4& g : receitasAtuais.second)
            if (como(g.codreDeduzida, QStringLiteral("999%")))
                anterior999 += g.previsto;
        linha(QStringLiteral("RPPS_ANT"), QStringLiteral("P"), 1)[QStringLiteral("DOT_INICIAL")] =
            x(anterior999);
    }

    // The ledger: contributions up to `fim`, balances at `fim` and at the
    // previous exercise's close.
    const std::vector<Razao4> razaoAtual = razao(c, fim), razaoAnterior = razao(anterior, saldoAnterior);
    for (const LinhaRazao4& l : linhasRazao4()) {
        std::map<QString, double>& v = linha(l.secao, l.plano, l.codigo);
        v[QStringLiteral("ACUMULADA")] = x(somaRazao(razaoAtual, l));
        // For the contributions the column keeps its 0; only the balance lines compare with the
        // previous close.
        if (!l.aporte)
            v[QStringLiteral("ACUMULADA_ANT")] = x(somaRazao(razaoAnterior, l));
    }

    // The sums and results, over the rounded lines.
    static const QStringList colunasReceita = {"DOT_INICIAL", "DOT_ATUAL", "ACUMULADA", "ACUMULADA_ANT"};
    // These names must be among the columns created with the rows. The paid column is only in this
    // list because revenue rows do not have it.
    static const QStringList colunasDespesa = {
        "DOT_INICIAL",    "DOT_ATUAL",          "DEMP_ACUMULADA",    "DEMP_ACUMULADA_ANT",
        "DLIQ_ACUMULADA", "DLIQ_ACUMULADA_ANT", "RP_NAO_PROCESSADO", "RP_NAO_PROCESSADO_ANT",
        "DPAG_ACUMULADA"};
    for (const QString& plano : planos) {
        for (const Formula4& s : formulas4()) {
            const QString secao = QString::fromLatin1(s.secao);
            const auto alvo = r.find(nome(secao, plano, s.alvo));
            // Formulas of a section that the plan lacks, such as REC_ADM in P, have no target row
            // and are passed over.
            if (alvo == r.end())
                continue;
            const bool receita = ehReceita(secao);
            for (const QString& coluna : receita ? colunasReceita : colunasDespesa) {
                double total = 0;
                for (int termo : s.termos) {
                    const auto t = r.find(nome(secao, plano, std::abs(termo)));
                    if (t != r.end())
                        total += (termo < 0 ? -1 : 1) * t->second.at(coluna);
                }
                // The terms are doubles already rounded, so the total agrees with the lines shown.
                // Rounding again removes the binary residue, as when 0.1 + 0.2 gives
                // 0.30000000000000004, before a later formula uses this total.
                alvo->second[coluna] = Arredonda(total, 2);
            }
            // The forecast of the period is the state layout's; the sums
            // carry it as 0.
            if (receita)
                alvo->second[QStringLiteral("DOT_PREV")] = 0;
        }
        for (const Resultado4& p : kResultados4) {
            const auto rec = r.find(nome(QString::fromLatin1(p.receita), plano, p.total));
            const auto des = r.find(nome(QString::fromLatin1(p.despesa), plano, p.totalDespesa));
            const auto res = r.find(nome(QString::fromLatin1(p.despesa), plano, p.resultado));
            // Needs all three rows; the pair of the other plan finds none and is left out.
            if (rec == r.end() || des == r.end() || res == r.end())
                continue;
            const std::map<QString, double>& a = rec->second;
            const std::map<QString, double>& d = des->second;
            std::map<QString, double>& v = res->second;
            // Takes two column names because revenue has a single accumulated column, which is set
            // against three different ones of expense.
            const auto menos = [&](const char* ra, const char* de) {
                return Arredonda(a.at(QString::fromLatin1(ra)) - d.at(QString::fromLatin1(de)), 2);
            };
            v[QStringLiteral("DOT_INICIAL")] = menos("DOT_INICIAL", "DOT_INICIAL");
            v[QStringLiteral("DOT_ATUAL")] = menos("DOT_ATUAL", "DOT_ATUAL");
            // The same revenue is compared with each stage of expense. With 500.00 collected,
            // 420.00 committed, 400.00 liquidated and 380.00 paid, the results are 80.00, 100.00
            // and 120.00.
            v[QStringLiteral("DEMP_ACUMULADA")] = menos("ACUMULADA", "DEMP_ACUMULADA");
            v[QStringLiteral("DEMP_ACUMULADA_ANT")] = menos("ACUMULADA_ANT", "DEMP_ACUMULADA_ANT");
            v[QStringLiteral("DLIQ_ACUMULADA")] = menos("ACUMULADA", "DLIQ_ACUMULADA");
            v[QStringLiteral("DLIQ_ACUMULADA_ANT")] = menos("ACUMULADA_ANT", "DLIQ_ACUMULADA_ANT");
            v[QStringLiteral("DPAG_ACUMULADA")] = menos("ACUMULADA", "DPAG_ACUMULADA");
            v[QStringLiteral("RP_NAO_PROCESSADO")] = 0;
            v[QStringLiteral("RP_NAO_PROCESSADO_ANT")] = 0;
        }
    }
    return r;
}

} // namespace zuvera::bench
