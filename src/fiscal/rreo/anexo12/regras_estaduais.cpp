/*
 * Builds the annex 12 filters for the RO and GO state layouts as lists that pair a line code with
 * SQL condition text. The RO functions reuse the national tables, while the GO ones write out
 * their own lists, with subfuncoesGO opening both expense lists. The placeholders {C}, {SF} and
 * {R} stay unfilled in the text. Each public function builds its list in a function-local static
 * on first call and returns a reference to it, so later calls share one unchanging list. That
 * first call reads namespace-scope strings, so it must not come from another file's static
 * initializer, which may run before they are constructed.
 */
#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo12/regras.h"

namespace zuvera::fiscal::rreo::regras12 {

// ---------------------------------------------------------------------------
// The state layouts of RO and GO, as changes to the national rules.

namespace {

// Takes the base by value, so the shared national table stays as it was and only the copy is
// changed. The lambda supplies codigo as the key that identifies a rule.
RegrasDespesa comMudancas(RegrasDespesa base, const RegrasDespesa& mudancas) {
    return applyRuleChanges(std::move(base), RuleChanges<RegraDespesa>{mudancas},
                            [](const RegraDespesa& r) { return r.codigo; });
}

} // namespace

// RO 2019: its lines 44, 46 and 47 read the card's modality.
const RegrasDespesa& despesa2019RO() {
    static const RegrasDespesa r = comMudancas(
        despesa2019(),
        {{44, e({cfpro({"10"}), QStringLiteral("{C}.ELEMENTO NOT IN ('01', '03')"),
                 QStringLiteral("{C}.MODALIDADE NOT IN ('35', '36', '45', '46', '75', '76', '95', '96')"),
                 ou({QStringLiteral("({C}.FONTE_STN LIKE '_.001%' AND {C}.TIPO_MSC = 'N')"),
                     fonteD({"2.001", "2.211"})})})},
         {46, e({cfpro({"10"}), modalidade("'35','45','75','95'"), fonteD({"_.001", "_.211"})})},
         {47, e({cfpro({"10"}), modalidade("'36','46','76','96'"), fonteD({"_.001", "_.211"})})}});
    return r;
}

// RO from 2020: the minimum's resources of this and of earlier exercises.
const RegrasDespesa& despesa2020RO() {
    // TIPO_MSC splits source _.001 between the two conditions: with 'SD' it counts in computado,
    // with 'N' in outras. Source _.211 enters computado whatever its TIPO_MSC.
    static const RegrasDespesa r = [] {
        const QString computado = QStringLiteral(
            "(({C}.FONTE_STN LIKE '_.211%') OR ({C}.FONTE_STN LIKE '_.001%' AND {C}.TIPO_MSC = 'SD'))");
        const QString outras = ou({fonteD(kTransferencias2020),
                                   QStringLiteral("({C}.FONTE_STN LIKE '_.001%' AND {C}.TIPO_MSC = 'N')")});
        RegrasDespesa l = gruposDespesa(
            computado, elemento("3"), elemento("4"), outras, [](int) { return elemento("3"); },
            outrasSubfuncoes(), false);
        l.append(regraDaLinhaDespesa(despesa2020(), 107));
        return l;
    }();
    return r;
}

namespace {

// GO tells resources by the card's resource group, resource code and
// linkage group written together, and classes by the commitment's own CATEC.
const QString kVinculoGO = QStringLiteral("({C}.FONGRUPO || {C}.FONCODIGO || {C}.VINGRUPO)");
// The same text without VINGRUPO. despesa2023GO tests its three-digit codes against this form and
// keeps kVinculoGO for the six-digit 190023 and 191027.
const QString kParGO = QStringLiteral("({C}.FONGRUPO || {C}.FONCODIGO)");
const QString kSubfuncoesForaGO =
    QStringLiteral("('241', '242', '243', '244', '511', '512', '451', '541', '542', '543', '544', '545')");

// Cards of the health function by subfunction (the rows asked by position).
RegrasDespesa subfuncoesGO() {
    RegrasDespesa l;
    for (int i = 0; i < 6; ++i)
        l.append({i + 1, QStringLiteral("({C}.FUNCAO = '10' AND {SF} = '%1')").arg(kSubfuncoes.at(i))});
    l.append({7, e({QStringLiteral("{C}.FUNCAO = '10'"), kSaude})});
    l.append({8, QStringLiteral("({C}.FUNCAO = '10')")});
    return l;
}

// Code 33 is skipped because the lines are not consecutive. Despite the year in the name,
// despesa2023GO loops over the same pairs, so an edit here changes both exercises.
const QList<std::pair<int, const char*>> kCategorias2019 = {{30, "3.1"}, {31, "3.2"}, {32, "3.3"},
                                                            {34, "4.4"}, {35, "4.5"}, {36, "4.6"}};

} // namespace

const RegrasDespesa& despesa2019GO() {
    static const RegrasDespesa r = [] {
        const QString saude = cfpro({"10"});
        const QString financiada =
            e({saude,
               algum(kVinculoGO, {"114", "131", "121", "125", "190023", "191027", "112", "100", "102"})});
        RegrasDespesa l = subfuncoesGO();
        for (const auto& [codigo, categoria] : kCategorias2019)
            l.append({codigo, e({financiada, elemento(QString::fromLatin1(categoria))})});
        l.append({38, e({saude, QStringLiteral("{C}.ELEMENTO IN ('01', '03', '05')"),
                         algum(kVinculoGO, {"102"}), QStringLiteral("{SF} NOT IN ") + kSubfuncoesForaGO})});
        // The pattern has no wildcard, so only a CATEC of exactly -1 could match.
        l.append({39, QStringLiteral("({C}.CATEC LIKE '-1')")}); // always zero
        l.append({41, e({saude, algum(kVinculoGO, {"114", "131", "121", "125"})})});
        l.append({42, e({saude, algum(kVinculoGO, {"190023", "191027"})})});
        l.append({43, e({saude, algum(kVinculoGO, {"112"})})});
        l.append({44, e({saude, elemento("3.3.90.30.07"), algum(kVinculoGO, {"102"})})});
        l.append({46, e({saude, algum(kVinculoGO, {"_02"}), QStringLiteral("{C}.MODALIDADE = '95'")})});
        l.append({47, e({saude, algum(kVinculoGO, {"_02"}), QStringLiteral("{C}.MODALIDADE = '96'")})});
        return l;
    }();
    return r;
}

const RegrasDespesa& despesa2023GO() {
    static const RegrasDespesa r = [] {
        const QString saude = cfpro({"10"});
        const QString fontesSaude =
            ou({algum(kParGO, {"107", "109", "131", "121", "125", "135", "112", "100", "102"}),
                algum(kVinculoGO, {"190023", "191027"})});
        RegrasDespesa l = subfuncoesGO();
        for (const auto& [codigo, categoria] : kCategorias2019)
            l.append({codigo, e({saude, elemento(QString::fromLatin1(categoria)), fontesSaude})});
        // Unlike 2019, this row also requires GRUPO 1 and no longer accepts element 05.
        l.append(
            {38, e({saude, QStringLiteral("{C}.GRUPO = '1'"), QStringLiteral("{C}.ELEMENTO IN ('01', '03')"),
                    algum(kParGO, {"102"}), QStringLiteral("{SF} NOT IN ") + kSubfuncoesForaGO})});
        l.append({39, QStringLiteral("({C}.CATEC LIKE '-1')")}); // always zero
        l.append({41, e({saude, algum(kParGO, {"107", "109", "131", "121", "125"})})});
        l.append({42, e({saude, algum(kVinculoGO, {"190023", "191027"})})});
        l.append({43, e({saude, algum(kParGO, {"112"})})});
        // The last pattern is the court's own, kept as it stands.
        l.append({44, e({saude, algum(kParGO, {"100", "102"}),
                         ou({QStringLiteral("{SF} IN ") + kSubfuncoesForaGO,
                             algum(QStringLiteral("{C}.CATEC"),
                                   {"_._.__.30.07", "_._.__.34.01", "_._.__.34.027"})})})});
        l.append({46, e({saude, QStringLiteral("{C}.MODALIDADE = '95'"),
                         QStringLiteral("{C}.FONCODIGO = '02'")})});
        l.append({47, e({saude, QStringLiteral("{C}.MODALIDADE = '96'"),
                         QStringLiteral("{C}.FONCODIGO = '02'")})});
        return l;
    }();
    return r;
}

namespace {

// GO 2023 revenue: codes as prefixes, the source triple or the resource
// code of the card compared for equality.
const QString kTriploGO = QStringLiteral("({R}.FONGRUPO || {R}.FONCODIGO || {R}.VINGRUPO)");

// Turns 12 and 35 into ('12', '35'). Values go into the SQL text unescaped, so they must be
// constants without a quote, which Q_ASSERT checks only in builds that keep assertions. An empty
// list would give (), so pass at least one value.
QString lista(const QStringList& valores) {
    QStringList l;
    for (const QString& v : valores) {
        Q_ASSERT(!v.contains(u'\''));
        l.append(u'\'' + v + u'\'');
    }
    return u'(' + l.join(QStringLiteral(", ")) + u')';
}
QString triplo(const QStringList& triplos) {
    return u'(' + kTriploGO + QStringLiteral(" IN ") + lista(triplos) + u')';
}
// With {"12"} and negado true the result is ({R}.FONCODIGO NOT IN ('12')). The space inside "NOT "
// is needed, since the template has none between %1 and IN.
QString fonCodigo(const QStringList& codigos, bool negado = false) {
    return QStringLiteral("({R}.FONCODIGO %1IN %2)")
        .arg(negado ? QStringLiteral("NOT ") : QString(), lista(codigos));
}
// "107008" to "107017" and the like.
QStringList faixa(int de, int ate) {
    // Both ends are included, so 107008 to 107017 gives ten strings; de greater than ate gives
    // none. Numbers are not padded, so a code with a leading zero can't be produced this way.
    QStringList l;

    for (int n = de; n <= ate; ++n)
        l.append(QString::number(n));
    return l;
}

} // namespace

const RegrasReceita& receita2023GO() {
    static const RegrasReceita r = [] {
        const QStringList outrasSus = {"1321.01.0", "1321.02.0", "1321.03.0", "1321.05.0", "1329.99.0"};
        // Gaps between the ranges count, because the triple is compared whole: 107018 and 107019
        // are not listed and don't match.
        const QStringList triplos21 =
            QStringList{"107000"} + faixa(107008, 107017) +
            QStringList{"107020", "107057", "107059", "107060", "107062",
                        "107063", "107064", "109000", "109008"} +
            faixa(109010, 109013) + QStringList{"109017", "109020"} + faixa(109062, 109065) +
            QStringList{"182064", "107081", "109081", "101081", "129081", "195091", "121000"};
        const QStringList triplos22 = QStringList{"131000"} + faixa(131008, 131017) + QStringList{"131020"} +
                                      faixa(131057, 131060) + QStringList{"131062", "131081"} +
                                      faixa(131063, 131065) + QStringList{"125000"};
        const QStringList triplos23 = QStringList{"138000"} + faixa(138008, 138017) + QStringList{"138020"} +
                                      faixa(138057, 138059) + QStringList{"138081", "139000"};
        const QStringList triplos24 = {"174000", "158000", "112000", "173000", "135000"};
        const QString linha24 = ou(
            {cod({"1630.00.0", "1741.50.0", "1761.50.0", "1791.50.0", "2441.50.0", "2461.50.0", "2491.50.0"}),
             e({cod({"1719.99.0", "2419.99.0", "1729.99.0", "2429.99.0", "1739.99.0", "2439.99.0",
                     "1922.99.0"}),
                triplo(triplos24)}),
             cod({"1922.01.0"}), e({cod({"1311.00.0"}), triplo(triplos24)})});
        auto linha25 = [](const QStringList& primeiros) {
            return ou({e({cod(primeiros), fonCodigo({"21", "25", "31", "35"})}),
                       e({cod({"2413.00.0", "2422.50.0", "2432.50.0"}), fonCodigo({"12"}, true)})});
        };
        return RegrasReceita{
            {2, cod({"1112.50.0.1"})},
            {3, cod({"1112.53.0.1"})},
            {4, cod({"1114.51.0.1"})},
            {5, cod({"1113.03._.1"})},
            {7,
             cod({"1112.50.0.2", "1112.50.0.5", "1112.50.0.6", "1112.53.0.2", "1112.53.0.5", "1112.53.0.6",
                  "1114.51.1.2", "1114.51.2.2", "1114.51.1.5", "1114.51.2.5", "1114.51.1.6", "1114.51.2.6"})},
            {8, cod({"1112.50.0.3", "1112.50.0.4", "1112.53.0.3", "1112.53.0.4", "1114.51.1.3", "1114.51.2.3",
                     "1114.51.1.4", "1114.51.2.4"})},
            {9, cod({"1112.50.0.7", "1112.50.0.8", "1112.53.0.7", "1112.53.0.8", "1114.51.1.7", "1114.51.2.7",
                     "1114.51.1.8", "1114.51.2.8"})},
            {11, cod({"1711.51.1"})},
            {12, cod({"1711.52"})},
            {13, cod({"1721.51"})},
            {14, cod({"1721.50"})},
            {15, cod({"1721.52"})},
            {18, cod({"-1"})},
            {21, ou({cod({"1713.50.0", "1713.51.0", "1717.50.0", "2411.50.0", "2411.51.0", "2414.50.0"}),
                     e({cod({"1922.01.0"}), triplo({"121000"})}),
                     e({cod(outrasSus + QStringList{"1713.99.0", "1922.50.0", "2411.99.0"}),
                        triplo(triplos21)})})},
            {22, ou({cod({"1723.50.0", "1724.50.0", "2421.50.0", "2422.50.0"}),
                     e({cod({"1922.01.0"}), triplo({"125000"})}),
                     e({cod(outrasSus + QStringList{"1922.50.0"}), triplo(triplos22)})})},
            {23, ou({cod({"1731.50.0", "1732.50.0", "2431.50.0", "2432.50.0"}),
                     e({cod({"1922.01.0"}), triplo({"139000"})}),
                     e({cod(outrasSus + QStringList{"1922.50.0"}), triplo(triplos23)})})},
            // A deduction may also deduct the state's shares of 1712.52 and 1722.52.
            {24, linha24,
             ou({linha24, cod({"1712.52.1", "1712.52.2", "1712.52.3", "1712.52.4", "1722.52.0"})})},
            {25, linha25({"1719.50.0", "1729.00.0", "1739.00.0"}),
             linha25({"1719.50.0", "1729.00.0", "1739.00.1"})},
            {26,
             ou({cod({"2112.51.0", "2122.51.0"}), e({cod({"1922.99.0"}), triplo({"190023", "191027"})})})},
            {27, e({cod({"1712.5", "1721.53.0.1", "1722.50.1.1", "1722.50.2.1", "1722.50.3.1"}),
                    fonCodigo({"02", "07", "09", "21", "25", "31", "35"})})},
        };
    }();
    return r;
}

} // namespace zuvera::fiscal::rreo::regras12
