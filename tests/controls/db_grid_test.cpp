/*
 * Edits grid cells through their real editors and checks what the dataset stores, what is refused
 * and that Qt logs no warning on the way. A cell edit runs in stages: F2 opens the editor, a key
 * or click ends it, the delegate's commit is queued and the grid answers later, so the tests let
 * the queue run before they look. The fixture collects Qt's messages in a global list through a
 * handler, which it puts back afterwards, and the dialogs in a recorder.
 */
#include "controls/db_grid.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/dialog_recorder.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace zuvera::controls;
using zuvera::dataset::DataSet;
using zuvera::dataset::DataSetState;
using zuvera::dataset::FieldType;

namespace {

const QDate kStored(2025, 3, 5);
const QString kInvalidContent = QStringLiteral(
    "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior");

// A Qt message handler is a plain function and cannot carry a fixture with it, so the list is
// global. SetUp empties it for each test.
QStringList g_warnings;

void recordWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // Keeps warnings and whatever is graver. While this handler is installed Qt's own output is
    // replaced, so the texts are seen through the failure messages of the tests.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(text);
}

// Two contracts in a grid being edited: a name and a start date each.
class DBGridForm : public testing::Test {
protected:
    void SetUp() override {
        contracts.createDataSet({{"CODIGO", FieldType::Integer},
                                 {"NOME", FieldType::String, 20},
                                 {"INICIOCONTRATO", FieldType::Date},
                                 {"VALOR", FieldType::Float},
                                 {"PARCELAS", FieldType::Integer}});
        for (int codigo : {1, 2}) {
            contracts.append();
            contracts.fieldByName(u"CODIGO").setValue(codigo);
            contracts.fieldByName(u"INICIOCONTRATO").setValue(kStored);
            contracts.post();
        }
        contracts.mergeChangeLog();
        contracts.first();
        auto* layout = new QVBoxLayout(&form);
        layout->addWidget(grid);
        layout->addWidget(ok);
        grid->setDataSource(&contracts);
        grid->setModoEdicao(true);
        form.resize(600, 300);
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Done last, so that messages from building and showing the form are not held against a
        // test.
        g_warnings.clear();
        m_previous = qInstallMessageHandler(recordWarning);
    }

    // GoogleTest runs this even after a fatal failure in SetUp. The previous handler is then still
    // null, which makes Qt go back to its default one.
    void TearDown() override { qInstallMessageHandler(m_previous); }

    QModelIndex cell(int row, const char* field) const {
        // Looked up afresh at each call, so the index also fits after a post has reordered the
        // rows.
        return grid->model()->index(row, grid->colunaDoCampo(QString::fromLatin1(field)));
    }

    // Opens the cell's editor as F2 does and types over what it shows.
    QLineEdit* typeInto(const QModelIndex& index, const QString& typed) {
        grid->setFocus();
        grid->setCurrentIndex(index);
        QTest::keyClick(grid, Qt::Key_F2);
        // F2 moves the focus into the editor. If the cell did not open, or opened another kind of
        // widget, the cast gives null and the callers stop on it.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!editor)
            return nullptr;
        // Typing replaces the selected text. With an empty string nothing is typed and the old
        // text stays selected, ready for a key such as Delete.
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        return editor;
    }

    // The cell editor on show; a closed one waits hidden for its deletion.
    QLineEdit* openEditor() const {
        for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    // Lets the queued work of a gesture run: the delegate's commit on Enter,
    // then the grid's answer to it.
    static void settle() {
        // A handled event can queue the next step, so a single pass would stop halfway.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Column 2 is the place of INICIOCONTRATO in createDataSet; a field put in before it would
    // shift this number.
    QDate stored(int row) const { return contracts.valueAt(row, 2).toDate(); }

    DataSet contracts;
    QWidget form;
    TDBGrid* grid = new TDBGrid;
    QPushButton* ok = new QPushButton(QStringLiteral("Ok"));
    zuvera::ui::DialogRecorder dialogs;
    QtMessageHandler m_previous = nullptr;
};

TEST_F(DBGridForm, AnImpossibleDateInADateCellIsRefusedAndTheCellKeepsWhatWasTyped) {
    const std::pair<const char*, const char*> impossible[] = {{"31022024", "31/02/2024"},
                                                              {"31132024", "31/13/2024"},
                                                              {"31042025", "31/04/2025"},
                                                              {"29022023", "29/02/2023"},
                                                              {"00132025", "00/13/2025"}};
    for (const auto& [typed, kept] : impossible) {
        SCOPED_TRACE(typed);
        dialogs.clear();
        QLineEdit* editor = typeInto(cell(0, "INICIOCONTRATO"), QString::fromLatin1(typed));
        ASSERT_NE(editor, nullptr);
        ASSERT_EQ(editor->displayText(), QString::fromLatin1(kept));

        // Enter, Tab and a click on the other row: each refused, the cell open.
        QTest::keyClick(editor, Qt::Key_Return);
        settle();
        // One message after Enter and three after Tab and the click: each attempt is refused once.
        // A second commit for the same gesture, for example on losing the focus, would raise the
        // count.
        ASSERT_EQ(dialogs.texts(), QStringList{kInvalidContent});
        QTest::keyClick(editor, Qt::Key_Tab);
        settle();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell(1, "NOME")).center());
        settle();
        EXPECT_EQ(dialogs.texts().size(), 3);
        // The same editor object must still be open. A new one opened on the cell would start from
        // the stored date and lose the typed text.
        ASSERT_EQ(openEditor(), editor);
        EXPECT_EQ(editor->displayText(), QString::fromLatin1(kept));
        EXPECT_TRUE(editor->hasFocus());
        // The click landed on the other row, but the current cell may not follow it while the date
        // is refused.
        EXPECT_EQ(grid->currentIndex(), cell(0, "INICIOCONTRATO"));
        EXPECT_EQ(stored(0), kStored);
        // The refusal comes before the dataset is touched, so it never leaves Browse.
        EXPECT_EQ(contracts.state(), DataSetState::Browse);

        // Esc gives the typing up and shows the stored date again.
        QTest::keyClick(editor, Qt::Key_Escape);
        settle();
        EXPECT_EQ(openEditor(), nullptr);
        EXPECT_EQ(cell(0, "INICIOCONTRATO").data().toString(), QStringLiteral("05/03/2025"));
        EXPECT_EQ(stored(0), kStored);
    }
    // Qt's item views warn when they are asked to commit or close an editor that is no longer
    // theirs, which is easily caused by refusing a commit.
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(u'\n').toStdString();
}

TEST_F(DBGridForm, APossibleDateIsStoredAndABlankOneClearsTheCell) {
    // 29 February is accepted here because 2024 is a leap year; the same day in 2023 is among the
    // refused ones.
    QLineEdit* editor = typeInto(cell(1, "INICIOCONTRATO"), QStringLiteral("29022024"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(stored(1), QDate(2024, 2, 29));
    EXPECT_EQ(cell(1, "INICIOCONTRATO").data().toString(), QStringLiteral("29/02/2024"));

    // Types nothing: the helper leaves the shown date selected, so the Delete below empties the
    // whole cell.
    editor = typeInto(cell(1, "INICIOCONTRATO"), QString());
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_TRUE(stored(1).isNull());
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(u'\n').toStdString();
}

// Typing into cells one after another, leaving each by Enter, Tab or a
// click, says nothing on standard error, also where a post reorders the
// rows (the grid ordered by a title) and so lets the editor go.
TEST_F(DBGridForm, EditingCellsWritesNoQtWarning) {
    // With the grid ordered by CODIGO, a post has the rows put in order again, and that can take
    // the editor away while its closing is still under way.
    grid->horizontalHeader()->sectionClicked(grid->colunaDoCampo(QStringLiteral("CODIGO")));
    ASSERT_EQ(contracts.indexFieldNames(), QStringLiteral("CODIGO"));
    QLineEdit* editor = typeInto(cell(0, "NOME"), QStringLiteral("PRIMEIRO"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    editor = typeInto(cell(1, "NOME"), QStringLiteral("SEGUNDO"));
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Tab);
    settle();
    editor = typeInto(cell(0, "NOME"), QStringLiteral("OUTRO"));
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell(1, "CODIGO")).center());
    settle();
    // Takes the focus out of the grid as well, so that an editor still open has to close before
    // the checks.
    ok->setFocus();
    settle();

    // Row 0 was typed twice, so the later OUTRO has to stand in place of PRIMEIRO.
    EXPECT_EQ(contracts.valueAt(0, 1).toString(), QStringLiteral("OUTRO"));
    EXPECT_EQ(contracts.valueAt(1, 1).toString(), QStringLiteral("SEGUNDO"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(u'\n').toStdString();
}

// A number cell is typed as text, as the edits take it, and what was typed
// is what the record keeps; the editor starts from the field's own text.
TEST_F(DBGridForm, ANumberTypedIntoACellIsStored) {
    contracts.first();
    contracts.edit();
    contracts.fieldByName(u"VALOR").setValue(10.5);
    contracts.post();
    grid->setFocus();
    grid->setCurrentIndex(cell(0, "VALOR"));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Qt's default delegate opens a spin box for a double, which would make the cast above give
    // null.
    ASSERT_NE(editor, nullptr) << "a number cell opens a text editor";
    // The stored 10.5 is shown with a decimal comma, the form in which the user also types it.
    EXPECT_EQ(editor->text(), QStringLiteral("10,5"));
    const struct {
        const char* campo;
        const char* digitado;
        double guardado;
    } casos[] = {{"VALOR", "1.234,56", 1234.56}, {"VALOR", "-0,01", -0.01}, {"PARCELAS", "12", 12}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        // In the first round the editor on row 0 is still open with its text unchanged; moving to
        // row 1 has to close it without a message.
        QLineEdit* e = typeInto(cell(1, c.campo), QString::fromLatin1(c.digitado));
        ASSERT_NE(e, nullptr);
        QTest::keyClick(e, Qt::Key_Return);
        settle();
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
        // The grid's column number also serves as the dataset's here, which holds as long as the
        // grid shows the fields in their own order.
        EXPECT_EQ(contracts.valueAt(1, grid->colunaDoCampo(QString::fromLatin1(c.campo))).toDouble(),
                  c.guardado);
    }
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(u'\n').toStdString();
}

} // namespace
