/*
 * Binds Qt widgets to one dataset field each through a FieldLink. The link's dataChanged leads to
 * showField, which loads the widget; a user change calls edit() and then modified() on the link,
 * whose updateData signal writes the widget's value to the field. Starting an edit can reload the
 * widget, so the handlers keep the user's input and put it back. m_showing marks loads made by
 * code. Lists, check boxes and radio groups write at once, edits and memos on leaving or posting.
 */
#include "controls/db_controls.h"

#include "data/app_exception.h"
#include "platform/dataset/dataset.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zuvera::controls {

namespace {

// The suite's mask characters in Qt's notation: the suite's '0' is a
// required digit and '9' an optional one, Qt's the other way round.
QChar qtMaskChar(QChar c) {
    // In Qt's notation an upper-case letter demands a character and a lower-case one leaves it
    // optional. A null QChar tells parseMask that the character is a literal.
    switch (c.unicode()) {
    case u'0':
        return u'9';
    case u'9':
        return u'0';
    case u'L':
        return u'A';
    case u'l':
        return u'a';
    case u'A':
        return u'N';
    case u'a':
        return u'n';
    case u'C':
        return u'X';
    case u'c':
        return u'x';
    case u'#':
        return u'#';
    default:
        return {};
    }
}

// Characters Qt would read as mask syntax. As literals they need a backslash, so an 'H' in the
// suite's mask goes out as "\H".
bool qtSpecial(QChar c) {
    return QStringLiteral("AaNnXx90DdHhBb#><!\\{}[]").contains(c);
}

struct Mask {
    QString qt;           // for QLineEdit::setInputMask
    QList<bool> literals; // per shown position
    bool keepLiterals = true;
    QChar blank = u'_';
};

// Builds Qt's mask and, beside it, the map of fixed positions. "9.9.99;1;_" gives "0.0.00;_" with
// literals at positions 1 and 3. Left-out sections mean keepLiterals on and '_' as the blank.
Mask parseMask(const QString& editMask) {
    Mask mask;
    const QStringList parts = editMask.split(u';');
    const QString pattern = parts.value(0);
    mask.keepLiterals = parts.value(1, QStringLiteral("1")).trimmed() != u"0";
    if (parts.size() > 2 && !parts.at(2).isEmpty())
        mask.blank = parts.at(2).at(0);
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        // Case switches take no position on screen, so they get no entry in literals.
        if (c == u'>' || c == u'<') {
            mask.qt += c;
            continue;
        }
        // An escaped character is a literal even if it is a mask character. A backslash at the
        // very end falls through and becomes a literal itself.
        if (c == u'\\' && i + 1 < pattern.size()) {
            mask.qt += u'\\';
            mask.qt += pattern.at(++i);
            mask.literals.append(true);
            continue;
        }
        if (const QChar qt = qtMaskChar(c); !qt.isNull()) {
            mask.qt += qt;
            mask.literals.append(false);
            continue;
        }
        if (qtSpecial(c))
            mask.qt += u'\\';
        mask.qt += c;
        mask.literals.append(true);
    }
    mask.qt += u';';
    mask.qt += mask.blank;
    return mask;
}

// Runs a write into the field; a refused value is shown by the exception
// handler and the control shows the field again.
template <typename Write> bool writeField(Write&& write) {
    // False means the failure has already been reported, so callers only settle what the control
    // shows. Exceptions not derived from std::exception pass through.
    try {
        write();
        return true;
    } catch (const std::exception& e) {
        AppException(e);
        return false;
    }
}

} // namespace

// --- TDBEdit

Qt::Alignment alinhamentoCampo(const dataset::Field* field) {
    if (field) {
        switch (field->type()) {
        case dataset::FieldType::SmallInt:
        case dataset::FieldType::Integer:
        case dataset::FieldType::BigInt:
        case dataset::FieldType::Float:
        case dataset::FieldType::Decimal:
            return Qt::AlignRight | Qt::AlignVCenter;
        default:
            break;
        }
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

TDBEdit::TDBEdit(QWidget* parent)
    : QLineEdit(parent) {
    setProperty("zuveraKind", QStringLiteral("dbedit"));
    connect(&m_link, &dataset::FieldLink::dataChanged, this, &TDBEdit::showField);
    connect(&m_link, &dataset::FieldLink::updateData, this, &TDBEdit::updateData);
    // textEdited comes from the user's typing and not from setText, so loading a field does not
    // start an edit.
    connect(this, &QLineEdit::textEdited, this, &TDBEdit::userEdited);
}

void TDBEdit::setDataSource(dataset::DataSet* dataSet) {
    m_link.setDataSet(dataSet);
    showField();
}

void TDBEdit::setDataField(const QString& name) {
    m_link.setFieldName(name);
    showField();
}

void TDBEdit::setEditMask(const QString& mask) {
    m_editMask = mask;
    const Mask parsed = parseMask(mask);
    m_keepLiterals = parsed.keepLiterals;
    setInputMask(mask.isEmpty() ? QString() : parsed.qt);
    showField();
}

QString TDBEdit::storedText() const {
    if (m_editMask.isEmpty())
        return text();
    // displayText keeps the blanks that text() drops, so each character still lines up with its
    // place in the mask.
    return textoMascarado(m_editMask, displayText());
}

QString mascaraQt(const QString& editMask) {
    return editMask.isEmpty() ? QString() : parseMask(editMask).qt;
}

// Pairs the shown text with the mask's positions. Under "9.9.99.99.99;1;_", "1.2.03.__.__" stores
// "1.2.03.  ." once the trailing spaces go; with keepLiterals 0 it stores "1203". Blanks in
// between become spaces so that later characters keep their place. An empty mask has no positions
// and gives an empty string, so storedText handles that case itself.
QString textoMascarado(const QString& editMask, const QString& shown) {
    const Mask mask = parseMask(editMask);
    QString stored;
    bool typed = false;
    for (qsizetype i = 0; i < shown.size() && i < mask.literals.size(); ++i) {
        if (mask.literals.at(i)) {
            if (mask.keepLiterals)
                stored += shown.at(i);
        } else if (shown.at(i) == mask.blank) {
            stored += u' ';
        } else {
            stored += shown.at(i);
            typed = true;
        }
    }
    if (!typed)
        return {};
    while (stored.endsWith(u' '))
        stored.chop(1);
    return stored;
}

// Zero also means "no limit" to the callers, which is what a null field or one of another type
// gets.
int larguraCampo(const dataset::Field* field) {
    return field && field->type() == dataset::FieldType::String && field->size() > 0 ? field->size() : 0;
}

// The length limit is set before the text, as QLineEdit cuts setText to it. A reload also ends a
// refusal, since the refused text is gone from the edit.
void TDBEdit::showField() {
    const dataset::Field* field = m_link.field();
    setAlignment(alinhamentoCampo(field));
    // Text the column cannot hold is not taken where it is typed (a mask
    // sets its own length).
    if (m_editMask.isEmpty())
        setMaxLength(larguraCampo(field) > 0 ? larguraCampo(field) : 32767);
    m_showing = true;
    setText(field ? field->asString() : QString());
    m_showing = false;
    m_recusado = false;
}

void TDBEdit::userEdited() {
    if (m_showing)
        return;
    // Starting the edit shows the record again: the typed text is put back.
    const QString typed = text();
    // setText moves the cursor to the end, so the user's position is saved along with the text.
    const int cursor = cursorPosition();
    if (!m_link.edit()) {
        showField();
        return;
    }
    if (text() != typed) {
        m_showing = true;
        setText(typed);
        setCursorPosition(cursor);
        m_showing = false;
    }
    m_link.modified();
}

// Writes the text to the field when the link asks for it; an empty value clears the field. A
// refusal is remembered with its text, marked as still to be written and thrown on, so that
// whoever asked for the write learns of it.
void TDBEdit::updateData() {
    dataset::Field* field = m_link.field();
    const QString value = storedText();
    try {
        ConfereConteudo(m_conteudo, value, field->name());
        if (value.isEmpty())
            field->clear();
        else
            field->setValue(ConteudoGravado(m_conteudo, value));
    } catch (const std::exception&) {
        // The record keeps its value; the text waits to be corrected, and
        // the next post asks for it again.
        m_recusado = true;
        m_textoRecusado = text();
        m_link.modified();
        // When the control is being left, focusOutEvent takes the focus back itself, after Qt's
        // own handling; otherwise it happens here.
        if (!m_leaving) {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        }
        throw;
    }
    m_recusado = false;
}

// m_leaving is set only around the write and tells updateData to leave the focus alone. Afterwards
// a refused text is selected and focused again, while a failure that is not a refusal of this text
// reloads the field.
void TDBEdit::focusOutEvent(QFocusEvent* event) {
    m_leaving = true;
    const bool written = writeField([this] { m_link.updateRecord(); });
    m_leaving = false;
    QLineEdit::focusOutEvent(event);
    if (written)
        return;
    if (!m_recusado) {
        showField();
        return;
    }
    selectAll();
    setFocus(Qt::OtherFocusReason);
}

// showField clears m_recusado, so a second Esc takes the normal way through QLineEdit.
void TDBEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && m_recusado) {
        showField();
        selectAll();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// --- TDBMemo

TDBMemo::TDBMemo(QWidget* parent)
    : QPlainTextEdit(parent) {
    setProperty("zuveraKind", QStringLiteral("dbmemo"));
    connect(&m_link, &dataset::FieldLink::dataChanged, this, &TDBMemo::showField);
    connect(&m_link, &dataset::FieldLink::updateData, this, [this] {
        const QString text = toPlainText();
        if (text.isEmpty())
            m_link.field()->clear();
        else
            m_link.field()->setValue(text);
    });
    // Unlike QLineEdit's textEdited, textChanged also fires for setPlainText, so m_showing is what
    // keeps a load from starting an edit.
    connect(this, &QPlainTextEdit::textChanged, this, &TDBMemo::userEdited);
}

void TDBMemo::setDataSource(dataset::DataSet* dataSet) {
    m_link.setDataSet(dataSet);
    showField();
}

void TDBMemo::setDataField(const QString& name) {
    m_link.setFieldName(name);
    showField();
}

void TDBMemo::showField() {
    const dataset::Field* field = m_link.field();
    m_showing = true;
    setPlainText(field ? field->asString() : QString());
    m_showing = false;
}

void TDBMemo::userEdited() {
    if (m_showing)
        return;
    const QString typed = toPlainText();
    if (!m_link.edit()) {
        showField();
        return;
    }
    if (toPlainText() != typed) {
        m_showing = true;
        setPlainText(typed);
        moveCursor(QTextCursor::End);
        m_showing = false;
    }
    // An explicit MaxLength wins over the column's width. With a limit of 5, typing X after the
    // first letter of "abcde" gives "aXbcde", which is cut to "aXbcd" with the cursor kept at 2.
    const int limite = m_maxLength > 0 ? m_maxLength : larguraCampo(m_link.field());
    if (limite > 0 && toPlainText().size() > limite) {
        // What goes beyond the limit is not taken, wherever it was typed.
        m_showing = true;
        QTextCursor cursor = textCursor();
        const int at = cursor.position();
        setPlainText(toPlainText().left(limite));
        cursor = textCursor();
        cursor.setPosition(qMin(at, limite));
        setTextCursor(cursor);
        m_showing = false;
    }
    m_link.modified();
}

void TDBMemo::focusOutEvent(QFocusEvent* event) {
    // A failed write drops the typed text and shows the stored value, where TDBEdit keeps a text
    // it refused.
    if (!writeField([this] { m_link.updateRecord(); }))
        showField();
    QPlainTextEdit::focusOutEvent(event);
}

// --- TDBComboBox

TDBComboBox::TDBComboBox(QWidget* parent)
    : QComboBox(parent) {
    setProperty("zuveraKind", QStringLiteral("dbcombobox"));
    connect(&m_link, &dataset::FieldLink::dataChanged, this, &TDBComboBox::showField);
    connect(&m_link, &dataset::FieldLink::updateData, this, [this] {
        const QString value = valueOf(currentIndex());
        if (value.isEmpty())
            m_link.field()->clear();
        else
            m_link.field()->setValue(value);
    });
    connect(this, &QComboBox::activated, this, &TDBComboBox::userChose);
}

void TDBComboBox::setDataSource(dataset::DataSet* dataSet) {
    m_link.setDataSet(dataSet);
    showField();
}

void TDBComboBox::setDataField(const QString& name) {
    m_link.setFieldName(name);
    showField();
}

void TDBComboBox::setItems(const QStringList& captions, const QStringList& values) {
    m_showing = true;
    clear();
    addItems(captions);
    m_values = values;
    m_showing = false;
    showField();
}

// With captions "Yes" and "No" and the single value "Y", index 0 gives "Y" and index 1 the caption
// "No".
QString TDBComboBox::valueOf(int index) const {
    if (index < 0)
        return {};
    return index < m_values.size() ? m_values.at(index) : itemText(index);
}

// An empty or unknown stored value leaves -1, which selects nothing. The loop has no early exit,
// so among duplicate values the last match is shown.
void TDBComboBox::showField() {
    const dataset::Field* field = m_link.field();
    const QString stored = field ? field->asString() : QString();
    int found = -1;
    for (int i = 0; i < count() && !stored.isEmpty(); ++i)
        if (valueOf(i) == stored)
            found = i;
    m_showing = true;
    setCurrentIndex(found);
    m_showing = false;
}

// The choice goes to the field at once instead of on leaving; a write that fails brings the stored
// value back.
void TDBComboBox::userChose(int index) {
    if (m_showing)
        return;
    if (!m_link.edit()) {
        showField();
        return;
    }
    // Starting the edit shows the record again: the choice is put back.
    m_showing = true;
    setCurrentIndex(index);
    m_showing = false;
    m_link.modified();
    if (!writeField([this] { m_link.updateRecord(); }))
        showField();
}

// --- TDBText

TDBText::TDBText(QWidget* parent)
    : QLabel(parent) {
    setProperty("zuveraKind", QStringLiteral("dbtext"));
    // Only dataChanged is connected: the label shows the field and never writes it.
    connect(&m_link, &dataset::FieldLink::dataChanged, this, &TDBText::showField);
}

void TDBText::setDataSource(dataset::DataSet* dataSet) {
    m_link.setDataSet(dataSet);
    showField();
}

void TDBText::setDataField(const QString& name) {
    m_link.setFieldName(name);
    showField();
}

void TDBText::showField() {
    const dataset::Field* field = m_link.field();
    setText(field ? field->text() : QString());
}

// --- TDBCheckBox

TDBCheckBox::TDBCheckBox(QWidget* parent)
    : QCheckBox(parent) {
    setProperty("zuveraKind", QStringLiteral("dbcheckbox"));
    connect(&m_link, &dataset::FieldLink::dataChanged, this, &TDBCheckBox::showField);
    connect(&m_link, &dataset::FieldLink::updateData, this,
            [this] { m_link.field()->setValue(isChecked() ? m_checked : m_unchecked); });
    // clicked is not emitted by setChecked, so loading a record does not count as a user change.
    connect(this, &QCheckBox::clicked, this, &TDBCheckBox::userToggled);
}

void TDBCheckBox::setDataSource(dataset::DataSet* dataSet) {
    m_link.setDataSet(dataSet);
    showField();
}

void TDBCheckBox::setDataField(const QString& name) {
    m_link.setFieldName(name);
    showField();
}

void TDBCheckBox::setValues(const QString& checked, const QString& unchecked) {
    m_checked = checked;
    m_unchecked = unchecked;
    showField();
}

// A value other than m_checked, as well as no field, shows as unchecked; showing it does not write
// m_unchecked to the record.
void TDBCheckBox::showField() {
    const dataset::Field* field = m_link.field();
    m_showing = true;
    setChecked(field && field->asString() == m_checked);
    m_showing = false;
}

void TDBCheckBox::userToggled() {
    if (m_showing)
        return;
    // Read before edit(), whose reload can set the box back to the stored state.
    const bool checked = isChecked();
    if (!m_link.edit()) {
        showField();
        return;
    }
    m_showing = true;
    setChecked(checked);
    m_showing = false;
    m_link.modified();
    if (!writeField([this] { m_link.updateRecord(); }))
        showField();
}

// --- TDBRadioGroup

TDBRadioGroup::TDBRadioGroup(QWidget* parent)
    : QGroupBox(parent)
    , m_group(new QButtonGroup(this)) {
    setProperty("zuveraKind", QStringLiteral("dbradiogroup"));
    new QVBoxLayout(this);
    connect(&m_link, &dataset::FieldLink::dataChanged, this, &TDBRadioGroup::showField);
    // checkedId is -1 when no button is checked, and the field is then cleared. Button ids are the
    // item indexes, so they also index m_values.
    connect(&m_link, &dataset::FieldLink::updateData, this, [this] {
        const int index = itemIndex();
        if (index < 0)
            m_link.field()->clear();
        else
            m_link.field()->setValue(index < m_values.size() ? m_values.at(index)
                                                             : m_group->button(index)->text());
    });
    connect(m_group, &QButtonGroup::idClicked, this, &TDBRadioGroup::userChose);
}

void TDBRadioGroup::setDataSource(dataset::DataSet* dataSet) {
    m_link.setDataSet(dataSet);
    showField();
}

void TDBRadioGroup::setDataField(const QString& name) {
    m_link.setFieldName(name);
    showField();
}

void TDBRadioGroup::setItems(const QStringList& captions, const QStringList& values) {
    // buttons() returns its own list, so the loop is not disturbed as each deleted button leaves
    // the group.
    for (QAbstractButton* b : m_group->buttons())
        delete b;
    for (int i = 0; i < captions.size(); ++i) {
        auto* button = new QRadioButton(captions.at(i), this);
        // Built from the group's objectName at this moment, so that name has to be set before the
        // items: "grupo" gives "grupo_0" and "grupo_1".
        button->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        m_group->addButton(button, i);
        layout()->addWidget(button);
    }
    m_values = values;
    showField();
}

int TDBRadioGroup::itemIndex() const {
    return m_group->checkedId();
}

void TDBRadioGroup::showField() {
    const dataset::Field* field = m_link.field();
    const QString stored = field ? field->asString() : QString();
    m_showing = true;
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted to
    // allow a record that matches no button.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons()) {
        const int id = m_group->id(b);
        const QString value = id < m_values.size() ? m_values.at(id) : b->text();
        b->setChecked(!stored.isEmpty() && value == stored);
    }
    m_group->setExclusive(true);
    m_showing = false;
}

void TDBRadioGroup::userChose(int index) {
    if (m_showing)
        return;
    if (!m_link.edit()) {
        showField();
        return;
    }
    m_showing = true;
    // Puts the choice back after edit(); the group is exclusive again, so the other buttons are
    // unchecked with it.
    if (QAbstractButton* b = m_group->button(index))
        b->setChecked(true);
    m_showing = false;
    m_link.modified();
    if (!writeField([this] { m_link.updateRecord(); }))
        showField();
}

} // namespace zuvera::controls
