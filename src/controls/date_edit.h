#pragma once

#include "controls/custom_date_edit.h"

namespace zuvera::controls {

// A date typed as day, month and year, completed on leaving, with a month
// calendar behind its button. The empty date is the null QDate.
class TEvDateEdit : public TEvCustomDateEdit {
    Q_OBJECT

public:
    explicit TEvDateEdit(QWidget* parent = nullptr);

    // "dd/mm/yyyy", or "00/00/0000" for the empty date. Writing an impossible
    // or blank text gives the empty date.
    QString DateText() const;
    void setDateText(const QString& text);
    // Always follows the typed text.
    QDate DateValue() const { return m_date; }
    void setDateValue(const QDate& date);

    void ShowCalendar() override;

protected:
    void calendarDateChosen(const QDate& date) override;
    void redisplay() override;
    QString paintedText() const override;
    void cancelTyping() override;

    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // By value: the text change re-reads m_date while the date is written.
    void writeDate(QDate date, bool quietly);

    QDate m_date;
    QDate m_dateOnEntry;    // what Escape puts back after a refused date
    bool m_focused = false; // between entering and an accepted exit
};

} // namespace zuvera::controls
