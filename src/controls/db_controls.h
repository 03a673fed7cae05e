#pragma once

#include "controls/conteudo_campo.h"
#include "platform/dataset/binding/field_link.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStringList>

class QButtonGroup;

// The data-aware controls of the registry screens. Each one shows one field
// of the current record and writes what the user changed back when the
// record is posted or the control is left; a change made while the dataset
// cannot be edited is undone. Each declares its kind ("zuveraKind") so that
// BloqueiaCampos and LiberaCampos treat it as a bound control (never cleared).
namespace zuvera::controls {

// How a field's value lines up in a data-aware edit: numbers to the right,
// every other kind (and no field) to the left.
Qt::Alignment alinhamentoCampo(const dataset::Field* field);

// The characters a text field's column holds; 0 for a field of another
// kind, or none.
int larguraCampo(const dataset::Field* field);

// An edit mask in the suite's notation as Qt's input mask, and the value a
// text shown under it stores (empty when nothing was typed).
QString mascaraQt(const QString& editMask);
QString textoMascarado(const QString& editMask, const QString& shown);

// An edit that takes no more characters than its text field's column,
// optionally with an edit mask in the suite's notation
// "mask;keepLiterals;blank": "9.9.99.99.99;1;_" takes digits ('9' optional,
// '0' required), shows '_' for a blank and, with keepLiterals 1, stores the
// points with the digits; with 0 only the typed characters are stored.
// A text its field refuses (a value of another type, or not of the edit's
// Conteudo) is told with the invalid-content message where it is written,
// on leaving or on posting: the edit keeps it, selected and focused, and Esc
// then puts back the stored value and goes no further, so that the form
// does not take it as leaving with changes.
class TDBEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit TDBEdit(QWidget* parent = nullptr);

    dataset::DataSet* DataSource() const { return m_link.dataSet(); }
    void setDataSource(dataset::DataSet* dataSet);
    QString DataField() const { return m_link.fieldName(); }
    void setDataField(const QString& name);
    QString EditMask() const { return m_editMask; }
    void setEditMask(const QString& mask);

    TipoConteudo Conteudo() const { return m_conteudo; }
    void setConteudo(TipoConteudo tipo) { m_conteudo = tipo; }

    // The value the edit would store for its text (the mask's rule applied).
    QString storedText() const;
    // It shows the very text it refused last.
    bool recusado() const { return m_recusado && text() == m_textoRecusado; }

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showField();
    void updateData();
    void userEdited();

    dataset::FieldLink m_link;
    QString m_editMask;
    TipoConteudo m_conteudo = TipoConteudo::Livre;
    bool m_keepLiterals = true;
    bool m_showing = false;
    bool m_leaving = false;
    bool m_recusado = false;
    QString m_textoRecusado;
};

// A memo; MaxLength limits what can be typed (0: its text field's width,
// else no limit).
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit TDBMemo(QWidget* parent = nullptr);

    void setDataSource(dataset::DataSet* dataSet);
    void setDataField(const QString& name);
    int MaxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = length; }

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();
    void userEdited();

    dataset::FieldLink m_link;
    int m_maxLength = 0;
    bool m_showing = false;
};

// A list of captions, each storing its value of Values (or the caption
// itself when Values has no entry for it). A stored value that is not among
// them shows no item.
class TDBComboBox : public QComboBox {
    Q_OBJECT

public:
    explicit TDBComboBox(QWidget* parent = nullptr);

    void setDataSource(dataset::DataSet* dataSet);
    void setDataField(const QString& name);
    void setItems(const QStringList& captions, const QStringList& values = {});

private:
    QString valueOf(int index) const;
    void showField();
    void userChose(int index);

    dataset::FieldLink m_link;
    QStringList m_values;
    bool m_showing = false;
};

// A label showing a field's text.
class TDBText : public QLabel {
    Q_OBJECT

public:
    explicit TDBText(QWidget* parent = nullptr);

    void setDataSource(dataset::DataSet* dataSet);
    void setDataField(const QString& name);

private:
    void showField();

    dataset::FieldLink m_link;
};

// A check box storing ValueChecked or ValueUnchecked ("S" and "N" by default).
class TDBCheckBox : public QCheckBox {
    Q_OBJECT

public:
    explicit TDBCheckBox(QWidget* parent = nullptr);

    void setDataSource(dataset::DataSet* dataSet);
    void setDataField(const QString& name);
    void setValues(const QString& checked, const QString& unchecked);

private:
    void showField();
    void userToggled();

    dataset::FieldLink m_link;
    QString m_checked = QStringLiteral("S");
    QString m_unchecked = QStringLiteral("N");
    bool m_showing = false;
};

// A group of radio buttons, one per caption, each storing its value.
class TDBRadioGroup : public QGroupBox {
    Q_OBJECT

public:
    explicit TDBRadioGroup(QWidget* parent = nullptr);

    void setDataSource(dataset::DataSet* dataSet);
    void setDataField(const QString& name);
    void setItems(const QStringList& captions, const QStringList& values = {});
    int itemIndex() const;

private:
    void showField();
    void userChose(int index);

    dataset::FieldLink m_link;
    QButtonGroup* m_group;
    QStringList m_values;
    bool m_showing = false;
};

} // namespace zuvera::controls
