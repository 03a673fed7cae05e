#pragma once

#include "platform/report/report_service.h"

#include <functional>
#include <QString>

class QWidget;

namespace zuvera::report {

// The preview window's title: the report's title, then the program's name;
// never the report's component name ("Relatorio", "ppRel").
QString tituloPreview(const RenderedReport& report);

// Opens a saved file with the desktop's program for its kind, without
// waiting; `falhou` is called when nothing could open it. Tests replace it;
// an empty one restores the desktop's.
using AbridorArquivo = std::function<void(const QString& arquivo, std::function<void()> falhou)>;
void setAbridorArquivo(AbridorArquivo abridor);

// The program's report service: a modal print preview with export to PDF and
// to a workbook. Files are chosen and errors shown through the callbacks;
// where a file went, and whether to open a workbook, is told over the
// preview by the dialog service. Without a parent the preview opens over the
// window in front when it is shown.
class PreviewReportService : public ReportService {
public:
    struct Callbacks {
        // Returns the chosen path, or empty when the user gave up;
        // `proposal` is the file name the dialog proposes ("Quadro 11.pdf").
        std::function<QString(const QString& caption, const QString& filter, const QString& proposal)>
            chooseSaveFile;
        std::function<void(const QString& message)> showError;
    };

    PreviewReportService(QWidget* parent, Callbacks callbacks);

    void show(const RenderedReport& report, const OutputSettings& settings) override;

private:
    QWidget* m_parent;
    Callbacks m_callbacks;
};

} // namespace zuvera::report
