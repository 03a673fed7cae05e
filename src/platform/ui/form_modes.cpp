/*
 * Switches the controls of a form between browsing and editing. Both entry points run the same
 * recursive walk, which hands each child widget to setControl; that picks a rule by declared kind,
 * then by class, and its result tells the walk whether to look inside. Tags adjust the rules for
 * buttons and grids. Switching also changes contents: plain edits are emptied in both modes, so
 * values must be filled in after the switch.
 */
#include "platform/ui/form_modes.h"

#include "platform/ui/tcolor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace zuvera::ui {

namespace {

enum class Mode { Browse, Edit };

constexpr int kTagBrowseOnly = 99;
constexpr int kTagInverted = 2;
constexpr int kTagSwappedColours = 55;

const QColor kLightGrey = fromTColor(15263976);
const QColor kGridColour = fromTColor(15134703);

QColor windowColour() {
    return QApplication::palette().color(QPalette::Base);
}
QColor buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

int tagOf(const QWidget* widget) {
    return widget->property("Tag").toInt();
}

// Changes the Base role on a copy of the widget's palette, so its other colours stay as they were.
void setColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, colour);
    widget->setPalette(palette);
}

void clearText(QWidget* widget) {
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->clear();
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
        memo->clear();
    else if (auto* text = qobject_cast<QTextEdit*>(widget))
        text->clear();
}

void setTextControl(QWidget* widget, Mode mode, bool cleared) {
    widget->setEnabled(mode == Mode::Edit);
    setColour(widget, mode == Mode::Edit ? windowColour() : kLightGrey);
    if (cleared)
        clearText(widget);
}

void setGrid(QWidget* grid, Mode mode) {
    const int tag = tagOf(grid);
    // An inverted grid is usable while editing and takes the grid colour then, the button colour
    // while browsing.
    if (tag == kTagInverted) {
        grid->setEnabled(mode == Mode::Edit);
        setColour(grid, mode == Mode::Edit ? kGridColour : buttonFace());
        return;
    }
    // The colour swap does not affect access: a grid tagged 55 is still enabled while browsing,
    // but has the button colour then and the grid colour while editing.
    const bool swapped = tag == kTagSwappedColours;
    grid->setEnabled(mode == Mode::Browse);
    if (mode == Mode::Browse)
        setColour(grid, swapped ? buttonFace() : kGridColour);
    else
        setColour(grid, swapped ? kGridColour : buttonFace());
}

bool isOkOrCancel(const QWidget* button) {
    const QString name = button->objectName().toUpper();
    return name == QLatin1String("BTNOK") || name == QLatin1String("BTNCANCEL");
}

// Sets one control; false when the widget is no control but a container.
bool setControl(QWidget* widget, Mode mode) {
    const bool browse = mode == Mode::Browse;
    const QString kind = widget->property("zuveraKind").toString();
    // Declared kinds must be tested before classes. A data-aware edit that is also a QLineEdit
    // would otherwise reach the plain edit rule below and lose the text of its record.
    if (kind == QLatin1String("dbedit") || kind == QLatin1String("dbmemo") ||
        kind == QLatin1String("dbdateedit")) {
        setTextControl(widget, mode, false);
        return true;
    }
    // These are enabled or disabled and nothing more: their colour and value are kept.
    if (kind == QLatin1String("dbradiogroup") || kind == QLatin1String("dateedit") ||
        qobject_cast<QCheckBox*>(widget)) {
        widget->setEnabled(!browse);
        return true;
    }
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QPlainTextEdit*>(widget) ||
        qobject_cast<QTextEdit*>(widget)) {
        setTextControl(widget, mode, true);
        return true;
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setEnabled(!browse);
        setColour(combo, browse ? kLightGrey : windowColour());
        // Browsing leaves the combo box with no selection; entering edit mode keeps the current
        // one.
        if (browse)
            combo->setCurrentIndex(-1);
        return true;
    }
    if (qobject_cast<QToolButton*>(widget)) {
        // Equality of the two flags covers both kinds of button. With tag 99 the button is enabled
        // while browsing; with tag 0 it is enabled while editing.
        widget->setEnabled((tagOf(widget) == kTagBrowseOnly) == browse);
        return true;
    }
    if (qobject_cast<QPushButton*>(widget)) {
        const bool inverted = tagOf(widget) == kTagInverted;
        // OK and Cancel work while editing; other buttons while browsing.
        const bool enabledWhileBrowsing = isOkOrCancel(widget) ? inverted : !inverted;
        // A button named btnOk with tag 0 gives false here, so it is enabled when browse is false
        // too. With tag 2 the same button works while browsing instead.
        widget->setEnabled(enabledWhileBrowsing == browse);
        return true;
    }
    if (qobject_cast<QAbstractItemView*>(widget)) {
        setGrid(widget, mode);
        return true;
    }
    return false;
}

void walk(QObject* parent, Mode mode) {
    for (QObject* child : parent->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // This test comes before setControl, so neither the window nor its contents are changed.
        if (widget && widget->isWindow())
            continue; // dialogs owned by the form are forms of their own
        // Children that are not widgets are searched as well, while a control that was set ends
        // the descent on its branch.
        if (!widget || !setControl(widget, mode))
            walk(child, mode);
    }
}

} // namespace

// The form itself is never set, just what lies below it. It must not be null, as its children are
// read at once.
void BloqueiaCampos(QObject* form) {
    walk(form, Mode::Browse);
}

void LiberaCampos(QObject* form) {
    walk(form, Mode::Edit);
}

} // namespace zuvera::ui
