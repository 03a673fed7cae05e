#pragma once

#include "platform/report/rendered_report.h"
#include "platform/report/report_layout.h"

namespace zuvera::report {

// Lays a report out in pages: title and column headings, then per row the
// group footers and headers whose field changed and the detail, then the
// summary; page header and footer on every page. On each new page the column
// headings (while rows print), the titles and group headers marked to be
// reprinted come again under the page header, also those of a subreport that
// flows on. A band or item with a row condition prints only on the rows that
// meet it; an item's indent comes from its row. A band is kept together on
// one page, except that a subreport inside it flows on over as many pages as
// its rows need.
// Reads the report's rows from the first; needs a QGuiApplication (fonts).
RenderedReport renderReport(const Report& report);

} // namespace zuvera::report
