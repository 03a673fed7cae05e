/*
 * Gives a masked line edit the behaviour its date subclasses share. keyPressEvent takes out Enter,
 * Escape, the calendar key and the dot before QLineEdit gets the rest. Subclasses judge the text
 * and report through refuseDate or dateAccepted; m_refused carries that verdict to a later Escape
 * and to recusada(). Mask changes and quiet writes raise m_quiet, which keeps changed() silent.
 * The calendar is created at its first opening and hands its date to calendarDateChosen.
 */
#include "controls/custom_date_edit.h"

#include "controls/date_calendar.h"
#include "data/app_exception.h"
#include "platform/dataset/database_error.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolButton>

namespace zuvera::controls {

namespace {

// A small month sheet, for when no glyph is given.
QIcon defaultGlyph() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(1, 2, 13, 12);
    painter.fillRect(2, 3, 12, 3, QColor(0x2B, 0x44, 0x53));
    // The day marks start at x = 3, 6, 9, 12 and y = 7, 9, 11, which keeps them inside the frame
    // and below the header bar.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            painter.fillRect(3 + column * 3, 7 + row * 2, 2, 1, Qt::black);
    return QIcon(pixmap);
}

} // namespace

TEvCustomDateEdit::TEvCustomDateEdit(QWidget* parent, const QString& buttonName)
    : QLineEdit(parent)
    , m_button(new QToolButton(this)) {
    m_button->setObjectName(buttonName);
    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setIcon(defaultGlyph());
    m_button->setVisible(false);
    connect(m_button, &QToolButton::clicked, this, &TEvCustomDateEdit::clickButton);
    // textChanged fires for quiet writes too. The slot runs directly inside setText or
    // setInputMask, so m_quiet still has the value that belongs to that write.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!m_quiet)
            emit changed();
    });
    // Only the mask is set here: redisplay() is pure virtual and needs the finished subclass.
    applyMask();
}

TEvCustomDateEdit::~TEvCustomDateEdit() = default;

void TEvCustomDateEdit::setAutoHideCalendar(bool on) {
    m_autoHideCalendar = on;
    // Before the first opening there is no calendar to tell; openCalendar passes the stored
    // setting on when it creates one.
    if (m_calendar)
        m_calendar->setAutoHide(on);
}

void TEvCustomDateEdit::setBaseChar(QChar baseChar) {
    if (baseChar.isNull() || baseChar == m_baseChar)
        return;
    m_baseChar = baseChar;
    applyMask();
    redisplay();
}

void TEvCustomDateEdit::setCentury(bool on) {
    if (on == m_format.century)
        return;
    m_format.century = on;
    // The mask goes first, because redisplay() writes a text that has to fit the new number of
    // year digits.
    applyMask();
    redisplay();
}

void TEvCustomDateEdit::setEnabledBtn(bool on) {
    m_enabledBtn = on;
    updateButtonState();
}

// Nothing calls this when the answer of buttonUsable() changes, so a subclass whose answer depends
// on its state has to call it then.
void TEvCustomDateEdit::updateButtonState() {
    m_button->setEnabled(m_enabledBtn && buttonUsable());
}

QIcon TEvCustomDateEdit::Glyph() const {
    return m_button->icon();
}

void TEvCustomDateEdit::setGlyph(const QIcon& glyph) {
    m_button->setIcon(glyph.isNull() ? defaultGlyph() : glyph);
}

QString TEvCustomDateEdit::HintBtn() const {
    return m_button->toolTip();
}

void TEvCustomDateEdit::setHintBtn(const QString& hint) {
    m_button->setToolTip(hint);
}

void TEvCustomDateEdit::setMostraMascaraVazia(bool on) {
    m_mostraMascaraVazia = on;
    update();
}

void TEvCustomDateEdit::setShowButton(bool on) {
    m_showButton = on;
    m_button->setVisible(on);
    layoutButton();
}

// QLineEdit::text() is not virtual: a call through a QLineEdit pointer gets the base version,
// without the blanks.
QString TEvCustomDateEdit::text() const {
    QString masked = displayText();
    if (m_baseChar != u' ')
        masked.replace(m_baseChar, u' ');
    return masked;
}

QString TEvCustomDateEdit::normalizedText() const {
    return normalizeDateText(displayText(), m_format, QDate::currentDate());
}

// The flag is cleared at the end rather than restored, so one quiet write must not run inside
// another. Slots connected to textChanged still run and have to test isQuiet() themselves.
void TEvCustomDateEdit::setTextQuietly(const QString& text) {
    m_quiet = true;
    setText(text);
    m_quiet = false;
}

void TEvCustomDateEdit::showText(const QString& text) {
    QString shown = text;
    // An empty edit displays placeholders, not an empty string, so the comparison needs the empty
    // date with its zeros turned into BaseChar. Otherwise each empty write would reset the cursor.
    if (shown.isEmpty()) {
        shown = emptyDateText(m_format);
        shown.replace(u'0', m_baseChar);
    }
    if (displayText() != shown)
        setText(text);
}

void TEvCustomDateEdit::refuseDate() {
    // Set before the handler or the message runs, so that recusada() already answers true
    // meanwhile. Selection and focus come last, since a message window may have taken the focus.
    m_refused = true;
    if (m_onDateError)
        m_onDateError();
    else
        AppException(dataset::DatabaseError(QStringLiteral("'%1' não é uma data válida.").arg(text()),
                                            dataset::DatabaseError::Kind::InvalidValue, objectName()));
    selectAll();
    setFocus();
}

void TEvCustomDateEdit::openCalendar(const QDate& active) {
    if (!m_calendar) {
        // One calendar serves all openings and is connected once. The edit is its parent, so Qt
        // deletes it with the edit.
        m_calendar = new TFrmDateEdCal(this);
        m_calendar->setAutoHide(m_autoHideCalendar);
        connect(m_calendar, &TFrmDateEdCal::dateChosen, this, &TEvCustomDateEdit::calendarDateChosen);
    }
    m_calendar->popUp(active);
}

void TEvCustomDateEdit::formKeyPressEvent(QKeyEvent* event) {
    // An ignored key event goes on to the parent widget, and so up to the form.
    event->ignore();
}

void TEvCustomDateEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Shift is left out on purpose of the test: "c" and "C" both open the calendar, while Ctrl+C
    // remains the copy key.
    const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // This has to come before the general Escape branch. The first Escape after a refusal restores
    // the text and clears the flag, so a second one goes on to the form.
    if (key == Qt::Key_Escape && m_refused) {
        m_refused = false;
        cancelTyping();
        selectAll();
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        formKeyPressEvent(event);
        return;
    }
    if (plain && key == Qt::Key_C) {
        // Being enabled is what counts, not being visible, so the key also works while the button
        // is hidden. The letter is consumed either way.
        if (m_button->isEnabled())
            clickButton();
        event->accept();
        return;
    }
    // The dot is sent on as the separator of the format, because in an input mask a typed
    // separator moves the cursor past the matching one. The original event takes over the outcome
    // of the substitute.
    if (plain && event->text() == QStringLiteral(".")) {
        const QString separator(m_format.separator);
        QKeyEvent typed(QEvent::KeyPress, separator.at(0).unicode(), event->modifiers(), separator);
        QLineEdit::keyPressEvent(&typed);
        event->setAccepted(typed.isAccepted());
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEvCustomDateEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // The focus arrives before the press that caused it, and QLineEdit's handling of that press
    // would undo a selection made here; mousePressEvent makes it afterwards.
    m_selectOnClick = event->reason() == Qt::MouseFocusReason;
}

void TEvCustomDateEdit::mousePressEvent(QMouseEvent* event) {
    QLineEdit::mousePressEvent(event);
    // A click that brings the focus selects the whole date.
    if (m_selectOnClick) {
        m_selectOnClick = false;
        selectAll();
    }
}

void TEvCustomDateEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    // Unfocused, the mask's placeholders are not shown: the date or nothing.
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    // Taking off the text margins leaves out the strip that layoutButton reserves, so the text is
    // not painted under the button.
    QRect area =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    area.adjust(2, 0, -2, 0); // QLineEdit's own margin
    QString texto = paintedText();
    if (texto.isEmpty() && m_mostraMascaraVazia) {
        texto = emptyDateText(m_format);
        texto.replace(u'0', m_baseChar);
    }
    painter.setPen(palette().color(isEnabled() ? QPalette::Normal : QPalette::Disabled, QPalette::Text));
    painter.drawText(area, int(QStyle::visualAlignment(layoutDirection(), alignment())), texto);
}

void TEvCustomDateEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    layoutButton();
}

bool TEvCustomDateEdit::isLeaving(const QFocusEvent* event) {
    // Opening the calendar or switching windows is not leaving the edit.
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

void TEvCustomDateEdit::applyMask() {
    // Setting a mask rewrites the text to fit it, which must not count as a change of the date.
    m_quiet = true;
    setInputMask(dateEditMask(m_format, m_baseChar));
    m_quiet = false;
}

void TEvCustomDateEdit::clickButton() {
    if (m_onBtnClick)
        m_onBtnClick();
    else
        ShowCalendar();
}

void TEvCustomDateEdit::layoutButton() {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect client = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // The button is a square as high as the contents. With a height of 18 and a right edge at 99
    // it starts at x = 82, and the text margin of 20 leaves a gap of 2. Hidden, it shrinks to
    // nothing and the margin goes too.
    const int side = m_showButton ? client.height() : 0;
    m_button->setGeometry(client.right() + 1 - side, client.top(), side, side);
    setTextMargins(0, 0, m_showButton ? side + 2 : 0, 0);
}

} // namespace zuvera::controls
