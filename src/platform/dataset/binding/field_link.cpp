/*
 * Keeps one control in step with one dataset field, both ways. Setting the dataset subscribes to
 * its signals, which come out again as dataChanged, editingChanged or updateData. A modified flag,
 * set by the control and cleared when its value is requested or editing ends, keeps an untouched
 * control from being asked for a value.
 */
#include "platform/dataset/binding/field_link.h"

#include "platform/dataset/dataset.h"

namespace zuvera::dataset {

FieldLink::FieldLink(QObject* parent)
    : QObject(parent) {}

void FieldLink::setDataSet(DataSet* dataSet) {
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    if (dataSet) {
        connect(dataSet, &DataSet::reset, this, &FieldLink::dataChanged);
        connect(dataSet, &DataSet::currentChanged, this, &FieldLink::dataChanged);
        connect(dataSet, &DataSet::stateChanged, this, &FieldLink::stateChanged);
        // The field is looked up again at each signal, because it can be null or differ after a
        // reopen.
        connect(dataSet, &DataSet::bufferChanged, this, [this](int index) {
            if (Field* f = field(); f && f->index() == index)
                emit dataChanged();
        });
        connect(dataSet, &DataSet::updateRecord, this, &FieldLink::updateRecord);
    }
    m_editing = editing();
    emit dataChanged();
}

void FieldLink::setFieldName(const QString& name) {
    m_fieldName = name;
    emit dataChanged();
}

Field* FieldLink::field() const {
    return m_dataSet && m_dataSet->active() ? m_dataSet->findField(m_fieldName) : nullptr;
}

bool FieldLink::editing() const {
    return m_dataSet &&
           (m_dataSet->state() == DataSetState::Edit || m_dataSet->state() == DataSetState::Insert);
}

bool FieldLink::canModify() const {
    const Field* f = field();
    return f && !f->readOnly();
}

bool FieldLink::edit() {
    if (!canModify())
        return false;
    if (!editing())
        m_dataSet->edit();
    return editing();
}

void FieldLink::updateRecord() {
    if (m_modified && editing() && field()) {
        // Cleared before the signal, so a handler that leads back here does not ask for the value
        // twice.
        m_modified = false;
        emit updateData();
    }
}

void FieldLink::stateChanged() {
    const bool now = editing();
    // A change left over from a cancelled edit must not be written during the next one.
    if (!now)
        m_modified = false;
    if (now != m_editing) {
        m_editing = now;
        emit editingChanged();
    }
    emit dataChanged();
}

} // namespace zuvera::dataset
