/*
 * Lets the user type or pick a date for one dataset field. Keys that change the text and calendar
 * choices pass through startEditing first, since the line edit stays read-only while the record is
 * not being edited. A text change not made by showField marks the link as modified, and updateData
 * turns the text into a date when the record is written. Leaving the control completes the date,
 * writes it and only then clears m_focused; a date that cannot be accepted stops the leaving
 * before that.
 */
#include "controls/db_date_edit.h"

#include "controls/db_controls.h"
#include "data/app_exception.h"
#include "platform/dataset/dataset.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>

namespace zuvera::controls {

namespace {

// Keys that change the text and so put the record into editing first.
bool changesText(const QKeyEvent* event, QChar separator) {
    const int key = event->key();
    const auto mods = event->modifiers();
    if (key == Qt::Key_Delete || key == Qt::Key_Backspace)
        return true;
    if (key == Qt::Key_Insert && (mods & Qt::ShiftModifier))
        return true;
    if ((mods & Qt::ControlModifier) && (key == Qt::Key_V || key == Qt::Key_X))
        return true;
    const QString text = event->text();
    return text.size() == 1 && (text[0].isDigit() || text[0] == separator || text[0] == u'.');
}

} // namespace

TEvDBDateEdit::TEvDBDateEdit(QWidget* parent)
    : TEvCustomDateEdit(parent, QStringLiteral("BtnDBDateEdit")) {
    setProperty("zuveraKind", QStringLiteral("dbdateedit"));
    QLineEdit::setReadOnly(true);
    connect(&m_link, &dataset::FieldLink::dataChanged, this, &TEvDBDateEdit::showField);
    connect(&m_link, &dataset::FieldLink::editingChanged, this, &TEvDBDateEdit::editingChanged);
    connect(&m_link, &dataset::FieldLink::updateData, this, &TEvDBDateEdit::updateData);
    // textChanged also covers setText, so a date picked in the calendar or completed on leaving is
    // marked too; m_showingField leaves out loads of the field.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_showingField)
            m_link.modified();
    });
    showField();
}

void TEvDBDateEdit::setDataSource(dataset::DataSet* dataSet) {
    m_link.setDataSet(dataSet);
    editingChanged();
}

void TEvDBDateEdit::setDataField(const QString& name) {
    m_link.setFieldName(name);
}

void TEvDBDateEdit::setReadOnly(bool on) {
    m_readOnly = on;
    editingChanged();
}

// Without m_autoEdit the control joins an edit already under way but does not start one.
bool TEvDBDateEdit::startEditing() {
    if (m_readOnly || (!m_autoEdit && !m_link.editing()))
        return false;
    return m_link.edit();
}

void TEvDBDateEdit::showField() {
    const dataset::Field* field = m_link.field();
    setAlignment(alinhamentoCampo(field));
    updateButtonState();
    m_showingField = true;
    showText(field && !field->isNull() ? formatDate(field->asDate(), dateFormat()) : QString());
    m_showingField = false;
    if (hasFocus() && !m_link.editing())
        selectAll();
    update();
}

void TEvDBDateEdit::editingChanged() {
    QLineEdit::setReadOnly(m_readOnly || !m_link.editing());
}

// Blank is tested before the date, because completeDate would turn a blank text into today. For
// "05/00/0000" on 12 March 2025, AssumeDefault stores 5 March 2025; without it the text is
// refused.
void TEvDBDateEdit::updateData() {
    dataset::Field* field = m_link.field();
    const QString normalized = normalizedText();
    const QDate date = typedDate(normalized);
    if (isBlankDateText(normalized)) {
        field->clear();
    } else if (!date.isNull()) {
        field->setValue(date);
    } else {
        // The post stops and the typed text waits to be corrected; it is
        // still to be written when the record is posted again.
        m_link.modified();
        refuseDate();
        throw OperacaoAbortada();
    }
}

QDate TEvDBDateEdit::typedDate(const QString& normalized) const {
    return AssumeDefault() ? completeDate(normalized, QDate::currentDate()) : dateFromText(normalized);
}

void TEvDBDateEdit::cancelTyping() {
    showField();
}

// Reloads only on a real change: after a refused date m_focused is still set, so the focus coming
// back does not wipe the typed text.
void TEvDBDateEdit::setFocused(bool focused) {
    if (focused == m_focused)
        return;
    m_focused = focused;
    showField();
}

// Incomplete or impossible text paints as empty, even when AssumeDefault would complete it on
// leaving.
QString TEvDBDateEdit::paintedText() const {
    return formatDate(dateFromText(normalizedText()), dateFormat());
}

void TEvDBDateEdit::ShowCalendar() {
    if (!m_link.dataSet() || (!m_autoEdit && !m_link.editing()))
        return;
    const QDate shown = dateFromText(normalizedText());
    openCalendar(shown.isNull() ? QDate::currentDate() : shown);
}

void TEvDBDateEdit::calendarDateChosen(const QDate& date) {
    // Started before the text is set, as the edit can show the record again and would overwrite
    // the choice.
    if (!startEditing())
        return;
    setFocus(Qt::OtherFocusReason);
    setText(formatDate(date, dateFormat()));
    selectAll();
}

void TEvDBDateEdit::formKeyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        showField();
        selectAll();
        event->ignore(); // the form's cancel button acts too
        return;
    }
    QLineEdit::keyPressEvent(event); // Enter: returnPressed, then on to the form
    event->ignore();
}

void TEvDBDateEdit::keyPressEvent(QKeyEvent* event) {
    if (changesText(event, dateFormat().separator) && !startEditing()) {
        event->accept(); // the record cannot be edited: the text stays
        return;
    }
    TEvCustomDateEdit::keyPressEvent(event);
}

void TEvDBDateEdit::focusInEvent(QFocusEvent* event) {
    setFocused(true);
    TEvCustomDateEdit::focusInEvent(event);
    selectAll();
    update();
}

void TEvDBDateEdit::focusOutEvent(QFocusEvent* event) {
    if (!isLeaving(event) || !m_focused) {
        TEvCustomDateEdit::focusOutEvent(event);
        return;
    }
    const QString normalized = normalizedText();
    const QDate date = typedDate(normalized);
    if (isBlankDateText(normalized)) {
        setText(QString());
    } else if (!date.isNull()) {
        // The completed text is set before updateRecord, because updateData reads the control's
        // text again.
        setText(formatDate(date, dateFormat()));
    } else {
        refuseDate();
        return;
    }
    dateAccepted();
    // A failed write leaves m_focused set and asks for the focus back, then hands the exception
    // on; the base class does not get this event.
    try {
        m_link.updateRecord();
    } catch (...) {
        selectAll();
        setFocus();
        throw;
    }
    setFocused(false);
    TEvCustomDateEdit::focusOutEvent(event);
    update();
}

} // namespace zuvera::controls
