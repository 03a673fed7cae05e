/*
 * A date edit that keeps its value in m_date and shows it as text. Typing updates m_date through
 * textChanged; writeDate goes the other way and sets m_date after the text. On entry the date is
 * copied to m_dateOnEntry, and on leaving the typed text is completed, accepted or refused.
 * cancelTyping puts the copy back.
 */
#include "controls/date_edit.h"

#include "controls/date_calendar.h"

#include <QFocusEvent>

namespace zuvera::controls {

TEvDateEdit::TEvDateEdit(QWidget* parent)
    : TEvCustomDateEdit(parent, QStringLiteral("BtnDateEdit")) {
    setProperty("zuveraKind", QStringLiteral("dateedit"));
    // Quiet writes (the mask being set) keep the date: a mask cut to two
    // year digits must not change its century.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!isQuiet())
            m_date = dateFromText(normalizedText());
    });
}

QString TEvDateEdit::DateText() const {
    return m_date.isNull() ? emptyDateText(dateFormat()) : formatDate(m_date, dateFormat());
}

void TEvDateEdit::setDateText(const QString& text) {
    setDateValue(dateFromText(normalizeDateText(text, dateFormat(), QDate::currentDate())));
}

void TEvDateEdit::setDateValue(const QDate& date) {
    m_date = date;
    redisplay();
}

void TEvDateEdit::writeDate(QDate date, bool quietly) {
    const QString text = formatDate(date, dateFormat());
    if (quietly)
        setTextQuietly(text);
    else
        setText(text);
    m_date = date; // a two-digit year is not read back into another century
}

void TEvDateEdit::redisplay() {
    // Not a quiet write, so a date set by the program or picked in the calendar also raises
    // changed() when the text differs.
    writeDate(m_date, false);
    if (hasFocus())
        selectAll();
    update();
}

QString TEvDateEdit::paintedText() const {
    return formatDate(m_date, dateFormat());
}

void TEvDateEdit::ShowCalendar() {
    openCalendar(m_date.isNull() ? QDate::currentDate() : m_date);
}

void TEvDateEdit::calendarDateChosen(const QDate& date) {
    setDateValue(date);
    setFocus(Qt::OtherFocusReason);
    selectAll();
}

void TEvDateEdit::cancelTyping() {
    writeDate(m_dateOnEntry, true);
}

void TEvDateEdit::focusInEvent(QFocusEvent* event) {
    // m_focused stays true through the calendar, a window switch or a refusal. Coming back then
    // counts as the same visit, and neither the typed text nor m_dateOnEntry is overwritten.
    if (!m_focused) {
        m_dateOnEntry = m_date;
        writeDate(m_date, true);
    }
    TEvCustomDateEdit::focusInEvent(event);
    selectAll();
    m_focused = true;
    update();
}

void TEvDateEdit::focusOutEvent(QFocusEvent* event) {
    if (!isLeaving(event) || !m_focused) {
        TEvCustomDateEdit::focusOutEvent(event);
        return;
    }
    const QString normalized = normalizedText();
    const QDate date =
        AssumeDefault() ? completeDate(normalized, QDate::currentDate()) : dateFromText(normalized);
    // Blank is tested before the date is used, so an empty edit stays empty whatever completeDate
    // makes of it.
    if (isBlankDateText(normalized)) {
        // Nothing of the blank text stays, so that the edit reads as empty.
        setText(QString());
    } else if (!date.isNull()) {
        writeDate(date, false);
    } else {
        // Returning here leaves m_focused true, so the focus that refuseDate takes back does not
        // rewrite the refused text from m_date.
        refuseDate();
        return;
    }
    // Reached only with a blank text or a real date, which also ends an earlier refusal.
    dateAccepted();
    m_focused = false;
    TEvCustomDateEdit::focusOutEvent(event);
    update();
}

} // namespace zuvera::controls
