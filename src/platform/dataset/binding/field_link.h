#pragma once

#include "platform/dataset/dataset.h"

#include <QObject>
#include <QPointer>
#include <QString>

namespace zuvera::dataset {

// Binds one edit control to one field of a dataset.
//
//   link.setDataSet(&cds); link.setFieldName("DATA");
//   connect(&link, &FieldLink::dataChanged, ...);    // show field()->value() (or clear when null)
//   connect(&link, &FieldLink::editingChanged, ...); // editing() turned on or off
//   connect(&link, &FieldLink::updateData, ...);     // write the control's value into field() now
//
// When the user changes the control: call edit() (false means the dataset
// cannot be edited: undo the change), then modified(). The dataset asks for
// the value (updateData) when it posts; updateRecord() asks at once, as when
// the control loses focus.
class FieldLink : public QObject {
    Q_OBJECT

public:
    explicit FieldLink(QObject* parent = nullptr);

    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return m_dataSet; }
    void setFieldName(const QString& name);
    const QString& fieldName() const { return m_fieldName; }

    // Null while the dataset is closed or has no field of that name.
    Field* field() const;
    bool editing() const;   // the dataset is in edit or insert state
    bool canModify() const; // there is a field and it is not read-only

    bool edit();
    void modified() { m_modified = true; }
    void updateRecord();

signals:
    void dataChanged();
    void editingChanged();
    void updateData();

private:
    void stateChanged();

    QPointer<DataSet> m_dataSet;
    QString m_fieldName;
    bool m_modified = false;
    bool m_editing = false;
};

} // namespace zuvera::dataset
