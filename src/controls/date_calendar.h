#pragma once

#include <QDate>
#include <QFrame>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class QLabel;
class QTableWidget;
class QToolButton;

namespace zuvera::controls {

// Where the calendar opens for an edit (both in global coordinates): below the
// edit and left-aligned with it, or aligned to its right edge / above it when
// it would pass the screen's right / bottom edge; never outside the screen.
QPoint calendarPosition(const QRect& edit, const QSize& calendar, const QRect& screen);
// The Sunday on or before the first day of the date's month: the first cell.
QDate calendarFirstCell(const QDate& date);
// "Março/2025".
QString calendarCaption(const QDate& date);

class UpDownMonth;

// The month calendar of the date edits. It is a popup window of the edit and
// reports the chosen date; the edit decides what choosing means.
class TFrmDateEdCal : public QFrame {
    Q_OBJECT

public:
    static constexpr int kRows = 6;
    static constexpr int kColumns = 7;

    explicit TFrmDateEdCal(QWidget* edit);

    // Off: the calendar stays open when it loses the focus.
    void setAutoHide(bool autoHide);
    // Shows the month of the date with the date as the current cell.
    void setActiveDate(const QDate& date);
    QDate activeDate() const { return m_active; }
    QDate dateAt(int row, int column) const;
    // Months forward (negative: back), the day cut to the new month's length.
    void stepMonths(int months);
    // Places the calendar for the edit inside the edit's screen and shows it.
    void popUp(const QDate& active);

signals:
    void dateChosen(const QDate& date);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMonth();
    void choose();
    void paintHeader(bool active);

    QWidget* m_edit;
    QLabel* m_panMonth;
    UpDownMonth* m_upDown;
    QToolButton* m_btnClose;
    QTableWidget* m_grid;
    QDate m_active;
    QPoint m_dragOffset;
    bool m_dragging = false;
    bool m_building = false;
};

} // namespace zuvera::controls
