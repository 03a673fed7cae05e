/*
 * Builds the SQL conditions that decide which revenue records each line of the annex counts, from
 * tables of code prefixes kept per generation of the classification. Two tables are written in
 * full; the others are changes laid over a neighbour, so an edit to one table also reaches those
 * derived from it where they do not replace that type. geracaoDaRotina picks the table from the
 * routine's year, the state and whether the exercise is the current one. condicoes then turns one
 * type into text fragments for the revenue test, the deduction test and the join with the entity
 * table.
 */
#include "fiscal/layout_years.h"
#include "fiscal/rreo/anexo3/regras.h"

// The revenue types of each generation of the revenue classification: the
// 2024 codes as the base, each older generation as its changes.
namespace zuvera::fiscal::rreo::anexo3 {

namespace {

// Lays the changes over the base, with tipo as the key that pairs the rules, and passes on the
// types to drop. The base comes by value, so the static generations that callers hand in stay as
// they are.
Geracao comMudancas(Geracao base, const Geracao& changes, const QList<int>& removed = {}) {
    return applyRuleChanges(std::move(base), RuleChanges<TipoReceita>{changes, removed},
                            [](const TipoReceita& t) { return t.tipo; });
}

// Type 20 of the codes up to 2021: other current revenues and the capital
// revenue codes of those categories.
const QStringList kOutrasReceitasA = {QStringLiteral("19"),          QStringLiteral("2___.__._.2"),
                                      QStringLiteral("2___.__._.4"), QStringLiteral("2___.__._.5"),
                                      QStringLiteral("2___.__._.6"), QStringLiteral("2___.__._.7"),
                                      QStringLiteral("2___.__._.8")};

// Such fragments are appended straight behind other conditions, so they start with AND and end
// with a space. They must write the alias as "Y." because condicoes rewrites exactly that text to
// "X." for the deduction test.
const QString kComp3110 = QStringLiteral("AND (Y.COMPFR_STN = '3110') ");
const QString kComp3120 = QStringLiteral("AND (Y.COMPFR_STN = '3120') ");

// Codes of the 2024 classification (exercises 2024 and 2025).
const Geracao& geracao2024() {
    // Type 7 takes this list and type 8 refuses it, which splits the 13 codes without counting one
    // twice: 1321.02 goes to type 7 and 1321.09 to type 8.
    static const QStringList rendimentos = {"1321.01", "1321.02", "1321.03", "1321.04", "1321.05", "1329.99"};
    // Built on the first call and shared afterwards. Types 5 and 19 take the broad prefixes 11 and
    // 17 minus the codes with a line of their own, so a code that gains a line there must also
    // enter their nenhum list or it counts twice. Types 25 and 27 both read prefix 171 and are
    // kept apart by FONTE_STN: a '_.604%' source goes to 27 and is refused by 25.
    static const Geracao g = {
        {.tipo = 1, .algum = {"1112.50"}},
        {.tipo = 2, .algum = {"1114.51.1", "1114.51.2"}},
        {.tipo = 3, .algum = {"1112.53"}},
        {.tipo = 4, .algum = {"1113.03"}},
        // Every ITBI code stays out: ITBI is counted on its own line.
        {.tipo = 5, .algum = {"11"}, .nenhum = {"1112.50", "1114.51.1", "1114.51.2", "1112.53", "1113.03"}},
        {.tipo = 6, .algum = {"12"}},
        {.tipo = 7, .algum = rendimentos},
        {.tipo = 8, .algum = {"13"}, .nenhum = rendimentos},
        {.tipo = 9, .algum = {"14"}},
        {.tipo = 10, .algum = {"15"}},
        {.tipo = 11, .algum = {"16"}},
        {.tipo = 12, .algum = {"1711.51.1", "1711.51.2"}},
        {.tipo = 13, .algum = {"1721.50"}},
        {.tipo = 14, .algum = {"1721.51"}},
        {.tipo = 15, .algum = {"1711.52"}},
        // Type 16 (LC 87/1996) has no line in this layout and no condition.
        {.tipo = 17, .algum = {"1721.52"}},
        {.tipo = 18, .algum = {"1751.50", "1715"}},
        {.tipo = 19,
         .algum = {"17"},
         .nenhum = {"1711.51.1", "1711.51.2", "1721.50", "1721.51", "1711.52", "1721.52", "1751.50", "1715"}},
        // Capital revenue codes left the line with the 2022 codes.
        {.tipo = 20, .algum = {"19"}},
        {.tipo = 21, .algum = {"1215.01", "1215.02", "1215.03", "1215.50", "1215.51"}, .previdencia = true},
        {.tipo = 22, .algum = {"1999.03"}},
        {.tipo = 23, .algum = {"95", "97"}, .semDeducao = true},
        {.tipo = 24,
         .algum = {"171"},
         .extra = QStringLiteral("AND ((Y.COMPFR_STN = '3110') OR (Y.COMPFR_STN = '3111')) ")},
        {.tipo = 25,
         .algum = {"171"},
         .extra = QStringLiteral("AND ((Y.COMPFR_STN = '3120') OR (Y.COMPFR_STN = '3121')) "
                                 "AND (Y.FONTE_STN NOT LIKE '_.604%') ")},
        {.tipo = 26, .algum = {"1321.04"}},
        {.tipo = 27, .algum = {"171"}, .extra = QStringLiteral("AND (Y.FONTE_STN LIKE '_.604%') ")},
        {.tipo = 28, .algum = {"-1"}},
    };
    return g;
}

// Codes of 2023 (generation C).
const Geracao& geracaoC() {
    // The last entry is narrower than in the 2024 list: 1329.99.1 does not match 1329.99.9, so it
    // counts under type 8 here and under type 7 with the 2024 codes.
    static const QStringList rendimentos = {"1321.01", "1321.02", "1321.03",
                                            "1321.04", "1321.05", "1329.99.9"};
    // Types not listed, such as 2 and 6, keep their 2024 rule. With 27 and 28 removed, type 25
    // takes in the '_.604%' sources: such a record counts whatever its COMPFR_STN, while the
    // remaining ones need 3120.
    static const Geracao g = comMudancas(
        geracao2024(),
        {
            {.tipo = 1, .algum = {"1112.50.0"}},
            {.tipo = 3, .algum = {"1112.53.0"}},
            {.tipo = 5,
             .algum = {"11"},
             .nenhum = {"1112.50.0", "1114.51.1", "1114.51.2", "1114.53.0", "1112.53.0", "1113.03"}},
            {.tipo = 7, .algum = rendimentos},
            {.tipo = 8, .algum = {"13"}, .nenhum = rendimentos},
            {.tipo = 12, .algum = {"1711.51.0", "1711.51.1", "1711.51.2"}},
            {.tipo = 13, .algum = {"1721.50.0"}},
            {.tipo = 14, .algum = {"1721.51.0"}},
            {.tipo = 15, .algum = {"1711.52.0"}},
            {.tipo = 16, .algum = {"-1"}},
            {.tipo = 17, .algum = {"1721.52.0"}},
            {.tipo = 18, .algum = {"1751.50", "1715.5"}},
            // The FPM codes of 2023 include 1711.51.0, which other transfers leave to the FPM line.
            {.tipo = 19,
             .algum = {"17"},
             .nenhum = {"1711.51.0", "1711.51.1", "1711.51.2", "1721.50", "1721.51", "1711.52", "1721.52",
                        "1751.50", "1715"}},
            {.tipo = 24, .algum = {"171"}, .extra = kComp3110},
            {.tipo = 25,
             .algum = {"171"},
             .extra = QStringLiteral("AND (((Y.COMPFR_STN = '3120') AND (Y.FONTE_STN NOT LIKE '_.604%')) "
                                     "OR (Y.FONTE_STN LIKE '_.604%')) ")},
        },
        {27, 28});
    return g;
}

// Codes of 2022 (generation B).
const Geracao& geracaoB() {
    // Starts from generation C, so 27 and 28 are already gone. Codes move between lines in pairs
    // that must stay in step: 1711.51.3 enters type 12 and the exclusions of type 19, and 1215.02,
    // 1215.50 and 1215.51 leave type 21 for type 22.
    static const Geracao g = comMudancas(
        geracaoC(), {
                        {.tipo = 4, .algum = {"1113.03.1", "1113.03.4"}},
                        {.tipo = 5,
                         .algum = {"11"},
                         .nenhum = {"1112.50.0", "1114.51.1", "1114.51.2", "1114.53.0", "1112.53.0",
                                    "1113.03.1", "1113.03.4"}},
                        {.tipo = 12, .algum = {"1711.51.0", "1711.51.1", "1711.51.2", "1711.51.3"}},
                        {.tipo = 16, .algum = {"1719.51.0"}},
                        {.tipo = 19,
                         .algum = {"17"},
                         .nenhum = {"1711.51.0", "1711.51.1", "1711.51.2", "1711.51.3", "1721.50.0",
                                    "1721.51.0", "1711.52.0", "1719.51.0", "1721.52.0", "1751.50", "1715.5"}},
                        {.tipo = 21, .algum = {"1215.01", "1215.03"}, .previdencia = true},
                        {.tipo = 22, .algum = {"1215.02", "1215.50", "1215.51", "1999.03"}},
                        {.tipo = 25, .algum = {"171"}, .extra = kComp3120},
                    });
    return g;
}

// Codes up to 2021 (generation A).
const Geracao& geracaoA() {
    // Used twice below, as what type 7 takes and what type 8 refuses.
    static const QStringList rendimentos = {"1321.00.1", "1321.00.2", "1321.00.3",
                                            "1321.00.4", "1321.00.5", "1329.00.1"};
    // Written in full because the codes share little with the later tables. Types 2 and 15 test
    // deductions against other codes than revenue: type 2 counts 1118.02.3 and 1118.02.4 but
    // matches deductions to 1118.02.3 alone, and type 15 counts 1718.01.5 but matches them to
    // 1728.01.5. There is no type 26 here; the routines that need one add it.
    static const Geracao g = {
        {.tipo = 1, .algum = {"1118.01.1"}},
        {.tipo = 2,
         .algum = {"1118.02.3", "1118.02.4"},
         .algumDeduzida = {"1118.02.3"},
         .nenhumDeduzida = {"1118.02.4"}},
        {.tipo = 3, .algum = {"1118.01.4"}},
        {.tipo = 4, .algum = {"1113.03.1", "1113.03.4"}},
        {.tipo = 5,
         .algum = {"11"},
         .nenhum = {"1118.01.1", "1118.02.3", "1118.02.4", "1118.01.4", "1113.03.1", "1113.03.4"}},
        {.tipo = 6, .algum = {"12"}, .nenhum = {"1218.03", "1218.04"}},
        {.tipo = 7, .algum = rendimentos},
        {.tipo = 8, .algum = {"13"}, .nenhum = rendimentos},
        {.tipo = 9, .algum = {"14"}},
        {.tipo = 10, .algum = {"15"}},
        {.tipo = 11, .algum = {"16"}},
        {.tipo = 12, .algum = {"1718.01.2", "1718.01.3", "1718.01.4"}},
        {.tipo = 13, .algum = {"1728.01.1"}},
        {.tipo = 14, .algum = {"1728.01.2"}},
        {.tipo = 15, .algum = {"1718.01.5"}, .algumDeduzida = {"1728.01.5"}},
        {.tipo = 16, .algum = {"1718.06.1"}},
        {.tipo = 17, .algum = {"1728.01.3"}},
        {.tipo = 18, .algum = {"1758.01.1", "1718.09.1"}},
        {.tipo = 19,
         .algum = {"17"},
         .nenhum = {"1718.01.2", "1718.01.3", "1718.01.4", "1728.01.1", "1728.01.2", "1718.01.5", "1718.06.1",
                    "1728.01.3", "1758.01.1", "1718.09.1"}},
        {.tipo = 20, .algum = kOutrasReceitasA},
        {.tipo = 21, .algum = {"1218.01", "1218.02"}, .previdencia = true},
        {.tipo = 22, .algum = {"1990.03"}},
        {.tipo = 23, .algum = {"95", "97"}, .semDeducao = true},
        {.tipo = 24, .algum = {"171"}, .extra = kComp3110},
        {.tipo = 25, .algum = {"171"}, .extra = kComp3120},
    };
    return g;
}

// IPTU of the 2021 routine: the collections and the budget have tests of their own.
const TipoReceita kIptu2021 = {.tipo = 1,
                               .algumDeduzida = {"1118.01.1"},
                               .arrecadacao = {"1118.01.1"},
                               .previsao = {"1118.01.1", "9110"}};

// Gives type 26 a rule in a generation that has none. No code prefix in these tables starts with
// -1, so the rule selects none of the codes listed here.
const TipoReceita kNenhum26 = {.tipo = 26, .algum = {"-1"}};

// Generation A as the 2022 routine reads it for the previous exercise.
const Geracao& geracaoA2022() {
    static const Geracao g = comMudancas(geracaoA(), {kNenhum26});
    return g;
}

// The narrower codes of the previous exercise of 2020 and 2021 (generation A1).
const Geracao& geracaoA1() {
    // Many codes go one level deeper than in generation A, and the exclusions of type 19 follow
    // them. So 1718.01.2.2 counts as type 12 in generation A but falls to type 19 here, where only
    // 1718.01.2.1 is taken out. Type 6 takes its 1218 exclusion from the run, through exclui1218.
    static const Geracao g = comMudancas(
        geracaoA(),
        {
            {.tipo = 6, .algum = {"12"}, .exclui1218 = true},
            {.tipo = 7, .algum = {"1321", "1329"}, .nenhum = {"1321.00.6.1"}},
            {.tipo = 8,
             .algum = {"13"},
             .nenhum = {"1321.00.1.1", "1321.00.2.1", "1321.00.3.1", "1321.00.4.1", "1321.00.5.1", "1329"}},
            {.tipo = 12, .algum = {"1718.01.2.1", "1718.01.3.1", "1718.01.4.1"}},
            {.tipo = 13, .algum = {"1728.01.1.1"}},
            {.tipo = 14, .algum = {"1728.01.2.1"}},
            {.tipo = 15, .algum = {"1718.01.5.1"}, .algumDeduzida = {"1728.01.5.1"}},
            {.tipo = 16, .algum = {"1718.06.1.1"}},
            {.tipo = 17, .algum = {"1728.01.3.1"}},
            {.tipo = 18, .algum = {"1758.01.1.1", "1718.09.1.1"}},
            {.tipo = 19,
             .algum = {"17"},
             .nenhum = {"1718.01.2.1", "1718.01.3.1", "1718.01.4.1", "1728.01.1.1", "1728.01.2.1",
                        "1718.01.5.1", "1718.06.1.1", "1728.01.3.1", "1758.01.1.1", "1718.09.1.1"}},
        });
    return g;
}

// Excludes 1113.03 as a whole, where generation A excludes only 1113.03.1 and 1113.03.4: a code
// such as 1113.03.2 stays out of type 5 with this rule.
const TipoReceita kOutrosImpostosAnteriores = {
    .tipo = 5, .algum = {"11"}, .nenhum = {"1118.01.1", "1118.02.3", "1118.02.4", "1118.01.4", "1113.03"}};

// The 2020 routine's previous exercise.
const Geracao& geracaoA1de2020() {
    // Type 24 is chosen here by the code 1718.08, not by COMPFR_STN under 171 as in generation A.
    static const Geracao g =
        comMudancas(geracaoA1(), {kOutrosImpostosAnteriores, {.tipo = 24, .algum = {"1718.08"}}});
    return g;
}

// The 2019 statement's own conditions, current exercise.
const Geracao& geracao2019() {
    // Types 24 and 25 are dropped, and the table for the previous exercise, which is built on this
    // one, lacks them too.
    static const Geracao g = comMudancas(geracaoA1(), {kOutrosImpostosAnteriores}, {24, 25});
    return g;
}

// The result depends on uf, so it is put together on each call and not kept in a static. Type 18
// takes 1758.01.2 in place of 1718.09.1.1; since type 19 no longer excludes the latter, that code
// counts as type 19 here.
Geracao geracao2019Anterior(const QString& uf) {
    Geracao changes = {
        {.tipo = 6, .algum = {"12"}},
        {.tipo = 18, .algum = {"1758.01.1.1", "1758.01.2"}},
        {.tipo = 19,
         .algum = {"17"},
         .nenhum = {"1718.01.2.1", "1718.01.3.1", "1718.01.4.1", "1728.01.1.1", "1728.01.2.1", "1718.01.5.1",
                    "1718.06.1.1", "1728.01.3.1", "1758.01.1.1", "1758.01.2"}},
    };
    // SP takes each of these codes with all its sublevels, the other states only sublevel 1:
    // 1210.04.2.2 counts for SP and for no other.
    if (uf == u"SP")
        changes.append(
            {.tipo = 21,
             .algum = {"1210.04.2", "1210.04.3", "1210.04.4", "1210.04.6", "1210.04.7", "1210.04.8"},
             .previdencia = true});
    else
        changes.append({.tipo = 21,
                        .algum = {"1210.04.2.1", "1210.04.3.1", "1210.04.4.1", "1210.04.6.1", "1210.04.7.1",
                                  "1210.04.8.1"},
                        .previdencia = true});
    // This rule has no algum list, so the codes are chosen in extra alone. The outer parentheses
    // keep the OR from reaching the conditions placed around it, and both branches use "Y." so
    // that the alias can be swapped.
    if (uf == u"PI")
        changes.append({.tipo = 22,
                        .extra = QStringLiteral("AND ((Y.CODRE LIKE '1990.03.1.1%') "
                                                "OR ((Y.CODRE LIKE '12%') AND (Y.TIPO = 'CF'))) ")});
    return comMudancas(geracao2019(), changes);
}

// The 2022 routine treats clients of RS with the older codes in both exercises.
Geracao geracaoRS2022(bool atual) {
    // The two exercises differ in type 26 alone: the current one takes 1321.00.4, the previous one
    // the rule that selects no listed code.
    return comMudancas(geracaoA(),
                       {kIptu2021, atual ? TipoReceita{.tipo = 26, .algum = {"1321.00.4"}} : kNenhum26});
}

} // namespace

// Maps a routine year to its rules. atual tells the current exercise from the previous one, which
// can still carry the codes of an older generation; uf matters only for the previous exercise of
// 2019 and for RS in 2022 and 2023.
Geracao geracaoDaRotina(int rotina, const QString& uf, bool atual) {
    const bool rs = uf == u"RS";
    switch (rotina) {
    case 2019:
        return atual ? geracao2019() : geracao2019Anterior(uf);
    case 2020:
        return atual ? geracaoA() : geracaoA1de2020();
    case 2021:
        // The IPTU budget takes the "9110" records on either exercise's database.
        return comMudancas(atual ? geracaoA() : geracaoA1(), {kIptu2021});
    case 2022:
        if (rs)
            return geracaoRS2022(atual);
        return atual ? geracaoB() : geracaoA2022();
    case 2023:
        if (atual)
            return geracaoC();
        // RS used the older codes throughout 2022, so the 2023 routine must read its previous
        // exercise with generation A, while the other states moved to generation B that year.
        return rs ? geracaoA2022() : geracaoB();
    // Both exercises of these routines share one table, whatever the state.
    case 2024:
    case 2025:
        return geracao2024();
    default:
        // A year without a case gets an empty rule list, not an error, so the caller has to cope
        // with having no types.
        return {};
    }
}

// ---------------------------------------------------------------------------
// Rendering of the conditions.

namespace {

// Writes one prefix test: alias Y and prefix 1112.50 give (Y.CODRE LIKE '1112.50%'). An underscore
// in a prefix keeps its SQL meaning of any one character, which the capital revenue codes of type
// 20 rely on.
QString teste(const QString& alias, const QString& prefixo, bool negado) {
    // The prefix goes into the statement as literal text, so a quote would end it early. The
    // assertion is active in debug builds only.
    Q_ASSERT(!prefixo.contains(u'\''));
    return QStringLiteral("(%1.CODRE %2LIKE '%3%')")
        .arg(alias, negado ? QStringLiteral("NOT ") : QString(), prefixo);
}

} // namespace

// A code must match one of algum and none of nenhum. With algum empty there is no positive test,
// so every code not refused passes; with both empty the text is empty. For example {"12"} and
// {"1218.03"} give AND (Y.CODRE LIKE '12%') AND (Y.CODRE NOT LIKE '1218.03%').
QString testesCodigo(const QString& alias, const QStringList& algum, const QStringList& nenhum) {
    QString text;
    if (!algum.isEmpty()) {
        QStringList any;
        for (const QString& p : algum)
            any.append(teste(alias, p, false));
        // Several prefixes need parentheses around them because AND binds tighter than OR in SQL;
        // without them the second prefix would escape the other conditions.
        text += any.size() == 1 ? QStringLiteral("AND %1 ").arg(any.first())
                                : QStringLiteral("AND (%1) ").arg(any.join(QStringLiteral(" OR ")));
    }
    for (const QString& p : nenhum)
        text += QStringLiteral("AND %1 ").arg(teste(alias, p, true));
    return text;
}

namespace {

// Plain, case-sensitive replacement of every occurrence, quoted values included. The text is a
// copy, so the caller's condition keeps its own alias.
QString trocaAlias(QString text, const QString& de, const QString& para) {
    return text.replace(de, para);
}

} // namespace

// Turns one rule into the fragments of its line. Y is the revenue record, X the record a deduction
// is matched against, and T the entity.
CondicoesLinha condicoes(const TipoReceita& t, const Anexo3Run& run) {
    const QString y = QStringLiteral("Y");
    // Conditions besides the code test are gathered once, because both the line and its deduction
    // need them.
    QString proprio = t.extra;
    if (t.previdencia)
        proprio += QStringLiteral("AND (T.TIPO = 8) ");
    if (t.exclui1218)
        proprio += run.filtroExclui1218;

    CondicoesLinha c;
    c.linha = testesCodigo(y, t.algum, t.nenhum) + proprio;
    // Stays empty unless the rule sets it. The IPTU rule of 2021 has no algum, so its linha
    // carries no code test and the collections and the budget are told apart by these two
    // fragments.
    if (!t.arrecadacao.isEmpty())
        c.arrecadacao = testesCodigo(y, t.arrecadacao, {});
    if (!t.previsao.isEmpty())
        c.previsao = testesCodigo(y, t.previsao, {});
    // The condition on T.TIPO added above needs this join; the two must be present together.
    if (t.previdencia)
        c.joinEntidade = QStringLiteral("INNER JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA ");
    if (t.semDeducao) {
        // The templates that read deductions apart take the FUNDEB
        // formation deductions themselves there.
        c.deducao = QStringLiteral("AND (X.CODRE LIKE '-1') ");
        c.deducaoOu = QStringLiteral("OR ((Y.CODRE LIKE '95%') OR (Y.CODRE LIKE '97%')) ");
        // Leaves early because the general deduction text below refuses the 95 and 97 codes, the
        // very ones this type counts.
        return c;
    }
    // The deduction lists replace the revenue lists as a pair. A nenhumDeduzida without an
    // algumDeduzida is therefore ignored.
    const bool propria = !t.algumDeduzida.isEmpty();
    // The Y record must be a deduction, a code under 9 outside 999, 95 and 97, while the rule's
    // codes are tested on X. The rule's own conditions move to X as well; those on T are left
    // alone by the swap.
    c.deducao = QStringLiteral("AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '999%') "
                               "AND (Y.CODRE NOT LIKE '95%') AND (Y.CODRE NOT LIKE '97%') ") +
                testesCodigo(QStringLiteral("X"), propria ? t.algumDeduzida : t.algum,
                             propria ? t.nenhumDeduzida : t.nenhum) +
                trocaAlias(proprio, QStringLiteral("Y."), QStringLiteral("X."));
    return c;
}

} // namespace zuvera::fiscal::rreo::anexo3
