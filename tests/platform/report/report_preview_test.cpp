/*
 * Drives the preview the way a user would. Each test that opens it queues a zero-delay timer and
 * then calls show, which runs the preview until it is closed; meanwhile the timer's callback finds
 * the window among the application's top-level widgets, works its toolbar where needed and closes
 * it. What the callback learns leaves through locals captured by reference, which the test checks
 * once show has returned. The choice of a file name and the opening of a workbook are replaced by
 * lambdas, so no person has to answer. The title test needs no window and calls tituloPreview
 * directly.
 */
#include "platform/report/preview/report_preview.h"
#include "platform/report/report_engine.h"
#include "platform/ui/dialog_owner.h"
#include "platform/ui/dialog_recorder.h"
#include "sample_report.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

using namespace zuvera::report;

TEST(PreviewReportService, ShowsThePagesAndExportsThemFromItsToolbar) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("anexo.pdf"));
    QStringList captions;
    QStringList propostas;
    // The first callback stands in for the save dialog: it keeps the caption and the proposed name
    // and answers with a path in the temporary directory. The second receives the service's
    // messages, and here a message of any kind fails the test.
    PreviewReportService service(nullptr,
                                 {[&](const QString& caption, const QString&, const QString& proposta) {
                                      captions.append(caption);
                                      propostas.append(proposta);
                                      return pdf;
                                  },
                                  [](const QString& message) { ADD_FAILURE() << message.toStdString(); }});
    zuvera::test::SampleReport sample(3, 2);
    const RenderedReport rendered = renderReport(sample.report);

    bool found = false;
    QString title;
    // Must be queued before show, which does not return while the preview is open. A timer started
    // after that call would have no chance to close the window.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // Other top-level widgets may be alive in the same application, so the preview is
            // recognised by its object name.
            if (w->objectName() != QLatin1String("PreviewRelatorio"))
                continue;
            found = true;
            title = w->windowTitle();
            // A missing action does not stop the callback: the window still closes, and the empty
            // captions list then fails the comparison below.
            if (auto* exportPdf = w->findChild<QAction*>(QStringLiteral("acaoExportarPdf")))
                exportPdf->trigger();
            w->close();
        }
    });
    service.show(rendered, OutputSettings{});

    // Without this check, a callback that ran but met no preview would show up only as an empty
    // title and a missing file.
    EXPECT_TRUE(found);
    // Titled and proposed by the report's heading, never by its component name.
    EXPECT_EQ(title, QStringLiteral("RREO – ANEXO 4 (LRF, art. 53, inciso II) - Módulo STN"));
    // Comparing with a one-element list also proves that the name was asked for exactly once.
    EXPECT_EQ(captions, QStringList{QStringLiteral("Exportar PDF")});
    EXPECT_EQ(propostas, QStringList{QStringLiteral("RREO – ANEXO 4 (LRF, art. 53, inciso II).pdf")});
    // QFileInfo gives size 0 for a file that does not exist, so this covers both existence and
    // more than a token amount of content.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST(PreviewReportService, TheWindowTitleIsTheReportsTitleAndTheProgramNeverItsComponentName) {
    Report r;
    r.name = QStringLiteral("ppRel");
    // With no page header there is no heading to use, and the title falls back to "Relatório"
    // although the name is set to "ppRel".
    EXPECT_EQ(tituloPreview(renderReport(r)), QStringLiteral("Relatório - Módulo STN"));
    // The braces fill the band in order: a height of 10 mm, then its items.
    r.pageHeader = {10, {label({0, 0, 100, 6}, QStringLiteral("QUADRO 11"))}};
    EXPECT_EQ(tituloPreview(renderReport(r)), QStringLiteral("QUADRO 11 - Módulo STN"));
}

// A name typed without an extension is saved with the filter's, and the
// preview itself tells where it went: the main window's status bar keeps its
// panes. A PDF is not opened.
TEST(PreviewReportService, ExportsUnderTheFiltersExtensionAndTellsWhereInThePreview) {
    QTemporaryDir dir;
    QMainWindow janela;
    // Qt hides ordinary status bar widgets while a temporary message shows, so a message sent here
    // would cover this pane.
    janela.statusBar()->addWidget(new QLabel(QStringLiteral("Exercício 2024")));
    janela.show();
    // Takes the place of the real message boxes while it lives, so a question about opening the
    // PDF would appear in its entries.
    zuvera::ui::DialogRecorder dialogos;
    PreviewReportService service(nullptr,
                                 {[&](const QString&, const QString&, const QString&) {
                                      return dir.filePath(QStringLiteral("anexo9"));
                                  },
                                  [](const QString& message) { ADD_FAILURE() << message.toStdString(); }});
    zuvera::test::SampleReport sample(1, 1);
    const RenderedReport rendered = renderReport(sample.report);
    QString dito;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("PreviewRelatorio"))
                continue;
            w->findChild<QAction*>(QStringLiteral("acaoExportarPdf"))->trigger();
            // Read before close, while the preview and its label are certain to exist.
            dito = w->findChild<QLabel*>(QStringLiteral("lblArquivoSalvo"))->text();
            w->close();
        }
    });
    service.show(rendered, OutputSettings{});

    const QString pdf = dir.filePath(QStringLiteral("anexo9.pdf"));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // The extension has to be settled before writing: "anexo9" becomes "anexo9.pdf", and no file
    // may be left under the name as typed.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("anexo9"))));
    EXPECT_EQ(dito, QStringLiteral("Arquivo anexo9.pdf salvo em ") + dir.path() + u'.');
    EXPECT_TRUE(janela.statusBar()->currentMessage().isEmpty());
    EXPECT_TRUE(dialogos.entries().isEmpty());
}

// A workbook is opened only when the user says so; when nothing on the
// desktop could open it, the user is told, with the file and its folder.
TEST(PreviewReportService, AsksBeforeOpeningAWorkbookAndTellsWhenNothingCould) {
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("quadro.xlsx"));
    QStringList abertos;
    bool abre = true;
    // Replaces the program that would open the file. It records each request and, once abre is
    // false, calls falhou to act out a desktop with nothing able to open a workbook.
    setAbridorArquivo([&](const QString& arquivo, std::function<void()> falhou) {
        abertos.append(arquivo);
        if (!abre)
            falhou();
    });
    PreviewReportService service(nullptr,
                                 {[&](const QString&, const QString&, const QString&) { return xlsx; }, {}});
    zuvera::test::SampleReport sample(1, 1);
    const RenderedReport rendered = renderReport(sample.report);
    // A single-shot timer fires once, so every export queues its own before showing the preview
    // again.
    const auto exporta = [&] {
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->objectName() != QLatin1String("PreviewRelatorio"))
                    continue;
                w->findChild<QAction*>(QStringLiteral("acaoExportarPlanilha"))->trigger();
                w->close();
            }
        });
        service.show(rendered, OutputSettings{});
    };
    const QString salvo = QStringLiteral("Arquivo quadro.xlsx salvo em ") + dir.path() + u'.';
    {
        // Each block has a recorder of its own, so the dialog counts start from zero, while
        // abertos carries over from block to block: empty after No, one path after the first Yes.
        zuvera::ui::DialogRecorder dialogos;
        dialogos.answer(zuvera::ui::ModalResult::No);
        exporta();
        EXPECT_EQ(dialogos.texts(), QStringList{salvo + QStringLiteral("\n\nDeseja abri-lo agora?")});
        EXPECT_TRUE(abertos.isEmpty());
    }
    {
        zuvera::ui::DialogRecorder dialogos;
        dialogos.answer(zuvera::ui::ModalResult::Yes);
        exporta();
        EXPECT_EQ(abertos, QStringList{xlsx});
        EXPECT_EQ(dialogos.texts().size(), 1);
    }
    {
        abre = false;
        zuvera::ui::DialogRecorder dialogos;
        dialogos.answer(zuvera::ui::ModalResult::Yes);
        exporta();
        // ASSERT rather than EXPECT, because the next check reads index 1. The first dialog is the
        // question, the second the failure notice.
        ASSERT_EQ(dialogos.texts().size(), 2);
        EXPECT_EQ(dialogos.texts().at(1), QStringLiteral("Nenhum programa pôde abrir o arquivo quadro.xlsx.\n"
                                                         "Abra-o a partir da pasta ") +
                                              dir.path() + u'.');
    }
    setAbridorArquivo({});
}

// A preview without a parent of its own, raised while a wait form shows,
// opens over the wait form.
TEST(PreviewReportService, OpensAboveTheWaitFormOfALongRun) {
    QWidget janela;
    janela.show();
    QDialog aguarde(&janela);
    // Declared after the dialog it points to, so it is destroyed first.
    zuvera::ui::DialogsAbove acima(&aguarde);
    aguarde.show();
    PreviewReportService service(nullptr, {});
    zuvera::test::SampleReport sample(1, 1);
    const RenderedReport rendered = renderReport(sample.report);

    // Starts as the wrong owner on purpose: if the callback never finds a visible preview, the
    // final comparison with the wait form fails.
    QWidget* dono = &janela;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("PreviewRelatorio") && w->isVisible()) {
                // The parent is read while the preview is still open, since closing it ends show.
                dono = w->parentWidget();
                w->close();
            }
        }
    });
    service.show(rendered, OutputSettings{});

    EXPECT_EQ(dono, &aguarde);
}
