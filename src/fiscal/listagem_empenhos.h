#pragma once

#include <QString>

namespace zuvera::fiscal {

// The select of the commitment listings a detail report prints: every
// column of DESPES, joined to its budget line DESDIS, with the creditor,
// the unit, the action, the resource, the debt and the procurement beside
// it (outer joins, so a missing description leaves its column empty). It
// ends before the WHERE clause, which each listing adds.
QString selecaoListagemEmpenhos();

} // namespace zuvera::fiscal
