#pragma once

#include "platform/report/rendered_report.h"

#include <QString>

namespace zuvera::report {

// What a report is called where it is shown (the preview's title, the PDF's
// and the workbook's title, the file name a save dialog proposes), never its
// component name: read off its first page, the first text (top to bottom,
// left to right) that names an annex, a table or a model, else the first
// that names a statement or a report, else the largest text (the topmost of
// equals). A page without text gives "Relatório".
QString documentTitle(const RenderedReport& report);

} // namespace zuvera::report
