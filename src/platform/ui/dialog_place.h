#pragma once

class QWidget;

// Where a dialog is placed: over the window that asked for it, whatever
// window it is parented to (a wait form keeps it above itself).
namespace zuvera::ui {

// The window that asked for a dialog opened over `owner`: the window a
// wait form covers, or `owner`'s own window.
QWidget* askingWindow(QWidget* owner);

// Places `dialog` centred over `window` (or over its screen without one),
// kept inside that screen, before it is shown.
void centreOver(QWidget* dialog, QWidget* window);

} // namespace zuvera::ui
