#pragma once

#include <QString>

namespace zuvera::fiscal {

// Whether an SQL condition of the rules has no OR outside parentheses and
// quotes, with its parentheses and quotes balanced: such a text binds as a
// whole beside any other term joined to it by AND, in a WHERE as in a CASE.
bool semOuNoTopo(const QString& texto);

} // namespace zuvera::fiscal
