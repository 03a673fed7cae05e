/*
 * Drives the date edit and its calendar with key presses, mouse clicks and focus changes on a
 * shown dialog, then reads back the date, the masked text and the focus. Typed text is completed
 * or refused when the edit loses the focus, so the tests type and then move to the OK button. The
 * calendar opens from the edit on the edit's date, moves an active date of its own and writes it
 * back when a day is chosen. The last tests pass plain rectangles to calendarPosition and need no
 * window.
 */
#include "controls/date_calendar.h"
#include "controls/date_edit.h"
#include "platform/ui/dialog_recorder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

using namespace zuvera::controls;

namespace {

const QString kInvalidContent = QStringLiteral(
    "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior");

// A parameter form with one date edit and a button that takes the focus.
class DateEditForm : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        edit->setObjectName(QStringLiteral("DtIni"));
        edit->setShowButton(true);
        layout->addWidget(edit);
        layout->addWidget(ok);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // The edit must really hold the focus first, because the tests rely on the check that runs
        // when it is lost.
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }

    // If the typed text is refused the focus returns to the edit, so callers learn the outcome
    // from which of the two widgets has it afterwards.
    void typeAndLeave(const QString& typed) {
        QTest::keyClicks(edit, typed);
        ok->setFocus(Qt::TabFocusReason);
    }

    // Sets the date before pressing C, since the calendar takes its active date from the edit on
    // opening. The result is null if no calendar was created.
    TFrmDateEdCal* openCalendarOn(const QDate& date) {
        edit->setDateValue(date);
        QTest::keyClick(edit, Qt::Key_C);
        return edit->calendar();
    }

    // The two arrows lie side by side, so a click 3 pixels from the right edge steps forward and
    // one 3 pixels from the left edge steps back. The control is found by its object name, which
    // has to stay as it is.
    static void clickUpDown(TFrmDateEdCal* calendar, bool forward, Qt::KeyboardModifiers modifiers = {}) {
        auto* upDown = calendar->findChild<QWidget*>(QStringLiteral("UpDownMonth"));
        const QPoint at(forward ? upDown->width() - 3 : 3, upDown->height() / 2);
        QTest::mouseClick(upDown, Qt::LeftButton, modifiers, at);
    }

    static QTableWidget* grid(TFrmDateEdCal* calendar) {
        return calendar->findChild<QTableWidget*>(QStringLiteral("StrGrid"));
    }

    // Declared first because the edit and the button are created with it as their parent.
    QDialog form;
    TEvDateEdit* edit = new TEvDateEdit(&form);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &form);
};

TEST_F(DateEditForm, CompletesATypedDateOnLeaving) {
    // Day comes first: 5/3/25 is 5 March, and the missing zeros and the century are filled in.
    typeAndLeave(QStringLiteral("5/3/25"));
    EXPECT_EQ(edit->DateValue(), QDate(2025, 3, 5));
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/2025"));
    EXPECT_EQ(edit->DateText(), QStringLiteral("05/03/2025"));
}

TEST_F(DateEditForm, TakesAFullStopAsTheSeparatorAndAppliesOverCentury) {
    // With this setting the two-digit year 95 is read as 1995 and not as 2095.
    edit->setOverCentury(50);
    typeAndLeave(QStringLiteral("5.3.95"));
    EXPECT_EQ(edit->DateValue(), QDate(1995, 3, 5));
}

// Typed digits that cannot be a date, and the text the edit keeps.
const std::pair<const char*, const char*> kImpossibleDates[] = {
    {"31022024", "31/02/2024"}, {"31132024", "31/13/2024"}, {"30022024", "30/02/2024"},
    {"31042025", "31/04/2025"}, {"29022100", "29/02/2100"}, {"32012025", "32/01/2025"},
    {"00132025", "00/13/2025"},
};

// An impossible date is refused and never moved to a near one: 31/02/2024 does not become 29
// February or 2 March. The typed text stays for correction while DateValue is null. 29/02/2100
// belongs here because 2100, a century year not divisible by 400, has no leap day.
TEST_F(DateEditForm, RefusesEveryImpossibleDateWithTheInvalidContentMessageAndEscapeBringsBackThePrevious) {
    zuvera::ui::DialogRecorder dialogs;
    const QDate previous(2025, 3, 5);
    for (const auto& [typed, kept] : kImpossibleDates) {
        SCOPED_TRACE(typed);
        // The recorder lives through all rounds, so it is emptied for the check of exactly one
        // message to hold in each.
        dialogs.clear();
        edit->setDateValue(previous);
        // Leaving and entering again starts each round with 05/03/2025 as the content of the edit,
        // the text that Escape has to bring back.
        ok->setFocus(Qt::TabFocusReason);
        edit->setFocus(Qt::TabFocusReason);
        typeAndLeave(QString::fromLatin1(typed));

        ASSERT_EQ(dialogs.texts(), QStringList{kInvalidContent});
        EXPECT_EQ(dialogs.captions(), QStringList{QStringLiteral("Atenção")});
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_EQ(edit->text(), QString::fromLatin1(kept));
        EXPECT_TRUE(edit->DateValue().isNull());

        // Escape cancels the typing and goes no further: the form stays open.
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(edit->text(), QStringLiteral("05/03/2025"));
        ok->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(ok->hasFocus());
        EXPECT_EQ(edit->DateValue(), previous);
        // Still the one message of the refusal: leaving after Escape raises no second one.
        EXPECT_EQ(dialogs.texts().size(), 1);
    }
}

TEST_F(DateEditForm, CompletesOnlyThePartsLeftOutWithAssumeDefault) {
    zuvera::ui::DialogRecorder dialogs;
    // 1503 fills day 15 and month 03 of the mask, and the year left out becomes the current one.
    // No message appears, as a missing part is not an impossible one.
    typeAndLeave(QStringLiteral("1503"));
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_EQ(edit->DateValue(), QDate(QDate::currentDate().year(), 3, 15));
    EXPECT_TRUE(dialogs.entries().isEmpty());
}

TEST_F(DateEditForm, RefusesAnImpossibleDateWithoutAssumeDefault) {
    int errors = 0;
    edit->setAssumeDefault(false);
    // Here the refusal reaches this handler, once for the attempt to leave.
    edit->setOnDateError([&] { ++errors; });
    typeAndLeave(QStringLiteral("31022025"));
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("31/02/2025"));
    EXPECT_TRUE(edit->DateValue().isNull());

    // The refused text is fully selected, so typing replaces it without any deleting first.
    QTest::keyClicks(edit, QStringLiteral("28022025"));
    ok->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(ok->hasFocus());
    EXPECT_EQ(edit->DateValue(), QDate(2025, 2, 28));
}

TEST_F(DateEditForm, LeftBlankStaysEmptyAndReadsAsTheEmptyMask) {
    int errors = 0;
    edit->setAssumeDefault(false);
    edit->setOnDateError([&] { ++errors; });
    // Nothing typed, all zeros and a few zeros all count as blank, so the edit can be left without
    // an error even though AssumeDefault is off.
    for (const QString& typed : {QString(), QStringLiteral("00000000"), QStringLiteral("0/0/")}) {
        edit->setFocus(Qt::TabFocusReason);
        typeAndLeave(typed);
        EXPECT_TRUE(ok->hasFocus()) << typed.toStdString();
        EXPECT_TRUE(edit->DateValue().isNull()) << typed.toStdString();
        // The empty mask is blanks around two slashes; trimming takes the outer blanks away and
        // leaves "/  /". DateText gives zeros instead.
        EXPECT_EQ(edit->text().trimmed(), QStringLiteral("/  /")) << typed.toStdString();
        EXPECT_EQ(edit->DateText(), QStringLiteral("00/00/0000"));
    }
    EXPECT_EQ(errors, 0);
}

TEST_F(DateEditForm, WritingDateTextNormalisesItAndAnImpossibleOneEmptiesTheDate) {
    // A date written by code is completed at once, without any change of focus.
    edit->setDateText(QStringLiteral("5/3/25"));
    EXPECT_EQ(edit->DateValue(), QDate(2025, 3, 5));
    edit->setDateText(QStringLiteral("31/02/2025"));
    EXPECT_TRUE(edit->DateValue().isNull());
    EXPECT_EQ(edit->DateText(), QStringLiteral("00/00/0000"));
    EXPECT_EQ(edit->property("zuveraKind").toString(), QStringLiteral("dateedit"));
    // Read through Qt's property system, the text must be the same masked one.
    EXPECT_EQ(edit->property("text").toString().trimmed(), QStringLiteral("/  /"));
}

TEST_F(DateEditForm, CenturyAndBaseCharChangeTheMaskAndKeepTheDate) {
    edit->setDateValue(QDate(1995, 3, 5));
    edit->setCentury(false);
    EXPECT_EQ(edit->text(), QStringLiteral("05/03/95"));
    EXPECT_EQ(edit->DateValue(), QDate(1995, 3, 5)); // not read back as 2095
    edit->setDateValue(QDate());
    // The zeros of an empty date follow the mask, so the year has two digits once Century is off.
    EXPECT_EQ(edit->DateText(), QStringLiteral("00/00/00"));
    edit->setBaseChar(u'#');
    // The base character is only shown: displayText has it in the open places, while text returns
    // blanks there.
    EXPECT_EQ(edit->displayText(), QStringLiteral("##/##/##"));
    EXPECT_EQ(edit->text(), QStringLiteral("  /  /  "));
}

TEST_F(DateEditForm, EnterAndEscapeActOnTheFormsButtons) {
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &form, &QDialog::accept);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_FALSE(form.isVisible());

    // Accepting hid the dialog, so it is shown again before the second key.
    form.show();
    edit->setFocus(Qt::TabFocusReason);
    // With no typing to cancel, Escape goes through to the dialog and rejects it, unlike Escape
    // after a refused date.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

TEST_F(DateEditForm, TheLetterCClicksTheButtonOnlyWhileItIsEnabled) {
    int clicks = 0;
    edit->setOnBtnClick([&] { ++clicks; });
    edit->setEnabledBtn(false);
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_EQ(clicks, 0);
    edit->setEnabledBtn(true);
    edit->setShowButton(false); // a hidden button still answers the key
    QTest::keyClick(edit, Qt::Key_C, Qt::ShiftModifier);
    EXPECT_EQ(clicks, 1);
    // The handler takes the place of the calendar, so none was created.
    EXPECT_EQ(edit->calendar(), nullptr);
}

TEST_F(DateEditForm, TheCalendarOpensOnTheEditsDateOrToday) {
    TFrmDateEdCal* calendar = openCalendarOn(QDate(2025, 3, 5));
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->activeDate(), QDate(2025, 3, 5));
    EXPECT_EQ(calendar->findChild<QLabel*>(QStringLiteral("PanMonth"))->text(), QStringLiteral("Março/2025"));
    EXPECT_EQ(calendar->dateAt(0, 0), QDate(2025, 2, 23)); // the Sunday before 1 March
    QTest::keyClick(grid(calendar), Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());

    edit->setDateValue(QDate());
    // The pointer from the first opening is used again: closing only hides the calendar, and the
    // next opening moves the same one to today, as the edit is now empty.
    edit->ShowCalendar();
    EXPECT_EQ(calendar->activeDate(), QDate::currentDate());
}

TEST_F(DateEditForm, TheUpDownStepsMonthsYearsAndDecadesCuttingTheDay) {
    struct Step {
        bool forward;
        Qt::KeyboardModifiers modifiers;
        QDate from, to;
    };
    // A plain click moves one month, with Shift one year and with Control ten years. The day is
    // cut to the length of the month reached: 31 January 2024 goes to 29 February, and 29 February
    // 2024 plus a year to 28 February 2025. The last two steps cross the turn of the year.
    const Step steps[] = {
        {true, {}, QDate(2024, 1, 31), QDate(2024, 2, 29)},
        {true, Qt::ShiftModifier, QDate(2024, 1, 31), QDate(2025, 1, 31)},
        {true, Qt::ShiftModifier, QDate(2024, 2, 29), QDate(2025, 2, 28)},
        {true, Qt::ControlModifier, QDate(2024, 1, 31), QDate(2034, 1, 31)},
        {false, {}, QDate(2024, 3, 31), QDate(2024, 2, 29)},
        {false, {}, QDate(2024, 1, 15), QDate(2023, 12, 15)},
        {true, {}, QDate(2023, 12, 15), QDate(2024, 1, 15)},
    };
    for (const Step& step : steps) {
        TFrmDateEdCal* calendar = openCalendarOn(step.from);
        clickUpDown(calendar, step.forward, step.modifiers);
        EXPECT_EQ(calendar->activeDate(), step.to) << step.from.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(calendar->findChild<QLabel*>(QStringLiteral("PanMonth"))->text(), calendarCaption(step.to));
        // Closed in each round so that the next one opens it afresh on its own starting date.
        calendar->close();
    }
}

TEST_F(DateEditForm, TheGridMovesByDayIntoTheNextMonthAndEnterWritesTheDate) {
    TFrmDateEdCal* calendar = openCalendarOn(QDate(2024, 1, 31));
    QTest::keyClick(grid(calendar), Qt::Key_Right);
    EXPECT_EQ(calendar->activeDate(), QDate(2024, 2, 1));
    EXPECT_EQ(calendar->findChild<QLabel*>(QStringLiteral("PanMonth"))->text(),
              QStringLiteral("Fevereiro/2024"));
    // Down moves one row, which is seven days, from 1 to 8 February.
    QTest::keyClick(grid(calendar), Qt::Key_Down);
    EXPECT_EQ(calendar->activeDate(), QDate(2024, 2, 8));

    QTest::keyClick(grid(calendar), Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(edit->DateValue(), QDate(2024, 2, 8));
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), QStringLiteral("08/02/2024"));
}

TEST_F(DateEditForm, ClickingADayOfAnotherMonthShowsThatMonthAndDoubleClickChoosesIt) {
    TFrmDateEdCal* calendar = openCalendarOn(QDate(2025, 3, 5));
    QTableWidget* cells = grid(calendar);
    // The position is taken before the click, which changes the month shown.
    const QRect first = cells->visualItemRect(cells->item(0, 0)); // 23 February
    QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(calendar->activeDate(), QDate(2025, 2, 23));
    EXPECT_EQ(calendar->findChild<QLabel*>(QStringLiteral("PanMonth"))->text(),
              QStringLiteral("Fevereiro/2025"));
    EXPECT_EQ(edit->DateValue(), QDate(2025, 3, 5)); // nothing written yet

    // Chooses the day that the first click made active, 23 February, and only now does the edit
    // change.
    QTest::mouseDClick(cells->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(edit->DateValue(), QDate(2025, 2, 23));
}

TEST_F(DateEditForm, TheCloseButtonLeavesTheDateUnchanged) {
    TFrmDateEdCal* calendar = openCalendarOn(QDate(2025, 3, 5));
    // Moves the calendar to another month first, so an unwanted write on closing would show in the
    // edit.
    clickUpDown(calendar, true);
    QTest::mouseClick(calendar->findChild<QToolButton*>(QStringLiteral("BtnClose")), Qt::LeftButton);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(edit->DateValue(), QDate(2025, 3, 5));
}

TEST_F(DateEditForm, TheCalendarStaysInsideTheScreenNearItsEdges) {
    const QRect screen = form.screen()->availableGeometry();
    // Five pixels from the bottom right corner there is no room for the calendar below the edit,
    // so it has to open above it.
    form.move(screen.right() - form.width() - 5, screen.bottom() - form.height() - 5);
    TFrmDateEdCal* calendar = openCalendarOn(QDate(2025, 3, 5));
    const QRect placed = calendar->frameGeometry();
    const QRect editRect(edit->mapToGlobal(QPoint(0, 0)), edit->size());
    EXPECT_TRUE(screen.contains(placed)) << placed.x() << ',' << placed.y();
    EXPECT_LE(placed.bottom(), editRect.top());
}

struct PlacementCase {
    QRect edit;
    QPoint expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << "edit at " << c.edit.x() << ',' << c.edit.y();
}

class CalendarPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(CalendarPlacement, FollowsTheEditInsideTheScreen) {
    const QRect screen(0, 0, 800, 600);
    EXPECT_EQ(calendarPosition(GetParam().edit, QSize(200, 150), screen), GetParam().expected);
}

// For the edit at 100,100 x is 100 - 2 = 98 and y is 100 + 22 - 3 = 119. At x 650 the calendar
// would end at 648 + 200 = 848, past 800, so its right side follows the edit's: 650 + 120 - 200 -
// 2 = 568. At y 440 it would end at 459 + 150 = 609, past 600, so it goes above: 440 - 150 - 2 =
// 288. For the edit at 0,0 the x of -2 is raised to 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CalendarPlacement,
    testing::Values(PlacementCase{QRect(100, 100, 120, 22), QPoint(98, 119)},  // below, left-aligned
                    PlacementCase{QRect(650, 100, 120, 22), QPoint(568, 119)}, // right edges aligned
                    PlacementCase{QRect(100, 440, 120, 22),
                                  QPoint(98, 288)}, // above: below would pass the bottom
                    PlacementCase{QRect(650, 570, 120, 22), QPoint(568, 418)}, // bottom-right corner
                    PlacementCase{QRect(0, 0, 120, 22), QPoint(0, 19)},        // never left of the screen
                    PlacementCase{QRect(700, 100, 40, 22), QPoint(538, 119)}));

TEST(CalendarPlacement, UsesTheEditsOwnScreen) {
    // This screen runs from x 1920 to 3200, so the limits must come from its own rectangle and not
    // from zero. The edit at 2000 fits and gives 1998; at 3050 the calendar would reach 3248, so
    // it moves to 3050 + 120 - 200 - 2 = 2968.
    const QRect second(1920, 0, 1280, 1024);
    EXPECT_EQ(calendarPosition(QRect(2000, 100, 120, 22), QSize(200, 150), second), QPoint(1998, 119));
    EXPECT_EQ(calendarPosition(QRect(3050, 100, 120, 22), QSize(200, 150), second), QPoint(2968, 119));
}

} // namespace
