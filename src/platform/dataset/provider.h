#pragma once

#include "platform/dataset/database_error.h"
#include "platform/dataset/dataset.h"

#include <functional>
#include <QVariantMap>

namespace zuvera::dataset {

class Query;

enum class UpdateMode {
    WhereAll,     // updates and deletes find the row by every InWhere field's old value
    WhereKeyOnly, // by the InKey fields
    WhereChanged  // by the InKey fields and the old values of the changed fields (null
                  // as IS NULL); a delete by every InWhere field's old value
};

enum class UpdateKind { Insert, Modify, Delete };

// A row the database refused while applying a change log.
struct RefusedRow {
    UpdateKind kind;
    DatabaseError error;
    QVariantMap values; // field name -> natural value (old values for a delete)
};

// Reads a query's rows for a client dataset and writes its change log back
// to the query's table: the one set, else the table of the key fields, else
// the one table all columns come from. An update or a delete must reach
// exactly one row; one that finds none or several is refused.
//
// Applying runs in one transaction: the connection's own when the caller
// opened one (inside a savepoint), else a new one. With maxErrors -1 every
// change that the database accepts is committed and each refused row is
// reported and stays in the change log. With maxErrors >= 0, once more rows
// than that are refused the whole apply is rolled back: nothing is written
// and the change log stays as it was. Returns the number of refused rows.
class Provider {
public:
    explicit Provider(Query& query)
        : m_query(query) {}

    Query& query() const { return m_query; }
    UpdateMode updateMode() const { return m_updateMode; }
    void setUpdateMode(UpdateMode mode) { m_updateMode = mode; }
    const QString& updateTable() const { return m_updateTable; }
    void setUpdateTable(const QString& table) { m_updateTable = table; }

    int applyUpdates(DataSet& dataSet, int maxErrors, std::vector<RefusedRow>& refused);

private:
    // The table set, else the table of the key fields, else the one table of
    // every column; raises when it cannot be told.
    QString updateTableOf(const DataSet& dataSet) const;

    Query& m_query;
    UpdateMode m_updateMode = UpdateMode::WhereAll;
    QString m_updateTable;
};

} // namespace zuvera::dataset
