/*
 * Holds the lists of account patterns behind the annex's items and turns an item's list into an
 * SQL condition on BALCO. The 2025 lists are written out whole; 2024, 2023, 2022 and 2021 are
 * derived in that order, each step editing a copy of the year after it. itens() builds this chain
 * once, on first use, and GetSTN_Filtro looks up the year and the item in it. Because the steps
 * are chained, an edit to one year also reaches the earlier ones, unless a step on the way
 * replaces what was edited.
 */
#include "fiscal/rgf/anexo2/monta_anexo_rgf2.h"

#include <map>

namespace zuvera::fiscal::rgf {

namespace {

// The accounts of one item: the chart's accounts matching any pattern and
// none of the exclusions. A pattern without "%" is an exact account.
struct FiltroItem {
    QStringList incluir;
    QStringList excluir = {};
};

using Itens = std::map<int, FiltroItem>;

QStringList padroes(std::initializer_list<const char*> lista) {
    QStringList p;
    for (const char* s : lista)
        p.append(QString::fromLatin1(s));
    return p;
}

// Compares whole pattern strings, not the accounts they cover: removing "21255%" would leave
// "2125501%" in place. A pattern the list lacks is passed over in silence, unlike a missing anchor
// in insereApos.
void remove(FiltroItem& f, std::initializer_list<const char*> lista) {
    for (const QString& p : padroes(lista))
        f.incluir.removeAll(p);
}

// The new patterns land right after the anchor in the order given, since the index moves on before
// each insert: for item 22 in 2022, "11131%" is followed by "11133%", "11134%" and "11135%". The
// position changes only the text of the condition, not the accounts it selects.
void insereApos(FiltroItem& f, const char* ancora, std::initializer_list<const char*> lista) {
    qsizetype i = f.incluir.indexOf(QString::fromLatin1(ancora));
    // A missing anchor gives -1, which would put the first insert at index 0, the head of the
    // list. The exception surfaces from the call to itens() that builds the tables.
    if (i < 0)
        throw std::logic_error("account item change after a pattern it does not have");
    for (const QString& p : padroes(lista))
        f.incluir.insert(++i, p);
}

// Exercise 2025 in full; each earlier exercise as what it changes from the
// next later one. Items not listed (the sum lines) have no accounts.
Itens itens2025() {
    // Later steps look up some of these patterns by exact text ("121319901%", "2125501%",
    // "11131%", "8537%", "1141103%"), so respelling or dropping one means changing the step that
    // uses it too.
    Itens i;
    i[2] = {padroes({"2121101%", "2121301%", "2121401%", "2121501%", "2122101%", "21841%", "21843%", "21844%",
                     "21845%", "2221101%", "2221301%", "2221401%", "2221501%", "2222101%", "22831%", "22833%",
                     "22834%", "22835%"})};
    i[5] = {padroes({"212110201%", "212110298%", "2121103%", "212130201%", "212130298%", "2121399%",
                     "212140201%", "212140298%", "2121403%", "212150201%", "212150298%", "2121503%",
                     "2125101%",   "2125102%",   "2125301%", "2125302%",   "2125401%",   "2125402%",
                     "2125501%",   "2125502%",   "2221102%", "2221103%",   "2221302%",   "2221399%",
                     "2221402%",   "2221403%",   "2221502%", "2221503%",   "2225101%",   "2225102%",
                     "22253%",     "22254%",     "22255%"}),
            padroes({"2128101%", "2128301%", "2128401%", "2228101%", "2228301%", "2228401%", "2228501%"})};
    i[6] = {padroes({"2122102%", "2122103%", "2126101%", "2126102%", "2222102%", "2222103%", "2226101%",
                     "2226102%"}),
            padroes({"2129101%", "2229101%"})};
    i[7] = {padroes({"2121304%", "2121305%", "2221304%", "2221305%"})};
    i[9] = {padroes({"2123101%",   "2123102%",   "2123301%",   "2123302%",   "2123401%",   "2123402%",
                     "21235%",     "2125103%",   "2125104%",   "2125303%",   "2125304%",   "2125403%",
                     "2125404%",   "2125503%",   "2125504%",   "213110102%", "213110302%", "213210102%",
                     "213210202%", "22231%",     "22233%",     "22234%",     "22235%",     "2225103%",
                     "2225104%",   "223110102%", "223111002%", "223210102%", "223210202%"}),
            padroes({"2128102%", "2128302%", "2128402%", "21285%", "2228102%", "2228302%", "2228402%",
                     "2228502%"})};
    i[10] = {padroes({"21241%", "2126103%", "2126104%", "22241%", "2226103%", "2226104%"}),
             padroes({"2129102%", "2229102%"})};
    i[12] = {padroes({"2141112%", "2141312%", "2142103%", "2142403%", "2143103%", "2143503%", "2241102%",
                      "2241302%", "2242101%", "2242401%", "2243101%", "2243501%"})};
    i[13] = {padroes({"211410102%", "2114106%", "2114202%", "211430102%", "2114306%", "2114406%", "2114506%",
                      "2214101%", "2214202%", "221430101%"})};
    i[14] = {padroes({"2114107%", "2114307%", "2214102%", "2214302%"})};
    i[15] = {padroes({"2114109%", "2214103%"})};
    i[16] = {padroes({"213110103%", "213110303%", "213210103%", "213210203", "223110103%", "223210103%",
                      "223111003%", "223210203%"})};
    i[17] = {padroes({"21811%", "21813%", "21814%", "21815%", "22811%", "22813%", "22814%", "22815%"})};
    i[18] = {padroes({"211110402%", "211110502%", "2111107%",   "211210402%", "211210502%",
                      "2112107%",   "211310302%", "211310402%", "213110502%", "213110602%",
                      "213110702%", "213110802%", "2131111%",   "221110302%", "221110402%",
                      "2211107%",   "221210202%", "221210302%", "221310202%", "221310302%",
                      "223110402%", "223110502%", "223110602%", "223110702%", "2231111%"})};
    i[19] = {padroes(
        {"8537%", "86321%", "86322%", "218910105%", "218910108%", "218930105%", "218940105%", "218950105%"})};
    // The sources this item's ledger line leaves out are tested on the
    // movements by that line's statement, not on the chart.
    i[22] = {padroes({"1111101%", "1111102%", "1111119%", "111113%", "111115%", "1112101%", "1112102%",
                      "1112103%", "11131%"})};
    i[24] = {padroes(
        {"1124101%",   "1124102%",   "1124103%",   "1124199%",   "1124301%",   "1124302%",   "1124303%",
         "1124399%",   "1124401%",   "1124402%",   "1124403%",   "1124499%",   "1124501%",   "1124502%",
         "1124503%",   "1124599%",   "1129103%",   "1129303%",   "1129403%",   "1129503%",   "1141101%",
         "1141102%",   "1141103%",   "1141104%",   "1141199%",   "1142%",      "1143%",      "1149101%",
         "1149102%",   "1149103%",   "1149104%",   "1149199%",   "121110301%", "121110302%", "121110307%",
         "121110308%", "121110399%", "1211197%",   "121119903%", "121119999%", "1211303%",   "1211397%",
         "121139903%", "121139999%", "121140301%", "121140302%", "121140303%", "121140304%", "121140399%",
         "1211497%",   "121149903%", "121149999%", "121150301%", "121150302%", "121150303%", "121150304%",
         "121150399%", "1211597%",   "121159903%", "121159999%", "1213101%",   "1213102%",   "1213103%",
         "1213104%",   "1213198%",   "121319901%", "121319902%", "121319903%", "121319904%", "121319910%",
         "121319911%", "121319999%", "1135108%"})};
    i[120] = {padroes({"211110401%", "211110501%", "211210401%", "211210501%", "211310301%",
                       "211310401%", "213110501%", "213110601%", "213110701%", "213110801%",
                       "221110301%", "221110401%", "221210201%", "221210301%", "221310201%",
                       "221310301%", "223110401%", "223110501%", "223110601%", "223110701%"})};
    i[121] = {padroes({"211110403%", "211110503%", "211210403%", "211210503%", "211310303%",
                       "211310403%", "213110503%", "213110603%", "213110703%", "213110803%",
                       "221110303%", "221110403%", "221210203%", "221210303%", "221310203%",
                       "221310303%", "223110403%", "223110503%", "223110603%", "223110703%"})};
    i[125] = {padroes({"212110205%", "212130205%", "212140205%", "212150205%"})};
    i[170] = {padroes({"2186101%", "2286101%"})};
    i[180] = {padroes({"218910106%", "218930106%", "218940106%", "218950106%"})};
    return i;
}

Itens itens2024(Itens i) {
    remove(i[24], {"121319902%", "121319903%", "121319904%", "121319910%", "121319911%", "121319999%"});
    // "1213199%" takes the place of seven longer patterns: six are removed above and "121319901%"
    // is overwritten where it stands. It is wider than the seven together, as it also takes an
    // account such as 121319905. replace() needs a valid index, so "121319901%" must still be in
    // the list here.
    i[24].incluir.replace(i[24].incluir.indexOf(QStringLiteral("121319901%")), QStringLiteral("1213199%"));
    return i;
}

Itens itens2023(Itens i) {
    remove(i[5], {"2125502%"});
    // "21255%" now stands for this pattern, for the "2125502%" just removed and for any other
    // account beginning with 21255.
    i[5].incluir.replace(i[5].incluir.indexOf(QStringLiteral("2125501%")), QStringLiteral("21255%"));
    // The exclusions are set anew, not edited, so "2228301%", "2228401%" and "2228501%" from the
    // later years drop out.
    i[5].excluir = padroes({"2128101%", "2128301%", "2128401%", "2228101%"});
    remove(i[9], {"223111002%", "223210202%"});
    // Works with wider groups than the later years: "22283%" covers their "2228302%" and whatever
    // else begins with 22283. "2128102%" and "21285%" are no longer excluded.
    i[9].excluir = padroes({"2228102%", "2128302%", "2128402%", "22283%", "22284%", "22285%"});
    return i;
}

Itens itens2022(Itens i) {
    // Four of these five patterns are added to item 180 at the end of this function, so in 2022
    // their accounts belong there and not to item 19; "218910108%" goes to neither.
    remove(i[19], {"218910105%", "218910108%", "218930105%", "218940105%", "218950105%"});
    insereApos(i[22], "11131%", {"11133%", "11134%", "11135%"});
    remove(i[24], {"1141104%", "121110307%", "121110308%"});
    i[170].incluir.append(QStringLiteral("2286199%"));
    i[180].incluir += padroes({"218910105%", "218930105%", "218940105%", "218950105%"});
    return i;
}

Itens itens2021(Itens i) {
    // Assigning a whole FiltroItem replaces the patterns and also clears any exclusions;
    // "2114109%" goes out this way.
    i[15] = {padroes({"2214103%"})};
    insereApos(i[19], "8537%", {"894%"});
    remove(i[19], {"86321%", "86322%"});
    // Three of these are there only because the 2022 step inserted them. Whatever that step adds
    // has to be taken out again here when it does not apply to 2021.
    remove(i[22], {"11131%", "11133%", "11134%", "11135%"});
    insereApos(i[24], "1141103%", {"1141115%"});
    remove(i[24], {"1129103%", "1129303%", "1129403%", "1129503%", "1149101%", "1149102%", "1149103%",
                   "1149104%", "1149199%", "121119903%", "121139903%", "121139999%", "121149903%",
                   "121149999%", "121159903%", "121159999%", "1213199%", "1135108%"});
    i[24].excluir = padroes({"1129103%", "1129303%", "1129403%", "1129503%", "11491", "121119903%",
                             "1211399%", "1211499", "1211599%", "1213199%"});
    // Replaces the item whole, so both its 2025 patterns and the four added for 2022 are gone.
    i[180] = {padroes({"212110205%", "212130205%"})};
    return i;
}

const Itens& itens(int ano) {
    static const std::map<int, Itens> porAno = [] {
        std::map<int, Itens> m;
        m[2025] = itens2025();
        // Each step reads the year stored just before it, so the order is fixed: operator[] on a
        // year not yet filled would hand over an empty table, in which the steps find none of
        // their patterns. The argument is copied, so the later year keeps its own lists.
        m[2024] = itens2024(m[2025]);
        m[2023] = itens2023(m[2024]);
        m[2022] = itens2022(m[2023]);
        m[2021] = itens2021(m[2022]);
        return m;
    }();
    // Years on both sides of the range fall to 2021, so 2019 and 2026 get the same lists. A new
    // year needs its own entry above as well as a wider range here, or at() throws.
    return porAno.at(ano >= 2022 && ano <= 2025 ? ano : 2021);
}

} // namespace

// Also returns codes of sum lines, such as "0001" and "0003", for which GetSTN_Filtro gives an
// empty condition; a caller has to expect that.
QStringList TDmMontaAnexoRgf2::GetSTN_Codigo(int) {
    // The same items in every exercise; "0023" is a direct line, not an item.
    return {QStringLiteral("0001"), QStringLiteral("0002"), QStringLiteral("0003"), QStringLiteral("0004"),
            QStringLiteral("0005"), QStringLiteral("0006"), QStringLiteral("0007"), QStringLiteral("0008"),
            QStringLiteral("0009"), QStringLiteral("0010"), QStringLiteral("0011"), QStringLiteral("0012"),
            QStringLiteral("0013"), QStringLiteral("0014"), QStringLiteral("0015"), QStringLiteral("0016"),
            QStringLiteral("0017"), QStringLiteral("0018"), QStringLiteral("0019"), QStringLiteral("0020"),
            QStringLiteral("0021"), QStringLiteral("0022"), QStringLiteral("0024"), QStringLiteral("0025"),
            QStringLiteral("0120"), QStringLiteral("0121"), QStringLiteral("0125"), QStringLiteral("0170"),
            QStringLiteral("0180")};
}

QString TDmMontaAnexoRgf2::GetSTN_Filtro(int ano, const QString& Codigo) {
    const Itens& lista = itens(ano);
    // toInt gives 0 for text that is not a number, and no item has key 0, so a bad code ends in
    // the same empty result as an item without accounts.
    const auto it = lista.find(Codigo.trimmed().toInt());
    if (it == lista.end())
        return {};
    // An item must keep at least one pattern: with none, the text would start with "()", which is
    // not a valid condition.
    QStringList termos;
    for (const QString& p : it->second.incluir)
        termos.append(QStringLiteral("(BALCO LIKE '%1')").arg(p));
    // Item 15 in 2025 gives ((BALCO LIKE '2114109%') OR (BALCO LIKE '2214103%')). The outer
    // brackets are needed because AND binds tighter than OR, so the exclusions would otherwise
    // apply to the last pattern alone.
    QString filtro = u'(' + termos.join(QStringLiteral(" OR ")) + u')';
    // An account that matches both lists is left out. The result is not bracketed as a whole, so a
    // caller that joins it to something with OR must add brackets.
    for (const QString& p : it->second.excluir)
        filtro += QStringLiteral(" AND (BALCO NOT LIKE '%1')").arg(p);
    return filtro;
}

} // namespace zuvera::fiscal::rgf
