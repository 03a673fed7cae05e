/*
 * Exercises the form that relates expense natures, functions and subfunctions to court codes,
 * through its automatic buttons, typed cells, menu actions and guidance links. SetUp writes only
 * the expense table; tests on functions and subfunctions write those court tables themselves or
 * rely on their absence. The outcome is judged by the dialogs recorded and the codes read back
 * from the database. After an automatic run the tests also look at whether the form can be used
 * again, with its button enabled and the wait form gone.
 */
#include "data/zuvera_settings.h"
#include "forms/aguarde_vista.h"
#include "platform/os/shell.h"
#include "registries/forms/frm_tipo_catec.h"
#include "registros_fixture.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QTabWidget>

namespace zuvera::registries::teste {
namespace {

// Shared by the three automatic buttons, although they fill different tables.
const QString kPergunta = QStringLiteral(
    "O Relacionamento Automático será realizado pelo Código e não pela Descrição! \r\rAs alterações "
    "efetuadas manualmente serão refeitas, deseja realmente continuar?");
const QString kAtualizar = QStringLiteral("Atualizar antes  \"MUVO - Auxiliares(Tabdef)\" - auxqz8.exe");

class TipoCatecTest : public RegistroTest {
protected:
    void SetUp() override {
        // 3.3.90.39.05 is written before 3.3.90.39.01, so a relation that took the first match
        // instead of the lowest would be noticed.
        tabelaTribunal(kTabelaDespesas, {{"3.3.90.39.05", "Serviços de Terceiros"},
                                         {"3.3.90.30.00", "Material de Consumo"},
                                         {"3.3.90.39.01", "Consultoria"},
                                         {"3.1.90.13.00", "Obrigações Patronais"}});
        natureza("3.1.90.11.99", "Vencimentos");
        natureza("3.3.90.30.00", "Material de Consumo");
        natureza("3.3.90.39.99", "Outros Serviços");
        natureza("33", "Classe curta");
        natureza("4.4.90.51.00", "Obras", "4.4.90.51.99");
        // 29 is refused by the form even when the court's table lists it. It lies between accepted
        // codes, so a run that stops there has stored 01 and 04 but not 77.
        for (const char* f : {"01", "04", "29", "77"})
            linha("TABFUNCAO", {{"FUNCAO", f}, {"NOME", "Função"}});
        linha("TABSUBFUNCAO", {{"SUBFUNCAO", "122"}, {"NOME", "Administração Geral"}});
        form = std::make_unique<TFrmTipoCatec>();
        mostra(*form);
    }
    // The opener is global, and the links test installs one that refers to a local list, so it
    // must not outlive that test.
    void TearDown() override { os::setAbridorShell({}); }

    void natureza(const char* catec, const char* nome, const char* oxb = nullptr) {
        linha("TABCATEC", {{"CATEC", catec}, {"NOME", nome}, {"COD_OXB", oxb ? QVariant(oxb) : QVariant()}});
    }
    // "key=court code" of every row of the table, in key order.
    QStringList codigos(const char* tabela, const char* chave, const char* oxb) {
        // NULL and an empty code both read as "key=", so a test that must tell them apart has to
        // query the column itself. The key order is what lets tests take at(1) for 3.3.90.30.00
        // and at(4) for 4.4.90.51.00.
        return consulta(
            QStringLiteral("SELECT %2 || '=' || COALESCE(%3, '') FROM %1 ORDER BY %2")
                .arg(QString::fromLatin1(tabela), QString::fromLatin1(chave), QString::fromLatin1(oxb)));
    }
    QStringList naturezas() { return codigos("TABCATEC", "CATEC", "COD_OXB"); }
    QStringList funcoes() { return codigos("TABFUNCAO", "FUNCAO", "FUNCAO_OXB"); }
    QAbstractButton* botao(const char* nome) { return filho<QAbstractButton>(*form, nome); }
    // Page 1 holds the function grid and page 2 the subfunction grid. The page must be current
    // before a cell of its grid is edited.
    void aba(int indice) { filho<QTabWidget>(*form, "PgGeral")->setCurrentIndex(indice); }

    std::unique_ptr<TFrmTipoCatec> form;
};

TEST_F(TipoCatecTest, NaturesTakeTheirCodeElseTheLowestCodeOfTheirShortenedCode) {
    // The listing beside the grid has taken the court's file into the store.
    EXPECT_FALSE(QFile::exists(m_installation.tabdefFolder() + QString::fromLatin1(kTabelaDespesas)));
    EXPECT_EQ(form->dm().CdsDespesa.recordCount(), 4);

    m_dialogs.answer(ui::ModalResult::Yes);
    botao("BtnAutomaticoDespesa")->click();

    EXPECT_EQ(m_dialogs.texts(),
              (QStringList{kPergunta, QStringLiteral("Relacionamento Automático com Sucesso!")}));
    // A nature without its own court code is shortened by two characters and then by five.
    // 3.3.90.39.99 becomes "3.3.90.39." and meets both 39.01 and 39.05. 3.1.90.11.99 finds nothing
    // as "3.1.90.11." but meets 3.1.90.13.00 as "3.1.90.". For 4.4.90.51.00 neither form matches.
    EXPECT_EQ(naturezas(), (QStringList{
                               QStringLiteral("3.1.90.11.99=3.1.90.13.00"), // five characters off
                               QStringLiteral("3.3.90.30.00=3.3.90.30.00"), // its own code
                               QStringLiteral("3.3.90.39.99=3.3.90.39.01"), // two off, the lowest
                               QStringLiteral("33="),                       // too short to shorten
                               QStringLiteral("4.4.90.51.00=4.4.90.51.99"), // no match: kept
                           }));
    EXPECT_TRUE(botao("BtnAutomaticoDespesa")->isEnabled());
    EXPECT_TRUE(forms::frmAguardeVista.isNull());
}

TEST_F(TipoCatecTest, AnsweringNoChangesNothingAndLeavesNoWaitForm) {
    // Already has a code, unlike the subfunction from SetUp, so a run that cleared the column in
    // spite of the answer would be caught by the count at the end.
    linha("TABSUBFUNCAO", {{"SUBFUNCAO", "301"}, {"NOME", "Atenção Básica"}, {"SUBFUNCAO_OXB", "301"}});
    // With the court tables in place, the answer alone keeps codes from being written; function 01
    // would otherwise take 01.
    tabelaTribunal(kTabelaFuncoes, {{"01", "Legislativa"}});
    tabelaTribunal(kTabelaSubFuncoes, {{"122", "Administração Geral"}});
    const QStringList antes = naturezas() + funcoes();
    const struct {
        const char* nome;
        // Null stands for the common kPergunta.
        const char* pergunta;
    } casos[] = {
        {"BtnAutomaticoDespesa", nullptr},
        {"BtnAutomaticoFuncao", nullptr},
        {"BtnAutomaticoSubFuncao", nullptr},
        {"LimparTodosCampos", "Deseja limpar o campo CATEC de todos os registros?"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        m_dialogs.clear();
        m_dialogs.answer(ui::ModalResult::No);
        // LimparTodosCampos is a menu action and the other names are buttons. findChild() is
        // called directly because filho() records a failure when it finds nothing.
        if (auto* acao = form->findChild<QAction*>(QString::fromLatin1(c.nome)))
            acao->trigger();
        else
            botao(c.nome)->click();
        EXPECT_EQ(m_dialogs.texts(), QStringList{c.pergunta ? QString::fromUtf8(c.pergunta) : kPergunta});
        EXPECT_TRUE(forms::frmAguardeVista.isNull());
    }
    EXPECT_EQ(naturezas() + funcoes(), antes);
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM TABSUBFUNCAO WHERE SUBFUNCAO_OXB = '301'")),
              QStringList{QStringLiteral("1")});
}

TEST_F(TipoCatecTest, AMissingCourtTableSaysToUpdateItAndTheButtonCanBePressedAgain) {
    // Both buttons show the same text but in different kinds of dialog, so the kinds are compared
    // along with the texts.
    const struct {
        const char* botao;
        ui::DialogType tipo;
    } casos[] = {
        {"BtnAutomaticoFuncao", ui::DialogType::Information},
        {"BtnAutomaticoSubFuncao", ui::DialogType::Custom},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        m_dialogs.clear();
        m_dialogs.answer(ui::ModalResult::Yes);
        botao(c.botao)->click();
        EXPECT_EQ(mensagens(),
                  (QList<Mensagem>{{ui::DialogType::Confirmation, kPergunta}, {c.tipo, kAtualizar}}));
        // Ending early must restore the button as a full run does, or the user could not try again
        // once the table is updated.
        EXPECT_TRUE(botao(c.botao)->isEnabled());
        EXPECT_TRUE(forms::frmAguardeVista.isNull());
    }
    EXPECT_EQ(funcoes(), (QStringList{QStringLiteral("01="), QStringLiteral("04="), QStringLiteral("29="),
                                      QStringLiteral("77=")}));
}

TEST_F(TipoCatecTest, TheFunctionRelationEndsAtACourtCodeTheCheckRefuses) {
    tabelaTribunal(
        kTabelaFuncoes,
        {{"77", "Reserva do RPPS"}, {"29", "Sem uso"}, {"04", "Administração"}, {"01", "Legislativa"}});
    m_dialogs.answer(ui::ModalResult::Yes);
    botao("BtnAutomaticoFuncao")->click();

    EXPECT_EQ(m_dialogs.texts(),
              (QStringList{kPergunta, QStringLiteral("Função inválida, consulte a tabela ao lado.")}));
    // The court's table lists 77 first and 01 last, yet 01 and 04 are stored and 77 is not: the
    // run follows the functions in ascending order and stops at 29. Codes stored before the stop
    // are kept.
    EXPECT_EQ(funcoes(), (QStringList{QStringLiteral("01=01"), QStringLiteral("04=04"), QStringLiteral("29="),
                                      QStringLiteral("77=")}));
    // The row of function 29 must not be left in an open edit.
    EXPECT_EQ(form->dm().cdsfuncao.state(), dataset::DataSetState::Browse);
    EXPECT_TRUE(botao("BtnAutomaticoFuncao")->isEnabled());
    EXPECT_TRUE(forms::frmAguardeVista.isNull());

    // Once the table is mended the relation runs to its end.
    tabelaTribunal(kTabelaFuncoes, {{"77", "Reserva do RPPS"}, {"01", "Legislativa"}});
    m_dialogs.clear();
    m_dialogs.answer(ui::ModalResult::Yes);
    botao("BtnAutomaticoFuncao")->click();
    EXPECT_EQ(m_dialogs.texts(),
              (QStringList{kPergunta, QStringLiteral("Relacionamento Automático da Função com Sucesso!\r\r "
                                                     "Relacionar manualmente os códigos faltantes.")}));
    // The rewritten file has to replace the table of the first run. Function 29 now has no match
    // and is passed over without a message, while 04 keeps its earlier code although the new table
    // lacks it.
    EXPECT_EQ(funcoes(), (QStringList{QStringLiteral("01=01"), QStringLiteral("04=04"), QStringLiteral("29="),
                                      QStringLiteral("77=77")}));
}

TEST_F(TipoCatecTest, TypedFunctionsArePaddedAndSubfunctionsCheckedAgainstTheExercisesList) {
    // isHidden() reports the widget's own flag, so it gives an answer even while the page around
    // the widget is not in front.
    EXPECT_FALSE(filho(*form, "memosubfuncao")->isHidden());
    EXPECT_TRUE(filho(*form, "memosubfuncao2025")->isHidden());
    // Each case edits the first row of its grid, function 01 or subfunction 122. A function is
    // padded to two digits, 7 to 07, and may not be empty. The subfunction lists differ by
    // exercise: 900 is accepted in 2024 and refused in 2025, and 245 the reverse.
    const struct {
        int aba;
        const char* grid;
        const char* exercicio;
        const char* digitado;
        const char* guardado; // empty when refused
        const char* mensagem;
    } casos[] = {
        {1, "GridFuncao", "2024", "7", "07", ""},
        {1, "GridFuncao", "2024", "29", "", "Função inválida, consulte a tabela ao lado."},
        {1, "GridFuncao", "2024", "", "", "Função inválida, consulte a tabela ao lado."},
        {2, "GridSubFuncao", "2024", "900", "900", ""},
        {2, "GridSubFuncao", "2024", "245", "", "SubFunção inválida, consulte a tabela ao lado."},
        {2, "GridSubFuncao", "2025", "900", "", "SubFunção inválida, consulte a tabela ao lado."},
        {2, "GridSubFuncao", "2025", "245", "245", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.grid) + " " + c.exercicio + " " + c.digitado);
        // Changed while the form is open, so the check has to look at the exercise when the cell
        // is committed and not when the form was built.
        DM->MEXER = QString::fromLatin1(c.exercicio);
        aba(c.aba);
        m_dialogs.clear();
        auto* g = filho<controls::TDBGrid>(*form, c.grid);
        digitaCelula(g, 0, g->colunaCodigo(), QString::fromLatin1(c.digitado));
        dataset::DataSet& ds = *g->DataSource();
        if (*c.mensagem == '\0') {
            EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
            EXPECT_EQ(ds.state(), dataset::DataSetState::Browse);
            // SetUp inserts a single subfunction, so the second query needs no WHERE.
            const QString sql = c.aba == 1
                                    ? QStringLiteral("SELECT FUNCAO_OXB FROM TABFUNCAO WHERE FUNCAO = '01'")
                                    : QStringLiteral("SELECT SUBFUNCAO_OXB FROM TABSUBFUNCAO");
            EXPECT_EQ(consulta(sql), QStringList{QString::fromLatin1(c.guardado)});
        } else {
            EXPECT_EQ(m_dialogs.texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(ds.state(), dataset::DataSetState::Edit);
            // Ends the edit that the refusal left open, so the next case can start on the same
            // row.
            ds.cancel();
        }
    }
}

TEST_F(TipoCatecTest, ANatureCodeIsTypedAsDigitsStoredWithItsPointsAndClearedFromTheMenu) {
    controls::TDBGrid* g = filho<controls::TDBGrid>(*form, "DBG");
    // Row 1 is nature 3.3.90.30.00. The digits 33903000 are stored as 3, 3, 90, 30 and 00 with
    // points between them. The grid stays on this row, which is the one LimparCampoAtual then
    // clears.
    digitaCelula(g, 1, QStringLiteral("COD_OXB"), QStringLiteral("33903000"));
    EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(naturezas().at(1), QStringLiteral("3.3.90.30.00=3.3.90.30.00"));

    // The current row alone, then every row after the question.
    form->findChild<QAction*>(QStringLiteral("LimparCampoAtual"))->trigger();
    EXPECT_EQ(naturezas().at(1), QStringLiteral("3.3.90.30.00="));
    EXPECT_EQ(naturezas().at(4), QStringLiteral("4.4.90.51.00=4.4.90.51.99"));
    m_dialogs.answer(ui::ModalResult::Yes);
    form->findChild<QAction*>(QStringLiteral("LimparTodosCampos"))->trigger();
    // One question for two clearings, so clearing the current row must not ask.
    EXPECT_EQ(m_dialogs.texts(),
              QStringList{QStringLiteral("Deseja limpar o campo CATEC de todos os registros?")});
    // Asks for NULL itself, because naturezas() would show an empty string in the same way.
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM TABCATEC WHERE COD_OXB IS NOT NULL")),
              QStringList{QStringLiteral("0")});
    EXPECT_TRUE(forms::frmAguardeVista.isNull());
}

TEST_F(TipoCatecTest, TheGuidanceLinksOpenTheirDocumentsOrNameWhereTheyWereLooked) {
    QStringList abertos;
    // Takes the place of the system's opener for this test, noting the path instead of starting a
    // program.
    os::setAbridorShell([&](const QString& caminho) {
        abertos << caminho;
        return true;
    });
    const QString despesa = m_installation.root() + QStringLiteral("/Layout anexo 1.doc");
    const QString anexo14 = m_installation.root() + QStringLiteral("/nao existe 14.doc");
    // Opening for writing creates the file. Empty is enough, since the opener above only notes the
    // path.
    QFile(despesa).open(QIODevice::WriteOnly);
    // The expense link uses DocumentoFontes, while the function and subfunction links share
    // DocumentoAnexo14, so the missing document is reported twice.
    m_installation.writeZuveraIni(
        QStringLiteral("[Cadastros]\nDocumentoFontes=%1\nDocumentoAnexo14=%2\n").arg(despesa, anexo14));
    for (const char* link : {"LblOrientacaoDespesa", "LblOrientacaoFuncao", "LblOrientacaoSubFuncao"})
        emit filho<QLabel>(*form, link)->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(abertos, QStringList{despesa});
    const QString falta =
        QStringLiteral(" Não foi possível encontrar o arquivo em %1 ! \nO documento é indicado "
                       "pela configuração DocumentoAnexo14 da seção [Cadastros] de %2.")
            .arg(anexo14, ZuveraSettings::filePath());
    EXPECT_EQ(m_dialogs.texts(), (QStringList{falta, falta}));
}

} // namespace
} // namespace zuvera::registries::teste
