/*
 * Drives the Quadro 9 screen through its buttons and boxes, then checks the datasets of its data
 * module and the rows its four packets hold in the store. Tests either build a quadro through the
 * fixture's form or write packets directly and open a second form that loads them. Answers to
 * message boxes are queued before the click that raises the box, and the recorded texts are
 * compared afterwards. Agreements and payments reach the store through their own add and remove
 * buttons, while typed months wait for a save.
 */
#include "controls/date_edit.h"
#include "controls/db_controls.h"
#include "controls/db_grid.h"
#include "resolucao/forms/frm_quadro09_073_2018.h"
#include "resolucao/menu_fixture.h"
#include "resolucao/quadro09.h"
#include "support/pacotes.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace zuvera::resolucao::teste {
namespace {

QString pacote(const char16_t* nome) {
    return CaminhoPacote(QString::fromUtf16(nome));
}

// The order counts: armazenado() joins the packets in this order and quadroNovo() lists its
// expected parts in the same one, the months of A and B first, then agreements, then payments.
const char16_t* const kTodos[] = {kPacoteQuadro9A, kPacoteQuadro9B, kPacoteQuadro9C, kPacoteQuadro9C2};

// One line per month, as LinhasDoPacote writes a row: the name and seven empty fields, so January
// is "Janeiro|||||||". A filled base takes the first of them, as in "Janeiro|10||||||".
QString mesesVazios() {
    QStringList linhas;
    for (const QString& mes : MesesQuadro())
        linhas << mes + QStringLiteral("|||||||");
    return linhas.join(u'\n');
}

// What "Incluir" stores: blocks A and B with their empty months, no agreement.
QString quadroNovo() {
    // An empty list joins to an empty text, so the agreement and payment parts are empty here and
    // the expected text ends in separators with nothing between them.
    return QStringList{mesesVazios(), mesesVazios(), {}, {}}.join(QStringLiteral("\n--\n"));
}

class Quadro09Test : public MenuTest {
protected:
    // Showing the form here lets its opening code run before the test body starts. A packet that a
    // test writes later is not part of that first load, so such tests open a second form.
    Quadro09Test() { form.show(); }

    // The form's own data module with the four block datasets, not the shared DM that reads and
    // writes packets.
    TDMQuadro09_073_2018& dm() { return form.dados(); }

    // Every packet's rows as stored, for before-and-after comparisons.
    static QString armazenado() {
        QStringList todos;
        for (const char16_t* nome : kTodos)
            todos << test::LinhasDoPacote(*DM, pacote(nome)).join(u'\n');
        return todos.join(QStringLiteral("\n--\n"));
    }

    QStringList mensagens() const {
        QStringList textos;
        for (const auto& e : m_dialogs.entries())
            textos << e.text;
        return textos;
    }

    // Nothing is returned: a refused agreement shows up as a message or a missing row.
    // QAbstractButton::click() does nothing on a disabled button, so BtnInc must be enabled, as it
    // is after "Incluir" or "Alterar".
    void incluiAcordo(const QString& codigo, const QString& termo = QStringLiteral("T")) {
        form.EdID->setText(codigo);
        form.edTermo->setText(termo);
        form.BtnInc->click();
    }

    // A payment of the agreement in the grid's row `linha`.
    void incluiPagamento(int linha, const QString& parcela, const QString& valor) {
        // Rows count from 0, and the payment goes to whichever agreement is current, so the row is
        // set before the click.
        dm().CdsBlocoC.setRecNo(linha);
        form.EdParcela->setText(parcela);
        form.EdValor->setText(valor);
        form.BtnInc2->click();
    }

    // Two agreements, 1 and 2, with payments 1 and 2 of agreement 1 and
    // payment 1 of agreement 2, on a new quadro in edit mode.
    void doisAcordos() {
        // "Incluir" comes first because the add buttons need open datasets, and both agreements
        // precede the payments because rows 0 and 1 select them. The add buttons store the rows
        // themselves: callers find them in the packets without clicking BtnOk.
        form.BtnIncluir->click();
        incluiAcordo(QStringLiteral("1"));
        incluiAcordo(QStringLiteral("2"));
        incluiPagamento(0, QStringLiteral("1"), QStringLiteral("10"));
        incluiPagamento(0, QStringLiteral("2"), QStringLiteral("11"));
        incluiPagamento(1, QStringLiteral("1"), QStringLiteral("20"));
    }

    TFrmQuadro09_073_2018 form;
};

TEST_F(Quadro09Test, IncluirStoresBlocksAAndBWithTheirMonthsAndEditingAddsNoAgreement) {
    EXPECT_EQ(TFrmQuadro09_073_2018::instancia(), &form);
    EXPECT_EQ(form.Paginas->currentIndex(), 2);
    EXPECT_EQ(form.size(), QSize(831, 609));
    EXPECT_TRUE(form.BtnIncluir->isEnabled());
    // With no quadro stored the datasets stay closed. That differs from a stored quadro that lacks
    // one block, where the missing block opens empty.
    for (const dataset::DataSet* cds : {&dm().CdsBlocoA, &dm().CdsBlocoB, &dm().CdsBlocoC, &dm().CdsBlocoC2})
        EXPECT_FALSE(cds->active());

    form.BtnIncluir->click();
    const QString criado = quadroNovo();
    EXPECT_EQ(armazenado(), criado);
    EXPECT_TRUE(dm().CdsBlocoC.active() && dm().CdsBlocoC.isEmpty());
    EXPECT_TRUE(dm().CdsBlocoC2.active() && dm().CdsBlocoC2.isEmpty());
    // Edit mode: the months are edited in place, the agreement blocks are left alone.
    EXPECT_EQ(dm().CdsBlocoA.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(dm().CdsBlocoC.state(), dataset::DataSetState::Browse);
    // The element type is spelled out because the list mixes pointers to different widget classes,
    // from which no common type could be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{form.BtnOk, form.BtnCancel, form.GridA, form.BtnInc,
                                                      form.BtnRem2, form.edDataTermo, form.EdValor})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    for (QWidget* w :
         std::initializer_list<QWidget*>{form.BtnIncluir, form.BtnAlterar, form.BtnImp, form.RzBitBtn3})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

    form.BtnOk->click();
    EXPECT_EQ(armazenado(), criado);
    EXPECT_FALSE(form.BtnIncluir->isEnabled());
    EXPECT_FALSE(form.BtnInc->isEnabled());
    EXPECT_TRUE(form.BtnAlterar->isEnabled());
    EXPECT_EQ(form.BtnCancel->text(), QStringLiteral("Fechar"));
    EXPECT_TRUE(m_dialogs.entries().isEmpty());

    // An edit with nothing typed stores the same and still no agreement.
    form.BtnAlterar->click();
    form.BtnOk->click();
    EXPECT_EQ(armazenado(), criado);
}

// Cancelar() returns false in both calls, so the result does not tell them apart; the state of
// BtnAlterar does. While it is enabled nobody is editing, and the change made straight on the
// dataset survives. Once it is disabled an edit is under way, and the value goes back to the
// stored null.
TEST_F(Quadro09Test, CancelarWithAlterarEnabledChangesNothing) {
    form.BtnIncluir->click();
    form.BtnOk->click();
    dm().CdsBlocoA.edit();
    dm().CdsBlocoA.fieldByName(u"VALOR").setValue(5.0);
    EXPECT_FALSE(dm().Cancelar());
    EXPECT_EQ(dm().CdsBlocoA.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(dm().CdsBlocoA.fieldByName(u"VALOR").asFloat(), 5.0);

    form.BtnAlterar->setEnabled(false); // as while editing
    EXPECT_FALSE(dm().Cancelar());
    EXPECT_TRUE(dm().CdsBlocoA.fieldByName(u"VALOR").isNull());
    EXPECT_TRUE(form.BtnCancel->isEnabled());
}

// The answer decides what is stored, not whether the form closes: "Yes" leaves
// "Janeiro|1500||||||" and "No" leaves "Janeiro|||||||".
TEST_F(Quadro09Test, FecharAsksBeforeDroppingTypedMonthsAndClosesEitherWay) {
    const struct {
        const char* caso;
        ui::ModalResult resposta;
        const char* valor; // January's base as stored afterwards
    } casos[] = {{"Yes stores", ui::ModalResult::Yes, "1500"}, {"No drops", ui::ModalResult::No, ""}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Written anew on each pass, since the "Yes" pass has left 1500 in the packet, and before
        // the form is opened, so that the form loads it.
        test::GravaPacote(*DM, pacote(kPacoteQuadro9A), CamposMensais(false), {{QStringLiteral("Janeiro")}});
        TFrmQuadro09_073_2018 outro;
        outro.show();
        outro.BtnAlterar->click();
        outro.dados().CdsBlocoA.fieldByName(u"VALOR").setValue(1500.0);
        m_dialogs.clear();
        m_dialogs.answer(c.resposta);
        outro.BtnCancel->click();
        EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Existem alterações não salvas, deseja salvar?")});
        EXPECT_FALSE(outro.isVisible());
        EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro9A)),
                  QStringList{QStringLiteral("Janeiro|%1||||||").arg(QString::fromLatin1(c.valor))});
    }

    // Nothing typed: Esc closes at once, without a question.
    form.BtnIncluir->click();
    m_dialogs.clear();
    QTest::keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
}

// Closing the window asks the question and then tries to save. When that save fails the close is
// called off, so the typed 7 is still in the dataset and still in edit state.
TEST_F(Quadro09Test, TheCloseBoxAsksTooAndARefusedSaveKeepsTheScreenOpen) {
    form.BtnIncluir->click();
    // Set after "Incluir", which has to store this packet itself. The refusal goes by the packet's
    // plain name, not by the path that pacote() gives.
    test::RecusaPacote(DM->Conexao, QStringLiteral("QUADRO9_A_073_2018.XML"));
    dm().CdsBlocoA.fieldByName(u"VALOR").setValue(7.0);
    m_dialogs.answer(ui::ModalResult::Yes);
    form.close();
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(m_dialogs.entries().size(), 2); // the question, then the refusal
    EXPECT_TRUE(m_dialogs.entries().last().text.contains(QStringLiteral("Pacote recusado pelo teste")));
    EXPECT_EQ(dm().CdsBlocoA.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(dm().CdsBlocoA.fieldByName(u"VALOR").asFloat(), 7.0);
}

TEST_F(Quadro09Test, AnAmountTheStatementCannotHoldIsRefusedOnSaveAndFecharCanStillDropIt) {
    test::GravaPacote(*DM, pacote(kPacoteQuadro9A), CamposMensais(false),
                      {{QStringLiteral("Janeiro"), 10.0}});
    TFrmQuadro09_073_2018 outro;
    outro.show();
    outro.BtnAlterar->click();
    // As a number 1e300 is valid, but it has 301 digits before the comma against a limit of 13, so
    // the save has to check the size of the value and not merely whether the text can be read.
    outro.dados().CdsBlocoA.fieldByName(u"VALOR").setValue(
        QStringLiteral("1e300")); // as a cell hands it over
    m_dialogs.clear();
    m_dialogs.answer(ui::ModalResult::Yes);
    outro.BtnCancel->click();
    ASSERT_EQ(mensagens().size(), 2); // the question, then the refusal
    EXPECT_TRUE(mensagens().last().contains(
        QStringLiteral("O campo \"VALOR\" de Janeiro aceita no máximo 13 dígitos antes da vírgula")))
        << mensagens().last().toStdString();
    EXPECT_TRUE(outro.isVisible());
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro9A)),
              QStringList{QStringLiteral("Janeiro|10||||||")});

    // The refused save left the value typed, so a second click asks again; "No" is then a way out
    // that leaves the stored 10 untouched.
    m_dialogs.clear();
    m_dialogs.answer(ui::ModalResult::No);
    outro.BtnCancel->click();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Existem alterações não salvas, deseja salvar?")});
    EXPECT_FALSE(outro.isVisible());
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro9A)),
              QStringList{QStringLiteral("Janeiro|10||||||")});
}

TEST_F(Quadro09Test, ExcluirAnsweredNoLeavesTheScreenAndYesRemovesEveryPacket) {
    doisAcordos();
    // Leaves edit mode first, so that BtnAlterar is enabled before "Excluir" and the checks after
    // "No" can show that it still is.
    form.BtnOk->click();
    const QString antes = armazenado();
    m_dialogs.answer(ui::ModalResult::No);
    form.BtnExcluir->click();
    EXPECT_EQ(armazenado(), antes);
    EXPECT_TRUE(form.BtnAlterar->isEnabled());
    EXPECT_TRUE(form.BtnCancel->isEnabled());
    EXPECT_FALSE(form.BtnIncluir->isEnabled());
    EXPECT_TRUE(dm().CdsBlocoC.active());

    m_dialogs.answer(ui::ModalResult::Yes);
    form.BtnExcluir->click();
    // Looks for the packets themselves, since comparing rows would not tell an absent packet from
    // an empty one.
    for (const char16_t* nome : kTodos)
        EXPECT_FALSE(DM->XML_DB_EXISTE(pacote(nome))) << QString::fromUtf16(nome).toStdString();
    EXPECT_FALSE(dm().CdsBlocoA.active());
    EXPECT_TRUE(form.BtnIncluir->isEnabled());
    EXPECT_TRUE(form.BtnInc->isEnabled());
    EXPECT_FALSE(form.BtnOk->isEnabled());
    EXPECT_FALSE(form.BtnCancel->isEnabled());

    // With no quadro the "+" buttons store nothing.
    m_dialogs.clear();
    incluiAcordo(QStringLiteral("3"));
    form.EdValor->setText(QStringLiteral("5"));
    form.BtnInc2->click();
    form.BtnRem2->click();
    // Three clicks give two messages: adding an agreement finds its dataset closed, adding a
    // payment finds no agreement selected, and BtnRem2 says nothing.
    ASSERT_EQ(mensagens().size(), 2);
    EXPECT_EQ(mensagens()[0], QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    EXPECT_EQ(mensagens()[1], QStringLiteral("Selecione o registro de parcelamento no grid acima."));
    for (const char16_t* nome : kTodos)
        EXPECT_FALSE(DM->XML_DB_EXISTE(pacote(nome))) << QString::fromUtf16(nome).toStdString();

    // "Incluir" starts afresh and leads into editing, though "Alterar" is
    // disabled by the edit mode "Excluir" left.
    EXPECT_FALSE(form.BtnAlterar->isEnabled());
    form.BtnIncluir->click();
    EXPECT_EQ(armazenado(), quadroNovo());
    EXPECT_TRUE(form.BtnOk->isEnabled());
    EXPECT_TRUE(form.BtnCancel->isEnabled());
    EXPECT_EQ(dm().CdsBlocoA.state(), dataset::DataSetState::Edit);
}

TEST_F(Quadro09Test, AnAgreementNeedsAFreshCodeAndBoxesItsFieldsCanTake) {
    form.BtnIncluir->click();
    incluiAcordo(QStringLiteral("5"));
    incluiAcordo(QStringLiteral("9"));
    // 0 and an empty box both count as no code. Codes 5 and 9 are already taken; 7 is free, so the
    // cases that use it fail on another box. Those messages quote the box's caption and the text
    // typed.
    const struct {
        const char* codigo;
        const char* totalParcelas;
        const char* valor; // "Contribuições do Ente"
        const char* mensagem;
    } casos[] = {
        {"0", "", "", "Digite um código único para o registro"},
        {"", "", "", "Digite um código único para o registro"},
        {"5", "", "", "Código já existe! Digite um código único para o registro"},
        {"9", "", "", "Código já existe! Digite um código único para o registro"},
        {"7", "1,5", "", "O campo \"Nº Total de Parcelas\" não aceita o valor \"1,5\"."},
        {"7,5", "", "", "O campo \"Código\" não aceita o valor \"7,5\"."},
        {"7", "", "1,2,3",
         "O campo \"Contribuições do Ente\" não aceita o valor \"1,2,3\": um valor tem só algarismos, até 13 "
         "antes da vírgula, como 1.234,56!"},
    };
    // Codes 5 and 9 sit on rows 0 and 1, so each duplicate is tried from its own row and from the
    // other one: the search for a taken code must not depend on the current row.
    for (int linha : {0, 1}) {
        dm().CdsBlocoC.setRecNo(linha); // whichever agreement is selected
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.codigo) + " on row " + std::to_string(linha));
            m_dialogs.clear();
            // The three boxes are set for each case, because a refused click keeps what was typed
            // and the previous case's text would otherwise be judged again.
            form.EdID->setText(QString::fromUtf8(c.codigo));
            form.EdTotalParc->setText(QString::fromUtf8(c.totalParcelas));
            form.EdContr->setText(QString::fromUtf8(c.valor));
            form.BtnInc->click();
            EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(form.EdID->text(), QString::fromUtf8(c.codigo)) << "what was typed stays";
        }
    }
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro9C)).size(), 2);

    // An empty due date is stored empty; every box is cleared.
    form.EdID->setText(QStringLiteral("7"));
    form.EdTotalParc->setText(QStringLiteral("12"));
    form.EdContr->setText(QStringLiteral("1234,56"));
    form.EdOrigem->setText(QStringLiteral("Débito de 2020"));
    form.edDataTermo->setDateText(QStringLiteral("10/02/2024"));
    form.BtnInc->click();
    // Eleven fields: code 7, no term, the date, the amount, an empty one, 12 instalments, an empty
    // one, the origin and three empty ones. The amount keeps its cents and has no thousands point.
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro9C)).last(),
              QStringLiteral("7||10/02/2024|1234,56||12||Débito de 2020|||"));
    for (QLineEdit* edit : {form.EdID, form.EdTotalParc, form.EdOrigem, form.EdContr})
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    EXPECT_FALSE(TemData(form.edDataTermo->text())) << form.edDataTermo->text().toStdString();
}

TEST_F(Quadro09Test, RemovingPaymentsAndAgreementsKeepsTheOthersAndEmptiedBlocksLeaveTheStore) {
    doisAcordos();
    EXPECT_EQ(
        test::LinhasDoPacote(*DM, pacote(kPacoteQuadro9C2)),
        (QStringList{QStringLiteral("1|1||10|"), QStringLiteral("1|2||11|"), QStringLiteral("2|1||20|")}));

    // Agreement 2's only payment goes; agreement 1 keeps its two.
    dm().CdsBlocoC.setRecNo(1);
    // Moving to another agreement refreshes the label and narrows CdsBlocoC2 to that agreement's
    // payments, so the count is 1 although three are stored.
    EXPECT_EQ(form.LblCod->text(), QStringLiteral("2"));
    EXPECT_EQ(dm().CdsBlocoC2.recordCount(), 1);
    form.BtnRem2->click();
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro9C2)),
              (QStringList{QStringLiteral("1|1||10|"), QStringLiteral("1|2||11|")}));

    // Agreement 1 with its payments: the payments packet goes with the last of them.
    dm().CdsBlocoC.setRecNo(0);
    m_dialogs.answer(ui::ModalResult::Yes);
    form.BtnRem->click();
    EXPECT_FALSE(DM->XML_DB_EXISTE(pacote(kPacoteQuadro9C2)));
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro9C)),
              QStringList{QStringLiteral("2|T|||||||||")});
    EXPECT_FALSE(form.BtnInc->isEnabled()); // the removal returns to browse mode

    // The last agreement: its packet goes too; a new screen shows none.
    form.BtnAlterar->click();
    m_dialogs.answer(ui::ModalResult::Yes);
    form.BtnRem->click();
    EXPECT_FALSE(DM->XML_DB_EXISTE(pacote(kPacoteQuadro9C)));
    TFrmQuadro09_073_2018 outro;
    outro.show();
    EXPECT_TRUE(outro.dados().CdsBlocoC.isEmpty());
    EXPECT_TRUE(outro.dados().CdsBlocoC2.isEmpty());
}

TEST_F(Quadro09Test, APaymentNeedsAnAgreementAndItsValueBoxTakesOnlyAnAmount) {
    form.BtnIncluir->click();
    form.EdValor->setText(QStringLiteral("1"));
    form.BtnInc2->click();
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Selecione o registro de parcelamento no grid acima.")});

    incluiAcordo(QStringLiteral("4"));
    form.EdValor->clear();
    // keyClicks sends key events, so the box filters what is typed: the letters a and x are
    // dropped and "1234,56" is left. The clear() above removes anything the refused click left, to
    // which the keys would be added.
    QTest::keyClicks(form.EdValor, QStringLiteral("1a2x34,56"));
    EXPECT_EQ(form.EdValor->text(), QStringLiteral("1234,56"));
    form.EdDataRepasse->setDateText(QStringLiteral("20/02/2019"));
    form.BtnInc2->click();
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro9C2)),
              QStringList{QStringLiteral("4||20/02/2019|1234,56|")});
    // These boxes drop letters and spaces and keep the comma, the code box included. That is why a
    // code such as "7,5" has to be refused later, when BtnInc is clicked.
    for (QLineEdit* edit : {form.EdContr, form.EdSaldo, form.EdID, form.edTermo, form.EdParcela}) {
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("1a2,5 x"));
        EXPECT_EQ(edit->text(), QStringLiteral("12,5")) << edit->objectName().toStdString();
    }
    QTest::keyClicks(form.EdOrigem, QStringLiteral("Lei 1,2a"));
    EXPECT_EQ(form.EdOrigem->text(), QStringLiteral("Lei 1,2a"));
}

TEST_F(Quadro09Test, ATitleClickSortsTheAgreementsAndThePaymentsFollowTheCurrentOne) {
    form.BtnIncluir->click();
    incluiAcordo(QStringLiteral("3"), QStringLiteral("B"));
    incluiAcordo(QStringLiteral("1"), QStringLiteral("C"));
    incluiAcordo(QStringLiteral("2"), QStringLiteral("A"));
    incluiPagamento(0, QStringLiteral("1"), QStringLiteral("30"));
    incluiPagamento(1, QStringLiteral("1"), QStringLiteral("10"));
    incluiPagamento(1, QStringLiteral("2"), QStringLiteral("11"));

    // Emits the header's signal directly in place of a mouse click. Sorting by TERMO gives A, B,
    // C, which are codes 2, 3 and 1, so the payment counts met on the way are 0, 1 and 2.
    form.DBGrid2->horizontalHeader()->sectionClicked(form.DBGrid2->colunaDoCampo(QStringLiteral("TERMO")));
    QStringList termos;
    for (int i = 0; i < dm().CdsBlocoC.recordCount(); ++i) {
        dm().CdsBlocoC.setRecNo(i);
        termos << dm().CdsBlocoC.fieldByName(u"TERMO").asString();
        const int codigo = dm().CdsBlocoC.fieldByName(u"ID").asInteger();
        EXPECT_EQ(form.LblCod->text(), QString::number(codigo));
        EXPECT_EQ(dm().CdsBlocoC2.recordCount(), codigo == 1 ? 2 : codigo == 3 ? 1 : 0) << codigo;
        for (dm().CdsBlocoC2.first(); !dm().CdsBlocoC2.eof(); dm().CdsBlocoC2.next())
            EXPECT_EQ(dm().CdsBlocoC2.fieldByName(u"ID_BLOCOD").asInteger(), codigo);
    }
    EXPECT_EQ(termos, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(Quadro09Test, AnAgreementWithoutCodeShowsNoPayments) {
    test::GravaPacote(*DM, pacote(kPacoteQuadro9A), CamposMensais(false), {{QStringLiteral("Janeiro")}});
    // The second agreement has no values, so its code is null. Payment 1 of code 8, stored below,
    // belongs to no agreement here and must not turn up under the null one, which is expected to
    // show no payments.
    test::GravaPacote(*DM, pacote(kPacoteQuadro9C), CamposAcordos(), {{4}, {}});
    test::GravaPacote(*DM, pacote(kPacoteQuadro9C2), CamposPagamentos(), {{4, 1}, {4, 2}, {8, 1}});
    TFrmQuadro09_073_2018 outro;
    outro.show();
    EXPECT_FALSE(outro.BtnIncluir->isEnabled());
    TDMQuadro09_073_2018& d = outro.dados();
    EXPECT_TRUE(d.CdsBlocoB.active() && d.CdsBlocoB.isEmpty()); // a block not stored opens empty
    EXPECT_EQ(d.CdsBlocoC2.recordCount(), 2);
    d.CdsBlocoC.next();
    EXPECT_EQ(d.CdsBlocoC2.recordCount(), 0);
    EXPECT_EQ(outro.LblCod->text(), QString());
}

// A store that refuses the agreements' packet: neither the removal of an
// agreement nor "Confirmar" leaves a block half stored.
TEST_F(Quadro09Test, ARefusedStoreLeavesBothAgreementPacketsAsTheyWereAndSaysSo) {
    doisAcordos();
    const QString antes = armazenado();
    test::RecusaPacote(DM->Conexao, QStringLiteral("QUADRO9_C_073_2018.XML"));

    dm().CdsBlocoC.setRecNo(0);
    m_dialogs.clear();
    m_dialogs.answer(ui::ModalResult::Yes);
    form.BtnRem->click();
    // The refused packet is the agreements' one, yet removing agreement 1 also takes its payments.
    // An unchanged text shows that the two packets are stored together or not at all.
    EXPECT_EQ(armazenado(), antes);
    ASSERT_EQ(m_dialogs.entries().size(), 2); // the question, then the refusal
    EXPECT_TRUE(m_dialogs.entries().last().text.contains(QStringLiteral("Pacote recusado pelo teste")));
    EXPECT_EQ(dm().CdsBlocoC.recordCount(), 2);
    dm().CdsBlocoC.setRecNo(0);
    EXPECT_EQ(dm().CdsBlocoC2.recordCount(), 2);

    form.BtnAlterar->click();
    // Block A's packet is not the refused one, but its new 1500 must not reach the store either:
    // the blocks are saved as a whole, and on failure the typed value stays on the screen.
    dm().CdsBlocoA.fieldByName(u"VALOR").setValue(1500.0);
    dm().CdsBlocoC.fieldByName(u"TERMO").setValue(QStringLiteral("T-9"));
    m_dialogs.clear();
    form.BtnOk->click();
    EXPECT_EQ(armazenado(), antes);
    ASSERT_EQ(m_dialogs.entries().size(), 1);
    EXPECT_TRUE(m_dialogs.entries().last().text.contains(QStringLiteral("Pacote recusado pelo teste")));
    EXPECT_TRUE(form.BtnInc->isEnabled()); // still editing
    EXPECT_EQ(dm().CdsBlocoA.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(dm().CdsBlocoA.fieldByName(u"VALOR").asFloat(), 1500.0);
}

} // namespace
} // namespace zuvera::resolucao::teste
