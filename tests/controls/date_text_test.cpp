/*
 * Pins down the text side of date entry in three steps: typed text is normalised to a full
 * day/month/year, converted to a QDate or to null, and, where conversion gives null, completed
 * from today's date. The cases run as tables, and the conversion is fed the text that the
 * normaliser really returned, so a row checks the two together. Today is passed in as a fixed
 * date, so the expected years don't drift with the clock.
 */
#include "controls/date_text.h"

#include <gtest/gtest.h>

using namespace zuvera::controls;

namespace {

// Several expected values hang on this date: its year fills short years and its day, 30, is past
// the end of February. Changing it means working the tables out again.
const QDate kToday(2026, 1, 30);

struct TypedCase {
    const char* typed;
    int overCentury;
    const char* normalized;
    QDate date; // null: blank or impossible
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TypedCase; without it a failing row is printed as raw bytes.
void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << '"' << c.typed << "\" overCentury " << c.overCentury;
}

class TypedDate : public testing::TestWithParam<TypedCase> {};

TEST_P(TypedDate, IsNormalisedAndConverted) {
    const TypedCase& c = GetParam();
    DateFormat format;
    format.overCentury = c.overCentury;
    const QString normalized = normalizeDateText(QString::fromUtf8(c.typed), format, kToday);
    EXPECT_EQ(normalized, QString::fromUtf8(c.normalized));
    EXPECT_EQ(dateFromText(normalized), c.date);
}

// Missing leading year digits come from today's 2026: 5 gives 2025, 995 gives 2995 and 95 gives
// 2095, which overCentury 50 takes back to 1995. An absent year stays 0000. Too many digits in the
// day keep the last two, so 123 becomes 23. An impossible date such as 31/02/2025 passes through
// normalising unaltered and turns null in the conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, TypedDate,
    testing::Values(
        TypedCase{"5/3/25", 0, "05/03/2025", QDate(2025, 3, 5)},
        TypedCase{"5_/3_/25__", 0, "05/03/2025", QDate(2025, 3, 5)},
        TypedCase{"5/3/95", 50, "05/03/1995", QDate(1995, 3, 5)},
        TypedCase{"5/3/95", 0, "05/03/2095", QDate(2095, 3, 5)},
        TypedCase{"5/3/25", 50, "05/03/2025", QDate(2025, 3, 5)},
        TypedCase{"5/3/5", 50, "05/03/2025", QDate(2025, 3, 5)},
        TypedCase{"5/3/995", 50, "05/03/2995", QDate(2995, 3, 5)}, // the rule is for two-digit years only
        TypedCase{"123/4/2025", 0, "23/04/2025", QDate(2025, 4, 23)},
        TypedCase{"29/02/2024", 0, "29/02/2024", QDate(2024, 2, 29)},
        TypedCase{"29/02/2000", 0, "29/02/2000", QDate(2000, 2, 29)},
        TypedCase{"29/02/2100", 0, "29/02/2100", QDate()}, TypedCase{"31/02/2025", 0, "31/02/2025", QDate()},
        TypedCase{"15/13/2025", 0, "15/13/2025", QDate()}, TypedCase{"5/3", 0, "05/03/0000", QDate()},
        TypedCase{"00/00/0000", 0, "00/00/0000", QDate()}, TypedCase{"__/__/____", 0, "00/00/0000", QDate()},
        TypedCase{"  /  /    ", 0, "00/00/0000", QDate()}, TypedCase{"", 0, "00/00/0000", QDate()}));

// Zeros in one part don't make a text blank: 00/00/2000 has a 2 in it, so it counts as a date left
// incomplete.
TEST(isBlankDateText, MeansNoDigitFromOneToNine) {
    EXPECT_TRUE(isBlankDateText(QStringLiteral("00/00/0000")));
    EXPECT_FALSE(isBlankDateText(QStringLiteral("00/00/2000")));
    EXPECT_FALSE(isBlankDateText(QStringLiteral("01/00/0000")));
}

struct CompletionCase {
    const char* normalized;
    QDate today;
    QDate completed;
};

void PrintTo(const CompletionCase& c, std::ostream* os) {
    *os << '"' << c.normalized << "\" today " << c.today.toString(Qt::ISODate).toStdString();
}

class IncompleteDate : public testing::TestWithParam<CompletionCase> {};

// Only the parts left out are filled in; a typed part that cannot be a date
// is never moved to the nearest one.
TEST_P(IncompleteDate, TakesTodaysPartsForThoseLeftOutAndNeverChangesATypedOne) {
    const CompletionCase& c = GetParam();
    const QString text = QString::fromUtf8(c.normalized);
    // Completion is about texts that are not yet dates. A row that already converts would prove
    // nothing, so it stops here.
    ASSERT_TRUE(dateFromText(text).isNull());
    EXPECT_EQ(completeDate(text, c.today), c.completed);
}

// A borrowed day is cut to the month's length: 00/02/2025 takes 30 from today and ends as 28
// February. A typed day is not: 31/00/2024 takes April from today and gives null, but takes May
// and gives 31 May. 29/02/0000 depends on the borrowed year, null for 2026 and valid for 2024.
INSTANTIATE_TEST_SUITE_P(Cases, IncompleteDate,
                         testing::Values(CompletionCase{"31/02/2025", kToday, QDate()},
                                         CompletionCase{"30/02/2024", kToday, QDate()},
                                         CompletionCase{"31/04/2024", kToday, QDate()},
                                         CompletionCase{"15/13/2025", kToday, QDate()},
                                         CompletionCase{"31/13/2024", kToday, QDate()},
                                         CompletionCase{"32/01/2025", kToday, QDate()},
                                         CompletionCase{"00/02/2025", QDate(2026, 1, 10), QDate(2025, 2, 10)},
                                         CompletionCase{"00/02/2025", QDate(2026, 1, 30), QDate(2025, 2, 28)},
                                         CompletionCase{"05/03/0000", kToday, QDate(2026, 3, 5)},
                                         CompletionCase{"29/02/0000", kToday, QDate()},
                                         CompletionCase{"29/02/0000", QDate(2024, 5, 1), QDate(2024, 2, 29)},
                                         CompletionCase{"00/00/2024", QDate(2026, 3, 31), QDate(2024, 3, 31)},
                                         CompletionCase{"31/00/2024", QDate(2026, 4, 15), QDate()},
                                         CompletionCase{"31/00/2024", QDate(2026, 5, 15),
                                                        QDate(2024, 5, 31)}));

TEST(formatDate, WritesTheDisplayFormatAndTheEmptyDateAsNothing) {
    DateFormat format;
    EXPECT_EQ(formatDate(QDate(2025, 3, 5), format), QStringLiteral("05/03/2025"));
    // The null date is written as an empty string, not as the zeros that emptyDateText gives.
    EXPECT_EQ(formatDate(QDate(), format), QString());
    EXPECT_EQ(emptyDateText(format), QStringLiteral("00/00/0000"));
    // In a Qt input mask 0 is a digit that may be left out, so a partial date can be typed; the
    // part after the semicolon is the character shown for an empty place.
    EXPECT_EQ(dateEditMask(format, u'_'), QStringLiteral("00/00/0000;_"));
    format.century = false;
    EXPECT_EQ(formatDate(QDate(2025, 3, 5), format), QStringLiteral("05/03/25"));
    EXPECT_EQ(emptyDateText(format), QStringLiteral("00/00/00"));
}

} // namespace
