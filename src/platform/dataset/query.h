#pragma once

#include "platform/dataset/dataset.h"
#include "platform/dataset/params.h"

namespace zuvera::dataset {

class Connection;

// An SQL statement on a connection; opening it fetches every row into the
// dataset (a failed fetch raises and leaves the query closed). Parameters
// are ":NAME" in the text and bound by name; a name may occur several times.
class Query : public DataSet {
    Q_OBJECT

public:
    explicit Query(Connection& connection, QObject* parent = nullptr);
    ~Query() override;

    Connection& connection() const { return *m_connection; }

    // Closes the query; parameters of names still present keep their values.
    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }

    Params& params() { return m_params; }
    Param& paramByName(QStringView name) { return m_params.byName(name); }

    void open() override;
    // Runs a statement; values it returns (RETURNING, procedure outputs)
    // become the query's one row.
    void execSql();
    qint64 rowsAffected() const { return m_rowsAffected; }

protected:
    // The field definitions as read from the statement, before the fields exist.
    virtual void doFieldDefs(QList<FieldDef>& defs);

private:
    Connection* m_connection;
    QString m_sql;
    Params m_params;
    qint64 m_rowsAffected = 0;
};

} // namespace zuvera::dataset
