#pragma once

#include "platform/error/user_error.h"
#include "platform/report/rendered_report.h"

#include <QString>
#include <stdexcept>

class QPageLayout;

namespace zuvera::report {

class ReportError : public UserError {
public:
    using UserError::UserError;
    const QString& message() const { return text(); }
};

// How every report of the module is shown and exported; the print routine
// writes these on the report at every call.
struct OutputSettings {
    bool continuousPreview = true;
    int zoomPercent = 100;
    QString defaultFileDevice = QStringLiteral("PDF");
    QString author;                             // maker's name, from the program's settings
    QString creator = QStringLiteral("Zuvera"); // the program that made the document
    bool pdfA = true;
    QString spreadsheetApplication = QStringLiteral("MUVO 8.0");
    bool openSpreadsheetAfterExport = true;
};

// The sheet of a page setup with no margins (the pages carry their own), for
// the PDF writer and the printer alike.
QPageLayout pageLayout(const PageSetup& page);

// PDF of the pages (PDF/A-1b when asked), written through a temporary file so
// that a failure leaves no half file; raises ReportError.
void writePdf(const RenderedReport& report, const QString& path, const OutputSettings& settings);

// Workbook of the report's texts: one row per printed line; one column per
// left edge, edges that never hold two texts of one row sharing a column;
// numbers stay numbers with their display format, and a text that reads as a
// pt-BR amount or percentage ("1.234,56", "54,00%") becomes one too; lines,
// shapes and pictures are not exported. The page header is taken from the
// first page and the page footer from the last. Raises ReportError.
void writeXlsx(const RenderedReport& report, const QString& path, const OutputSettings& settings);

} // namespace zuvera::report
