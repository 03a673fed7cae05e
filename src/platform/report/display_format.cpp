/*
 * Renders numbers, dates and other values as pt-BR text. A display format is split into its
 * sections, the value's sign picks one, and that section's digit pattern decides decimals,
 * grouping and optional zeros. Before a sign is shown, the value passes a check that turns amounts
 * rounding to zero into plain zero, so both the formatted and the plain path agree on it.
 */
#include "platform/report/display_format.h"

#include <cmath>
#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QStringList>

namespace zuvera::report {

namespace {

// Types not listed here, such as strings, booleans and dates, ignore the display format and come
// out as plain text.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Digits with pt-BR separators; the sign is the caller's.
QString digits(double magnitude, int decimals, bool thousands) {
    const QString fixed = QString::number(magnitude, 'f', decimals);
    const qsizetype point = fixed.indexOf(u'.');
    QString integer = point < 0 ? fixed : fixed.left(point);
    const QString fraction = point < 0 ? QString() : fixed.mid(point + 1);
    // Going from the right keeps the places still to come unshifted: "1234567" gets a point at 4,
    // then at 1, and becomes "1.234.567".
    if (thousands)
        for (qsizetype i = integer.size() - 3; i > 0; i -= 3)
            integer.insert(i, u'.');
    return fraction.isEmpty() ? integer : integer + u',' + fraction;
}

// One section of a format: literal text around one number pattern.
QString applySection(const QString& section, double magnitude) {
    const qsizetype start = section.indexOf(QRegularExpression(QStringLiteral("[#0]")));
    // A section without a digit place is pure literal text and is shown without the number.
    if (start < 0)
        return section;
    qsizetype end = start;
    while (end < section.size() && QStringLiteral("#0,.").contains(section[end]))
        ++end;
    const QString pattern = section.mid(start, end - start);
    const qsizetype point = pattern.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(pattern.size() - point - 1);
    // A "#" after the point is a digit written only when needed: "#,0.##" shows 4 as "4".
    const int required = point < 0 ? 0 : int(pattern.mid(point + 1).count(u'0'));
    QString number = digits(magnitude, decimals, pattern.contains(u','));
    // Cuts optional zeros from the right but stops at the required digits. Under "#,0.##", 4.5
    // starts as "4,50" and ends as "4,5"; 4 starts as "4,00", loses both zeros and then the comma
    // too.
    if (decimals > required) {
        const qsizetype comma = number.indexOf(u',');
        qsizetype last = number.size();
        while (last > comma + 1 + required && number.at(last - 1) == u'0')
            --last;
        number.truncate(last == comma + 1 ? comma : last);
    }
    return section.left(start) + number + section.mid(end);
}

// The decimals the first section of a format shows.
int shownDecimals(const QString& section) {
    const qsizetype start = section.indexOf(QRegularExpression(QStringLiteral("[#0]")));
    if (start < 0)
        return 0;
    qsizetype end = start;
    while (end < section.size() && QStringLiteral("#0,.").contains(section[end]))
        ++end;
    const qsizetype point = section.mid(start, end - start).indexOf(u'.');
    return point < 0 ? 0 : int(end - start - point - 1);
}

} // namespace

double shownNumber(double value, const QString& format) {
    // Only the first section's decimals count. Under "0.00", -0.004 prints as "0.00", has no digit
    // from 1 to 9 and becomes 0; -0.006 prints as "0.01" and is returned unrounded.
    const int decimals = format.isEmpty() ? 15 : shownDecimals(format.section(u';', 0, 0));
    // An amount that shows as zero is zero: never "-0" or "-0,00".
    if (!QString::number(std::fabs(value), 'f', decimals)
             .contains(QRegularExpression(QStringLiteral("[1-9]"))))
        return 0.0;
    return value;
}

QString formatDisplay(const QVariant& value, const QString& format) {
    if (format.isEmpty() || !isNumber(value))
        return plainText(value);
    const double number = shownNumber(value.toDouble(), format);
    const QStringList sections = format.split(u';');
    // The negative section writes its own sign, so it gets the magnitude: -1234.5 under
    // "#,0.00;-#,0.00" gives "-1.234,50".
    if (number < 0 && sections.size() >= 2)
        return applySection(sections[1], -number);
    if (number == 0 && sections.size() >= 3)
        return applySection(sections[2], 0);
    // Positive numbers, zero without a third section and negatives without a second one end here;
    // only the last need the minus added.
    const QString shown = applySection(sections[0], std::fabs(number));
    return number < 0 ? u'-' + shown : shown;
}

QString plainText(const QVariant& value) {
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double number = shownNumber(value.toDouble(), {});
        // Fifteen significant digits hide binary noise, but very large or small numbers come out
        // with an exponent. Those are redone with two decimals: 1e15 gives "1000000000000000,00"
        // and 0.00001 gives "0,00".
        QString text = QString::number(number, 'g', 15);
        if (text.contains(u'e'))
            text = QString::number(shownNumber(number, QStringLiteral("0.00")), 'f', 2);
        return text.replace(u'.', u',');
    }
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return value.toString();
}

QString excelNumberFormat(const QString& displayFormat) {
    // "#,0.00" becomes "#,##0.00"; a format already written with "#,##0" has no "#,0" in it and
    // stays as it is.
    QString excel = displayFormat;
    return excel.replace(QStringLiteral("#,0"), QStringLiteral("#,##0"));
}

} // namespace zuvera::report
