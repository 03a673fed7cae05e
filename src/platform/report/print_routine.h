#pragma once

#include "platform/report/report_layout.h"
#include "platform/report/report_output.h"
#include "platform/report/report_service.h"

namespace zuvera::report {

// Gives a report the module's common settings and prints it through the
// service: controls bound to its rows are disabled while it reads them and
// enabled again afterwards, also when printing fails (the error then reaches
// the caller). A report without rows prints blank, with no message.
// The author is the maker's name from the program's settings.
void ImprimeRelatorio(Report& report, ReportService& service, const QString& author);

// The settings ImprimeRelatorio writes on every report.
OutputSettings commonOutputSettings(const QString& author);

} // namespace zuvera::report
