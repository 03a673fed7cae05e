#include "data/global_data.h"
#include "forms/form_registry.h"
#include "platform/ui/dialog_recorder.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDialog>
#include <QWidget>

namespace zuvera::forms {
namespace {

// Every registered screen shown as its own window is titled with its caption
// and then the program's name, which appears once. The screens open on a
// fresh database of 2024, as the main window opens them.
TEST(TitulosForms, EveryRegisteredScreenShownAsItsOwnWindowNamesTheProgramOnce) {
    test::TempInstallation instalacao{2024};
    instalacao.addDatabase(2024);
    const auto dm = std::make_unique<TDM>();
    ui::DialogRecorder dialogos;
    const QString programa = QStringLiteral("Módulo STN");
    const QStringList nomes = FormsRegistrados();
    ASSERT_FALSE(nomes.isEmpty());
    for (const QString& nome : nomes) {
        std::unique_ptr<QWidget> form(FabricaDoForm(nome)());
        ASSERT_NE(form, nullptr) << nome.toStdString();
        if (!qobject_cast<QDialog*>(form.get()))
            continue; // a screen of the main window's child windows
        form->show();
        const QString titulo = form->windowTitle();
        form->hide();
        EXPECT_EQ(titulo.count(programa), 1) << nome.toStdString() << ": " << titulo.toStdString();
        EXPECT_TRUE(titulo.endsWith(QStringLiteral(" - ") + programa) || titulo == programa)
            << nome.toStdString() << ": " << titulo.toStdString();
    }
}

} // namespace
} // namespace zuvera::forms
