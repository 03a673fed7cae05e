#pragma once

#include "platform/report/report_layout.h"

#include <memory>

namespace zuvera::test {

// A report shaped like a fiscal annex: page header with the period and page
// counter, two sections as subreports (the second grouped by GRUPO with group
// sums), then the signature block, a closing note and a hidden errata region.
struct SampleReport {
    report::TableRowSource receitas;
    report::TableRowSource despesas;
    report::TableRowSource nothing; // the main report's own rows: none
    report::Report report;

    SampleReport(int receitaRows, int despesaRows);
};

} // namespace zuvera::test
