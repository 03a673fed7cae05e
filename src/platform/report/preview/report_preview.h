#pragma once

#include "platform/report/report_service.h"

#include <functional>
#include <QString>

class QWidget;

namespace zuvera::report {

// The preview window's title: what it shows, then the program's name. A
// report named as a component ("Relatorio", "RelAudesp") shows "Relatório".
QString tituloPreview(const QString& reportName);

// The program's report service: a modal print preview with export to PDF and
// to a workbook. Files are chosen and errors shown through the callbacks, so
// that this library opens no dialog of its own besides the preview. Without
// a parent the preview opens over the window in front when it is shown.
class PreviewReportService : public ReportService {
public:
    struct Callbacks {
        // Returns the chosen path, or empty when the user gave up.
        std::function<QString(const QString& caption, const QString& filter)> chooseSaveFile;
        std::function<void(const QString& message)> showError;
    };

    PreviewReportService(QWidget* parent, Callbacks callbacks);

    void show(const RenderedReport& report, const OutputSettings& settings) override;

private:
    QWidget* m_parent;
    Callbacks m_callbacks;
};

} // namespace zuvera::report
