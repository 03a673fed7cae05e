#include "data/funcoes.h"
#include "data/global_data.h"
#include "forms/aguarde_vista.h"
#include "forms/form_registry.h"
#include "platform/ui/dialog_recorder.h"
#include "platform/ui/dialog_rules.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QDialog>
#include <QWidget>

namespace zuvera::forms {
namespace {

const QString kPrograma = QStringLiteral("Módulo STN");

// The title the window system shows: Qt adds the application's display
// name to every window's title once one is set.
QString tituloNaTela(const QString& titulo) {
    const QString nome = QGuiApplication::applicationDisplayName();
    if (nome == QCoreApplication::applicationName() || titulo.endsWith(nome))
        return titulo;
    return titulo + QStringLiteral(" \u2014 ") + nome;
}

// The one rule: a name of its own, then the program's, once; or the
// program's alone.
::testing::AssertionResult segueRegra(const QString& titulo) {
    const QString sufixo = QStringLiteral(" - ") + kPrograma;
    if (titulo == kPrograma)
        return ::testing::AssertionSuccess();
    if (titulo.count(kPrograma) != 1 || !titulo.endsWith(sufixo) ||
        titulo.chopped(sufixo.size()).trimmed() != titulo.chopped(sufixo.size()) ||
        titulo.chopped(sufixo.size()).isEmpty())
        return ::testing::AssertionFailure() << titulo.toStdString();
    return ::testing::AssertionSuccess();
}

// Every registered screen, shown as the main window shows it: a screen
// opened as its own window is titled by the rule; one opened inside the main
// window keeps a caption of its own, never its component name, which the
// main window's title follows. Opening any of them (the text-file chooser
// among them) adds nothing to the titles of the other windows, and every
// box the screens raised meanwhile is titled by the rule too.
TEST(TitulosForms, EveryScreenAndEveryBoxFollowsTheOneTitleRule) {
    test::TempInstallation instalacao{2024};
    instalacao.addDatabase(2024);
    const auto dm = std::make_unique<TDM>();
    ui::DialogRecorder dialogos;
    const QStringList nomes = FormsRegistrados();
    ASSERT_TRUE(nomes.contains(QStringLiteral("FrmGerarArquivos"), Qt::CaseInsensitive));
    QStringList janelas;
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        std::unique_ptr<QWidget> form(FabricaDoForm(nome)());
        ASSERT_NE(form, nullptr);
        form->show();
        const QString titulo = form->windowTitle();
        janelas << tituloNaTela(titulo);
        form->hide();
        if (qobject_cast<QDialog*>(form.get())) {
            EXPECT_TRUE(segueRegra(tituloNaTela(titulo)));
        } else {
            EXPECT_FALSE(titulo.trimmed().isEmpty());
            EXPECT_FALSE(titulo.contains(kPrograma)) << titulo.toStdString();
            EXPECT_NE(titulo.compare(nome, Qt::CaseInsensitive), 0) << titulo.toStdString();
        }
    }
    // The titles of every window, read again once every screen was opened.
    for (const QString& titulo : janelas)
        EXPECT_FALSE(titulo.contains(u'\u2014')) << titulo.toStdString();

    MostraAviso(QStringLiteral("Arquivos Gerados com Sucesso!"), 2);
    {
        TfrmAguardeVista aguarde;
        aguarde.setWindowTitle(QStringLiteral("Gerando relatório.... "));
        EXPECT_EQ(aguarde.windowTitle(), QStringLiteral("Gerando relatório.... - ") + kPrograma);
        EXPECT_TRUE(segueRegra(tituloNaTela(aguarde.windowTitle())));
    }
    ASSERT_FALSE(dialogos.entries().isEmpty());
    for (const ui::DialogRecorder::Entry& caixa : dialogos.entries())
        EXPECT_TRUE(segueRegra(tituloNaTela(ui::tituloJanela(caixa.caption)))) << caixa.text.toStdString();
}

} // namespace
} // namespace zuvera::forms
