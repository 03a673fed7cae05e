/*
 * Checks how a form switches between browsing, set by BloqueiaCampos, and editing, set by
 * LiberaCampos. The tests fill a bare form with named widgets, call one or both functions on it
 * and read back enabled flags, base colours and contents. A widget's class, its object name and
 * its Tag or zuveraKind property decide what happens to it. Widgets and palettes need a running
 * QApplication, which has to exist before these tests start.
 */
#include "platform/ui/form_modes.h"
#include "platform/ui/tcolor.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

using zuvera::ui::BloqueiaCampos;
using zuvera::ui::fromTColor;
using zuvera::ui::LiberaCampos;

namespace {

// The base colours expected of disabled edits and of grids in their normal look. The conversion
// test below reaches the same two from integers.
const QColor kLightGrey(0xE8, 0xE8, 0xE8);
const QColor kGridColour(0xEF, 0xEF, 0xE6);

QColor base(const QWidget* widget) {
    return widget->palette().color(QPalette::Base);
}
QColor windowColour() {
    return QApplication::palette().color(QPalette::Base);
}
QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

// The form is the widget's parent and deletes it, so tests keep plain pointers. The form must
// already have a layout.
template <typename W> W* add(QWidget& form, const char* name, int tag = 0) {
    auto* widget = new W(&form);
    widget->setObjectName(QString::fromLatin1(name));
    // Tag 0 leaves the property unset, so the functions also meet widgets that have no Tag at all.
    if (tag)
        widget->setProperty("Tag", tag);
    form.layout()->addWidget(widget);
    return widget;
}

class FormModes : public ::testing::Test {
protected:
    // A plain QWidget has no layout, and add() uses form.layout() without a test for null. The
    // form owns the layout created here.
    FormModes() { new QVBoxLayout(&form); }
    // The search goes through all levels below the form and gives null when neither name nor class
    // fits; the callers use the result directly.
    template <typename W> W* find(const char* name) const {
        return form.findChild<W*>(QString::fromLatin1(name));
    }

    QWidget form;
};

} // namespace

// Red sits in the lowest byte: 15134703 is 0xE6EFEF, which gives red EF, green EF and blue E6. The
// grey reads the same in both directions, so the other two values are the ones that would show
// swapped channels.
TEST(TColor, ConvertsBlueGreenRedIntegers) {
    EXPECT_EQ(fromTColor(15263976).name(), QStringLiteral("#e8e8e8"));
    EXPECT_EQ(fromTColor(15134703).name(), QStringLiteral("#efefe6"));
    EXPECT_EQ(fromTColor(0x0000FF).name(), QStringLiteral("#ff0000"));
}

// Tag 2 makes a grid follow the edit fields. Without a tag it works the other way round, as
// GridLista does in the next test.
TEST_F(FormModes, AnOkButtonAndAGridOfTag2AreOffWhileBrowsingAndOnWhileEditing) {
    auto* grid = add<QTableView>(form, "GridItens", 2);
    auto* ok = add<QPushButton>(form, "BtnOk");

    BloqueiaCampos(&form);
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_EQ(base(grid), buttonFace());
    EXPECT_FALSE(ok->isEnabled());

    LiberaCampos(&form);
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_EQ(base(grid), kGridColour);
    EXPECT_TRUE(ok->isEnabled());
}

// Each control here is on in exactly one mode. Untagged plain buttons and grids are on while
// browsing, OK and Cancel buttons while editing, and tag 2 swaps a push button's mode. Button
// names are compared without regard to case, so BTNCANCEL counts as Cancel. The untagged tool
// button is on while editing, the one with tag 99 while browsing.
TEST_F(FormModes, TagsDecideButtonsAndGridsInBothModes) {
    struct Case {
        const char* name;
        bool enabledBrowsing;
        bool enabledEditing;
    };
    add<QToolButton>(form, "SpeedNavegar", 99);
    add<QToolButton>(form, "SpeedGravar");
    add<QPushButton>(form, "BTNCANCEL");
    add<QPushButton>(form, "btnOk2", 2); // not OK nor Cancel: inverted plain button
    add<QPushButton>(form, "BtnCancel", 2);
    add<QPushButton>(form, "BtnNovo");
    add<QTableView>(form, "GridLista");
    add<QTableView>(form, "GridTroca", 55);
    const Case cases[] = {
        {"SpeedNavegar", true, false}, {"SpeedGravar", false, true}, {"BTNCANCEL", false, true},
        {"btnOk2", false, true},       {"BtnCancel", true, false},   {"BtnNovo", true, false},
        {"GridLista", true, false},    {"GridTroca", true, false},
    };

    BloqueiaCampos(&form);
    for (const Case& c : cases)
        EXPECT_EQ(find<QWidget>(c.name)->isEnabled(), c.enabledBrowsing) << c.name << " browsing";
    EXPECT_EQ(base(find<QWidget>("GridLista")), kGridColour);
    // Tag 55 swaps a grid's colours but not its enabled state: GridTroca is enabled here and yet
    // has the button colour.
    EXPECT_EQ(base(find<QWidget>("GridTroca")), buttonFace());

    LiberaCampos(&form);
    for (const Case& c : cases)
        EXPECT_EQ(find<QWidget>(c.name)->isEnabled(), c.enabledEditing) << c.name << " editing";
    EXPECT_EQ(base(find<QWidget>("GridLista")), buttonFace());
    EXPECT_EQ(base(find<QWidget>("GridTroca")), kGridColour);
}

TEST_F(FormModes, EditsAreClearedAndDataAwareEditsKeepTheirText) {
    auto* edit = add<QLineEdit>(form, "EdtNome");
    auto* memo = add<QPlainTextEdit>(form, "MemoObs");
    auto* dbEdit = add<QLineEdit>(form, "DBEdtCodigo");
    dbEdit->setProperty("zuveraKind", QStringLiteral("dbedit"));
    auto* combo = add<QComboBox>(form, "CbTipo");
    combo->addItems({QStringLiteral("A"), QStringLiteral("B")});
    // The combo starts with a selection and the edits with text, so that the checks for emptiness
    // below prove a reset.
    combo->setCurrentIndex(1);
    auto* check = add<QCheckBox>(form, "ChkAtivo");
    edit->setText(QStringLiteral("x"));
    memo->setPlainText(QStringLiteral("y"));
    dbEdit->setText(QStringLiteral("42"));

    BloqueiaCampos(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, memo, dbEdit, combo, check})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(base(edit), kLightGrey);
    EXPECT_EQ(base(dbEdit), kLightGrey);
    EXPECT_EQ(base(combo), kLightGrey);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    EXPECT_EQ(dbEdit->text(), QStringLiteral("42"));
    EXPECT_EQ(combo->currentIndex(), -1);

    // Setting values from code works on disabled widgets too. LiberaCampos then clears the plain
    // edit again but keeps the combo's choice, which BloqueiaCampos had reset to -1.
    edit->setText(QStringLiteral("x"));
    combo->setCurrentIndex(0);
    LiberaCampos(&form);
    for (QWidget* w : std::initializer_list<QWidget*>{edit, memo, dbEdit, combo, check})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_EQ(base(edit), windowColour());
    EXPECT_EQ(base(dbEdit), windowColour());
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(FormModes, ControlsInsideContainersAreReached) {
    auto* group = add<QWidget>(form, "Painel");
    auto* inner = new QLineEdit(group);
    BloqueiaCampos(&form);
    EXPECT_FALSE(inner->isEnabled());
    // Qt reports a child as disabled when its parent is. The container must therefore stay
    // enabled, or the check on the inner edit would prove nothing about the edit itself.
    EXPECT_TRUE(group->isEnabled());
}
