#pragma once

#include <QString>

// What the units of the annex 2 rules share among themselves.
namespace zuvera::fiscal::rgf {

// The exercises the annex has rules for.
bool cobreAnexo2(int ano);

} // namespace zuvera::fiscal::rgf
