/*
 * Tests the screen that edits annex 19, driving its buttons and dataset and then reading the
 * stored packet back. The form works on its own dataset, dados().CdsBlocoA, and the packet changes
 * when Incluir, Confirmar or Excluir succeeds; armazenado loads it into a separate dataset, so a
 * test can tell what was typed from what was stored. Editing must be started with Incluir or
 * Editar and ended with Confirmar or Cancelar, and the enabled buttons show which state the form
 * is in.
 */
#include "controls/db_grid.h"
#include "resolucao/anexo19.h"
#include "resolucao/forms/frm_anexo19_073_2018.h"
#include "resolucao/menu_fixture.h"

#include <QPushButton>

namespace zuvera::resolucao::teste {
namespace {

class Anexo19Test : public MenuTest {
protected:
    Anexo19Test() { form.show(); }

    // What the store holds, loaded afresh.
    QStringList armazenado() {
        dataset::ClientDataSet cds;
        DM->LOAD_XML_DB(cds, TDMAnexo19_073_2018::Arquivo());
        QStringList linhas;
        // With nothing stored the dataset stays closed, and the result is an empty list.
        if (!cds.active())
            return linhas;
        for (cds.first(); !cds.eof(); cds.next()) {
            // QString::number keeps six significant digits, enough for 1500.25; a longer amount
            // would come back rounded and should be compared as a number instead.
            linhas << cds.fieldByName(u"CAMPO").asString() + QLatin1Char('|') +
                          QString::number(cds.fieldByName(u"SaldoInicialExercAnt").asFloat()) +
                          QLatin1Char('|') +
                          QString::number(cds.fieldByName(u"DividendosDistribuirAtual").asFloat());
        }
        return linhas;
    }

    TFrmAnexo19_073_2018 form;
};

TEST_F(Anexo19Test, FirstUseOffersOnlyIncluirWhichStoresTheEightItemsAtOnce) {
    EXPECT_TRUE(form.BtnIncluir->isEnabled());
    EXPECT_FALSE(form.btnEditar->isEnabled());
    EXPECT_FALSE(form.BtnExcluir->isEnabled());
    // A closed dataset, not an empty one, is the sign that no packet exists yet.
    EXPECT_FALSE(form.dados().CdsBlocoA.active());

    form.BtnIncluir->click();
    EXPECT_TRUE(form.btnok->isEnabled());
    EXPECT_TRUE(form.GridA->isEnabled());
    form.BTNCANCEL->click(); // cancelling keeps the zeros already stored
    EXPECT_EQ(
        armazenado(),
        (QStringList{
            QStringLiteral("capitalSocialA19|0|0"), QStringLiteral("adiantamentoAumentoCapitalA19|0|0"),
            QStringLiteral("reservaCapitalA19|0|0"), QStringLiteral("ajustesAvaliacaoPatrimonialA19|0|0"),
            QStringLiteral("reservasLucrosA19|0|0"), QStringLiteral("demaisReservasA19|0|0"),
            QStringLiteral("resultadosAcumuladosA19|0|0"), QStringLiteral("acoesTesourariaA19|0|0")}));
    EXPECT_FALSE(form.BtnIncluir->isEnabled());
    EXPECT_TRUE(form.btnEditar->isEnabled());
    EXPECT_FALSE(form.GridA->isEnabled());
    EXPECT_EQ(form.dados().CdsBlocoA.fieldCount(), 19);
}

TEST_F(Anexo19Test, ConfirmarStoresWhatWasTypedInTwoRowsAndCancelarDropsTheRest) {
    form.BtnIncluir->click();
    dataset::ClientDataSet& cds = form.dados().CdsBlocoA;
    cds.first();
    cds.edit();
    cds.fieldByName(u"SaldoInicialExercAnt").setValue(1500.25);
    cds.post();
    // Records are counted from one, so this is the last of the eight, whose amount goes to a
    // different column than the first one's.
    cds.setRecNo(8);
    cds.edit();
    cds.fieldByName(u"DividendosDistribuirAtual").setValue(-30.5);
    form.btnok->click(); // the row still being edited is posted first
    // Checked below, then reused as the reference the cancelled edit must leave untouched.
    QStringList esperado = armazenado();
    ASSERT_EQ(esperado.size(), 8);
    EXPECT_EQ(esperado[0], QStringLiteral("capitalSocialA19|1500.25|0"));
    EXPECT_EQ(esperado[7], QStringLiteral("acoesTesourariaA19|0|-30.5"));

    form.btnEditar->click();
    cds.first();
    cds.edit();
    cds.fieldByName(u"SaldoInicialExercAnt").setValue(9.0);
    // Cancelled while the row is still in edit. Both the packet and the screen's dataset must be
    // back at 1500.25, not 9.
    form.BTNCANCEL->click();
    EXPECT_EQ(armazenado(), esperado);
    cds.first();
    EXPECT_EQ(cds.fieldByName(u"SaldoInicialExercAnt").asFloat(), 1500.25);
}

// Another copy of the program, with a data module and a connection of its
// own, stores the annex while this screen edits it.
TEST_F(Anexo19Test, ASaveAfterAnotherUserSavedTheAnnexIsRefusedTheirsStandsAndTheTypingStays) {
    form.BtnIncluir->click();
    {
        // Loads and saves while the form is in edit, so the packet the form started from is no
        // longer the stored one when Confirmar is pressed.
        TDM outro;
        dataset::ClientDataSet deles;
        outro.LOAD_XML_DB(deles, TDMAnexo19_073_2018::Arquivo());
        deles.first();
        deles.edit();
        deles.fieldByName(u"SaldoInicialExercAnt").setValue(7.0);
        deles.post();
        outro.SAVE_XML_DB(deles, TDMAnexo19_073_2018::Arquivo());
    }
    dataset::ClientDataSet& cds = form.dados().CdsBlocoA;
    cds.first();
    cds.edit();
    cds.fieldByName(u"SaldoInicialExercAnt").setValue(99.0);
    // Drops earlier messages, so that the count of one below covers this save alone.
    m_dialogs.clear();
    form.btnok->click();

    EXPECT_EQ(armazenado().value(0), QStringLiteral("capitalSocialA19|7|0"));
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().at(0).startsWith(
        QStringLiteral("Registro não encontrado ou alterado por outro usuário. (ANEXO19_073_2018.XML)")));
    // The form stays in edit with 99 on screen while the store keeps 7, so the user loses nothing
    // by the refusal.
    EXPECT_TRUE(form.btnok->isEnabled());
    EXPECT_TRUE(form.GridA->isEnabled());
    cds.first();
    EXPECT_EQ(cds.fieldByName(u"SaldoInicialExercAnt").asFloat(), 99.0);
}

TEST_F(Anexo19Test, AnAmountTheCourtsFieldCannotHoldIsRefusedWithItsRowAndNothingIsStored) {
    form.BtnIncluir->click();
    // Stores the zeros first, so each refused amount can be compared with a known packet.
    form.btnok->click();
    const QStringList antes = armazenado();
    dataset::ClientDataSet& cds = form.dados().CdsBlocoA;
    // A number too large by far, two texts that read as no finite number, and one with 14 integer
    // digits, one more than the 13 the message names.
    for (const char* texto : {"1e300", "NaN", "INF", "12345678901234,5"}) {
        SCOPED_TRACE(texto);
        m_dialogs.clear();
        form.btnEditar->click();
        cds.first();
        cds.edit();
        cds.fieldByName(u"ResultadoExercAtual")
            .setValue(QString::fromLatin1(texto)); // as a cell hands it over
        form.btnok->click();
        ASSERT_FALSE(m_dialogs.entries().isEmpty());
        EXPECT_TRUE(m_dialogs.entries().last().text.contains(
            QStringLiteral("O campo \"ResultadoExercAtual\" de Capital Social ")))
            << m_dialogs.entries().last().text.toStdString();
        EXPECT_TRUE(m_dialogs.entries().last().text.contains(QStringLiteral("13")));
        EXPECT_EQ(armazenado(), antes);
        // Leaves edit mode, so the next turn can start again with Editar.
        form.BTNCANCEL->click();
    }
    form.btnEditar->click();
    cds.first();
    cds.edit();
    // The largest amount with 13 integer digits and two decimals. A double still tells cents apart
    // at this size, so the exact comparison below holds.
    cds.fieldByName(u"ResultadoExercAtual").setValue(QStringLiteral("9.999.999.999.999,99"));
    form.btnok->click();
    cds.first();
    EXPECT_EQ(cds.fieldByName(u"ResultadoExercAtual").asFloat(), 9999999999999.99);
}

TEST_F(Anexo19Test, ExcluirAsksAndRemovesThePacketOnlyOnYes) {
    form.BtnIncluir->click();
    form.btnok->click();
    // The answer is set before the click because the question is asked and answered within it.
    m_dialogs.answer(ui::ModalResult::No);
    form.BtnExcluir->click();
    EXPECT_EQ(armazenado().size(), 8);
    EXPECT_TRUE(form.BtnExcluir->isEnabled());

    m_dialogs.answer(ui::ModalResult::Yes);
    form.BtnExcluir->click();
    // The packet itself must be gone, not just emptied: its absence brings the form back to
    // offering only Incluir.
    EXPECT_FALSE(DM->XML_DB_EXISTE(TDMAnexo19_073_2018::Arquivo()));
    EXPECT_TRUE(form.dados().CdsBlocoA.isEmpty());
    EXPECT_TRUE(form.BtnIncluir->isEnabled());
    EXPECT_FALSE(form.btnEditar->isEnabled());
    EXPECT_FALSE(form.BtnExcluir->isEnabled());
    // Two identical texts: the question came up at both attempts, and no other message was shown.
    EXPECT_EQ(m_dialogs.texts(), QStringList(2, QStringLiteral("Deseja realmente excluir todos os dados?")));
}

TEST_F(Anexo19Test, AStoredAnnexIsShownOnTheNextOpening) {
    form.BtnIncluir->click();
    form.btnok->click();
    // A second form, built after the save, has to find the packet by itself; its buttons and eight
    // records must match a stored annex without any click.
    TFrmAnexo19_073_2018 outro;
    outro.show();
    EXPECT_FALSE(outro.BtnIncluir->isEnabled());
    EXPECT_TRUE(outro.btnEditar->isEnabled());
    EXPECT_EQ(outro.dados().CdsBlocoA.recordCount(), 8);
}

} // namespace
} // namespace zuvera::resolucao::teste
