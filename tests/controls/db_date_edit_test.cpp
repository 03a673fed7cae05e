/*
 * Follows an entry in the bound date edit from the first key to the post. Typing puts the dataset
 * in Edit; leaving the edit or posting then converts the text, which ends as a stored date, as
 * null for a blank text, or as a refusal that keeps the focus and the typed text and aborts the
 * post. The fixture posts one record with a known date, and binding is a separate step, so a test
 * can look at the unbound edit or set options first. Refusals are seen through recorded dialogs,
 * an error handler and the exception thrown by the post.
 */
#include "controls/date_calendar.h"
#include "controls/db_date_edit.h"
#include "data/app_exception.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/dialog_recorder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

using namespace zuvera::controls;
using zuvera::dataset::DataSet;
using zuvera::dataset::DataSetState;
using zuvera::dataset::FieldType;

namespace {

// The date each test starts from; a refusal or a cancel has to leave exactly this in the field.
const QDate kStored(2025, 3, 5);
const QString kInvalidContent = QStringLiteral(
    "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior");

// A contract form: one record whose start date is bound to the edit.
class DBDateEditForm : public testing::Test {
protected:
    void SetUp() override {
        contracts.createDataSet({{"CODIGO", FieldType::Integer}, {"INICIOCONTRATO", FieldType::Date}});
        contracts.append();
        contracts.fieldByName(u"CODIGO").setValue(1);
        contracts.fieldByName(u"INICIOCONTRATO").setValue(kStored);
        contracts.post();

        auto* layout = new QVBoxLayout(&form);
        edit->setObjectName(QStringLiteral("EdtInicioContrato"));
        edit->setShowButton(true);
        layout->addWidget(edit);
        // Gives the focus somewhere to go: moving it here is how the tests leave the edit.
        layout->addWidget(ok);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Enters the edit as Tab does, which selects the whole text, so that the keys typed next
    // replace it. A failed ASSERT in here ends this helper, not the test that called it.
    void bind() {
        edit->setDataSource(&contracts);
        edit->setDataField(QStringLiteral("INICIOCONTRATO"));
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // Reads the field of the current record, so during an edit it shows what the edit has written
    // so far, before any post.
    QVariant stored() const { return contracts.fieldByName(u"INICIOCONTRATO").value(); }

    // Outlives the form and the edit bound to it, since members are destroyed in reverse order.
    DataSet contracts;
    QWidget form;
    TEvDBDateEdit* edit = new TEvDBDateEdit(&form);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &form);
};

TEST_F(DBDateEditForm, WithoutAFieldTheButtonIsDisabledAndTheTextEmpty) {
    EXPECT_FALSE(edit->button()->isEnabled());
    // The empty places of the mask are spaces; trimming takes the outer ones away and leaves the
    // two separators.
    EXPECT_EQ(edit->text().trimmed(), QStringLiteral("/  /"));
    EXPECT_EQ(edit->property("zuveraKind").toString(), QStringLiteral("dbdateedit"));

    bind();
    EXPECT_TRUE(edit->button()->isEnabled());
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/2025"));
}

TEST_F(DBDateEditForm, IsReadOnlyWhileBrowsingAndTypingStartsEditing) {
    bind();
    ASSERT_EQ(contracts.state(), DataSetState::Browse);
    EXPECT_TRUE(edit->isReadOnly());
    // The edit is read-only at this point, yet the first key must both start the editing and count
    // as input: all eight digits arrive.
    QTest::keyClicks(edit, QStringLiteral("01042025"));
    EXPECT_EQ(contracts.state(), DataSetState::Edit);
    EXPECT_FALSE(edit->isReadOnly());
    EXPECT_EQ(edit->text(), QStringLiteral("01/04/2025"));

    ok->setFocus(Qt::TabFocusReason);
    // Leaving the edit is enough to write the field; the post below has to keep that value.
    EXPECT_EQ(stored().toDate(), QDate(2025, 4, 1));
    contracts.post();
    EXPECT_EQ(stored().toDate(), QDate(2025, 4, 1));
}

TEST_F(DBDateEditForm, ABlankTextStoresNull) {
    bind();
    QTest::keyClick(edit, Qt::Key_Delete); // all text is selected on entering
    ASSERT_EQ(contracts.state(), DataSetState::Edit);
    // A blank text is accepted on leaving, without the refusal an impossible date gets.
    ok->setFocus(Qt::TabFocusReason);
    contracts.post();
    EXPECT_TRUE(contracts.fieldByName(u"INICIOCONTRATO").isNull());
    EXPECT_EQ(edit->text().trimmed(), QStringLiteral("/  /"));
}

TEST_F(DBDateEditForm, EscapeBringsBackTheStoredDate) {
    bind();
    QTest::keyClicks(edit, QStringLiteral("01012020"));
    ASSERT_EQ(edit->text(), QStringLiteral("01/01/2020"));
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/2025"));
    // The restored text is selected again, so a new date can be typed straight over it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("05/03/2025"));
    // The cancelled typing must not come back when the record is posted.
    contracts.post();
    EXPECT_EQ(stored().toDate(), kStored);
}

TEST_F(DBDateEditForm, AnImpossibleDateIsRefusedWithTheInvalidContentMessageAndNothingIsStored) {
    // Each pair holds the keys pressed and the text the mask makes of them. In 00/13/2025 the day
    // is left out and could be filled in, but the typed month 13 cannot be a date.
    const std::pair<const char*, const char*> impossible[] = {{"31022024", "31/02/2024"},
                                                              {"31132024", "31/13/2024"},
                                                              {"31042025", "31/04/2025"},
                                                              {"29022023", "29/02/2023"},
                                                              {"00132025", "00/13/2025"}};
    zuvera::ui::DialogRecorder dialogs;
    bind();
    for (const auto& [typed, kept] : impossible) {
        SCOPED_TRACE(typed);
        // The counts below are per case: one message for leaving the edit, a second for the post.
        dialogs.clear();
        // From the second round on the focus is on the button, where the round before left it.
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(typed));
        ok->setFocus(Qt::TabFocusReason);
        // Compares the whole list, so a second message for the same attempt would fail as well.
        ASSERT_EQ(dialogs.texts(), QStringList{kInvalidContent});
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QString::fromLatin1(kept));
        EXPECT_EQ(stored().toDate(), kStored);

        // Posting does not store it either, and says so again.
        EXPECT_THROW(contracts.post(), zuvera::OperacaoAbortada);
        EXPECT_EQ(stored().toDate(), kStored);
        EXPECT_EQ(dialogs.texts().size(), 2);

        // Escape cancels the field's typing and goes no further.
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_EQ(edit->text(), QStringLiteral("05/03/2025"));
        // With the typing cancelled nothing holds the focus back any more, and the post below
        // succeeds, which leaves the dataset ready for the next round.
        ok->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(ok->hasFocus());
        contracts.post();
        EXPECT_EQ(stored().toDate(), kStored);
    }
}

TEST_F(DBDateEditForm, PostingAnImpossibleDateWithoutAssumeDefaultIsCancelledSilently) {
    int errors = 0;
    edit->setAssumeDefault(false);
    // Counts the refusals: the first comes from leaving the edit, the second from the post.
    edit->setOnDateError([&] { ++errors; });
    bind();
    QTest::keyClicks(edit, QStringLiteral("31022025"));
    ok->setFocus(Qt::TabFocusReason); // refused: the focus stays
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(errors, 1);

    EXPECT_THROW(contracts.post(), zuvera::OperacaoAbortada);
    EXPECT_EQ(errors, 2);
    // The aborted post leaves the record in Edit, so the user can correct the date without losing
    // the rest.
    EXPECT_EQ(contracts.state(), DataSetState::Edit);
    EXPECT_EQ(stored().toDate(), kStored);
    EXPECT_TRUE(edit->hasFocus());
    // The refused text stays and is selected; that is why the correction typed further down
    // replaces it whole.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("31/02/2025"));

    // Posting again without a correction is refused again, not saved.
    EXPECT_THROW(contracts.post(), zuvera::OperacaoAbortada);
    QTest::keyClicks(edit, QStringLiteral("27022025"));
    // The focus has not left the edit since the correction, so the post itself has to take the new
    // text over.
    contracts.post();
    EXPECT_EQ(stored().toDate(), QDate(2025, 2, 27));
}

TEST_F(DBDateEditForm, TheCalendarNeedsEditingOrAutoEdit) {
    bind();
    // The dataset is still browsing here, so with AutoEdit off nothing may start an edit, and the
    // key must not open the calendar.
    edit->setAutoEdit(false);
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_EQ(edit->calendar(), nullptr);

    edit->setAutoEdit(true);
    QTest::keyClick(edit, Qt::Key_C);
    TFrmDateEdCal* calendar = edit->calendar();
    ASSERT_NE(calendar, nullptr);
    EXPECT_EQ(calendar->activeDate(), kStored);
    EXPECT_EQ(contracts.state(), DataSetState::Browse); // opening changes nothing

    auto* grid = calendar->findChild<QTableWidget*>(QStringLiteral("StrGrid"));
    // One day to the right of 5 March is the 6th. Moving in the calendar is not yet a change;
    // choosing with Return puts the dataset in Edit and the date in the text.
    QTest::keyClick(grid, Qt::Key_Right);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(contracts.state(), DataSetState::Edit);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("06/03/2025"));
    contracts.post();
    EXPECT_EQ(stored().toDate(), QDate(2025, 3, 6));
}

TEST_F(DBDateEditForm, FollowsTheRecordAndAReadOnlyLinkNeverEdits) {
    contracts.append();
    contracts.fieldByName(u"CODIGO").setValue(2);
    contracts.post();
    bind();
    // Appending made the new record current before the edit was bound, so binding has to show that
    // record and not the first.
    EXPECT_EQ(edit->text().trimmed(), QStringLiteral("/  /")); // the new record has no date
    contracts.first();
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/2025"));

    // Read-only on the link wins over AutoEdit: the same typing that starts an edit in the other
    // tests must leave state and text alone.
    edit->setReadOnly(true);
    QTest::keyClicks(edit, QStringLiteral("01"));
    EXPECT_EQ(contracts.state(), DataSetState::Browse);
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/2025"));
}

} // namespace
