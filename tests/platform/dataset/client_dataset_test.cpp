/*
 * Runs ClientDataSet against a real database: rows are read through a Provider, changed in memory,
 * and sent back by applyUpdates, whose argument says how many refused rows are tolerated. The
 * tests follow the change log, the list of refused rows and the stored rows together, since a
 * refusal must leave the three in agreement. Stored rows are mostly read on a separate connection,
 * which sees only what was committed. Three fixtures supply a table with a key, one without, and a
 * join of two tables.
 */
#include "database_fixture.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/query.h"
#include "row_builder.h"

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace zuvera::dataset::test {
namespace {

// Starts with rows 10 and 20 already read into cds. Refused rows gather in refused, which is not
// emptied between applies, so a test that applies twice has to clear it itself.
class ApplyUpdatesTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        connection = std::make_unique<Connection>(params());
        for (const char* ddl :
             {"CREATE TABLE T_APPLY (PK_APPLY INTEGER NOT NULL PRIMARY KEY, CODIGO INTEGER NOT NULL UNIQUE, "
              "NOME VARCHAR(40), VALOR NUMERIC(18,2))",
              "CREATE GENERATOR GEN_APPLY", "SET GENERATOR GEN_APPLY TO 100",
              // As the suite's tables: the database replaces null and provisional negative keys.
              "CREATE TRIGGER T_APPLY_BI FOR T_APPLY BEFORE INSERT AS BEGIN "
              "IF (NEW.PK_APPLY IS NULL OR NEW.PK_APPLY < 0) THEN NEW.PK_APPLY = GEN_ID(GEN_APPLY, 1); END"})
            connection->execute(QString::fromUtf8(ddl));
        zuvera::test::insertRow(*connection, "T_APPLY",
                                {{"PK_APPLY", 1}, {"CODIGO", 10}, {"NOME", "dez"}, {"VALOR", 1.5}});
        // VALOR is left out and so stays null, which the tests of comparisons with null rely on.
        zuvera::test::insertRow(*connection, "T_APPLY", {{"PK_APPLY", 2}, {"CODIGO", 20}, {"NOME", "vinte"}});

        query = std::make_unique<Query>(*connection);
        query->setSql(QStringLiteral("SELECT * FROM T_APPLY ORDER BY CODIGO"));
        provider = std::make_unique<Provider>(*query);
        cds.setProvider(provider.get());
        cds.onReconcileError = [this](const RefusedRow& row) { refused.push_back(row); };
        cds.open();
        // The fields exist only once the dataset is open, so the key is marked after open().
        cds.fieldByName(u"PK_APPLY")
            .setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
    }

    // Tests pass a negative pk as a provisional key, which the trigger replaces on insert.
    void append(int pk, int codigo, const QString& nome) {
        cds.append();
        cds.fieldByName(u"PK_APPLY").setValue(pk);
        cds.fieldByName(u"CODIGO").setValue(codigo);
        cds.fieldByName(u"NOME").setValue(nome);
        cds.post();
    }

    // CODIGO:NOME of the stored rows, read on a second connection.
    QStringList stored() {
        // A connection of its own sees only committed rows, so a write still pending in the
        // fixture's transaction does not show here.
        Connection other(params());
        Query q(other);
        q.setSql(QStringLiteral("SELECT PK_APPLY, CODIGO, NOME FROM T_APPLY ORDER BY CODIGO"));
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next())
            rows << q.fieldByName(u"CODIGO").asString() + u':' + q.fieldByName(u"NOME").asString();
        return rows;
    }

    // Members are destroyed in reverse order: cds goes before the provider it points to, the
    // provider before its query, and the query before the connection.
    std::unique_ptr<Connection> connection;
    std::unique_ptr<Query> query;
    std::unique_ptr<Provider> provider;
    ClientDataSet cds;
    std::vector<RefusedRow> refused;
};

TEST_F(ApplyUpdatesTest, WritesInsertsUpdatesAndDeletesAndTakesTheGeneratedKeys) {
    ASSERT_EQ(cds.recordCount(), 2);
    ASSERT_TRUE(cds.locate("CODIGO", {10}));
    cds.edit();
    cds.fieldByName(u"NOME").setValue(QStringLiteral("dez e meio"));
    cds.fieldByName(u"VALOR").setValue(10.55);
    cds.post();
    ASSERT_TRUE(cds.locate("CODIGO", {20}));
    cds.deleteRecord();
    append(-5, 30, "trinta");
    append(-7, 40, "quarenta");
    // One update, one delete and two inserts.
    ASSERT_EQ(cds.changeCount(), 4);

    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(stored(), (QStringList{"10:dez e meio", "30:trinta", "40:quarenta"}));
    ASSERT_TRUE(cds.locate("CODIGO", {30}));
    // The generator was set to 100 and the trigger adds 1 for each insert, so 30 gets 101 and 40
    // gets 102. The dataset must show these keys instead of -5 and -7, or a later update would
    // look for rows that do not exist.
    EXPECT_EQ(cds.fieldByName(u"PK_APPLY").asInteger(), 101);
    ASSERT_TRUE(cds.locate("CODIGO", {40}));
    EXPECT_EQ(cds.fieldByName(u"PK_APPLY").asInteger(), 102);

    Query q(*connection);
    q.setSql(QStringLiteral("SELECT VALOR FROM T_APPLY WHERE CODIGO = 10"));
    q.open();
    // The raw value of a NUMERIC(18,2) is the number without its decimal point: 10.55 is held as
    // 1055.
    EXPECT_EQ(q.fieldByName(u"VALOR").rawValue().toLongLong(), 1055);
}

TEST_F(ApplyUpdatesTest, WithMaxErrorsMinusOneCommitsWhatTheDatabaseAcceptsAndKeepsTheRefusedRow) {
    append(-1, 30, "trinta");
    // CODIGO 10 is already stored and the column is UNIQUE, so the database refuses this row. It
    // stands between two good ones to show that the apply goes on after a refusal.
    append(-2, 10, "duplicado");
    append(-3, 40, "quarenta");

    // With -1 there is no limit, so the two good inserts are committed; the return value counts
    // the refused rows.
    EXPECT_EQ(cds.applyUpdates(-1), 1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].kind, UpdateKind::Insert);
    EXPECT_EQ(refused[0].error.iscCode(), 335544665L);
    EXPECT_EQ(refused[0].values.value("NOME").toString(), QStringLiteral("duplicado"));
    EXPECT_EQ(stored(), (QStringList{"10:dez", "20:vinte", "30:trinta", "40:quarenta"}));
    // Only the refused row stays in the log, ready to be corrected and sent again.
    EXPECT_EQ(cds.changeCount(), 1);
    EXPECT_FALSE(connection->inTransaction());
}

TEST_F(ApplyUpdatesTest, WithMaxErrorsZeroRollsBackEverythingAndKeepsTheChangeLog) {
    ASSERT_TRUE(cds.locate("CODIGO", {20}));
    cds.deleteRecord();
    append(-1, 30, "trinta");
    append(-2, 10, "duplicado");

    // One refusal already exceeds a limit of 0, so the delete and the good insert sent before it
    // are rolled back as well.
    EXPECT_EQ(cds.applyUpdates(0), 1);
    EXPECT_EQ(refused.size(), 1u);
    EXPECT_EQ(stored(), (QStringList{"10:dez", "20:vinte"}));
    // The log keeps the rolled back changes too: one delete and two inserts. Dropping the two that
    // the database had accepted would lose them, since nothing was stored.
    EXPECT_EQ(cds.changeCount(), 3);
    EXPECT_FALSE(connection->inTransaction());

    cds.cancelUpdates();
    // Cancelling brings row 20 back and drops both inserts.
    EXPECT_EQ(cds.recordCount(), 2);
}

TEST_F(ApplyUpdatesTest, InsideTheCallersTransactionUndoesOnlyItsOwnWork) {
    // The caller owns this transaction, so the apply may neither commit it nor roll it back whole:
    // it undoes its own insert of 30 and leaves row 90 for the caller to commit.
    connection->startTransaction();
    zuvera::test::insertRow(*connection, "T_APPLY",
                            {{"PK_APPLY", 9}, {"CODIGO", 90}, {"NOME", "do chamador"}});
    append(-1, 30, "trinta");
    append(-2, 10, "duplicado");
    EXPECT_EQ(cds.applyUpdates(0), 1);
    ASSERT_TRUE(connection->inTransaction());
    EXPECT_EQ(stored(), (QStringList{"10:dez", "20:vinte"})); // nothing committed yet
    connection->commit();
    EXPECT_EQ(stored(), (QStringList{"10:dez", "20:vinte", "90:do chamador"}));
}

// By default the WHERE of an update holds the other columns as they were read, not just the key.
// NOME was read as 'dez' and is now 'outro', so the update finds no row, which is reported as a
// refusal.
TEST_F(ApplyUpdatesTest, RefusesAnUpdateOfARowAnotherUserChanged) {
    {
        Connection other(params());
        Query q(other);
        q.setSql(QStringLiteral("UPDATE T_APPLY SET NOME = 'outro' WHERE CODIGO = 10"));
        q.execSql();
    }
    ASSERT_TRUE(cds.locate("CODIGO", {10}));
    cds.edit();
    cds.fieldByName(u"VALOR").setValue(2);
    cds.post();
    EXPECT_EQ(cds.applyUpdates(-1), 1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].kind, UpdateKind::Modify);
    EXPECT_EQ(refused[0].error.text(),
              QStringLiteral("Registro não encontrado ou alterado por outro usuário."));

    // The refused change is still in the log, so the same edit is sent again without repeating it.
    // The key alone now finds the row, and as only VALOR is written the other user's NOME
    // survives.
    provider->setUpdateMode(UpdateMode::WhereKeyOnly);
    refused.clear();
    EXPECT_EQ(cds.applyUpdates(-1), 0);
    EXPECT_EQ(stored(), (QStringList{"10:outro", "20:vinte"}));
}

// Two users, each with a dataset on a connection of its own, change row 20
// (VALOR null) one after the other: what the second one's save does.
TEST_F(ApplyUpdatesTest, WhereChangedRefusesTheSecondUsersChangeOnlyWhereTheFirstOneWrote) {
    using Change = std::function<void(ClientDataSet&)>;
    // Builds an edit to be run later on whichever dataset it is given. The inner lambda copies
    // field and value, because the parameters are gone by the time it runs.
    const auto set = [](const char16_t* field, QVariant value) -> Change {
        return [=](ClientDataSet& ds) {
            ds.edit();
            ds.fieldByName(field).setValue(value);
            ds.post();
        };
    };
    const Change remove = [](ClientDataSet& ds) { ds.deleteRecord(); };
    // Each case gives what the first user saves, what the second then tries, whether that is
    // refused, and the rows expected afterwards. In "other fields" the second update compares the
    // key and the null VALOR, which still match. In "a delete after an edit" the first user
    // changed only VALOR, yet the delete is refused, so a delete compares more than the key.
    const struct {
        const char* name;
        Change first, second;
        bool refused;
        QStringList stored;
    } cases[] = {
        {"same text field",
         set(u"NOME", "primeiro"),
         set(u"NOME", "segundo"),
         true,
         {"10:dez", "20:primeiro"}},
        {"a null value both set", set(u"VALOR", 5), set(u"VALOR", 7), true, {"10:dez", "20:vinte"}},
        {"other fields", set(u"NOME", "primeiro"), set(u"VALOR", 7), false, {"10:dez", "20:primeiro"}},
        {"a delete after an edit", set(u"VALOR", 5), remove, true, {"10:dez", "20:vinte"}},
        {"a delete of a row as read", {}, remove, false, {"10:dez"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts row 20 back whatever the previous case did: the update resets a row that is still
        // there, and the insert below adds it only if it was deleted.
        connection->execute(
            QStringLiteral("UPDATE T_APPLY SET NOME = 'vinte', VALOR = NULL WHERE CODIGO = 20"));
        connection->execute(QStringLiteral("INSERT INTO T_APPLY (PK_APPLY, CODIGO, NOME) "
                                           "SELECT 2, 20, 'vinte' FROM RDB$DATABASE WHERE NOT EXISTS "
                                           "(SELECT 1 FROM T_APPLY WHERE CODIGO = 20)"));
        provider->setUpdateMode(UpdateMode::WhereChanged);
        cds.close();
        cds.open();
        Connection secondConnection(params());
        Query secondQuery(secondConnection);
        secondQuery.setSql(QStringLiteral("SELECT * FROM T_APPLY ORDER BY CODIGO"));
        Provider secondProvider(secondQuery);
        secondProvider.setUpdateMode(UpdateMode::WhereChanged);
        ClientDataSet second;
        second.setProvider(&secondProvider);
        std::vector<RefusedRow> secondRefused;
        second.onReconcileError = [&](const RefusedRow& row) { secondRefused.push_back(row); };
        // The second dataset reads row 20 before the first user saves, so both start from the same
        // old values; opened later it would see the change and have no conflict.
        second.open();
        second.fieldByName(u"PK_APPLY")
            .setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);

        // The last case has an empty first change, so row 20 is still as the second user read it
        // and the delete goes through.
        if (c.first) {
            ASSERT_TRUE(cds.locate("CODIGO", {20}));
            c.first(cds);
            ASSERT_EQ(cds.applyUpdates(0), 0);
        }
        ASSERT_TRUE(second.locate("CODIGO", {20}));
        c.second(second);
        EXPECT_EQ(second.applyUpdates(0), c.refused ? 1 : 0);
        EXPECT_EQ(stored(), c.stored);
        if (c.refused) {
            ASSERT_EQ(secondRefused.size(), 1u);
            EXPECT_EQ(secondRefused[0].error.kind(), DatabaseError::Kind::RecordChanged);
            EXPECT_EQ(secondRefused[0].error.text(),
                      QStringLiteral("Registro não encontrado ou alterado por outro usuário."));
            EXPECT_EQ(second.changeCount(), 1); // the second user's change waits, as typed
        }
    }
}

TEST_F(ApplyUpdatesTest, ALostConnectionRaisesOutOfTheApplyInsteadOfRefusingOneRow) {
    Query id(*connection);
    id.setSql(QStringLiteral("SELECT CURRENT_CONNECTION AS ID FROM RDB$DATABASE"));
    id.open();
    // The killer thread needs this number to name the connection to be ended, so it is read while
    // that connection still works.
    const QString attachment = id.fieldByName(u"ID").asString();
    id.close();

    // Another user holds the second row, so the apply waits on it while
    // its connection is killed from outside.
    Connection other(params());
    other.startTransaction();
    other.execute(QStringLiteral("UPDATE T_APPLY SET NOME = 'preso' WHERE CODIGO = 20"));
    // Row 10 can be updated at once, while row 20 is locked by the other user; the connection is
    // thus lost in the middle of an apply that has already written something.
    for (int codigo : {10, 20}) {
        ASSERT_TRUE(cds.locate("CODIGO", {codigo}));
        cds.edit();
        cds.fieldByName(u"NOME").setValue(QStringLiteral("novo"));
        cds.post();
    }
    std::thread killer([&] {
        // Gives the apply time to reach the locked row and wait there. Deleting a row of
        // MON$ATTACHMENTS makes the server end that connection, and the rollback then gives up the
        // lock and discards 'preso'.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        other.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ") + attachment);
        other.rollback();
    });
    // The second pass starts on the connection already lost. Even with no limit on refusals it
    // must raise, for otherwise two good rows would be reported as refused.
    for (int maxErrors : {0, -1}) {
        SCOPED_TRACE(maxErrors);
        try {
            cds.applyUpdates(maxErrors);
            ADD_FAILURE() << "the apply reported no failure";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::LostConnection) << e.what();
        }
        // The thread is joined in the first pass; the second finds it no longer joinable.
        if (killer.joinable())
            killer.join();
        EXPECT_TRUE(refused.empty());
        EXPECT_EQ(cds.changeCount(), 2);
    }
    // The update of row 10 was never committed, so it went with the connection.
    EXPECT_EQ(stored(), (QStringList{"10:dez", "20:vinte"}));
}

TEST_F(ApplyUpdatesTest, RowsOfOneShapeShareTheirStatementYetWriteAndAreRefusedEachOnItsOwn) {
    zuvera::test::insertRow(*connection, "T_APPLY",
                            {{"PK_APPLY", 3}, {"CODIGO", 30}, {"NOME", "trinta"}, {"VALOR", 3}});
    zuvera::test::insertRow(*connection, "T_APPLY", {{"PK_APPLY", 4}, {"CODIGO", 40}, {"NOME", "quarenta"}});
    zuvera::test::insertRow(*connection, "T_APPLY",
                            {{"PK_APPLY", 5}, {"CODIGO", 50}, {"NOME", "cinquenta"}, {"VALOR", 5}});
    provider->setUpdateMode(UpdateMode::WhereChanged);
    cds.close();
    cds.open();
    // Another user renames 30 after this dataset read it.
    Connection other(params());
    other.execute(QStringLiteral("UPDATE T_APPLY SET NOME = 'outro' WHERE CODIGO = 30"));

    // Renames with and without an amount as read, then amounts, one of them
    // read as null: rows of one shape alternate with rows of another.
    const struct {
        int codigo;
        const char16_t* field;
        QVariant value;
    } edits[] = {{10, u"NOME", "dez*"},  {40, u"NOME", "quarenta*"}, {30, u"NOME", "trinta*"},
                 {50, u"NOME", "cinq*"}, {20, u"VALOR", 2.25},       {10, u"VALOR", 1.25},
                 {40, u"VALOR", 4.5},    {50, u"VALOR", 5.75}};
    for (const auto& e : edits) {
        ASSERT_TRUE(cds.locate("CODIGO", {e.codigo}));
        cds.edit();
        cds.fieldByName(e.field).setValue(e.value);
        cds.post();
    }

    // Only 30 is refused: its NOME was read as 'trinta' and is now 'outro'. The rows after it must
    // still be written.
    EXPECT_EQ(cds.applyUpdates(-1), 1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].error.kind(), DatabaseError::Kind::RecordChanged);
    EXPECT_EQ(refused[0].values.value("CODIGO").toInt(), 30);
    EXPECT_EQ(cds.changeCount(), 1);
    Query q(other);
    q.setSql(QStringLiteral("SELECT CODIGO, NOME, VALOR FROM T_APPLY ORDER BY CODIGO"));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.fieldByName(u"CODIGO").asString() + u':' + q.fieldByName(u"NOME").asString() + u':' +
                    (q.fieldByName(u"VALOR").isNull() ? QStringLiteral("null")
                                                      : q.fieldByName(u"VALOR").asString());
    // Rows 10, 40 and 50 show both of their edits, and row 30 keeps the other user's name and its
    // amount of 3.
    EXPECT_EQ(rows, (QStringList{"10:dez*:1,25", "20:vinte:2,25", "30:outro:3", "40:quarenta*:4,5",
                                 "50:cinq*:5,75"}));
}

TEST_F(ApplyUpdatesTest, RefusesAValueTheConnectionCannotCarryNamingItsField) {
    ASSERT_TRUE(cds.locate("CODIGO", {10}));
    cds.edit();
    cds.fieldByName(u"NOME").setValue(QStringLiteral("dez 中"));
    cds.post();
    append(-1, 30, "trinta");

    // The character cannot be expressed in the connection's character set, so the row is refused
    // like one the database rejects, not written with a substitute. The limit of 0 holds back the
    // good insert too, which is why two changes remain.
    EXPECT_EQ(cds.applyUpdates(0), 1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].error.kind(), DatabaseError::Kind::InvalidValue);
    EXPECT_EQ(refused[0].error.field(), QStringLiteral("NOME"));
    EXPECT_TRUE(refused[0].error.text().contains(u"U+4E2D")) << refused[0].error.what();
    EXPECT_EQ(stored(), (QStringList{"10:dez", "20:vinte"}));
    EXPECT_EQ(cds.changeCount(), 2);
}

TEST_F(ApplyUpdatesTest, PassesItsParametersToTheProvidersQuery) {
    cds.close();
    cds.setCommandText(QStringLiteral("SELECT * FROM T_APPLY WHERE CODIGO = :CODIGO"));
    // Runs as part of open(), before the query is sent, so the parameter has its value in time. It
    // is found as "codigo" although the SQL writes :CODIGO. The cast is needed because the
    // callback receives the base class.
    cds.beforeOpen = [](DataSet& ds) {
        static_cast<ClientDataSet&>(ds).params().byName(u"codigo").setInteger(20);
    };
    cds.open();
    ASSERT_EQ(cds.recordCount(), 1);
    EXPECT_EQ(cds.fieldByName(u"NOME").asString(), QStringLiteral("vinte"));
}

TEST_F(ApplyUpdatesTest, KeepsATimestampsTenThousandthsThroughReadCompareAndWrite) {
    connection->execute(
        QStringLiteral("CREATE TABLE T_HORA (ID INTEGER, QUANDO TIMESTAMP, NOME VARCHAR(10))"));
    connection->execute(
        QStringLiteral("INSERT INTO T_HORA VALUES (1, TIMESTAMP '2024-01-31 10:00:00.1234', 'antes')"));
    Query q(*connection);
    q.setSql(QStringLiteral("SELECT ID, QUANDO, NOME FROM T_HORA"));
    Provider p(q); // WhereAll: the timestamp is in the WHERE of the update
    ClientDataSet hora;
    hora.setProvider(&p);
    hora.open();
    // Ticks are ten-thousandths of a second since midnight: 10 hours are 36000 s, or 360000000
    // ticks, and .1234 s adds 1234.
    EXPECT_EQ(hora.fieldByName(u"QUANDO").asTimestamp().ticks, 360001234u);
    hora.edit();
    hora.fieldByName(u"NOME").setValue(QStringLiteral("depois"));
    hora.post();
    // If reading or sending had cut the time to .123, the WHERE would match no row and this would
    // return 1.
    ASSERT_EQ(hora.applyUpdates(0), 0);

    // The read value, set on another row, is written as it was read.
    hora.append();
    hora.fieldByName(u"ID").setValue(2);
    hora.fieldByName(u"NOME").setValue(QStringLiteral("cópia"));
    hora.post();
    hora.first();
    // The raw value is taken so that no conversion to a type counting in milliseconds drops the
    // fourth decimal.
    const QVariant read = hora.fieldByName(u"QUANDO").rawValue();
    hora.last();
    hora.edit();
    hora.fieldByName(u"QUANDO").setValue(read);
    hora.post();
    // Row 2 was stored with a null QUANDO, so this update must also find a row by a null
    // timestamp.
    ASSERT_EQ(hora.applyUpdates(0), 0);

    Query stored(*connection);
    stored.setSql(QStringLiteral("SELECT LIST(ID || '=' || NOME || ' ' || CAST(QUANDO AS VARCHAR(30)), '; ') "
                                 "FROM (SELECT * FROM T_HORA ORDER BY ID)"));
    stored.open();
    EXPECT_EQ(stored.field(0).asString(),
              QStringLiteral("1=depois 2024-01-31 10:00:00.1234; 2=cópia 2024-01-31 10:00:00.1234"));
}

// Rows the database cannot tell apart: an update or a delete of one of them
// must never reach the other.
class KeylessApplyTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        connection = std::make_unique<Connection>(params());
        connection->execute(QStringLiteral("CREATE TABLE T_SEM_CHAVE (NOME VARCHAR(10), VALOR INTEGER)"));
        // The first two rows are identical and the table has no key, so a WHERE on both columns
        // matches both.
        for (const auto& [nome, valor] : {std::pair{"igual", 1}, {"igual", 1}, {"outro", 2}})
            zuvera::test::insertRow(*connection, "T_SEM_CHAVE", {{"NOME", nome}, {"VALOR", valor}});
        query = std::make_unique<Query>(*connection);
        query->setSql(QStringLiteral("SELECT NOME, VALOR FROM T_SEM_CHAVE ORDER BY NOME"));
        provider = std::make_unique<Provider>(*query);
        cds.setProvider(provider.get());
        cds.onReconcileError = [this](const RefusedRow& row) { refused.push_back(row); };
        cds.open();
    }

    QStringList stored() {
        Connection other(params());
        Query q(other);
        q.setSql(QStringLiteral("SELECT NOME, VALOR FROM T_SEM_CHAVE ORDER BY NOME, VALOR"));
        q.open();
        QStringList rows;
        for (q.first(); !q.eof(); q.next())
            rows << q.fieldByName(u"NOME").asString() + u':' + q.fieldByName(u"VALOR").asString();
        return rows;
    }

    std::unique_ptr<Connection> connection;
    std::unique_ptr<Query> query;
    std::unique_ptr<Provider> provider;
    ClientDataSet cds;
    std::vector<RefusedRow> refused;
};

TEST_F(KeylessApplyTest, RefusesAnUpdateOrDeleteThatWouldReachSeveralRowsAndUndoesItsWork) {
    const QStringList before{"igual:1", "igual:1", "outro:2"};
    const struct {
        const char* name;
        bool remove;
        int maxErrors;
        QStringList stored;
        int changesLeft;
    } cases[] = {
        // With no limit the good change is written and only the ambiguous one refused.
        {"delete, no limit", true, -1, {"igual:1", "igual:1", "outro:3"}, 1},
        {"update, no limit", false, -1, {"igual:1", "igual:1", "outro:3"}, 1},
        {"delete, limit 0", true, 0, before, 2},
        {"update, limit 0", false, 0, before, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cds.close();
        cds.open();
        refused.clear();
        // The good change to "outro" is recorded before the ambiguous one, so the refusal comes
        // when there is already work to keep or to undo.
        ASSERT_TRUE(cds.locate("NOME", {"outro"}));
        cds.edit();
        cds.fieldByName(u"VALOR").setValue(3);
        cds.post();
        ASSERT_TRUE(cds.locate("NOME", {"igual"}));
        if (c.remove) {
            cds.deleteRecord();
        } else {
            cds.edit();
            cds.fieldByName(u"VALOR").setValue(9);
            cds.post();
        }

        EXPECT_EQ(cds.applyUpdates(c.maxErrors), 1);
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].kind, c.remove ? UpdateKind::Delete : UpdateKind::Modify);
        EXPECT_TRUE(refused[0].error.text().contains(u"alcançaria 2 registros")) << refused[0].error.what();
        EXPECT_EQ(refused[0].error.kind(), DatabaseError::Kind::RecordChanged);
        EXPECT_EQ(stored(), c.stored);
        EXPECT_EQ(cds.changeCount(), c.changesLeft);
        EXPECT_FALSE(connection->inTransaction());

        // Back to the three rows for the next case.
        connection->execute(QStringLiteral("UPDATE T_SEM_CHAVE SET VALOR = 2 WHERE NOME = 'outro'"));
    }
}

TEST_F(ApplyUpdatesTest, InsideTheCallersTransactionUndoesARowThatReachedSeveralRowsAndKeepsTheRest) {
    connection->execute(QStringLiteral("CREATE TABLE T_DUPLO (NOME VARCHAR(10))"));
    for (const char* nome : {"a", "a", "b"})
        zuvera::test::insertRow(*connection, "T_DUPLO", {{"NOME", nome}});
    Query q(*connection);
    q.setSql(QStringLiteral("SELECT NOME FROM T_DUPLO ORDER BY NOME"));
    Provider p(q);
    ClientDataSet duplo;
    duplo.setProvider(&p);
    duplo.open();
    duplo.first();
    // The dataset removes one row, but DELETE ... WHERE NOME = 'a' would remove two.
    duplo.deleteRecord(); // one "a"
    duplo.last();
    duplo.deleteRecord(); // "b"

    connection->startTransaction();
    // The refused delete has already reached both rows inside the caller's transaction, so that
    // one row's work must be undone on its own: the delete of "b" has to stay, and the transaction
    // must remain open for the caller.
    EXPECT_EQ(duplo.applyUpdates(-1), 1);
    ASSERT_TRUE(connection->inTransaction());
    connection->commit();
    Query count(*connection);
    count.setSql(QStringLiteral("SELECT LIST(NOME) FROM T_DUPLO"));
    count.open();
    EXPECT_EQ(count.field(0).asString(), QStringLiteral("a,a"));
    EXPECT_EQ(duplo.changeCount(), 1);
}

// A query whose first columns come from a joined lookup table.
class JoinedApplyTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        connection = std::make_unique<Connection>(params());
        for (const char* ddl :
             {"CREATE TABLE T_LOOKUP (COD INTEGER NOT NULL PRIMARY KEY, DESCR VARCHAR(20))",
              "CREATE TABLE T_MAIN (PK_MAIN INTEGER NOT NULL PRIMARY KEY, COD INTEGER, VALOR INTEGER)"})
            connection->execute(QString::fromUtf8(ddl));
        zuvera::test::insertRow(*connection, "T_LOOKUP", {{"COD", 1}, {"DESCR", "um"}});
        zuvera::test::insertRow(*connection, "T_MAIN", {{"PK_MAIN", 10}, {"COD", 1}, {"VALOR", 100}});
        query = std::make_unique<Query>(*connection);
        // DESCR, the first column, comes from T_LOOKUP and the rest from T_MAIN, so taking the
        // first column's table as the target would write to the wrong one.
        query->setSql(QStringLiteral(
            "SELECT L.DESCR, A.* FROM T_MAIN A LEFT JOIN T_LOOKUP L ON L.COD = A.COD ORDER BY A.PK_MAIN"));
        provider = std::make_unique<Provider>(*query);
        cds.setProvider(provider.get());
        cds.onReconcileError = [this](const RefusedRow& row) { refused.push_back(row); };
        cds.open();
    }

    // Returns the first column of the first row as text, so the statement should yield a single
    // value.
    QString stored(const char* sql) {
        Connection other(params());
        Query q(other);
        q.setSql(QString::fromUtf8(sql));
        q.open();
        return q.field(0).asString();
    }

    std::unique_ptr<Connection> connection;
    std::unique_ptr<Query> query;
    std::unique_ptr<Provider> provider;
    ClientDataSet cds;
    std::vector<RefusedRow> refused;
};

TEST_F(JoinedApplyTest, WritesEditsAndInsertsToTheTableOfTheKeyNotOfTheFirstColumn) {
    // Marking PK_MAIN as the key also settles the target: the changes go to the table that column
    // comes from, T_MAIN.
    cds.fieldByName(u"PK_MAIN")
        .setProviderFlags(ProviderFlag::InUpdate | ProviderFlag::InWhere | ProviderFlag::InKey);
    cds.edit();
    cds.fieldByName(u"VALOR").setValue(150);
    cds.post();
    cds.append();
    cds.fieldByName(u"PK_MAIN").setValue(20);
    cds.fieldByName(u"COD").setValue(1);
    cds.fieldByName(u"VALOR").setValue(200);
    cds.post();

    EXPECT_EQ(cds.applyUpdates(0), 0);
    EXPECT_TRUE(refused.empty());
    EXPECT_EQ(cds.changeCount(), 0);
    EXPECT_EQ(stored("SELECT LIST(PK_MAIN || ':' || VALOR, ' ') FROM T_MAIN"),
              QStringLiteral("10:150 20:200"));
    // The insert of row 20 must not have added a row to the lookup table.
    EXPECT_EQ(stored("SELECT COUNT(*) FROM T_LOOKUP"), QStringLiteral("1"));
}

TEST_F(JoinedApplyTest, RefusesWhenTheTableCannotBeToldOrTheChangeCannotReachIt) {
    // Without a key, the columns of two tables leave the table unknown.
    cds.edit();
    cds.fieldByName(u"VALOR").setValue(150);
    cds.post();
    try {
        // No table can be chosen for the changes, so the apply raises an error that names both
        // candidates, and the edit stays in the log.
        cds.applyUpdates(0);
        FAIL() << "applied without knowing the table";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().contains(u"T_LOOKUP, T_MAIN")) << e.what();
    }
    EXPECT_EQ(cds.changeCount(), 1);

    // A change only of the lookup column is never counted as written.
    cds.cancelUpdates();
    // Names the target outright, so no key flag is needed to find it.
    provider->setUpdateTable(QStringLiteral("T_MAIN"));
    cds.edit();
    cds.fieldByName(u"DESCR").setValue(QStringLiteral("outro"));
    cds.post();
    // DESCR does not belong to T_MAIN, so there is nothing to write there. Returning 0 would drop
    // the edit from the log as if it had been saved; the row is refused instead, with the column
    // named in the message.
    EXPECT_EQ(cds.applyUpdates(-1), 1);
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_TRUE(refused[0].error.text().contains(u"DESCR")) << refused[0].error.what();
    EXPECT_EQ(cds.changeCount(), 1);
    EXPECT_EQ(stored("SELECT DESCR FROM T_LOOKUP"), QStringLiteral("um"));
    EXPECT_EQ(stored("SELECT VALOR FROM T_MAIN"), QStringLiteral("100"));
}

} // namespace
} // namespace zuvera::dataset::test
