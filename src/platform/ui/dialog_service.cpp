/*
 * Routes messages to the service installed at the moment, or to the Qt dialogs when there is none.
 * A single global pointer holds the installed service, and each ScopedDialogService saves the
 * former value and puts it back.
 */
#include "platform/ui/dialog_service.h"

#include "platform/ui/qt_dialog_service.h"

namespace zuvera::ui {

namespace {

DialogService* g_installed = nullptr;

} // namespace

ModalResult resultOf(DialogButton button) {
    switch (button) {
    case DialogButton::Yes:
        return ModalResult::Yes;
    case DialogButton::No:
        return ModalResult::No;
    case DialogButton::OK:
        return ModalResult::OK;
    case DialogButton::Cancel:
        return ModalResult::Cancel;
    case DialogButton::Abort:
        return ModalResult::Abort;
    case DialogButton::Retry:
        return ModalResult::Retry;
    case DialogButton::Ignore:
        return ModalResult::Ignore;
    case DialogButton::All:
        return ModalResult::All;
    case DialogButton::NoToAll:
        return ModalResult::NoToAll;
    case DialogButton::YesToAll:
        return ModalResult::YesToAll;
    case DialogButton::Help:
        return ModalResult::Help;
    case DialogButton::Close:
        return ModalResult::Close;
    }
    // Reached when the value is not exactly one listed button, such as several flags combined.
    return ModalResult::None;
}

std::optional<QString> DialogService::askText(const TextQuestion&) {
    return std::nullopt;
}

DialogService& dialogService() {
    if (g_installed)
        return *g_installed;
    // Built on the first call that finds nothing installed, then kept for the rest of the run.
    static QtDialogService qtDialogs;
    return qtDialogs;
}

void showMessage(DialogType type, const QString& caption, const QString& text) {
    DialogMessage message;
    message.type = type;
    message.caption = caption;
    message.text = text;
    dialogService().show(message);
}

ScopedDialogService::ScopedDialogService(DialogService& service)
    : m_previous(g_installed) {
    g_installed = &service;
}

// Scopes must end in the reverse of the order they began, since each restores just what it saw on
// creation. The service is not owned and must outlive its scope.
ScopedDialogService::~ScopedDialogService() {
    g_installed = m_previous;
}

} // namespace zuvera::ui
