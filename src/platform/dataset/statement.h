#pragma once

#include "platform/dataset/dataset.h"
#include "platform/dataset/params.h"

#include <memory>
#include <QHash>
#include <QStringList>
#include <vector>

namespace Firebird {
class IStatement;
class IMessageMetadata;
class ITransaction;
} // namespace Firebird

namespace zuvera::dataset {

class Connection;

// One prepared statement with :NAME parameters, run as often as needed (the
// provider runs one UPDATE for thousands of rows). Internal to this layer.
class Statement {
public:
    struct Result {
        QList<FieldDef> defs;                   // empty when the statement returns nothing
        std::vector<std::unique_ptr<Row>> rows; // every row: a failed fetch raises instead
        qint64 rowsAffected = 0;
    };

    Statement(Connection& connection, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    const QStringList& paramNames() const { return m_parsed.names; }
    bool returnsRows() const { return !m_defs.isEmpty(); }
    // Whether it ran as DDL: statements prepared before it may read the old structure.
    bool changesStructure() const;

    // Runs in the connection's transaction, or in one of its own that it
    // commits (rolls back on failure).
    Result run(const Params& params);

    // A column of a message as the server describes it, and how a parameter
    // is sent (internal to this layer).
    struct Column;
    struct Shape;

private:
    Result runIn(Firebird::ITransaction* transaction, const Params& params);
    void prepare(Firebird::ITransaction* transaction);
    void prepareOnce(Firebird::ITransaction* transaction);
    // Reads the declared precision of the NUMERIC/DECIMAL columns of these
    // tables, which the message metadata does not carry, into
    // m_declaredPrecisions ("TABLE.COLUMN").
    void loadDeclaredPrecisions(Firebird::ITransaction* transaction, const QStringList& relations);

    Connection& m_connection;
    ParsedSql m_parsed;
    Firebird::IStatement* m_statement = nullptr;
    Firebird::IMessageMetadata* m_output = nullptr;
    Firebird::IMessageMetadata* m_input = nullptr; // the parameters as the server describes them
    std::vector<Column> m_inputColumns;
    std::vector<Column> m_outputColumns;
    // The parameters as the last run sent them: the next run that sends
    // every one the same way builds no metadata of its own.
    Firebird::IMessageMetadata* m_sent = nullptr;
    std::vector<Shape> m_sentShapes;
    std::vector<Column> m_sentColumns;
    unsigned m_sentLength = 0;
    unsigned m_type = 0;
    QList<FieldDef> m_defs;
    QHash<QString, int> m_declaredPrecisions;
    QStringList m_relationsRead; // whose precisions are in m_declaredPrecisions
};

} // namespace zuvera::dataset
