/*
 * Exercises the quadro 8 screen from its buttons down to storage: boxes and grids change datasets
 * in the form's data module, and each block is stored as a packet of its own. Incluir has to come
 * first in most tests, since it creates the default blocks and starts edit mode. Agreements in
 * block D are the master of the payments in D2, linked by code, so moving the cursor in D changes
 * what D2 shows. Most tests take a text snapshot of the packets, act, and compare, which shows
 * that a refused or declined action stored nothing. Dialog answers are queued in the fixture's
 * recorder before the click that asks for them.
 */
#include "controls/date_edit.h"
#include "controls/db_controls.h"
#include "controls/db_grid.h"
#include "data/caminhos.h"
#include "resolucao/forms/frm_quadro08_073_2018.h"
#include "resolucao/menu_fixture.h"
#include "resolucao/quadro08.h"
#include "support/pacotes.h"

#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace zuvera::resolucao::teste {
namespace {

// Turns a packet constant into the full name under which the data module stores and looks up that
// packet.
QString pacote(const char16_t* nome) {
    return CaminhoPacote(QString::fromUtf16(nome));
}

// The order counts: snapshots list the packets in this sequence, and the text expected after
// Incluir is built in the same one.
const char16_t* const kTodos[] = {kPacoteQuadro8,  kPacoteQuadro8A,  kPacoteQuadro8B, kPacoteQuadro8C,
                                  kPacoteQuadro8D, kPacoteQuadro8D2, kPacoteQuadro8E};

class Quadro08Test : public MenuTest {
protected:
    // The form is shown while nothing is stored yet. Tests that prepare packets by hand therefore
    // build a second form, which loads them when it is shown.
    Quadro08Test() { form.show(); }

    TDMQuadro08_073_2018& dm() { return form.dados(); }

    // Every packet's rows as stored, for before-and-after comparisons.
    QString armazenado() {
        // Rows are joined by line breaks and packets by a "--" line, so one string comparison
        // covers the whole quadro. A packet without rows still takes its place as an empty
        // section.
        QStringList todos;
        for (const char16_t* nome : kTodos)
            todos << test::LinhasDoPacote(*DM, pacote(nome)).join(u'\n');
        return todos.join(QStringLiteral("\n--\n"));
    }

    // Returns questions and file dialogs as well as notices, so expected lists have to count those
    // too.
    QStringList mensagens() const {
        QStringList textos;
        for (const auto& e : m_dialogs.entries())
            textos << e.text;
        return textos;
    }

    // Fills only the code and the term; the other boxes keep what they hold, which after a
    // successful inclusion is nothing.
    void incluiAcordo(const QString& codigo, const QString& termo = QStringLiteral("T")) {
        form.EdID->setText(codigo);
        form.edTermo->setText(termo);
        form.BtnInc->click();
    }

    // A payment of the agreement in the grid's row `linha`.
    void incluiPagamento(int linha, const QString& parcela, const QString& valor) {
        // Rows count from zero. The new payment is tied to whichever agreement is current, so the
        // row has to be set before the button is clicked.
        dm().CdsBlocoD.setRecNo(linha);
        form.EdParcela->setText(parcela);
        form.EdValor->setText(valor);
        form.BtnInc2->click();
    }

    TFrmQuadro08_073_2018 form;
};

TEST_F(Quadro08Test, IncluirStoresTheDefaultBlocksButNoAgreementOrPaymentAndEditAddsNoRow) {
    EXPECT_TRUE(form.BtnIncluir->isEnabled());
    EXPECT_FALSE(dm().CdsPrinc.active());
    EXPECT_EQ(TFrmQuadro08_073_2018::instancia(), &form);

    form.BtnIncluir->click();
    EXPECT_TRUE(form.BtnOk->isEnabled());
    EXPECT_TRUE(form.GridA->isEnabled());
    EXPECT_TRUE(form.BtnInc->isEnabled());
    EXPECT_FALSE(form.BtnImp->isEnabled());
    // Thirteen rows, because the thirteenth salary is listed like a month of its own.
    const QStringList meses{
        QStringLiteral("Janeiro"),    QStringLiteral("Fevereiro"), QStringLiteral("Março"),
        QStringLiteral("Abril"),      QStringLiteral("Maio"),      QStringLiteral("Junho"),
        QStringLiteral("Julho"),      QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
        QStringLiteral("Outubro"),    QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
        QStringLiteral("13º Salário")};
    // Seven bars separate eight fields, so each row holds the month name and seven empty values.
    QStringList vazios;
    for (const QString& mes : meses)
        vazios << mes + QStringLiteral("|||||||");
    const QString mensais = vazios.join(u'\n');
    // The sections follow kTodos: the main record with eight empty fields, blocks A, B and C with
    // their months, then D and D2 with no rows, and last block E with one row of two empty fields.
    const QString criado =
        QStringList{QStringLiteral("|||||||"), mensais, mensais, mensais, {}, {}, QStringLiteral("|")}.join(
            QStringLiteral("\n--\n"));
    EXPECT_EQ(armazenado(), criado);
    // Edit mode edits the blocks that hold rows and adds none to the others.
    EXPECT_EQ(dm().CdsBlocoA.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(dm().CdsBlocoD.state(), dataset::DataSetState::Browse);
    EXPECT_EQ(dm().CdsBlocoD2.state(), dataset::DataSetState::Browse);

    form.BtnOk->click();
    // Confirming without typing anything must store the same content again, not drop the empty
    // rows or add new ones.
    EXPECT_EQ(armazenado(), criado);
    EXPECT_FALSE(form.BtnIncluir->isEnabled());
    EXPECT_FALSE(form.BtnOk->isEnabled());
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
}

// At the size the screen opens with, every grid shows its captions whole
// and its amounts as a clerk reads them ("1.234,56").
TEST_F(Quadro08Test, GridsShowWholeCaptionsAndAmountsInTheirDisplayForm) {
    form.BtnIncluir->click();
    dm().CdsBlocoA.first();
    dm().CdsBlocoA.edit();
    // The amounts cover one thousands separator, a negative below one that needs its leading zero,
    // and a figure with two separators, which is also the widest.
    dm().CdsBlocoA.fieldByName(u"VALOR").setValue(1234.56);
    dm().CdsBlocoA.fieldByName(u"BENEF").setValue(-0.5);
    dm().CdsBlocoA.fieldByName(u"RECOLHIDA").setValue(1234567.0);
    dm().CdsBlocoA.post();
    dm().CdsBlocoE.first();
    dm().CdsBlocoE.edit();
    dm().CdsBlocoE.fieldByName(u"VALOR").setValue(98765.4);
    dm().CdsBlocoE.post();
    for (controls::TDBGrid* grade :
         {form.GridA, form.GridB, form.GridC, form.DBGrid1, form.DBGrid2, form.DBGrid3}) {
        SCOPED_TRACE(grade->objectName().toStdString());
        // Climbs from the grid to the tab page that contains it and brings that page to the front,
        // because a page not yet shown may not have its final layout and its widths would prove
        // nothing. indexOf gives -1 for every widget that is not a page.
        for (QWidget* w = grade; w; w = w->parentWidget())
            if (form.Paginas->indexOf(w) >= 0)
                form.Paginas->setCurrentWidget(w);
        QHeaderView* cabecalho = grade->horizontalHeader();
        int colunas = 0;
        for (int c = 0; c < cabecalho->count(); ++c) {
            // A hidden column reports width zero and would fail the check on its caption.
            if (grade->isColumnHidden(c))
                continue;
            ++colunas;
            const QString titulo = grade->model()->headerData(c, Qt::Horizontal).toString();
            // The caption needs its text width plus the style's header margin on both sides.
            const int texto = cabecalho->fontMetrics().horizontalAdvance(titulo) +
                              2 * grade->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
            EXPECT_GE(grade->columnWidth(c), texto) << titulo.toStdString();
        }
        // Without this, a grid with no visible column would pass the loop without a single check.
        EXPECT_GT(colunas, 0);
        // Every column within the grid's width: nothing hides behind a scroll bar.
        EXPECT_LE(cabecalho->length(), grade->viewport()->width());
    }
    // Reads the first row's text through the display role, which is what the grid paints, and not
    // the raw number in the dataset.
    const auto celula = [](controls::TDBGrid* grade, const char* campo) {
        return grade->model()
            ->index(0, grade->colunaDoCampo(QLatin1String(campo)))
            .data(Qt::DisplayRole)
            .toString();
    };
    EXPECT_EQ(celula(form.GridA, "VALOR"), QStringLiteral("1.234,56"));
    EXPECT_EQ(celula(form.GridA, "BENEF"), QStringLiteral("-0,50"));
    EXPECT_EQ(celula(form.GridA, "RECOLHIDA"), QStringLiteral("1.234.567,00"));
    // An amount that was never filled in shows as blank, not as "0,00".
    EXPECT_EQ(celula(form.GridA, "RETIDA"), QString());
    EXPECT_EQ(celula(form.GridA, "MES"), QStringLiteral("Janeiro"));
    EXPECT_EQ(celula(form.DBGrid1, "VALOR"), QStringLiteral("98.765,40"));
    // An amount's cell is as wide as the amount it shows.
    const int largura = form.GridA->fontMetrics().horizontalAdvance(QStringLiteral("1.234.567,00"));
    EXPECT_GE(form.GridA->columnWidth(form.GridA->colunaDoCampo(QStringLiteral("RECOLHIDA"))), largura);
}

TEST_F(Quadro08Test, StoredPacketsReadBackWithTheirFieldsAndAHandWrittenOneLoads) {
    // Creating and confirming puts packets on disk that the form itself wrote.
    form.BtnIncluir->click();
    form.BtnOk->click();
    const struct {
        const char16_t* nome;
        QList<dataset::FieldDef> campos;
    } pacotes[] = {{kPacoteQuadro8, CamposQuadro8Principal()},
                   {kPacoteQuadro8A, CamposQuadro8Mensal(false)},
                   {kPacoteQuadro8B, CamposQuadro8Mensal(true)},
                   {kPacoteQuadro8E, CamposQuadro8E()}};
    for (const auto& p : pacotes) {
        // A new dataset has no fields of its own, so whatever it reports after loading comes from
        // the packet.
        dataset::ClientDataSet cds;
        DM->LOAD_XML_DB(cds, pacote(p.nome));
        // The count is asserted because the loop below indexes the expected list by the loaded
        // fields.
        ASSERT_EQ(cds.fieldCount(), p.campos.size()) << QString::fromUtf16(p.nome).toStdString();
        for (int i = 0; i < cds.fieldCount(); ++i) {
            EXPECT_EQ(cds.field(i).name(), p.campos[i].name);
            EXPECT_EQ(cds.field(i).type(), p.campos[i].type) << p.campos[i].name.toStdString();
            EXPECT_EQ(cds.field(i).size(), p.campos[i].size) << p.campos[i].name.toStdString();
        }
    }

    // A packet written by hand into the data folder is taken in and read.
    QFile arquivo(pacote(kPacoteQuadro8));
    // Opening for writing empties the stored packet, and the new content goes in without passing
    // through the data module.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    // The row gives three of the eight fields; the rest are simply absent. Dates are written as
    // year, month and day without separators, so 20190315 has to be read as 15 March 2019.
    arquivo.write(
        R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
        R"(<FIELD attrname="LEI" fieldtype="string" WIDTH="10"/><FIELD attrname="DTLEI" fieldtype="date"/>)"
        R"(<FIELD attrname="AL_Ativos" fieldtype="r8"/><FIELD attrname="AL_INATIVOS" fieldtype="r8"/>)"
        R"(<FIELD attrname="AL_PENSIONI" fieldtype="r8"/><FIELD attrname="CONTR_NORMAL" fieldtype="r8"/>)"
        R"(<FIELD attrname="CONTR_ADICIONAL" fieldtype="r8"/><FIELD attrname="DTREPASSE" fieldtype="date"/>)"
        R"(</FIELDS><PARAMS/></METADATA><ROWDATA><ROW LEI="123/2019" DTLEI="20190315" AL_Ativos="11"/>)"
        R"(</ROWDATA></DATAPACKET>)");
    arquivo.close();
    // Alterar reads the packets again, and Cancel then leaves edit mode with the loaded values
    // still in the datasets.
    form.BtnAlterar->click();
    form.BtnCancel->click();
    EXPECT_EQ(dm().CdsPrinc.fieldByName(u"LEI").asString(), QStringLiteral("123/2019"));
    EXPECT_EQ(dm().CdsPrinc.fieldByName(u"DTLEI").asDate(), QDate(2019, 3, 15));
    EXPECT_EQ(dm().CdsPrinc.fieldByName(u"AL_Ativos").asFloat(), 11.0);
}

TEST_F(Quadro08Test, AStoredBlockLackingAFieldIsRefusedByNameAndStaysStored) {
    QList<dataset::FieldDef> semRecolhida = CamposQuadro8Mensal(false);
    // Position 5 is RECOLHIDA. The check on its neighbour at position 4 catches a change in field
    // order that would make this remove another field.
    semRecolhida.removeAt(5);
    ASSERT_EQ(semRecolhida.at(4).name, QStringLiteral("BENEF"));
    // One row without values is enough to give the quadro its main record.
    test::GravaPacote(*DM, pacote(kPacoteQuadro8), CamposQuadro8Principal(), {{}});
    test::GravaPacote(*DM, pacote(kPacoteQuadro8A), semRecolhida, {{QStringLiteral("Janeiro"), 10.0}});

    // The fixture's form was shown before these packets existed, so a second one is needed to load
    // them.
    TFrmQuadro08_073_2018 outro;
    outro.show();
    ASSERT_FALSE(m_dialogs.entries().isEmpty());
    EXPECT_TRUE(m_dialogs.entries().last().text.contains(QStringLiteral("QUADRO8_A_073_2018.XML")));
    EXPECT_TRUE(m_dialogs.entries().last().text.contains(QStringLiteral("RECOLHIDA")));
    // Seven fields give six bars: the incomplete packet is left as it was, neither completed nor
    // overwritten.
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A)),
              QStringList{QStringLiteral("Janeiro|10|||||")});
}

TEST_F(Quadro08Test, AnAgreementNeedsAFreshCodeAndBoxesItsFieldsCanTake) {
    form.BtnIncluir->click();
    incluiAcordo(QStringLiteral("5"));
    incluiAcordo(QStringLiteral("9"));
    dm().CdsBlocoD.setRecNo(1); // the code used above the current row is found too
    // A zero code counts as no code at all, just like an empty box. Code 7 is free, so that case
    // gets past the code check and fails on "1,5", which a whole number cannot hold. Messages name
    // the box by its caption.
    const struct {
        const char* codigo;
        const char* totalParcelas;
        const char* mensagem;
    } casos[] = {
        {"0", "", "Digite um código único para o registro"},
        {"", "", "Digite um código único para o registro"},
        {"5", "", "Código já existe! Digite um código único para o registro"},
        {"7", "1,5", "O campo \"Nº Total de Parcelas\" não aceita o valor \"1,5\"."},
        {"7,5", "", "O campo \"Código\" não aceita o valor \"7,5\"."},
    };
    for (const auto& c : casos) {
        m_dialogs.clear();
        form.EdID->setText(QString::fromUtf8(c.codigo));
        form.EdTotalParc->setText(QString::fromUtf8(c.totalParcelas));
        form.BtnInc->click();
        EXPECT_EQ(mensagens(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo;
        EXPECT_EQ(form.EdID->text(), QString::fromUtf8(c.codigo)) << "what was typed stays";
    }
    // None of the refused attempts added a row to the two agreements.
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8D)).size(), 2);

    form.EdID->setText(QStringLiteral("7"));
    form.EdTotalParc->setText(QStringLiteral("12"));
    form.EdOrigem->setText(QStringLiteral("Débito de 2020"));
    form.edDataTermo->setText(QStringLiteral("10/02/2024"));
    form.BtnInc->click();
    // The term is empty although the helper typed "T" earlier, because a successful inclusion
    // clears the boxes.
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8D)).last(),
              QStringLiteral("7||10/02/2024|||12||Débito de 2020|||"));
    for (QLineEdit* edit : {form.EdID, form.EdTotalParc, form.EdOrigem})
        EXPECT_TRUE(edit->text().isEmpty()) << edit->objectName().toStdString();
    // A cleared date box need not have an empty text, so the test asks whether it holds a date.
    EXPECT_FALSE(TemData(form.edDataTermo->text())) << form.edDataTermo->text().toStdString();
}

TEST_F(Quadro08Test, RemovingAnAgreementKeepsTheOtherAgreementsPayments) {
    form.BtnIncluir->click();
    incluiAcordo(QStringLiteral("1"));
    incluiAcordo(QStringLiteral("2"));
    incluiAcordo(QStringLiteral("3"));
    // Agreement 1 ends up with two payments, agreement 2 with none and agreement 3 with one.
    incluiPagamento(0, QStringLiteral("1"), QStringLiteral("10,5"));
    incluiPagamento(0, QStringLiteral("2"), QStringLiteral("11"));
    incluiPagamento(2, QStringLiteral("1"), QStringLiteral("30"));
    dm().CdsBlocoD.setRecNo(0);
    EXPECT_EQ(dm().CdsBlocoD2.recordCount(), 2);
    EXPECT_EQ(form.LblCod->text(), QStringLiteral("1"));

    // Agreement 1 goes; agreement 2, which has no payment, becomes current.
    m_dialogs.answer(ui::ModalResult::Yes);
    form.BtnRem->click();
    // The dataset shows only the current agreement's payments while the packet holds those of all
    // agreements. Storing just the visible rows would lose agreement 3's payment of 30, which has
    // to remain.
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8D2)), QStringList{QStringLiteral("3|1||30|")});
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8D)).size(), 2);
    EXPECT_EQ(dm().CdsBlocoD.fieldByName(u"ID").asInteger(), 2);
    EXPECT_EQ(dm().CdsBlocoD2.recordCount(), 0);

    // Agreement 3's only payment goes: the packet goes with it.
    dm().CdsBlocoD.setRecNo(1);
    EXPECT_EQ(dm().CdsBlocoD2.recordCount(), 1);
    form.BtnRem2->click();
    EXPECT_FALSE(DM->XML_DB_EXISTE(pacote(kPacoteQuadro8D2)));

    // No payment without an agreement selected.
    m_dialogs.clear();
    dm().CdsBlocoD.close();
    // Recreating the dataset without rows leaves no current agreement for a payment to belong to.
    dm().CdsBlocoD.createDataSet(CamposQuadro8Acordos());
    form.EdValor->setText(QStringLiteral("1"));
    form.BtnInc2->click();
    EXPECT_EQ(mensagens(),
              QStringList{QStringLiteral("Selecione o registro de parcelamento no grid acima.")});
}

TEST_F(Quadro08Test, AnAgreementWithoutCodeShowsNoPayments) {
    test::GravaPacote(*DM, pacote(kPacoteQuadro8), CamposQuadro8Principal(), {{}});
    // The second agreement has no code at all, and the payments belong to codes 4 and 8, so none
    // of them is its own.
    test::GravaPacote(*DM, pacote(kPacoteQuadro8D), CamposQuadro8Acordos(), {{4}, {}});
    test::GravaPacote(*DM, pacote(kPacoteQuadro8D2), CamposQuadro8Pagamentos(), {{4, 1}, {4, 2}, {8, 1}});
    TFrmQuadro08_073_2018 outro;
    outro.show();
    TDMQuadro08_073_2018& d = outro.dados();
    EXPECT_EQ(d.CdsBlocoD2.recordCount(), 2);
    d.CdsBlocoD.next();
    // An empty code must match nothing; treating it as no filter would show all three payments
    // here.
    EXPECT_EQ(d.CdsBlocoD2.recordCount(), 0);
    // The label goes blank instead of showing zero or the previous agreement's code.
    EXPECT_EQ(outro.LblCod->text(), QString());
}

TEST_F(Quadro08Test, NumberBoxesTakeOnlyDigitsAndTheCommaButTheOriginTakesAnything) {
    form.BtnIncluir->click();
    // The cast gives the list a single element type, since DBEdit1 is of a class derived from
    // QLineEdit.
    for (QLineEdit* edit : {form.EdContr, form.EdValor, form.EdID, static_cast<QLineEdit*>(form.DBEdit1)}) {
        edit->clear();
        // Letters and the blank are dropped one key at a time and the rest is kept, so "1a2,5 x"
        // leaves "12,5".
        QTest::keyClicks(edit, QStringLiteral("1a2,5 x"));
        EXPECT_EQ(edit->text(), QStringLiteral("12,5")) << edit->objectName().toStdString();
    }
    QTest::keyClicks(form.EdOrigem, QStringLiteral("Lei 1,2a"));
    EXPECT_EQ(form.EdOrigem->text(), QStringLiteral("Lei 1,2a"));
}

TEST_F(Quadro08Test, ARefusedConfirmarKeepsEditModeTheTypedValuesAndEveryPacket) {
    form.BtnIncluir->click();
    const QString antes = armazenado();
    // From here on the connection refuses to store block C, while the other packets are still
    // accepted.
    test::RecusaPacote(DM->Conexao, QStringLiteral("QUADRO8_C_073_2018.XML"));
    // Block A changes too, and nothing refuses it. Finding it unchanged in storage afterwards
    // shows that the packets are saved all together or not at all.
    dm().CdsBlocoA.fieldByName(u"VALOR").setValue(1500.0);
    dm().CdsBlocoC.fieldByName(u"VALOR").setValue(20.0);
    form.BtnOk->click();
    EXPECT_EQ(armazenado(), antes);
    ASSERT_FALSE(m_dialogs.entries().isEmpty());
    EXPECT_TRUE(m_dialogs.entries().last().text.contains(QStringLiteral("Pacote recusado pelo teste")));
    EXPECT_TRUE(form.BtnOk->isEnabled());
    // The dataset is still being edited and holds the typed 1500, so the user can confirm again
    // without retyping.
    EXPECT_EQ(dm().CdsBlocoA.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(dm().CdsBlocoA.fieldByName(u"VALOR").asFloat(), 1500.0);
}

// Another copy of the program, with a data module and a connection of its
// own, stores block A while this screen edits the quadro.
TEST_F(Quadro08Test, ASaveAfterAnotherUserSavedTheQuadroIsRefusedTheirsStandsAndTheTypingStays) {
    form.BtnIncluir->click();
    {
        // The inner block ends this second data module's life before the form saves, leaving only
        // the packet it changed.
        TDM outro;
        dataset::ClientDataSet blocoA;
        outro.LOAD_XML_DB(blocoA, pacote(kPacoteQuadro8A));
        blocoA.first();
        blocoA.edit();
        blocoA.fieldByName(u"VALOR").setValue(111.0);
        blocoA.post();
        outro.SAVE_XML_DB(blocoA, pacote(kPacoteQuadro8A));
    }
    // Taken after the other save, so it already includes their 111, and the comparison below
    // demands exactly that state.
    const QString antes = armazenado();
    m_dialogs.clear();
    // The main record is stored before block A: it must not stay stored alone.
    form.DBEdit1->clear();
    // Typing through the bound box changes the main record, which gives the save something to
    // store ahead of block A.
    QTest::keyClicks(form.DBEdit1, QStringLiteral("1234"));
    dm().CdsBlocoA.fieldByName(u"VALOR").setValue(1500.0);
    form.BtnOk->click();

    EXPECT_EQ(armazenado(), antes);
    // value(0) returns an empty text when there are no rows, so a missing packet fails the check
    // instead of reading out of range.
    EXPECT_TRUE(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A))
                    .value(0)
                    .startsWith(QStringLiteral("Janeiro|111|")));
    ASSERT_EQ(mensagens().size(), 1);
    // Only the start is compared: the reason and, in brackets, the packet that caused the
    // conflict.
    EXPECT_TRUE(mensagens().at(0).startsWith(
        QStringLiteral("Registro não encontrado ou alterado por outro usuário. (QUADRO8_A_073_2018.XML)")))
        << mensagens().at(0).toStdString();
    EXPECT_TRUE(form.BtnOk->isEnabled());
    EXPECT_EQ(form.DBEdit1->text(), QStringLiteral("1234"));
    EXPECT_EQ(dm().CdsBlocoA.state(), dataset::DataSetState::Edit);
    EXPECT_EQ(dm().CdsBlocoA.fieldByName(u"VALOR").asFloat(), 1500.0);
}

TEST_F(Quadro08Test, ARefusedRemovalOfTheAgreementsPaymentsLeavesBothPackets) {
    form.BtnIncluir->click();
    incluiAcordo(QStringLiteral("1"));
    incluiAcordo(QStringLiteral("2"));
    incluiPagamento(0, QStringLiteral("1"), QStringLiteral("10"));
    incluiPagamento(1, QStringLiteral("1"), QStringLiteral("20"));
    const QString antes = armazenado();
    // Only the payments packet is refused; the agreements packet could still be written.
    test::RecusaPacote(DM->Conexao, QStringLiteral("QUADRO8_D2_073_2018.XML"));
    dm().CdsBlocoD.setRecNo(0);
    m_dialogs.clear();
    m_dialogs.answer(ui::ModalResult::Yes);
    form.BtnRem->click();
    // The agreement must not vanish while its payments stay stored, so both packets have to be as
    // before.
    EXPECT_EQ(armazenado(), antes);
    EXPECT_EQ(m_dialogs.entries().size(), 2); // the question, then the refusal
    // The agreement is still in memory as well, so the grid agrees with what is stored.
    EXPECT_EQ(dm().CdsBlocoD.recordCount(), 2);
}

TEST_F(Quadro08Test, ExcluirRemovesEveryPacketAfterYesOnly) {
    form.BtnIncluir->click();
    incluiAcordo(QStringLiteral("1"));
    incluiPagamento(0, QStringLiteral("1"), QStringLiteral("10"));
    // Leaves edit mode first, so the deletion starts from a stored quadro.
    form.BtnOk->click();
    const QString antes = armazenado();
    m_dialogs.answer(ui::ModalResult::No);
    form.BtnExcluir->click();
    EXPECT_EQ(armazenado(), antes);
    m_dialogs.answer(ui::ModalResult::Yes);
    form.BtnExcluir->click();
    for (const char16_t* nome : kTodos)
        EXPECT_FALSE(DM->XML_DB_EXISTE(pacote(nome))) << QString::fromUtf16(nome).toStdString();
    // The screen is back where it began: only a new quadro can be created, and no dataset is open.
    EXPECT_TRUE(form.BtnIncluir->isEnabled());
    EXPECT_FALSE(form.BtnAlterar->isEnabled());
    EXPECT_FALSE(dm().CdsPrinc.active());
    m_dialogs.clear();
    // Called on the data module directly because the button is disabled by now.
    EXPECT_FALSE(dm().Alterar());
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Não há Registros para Alterar!")});
}

TEST_F(Quadro08Test, TypedAmountsAreTakenExactlyOrRefusedNamingTheFieldAndItsLimit) {
    form.BtnIncluir->click();
    // The limit is 13 digits before the comma, and the fourth case has 16. "1e300", "NaN" and
    // "INF" are refused because an amount may consist of digits only, even where a number parser
    // would take them. Thousands dots are accepted but not stored, so "1.234,56" becomes
    // "1234,56", and negative amounts are allowed.
    const struct {
        QString texto;
        const char* guardado; // CONTR_ENTE as stored; null when refused
        const char* diz;
    } casos[] = {
        {QStringLiteral("1e300"), nullptr,
         "não aceita o valor \"1e300\": um valor tem só algarismos, até 13 antes "
         "da vírgula, como 1.234,56!"},
        {QStringLiteral("NaN"), nullptr, "não aceita o valor \"NaN\""},
        {QStringLiteral("INF"), nullptr, "não aceita o valor \"INF\""},
        {QStringLiteral("1234567890123456,78"), nullptr,
         "aceita no máximo 13 dígitos antes da vírgula, e o valor \"1234567890123456,78\" tem 16!"},
        {QString(400, u'9'), nullptr, "aceita no máximo 13 dígitos antes da vírgula"},
        {QStringLiteral("1.234,56"), "1234,56", nullptr},
        {QStringLiteral("-0,01"), "-0,01", nullptr},
    };
    int codigo = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto.left(20).toStdString());
        m_dialogs.clear();
        const QStringList antes = test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8D));
        // Every round gets a fresh code, so a refusal can only come from the amount and never from
        // a repeated code.
        form.EdID->setText(QString::number(++codigo));
        form.EdContr->setText(c.texto); // pasted: the box's key filter is not the check
        form.BtnInc->click();
        // A null stored text marks the cases that must be refused, which the rest of the loop
        // checks.
        if (c.guardado) {
            EXPECT_TRUE(mensagens().isEmpty()) << mensagens().join(u'|').toStdString();
            EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8D)).last(),
                      QStringLiteral("%1|||%2|||||||").arg(codigo).arg(QString::fromLatin1(c.guardado)));
            continue;
        }
        ASSERT_EQ(mensagens().size(), 1);
        EXPECT_TRUE(mensagens().first().startsWith(QStringLiteral("O campo \"Contribuições do Ente\" ")))
            << mensagens().first().toStdString();
        EXPECT_TRUE(mensagens().first().contains(QString::fromUtf8(c.diz)))
            << mensagens().first().toStdString();
        EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8D)), antes);
        EXPECT_EQ(form.EdContr->text(), c.texto) << "what was typed stays";
    }

    // A text longer than its field is refused by its width.
    m_dialogs.clear();
    form.EdID->setText(QStringLiteral("99"));
    // With the amount box empty, the term is the only thing left to refuse: 11 characters for a
    // field that takes 10.
    form.EdContr->clear();
    form.edTermo->setText(QStringLiteral("12345678901"));
    form.BtnInc->click();
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral(
                               "O campo \"Termo\" aceita no máximo 10 caracteres, e foram digitados 11!")});
}

TEST_F(Quadro08Test, CarregarXmlAsksBeforeReplacingTypedFiguresAndSaysWhatItDid) {
    form.BtnIncluir->click();
    dm().CdsBlocoA.fieldByName(u"VALOR").setValue(1500.0); // January's
    // Stores January's 1500, so the file's figure for the same cell meets a value already typed.
    form.BtnOk->click();
    QTemporaryDir pasta;
    // Writes a file and returns its path. The QFile closes when the lambda ends, so the content is
    // on disk before the form opens it. EXPECT is used because ASSERT works only in functions that
    // return nothing.
    const auto escreve = [&pasta](const char* nome, const QByteArray& conteudo) {
        const QString caminho = pasta.filePath(QString::fromLatin1(nome));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    };
    // The file carries a single figure, January's base in block A, written with a decimal point;
    // it ends up in VALOR as "20,5".
    const QString bom = escreve(
        "bom.XML",
        "<remessa><ano>2024</ano><quadro08><quadroDados08><blocoAQ08><janeiroRetida><valorBaseCalculo>"
        "20.5</valorBaseCalculo></janeiroRetida></blocoAQ08></quadroDados08></quadro08></remessa>");
    const QString antes = armazenado();

    m_dialogs.clear();
    // Two answers are queued because two dialogs follow: the file choice, then the question about
    // replacing.
    m_dialogs.answerOpenFile(bom);
    m_dialogs.answer(ui::ModalResult::No);
    form.RzBitBtn3->click();
    // The file dialog is recorded too, so its "Abrir" comes before the question. The question
    // counts the one typed value that would be lost.
    EXPECT_EQ(mensagens(),
              (QStringList{QStringLiteral("Abrir"),
                           QStringLiteral("O arquivo substitui 1 valor já digitado no quadro.\nDeseja "
                                          "substituir os valores digitados pelos do arquivo?")}));
    EXPECT_EQ(armazenado(), antes);

    m_dialogs.clear();
    m_dialogs.answerOpenFile(bom);
    m_dialogs.answer(ui::ModalResult::Yes);
    form.RzBitBtn3->click();
    // The file dialog, the question and the final report make three.
    ASSERT_EQ(mensagens().size(), 3);
    EXPECT_EQ(mensagens().last(), QStringLiteral("XML carregado: 1 linha do quadro foi alterada!"));
    // The imported 20,5 has replaced 1500, and January's other fields are still empty.
    EXPECT_EQ(test::LinhasDoPacote(*DM, pacote(kPacoteQuadro8A)).first(),
              QStringLiteral("Janeiro|20,5||||||"));

    // A well-formed file of another kind is refused with its reason.
    const QString depois = armazenado();
    m_dialogs.clear();
    m_dialogs.answerOpenFile(escreve("q9.XML", "<remessa><quadro09><quadroDados09/></quadro09></remessa>"));
    form.RzBitBtn3->click();
    // Only the file dialog and the refusal appear: a file without this quadro's data is turned
    // down before the question about replacing.
    ASSERT_EQ(mensagens().size(), 2);
    EXPECT_TRUE(mensagens().last().contains(QStringLiteral("não tem os dados do Quadro 08")))
        << mensagens().last().toStdString();
    EXPECT_EQ(armazenado(), depois);
}

} // namespace
} // namespace zuvera::resolucao::teste
