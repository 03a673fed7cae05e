#pragma once

#include <QLabel>

class QTimer;

// Panes of the main window's status bar that move by themselves.
namespace zuvera::app {

// A caption scrolling from right to left, one pixel per step. The pane is
// wide enough for the whole caption, which rests for a while where it is
// shown whole before it scrolls on.
class MarqueeLabel : public QLabel {
    Q_OBJECT

public:
    MarqueeLabel(const QString& texto, int intervalo, QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;
    // Where the caption starts, from the pane's contents' left edge.
    int posicaoTexto() const;
    // One step of the timer.
    void avanca();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer* m_timer;
    int m_deslocamento = 0;
    int m_repouso = 0; // steps left at rest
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
