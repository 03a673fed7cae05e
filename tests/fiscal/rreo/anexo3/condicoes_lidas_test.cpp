/*
 * Checks that conditions evaluated in memory by CondicoesLidas come out true, false or unknown
 * just as the database decides them from the same text. Reading a text yields a number for the
 * condition and adds the columns it needs to the reader. Those columns are then selected, each
 * fetched row is turned into test results for its source, and the results of Y, X and T are
 * combined under the condition's number. The texts therefore have to be read before the rows are
 * fetched. A second test feeds the reader texts that it must refuse and column types that it must
 * tell apart.
 */
#include "fiscal/annex_store.h"
#include "fiscal/rreo/anexo3/regras.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;
using namespace zuvera::fiscal::rreo::anexo3;
using zuvera::dataset::Connection;
using zuvera::test::insertRow;
namespace dataset = zuvera::dataset;

namespace {

using F = CondicoesLidas;

// Each condition, read by the program, holds, fails or is unknown on every
// account exactly as the engine's CASE finds it: trailing blanks, nulls under
// NOT and OR, '_' and '%' anywhere in a pattern, IN with a null, columns
// joined by || with a bound pattern, the entity's columns and the account a
// deduction deducts.
TEST(CondicoesLidas, HoldWhereTheEnginesTestsHold) {
    zuvera::test::TestDatabase db;
    Connection c(db.params());
    insertRow(c, "TABEMPRESA", {{"EMPRESA", 8}, {"NOME", "INSTITUTO"}, {"TIPO", 8}});
    // The null TIPO separates unknown from false. For account 2, NOT (T.TIPO = 8) AND (T.EMPRESA
    // IS NOT NULL) is unknown AND true, so unknown; account 4, whose entity 5 has no row here,
    // gives unknown AND false, so false.
    insertRow(c, "TABEMPRESA", {{"EMPRESA", 2}, {"NOME", "CÂMARA"}, {"TIPO", QVariant()}});
    const QList<QVariantList> contas = {
        // FICHA, CODRE, COMPFR_STN, FONTE_STN, VINGRUPO, VINCODIGO, FONRO, EMPRESA
        {1, "1112.50.0.1", "3110", "1.604.000", "600", "001", 9, 8},
        {2, "1112.50 ", "3110 ", "1.500.000", "800", QVariant(), 10, 2},
        {3, QVariant(), QVariant(), QVariant(), QVariant(), "002", QVariant(), QVariant()},
        {4, "11_2.50", "", "2.604", "60 ", "01", 11, 5},
        {5, "9112.50.0.1", "3120", "x.604%", "900", "002", 12, 8},
        {6, "1112.5", "3111", "1.604.000", "600", "", 9, 1},
    };
    for (const QVariantList& v : contas)
        insertRow(c, "RECDIS",
                  {{"FICHA", v[0]},
                   {"CODRE", v[1]},
                   {"EXTRA", "N"},
                   {"COMPFR_STN", v[2]},
                   {"FONTE_STN", v[3]},
                   {"VINGRUPO", v[4]},
                   {"VINCODIGO", v[5]},
                   {"FONRO", v[6]},
                   {"EMPRESA", v[7]}});
    // A null pattern makes its LIKE unknown, so the OR of both patterns can be true or unknown but
    // not false. Account 1 joins to 600001 and matches 600%, giving 1; account 4 starts with "60
    // ", fails the first pattern and ends as unknown, -1.
    const QVariantMap params{{QStringLiteral("VINCULO_1"), QStringLiteral("600%")},
                             {QStringLiteral("VINCULO_2"), QVariant()}};
    // Each text keeps the leading AND and trailing blank of a fragment appended to a WHERE clause;
    // the empty one stands for no condition. Several differ only in how they treat the same data:
    // '1112.50 ' of account 2 equals '1112.50' under = but not under LIKE, which counts the blank.
    const QStringList condicoes = {
        QString(),
        QStringLiteral("AND (Y.CODRE LIKE '1112.50%') "),
        QStringLiteral("AND (Y.CODRE NOT LIKE '1112.50%') AND (Y.CODRE LIKE '11%') "),
        QStringLiteral("AND ((Y.CODRE LIKE '11_2%') OR (Y.CODRE LIKE '%.5')) "),
        QStringLiteral("AND (Y.CODRE LIKE '1112.50') "),
        QStringLiteral("AND (Y.CODRE = '1112.50') "),
        QStringLiteral("AND (Y.CODRE NOT IN ('1112.5 ', '1112.50')) "),
        QStringLiteral("AND (Y.CODRE LIKE '%%0%_') "),
        QStringLiteral("AND ((Y.COMPFR_STN = '3110') OR (Y.COMPFR_STN = '3111')) "),
        QStringLiteral("AND (Y.COMPFR_STN = '') "),
        QStringLiteral("AND (Y.COMPFR_STN IN ('3120', '3110')) "),
        QStringLiteral("AND NOT (Y.COMPFR_STN IN ('3120', '3110')) "),
        QStringLiteral("AND (Y.FONTE_STN NOT LIKE '_.604%') "),
        QStringLiteral("AND (NOT (Y.FONTE_STN LIKE '_.604%') OR (Y.CODRE LIKE '9%')) "),
        QStringLiteral("AND (Y.FONRO IN (9, 10, 11)) "),
        QStringLiteral("AND (Y.VINCODIGO IS NULL) "),
        QStringLiteral("AND (Y.VINCODIGO IS NOT NULL) AND (1 = 1) "),
        QStringLiteral("AND (((Y.VINGRUPO||Y.VINCODIGO) LIKE CAST(:VINCULO_1 AS VARCHAR(260))) OR "
                       "((Y.VINGRUPO||Y.VINCODIGO) LIKE CAST(:VINCULO_2 AS VARCHAR(260)))) "),
        QStringLiteral("AND (T.TIPO = 8) "),
        QStringLiteral("AND NOT (T.TIPO = 8) AND (T.EMPRESA IS NOT NULL) "),
        QStringLiteral("AND (Y.CODRE LIKE '9%') AND (Y.CODRE NOT LIKE '95%') AND (X.CODRE LIKE '1112.50%') "
                       "AND (X.COMPFR_STN = '3110') "),
        QStringLiteral("AND (X.CODRE LIKE 'it''s%') "),
    };
    // One reader serves all the conditions, so its column lists cover them together and one set of
    // results per row answers each condition.
    CondicoesLidas leitor;
    std::vector<int> lidas;
    for (const QString& texto : condicoes) {
        // The sources stand in the order Y, X, T, the same order in which avalia takes the results
        // below.
        lidas.push_back(leitor.le(texto, params, {F::Contas, F::Contas, F::Entidades}));
        ASSERT_GE(lidas.back(), 0) << texto.toStdString();
    }
    // Every account's tests from its own columns, and its entity's.
    const auto registros = [&](F::Fonte fonte, const QString& alias, const QString& de) {
        QString sql = QStringLiteral("SELECT Y.FICHA");
        for (const QString& coluna : leitor.colunas(fonte))
            sql += QStringLiteral(", %1.%2").arg(alias, coluna);
        auto q = abreConsulta(c, {sql + de + QStringLiteral(" ORDER BY Y.FICHA"), {}});
        std::map<int, F::Resultados> r;
        for (q->first(); !q->eof(); q->next()) {
            std::vector<ValorColuna> valores;
            // Field 0 is FICHA, so the reader's columns begin at 1; the values must keep the order
            // of colunas, which is how testes matches them.
            for (int i = 1; i <= leitor.colunas(fonte).size(); ++i)
                valores.push_back(F::valorDe(q->field(i)));
            r[q->fieldByName(u"FICHA").asInteger()] = leitor.testes(fonte, valores);
        }
        return r;
    };
    const auto contasY = registros(F::Contas, QStringLiteral("Y"), QStringLiteral(" FROM RECDIS Y"));
    // Keyed by the account and not by the entity. The LEFT JOIN keeps accounts 3, 4 and 6, which
    // have no entity row, with null columns; without them entidades.at(y) would throw.
    const auto entidades =
        registros(F::Entidades, QStringLiteral("T"),
                  QStringLiteral(" FROM RECDIS Y LEFT JOIN TABEMPRESA T ON T.EMPRESA = Y.EMPRESA"));
    int comparados = 0;
    for (qsizetype k = 0; k < condicoes.size(); ++k) {
        QString teste = condicoes[k].trimmed();
        // Drops the four characters of "AND ", so "AND NOT (...)" becomes "NOT (...)". The empty
        // condition becomes a test that holds for each pair.
        teste = teste.isEmpty() ? QStringLiteral("1 = 1") : teste.mid(4);
        dataset::Query q(c);
        // With no ELSE, V is null when neither the test nor its negation is true, which is the
        // unknown case. The parentheses after NOT negate the whole text, also where it joins
        // several tests with AND. The percent signs of the patterns survive, since arg does not
        // scan the text it inserts.
        q.setSql(
            QStringLiteral("SELECT Y.FICHA AS FY, X.FICHA AS FX, CASE WHEN %1 THEN 1 WHEN NOT (%1) THEN 0 "
                           "END AS V FROM RECDIS Y CROSS JOIN RECDIS X LEFT JOIN TABEMPRESA T ON "
                           "T.EMPRESA = Y.EMPRESA")
                .arg(teste));
        for (auto it = params.cbegin(); it != params.cend(); ++it)
            if (teste.contains(u':' + it.key()))
                q.paramByName(it.key()).setValue(it.value());
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const int y = q.fieldByName(u"FY").asInteger();
            const int x = q.fieldByName(u"FX").asInteger();
            const int motor = q.fieldByName(u"V").isNull() ? -1 : q.fieldByName(u"V").asInteger();
            // X takes its results from contasY because both aliases read RECDIS. The entity is
            // looked up by y, as the join ties T to Y.EMPRESA.
            const signed char lido =
                leitor.avalia(lidas[size_t(k)], {&contasY.at(y), &contasY.at(x), &entidades.at(y)});
            EXPECT_EQ(int(lido), motor) << condicoes[k].toStdString() << " Y " << y << " X " << x;
            ++comparados;
        }
    }
    // 22 conditions over 6 by 6 pairs make 792 comparisons. An empty result or a join that
    // multiplied rows would change the count, where the loop alone could pass without comparing
    // anything.
    EXPECT_EQ(comparados, condicoes.size() * contas.size() * contas.size());
}

// A form the rules never write, or an alias the condition may not name, is
// not read: the line stays on the engine's tests.
TEST(CondicoesLidas, LeaveOtherFormsToTheEngine) {
    const QStringList outras = {
        QStringLiteral("AND (Y.CODRE STARTING WITH '11') "),
        QStringLiteral("AND (Y.CODRE LIKE '11%' ESCAPE '\\') "),
        QStringLiteral("AND (Z.FICHA = 1) "),
        QStringLiteral("AND (X.CODRE LIKE '11%') "),
        QStringLiteral("AND (Y.FONRO > 9) "),
        QStringLiteral("AND (Y.CODRE LIKE :SEM_VALOR) "),
        QStringLiteral("AND (UPPER(Y.CODRE) LIKE '11%') "),
        QStringLiteral("AND (Y.CODRE LIKE '11%' "),
        QStringLiteral("AND (Y.CODRE = Y.FONTE_STN) "),
    };
    CondicoesLidas leitor;
    // X has no source here, so a text naming it is refused although the first test reads the same
    // alias. The empty parameter map likewise leaves :SEM_VALOR without a value.
    for (const QString& texto : outras)
        EXPECT_LT(leitor.le(texto, {}, {F::Contas, std::nullopt, F::Entidades}), 0) << texto.toStdString();
    // A refused text must leave no columns behind, even when it fails late, as the one with the
    // unclosed parenthesis does after naming Y.CODRE.
    EXPECT_TRUE(leitor.colunas(F::Contas).isEmpty());
    // A column of another type than its test compares does not fit.
    ASSERT_GE(leitor.le(QStringLiteral("AND (Y.FONRO IN (9, 10)) AND (Y.CODRE LIKE '1%') "), {},
                        {F::Contas, std::nullopt, F::Entidades}),
              0);
    // The types follow the order of colunas: FONRO, compared with integers, then CODRE, compared
    // with a string.
    EXPECT_TRUE(leitor.cabe(F::Contas, {dataset::FieldType::Integer, dataset::FieldType::String}));
    EXPECT_FALSE(leitor.cabe(F::Contas, {dataset::FieldType::String, dataset::FieldType::String}));
    // Decimal is refused too: a numeric column is not enough for a test against integers.
    EXPECT_FALSE(leitor.cabe(F::Contas, {dataset::FieldType::Decimal, dataset::FieldType::String}));
}

} // namespace
