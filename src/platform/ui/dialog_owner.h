#pragma once

class QWidget;

// Where a dialog raised now opens. A long run shows a wait form over the
// program; a message, a question or a preview raised meanwhile must open
// above it, never hidden behind it.
namespace zuvera::ui {

// The window a dialog raised now opens over: a window kept above the others
// (the wait form shown last), unless a modal dialog was opened over that
// window since; else the modal dialog in front; else the active window.
QWidget* dialogOwner();

// While it lives, `window` counts as kept above the others whenever it is
// visible. Scopes nest; a window freed before its scope ends no longer counts.
class DialogsAbove {
public:
    explicit DialogsAbove(QWidget* window);
    ~DialogsAbove();
    DialogsAbove(const DialogsAbove&) = delete;
    DialogsAbove& operator=(const DialogsAbove&) = delete;

private:
    QWidget* m_window;
};

} // namespace zuvera::ui
