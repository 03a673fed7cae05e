#include "app/status_panes.h"

#include <QDateTime>
#include <QPainter>
#include <QTimer>

namespace zuvera::app {

MarqueeLabel::MarqueeLabel(const QString& texto, int intervalo, QWidget* parent)
    : QLabel(texto, parent)
    , m_timer(new QTimer(this)) {
    setMinimumWidth(180);
    connect(m_timer, &QTimer::timeout, this, [this] {
        const int largura = fontMetrics().horizontalAdvance(text());
        m_deslocamento = (m_deslocamento + 1) % (width() + largura + 1);
        update();
    });
    m_timer->start(intervalo);
}

void MarqueeLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event); // the sunken frame every pane has
    QPainter p(this);
    const QRect area = contentsRect();
    p.setClipRect(area);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(area.translated(area.width() - m_deslocamento, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

ClockLabel::ClockLabel(int intervalo, QWidget* parent)
    : QLabel(parent)
    , m_timer(new QTimer(this)) {
    setAlignment(Qt::AlignCenter);
    connect(m_timer, &QTimer::timeout, this, &ClockLabel::atualiza);
    m_timer->start(intervalo);
    atualiza();
}

void ClockLabel::atualiza() {
    // Digits only, so the machine's locale cannot change the text.
    setText(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy - hh:mm:ss")));
}

} // namespace zuvera::app
