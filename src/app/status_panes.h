#pragma once

#include <QLabel>

class QTimer;

// Panes of the main window's status bar that move by themselves.
namespace zuvera::app {

// A caption scrolling from right to left, one pixel per step.
class MarqueeLabel : public QLabel {
    Q_OBJECT

public:
    MarqueeLabel(const QString& texto, int intervalo, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer;
    int m_deslocamento = 0;
};

// The date and time, "dd/mm/yyyy - hh:nn:ss", refreshed on a timer.
class ClockLabel : public QLabel {
    Q_OBJECT

public:
    explicit ClockLabel(int intervalo, QWidget* parent = nullptr);

private:
    void atualiza();
    QTimer* m_timer;
};

} // namespace zuvera::app
