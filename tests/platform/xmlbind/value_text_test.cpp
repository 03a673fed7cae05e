/*
 * Checks the conversion between numbers and their texts in XML, which must not depend on the
 * machine's language. The writing tests run once for each locale, C and Brazilian Portuguese with
 * its decimal comma, and expect the same text under both. The reading test covers the way back and
 * the error for texts that are no number.
 */
#include "platform/xmlbind/binding_error.h"
#include "platform/xmlbind/value_text.h"

#include <clocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <QLocale>

namespace zuvera::xmlbind {
namespace {

// Sets the process and Qt locales for one test and puts the C locale back.
class LocaleScope {
public:
    // The C library and Qt each have a locale of their own, so both are set. Qt gets the name only
    // up to the dot: "pt_BR.UTF-8" becomes "pt_BR".
    explicit LocaleScope(const char* name) {
        std::setlocale(LC_ALL, name);
        QLocale::setDefault(QLocale(QString::fromLatin1(name).section(u'.', 0, 0)));
    }
    ~LocaleScope() {
        std::setlocale(LC_ALL, "C");
        QLocale::setDefault(QLocale::c());
    }
};

class ValueTextTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ValueTextTest, IntegersAreDigitsWithAMinusSign) {
    LocaleScope locale(GetParam());
    const struct {
        qint64 value;
        const char* text;
    } cases[] = {
        {std::numeric_limits<qint64>::min(), "-9223372036854775808"},
        {std::numeric_limits<qint64>::max(), "9223372036854775807"},
        {-1500, "-1500"},
        {0, "0"},
        {1234567, "1234567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(integerText(c.value), QString::fromLatin1(c.text)) << c.text;
    // The largest unsigned 32-bit number, which would come out as -1 if it passed through a signed
    // one.
    EXPECT_EQ(unsignedText(4294967295u), QStringLiteral("4294967295"));
}

// At most 15 significant digits are kept, so 0.1 + 0.2 gives 0.3 and the 16 digits of
// 1234567890123456 are rounded. The exponent form begins at 1E15 and below 0.00001, without a plus
// sign or leading zeros. Negative zero loses its sign.
TEST_P(ValueTextTest, DoublesUseTheInvariantGeneralFormat) {
    LocaleScope locale(GetParam());
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {2.5, "2.5"},
        {3, "3"},
        {5.25, "5.25"},
        {-1.5, "-1.5"},
        {0.00001, "0.00001"},
        {0.000001, "1E-6"},
        {123456789012345.0, "123456789012345"},
        {1234567890123456.0, "1.23456789012346E15"},
        {1E15, "1E15"},
        {1.5E15, "1.5E15"},
        {-2.5E-7, "-2.5E-7"},
        {0.1 + 0.2, "0.3"},
        {1234.5, "1234.5"},
        {100, "100"},
        {std::nan(""), "NaN"},
        {HUGE_VAL, "INF"},
        {-HUGE_VAL, "-INF"},
        {-0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(doubleText(c.value), QString::fromLatin1(c.text)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Locales, ValueTextTest, ::testing::Values("C", "pt_BR.UTF-8"));

TEST(ValueTextReadTest, ReadsNumbersBackAndRefusesOtherTexts) {
    EXPECT_EQ(parseInteger(u" -42 ", u"ano"), -42);
    EXPECT_EQ(parseDouble(u"1.5E15", u"taxa"), 1.5E15);
    EXPECT_TRUE(std::isnan(parseDouble(u"NaN", u"taxa")));
    EXPECT_EQ(parseDouble(u"-INF", u"taxa"), -HUGE_VAL);
    // "1.5" is refused as well: an integer is not cut out of a decimal number. The second argument
    // only names the element in the message.
    for (const char16_t* bad : {u"", u"12A", u"1,5", u"1.5"}) {
        try {
            parseInteger(bad, u"ano");
            ADD_FAILURE() << QString::fromUtf16(bad).toStdString();
        } catch (const ValueConversionError& e) {
            EXPECT_EQ(e.text(), QStringLiteral("O valor \"%1\" do elemento ano não é um número inteiro.")
                                    .arg(QString::fromUtf16(bad)));
        }
    }
    EXPECT_THROW(parseDouble(u"1,5", u"taxa"), ValueConversionError);
}

} // namespace
} // namespace zuvera::xmlbind
