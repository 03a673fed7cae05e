#pragma once

#include "forms/intercept_tform.h"

#include <QPointer>

class QTimer;

// Curtains: a translucent dark overlay that dims the window behind a dialog,
// so that only the dialog stands out. They stack up to five levels when a
// dialog shown this way opens another one the same way.
namespace zuvera::app {

class TFrmFundo : public forms::TForm {
    Q_OBJECT

public:
    static constexpr int Niveis = 5;

    explicit TFrmFundo(QWidget* host = nullptr);
    ~TFrmFundo() override;

    int nivel() const { return m_nivel; }

    // The dialog the curtain shows.
    QPointer<QDialog> X;

protected:
    TFrmFundo(int nivel, int intervalo, QWidget* host);

    void FormShow() override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Timer1Timer();
    void cobreHospedeiro();

    int m_nivel;
    QTimer* m_timer1;
};

class TFrmFundo2 : public TFrmFundo {
    Q_OBJECT

public:
    explicit TFrmFundo2(QWidget* host = nullptr)
        : TFrmFundo(2, 100, host) {}
};

class TFrmFundo3 : public TFrmFundo {
    Q_OBJECT

public:
    explicit TFrmFundo3(QWidget* host = nullptr)
        : TFrmFundo(3, 100, host) {}
};

class TFrmFundo4 : public TFrmFundo {
    Q_OBJECT

public:
    explicit TFrmFundo4(QWidget* host = nullptr)
        : TFrmFundo(4, 50, host) {}
};

class TFrmFundo5 : public TFrmFundo {
    Q_OBJECT

public:
    explicit TFrmFundo5(QWidget* host = nullptr)
        : TFrmFundo(5, 50, host) {}
};

// The curtain of a level (1 to 5), null while the level is free.
TFrmFundo* FundoDoNivel(int nivel);

// Shows dialogo modally over the first free curtain level and returns its
// modal result (ui::ModalResult values: accepting a QDialog gives OK,
// rejecting it or its close box Cancel, done(n) gives n). Returns 0 and
// shows nothing when all five levels are in use. The dialog stays the
// caller's. An error raised while it is shown frees the curtain and goes on
// to the caller.
int ShowModalFundo(QDialog& dialogo);

} // namespace zuvera::app
