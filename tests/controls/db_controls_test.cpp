/*
 * Drives the bound controls as a user would and checks both directions: what is typed or clicked
 * reaches the dataset's field, and what the dataset holds is shown by the controls. The fixture
 * fills the dataset first, then binds one control of each kind to it, and shows and activates the
 * form last, because key presses and focus need an active window. The controls share the one
 * current record, so a change made through one can be watched in another. The palette test at the
 * end needs neither form nor dataset.
 */
#include "controls/db_controls.h"
#include "controls/db_grid.h"
#include "controls/paleta.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/form_modes.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace zuvera::controls;
using zuvera::dataset::DataSet;
using zuvera::dataset::DataSetState;
using zuvera::dataset::FieldType;

namespace {

// A record of the registry kind: codes, a memo and a situation, bound to
// one control of each kind on a shown form.
class DBControlsForm : public testing::Test {
protected:
    void SetUp() override {
        ds.createDataSet({{"CODIGO", FieldType::Integer},
                          {"CLASSE", FieldType::String, 20},
                          {"OBS", FieldType::String, 200},
                          {"SITOBRA", FieldType::String, 1},
                          {"ATIVO", FieldType::String, 1}});
        // The codes go in out of order, so the first record holds 2 and sorting by CODIGO visibly
        // brings 1 to the top.
        for (int i : {2, 1, 3}) {
            ds.append();
            ds.fieldByName(u"CODIGO").setValue(i);
            ds.fieldByName(u"SITOBRA").setValue(QStringLiteral("2"));
            ds.post();
        }
        ds.mergeChangeLog();
        // Appending leaves the last record current; the tests count on starting at the first, with
        // code 2.
        ds.first();
        // The controls are created without a parent; adding them to this layout hands them to the
        // form, which then deletes them.
        auto* layout = new QVBoxLayout(&form);
        for (QWidget* w : std::initializer_list<QWidget*>{edit, memo, combo, check, radio, grid})
            layout->addWidget(w);
        edit->setDataSource(&ds);
        edit->setDataField(QStringLiteral("CLASSE"));
        memo->setDataSource(&ds);
        memo->setDataField(QStringLiteral("OBS"));
        // Kept below the eight characters typed later, so that the cut shows.
        memo->setMaxLength(5);
        combo->setItems({QStringLiteral("Ordinário"), QStringLiteral("Vinculado")},
                        {QStringLiteral("O"), QStringLiteral("V")});
        combo->setDataSource(&ds);
        // The combo and the check box share ATIVO but know different values, O and V against S and
        // N. What one of them writes can therefore be a value the other cannot show.
        combo->setDataField(QStringLiteral("ATIVO"));
        check->setDataSource(&ds);
        check->setDataField(QStringLiteral("ATIVO"));
        // The buttons' object names are built from this one and their index, Rg_0 and Rg_1, and
        // the tests find them that way.
        radio->setObjectName(QStringLiteral("Rg"));
        radio->setItems({QStringLiteral("1 - Aguardando"), QStringLiteral("2 - Iniciada")},
                        {QStringLiteral("1"), QStringLiteral("2")});
        radio->setDataSource(&ds);
        radio->setDataField(QStringLiteral("SITOBRA"));
        grid->setDataSource(&ds);
        form.show();
        QApplication::setActiveWindow(&form);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // form that cannot take the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // Declared before the form so that it is destroyed after it: the controls go while the dataset
    // they are bound to still exists.
    DataSet ds;
    QWidget form;
    TDBEdit* edit = new TDBEdit;
    TDBMemo* memo = new TDBMemo;
    TDBComboBox* combo = new TDBComboBox;
    TDBCheckBox* check = new TDBCheckBox;
    TDBRadioGroup* radio = new TDBRadioGroup;
    TDBGrid* grid = new TDBGrid;
};

// The middle part of the mask decides what is stored. Typing 12345678 into 9.9.99.99.99 stores
// 1.2.34.56.78 with 1 and the bare 12345678 with 0.
TEST_F(DBControlsForm, AMaskStoresItsLiteralsOrOnlyTheTypedCharacters) {
    const struct {
        const char* mascara;
        const char* digitado;
        const char* guardado;
    } casos[] = {
        {"9.9.99.99.99;1;_", "12345678", "1.2.34.56.78"},
        {"9.9.99.99.99;0;_", "12345678", "12345678"},
        {"999999/99;1;_", "12345624", "123456/24"},
        {"9.9.99.99.99;1;_", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mascara) + " " + c.digitado);
        ds.edit();
        // Emptied before the new mask is set, so that the value left by the previous case is not
        // laid into it.
        ds.fieldByName(u"CLASSE").clear();
        edit->setEditMask(QString::fromLatin1(c.mascara));
        edit->setFocus();
        // In a masked edit typing goes in at the cursor, so it has to stand at the first place.
        edit->home(false);
        QTest::keyClicks(edit, QString::fromLatin1(c.digitado));
        QTest::keyClick(edit, Qt::Key_Backspace, Qt::NoModifier); // and put the last digit back
        // The case with nothing typed has no digit to put back; there the Backspace alone is tried
        // on an empty mask.
        if (*c.digitado)
            QTest::keyClicks(edit, QString::fromLatin1(c.digitado).right(1));
        // The edit still has the focus here, so the post must not depend on a focus change to get
        // the typed text into the field.
        ds.post();
        EXPECT_EQ(ds.fieldByName(u"CLASSE").asString(), QString::fromLatin1(c.guardado));
        // An untouched mask has to store null, not its bare dots.
        EXPECT_EQ(ds.fieldByName(u"CLASSE").isNull(), *c.guardado == '\0');
    }
}

TEST_F(DBControlsForm, EachControlWritesWhatTheUserChoseAndShowsWhatIsStored) {
    memo->setFocus();
    QTest::keyClicks(memo, QStringLiteral("abcdefgh"));
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    combo->setFocus();
    combo->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a choice by the
    // user, so the test emits it itself.
    emit combo->activated(1);
    radio->findChild<QRadioButton*>(QStringLiteral("Rg_0"))->click();
    ds.post();
    // Eight characters were typed and the memo's limit of five kept the first ones.
    EXPECT_EQ(ds.fieldByName(u"OBS").asString(), QStringLiteral("abcde"));
    EXPECT_EQ(ds.fieldByName(u"ATIVO").asString(), QStringLiteral("V"));
    EXPECT_EQ(ds.fieldByName(u"SITOBRA").asString(), QStringLiteral("1"));
    EXPECT_FALSE(check->isChecked()); // "V" is neither S nor N

    // The click reaches the field at once, before any post, and the combo on the same field
    // answers to it.
    check->click();
    EXPECT_EQ(ds.fieldByName(u"ATIVO").asString(), QStringLiteral("S"));
    EXPECT_EQ(combo->currentIndex(), -1); // "S" is no value of the list
    ds.cancel();

    ds.next(); // another record: every control shows it
    EXPECT_TRUE(memo->toPlainText().isEmpty());
    // This record still has the 2 given in SetUp, while the one before it now stores 1; the group
    // has to move its mark.
    EXPECT_TRUE(radio->findChild<QRadioButton*>(QStringLiteral("Rg_1"))->isChecked());
}

// An edit lines up its field's value as the field's kind says: numbers to
// the right, text to the left, and so does the date edit.
TEST_F(DBControlsForm, EditsAlignTheirFieldsValueByItsKind) {
    // The mask drops the vertical bits of the alignment, which would otherwise spoil the
    // comparison.
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    edit->setDataField(QStringLiteral("CODIGO"));
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Rebinding must also load the value: 2 is the code of the first record.
    EXPECT_EQ(edit->text(), QStringLiteral("2"));
    edit->setDataField(QStringLiteral("CLASSE"));
    EXPECT_EQ(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

    const struct {
        FieldType tipo;
        Qt::Alignment esperado;
    } casos[] = {{FieldType::SmallInt, Qt::AlignRight}, {FieldType::BigInt, Qt::AlignRight},
                 {FieldType::Float, Qt::AlignRight},    {FieldType::Decimal, Qt::AlignRight},
                 {FieldType::String, Qt::AlignLeft},    {FieldType::Date, Qt::AlignLeft},
                 {FieldType::Memo, Qt::AlignLeft}};
    for (const auto& c : casos) {
        DataSet um;
        // The string field is given a length; the other kinds are created with 0.
        um.createDataSet({{"C", c.tipo, c.tipo == FieldType::String ? 10 : 0}});
        EXPECT_EQ(alinhamentoCampo(&um.fieldByName(u"C")) & Qt::AlignHorizontal_Mask, c.esperado)
            << int(c.tipo);
    }
    // Without a field the answer is left, so an edit that is not bound yet can ask too.
    EXPECT_EQ(alinhamentoCampo(nullptr) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST_F(DBControlsForm, BrowseModeDisablesBoundControlsWithoutClearingThem) {
    ds.edit();
    ds.fieldByName(u"CLASSE").setValue(QStringLiteral("3.3.90"));
    ds.post();
    // Locking is done on the form and reaches the controls inside it. The text is compared
    // afterwards because disabling must not empty them.
    zuvera::ui::BloqueiaCampos(&form);
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(radio->isEnabled());
    EXPECT_EQ(edit->text(), QStringLiteral("3.3.90"));
    zuvera::ui::LiberaCampos(&form);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(radio->isEnabled());
}

TEST_F(DBControlsForm, TheGridFollowsTheRecordOrdersByATitleAndFiltersKeys) {
    EXPECT_EQ(grid->currentIndex().row(), 0);
    // Record numbers count from zero here, as the grid's rows do. The grid is first moved by the
    // dataset, then the dataset by the grid.
    ds.setRecNo(2);
    EXPECT_EQ(grid->currentIndex().row(), 2);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_EQ(ds.recNo(), 1);

    // Emits the header's own signal, as a click on the title would. The column is looked up by
    // field name, so the test does not depend on its place.
    grid->horizontalHeader()->sectionClicked(grid->colunaDoCampo(QStringLiteral("CODIGO")));
    EXPECT_EQ(ds.indexFieldNames(), QStringLiteral("CODIGO"));
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("1"));

    QSignalSpy duplo(grid, &TDBGrid::duploClique);
    // Item views take mouse events on their viewport; sent to the grid itself, the click would not
    // land on the cell.
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {},
                       grid->visualRect(grid->model()->index(0, 0)).center());
    EXPECT_EQ(duplo.count(), 1);

    grid->setFiltroTeclas([](QChar c) { return c.isDigit(); });
    QKeyEvent letra(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QKeyEvent digito(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    // Ctrl+V carries the control character 0x16 as its text, which is no digit. It has to pass all
    // the same, or a filter would block pasting.
    QKeyEvent colar(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_FALSE(grid->aceitaTecla(&letra));
    EXPECT_TRUE(grid->aceitaTecla(&digito));
    EXPECT_TRUE(grid->aceitaTecla(&colar));
}

// The state's leading number picks the stripe: Zebra gives #efefe6 for 0 and #f7f7ef for 1. The
// flag after it overrides the stripe, so row 1 turns #f7de9c. The next flag counts differently by
// painting: the same state gives #f7de9c in Fonte and white in Licitacao.
TEST(Paleta, EachPaintingGivesItsColours) {
    const QColor janela(Qt::white);
    const struct {
        PinturaGrid pintura;
        EstadoCelula celula;
        const char* cor;
    } casos[] = {
        {PinturaGrid::Zebra, {0, false, false, false}, "#efefe6"},
        {PinturaGrid::Zebra, {1, false, false, false}, "#f7f7ef"},
        {PinturaGrid::Zebra, {1, true, false, false}, "#f7de9c"},
        {PinturaGrid::Entidade, {0, false, false, false}, "#d7e8e3"},
        {PinturaGrid::Entidade, {1, false, false, false}, "#ffffff"},
        {PinturaGrid::Entidade, {1, true, false, false}, "#ffcc66"},
        {PinturaGrid::Fonte, {0, false, false, false}, "#eaf4ea"},
        {PinturaGrid::Fonte, {1, false, true, false}, "#f7de9c"},
        {PinturaGrid::Fonte, {0, true, true, true}, "#ffffff"},
        {PinturaGrid::Licitacao, {0, false, false, false}, "#eaf4ea"},
        {PinturaGrid::Licitacao, {1, false, true, false}, "#ffffff"},
        {PinturaGrid::Licitacao, {1, true, false, false}, "#ffb66c"},
        {PinturaGrid::UnidadeMedida, {0, false, false, false}, "#dadac5"},
        {PinturaGrid::UnidadeMedida, {1, false, false, false}, "#f9f9f7"},
        {PinturaGrid::UnidadeMedida, {0, true, false, false}, "#ffb66c"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.cor);
        // QColor::name() writes lower-case #rrggbb, so the table has to be in lower case too.
        EXPECT_EQ(corDeFundo(c.pintura, c.celula, janela).name(), QLatin1String(c.cor));
    }
    // An invalid colour means that this painting sets no background of its own, which a caller can
    // tell from white.
    EXPECT_FALSE(corDeFundo(PinturaGrid::Padrao, {}, janela).isValid());
}

} // namespace
