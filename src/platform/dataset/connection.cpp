/*
 * Owns one attachment to a Firebird database, at most one explicit transaction on it, and two
 * caches: statements prepared in that transaction and facts about the database's structure. Work
 * that needs the attachment goes through attachment(), which connects on first use. Without an
 * explicit transaction, a command gets a transaction of its own and ends it at once. Ending a
 * transaction empties the statement cache, while the facts last until the structure changes or the
 * connection closes. TransactionGuard wraps the start and rollback for scoped use.
 */
#include "platform/dataset/connection.h"

#include "platform/dataset/database_error.h"
#include "platform/dataset/firebird_api.h"
#include "platform/dataset/statement.h"

using namespace Firebird;

namespace zuvera::dataset {

namespace {

// Read committed, record version, wait on locks.
const unsigned char kTransactionParams[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                            isc_tpb_rec_version, isc_tpb_wait};

} // namespace

Connection::Connection(ConnectionParams params)
    : m_params(std::move(params)) {}

Connection::~Connection() {
    try {
        close();
    } catch (...) {
        // A destructor cannot report; the server drops the attachment anyway.
    }
}

void Connection::setParams(const ConnectionParams& params) {
    if (connected())
        throw DatabaseError(QStringLiteral("Os parâmetros da conexão não podem mudar com a conexão aberta."));
    m_params = params;
}

void Connection::open() {
    if (connected())
        return;
    // Runs before any parameter is encoded, so a path or user it sets counts in this same attach.
    // setParams still accepts changes here because nothing is attached yet.
    if (m_beforeConnect)
        m_beforeConnect(*this);
    const QByteArray userName = fb::encode(m_params.userName, QStringLiteral("O nome do usuário"));
    const QByteArray password = fb::encode(m_params.password, QStringLiteral("A senha"), {}, true);
    const QByteArray roleName = fb::encode(m_params.roleName, QStringLiteral("O papel"));
    fb::Status status;
    IXpbBuilder* dpb = nullptr;
    try {
        dpb = fb::util()->getXpbBuilder(&status, IXpbBuilder::DPB, nullptr, 0);
        // An empty user, password or role is left out of the parameter block instead of being sent
        // as an empty string.
        if (!userName.isEmpty())
            dpb->insertString(&status, isc_dpb_user_name, userName.constData());
        if (!password.isEmpty())
            dpb->insertString(&status, isc_dpb_password, password.constData());
        if (!roleName.isEmpty())
            dpb->insertString(&status, isc_dpb_sql_role_name, roleName.constData());
        dpb->insertString(&status, isc_dpb_lc_ctype, m_params.characterSet.toLatin1().constData());
        dpb->insertInt(&status, isc_dpb_sql_dialect, m_params.sqlDialect);
        IProvider* provider = fb::master()->getDispatcher();
        const QByteArray path = m_params.database.toLocal8Bit();
        try {
            m_attachment = provider->attachDatabase(&status, path.constData(), dpb->getBufferLength(&status),
                                                    dpb->getBuffer(&status));
        } catch (...) {
            // The dispatcher reference is released on the failing path too; the outer handler then
            // disposes of the parameter block and raises the error.
            provider->release();
            throw;
        }
        provider->release();
        dpb->dispose();
    } catch (const FbException& e) {
        // Still null when creating the builder was what failed.
        if (dpb)
            dpb->dispose();
        fb::raise(e, m_params.database);
    }
}

void Connection::close() {
    if (!connected())
        return;
    // Statements go first, while the attachment they were prepared on still exists.
    forgetStatements();
    m_structureFacts.clear();
    fb::Status status;
    try {
        m_structureChangedInTransaction = false;
        if (m_transaction) {
            ITransaction* t = m_transaction;
            m_transaction = nullptr;
            t->rollback(&status);
        }
        IAttachment* a = m_attachment;
        m_attachment = nullptr;
        a->detach(&status);
    } catch (const FbException& e) {
        fb::raise(e);
    }
}

IAttachment* Connection::attachment() {
    open();
    return m_attachment;
}

// The transaction returned belongs to the caller, who must commit it or roll it back;
// m_transaction is not touched here.
ITransaction* Connection::startAutoTransaction() {
    IAttachment* a = attachment();
    fb::Status status;
    try {
        return a->startTransaction(&status, sizeof kTransactionParams, kTransactionParams);
    } catch (const FbException& e) {
        fb::raise(e);
    }
}

void Connection::startTransaction() {
    if (m_transaction)
        throw DatabaseError(QStringLiteral("Já existe uma transação ativa nesta conexão."));
    m_transaction = startAutoTransaction();
}

void Connection::commit() {
    if (!m_transaction)
        throw DatabaseError(QStringLiteral("Não há transação ativa para confirmar."));
    forgetStatements();
    fb::Status status;
    try {
        m_transaction->commit(&status);
        // Reached only when the commit succeeded. After a failure the transaction stays set, so
        // the caller can still roll it back.
        m_transaction = nullptr;
        m_structureChangedInTransaction = false;
    } catch (const FbException& e) {
        fb::raise(e);
    }
}

void Connection::rollback() {
    if (!m_transaction)
        throw DatabaseError(QStringLiteral("Não há transação ativa para desfazer."));
    forgetStatements();
    // Facts read after a change of structure in this transaction describe
    // what the rollback undoes.
    if (m_structureChangedInTransaction)
        m_structureFacts.clear();
    m_structureChangedInTransaction = false;
    fb::Status status;
    ITransaction* t = m_transaction;
    // Cleared before the call, so the connection counts as out of the transaction even when the
    // rollback reports an error.
    m_transaction = nullptr;
    try {
        t->rollback(&status);
    } catch (const FbException& e) {
        fb::raise(e);
    }
}

void Connection::execute(const QString& sql) {
    // A savepoint leaves the structure as it is; anything else run here may
    // change it (DDL), and a statement prepared before would read the old one.
    static const QStringList kLeaveStructure{QStringLiteral("SAVEPOINT"), QStringLiteral("RELEASE"),
                                             QStringLiteral("ROLLBACK")};
    // " savepoint A" gives SAVEPOINT and keeps the caches, while "alter table T ..." gives ALTER
    // and drops them.
    const QString firstWord = sql.trimmed().section(u' ', 0, 0).toUpper();
    if (!kLeaveStructure.contains(firstWord))
        structureChanged();
    const QByteArray text = fb::encode(sql, QStringLiteral("O comando SQL"));
    IAttachment* a = attachment();
    ITransaction* own = m_transaction ? nullptr : startAutoTransaction();
    fb::Status status;
    try {
        a->execute(&status, m_transaction ? m_transaction : own, static_cast<unsigned>(text.size()),
                   text.constData(), static_cast<unsigned>(m_params.sqlDialect), nullptr, nullptr, nullptr,
                   nullptr);
        if (own)
            own->commit(&status);
    } catch (const FbException& e) {
        // A failure of this rollback is swallowed, so that the error raised is the one that
        // stopped the command.
        if (own) {
            fb::Status rollbackStatus;
            try {
                own->rollback(&rollbackStatus);
            } catch (const FbException&) {
            }
        }
        fb::raise(e);
    }
}

std::shared_ptr<Statement> Connection::statementFor(const QString& sql) {
    if (!m_transaction)
        return std::make_shared<Statement>(*this, sql);
    if (const auto found = m_preparedByText.constFind(sql); found != m_preparedByText.cend()) {
        // Moves the entry to the front as the most recently used. Splicing leaves list iterators
        // valid, so the hash needs no update.
        m_prepared.splice(m_prepared.begin(), m_prepared, *found);
        return m_prepared.front().second;
    }
    // The statement is built before either container changes, so a failed preparation leaves no
    // entry behind.
    m_prepared.emplace_front(sql, std::make_shared<Statement>(*this, sql));
    m_preparedByText.insert(sql, m_prepared.begin());
    // The 65th text pushes out the least recently used one. Its hash entry goes first, because the
    // key is read from the list node about to be destroyed.
    if (m_prepared.size() > static_cast<size_t>(kPreparedKept)) {
        m_preparedByText.remove(m_prepared.back().first);
        m_prepared.pop_back();
    }
    return m_prepared.front().second;
}

void Connection::forgetStatements() {
    // The hash holds iterators into the list, so the two are emptied together.
    m_preparedByText.clear();
    m_prepared.clear(); // a statement still running keeps its own reference
}

std::optional<QVariant> Connection::structureFact(const QString& key) const {
    // An empty optional means the fact was not looked up yet, which differs from a stored null
    // value.
    if (const auto found = m_structureFacts.constFind(key); found != m_structureFacts.cend())
        return *found;
    return std::nullopt;
}

void Connection::setStructureFact(const QString& key, QVariant value) {
    m_structureFacts.insert(key, std::move(value));
}

void Connection::structureChanged() {
    forgetStatements();
    m_structureFacts.clear();
    // Outside an explicit transaction there is nothing a later rollback() could undo, so the flag
    // stays off.
    m_structureChangedInTransaction = m_transaction != nullptr;
}

// With nested guards the first one owns the transaction. An inner guard finds it open, and its
// commit() just marks it done, so the real commit waits for the outer guard.
TransactionGuard::TransactionGuard(Connection& connection)
    : m_connection(connection)
    , m_owns(!connection.inTransaction()) {
    if (m_owns)
        m_connection.startTransaction();
}

TransactionGuard::~TransactionGuard() {
    // The transaction may have been ended directly on the connection meanwhile, so that is checked
    // before rolling back. Errors stop here because the destructor may run while another exception
    // is in flight.
    if (m_owns && !m_done && m_connection.inTransaction()) {
        try {
            m_connection.rollback();
        } catch (...) {
        }
    }
}

void TransactionGuard::commit() {
    if (m_owns && !m_done)
        m_connection.commit();
    // Not reached when the commit throws, so the destructor still rolls the transaction back.
    m_done = true;
}

} // namespace zuvera::dataset
