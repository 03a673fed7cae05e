#pragma once

#include <QString>
#include <QStringView>

// The texts of simple element values, fixed in code: never through the
// machine's locale.
namespace zuvera::xmlbind {

// Decimal digits, "-" before a negative value.
QString integerText(qint64 value);
QString unsignedText(quint64 value);

// The invariant general format: at most 15 significant digits, "." as the
// decimal separator, no grouping, no trailing zeros; fixed notation from
// 0.00001 up to 15 integer digits, otherwise exponent notation ("1E-6",
// "1.5E15"). "NaN", "INF", "-INF"; a negative zero is "0".
QString doubleText(double value);

// The element's text read back as a number (blanks around it allowed); a
// text that is not one raises ValueConversionError naming the element and the text.
qint64 parseInteger(QStringView text, QStringView element);
double parseDouble(QStringView text, QStringView element);

} // namespace zuvera::xmlbind
