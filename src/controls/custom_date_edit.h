#pragma once

#include "controls/date_text.h"

#include <functional>
#include <QDate>
#include <QIcon>
#include <QLineEdit>

class QToolButton;

namespace zuvera::controls {

class TFrmDateEdCal;

// What the plain and the data-aware date edits share: the mask, the calendar
// button, the keys, the refusal of an impossible date and the painting of the
// text while the edit is not focused.
class TEvCustomDateEdit : public QLineEdit {
    Q_OBJECT
    // Callers test an empty edit by its trimmed masked text "/  /".
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    ~TEvCustomDateEdit() override;

    bool AssumeDefault() const { return m_assumeDefault; }
    void setAssumeDefault(bool on) { m_assumeDefault = on; }
    bool AutoHideCalendar() const { return m_autoHideCalendar; }
    void setAutoHideCalendar(bool on);
    QChar BaseChar() const { return m_baseChar; }
    void setBaseChar(QChar baseChar);
    bool Century() const { return m_format.century; }
    void setCentury(bool on);
    bool EnabledBtn() const { return m_enabledBtn; }
    void setEnabledBtn(bool on);
    QIcon Glyph() const;
    void setGlyph(const QIcon& glyph);
    QString HintBtn() const;
    void setHintBtn(const QString& hint);
    int OverCentury() const { return m_format.overCentury; }
    void setOverCentury(int value) { m_format.overCentury = qBound(0, value, 99); }
    bool ShowButton() const { return m_showButton; }
    void setShowButton(bool on);
    // An empty edit shows its mask's placeholders also while not focused,
    // so that every date of a form reads alike before it is typed.
    bool MostraMascaraVazia() const { return m_mostraMascaraVazia; }
    void setMostraMascaraVazia(bool on);

    // Replaces the opening of the calendar when set.
    void setOnBtnClick(std::function<void()> handler) { m_onBtnClick = std::move(handler); }
    // Called when an impossible date is refused; without it the invalid-content
    // message is shown.
    void setOnDateError(std::function<void()> handler) { m_onDateError = std::move(handler); }

    // The masked text with blanks for the placeholders ("  /  /    " when
    // empty). It hides QLineEdit::text(), which drops the placeholders.
    QString text() const;

    virtual void ShowCalendar() = 0;

    // A date it refused is still waiting to be corrected or given up.
    bool recusada() const { return m_refused; }

    QToolButton* button() const { return m_button; }
    // The calendar, or none before its first use.
    TFrmDateEdCal* calendar() const { return m_calendar; }

signals:
    // Every change of the text except while the mask is being set on entering.
    void changed();

protected:
    explicit TEvCustomDateEdit(QWidget* parent, const QString& buttonName);

    const DateFormat& dateFormat() const { return m_format; }
    QString normalizedText() const;
    // Writes the text without raising changed().
    void setTextQuietly(const QString& text);
    // Writes the text unless the edit already shows it, so that the cursor
    // and the selection stay.
    void showText(const QString& text);
    bool isQuiet() const { return m_quiet; }
    // The date refused on leaving: OnDateError or the invalid-content
    // message, the typed text kept, all of it selected and the focus kept.
    // Escape then cancels the typing (cancelTyping) and goes no further, so
    // that the form does not take it as leaving with changes.
    void refuseDate();
    // The text left the edit as a date (or as the empty date).
    void dateAccepted() { m_refused = false; }
    // Puts back what the edit showed before the refused typing.
    virtual void cancelTyping() = 0;
    void openCalendar(const QDate& active);

    virtual void calendarDateChosen(const QDate& date) = 0;
    // After Century or BaseChar changed.
    virtual void redisplay() = 0;
    // What is painted while the edit is not focused.
    virtual QString paintedText() const = 0;
    // Whether the button may be enabled besides EnabledBtn.
    virtual bool buttonUsable() const { return true; }
    void updateButtonState();
    // Enter and Escape: by default they go on to the form, whose default and
    // cancel buttons act, and the edit does nothing with them.
    virtual void formKeyPressEvent(QKeyEvent* event);

    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    static bool isLeaving(const QFocusEvent* event);

private:
    void applyMask();
    void clickButton();
    void layoutButton();

    DateFormat m_format;
    QChar m_baseChar = u'_';
    bool m_assumeDefault = true;
    bool m_autoHideCalendar = true;
    bool m_enabledBtn = true;
    bool m_showButton = false;
    bool m_mostraMascaraVazia = false;
    bool m_quiet = false;
    bool m_selectOnClick = false;
    bool m_refused = false;
    std::function<void()> m_onBtnClick;
    std::function<void()> m_onDateError;
    QToolButton* m_button;
    TFrmDateEdCal* m_calendar = nullptr;
};

} // namespace zuvera::controls
