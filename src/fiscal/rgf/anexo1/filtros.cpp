/*
 * Builds the SQL text that picks expense rows by element code, source, complement code and entity
 * type, for numbered filters. Small helpers turn lists of code prefixes into LIKE conditions and
 * join them, and the yearly tables combine these into a current and a previous condition per
 * filter number. filtrosComuns takes the table of the year, chooses the pass and hands its
 * condition to avalia, which settles it for the run's power and entity type. The tables are built
 * once, on first use, and shared by later calls, so they hold nothing of a run: whatever depends
 * on the run is decided in avalia.
 */
#include "fiscal/layout_years.h"
#include "fiscal/rgf/anexo1/monta_anexo_rgf1.h"
#include "fiscal/rgf/anexo1/regras.h"

#include <map>

// The shared expense conditions of 2020 to 2025, by filter number: the
// conditions of 2020 and the changes of each later year, one for the pass
// over the current exercise and one for the previous exercise's.
namespace zuvera::fiscal::rgf {

namespace regras {

namespace {

QString like(const char* campo, const QString& p, bool negado = false) {
    return QStringLiteral("%1 %2 '%3%'")
        .arg(QLatin1String(campo), negado ? QStringLiteral("NOT LIKE") : QStringLiteral("LIKE"), p);
}

// Keeps the order and the length of the list; the OR and AND builders below join what it returns.
QStringList cada(const QStringList& lista, const std::function<QString(const QString&)>& f) {
    QStringList r;
    for (const QString& p : lista)
        r.append(f(p));
    return r;
}

QStringList lista(std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens)
        r.append(QString::fromLatin1(i));
    return r;
}

} // namespace

// The STN code of the row decides, and its own code counts only where the STN code is null.
QString elemento(const QString& p) {
    return like("COALESCE(B.CATEC_STN, B.CATEC)", p);
}

QString elementos(const QStringList& l) {
    return ou(cada(l, elemento));
}

// Where both codes are null, the comparison is null too, so the row meets neither this condition
// nor elemento.
QString naoElemento(const QString& p) {
    return like("COALESCE(B.CATEC_STN, B.CATEC)", p, true);
}

// Joined with AND, unlike elementos: a row must miss every prefix in the list, while elementos
// needs just one match.
QString naoElementos(const QStringList& l) {
    return e(cada(l, naoElemento));
}

// Looks at the row's own code even where an STN code is present, unlike elemento.
QString elementoProprio(const QString& p) {
    return like("B.CATEC", p);
}

QString fontes(const QStringList& l) {
    return ou(cada(l, [](const QString& f) { return like("C.FONTE_STN", f); }));
}

// A row with a null C.FONTE_STN fails this as well as fontes, because NOT LIKE on null is not true
// in SQL.
QString naoFontes(const QStringList& l) {
    return e(cada(l, [](const QString& f) { return like("C.FONTE_STN", f, true); }));
}

QString complementos(const QStringList& l) {
    return ou(cada(l, [](const QString& k) { return like("C.COMPFR_STN", k); }));
}

// Takes one number or a comma-separated list as text: "8" gives "= 8" and "1,8" gives "in (1,8)".
QString tipoEntidade(const QString& n) {
    const QString op = n.contains(u',') ? QStringLiteral("in (%1)").arg(n) : QStringLiteral("= %1").arg(n);
    return QStringLiteral("C.EMPRESA IN (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO %1)").arg(op);
}

QString naoTipos28() {
    return QStringLiteral("C.EMPRESA NOT IN (select Z.EMPRESA from TABEMPRESA Z where Z.TIPO IN (2,8))");
}

// Each part gets its own parentheses but the whole gets none: a and b give "(a) AND (b)". Nesting
// in another e or ou of two or more parts is therefore sound, but a caller that joins the result
// to other SQL by hand must wrap it. A single part comes back unchanged, and the list must not be
// empty, as that would give "()".
QString e(const QStringList& partes) {
    if (partes.size() == 1)
        return partes.first();
    return u'(' + partes.join(QStringLiteral(") AND (")) + u')';
}

// Follows the same parenthesis rules as e. They matter more here, since a bare OR next to an AND
// would change which rows are picked.
QString ou(const QStringList& partes) {
    if (partes.size() == 1)
        return partes.first();
    return u'(' + partes.join(QStringLiteral(") OR (")) + u')';
}

// These complement codes go with the executive's side of the conditions below, and those of compL
// with the legislative's; the consolidated run of filter 11 can take both.
QString compA() {
    return complementos(lista({"1111", "2111", "1151", "2151"}));
}

QString compL() {
    return complementos(lista({"1121", "2121"}));
}

const QStringList& VENC() {
    static const QStringList l =
        lista({"3.1.20",       "3.1.22",       "3.1.31",       "3.1.32",       "3.1.35",       "3.1.36",
               "3.1.40",       "3.1.41",       "3.1.42",       "3.1.45",       "3.1.46",       "3.1.50",
               "3.1.60",       "3.1.67",       "3.1.71",       "3.1.72",       "3.1.73",       "3.1.74",
               "3.1.75",       "3.1.76",       "3.1.93",       "3.1.94",       "3.1.99",       "3.1.__.04",
               "3.1.__.11",    "3.1.90.12",    "3.1.__.16",    "3.1.90.17",    "3.1.__.41",    "3.1.__.67",
               "3.1.90.91.01", "3.1.90.91.02", "3.1.90.91.08", "3.1.90.91.11", "3.1.90.91.14", "3.1.90.91.17",
               "3.1.90.91.20", "3.1.90.91.25", "3.1.90.91.26", "3.1.90.91.27", "3.1.90.91.97", "3.1.90.91.99",
               "3.1.90.92.04", "3.1.90.92.11", "3.1.90.92.12", "3.1.90.92.16", "3.1.90.92.17", "3.1.90.92.91",
               "3.1.90.92.94", "3.1.90.92.96", "3.1.90.92.98", "3.1.90.92.99", "3.1.90.94.01", "3.1.90.94.02",
               "3.1.90.94.14", "3.1.90.94.15", "3.1.90.94.98", "3.1.90.94.99", "3.1.__.96",    "3.1.__.99",
               "3.1.91.91.99", "3.1.91.92.04", "3.1.91.92.91", "3.1.91.92.96", "3.1.91.92.98", "3.1.91.92.99",
               "3.1.91.94.98", "3.1.91.94.99", "3.1.95.91",    "3.1.95.92",    "3.1.95.94",    "3.1.96.91",
               "3.1.96.92",    "3.1.96.94"});
    return l;
}

const QStringList& OBRIG() {
    static const QStringList l =
        lista({"3.1.__.07", "3.1.__.13", "3.1.90.92.07", "3.1.90.92.13", "3.1.91.91.51", "3.1.91.91.52",
               "3.1.91.91.53", "3.1.91.91.54", "3.1.91.92.13", "3.1.91.94.51", "3.1.91.92.05", "3.1.91.92.06",
               "3.1.91.92.07", "3.1.91.92.08", "3.1.91.92.09", "3.1.91.92.10", "3.1.91.92.11", "3.1.91.92.12",
               "3.1.91.92.51"});
    return l;
}

const QStringList& BENEF() {
    static const QStringList l = lista(
        {"3.1.90.05.01", "3.1.90.05.03", "3.1.90.04.04", "3.1.90.05.09", "3.1.90.05.10", "3.1.90.92.05"});
    return l;
}

// The codes ending in 05.98 and 05.99 belong to filter 3 in the previous pass of 2020 and to
// filter 6, through OUTBENmais, in its current pass. Within one pass they are in just one of the
// two.
QStringList BENEFmais() {
    return BENEF() + lista({"3.1.90.05.98", "3.1.90.05.99"});
}

const QStringList& APOS() {
    static const QStringList l = lista({"3.1.90.01", "3.1.90.91.09", "3.1.90.91.12", "3.1.90.91.15",
                                        "3.1.90.91.18", "3.1.90.91.23", "3.1.90.91.24", "3.1.90.91.28",
                                        "3.1.90.91.29", "3.1.90.92.01", "3.1.90.94.03", "3.1.90.94.04"});
    return l;
}

const QStringList& PENS() {
    static const QStringList l =
        lista({"3.1.90.03", "3.1.90.91.10", "3.1.90.91.13", "3.1.90.91.16", "3.1.90.91.19", "3.1.90.91.30",
               "3.1.90.91.31", "3.1.90.91.36", "3.1.90.91.37", "3.1.90.92.59", "3.1.90.94.06", "3.1.90.94.13",
               "3.1.90.92.03"});
    return l;
}

// PENS returns a shared constant, so the entry is removed from a copy. Filter 5 uses this shorter
// list from the current pass of 2023 on, while the previous pass of that year still uses PENS.
QStringList PENSmenos() {
    QStringList l = PENS();
    l.removeAll(QStringLiteral("3.1.90.92.59"));
    return l;
}

const QStringList& OUTBEN() {
    static const QStringList l = lista({"3.1.90.05.05", "3.1.90.05.06", "3.1.90.05.07", "3.1.90.05.08"});
    return l;
}

QStringList OUTBENmais() {
    return OUTBEN() + lista({"3.1.90.05.98", "3.1.90.05.99"});
}

const QStringList& TERC() {
    static const QStringList l = lista({"3.3.__.34", "3.3.90.92.34"});
    return l;
}

// The elements filter 11 works on from 2022. Later years append an element ending in 86 to a copy
// of this list.
const QStringList& CINCO() {
    static const QStringList l = lista({"3.1.__.91", "3.1.__.92", "3.1.__.94", "3.1.__.01", "3.1.__.03"});
    return l;
}

// Works on its own copy and applies the pairs in order, so a later pair also sees the text an
// earlier one put in: with a to b and then b to c, an a ends up as c.
QString troca(QString texto, const QList<std::pair<const char*, const char*>>& pares) {
    for (const auto& [de, para] : pares)
        texto.replace(QLatin1String(de), QLatin1String(para));
    return texto;
}

} // namespace regras

namespace {

using namespace regras;

// One pass's condition: plain, the entity-type wrapper W (or W', pension
// entities of kinds 1 and 8 for the executive) over a list condition, or a
// condition by power.
struct Condicao {
    enum class Tipo { Texto, W, WLinha, Poder };
    Tipo tipo = Tipo::Texto;
    QString texto;             // Texto; the list of W and W'; Poder: every other entity type
    QString legislativo = {};  // Poder: TipoEntidade "L" or TIPO_UG "2"
    QString consolidado = {};  // Poder: TipoEntidade "C" when it differs from texto
    bool limpaEmpresa = false; // Poder: the legislative branch runs without the run's entity condition
};

struct Filtro {
    Condicao atual;
    Condicao anterior;
};

using Filtros = std::map<int, Filtro>;

Condicao texto(const QString& t) {
    return {Condicao::Tipo::Texto, t};
}

Condicao w(const QString& l) {
    return {Condicao::Tipo::W, l};
}

Condicao wLinha(const QString& l) {
    return {Condicao::Tipo::WLinha, l};
}

// The order of the arguments is not that of the fields: limpa comes before consolidado, so that
// consolidado can be left out. Left empty, it makes a consolidated run use outros.
Condicao poder(const QString& outros, const QString& legislativo, bool limpa,
               const QString& consolidado = {}) {
    return {Condicao::Tipo::Poder, outros, legislativo, consolidado, limpa};
}

Filtro ambos(const Condicao& c) {
    return {c, c};
}

QStringList fontesLista(std::initializer_list<const char*> itens) {
    QStringList r;
    for (const char* i : itens)
        r.append(QString::fromLatin1(i));
    return r;
}

QStringList comElementos(QStringList l, std::initializer_list<const char*> mais) {
    for (const char* m : mais)
        l.append(QString::fromLatin1(m));
    return l;
}

QString el(const char* p) {
    return elemento(QString::fromLatin1(p));
}

QString nel(const char* p) {
    return naoElemento(QString::fromLatin1(p));
}

QString els(std::initializer_list<const char*> l) {
    return elementos(fontesLista(l));
}

QString fts(std::initializer_list<const char*> l) {
    return fontes(fontesLista(l));
}

QString nfts(std::initializer_list<const char*> l) {
    return naoFontes(fontesLista(l));
}

QString tipo(const char* n) {
    return tipoEntidade(QString::fromLatin1(n));
}

// Filter 1 of 2021 onwards is VENC and more: its atoms as one list.
QStringList venc2021() {
    // The conditions stay separate, not yet joined by ou, so that the next years can replace a
    // single one by its text.
    QStringList l;
    for (const QString& p : VENC())
        l.append(elemento(p));
    l.append(el("3.3.90.04"));
    return l;
}

QStringList venc2022() {
    QStringList l = venc2021();
    // 3.1.90.04.15 moves to filter 2 in the same year, so it is cut out here; otherwise both
    // filters would take it. 3.1.90.04.01 still matches, as it meets the first part and misses the
    // excluded prefix.
    l.replace(l.indexOf(el("3.1.__.04")), e({el("3.1.__.04"), nel("3.1.90.04.15")}));
    l.append(el("3.1.92"));
    return l;
}

QStringList venc2023() {
    QStringList l = venc2022();
    l.replace(l.indexOf(el("3.1.90.12")), el("3.1.__.12"));
    l.replace(l.indexOf(el("3.1.90.17")), el("3.1.__.17"));
    l.append(el("3.1.__.08"));
    return l;
}

const Filtros& filtros2020() {
    // The two conditions of a Filtro are in the order current, previous. Filters 3, 6, 10 and 11
    // already differ between the two passes in this first year.
    static const Filtros f = {
        {1, ambos(texto(elementos(VENC())))},
        {2, ambos(texto(elementos(OBRIG())))},
        {3, {texto(elementos(BENEF())), texto(elementos(BENEFmais()))}},
        {4, ambos(texto(elementos(APOS())))},
        {5, ambos(texto(elementos(PENS())))},
        {6, {texto(elementos(OUTBENmais())), texto(elementos(OUTBEN()))}},
        {7, ambos(texto(elementos(TERC())))},
        {8, ambos(texto(el("3.1.__.94")))},
        {9, ambos(texto(el("3.1.__.91")))},
        {10, {texto(els({"3.1.__.92", "3.3.90.92.34"})), texto(el("3.1.__.92"))}},
        {11,
         {texto(
              e({els({"3.1.90.01", "3.1.90.03", "3.1.90.05", "3.1.90.92.01", "3.1.90.92.03", "3.1.90.92.05"}),
                 fts({"_.410", "_.420"})})),
          texto(e({els({"3.1.90.01", "3.1.90.03", "3.1.90.05"}), fts({"_.410", "_.420"})}))}},
    };
    return f;
}

QString filtro10de2021() {
    // Leaves out 3.1.90.92.01 and 3.1.90.92.03, which filter 11 of the same year takes for sources
    // 410 and 420, so that no row falls into both filters.
    return ou({e({el("3.1.__.92"), nel("3.1.90.92.01"), nel("3.1.90.92.03")}), el("3.3.90.92.34")});
}

QString filtro11de2021() {
    return e({els({"3.1.90.01", "3.1.90.03", "3.1.90.92.01", "3.1.90.92.03"}), fts({"_.410", "_.420"})});
}

const LayoutYears<Filtros>& anosFiltros() {
    // A filter number that a year doesn't list keeps its conditions from the year before, for both
    // passes. A change that starts in one year therefore needs an entry in the next as well:
    // filter 7 gains 3.3.90.91.34 in the current pass of 2024, and the 2025 entry brings it to the
    // previous pass too.
    static const std::map<int, MapChanges<int, Filtro>> mudancas = [] {
        std::map<int, MapChanges<int, Filtro>> m;
        const QString cincoL = elementos(CINCO());
        // Sources 800 to 803 are excluded because filter 11 takes them from 2022 on, with
        // 3.1.__.94 among its elements.
        const QString comum8 = e({el("3.1.__.94"), nfts({"_.800", "_.801", "_.802", "_.803"})});
        const QString comum9 = e({el("3.1.__.91"), nfts({"_.800", "_.801", "_.802", "_.803"})});
        m[2021].rules = {
            {1, {texto(ou(venc2021())), texto(elementos(VENC()))}},
            {3, {texto(kNenhum), texto(elementos(BENEF()))}},
            {6, {texto(kNenhum), texto(elementos(OUTBENmais()))}},
            {10, {texto(filtro10de2021()), texto(els({"3.1.__.92", "3.3.90.92.34"}))}},
            {11,
             {texto(filtro11de2021()), texto(e({els({"3.1.90.01", "3.1.90.03", "3.1.90.05", "3.1.90.92.01",
                                                     "3.1.90.92.03", "3.1.90.92.05"}),
                                                fts({"_.410", "_.420"})}))}},
        };
        // Filters 4 and 5 now depend on the entity type through w, and filter 11 on the power. The
        // legislative condition of filter 11 names entity type 8 itself, so it runs with the run's
        // own entity condition cleared.
        m[2022].rules = {
            {1, {texto(ou(venc2022())), texto(ou(venc2021()))}},
            {2, {texto(elementos(comElementos(OBRIG(), {"3.1.90.04.15"}))), texto(elementos(OBRIG()))}},
            {3, ambos(texto(kNenhum))},
            {4, {w(elementos(APOS())), texto(elementos(APOS()))}},
            {5, {w(elementos(PENS())), texto(elementos(PENS()))}},
            {6, ambos(texto(kNenhum))},
            {8, {texto(comum8), texto(el("3.1.__.94"))}},
            {9, {texto(comum9), texto(el("3.1.__.91"))}},
            {10, ambos(texto(filtro10de2021()))},
            {11,
             {poder(e({cincoL, fts({"_.800", "_.801", "_.802", "_.803"}), compA()}),
                    e({cincoL, fts({"_.800", "_.801", "_.802"}), compL(), tipo("8")}), true),
              texto(filtro11de2021())}},
        };
        {
            // x is for a run of the executive's side and xC for the consolidated one, which adds
            // the compL rows of entities of type 8.
            const QString x = compA();
            const QString xC = ou({compA(), e({compL(), tipo("8")})});
            const QString segundaA = e({els({"3.1.__.01", "3.1.__.03"}), fts({"_.802"}), compA()});
            // The element list and the complement condition are parameters because later years and
            // the consolidated run vary them. The 802 part is fixed, so xC does not widen it.
            const auto atualOutros = [&](const QString& cinco, const QString& xx) {
                return ou({e({cinco, fts({"_.800", "_.801", "_.803"}), xx}), segundaA});
            };
            // The form before the split of source 802: all four sources go with the whole element
            // list.
            const auto anteriorOutros = [&](const QString& cinco, const QString& xx) {
                return e({cinco, fts({"_.800", "_.801", "_.802", "_.803"}), xx});
            };
            // Only the first half is tied to entities of type 8; the 802 half relies on the compL
            // codes alone.
            const auto atualL = [&](const QString& cinco) {
                return ou({e({cinco, fts({"_.800", "_.801", "_.803"}), compL(), tipo("8")}),
                           e({els({"3.1.__.01", "3.1.__.03"}), fts({"_.802"}), compL()})});
            };
            const QString anteriorL =
                e({cincoL, fts({"_.800", "_.801", "_.802", "_.803"}), compL(), tipo("8")});
            // Filter 8 also takes sources 604 and 605 here, over all of 3.1 and 3.3.__.34. From
            // 2024 these have filters of their own, 12 and 13.
            m[2023].rules = {
                {1, {texto(ou(venc2023())), texto(ou(venc2022()))}},
                {2, ambos(texto(elementos(comElementos(OBRIG(), {"3.1.90.04.15"}))))},
                {4, ambos(w(elementos(APOS())))},
                {5, {w(elementos(PENSmenos())), w(elementos(PENS()))}},
                {8,
                 {texto(ou({e({el("3.1.__.94"), nfts({"_.800", "_.801", "_.803"})}),
                            e({els({"3.1", "3.3.__.34"}), fts({"_.604", "_.605"})})})),
                  texto(comum8)}},
                {9, {texto(e({el("3.1.__.91"), nfts({"_.800", "_.801", "_.803"})})), texto(comum9)}},
                {11,
                 {poder(atualOutros(cincoL, x), atualL(cincoL), true, atualOutros(cincoL, xC)),
                  poder(anteriorOutros(cincoL, x), anteriorL, true, anteriorOutros(cincoL, xC))}},
            };
            const QString cinco86 = elementos(comElementos(CINCO(), {"3.1.90.86"}));
            // The elements of filters 12 and 13, which differ only in the source, 604 or 605. The
            // short prefix "3.1" covers that whole group.
            const QString ded = els({"3.1", "3.3.__.34", "3.3.90.91.34", "3.3.90.92.34"});
            // Sources 604 and 605 are now left out, except for entities of type 8 with a compA
            // code, which the second half lets back in. The conditions of filters 9 and 10 below
            // follow the same pattern.
            const QString a8_2024 =
                ou({e({el("3.1.__.94"), nfts({"_.800", "_.801", "_.803", "_.604", "_.605"})}),
                    e({el("3.1.__.94"), nfts({"_.800", "_.801", "_.803"}), tipo("8"), compA()})});
            const QString a9_2024 =
                ou({e({el("3.1.__.91"), nfts({"_.800", "_.801", "_.803", "_.604", "_.605"})}),
                    e({el("3.3.90.91.34"), nfts({"_.604", "_.605"})}),
                    e({el("3.1.__.91"), nfts({"_.800", "_.801", "_.803"}), tipo("8"), compA()})});
            // Unlike filtro10de2021, this excludes by source and no longer by element:
            // 3.1.90.92.01 is now taken unless its source is one of those listed.
            const QString a10_2024 =
                ou({e({el("3.1.__.92"), nfts({"_.800", "_.801", "_.803", "_.604", "_.605"})}),
                    e({el("3.3.90.92.34"), nfts({"_.604", "_.605"})}),
                    e({el("3.1.__.92"), nfts({"_.800", "_.801", "_.803"}), tipo("8"), compA()})});
            // Repeats the current condition of filter 8 in 2023, since that is the previous
            // exercise of 2024; a9_2023 does the same for filter 9. A change to either must be
            // made in both places.
            const QString a8_2023 = ou({e({el("3.1.__.94"), nfts({"_.800", "_.801", "_.803"})}),
                                        e({els({"3.1", "3.3.__.34"}), fts({"_.604", "_.605"})})});
            const QString a9_2023 = e({el("3.1.__.91"), nfts({"_.800", "_.801", "_.803"})});
            m[2024].rules = {
                {1, ambos(texto(ou(venc2023())))},
                {4, {w(elementos(comElementos(APOS(), {"3.1.90.86"}))), w(elementos(APOS()))}},
                {5, ambos(w(elementos(PENSmenos())))},
                {7, {texto(elementos(comElementos(TERC(), {"3.3.90.91.34"}))), texto(elementos(TERC()))}},
                {8, {texto(a8_2024), texto(a8_2023)}},
                {9, {texto(a9_2024), texto(a9_2023)}},
                {10, {texto(a10_2024), texto(filtro10de2021())}},
                {11,
                 {poder(atualOutros(cinco86, x), atualL(cinco86), true, atualOutros(cinco86, xC)),
                  poder(anteriorOutros(cincoL, x), atualL(cincoL), true, anteriorOutros(cincoL, xC))}},
                {12, {texto(e({ded, fts({"_.604"})})), texto(kNenhum)}},
                {13, {texto(e({ded, fts({"_.605"})})), texto(kNenhum)}},
                {14, ambos(texto(kNenhum))},
            };
            const QString c86a = elementos(comElementos(CINCO(), {"3.1.__.86"}));
            const QString c86p = elementos(comElementos(CINCO(), {"3.1.90.86"}));
            const QString segundaL = e({els({"3.1.__.01", "3.1.__.03"}), fts({"_.802"}), compL()});
            // Serves both passes of 2025, so the previous pass now also treats source 802 apart;
            // in 2024 it still used anteriorOutros.
            const auto outros2025 = [&](const QString& cinco, const QString& xx) {
                return ou({e({cinco, fts({"_.800", "_.801", "_.803"}), xx}), segundaA});
            };
            // Filters 8 to 10 now differ by power and keep the run's entity condition, as limpa is
            // false. Their legislative conditions exclude 804 but not 803 in the current pass, in
            // line with filter 11, whose legislative condition takes 804 for entities of type 2
            // and has no 803.
            m[2025].rules = {
                {4,
                 {wLinha(elementos(comElementos(APOS(), {"3.1.90.86", "3.1.90.92.86", "3.1.91.86"}))),
                  w(elementos(comElementos(APOS(), {"3.1.90.86"})))}},
                {5, ambos(wLinha(elementos(PENSmenos())))},
                {7, ambos(texto(elementos(comElementos(TERC(), {"3.3.90.91.34"}))))},
                {8,
                 {poder(
                      ou({e({el("3.1.__.94"), nfts({"_.800", "_.801", "_.803", "_.804", "_.604", "_.605"})}),
                          e({el("3.1.__.94"), nfts({"_.800", "_.801", "_.803", "_.804"}), tipo("8")})}),
                      e({el("3.1.__.94"), nfts({"_.800", "_.801", "_.804", "_.604", "_.605"})}), false),
                  poder(a8_2024, e({el("3.1.__.94"), nfts({"_.800", "_.801", "_.604", "_.605"})}), false)}},
                {9,
                 {poder(
                      ou({e({el("3.1.__.91"), nfts({"_.800", "_.801", "_.803", "_.804", "_.604", "_.605"})}),
                          e({el("3.3.90.91.34"), nfts({"_.604", "_.605"})}),
                          e({el("3.1.__.91"), nfts({"_.800", "_.801", "_.803", "_.804"}), tipo("8")})}),
                      ou({e({el("3.1.__.91"), nfts({"_.800", "_.801", "_.804", "_.604", "_.605"})}),
                          e({el("3.3.90.91.34"), nfts({"_.604", "_.605"})})}),
                      false),
                  poder(a9_2024,
                        ou({e({el("3.1.__.91"), nfts({"_.800", "_.801", "_.604", "_.605"})}),
                            e({el("3.3.90.91.34"), nfts({"_.604", "_.605"})})}),
                        false)}},
                {10,
                 {poder(
                      ou({e({el("3.1.__.92"), nfts({"_.800", "_.801", "_.803", "_.804", "_.604", "_.605"})}),
                          e({el("3.3.90.92.34"), nfts({"_.604", "_.605"})}),
                          e({el("3.1.__.92"), nfts({"_.800", "_.801", "_.803", "_.804"}), tipo("8"),
                             compA()})}),
                      ou({e({el("3.1.__.92"), nfts({"_.800", "_.801", "_.804", "_.604", "_.605"})}),
                          e({el("3.3.90.92.34"), nfts({"_.604", "_.605"})})}),
                      false),
                  poder(a10_2024,
                        ou({e({el("3.1.__.92"), nfts({"_.800", "_.801", "_.604", "_.605"})}),
                            e({el("3.3.90.92.34"), nfts({"_.604", "_.605"})})}),
                        false)}},
                {11,
                 {poder(outros2025(c86a, x),
                        ou({e({c86a, fts({"_.800", "_.801"}), compL(), tipo("8")}), segundaL,
                            e({c86a, fts({"_.800", "_.801", "_.804"}), tipo("2")})}),
                        true, outros2025(c86a, xC)),
                  poder(outros2025(c86p, x),
                        ou({e({c86p, fts({"_.800", "_.801"}), compL(), tipo("8")}), segundaL}), true,
                        outros2025(c86p, xC))}},
                {12, ambos(texto(e({ded, fts({"_.604"})})))},
                {13, ambos(texto(e({ded, fts({"_.605"})})))},
            };
        }
        return m;
    }();
    // The base year and the keys of mudancas set the years this can answer for; the range check in
    // filtrosComuns has to agree with them.
    static const LayoutYears<Filtros> anos(2020, filtros2020(), mudancas, applyMapChanges<int, Filtro>);
    return anos;
}

// Text conditions leave filtroEmpresa untouched. It is set only where the condition does its own
// choice of entities or the run's saved one has to come back.
FiltroComum avalia(const Condicao& c, const AnexoRgf1Run& run) {
    FiltroComum f;
    switch (c.tipo) {
    case Condicao::Tipo::Texto:
        f.comum = c.texto;
        break;
    case Condicao::Tipo::W:
    case Condicao::Tipo::WLinha:
        // The power is tested before tipoEntidade, so a legislative run never reaches the branches
        // below. It takes entities of type 2 whatever the complement, and those of type 8 only
        // with a compL code.
        if (run.legislativo()) {
            f.filtroEmpresa = QString();
            f.comum = ou({e({c.texto, tipo("2")}), e({c.texto, tipo("8"), compL()})});
        } else if (run.tipoEntidade == u"E") {
            f.filtroEmpresa = QString();
            // The executive takes the entities outside types 2 and 8 in full, and those of type 8
            // only with a compA code. The list W' uses in the second half also names type 1.
            f.comum = ou({e({c.texto, naoTipos28()}),
                          e({c.texto, tipo(c.tipo == Condicao::Tipo::W ? "8" : "1,8"), compA()})});
        } else if (run.tipoEntidade == u"C" || run.tipoEntidade == u"UG") {
            // A single unit goes back to the run's saved entity condition, while a consolidated
            // run drops it and so spans all entities; neither needs a test of type or complement.
            f.filtroEmpresa = run.tipoEntidade == u"UG" ? run.filtroEmpresaBkp : QString();
            f.comum = c.texto;
        }
        break;
    case Condicao::Tipo::Poder:
        if (run.legislativo()) {
            f.comum = c.legislativo;
            // Filter 11 needs this because its legislative condition reaches rows of entities of
            // type 8, which the run's own entity condition could cut off.
            if (c.limpaEmpresa)
                f.filtroEmpresa = QString();
        } else if (run.tipoEntidade == u"C" && !c.consolidado.isEmpty()) {
            // Only filter 11 from 2023 on sets a consolidated condition. Elsewhere, as in filters
            // 8 to 10 of 2025, a consolidated run uses the general text.
            f.comum = c.consolidado;
        } else {
            f.comum = c.texto;
        }
        break;
    }
    return f;
}

} // namespace

FiltroComum TdmMontaAnexoRgf1::filtrosComuns(const AnexoRgf1Run& run, int ano, int filtro,
                                             bool filtroAnoAtual) {
    // A new exercise needs this upper bound raised as well as its entry in anosFiltros; until then
    // it gets an empty result, just like an unknown filter number.
    if (ano < 2020 || ano > 2025)
        return {};
    const Filtros& f = anosFiltros().at(ano);
    const auto it = f.find(filtro);
    if (it == f.end())
        return {};
    // The year's table is the same for both passes: for 2024, the previous pass uses the anterior
    // conditions of 2024, not the current ones of 2023.
    FiltroComum r = avalia(filtroAnoAtual ? it->second.atual : it->second.anterior, run);
    if (filtro == 10) {
        // Filter 10 also needs rows dated strictly before the limit, in both passes. Whoever runs
        // the query has to bind :DATA_APURACAO.
        r.apuracao = QStringLiteral(" AND B.DT_APURACAO < :DATA_APURACAO ");
    }
    return r;
}

QDate TdmMontaAnexoRgf1::dataApuracao(const AnexoRgf1Run& run) {
    // 13 is no valid month for QDate, so it becomes January 1 of the run's own year. For a run of
    // 2024, "13" gives 2024-01-01 and "5" gives 2023-05-01; with the strict comparison of filter
    // 10, the latter lets in dates up to 2023-04-30.
    if (run.mesesAnoAnterior == u"13")
        return QDate(run.ano, 1, 1);
    return QDate(run.ano - 1, run.mesesAnoAnterior.toInt(), 1);
}

} // namespace zuvera::fiscal::rgf
