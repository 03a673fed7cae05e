#pragma once

#include "platform/dataset/field.h"
#include "platform/dataset/row_values.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <QList>
#include <QObject>
#include <QVariant>
#include <vector>

namespace zuvera::dataset {

class FilterExpression;

enum class DataSetState { Inactive, Browse, Edit, Insert };
enum class RowStatus : quint8 { Unmodified, Inserted, Modified, Deleted };

// One record of a dataset's store. `original` holds the values as last
// applied or loaded while the record is Modified or Deleted.
struct Row {
    RowValues values;
    RowValues original;
    RowStatus status = RowStatus::Unmodified;
    bool removed = false;  // taken out of the store while a dataset was editing it
    quint64 changeSeq = 0; // order of the first change, for applying in order
};

// The records and their structure, shared by a dataset and its clones.
struct RowStore {
    QList<FieldDef> defs;
    std::vector<std::unique_ptr<Row>> rows; // stored order; deleted rows stay until merged
    quint64 rowsVersion = 0;                // records added or removed
    quint64 valuesVersion = 0;              // any value changed
    quint64 nextChangeSeq = 1;
    int editors = 0; // datasets (a dataset and its clones) editing one of the records

    // Takes out the records that match. A record that a dataset is editing
    // is kept, marked removed, until no dataset edits, so that its post is
    // refused instead of reaching freed memory or another record.
    template <class Pred> void removeIf(Pred pred) {
        auto keep = std::stable_partition(rows.begin(), rows.end(), [&](const auto& r) { return !pred(*r); });
        if (keep == rows.end())
            return;
        if (editors > 0) {
            for (auto it = keep; it != rows.end(); ++it) {
                (*it)->removed = true;
                retired.push_back(std::move(*it));
            }
        }
        rows.erase(keep, rows.end());
        ++rowsVersion;
    }
    std::vector<std::unique_ptr<Row>> retired;
};

// An in-memory dataset: fields, records, a cursor over the visible records
// (not deleted, passing the filter, in index order), browse/edit/insert
// states, a change log, index, filter, locate and clones.
class DataSet : public QObject {
    Q_OBJECT

public:
    explicit DataSet(QObject* parent = nullptr);
    ~DataSet() override;

    // Structure
    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    Field& field(int index) const { return *m_fields.at(static_cast<size_t>(index)); }
    Field* findField(QStringView name) const;   // case-insensitive; null when absent
    Field& fieldByName(QStringView name) const; // raises when absent
    QList<FieldDef> fieldDefs() const;

    // An empty, open dataset with these fields.
    void createDataSet(const QList<FieldDef>& defs);
    // Opens the dataset on these fields and records (the open events run).
    void openContent(QList<FieldDef> defs, std::vector<std::unique_ptr<Row>> rows);
    // Hands the records over (the dataset closes), for moving fetched rows.
    std::shared_ptr<RowStore> takeStore();

    bool active() const { return m_state != DataSetState::Inactive; }
    DataSetState state() const { return m_state; }
    virtual void open();
    void close();

    // Cursor
    int recordCount() const;
    bool isEmpty() const { return recordCount() == 0; }
    int recNo() const; // 0-based position among visible records, -1 when empty
    void setRecNo(int position);
    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    // Editing
    void append();
    void insert();
    void edit(); // on an empty dataset starts an insert
    void post();
    void cancel();
    void deleteRecord();
    void emptyDataSet();

    // Change log
    int changeCount() const;
    void mergeChangeLog();
    void cancelUpdates();

    // Order, search, filter. Field lists are separated by ";" ("nivel_1;nivel_2").
    void setIndexFieldNames(const QString& names);
    const QString& indexFieldNames() const { return m_indexNames; }
    bool locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive = false);
    // Exact match on the index fields, first in index order; keys given as text
    // are converted to the field types.
    bool findKey(const QVariantList& values);
    void setFilter(const QString& expression);
    const QString& filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }
    // A filter of code, applied beside the expression while filtered: a
    // record shows when it returns true for the record's stored values.
    // Text typed by a user goes here, never into an expression.
    using FilterRecord = std::function<bool(const RowValues& storedValues)>;
    void setFilterRecord(FilterRecord accept);

    // A second cursor over the same records, with no index or filter of its own.
    std::unique_ptr<DataSet> cloneCursor() const;

    // Bound views are not told of changes until the last enable.
    void disableControls() { ++m_disableCount; }
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Events; the overridable steps below call them first.
    std::function<void(DataSet&)> beforeOpen;
    std::function<void(DataSet&)> afterOpen;
    std::function<void(DataSet&)> onNewRecord;
    std::function<void(DataSet&)> beforePost;
    std::function<void(DataSet&)> afterPost;
    // After the cursor came to rest on another record (or on none): a move,
    // an open, a delete, a new order or filter. Not while editing.
    std::function<void(DataSet&)> afterScroll;

    // For fields, views and appliers.
    QVariant currentValue(int fieldIndex) const;
    void setCurrentValue(int fieldIndex, const QVariant& stored);
    QVariant valueAt(int position, int fieldIndex) const; // a visible record's stored value
    const std::shared_ptr<RowStore>& store() const { return m_store; }
    void storeChanged(bool rowsChanged); // after a direct change of the store

signals:
    void reset(); // structure or visible records changed
    void recordChanged(int position);
    void currentChanged();
    void stateChanged();
    void bufferChanged(int fieldIndex); // a value of the record being edited
    void updateRecord();                // post is starting: bound edits write their values now

protected:
    // Replaces structure and records at once, without the open events.
    void setContent(QList<FieldDef> defs, std::vector<std::unique_ptr<Row>> rows);

    virtual void doBeforeOpen();
    virtual void doAfterOpen();
    virtual void doFieldsCreated();
    virtual void doOnNewRecord();
    virtual void doBeforePost();
    virtual void doAfterPost();
    virtual void doAfterScroll();

private:
    void buildFields();
    void ensureView() const;
    void rebuildView() const;
    void startInsert(bool atEnd);
    void checkActive() const;
    void checkBrowse();
    void setPosition(int position);
    void notifyReset();
    Row* currentRow() const;
    void leaveEdit();
    std::vector<int> fieldList(const QString& names) const;
    bool filtering() const { return m_filtered && (m_filterExpr || m_filterRecord); }

    std::shared_ptr<RowStore> m_store;
    std::vector<std::unique_ptr<Field>> m_fields;
    DataSetState m_state = DataSetState::Inactive;

    mutable std::vector<Row*> m_view;
    mutable quint64 m_viewRows = ~0ull;
    mutable quint64 m_viewValues = ~0ull;
    mutable Row* m_current = nullptr;
    mutable int m_pos = -1;
    bool m_eof = true;
    bool m_bof = true;

    QList<QVariant> m_buffer;
    Row* m_editRow = nullptr; // the record being edited (kept alive by the store meanwhile)
    bool m_insertAtEnd = false;
    Row* m_insertBefore = nullptr;

    QString m_indexNames;
    std::vector<int> m_index;
    QString m_filterText;
    std::shared_ptr<FilterExpression> m_filterExpr;
    FilterRecord m_filterRecord;
    bool m_filtered = false;
    int m_disableCount = 0;
    bool m_pendingReset = false;
};

} // namespace zuvera::dataset
