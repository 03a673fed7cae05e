#include "platform/ui/qt_dialog_service.h"

#include "platform/ui/dialog_owner.h"
#include "platform/ui/dialog_rules.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <stdexcept>

namespace zuvera::ui {

namespace {

QMessageBox::Icon iconOf(DialogType type) {
    switch (type) {
    case DialogType::Warning:
        return QMessageBox::Warning;
    case DialogType::Error:
        return QMessageBox::Critical;
    case DialogType::Information:
        return QMessageBox::Information;
    case DialogType::Confirmation:
        return QMessageBox::Question;
    case DialogType::Custom:
        return QMessageBox::NoIcon;
    }
    return QMessageBox::NoIcon;
}

struct ButtonLook {
    DialogButton button;
    QMessageBox::StandardButton standard; // NoButton: a button of our own
    QMessageBox::ButtonRole role;
    const char16_t* text;
};

// Portuguese texts: no Qt translation is loaded for the standard buttons.
const ButtonLook kButtons[] = {
    {DialogButton::Yes, QMessageBox::Yes, QMessageBox::YesRole, u"&Sim"},
    {DialogButton::No, QMessageBox::No, QMessageBox::NoRole, u"&Não"},
    {DialogButton::OK, QMessageBox::Ok, QMessageBox::AcceptRole, u"OK"},
    {DialogButton::Cancel, QMessageBox::Cancel, QMessageBox::RejectRole, u"Cancelar"},
    {DialogButton::Abort, QMessageBox::Abort, QMessageBox::RejectRole, u"&Anular"},
    {DialogButton::Retry, QMessageBox::Retry, QMessageBox::AcceptRole, u"&Repetir"},
    {DialogButton::Ignore, QMessageBox::Ignore, QMessageBox::AcceptRole, u"&Ignorar"},
    {DialogButton::All, QMessageBox::NoButton, QMessageBox::YesRole, u"&Todos"},
    {DialogButton::NoToAll, QMessageBox::NoToAll, QMessageBox::NoRole, u"N&ão para todos"},
    {DialogButton::YesToAll, QMessageBox::YesToAll, QMessageBox::YesRole, u"Sim para &todos"},
    {DialogButton::Help, QMessageBox::Help, QMessageBox::HelpRole, u"A&juda"},
    {DialogButton::Close, QMessageBox::Close, QMessageBox::RejectRole, u"&Fechar"},
};

ModalResult run(const DialogMessage& message) {
    if (!qApp || QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw std::logic_error("a dialog was shown with no one to answer it: " +
                               message.caption.toStdString() + ": " + message.text.toStdString());

    QMessageBox box(iconOf(iconType(message)), tituloJanela(message.caption), message.text,
                    QMessageBox::NoButton, dialogOwner());
    QMap<QAbstractButton*, DialogButton> buttons;
    for (const ButtonLook& look : kButtons) {
        if (!message.buttons.testFlag(look.button))
            continue;
        QPushButton* button = look.standard == QMessageBox::NoButton
                                  ? box.addButton(QString::fromUtf16(look.text), look.role)
                                  : box.addButton(look.standard);
        button->setText(QString::fromUtf16(look.text));
        buttons.insert(button, look.button);
        if (message.defaultButton == look.button)
            box.setDefaultButton(button);
    }
    box.exec();
    const auto chosen = buttons.constFind(box.clickedButton());
    return chosen == buttons.cend() ? ModalResult::Cancel : resultOf(chosen.value());
}

} // namespace

void QtDialogService::show(const DialogMessage& message) {
    run(message);
}

ModalResult QtDialogService::ask(const DialogMessage& message) {
    return run(message);
}

std::optional<QString> QtDialogService::askFolder(const FolderQuestion& question) {
    if (!qApp || QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw std::logic_error("a folder dialog was shown with no one to answer it: " +
                               question.caption.toStdString());
    const QString pasta =
        QFileDialog::getExistingDirectory(dialogOwner(), tituloJanela(question.caption), question.start);
    if (pasta.isEmpty())
        return std::nullopt;
    return pasta;
}

std::optional<QString> QtDialogService::askSaveFile(const SaveFileQuestion& question) {
    if (!qApp || QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw std::logic_error("a save dialog was shown with no one to answer it: " +
                               question.caption.toStdString());
    // The dialog adds the filter's extension itself, so that it asks about
    // replacing the file that will really be written.
    QFileDialog dialogo(dialogOwner(), tituloJanela(question.caption), question.start, question.filter);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    const QString sufixo = QFileInfo(withFilterExtension(QStringLiteral("x"), question.filter)).suffix();
    if (!sufixo.isEmpty())
        dialogo.setDefaultSuffix(sufixo);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    return withFilterExtension(dialogo.selectedFiles().first(), question.filter);
}

std::optional<QString> QtDialogService::askText(const TextQuestion& question) {
    if (!qApp || QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw std::logic_error("a text box was shown with no one to answer it: " +
                               question.caption.toStdString());
    bool ok = false;
    const QString texto = QInputDialog::getText(dialogOwner(), tituloJanela(question.caption),
                                                question.prompt, QLineEdit::Normal, question.proposal, &ok);
    if (!ok)
        return std::nullopt;
    return texto;
}

std::optional<QString> QtDialogService::askOpenFile(const OpenFileQuestion& question) {
    if (!qApp || QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw std::logic_error("an open dialog was shown with no one to answer it: " +
                               question.caption.toStdString());
    const QString arquivo = QFileDialog::getOpenFileName(dialogOwner(), tituloJanela(question.caption),
                                                         question.start, question.filter);
    if (arquivo.isEmpty())
        return std::nullopt;
    return arquivo;
}

} // namespace zuvera::ui
