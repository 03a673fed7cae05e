/*
 * Filters one line edit's events and, when the focus leaves for another control while the text
 * fails m_check, reports the error and takes the focus back.
 */
#include "controls/edit_guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace zuvera::controls {

EditGuard::EditGuard(QObject* sender, std::function<bool(const QString&)> check)
    : QObject(sender)
    , m_sender(sender)
    , m_check(std::move(check)) {}

QLineEdit* EditGuard::edit() const {
    return m_edit;
}

void EditGuard::setEdit(QLineEdit* edit) {
    if (edit == m_edit)
        return;
    // m_edit is a QPointer, so an edit destroyed meanwhile reads as null and is skipped.
    if (m_edit)
        m_edit->removeEventFilter(this);
    m_edit = edit;
    if (m_edit)
        m_edit->installEventFilter(this);
}

bool SaiDoControle(const QEvent* event) {
    if (event->type() != QEvent::FocusOut)
        return false;
    const auto reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

bool EditGuard::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_edit || !SaiDoControle(event))
        return false;
    if (m_check(m_edit->text()))
        return false;

    if (m_onError)
        m_onError(m_sender);
    else
        QApplication::beep();
    m_edit->selectAll();
    // By the time the focus-out arrives the focus has already moved, so swallowing the event alone
    // would not bring it back.
    m_edit->setFocus();
    return true;
}

} // namespace zuvera::controls
