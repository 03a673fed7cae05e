#pragma once

#include "controls/custom_date_edit.h"
#include "platform/dataset/binding/field_link.h"

namespace zuvera::dataset {
class DataSet;
}

namespace zuvera::controls {

// The date edit bound to a date field of a dataset. The control holds no
// date of its own: it shows the field and writes its text back when the
// record is posted or the control is left. A blank text stores a null.
class TEvDBDateEdit : public TEvCustomDateEdit {
    Q_OBJECT

public:
    explicit TEvDBDateEdit(QWidget* parent = nullptr);

    // The dataset plays the part of the data source.
    dataset::DataSet* DataSource() const { return m_link.dataSet(); }
    void setDataSource(dataset::DataSet* dataSet);
    QString DataField() const { return m_link.fieldName(); }
    void setDataField(const QString& name);
    // Off: typing and the calendar do not start editing the record; they
    // work only while the dataset is already being edited.
    bool AutoEdit() const { return m_autoEdit; }
    void setAutoEdit(bool on) { m_autoEdit = on; }
    // The link's read-only state; it hides QLineEdit::setReadOnly, since the
    // link's editing state decides whether the control can be typed in.
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);

    const dataset::FieldLink& link() const { return m_link; }

    void ShowCalendar() override;

protected:
    void calendarDateChosen(const QDate& date) override;
    void redisplay() override { showField(); }
    QString paintedText() const override;
    bool buttonUsable() const override { return m_link.field() != nullptr; }
    void formKeyPressEvent(QKeyEvent* event) override;
    void cancelTyping() override;

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The date of the typed text: completed under AssumeDefault; null when
    // it cannot be one.
    QDate typedDate(const QString& normalized) const;
    bool startEditing();
    void showField();
    void editingChanged();
    void updateData();
    void setFocused(bool focused);

    dataset::FieldLink m_link;
    bool m_autoEdit = true;
    bool m_readOnly = false;
    bool m_focused = false;
    bool m_showingField = false;
};

} // namespace zuvera::controls
