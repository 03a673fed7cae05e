/*
 * Converts numbers to the text of XML elements and back. Writing a double settles the special
 * values first, then takes rounded digits and a decimal exponent from Qt and places the point
 * itself. Reading trims blanks, and reports a failure with the original, untrimmed text and the
 * element's name.
 */
#include "platform/xmlbind/value_text.h"

#include "platform/xmlbind/binding_error.h"

#include <cmath>

namespace zuvera::xmlbind {

QString integerText(qint64 value) {
    return QString::number(value);
}

QString unsignedText(quint64 value) {
    return QString::number(value);
}

QString doubleText(double value) {
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero also compares equal to 0, so its sign is lost here.
    if (value == 0)
        return QStringLiteral("0");

    // Fifteen significant digits, correctly rounded: "d.dddddddddddddde[+-]x".
    const QString e = QString::number(value, 'e', 14);
    const qsizetype ePos = e.indexOf(u'e');
    const bool negative = e.startsWith(u'-');
    QString digits = e.left(ePos).remove(u'-').remove(u'.');
    const int exponent = e.mid(ePos + 1).toInt();
    // The size check keeps at least one digit.
    while (digits.size() > 1 && digits.endsWith(u'0'))
        digits.chop(1);

    QString text;
    if (exponent >= -5 && exponent < 15) {
        if (exponent < 0) {
            // 0.00012 has digits "12" and exponent -4, so three zeros go before them.
            text = QStringLiteral("0.") + QString(-exponent - 1, u'0') + digits;
        } else if (digits.size() <= exponent + 1) {
            // 1200 has digits "12" and exponent 3, so two zeros restore its magnitude.
            text = digits + QString(exponent + 1 - digits.size(), u'0');
        } else {
            // 12.5 has digits "125" and exponent 1, so the point follows the second digit.
            text = digits.left(exponent + 1) + u'.' + digits.mid(exponent + 1);
        }
    } else {
        text = digits.left(1);
        if (digits.size() > 1)
            text += u'.' + digits.mid(1);
        text += u'E' + QString::number(exponent);
    }
    return negative ? u'-' + text : text;
}

qint64 parseInteger(QStringView text, QStringView element) {
    bool ok = false;
    // A number outside the 64-bit range also clears ok and raises the error.
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw ValueConversionError(QStringLiteral("O valor \"%1\" do elemento %2 não é um número inteiro.")
                                       .arg(text.toString(), element.toString()));
    return value;
}

double parseDouble(QStringView text, QStringView element) {
    const QStringView t = text.trimmed();
    if (t == u"NaN")
        return std::nan("");
    if (t == u"INF")
        return HUGE_VAL;
    if (t == u"-INF")
        return -HUGE_VAL;
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok)
        throw ValueConversionError(QStringLiteral("O valor \"%1\" do elemento %2 não é um número.")
                                       .arg(text.toString(), element.toString()));
    return value;
}

} // namespace zuvera::xmlbind
