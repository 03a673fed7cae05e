#pragma once

#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <QHash>
#include <QString>
#include <QVariant>

namespace Firebird {
class IAttachment;
class ITransaction;
} // namespace Firebird

namespace zuvera::dataset {

class Statement;

// What a connection attaches with; copy it to open another connection to the
// same database. A path with no server name ("/data/MUVO2024.FDB") opens
// with the embedded engine; "host/port:/data/MUVO2024.FDB" reaches a server.
struct ConnectionParams {
    QString database;
    QString userName;
    QString password; // never logged, never part of an error text
    QString characterSet = QStringLiteral("WIN1252");
    QString roleName;
    int sqlDialect = 3;
};

// One Firebird attachment. Transactions are read committed (record version,
// wait on locks). A statement run outside StartTransaction/Commit commits on
// its own; closing the connection with a transaction open rolls it back.
// The connection attaches on first use when it is not connected.
class Connection {
public:
    explicit Connection(ConnectionParams params = {});
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    const ConnectionParams& params() const { return m_params; }
    void setParams(const ConnectionParams& params);

    // Runs before every attach and may change the parameters (the database path).
    void setBeforeConnect(std::function<void(Connection&)> hook) { m_beforeConnect = std::move(hook); }

    void open();
    void close();
    bool connected() const { return m_attachment != nullptr; }
    void setConnected(bool on) { on ? open() : close(); }

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_transaction != nullptr; }

    // Runs a statement as written: no parameters, so ":" is never special
    // (DDL, trigger bodies).
    void execute(const QString& sql);

    // For statements of this layer: the attachment (attaching when needed)
    // and the caller's transaction or a new one that the statement ends.
    Firebird::IAttachment* attachment();
    Firebird::ITransaction* explicitTransaction() const { return m_transaction; }
    Firebird::ITransaction* startAutoTransaction();

    // The statement of this text: inside a transaction started with
    // startTransaction, the one already prepared for it in that transaction
    // (the most recent few are kept until it ends or a statement changes the
    // database's structure); outside, a new one.
    std::shared_ptr<Statement> statementFor(const QString& sql);
    // Releases the prepared statements kept for the transaction.
    void forgetStatements();

    // Facts about the database's structure that this attachment looked up
    // (a column's declared precision or width, a table's triggers), by a key
    // of the caller's ("PRECISAO:TABLE"). They are kept across transactions,
    // until a statement run on this connection changes the structure or the
    // connection closes: the program changes the structure only through its
    // own connections (the db/ scripts run before any attaches).
    std::optional<QVariant> structureFact(const QString& key) const;
    void setStructureFact(const QString& key, QVariant value);
    // A statement changed the structure: drops the prepared statements and
    // the facts.
    void structureChanged();

private:
    // Holds no prepared statement beyond its transaction: one kept would
    // keep other attachments from changing or dropping the tables it reads.
    static constexpr int kPreparedKept = 64;

    ConnectionParams m_params;
    std::function<void(Connection&)> m_beforeConnect;
    Firebird::IAttachment* m_attachment = nullptr;
    Firebird::ITransaction* m_transaction = nullptr;
    std::list<std::pair<QString, std::shared_ptr<Statement>>> m_prepared; // most recent first
    QHash<QString, decltype(m_prepared)::iterator> m_preparedByText;
    QHash<QString, QVariant> m_structureFacts;
    bool m_structureChangedInTransaction = false; // facts read since may be undone
};

// Scoped transaction: starts one when the connection has none and rolls it
// back unless committed. Inside a transaction the caller already opened it
// joins that one and neither commits nor rolls it back.
class TransactionGuard {
public:
    explicit TransactionGuard(Connection& connection);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    bool ownsTransaction() const { return m_owns; }
    void commit();

private:
    Connection& m_connection;
    bool m_owns;
    bool m_done = false;
};

} // namespace zuvera::dataset
