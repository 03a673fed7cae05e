/*
 * Builds the SQL for the annex's lines from rule tables kept per exercise. Each rule says which
 * accounts, balance direction and conditions feed a line's opening balance and its three period
 * columns. The tables for 2019 to 2025 are derived backwards, each from the next later year, so a
 * change to one year also reaches the earlier ones unless they override it. consultaNacional turns
 * a rule and the run's period into lists of conditions, and GetFiltro renders these as one
 * statement, while Consulta hands them out unrendered. Both entry points check the year first and
 * send runs matched by regrasSP down a separate path.
 */
#include "fiscal/layout_years.h"
#include "fiscal/rgf/anexo2/monta_anexo_rgf2.h"
#include "fiscal/rgf/anexo2/regras.h"

#include <map>
#include <optional>

namespace zuvera::fiscal::rgf {

namespace {

// ---------------------------------------------------------------------------
// Conditions the national statements name.

const QString kEntidade = QStringLiteral("T.TIPO <> 8");
// A null IE makes NOT IN unknown, so movements without an IE drop out wherever this condition is
// added.
const QString kExclusaoIE = QStringLiteral("P.IE NOT IN ('33', '34')");
// A movement without a source passes the lenient form and fails the strict one.
const QString kFonteBranda = QStringLiteral("coalesce(P.FONTE_STN,'') NOT LIKE '_.800%' AND "
                                            "coalesce(P.FONTE_STN,'') NOT LIKE '_.801%' AND "
                                            "coalesce(P.FONTE_STN,'') NOT LIKE '_.802%'");
// NOT LIKE on a null source is unknown rather than true, which is what rejects the row here; an
// empty but non-null source still passes.
const QString kFonteEstrita = QStringLiteral(
    "P.FONTE_STN NOT LIKE '_.800%' AND P.FONTE_STN NOT LIKE '_.801%' AND P.FONTE_STN NOT LIKE '_.802%'");
// The movement's own indicator wins; the account's is read only when the movement has none.
const QString kSuperavit = QStringLiteral("(COALESCE(P.ISF, C.IDENTIFICADOR_SUP_FINAN) = 'F' OR "
                                          "COALESCE(P.ISF, C.IDENTIFICADOR_SUP_FINAN) = 'P')");
// Dots are stripped so that '3.1.90' becomes '3190' and matches '31%'. The fallback to CDCATEC
// happens only when CDCATEC_STN is null, not when it is empty.
const QString kClasse =
    QStringLiteral("coalesce(replace(P.CDCATEC_STN, '.', ''), replace(P.CDCATEC, '.', ''))");

// The three balance expressions are aggregates, meant for the select list of valor(), and use its
// alias P.
const QString kCredor = QStringLiteral("SUM(P.CREDI) - SUM(P.DEBIT)");
const QString kDevedor = QStringLiteral("SUM(P.DEBIT) - SUM(P.CREDI)");
// Accounts 86322... at their debit balance, all others at their credit balance.
const QString kMisto =
    QStringLiteral("SUM(CASE WHEN P.BALCO LIKE '86322%' THEN P.DEBIT-P.CREDI ELSE P.CREDI-P.DEBIT END)");

// Joins the patterns with OR inside outer parentheses, so the result can be ANDed with other
// conditions without changing its meaning. The list must not be empty: that would give "()", which
// is not valid SQL.
QString qualquer(const QString& coluna, const QStringList& padroes) {
    QStringList termos;
    for (const QString& p : padroes)
        termos.append(QStringLiteral("(%1 LIKE '%2')").arg(coluna, p));
    return u'(' + termos.join(QStringLiteral(" OR ")) + u')';
}

QString contas(const QStringList& padroes) {
    return qualquer(QStringLiteral("P.BALCO"), padroes);
}

// Expense classes 31, 33, 44 and 45 of the movement; the variant of 2022 and
// before also leaves out the intra-budget class __91.
QString classeA(bool semIntra) {
    // The single arg() call fills all four %1 markers; the % of '31%' is left alone because a
    // quote, not a digit, follows it.
    QString c =
        QStringLiteral("(%1 LIKE '31%' OR %1 LIKE '33%' OR %1 LIKE '44%' OR %1 LIKE '45%')").arg(kClasse);
    // Each underscore stands for one character, so '__91%' tests the third and fourth: '3191' is
    // left out and '3190' stays.
    if (semIntra)
        c = QStringLiteral("(%1 AND %2 NOT LIKE '__91%')").arg(c, kClasse);
    return c;
}

QString classeB(bool semIntra) {
    // Unlike classeA, this reads CDCATEC_STN as stored, with no dot removal and no fallback, so a
    // movement with a null CDCATEC_STN never matches.
    QString c = QStringLiteral("(P.CDCATEC_STN LIKE '31%' OR P.CDCATEC_STN LIKE '33%' OR "
                               "P.CDCATEC_STN LIKE '44%' OR P.CDCATEC_STN LIKE '45%')");
    if (semIntra)
        c = QStringLiteral("(%1 AND P.CDCATEC_STN NOT LIKE '__91%')").arg(c);
    return c;
}

QString ambas(const QString& a, const QString& b) {
    // Both texts go in through one arg() call, so text inserted for %1 is not scanned again for
    // markers.
    return QStringLiteral("(%1 AND %2)").arg(a, b);
}

// How one line's statement is made.
struct RegraConsulta {
    // A non-zero item takes precedence: contas and contasAnt are then ignored. With item 0, contas
    // must be filled. The designated initialisers below depend on the order of these fields.
    int item = 0;           // the accounts of this STN_SQL item ...
    QString contas = {};    // ... or this account condition (a direct line)
    QString contasAnt = {}; // the opening balance's own account condition, when it differs
    QString saldo = kCredor;
    QStringList condAnt = {};  // further conditions of SALDO_ANT
    QStringList condPer = {};  // further conditions of the period columns
    bool ieSegundo = false;    // second column of period 2 leaves out IE 33 and 34 unless it ends in December
    bool anteriorZero = false; // SALDO_ANT is always 0
};

// Gives the opening balance and the period columns the same conditions; later years' functions may
// then change either list alone.
RegraConsulta item(int n, const QString& saldo, QStringList cond) {
    return {.item = n, .saldo = saldo, .condAnt = cond, .condPer = cond};
}

using Regras = std::map<int, RegraConsulta>;

// Exercise 2025 in full; each earlier exercise as what it changes from the
// next later one.
Regras regras2025() {
    const QStringList E{kEntidade};
    Regras r;
    for (int c : {2, 5, 6, 7, 9, 10, 12, 13, 14, 15, 16, 17, 18, 19})
        r[c] = item(c, kCredor, E);
    r[22] = item(22, kDevedor, {kFonteBranda});
    // The class and source conditions bind only to the first account group; 86322 accounts enter
    // through the OR without them. kMisto adds the two groups with matching signs: debit 100 and
    // credit 30 on an 86322 account gives 70, as does debit 30 and credit 100 on a 6321 account.
    // The entity condition applies to the opening balance only.
    r[23] = {.contas = QStringLiteral("(%1 OR %2)")
                           .arg(ambas(ambas(contas({QStringLiteral("6321%"), QStringLiteral("6313%"),
                                                    QStringLiteral("6221307%"), QStringLiteral("6327%")}),
                                            classeA(false)),
                                      kFonteEstrita),
                                contas({QStringLiteral("86322%")})),
             .saldo = kMisto,
             .condAnt = E,
             .ieSegundo = true};
    // No balance is named, so the default kCredor applies.
    r[42] = {.contas = contas({QStringLiteral("21881%"), QStringLiteral("21883%"), QStringLiteral("21884%"),
                               QStringLiteral("21885%"), QStringLiteral("22881%"), QStringLiteral("22883%"),
                               QStringLiteral("22884%"), QStringLiteral("22885%")}),
             .condAnt = {kFonteEstrita},
             .condPer = {kFonteEstrita}};
    r[24] = item(24, kDevedor, {kEntidade, kSuperavit});
    r[33] = item(120, kCredor, E);
    r[34] = item(121, kCredor, E);
    r[35] = {.contas = contas({QStringLiteral("2272%")})};
    r[38] = {.contas = ambas(contas({QStringLiteral("6311%"), QStringLiteral("6312%"),
                                     QStringLiteral("6315%"), QStringLiteral("6317%")}),
                             classeB(false)),
             .condAnt = E,
             .condPer = E,
             .ieSegundo = true};
    r[39] = item(125, kCredor, E);
    r[40] = item(170, kCredor, E);
    r[41] = item(180, kCredor, {});
    return r;
}

Regras regras2024(Regras r) {
    // Only the opening balance swaps the strict source condition for the entity one; the period
    // columns keep the former.
    r[42].condAnt = {kEntidade};
    return r;
}

Regras regras2023(Regras r) {
    // Replaces the whole rule, so the balance falls back to kCredor and the 86322 accounts and
    // source condition disappear. The entity condition now covers the period columns too.
    r[23] = {.contas = ambas(contas({QStringLiteral("6321%"), QStringLiteral("6313%"),
                                     QStringLiteral("622130700%"), QStringLiteral("6327%")}),
                             classeA(false)),
             .condAnt = {kEntidade},
             .condPer = {kEntidade},
             .ieSegundo = true};
    r[42].condAnt = r[42].condPer = {kEntidade};
    return r;
}

Regras regras2022(Regras r) {
    r[22].condAnt = r[22].condPer = {kEntidade};
    r[23].contas = ambas(contas({QStringLiteral("6321%"), QStringLiteral("6313%"),
                                 QStringLiteral("622130700%"), QStringLiteral("6327%")}),
                         classeA(true));
    r[38].contas = ambas(contas({QStringLiteral("6311%"), QStringLiteral("6312%"), QStringLiteral("6315%"),
                                 QStringLiteral("6317%")}),
                         classeB(true));
    // Affects the opening balance alone. regras2021 removes this condition again by comparing the
    // full text, so the two literals must stay identical.
    r[24].condAnt.append(QStringLiteral("P.BALCO NOT LIKE '1135108%'"));
    r[42].anteriorZero = true;
    return r;
}

// Shared with regras2019, which takes one pattern out of its own copy.
const QStringList kDepositos2021 = {QStringLiteral("2188101%"),   QStringLiteral("218810401%"),
                                    QStringLiteral("218810402%"), QStringLiteral("228810401%"),
                                    QStringLiteral("228810402%"), QStringLiteral("1135101%"),
                                    QStringLiteral("1135104%")};

QString depositos(const QStringList& padroes) {
    // Accepts indicator 'F' only, whereas kSuperavit also takes 'P'.
    return ambas(contas(padroes), QStringLiteral("COALESCE(P.ISF,C.identificador_sup_finan) = 'F'"));
}

Regras regras2021(Regras r) {
    r.erase(42);
    r[24].condAnt.removeAll(QStringLiteral("P.BALCO NOT LIKE '1135108%'"));
    r[37] = {.contas = depositos(kDepositos2021), .condAnt = {kEntidade}, .condPer = {kEntidade}};
    return r;
}

Regras regras2020(Regras r) {
    // Strips the entity condition from the opening balances; the period columns keep it. removeAll
    // matches whole strings, so this works only for conditions added as kEntidade itself, not for
    // ones embedded in a longer text.
    for (auto& [codigo, regra] : r)
        regra.condAnt.removeAll(kEntidade);
    r[23].contas = ambas(contas({QStringLiteral("6321%"), QStringLiteral("6313%"), QStringLiteral("6327%")}),
                         classeA(true));
    return r;
}

// 2019 has no entity condition and no IE exclusion (the latter is left out
// by the period columns), the second section coded two lower, and the
// opening balance of the commitment lines without the class condition.
Regras regras2019(const Regras& r2020) {
    // The shifted lines go into a new map because old and new codes overlap: 35 moves to 33, a
    // code that 2020 also uses.
    Regras r;
    // The loop takes each pair by value, so the 2020 table stays unchanged.
    for (auto [codigo, regra] : r2020) {
        regra.condAnt.removeAll(kEntidade);
        regra.condPer.removeAll(kEntidade);
        r[codigo >= 33 ? codigo - 2 : codigo] = regra;
    }
    r[23].contasAnt = contas({QStringLiteral("6321%"), QStringLiteral("6313%"), QStringLiteral("6327%")});
    r[36].contasAnt = contas(
        {QStringLiteral("6311%"), QStringLiteral("6312%"), QStringLiteral("6315%"), QStringLiteral("6317%")});
    QStringList deposito = kDepositos2021;
    deposito.removeAll(QStringLiteral("228810402%"));
    r[35].contas = depositos(deposito);
    return r;
}

const Regras& regrasNacionais(int ano) {
    // Built once, on the first call, and kept for the life of the program, so the returned
    // reference stays valid. Years must be filled from latest to earliest, since each step reads
    // the one before it.
    static const std::map<int, Regras> porAno = [] {
        std::map<int, Regras> m;
        m[2025] = regras2025();
        m[2024] = regras2024(m[2025]);
        m[2023] = regras2023(m[2024]);
        m[2022] = regras2022(m[2023]);
        m[2021] = regras2021(m[2022]);
        m[2020] = regras2020(m[2021]);
        m[2019] = regras2019(m[2020]);
        return m;
    }();
    // Throws std::out_of_range for a year not in the table; Consulta and GetFiltro test
    // cobreAnexo2 before getting here.
    return porAno.at(ano);
}

// ---------------------------------------------------------------------------
// The statement: one row per driving row (the item's STN_SQL rows, or the
// client row), each value a sub-select over the daily balances, summed.

QString mesAte(const QString& mes) {
    // Sets only an upper limit, so period columns accumulate from January: '8' takes months 1 to
    // 8, not 5 to 8.
    return QStringLiteral("EXTRACT(MONTH FROM P.DATAE) <= '%1'").arg(mes);
}

// Refers to the outer STN_SQL row, which makes each sub-select sum the account of that one row.
const QString kLigacaoItem = QStringLiteral("STN_SQL.BALCO = P.BALCO");

// The aliases P, C and T are what the conditions above refer to, so the joins must keep them.
// Being inner joins, they also drop movements with no matching account or entity, even for rules
// that never test C or T. SUM over no rows is null, and COALESCE turns that into 0.
QString valor(const QString& saldo, const QString& selecao, const QStringList& condicoes) {
    QStringList onde{selecao};
    onde += condicoes;
    return QStringLiteral("COALESCE((SELECT CAST(COALESCE(%1, 0) AS NUMERIC(14,2)) FROM CONDIA_OXB P "
                          "INNER JOIN CONPLA_OXB C ON C.BALCO = P.BALCO "
                          "INNER JOIN TABEMPRESA T ON T.EMPRESA = P.UG WHERE %2), 0)")
        .arg(saldo, onde.join(QStringLiteral(" AND ")));
}

// Has the same type as the result of valor(), so an unused column looks like a computed one.
const QString kZero = QStringLiteral("CAST(0 AS NUMERIC(14,2))");

} // namespace

// Returns nothing when the year has no such line or the period is not 1, 2 or 3. Columns the
// period does not reach stay unset, and GetFiltro later renders them as zero.
std::optional<ConsultaRazao> consultaNacional(const Anexo2Run& run, int codigoLinha) {
    const Regras& regras = regrasNacionais(run.ano);
    const auto it = regras.find(codigoLinha);
    if (it == regras.end())
        return std::nullopt;
    const RegraConsulta& r = it->second;
    const bool excluiIE = run.ano >= 2020;
    // A direct line's accounts are its first condition.
    const QStringList selecao = r.item ? QStringList() : QStringList{r.contas};

    const auto periodo = [&](const QString& mes, bool comIE) {
        // The account condition of a direct line has to come first, because GetFiltro takes the
        // first entry as the selection and the rest as further conditions.
        QStringList c = selecao + r.condPer;
        if (comIE && excluiIE)
            c.append(kExclusaoIE);
        c.append(mesAte(mes));
        return std::optional<QStringList>(c);
    };
    ConsultaRazao consulta{.item = r.item, .saldo = r.saldo, .comPlano = true, .colunas = {}};
    // These names are references into consulta.colunas, so assigning to them fills the result;
    // their order must follow that of the columns.
    auto& [anterior, q1, q2, q3] = consulta.colunas;
    if (run.QUADRIMESTRE == u"1") {
        q1 = periodo(run.FILTRO_MES1, true);
    } else if (run.QUADRIMESTRE == u"2") {
        q1 = periodo(run.FILTRO_MES1, true);
        q2 = periodo(run.FILTRO_MES2, r.ieSegundo && run.FILTRO_MES2 != u"12");
    } else if (run.QUADRIMESTRE == u"3") {
        // The third period uses fixed limits of 4, 8 and 12 and ignores the run's month filters.
        // Its last column keeps IE 33 and 34.
        q1 = periodo(QStringLiteral("4"), true);
        q2 = periodo(QStringLiteral("8"), true);
        q3 = periodo(QStringLiteral("12"), false);
    } else {
        return std::nullopt;
    }
    // Uses the separate opening accounts when a rule has them, otherwise the same accounts as the
    // periods, again in first position for GetFiltro.
    QStringList c = r.item ? QStringList() : QStringList{r.contasAnt.isEmpty() ? r.contas : r.contasAnt};
    c += r.condAnt;
    // The opening balance is picked by IE and has no month limit.
    c.append(QStringLiteral("P.IE <= '3'"));
    anterior = c;
    consulta.anteriorZero = r.anteriorZero;
    return consulta;
}

std::optional<ConsultaRazao> TDmMontaAnexoRgf2::Consulta(const Anexo2Run& run, int codigoLinha) {
    // Must come before the rule lookup, which throws for a year outside its table.
    if (!cobreAnexo2(run.ano))
        return std::nullopt;
    return regrasSP(run) ? consultaRazaoSP(run, codigoLinha) : consultaNacional(run, codigoLinha);
}

// Renders the same conditions that Consulta returns. An uncovered year, an unknown line or an
// unknown period gives an empty statement instead of an error.
AnnexStatement TDmMontaAnexoRgf2::GetFiltro(const Anexo2Run& run, int codigoLinha) {
    if (!cobreAnexo2(run.ano))
        return {};
    if (regrasSP(run))
        return consultaSP(run, codigoLinha);
    const std::optional<ConsultaRazao> consulta = consultaNacional(run, codigoLinha);
    if (!consulta)
        return {};
    const bool item = consulta->item != 0;
    // Each column's sub-select; an item's accounts are those of its driving row.
    const auto coluna = [&](const std::optional<QStringList>& condicoes) {
        if (!condicoes)
            return kZero;
        if (item)
            return valor(consulta->saldo, kLigacaoItem, *condicoes);
        // Splits the list back into the account condition and the remainder, relying on the order
        // set in consultaNacional.
        return valor(consulta->saldo, condicoes->first(), condicoes->mid(1));
    };
    const auto& [anterior, q1, q2, q3] = consulta->colunas;
    // The item number is padded to four digits, so 22 becomes 0022. Each driving row adds its own
    // sub-select to the total: an account listed in two matching STN_SQL rows counts twice, and a
    // direct line counts once per CADCLI row. With no driving rows, the outer COALESCE still gives
    // 0.
    const QString origem =
        item ? QStringLiteral("FROM STN_SQL WHERE STN_SQL.ANEXO = 'RGF02' AND STN_SQL.EXERCICIO = "
                              "(SELECT FIRST 1 CADCLI.MEXER FROM CADCLI) AND STN_SQL.ITEM = %1 AND "
                              "STN_SQL.TIPO in ('U', 'S') AND STN_SQL.SUBTRAIR IS NULL")
                   .arg(consulta->item, 4, 10, QLatin1Char('0'))
             : QStringLiteral("FROM CADCLI ");
    // A line whose opening balance is always 0 still carries its sub-select.
    const QString sql =
        QStringLiteral(
            "WITH RECURSIVE CONTAS AS (SELECT '' AS TIPO, %1 AS SALDO_ANT, %2 AS SALDO_QUADRIMESTRE_1, "
            "%3 AS SALDO_QUADRIMESTRE_2, %4 AS SALDO_QUADRIMESTRE_3 %5) "
            "SELECT %6 AS SALDO_ANT, COALESCE(sum(SALDO_QUADRIMESTRE_1),0) AS SALDO_QUADRIMESTRE_1, "
            "COALESCE(sum(SALDO_QUADRIMESTRE_2),0) AS SALDO_QUADRIMESTRE_2, "
            "COALESCE(sum(SALDO_QUADRIMESTRE_3),0) AS SALDO_QUADRIMESTRE_3 FROM CONTAS")
            .arg(coluna(anterior), coluna(q1), coluna(q2), coluna(q3), origem,
                 consulta->anteriorZero ? kZero : QStringLiteral("COALESCE(sum(SALDO_ANT), 0)"));
    return {sql, {}};
}

} // namespace zuvera::fiscal::rgf
