#include "fiscal/rreo/anexo12/regras.h"

namespace zuvera::fiscal::rreo::regras12 {

// ---------------------------------------------------------------------------
// Revenue lines: R on the account, and the deducted account's condition
// where it is not R.

namespace {

RegrasReceita impostos2022() {
    return {
        {3, cod({"1112.50.0.1"})},
        {4, e({cod({"1112.50.0"}), semCod({"1112.50.0.1"})})},
        {6, cod({"1112.53.0.1"})},
        {7, e({cod({"1112.53.0"}), semCod({"1112.53.0.1"})})},
        {9, cod({"1114.51.1.1", "1114.51.2.1"})},
        {10, e({cod({"1114.51.1", "1114.51.2"}), semCod({"1114.51.1.1", "1114.51.2.1"})})},
        {11, cod({"1113.03"})},
        {13, cod({"1711.51.1.1"})},
        {14, cod({"1711.52.0"})},
        {15, cod({"1721.51.0"})},
        {16, cod({"1721.50.0"})},
        {17, cod({"1721.52.0"})},
        {19, cod({"1719.51.0"})},
        {20, cod({"-1"})}, // no account: the line stays zero
    };
}

} // namespace

const RegrasReceita& receita2022() {
    static const RegrasReceita r =
        impostos2022() +
        RegrasReceita{
            {71, codFonte({"1713.50", "1713.51", "2411.50", "2411.51", "1321"},
                          {"1.601", "1.602", "1.600", "1.603"})},
            {72, codFonte({"1723.50", "2421.50", "1321"}, {"1.621"})},
            {73, codFonte({"1731.50", "1321"}, {"1.622"})},
            {74, codFonte({"2115.51", "2122.51", "1321"}, {"1.634"})},
            {75, ou({codFonte({"1717.50", "1724.50", "1732.50", "2422.50", "2414.50", "2432.50"},
                              {"1.631", "1.632", "1.633", "1.636"}),
                     codFonte({"1321"}, {"1.631", "1.632", "1.633", "1.635", "1.659", "1.707"}),
                     e({semCod({"1713.50", "1713.51", "1723.50", "1731.50", "2411.50", "2411.51", "2421.50"}),
                        fonte({"1.635", "1.659"})}),
                     codFonte({"1922.01", "1922.06", "1922.50"}, {"1.600", "1.601", "1.602", "1.603", "1.621",
                                                                  "1.631", "1.632", "1.659", "1.707"})})},
        };
    return r;
}

namespace {

// Joined to other codes by the rules of layout 1506 and of 2023 on, where these accounts count
// only together with a listed source.
const QStringList k1321 = {"1321.01", "1321.02", "1321.03", "1321.05", "1329.99"};

} // namespace

const RegrasReceita& receita2022Layout1506() {
    static const RegrasReceita r =
        impostos2022() +
        RegrasReceita{
            {71, ou({cod({"1713.50", "1713.51", "1717.50", "2411.50", "2411.51", "2414.50"}),
                     codFonte(k1321 + QStringList{"1713.99", "1922.50", "2411.99"},
                              {"1.600", "1.601", "1.602", "1.603", "1.604", "1.631"}),
                     codFonte({"1922.01"}, {"1.631"})})},
            {72, ou({codFonte(k1321 + QStringList{"1723.50", "1724.50", "2421.50", "2422.50", "1922.50"},
                              {"1.621", "1.632"}),
                     codFonte({"1922.01"}, {"1.632"})})},
            {73, ou({codFonte(k1321 + QStringList{"1731.50", "1732.50", "2431.50", "2432.50", "1922.50"},
                              {"1.622", "1.633"}),
                     codFonte({"1922.01"}, {"1.633"})})},
            {74, codFonte({"1922.99", "2112.51", "2122.51"}, {"1.634"})},
            {75, ou({codFonte({"163", "1712.52.1", "1712.52.2", "1712.52.3", "1712.52.4", "1722.52",
                               "1741.50", "1761.50", "1791.50", "2441.50", "2461.50", "2491.50"},
                              {"1.635", "1.659"}),
                     codFonte({"1321", "1719.99", "1729.99", "1739.99", "2419.99", "2429.99", "2439.99",
                               "1922.99"},
                              {"1.636", "1.659"}),
                     codFonte({"1922.01"}, {"1.636"}), codFonte({"1311"}, {"1.659"})})},
        };

    return r;
}

// The clients of RS in 2022: the codes of 2020 with the sources of 2022.
const RegrasReceita& receita2022RS() {
    // A reference to the list in the 2019 to 2021 rules. It is bound on the first call, when the
    // lists at namespace scope have normally been built, so the order in which the two files are
    // initialized does not matter.
    static const QStringList& transferencias = kTransferenciasSaude1118;
    static const RegrasReceita r =
        impostos1118() + RegrasReceita{
                             {71, codFonte({"1718.03", "1718.04", "2418.03", "2418.04"},
                                           {"1.601", "1.602", "1.600", "1.603"})},
                             {72, codFonte({"1728.03", "2428.03"}, {"1.621"})},
                             {73, codFonte({"1738.01"}, {"1.622"})},
                             {74, codFonte({"2118.01.2", "2128.01.2"}, {"1.634"})},
                             {75,
                              ou({codFonte(transferencias, {"1.631", "1.632", "1.633", "1.636"}),
                                  codFonte({"1321"}, {"1.631", "1.632", "1.633", "1.635"}),
                                  fonte({"1.635", "1.659", "1.707"})}),
                              // The deductions of the first term leave 1.636 out.
                              ou({codFonte(transferencias, {"1.631", "1.632", "1.633"}),
                                  codFonte({"1321"}, {"1.631", "1.632", "1.633", "1.635"}),
                                  fonte({"1.635", "1.659", "1.707"})})},
                         };
    return r;
}

namespace {

RegrasReceita financiamento2023(const RegraReceita& linha74) {
    return {
        {71, ou({cod({"1713.50", "1713.51", "1717.50", "2411.50", "2411.51", "2414.50"}),
                 codFonte(k1321 + QStringList{"1713.99", "1922.50", "2411.99"},
                          {"_.600", "_.601", "_.602", "_.603", "_.604", "_.605", "_.631"}),
                 codFonte({"1922.01"}, {"_.631"})})},
        {72, ou({cod({"1723.50", "1724.50", "2421.50", "2422.50"}),
                 codFonte(k1321 + QStringList{"1922.50"}, {"_.621", "_.632"}),
                 codFonte({"1922.01"}, {"_.632"})})},
        {73, ou({cod({"1731.50", "1732.50", "2431.50", "2432.50"}),
                 codFonte(k1321 + QStringList{"1922.50"}, {"_.622", "_.633"}),
                 codFonte({"1922.01"}, {"_.633"})})},
        linha74,
        {75,
         ou({cod({"1741.50", "1761.50", "1791.50", "2441.50", "2461.50", "2491.50"}),
             codFonte({"1712.52.1", "1712.52.2", "1712.52.3", "1712.52.4", "1722.52", "1321.01"}, {"_.635"}),
             codFonte(
                 {"1719.99", "1729.99", "1739.99", "2419.99", "2429.99", "2439.99", "1922.99", "1321.01"},
                 {"_.636", "_.659"}),
             codFonte({"1922.01"}, {"_.636"}), codFonte({"1311", "112", "163"}, {"_.659"})})},
    };
}

RegrasReceita transferencias2023() {
    return {
        {11, cod({"1113.03"})}, {13, cod({"1711.51.1"})}, {14, cod({"1711.52"})}, {15, cod({"1721.51"})},
        {16, cod({"1721.50"})}, {17, cod({"1721.52"})},   {18, cod({"1729.53"})},
    };
}

} // namespace

const RegrasReceita& receita2023() {
    static const RegrasReceita r =
        RegrasReceita{{2, cod({"1112.50"})}, {5, cod({"1112.53"})}, {8, cod({"1114.51"})}} +
        transferencias2023() +
        financiamento2023({74, ou({cod({"2112.51", "2122.51"}), codFonte({"1922.99"}, {"_.634"})})});
    return r;
}

const RegrasReceita& receita2025() {
    static const RegrasReceita r = [] {
        // COALESCE turns a null complement into '0', which passes the NOT LIKE. Compared directly,
        // a null would give neither true nor false and the account would drop out of the tax
        // lines.
        const QString semComplemento = QStringLiteral("COALESCE({R}.COMPFR_STN,'0') NOT LIKE '5001'");
        RegrasReceita l = RegrasReceita{{2, e({cod({"1112.50", "7112.50"}), semComplemento})},
                                        {5, e({cod({"1112.53", "7112.53"}), semComplemento})},
                                        {8, e({cod({"1114.51", "7114.51"}), semComplemento})}} +
                          transferencias2023();
        l[3] = {11, cod({"1113.03", "7113.03"})};
        l += financiamento2023(
            {74, ou({cod({"2112.51", "2122.51"}), codFonte(k1321 + QStringList{"1922.99"}, {"_.634"})})});
        l.last() = {75, e({cod({"1", "7", "2", "8"}), fonte({"_.635", "_.636", "_.659"})})};
        return l;
    }();
    return r;
}

namespace {

const QStringList kTransferencias2022 = {"_.600", "_.601", "_.602", "_.603", "_.621", "_.622", "_.631",
                                         "_.632", "_.633", "_.634", "_.635", "_.659", "_.706", "_.707"};

} // namespace

const RegrasDespesa& despesa2022() {
    static const RegrasDespesa r = [] {
        // Decided by source and complement together: 1.500 with 1002 is computed, while 1.500 with
        // 1001, or 2.500 with another complement, meets `outras`.
        const QString computado = QStringLiteral("({C}.FONTE_STN LIKE '1.500%' AND {C}.COMPFR_STN = '1002')");
        auto outras = [](const QStringList& fontes) {
            return ou({fonteD(fontes),
                       QStringLiteral("({C}.FONTE_STN LIKE '_.500%' AND {C}.COMPFR_STN <> '1002')")});
        };
        QStringList sem706 = kTransferencias2022;
        sem706.removeAll(QStringLiteral("_.706"));
        RegrasDespesa l = gruposDespesa(
            computado, elemento("3"), elemento("4"), outras(kTransferencias2022),
            [](int) { return elemento("3"); }, outrasSubfuncoes(), false);
        // Line 93 (subfunction 306, current) lacks _.706 among the other sources.
        for (RegraDespesa& d : l)
            if (d.codigo == 93)
                d.c = e({subfuncao(5), outras(sem706), elemento("3")});
        l.append({107, e({cfpro({"10"}), fonteD(kTransferencias2022), ou({elemento("3"), elemento("4")})})});
        return l;
    }();
    return r;
}

namespace {

const QStringList kCapitalExceto = {"4.4.71", "4.4.73", "4.4.74", "4.5.71", "4.5.73",
                                    "4.5.74", "4.6.71", "4.6.73", "4.6.74"};
const QStringList kCorrenteExceto = {"3.1.71", "3.1.73", "3.1.74", "3.2.71", "3.2.73",
                                     "3.2.74", "3.3.71", "3.3.73", "3.3.74"};

} // namespace

const RegrasDespesa& despesa2022Layout1506() {
    static const RegrasDespesa r = [] {
        const QString computado = QStringLiteral("({C}.FONTE_STN LIKE '_.500%' AND {C}.COMPFR_STN = '1002')");
        // The computed current expense leaves 3.1.90.92.59 out too.
        QStringList exceto = comPessoal({"3.1.71", "3.1.73", "3.1.74"}, {});
        // Goes right behind its sibling 3.1.90.92.03. The place affects just the order of the
        // text, since the exclusions are joined with AND.
        exceto.insert(exceto.indexOf(QStringLiteral("3.1.90.92.03")) + 1, QStringLiteral("3.1.90.92.59"));
        exceto += QStringList{"3.2.71", "3.2.73", "3.2.74", "3.3.71", "3.3.73", "3.3.74"};
        // "NOT " is put in front of the whole of `computado`, which works because that text
        // carries its own outer parentheses; without them NOT would bind to the first comparison
        // alone.
        return gruposDespesa(
            computado, elemento("3", exceto), elemento("4", kCapitalExceto),
            QStringLiteral("NOT ") + computado, [](int) { return elemento("3", kCorrenteExceto); },
            cfpro(subfuncoesNaoSaude("10.")), false);
    }();
    return r;
}

namespace {

RegrasDespesa despesa2023(const QString& computado, const QString& pessoal) {
    // The open second level covers the whole of group 3: 3._.71 leaves out 3.1.71, 3.2.71 and
    // 3.3.71 at once.
    const QStringList exceto71 = {"3._.71", "3._.73", "3._.74"};

    const QString correnteComputada = e({elemento("3", exceto71), pessoal});
    const QString capital = elemento("4", {"4._.71", "4._.73", "4._.74"});
    RegrasDespesa l = gruposDespesa(
        computado, correnteComputada, capital, QStringLiteral("NOT ") + computado,
        [exceto71](int) { return elemento("3", exceto71); }, cfpro(subfuncoesNaoSaude("10.")), true);
    // These two codes lie outside function 10, so the group conditions cannot reach them and they
    // are added to the "other subfunctions" lines below.
    const QString previdencia = cfpro({"28.843", "28.844"});
    for (RegraDespesa& d : l) {
        if (d.codigo == 41)
            d.c = ou({d.c, e({previdencia, computado, elemento("3.2", {"3.2.71", "3.2.73", "3.2.74"})})});
        if (d.codigo == 42)
            d.c = ou({d.c, e({previdencia, computado, elemento("4.6", {"4.6.71", "4.6.73", "4.6.74"})})});
    }
    return l;
}

} // namespace

const RegrasDespesa& despesa2023() {
    // Resolves to the overload with two arguments, whose result is stored once; this overload
    // takes none.
    static const RegrasDespesa r = despesa2023(
        QStringLiteral(
            "(({C}.FONTE_STN LIKE '_.500%' OR {C}.FONTE_STN LIKE '_.502%') AND {C}.COMPFR_STN = '1002')"),
        nenhum(kElemento, kPessoal));
    return r;
}

RegrasDespesa despesa2025(const QString& excetoCatec) {
    // The text arrives written on the commitment Y. Putting {E} in place of its element expression
    // lets the budget line and consortium parts of a statement render it with their own aliases,
    // where Y would be undefined or another table.
    QString pessoal = excetoCatec;
    pessoal.replace(QStringLiteral("COALESCE(Y.CATEC_STN, Y.CATEC)"), kElemento);
    return despesa2023(QStringLiteral("(({C}.FONTE_STN LIKE '_.500%' OR {C}.FONTE_STN LIKE '_.502%') AND "
                                      "COALESCE({C}.COMPFR_STN,'0') LIKE '1002%')"),
                       u'(' + pessoal.trimmed() + u')');
}

} // namespace zuvera::fiscal::rreo::regras12
