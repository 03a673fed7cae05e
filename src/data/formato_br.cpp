/*
 * Turns doubles into Brazilian number texts and reads such texts back, with dates handled
 * alongside. Going out, a value becomes decimal digits with a point position, is rounded on those
 * digits and split into integer and fraction; fixedText joins them with a point, and the other
 * number formatters start from its result to put in the comma, thousands points and section texts.
 * Coming in, a pattern accepts or refuses the text before it is converted, and a refusal raises
 * ErroConversao. Calls share only constant patterns.
 */
#include "data/formato_br.h"

#include "data/erros.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <QRegularExpression>
#include <string>

namespace zuvera::br {

namespace {

constexpr int kSignificantDigits = 18;

// A finite value as decimal digits d1 d2 ... with the decimal point after
// `pointPosition` of them (which may lie before the first or after the last).
struct DecimalText {
    bool negative = false;
    std::string digits;
    // 1234.5 has position 4; 0.05 has digits starting with 5 and position -1, for the one zero
    // between the point and the first digit.
    int pointPosition = 0;
};

// Needs a finite value: the text of a NaN or an infinity has no mantissa and exponent to take
// apart, so fixedText turns those away first.
DecimalText decimalText(double value) {
    char buffer[64];
    // The sign is dropped here and kept through std::signbit, so the text starts with a digit.
    // Seventeen decimals and a three-digit exponent take 24 characters, within the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string text(buffer, result.ptr); // "1.23456789012345678e+03"
    const auto e = text.find('e');
    DecimalText decimal;
    decimal.negative = std::signbit(value);
    decimal.digits = text.substr(0, 1) + text.substr(2, e - 2);
    // Scientific form has one digit before the point, hence the + 1: e+03 means four integer
    // digits.
    decimal.pointPosition = std::stoi(text.substr(e + 1)) + 1;
    return decimal;
}

// Keeps `decimals` decimals; a dropped first digit of 5 or more rounds the
// magnitude up, which is a final half away from zero.
void roundTo(DecimalText& decimal, int decimals) {
    // Number of digits that survive: 1234.5 to 2 decimals keeps 6. It can be zero: 0.05 to 1
    // decimal keeps none, but its 5 rounds up and the carry below makes it 0.1.
    const int keep = decimal.pointPosition + decimals;
    if (keep >= int(decimal.digits.size()))
        return;
    // The first dropped place is then a zero ahead of the digits, so nothing rounds up, as with
    // 0.004 to 1 decimal. Empty digits count as zero in isZero and splitDigits.
    if (keep < 0) {
        decimal.digits.clear();
        return;
    }
    const bool up = decimal.digits[size_t(keep)] >= '5';
    decimal.digits.resize(size_t(keep));
    if (!up)
        return;
    // The carry turns trailing nines into zeros. If it runs past the first digit, a 1 goes in
    // front and the point moves: 9.996 to 2 decimals goes from 999 to 1000 with position 2, which
    // is 10.00.
    int i = keep - 1;
    for (; i >= 0 && decimal.digits[size_t(i)] == '9'; --i)
        decimal.digits[size_t(i)] = '0';
    if (i >= 0) {
        ++decimal.digits[size_t(i)];
    } else {
        decimal.digits.insert(decimal.digits.begin(), '1');
        ++decimal.pointPosition;
    }
}

bool isZero(const DecimalText& decimal) {
    return std::all_of(decimal.digits.begin(), decimal.digits.end(), [](char c) { return c == '0'; });
}

// Integer and fraction digits of a rounded decimal, the fraction exactly
// `decimals` long. The first digit is never a leading zero (the digits of
// zero are all zeros with the point after the first).
void splitDigits(const DecimalText& decimal, int decimals, QString& integer, QString& fraction) {
    const int size = int(decimal.digits.size());
    const int point = decimal.pointPosition;
    integer.clear();
    // Places beyond the digits held become zeros: 1e20 has 18 digits and position 21.
    for (int i = 0; i < point; ++i)
        integer += i < size ? QChar::fromLatin1(decimal.digits[size_t(i)]) : u'0';
    if (integer.isEmpty())
        integer = QStringLiteral("0");
    fraction.clear();
    // A negative index is a zero between the point and the first digit: 0.05 with 2 decimals
    // starts at -1 and gives "05".
    for (int i = point; i < point + decimals; ++i)
        fraction += i >= 0 && i < size ? QChar::fromLatin1(decimal.digits[size_t(i)]) : u'0';
}

QString nonFinite(double value) {
    // NaN is tested first because value < 0 is false for it, which would name it INF.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString grouped(const QString& integer) {
    QString result;
    for (qsizetype i = 0; i < integer.size(); ++i) {
        // A point goes in where the digits left are a multiple of three, 1234567 giving 1.234.567.
        // The integer must come without its sign, or "-123" would become "-.123".
        if (i > 0 && (integer.size() - i) % 3 == 0)
            result += u'.';
        result += integer[i];
    }
    return result;
}

struct Section {
    QString prefix;
    QString suffix;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool thousands = false;
};

Section parseSection(const QString& text) {
    static const QRegularExpression body(QStringLiteral("[#0,.]+"));
    const QRegularExpressionMatch match = body.match(text);
    Section section;
    if (!match.hasMatch()) {
        section.prefix = text;
        return section;
    }
    // Only the first run of placeholders is the number; the text around it is literal. "-#,0.00"
    // gives prefix "-", thousands points and exactly 2 decimals.
    section.prefix = text.left(match.capturedStart());
    section.suffix = text.mid(match.capturedEnd());
    const QString digits = match.captured();
    section.thousands = digits.contains(u',');
    const qsizetype point = digits.indexOf(u'.');
    if (point >= 0) {
        const QString decimals = digits.mid(point + 1);
        section.minDecimals = int(decimals.count(u'0'));
        section.maxDecimals = section.minDecimals + int(decimals.count(u'#'));
    }
    return section;
}

[[noreturn]] void notANumber(const QString& text) {
    throw ErroConversao(QStringLiteral("'%1' não é um número válido").arg(text));
}

// A long text is shown by its beginning: a message is not the place for 400 digits.
QString shown(const QString& text) {
    constexpr qsizetype kShown = 30;
    return text.size() <= kShown ? text : text.left(kShown - 3) + QStringLiteral("...");
}

[[noreturn]] void notAnAmount(const QString& text, const QString& where, int integerDigits) {
    throw ErroConversao(QStringLiteral("%1 não aceita o valor \"%2\": um valor tem só algarismos, até %3 "
                                       "antes da vírgula, como 1.234,56!")
                            .arg(where, shown(text))
                            .arg(integerDigits));
}

[[noreturn]] void tooManyDigits(const QString& text, int digits, const QString& where, int integerDigits) {
    throw ErroConversao(QStringLiteral("%1 aceita no máximo %2 dígitos antes da vírgula, e o valor \"%3\" "
                                       "tem %4!")
                            .arg(where)
                            .arg(integerDigits)
                            .arg(shown(text))
                            .arg(digits));
}

// Digits before the decimals, leading zeros aside.
int integerDigitsOf(QStringView plain) {
    // Expects a decimal point and no thousands points: "-0012.5" counts 2 digits, "0.5" counts
    // none.
    if (!plain.isEmpty() && (plain.front() == u'-' || plain.front() == u'+'))
        plain = plain.mid(1);
    const qsizetype point = plain.indexOf(u'.');
    QStringView integer = point < 0 ? plain : plain.left(point);
    while (!integer.isEmpty() && integer.front() == u'0')
        integer = integer.mid(1);
    return int(integer.size());
}

} // namespace

QString fixedText(double value, int decimals) {
    if (!std::isfinite(value))
        return nonFinite(value);
    decimals = std::clamp(decimals, 0, kSignificantDigits);
    DecimalText decimal = decimalText(value);
    roundTo(decimal, decimals);
    QString integer, fraction;
    splitDigits(decimal, decimals, integer, fraction);
    // The sign is decided after rounding: -0.004 to 2 decimals gives "0.00", not "-0.00".
    QString text = decimal.negative && !isZero(decimal) ? QStringLiteral("-") : QString();
    text += integer;
    if (decimals > 0)
        text += u'.' + fraction;
    return text;
}

QString formatNumber(double value, int decimals, bool thousands) {
    QString text = fixedText(value, decimals);
    if (!std::isfinite(value))
        return text;
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    const qsizetype point = text.indexOf(u'.');
    QString integer = point < 0 ? text : text.left(point);
    const QString fraction = point < 0 ? QString() : text.mid(point + 1);
    if (thousands)
        integer = grouped(integer);
    return (negative ? QStringLiteral("-") : QString()) + integer +
           (fraction.isEmpty() ? QString() : u',' + fraction);
}

QString formatDisplay(double value, const QString& format) {
    if (!std::isfinite(value))
        return nonFinite(value);
    const QStringList sections = format.split(u';');
    Section section = parseSection(sections.value(0));
    QString text = fixedText(std::fabs(value), section.maxDecimals);
    const bool roundsToZero = !text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString sign;
    if (roundsToZero) {
        if (sections.size() > 2)
            section = parseSection(sections[2]);
    } else if (value < 0) {
        // A negative section brings its own sign as literal text, so "#,0.00;-#,0.00" writes
        // -1234.5 as "-1.234,50"; the plain "-" is only for formats without that section.
        if (sections.size() > 1)
            section = parseSection(sections[1]);
        else
            sign = QStringLiteral("-");
        // The negative section may ask for other decimals than the first, so the text is made
        // again.
        text = fixedText(std::fabs(value), section.maxDecimals);
    }
    qsizetype point = text.indexOf(u'.');
    QString integer = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // "0.0#" writes 1.5 as "1,5" and 1 as "1,0".
    while (fraction.size() > section.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (section.thousands)
        integer = grouped(integer);
    return sign + section.prefix + integer + (fraction.isEmpty() ? QString() : u',' + fraction) +
           section.suffix;
}

QString formatDate(const QDate& date) {
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

QDate parseDate(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4}|\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text.trimmed());
    QDate date;
    if (match.hasMatch()) {
        int year = match.captured(3).toInt();
        if (match.capturedLength(3) == 2) {
            // Two-digit years fall within fifty years before or after today.
            const int centuryBase = QDate::currentDate().year() - 50;
            // If today is in 2025, the base is 1975 and its century 1900: 75 gives 1975 at once,
            // while 74 gives 1974, below the base, and becomes 2074.
            year += centuryBase / 100 * 100;
            if (year < centuryBase)
                year += 100;
        }
        date = QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
    }
    // Catches both a text that missed the pattern, whose date is still null, and an impossible day
    // such as 30/02/2024.
    if (!date.isValid())
        throw ErroConversao(QStringLiteral("'%1' não é uma data válida").arg(text));
    return date;
}

double parseNumber(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^[+-]?(\\d+(,\\d*)?|,\\d+)([eE][+-]?\\d+)?$"));
    const QString trimmed = text.trimmed();
    if (!pattern.match(trimmed).hasMatch())
        notANumber(text);
    std::string c = trimmed.toStdString();
    // std::from_chars reads only a decimal point, whatever the locale, and takes no leading "+",
    // so both are adapted first.
    std::replace(c.begin(), c.end(), ',', '.');
    if (!c.empty() && c.front() == '+')
        c.erase(0, 1);
    double value = 0;
    const auto result = std::from_chars(c.data(), c.data() + c.size(), value);
    // The pattern sets no limit on size: "1E999" fits it but not a double, and is refused here.
    if (result.ec != std::errc() || result.ptr != c.data() + c.size())
        notANumber(text);
    return value;
}

double parseAmount(const QString& text, const QString& where, int integerDigits) {
    // [0-9], not \d: other scripts' digits are no amount here.
    static const QRegularExpression grouped(QStringLiteral("^[+-]?[0-9]{1,3}(\\.[0-9]{3})+,[0-9]*$"));
    static const QRegularExpression comma(QStringLiteral("^[+-]?([0-9]+(,[0-9]*)?|,[0-9]+)$"));
    // "1.234,56" fits only the grouped form, "1.234" only this one and "1.234.567" none. Digits
    // alone fit this and the comma form, with the same result.
    static const QRegularExpression point(QStringLiteral("^[+-]?([0-9]+(\\.[0-9]*)?|\\.[0-9]+)$"));
    const QString trimmed = text.trimmed();
    QString plain;
    if (grouped.match(trimmed).hasMatch())
        plain = QString(trimmed).remove(u'.').replace(u',', u'.');
    else if (comma.match(trimmed).hasMatch())
        plain = QString(trimmed).replace(u',', u'.');
    else if (point.match(trimmed).hasMatch())
        plain = trimmed;
    else
        notAnAmount(trimmed, where, integerDigits);
    // Counted on the text, before conversion can round it: with the limit of 13, "12345678901234"
    // is refused, while "00012,5" counts only 2.
    if (const int digits = integerDigitsOf(plain); digits > integerDigits)
        tooManyDigits(trimmed, digits, where, integerDigits);
    std::string c = plain.toStdString();
    if (c.front() == '+')
        c.erase(0, 1);
    double value = 0;
    const auto result = std::from_chars(c.data(), c.data() + c.size(), value);
    if (result.ec != std::errc() || result.ptr != c.data() + c.size())
        notAnAmount(trimmed, where, integerDigits);
    return value;
}

void checkAmount(double value, const QString& where, int integerDigits) {
    if (!std::isfinite(value))
        notAnAmount(nonFinite(value), where, integerDigits);
    // Counts after rounding to two decimals, because rounding can add a digit: 9999999999999.999
    // becomes 10000000000000.00, which has 14 and fails the limit of 13.
    const QString text = fixedText(value, 2);
    if (const int digits = integerDigitsOf(text); digits > integerDigits)
        tooManyDigits(formatNumber(value, 2), digits, where, integerDigits);
}

} // namespace zuvera::br
