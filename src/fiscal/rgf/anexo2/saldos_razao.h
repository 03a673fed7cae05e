#pragma once

#include "fiscal/rgf/anexo2/monta_anexo_rgf2.h"

#include <array>
#include <map>
#include <optional>
#include <QList>

namespace zuvera::dataset {
class Connection;
}

namespace zuvera::fiscal::rgf {

// The opening balance and the three period columns of a line, in reais.
using SaldosLinha = std::array<double, 4>;

// The ledger lines of annex 2 read in one pass: the movements of the items'
// accounts once, grouped by account and by every condition the item lines
// test; the movements of each set of accounts the direct lines select once,
// grouped by every condition the lines of those accounts test; and each
// line's columns summed from the groups its conditions select, as its own
// statement (GetFiltro) sums them. Each statement sums the movements first
// by what they alone decide, and only these sums meet the chart and the
// entity. Lines of `codigos` without a statement are left out. None when
// the pass cannot give the statements' figures exactly (ledger amounts that
// are not NUMERIC with two decimals, a balance of another form, a statement
// longer than the engine takes): each line's own statement is then the way.
std::optional<std::map<int, SaldosLinha>> SaldosDoRazao(dataset::Connection& conexao, const Anexo2Run& run,
                                                        const QList<int>& codigos);

} // namespace zuvera::fiscal::rgf
