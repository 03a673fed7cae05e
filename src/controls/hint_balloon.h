#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPainterPath>
#include <QPixmap>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QFontMetrics;

namespace zuvera::controls {

// Where a balloon goes and which way its tail points: DH 1 tail on the left,
// -1 on the right; DV 1 balloon above the point (tail at the bottom), -1 below.
struct BalloonGeometry {
    QRect rect;
    int DH = 1;
    int DV = 1;
};

QStringList balloonLines(const QString& hint, QChar separator);
// Above and to the right of the hint rectangle's top-left corner, turned to
// the left or below where the screen ends.
BalloonGeometry balloonGeometry(const QRect& hintRect, const QStringList& lines, const QFontMetrics& metrics,
                                const QRect& screen);
// The tail and the rounded body as one outline, in the balloon's own coordinates.
QPainterPath balloonPath(const QSize& size, int DH, int DV);

class TEvHintBalloonWindow;

// Shows the application's hints as balloons while it lives. The last one
// created is the active one, whose colour and font the balloons take.
class TEvHintBalloon : public QObject {
    Q_OBJECT

public:
    explicit TEvHintBalloon(QObject* owner = nullptr);
    ~TEvHintBalloon() override;

    static TEvHintBalloon* active();

    QColor Color() const { return m_color; }
    void setColor(const QColor& color) { m_color = color; }
    QFont Font() const { return m_font; }
    void setFont(const QFont& font) { m_font = font; }
    // Milliseconds a hint stays shown.
    int HintPause() const { return m_hintPause; }
    void setHintPause(int ms) { m_hintPause = qBound(0, ms, 0xFFFF); }
    // Milliseconds before a hint is shown: the application's tool-tip wait
    // while this balloon is the active one.
    int HintTime() const { return m_hintTime; }
    void setHintTime(int ms) { m_hintTime = qBound(0, ms, 0xFFFF); }
    QChar LineSeparator() const { return m_lineSeparator; }
    void setLineSeparator(QChar separator) { m_lineSeparator = separator; }

    TEvHintBalloonWindow* window() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hideBalloon();

    QColor m_color;
    QFont m_font;
    int m_hintPause = 5000;
    int m_hintTime = 500;
    QChar m_lineSeparator = u'&';
    TEvHintBalloonWindow* m_window;
    QTimer m_hideTimer;
};

// The balloon window: a borderless tool tip shaped like the balloon, shown on
// top without taking the focus.
class TEvHintBalloonWindow : public QWidget {
    Q_OBJECT

public:
    TEvHintBalloonWindow();

    // hintRect: the rectangle below the mouse pointer where a plain hint would go.
    void ActivateHint(const QRect& hintRect, const QString& hint);

    QStringList lines() const { return m_lines; }
    int DH() const { return m_geometry.DH; }
    int DV() const { return m_geometry.DV; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QStringList m_lines;
    BalloonGeometry m_geometry;
    QPixmap m_picture;
};

} // namespace zuvera::controls
