/*
 * Calls the Quadro 7 screen's handlers and checks the category lists it keeps for items 5, 6 and 7
 * against the rows of the packet for 2024. Opening the screen loads the stored lists, or stores
 * the defaults when there is no readable packet. Edits stay in cdsFiltros, narrowed to the open
 * item, until RzBitBtn1Click tries to store them and returns to the first page; RzBitBtn4Click
 * restores the defaults and stores at once. Further cases cover a refused save, a packet changed
 * by another user, one that cannot be read, and printing from the menu.
 */
#include "controls/db_grid.h"
#include "resolucao/forms/frm_anexos_073_2018.h"
#include "resolucao/forms/frm_pesquisa.h"
#include "resolucao/forms/frm_quadro7.h"
#include "resolucao/menu_fixture.h"
#include "resolucao/pacotes.h"
#include "resolucao/quadro07.h"
#include "support/pacotes.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace zuvera::resolucao::teste {
namespace {

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

class FrmQuadro7Test : public MenuTest {
protected:
    // A default whose category is missing from TABCATEC is left out of the stored lists, so the
    // seven defaults inserted here are the seven rows the tests count: two for item 5, four for
    // item 6 and one for item 7.
    FrmQuadro7Test() {
        // Every default but 3.3.90.39.78 and 3.3.91.39.50, and one category more.
        for (const char* catec : {"3.3.90.36.25", "3.3.90.37.02", "3.3.90.36.30", "3.3.90.39.34",
                                  "3.3.90.39.50", "3.3.90.39.56", "3.3.90.39.44", "3.3.90.30.00"})
            linha("TABCATEC", {{"CATEC", s(catec)}, {"NOME", s("Categoria ") + s(catec)}});
    }

    QString pacote() const { return CaminhoPacote(PacoteQuadro7(s("2024"))); }
    QStringList armazenado() { return test::LinhasDoPacote(*DM, pacote()); }

    // The categories of the shown list.
    static QStringList lista(TFrmQuadro7& form) {
        // Walks the form's own dataset, which leaves its cursor past the last category.
        QStringList codigos;
        for (form.cdsFiltros.first(); !form.cdsFiltros.eof(); form.cdsFiltros.next())
            codigos << form.cdsFiltros.fieldByName(u"CATEC").asString();
        return codigos;
    }

    static void abreItem(TFrmQuadro7& form, int ordem) {
        // A failed ASSERT returns from this helper alone, and the calling test goes on with no
        // item opened.
        ASSERT_TRUE(form.cdsItens.locate(s("ORDEM"), {ordem}));
        form.gridItensDblClick();
    }

    // %2 occurs twice and both take the category, so 7 and "3.3.90.39.44" give
    // "7|2024|3.3.90.39.44|Categoria 3.3.90.39.44".
    static QString linhaPacote(int ordem, const char* catec) {
        return QStringLiteral("%1|2024|%2|Categoria %2").arg(ordem).arg(s(catec));
    }
};

TEST_F(FrmQuadro7Test, TheFirstOpeningStoresTheDefaultsAndTheNextLoadsThem) {
    const QStringList padrao{linhaPacote(5, "3.3.90.36.25"), linhaPacote(5, "3.3.90.37.02"),
                             linhaPacote(6, "3.3.90.36.30"), linhaPacote(6, "3.3.90.39.34"),
                             linhaPacote(6, "3.3.90.39.50"), linhaPacote(6, "3.3.90.39.56"),
                             linhaPacote(7, "3.3.90.39.44")};
    {
        TFrmQuadro7 form;
        form.show();
        EXPECT_EQ(form._NomeXML, s("OXBQJ_QUADRO7_2024.XML"));
        EXPECT_EQ(form.pg->currentIndex(), 0);
        EXPECT_EQ(form.cdsItens.recordCount(), 3);
        EXPECT_EQ(armazenado(), padrao);
    }
    EXPECT_TRUE(m_dialogs.entries().isEmpty());

    // Changed elsewhere: the next opening shows what is stored.
    test::GravaPacote(*DM, pacote(), CamposFiltrosQuadro7(), {{5, s("2024"), s("3.3.90.30.00"), s("Outra")}});
    // One stored row is enough for the defaults not to be added again: item 5 shows the category
    // from the packet and neither of its two defaults.
    TFrmQuadro7 form;
    form.show();
    abreItem(form, 5);
    EXPECT_EQ(lista(form), QStringList{s("3.3.90.30.00")});
    EXPECT_EQ(form.lbItem->text(), s("(-) Serviços de limpeza e tratamento de resíduos sólidos"));
    EXPECT_EQ(form.pg->currentIndex(), 1);
}

TEST_F(FrmQuadro7Test, AddingRemovingAndEmptyingAreStoredByVoltar) {
    TFrmQuadro7 form;
    form.show();
    abreItem(form, 7);
    EXPECT_EQ(lista(form), QStringList{s("3.3.90.39.44")});

    // The category search gives the row chosen; a category twice is kept twice.
    for (int vez = 0; vez < 2; ++vez) {
        // Registered before the click, because the search is modal and the handler has to run
        // while RzBitBtn2Click is still waiting for it. The cast to a reference throws if some
        // other window opens.
        quandoAbrirModal([](QWidget& modal) {
            auto& pesquisa = dynamic_cast<TFrmPesquisa&>(modal);
            EXPECT_EQ(pesquisa._Tabela, s("TABCATEC"));
            ASSERT_TRUE(pesquisa.cdsPesq.locate(s("CATEGORIA"), {s("3.3.90.30.00")}));
            pesquisa.BtnOk->click();
        });
        form.RzBitBtn2Click();
    }
    EXPECT_EQ(lista(form), (QStringList{s("3.3.90.39.44"), s("3.3.90.30.00"), s("3.3.90.30.00")}));
    // Nothing reaches the store before "Voltar".
    EXPECT_FALSE(armazenado().contains(linhaPacote(7, "3.3.90.30.00")));
    form.RzBitBtn1Click();
    EXPECT_EQ(form.pg->currentIndex(), 0);
    EXPECT_EQ(armazenado().count(linhaPacote(7, "3.3.90.30.00")), 2);

    // Removing every category of every item stores the empty lists.
    for (int ordem : {5, 6, 7}) {
        abreItem(form, ordem);
        // Each removal asks once, so an answer is queued on each pass. Items 5 and 6 lose two and
        // four categories and item 7 three: its default and the one added twice.
        while (!form.cdsFiltros.isEmpty()) {
            m_dialogs.answer(ui::ModalResult::Yes);
            form.RzBitBtn3Click();
        }
        form.RzBitBtn1Click();
    }
    EXPECT_EQ(m_dialogs.texts().first(), s("Tem certeza que deseja remover a categoria '3.3.90.36.25' ?"));
    // An emptied quadro keeps its packet, with no rows in it, which tells it from a quadro that
    // has not been opened yet.
    EXPECT_TRUE(DM->XML_DB_EXISTE(pacote()));
    EXPECT_TRUE(armazenado().isEmpty());
    // On an empty list "Remover" asks nothing.
    m_dialogs.clear();
    abreItem(form, 5);
    form.RzBitBtn3Click();
    EXPECT_TRUE(m_dialogs.entries().isEmpty());

    // "Restaurar" brings every item's defaults back, stored at once.
    form.RzBitBtn4Click();
    EXPECT_EQ(lista(form), (QStringList{s("3.3.90.36.25"), s("3.3.90.37.02")}));
    EXPECT_EQ(armazenado().size(), 7);
    EXPECT_EQ(m_dialogs.texts(), QStringList{s("Categorias padrões restauradas com sucesso!")});
}

TEST_F(FrmQuadro7Test, ARefusedSaveIsToldAndTheScreenGoesBack) {
    TFrmQuadro7 form;
    form.show();
    // Set after the opening, which needs to store the defaults into this same packet.
    test::RecusaPacote(DM->Conexao, s("OXBQJ_QUADRO7_2024.XML"));
    abreItem(form, 6);
    m_dialogs.answer(ui::ModalResult::Yes);
    form.RzBitBtn3Click();
    form.RzBitBtn1Click();
    ASSERT_EQ(m_dialogs.texts().size(), 2);
    EXPECT_TRUE(m_dialogs.texts()[1].startsWith(
        s("Não foi possível salvar o arquivo que contém os filtros das categorais: \n\n")));
    EXPECT_TRUE(m_dialogs.texts()[1].contains(s("O Seguinte erro ocorreu: ")));
    EXPECT_EQ(form.pg->currentIndex(), 0);
    EXPECT_EQ(armazenado().size(), 7);
}

// The screen's first opening stores the defaults; another copy of the
// program, with a data module and a connection of its own, then stores its
// lists before this screen's "Voltar".
TEST_F(FrmQuadro7Test, ASaveAfterAnotherUserSavedTheListsIsRefusedTheirsStandAndTheEditStays) {
    TFrmQuadro7 form;
    form.show();
    {
        // The second data module loads the seven defaults, adds one row and saves, which makes
        // eight. The form still holds the lists as they were at its opening, so its own save is
        // refused instead of writing over the added row.
        TDM outro;
        dataset::ClientDataSet deles;
        outro.LOAD_XML_DB(deles, pacote());
        deles.append();
        deles.fieldByName(u"ORDEM").setValue(7);
        deles.fieldByName(u"ANO").setValue(s("2024"));
        deles.fieldByName(u"CATEC").setValue(s("3.3.90.30.00"));
        deles.fieldByName(u"CATECNOME").setValue(s("Categoria 3.3.90.30.00"));
        deles.post();
        outro.SAVE_XML_DB(deles, pacote());
    }
    abreItem(form, 6);
    m_dialogs.answer(ui::ModalResult::Yes);
    form.RzBitBtn3Click();
    const QStringList digitada = lista(form);
    form.RzBitBtn1Click();

    ASSERT_EQ(m_dialogs.texts().size(), 2);
    EXPECT_TRUE(m_dialogs.texts()[1].contains(
        s("Registro não encontrado ou alterado por outro usuário. (OXBQJ_QUADRO7_2024.XML)")))
        << m_dialogs.texts()[1].toStdString();
    EXPECT_EQ(armazenado().size(), 8);
    EXPECT_TRUE(armazenado().contains(linhaPacote(7, "3.3.90.30.00")));
    // Opening the item again must show the list as edited, not the stored one, so the refused
    // change is still there.
    abreItem(form, 6);
    EXPECT_EQ(lista(form), digitada);
}

TEST_F(FrmQuadro7Test, APacketThatCannotBeReadIsToldAndTheDefaultsTakeItsPlace) {
    // The packet has ORDEM and ANO but no CATEC, so it exists and still cannot serve as a list.
    // The message names the missing field, and the seven defaults then replace the packet.
    test::GravaPacote(*DM, pacote(),
                      {{s("ORDEM"), dataset::FieldType::Integer}, {s("ANO"), dataset::FieldType::String, 4}},
                      {{5, s("2024")}});
    TFrmQuadro7 form;
    form.show();
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_EQ(m_dialogs.texts()[0],
              s("Não foi possível ler o arquivo que contém os filtros das categorais: \n\n") + pacote() +
                  s("\n\nO Seguinte erro ocorreu: \n\nO arquivo OXBQJ_QUADRO7_2024.XML não "
                    "contém o campo CATEC."))
        << m_dialogs.texts()[0].toStdString();
    EXPECT_EQ(m_dialogs.captions()[0], s("Atenção"));
    EXPECT_EQ(armazenado().size(), 7);
}

TEST_F(FrmQuadro7Test, TheMenuRowOpensTheScreenAndItsPrintShowsQuadro07) {
    linha("TABCATEC", {{"CATEC", "3.0.00.00.00"}, {"NOME", "Despesas correntes"}});
    TFrmAnexos073_2018 menu;
    QStringList abertas;
    quandoAbrirModal([&](QWidget& modal) {
        abertas << modal.objectName();
        // Each handler registers the next one before the step that opens its window: the print
        // button brings the preview, and once the preview closes the quadro's screen opens again
        // and has to be closed too.
        quandoAbrirModal([&](QWidget& previa) {
            abertas << previa.objectName();
            previa.close();
            quandoAbrirModal([&](QWidget& quadro) {
                abertas << quadro.objectName();
                quadro.close();
            });
        });
        static_cast<TFrmQuadro7&>(modal).btnImprimir->click();
    });
    menu.lstMensaisClick(6);
    EXPECT_EQ(abertas, (QStringList{s("FrmQuadro7"), s("PreviewRelatorio"), s("FrmQuadro7")}));
    EXPECT_TRUE(menu.marcada(6));
}

} // namespace
} // namespace zuvera::resolucao::teste
