/*
 * These tests fix how numbers, amounts and dates turn into Brazilian text and back, with
 * ErroConversao as the answer to text that can't be read. Two readers of numbers are held apart:
 * parseNumber takes an exponent but no thousands points, while parseAmount takes thousands points
 * or a decimal point but no exponent. The case tables are walked by a loop that prints the failing
 * input. The tests share no state, so their order is free.
 */
#include "data/erros.h"
#include "data/formato_br.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace zuvera;

TEST(FormatoBr, FixedTextRoundsAFinalHalfAwayFromZeroAndWritesNoNegativeZero) {
    struct Case {
        double value;
        int decimals;
        const char* text;
    };
    // Rounding can carry into a new digit: 999.9951 at two decimals becomes 1000.00. The -2.5 row
    // tells this rounding from half-to-even, which would give -2.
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
    // With the third argument false the thousands points go, but the decimal comma stays.
    EXPECT_EQ(br::formatNumber(1234.5, 2, false), QStringLiteral("1234,50"));
}

TEST(FormatoBr, DisplayFormatsPickTheirSectionBySign) {
    struct Case {
        double value;
        const char* format;
        const char16_t* text;
    };
    // The format is written with a comma for grouping and a point for decimals, and the output
    // swaps them. A second section replaces the minus by its own signs, so -3 gives (3,00); with
    // one section the minus goes in front, as in -5,00. The sign is judged after rounding: -0.001
    // shows as 0,00.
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
    // 31/02/2025 has the right shape but is no calendar date, so shape alone does not pass.
    for (const char* bad : {"31/02/2025", "2025-03-05", "", "05/03", "a/b/c"})
        EXPECT_THROW(br::parseDate(QString::fromLatin1(bad)), ErroConversao) << bad;
}

TEST(FormatoBr, NumbersAreReadWithADecimalCommaAndWithoutThousandsSeparators) {
    // Exact comparison is sound here because 1234.5, 0.25, 1500 and 3 have exact binary forms.
    EXPECT_EQ(br::parseNumber(QStringLiteral("1234,5")), 1234.5);
    EXPECT_EQ(br::parseNumber(QStringLiteral(" -0,25 ")), -0.25);
    EXPECT_EQ(br::parseNumber(QStringLiteral("1,5E3")), 1500.0);
    EXPECT_EQ(br::parseNumber(QStringLiteral("+3")), 3.0);
    // 1e999 does not fit a double and must be refused, not read as infinity.
    for (const char* bad : {"1.234,5", "1234.5", "", "abc", "1,2,3", "1e999"})
        EXPECT_THROW(br::parseNumber(QString::fromLatin1(bad)), ErroConversao) << bad;
    try {
        br::parseNumber(QStringLiteral("1.234,5"));
    } catch (const ErroConversao& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("'1.234,5' não é um número válido"));
    }
}

// What an amount typed in or imported becomes: the value exactly, or a
// refusal that names where it came from and the field's thirteen integer digits.
TEST(FormatoBr, AnAmountIsTakenExactlyOrRefusedNamingTheFieldAndItsLimit) {
    const QString onde = QStringLiteral("O campo \"Valor\"");
    // A lone point is a decimal point, so 1.234 is written 1.23; beside a comma, points must
    // separate groups of three, so 12.34,5 is refused. Leading zeros do not count towards the
    // limit.
    const struct {
        QString texto;
        const char* valor; // two decimals; null when refused
        const char* diz;
    } casos[] = {
        {QStringLiteral("1.234,56"), "1234.56", nullptr},
        {QStringLiteral("-0,01"), "-0.01", nullptr},
        {QStringLiteral(" 1234,5 "), "1234.50", nullptr},
        {QStringLiteral("1234.56"), "1234.56", nullptr},
        {QStringLiteral("1.234"), "1.23", nullptr}, // a court file's decimal point
        {QStringLiteral("+,5"), "0.50", nullptr},
        {QStringLiteral("9.999.999.999.999,99"), "9999999999999.99", nullptr},
        {QStringLiteral("0000000000000001,00"), "1.00", nullptr},
        {QStringLiteral("1e300"), nullptr,
         "não aceita o valor \"1e300\": um valor tem só algarismos, até 13"},
        {QStringLiteral("1,5E3"), nullptr, "não aceita o valor \"1,5E3\""},
        {QStringLiteral("NaN"), nullptr, "não aceita o valor \"NaN\""},
        {QStringLiteral("INF"), nullptr, "não aceita o valor \"INF\""},
        {QStringLiteral("-inf"), nullptr, "não aceita o valor \"-inf\""},
        {QStringLiteral("1.234.567"), nullptr, "não aceita o valor \"1.234.567\""},
        {QStringLiteral("12.34,5"), nullptr, "não aceita o valor \"12.34,5\""},
        {QStringLiteral("1,2,3"), nullptr, "não aceita"},
        {QStringLiteral("١٢٣"), nullptr, "não aceita"},
        {QStringLiteral(""), nullptr, "não aceita"},
        {QStringLiteral("1234567890123456,78"), nullptr,
         "aceita no máximo 13 dígitos antes da vírgula, e o valor \"1234567890123456,78\" tem 16!"},
        {QStringLiteral("10000000000000"), nullptr, "tem 14!"},
        {QString(400, u'9'), nullptr, "...\" tem 400!"}, // the message shows its beginning only
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        if (c.valor) {
            EXPECT_EQ(br::fixedText(br::parseAmount(c.texto, onde), 2), QString::fromLatin1(c.valor));
            continue;
        }
        try {
            br::parseAmount(c.texto, onde);
            // Reached when parseAmount returns for a text that should be refused.
            ADD_FAILURE() << "taken";
        } catch (const ErroConversao& e) {
            // The caller's text opens the message, so it has to read as the subject of the
            // sentence.
            EXPECT_TRUE(e.mensagem().startsWith(onde + u' ')) << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.diz))) << e.mensagem().toStdString();
        }
    }
    EXPECT_EQ(br::parseAmount(QStringLiteral("9999999999999,99"), onde), 9999999999999.99);

    // An amount already held as a number has the same limit.
    br::checkAmount(9999999999999.99, onde);
    br::checkAmount(-9999999999999.99, onde);
    // 1e13 is the smallest number with fourteen integer digits, so the limit itself is already
    // refused.
    for (const double v : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e13, 1e300})
        EXPECT_THROW(br::checkAmount(v, onde), ErroConversao) << v;
}
