/*
 * Works the contract, follow-up and amendment forms through their edits and buttons, then compares
 * the dialogs they raise and the rows left in the database. The fixture stores one work and one
 * contract before a test body starts, and abre builds and shows the form under test on top of
 * them. Answers to questions are queued in m_dialogs before the click or close that asks them. The
 * dialog log grows until it is cleared, so a test clears it just before the step whose messages it
 * compares, or leaves it to check a whole sequence.
 */
#include "registries/forms/frm_obras_contratos.h"
#include "registros_fixture.h"

#include <QRadioButton>

namespace zuvera::registries::teste {
namespace {

// A work with one contract to hang follow-ups and amendments on.
class ContratosTest : public RegistroTest {
protected:
    ContratosTest() {
        // The work goes in first because the contract points to it through CODOBRA 1. Both rows
        // are given CODIGO 0 and are known as 1 afterwards, which is the number the tests type and
        // query.
        linha("OXBQJ_OBRA", {{"CODIGO", 0}, {"EMPRESA", 1}, {"OBJETIVO", "Creche"}});
        linha("OXBQJ_CONTOBRA", {{"CODIGO", 0}, {"CODOBRA", 1}, {"SERVICO", "Fundações"}});
    }
    // The caller owns the form. Rows that a test needs beyond the fixture's are inserted before
    // this call, as the delete test does with its follow-up.
    template <typename Form> std::unique_ptr<Form> abre() {
        auto form = std::make_unique<Form>();
        mostra(*form);
        return form;
    }
};

TEST_F(ContratosTest, ClosingWhileANewContractIsTypedAsksYesStoresItNoDropsIt) {
    // No comes first and Yes second, on a new form each time, and the table is read once after
    // both. If No stored its contract as well, Cobertura would appear twice in the final list.
    for (const auto resposta : {ui::ModalResult::No, ui::ModalResult::Yes}) {
        SCOPED_TRACE(resposta == ui::ModalResult::Yes ? "Yes" : "No");
        auto form = abre<TFrmContratoObra>();
        clica(*form, "BtnIncluir");
        digita(*form, "EdtObra", QStringLiteral("1"));
        digita(*form, "EdtServico", QStringLiteral("Cobertura"));
        digita(*form, "EdtMes", QStringLiteral("05"));
        digita(*form, "EdtAno", QStringLiteral("2024"));
        m_dialogs.clear();
        // The answer has to be waiting before close(), since the question is raised from inside
        // that call.
        m_dialogs.answer(resposta);
        form->close();
        EXPECT_FALSE(form->isVisible());
        // value(0) gives an empty string when no dialog came up, so a missing question fails the
        // comparison and does not read past the end of the list.
        EXPECT_EQ(m_dialogs.texts().value(0),
                  QStringLiteral("Existem alterações não salvas, deseja salvar?"));
    }
    EXPECT_EQ(consulta(QStringLiteral("SELECT SERVICO FROM OXBQJ_CONTOBRA ORDER BY CODIGO")),
              (QStringList{QStringLiteral("Fundações"), QStringLiteral("Cobertura")}));
}

// Each checked edit of a contract refuses what its kind cannot hold with the
// invalid-content message, before anything is saved; Esc gives it up and
// does nothing else.
TEST_F(ContratosTest, AnImpossibleValueInAContractIsRefusedAndNothingIsSaved) {
    const QString invalido = QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione "
                                            "[Esc] para retornar o conteúdo anterior");
    // mostrado is what the edit must still show after the refusal. It differs from valor only for
    // the dates, which gain their slashes: 31022024 is shown as 31/02/2024. The first CNPJ differs
    // from the valid one used further down only in its last digit, 0 for 1, so length and digits
    // alone cannot be what refuses it.
    const struct {
        const char* edit;
        const char* valor;
        const char* mostrado;
    } casos[] = {
        {"EdtObra", "abc", "abc"},
        {"EdtCnpj", "11222333000180", "11222333000180"},
        {"EdtCnpj", "1122233300018a", "1122233300018a"},
        {"EdtCnpj", "123", "123"},
        {"EdtMes", "13", "13"},
        {"EdtMes", "ab", "ab"},
        {"EdtAno", "abcd", "abcd"},
        {"EdtAno", "202", "202"},
        {"EdtValorContrato", "abc", "abc"},
        {"EdtInicioContrato", "31022024", "31/02/2024"},
        {"EdtFimContrato", "15132024", "15/13/2024"},
    };
    auto form = abre<TFrmContratoObra>();
    // One form serves all the cases, so each round must end with BtnCancelar to leave the form
    // ready for the next BtnIncluir.
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.edit) + " " + c.valor);
        clica(*form, "BtnIncluir");
        // Fills work, month and year except the one under test, so that a missing value does not
        // raise its own message first. For the EdtMes case with 13, only EdtObra and EdtAno are
        // filled here.
        for (const auto& [nome, valor] : {std::pair{"EdtObra", "1"}, {"EdtMes", "05"}, {"EdtAno", "2024"}})
            if (qstrcmp(nome, c.edit) != 0)
                digita(*form, nome, QString::fromLatin1(valor));
        digita(*form, c.edit, QString::fromLatin1(c.valor));
        m_dialogs.clear();
        clica(*form, "BtnConfirmar");
        auto* edit = filho<QLineEdit>(*form, c.edit);
        // The whole list is compared, so a second message after the refusal fails the case too.
        EXPECT_EQ(m_dialogs.texts(), QStringList{invalido});
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.mostrado));
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_TRUE(filho<QWidget>(*form, "BtnConfirmar")->isEnabled());
        // The one row is the fixture's contract.
        EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM OXBQJ_CONTOBRA")),
                  QStringList{QStringLiteral("1")});

        m_dialogs.clear();
        // The key goes to the refused edit, which must take it for itself: the form has to stay
        // open and no message may follow.
        QTest::keyClick(edit, Qt::Key_Escape);
        EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
        EXPECT_TRUE(form->isVisible());
        // After Esc the cancel must go through silently too, as the log has not been cleared since
        // before the key.
        clica(*form, "BtnCancelar");
        EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join(u'|').toStdString();
    }
    // A valid CNPJ and month are taken as the columns keep them.
    clica(*form, "BtnIncluir");
    digita(*form, "EdtObra", QStringLiteral("1"));
    digita(*form, "EdtCnpj", QStringLiteral("11222333000181"));
    // A single digit is typed on purpose: 7 must reach the table as 07.
    digita(*form, "EdtMes", QStringLiteral("7"));
    digita(*form, "EdtAno", QStringLiteral("2024"));
    m_dialogs.clear();
    clica(*form, "BtnConfirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Contrato Gravado com Sucesso!!!")});
    // The fixture's contract has no CNPJ, so the condition leaves just the row saved here.
    EXPECT_EQ(
        consulta(QStringLiteral("SELECT CNPJ || '/' || MES || '/' || ANO FROM OXBQJ_CONTOBRA WHERE CNPJ "
                                "IS NOT NULL")),
        QStringList{QStringLiteral("11222333000181/07/2024")});
}

TEST_F(ContratosTest, AContractWithFollowUpsIsKeptOnDelete) {
    // The follow-up refers to contract 1 and is what makes the database refuse the delete.
    linha("OXBQJ_ACOMPOBRA", {{"CODIGO", 0}, {"CODCONTOBRA", 1}, {"RESPONSAVEIS", "Eng. Ana"}});
    auto form = abre<TFrmContratoObra>();
    m_dialogs.answer(ui::ModalResult::Yes);
    clica(*form, "BtnExcluir");
    // Entry 0 is the question answered with Yes; the refusal is entry 1.
    EXPECT_EQ(
        m_dialogs.texts().value(1),
        QStringLiteral("Erro ao Excluir o Contrato, verifique se existe algum "
                       "acompanhamento vinculado a ele!!!\n\nO registro (CODIGO 1) depende de outro que "
                       "não existe, ou outros dependem dele."));
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM OXBQJ_CONTOBRA")),
              QStringList{QStringLiteral("1")});
    // The form's own dataset must keep the record too, or the screen would show the contract as
    // gone while the table still has it.
    EXPECT_EQ(form->dm().Cds.recordCount(), 1);
}

TEST_F(ContratosTest, ANewFollowUpStartsContractedAndAnUnknownContractIsClearedForTheLocator) {
    auto form = abre<TFrmAcompObra>();
    clica(*form, "BtnIncluir");
    EXPECT_EQ(form->dm().Cds.fieldByName(u"SITOBRA").asString(), QStringLiteral("1"));
    auto* primeira = form->findChild<QRadioButton*>(QStringLiteral("RgSituacao_0"));
    // Stops the test here, as the pointer is used on the next lines.
    ASSERT_NE(primeira, nullptr);
    EXPECT_TRUE(primeira->isChecked());
    EXPECT_EQ(primeira->text(), QStringLiteral("1 - Contratada Aguardando"));

    // Only contract 1 exists, so 77 cannot be found when the edit is left.
    digita(*form, "EdtContrato", QStringLiteral("77"));
    bool aberto = false;
    // Registered before the Tab that leads to the locator, because a modal window holds up the
    // code that opened it. The locator is confirmed without choosing a row, and the only contract
    // there is, number 1, must come back.
    quandoAbrirModal([&](QWidget& locator) {
        aberto = true;
        // The typed number was cleared before the locator opened.
        EXPECT_TRUE(form->dm().Cds.fieldByName(u"CODCONTOBRA").isNull());
        QTest::mouseClick(locator.findChild<QAbstractButton*>(QStringLiteral("BtnConfirmar")),
                          Qt::LeftButton);
    });
    QTest::keyClick(filho<QWidget>(*form, "EdtContrato"), Qt::Key_Tab);
    // Keeps events running while it waits, so the test holds whether the locator opens during the
    // key press or shortly after it.
    QTRY_VERIFY(aberto);
    QTRY_COMPARE(form->dm().Cds.fieldByName(u"CODCONTOBRA").asInteger(), 1);
    mostra(*form); // the locator took the activation with it

    // The event date is required; with it the follow-up saves.
    digita(*form, "EdtResponsavel", QStringLiteral("Eng. Ana"));
    m_dialogs.clear();
    clica(*form, "BtnConfirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Campo Data Evento Obrigatório!!!")});
    // On failure the name of the widget that did get the focus is printed.
    EXPECT_TRUE(filho<QWidget>(*form, "EdDtEvento")->hasFocus())
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : std::string("none"));
    // The date is set in the dataset, not typed, as only its presence matters here.
    form->dm().Cds.fieldByName(u"DATAEVENTO").setValue(QDate(2024, 5, 2));
    m_dialogs.clear();
    clica(*form, "BtnConfirmar");
    EXPECT_EQ(m_dialogs.texts(),
              QStringList{QStringLiteral("Acompanhamento da obra Gravado com Sucesso!!!")});
    // The second 1 is the situation the new record started with; the test never chose one.
    EXPECT_EQ(consulta(QStringLiteral("SELECT CODCONTOBRA || '/' || SITOBRA FROM OXBQJ_ACOMPOBRA")),
              QStringList{QStringLiteral("1/1")});
}

TEST_F(ContratosTest, AnAmendmentWithContractAndNumberOnlySaves) {
    auto form = abre<TFrmAditObra>();
    // The amendment table is empty at this point, so the form must refuse to edit and leave its
    // edits disabled.
    clica(*form, "BtnAlterar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Não existem registros para alterar!!!")});
    EXPECT_FALSE(filho<QWidget>(*form, "edcontrato")->isEnabled());

    clica(*form, "BtnIncluir");
    digita(*form, "edcontrato", QStringLiteral("1"));
    m_dialogs.clear();
    clica(*form, "BtnConfirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Campo Número do Aditivo Obrigatório!!!")});
    digita(*form, "EdNumAdit", QStringLiteral("01/2024"));
    m_dialogs.clear();
    clica(*form, "BtnConfirmar");
    EXPECT_EQ(m_dialogs.texts(), QStringList{QStringLiteral("Aditamento Gravado com Sucesso!!!")});
    // Reads as contract 1, number 01/2024 and no value. COALESCE is needed because joining a null
    // would make the whole text null.
    EXPECT_EQ(consulta(QStringLiteral("SELECT CODCONTOBRA || '/' || NUMEROADITIVO || '/' || "
                                      "COALESCE(CAST(VALOR AS VARCHAR(20)), '-') FROM OXBQJ_ADITOBRA")),
              QStringList{QStringLiteral("1/01/2024/-")});
}

// The log is not cleared between the steps, so the final list checks the order, kind and text of
// every message in one go, and an extra one would fail it.
TEST_F(ContratosTest, AmendmentMessagesAreWarningsErrorsAndInformationAsEachOneIs) {
    using ui::DialogType;
    auto form = abre<TFrmAditObra>();
    clica(*form, "BtnExcluir");
    clica(*form, "BtnIncluir");
    clica(*form, "BtnConfirmar");
    digita(*form, "edcontrato", QStringLiteral("1"));
    clica(*form, "BtnConfirmar");
    // A contract that is not there: the database refuses the amendment.
    digita(*form, "EdNumAdit", QStringLiteral("02/2024"));
    // Set in the dataset so that 99 reaches the database without being typed into the contract
    // edit.
    form->dm().Cds.fieldByName(u"CODCONTOBRA").setValue(99);
    clica(*form, "BtnConfirmar");
    // The refused amendment is taken up again and only its contract is changed. The number typed
    // before is still there, since this save succeeds without asking for it.
    clica(*form, "BtnAlterar");
    form->dm().Cds.fieldByName(u"CODCONTOBRA").setValue(1);
    clica(*form, "BtnConfirmar");
    m_dialogs.answer(ui::ModalResult::Yes);
    clica(*form, "BtnExcluir");

    // The error names CODIGO 0 because the amendment had not been stored yet, whereas the refused
    // delete of a stored contract names CODIGO 1.
    EXPECT_EQ(
        mensagens(),
        (QList<Mensagem>{
            {DialogType::Information, QStringLiteral("Não existem Aditamentos para excluir!!!")},
            {DialogType::Warning, QStringLiteral("Campo Código do Contrato Obrigatório!!!")},
            {DialogType::Warning, QStringLiteral("Campo Número do Aditivo Obrigatório!!!")},
            {DialogType::Error, QStringLiteral("Erro ao Gravar o Aditamento!!!\n\nO registro (CODIGO 0) "
                                               "depende de outro que não existe, ou outros dependem dele.")},
            {DialogType::Information, QStringLiteral("Aditamento Gravado com Sucesso!!!")},
            {DialogType::Confirmation, QStringLiteral("Deseja realmente Excluir o Aditamento?")},
            {DialogType::Information, QStringLiteral("Aditamento Excluído com Sucesso!!!")},
        }));
    EXPECT_EQ(consulta(QStringLiteral("SELECT COUNT(*) FROM OXBQJ_ADITOBRA")),
              QStringList{QStringLiteral("0")});
}

TEST_F(ContratosTest, TheOtherWorksRegistriesWarnOfAMissingValue) {
    auto form = abre<TFrmAcompObra>();
    clica(*form, "BtnIncluir");
    clica(*form, "BtnConfirmar");
    // Must stop the test on an empty list, as first() needs an element.
    ASSERT_EQ(mensagens().size(), 1);
    EXPECT_EQ(mensagens().first(),
              Mensagem(ui::DialogType::Warning, QStringLiteral("Campo Codigo do Contrato Obrigatório!!!")));
}

} // namespace
} // namespace zuvera::registries::teste
