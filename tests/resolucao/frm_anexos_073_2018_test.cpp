#include "controls/date_edit.h"
#include "forms/aguarde_vista.h"
#include "forms/form_registry.h"
#include "platform/dataset/client_dataset.h"
#include "resolucao/forms/frm_anexos_073_2018.h"
#include "resolucao/forms/frm_modelo23.h"
#include "resolucao/menu_fixture.h"
#include "resolucao/restos_pagar.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace zuvera::resolucao::teste {
namespace {

using ui::DialogType;

// Checks exactly these entities in the open entity dialog and confirms it.
void confirmaEntidades(QWidget& modal, const QList<int>& empresas) {
    // The cast to a reference throws std::bad_cast when another kind of window has opened, so a
    // wrong modal fails the test at once.
    auto& dialogo = dynamic_cast<TFrmModelo23&>(modal);
    for (int i = 0; i < dialogo.CheckListBoxEntidades->count(); ++i) {
        // The entity is matched by the number kept in Qt::UserRole, not by its position. Each item
        // is written, checked or not, so a default or remembered selection does not mix with the
        // one asked for.
        QListWidgetItem* item = dialogo.CheckListBoxEntidades->item(i);
        item->setCheckState(empresas.contains(item->data(Qt::UserRole).toInt()) ? Qt::Checked
                                                                                : Qt::Unchecked);
    }
    dialogo.btnok->click();
}

// MenuTest is constructed before the menu member and destroyed after it, so what the base sets up
// is in place for the menu's whole life.
class MenuResolucaoTest : public MenuTest {
protected:
    TFrmAnexos073_2018 menu;
};

// With 22 rows the valid positions are 0 to 21, and Modelo 23 is the last. Row 13 is the
// separator, which is why it has no icon while row 12 has one.
TEST_F(MenuResolucaoTest, ShowsTheStatementsAndFillsEntitiesCheckedByType) {
    EXPECT_EQ(menu.lstMensais->topLevelItemCount(), 22);
    EXPECT_EQ(menu.lstMensais->topLevelItem(21)->text(0), QStringLiteral("Modelo 23"));
    EXPECT_TRUE(menu.lstMensais->topLevelItem(13)->icon(0).isNull());
    EXPECT_FALSE(menu.lstMensais->topLevelItem(12)->icon(0).isNull());
    // The placeholders of the exercise read as the client's exercise.
    EXPECT_TRUE(menu.lstMensais->topLevelItem(1)->text(1).endsWith(QStringLiteral("do Exercício de 2024")));
    EXPECT_EQ(menu.lstMensais->topLevelItem(2)->text(1), QStringLiteral("Saldos Bancários em 31/12/2024"));

    // With nothing remembered, the check marks come from the type of each entity, which gives 1
    // and 4 out of the four.
    QListWidget lista;
    menu.PopularCheckListBoxEntidades(&lista);
    ASSERT_EQ(lista.count(), 4);
    EXPECT_EQ(lista.item(2)->text(), QStringLiteral("3 - INSTITUTO DE PREVIDENCIA"));
    EXPECT_EQ(marcadas(lista), (QList<int>{1, 4}));
    // The same selection has two written forms: "1,4" for the modules and "[1][4]" for what the
    // menu remembers.
    EXPECT_EQ(TFrmAnexos073_2018::RetornarListaIdsCheckListBox(&lista), QStringLiteral("1,4"));

    // A remembered selection wins over the default by type. The list is filled a second time on
    // purpose: if the earlier check marks survived, 1 and 4 would appear beside 2 and 3.
    menu.UltimaSelecaoEmpresas = QStringLiteral("[2][3]");
    menu.PopularCheckListBoxEntidades(&lista);
    EXPECT_EQ(marcadas(lista), (QList<int>{2, 3}));
    menu.PopularCheckListBoxEntidades(nullptr); // nothing to fill, nothing fails
}

TEST_F(MenuResolucaoTest, EntitiesConfirmedForOneStatementArePrecheckedForTheNextUntilPmConsolidado) {
    // The recorder has to be registered before the click, since the menu looks the module up by
    // this name.
    ModuloGravado quadro03(QStringLiteral("TdmQuadro03"));
    quandoAbrirModal([](QWidget& modal) {
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Quadro 03 - Módulo STN"));
        // isVisibleTo tells whether the panel itself was hidden, whatever the state of the window
        // around it; isVisible would also be false for a dialog not yet on screen.
        EXPECT_FALSE(dynamic_cast<TFrmModelo23&>(modal).PanelSituacaoAte->isVisibleTo(&modal));
        confirmaEntidades(modal, {1, 3});
    });
    menu.lstMensaisClick(2);
    ASSERT_EQ(quadro03.chamadas.size(), 1);
    // Confirming entities 1 and 3 reaches the module as "1,3" and stays on the menu as "[1][3]",
    // the form the next dialog reads its check marks from.
    EXPECT_EQ(quadro03.chamadas[0].lista, QStringLiteral("1,3"));
    EXPECT_EQ(quadro03.chamadas[0].exercicio, QStringLiteral("2024"));
    EXPECT_TRUE(quadro03.chamadas[0].comConexao);
    EXPECT_EQ(menu.UltimaSelecaoEmpresas, QStringLiteral("[1][3]"));
    EXPECT_TRUE(menu.marcada(2));
    EXPECT_EQ(forms::frmAguardeVista, nullptr);

    // Modelo 05 starts from the same two; PM CONSOLIDADO brings back the
    // default, and closing the dialog prints nothing.
    ModuloGravado modelo05(QStringLiteral("TdmModelo05_073_2018"));
    // Filled inside the handler and compared after the click, because the dialog is reached
    // through the handler's argument while it is open.
    QList<int> antes, depois;
    quandoAbrirModal([&](QWidget& modal) {
        auto& dialogo = dynamic_cast<TFrmModelo23&>(modal);
        antes = marcadas(*dialogo.CheckListBoxEntidades);
        dialogo.StaticTextPMConsolidadoClick();
        depois = marcadas(*dialogo.CheckListBoxEntidades);
        dialogo.btncancel->click();
    });
    menu.lstMensaisClick(14);
    EXPECT_EQ(antes, (QList<int>{1, 3}));
    EXPECT_EQ(depois, (QList<int>{1, 4}));
    EXPECT_TRUE(modelo05.chamadas.isEmpty());
    EXPECT_FALSE(menu.marcada(14));
    // PM CONSOLIDADO drops the remembered "[1][3]" at once, and cancelling does not put it back,
    // so the next dialog would start from the default by type.
    EXPECT_TRUE(menu.UltimaSelecaoEmpresas.isEmpty());
}

// A confirmed choice of no entity is stored as "[]", which differs from the empty string that PM
// CONSOLIDADO leaves. The selection is stored even though the print is refused.
TEST_F(MenuResolucaoTest, ConfirmingNoEntityStoresAnEmptySelectionAndPrintsNothing) {
    ModuloGravado modelo06(QStringLiteral("TDmModelo06"));
    quandoAbrirModal([](QWidget& modal) {
        auto& dialogo = dynamic_cast<TFrmModelo23&>(modal);
        dialogo.StaticTextMarcarDesmarcarClick(); // the first click clears every item
        EXPECT_TRUE(marcadas(*dialogo.CheckListBoxEntidades).isEmpty());
        dialogo.btnok->click();
    });
    menu.lstMensaisClick(15);
    EXPECT_EQ(menu.UltimaSelecaoEmpresas, QStringLiteral("[]"));
    EXPECT_TRUE(modelo06.chamadas.isEmpty());
    EXPECT_FALSE(menu.marcada(15));
}

TEST_F(MenuResolucaoTest, RowsWithoutAPrintMarkOnlyWhatTheyDid) {
    menu.lstMensaisClick(13); // the separator does nothing but is marked
    EXPECT_TRUE(menu.marcada(13));
    EXPECT_TRUE(m_dialogs.entries().isEmpty());

    // Row 0 prints nothing and shows a notice, yet it counts as done and gets its mark. The single
    // entry also shows that the separator clicked before it added no message.
    menu.lstMensaisClick(0);
    ASSERT_EQ(m_dialogs.entries().size(), 1);
    EXPECT_EQ(m_dialogs.entries()[0].caption, QStringLiteral("AVISO"));
    EXPECT_TRUE(
        m_dialogs.entries()[0].text.startsWith(QStringLiteral("Realize a impressão através do módulo \r")));
    EXPECT_TRUE(menu.marcada(0));

    // Modelo 21 prints without a wait form and without a connection; rows
    // from 15 on are never marked.
    ModuloGravado modelo21(QStringLiteral("TdmModelo21"));
    quandoAbrirModal([](QWidget& modal) { confirmaEntidades(modal, {4}); });
    menu.lstMensaisClick(19);
    ASSERT_EQ(modelo21.chamadas.size(), 1);
    EXPECT_EQ(modelo21.chamadas[0].lista, QStringLiteral("4"));
    EXPECT_FALSE(modelo21.chamadas[0].comConexao);
    EXPECT_FALSE(menu.marcada(19));
}

// The row is clicked twice with the same recorder in place, first without the stored package and
// then with it. As the module is registered from the start, the first refusal can come from the
// missing annex alone.
TEST_F(MenuResolucaoTest, Quadro06NeedsTheStoredAnnex8) {
    ModuloGravado quadro06(QStringLiteral("TDMQuadro06_073_2018"));
    menu.lstMensaisClick(5);
    EXPECT_TRUE(quadro06.chamadas.isEmpty());
    EXPECT_FALSE(menu.marcada(5));
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts()[0].startsWith(QStringLiteral("Primeiramente realize a impressão")));

    // One record with one field is enough here, because the recorder takes the place of the module
    // that would read the annex.
    dataset::ClientDataSet pacote;
    pacote.createDataSet({{QStringLiteral("LINHA"), dataset::FieldType::Integer}});
    pacote.append();
    pacote.fieldByName(u"LINHA").setValue(1);
    pacote.post();
    DM->SAVE_XML_DB(pacote, QStringLiteral("RREO_ANEXO08.XML"));
    menu.lstMensaisClick(5);
    ASSERT_EQ(quadro06.chamadas.size(), 1);
    // This row asks for no entities, so no handler is queued and the module receives an empty
    // list.
    EXPECT_TRUE(quadro06.chamadas[0].lista.isEmpty());
    EXPECT_TRUE(menu.marcada(5));
}

// The module records the call and then throws, so one recorded call together with the exception
// shows that the print had begun. The exception passes through lstMensaisClick to the caller, and
// the mark depends on the print having ended well.
TEST_F(MenuResolucaoTest, AFailedPrintFreesTheWaitFormAndLeavesTheRowUnmarked) {
    ModuloGravado quadro05(QStringLiteral("TdmQuadro5"), /*falha=*/true);
    EXPECT_THROW(menu.lstMensaisClick(4), std::runtime_error);
    EXPECT_EQ(quadro05.chamadas.size(), 1);
    EXPECT_EQ(forms::frmAguardeVista, nullptr);
    EXPECT_FALSE(menu.marcada(4));
}

// Rows 3 and 4 print Quadros 04 and 05 through the modules the program
// registers, each shown in the preview; row 3 asks for the entities first.
TEST_F(MenuResolucaoTest, Quadros04And05PrintThroughTheirOwnModules) {
    ASSERT_TRUE(FabricaDoModulo(QStringLiteral("TdmQuadro4")));
    ASSERT_TRUE(FabricaDoModulo(QStringLiteral("TdmQuadro5")));
    QStringList previas;
    // Each call queues a handler for one modal window, so it is needed once for every preview
    // expected.
    const auto fechaPrevia = [&previas] {
        quandoAbrirModal([&previas](QWidget& modal) {
            previas << modal.objectName();
            modal.close();
        });
    };
    // Two windows follow each other for row 3. The preview opens after the entity dialog has
    // closed, so its handler can still be queued here after the confirmation.
    quandoAbrirModal([&](QWidget& modal) {
        EXPECT_EQ(modal.windowTitle(), QStringLiteral("Quadro 04 - Módulo STN"));
        confirmaEntidades(modal, {1, 2});
        fechaPrevia();
    });
    menu.lstMensaisClick(3);
    // Row 4 asks no question, so the next modal window is already the preview.
    fechaPrevia();
    menu.lstMensaisClick(4);

    EXPECT_EQ(previas, (QStringList{QStringLiteral("PreviewRelatorio"), QStringLiteral("PreviewRelatorio")}));
    EXPECT_TRUE(menu.marcada(3));
    EXPECT_TRUE(menu.marcada(4));
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
    EXPECT_EQ(forms::frmAguardeVista, nullptr);
}

// The test program links the screens' library whole, as the program does, so
// what is registered here is what the menu finds when it runs.
TEST(MenuResolucaoRegistros, EveryRowFindsTheModuleOrScreenItOpens) {
    for (const LinhaMenu& linha : LinhasMenu()) {
        SCOPED_TRACE(linha.demonstrativo.toStdString());
        // There is no default branch, so a compiler that warns about unhandled enumeration values
        // points here when a new action is added.
        switch (linha.acao) {
        case AcaoLinha::Modulo:
        case AcaoLinha::Quadro06:
            EXPECT_TRUE(FabricaDoModulo(linha.nome)) << linha.nome.toStdString();
            break;
        case AcaoLinha::Modelo20:
            // The module of this row depends on the exercise and changes in 2026, so a year on
            // each side of the change is checked.
            for (const int exercicio : {2025, 2026})
                EXPECT_TRUE(FabricaDoModulo(ModuloModelo20(exercicio))) << exercicio;
            break;
        case AcaoLinha::Form:
            EXPECT_TRUE(forms::FabricaDoForm(linha.nome)) << linha.nome.toStdString();
            break;
        // These two rows share the relation of unpaid commitments, which CriaTM23 creates without
        // a lookup by name.
        case AcaoLinha::Quadro02:
        case AcaoLinha::Modelo23:
            EXPECT_TRUE(CriaTM23());
            break;
        case AcaoLinha::Aviso:
        case AcaoLinha::Separador:
            break;
        }
    }
}

TEST_F(MenuResolucaoTest, ARowWhoseModuleIsMissingIsAProgrammingErrorAndAsksNothing) {
    // The factory is kept before it is removed, since the registry is shared by the tests of the
    // program and has to get it back.
    const FabricaModulo quadro4 = FabricaDoModulo(QStringLiteral("TdmQuadro4"));
    RemoveModulo(QStringLiteral("TdmQuadro4"));
    // A null factory under this name leaves row 6 without a screen to open.
    const forms::RegistroFormTemporario semQuadro7(QStringLiteral("FrmQuadro7"), nullptr);
    // EXPECT_THROW does not leave the test when it fails, so the line that restores the module is
    // reached in either case. Row 3 normally asks for the entities first; here no handler is
    // queued, as the error comes before the question.
    EXPECT_THROW(menu.lstMensaisClick(3), std::logic_error);
    RegistraModulo(QStringLiteral("TdmQuadro4"), quadro4); // the other tests of this program use it
    EXPECT_THROW(menu.lstMensaisClick(6), std::logic_error);
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
    EXPECT_FALSE(menu.marcada(3));
    EXPECT_FALSE(menu.marcada(6));
}

TEST_F(MenuResolucaoTest, AScreenRowOpensItsFormModallyAndMarksTheRow) {
    QString aberta;
    // The name is copied while the screen is open, and closing it lets lstMensaisClick return.
    quandoAbrirModal([&](QWidget& modal) {
        aberta = modal.objectName();
        modal.close();
    });
    menu.lstMensaisClick(12);
    EXPECT_EQ(aberta, QStringLiteral("FrmNotaExplicativa"));
    EXPECT_TRUE(menu.marcada(12));
}

// Row 5 prints Quadro 06 through the module the program registers, from
// the stored RREO annex 8.
TEST_F(MenuResolucaoTest, Quadro06PrintsThroughItsOwnModule) {
    ASSERT_TRUE(FabricaDoModulo(QStringLiteral("TDMQuadro06_073_2018")));
    // The program's own module reads this package, so it carries the fields of the annex and not a
    // single dummy field. NOME is declared but left unset, and the preview must open all the same.
    dataset::ClientDataSet pacote;
    pacote.createDataSet({{QStringLiteral("LINHA_QJ"), dataset::FieldType::Integer},
                          {QStringLiteral("SEQ"), dataset::FieldType::Integer},
                          {QStringLiteral("NOME"), dataset::FieldType::String, 50},
                          {QStringLiteral("ACUMULADO"), dataset::FieldType::Float}});
    pacote.append();
    pacote.fieldByName(u"LINHA_QJ").setValue(3);
    pacote.fieldByName(u"SEQ").setValue(1);
    pacote.fieldByName(u"ACUMULADO").setValue(100.0);
    pacote.post();
    DM->SAVE_XML_DB(pacote, QStringLiteral("RREO_ANEXO08.XML"));
    QString previa;
    quandoAbrirModal([&previa](QWidget& modal) {
        previa = modal.objectName();
        modal.close();
    });
    menu.lstMensaisClick(5);
    EXPECT_EQ(previa, QStringLiteral("PreviewRelatorio"));
    EXPECT_TRUE(menu.marcada(5));
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
    EXPECT_EQ(forms::frmAguardeVista, nullptr);
}

TEST_F(MenuResolucaoTest, TheQuadro08RowOpensTheRealScreen) {
    QString aberta;
    quandoAbrirModal([&](QWidget& modal) {
        aberta = modal.objectName();
        // The cast relies on the screen being a QDialog; reject() then ends its modal run as a
        // cancel.
        static_cast<QDialog&>(modal).reject();
    });
    menu.lstMensaisClick(7);
    EXPECT_EQ(aberta, QStringLiteral("FrmQuadro08_073_2018"));
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
}

TEST_F(MenuResolucaoTest, TheQuadro09RowOpensTheRealScreen) {
    QString aberta;
    quandoAbrirModal([&](QWidget& modal) {
        aberta = modal.objectName();
        static_cast<QDialog&>(modal).reject();
    });
    menu.lstMensaisClick(8);
    EXPECT_EQ(aberta, QStringLiteral("FrmQuadro09_073_2018"));
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
    // The mark means that the screen was opened: the row gets it although the dialog ended with
    // reject().
    EXPECT_TRUE(menu.marcada(8));
}

// The relation of unpaid commitments with its fields recorded at print.
class TM23Gravado : public TM23 {
public:
    // A copy of the fields at the moment of printing. It is kept outside the printing object, so
    // the test can read it whatever becomes of that object.
    struct Impressao {
        QString data, empresa, exercicio;
        bool ckValor, justificativa, conexao;
    };
    explicit TM23Gravado(QList<Impressao>& impressoes)
        : m_impressoes(impressoes) {}
    // Does not call the base method and just notes the request. The flag starts true, so a true
    // value in the record means that nobody asked to hide the justification before Imprimir.
    void OcultaJustificativa() override { m_justificativa = false; }
    void Imprimir() override {
        m_impressoes.append({_Data, _Empresa, _Exercicio, _CkValor, m_justificativa, _Conexao != nullptr});
    }

private:
    QList<Impressao>& m_impressoes;
    bool m_justificativa = true;
};

// Puts the recorder in the place of the relation for each test. The factory captures this fixture,
// so the destructor has to withdraw it before the list goes away; an empty factory is also the
// state that Modelo 23's test in the program starts from.
class RestosPagarTest : public MenuResolucaoTest {
protected:
    RestosPagarTest() {
        RegistraTM23([this] { return std::make_unique<TM23Gravado>(impressoes); });
    }
    ~RestosPagarTest() override { RegistraTM23({}); }
    QList<TM23Gravado::Impressao> impressoes;
};

TEST_F(RestosPagarTest, Quadro02PrintsAtYearEndWithoutJustificationAndModelo23ProposesThatDate) {
    // The date is fixed for Quadro 02, hence the disabled edit. Printing leaves the dialog open,
    // so the cancel click is what ends the modal run.
    quandoAbrirModal([](QWidget& modal) {
        auto& dialogo = dynamic_cast<TFrmModelo23&>(modal);
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Quadro 02 - Módulo STN"));
        EXPECT_TRUE(dialogo.PnTitulo->text().startsWith(QStringLiteral(" Relação Consolidada")));
        EXPECT_TRUE(dialogo.PnTitulo->text().endsWith(QStringLiteral("do Exercício de 2024")));
        EXPECT_FALSE(dialogo.DATAE2->isEnabled());
        dialogo.CkValor->setChecked(false);
        dialogo.btnok->click();
        dialogo.btncancel->click();
    });
    menu.lstMensaisClick(1);
    ASSERT_EQ(impressoes.size(), 1);
    // The exercise 2024 gives the closing date 31/12/2024, and the untouched default selection
    // gives "1,4".
    EXPECT_EQ(impressoes[0].data, QStringLiteral("31/12/2024"));
    EXPECT_EQ(impressoes[0].empresa, QStringLiteral("1,4"));
    EXPECT_EQ(impressoes[0].exercicio, QStringLiteral("2024"));
    EXPECT_FALSE(impressoes[0].ckValor);
    EXPECT_FALSE(impressoes[0].justificativa);
    EXPECT_TRUE(impressoes[0].conexao);
    EXPECT_EQ(menu.UltimoPeriodoFinal, QStringLiteral("31/12/2024"));
    EXPECT_EQ(menu.UltimaSelecaoEmpresas, QStringLiteral("[1][4]"));
    EXPECT_TRUE(menu.marcada(1));

    // Replaces the date that the first print stored, so the 30/06/2024 seen in the dialog can come
    // from nowhere but the menu.
    menu.UltimoPeriodoFinal = QStringLiteral("30/06/2024");
    quandoAbrirModal([](QWidget& modal) {
        auto& dialogo = dynamic_cast<TFrmModelo23&>(modal);
        EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Demonstrativos da Resolução 073/2018 - Módulo STN"));
        EXPECT_TRUE(dialogo.DATAE2->isEnabled());
        EXPECT_EQ(dialogo.DATAE2->text(), QStringLiteral("30/06/2024"));
        dialogo.btnok->click();
        dialogo.btnok->click(); // the dialog stays open for further prints
        dialogo.btncancel->click();
    });
    menu.lstMensaisClick(21);
    // One print from Quadro 02 and two from the two confirmations here make three.
    ASSERT_EQ(impressoes.size(), 3);
    EXPECT_EQ(impressoes[1].data, QStringLiteral("30/06/2024"));
    EXPECT_TRUE(impressoes[1].justificativa);
    EXPECT_FALSE(menu.marcada(21));
}

TEST_F(RestosPagarTest, AMissingOrImpossibleDateOrNoEntityPrintsNothing) {
    // Three attempts in one dialog, each stopped by a different check. setText puts in 31/02/2024
    // as plain text, and the last attempt has a valid date so that the entity check is the one
    // reached.
    quandoAbrirModal([](QWidget& modal) {
        auto& dialogo = dynamic_cast<TFrmModelo23&>(modal);
        dialogo.DATAE2->setDateText(QString());
        dialogo.btnok->click();
        dialogo.DATAE2->setText(QStringLiteral("31/02/2024"));
        dialogo.btnok->click();
        dialogo.DATAE2->setDateText(QStringLiteral("15/03/2024"));
        dialogo.StaticTextMarcarDesmarcarClick();
        dialogo.btnok->click();
        dialogo.btncancel->click();
    });
    menu.lstMensaisClick(21);
    EXPECT_TRUE(impressoes.isEmpty());
    const QStringList textos = m_dialogs.texts();
    ASSERT_EQ(textos.size(), 3);
    EXPECT_EQ(textos[0], QStringLiteral("Informe a Data!"));
    EXPECT_TRUE(textos[1].startsWith(QStringLiteral("Data inválida")));
    EXPECT_EQ(textos[2], QStringLiteral("Selecione a(s) Entidade(s) para geração do demostrativo!"));
    // The valid 15/03/2024 is not remembered either, because that attempt was stopped for lack of
    // an entity.
    EXPECT_TRUE(menu.UltimoPeriodoFinal.isEmpty());
}

// The exercise goes to the base constructor so that it is set before the test builds its menu. For
// the same reason this fixture derives from MenuTest and not from MenuResolucaoTest, whose menu
// works with 2024.
class Modelo20Test : public MenuTest {
protected:
    Modelo20Test()
        : MenuTest(2026) {}
};

TEST_F(Modelo20Test, From2026TheSecondModulePrints) {
    TFrmAnexos073_2018 menu;
    // Both modules are replaced by recorders, so choosing the wrong one would show up as a
    // recorded call.
    ModuloGravado antigo(QStringLiteral("TdmModelo20_073_2018"));
    ModuloGravado novo(QStringLiteral("TdmModelo20_073_2018_2026"));
    quandoAbrirModal([](QWidget& modal) { confirmaEntidades(modal, {1}); });
    menu.lstMensaisClick(18);
    EXPECT_TRUE(antigo.chamadas.isEmpty());
    ASSERT_EQ(novo.chamadas.size(), 1);
    EXPECT_EQ(novo.chamadas[0].exercicio, QStringLiteral("2026"));
}

} // namespace
} // namespace zuvera::resolucao::teste
