/*
 * Checks how TClientDataSet prepares the fields of a query: which column becomes the key, which
 * fields stay required, what a new row is filled with and what developer mode reports. The fixture
 * makes a table with one row and sets an entity provider that answers 3. Each test then calls
 * open(), which links connection, query, provider and client dataset, and reads the result from
 * the fields. The entity provider and developer mode are set outside the fixture, so TearDown
 * clears both to keep one test from affecting the next.
 */
#include "data/interposers.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace zuvera::data {
namespace {

using dataset::FieldType;
using dataset::ProviderFlag;

class InterposersTest : public ::testing::Test {
protected:
    void SetUp() override {
        connection = std::make_unique<TFDConnection>(
            dataset::ConnectionParams{db.path(), "SYSDBA", {}, "WIN1252", {}, 3});
        connection->execute(QStringLiteral("CREATE TABLE T_INTER (PK_AD_REQ INTEGER, PK_INTER INTEGER NOT "
                                           "NULL PRIMARY KEY, PK_ORIGEM INTEGER, "
                                           "NOME VARCHAR(20) NOT NULL, DB INTEGER NOT NULL)"));
        // The row's DB equals the entity set below, so a query filtered by entity finds exactly
        // this row.
        zuvera::test::insertRow(*connection, "T_INTER", {{"PK_INTER", 1}, {"NOME", "um"}, {"DB", 3}});
        setEntityProvider([] { return 3; });
    }
    void TearDown() override {
        setEntityProvider({});
        setDeveloperMode({});
    }

    void open(const QString& sql) {
        query = std::make_unique<TFDQuery>(*connection);
        query->setSql(sql);
        provider = std::make_unique<dataset::Provider>(*query);
        cds.setProvider(provider.get());
        // The name matters to the developer mode test, whose expected report quotes it.
        cds.setObjectName(QStringLiteral("cdsTeste"));
        cds.open();
    }

    // Members are destroyed in reverse order: the client dataset goes before its provider, the
    // provider before the query it was built on, and the connection before the database.
    zuvera::test::TestDatabase db;
    std::unique_ptr<TFDConnection> connection;
    std::unique_ptr<TFDQuery> query;
    std::unique_ptr<dataset::Provider> provider;
    TClientDataSet cds;
};

TEST_F(InterposersTest, TakesThePkColumnAfterPkAdReqAsTheKeyAndMakesKeyAndEntityOptional) {
    open(QStringLiteral("SELECT * FROM T_INTER"));
    // PK_AD_REQ comes first in the table, so taking the first PK_ column would give the wrong key.
    EXPECT_EQ(cds.LocalizaPK(), QStringLiteral("PK_INTER"));
    EXPECT_EQ(cds.LocalizaDB(), QStringLiteral("DB"));
    EXPECT_TRUE(cds.fieldByName(u"PK_INTER").providerFlags().testFlag(ProviderFlag::InKey));
    EXPECT_FALSE(cds.fieldByName(u"PK_AD_REQ").providerFlags().testFlag(ProviderFlag::InKey));
    // PK_INTER and DB are NOT NULL in the table, as NOME is, yet only NOME stays required: the
    // other two can be filled in without the user.
    EXPECT_FALSE(cds.fieldByName(u"PK_INTER").required());
    EXPECT_FALSE(cds.fieldByName(u"DB").required());
    EXPECT_TRUE(cds.fieldByName(u"NOME").required());
}

TEST_F(InterposersTest, KeepsTheKeyFlagsWhenTheDatasetIsReopened) {
    // Screens close and reopen their datasets; an update by key after that
    // must still find its row.
    open(QStringLiteral("SELECT * FROM T_INTER"));
    cds.close();
    cds.open();
    EXPECT_TRUE(cds.fieldByName(u"PK_INTER").providerFlags().testFlag(ProviderFlag::InKey));
    EXPECT_TRUE(cds.fieldByName(u"DB").providerFlags().testFlag(ProviderFlag::InKey));
    cds.edit();
    cds.fieldByName(u"NOME").setValue(QStringLiteral("dois"));
    cds.post();
    EXPECT_EQ(cds.applyUpdates(0), 0);
}

TEST_F(InterposersTest, FindsNoKeyWhenPkOrigemIsTheOnlyPkColumn) {
    open(QStringLiteral("SELECT PK_ORIGEM, NOME FROM T_INTER"));
    // An empty name means no key was found; the append below must then leave PK_ORIGEM null
    // instead of giving it a generated key.
    EXPECT_EQ(cds.LocalizaPK(), QString());
    cds.append();
    EXPECT_TRUE(cds.fieldByName(u"PK_ORIGEM").isNull());
}

TEST_F(InterposersTest, FillsTheEntityAndKeepsAHandlersKeyUnlessAnotherRowHasIt) {
    open(QStringLiteral("SELECT PK_INTER, NOME, DB FROM T_INTER"));
    // The handler gives -1 to every new row. The first append keeps it; by the second, the posted
    // row already holds -1, so another key must take its place.
    cds.onNewRecord = [](dataset::DataSet& ds) { ds.fieldByName(u"PK_INTER").setValue(-1); };
    cds.append();
    EXPECT_EQ(cds.fieldByName(u"PK_INTER").asInteger(), -1);
    EXPECT_EQ(cds.fieldByName(u"DB").asInteger(), 3);
    cds.fieldByName(u"NOME").setValue(QStringLiteral("dois"));
    cds.post();
    cds.append();
    // The exact value is left open: it only has to be negative and different from -1.
    const int second = cds.fieldByName(u"PK_INTER").asInteger();
    EXPECT_LT(second, 0);
    EXPECT_NE(second, -1);
    cds.fieldByName(u"NOME").setValue(QStringLiteral("três"));
    cds.post();

    EXPECT_EQ(cds.applyUpdates(0), 0);
    // A separate query counts what reached the database, not what the client dataset holds: the
    // row from SetUp plus the two appended ones, all with DB 3.
    dataset::Query check(*connection);
    check.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM T_INTER WHERE DB = 3"));
    check.open();
    EXPECT_EQ(check.fieldByName(u"N").asInteger(), 3);
}

TEST_F(InterposersTest, SetsTheDbParameterToTheEntity) {
    // Nothing here gives :DB a value, so finding the one row shows that opening set it to 3.
    open(QStringLiteral("SELECT NOME FROM T_INTER WHERE DB = :DB"));
    EXPECT_EQ(cds.recordCount(), 1);
}

TEST_F(InterposersTest, ReportsEmptyRequiredFieldsOnlyInDeveloperModeAndStillPosts) {
    ui::DialogRecorder dialogs;
    open(QStringLiteral("SELECT * FROM T_INTER"));
    cds.append();
    cds.fieldByName(u"NOME").setValue(QStringLiteral("x"));
    // Opening made the key optional, so it is made required again to get a failing post while
    // developer mode is off.
    cds.fieldByName(u"PK_INTER").setRequired(true);
    cds.fieldByName(u"PK_INTER").clear();
    EXPECT_THROW(cds.post(), dataset::DatabaseError); // the dataset's own required check
    EXPECT_TRUE(dialogs.texts().isEmpty());

    setDeveloperMode(developerModeFromArguments({"zuvera", "palavra", "design"}));
    ASSERT_TRUE(developerMode().design);
    // With the key optional again and DB already filled, NOME is the only required field left
    // empty, and the report must list it alone.
    cds.fieldByName(u"PK_INTER").setRequired(false);
    cds.fieldByName(u"NOME").setRequired(true);
    cds.fieldByName(u"NOME").clear();
    cds.fieldByName(u"NOME").setRequired(true);
    EXPECT_THROW(cds.post(), dataset::DatabaseError);
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("** ANALISE APENAS EM DESIGN        **\r"
                                                          "** CAMPOS REQUERIDOS SEM PREENCHER **\r"
                                                          "**cdsTeste**\r"
                                                          "NOME()\r")});
}

TEST_F(InterposersTest, KeepsKeysRequiredInDeveloperModeWithoutIgnorapk) {
    setDeveloperMode(developerModeFromArguments({"zuvera", "palavra", "design"}));
    open(QStringLiteral("SELECT * FROM T_INTER"));
    EXPECT_TRUE(cds.fieldByName(u"PK_INTER").required());
    cds.close();
    // The mode is changed while the dataset is closed because the required flags are settled on
    // opening; the same field is then optional after the reopen.
    setDeveloperMode(developerModeFromArguments({"zuvera", "palavra", "design", "ignorapk"}));
    cds.open();
    EXPECT_FALSE(cds.fieldByName(u"PK_INTER").required());
}

} // namespace
} // namespace zuvera::data
