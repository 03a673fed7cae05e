#include "app/status_panes.h"

#include <QDateTime>
#include <QPainter>
#include <QTimer>

namespace zuvera::app {

namespace {

constexpr int kFolga = 8;    // room beside the caption at rest
constexpr int kRepouso = 60; // steps the whole caption rests

} // namespace

MarqueeLabel::MarqueeLabel(const QString& texto, int intervalo, QWidget* parent)
    : QLabel(texto, parent)
    , m_timer(new QTimer(this)) {
    connect(m_timer, &QTimer::timeout, this, &MarqueeLabel::avanca);
    m_timer->start(intervalo);
}

QSize MarqueeLabel::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    const int largura =
        fontMetrics().horizontalAdvance(text()) + 2 * kFolga + m.left() + m.right() + 2 * frameWidth();
    return {largura, QLabel::minimumSizeHint().height()};
}

QSize MarqueeLabel::sizeHint() const {
    return minimumSizeHint().expandedTo(QLabel::sizeHint());
}

int MarqueeLabel::posicaoTexto() const {
    return contentsRect().width() - m_deslocamento;
}

void MarqueeLabel::avanca() {
    if (m_repouso > 0) {
        --m_repouso;
        return;
    }
    const int largura = fontMetrics().horizontalAdvance(text());
    m_deslocamento = (m_deslocamento + 1) % (contentsRect().width() + largura + 1);
    // Shown whole, a little in from the left: it rests there.
    if (posicaoTexto() == kFolga)
        m_repouso = kRepouso;
    update();
}

void MarqueeLabel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event); // the sunken frame every pane has
    QPainter p(this);
    const QRect area = contentsRect();
    p.setClipRect(area);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(area.translated(posicaoTexto(), 0), Qt::AlignLeft | Qt::AlignVCenter, text());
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
