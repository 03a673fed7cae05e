/*
 * Checks how TdmSTN confirms and writes back its parameter datasets, against a temporary database.
 * Each test changes a client dataset, applies the updates and then counts rows with plain SQL on
 * the same connection, so it sees what reached the table and not what the dataset holds in memory.
 * Messages go to a dialog recorder.
 */
#include "fiscal/dm_stn.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using zuvera::dataset::Connection;
using zuvera::dataset::DataSetState;
using zuvera::fiscal::TdmSTN;

namespace {

class DmStnParametros : public ::testing::Test {
protected:
    int conta(const char* sql) {
        zuvera::dataset::Query q(conexao);
        q.setSql(QString::fromLatin1(sql));
        q.open();
        return q.field(0).asInteger();
    }

    zuvera::test::TestDatabase db{QStringLiteral("MUVO2025.FDB")};
    Connection conexao{zuvera::test::embeddedParams(db.path())};
    zuvera::ui::DialogRecorder dialogs;
};

// A budget row without its required day is refused once, with the message,
// and stays in edit until it is completed; then it is written back.
TEST_F(DmStnParametros, RefusesABudgetRowWithoutItsDayOnceAndKeepsItInEdit) {
    TdmSTN stn(conexao);
    auto& orc = stn.cdsParamOrc();
    orc.append();
    orc.fieldByName(u"LEI").setValue(QStringLiteral("123/2024"));

    EXPECT_FALSE(stn.confirma(orc));
    EXPECT_EQ(orc.state(), DataSetState::Insert);
    // The recorder holds one entry here and still one at the end, so the successful confirmation
    // must not show a dialog of its own.
    EXPECT_EQ(dialogs.entries().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().contains(QStringLiteral("DIA")))
        << dialogs.texts().first().toStdString();

    orc.fieldByName(u"DIA").setValue(QStringLiteral("15"));
    ASSERT_TRUE(stn.confirma(orc));
    // Zero is the number of errors tolerated, and the result is the number that occurred.
    EXPECT_EQ(orc.applyUpdates(0), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMORC WHERE DIA = '15' AND LEI = '123/2024'"), 1);
    EXPECT_EQ(dialogs.entries().size(), 1);
}

// Education rows are found again by RD alone when they are changed.
TEST_F(DmStnParametros, WritesEducationRowsBackByTheirKey) {
    zuvera::test::insertRow(conexao, "PARAMEDU", {{"RD", 1}});
    zuvera::test::insertRow(conexao, "PARAMEDU", {{"RD", 2}});
    TdmSTN stn(conexao);
    auto& edu = stn.cdsParamEdu();
    ASSERT_EQ(edu.recordCount(), 2);
    ASSERT_TRUE(edu.locate(QStringLiteral("RD"), {2}));
    edu.deleteRecord();
    EXPECT_EQ(edu.applyUpdates(0), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMEDU"), 1);
    // The total alone would not tell which row went; this proves that RD 2 was the one deleted.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PARAMEDU WHERE RD = 1"), 1);
}

} // namespace
