/*
 * Drives the entity and fund registries through their screens as a user would and checks the
 * dialogs shown, the rows stored and the state left in form and grid. A fixture shows a form; a
 * test starts an edit with "Alterar", types into grid cells and ends with a save, a cancel or a
 * close. What is typed waits as changes in the form's dataset until the save writes it. Entity
 * saves also depend on a trigger that refuses updates of TABEMPRESA and is switched off for the
 * save, so a second user on another connection and thread competes for that switch.
 */
#include "registries/entidade.h"
#include "registries/forms/frm_entidade.h"
#include "registros_fixture.h"

#include <atomic>
#include <chrono>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <thread>

namespace zuvera::registries::teste {
namespace {

// The caption comes back with its mnemonic mark, so callers compare against "Cancela&r" and not
// "Cancelar". The name must belong to a button of the form, because the lookup's result is used
// directly.
QString texto(QWidget& form, const char* botao) {
    return form.findChild<QPushButton*>(QString::fromLatin1(botao))->text();
}

// Entities by name: row 0 is CAMARA MUNICIPAL (2), row 1 PREFEITURA MUNICIPAL (1).
class EntidadeTest : public RegistroTest {
protected:
    void SetUp() override {
        form = std::make_unique<TFrmEntidade>();
        mostra(*form);
        grid = filho<controls::TDBGrid>(*form, "DBGrid1");
    }
    // One text per entity, ordered by EMPRESA and not by name, so entity 1 comes first here
    // although it is row 1 of the grid. COALESCE is needed because joining a NULL with || makes
    // the whole text NULL; an entity with two codes and no CPF reads "0001/0042/-".
    QStringList codigos() {
        return consulta(
            QStringLiteral("SELECT COALESCE(COD_OXB, '-') || '/' || COALESCE(CODAUDESP, '-') || '/' || "
                           "COALESCE(CPF_GESTOR, '-') FROM TABEMPRESA ORDER BY EMPRESA"));
    }

    // Owns the screen and, through it, the grid; a test that replaces the form must look the grid
    // up again.
    std::unique_ptr<TFrmEntidade> form;
    controls::TDBGrid* grid = nullptr;
};

TEST_F(EntidadeTest, TwoCodesAreSavedInOneGoWhileTheTriggerGuardsTheTableBeforeAndAfter) {
    // The template leaves the trigger off; showing the registry put it back on.
    EXPECT_TRUE(GatilhoEntidadeAtivo(DM->Conexao));
    // An update that does not go through the switch is refused, which proves the trigger does its
    // work and is not merely reported as active.
    EXPECT_THROW(DM->Conexao.execute(QStringLiteral("UPDATE TABEMPRESA SET COD_OXB = 'X'")), std::exception);

    clica(*form, "Alterar");
    // One button has two roles: it cancels while an edit is open and closes the screen otherwise.
    // Its caption is the visible sign of which one applies.
    EXPECT_EQ(texto(*form, "Fechar"), QStringLiteral("Cancela&r"));
    // Row 0 is entity 2, so it gets "0002", and codigos() below returns it as the second text.
    digitaCelula(grid, 0, QStringLiteral("COD_OXB"), QStringLiteral("0002"));
    digitaCelula(grid, 1, QStringLiteral("COD_OXB"), QStringLiteral("0001"));
    digitaCelula(grid, 1, QStringLiteral("CODAUDESP"), QStringLiteral("0042"));
    clica(*form, "Confirmar");

    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!")});
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("0001/0042/-"), QStringLiteral("0002/-/-")}));
    EXPECT_TRUE(GatilhoEntidadeAtivo(DM->Conexao));
    // Saving ends the edit but keeps this screen open, unlike the funds dialog further down.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(texto(*form, "Fechar"), QStringLiteral("Fecha&r"));
    EXPECT_TRUE(filho<QWidget>(*form, "Alterar")->isEnabled());
    EXPECT_FALSE(grid->modoEdicao());
}

// Another user saving entity 2 on a connection of its own, through the same
// switch, and slow about it: it holds the switch from the start and writes
// a while after this screen has started what it does.
class OutroUsuario {
public:
    // Returns once the thread holds the switch or has failed, so a test can count on the other
    // save being under way. The wait ends after 2000 rounds of 5 ms, about ten seconds, so a stuck
    // database cannot hang the test run.
    explicit OutroUsuario(const dataset::ConnectionParams& parametros)
        : m_conexao(parametros)
        , m_thread([this] { grava(); }) {
        for (int i = 0; i < 2000 && !m_desligou; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The thread must be joined before its std::thread is destroyed, or the program is terminated.
    // This also covers a test that leaves early on an exception.
    ~OutroUsuario() { termina(); }

    // Ends the wait in grava(); the write follows some 300 ms later, not at once.
    void segue() { m_segue = true; }
    // Waits for the other save; the database's refusal, empty when stored.
    QString termina() {
        segue();
        if (m_thread.joinable())
            m_thread.join();
        // Read after the join, so the plain QString needs no lock. A second call finds nothing to
        // join and returns the same text, which lets the destructor call this again.
        return m_falha;
    }

private:
    void grava() {
        // Nothing may escape from here, since an exception leaving a thread's function terminates
        // the program. A refusal is kept as text for termina() instead.
        try {
            // Lives until the end of the try block, so both waits and the update happen while this
            // user holds the switch.
            const GatilhoEntidadeDesligado desligado(m_conexao);
            m_desligou = true;
            for (int i = 0; i < 2000 && !m_segue; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Gives the test's own thread time to reach its save or show its screen while the
            // switch is still held. Without the pause this update could be over before the two
            // ever met.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            m_conexao.execute(QStringLiteral("UPDATE TABEMPRESA SET COD_OXB = '0002' WHERE EMPRESA = 2"));
            // Cleared only after the update has returned, so an empty text means the row was
            // stored.
            m_falha.clear();
        } catch (const std::exception& e) {
            m_falha = QString::fromUtf8(e.what());
            // Set on failure too, or the constructor would sit out its ten seconds for a switch
            // that never comes.
            m_desligou = true;
        }
    }

    // Opened from the same parameters as the screen's connection but separate from it, so the two
    // saves meet in the database and not inside one session.
    dataset::Connection m_conexao;
    // The two flags are the only members both threads touch while the other user is at work, hence
    // atomic. This one reports from the thread to the test, m_segue goes the other way.
    std::atomic<bool> m_desligou = false;
    std::atomic<bool> m_segue = false;
    // Starts as a failure, so a save that never got to its end cannot be taken for a stored one.
    QString m_falha = QStringLiteral("não gravou");
    // Must stay the last member. Members are initialised in the order they are declared, and the
    // thread starts using the connection, the flags and the text as soon as it is constructed.
    std::thread m_thread;
};

// This screen's save of entity 1 starts in the middle of the other one.
// Without taking turns it would switch the protection on again under the
// other save, whose update would then be refused.
TEST_F(EntidadeTest, TheSavesOfTwoUsersTakeTurnsWithTheTriggerOff) {
    OutroUsuario outro(DM->Conexao.params());
    clica(*form, "Alterar");
    digitaCelula(grid, 1, QStringLiteral("COD_OXB"), QStringLiteral("0001"));
    // Released before the click, because the click is expected to wait for the switch, and this
    // thread could not release the other user while it waits.
    outro.segue();
    clica(*form, "Confirmar");

    // Joins first, so the table and the trigger are read below only after both saves have ended.
    const QString falha = outro.termina();
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!")});
    // Both codes are there: "0001" from this screen and "0002" from the other user, neither save
    // undoing the other.
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("0001/-/-"), QStringLiteral("0002/-/-")}));
    EXPECT_TRUE(GatilhoEntidadeAtivo(DM->Conexao));
}

// Showing the registry switches the protection on only when no save needs
// it off: while another user saves, it waits for that save.
TEST_F(EntidadeTest, ShowingTheRegistryDuringAnotherUsersSaveLeavesTheTriggerToThatSave) {
    OutroUsuario outro(DM->Conexao.params());
    // Released before the screen is created, since showing it is what waits for the other save and
    // happens on this same thread.
    outro.segue();
    TFrmEntidade outraTela;
    mostra(outraTela);

    const QString falha = outro.termina();
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
    EXPECT_TRUE(GatilhoEntidadeAtivo(DM->Conexao));
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("-/-/-"), QStringLiteral("0002/-/-")}));
}

TEST_F(EntidadeTest, WithoutTheSwitchsLockNothingIsSwitchedOffAndTheTypedCodeWaits) {
    // The save reserves its turn through this table, so dropping it makes the very first step
    // fail, before the trigger is touched.
    DM->Conexao.execute(QStringLiteral("DROP TABLE TRAVA_GATILHO"));
    clica(*form, "Alterar");
    digitaCelula(grid, 0, QStringLiteral("COD_OXB"), QStringLiteral("0002"));
    clica(*form, "Confirmar");

    ASSERT_EQ(m_dialogs.texts().size(), 1);
    // Only the beginning of the database's own text is compared, below the registry's sentence, as
    // what follows is up to the server.
    EXPECT_TRUE(m_dialogs.texts().first().contains(
        QStringLiteral("Não foi possível reservar a gravação das entidades.\nDynamic SQL Error")))
        << m_dialogs.texts().first().toStdString();
    EXPECT_TRUE(GatilhoEntidadeAtivo(DM->Conexao));
    EXPECT_FALSE(DM->Conexao.inTransaction());
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("-/-/-"), QStringLiteral("-/-/-")}));
    // The typed code is still a pending change and "Confirmar" stays enabled, so the user can try
    // again without typing it a second time.
    EXPECT_EQ(form->dm().CdsEntidade.changeCount(), 1);
    EXPECT_TRUE(filho<QWidget>(*form, "Confirmar")->isEnabled());
}

TEST_F(EntidadeTest, ARefusedRowLeavesEveryRowAsItWasAndTheScreenEditing) {
    clica(*form, "Alterar");
    digitaCelula(grid, 0, QStringLiteral("COD_OXB"), QStringLiteral("0002"));
    // Longer than the column, as no cell lets it be typed: put in the row itself.
    dataset::DataSet& ds = form->dm().CdsEntidade;
    // Record numbers start at 0, so this is the second row, entity 1. The first row holds a valid
    // code, which makes the save a mix of one good and one bad row.
    ds.setRecNo(1);
    ds.edit();
    ds.fieldByName(u"CPF_GESTOR").setValue(QStringLiteral("123.456.789-0000000"));
    ds.post();
    clica(*form, "Confirmar");

    // One error box: the registry's text, and under it which field and value.
    EXPECT_EQ(mensagens(),
              (QList<Mensagem>{
                  {ui::DialogType::Error, QStringLiteral("Erro ao Alterar a Entidade!\n\nO campo CPF_GESTOR "
                                                         "aceita até 14 caracteres; o valor informado tem "
                                                         "19: \"123.456.789-0000000\".")}}));
    // The good code of row 0 is not stored either: the rows of one save succeed or fail together.
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("-/-/-"), QStringLiteral("-/-/-")}));
    EXPECT_TRUE(GatilhoEntidadeAtivo(DM->Conexao));
    EXPECT_FALSE(DM->Conexao.inTransaction());
    EXPECT_TRUE(filho<QWidget>(*form, "Confirmar")->isEnabled());
    // Both rows remain pending, the good one included, so a corrected CPF can be confirmed
    // together with the code.
    EXPECT_EQ(form->dm().CdsEntidade.changeCount(), 2);
}

// A cell takes what its column holds; the court organ code four characters.
TEST_F(EntidadeTest, EachCellTakesWhatItsColumnHoldsAndTheOrganCodeFourCharacters) {
    clica(*form, "Alterar");
    // The surplus is cut at the end and not refused: "000212" keeps its first four characters,
    // "0002", and the 17 characters of the CPF keep the 14 that fit, "123.456.789-09", which is a
    // valid number.
    digitaCelula(grid, 0, QStringLiteral("COD_OXB"), QStringLiteral("000212"));
    digitaCelula(grid, 0, QStringLiteral("CPF_GESTOR"), QStringLiteral("123.456.789-09123"));
    clica(*form, "Confirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!")});
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("-/-/-"), QStringLiteral("0002/-/123.456.789-09")}));
}

// Every CPF and code cell refuses what its kind cannot hold with the
// invalid-content message, keeping what was typed until Esc gives it up;
// nothing is saved of it, and "&Confirmar" waits while a cell holds it.
TEST_F(EntidadeTest, AnImpossibleCpfOrCodeIsRefusedWithTheInvalidContentMessageAndNeverSaved) {
    const QString invalido = QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione "
                                            "[Esc] para retornar o conteúdo anterior");
    // Each case types teclas and then pastes colado. CODAUDESP gets its letter by pasting, because
    // typed letters are dropped there. "123.456.789-00" fails on its check digits, which would be
    // 09; "11111111111" satisfies the check digit sums and is refused all the same.
    const struct {
        const char* campo;
        const char* teclas;
        const char* colado;
    } casos[] = {
        {"COD_OXB", "12a4", ""},
        {"COD_OXB", "-1", ""},
        {"CODAUDESP", "", "12a"},
        {"CPF_ADMIN1", "abc.def.ghi-jk", ""},
        {"CPF_ADMIN2", "123.456.789-00", ""},
        {"CPF_GESTOR", "abc.def.ghi-jk", ""},
        {"CPF_GESTOR", "1234", ""},
        {"CPF_GESTOR", "11111111111", ""},
    };
    clica(*form, "Alterar");
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.teclas + c.colado);
        m_dialogs.clear();
        digitaCelula(grid, 0, QString::fromLatin1(c.campo), QString::fromLatin1(c.teclas),
                     QString::fromLatin1(c.colado));
        QApplication::processEvents(); // the refusal is told once the key is done with
        EXPECT_EQ(m_dialogs.texts(), QStringList{invalido});
        // The refused cell keeps its editor open and focused, so the focused widget is the place
        // to find the text as typed.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QString::fromLatin1(c.teclas) + QString::fromLatin1(c.colado));
        EXPECT_TRUE(grid->recusaPendente());

        // Confirming now saves nothing and says nothing more.
        m_dialogs.clear();
        // click() presses the button without taking the focus out of the cell, so the refusal is
        // still pending when the save is asked for.
        filho<QPushButton>(*form, "Confirmar")->click();
        EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();

        QTest::keyClick(editor, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_FALSE(grid->recusaPendente());
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
        // The refused text never reached the dataset; after Esc the field is as empty as before,
        // which also leaves a clean start for the next case.
        EXPECT_TRUE(form->dm().CdsEntidade.fieldByName(QString::fromLatin1(c.campo)).isNull());
    }
    // After all the refusals the same edit still takes valid values and saves them, so no earlier
    // case has left the grid blocked.
    digitaCelula(grid, 0, QStringLiteral("CPF_GESTOR"), QStringLiteral("123.456.789-09"));
    digitaCelula(grid, 0, QStringLiteral("COD_OXB"), QStringLiteral("0042"));
    m_dialogs.clear();
    clica(*form, "Confirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!")});
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT COALESCE(COD_OXB, '-') || '/' || COALESCE(CODAUDESP, '-') || '/' "
                                "|| COALESCE(CPF_ADMIN1, '-') || '/' || COALESCE(CPF_ADMIN2, '-') || '/' "
                                "|| COALESCE(CPF_GESTOR, '-') FROM TABEMPRESA ORDER BY EMPRESA")),
        (QStringList{QStringLiteral("-/-/-/-/-"), QStringLiteral("0042/-/-/-/123.456.789-09")}));
}

// Tab goes through every column the user may type into, the CPFs and the
// manager's name included, never back to the first code after each cell.
TEST_F(EntidadeTest, TabReachesEveryEditableColumnInTurn) {
    clica(*form, "Alterar");
    const QModelIndex primeira = grid->model()->index(0, grid->colunaDoCampo(QStringLiteral("COD_OXB")));
    grid->setFocus();
    grid->setCurrentIndex(primeira);
    QStringList visitadas;
    // One round for each of the eight columns expected below. The column is noted before Tab is
    // pressed, so the first entry is the starting cell itself.
    for (int i = 0; i < 8; ++i) {
        visitadas << grid->campoDaColuna(grid->currentIndex().column());
        grid->edit(grid->currentIndex());
        // An open editor takes the focus from the grid, and the key has to go to whichever of them
        // a user's key press would reach.
        QWidget* foco = QApplication::focusWidget();
        QTest::keyClick(foco ? foco : grid, Qt::Key_Tab);
        QApplication::processEvents();
    }
    EXPECT_EQ(visitadas, (QStringList{QStringLiteral("COD_OXB"), QStringLiteral("CODAUDESP"),
                                      QStringLiteral("NOME"), QStringLiteral("CPF_ADMIN1"),
                                      QStringLiteral("CPF_ADMIN2"), QStringLiteral("CPF_GESTOR"),
                                      QStringLiteral("CPF_AUTORID"), QStringLiteral("NOME_GESTOR")}));
}

// At its opening size the grid shows every column whole, each title uncut.
TEST_F(EntidadeTest, EveryColumnAndTitleIsWholeAtTheOpeningSize) {
    QHeaderView* cabecalho = grid->horizontalHeader();
    for (int i = 0; i < grid->model()->columnCount(); ++i) {
        // Hidden columns have no width to compare, so only the visible ones are checked against
        // what the header needs for their titles.
        if (grid->isColumnHidden(i))
            continue;
        SCOPED_TRACE(grid->campoDaColuna(i).toStdString());
        EXPECT_GE(grid->columnWidth(i), cabecalho->sectionSizeHint(i));
    }
    // The form opens as wide as the columns, as far as the screen allows.
    const int tela = form->screen()->availableGeometry().width();
    // The smaller of the two counts: with columns 1500 wide, a screen of 1920 asks for at least
    // 1500 and one of 1366 for at least 1366.
    EXPECT_GE(form->width(), std::min(grid->larguraConteudo(), tela));
}

// The authority's CPF or CNPJ sits beside the officers' and is checked.
TEST_F(EntidadeTest, TheAuthoritysNumberIsShownBesideTheOfficersAndAnInvalidOneIsRefused) {
    const int coluna = grid->colunaDoCampo(QStringLiteral("CPF_AUTORID"));
    ASSERT_GE(coluna, 0);
    EXPECT_FALSE(grid->isColumnHidden(coluna));
    // Compares positions as displayed, since a header section can be shown elsewhere than its
    // index in the model says.
    EXPECT_EQ(grid->horizontalHeader()->visualIndex(coluna),
              grid->horizontalHeader()->visualIndex(grid->colunaDoCampo(QStringLiteral("CPF_GESTOR"))) + 1);
    // The column takes both kinds of number, so 8 digits fit neither. The valid CNPJ comes before
    // the one with a wrong check digit on purpose of the last query: it must survive the refusal
    // that follows it.
    const struct {
        const char* numero;
        bool aceito;
    } casos[] = {
        {"123.456.789-00", false},    {"12345678", false},           {"123.456.789-09", true},
        {"11.222.333/0001-81", true}, {"11.222.333/0001-80", false},
    };
    clica(*form, "Alterar");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.numero);
        m_dialogs.clear();
        digitaCelula(grid, 0, QStringLiteral("CPF_AUTORID"), QString::fromLatin1(c.numero));
        if (c.aceito) {
            EXPECT_TRUE(m_dialogs.texts().isEmpty());
        } else {
            EXPECT_EQ(mensagens(),
                      (QList<Mensagem>{
                          {ui::DialogType::Warning, QStringLiteral("CPF/CNPJ da Autoridade inválido: \"%1\"!")
                                                        .arg(QString::fromLatin1(c.numero))}}));
            // Drops the refused edit so the next case starts from a row at rest. Values accepted
            // earlier were already posted and stay.
            form->dm().CdsEntidade.cancel();
        }
    }
    m_dialogs.clear();
    clica(*form, "Confirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT CPF_AUTORID FROM TABEMPRESA WHERE EMPRESA = 2")),
              QStringList{QStringLiteral("11.222.333/0001-81")});
}

TEST_F(EntidadeTest, CancelShowsTheStoredValueAgainAndNoRowIsAdded) {
    // The name sorts after the other two, so the new entity becomes row 2, the last one. The form
    // is already showing, hence the reload that follows.
    linha("TABEMPRESA", {{"EMPRESA", 3}, {"NOME", "ZELADORIA"}, {"COD_OXB", "0003"}});
    form->dm().Show();
    clica(*form, "Alterar");
    digitaCelula(grid, 2, QStringLiteral("COD_OXB"), QStringLiteral("9999"));
    // Down from the last row adds nothing.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(form->dm().CdsEntidade.recordCount(), 3);
    EXPECT_NE(form->dm().CdsEntidade.state(), dataset::DataSetState::Insert);

    clica(*form, "Fechar"); // "Cancela&r"
    EXPECT_TRUE(form->isVisible());
    // Read from the grid's model and not from the table, because the point is that the screen
    // itself goes back to the stored code.
    EXPECT_EQ(grid->model()->index(2, grid->colunaDoCampo(QStringLiteral("COD_OXB"))).data().toString(),
              QStringLiteral("0003"));
    EXPECT_EQ(texto(*form, "Fechar"), QStringLiteral("Fecha&r"));
    clica(*form, "Fechar");
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(consulta(QStringLiteral("SELECT COD_OXB FROM TABEMPRESA WHERE EMPRESA = 3")),
              QStringList{QStringLiteral("0003")});
}

// However an insert starts, it is cancelled at once; what was typed in the
// row being left is kept for the save.
TEST_F(EntidadeTest, AnInsertIsCancelledAtOnceAndTheTypedCodeIsKept) {
    dataset::DataSet& ds = form->dm().CdsEntidade;
    clica(*form, "Alterar");
    digitaCelula(grid, 0, QStringLiteral("COD_OXB"), QStringLiteral("0002"));
    // Leaves the row in the middle of an edit, so append() has to deal with an open edit first;
    // insert() then starts from a row at rest.
    ds.edit();
    const std::pair<const char*, void (dataset::DataSet::*)()> inclusoes[] = {
        {"append", &dataset::DataSet::append},
        {"insert", &dataset::DataSet::insert},
    };
    for (const auto& [nome, inclui] : inclusoes) {
        SCOPED_TRACE(nome);
        (ds.*inclui)();
        EXPECT_EQ(ds.state(), dataset::DataSetState::Browse);
        EXPECT_EQ(ds.recordCount(), 2);
        EXPECT_EQ(grid->model()->rowCount(), 2);
    }
    // Only the typed row counts as changed; the two cancelled inserts leave no trace that a save
    // would try to write.
    EXPECT_EQ(ds.changeCount(), 1);
    clica(*form, "Confirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!")});
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("-/-/-"), QStringLiteral("0002/-/-")}));
}

TEST_F(EntidadeTest, LettersNeverReachTheXmlCode) {
    clica(*form, "Alterar");
    // The letters are dropped one by one and the digits kept in order, so "a0b0c42" arrives as
    // "0042".
    digitaCelula(grid, 0, QStringLiteral("CODAUDESP"), QStringLiteral("a0b0c42"));
    EXPECT_EQ(form->dm().CdsEntidade.fieldByName(u"CODAUDESP").asString(), QStringLiteral("0042"));
    // Other columns take any character.
    digitaCelula(grid, 0, QStringLiteral("NOME_GESTOR"), QStringLiteral("Ana"));
    EXPECT_EQ(form->dm().CdsEntidade.fieldByName(u"NOME_GESTOR").asString(), QStringLiteral("Ana"));
}

class FundosTest : public RegistroTest {
protected:
    void SetUp() override {
        // The fund must exist before the form is shown, which is when the list is read. It has no
        // COD_OXB, so a test can tell a saved code from none.
        linha("CADFUNDO",
              {{"FUNDO", "1"}, {"NOMEABREVIADO", "FMS"}, {"NOMEFUNDO", "Fundo Municipal de Saúde"}});
        form = std::make_unique<TFrmFundos>();
        mostra(*form);
        grid = filho<controls::TDBGrid>(*form, "DBGrid1");
    }
    std::unique_ptr<TFrmFundos> form;
    controls::TDBGrid* grid = nullptr;
};

TEST_F(FundosTest, ASavedCodeClosesTheDialog) {
    clica(*form, "Alterar");
    digitaCelula(grid, 0, QStringLiteral("COD_OXB"), QStringLiteral("0077"));
    clica(*form, "Confirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!")});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(consulta(QStringLiteral("SELECT COD_OXB FROM CADFUNDO")), QStringList{QStringLiteral("0077")});
}

// Browsing there is nothing to cancel; an empty list has nothing to change,
// and says so instead of editing nothing.
TEST_F(FundosTest, CancelWaitsForAnEditAndAlterOnAnEmptyListSaysWhy) {
    EXPECT_FALSE(filho<QWidget>(*form, "Cancelar")->isEnabled());
    DM->Conexao.execute(QStringLiteral("DELETE FROM CADFUNDO"));
    // Replacing the form destroys the old one together with its grid, so the fixture's grid
    // pointer is not to be used from here on; the last check looks the new grid up.
    form = std::make_unique<TFrmFundos>();
    mostra(*form);
    clica(*form, "Alterar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Não existem registros para alterar!!!")});
    EXPECT_TRUE(filho<QWidget>(*form, "Alterar")->isEnabled());
    EXPECT_FALSE(filho<QWidget>(*form, "Confirmar")->isEnabled());
    EXPECT_FALSE(filho<QWidget>(*form, "Cancelar")->isEnabled());
    EXPECT_FALSE(filho<controls::TDBGrid>(*form, "DBGrid1")->modoEdicao());
}

TEST_F(FundosTest, CancelThenAlterOffersCancelAgain) {
    // No edit is open yet. This early cancel must not leave the button disabled for the edit that
    // comes after it.
    clica(*form, "Cancelar");
    EXPECT_FALSE(filho<QWidget>(*form, "Cancelar")->isEnabled());
    clica(*form, "Alterar");
    EXPECT_TRUE(filho<QWidget>(*form, "Cancelar")->isEnabled());
    EXPECT_TRUE(filho<QWidget>(*form, "Confirmar")->isEnabled());
    EXPECT_FALSE(filho<QWidget>(*form, "Alterar")->isEnabled());
}

TEST_F(FundosTest, AnInsertIsCancelledAtOnce) {
    clica(*form, "Alterar");
    dataset::DataSet& ds = form->dm().CdsFundos;
    ds.append();
    EXPECT_EQ(ds.state(), dataset::DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 1);
    // With the insert cancelled there is nothing to write, and confirming still ends with the
    // success message and the one original row.
    clica(*form, "Confirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Alteração efetuada com Sucesso!")});
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM CADFUNDO")), QStringList{QStringLiteral("1")});
}

TEST_F(FundosTest, ClosingWithAnUnsavedCodeAsksAndNoSavesIt) {
    // The order matters: Yes stores nothing and leaves the code NULL, whereas No stores "0055",
    // which would spoil the check for "-" if it ran first.
    for (const auto resposta : {ui::ModalResult::Yes, ui::ModalResult::No}) {
        SCOPED_TRACE(resposta == ui::ModalResult::Yes ? "Yes" : "No");
        form = std::make_unique<TFrmFundos>();
        mostra(*form);
        grid = filho<controls::TDBGrid>(*form, "DBGrid1");
        clica(*form, "Alterar");
        digitaCelula(grid, 0, QStringLiteral("COD_OXB"), QStringLiteral("0055"));
        m_dialogs.clear();
        // The answer has to be in place before close(), which asks the question and acts on the
        // reply before it returns.
        m_dialogs.answer(resposta);
        form->close();
        EXPECT_FALSE(form->isVisible());
        // Only the first dialog is compared, and value(0) gives an empty text, not an invalid
        // access, should none have been shown.
        EXPECT_EQ(m_dialogs.texts().value(0),
                  QStringLiteral("Existem alterações não salvas, deseja cancelar?"));
        // Yes cancels the change; No saves it.
        EXPECT_EQ(
            consulta(QStringLiteral("SELECT COALESCE(COD_OXB, '-') FROM CADFUNDO")),
            QStringList{resposta == ui::ModalResult::Yes ? QStringLiteral("-") : QStringLiteral("0055")});
    }
}

} // namespace
} // namespace zuvera::registries::teste
