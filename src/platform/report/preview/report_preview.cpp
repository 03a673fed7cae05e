/*
 * Shows a rendered report in a modal print preview and adds export actions to the dialog's
 * toolbar. Painting and both exports work from the same report object: the dialog asks for pages
 * through a signal, while an export chooses a path, writes the file, notes the result in a toolbar
 * label and may offer to open it. The handlers hold references to locals of the running call,
 * which is sound because the modal loop keeps that call alive. The file opener is one replaceable
 * function shared by the whole process.
 */
#include "platform/report/preview/report_preview.h"

#include "platform/report/document_title.h"
#include "platform/report/report_output.h"
#include "platform/ui/dialog_owner.h"
#include "platform/ui/dialog_rules.h"
#include "platform/ui/dialog_service.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QToolBar>

namespace zuvera::report {

PreviewReportService::PreviewReportService(QWidget* parent, Callbacks callbacks)
    : m_parent(parent)
    , m_callbacks(std::move(callbacks)) {}

namespace {

void paintAll(QPrinter* printer, const RenderedReport& report) {
    QPainter painter(printer);
    for (qsizetype i = 0; i < report.pageCount(); ++i) {
        // The painter's start already begins the first page; a new page before it would put a
        // blank sheet in front.
        if (i > 0)
            printer->newPage();
        paintPage(painter, report, i, printer->resolution());
    }
}

// "Arquivo anexo.pdf salvo em /home/ana/envio.": the file and its folder.
QString textoSalvo(const QString& path) {
    const QFileInfo arquivo(path);
    return QStringLiteral("Arquivo ") + arquivo.fileName() + QStringLiteral(" salvo em ") +
           QDir::toNativeSeparators(arquivo.absolutePath()) + u'.';
}

// The desktop's opener, started with its output discarded (it writes its
// own complaints when nothing can open a file): its exit status tells.
void abreComDesktop(const QString& arquivo, std::function<void()> falhou) {
    // The process belongs to the application object, not to the preview, so it can outlast the
    // dialog; the handlers below delete it once it has ended or failed to start.
    auto* processo = new QProcess(qApp);
    processo->setProgram(QStringLiteral("xdg-open"));
    processo->setArguments({arquivo});
    processo->setStandardOutputFile(QProcess::nullDevice());
    processo->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(processo, &QProcess::finished, processo,
                     [processo, falhou](int codigo, QProcess::ExitStatus estado) {
                         if (estado != QProcess::NormalExit || codigo != 0)
                             falhou();
                         processo->deleteLater();
                     });
    QObject::connect(processo, &QProcess::errorOccurred, processo,
                     [processo, falhou](QProcess::ProcessError e) {
                         // A program that never started emits no finished signal, so that case is
                         // handled here. A crash does emit finished as well, and reacting to it
                         // here would report the failure twice.
                         if (e != QProcess::FailedToStart)
                             return;
                         falhou();
                         processo->deleteLater();
                     });
    processo->start();
}

AbridorArquivo& abridor() {
    // Starts as an empty function, which the export code takes as the sign to use the desktop's
    // opener.
    static AbridorArquivo atual;
    return atual;
}

} // namespace

void setAbridorArquivo(AbridorArquivo novo) {
    abridor() = std::move(novo);
}

QString tituloPreview(const RenderedReport& report) {
    return ui::tituloJanela(documentTitle(report));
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
    dialog.setWindowTitle(tituloPreview(report));
    // The dialog may ask for painting more than once, for the preview and again for printing; each
    // request paints the whole report on the printer it is given.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&report](QPrinter* p) { paintAll(p, report); });

    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        // One column of pages scrolled through, at the chosen zoom.
        view->setViewMode(settings.continuousPreview ? QPrintPreviewWidget::SinglePageView
                                                     : QPrintPreviewWidget::FacingPagesView);
        // The factor is a ratio, so 75 percent becomes 0.75; the custom mode keeps the view from
        // fitting pages to the window instead.
        view->setZoomMode(QPrintPreviewWidget::CustomZoom);
        view->setZoomFactor(settings.zoomPercent / 100.0);
    }

    // Declared before the lambda that captures it by reference and filled in only when the toolbar
    // is found. It stays null without a toolbar, hence the test before its text is set.
    QLabel* salvo = nullptr;
    const auto exportTo = [&](const QString& caption, const QString& filter, auto write, bool open) {
        // Without a file chooser an export ends here silently, with nothing written.
        if (!m_callbacks.chooseSaveFile)
            return;
        // The title's own dots ("art. 53") are no extension: the filter's is added.
        const QString sufixo = QFileInfo(ui::withFilterExtension(QStringLiteral("x"), filter)).suffix();
        const QString proposta = ui::fileNameOf(documentTitle(report)) + u'.' + sufixo;
        const QString path =
            ui::withFilterExtension(m_callbacks.chooseSaveFile(caption, filter, proposta), filter);
        if (path.isEmpty())
            return;
        // Only ReportError is handled here. After one, the label keeps its earlier text and the
        // question about opening is not reached.
        try {
            write(report, path, settings);
        } catch (const ReportError& e) {
            if (m_callbacks.showError)
                m_callbacks.showError(e.message());
            return;
        }
        // Told in the preview itself: the main window's panes stay as they are.
        if (salvo)
            salvo->setText(textoSalvo(path));
        if (!open)
            return;
        ui::DialogMessage pergunta;
        pergunta.type = ui::DialogType::Confirmation;
        pergunta.caption = QStringLiteral("Confirmação");
        pergunta.text = textoSalvo(path) + QStringLiteral("\n\nDeseja abri-lo agora?");
        pergunta.buttons = ui::DialogButton::Yes | ui::DialogButton::No;
        pergunta.defaultButton = ui::DialogButton::Yes;
        if (ui::dialogService().ask(pergunta) != ui::ModalResult::Yes)
            return;
        // The path is captured by copy because the desktop's opener reports failure later, when
        // this export has already returned and the preview may be closed.
        const auto falhou = [path] {
            ui::showMessage(ui::DialogType::Warning, QStringLiteral("Atenção"),
                            QStringLiteral("Nenhum programa pôde abrir o arquivo ") +
                                QFileInfo(path).fileName() + QStringLiteral(".\nAbra-o a partir da pasta ") +
                                QDir::toNativeSeparators(QFileInfo(path).absolutePath()) + u'.');
        };
        if (abridor())
            abridor()(path, falhou);
        else
            abreComDesktop(path, falhou);
    };
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        bar->addSeparator();
        QAction* pdf = bar->addAction(QStringLiteral("Exportar PDF"));
        pdf->setObjectName(QStringLiteral("acaoExportarPdf"));
        QObject::connect(pdf, &QAction::triggered, &dialog, [&] {
            // The last argument is false, so a PDF is only announced in the label; the workbook
            // export below takes that choice from the settings.
            exportTo(QStringLiteral("Exportar PDF"), QStringLiteral("PDF (*.pdf)"), writePdf, false);
        });
        QAction* xlsx = bar->addAction(QStringLiteral("Exportar planilha"));
        xlsx->setObjectName(QStringLiteral("acaoExportarPlanilha"));
        QObject::connect(xlsx, &QAction::triggered, &dialog, [&] {
            exportTo(QStringLiteral("Exportar planilha"), QStringLiteral("Planilha (*.xlsx)"), writeXlsx,
                     settings.openSpreadsheetAfterExport);
        });
        bar->addSeparator();
        // Empty until the first successful export, and each later one replaces its text.
        salvo = new QLabel(bar);
        salvo->setObjectName(QStringLiteral("lblArquivoSalvo"));
        salvo->setContentsMargins(8, 0, 8, 0);
        bar->addWidget(salvo);
    }
    // Blocks until the preview is closed; the printer, the report and the settings must stay valid
    // that long, since the handlers above use them.
    dialog.exec();
}

} // namespace zuvera::report
