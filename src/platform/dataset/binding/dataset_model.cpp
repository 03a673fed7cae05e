/*
 * Presents a dataset as a Qt table and writes cell edits back to it. The dataset's signals drive
 * the model: reset makes resetAll take the counts again, while recordChanged and bufferChanged
 * become dataChanged for a row or a cell. data checks its index against the cached m_rows and
 * m_columns, then reads the value live from the dataset.
 */
#include "platform/dataset/binding/dataset_model.h"

#include "platform/dataset/database_error.h"
#include "platform/dataset/dataset.h"

namespace zuvera::dataset {

DataSetModel::DataSetModel(DataSet* dataSet, QObject* parent)
    : QAbstractTableModel(parent)
    , m_dataSet(dataSet) {
    connect(dataSet, &DataSet::reset, this, &DataSetModel::resetAll);
    connect(dataSet, &DataSet::recordChanged, this, [this](int position) {
        // A position outside the cached rows is dropped; with no columns the last one would be -1,
        // which gives no valid index.
        if (position >= 0 && position < m_rows && m_columns > 0)
            emit dataChanged(index(position, 0), index(position, m_columns - 1));
    });
    connect(dataSet, &DataSet::bufferChanged, this, [this](int field) {
        // The signal names a field but no row, so the current record supplies it.
        const int row = m_dataSet->recNo();
        if (row >= 0 && row < m_rows && field < m_columns)
            emit dataChanged(index(row, field), index(row, field));
    });
    resetAll();
}

void DataSetModel::resetAll() {
    // The dataset has already changed: counts are cached so that the model
    // never answers with the new shape before the reset is announced.
    beginResetModel();
    // A closed dataset, or one already destroyed, for which the QPointer reads null, gives an
    // empty 0 by 0 table.
    m_rows = m_dataSet && m_dataSet->active() ? m_dataSet->recordCount() : 0;
    m_columns = m_dataSet && m_dataSet->active() ? m_dataSet->fieldCount() : 0;
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !m_dataSet || index.row() >= m_rows || index.column() >= m_columns)
        return {};
    const Field& f = m_dataSet->field(index.column());
    const QVariant stored = m_dataSet->valueAt(index.row(), index.column());
    switch (role) {
    case Qt::DisplayRole:
        return value::toText(stored, f.type(), f.scale());
    case Qt::EditRole:
        return value::toNatural(stored, f.type(), f.scale());
    case Qt::TextAlignmentRole: {
        // A type not listed here counts as a number and is aligned to the right.
        const bool number = f.type() != FieldType::String && f.type() != FieldType::Memo &&
                            f.type() != FieldType::Date && f.type() != FieldType::DateTime &&
                            f.type() != FieldType::Boolean && f.type() != FieldType::Blob;
        return QVariant::fromValue(
            Qt::Alignment(number ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers fall to the base class, which numbers them from 1.
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= m_columns ||
        !m_dataSet)
        return QAbstractTableModel::headerData(section, orientation, role);
    return m_dataSet->field(section).name();
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && m_dataSet && index.column() < m_columns &&
        !m_dataSet->field(index.column()).readOnly())
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !m_dataSet || index.row() >= m_rows)
        return false;
    try {
        // Editing a cell makes its row the dataset's current record, and it stays current
        // afterwards.
        m_dataSet->setRecNo(index.row());
        m_dataSet->edit();
        m_dataSet->field(index.column()).setValue(value);
        m_dataSet->post();
        return true;
    } catch (const DatabaseError&) {
        // Gives up the edit, so that a refused value does not leave the record half changed; the
        // false tells the view that the edit failed.
        m_dataSet->cancel();
        return false;
    }
}

} // namespace zuvera::dataset
