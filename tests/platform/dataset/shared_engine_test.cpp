#include "database_fixture.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/provider.h"
#include "platform/dataset/query.h"

#include <fcntl.h>
#include <QProcess>
#include <string>
#include <sys/file.h>
#include <unistd.h>

#ifndef ZUVERA_DATASET_PEER
#error "ZUVERA_DATASET_PEER names the program of the other process"
#endif

namespace zuvera::dataset::test {
namespace {

// The other process: dataset_peer on the same database, one command a line.
class Peer {
public:
    explicit Peer(const QString& database) {
        m_process.start(QStringLiteral(ZUVERA_DATASET_PEER), {database});
        m_greeting = line();
    }
    ~Peer() {
        m_process.write("quit\n");
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    // Its lines in UTF-8, so that a failure shows them as text.
    const std::string& greeting() const { return m_greeting; }
    std::string ask(const std::string& command) {
        m_process.write(QByteArray::fromStdString(command + '\n'));
        return line();
    }

private:
    std::string line() {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(30000))
                return "no answer: " + m_process.readAllStandardError().toStdString();
        }
        return m_process.readLine().trimmed().toStdString();
    }

    QProcess m_process;
    std::string m_greeting;
};

class SharedEngineTest : public DatabaseTest {
protected:
    void createTable() {
        connection.setParams(params());
        connection.execute(
            QStringLiteral("CREATE TABLE T_SHARED (PK INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"));
        connection.execute(QStringLiteral("INSERT INTO T_SHARED (PK, NOME) VALUES (1, 'um')"));
    }

    QString stored(int pk) {
        Query q(connection);
        q.setSql(QStringLiteral("SELECT NOME FROM T_SHARED WHERE PK = :PK"));
        q.paramByName(u"PK").setInteger(pk);
        q.open();
        return q.isEmpty() ? QStringLiteral("(none)") : q.fieldByName(u"NOME").asString();
    }

    Connection connection;
};

// This process stays attached all along, as a copy of the program would.
TEST_F(SharedEngineTest, TwoProcessesWorkOnOneDatabaseAtOnceEachReadingWhatTheOtherSaved) {
    createTable();
    Peer peer(m_db.path());
    ASSERT_EQ(peer.greeting(), "ready");
    EXPECT_EQ(peer.ask("count"), "1");
    EXPECT_EQ(peer.ask("insert 2 dois"), "ok");
    EXPECT_EQ(stored(2), QStringLiteral("dois"));
    connection.execute(QStringLiteral("INSERT INTO T_SHARED (PK, NOME) VALUES (3, 'tres')"));
    EXPECT_EQ(peer.ask("count"), "3");
}

// Both processes change one row, each reading it before the other saved:
// the later save finds the row changed, whichever process makes it, and
// keeps its change as typed.
TEST_F(SharedEngineTest, ARowEditedInTwoProcessesIsRefusedForTheSecondSaveAndNothingIsLost) {
    createTable();
    const QString changed = QStringLiteral("Registro não encontrado ou alterado por outro usuário.");
    const std::string refusedByPeer = "refused " + changed.toStdString();
    Query query(connection);
    query.setSql(QStringLiteral("SELECT * FROM T_SHARED ORDER BY PK"));
    Provider provider(query);
    provider.setUpdateMode(UpdateMode::WhereChanged);
    ClientDataSet ds;
    ds.setProvider(&provider);
    std::vector<RefusedRow> refused;
    ds.onReconcileError = [&refused](const RefusedRow& row) { refused.push_back(row); };
    const auto edit = [&ds](const QString& nome) {
        ds.close();
        ds.open();
        ds.fieldByName(u"PK").setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere |
                                               ProviderFlag::InKey);
        ASSERT_TRUE(ds.locate("PK", {1}));
        ds.edit();
        ds.fieldByName(u"NOME").setValue(nome);
        ds.post();
    };
    Peer peer(m_db.path());
    ASSERT_EQ(peer.greeting(), "ready");

    // The peer saves first.
    edit(QStringLiteral("daqui"));
    EXPECT_EQ(peer.ask("open"), "ok");
    EXPECT_EQ(peer.ask("edit 1 dali"), "ok");
    EXPECT_EQ(peer.ask("apply"), "ok");
    EXPECT_EQ(ds.applyUpdates(0), 1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].error.kind(), DatabaseError::Kind::RecordChanged);
    EXPECT_EQ(refused[0].error.text(), changed);
    EXPECT_EQ(stored(1), QStringLiteral("dali"));
    EXPECT_EQ(ds.changeCount(), 1);
    EXPECT_EQ(ds.fieldByName(u"NOME").asString(), QStringLiteral("daqui"));

    // This process saves first.
    ds.cancelUpdates();
    EXPECT_EQ(peer.ask("open"), "ok");
    EXPECT_EQ(peer.ask("edit 1 de la"), "ok");
    edit(QStringLiteral("de novo"));
    EXPECT_EQ(ds.applyUpdates(0), 0);
    EXPECT_EQ(peer.ask("apply"), refusedByPeer);
    EXPECT_EQ(stored(1), QStringLiteral("de novo"));
}

// A program that locks the file for itself alone, as an engine that does not
// share it does: the attach is refused as a database in use, naming it, and
// opens once the lock is gone.
TEST_F(SharedEngineTest, ADatabaseAnotherProcessHoldsIsRefusedAsInUseNamingTheDatabase) {
    const int held = ::open(QFile::encodeName(m_db.path()).constData(), O_RDWR);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    Connection c(params());
    try {
        c.open();
        ADD_FAILURE() << "the attach went through a database held elsewhere";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::InUse) << e.text().toStdString();
        EXPECT_TRUE(e.fromServer());
        EXPECT_EQ(e.database(), m_db.path());
    }
    ::close(held);
    c.open();
    EXPECT_TRUE(c.connected());
}

} // namespace
} // namespace zuvera::dataset::test
