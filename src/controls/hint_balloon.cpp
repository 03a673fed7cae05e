/*
 * Draws tool tips as speech balloons in place of Qt's own. TEvHintBalloon filters the
 * application's events: a tool-tip event on a widget with a hint goes to the window's
 * ActivateHint, which splits the text, places the balloon, builds its outline and renders a pixmap
 * that paintEvent merely copies. A timer, a key, the wheel, a mouse press or a leave event hides
 * it. The global g_active links the parts: the window reads colour, font and separator from it,
 * and the style reads the waiting time.
 */
#include "controls/hint_balloon.h"

#include <QApplication>
#include <QBitmap>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QToolTip>

namespace zuvera::controls {

namespace {

// The plain hint would open this far below the pointer.
constexpr int kCursorHeight = 20;
// One more than the 24 pixels left free for the tail, so its base lies inside the body and united
// yields a single outline.
constexpr int kTail = 25;

TEvHintBalloon* g_active = nullptr;

} // namespace

QStringList balloonLines(const QString& hint, QChar separator) {
    // An empty hint still gives one empty line, so the balloon is at least one line high.
    return hint.split(separator);
}

BalloonGeometry balloonGeometry(const QRect& hintRect, const QStringList& lines, const QFontMetrics& metrics,
                                const QRect& screen) {
    int widest = metrics.horizontalAdvance(QStringLiteral("HHH"));
    for (const QString& line : lines)
        widest = qMax(widest, metrics.horizontalAdvance(line));
    // 11 pixels of margin on each side of the text; the 42 below is 24 for the tail plus 9 above
    // and 9 below the text.
    const int width = widest + 22;
    const int height = int(lines.size()) * metrics.height() + 42;

    BalloonGeometry g;
    const int bottom = hintRect.top() - 18;
    g.rect = QRect(hintRect.left(), bottom - height, width, height);
    // Width 102 at left 1900 on a screen 1920 wide starting at 0: 2002 exceeds 1920, so the
    // balloon moves to 1798 and the tail goes right.
    if (g.rect.left() + width > screen.left() + screen.width()) {
        g.rect.translate(-width, 0);
        g.DH = -1;
    }
    // Height 57 with hintRect.top() 60: bottom is 42 and the top -15, above a screen starting at
    // 0, so the balloon drops by 57 to start at 42, the tail tip's height in both positions.
    if (g.rect.top() < screen.top()) {
        g.rect.translate(g.DH == 1 ? 5 : 0, height);
        g.DV = -1;
    }
    return g;
}

QPainterPath balloonPath(const QSize& size, int DH, int DV) {
    const int w = size.width();
    const int h = size.height();
    const int cornerX = DH == 1 ? 0 : w;
    const int inward = DH == 1 ? 1 : -1;
    const int cornerY = DV == 1 ? h : 0;
    const int baseY = DV == 1 ? h - kTail : kTail;

    QPainterPath tail;
    tail.moveTo(cornerX, cornerY);
    tail.lineTo(cornerX + inward * 13, baseY);
    tail.lineTo(cornerX + inward * 25, baseY);
    tail.closeSubpath();

    QPainterPath body;
    body.addRoundedRect(QRectF(0, DV == 1 ? 0 : 24, w, h - 24), 5, 5);
    return body.united(tail);
}

namespace {

// The application's wait before a hint: the active balloon's HintTime, and
// the wrapped style's own wait while no balloon is active.
class HintDelayStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_ToolTip_WakeUpDelay)
            if (const TEvHintBalloon* balloon = TEvHintBalloon::active())
                return balloon->HintTime();
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

void useHintDelay() {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    // The cast keeps a second balloon from wrapping the style again. The style stays after the
    // last balloon is gone; active() is then null and the wrapped style answers. setStyle takes
    // ownership.
    if (!dynamic_cast<HintDelayStyle*>(QApplication::style()))
        QApplication::setStyle(new HintDelayStyle(QApplication::style()->name()));
}

} // namespace

TEvHintBalloon::TEvHintBalloon(QObject* owner)
    : QObject(owner)
    , m_color(QToolTip::palette().color(QPalette::ToolTipBase))
    , m_font(QToolTip::font())
    , m_window(new TEvHintBalloonWindow) {
    m_hideTimer.setSingleShot(true);
    connect(&m_hideTimer, &QTimer::timeout, this, &TEvHintBalloon::hideBalloon);
    qApp->installEventFilter(this);
    g_active = this;
    useHintDelay();
}

TEvHintBalloon::~TEvHintBalloon() {
    // Removed first so that no event reaches eventFilter while m_window is being deleted. The
    // window has no parent, so it is deleted here.
    qApp->removeEventFilter(this);
    if (g_active == this)
        g_active = nullptr;
    delete m_window;
}

TEvHintBalloon* TEvHintBalloon::active() {
    return g_active;
}

bool TEvHintBalloon::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::ToolTip: {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Without a hint of its own the widget passes the event to its parent.
        if (!widget || widget == m_window || widget->toolTip().isEmpty())
            return false;
        const QPoint at = static_cast<QHelpEvent*>(event)->globalPos();
        m_window->ActivateHint(QRect(at + QPoint(0, kCursorHeight), QSize(1, 1)), widget->toolTip());
        m_hideTimer.start(m_hintPause);
        // True keeps the event from the widget, so the plain tool tip does not open as well.
        return true;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        if (m_window->isVisible())
            hideBalloon();
        return false;
    default:
        return false;
    }
}

void TEvHintBalloon::hideBalloon() {
    m_hideTimer.stop();
    m_window->hide();
}

TEvHintBalloonWindow::TEvHintBalloonWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("HintBalloonWindow"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TEvHintBalloonWindow::ActivateHint(const QRect& hintRect, const QString& hint) {
    const TEvHintBalloon* balloon = TEvHintBalloon::active();
    const QColor fill = balloon ? balloon->Color() : QToolTip::palette().color(QPalette::ToolTipBase);
    const QFont font = balloon ? balloon->Font() : QToolTip::font();
    const QFontMetrics metrics(font);
    const QScreen* screen = QGuiApplication::screenAt(hintRect.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();

    m_lines = balloonLines(hint, balloon ? balloon->LineSeparator() : QChar(u'&'));
    m_geometry = balloonGeometry(hintRect, m_lines, metrics, screen->geometry());

    const QSize size = m_geometry.rect.size();
    const QPainterPath path = balloonPath(size, m_geometry.DH, m_geometry.DV);
    m_picture = QPixmap(size);
    m_picture.fill(Qt::transparent);
    {
        QPainter painter(&m_picture);
        painter.setPen(Qt::black);
        painter.setBrush(fill);
        painter.drawPath(path);
        painter.setFont(font);
        const int top = (m_geometry.DV == 1 ? 0 : 24) + 9;
        for (int i = 0; i < m_lines.size(); ++i)
            painter.drawText(QRect(11, top + i * metrics.height(), size.width() - 11, metrics.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, m_lines[i]);
    }
    // The mask is drawn with the same path, pen included, so that the outline is not cut off;
    // color1 pixels are the visible ones.
    QBitmap shape(size);
    shape.fill(Qt::color0);
    {
        QPainter painter(&shape);
        painter.setPen(Qt::color1);
        painter.setBrush(Qt::color1);
        painter.drawPath(path);
    }

    hide();
    setMask(shape);
    setGeometry(m_geometry.rect);
    show();
    raise();
}

void TEvHintBalloonWindow::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, m_picture);
}

} // namespace zuvera::controls
