#pragma once

#include "platform/report/rendered_report.h"
#include "platform/report/report_layout.h"

namespace zuvera::report {

// Lays a report out in pages: title, then per row the group footers and
// headers whose field changed and the detail, then the summary; page header
// and footer on every page. A band is kept together on one page, except that
// a subreport inside it flows on over as many pages as its rows need.
// Reads the report's rows from the first; needs a QGuiApplication (fonts).
RenderedReport renderReport(const Report& report);

} // namespace zuvera::report
