#pragma once

#include <QString>

namespace zuvera::xml {

// An amount as the court's documents carry it ("#0.00"): the value taken to
// four decimals, as the database's currency reading does, then to two with
// an exact half going to the even hundredth; "." as the decimal separator,
// no grouping, "-" before a negative value. 0.125 gives "0.12", 0.135
// "0.14", -3 "-3.00", 1234.5 "1234.50".
QString FormataDuasCasas(double valor);

} // namespace zuvera::xml
