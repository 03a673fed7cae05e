#include "platform/ui/dialog_service.h"

#include "platform/ui/qt_dialog_service.h"

#include <QFileInfo>
#include <QRegularExpression>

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
    return ModalResult::None;
}

QString withFilterExtension(const QString& path, const QString& filter) {
    static const QRegularExpression primeira(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    const QRegularExpressionMatch m = primeira.match(filter);
    if (path.isEmpty() || !m.hasMatch() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + u'.' + m.captured(1);
}

DialogType iconType(const DialogMessage& message) {
    if (message.type == DialogType::Confirmation || message.type == DialogType::Custom)
        return message.type;
    const QString titulo = message.caption.trimmed();
    if (titulo.startsWith(QLatin1String("erro"), Qt::CaseInsensitive))
        return DialogType::Error;
    if (titulo.compare(QStringLiteral("Atenção"), Qt::CaseInsensitive) == 0 ||
        titulo.compare(QLatin1String("Aviso"), Qt::CaseInsensitive) == 0)
        return message.type == DialogType::Error ? DialogType::Error : DialogType::Warning;
    if (titulo.compare(QStringLiteral("Informação"), Qt::CaseInsensitive) == 0)
        return DialogType::Information;
    return message.type;
}

std::optional<QString> DialogService::askText(const TextQuestion&) {
    return std::nullopt;
}

DialogService& dialogService() {
    if (g_installed)
        return *g_installed;
    static QtDialogService qtDialogs;
    return qtDialogs;
}

ScopedDialogService::ScopedDialogService(DialogService& service)
    : m_previous(g_installed) {
    g_installed = &service;
}

ScopedDialogService::~ScopedDialogService() {
    g_installed = m_previous;
}

} // namespace zuvera::ui
