/*
 * Tests the dialogs that ask for a period, entities, a folder and a kind of output before a
 * statement runs. Most tests open a dialog through Aberto, which replaces the statement's run with
 * a recorder, fill the fields and call BtnImprimirClick; the request then lands in pedidos. The
 * menu of the fixture holds the remembered period, entities and folder, so a run in one dialog
 * changes how the next one starts. The last two tests go through real modal windows, answered by
 * handlers queued beforehand.
 */
#include "controls/date_edit.h"
#include "forms/aguarde_vista.h"
#include "resolucao/demonstrativos.h"
#include "resolucao/forms/frm_anexos_073_2018.h"
#include "resolucao/forms/frm_demonstrativo_periodo.h"
#include "resolucao/forms/frm_open_diretorio.h"
#include "resolucao/forms/painel_entidades.h"
#include "resolucao/menu_fixture.h"

#include <optional>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

// The dialogs of the statements asked for by period: four entities of types
// 1 to 4, so that 1 and 4 start checked.
namespace zuvera::resolucao::teste {
namespace {

// The state that the recorders write to lives here, while each Aberto is a local of a test body
// and so ends before the fixture does. That keeps the captured reference valid for every run.
class DialogoPeriodoTest : public MenuTest {
protected:
    // A dialog as the menu opens it, shown, with its module's run recorded.
    struct Aberto {
        // The dialog is shown without a modal loop, so the test can act on it directly and ask it
        // for its focus. Members are built in the order of their declaration, so the recorder is
        // installed after the dialog exists and withdrawn before it is destroyed.
        Aberto(const ConfiguracaoDialogo& config, DialogoPeriodoTest& teste)
            : dialogo(config)
            , substituta(config.nome, [&teste](const PedidoDemonstrativo& p) {
                // The request and the caption are stored before the possible throw, so a failing
                // run is recorded as well. The caption has to be read here, because the wait form
                // is gone once BtnImprimirClick has returned.
                teste.pedidos.append(p);
                teste.aguarde =
                    forms::frmAguardeVista ? forms::frmAguardeVista->lblCaption->text() : QString();
                if (teste.falha)
                    throw std::runtime_error("falha do demonstrativo");
            }) {
            dialogo.show();
        }
        TFrmDemonstrativoPeriodo dialogo;
        ExecucaoSubstituta substituta;
    };

    // Sets each item by its entity number, so an empty list unticks them all.
    static void marca(QListWidget& lista, const QList<int>& empresas) {
        for (int i = 0; i < lista.count(); ++i)
            lista.item(i)->setCheckState(
                empresas.contains(lista.item(i)->data(Qt::UserRole).toInt()) ? Qt::Checked : Qt::Unchecked);
    }

    TFrmAnexos073_2018 menu;
    QTemporaryDir pasta;
    QList<PedidoDemonstrativo> pedidos;
    QString aguarde;
    // Read at each run and not when the dialog opens, so a test can make a later run of the same
    // dialog fail.
    bool falha = false;
};

// Each refused case has one thing wrong, and the message and the focus tell which check stopped
// it. The folder is required unless the report alone is chosen: option 0 passes without one, while
// 1 and -1 do not. Modelo 08 accepts one entity or all four, so {3} and {1, 2, 3, 4} run but {1,
// 3} is refused.
TEST_F(DialogoPeriodoTest, ChecksPeriodEntitiesAndFolderBeforeAnythingRuns) {
    const QString existe = pasta.path();
    const struct {
        const char* caso;
        const ConfiguracaoDialogo& config;
        const char* inicio;
        const char* fim;
        // An absent value and an empty list differ: the first keeps the check marks the dialog
        // opened with, the second clears them.
        std::optional<QList<int>> empresas; // none: as the dialog opened
        int opcao;
        QString local;
        const char* mensagem; // empty: the run goes on
        const char* foco;
    } casos[] = {
        {"vazia", DialogoProcessosLic(), "", "31/12/2024", {}, 0, {}, "Especifique o Período!", "DtIni"},
        {"máscara", DialogoRelContrato(), "/  /", "31/12/2024", {}, 0, {}, "Especifique o Período!", "DtIni"},
        {"impossível",
         DialogoAta(),
         "01/01/2024",
         "31/02/2024",
         {},
         0,
         {},
         "Especifique o Período!",
         "DtFim"},
        {"invertida",
         DialogoProcessosLic(),
         "31/12/2024",
         "01/01/2024",
         {},
         0,
         {},
         "Especifique o Período!",
         "DtFim"},
        {"sem entidade",
         DialogoProcessosLic(),
         "01/01/2024",
         "31/12/2024",
         QList<int>{},
         0,
         {},
         "Selecione a(s) Entidade(s) para geração do demostrativo!",
         "CheckListBoxEntidades"},
        {"duas de quatro",
         DialogoAnexo08(),
         "01/01/2024",
         "31/12/2024",
         QList<int>{1, 3},
         0,
         {},
         "Somente permitido uma Entidade ou consolidado!",
         "CheckListBoxEntidades"},
        {"sem saída",
         DialogoProcessosLic(),
         "01/01/2024",
         "31/12/2024",
         {},
         -1,
         {},
         "Informe o local onde o arquivo será salvo!",
         "EdLocal"},
        {"planilha",
         DialogoAta(),
         "01/01/2024",
         "31/12/2024",
         {},
         1,
         QStringLiteral("  "),
         "Informe o local onde o arquivo será salvo!",
         "EdLocal"},
        {"pdf", DialogoProcessosLic(), "01/01/2024", "31/12/2024", {}, 0, {}, "", ""},
        {"uma", DialogoAnexo08(), "01/01/2024", "31/12/2024", QList<int>{3}, 0, {}, "", ""},
        {"todas", DialogoAnexo08(), "01/01/2024", "31/12/2024", QList<int>{1, 2, 3, 4}, 1, existe, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Messages and requests pile up on the fixture, so both are cleared for each case;
        // otherwise the exact comparisons below would see those of earlier cases.
        m_dialogs.clear();
        pedidos.clear();
        Aberto aberto(c.config, *this);
        auto& d = aberto.dialogo;
        // setText is used so that an unfinished or impossible date can be put in, as "31/02/2024"
        // is in one case.
        d.DtIni->setText(QString::fromUtf8(c.inicio));
        d.DtFim->setText(QString::fromUtf8(c.fim));
        if (c.empresas)
            marca(*d.CheckListBoxEntidades, *c.empresas);
        d.setItemIndex(c.opcao);
        d.EdLocal->setText(c.local);
        d.BtnImprimirClick();
        // Tests the first character: an empty message marks a case that must run.
        if (*c.mensagem) {
            EXPECT_EQ(m_dialogs.texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_TRUE(pedidos.isEmpty());
            // Without a focused widget the next line would dereference null, so the test stops
            // here in that case.
            ASSERT_TRUE(d.focusWidget());
            EXPECT_EQ(d.focusWidget()->objectName(), QLatin1String(c.foco));
        } else {
            EXPECT_TRUE(m_dialogs.texts().isEmpty());
            EXPECT_EQ(pedidos.size(), 1);
        }
    }
}

TEST_F(DialogoPeriodoTest, HandsTheModuleTheDaysWithPointsTheEntitiesAndTheOutputs) {
    {
        // The block ends this dialog and its recorder before the results are read and the Modelo
        // 08 dialog opens.
        Aberto aberto(DialogoRelContrato(), *this);
        auto& d = aberto.dialogo;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Contratos - Módulo STN"));
        EXPECT_EQ(d.ItemIndex(), -1);
        d.DtIni->setDateText(QStringLiteral("01/01/2024"));
        d.DtFim->setDateText(QStringLiteral("31/12/2024"));
        marca(*d.CheckListBoxEntidades, {1, 3});
        d.EdLocal->setText(pasta.path());
        d.BtnImprimirClick();
        // The second run asks for the report alone with the folder cleared, which is allowed
        // because no workbook is written.
        d.setItemIndex(0);
        d.EdLocal->clear();
        d.BtnImprimirClick();
    }
    ASSERT_EQ(pedidos.size(), 2);
    // The module gets the days with points, while the menu keeps them with slashes: 01/01/2024
    // becomes "01.01.2024" in the request and stays as typed in UltimoPeriodoInicial.
    EXPECT_EQ(pedidos[0].dataini, QStringLiteral("01.01.2024"));
    EXPECT_EQ(pedidos[0].datafim, QStringLiteral("31.12.2024"));
    EXPECT_EQ(pedidos[0].empresas, QStringLiteral("1,3"));
    EXPECT_EQ(pedidos[0].local, pasta.path());
    // No choice: the workbook and then the report.
    EXPECT_TRUE(pedidos[0].pdf);
    EXPECT_TRUE(pedidos[0].excel);
    EXPECT_TRUE(pedidos[1].pdf);
    EXPECT_FALSE(pedidos[1].excel);
    // Holds the caption of the latest run, taken while the wait form was still up.
    EXPECT_EQ(aguarde, QStringLiteral("Aguarde...\nCalculando Relatório"));
    EXPECT_TRUE(forms::frmAguardeVista.isNull());
    // The report alone with an empty folder leaves the remembered folder as it was.
    EXPECT_EQ(menu.UltimaPastaGeracao, pasta.path());
    EXPECT_EQ(menu.UltimoPeriodoInicial, QStringLiteral("01/01/2024"));
    EXPECT_EQ(menu.UltimaSelecaoEmpresas, QStringLiteral("[1][3]"));

    // Modelo 08: the report is chosen when it opens; the workbook alone when chosen.
    pedidos.clear();
    // No date or folder is typed in this dialog. The run passes its checks because the period and
    // the folder remembered from the first dialog are already filled in, and the workbook does
    // need a folder.
    Aberto anexo(DialogoAnexo08(), *this);
    EXPECT_EQ(anexo.dialogo.ItemIndex(), 0);
    anexo.dialogo.setItemIndex(1);
    anexo.dialogo.BtnImprimirClick();
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_FALSE(pedidos[0].pdf);
    EXPECT_TRUE(pedidos[0].excel);
    // The remembered "[1][3]" is not used here: Modelo 08 opens with all four entities checked.
    EXPECT_EQ(pedidos[0].empresas, QStringLiteral("1,2,3,4"));
}

TEST_F(DialogoPeriodoTest, RemembersOnlyAFolderThatExistsAndFreesTheWaitFormWhenTheRunFails) {
    menu.UltimaPastaGeracao = pasta.path();
    Aberto aberto(DialogoAta(), *this);
    auto& d = aberto.dialogo;
    EXPECT_EQ(d.EdLocal->text(), pasta.path());
    d.DtIni->setDateText(QStringLiteral("01/01/2024"));
    d.DtFim->setDateText(QStringLiteral("31/12/2024"));
    d.setItemIndex(1);
    // A folder that does not exist does not stop the run, as the recorded request shows; it is
    // just not remembered, so the earlier one stays.
    d.EdLocal->setText(pasta.filePath(QStringLiteral("nao_existe")));
    d.BtnImprimirClick();
    EXPECT_EQ(pedidos.size(), 1);
    EXPECT_EQ(menu.UltimaPastaGeracao, pasta.path());

    // The same dialog runs again, now with a module that throws. The exception leaves
    // BtnImprimirClick, and the wait form must be gone by then.
    falha = true;
    EXPECT_THROW(d.BtnImprimirClick(), std::runtime_error);
    EXPECT_TRUE(forms::frmAguardeVista.isNull());
}

TEST_F(DialogoPeriodoTest, TheNextDialogStartsWithTheRememberedValuesExceptModelo08sEntities) {
    // Set by hand in place of an earlier run. 2024 is a leap year, so 29/02/2024 is a real date.
    menu.UltimoPeriodoInicial = QStringLiteral("01/02/2024");
    menu.UltimoPeriodoFinal = QStringLiteral("29/02/2024");
    menu.UltimaSelecaoEmpresas = QStringLiteral("[1][3]");
    Aberto quadro(DialogoProcessosLic(), *this);
    EXPECT_EQ(quadro.dialogo.DtIni->text(), QStringLiteral("01/02/2024"));
    EXPECT_EQ(quadro.dialogo.DtFim->text(), QStringLiteral("29/02/2024"));
    EXPECT_EQ(marcadas(*quadro.dialogo.CheckListBoxEntidades), (QList<int>{1, 3}));

    Aberto anexo(DialogoAnexo08(), *this);
    EXPECT_EQ(marcadas(*anexo.dialogo.CheckListBoxEntidades), (QList<int>{1, 2, 3, 4}));
    // The first click unticks every entity, the next ticks them all.
    anexo.dialogo.GbEnt->StaticTextMarcarDesmarcarClick();
    EXPECT_TRUE(marcadas(*anexo.dialogo.CheckListBoxEntidades).isEmpty());
    anexo.dialogo.GbEnt->StaticTextMarcarDesmarcarClick();
    EXPECT_EQ(marcadas(*anexo.dialogo.CheckListBoxEntidades).size(), 4);
    // "PM CONSOLIDADO" brings back the default selection, also here.
    anexo.dialogo.GbEnt->StaticTextPMConsolidadoClick();
    // The default by type is 1 and 4, not the four entities this dialog opened with. The click
    // also empties the "[1][3]" remembered on the menu, which opening the two dialogs had left
    // alone.
    EXPECT_EQ(marcadas(*anexo.dialogo.CheckListBoxEntidades), (QList<int>{1, 4}));
    EXPECT_TRUE(menu.UltimaSelecaoEmpresas.isEmpty());
}

// Neither date typed yet: the end shows the same mask as the start, focused
// or not, and a date typed shows as the date.
TEST_F(DialogoPeriodoTest, BothDatesShowTheirMaskBeforeTheyAreTyped) {
    Aberto quadro(DialogoProcessosLic(), *this);
    controls::TEvDateEdit* inicio = quadro.dialogo.DtIni;
    controls::TEvDateEdit* fim = quadro.dialogo.DtFim;
    // The pictures below compare the look without focus, where a cursor or a focus frame would
    // make a difference.
    ASSERT_FALSE(fim->hasFocus());
    EXPECT_EQ(fim->inputMask(), inicio->inputMask());
    // The picture of the empty edit is the reference. Turning the mask off must change it, which
    // proves that the mask was drawn; turning it on again must give the picture the start edit
    // has.
    const QImage vazio = fim->grab().toImage();
    fim->setMostraMascaraVazia(false);
    EXPECT_NE(fim->grab().toImage(), vazio);
    fim->setMostraMascaraVazia(true);
    EXPECT_EQ(inicio->grab().toImage(), vazio);
    fim->setDateText(QStringLiteral("31/12/2024"));
    EXPECT_NE(fim->grab().toImage(), vazio);
    EXPECT_EQ(fim->text(), QStringLiteral("31/12/2024"));
}

TEST_F(DialogoPeriodoTest, TheFolderButtonPutsThePickedFolderIntoTheEdit) {
    Aberto aberto(DialogoProcessosLic(), *this);
    const QString escolhida = QDir(pasta.path()).absolutePath();
    quandoAbrirModal([&](QWidget& modal) {
        auto& seletor = dynamic_cast<TfrmOpenDiretorio&>(modal);
        // Calls the tree's change handler directly, as if the folder had been picked there, and
        // then confirms.
        seletor.RzShellTree1Change(escolhida);
        seletor.BitOkClick();
    });
    aberto.dialogo.BtnLocal->click();
    // Compared as QDir and not as text, so another spelling of the same path is accepted.
    EXPECT_TRUE(QDir(aberto.dialogo.EdLocal->text()) == QDir(escolhida))
        << aberto.dialogo.EdLocal->text().toStdString();
}

TEST_F(DialogoPeriodoTest, TheMenuRowsOpenTheirDialogs) {
    QStringList abertos;
    // The rows are found by the name of their form, so moving a row in the menu does not break
    // this test.
    for (const QString& nome : {QStringLiteral("FrmProcessosLic"), QStringLiteral("FrmRelContrato"),
                                QStringLiteral("FrmAta"), QStringLiteral("FrmAnexo08")}) {
        int linha = -1;
        for (int i = 0; i < LinhasMenu().size(); ++i)
            if (LinhasMenu()[i].nome == nome)
                linha = i;
        ASSERT_GE(linha, 0) << nome.toStdString();
        quandoAbrirModal([&](QWidget& modal) {
            // Object name and title are joined into one string, so a single comparison at the end
            // checks both, along with the order of opening.
            abertos << modal.objectName() + QLatin1Char('|') + modal.windowTitle();
            static_cast<QDialog&>(modal).reject();
        });
        menu.lstMensaisClick(linha);
    }
    EXPECT_EQ(
        abertos,
        (QStringList{
            QStringLiteral("FrmProcessosLic|Processos Licitatórios - Módulo STN"),
            QStringLiteral("FrmRelContrato|Contratos - Módulo STN"),
            QStringLiteral("FrmAta|Atas de Registro de Preços - Módulo STN"),
            QStringLiteral("FrmAnexo08|Mapa Demonstrativo da Movimentação do Almoxarifado - Módulo STN")}));
    EXPECT_TRUE(m_dialogs.entries().isEmpty());
}

} // namespace
} // namespace zuvera::resolucao::teste
