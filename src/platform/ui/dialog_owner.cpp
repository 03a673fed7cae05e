#include "platform/ui/dialog_owner.h"

#include <algorithm>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace zuvera::ui {

namespace {

QList<QPointer<QWidget>>& windowsAbove() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

// Whether `window` was opened over `base`: `base` is among its parents.
bool openedOver(const QWidget* window, const QWidget* base) {
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        if (w == base)
            return true;
    }
    return false;
}

} // namespace

QWidget* dialogOwner() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    const QList<QPointer<QWidget>>& windows = windowsAbove();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* above = it->data();
        if (above && above->isVisible())
            return modal && openedOver(modal, above) ? modal : above;
    }
    if (modal)
        return modal;
    return QApplication::activeWindow();
}

DialogsAbove::DialogsAbove(QWidget* window)
    : m_window(window) {
    windowsAbove().append(window);
}

DialogsAbove::~DialogsAbove() {
    QList<QPointer<QWidget>>& windows = windowsAbove();
    // The last entry of this window; freed windows' entries go with it.
    const auto it = std::find_if(windows.rbegin(), windows.rend(),
                                 [this](const QPointer<QWidget>& w) { return w.data() == m_window; });
    if (it != windows.rend())
        windows.erase(std::next(it).base());
    windows.removeAll(QPointer<QWidget>());
}

} // namespace zuvera::ui
