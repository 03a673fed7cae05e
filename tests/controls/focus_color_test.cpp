/*
 * Checks how TEvFocusColor recolours the control that has the keyboard focus and puts its own look
 * back when the focus leaves. The fixture shows one form with edits, a check box and a button, and
 * records the plain look of an edit before a test starts. The tests then move the focus for real
 * and read back palettes, fonts and highlighted().
 */
#include "controls/date_edit.h"
#include "controls/focus_color.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

using namespace zuvera::controls;

namespace {

const QColor kMoneyGreen(0xC0, 0xDC, 0xC0);

class FocusColorForm : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{name, tagged, date, check, button})
            layout->addWidget(w);
        tagged->setProperty("Tag", 7);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // The focus rests on the button while the plain palette and font of name are read. With
        // name focused, the highlight itself could be recorded as the plain look.
        button->setFocus();
        plainBase = name->palette().color(QPalette::Base);
        plainFont = name->font();
        focus.setColor(kMoneyGreen);
        QFont bold = form.font();
        bold.setBold(true);
        focus.setFont(bold);
    }

    static bool highlightedBase(const QWidget* w) {
        return w->palette().color(QPalette::Base) == kMoneyGreen;
    }

    // form comes first because the initialisers below take its address. It owns the child widgets
    // through their parent pointer, and focus, declared later, is destroyed before it.
    QWidget form;
    QLineEdit* name = new QLineEdit(&form);
    QLineEdit* tagged = new QLineEdit(&form);
    TEvDateEdit* date = new TEvDateEdit(&form);
    QCheckBox* check = new QCheckBox(QStringLiteral("Ativo"), &form);
    QPushButton* button = new QPushButton(QStringLiteral("OK"), &form);
    TEvFocusColor focus{&form};
    QColor plainBase;
    QFont plainFont;
};

TEST_F(FocusColorForm, HighlightsTheFocusedEditAndRestoresItWhenTheFocusMovesToAButton) {
    name->setFocus();
    EXPECT_TRUE(highlightedBase(name));
    EXPECT_TRUE(name->font().bold());
    EXPECT_EQ(focus.highlighted(), name);

    button->setFocus();
    EXPECT_EQ(name->palette().color(QPalette::Base), plainBase);
    EXPECT_EQ(name->font(), plainFont);
    // The right colour alone is not enough: with WA_SetPalette still set, the edit would keep a
    // palette of its own instead of following its parent.
    EXPECT_FALSE(name->testAttribute(Qt::WA_SetPalette));
    EXPECT_FALSE(button->font().bold());
    EXPECT_EQ(focus.highlighted(), nullptr);

    date->setFocus(); // a date edit is an edit
    EXPECT_TRUE(highlightedBase(date));
}

TEST_F(FocusColorForm, SkipTagLeavesControlsWithThatTagAlone) {
    focus.setSkipTag(7);
    tagged->setFocus();
    EXPECT_FALSE(highlightedBase(tagged));
    focus.setSkipTag(0);
    // tagged already has the focus, and setFocus() on the focused widget causes no focus change,
    // so the focus goes through name first.
    name->setFocus();
    tagged->setFocus();
    EXPECT_TRUE(highlightedBase(tagged));
}

TEST_F(FocusColorForm, SpecialControlsAreHighlightedWhateverTheirKind) {
    check->setFocus();
    EXPECT_EQ(focus.highlighted(), nullptr);
    focus.setSpecialControls({QStringLiteral("QCheckBox")}); // applies at once
    EXPECT_EQ(focus.highlighted(), check);
    // A check box takes the colour in its Button role, not in Base as the edits do.
    EXPECT_EQ(check->palette().color(QPalette::Button), kMoneyGreen);
}

TEST_F(FocusColorForm, TheHandlerMayVetoAndKindsCanBeLeftOut) {
    focus.setOnChangeControl([&](QObject* sender, QWidget* control, bool& change) {
        EXPECT_EQ(sender, &focus);
        change = control != name;
    });
    name->setFocus();
    EXPECT_FALSE(highlightedBase(name));
    tagged->setFocus();
    EXPECT_TRUE(highlightedBase(tagged));

    // With fcMemo as the sole kind, line edits are left out. The step through name gives tagged a
    // new focus change to react to.
    focus.setControls(fcMemo);
    name->setFocus();
    tagged->setFocus();
    EXPECT_FALSE(highlightedBase(tagged));
}

TEST_F(FocusColorForm, AColourTheControlSetItselfComesBack) {
    QPalette own = name->palette();
    own.setColor(QPalette::Base, Qt::yellow);
    name->setPalette(own);
    name->setFocus();
    ASSERT_TRUE(highlightedBase(name));
    // The colour goes yellow, green, cyan and back to yellow, so changing it during a highlight
    // must not overwrite the saved palette.
    focus.setColor(Qt::cyan); // applies at once
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(Qt::cyan));
    button->setFocus();
    EXPECT_EQ(name->palette().color(QPalette::Base), QColor(Qt::yellow));
}

} // namespace
