#pragma once

#include <QString>

namespace zuvera::xml {

// An amount as the court's documents carry it ("#0.00"): rounded to two
// decimals with Arredonda, as the text files round it, so that a document
// and a text file never differ by a cent; "." as the decimal separator, no
// grouping, "-" before a negative value. 0.125 gives "0.13", -3 "-3.00",
// 1234.5 "1234.50". NaN and infinity are refused (zuvera::Erro naming
// `campo`, the element or attribute the amount is for).
QString FormataDuasCasas(double valor, const QString& campo = {});

} // namespace zuvera::xml
