/*
 * Highlights the focused control by changing its palette and font, and undoes that when the focus
 * moves. QApplication::focusChanged drives apply, which first restores the previous control, then
 * asks wanted about the new one, saves its look and sets the highlight. Setters that call apply
 * redo this for the currently focused control, so a change shows at once. The destructor restores
 * too, so a highlighted control does not keep the colours of a destroyed object.
 */
#include "controls/focus_color.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeView>
#include <QWidget>

namespace zuvera::controls {

namespace {

TEvFocusControls kindOf(const QWidget* control) {
    if (qobject_cast<const QLineEdit*>(control))
        return fcEdit;
    if (qobject_cast<const QPlainTextEdit*>(control))
        return fcMemo;
    if (const auto* text = qobject_cast<const QTextEdit*>(control))
        return text->acceptRichText() ? fcRichEdit : fcMemo;
    if (qobject_cast<const QComboBox*>(control))
        return fcComboBox;
    if (qobject_cast<const QListView*>(control))
        return fcListBox;
    if (qobject_cast<const QTreeView*>(control))
        return fcTreeView;
    if (qobject_cast<const QTableView*>(control))
        return fcListView;
    // No kind bits: such a control can be highlighted only through its class name in
    // m_specialControls.
    return {};
}

} // namespace

TEvFocusColor::TEvFocusColor(QWidget* owner)
    : QObject(owner)
    , m_color(QToolTip::palette().color(QPalette::ToolTipBase))
    , m_font(owner ? owner->font() : QApplication::font()) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { apply(now); });
}

TEvFocusColor::~TEvFocusColor() {
    restore();
}

void TEvFocusColor::setChangeColor(bool on) {
    m_changeColor = on;
    apply(QApplication::focusWidget());
}

void TEvFocusColor::setChangeFont(bool on) {
    m_changeFont = on;
    apply(QApplication::focusWidget());
}

void TEvFocusColor::setColor(const QColor& color) {
    m_color = color;
    apply(QApplication::focusWidget());
}

void TEvFocusColor::setFont(const QFont& font) {
    m_font = font;
    apply(QApplication::focusWidget());
}

void TEvFocusColor::setSpecialControls(const QStringList& classNames) {
    m_specialControls = classNames;
    apply(QApplication::focusWidget());
}

void TEvFocusColor::apply(QWidget* active) {
    // Must come first: when the same control is applied again, the look saved below has to be its
    // own, not the highlight.
    restore();
    if (!active || !wanted(active))
        return;

    m_highlighted = active;
    // Read before setPalette and setFont, which set these attributes themselves.
    m_ownPalette = active->testAttribute(Qt::WA_SetPalette);
    m_ownFont = active->testAttribute(Qt::WA_SetFont);
    m_savedPalette = active->palette();
    m_savedFont = active->font();
    if (m_changeColor) {
        QPalette palette = active->palette();
        for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button})
            palette.setColor(role, m_color);
        active->setPalette(palette);
    }
    if (m_changeFont)
        active->setFont(m_font);
    active->update();
}

void TEvFocusColor::restore() {
    if (!m_highlighted)
        return;
    // A palette or font the control only inherited is inherited again.
    m_highlighted->setPalette(m_ownPalette ? m_savedPalette : QPalette());
    m_highlighted->setFont(m_ownFont ? m_savedFont : QFont());
    m_highlighted->update();
    m_highlighted = nullptr;
}

bool TEvFocusColor::wanted(QWidget* control) {
    if (!m_changeColor && !m_changeFont)
        return false;
    // The kind bits or the class name suffice. With the default flags, 0x1F, a tree view (0x20)
    // gives 0 and needs its class name listed.
    if (!(kindOf(control) & m_controls) &&
        !m_specialControls.contains(QString::fromLatin1(control->metaObject()->className())))
        return false;
    // A control without the property gives 0, which never matches because a skip tag of 0 turns
    // the test off.
    if (m_skipTag != 0 && control->property("Tag").toInt() == m_skipTag)
        return false;
    bool change = true;
    if (m_onChangeControl)
        m_onChangeControl(this, control, change);
    return change;
}

} // namespace zuvera::controls
