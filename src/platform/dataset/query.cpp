/*
 * Runs an SQL text on the connection and fills the dataset with what it returns. setSql turns the
 * text into parameters, which open and execSql later send along with it. Both pass the definitions
 * through doFieldDefs before setContent, so an override can still change them.
 */
#include "platform/dataset/query.h"

#include "platform/dataset/connection.h"
#include "platform/dataset/statement.h"

namespace zuvera::dataset {

namespace {

Statement::Result run(Connection& connection, const QString& sql, const Params& params) {
    const std::shared_ptr<Statement> statement = connection.statementFor(sql);
    Statement::Result result = statement->run(params);
    if (statement->changesStructure())
        connection.structureChanged();
    return result;
}

} // namespace

Query::Query(Connection& connection, QObject* parent)
    : DataSet(parent)
    , m_connection(&connection) {}

Query::~Query() = default;

void Query::setSql(const QString& sql) {
    close();
    m_sql = sql;
    // Rebuilt from the new text: going from :A and :B to :B and :C drops A, keeps B's value and
    // adds C as null.
    Params params;
    for (const QString& name : parseParameters(sql).names) {
        Param& p = params.add(name);
        if (const Param* old = m_params.find(name))
            p = *old;
    }
    m_params = params;
}

void Query::open() {
    // An open query is not run again; changed parameters take effect only after a close.
    if (active())
        return;
    doBeforeOpen();
    Statement::Result result = run(*m_connection, m_sql, m_params);
    m_rowsAffected = result.rowsAffected;
    doFieldDefs(result.defs);
    setContent(std::move(result.defs), std::move(result.rows));
    doAfterOpen();
}

void Query::execSql() {
    close();
    Statement::Result result = run(*m_connection, m_sql, m_params);
    m_rowsAffected = result.rowsAffected;
    if (!result.rows.empty()) {
        doFieldDefs(result.defs);
        setContent(std::move(result.defs), std::move(result.rows));
    }
}

void Query::doFieldDefs(QList<FieldDef>&) {}

} // namespace zuvera::dataset
