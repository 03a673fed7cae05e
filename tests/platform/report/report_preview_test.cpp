#include "platform/report/preview/report_preview.h"
#include "platform/report/report_engine.h"
#include "platform/ui/dialog_owner.h"
#include "sample_report.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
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
    PreviewReportService service(nullptr,
                                 {[&](const QString& caption, const QString&) {
                                      captions.append(caption);
                                      return pdf;
                                  },
                                  [](const QString& message) { ADD_FAILURE() << message.toStdString(); }});
    zuvera::test::SampleReport sample(3, 2);
    const RenderedReport rendered = renderReport(sample.report);

    bool found = false;
    QString title;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("PreviewRelatorio"))
                continue;
            found = true;
            title = w->windowTitle();
            if (auto* exportPdf = w->findChild<QAction*>(QStringLiteral("acaoExportarPdf")))
                exportPdf->trigger();
            w->close();
        }
    });
    service.show(rendered, OutputSettings{});

    EXPECT_TRUE(found);
    EXPECT_EQ(title, QStringLiteral("RREO Anexo 4 - Módulo STN"));
    EXPECT_EQ(captions, QStringList{QStringLiteral("Exportar PDF")});
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
}

TEST(PreviewReportService, TheWindowTitleSaysRelatorioWithItsAccentAndTheProgram) {
    EXPECT_EQ(tituloPreview(QStringLiteral("Relatorio")), QStringLiteral("Relatório - Módulo STN"));
    EXPECT_EQ(tituloPreview(QStringLiteral("RelAudesp")), QStringLiteral("Relatório - Módulo STN"));
    EXPECT_EQ(tituloPreview(QStringLiteral("relQuadro4")), QStringLiteral("Relatório - Módulo STN"));
    EXPECT_EQ(tituloPreview(QStringLiteral("RREO Anexo 4")), QStringLiteral("RREO Anexo 4 - Módulo STN"));
}

// A name typed without an extension is saved with the filter's, and the main
// window's status bar tells where; a PDF is not opened.
TEST(PreviewReportService, ExportsUnderTheFiltersExtensionAndTellsThePathInTheStatusBar) {
    QTemporaryDir dir;
    QMainWindow janela;
    janela.statusBar();
    janela.show();
    PreviewReportService service(
        nullptr, {[&](const QString&, const QString&) { return dir.filePath(QStringLiteral("anexo9")); },
                  [](const QString& message) { ADD_FAILURE() << message.toStdString(); }});
    zuvera::test::SampleReport sample(1, 1);
    const RenderedReport rendered = renderReport(sample.report);
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("PreviewRelatorio"))
                continue;
            w->findChild<QAction*>(QStringLiteral("acaoExportarPdf"))->trigger();
            w->close();
        }
    });
    service.show(rendered, OutputSettings{});

    const QString pdf = dir.filePath(QStringLiteral("anexo9.pdf"));
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("anexo9"))));
    EXPECT_EQ(janela.statusBar()->currentMessage(), QStringLiteral("Arquivo salvo em ") + pdf);
}

// A preview without a parent of its own, raised while a wait form shows,
// opens over the wait form.
TEST(PreviewReportService, OpensAboveTheWaitFormOfALongRun) {
    QWidget janela;
    janela.show();
    QDialog aguarde(&janela);
    zuvera::ui::DialogsAbove acima(&aguarde);
    aguarde.show();
    PreviewReportService service(nullptr, {});
    zuvera::test::SampleReport sample(1, 1);
    const RenderedReport rendered = renderReport(sample.report);

    QWidget* dono = &janela;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("PreviewRelatorio") && w->isVisible()) {
                dono = w->parentWidget();
                w->close();
            }
        }
    });
    service.show(rendered, OutputSettings{});

    EXPECT_EQ(dono, &aguarde);
}
