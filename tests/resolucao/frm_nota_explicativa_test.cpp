/*
 * Walks the explanatory notes screen through one session: load the notes, try to edit one that is
 * locked, edit the Quadro 5 text, cancel, edit again, save and close. The buttons and fields
 * enabled at each point show whether the screen is browsing or editing. The stored text is read
 * back with a query of its own, so a change that reached the form but not the database would be
 * noticed.
 */
#include "controls/db_controls.h"
#include "controls/db_grid.h"
#include "platform/dataset/query.h"
#include "resolucao/forms/frm_nota_explicativa.h"
#include "resolucao/menu_fixture.h"
#include "resolucao/nota_explicativa.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace zuvera::resolucao::teste {
namespace {

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

class FrmNotaExplicativaTest : public MenuTest {
protected:
    FrmNotaExplicativaTest() {
        // The form member is already built when this body runs, so the document is stored after
        // its construction but before it is shown. Loading turns this text into the note of BL12,
        // in capitals and without the accent.
        linha("DOCUMENTOS_RTF", {{"NUMERO", 12},
                                 {"TIPO", 1000},
                                 {"CHAVE", "1"},
                                 {"RTF", s(R"({\rtf1 Or\'e7amento executado\par})")}});
        form.show();
    }

    // Returns "<nenhuma>" when there is no record, which keeps a missing note apart from one
    // stored with an empty text.
    QString descricaoArmazenada(const char* origem) {
        dataset::Query q(DM->Conexao);
        q.setSql(s("SELECT DESCR_NOTA FROM NOTA_EXPLICATIVA WHERE ORIGEM = :ORIGEM"));
        q.paramByName(u"ORIGEM").setText(s(origem));
        q.open();
        return q.isEmpty() ? s("<nenhuma>") : q.fieldByName(u"DESCR_NOTA").asString();
    }

    // Moves the form's own dataset, which the bound fields and the edit button follow.
    void vaiPara(const char* origem) { ASSERT_TRUE(form.dados().CdsNotas.locate(s("ORIGEM"), {s(origem)})); }

    TFrmNotaExplicativa form;
};

TEST_F(FrmNotaExplicativaTest, BrowsesLoadsAndEditsOnlyTheQuadro5Text) {
    EXPECT_EQ(form.PnTitulo->text(), s("  NOTAS EXPLICATIVAS"));
    EXPECT_EQ(form.Memo->MaxLength(), 8000);
    EXPECT_FALSE(form.RichEdit1->isVisibleTo(&form));
    // Browse mode: the data disabled, the tool bar, the grid and "Fechar" enabled.
    EXPECT_FALSE(form.Memo->isEnabled());
    EXPECT_FALSE(form.BtnOK->isEnabled());
    EXPECT_TRUE(form.BtnCancel->isEnabled());
    EXPECT_TRUE(form.BtnCarrega->isEnabled());
    EXPECT_TRUE(form.DBGrid1->isEnabled());

    QTest::mouseClick(form.BtnCarrega, Qt::LeftButton);
    EXPECT_EQ(m_dialogs.texts(), QStringList{s("Dados Carregados com Sucesso")});
    // The two notes are BL12, filled from the document, and QD5, which starts empty.
    EXPECT_EQ(form.dados().CdsNotas.recordCount(), 2);
    EXPECT_EQ(descricaoArmazenada("BL12"), s("ORCAMENTO EXECUTADO"));

    m_dialogs.clear();
    vaiPara("BL12");
    EXPECT_EQ(form.CbOrigem->currentText(), s("Anexo 12 - Balanço Orçamentário"));
    // BL12 may not be changed: the click gives a message and the text stays disabled.
    QTest::mouseClick(form.BtnAlterar, Qt::LeftButton);
    EXPECT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_FALSE(form.Memo->isEnabled());

    vaiPara("QD5");
    QTest::mouseClick(form.BtnAlterar, Qt::LeftButton);
    EXPECT_TRUE(form.Memo->isEnabled());
    EXPECT_FALSE(form.EdNum->isEnabled());
    EXPECT_FALSE(form.CbOrigem->isEnabled());
    EXPECT_FALSE(form.BtnAlterar->isEnabled());
    EXPECT_TRUE(form.BtnOK->isEnabled());
    EXPECT_EQ(form.BtnCancel->text(), s("Cancelar"));

    // "Cancelar" restores the stored text and leaves "Fechar" enabled.
    QTest::keyClicks(form.Memo, s("Rascunho"));
    QTest::mouseClick(form.BtnCancel, Qt::LeftButton);
    EXPECT_EQ(form.BtnCancel->text(), s("Fechar"));
    EXPECT_TRUE(form.BtnCancel->isEnabled());
    EXPECT_FALSE(form.Memo->isEnabled());
    // The empty result means that the record is there and that the typed draft was not stored.
    EXPECT_EQ(descricaoArmazenada("QD5"), QString());
    EXPECT_TRUE(form.isVisible());

    // The note is located again so that the second edit does not depend on where cancelling left
    // the dataset.
    vaiPara("QD5");
    QTest::mouseClick(form.BtnAlterar, Qt::LeftButton);
    QTest::keyClicks(form.Memo, s("Creditos do exercicio"));
    QTest::mouseClick(form.BtnOK, Qt::LeftButton);
    EXPECT_EQ(descricaoArmazenada("QD5"), s("Creditos do exercicio"));
    // The messages of the earlier steps are still in the list, so the last one is compared.
    EXPECT_EQ(m_dialogs.texts().last(), s("Alteração efetuada com sucesso!"));
    EXPECT_FALSE(form.Memo->isEnabled());
    EXPECT_TRUE(form.BtnCancel->isEnabled());

    // "Fechar" closes the screen.
    QTest::mouseClick(form.BtnCancel, Qt::LeftButton);
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace zuvera::resolucao::teste
