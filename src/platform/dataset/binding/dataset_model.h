#pragma once

#include "platform/dataset/dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace zuvera::dataset {

// A grid's view of a dataset: one row per visible record, one column per
// field. Display text is the field's plain pt-BR text; editing a cell edits
// and posts that record.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit DataSetModel(DataSet* dataSet, QObject* parent = nullptr);

    DataSet* dataSet() const { return m_dataSet; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    void resetAll();

    QPointer<DataSet> m_dataSet;
    int m_rows = 0;
    int m_columns = 0;
};

} // namespace zuvera::dataset
