/*
 * Drives the works registry form through its own buttons and edits, then checks the result in up
 * to three places: the dialogs shown, the state of the CdsObra dataset and the rows of OXBQJ_OBRA.
 * A typical case presses BtnIncluir, types the required edits and presses BtnConfirmar, clearing
 * m_dialogs first so that only the messages of the step under test are compared. Rows put straight
 * into the tables must exist before the form reads them, so such cases reread or build the form
 * again. One case also runs a second TDMCadObra on its own connection to play another user.
 */
#include "controls/db_grid.h"
#include "data/global_data.h"
#include "registries/cad_obra.h"
#include "registries/forms/frm_cad_obra.h"
#include "registros_fixture.h"

#include <QHeaderView>
#include <QPushButton>

namespace zuvera::registries::teste {
namespace {

// Holds one form per test and the helpers that fill it. Tests which need a form that has read
// newer rows, or a second round after closing, replace the pointer themselves.
class CadObraTest : public RegistroTest {
protected:
    // The form is shown here because the focus checks below only work on a window that is on
    // screen.
    void SetUp() override {
        form = std::make_unique<TFrmCadObra>();
        mostra(*form);
    }

    // Every required edit of a new work, in the order the checks run.
    void preencheObrigatorios(const char* exceto = nullptr) {
        // With exceto null all six edits are typed; with "DbEdit5", five are, and the city code
        // stays as it was. An edit that is not in this table, such as "DbEdit6", excludes nothing.
        // The values must keep passing the content checks: the month has two digits within 01 to
        // 12 and the year has four.
        const std::pair<const char*, const char*> valores[] = {
            {"DbEdit4", "1"},    {"DbEdit2", "Creche"}, {"DbEdit3", "Centro"},
            {"DbEdit5", "3550"}, {"DbEdit15", "03"},    {"DbEdit16", "2024"},
        };
        for (const auto& [nome, valor] : valores)
            if (!exceto || qstrcmp(nome, exceto) != 0)
                digita(*form, nome, QString::fromLatin1(valor));
    }

    // Reads the editing state from the confirm button, not from the dataset, so a test can check
    // separately that the screen and CdsObra agree.
    bool emEdicao() { return filho<QPushButton>(*form, "BtnConfirmar")->isEnabled(); }

    // Assigning a new form builds it before the old one is destroyed, so for a moment two exist.
    std::unique_ptr<TFrmCadObra> form;
};

// Each pass leaves out one required edit, is refused, fills it and saves, so the six passes leave
// six works in the table.
TEST_F(CadObraTest, EachMissingRequiredFieldIsNamedFocusedAndKeepsTheScreenEditingUntilFilled) {
    // Most values differ from those of preencheObrigatorios, so a stored value shows which of the
    // two was typed. The messages are compared letter by letter.
    const struct {
        const char* edit;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"DbEdit4", "2", "Campo Entidade Obrigatório!!!"},
        {"DbEdit2", "Escola", "Campo Objetivo da Obra Obrigatório!!!"},
        {"DbEdit3", "Bairro Alto", "Campo Localização da Obra Obrigatório!!!"},
        {"DbEdit5", "3551", "Campo Código da Cidade Obrigatório!!!"},
        {"DbEdit15", "04", "Campo Mês Obrigatório!!!"},
        {"DbEdit16", "2024", "Campo Ano Obrigatório!!!"},
    };
    // The table is not emptied between passes, so the expected count grows with each save: 1 after
    // the first pass, 6 after the last.
    int salvas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        // Drops the success message of the pass before, which would otherwise be compared with
        // this one's refusal.
        m_dialogs.clear();
        clica(*form, "BtnIncluir");
        preencheObrigatorios(c.edit);
        clica(*form, "BtnConfirmar");
        EXPECT_EQ(m_dialogs.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(filho<QWidget>(*form, c.edit)->hasFocus());
        EXPECT_TRUE(emEdicao());
        // A missing field leaves the row in Insert. A refusal that comes later, as with the too
        // long text further down, leaves it in Edit with one pending change.
        EXPECT_EQ(form->dm().CdsObra.state(), dataset::DataSetState::Insert);

        digita(*form, c.edit, QString::fromUtf8(c.valor));
        m_dialogs.clear();
        clica(*form, "BtnConfirmar");
        EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Obra Gravada com Sucesso!!!")});
        EXPECT_FALSE(emEdicao());
        ++salvas;
        EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM OXBQJ_OBRA")),
                  QStringList{QString::number(salvas)});
    }
    // No description was ever typed: works save without one.
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM OXBQJ_OBRA WHERE DESCRICAO IS NULL")),
              QStringList{QStringLiteral("6")});
    // Code 3 is the work of the third pass, the one without DbEdit3, since codes are given in the
    // order of saving. It must hold "Bairro Alto", typed after the refusal, and not the helper's
    // "Centro".
    EXPECT_EQ(consulta(QStringLiteral("SELECT LOCALIZACAO FROM OXBQJ_OBRA WHERE CODIGO = 3")),
              QStringList{QStringLiteral("Bairro Alto")});
}

// The row inserted first takes code 1, so the work typed on the screen must become 2.
TEST_F(CadObraTest, ANewWorkGetsItsCodeFromTheDatabaseAndComesFirstInTheGrid) {
    // CODIGO 0 asks the database for the next code; the stored row does not keep the 0.
    linha("OXBQJ_OBRA", {{"CODIGO", 0}, {"EMPRESA", 1}, {"OBJETIVO", "Praça"}});
    // The form was opened in SetUp, before this row existed, and would not show it without this.
    form->dm().Cancelar(); // reads the rows again
    clica(*form, "BtnIncluir");
    preencheObrigatorios();
    digita(*form, "DbEdit1", QStringLiteral("Creche do Centro"));
    clica(*form, "BtnConfirmar");

    auto* grid = filho<controls::TDBGrid>(*form, "DBGrid1");
    // Columns are found by field name, so moving a column in the grid does not break the test.
    const int codigo = grid->colunaDoCampo(QStringLiteral("CODIGO"));
    const int descricao = grid->colunaDoCampo(QStringLiteral("DESCRICAO"));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // Row 0 is the new work and the older "Praça" comes below it: the grid lists the highest code
    // first.
    EXPECT_EQ(grid->model()->index(0, codigo).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(grid->model()->index(0, descricao).data().toString(), QStringLiteral("Creche do Centro"));
    EXPECT_EQ(consulta(QStringLiteral("SELECT OBJETIVO FROM OXBQJ_OBRA WHERE CODIGO = 2")),
              QStringList{QStringLiteral("Creche")});
}

TEST_F(CadObraTest, AWorkWithAContractIsKeptOnDeleteAndShownAgain) {
    linha("OXBQJ_OBRA", {{"CODIGO", 0}, {"EMPRESA", 1}, {"OBJETIVO", "Praça"}});
    // CODOBRA 1 is the code the work above has just received; this link is what makes the database
    // refuse the delete.
    linha("OXBQJ_CONTOBRA", {{"CODIGO", 0}, {"CODOBRA", 1}});
    form->dm().Cancelar();
    // The answer has to be queued before the click, because the question is asked while the click
    // is being handled.
    m_dialogs.answer(ui::ModalResult::Yes);
    clica(*form, "BtnExcluir");
    EXPECT_EQ(
        m_dialogs.texts(),
        (QStringList{QStringLiteral("Deseja realmente Excluir esta Obra?"),
                     QStringLiteral("Erro ao Excluir a Obra! Verifique se existem Contratos vinculados a "
                                    "esta Obra!\n\nO registro (CODIGO 1) depende de outro que não existe, ou "
                                    "outros dependem dele.")}));
    EXPECT_FALSE(DM->Conexao.inTransaction());
    EXPECT_EQ(consulta(QStringLiteral("SELECT CODIGO FROM OXBQJ_OBRA")), QStringList{QStringLiteral("1")});
    // The refused delete must be undone in the dataset too: the row is back, and no pending
    // deletion remains for a later save to send.
    EXPECT_EQ(form->dm().CdsObra.recordCount(), 1);
    EXPECT_EQ(form->dm().CdsObra.changeCount(), 0);

    // Without the contract, the same delete goes through.
    DM->Conexao.execute(QStringLiteral("DELETE FROM OXBQJ_CONTOBRA"));
    m_dialogs.clear();
    m_dialogs.answer(ui::ModalResult::Yes);
    clica(*form, "BtnExcluir");
    // Message 0 is the question and message 1 the outcome. value(1) gives an empty text if there
    // is no second message, so the check fails instead of reading past the list.
    EXPECT_EQ(m_dialogs.texts().value(1), QStringLiteral("Obra Excluído com Sucesso!!!"));
    EXPECT_TRUE(consulta(QStringLiteral("SELECT CODIGO FROM OXBQJ_OBRA")).isEmpty());
}

// No answer is queued, since with no rows the delete must stop before asking for confirmation.
TEST_F(CadObraTest, AlterAndDeleteOnAnEmptyRegistryOnlySaySo) {
    clica(*form, "BtnAlterar");
    clica(*form, "BtnExcluir");
    EXPECT_EQ(m_dialogs.texts(), (QStringList{QStringLiteral("Não existem registros para alterar!!!"),
                                              QStringLiteral("Não existem Obras para excluir!!!")}));
    EXPECT_EQ(form->dm().CdsObra.state(), dataset::DataSetState::Browse);
}

TEST_F(CadObraTest, EnterAndDownMoveForwardAndUpBack) {
    clica(*form, "BtnIncluir");
    auto* entidade = filho<QWidget>(*form, "DbEdit4");
    EXPECT_TRUE(entidade->hasFocus());
    // Entity 1 exists, so leaving the edit does not open the locator, which would take the focus
    // away from the order being checked.
    digita(*form, "DbEdit4", QStringLiteral("1"));
    QTest::keyClick(entidade, Qt::Key_Return);
    EXPECT_TRUE(filho<QWidget>(*form, "DbEdit1")->hasFocus());
    // The key goes to whichever widget has the focus, so each step starts from where the one
    // before really ended.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(filho<QWidget>(*form, "DbEdit2")->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_TRUE(filho<QWidget>(*form, "DbEdit1")->hasFocus());
    // Enter never pressed a button: the new work is still being typed.
    EXPECT_EQ(form->dm().CdsObra.state(), dataset::DataSetState::Insert);
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
}

TEST_F(CadObraTest, AnUnknownEntityOpensTheLocatorWhoseChoiceIsTaken) {
    clica(*form, "BtnIncluir");
    digita(*form, "DbEdit4", QStringLiteral("99"));
    bool aberto = false;
    // Registered before the Tab that opens the locator: a modal window holds up the code that
    // opened it, so its buttons can only be pressed from this callback.
    quandoAbrirModal([&](QWidget& locator) {
        aberto = true;
        auto* grid = locator.findChild<controls::TDBGrid*>(QStringLiteral("DBGrid1"));
        grid->DataSource()->setRecNo(1); // entity 2
        QTest::mouseClick(locator.findChild<QAbstractButton*>(QStringLiteral("BtnConfirmar")),
                          Qt::LeftButton);
    });
    QTest::keyClick(filho<QWidget>(*form, "DbEdit4"), Qt::Key_Tab);
    // The QTRY macros keep processing events until the condition holds or time runs out, so the
    // test does not need the locator, the field and the focus to be settled when keyClick returns.
    QTRY_VERIFY(aberto);
    QTRY_COMPARE(form->dm().CdsObra.fieldByName(u"EMPRESA").asInteger(), 2);
    QTRY_VERIFY(filho<QWidget>(*form, "DbEdit4")->hasFocus());
    EXPECT_EQ(filho<QLineEdit>(*form, "DbEdit4")->text(), QStringLiteral("2"));
}

// The locator cancelled leaves the typed number; the database refuses it at
// the save, which says so and keeps the work for the next try.
TEST_F(CadObraTest, AnEntityTheLocatorLeftIsRefusedAtTheSaveAndTheWorkWaitsForTheNextTry) {
    clica(*form, "BtnIncluir");
    preencheObrigatorios("DbEdit4");
    // The unknown entity is typed last, so the other required edits are already filled when the
    // Tab leaves this one.
    digita(*form, "DbEdit4", QStringLiteral("99"));
    bool aberto = false;
    quandoAbrirModal([&](QWidget& locator) {
        aberto = true;
        QTest::mouseClick(locator.findChild<QAbstractButton*>(QStringLiteral("BtnCancelar")), Qt::LeftButton);
    });
    QTest::keyClick(filho<QWidget>(*form, "DbEdit4"), Qt::Key_Tab);
    QTRY_VERIFY(aberto);
    mostra(*form);
    EXPECT_EQ(filho<QLineEdit>(*form, "DbEdit4")->text(), QStringLiteral("99"));

    // Clicked without leaving the entity edit, which would open the locator again.
    auto confirma = [this] { filho<QPushButton>(*form, "BtnConfirmar")->click(); };
    m_dialogs.clear();
    confirma();
    // The message names CODIGO 0 because the refused work never received a code. mensagens()
    // compares the kind of dialog as well as its text.
    EXPECT_EQ(
        mensagens(),
        (QList<Mensagem>{{ui::DialogType::Error,
                          QStringLiteral("Erro ao Gravar esta Obra!!!\n\nO registro (CODIGO 0) depende de "
                                         "outro que não existe, ou outros dependem dele.")}}));
    EXPECT_FALSE(DM->Conexao.inTransaction());
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM OXBQJ_OBRA")), QStringList{QStringLiteral("0")});
    // The new row stays as a pending change, which is what the next confirmation sends once the
    // entity is corrected.
    EXPECT_EQ(form->dm().CdsObra.changeCount(), 1);
    // Still editing, with what was typed.
    EXPECT_TRUE(emEdicao());
    EXPECT_EQ(filho<QLineEdit>(*form, "DbEdit2")->text(), QStringLiteral("Creche"));

    digita(*form, "DbEdit4", QStringLiteral("1"));
    m_dialogs.clear();
    confirma();
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Obra Gravada com Sucesso!!!")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT EMPRESA || '/' || OBJETIVO FROM OXBQJ_OBRA")),
              QStringList{QStringLiteral("1/Creche")});

    // A confirmation with nothing changed reports success, every time.
    for (int vez = 0; vez < 2; ++vez) {
        m_dialogs.clear();
        clica(*form, "BtnAlterar");
        confirma();
        EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Obra Gravada com Sucesso!!!")});
    }
}

// The other user's screen: every required edit filled.
class TelaPreenchida : public Tela<ControleObra> {
public:
    // The data module runs here without a form, so what it asks of the screen has no effect.
    void habilita(ControleObra, bool) override {}
    bool habilitado(ControleObra) const override { return true; }
    void renomeia(ControleObra, const QString&) override {}
    void clica(ControleObra) override {}
    void foca(ControleObra) override {}
    // Every control answers "1", so none looks empty. What is stored comes from the dataset:
    // OBJETIVO ends as "Praça Nova", not "1".
    QString texto(ControleObra) const override { return QStringLiteral("1"); }
    void limpa(ControleObra) override {}
    void modoGrid(ControleObra, bool) override {}
    void modoNavegacao() override {}
    void modoEdicao() override {}
};

// Two copies of the registry on two connections: the other one saves its
// edit of the work first, then this screen saves or deletes the same work.
TEST_F(CadObraTest, AWorkAnotherUserChangedIsNotOverwrittenNorDeletedAndTheTypedValuesStay) {
    // The work is inserted with code 1 in both passes, so the same text ends both messages.
    const char* refusal = "Registro não encontrado ou alterado por outro usuário. (CODIGO 1)";
    const struct {
        const char* name;
        bool deleting;
        QString message;
    } cases[] = {
        {"save", false, QStringLiteral("Erro ao Gravar esta Obra!!!\n\n") + QString::fromUtf8(refusal)},
        {"delete", true,
         QStringLiteral(
             "Erro ao Excluir a Obra! Verifique se existem Contratos vinculados a esta Obra!\n\n") +
             QString::fromUtf8(refusal)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The save pass leaves its row behind, already changed by the other user; the delete pass
        // needs the original again under the same code.
        DM->Conexao.execute(QStringLiteral("DELETE FROM OXBQJ_OBRA"));
        linha("OXBQJ_OBRA", {{"CODIGO", 1},
                             {"EMPRESA", 1},
                             {"OBJETIVO", "Praça"},
                             {"LOCALIZACAO", "Centro"},
                             {"CODCIDADE", "3550308"},
                             {"MES", "03"},
                             {"ANO", "2024"}});
        // Built after the insert and before the other user's save, so this form holds the old
        // "Praça". Read any later, it would know the new value and there would be no conflict.
        form = std::make_unique<TFrmCadObra>();
        mostra(*form);
        if (!c.deleting) {
            clica(*form, "BtnAlterar");
            digita(*form, "DbEdit2", QStringLiteral("Escola"));
        }

        // Declared before the data module that uses them, the connection and the screen are
        // destroyed after it.
        const std::unique_ptr<dataset::Connection> conexao = AbreConexaoBancoAtual();
        TelaPreenchida tela;
        TDMCadObra outro(*conexao, tela);
        outro.Abre();
        outro.Alterar();
        outro.CdsObra.fieldByName(u"OBJETIVO").setValue(QStringLiteral("Praça Nova"));
        outro.Confirmar();
        // Stops the test if the other user's save failed, since the refusals below would then have
        // no cause.
        ASSERT_EQ(outro.erros, 0);

        m_dialogs.clear();
        if (c.deleting)
            m_dialogs.answer(ui::ModalResult::Yes);
        clica(*form, c.deleting ? "BtnExcluir" : "BtnConfirmar");
        // Only the last message is compared, because the delete asks its question before the error
        // appears.
        EXPECT_EQ(mensagens().last(), Mensagem(ui::DialogType::Error, c.message));
        EXPECT_EQ(consulta(QStringLiteral("SELECT OBJETIVO FROM OXBQJ_OBRA")),
                  QStringList{QStringLiteral("Praça Nova")});
        // The typed "Escola" must survive in both the edit and the dataset, while the database
        // keeps "Praça Nova".
        if (!c.deleting) {
            EXPECT_TRUE(emEdicao());
            EXPECT_EQ(filho<QLineEdit>(*form, "DbEdit2")->text(), QStringLiteral("Escola"));
            EXPECT_EQ(form->dm().CdsObra.fieldByName(u"OBJETIVO").asString(), QStringLiteral("Escola"));
        }
    }
}

// Each edit takes no more than its column holds; the court's 7-digit city
// code, 4-digit sources and month and year of reference fit whole.
TEST_F(CadObraTest, EachEditTakesWhatItsColumnHoldsAndTheCourtsCodesFitWhole) {
    // What remains after the cut must still be valid, because the work is saved below: "123" in
    // the month becomes "12", and "20245" in the year becomes "2024".
    const struct {
        const char* edit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {"DbEdit5", "35503089", "3550308"}, {"DbEdit6", "150012", "1500"}, {"DbEdit8", "2500", "2500"},
        {"DbEdit10", "17509", "1750"},      {"DbEdit15", "123", "12"},     {"DbEdit16", "20245", "2024"},
    };
    clica(*form, "BtnIncluir");
    preencheObrigatorios();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        digita(*form, c.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(filho<QLineEdit>(*form, c.edit)->text(), QString::fromLatin1(c.kept));
    }
    digita(*form, "DbEdit2", QString(60, u'x'));
    EXPECT_EQ(filho<QLineEdit>(*form, "DbEdit2")->text().size(), 50);
    clica(*form, "BtnConfirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Obra Gravada com Sucesso!!!")});
    // Joining with || gives NULL if one part is NULL, so this single text also proves that none of
    // the six columns was left out.
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT CODCIDADE || '/' || FONTE1 || '/' || FONTE2 || '/' || FONTE3 || "
                                "'/' || MES || '/' || ANO FROM OXBQJ_OBRA")),
        QStringList{QStringLiteral("3550308/1500/2500/1750/12/2024")});
}

const QString kInvalido = QStringLiteral(
    "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo anterior");

// Each checked edit refuses what its kind cannot hold, whether it is left
// for "Confirmar" or the button is pressed from inside it: one message, the
// text kept and focused, the screen still editing and nothing saved. Esc
// then puts back what the row holds and does nothing else; the next Esc
// leaves the form, asking about the unsaved work.
TEST_F(CadObraTest, AnImpossibleValueIsRefusedWithTheInvalidContentMessageAndEscGivesItUpOnly) {
    // The months 13 and 00 are out of range, the year 24 is too short, and 0024 is refused despite
    // its four digits. The others hold a letter, a point or a second comma.
    const struct {
        const char* edit;
        const char* valor;
    } casos[] = {
        {"DbEdit15", "13"},    {"DbEdit15", "00"},   {"DbEdit15", "1a"},  {"DbEdit16", "24"},
        {"DbEdit16", "20a4"},  {"DbEdit16", "0024"}, {"DbEdit4", "abc"},  {"DbEdit5", "35A0308"},
        {"DbEdit6", "15a"},    {"DbEdit8", "x"},     {"DbEdit10", "1.5"}, {"DbEdit7", "abc"},
        {"DbEdit12", "1,2,3"},
    };
    // The 13 values run twice. clica moves the focus out of the edit on its way to the button,
    // while click() presses the button with the focus still inside.
    for (const bool saindo : {true, false}) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.edit) + " " + c.valor + (saindo ? " leaving" : " from inside"));
            clica(*form, "BtnIncluir");
            // For a required edit this leaves the row without a value there; the optional ones are
            // never filled by the helper. Either way the row holds nothing for Esc to restore but
            // an empty text.
            preencheObrigatorios(c.edit);
            digita(*form, c.edit, QString::fromLatin1(c.valor));
            m_dialogs.clear();
            if (saindo)
                clica(*form, "BtnConfirmar");
            else
                filho<QPushButton>(*form, "BtnConfirmar")->click();
            auto* edit = filho<QLineEdit>(*form, c.edit);
            // Exactly one message: leaving the edit and confirming must not both complain about
            // the same value.
            EXPECT_EQ(m_dialogs.texts(), QStringList{kInvalido});
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.valor));
            EXPECT_TRUE(edit->hasFocus());
            EXPECT_TRUE(emEdicao());
            EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM OXBQJ_OBRA")),
                      QStringList{QStringLiteral("0")});

            m_dialogs.clear();
            QTest::keyClick(edit, Qt::Key_Escape);
            EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(edit->text(), QString());
            // Drops the new work without a question, so the next pass starts again from
            // BtnIncluir.
            clica(*form, "BtnCancelar");
            EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
        }
    }
    // The first Esc only gives up the 13 and the second closes the form. The new work still counts
    // as unsaved although its one typed value is gone, so the question appears; No drops it.
    clica(*form, "BtnIncluir");
    digita(*form, "DbEdit15", QStringLiteral("13"));
    clica(*form, "BtnConfirmar");
    QTest::keyClick(filho<QWidget>(*form, "DbEdit15"), Qt::Key_Escape);
    m_dialogs.clear();
    m_dialogs.answer(ui::ModalResult::No);
    QTest::keyClick(filho<QWidget>(*form, "DbEdit15"), Qt::Key_Escape);
    EXPECT_EQ(m_dialogs.texts(),
              QStringList{QStringLiteral("Existem alterações não salvas, deseja salvar?")});
    EXPECT_FALSE(form->isVisible());
}

// A month of one digit is stored with two, as the column keeps them; month
// and year share the line "Mês/Ano Refer.".
TEST_F(CadObraTest, MonthAndYearOfReferenceShareTheirLineAndAMonthKeepsTwoDigits) {
    clica(*form, "BtnIncluir");
    preencheObrigatorios("DbEdit15");
    digita(*form, "DbEdit15", QStringLiteral("3"));
    clica(*form, "BtnConfirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Obra Gravada com Sucesso!!!")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT MES || '/' || ANO FROM OXBQJ_OBRA")),
              QStringList{QStringLiteral("03/2024")});
    auto* mes = filho<QWidget>(*form, "DbEdit15");
    auto* ano = filho<QWidget>(*form, "DbEdit16");
    EXPECT_EQ(mes->geometry().center().y(), ano->geometry().center().y());
    // Same centre height and no overlap, with the month on the left: together these mean one line.
    EXPECT_LT(mes->geometry().right(), ano->geometry().left());
}

// A text that reached the row past the edit (as a program or a paste may
// put it) is refused naming the field, and the row stays being edited.
TEST_F(CadObraTest, ARefusedTooLongTextNamesItsFieldAndTheWorkStaysBeingEdited) {
    clica(*form, "BtnIncluir");
    preencheObrigatorios();
    const QString longo = QString(55, u'a');
    // Set on the field directly, because the edit itself would cut the text at 50 characters and
    // the refusal would never be reached.
    form->dm().CdsObra.fieldByName(u"OBJETIVO").setValue(longo);
    m_dialogs.clear();
    filho<QPushButton>(*form, "BtnConfirmar")->click();
    EXPECT_EQ(
        mensagens(),
        (QList<Mensagem>{{ui::DialogType::Error,
                          QStringLiteral("Erro ao Gravar esta Obra!!!\n\nO campo OBJETIVO aceita até 50 "
                                         "caracteres; o valor informado tem 55: \"") +
                              longo + QStringLiteral("\".")}}));
    EXPECT_TRUE(emEdicao());
    // The row is in Edit and no longer in Insert, yet still counts as one pending change, so the
    // work can be corrected and confirmed again.
    EXPECT_EQ(form->dm().CdsObra.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(form->dm().CdsObra.changeCount(), 1);
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM OXBQJ_OBRA")), QStringList{QStringLiteral("0")});
}

// Every column of the grid is titled as the panel labels it, never by its
// column's name, and shows its title whole.
TEST_F(CadObraTest, TheGridTitlesEveryColumnAndShowsEachTitleWhole) {
    auto* grid = filho<controls::TDBGrid>(*form, "DBGrid1");
    const QAbstractItemModel* modelo = grid->model();
    int mostradas = 0;
    for (int i = 0; i < modelo->columnCount(); ++i) {
        if (grid->isColumnHidden(i))
            continue;
        ++mostradas;
        const QString titulo = modelo->headerData(i, Qt::Horizontal).toString();
        SCOPED_TRACE(titulo.toStdString());
        // A title equal to the field name would mean the column was never given one.
        EXPECT_NE(titulo, grid->campoDaColuna(i));
        // Measured with the header's own font, so the check follows the font in use rather than a
        // fixed width.
        EXPECT_GE(grid->columnWidth(i), grid->horizontalHeader()->fontMetrics().horizontalAdvance(titulo));
    }
    // Keeps the loop from passing with columns missing or hidden; the number has to change when a
    // column is added or removed.
    EXPECT_EQ(mostradas, 17);
    EXPECT_EQ(modelo->headerData(grid->colunaDoCampo(QStringLiteral("CODCIDADE")), Qt::Horizontal).toString(),
              QStringLiteral("IdCidade"));
}

TEST_F(CadObraTest, ClosingWithANewWorkTypedAsksAndYesStoresItNoDropsIt) {
    // No runs first and must leave the table empty; Yes then adds the single row counted after the
    // loop.
    for (const auto resposta : {ui::ModalResult::No, ui::ModalResult::Yes}) {
        SCOPED_TRACE(resposta == ui::ModalResult::Yes ? "Yes" : "No");
        // Each answer closes its form, so each pass needs a new one.
        form = std::make_unique<TFrmCadObra>();
        mostra(*form);
        clica(*form, "BtnIncluir");
        preencheObrigatorios();
        m_dialogs.clear();
        m_dialogs.answer(resposta);
        form->close();
        EXPECT_FALSE(form->isVisible());
        // Only the question is checked here, so messages that follow it when the answer is Yes do
        // not matter.
        EXPECT_EQ(m_dialogs.texts().value(0),
                  QStringLiteral("Existem alterações não salvas, deseja salvar?"));
    }
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM OXBQJ_OBRA")), QStringList{QStringLiteral("1")});
}

} // namespace
} // namespace zuvera::registries::teste
