/*
 * Checks connection life cycle, transaction visibility and error reporting against a real
 * database. The fixture creates one small table before each test; the tests then write through one
 * connection and count rows, often through a second one, because only another connection can show
 * whether work was committed. The expected counts assume an empty table, so the base fixture has
 * to supply a database where T_CONN does not exist yet. The last tests open paths that hold no
 * usable database and look at the error that comes back.
 */
#include "database_fixture.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "row_builder.h"

namespace zuvera::dataset::test {
namespace {

class ConnectionTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the CREATE TABLE would still run.
        if (IsSkipped())
            return;
        Connection ddl(params());
        ddl.execute(
            QStringLiteral("CREATE TABLE T_CONN (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"));
    }

    // Reads inside whatever transaction the given connection has open, so a writer counts its own
    // pending rows while a reader does not. The alias is N and the lookup asks for n: field names
    // match whatever their case.
    static int count(Connection& c) {
        Query q(c);
        q.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM T_CONN"));
        q.open();
        return q.fieldByName(u"n").asInteger();
    }
};

TEST_F(ConnectionTest, RunsTheBeforeConnectHookAtEveryConnect) {
    Connection c;
    int calls = 0;
    c.setBeforeConnect([&](Connection& self) {
        ++calls;
        // The connection was built without parameters, so the hook has to supply them before the
        // connect goes on.
        self.setParams(params());
    });
    c.open();
    EXPECT_TRUE(c.connected());
    c.close();
    c.setConnected(true);
    // One call comes from open() and one from setConnected(true), which connects again after the
    // close.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(count(c), 0);
}

TEST_F(ConnectionTest, CommitsAStatementRunOutsideATransactionAtOnce) {
    Connection writer(params());
    Connection reader(writer.params()); // the parameter set copies into a new connection
    zuvera::test::insertRow(writer, QStringLiteral("T_CONN"), {{"ID", 1}, {"NOME", "um"}});
    // The insert opened no transaction that outlives it, so the reader can count the row without
    // any commit() here.
    EXPECT_FALSE(writer.inTransaction());
    EXPECT_EQ(count(reader), 1);
}

TEST_F(ConnectionTest, ShowsUncommittedRowsToNoOtherConnectionAndCommittedOnesAtOnce) {
    Connection writer(params());
    Connection reader(params());
    writer.startTransaction();
    zuvera::test::insertRow(writer, QStringLiteral("T_CONN"), {{"ID", 1}});
    EXPECT_TRUE(writer.inTransaction());
    EXPECT_EQ(count(writer), 1);
    EXPECT_EQ(count(reader), 0);
    writer.commit();
    // The reader has already counted 0 once; getting 1 now shows that its earlier read left no old
    // snapshot in use.
    EXPECT_EQ(count(reader), 1);
}

TEST_F(ConnectionTest, RollsBackAnOpenTransactionWhenClosed) {
    Connection reader(params());
    {
        Connection writer(params());
        writer.startTransaction();
        zuvera::test::insertRow(writer, QStringLiteral("T_CONN"), {{"ID", 1}});
        // Closed by hand rather than by the destructor, so that the transaction state can still be
        // asked of the closed object.
        writer.close();
        EXPECT_FALSE(writer.inTransaction());
    }
    EXPECT_EQ(count(reader), 0);
}

TEST_F(ConnectionTest, GuardRollsBackUnlessCommitted) {
    Connection c(params());
    {
        TransactionGuard guard(c);
        EXPECT_TRUE(guard.ownsTransaction());
        zuvera::test::insertRow(c, QStringLiteral("T_CONN"), {{"ID", 1}});
    }
    EXPECT_FALSE(c.inTransaction());
    EXPECT_EQ(count(c), 0);
    {
        TransactionGuard guard(c);
        zuvera::test::insertRow(c, QStringLiteral("T_CONN"), {{"ID", 2}});
        guard.commit();
    }
    // Row 1 went with the first guard and row 2 was committed by the second, hence 1 and not 2.
    EXPECT_EQ(count(c), 1);
}

TEST_F(ConnectionTest, GuardJoinsTheCallersTransactionAndLeavesItsEndToTheCaller) {
    Connection c(params());
    Connection reader(params());
    c.startTransaction();
    {
        TransactionGuard guard(c);
        EXPECT_FALSE(guard.ownsTransaction());
        zuvera::test::insertRow(c, QStringLiteral("T_CONN"), {{"ID", 1}});
        // On a joined guard this must not reach the server as a commit: the reader still counts 0
        // below.
        guard.commit();
    }
    ASSERT_TRUE(c.inTransaction());
    EXPECT_EQ(count(reader), 0);
    {
        TransactionGuard guard(c); // not committed: the caller's transaction survives
        zuvera::test::insertRow(c, QStringLiteral("T_CONN"), {{"ID", 2}});
    }
    ASSERT_TRUE(c.inTransaction());
    // Rows 1 and 2 are both pending, so neither guard's end undid anything; the caller's rollback
    // then removes the two together.
    EXPECT_EQ(count(c), 2);
    c.rollback();
    EXPECT_EQ(count(c), 0);
}

TEST_F(ConnectionTest, ReportsADuplicateKeyWithItsCodeAndTheServersText) {
    Connection c(params());
    zuvera::test::insertRow(c, QStringLiteral("T_CONN"), {{"ID", 7}});
    try {
        zuvera::test::insertRow(c, QStringLiteral("T_CONN"), {{"ID", 7}});
        FAIL() << "the duplicate was accepted";
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.iscCode(), 335544665L);
        EXPECT_EQ(e.sqlCode(), -803);
        EXPECT_TRUE(e.text().contains(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")))
            << e.what();
        EXPECT_TRUE(e.text().contains(QStringLiteral("T_CONN"))) << e.what();
        EXPECT_TRUE(e.text().contains(QStringLiteral("Problematic key value is (\"ID\" = 7)"))) << e.what();
    }
    EXPECT_FALSE(c.inTransaction());
    // The first insert was committed on its own, so the failed second one cannot take it away.
    EXPECT_EQ(count(c), 1);
}

TEST_F(ConnectionTest, ReportsAMissingDatabaseWithoutThePassword) {
    ConnectionParams p = paramsFor(m_db.folder() + QStringLiteral("/NAO_EXISTE.FDB"));
    // A distinctive value, so that finding it in the error text could not be a coincidence.
    p.password = QStringLiteral("segredo-42");
    Connection c(p);
    try {
        c.open();
        FAIL() << "a missing database opened";
    } catch (const DatabaseError& e) {
        EXPECT_NE(e.iscCode(), 0);
        EXPECT_FALSE(e.text().isEmpty());
        EXPECT_FALSE(e.text().contains(QStringLiteral("segredo-42")));
    }
    EXPECT_FALSE(c.connected());
}

// Only a file that is not there is missing: a truncated or foreign file is
// refused with the server's own reason, so that it is never taken for a
// wrong path.
TEST_F(ConnectionTest, TellsAMissingDatabaseFileFromOneThatCannotBeRead) {
    QFile original(m_db.path());
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray head = original.read(3000);
    // The file closes when the lambda returns, which flushes it, so the bytes are in place before
    // a connection tries the path. The array below is built in full first, so each file exists
    // before the loop starts.
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(m_db.folder() + u'/' + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const struct {
        const char* caso;
        QString path;
        bool missing;
    } cases[] = {
        {"no file", m_db.folder() + QStringLiteral("/NAO_EXISTE.FDB"), true},
        {"no folder", m_db.folder() + QStringLiteral("/NAO_EXISTE/MUVO2024.FDB"), true},
        {"truncated", write(QStringLiteral("CORTADO.FDB"), head), false},
        {"empty", write(QStringLiteral("VAZIO.FDB"), {}), false},
        {"not a database", write(QStringLiteral("TEXTO.FDB"), QByteArray(8192, 'x')), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        Connection conn(paramsFor(c.path));
        try {
            conn.open();
            ADD_FAILURE() << "opened";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.fileNotFound(), c.missing) << e.what();
            EXPECT_FALSE(e.text().isEmpty());
        }
    }
}

} // namespace
} // namespace zuvera::dataset::test
