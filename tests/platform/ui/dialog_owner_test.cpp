#include "platform/ui/dialog_owner.h"
#include "platform/ui/dialog_recorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QDialog>
#include <QTimer>
#include <QWidget>

using namespace zuvera::ui;

namespace {

// What the owner is from inside a modal dialog opened over `parent`.
QWidget* ownerInsideModal(QWidget* parent, QDialog** opened = nullptr) {
    QDialog modal(parent);
    if (opened)
        *opened = &modal;
    QWidget* owner = nullptr;
    QTimer::singleShot(0, &modal, [&] {
        owner = dialogOwner();
        modal.reject();
    });
    modal.exec();
    return owner;
}

} // namespace

// A wait form shown over the window: dialogs open above it, a dialog opened
// over it in turn carries the next ones, and once it hides or goes the
// window in front takes them again.
TEST(DialogOwner, DialogsOpenAboveTheWindowKeptOverTheOthers) {
    QWidget janela;
    janela.show();
    auto aguarde = std::make_unique<QDialog>(&janela);
    {
        DialogsAbove acima(aguarde.get());
        EXPECT_NE(dialogOwner(), aguarde.get()); // not shown yet
        aguarde->show();
        EXPECT_EQ(dialogOwner(), aguarde.get());

        DialogRecorder dialogos;
        dialogService().show({DialogType::Warning, QStringLiteral("Atenção"), QStringLiteral("Disco cheio"),
                              DialogButton::OK, std::nullopt});
        ASSERT_EQ(dialogos.entries().size(), 1);
        EXPECT_EQ(dialogos.entries().at(0).owner, aguarde.get());

        // A preview opened over the wait form carries its own messages; a
        // dialog that was in front before the run does not cover it.
        QDialog* previa = nullptr;
        EXPECT_EQ(ownerInsideModal(aguarde.get(), &previa), previa);
        QDialog anterior(&janela);
        QWidget* dentroDaAnterior = nullptr;
        QTimer::singleShot(0, &anterior, [&] {
            dentroDaAnterior = dialogOwner();
            anterior.reject();
        });
        anterior.exec();
        EXPECT_EQ(dentroDaAnterior, aguarde.get());

        // Nested: the one shown last.
        QDialog segunda(&janela);
        {
            DialogsAbove acimaDaSegunda(&segunda);
            segunda.show();
            EXPECT_EQ(dialogOwner(), &segunda);
        }
        EXPECT_EQ(dialogOwner(), aguarde.get());

        aguarde->hide();
        EXPECT_NE(dialogOwner(), aguarde.get());
        aguarde->show();
        const QWidget* liberada = aguarde.get();
        aguarde.reset(); // freed while its scope lives
        EXPECT_NE(dialogOwner(), liberada);
    }
    // With no wait form, the modal dialog in front.
    QDialog* modal = nullptr;
    EXPECT_EQ(ownerInsideModal(&janela, &modal), modal);
}
