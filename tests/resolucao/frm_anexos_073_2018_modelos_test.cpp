#include "controls/date_edit.h"
#include "forms/aguarde_vista.h"
#include "resolucao/forms/frm_anexos_073_2018.h"
#include "resolucao/forms/frm_modelo23.h"
#include "resolucao/menu_fixture.h"

#include <QPushButton>
#include <QTreeWidget>

namespace zuvera::resolucao::teste {
namespace {

class MenuModelosTest : public MenuTest {
protected:
    // Closes the next modal window (the report preview) and notes its name.
    void fechaPrevia() {
        quandoAbrirModal([this](QWidget& modal) {
            previas << modal.objectName();
            modal.close();
        });
    }

    TFrmAnexos073_2018 menu;
    QStringList previas;
};

// Modelos 05 to 07 and 20 to 22 print through the modules the program
// registers, after the entity question, each shown in the preview.
TEST_F(MenuModelosTest, EachModeloRowPrintsThroughItsModuleAfterTheEntityQuestion) {
    for (const int linha : {14, 15, 16, 18, 19, 20}) {
        SCOPED_TRACE(linha);
        ASSERT_TRUE(FabricaDoModulo(linha == 18 ? ModuloModelo20(2024) : LinhasMenu()[linha].nome));
        previas.clear();
        QString titulo;
        quandoAbrirModal([&](QWidget& modal) {
            titulo = modal.windowTitle();
            auto& dialogo = dynamic_cast<TFrmModelo23&>(modal);
            fechaPrevia();
            dialogo.btnok->click();
        });
        menu.lstMensaisClick(linha);
        EXPECT_EQ(titulo, LinhasMenu()[linha].demonstrativo + QStringLiteral(" - Módulo STN"));
        EXPECT_EQ(previas, QStringList{QStringLiteral("PreviewRelatorio")});
        EXPECT_EQ(menu.marcada(linha), linha <= kUltimaLinhaMarcada);
        EXPECT_EQ(forms::frmAguardeVista, nullptr);
    }
    EXPECT_TRUE(m_dialogs.entries().isEmpty()) << m_dialogs.texts().join(u'\n').toStdString();
}

// Without a module registered by a test, Modelo 23 prints the relation itself.
TEST_F(MenuModelosTest, Modelo23PrintsTheRelationInTheProgram) {
    ASSERT_FALSE(FabricaDoTM23());
    quandoAbrirModal([this](QWidget& modal) {
        auto& dialogo = dynamic_cast<TFrmModelo23&>(modal);
        dialogo.DATAE2->setDateText(QStringLiteral("31/12/2024"));
        fechaPrevia();
        dialogo.btnok->click();
        dialogo.btncancel->click();
    });
    menu.lstMensaisClick(21);
    EXPECT_EQ(previas, QStringList{QStringLiteral("PreviewRelatorio")});
    EXPECT_TRUE(m_dialogs.entries().isEmpty()) << m_dialogs.texts().join(u'\n').toStdString();
}

} // namespace
} // namespace zuvera::resolucao::teste
