#include "platform/report/preview/report_preview.h"

#include "platform/report/report_output.h"
#include "platform/ui/dialog_owner.h"
#include "platform/ui/dialog_rules.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMainWindow>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>

namespace zuvera::report {

PreviewReportService::PreviewReportService(QWidget* parent, Callbacks callbacks)
    : m_parent(parent)
    , m_callbacks(std::move(callbacks)) {}

namespace {

void paintAll(QPrinter* printer, const RenderedReport& report) {
    QPainter painter(printer);
    for (qsizetype i = 0; i < report.pageCount(); ++i) {
        if (i > 0)
            printer->newPage();
        paintPage(painter, report, i, printer->resolution());
    }
}

// The main window's status bar, behind the preview, tells where the file went.
void mostraSalvo(const QString& path) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* janela = qobject_cast<QMainWindow*>(w); janela && janela->statusBar()) {
            janela->statusBar()->showMessage(
                QStringLiteral("Arquivo salvo em ") + QDir::toNativeSeparators(path), 15000);
            return;
        }
    }
}

} // namespace

QString tituloPreview(const QString& reportName) {
    // Reports are named as components ("Relatorio", "RelAudesp", "relQuadro4").
    return ui::tituloJanela(reportName.startsWith(u"rel", Qt::CaseInsensitive) ? QStringLiteral("Relatório")
                                                                               : reportName);
}

void PreviewReportService::show(const RenderedReport& report, const OutputSettings& settings) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setFullPage(true); // the pages carry their own margins
    printer.setDocName(report.name);
    printer.setCreator(settings.creator);
    printer.setPageLayout(pageLayout(report.page));

    // Without a parent of its own it opens over what is in front, such as a
    // long run's wait form.
    QPrintPreviewDialog dialog(&printer, m_parent ? m_parent : ui::dialogOwner());
    dialog.setObjectName(QStringLiteral("PreviewRelatorio"));
    dialog.setWindowTitle(tituloPreview(report.name));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* p) { paintAll(p, report); });

    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        // One column of pages scrolled through, at the chosen zoom.
        view->setViewMode(settings.continuousPreview ? QPrintPreviewWidget::SinglePageView
                                                     : QPrintPreviewWidget::FacingPagesView);
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(settings.zoomPercent / 100.0);
    }

    const auto exportTo = [&](const QString& caption, const QString& filter, auto write, bool open) {
        if (!m_callbacks.chooseSaveFile)
            return;
        const QString path = ui::withFilterExtension(m_callbacks.chooseSaveFile(caption, filter), filter);
        if (path.isEmpty())
            return;
        try {
            write(report, path, settings);
            mostraSalvo(path);
            if (open)
                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        } catch (const ReportError& e) {
            if (m_callbacks.showError)
                m_callbacks.showError(e.message());
        }
    };
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("Exportar PDF"));
        pdf->setObjectName(QStringLiteral("acaoExportarPdf"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&] {
            exportTo(QStringLiteral("Exportar PDF"), QStringLiteral("PDF (*.pdf)"), writePdf, false);
        });
        QAction* xlsx = bar->addAction(QStringLiteral("Exportar planilha"));
        xlsx->setObjectName(QStringLiteral("acaoExportarPlanilha"));
        QObject::connect(xlsx, &QAction::triggered, &dialog, [&] {
            exportTo(QStringLiteral("Exportar planilha"), QStringLiteral("Planilha (*.xlsx)"), writeXlsx,
                     settings.openSpreadsheetAfterExport);
        });
    }
    dialog.exec();
}

} // namespace zuvera::report
