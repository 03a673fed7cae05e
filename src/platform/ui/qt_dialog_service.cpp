/*
 * Shows the program's messages and questions as real Qt dialogs and waits for the user. Every call
 * follows the same path: refuse to run where nobody could answer, take a parent from dialogOwner,
 * apply the shared title and folder rules, centre over the window that asked, then run modally.
 * Message boxes go through one function that maps the clicked button back to a modal result. The
 * pickers share their preparation and report an accepted choice to rememberDialogChoice, which
 * decides where the next one opens.
 */
#include "platform/ui/qt_dialog_service.h"

#include "platform/ui/dialog_owner.h"
#include "platform/ui/dialog_place.h"
#include "platform/ui/dialog_rules.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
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

// One row ties a button of the service to its Qt counterpart and its label. The role is used just
// for rows with NoButton; for the others Qt assigns the role from the standard button.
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

// Wide enough for its title: a box is sized by its text, and a short text
// under a longer title would cut the title in the window's frame.
void fitTitle(QMessageBox& box) {
    // Room for the frame's icon and buttons beside the title.
    constexpr int kFrameButtons = 140;
    // A title 300 pixels wide asks for 440.
    const int needed = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kFrameButtons;
    // The width is forced by an empty item of no height in a new row across all columns, because a
    // message box works out its own size from its layout. The layout takes ownership of the item.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(needed, 0, QSizePolicy::Minimum, QSizePolicy::Expanding),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

// Qt's own picker, in the program's language and over the window that asked.
void prepare(QFileDialog& dialog) {
    // A native picker is placed by the platform; with Qt's own widget the move made by centreOver
    // takes effect.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    centreOver(&dialog, askingWindow(dialog.parentWidget()));
}

ModalResult run(const DialogMessage& message) {
    // Without an application, or on the offscreen platform, exec would wait for a click that
    // cannot come. Throwing instead names the message that was raised.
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
        // Replaces the label Qt gives a standard button; for a button added by text it changes
        // nothing.
        button->setText(QString::fromUtf16(look.text));
        buttons.insert(button, look.button);
        // An empty defaultButton equals no row, so the choice of default is then left to Qt.
        if (message.defaultButton == look.button)
            box.setDefaultButton(button);
    }
    // The title's width must be in the layout before centring, because centreOver adjusts the size
    // and computes the position from it.
    fitTitle(box);
    centreOver(&box, askingWindow(box.parentWidget()));
    box.exec();
    const auto chosen = buttons.constFind(box.clickedButton());
    // If the clicked button is not in the map, or there was none, the result is Cancel, even for a
    // box that offered no Cancel button.
    return chosen == buttons.cend() ? ModalResult::Cancel : resultOf(chosen.value());
}

} // namespace

void QtDialogService::show(const DialogMessage& message) {
    // The result is dropped, but the call still blocks until the box is closed.
    run(message);
}

ModalResult QtDialogService::ask(const DialogMessage& message) {
    return run(message);
}

std::optional<QString> QtDialogService::askFolder(const FolderQuestion& question) {
    if (!qApp || QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw std::logic_error("a folder dialog was shown with no one to answer it: " +
                               question.caption.toStdString());
    QFileDialog dialogo(dialogOwner(), tituloJanela(question.caption), dialogStart(question.start));
    dialogo.setFileMode(QFileDialog::Directory);
    dialogo.setOption(QFileDialog::ShowDirsOnly);
    prepare(dialogo);
    // An accepted dialog with an empty selection is treated like a cancelled one, which also keeps
    // first() from being called on an empty list.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    const QString pasta = dialogo.selectedFiles().first();
    // The true flag makes the chosen folder itself the next starting point, not its parent.
    rememberDialogChoice(pasta, true);
    return pasta;
}

std::optional<QString> QtDialogService::askSaveFile(const SaveFileQuestion& question) {
    if (!qApp || QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw std::logic_error("a save dialog was shown with no one to answer it: " +
                               question.caption.toStdString());
    // The dialog adds the filter's extension itself, so that it asks about
    // replacing the file that will really be written.
    QFileDialog dialogo(dialogOwner(), tituloJanela(question.caption), {}, question.filter);
    dialogo.setAcceptMode(QFileDialog::AcceptSave);
    dialogo.setFileMode(QFileDialog::AnyFile);
    // The name "x" has no extension, so the rule adds the filter's: "PDF (*.pdf)" gives "x.pdf"
    // and thus "pdf". A filter without a usable extension leaves "x", and no default suffix is
    // set.
    const QString sufixo = QFileInfo(withFilterExtension(QStringLiteral("x"), question.filter)).suffix();
    if (!sufixo.isEmpty())
        dialogo.setDefaultSuffix(sufixo);
    prepare(dialogo);
    // The folder, then the proposed name selected in it.
    const QFileInfo inicio(dialogStart(question.start));
    // An empty start resolves to an existing folder, so no name is proposed. A bare
    // "Relatório.pdf" resolves to a path in the pickers' folder; unless that is a folder itself,
    // its name is filled in.
    if (inicio.isDir()) {
        dialogo.setDirectory(inicio.absoluteFilePath());
    } else {
        dialogo.setDirectory(inicio.absolutePath());
        dialogo.selectFile(inicio.fileName());
    }
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    // Changes nothing when the dialog has already added the suffix, since a name with an extension
    // is returned as it is.
    const QString arquivo = withFilterExtension(dialogo.selectedFiles().first(), question.filter);
    rememberDialogChoice(arquivo, false);
    return arquivo;
}

std::optional<QString> QtDialogService::askText(const TextQuestion& question) {
    if (!qApp || QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw std::logic_error("a text box was shown with no one to answer it: " +
                               question.caption.toStdString());
    QInputDialog caixa(dialogOwner());
    caixa.setWindowTitle(tituloJanela(question.caption));
    caixa.setLabelText(question.prompt);
    caixa.setTextValue(question.proposal);
    centreOver(&caixa, askingWindow(caixa.parentWidget()));
    // An accepted empty line returns an empty string, which callers can tell apart from the
    // missing value of a cancelled box.
    if (caixa.exec() != QDialog::Accepted)
        return std::nullopt;
    return caixa.textValue();
}

std::optional<QString> QtDialogService::askOpenFile(const OpenFileQuestion& question) {
    if (!qApp || QGuiApplication::platformName() == QLatin1String("offscreen"))
        throw std::logic_error("an open dialog was shown with no one to answer it: " +
                               question.caption.toStdString());
    QFileDialog dialogo(dialogOwner(), tituloJanela(question.caption), dialogStart(question.start),
                        question.filter);
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    // The user must pick a file that exists, so the name is returned as chosen, without the
    // extension rule used for saving.
    dialogo.setFileMode(QFileDialog::ExistingFile);
    prepare(dialogo);
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty())
        return std::nullopt;
    const QString arquivo = dialogo.selectedFiles().first();
    rememberDialogChoice(arquivo, false);
    return arquivo;
}

} // namespace zuvera::ui
