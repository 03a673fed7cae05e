/*
 * Checks that abilita and desabilita, given one form, switch its controls between two opposite
 * looks. The test builds a fresh Formulario, applies the editing look, then the browsing look, and
 * reads enabled state, text and style sheet after each. The order matters, since the second half
 * starts from what the first left behind.
 */
#include "submission/text/gerador_base.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

namespace zuvera::texto {
namespace {

// A form of the kinds of control the looks know, one inside a group box.
struct Formulario {
    Formulario() {
        // The edit hangs one level below the form, so the looks must go down through containers to
        // reach it.
        auto* caixa = new QGroupBox(&form);
        edit = new QLineEdit(QStringLiteral("texto"), caixa);
        dbedit = new QLineEdit(QStringLiteral("gravado"), &form);
        // Both edits are QLineEdit; this property is what sets them apart, and the text checks
        // rely on it: a plain edit is emptied, this one keeps its text.
        dbedit->setProperty("zuveraKind", QStringLiteral("dbedit"));
        combo = new QComboBox(&form);
        combo->setEditable(true);
        check = new QCheckBox(&form);
        speed = new QToolButton(&form);
        grade = new QTableView(&form);
        ok = new QPushButton(QStringLiteral("Ok"), &form);
        ok->setObjectName(QStringLiteral("btnOk"));
        novo = new QPushButton(QStringLiteral("Novo"), &form);
        novo->setObjectName(QStringLiteral("btnNovo"));
    }

    // Owns the controls as Qt children, so the raw pointers below last as long as it does.
    QWidget form;
    QLineEdit* edit;
    QLineEdit* dbedit;
    QComboBox* combo;
    QCheckBox* check;
    QToolButton* speed;
    QTableView* grade;
    QPushButton* ok;
    QPushButton* novo;
};

TEST(AparenciaFormTest, EditAndBrowseLooksAreMirrors) {
    Formulario f;
    TDmGerarArquivosBase::abilita(&f.form);
    for (QWidget* w : std::initializer_list<QWidget*>{f.edit, f.dbedit, f.combo, f.check, f.speed, f.ok})
        EXPECT_TRUE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_FALSE(f.grade->isEnabled());
    EXPECT_FALSE(f.novo->isEnabled());
    EXPECT_TRUE(f.combo->lineEdit()->isEnabled()); // a control's own parts are left alone
    EXPECT_EQ(f.edit->text(), QString());
    EXPECT_EQ(f.dbedit->text(), QStringLiteral("gravado"));
    EXPECT_EQ(f.edit->styleSheet(), QStringLiteral("background-color: palette(base);"));
    EXPECT_EQ(f.grade->styleSheet(), QStringLiteral("background-color: palette(button);"));

    // abilita has already emptied the edit; new text is needed for the later check to show that
    // desabilita empties it too.
    f.edit->setText(QStringLiteral("outro"));
    TDmGerarArquivosBase::desabilita(&f.form);
    for (QWidget* w : std::initializer_list<QWidget*>{f.edit, f.dbedit, f.combo, f.check, f.speed, f.ok})
        EXPECT_FALSE(w->isEnabled()) << w->metaObject()->className();
    EXPECT_TRUE(f.grade->isEnabled());
    EXPECT_TRUE(f.novo->isEnabled());
    EXPECT_EQ(f.edit->text(), QString());
    EXPECT_EQ(f.edit->styleSheet(), QStringLiteral("background-color: palette(button);"));
    EXPECT_EQ(f.grade->styleSheet(), QStringLiteral("background-color: palette(base);"));
}

} // namespace
} // namespace zuvera::texto
