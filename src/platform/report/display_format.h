#pragma once

#include <QString>
#include <QVariant>

namespace zuvera::report {

// Text of a value under a display format such as "#,0.00;-#,0.00" (positive;
// negative;zero sections, "," = thousands, "." = decimals), always in pt-BR:
// decimal comma and thousands point, whatever the machine's locale. An empty
// format gives the plain text.
QString formatDisplay(const QVariant& value, const QString& format);

// The value as the format shows it in sign: an amount that rounds to zero at
// the format's decimals is 0 (never a negative zero). Without a format, at
// fifteen decimals.
double shownNumber(double value, const QString& format);

// Plain pt-BR text of a value: numbers with a decimal comma and no thousands
// separator, dates dd/mm/yyyy, the rest as it is.
QString plainText(const QVariant& value);

// The Excel number format that shows what the display format shows.
QString excelNumberFormat(const QString& displayFormat);

} // namespace zuvera::report
