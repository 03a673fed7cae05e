#pragma once

#include <initializer_list>
#include <QObject>

class QWidget;

namespace zuvera::forms {

// Moves the focus as the screens' users expect of a single-line control:
// Enter and Down go to the next control of the tab order, Up to the previous
// one. Enter is taken, so that it never presses the screen's default button.
// Owned by the screen it is created for; install it on each control.
class NavegacaoTeclas : public QObject {
    Q_OBJECT

public:
    explicit NavegacaoTeclas(QObject* parent)
        : QObject(parent) {}

    void instalaEm(std::initializer_list<QWidget*> controles);

protected:
    bool eventFilter(QObject* observado, QEvent* evento) override;
};

} // namespace zuvera::forms
