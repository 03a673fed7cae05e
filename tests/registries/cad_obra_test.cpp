#include "controls/db_grid.h"
#include "registries/forms/frm_cad_obra.h"
#include "registros_fixture.h"

#include <QPushButton>

namespace zuvera::registries::teste {
namespace {

class CadObraTest : public RegistroTest {
protected:
    void SetUp() override {
        form = std::make_unique<TFrmCadObra>();
        mostra(*form);
    }

    // Every required edit of a new work, in the order the checks run.
    void preencheObrigatorios(const char* exceto = nullptr) {
        const std::pair<const char*, const char*> valores[] = {
            {"DbEdit4", "1"},    {"DbEdit2", "Creche"}, {"DbEdit3", "Centro"},
            {"DbEdit5", "3550"}, {"DbEdit15", "03"},    {"DbEdit16", "2024"},
        };
        for (const auto& [nome, valor] : valores)
            if (!exceto || qstrcmp(nome, exceto) != 0)
                digita(*form, nome, QString::fromLatin1(valor));
    }

    bool emEdicao() { return filho<QPushButton>(*form, "BtnConfirmar")->isEnabled(); }

    std::unique_ptr<TFrmCadObra> form;
};

TEST_F(CadObraTest, EachMissingRequiredFieldIsNamedFocusedAndKeepsTheScreenEditingUntilFilled) {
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
    int salvas = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.edit);
        m_dialogs.clear();
        clica(*form, "BtnIncluir");
        preencheObrigatorios(c.edit);
        clica(*form, "BtnConfirmar");
        EXPECT_EQ(m_dialogs.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_TRUE(filho<QWidget>(*form, c.edit)->hasFocus());
        EXPECT_TRUE(emEdicao());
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
    EXPECT_EQ(consulta(QStringLiteral("SELECT LOCALIZACAO FROM OXBQJ_OBRA WHERE CODIGO = 3")),
              QStringList{QStringLiteral("Bairro Alto")});
}

TEST_F(CadObraTest, ANewWorkGetsItsCodeFromTheDatabaseAndComesFirstInTheGrid) {
    linha("OXBQJ_OBRA", {{"CODIGO", 0}, {"EMPRESA", 1}, {"OBJETIVO", "Praça"}});
    form->dm().Cancelar(); // reads the rows again
    clica(*form, "BtnIncluir");
    preencheObrigatorios();
    digita(*form, "DbEdit1", QStringLiteral("Creche do Centro"));
    clica(*form, "BtnConfirmar");

    auto* grid = filho<controls::TDBGrid>(*form, "DBGrid1");
    const int codigo = grid->colunaDoCampo(QStringLiteral("CODIGO"));
    const int descricao = grid->colunaDoCampo(QStringLiteral("DESCRICAO"));
    ASSERT_EQ(grid->model()->rowCount(), 2);
    EXPECT_EQ(grid->model()->index(0, codigo).data().toString(), QStringLiteral("2"));
    EXPECT_EQ(grid->model()->index(0, descricao).data().toString(), QStringLiteral("Creche do Centro"));
    EXPECT_EQ(consulta(QStringLiteral("SELECT OBJETIVO FROM OXBQJ_OBRA WHERE CODIGO = 2")),
              QStringList{QStringLiteral("Creche")});
}

TEST_F(CadObraTest, AWorkWithAContractIsKeptOnDeleteAndShownAgain) {
    linha("OXBQJ_OBRA", {{"CODIGO", 0}, {"EMPRESA", 1}, {"OBJETIVO", "Praça"}});
    linha("OXBQJ_CONTOBRA", {{"CODIGO", 0}, {"CODOBRA", 1}});
    form->dm().Cancelar();
    m_dialogs.answer(ui::ModalResult::Yes);
    clica(*form, "BtnExcluir");
    EXPECT_EQ(
        m_dialogs.texts(),
        (QStringList{QStringLiteral("Deseja realmente Excluir esta Obra?"),
                     QStringLiteral("Erro ao Excluir a Obra! Verifique se existem Contratos vinculados a "
                                    "esta Obra!")}));
    EXPECT_FALSE(DM->Conexao.inTransaction());
    EXPECT_EQ(consulta(QStringLiteral("SELECT CODIGO FROM OXBQJ_OBRA")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(form->dm().CdsObra.recordCount(), 1);
    EXPECT_EQ(form->dm().CdsObra.changeCount(), 0);

    // Without the contract, the same delete goes through.
    DM->Conexao.execute(QStringLiteral("DELETE FROM OXBQJ_CONTOBRA"));
    m_dialogs.clear();
    m_dialogs.answer(ui::ModalResult::Yes);
    clica(*form, "BtnExcluir");
    EXPECT_EQ(m_dialogs.texts().value(1), QStringLiteral("Obra Excluído com Sucesso!!!"));
    EXPECT_TRUE(consulta(QStringLiteral("SELECT CODIGO FROM OXBQJ_OBRA")).isEmpty());
}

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
    digita(*form, "DbEdit4", QStringLiteral("1"));
    QTest::keyClick(entidade, Qt::Key_Return);
    EXPECT_TRUE(filho<QWidget>(*form, "DbEdit1")->hasFocus());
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
    quandoAbrirModal([&](QWidget& locator) {
        aberto = true;
        auto* grid = locator.findChild<controls::TDBGrid*>(QStringLiteral("DBGrid1"));
        grid->DataSource()->setRecNo(1); // entity 2
        QTest::mouseClick(locator.findChild<QAbstractButton*>(QStringLiteral("BtnConfirmar")),
                          Qt::LeftButton);
    });
    QTest::keyClick(filho<QWidget>(*form, "DbEdit4"), Qt::Key_Tab);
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
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Erro ao Gravar esta Obra!!!")});
    EXPECT_FALSE(DM->Conexao.inTransaction());
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM OXBQJ_OBRA")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(form->dm().CdsObra.changeCount(), 1);

    clica(*form, "BtnAlterar");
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

TEST_F(CadObraTest, ClosingWithANewWorkTypedAsksAndYesStoresItNoDropsIt) {
    for (const auto resposta : {ui::ModalResult::No, ui::ModalResult::Yes}) {
        SCOPED_TRACE(resposta == ui::ModalResult::Yes ? "Yes" : "No");
        form = std::make_unique<TFrmCadObra>();
        mostra(*form);
        clica(*form, "BtnIncluir");
        preencheObrigatorios();
        m_dialogs.clear();
        m_dialogs.answer(resposta);
        form->close();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(m_dialogs.texts().value(0),
                  QStringLiteral("Existem alterações não salvas, deseja salvar?"));
    }
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM OXBQJ_OBRA")), QStringList{QStringLiteral("1")});
}

} // namespace
} // namespace zuvera::registries::teste
