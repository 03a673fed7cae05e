#include "data/erros.h"
#include "data/formato_br.h"

#include <gtest/gtest.h>

using namespace zuvera;

TEST(FormatoBr, FixedTextRoundsAFinalHalfAwayFromZeroAndWritesNoNegativeZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    const Case cases[] = {
        {1234.5, 2, "1234.50"},
        {-0.001, 2, "0.00"},
        {0.999, 2, "1.00"},
        {999.9951, 2, "1000.00"},
        {-2.5, 0, "-3"},
        {0.0, 0, "0"},
        {1e20, 2, "100000000000000000000.00"},
        {0.000123, 5, "0.00012"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(br::fixedText(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
}

TEST(FormatoBr, NumbersTakeADecimalCommaAndThousandsPoints) {
    EXPECT_EQ(br::formatNumber(1234567.5, 2), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(br::formatNumber(-1234.5, 2), QStringLiteral("-1.234,50"));
    EXPECT_EQ(br::formatNumber(123, 0), QStringLiteral("123"));
    EXPECT_EQ(br::formatNumber(1234.5, 2, false), QStringLiteral("1234,50"));
}

TEST(FormatoBr, DisplayFormatsPickTheirSectionBySign) {
    struct Case {
        double value;
        const char* format;
        const char16_t* text;
    };
    const Case cases[] = {
        {1234.5, "#,0.00;-#,0.00", u"1.234,50"},
        {-1234.5, "#,0.00;-#,0.00", u"-1.234,50"},
        {-0.001, "#,0.00;-#,0.00", u"0,00"},
        {1234567, "#,0;-#,0", u"1.234.567"},
        {2.5, "#,0", u"3"},
        {-5, "0.00", u"-5,00"},
        {1.5, "R$ #,0.00", u"R$ 1,50"},
        {1.5, "0.##", u"1,5"},
        {2, "0.##", u"2"},
        {-3, "#,0.00;(#,0.00)", u"(3,00)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(br::formatDisplay(c.value, QString::fromLatin1(c.format)), QString::fromUtf16(c.text))
            << c.value << " " << c.format;
}

TEST(FormatoBr, DatesAreDayMonthYear) {
    EXPECT_EQ(br::formatDate(QDate(2025, 3, 5)), QStringLiteral("05/03/2025"));
    EXPECT_EQ(br::parseDate(QStringLiteral("05/03/2025")), QDate(2025, 3, 5));
    EXPECT_EQ(br::parseDate(QStringLiteral(" 5/3/2025 ")), QDate(2025, 3, 5));
    for (const char* bad : {"31/02/2025", "2025-03-05", "", "05/03", "a/b/c"})
        EXPECT_THROW(br::parseDate(QString::fromLatin1(bad)), ErroConversao) << bad;
}

TEST(FormatoBr, NumbersAreReadWithADecimalCommaAndWithoutThousandsSeparators) {
    EXPECT_EQ(br::parseNumber(QStringLiteral("1234,5")), 1234.5);
    EXPECT_EQ(br::parseNumber(QStringLiteral(" -0,25 ")), -0.25);
    EXPECT_EQ(br::parseNumber(QStringLiteral("1,5E3")), 1500.0);
    EXPECT_EQ(br::parseNumber(QStringLiteral("+3")), 3.0);
    for (const char* bad : {"1.234,5", "1234.5", "", "abc", "1,2,3", "1e999"})
        EXPECT_THROW(br::parseNumber(QString::fromLatin1(bad)), ErroConversao) << bad;
    try {
        br::parseNumber(QStringLiteral("1.234,5"));
    } catch (const ErroConversao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("'1.234,5' não é um número válido"));
    }
}
