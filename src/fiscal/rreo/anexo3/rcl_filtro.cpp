/*
 * Builds the statement that lists one month's entries of net current revenue. The exercise selects
 * groups of code prefixes, which become a single OR condition written for a given table alias.
 * That condition is used twice, on an entry's own account and on the account a deduction entry
 * points to, and the outer query sums both halves by entry and account. Only the month is tested
 * on the posting date, never the year.
 */
#include "fiscal/rreo/anexo3/monta_anexo3.h"
#include "fiscal/rreo/anexo3/regras.h"

// The listing of the revenue entries of one month that make up net current
// revenue: its own code lists by period of the classification, which count
// the capital revenue codes of the categories 2___.__._.2 to .8 in every
// period.
namespace zuvera::fiscal::rreo {

using namespace anexo3;

namespace {

// An exclusion holds within its group only. In the lists up to 2021, 1321.00.6.1 is kept out of
// the "1321" group but still enters through the "13" group.
struct Grupo {
    QStringList algum;
    QStringList nenhum = {};
    bool previdencia = false;
};

// In LIKE an underscore stands for exactly one character, so "2___.__._.2" fixes the first digit,
// the dots and the last digit: 2118.01.1.2 fits, 2118.01.1.1 does not.
const QStringList kCapital = {"19",          "2___.__._.2", "2___.__._.4", "2___.__._.5",
                              "2___.__._.6", "2___.__._.7", "2___.__._.8"};

QList<Grupo> grupos(int ano) {
    if (ano <= 2021) {
        const QStringList transferencias = {"1718.01.2.1", "1718.01.3.1", "1718.01.4.1", "1728.01.1.1",
                                            "1728.01.2.1", "1718.01.5.1", "1718.06.1.1", "1728.01.3.1",
                                            "1758.01.1.1", "1718.09.1.1"};
        return {
            {{"1118.01.1", "1118.02.3", "1118.02.4", "1118.01.4", "1113.03.1", "1113.03.4", "12"}},
            {{"11"}, {"1118.01.1", "1118.02.3", "1118.02.4"}},
            {{"1321", "1329"}, {"1321.00.6.1"}},
            {{"13"}, {"1321.00.1.1", "1321.00.2.1", "1321.00.3.1"}},
            {{"14", "15", "16"}},
            {transferencias},
            {{"17"}, transferencias},
            {kCapital},
            {{"1218.01", "1218.02"}, {}, true},
            {{"1990.03", "95", "97"}},
        };
    }
    QStringList transferencias = {"1711.51.1.1", "1711.51.2.1", "1711.51.3.1", "1721.50.0.1", "1721.51.0.1",
                                  "1711.52.0.1", "1721.52.0.1", "1751.50.0.1", "1715.50.0.1"};
    // From 2023 the code is no longer named as a transfer, and the general "17" group takes it
    // instead.
    if (ano == 2022)
        transferencias.append("1719.51.0.1");
    return {
        {{"1112.50.0", "1114.51.1", "1114.51.2", "1112.53.0", "1113.03.1", "1113.03.4", "12"}},
        {{"11"}, {"1112.50.0", "1114.51.1", "1114.51.2"}},
        {{"1321", "1329"}, {"1321.06.0.1"}},
        {{"13"}, {"1321.01.0.1", "1321.02.0.1", "1321.03.0.1"}},
        {{"14", "15", "16"}},
        {transferencias},
        {{"17"}, transferencias},
        {kCapital},
        {{"1215.01"}, {}, true},
        {{"1999.03", "95", "97"}},
    };
}

// The disjunction of the groups' tests on the code of `alias`.
QString testes(int ano, const QString& alias) {
    QStringList partes;
    for (const Grupo& g : grupos(ano)) {
        QString t = testesCodigo(alias, g.algum, g.nenhum);
        // T has to be joined in both halves of the statement for the sake of this one test.
        if (g.previdencia)
            t += QStringLiteral("AND (T.TIPO = 8) ");
        // Dropping four characters removes the leading "AND ", so testesCodigo must keep starting
        // with it: "AND (p) AND (q) " becomes "((p) AND (q))".
        partes.append(QStringLiteral("(%1)").arg(t.mid(4).trimmed()));
    }
    return partes.join(QStringLiteral(" OR "));
}

} // namespace

AnnexStatement TDmMontaAnexo3::retornaRclFiltro(const Anexo3Run& run, int mes) {
    // An exercise outside the range gives an empty statement, not an exception.
    if (run.ano < 2019 || run.ano > 2025)
        return {};
    // Shared by both halves, because UNION ALL matches columns by position.
    const QString colunas =
        QStringLiteral("SELECT R.NLANC, RR.CODRE, RR.FICHA, RT.NOMRE, SUM(R.VAREC) AS REALIZADA ");
    // The second half reaches X through FICHADEDUZ, so entries that deduct nothing drop out of it.
    // The codes are tested on X, but the entry is still listed under its own account RR.
    const QString sql =
        QStringLiteral("WITH RECURSIVE RECEITA AS (") + colunas +
        QStringLiteral(
            "FROM RECEIT R INNER JOIN RECDIS RR ON RR.FICHA = R.FICHA "
            "INNER JOIN RECTAB RT ON RR.CODRE = RT.CODRE INNER JOIN TABEMPRESA T ON T.EMPRESA = RR.EMPRESA "
            "WHERE RR.EXTRA = 'N' AND (") +
        testes(run.ano, QStringLiteral("RR")) +
        QStringLiteral(") AND EXTRACT(MONTH FROM R.DTLAN) = :MES GROUP BY 1, 2, 3, 4 UNION ALL ") + colunas +
        QStringLiteral(
            "FROM RECEIT R INNER JOIN RECDIS RR ON RR.FICHA = R.FICHA "
            "INNER JOIN RECDIS X ON X.FICHA = R.FICHADEDUZ INNER JOIN RECTAB RT ON RR.CODRE = RT.CODRE "
            "INNER JOIN TABEMPRESA T ON T.EMPRESA = RR.EMPRESA WHERE RR.EXTRA = 'N' AND (") +
        testes(run.ano, QStringLiteral("X")) +
        QStringLiteral(") AND EXTRACT(MONTH FROM R.DTLAN) = :MES GROUP BY 1, 2, 3, 4) "
                       "SELECT NLANC, CODRE, FICHA, NOMRE, SUM(REALIZADA) AS REALIZADA FROM RECEITA "
                       "GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3");
    // One named value serves both occurrences of :MES.
    return {sql, {{QStringLiteral("MES"), mes}}};
}

} // namespace zuvera::fiscal::rreo
