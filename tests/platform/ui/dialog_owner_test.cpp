#include "platform/ui/dialog_owner.h"
#include "platform/ui/dialog_place.h"
#include "platform/ui/dialog_recorder.h"

#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QScreen>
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

// Right after a dialog closes the window system has not yet given the focus
// back: a box raised then opens over the program's main window, never over
// nothing (which puts it in a corner of the screen).
TEST(DialogOwner, WithNoWindowActiveTheMainWindowTakesTheBox) {
    QWidget outra;
    outra.show();
    QMainWindow principal;
    principal.show();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(dialogOwner(), &principal);
    principal.hide();
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(dialogOwner(), &outra);
}

// A box opened over a wait form is placed over the window the wait form
// covers, the one that asked, inside its screen.
TEST(DialogOwner, ABoxIsCentredOverTheWindowThatAsked) {
    QWidget janela;
    janela.setGeometry(300, 200, 600, 400);
    janela.show();
    QDialog aguarde(&janela, Qt::Dialog | Qt::FramelessWindowHint);
    aguarde.setFixedSize(386, 93);
    DialogsAbove acima(&aguarde);
    aguarde.show();
    EXPECT_EQ(askingWindow(&aguarde), &janela);
    EXPECT_EQ(askingWindow(&janela), &janela);
    EXPECT_EQ(askingWindow(nullptr), nullptr);

    QDialog caixa(&aguarde);
    caixa.setFixedSize(200, 100);
    centreOver(&caixa, askingWindow(&aguarde));
    EXPECT_EQ(caixa.frameGeometry().center(), janela.frameGeometry().center());

    // Never out of the screen.
    janela.move(-500, -500);
    centreOver(&caixa, &janela);
    const QRect tela = janela.screen()->availableGeometry();
    EXPECT_TRUE(tela.contains(caixa.frameGeometry().topLeft()));
}
