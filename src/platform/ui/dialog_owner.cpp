/*
 * Decides which window a new dialog belongs to and where on the screen it appears. One list,
 * shared by the functions here, holds the windows kept above the others: a DialogsAbove scope adds
 * its window and takes it out again on destruction. dialogOwner reads the list from the newest
 * entry to find a parent, while askingWindow reads it to get from a covering window back to the
 * window beneath. centreOver then does the geometry for whichever window was found.
 */
#include "platform/ui/dialog_owner.h"

#include "platform/ui/dialog_place.h"

#include <algorithm>
#include <QApplication>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace zuvera::ui {

namespace {

// Entries are guarded pointers, so a window destroyed during its scope reads as null here instead
// of dangling.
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
    // Without a QApplication there are no widgets to ask about, so callers get null instead of
    // touching widget state.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return nullptr;
    QWidget* modal = QApplication::activeModalWidget();
    const QList<QPointer<QWidget>>& windows = windowsAbove();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        QWidget* above = it->data();
        // With the wait form visible, a modal dialog that has it among its parents wins, since it
        // already lies on top; an unrelated modal dialog loses to the wait form.
        if (above && above->isVisible())
            return modal && openedOver(modal, above) ? modal : above;
    }
    if (modal)
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // The window system has not yet given the focus back (a dialog just
    // closed): the main window, else a visible one, never none, which would
    // put the box in a corner of the screen.
    QWidget* visible = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup ||
            w->windowType() == Qt::SplashScreen)
            continue;
        if (qobject_cast<QMainWindow*>(w))
            return w;
        if (!visible)
            visible = w;
    }
    return visible;
}

QWidget* askingWindow(QWidget* owner) {
    if (!owner)
        return nullptr;
    QWidget* window = owner->window();
    for (const QPointer<QWidget>& above : windowsAbove()) {
        // A covering window with a parent stands for the window it covers, so the dialog is
        // centred there although it is parented to the cover.
        if (above.data() == window && window->parentWidget())
            return window->parentWidget()->window();
    }
    return window;
}

void centreOver(QWidget* dialog, QWidget* window) {
    dialog->adjustSize();
    QScreen* screen = window ? window->screen() : dialog->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect base = window && window->isVisible() ? window->frameGeometry() : area;
    if (base.isEmpty())
        return;
    QRect placed(QPoint(0, 0), dialog->frameSize());
    placed.moveCenter(base.center());
    if (!area.isEmpty()) {
        // Right and bottom are clamped before left and top, so a dialog larger than the screen
        // keeps its top-left corner visible. On an area from 0 to 999, a 1200 wide dialog first
        // gets left -200, then 0.
        placed.moveRight(std::min(placed.right(), area.right()));
        placed.moveBottom(std::min(placed.bottom(), area.bottom()));
        placed.moveLeft(std::max(placed.left(), area.left()));
        placed.moveTop(std::max(placed.top(), area.top()));
    }
    dialog->move(placed.topLeft());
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
    // A reverse iterator's base lies one past its element, so the base of the next one is the
    // element itself. Searching from the end removes the innermost of nested scopes on one window.
    if (it != windows.rend())
        windows.erase(std::next(it).base());
    windows.removeAll(QPointer<QWidget>());
}

} // namespace zuvera::ui
