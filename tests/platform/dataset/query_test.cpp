/*
 * Runs queries, parameters and connections against a real Firebird database and compares what
 * comes back with what was bound. QueryTest gives a test its own database with the table T_TIPOS
 * and one connection; the test fills the table and reads it back through a Query. The connection
 * remembers statements within a transaction, and declared precisions for longer, so some tests
 * check when that memory is dropped. Refusals are checked together with the rows or the state they
 * must leave behind.
 */
#include "database_fixture.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/query.h"
#include "platform/dataset/statement.h"
#include "row_builder.h"

#include <functional>
#include <limits>
#include <QThread>
#include <thread>

namespace zuvera::dataset::test {
namespace {

// Each parameter outside quotes and comments becomes one question mark, and names lists them in
// that order, repeats included and in the case written: Um and um stay two entries. The line
// comment ends at the line break, so the :Um after it counts. The doubled quote in 'it''s :x' does
// not end the literal.
TEST(ParseParameters, IgnoresColonsInsideLiteralsQuotedNamesAndComments) {
    const ParsedSql parsed =
        parseParameters(QStringLiteral("SELECT ':NAO', \"A:B\", x FROM T -- :COMENTARIO\n WHERE A = :Um /* "
                                       ":DOIS */ AND B = :um AND C = 'it''s :x' OR D = :TRES_3"));
    EXPECT_EQ(parsed.names, (QStringList{"Um", "um", "TRES_3"}));
    EXPECT_EQ(parsed.text, QStringLiteral("SELECT ':NAO', \"A:B\", x FROM T -- :COMENTARIO\n WHERE A = ? /* "
                                          ":DOIS */ AND B = ? AND C = 'it''s :x' OR D = ?"));
}

// Adds to the fresh database a connection and a table with a column for each kind of value the
// tests bind.
class QueryTest : public DatabaseTest {
protected:
    void SetUp() override {
        // Has to come first: in the server build it reads the port and the password that params()
        // uses.
        DatabaseTest::SetUp();
        m_connection = std::make_unique<Connection>(params());
        // No open() is needed before this. The columns set the limits that later tests rely on: 60
        // characters in TX, three in CH, two decimals in N and four in N4.
        m_connection->execute(QStringLiteral(
            "CREATE TABLE T_TIPOS (ID INTEGER NOT NULL PRIMARY KEY, I SMALLINT, BI BIGINT, D DOUBLE "
            "PRECISION, "
            "N NUMERIC(18,2), N4 NUMERIC(15,4), TX VARCHAR(60), CH CHAR(3), DT DATE, TS TIMESTAMP, "
            "MEMO BLOB SUB_TYPE 1, BIN BLOB SUB_TYPE 0, B BOOLEAN)"));
    }

    Connection& connection() { return *m_connection; }
    // Held by pointer because the parameters are not ready until SetUp runs. As a member of the
    // derived class it is destroyed before the m_db of the base, so the connection goes before its
    // database.
    std::unique_ptr<Connection> m_connection;
};

// The values are chosen to show a loss on the way. 9007199254740993 is 2^53 + 1, which a double
// cannot hold, and the 18 digits of N are too many for one as well. 2.71828 is rounded to the four
// decimals of N4 and stored as 27183.
TEST_F(QueryTest, BindsEveryTypeByNameAndReadsItBack) {
    Query insert(connection());
    insert.setSql(
        QStringLiteral("INSERT INTO T_TIPOS (ID, I, BI, D, N, N4, TX, CH, DT, TS, MEMO, BIN, B) VALUES "
                       "(:ID, :I, :BI, :D, :N, :N4, :TX, :CH, :DT, :TS, :MEMO, :BIN, :B)"));
    // Parameters are found whatever the case of the name: the statement says :ID.
    insert.paramByName(u"id").setInteger(1);
    insert.paramByName(u"I").setInteger(-12);
    insert.paramByName(u"BI").setBigInt(9007199254740993LL);
    insert.paramByName(u"D").setDouble(0.1);
    // Takes the whole number and its count of decimals, so this is 1234567890123456.78 and does
    // not pass through a double.
    insert.paramByName(u"N").setDecimal(123456789012345678LL, 2);
    insert.paramByName(u"N4").setDouble(2.71828);
    insert.paramByName(u"TX").setText(QStringLiteral("Ação"));
    insert.paramByName(u"CH").setText(QStringLiteral("AB"));
    insert.paramByName(u"DT").setDate(QDate(2024, 2, 29));
    insert.paramByName(u"TS").setTimestamp(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58, 123), Qt::UTC));
    insert.paramByName(u"MEMO").setText(QString(70000, u'é'));
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    insert.paramByName(u"BIN").setBlob(QByteArray("\x00\x01\xff", 3));
    insert.paramByName(u"B").setBoolean(true);
    insert.execSql();
    EXPECT_EQ(insert.rowsAffected(), 1);

    Query q(connection());
    q.setSql(QStringLiteral("SELECT * FROM T_TIPOS WHERE ID = :ID"));
    q.paramByName(u"ID").setInteger(1);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(u"i").asInteger(), -12);
    EXPECT_EQ(q.fieldByName(u"BI").asLargeInt(), 9007199254740993LL);
    EXPECT_EQ(q.fieldByName(u"D").asFloat(), 0.1);
    EXPECT_EQ(q.fieldByName(u"N").type(), FieldType::Decimal);
    EXPECT_EQ(q.fieldByName(u"N").rawValue().toLongLong(), 123456789012345678LL);
    EXPECT_EQ(q.fieldByName(u"N").text(), QStringLiteral("1234567890123456,78"));
    EXPECT_EQ(q.fieldByName(u"N4").rawValue().toLongLong(), 27183);
    EXPECT_DOUBLE_EQ(q.fieldByName(u"N4").asFloat(), 2.7183);
    EXPECT_EQ(q.fieldByName(u"TX").asString(), QStringLiteral("Ação"));
    EXPECT_EQ(q.fieldByName(u"TX").size(), 60);
    // A CHAR column pads its text with blanks to its length, and the field keeps them.
    EXPECT_EQ(q.fieldByName(u"CH").asString(), QStringLiteral("AB "));
    EXPECT_EQ(q.fieldByName(u"DT").asDate(), QDate(2024, 2, 29));
    EXPECT_EQ(q.fieldByName(u"DT").text(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(q.fieldByName(u"TS").asDateTime(),
              QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58, 123), Qt::UTC));
    EXPECT_EQ(q.fieldByName(u"MEMO").type(), FieldType::Memo);
    EXPECT_EQ(q.fieldByName(u"MEMO").asString(), QString(70000, u'é'));
    EXPECT_EQ(q.fieldByName(u"BIN").asBytes(), QByteArray("\x00\x01\xff", 3));
    EXPECT_TRUE(q.fieldByName(u"B").asBoolean());
    // What a field requires comes from the column: ID is NOT NULL, TX is not.
    EXPECT_TRUE(q.fieldByName(u"ID").required());
    EXPECT_FALSE(q.fieldByName(u"TX").required());
    EXPECT_EQ(q.fieldByName(u"TX").def().originTable, QStringLiteral("T_TIPOS"));
}

TEST_F(QueryTest, BindsNullsAndARepeatedName) {
    zuvera::test::insertRow(connection(), QStringLiteral("T_TIPOS"), {{"ID", 1}, {"I", 5}, {"BI", 5}});
    zuvera::test::insertRow(connection(), QStringLiteral("T_TIPOS"),
                            {{"ID", 2}, {"I", 5}, {"BI", QVariant()}});
    Query q(connection());
    q.setSql(QStringLiteral("SELECT ID, TX FROM T_TIPOS WHERE I = :V AND BI = :V"));
    q.paramByName(u"V").setInteger(5);
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(u"ID").asInteger(), 1);
    EXPECT_TRUE(q.fieldByName(u"TX").isNull());
    EXPECT_EQ(q.fieldByName(u"TX").asString(), QString());
}

// The row of RETURNING can be read right after execSql(), without open(): 4 * 10 is 40.
TEST_F(QueryTest, ReturnsTheValuesOfReturningAsItsRow) {
    Query q(connection());
    q.setSql(QStringLiteral("INSERT INTO T_TIPOS (ID, TX) VALUES (:ID, 'x') RETURNING ID * 10 AS DEZ"));
    q.paramByName(u"ID").setInteger(4);
    q.execSql();
    EXPECT_EQ(q.rowsAffected(), 1);
    EXPECT_EQ(q.fieldByName(u"DEZ").asInteger(), 40);
}

TEST_F(QueryTest, CountsTheRowsAnUpdateAffects) {
    for (int id = 1; id <= 3; ++id)
        zuvera::test::RowBuilder(connection(), QStringLiteral("T_TIPOS"))
            .set("ID", id)
            .set("I", id % 2)
            .insert();
    Query q(connection());
    q.setSql(QStringLiteral("UPDATE T_TIPOS SET TX = :TX WHERE I = 1"));
    q.paramByName(u"TX").setText(QStringLiteral("ímpar"));
    q.execSql();
    EXPECT_EQ(q.rowsAffected(), 2);
}

// The texts are 20, 40 and 60 characters long for IDs 1, 2 and 3. The first run finds row 2 by
// text and row 3 by ID. In the second the ID is null and matches nothing, which leaves row 1 by
// its text. The third finds row 3 by text and row 2 by ID. A value left over from an earlier run
// would change these lists.
TEST_F(QueryTest, ReopenedInATransactionRunsTheStatementPreparedForItWithTheNewValues) {
    for (int id = 1; id <= 3; ++id)
        zuvera::test::insertRow(connection(), QStringLiteral("T_TIPOS"),
                                {{"ID", id}, {"TX", QString(id * 20, u'x')}});
    const QString sql = QStringLiteral("SELECT ID FROM T_TIPOS WHERE TX = :TX OR ID = :ID ORDER BY ID");
    const auto ids = [](Query& q) {
        QList<int> found;
        for (q.first(); !q.eof(); q.next())
            found.append(q.fieldByName(u"ID").asInteger());
        return found;
    };
    TransactionGuard transaction(connection());
    Query q(connection());
    q.setSql(sql);
    // Longer and shorter texts, a null, another kind of number: each run binds its own.
    q.paramByName(u"TX").setText(QString(40, u'x'));
    q.paramByName(u"ID").setInteger(3);
    q.open();
    EXPECT_EQ(ids(q), (QList<int>{2, 3}));
    q.close();
    q.paramByName(u"TX").setText(QString(20, u'x'));
    q.paramByName(u"ID").setNull();
    q.open();
    EXPECT_EQ(ids(q), (QList<int>{1}));
    q.close();
    q.paramByName(u"TX").setText(QString(60, u'x'));
    q.paramByName(u"ID").setBigInt(2);
    q.open();
    EXPECT_EQ(ids(q), (QList<int>{2, 3}));
    // Within the transaction the same SQL gives the same statement object, which the reopened
    // query relies on to avoid preparing it again.
    EXPECT_EQ(connection().statementFor(sql), connection().statementFor(sql));
    transaction.commit();
    // Outside a transaction no statement is kept.
    EXPECT_NE(connection().statementFor(sql), connection().statementFor(sql));
}

// A kept statement is dropped in two cases: when its transaction ends, and when the connection
// changes the structure inside the transaction.
TEST_F(QueryTest, KeepsNoPreparedStatementPastItsTransactionNorPastAChangeOfStructure) {
    zuvera::test::insertRow(connection(), QStringLiteral("T_TIPOS"), {{"ID", 1}});
    connection().execute(QStringLiteral("CREATE TABLE T_OUTRA (ID INTEGER)"));
    const QString sql = QStringLiteral("SELECT COUNT(*) AS N FROM T_OUTRA");
    connection().startTransaction();
    // Holding the pointer keeps the old statement alive, so a new one cannot get the same address
    // and the comparison after the commit means something.
    std::shared_ptr<Statement> before = connection().statementFor(sql);
    Query q(connection());
    q.setSql(sql);
    q.open();
    EXPECT_EQ(q.fieldByName(u"N").asInteger(), 0);
    connection().commit();
    EXPECT_NE(connection().statementFor(sql), before);
    // Gives up the test's own hold on the old statement before another attachment drops the table
    // it reads.
    before.reset();

    // Another attachment may drop what a finished transaction read.
    Connection other(params());
    EXPECT_NO_THROW(other.execute(QStringLiteral("DROP TABLE T_OUTRA")));
    other.close();

    connection().startTransaction();
    // The table in this SQL is gone by now. The statement is not run again; the test compares just
    // which object it is given.
    const std::shared_ptr<Statement> kept = connection().statementFor(sql);
    EXPECT_EQ(connection().statementFor(sql), kept);
    // The change of structure goes through a Query here, not through execute(), and still has to
    // drop the kept statement.
    Query ddl(connection());
    ddl.setSql(QStringLiteral("CREATE TABLE T_NOVA (ID INTEGER)"));
    ddl.execSql();
    EXPECT_NE(connection().statementFor(sql), kept);
    connection().rollback();
}

// One prepared insert takes texts of any length: one that fits its column
// is stored as it is, one longer than its column is refused by the server
// and the next run goes on.
TEST_F(QueryTest, OnePreparedInsertTakesTextsOfAnyLengthAndRefusesOneTooLong) {
    // TX holds 60 characters and CH three, so cases 2 and 3 lie on either side of the limit of TX,
    // and case 5 is one too long for CH. Case 4 binds empty texts.
    const struct {
        int id;
        QString tx;
        QString ch;
        bool cabe;
    } casos[] = {
        {1, QStringLiteral("a"), QStringLiteral("x"), true},
        {2, QString(60, u'b'), QStringLiteral("xyz"), true},
        {3, QString(61, u'c'), QStringLiteral("x"), false},
        {4, QString(), QString(), true},
        {5, QStringLiteral("d"), QStringLiteral("wxyz"), false},
        {6, QStringLiteral("é – €"), QStringLiteral("y"), true},
    };
    // One transaction covers the whole loop, so the insert stays prepared between runs. A refused
    // row must not undo the rows before it or stop those after it.
    TransactionGuard transaction(connection());
    Query insere(connection());
    insere.setSql(QStringLiteral("INSERT INTO T_TIPOS (ID, TX, CH) VALUES (:ID, :TX, :CH)"));
    for (const auto& c : casos) {
        insere.paramByName(u"ID").setInteger(c.id);
        insere.paramByName(u"TX").setText(c.tx);
        insere.paramByName(u"CH").setText(c.ch);
        if (c.cabe)
            EXPECT_NO_THROW(insere.execSql()) << c.id;
        else
            EXPECT_THROW(insere.execSql(), DatabaseError) << c.id;
    }
    transaction.commit();
    Query q(connection());
    q.setSql(QStringLiteral("SELECT ID, TX, CH FROM T_TIPOS ORDER BY ID"));
    q.open();
    QStringList lidas;
    for (q.first(); !q.eof(); q.next())
        lidas << QStringLiteral("%1|%2|%3")
                     .arg(q.fieldByName(u"ID").asInteger())
                     .arg(q.fieldByName(u"TX").asString(), q.fieldByName(u"CH").asString());
    // Rows 3 and 5 are missing because they were refused. The three blanks in row 4 show that the
    // empty text was stored as a text: a null CH would read as an empty string without padding.
    EXPECT_EQ(lidas, (QStringList{"1|a|x  ", QStringLiteral("2|%1|xyz").arg(QString(60, u'b')), "4||   ",
                                  QStringLiteral("6|é – €|y  ")}));
}

// The declared precision of a NUMERIC column is looked up once per
// attachment and again after this connection changes the structure, also
// when that change is rolled back.
TEST_F(QueryTest, ReadsADeclaredPrecisionAgainAfterTheConnectionChangesTheStructure) {
    connection().execute(QStringLiteral("CREATE TABLE T_VALORES (V NUMERIC(12,2))"));
    // The size of a NUMERIC field is the declared number of digits, here 12 of NUMERIC(12,2). The
    // query is new on each call, so a remembered value can come from the connection alone.
    const auto precisao = [&] {
        Query q(connection());
        q.setSql(QStringLiteral("SELECT V FROM T_VALORES"));
        q.open();
        return q.fieldByName(u"V").size();
    };
    EXPECT_EQ(precisao(), 12);
    EXPECT_EQ(precisao(), 12);
    connection().execute(QStringLiteral("ALTER TABLE T_VALORES ALTER V TYPE NUMERIC(15,2)"));
    EXPECT_EQ(precisao(), 15);

    // The same change made by a Query in an explicit transaction, which must also make the
    // connection look the precision up again.
    connection().startTransaction();
    Query ddl(connection());
    ddl.setSql(QStringLiteral("ALTER TABLE T_VALORES ALTER V TYPE NUMERIC(16,2)"));
    ddl.execSql();
    connection().commit();
    EXPECT_EQ(precisao(), 16);

    // The read inside the transaction sees 17 digits. The rollback brings the column back to 16,
    // so a precision remembered from that read would be wrong and must be forgotten too.
    connection().startTransaction();
    connection().execute(QStringLiteral("ALTER TABLE T_VALORES ALTER V TYPE NUMERIC(17,2)"));
    precisao(); // read inside the transaction that the rollback undoes
    connection().rollback();
    EXPECT_EQ(precisao(), 16);
}

TEST_F(QueryTest, RoundTripsWindows1252TextThroughTheConnectionCharacterSet) {
    const QString text = QStringLiteral("Transferência – SUS € ç");
    zuvera::test::insertRow(connection(), QStringLiteral("T_TIPOS"), {{"ID", 1}, {"TX", text}});
    Query q(connection());
    // The cast to OCTETS returns the bytes as stored, with no conversion. The text alone could not
    // show an error that writing and reading both make.
    q.setSql(QStringLiteral("SELECT TX, CAST(TX AS VARCHAR(60) CHARACTER SET OCTETS) AS BYTES FROM T_TIPOS"));
    q.open();
    EXPECT_EQ(q.fieldByName(u"TX").asString(), text);
    // Stored as Windows-1252 bytes: en dash 0x96, euro 0x80.
    EXPECT_EQ(q.fieldByName(u"BYTES").asBytes(), QByteArray("Transfer\xeancia \x96 SUS \x80 \xe7"));
}

// The error carries the server's code and the name it complained about, and the failed open leaves
// the query inactive.
TEST_F(QueryTest, RaisesWithTheServerTextOnABadStatementAndStaysClosed) {
    Query q(connection());
    q.setSql(QStringLiteral("SELECT NAO_EXISTE FROM T_TIPOS"));
    try {
        q.open();
        FAIL();
    } catch (const DatabaseError& e) {
        EXPECT_EQ(e.sqlCode(), -206);
        EXPECT_TRUE(e.text().contains(QStringLiteral("NAO_EXISTE"))) << e.what();
    }
    EXPECT_FALSE(q.active());
}

// The server names the unknown object on the line after the line of its code.
TEST_F(QueryTest, AServerErrorCarriesOneCodePerLineOfItsText) {
    // Both unknown names end in NAO_EXISTE, so one check serves the two cases. The codes and the
    // lines of the text must match in number, because lineAfter() finds a line by the place of a
    // code.
    const struct {
        const char* sql;
        long code;
    } cases[] = {
        {"SELECT NAO_EXISTE FROM T_TIPOS", 335544578},  // column unknown
        {"SELECT * FROM TABELA_NAO_EXISTE", 335544580}, // table unknown
    };
    for (const auto& c : cases) {
        Query q(connection());
        q.setSql(QString::fromUtf8(c.sql));
        try {
            q.open();
            ADD_FAILURE() << c.sql;
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.kind(), DatabaseError::Kind::Server) << c.sql;
            EXPECT_EQ(e.iscCodes().size(), e.text().split(u'\n').size()) << e.what();
            EXPECT_TRUE(e.lineAfter(c.code).endsWith(u"NAO_EXISTE")) << e.what();
        }
    }
}

TEST_F(QueryTest, RaisesWhenAFetchFailsInsteadOfKeepingTheRowsSoFar) {
    for (int id = 1; id <= 3; ++id)
        zuvera::test::insertRow(connection(), QStringLiteral("T_TIPOS"), {{"ID", id}, {"I", id - 3}});
    Query q(connection());
    q.setSql(QStringLiteral("SELECT ID, 10 / I AS R FROM T_TIPOS ORDER BY ID DESC"));
    EXPECT_THROW(q.open(), DatabaseError); // the third row divides by zero
    EXPECT_FALSE(q.active());
}

// The three characters have no place in Windows-1252. Each is tried as a parameter, in the text of
// a query and in a statement given to execute(), since text reaches the server by these three
// ways. The message must say where the character was found and give its code point.
TEST_F(QueryTest, RefusesCharactersTheConnectionCannotCarryBeforeWritingAnything) {
    const struct {
        QString text;
        const char* name;
    } characters[] = {
        {QStringLiteral("a ≤ b"), "U+2264"},
        {QStringLiteral("a 😀 b"), "U+1F600"},
        {QStringLiteral("a 中 b"), "U+4E2D"},
    };
    for (const auto& c : characters) {
        SCOPED_TRACE(c.name);
        const QString literal = QStringLiteral("INSERT INTO T_TIPOS (ID, TX) VALUES (1, '%1')").arg(c.text);
        const struct {
            const char* where;
            std::function<void()> run;
            const char* says;
        } sites[] = {
            {"parameter",
             [&] {
                 Query q(connection());
                 q.setSql(QStringLiteral("INSERT INTO T_TIPOS (ID, TX) VALUES (1, :V)"));
                 q.paramByName(u"V").setText(c.text);
                 q.execSql();
             },
             "O parâmetro V tem o caractere"},
            {"query text",
             [&] {
                 Query q(connection());
                 q.setSql(literal);
                 q.execSql();
             },
             "O comando SQL tem o caractere"},
            {"statement run as written", [&] { connection().execute(literal); },
             "O comando SQL tem o caractere"},
        };
        for (const auto& site : sites) {
            SCOPED_TRACE(site.where);
            try {
                site.run();
                ADD_FAILURE() << "stored";
            } catch (const DatabaseError& e) {
                EXPECT_TRUE(e.text().startsWith(QString::fromUtf8(site.says))) << e.what();
                EXPECT_TRUE(e.text().contains(QLatin1String(c.name))) << e.what();
            }
            // Counting after each refusal shows that no row was stored, not even with a
            // replacement character. The insert after the loops also uses ID 1, which is free
            // because of that.
            Query count(connection());
            count.setSql(QStringLiteral("SELECT COUNT(*) FROM T_TIPOS"));
            count.open();
            EXPECT_EQ(count.field(0).asInteger(), 0);
        }
    }

    // The page's own characters beyond Latin-1 go and come back whole.
    Query q(connection());
    q.setSql(QStringLiteral("INSERT INTO T_TIPOS (ID, TX) VALUES (1, :V)"));
    q.paramByName(u"V").setText(QStringLiteral("€ – “ção”"));
    q.execSql();
    Query read(connection());
    // The same characters stand here in the SQL text, while the insert bound them as a parameter.
    // The row is found only if both ways encode them alike.
    read.setSql(QStringLiteral("SELECT TX FROM T_TIPOS WHERE TX = '€ – “ção”'"));
    read.open();
    EXPECT_EQ(read.fieldByName(u"TX").asString(), QStringLiteral("€ – “ção”"));
}

// The error for a password says less than the one for other text: it gives neither the character
// nor its code point, as either would reveal part of the password.
TEST_F(QueryTest, RefusesAPasswordTheConnectionCannotCarryWithoutShowingIt) {
    ConnectionParams p = params();
    p.password = QStringLiteral("senha≤");
    Connection other(p);
    try {
        other.open();
        ADD_FAILURE() << "connected";
    } catch (const DatabaseError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("A senha tem um caractere"))) << e.what();
        EXPECT_FALSE(e.text().contains(u"≤") || e.text().contains(u"U+2264")) << e.what();
    }
    EXPECT_FALSE(other.connected());
}

// NaN, infinity, 1e20 and the text of 70000 bytes are refused before the server sees them, so the
// error names the parameter. The 25 digits are bound as text and refused by the server, so there
// the test asks for no particular message, kind or field.
TEST_F(QueryTest, RefusesParametersTheServerWouldStoreAsOtherValues) {
    const QString longText(70000, u'a');
    const struct {
        const char* name;
        const char* column;
        std::function<void(Param&)> set;
        const char* says;
        bool bySelf; // refused before the server sees it
    } cases[] = {
        {"NaN", "N", [](Param& p) { p.setDouble(std::numeric_limits<double>::quiet_NaN()); }, "nan", true},
        {"infinity", "N", [](Param& p) { p.setDouble(std::numeric_limits<double>::infinity()); }, "inf",
         true},
        {"1e20", "N", [](Param& p) { p.setDouble(1e20); }, "1e+20", true},
        {"25 digits", "N", [](Param& p) { p.setText(QStringLiteral("1234567890123456789012345")); }, "",
         false},
        {"70 000 bytes", "TX", [&](Param& p) { p.setText(longText); }, "70000 bytes", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Query q(connection());
        q.setSql(QStringLiteral("INSERT INTO T_TIPOS (ID, %1) VALUES (1, :V)").arg(QLatin1String(c.column)));
        c.set(q.paramByName(u"V"));
        try {
            q.execSql();
            ADD_FAILURE() << "stored";
        } catch (const DatabaseError& e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(c.says))) << e.what();
            if (c.bySelf) {
                EXPECT_EQ(e.kind(), DatabaseError::Kind::InvalidValue);
                EXPECT_EQ(e.field(), QStringLiteral("V"));
            }
        }
        Query count(connection());
        count.setSql(QStringLiteral("SELECT COUNT(*) FROM T_TIPOS"));
        count.open();
        EXPECT_EQ(count.field(0).asInteger(), 0);
    }

    // Into a blob column a long text goes whole.
    zuvera::test::insertRow(connection(), QStringLiteral("T_TIPOS"), {{"ID", 2}});
    Query update(connection());
    update.setSql(QStringLiteral("UPDATE T_TIPOS SET MEMO = :V WHERE ID = 2"));
    update.paramByName(u"V").setText(longText);
    update.execSql();
    Query q(connection());
    q.setSql(QStringLiteral("SELECT MEMO FROM T_TIPOS WHERE ID = 2"));
    q.open();
    EXPECT_EQ(q.fieldByName(u"MEMO").asString(), longText);
}

// NUMERIC(15,2) is stored in 64 bits, which would take 16 integer digits:
// a dataset's field of the column knows the declared precision, so a value
// set into it (and so every row a provider saves) holds no more digits.
TEST_F(QueryTest, ANumericFieldTakesNoMoreDigitsThanItsColumnDeclares) {
    // V declares 15 digits, two of them decimals, which leaves 13 before the point. G declares 18
    // and serves as the wider column for comparison.
    connection().execute(QStringLiteral(
        "CREATE TABLE T_PRECISAO (ID INTEGER NOT NULL PRIMARY KEY, V NUMERIC(15,2), G NUMERIC(18,2))"));
    Query insert(connection());
    insert.setSql(QStringLiteral("INSERT INTO T_PRECISAO (ID, V, G) VALUES (2, :V, :V)"));
    // The largest amount V can hold: 13 nines before the point and two after, stored as
    // 999999999999999. The one parameter fills both V and G.
    insert.paramByName(u"V").setDouble(9999999999999.99);
    insert.execSql();

    Query q(connection());
    q.setSql(QStringLiteral("SELECT ID, V, G FROM T_PRECISAO"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(u"V").rawValue().toLongLong(), 999999999999999);
    const FieldDef& v = q.fieldByName(u"V").def();
    EXPECT_EQ(v.size, 15);
    EXPECT_EQ(q.fieldByName(u"G").size(), 18);
    // 1e13 is the first whole amount beyond the limit, as it needs 14 digits before the point.
    // 1e15 would still fit in 64 bits, so it is the declared precision that refuses it.
    for (const double valor : {1e15, -1e15, 1e13}) {
        SCOPED_TRACE(valor);
        try {
            value::toStored(valor, v);
            ADD_FAILURE() << "taken";
        } catch (const DatabaseError& e) {
            EXPECT_EQ(e.field(), QStringLiteral("V"));
        }
    }
    EXPECT_EQ(value::toStored(-9999999999999.99, v).toLongLong(), -999999999999999);
    // 1e15 is stored as 10^17, which has 18 digits, so G takes what V refused.
    EXPECT_NO_THROW(value::toStored(1e15, q.fieldByName(u"G").def()));
}

// The test below does not use the fixture, so its parameters come from here and not from params().
ConnectionParams embedded(const QString& path) {
    return zuvera::test::embeddedParams(path);
}

// Both threads create a table of the same name and insert their own ID. In a shared database the
// second CREATE TABLE would fail.
TEST(TestDatabases, KeepTwoTestsRunningAtOnceApart) {
    zuvera::test::TestDatabase first;
    zuvera::test::TestDatabase second;
    ASSERT_NE(first.path(), second.path());
    // The connection is local to the function, so each thread opens and closes its own.
    auto write = [](const QString& path, int id) {
        Connection c(embedded(path));
        c.execute(QStringLiteral("CREATE TABLE T_PROVA (ID INTEGER)"));
        zuvera::test::insertRow(c, QStringLiteral("T_PROVA"), {{"ID", id}});
    };
    std::thread a(write, first.path(), 1);
    std::thread b(write, second.path(), 2);
    // Both writers have finished, and their connections are gone, before the databases are read.
    a.join();
    b.join();
    for (const auto& [path, id] : {std::pair{first.path(), 1}, std::pair{second.path(), 2}}) {
        Connection c(embedded(path));
        Query q(c);
        // LIST joins the IDs of all rows into one text, so a row from the other thread would show
        // beside the expected number.
        q.setSql(QStringLiteral("SELECT LIST(ID) AS IDS FROM T_PROVA"));
        q.open();
        EXPECT_EQ(q.fieldByName(u"IDS").asString(), QString::number(id));
    }
}

} // namespace
} // namespace zuvera::dataset::test
