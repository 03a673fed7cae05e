#include "forms/navegacao_teclas.h"

#include <QKeyEvent>
#include <QWidget>

namespace zuvera::forms {

namespace {

// focusNextPrevChild is protected; every widget hands it up to its window,
// which moves from the focus widget, so the watched control asks for it.
struct Foco : QWidget {
    static void move(QWidget* controle, bool proximo) {
        const auto passo = &Foco::focusNextPrevChild;
        (controle->*passo)(proximo);
    }
};

} // namespace

void NavegacaoTeclas::instalaEm(std::initializer_list<QWidget*> controles) {
    for (QWidget* controle : controles)
        controle->installEventFilter(this);
}

bool NavegacaoTeclas::eventFilter(QObject* observado, QEvent* evento) {
    auto* controle = qobject_cast<QWidget*>(observado);
    if (controle && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Down) {
            Foco::move(controle, true);
            return true;
        }
        if (tecla == Qt::Key_Up) {
            Foco::move(controle, false);
            return true;
        }
    }
    return QObject::eventFilter(observado, evento);
}

} // namespace zuvera::forms
