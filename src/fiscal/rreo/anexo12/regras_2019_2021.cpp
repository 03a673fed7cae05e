#include "fiscal/rreo/anexo12/regras.h"

namespace zuvera::fiscal::rreo::regras12 {

// Taxes and transfers in the classification with the 1118 and 17x8 codes:
// 2020 and 2021, and the clients of RS in 2022.
RegrasReceita impostos1118() {
    return {
        {3, cod({"1118.01.1.1"})},
        {4, e({cod({"1118.01.1"}), semCod({"1118.01.1.1"})})},
        {6, cod({"1118.01.4.1"})},
        {7, e({cod({"1118.01.4"}), semCod({"1118.01.4.1"})})},
        {9, cod({"1118.02.3.1", "1118.02.4.1"})},
        {10, e({cod({"1118.02.3", "1118.02.4"}), semCod({"1118.02.3.1", "1118.02.4.1"})})},
        {11, cod({"1113.03"})},
        {13, cod({"1718.01.2.1"})},
        {14, cod({"1718.01.5.1"})},
        {15, cod({"1728.01.2.1"})},
        {16, cod({"1728.01.1.1"})},
        {17, cod({"1728.01.3.1"})},
        {19, cod({"1718.06.1.1"})},
        {20, cod({"-1"})},
    };
}

const QStringList kTransferenciasSaude1118 = {"1718.10.1", "2418.10.1", "1728.10.1",
                                              "2428.10.1", "1738.10.1", "2438.10.1"};

const RegrasReceita& receita2020() {
    static const RegrasReceita r =
        impostos1118() + RegrasReceita{
                             {71, codFonte({"1718.03", "1718.04", "2418.03", "2418.04"}, {"1.214", "1.215"})},
                             {72, codFonte({"1728.03", "2428.03"}, {"1.213"})},
                             {73, codFonte({"1738.01"}, {"1.212"})},
                             {74, codFonte({"2118.01.2", "2128.01.2"}, {"1.230"})},
                             {75,
                              ou({codFonte(kTransferenciasSaude1118, {"1.220"}), codFonte({"1321"}, {"1.2"}),
                                  fonte({"1.240", "1.290", "1.560"})}),
                              // A deducted card counts without the 1.560 term.
                              ou({codFonte(kTransferenciasSaude1118, {"1.220"}), codFonte({"1321"}, {"1.2"}),
                                  fonte({"1.240", "1.290"})})},
                         };
    return r;
}

namespace {

// Pairs each root with each suffix, roots outermost: {"1118.01.1"} with {"2", "5"} gives
// 1118.01.1.2 and 1118.01.1.5. An empty list on either side gives no codes.
QStringList comSufixos(const QStringList& raizes, const QStringList& sufixos) {
    QStringList l;

    for (const QString& r : raizes)
        for (const QString& s : sufixos)
            l.append(r + u'.' + s);
    return l;
}

} // namespace

const RegrasReceita& receita2019() {
    // The last root leaves one level open: with suffix 2 it admits 1113.03.1.2 and 1113.03.4.2
    // alike.
    static const QStringList raizes = {"1118.01.1", "1118.01.4", "1118.02.3", "1113.03._"};
    static const RegrasReceita r = {
        {2, cod({"1118.01.1.1"})},
        {3, cod({"1118.01.4.1"})},
        {4, cod({"1118.02.3.1"})},
        {5, cod({"1113.03._.1"})},
        {6, cod({"1112.01.1.1"})},
        {7, cod(comSufixos(QStringList{"1112.01.1"} + raizes, {"2", "5", "6"}))},
        {8, cod({"1112.01.1.3", "1113.03._.3", "1118.01.1.3", "1118.01.4.3", "1118.02.3.3"})},
        // The ITR root without the suffix 8, as the layout lists it.
        {9, cod(comSufixos(raizes, {"4", "7", "8", "9"}) + comSufixos({"1112.01.1"}, {"4", "7", "9"}))},
        {11, cod({"1718.01.2.1"})},
        {12, cod({"1718.01.5.1"})},
        {13, cod({"1728.01.2.1"})},
        {14, cod({"1728.01.1.1"})},
        {15, cod({"1728.01.3.1"})},
        {17, cod({"1718.06.1.1"})},
        {18, cod({"1718.01.8.1"})},
        {21, cod({"1718.03", "1718.04", "2418.03", "2418.04"})},
        {22, cod({"1728.03", "2428.03"})},
        {23, cod({"1738.01"})},
        {24, codFonte({"163", "19", "1321"}, {"1.212", "1.213", "1.214", "1.215"})},
        {25, cod({"1718.10.1", "1728.10.1", "1738.10.1", "1748.01.1", "1768.01.1", "2418.10.1", "2428.10.1",
                  "2438.10.1", "2448.01.1", "2468.01.1"})},
        {26, codFonte({"2118.01.2", "2128.01.2"}, {"1.230"})},
        {27, ou({fonte({"1.240", "1.250", "1.290"}), codFonte({"1321"}, {"1.220", "1.230"})})},
    };
    return r;
}

const RegrasDespesa& despesa2019() {
    static const RegrasDespesa r = [] {
        const QString saude = cfpro({"10"});
        auto fonteMsc = [](const char* fonte, const char* msc) {
            return QStringLiteral("({C}.FONTE_STN LIKE '%1%' AND {C}.TIPO_MSC = '%2')")
                .arg(QString::fromLatin1(fonte), QString::fromLatin1(msc));
        };
        // One list serves two lookups: codes 1 to 8 are positions of subfunction rows, 30 to 47
        // are annex lines. The ranges do not meet, so a search by code stays unambiguous.
        RegrasDespesa l;
        // The subfunction rows, asked by their position 1 to 8.
        for (int i = 0; i < 6; ++i)
            l.append({i + 1, QStringLiteral("({C}.FUNCAO = '10' AND {SF} = '%1')").arg(kSubfuncoes.at(i))});
        l.append({7, e({QStringLiteral("{C}.FUNCAO = '10'"), kSaude})});
        l.append({8, QStringLiteral("({C}.FUNCAO = '10')")});
        const QList<std::pair<int, const char*>> categorias = {{30, "3.1"}, {31, "3.2"}, {32, "3.3"},
                                                               {34, "4.4"}, {35, "4.5"}, {36, "4.6"}};
        for (const auto& [codigo, categoria] : categorias)
            l.append({codigo, e({saude, elemento(QString::fromLatin1(categoria))})});
        l.append({38, e({saude, QStringLiteral("{C}.ELEMENTO IN ('01', '03')"), fonteMsc("_.001", "N")})});
        l.append({39, QStringLiteral("({C}.CATEC LIKE '-1')")}); // always zero
        l.append({41, e({saude, fonteD({"_.212", "_.213", "_.214", "_.215"})})});
        l.append({42, e({saude, fonteD({"_.230"})})});
        l.append({43, e({saude, fonteD({"_.220", "_.240", "_.250", "_.290"})})});
        l.append({44, e({saude, QStringLiteral("{C}.ELEMENTO NOT IN ('01', '03')"),
                         ou({fonteMsc("_.001", "N"), fonteD({"_.990"})})})});
        l.append({46, e({saude, ou({fonteMsc("_.001", "SD"), fonteD({"_.211"})})})});
        l.append({47, e({saude, ou({fonteD({"2.211"}), fonteMsc("2.001", "SD")})})});
        return l;
    }();
    return r;
}

// 2020 and 2021: the minimum's own resources are the health source 1.211
// and the unbound resources the ledger marks as health's.
const QStringList kTransferencias2020 = {"_.212", "_.213", "_.214", "_.215", "_.220",
                                         "_.230", "_.240", "_.250", "_.290", "_.560"};

const RegrasDespesa& despesa2020() {
    static const RegrasDespesa r = [] {
        // The leading digit decides for source 211: 1.211 is computed, 2.211 goes to the lines not
        // computed. Source 001 is split by TIPO_MSC as well: 1.001 with SD is computed, 1.001 with
        // N is not.
        const QString computado = QStringLiteral(
            "(({C}.FONTE_STN LIKE '1.211%') OR ({C}.FONTE_STN LIKE '1.001%' AND {C}.TIPO_MSC = 'SD'))");
        const QString outras = ou({fonteD(kTransferencias2020), fonteD({"2.211"}),
                                   QStringLiteral("({C}.FONTE_STN LIKE '_.001%' AND {C}.TIPO_MSC = 'N')"),
                                   QStringLiteral("({C}.FONTE_STN LIKE '2.001%' AND {C}.TIPO_MSC = 'SD')")});
        RegrasDespesa l = gruposDespesa(
            computado, elemento("3"), elemento("4"), outras, [](int) { return elemento("3"); },
            outrasSubfuncoes(), false);
        l.append({107, e({cfpro({"10"}), fonteD(kTransferencias2020), ou({elemento("3"), elemento("4")})})});
        return l;
    }();
    return r;
}

} // namespace zuvera::fiscal::rreo::regras12
