/*
 * Checks the two ways a control is bound to a DataSet: DataSetModel presents the rows as a Qt
 * table, and FieldLink ties one control to one field. Both follow the dataset's own changes, so
 * the tests alter the dataset directly and read the result through the binding, or write through
 * the binding and read the dataset.
 */
#include "platform/dataset/binding/dataset_model.h"
#include "platform/dataset/binding/field_link.h"
#include "platform/dataset/dataset.h"

#include <gtest/gtest.h>
#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace zuvera::dataset {
namespace {

class BindingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ds.createDataSet(
            {{"CODIGO", FieldType::Integer}, {"VALOR", FieldType::Decimal, 0, 2}, {"DATA", FieldType::Date}});
        // Gives the rows (3; 1.25), (2; 2.50) and (1; 3.75) with DATA null. CODIGO falls while
        // VALOR rises, so ordering by CODIGO later puts another row first.
        for (int i = 1; i <= 3; ++i) {
            ds.append();
            ds.fieldByName(u"CODIGO").setValue(4 - i);
            ds.fieldByName(u"VALOR").setValue(i * 1.25);
            ds.post();
        }
    }
    DataSet ds;
};

TEST_F(BindingTest, TableModelFollowsTheDatasetUnderTheModelTester) {
    DataSetModel model(&ds);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("VALOR"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("2,5"));
    // The display role gives text with a decimal comma, the edit role the number itself.
    EXPECT_EQ(model.data(model.index(1, 1), Qt::EditRole).toDouble(), 2.5);

    EXPECT_TRUE(model.setData(model.index(0, 1), 9.99));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("9,99"));
    EXPECT_FALSE(model.setData(model.index(0, 0), QStringLiteral("não é número")));
    // A refused value must not leave the row in edit.
    EXPECT_EQ(ds.state(), DataSetState::Browse);

    ds.setIndexFieldNames(QStringLiteral("CODIGO"));
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QStringLiteral("1"));
    ds.append();
    ds.fieldByName(u"CODIGO").setValue(0);
    ds.post();
    EXPECT_EQ(model.rowCount(), 4);
    ds.close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(BindingTest, FieldLinkShowsTheCurrentValueAndWritesTheControlsValueOnPost) {
    FieldLink link;
    QSignalSpy changed(&link, &FieldLink::dataChanged);
    QSignalSpy editing(&link, &FieldLink::editingChanged);
    link.setDataSet(&ds);
    link.setFieldName(QStringLiteral("DATA"));
    ASSERT_NE(link.field(), nullptr);
    // Attaching the dataset and the field may already have signalled; only the move below should
    // count.
    changed.clear();

    ds.first();
    EXPECT_GE(changed.count(), 1); // record moved

    const QDate typed(2024, 5, 17);
    // The link asks for the control's value through updateData at post, because modified() told it
    // that the control has changed.
    QObject::connect(&link, &FieldLink::updateData, [&] { link.field()->setValue(typed); });
    ASSERT_TRUE(link.edit());
    EXPECT_EQ(editing.count(), 1);
    link.modified();
    ds.post();
    // One signal on entering the edit and one on leaving it.
    EXPECT_EQ(editing.count(), 2);
    EXPECT_EQ(ds.fieldByName(u"DATA").asDate(), typed);

    ds.fieldByName(u"DATA").setReadOnly(false);
    ds.close();
    EXPECT_EQ(link.field(), nullptr);
    EXPECT_FALSE(link.edit());
}

} // namespace
} // namespace zuvera::dataset
