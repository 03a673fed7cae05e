#pragma once

#include <functional>
#include <QColor>
#include <QFlags>
#include <QFont>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace zuvera::controls {

// Kinds of control that get the highlight: line edits (date edits included),
// plain-text edits, rich-text edits, combo boxes, list views, tree views and
// table views.
enum TEvFocusControl {
    fcEdit = 0x01,
    fcMemo = 0x02,
    fcComboBox = 0x04,
    fcListBox = 0x08,
    fcRichEdit = 0x10,
    fcTreeView = 0x20,
    fcListView = 0x40,
};
Q_DECLARE_FLAGS(TEvFocusControls, TEvFocusControl)
Q_DECLARE_OPERATORS_FOR_FLAGS(TEvFocusControls)

// Gives the control that has the focus a highlight colour and font, and
// gives them back when the focus leaves. One control is highlighted at a
// time in the whole application.
class TEvFocusColor : public QObject {
    Q_OBJECT

public:
    // The highlight font starts as a copy of the owner's font.
    explicit TEvFocusColor(QWidget* owner = nullptr);
    ~TEvFocusColor() override;

    bool ChangeColor() const { return m_changeColor; }
    void setChangeColor(bool on);
    bool ChangeFont() const { return m_changeFont; }
    void setChangeFont(bool on);
    QColor Color() const { return m_color; }
    void setColor(const QColor& color);
    TEvFocusControls Controls() const { return m_controls; }
    void setControls(TEvFocusControls controls) { m_controls = controls; }
    QFont Font() const { return m_font; }
    void setFont(const QFont& font);
    // Controls whose "Tag" property equals this non-zero value are left alone.
    int SkipTag() const { return m_skipTag; }
    void setSkipTag(int tag) { m_skipTag = tag; }
    // Further class names (as the meta-object gives them) that are highlighted.
    QStringList SpecialControls() const { return m_specialControls; }
    void setSpecialControls(const QStringList& classNames);
    // May clear `change` to leave a control alone.
    void setOnChangeControl(std::function<void(QObject* sender, QWidget* control, bool& change)> handler) {
        m_onChangeControl = std::move(handler);
    }

    // The highlighted control, or none.
    QWidget* highlighted() const { return m_highlighted; }

private:
    void apply(QWidget* active);
    void restore();
    bool wanted(QWidget* control);

    bool m_changeColor = true;
    bool m_changeFont = true;
    QColor m_color;
    TEvFocusControls m_controls = fcEdit | fcMemo | fcComboBox | fcListBox | fcRichEdit;
    QFont m_font;
    int m_skipTag = 0;
    QStringList m_specialControls;
    std::function<void(QObject*, QWidget*, bool&)> m_onChangeControl;

    QPointer<QWidget> m_highlighted;
    QPalette m_savedPalette;
    QFont m_savedFont;
    bool m_ownPalette = false;
    bool m_ownFont = false;
};

} // namespace zuvera::controls
