/*
 * Shows a dialog modally over a translucent curtain laid on the window behind it. ShowModalFundo
 * takes the first free slot in niveis, builds that level's curtain and runs its modal loop;
 * FormShow starts a timer, and the timer's handler runs the dialog inside that loop and closes the
 * curtain with its result. A filled slot in niveis marks a level in use, which is how nested calls
 * find the next one.
 */
#include "app/fundo.h"

#include "platform/ui/dialog_service.h"
#include "platform/ui/tcolor.h"

#include <array>
#include <exception>
#include <memory>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace zuvera::app {

namespace {

// Index 0 is level 1. The entries do not own the curtains; a QPointer turns null when its curtain
// is destroyed.
std::array<QPointer<TFrmFundo>, TFrmFundo::Niveis> niveis;

constexpr int corFundo = 5460819;
constexpr int alfaFundo = 200;

std::unique_ptr<TFrmFundo> criaFundo(int nivel, QWidget* host) {
    switch (nivel) {
    case 1:
        return std::make_unique<TFrmFundo>(host);
    case 2:
        return std::make_unique<TFrmFundo2>(host);
    case 3:
        return std::make_unique<TFrmFundo3>(host);
    case 4:
        return std::make_unique<TFrmFundo4>(host);
    default:
        return std::make_unique<TFrmFundo5>(host);
    }
}

// The window the curtain covers: the dialog shown modally last (a curtain
// over a dialog that opened another), else the main window.
QWidget* hospedeiro() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* ativa = QApplication::activeWindow())
        return ativa;
    // With no active window, as when another program has the focus, the main window is looked up
    // by its object name. If that fails too, the curtain becomes a window of its own.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->isVisible() && w->objectName() == QLatin1String("FrmPrincipalQJ_9"))
            return w;
    }
    return nullptr;
}

// Accepted is 1 and Rejected is 0 in Qt, so done(1) comes out as OK and done(0) as Cancel, while
// done(7) stays 7.
int resultadoModal(int resultado) {
    if (resultado == QDialog::Accepted)
        return int(ui::ModalResult::OK);
    if (resultado == QDialog::Rejected)
        return int(ui::ModalResult::Cancel);
    return resultado;
}

} // namespace

TFrmFundo::TFrmFundo(QWidget* host)
    : TFrmFundo(1, 100, host) {}

TFrmFundo::TFrmFundo(int nivel, int intervalo, QWidget* host)
    : forms::TForm(host, host ? Qt::Widget : Qt::Window | Qt::FramelessWindowHint)
    , m_nivel(nivel)
    , m_timer1(new QTimer(this)) {
    // A dialog is a window unless told otherwise; inside a host it is an overlay.
    if (host)
        setWindowFlags(Qt::Widget);
    setObjectName(nivel == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(nivel));
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setSingleShot(true);
    m_timer1->setInterval(intervalo);
    connect(m_timer1, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
    cobreHospedeiro();
    if (host)
        host->installEventFilter(this);
}

TFrmFundo::~TFrmFundo() {
    auto& nivel = niveis.at(size_t(m_nivel - 1));
    // The slot is cleared only if it points to this curtain: one built directly, outside
    // ShowModalFundo, never took it.
    if (nivel == this)
        nivel = nullptr;
}

// Inside a window the curtain covers it; without one, the screen's work area.
void TFrmFundo::cobreHospedeiro() {
    if (QWidget* host = parentWidget()) {
        setGeometry(host->rect());
        return;
    }
    QScreen* tela = QGuiApplication::primaryScreen();
    QRect area = tela ? tela->availableGeometry() : QRect();
    if (area.isEmpty() && tela)
        area = tela->geometry();
    setGeometry(area);
}

// Follows the host when it changes size. The event is only watched and goes on to the base class.
bool TFrmFundo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        cobreHospedeiro();
    return forms::TForm::eventFilter(watched, event);
}

void TFrmFundo::FormShow() {
    // Showing a dialog would centre it on its parent.
    cobreHospedeiro();
    raise();
    m_timer1->start();
}

void TFrmFundo::paintEvent(QPaintEvent*) {
    QColor cor = ui::fromTColor(corFundo);
    // 200 of 255 lets roughly a fifth of the window behind show through.
    cor.setAlpha(alfaFundo);
    QPainter(this).fillRect(rect(), cor);
}

void TFrmFundo::keyPressEvent(QKeyEvent* event) {
    // Alt+F4 is swallowed only at level 1; the other levels pass it to TForm.
    if (m_nivel == 1 && event->key() == Qt::Key_F4 && event->modifiers() == Qt::AltModifier) {
        event->accept();
        return;
    }
    forms::TForm::keyPressEvent(event);
}

// Runs inside the curtain's own modal loop, so that the dialog appears only
// once the curtain is on screen.
void TFrmFundo::Timer1Timer() {
    m_timer1->stop();
    try {
        if (!X) {
            done(0);
            return;
        }
        const int resultado = resultadoModal(X->exec());
        // X may have been destroyed while it was shown, so it is tested again before its Tag is
        // copied.
        if (X)
            setProperty("Tag", X->property("Tag"));
        done(resultado);
    } catch (...) {
        done(0);
    }
}

TFrmFundo* FundoDoNivel(int nivel) {
    if (nivel < 1 || nivel > TFrmFundo::Niveis)
        return nullptr;
    return niveis.at(size_t(nivel - 1));
}

int ShowModalFundo(QDialog& dialogo) {
    // With levels 1 and 2 taken, livre stops at 2 and the curtain created is level 3.
    int livre = 0;
    while (livre < TFrmFundo::Niveis && niveis.at(size_t(livre)))
        ++livre;
    if (livre == TFrmFundo::Niveis)
        return 0;
    std::unique_ptr<TFrmFundo> fundo = criaFundo(livre + 1, hospedeiro());
    // Filled before exec, so that a dialog opened from dialogo finds this level taken.
    niveis.at(size_t(livre)) = fundo.get();
    fundo->X = &dialogo;
    std::exception_ptr erro;
    int resultado = 0;
    try {
        resultado = fundo->exec();
    } catch (...) {
        // Held until the slot is free and the curtain is gone, then raised again.
        erro = std::current_exception();
    }
    niveis.at(size_t(livre)) = nullptr;
    fundo.reset();
    if (erro)
        std::rethrow_exception(erro);
    return resultado;
}

} // namespace zuvera::app
