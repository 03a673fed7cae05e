/*
 * Covers the arithmetic and layout helpers behind an annex without any database. A sum formula is
 * parsed into line codes with signs, and `AnnexRows` applies it to the stored rows, column by
 * column, writing the total into a target line. The remaining tests fix how a value is scaled and
 * rounded, how the divisor is labelled, and how a year's changes are merged into a list of lines.
 */
#include "fiscal/annex.h"
#include "fiscal/layout_years.h"

#include <gtest/gtest.h>

using namespace zuvera::fiscal;

namespace {

struct FormulaCase {
    const char* formula;
    QList<SumTerm> terms;
};

TEST(ParseSumFormula, GivesEachCodeWithTheSignThatFollowsIt) {
    const FormulaCase cases[] = {
        {"9+14-", {{9, 1}, {14, -1}}},
        {"9+14", {{9, 1}}}, // text after the last sign is ignored
        {"1+25-", {{1, 1}, {25, -1}}},
        {"2+8+9+12+13+14+15+24+", {{2, 1}, {8, 1}, {9, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {24, 1}}},
        {"03+04+", {{3, 1}, {4, 1}}},
        {"01+10+16-17+", {{1, 1}, {10, 1}, {16, -1}, {17, 1}}},
        {"4*5/6+", {{4, 0}, {5, 0}, {6, 1}}}, // '*' and '/' end a term that counts nothing
        {"", {}},
    };
    for (const FormulaCase& c : cases)
        EXPECT_EQ(parseSumFormula(QString::fromLatin1(c.formula)), c.terms) << c.formula;
}

TEST(ParseSumFormula, RefusesATermThatIsNotALineCode) {
    EXPECT_THROW(parseSumFormula(QStringLiteral("9+x-")), std::invalid_argument);
    // A sign with no code before it is an error, although an entirely empty formula is accepted
    // and yields no terms.
    EXPECT_THROW(parseSumFormula(QStringLiteral("+14-")), std::invalid_argument);
}

class AnnexRowsSum : public ::testing::Test {
protected:
    // CODIGO is the key that `find` looks up; A and B are the value columns that a sum works on.
    AnnexRows rows{{QStringLiteral("CODIGO")}, {QStringLiteral("A"), QStringLiteral("B")}};

    void line(int codigo, double a, double b) {
        auto& row = rows.append({{QStringLiteral("CODIGO"), codigo}});
        rows.setValue(row, QStringLiteral("A"), a);
        rows.setValue(row, QStringLiteral("B"), b);
    }
    // `find` is dereferenced unchecked, so the line must have been added before its value is read.
    double a(int codigo) const { return rows.value(*rows.find(codigo), QStringLiteral("A")); }
    double b(int codigo) const { return rows.value(*rows.find(codigo), QStringLiteral("B")); }
};

TEST_F(AnnexRowsSum, AddsAndSubtractsEveryValueColumnByTheSignOfEachTerm) {
    // Column B holds twice column A, so mixing up the columns would show. The formula gives 100 -
    // 10 - 5 - 0 = 85 in A and 170 in B.
    const double l31 = 100, l32 = 10, l35 = 5, l36 = 0;
    line(31, l31, 2 * l31);
    line(32, l32, 2 * l32);
    line(35, l35, 2 * l35);
    line(36, l36, 2 * l36);
    line(33, 0, 0);

    rows.soma(33, QStringLiteral("31+32-35-36-"));

    EXPECT_EQ(a(33), l31 - l32 - l35 - l36);
    EXPECT_EQ(b(33), 2 * (l31 - l32 - l35 - l36));
}

TEST_F(AnnexRowsSum, SumsOnlyTheNamedColumnsAndSkipsTermsEndedByAProductSign) {
    line(1, 10, 20);
    line(2, 1, 2);
    line(3, 500, 500);
    line(9, 0, 7);

    // The '*' ends term 3 with a factor of 0, so its 500 is left out and A becomes 10 + 1 = 11.
    rows.soma(9, QStringLiteral("1+3*2+"), {QStringLiteral("A")});

    EXPECT_EQ(a(9), 10 + 1);
    EXPECT_EQ(b(9), 7); // not among the columns: left as it was
}

TEST_F(AnnexRowsSum, CountsNothingForAMissingTermAndWritesNothingWithoutItsTarget) {
    line(9, 7.5, 1);
    line(1, 0, 0);
    rows.soma(1, QStringLiteral("9+77+"));
    EXPECT_EQ(a(1), 7.5);

    rows.soma(99, QStringLiteral("9+"));
    EXPECT_EQ(a(9), 7.5);
    EXPECT_EQ(a(1), 7.5);
}

TEST_F(AnnexRowsSum, AddsZeroForANullCellAndStoresTheOtherTermsTotal) {
    line(3, 40.25, kValorNulo);
    line(4, kValorNulo, kValorNulo);
    line(5, 9.75, 2);
    line(2, 0, 0);

    // A null cell adds zero without making the total null: A is 40.25 + 0 - 9.75 = 30.5, and B,
    // with two nulls, is -2.
    rows.soma(2, QStringLiteral("3+4+5-"));

    EXPECT_EQ(a(2), 40.25 - 9.75);
    EXPECT_EQ(b(2), -2);
    const QVariantMap stored = rows.insertParams(*rows.find(2));
    EXPECT_EQ(stored.value(QStringLiteral("A")), QVariant(30.5));
    EXPECT_EQ(stored.value(QStringLiteral("B")), QVariant(-2.0));
    // The null cells themselves stay null.
    EXPECT_TRUE(rows.insertParams(*rows.find(4)).value(QStringLiteral("A")).isNull());
}

TEST_F(AnnexRowsSum, UsesTheValuesStoredBeforeTheFormulaAndRoundsItsResult) {
    line(1, 0.105, 0);
    line(24, 0.004, 0);
    // 0.105 - 0.004 = 0.101, which is stored as 0.10.
    rows.soma(1, QStringLiteral("1+24-")); // a formula may read its own target's old value
    EXPECT_DOUBLE_EQ(a(1), 0.10);
}

TEST(ValorAnexo, DividesByTheDivisorBeforeRoundingToCents) {
    // 1234567.891 / 1000 = 1234.567891, which rounds to 1234.57; rounding before the division
    // would leave more than two decimals.
    EXPECT_DOUBLE_EQ(valorAnexo(1234567.891, 1000), 1234.57);
    EXPECT_DOUBLE_EQ(valorAnexo(1234567.891, 1), 1234567.89);
    EXPECT_DOUBLE_EQ(valorAnexo(-1234567.891, 1000), -1234.57);
}

TEST(RotuloDivisor, NamesReaisOrThousands) {
    EXPECT_EQ(rotuloDivisor(1), QStringLiteral("R$ 1"));
    EXPECT_EQ(rotuloDivisor(1000), QStringLiteral("R$ Milhares"));
}

TEST(ApplyLineChanges, ReplacesInPlaceInsertsAfterItsAnchorAndRemoves) {
    const QList<LineDef> base = {
        {1, 0, 0, 1, "A", "SOMA", "1"}, {1, 1, 0, 2, "B", "SQL", "1"}, {0, 0, 0, 0, "MESES", "MES", "1"}};
    LayoutChanges changes;
    changes.removedLines = {2};
    changes.lines = {{{1, 0, 0, 1, "A2", "SOMA", "1"}}, {{2, 0, 0, 5, "E", "SQL", "1"}, 1}};

    const QList<LineDef> lines = applyLineChanges(base, changes);

    // Fatal on purpose, because the checks below index the list.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].descricao, "A2");
    EXPECT_EQ(lines[1].codigo, 5);
    EXPECT_EQ(lines[2].codigo, 0);
}

} // namespace
