#pragma once

#include <QDate>
#include <QString>

// Brazilian Portuguese number and date texts, fixed in code: the results never
// depend on the machine's locale. Rounding works on the value's decimal text
// with 18 significant digits, a final half rounded away from zero.
namespace zuvera::br {

// The value with `decimals` decimals (0 to 18), "." as decimal point, no
// thousands separator, "-" in front of a negative value; a value that rounds
// to zero has no sign. 1234.5 with 2 gives "1234.50".
QString fixedText(double value, int decimals);

// The value with a decimal comma and, when asked, thousands points:
// 1234567.5 gives "1.234.567,50".
QString formatNumber(double value, int decimals, bool thousands = true);

// A display format such as "#,0.00;-#,0.00" or "#,0;-#,0": sections for
// positive and negative values separated by ";", "," for thousands, "0" a
// digit always written, "#" one written only when needed, other characters
// written as they are. A value that rounds to zero takes the first section.
QString formatDisplay(double value, const QString& format);

// "dd/mm/yyyy".
QString formatDate(const QDate& date);

// A date written "d/m/yyyy" or "d/m/yy" (two-digit years within fifty years
// of today); raises ErroConversao otherwise.
QDate parseDate(const QString& text);

// A number written with a decimal comma and no thousands separators
// ("1234,5", "-0,25", "1,5E3"); blanks around it are ignored. Raises
// ErroConversao otherwise, "1.234,5" included.
double parseNumber(const QString& text);

// The integer digits of the amounts the statements keep (NUMERIC(15,2)).
constexpr int kAmountIntegerDigits = 13;

// An amount typed in or read from a file: digits with an optional sign and
// either a decimal comma, with the thousands points of the statements'
// display form or without them ("1.234,56", "1234,56"), or one decimal
// point, as the court's files write it ("1234.56", so "1.234" is one and
// a fraction); blanks around it are ignored. `where` begins the message ("O campo \"Valor\""). Raises
// ErroConversao naming it and the limit for anything else (exponents, NaN,
// infinity, points out of place) and for more integer digits than
// `integerDigits`.
double parseAmount(const QString& text, const QString& where, int integerDigits = kAmountIntegerDigits);

// The same limit for an amount already held as a number (a grid's cell).
void checkAmount(double value, const QString& where, int integerDigits = kAmountIntegerDigits);

} // namespace zuvera::br
