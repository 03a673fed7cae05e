/*
 * Drives the main window through start-up, module handling, closing, keyboard use and layout
 * against a temporary installation. A test first calls instala() to build the database, client
 * row, revenue tables and settings, registers test forms where it needs them, and then usually
 * calls abre(), which shows the window and so runs its start-up steps. Messages and questions land
 * in a recorder that holds the answers queued beforehand, and a replaced terminator counts program
 * ends. QPointer variables filled by the form factories show when the window frees a form. The
 * last test scans the source folders for unwanted wordings.
 */
#include "app/causas_banco_ausente.h"
#include "app/fundo.h"
#include "app/group_bar.h"
#include "app/principal.h"
#include "app/status_panes.h"
#include "data/app_exception.h"
#include "data/global_data.h"
#include "fiscal/dm_img.h"
#include "forms/form_registry.h"
#include "forms/operacao_longa.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"
#include "platform/ui/dialog_recorder.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/test_database.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QStyleOptionToolButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace zuvera;
using namespace zuvera::app;

namespace {

dataset::ConnectionParams parametros(const QString& banco) {
    return zuvera::test::embeddedParams(banco);
}

// instala() writes this word to the settings and abre() passes it as an argument; the window
// refuses to start unless the two agree.
const QString kPalavra = QStringLiteral("inicia-stn");
// Used both for the client row and as the first entry of CnpjsAjustesSistema, so by default the
// client is a listed one.
const QString kCnpj = QStringLiteral("11.222.333/0001-81");

// A tiny form standing in for a module of another subsystem.
class FormTeste : public QDialog {
public:
    // Without a target string the form stays open like a module. With one it records vAno and then
    // accepts itself.
    explicit FormTeste(QString* vAnoVisto = nullptr)
        : m_vAnoVisto(vAnoVisto) {}

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        // The property is read while the form is being shown, so the window has to set vAno before
        // that. The accept waits for the event loop, which lets a modal call start first and then
        // end without a user.
        if (m_vAnoVisto) {
            *m_vAnoVisto = property("vAno").toString();
            QTimer::singleShot(0, this, &QDialog::accept);
        }
    }

private:
    QString* m_vAnoVisto;
};

// A module with unsaved work: it refuses to close while recusa is set.
class FormRecusa : public QDialog {
public:
    // Public so that a test can lift the refusal on a form that is already open.
    bool recusa = true;

protected:
    void closeEvent(QCloseEvent* event) override {
        // An ignored close event makes close() return false and leaves the widget open.
        if (recusa)
            event->ignore();
        else
            QDialog::closeEvent(event);
    }
};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Ending the program only raises a counter here, so the test process survives and a second
        // ending would show as 2.
        setTerminador([this] { ++finalizacoes; });
        // These globals outlive a single test. Cleared values let a test tell that a failed start
        // published nothing.
        vExercicio = 0;
        vEstado.clear();
        vEmpresa.clear();
    }
    // The terminator captures this and must not outlive the fixture.
    void TearDown() override { setTerminador({}); }

    // An installation of the exercise with its database, client row, the
    // revenue tables named and the settings.
    void instala(int exercicio, const QStringList& tabelas, const QString& cnpj = kCnpj) {
        // The connection uses the database inside the old installation, so it is closed before
        // that installation is removed.
        conexao.reset();
        // The old installation restores the environment when it goes: first.
        instalacao.reset();
        instalacao = std::make_unique<test::TempInstallation>(exercicio);
        const QString banco = instalacao->addDatabase(exercicio);
        conexao = std::make_unique<dataset::Connection>(parametros(banco));
        // Start-up publishes from this row: MEXER becomes vExercicio, EST becomes vEstado and
        // EMPRESA becomes vEmpresa. MEXER is stored as text, which lets a later test put a value
        // there that is no number.
        test::insertRow(*conexao, QStringLiteral("CADCLI"),
                        {{QStringLiteral("EMPRESA"), 1},
                         {QStringLiteral("CLNT1"), QStringLiteral("Prefeitura Municipal de Teste")},
                         {QStringLiteral("MEXER"), QString::number(exercicio)},
                         {QStringLiteral("EST"), QStringLiteral("SP")},
                         {QStringLiteral("CGC"), cnpj}});
        // The files are created empty, which is enough for the start-up check: it looks for their
        // presence.
        for (const QString& nome : tabelas) {
            QFile arquivo(instalacao->tabdefFolder() + nome);
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        }
        // The second CNPJ follows a semicolon and a space, so a listed client has to be found
        // within a list and not by comparing the whole setting.
        instalacao->writeZuveraIni(
            QStringLiteral("[Programa]\r\nPalavraInicio=%1\r\nCnpjsAjustesSistema=%2; 99.888.777/0001-66\r\n")
                .arg(kPalavra, kCnpj));
    }

    // Inicia() is not called here: showing the window runs the start-up steps when they have not
    // run yet. A refusal in the constructor throws before there is a window to return.
    std::unique_ptr<TFrmPrincipalQJ_9> abre(const QStringList& extras = {}) {
        auto janela =
            std::make_unique<TFrmPrincipalQJ_9>(QStringList{QStringLiteral("zuvera"), kPalavra} + extras);
        janela->show();
        return janela;
    }

    // Returns the first field of the first row as text. The marker for an empty result keeps a
    // missing row apart from an empty or null value.
    QString texto(const QString& sql) {
        dataset::Query q(*conexao);
        q.setSql(sql);
        q.open();
        return q.isEmpty() ? QStringLiteral("<none>") : q.field(0).asString();
    }

    // isHidden() looks at the widget's own state, so a group counts as shown even when a parent is
    // not on screen. A null pointer, from a name not found, counts as not shown.
    static bool visivel(QWidget* w) { return w && !w->isHidden(); }

    ui::DialogRecorder dialogos;
    // Number of times the program was told to end since SetUp().
    int finalizacoes = 0;
    // Declared before conexao, so that on destruction the connection closes first and the
    // installation goes after it.
    std::unique_ptr<test::TempInstallation> instalacao;
    std::unique_ptr<dataset::Connection> conexao;
};

// The one revenue table that a start in exercise 2022 needs in these tests.
const QStringList tabelas2022{QStringLiteral("OXBQJ_RECEITAS_2022.XML")};

} // namespace

TEST_F(MainWindow, WithoutTheLaunchWordShowsOnlyItsMessageAndEnds) {
    instala(2022, tabelas2022);

    // The refusal comes from the constructor itself, so no window exists afterwards; the checks
    // below look at what it left behind: one message, one program end, no data module and no
    // published exercise.
    EXPECT_THROW(TFrmPrincipalQJ_9(QStringList{QStringLiteral("zuvera")}), OperacaoAbortada);

    EXPECT_EQ(dialogos.texts(),
              QStringList{QStringLiteral("Este programa só pode ser executado pelo Módulo Principal !")});
    EXPECT_EQ(finalizacoes, 1);
    EXPECT_EQ(DM, nullptr);
    EXPECT_EQ(vExercicio, 0);
}

// Without a launch word the refusal names the settings file and the
// setting; a wrong word is refused with the message alone.
TEST_F(MainWindow, AnUnsetLaunchWordNamesTheSettingsFileAndPalavraInicio) {
    const QString parte = QStringLiteral("Este programa só pode ser executado pelo Módulo Principal !");
    instala(2022, tabelas2022);
    const QString ini = instalacao->zuveraIni();
    // The cases share one installation and depend on their order, each starting from the state the
    // one before left: the file is deleted, a folder takes its place, the folder gives way to a
    // file with an empty word, and that file is overwritten with a wrong word.
    const struct {
        const char* nome;
        std::function<void()> prepara;
        QString esperado;
    } casos[] = {
        {"missing file", [&] { QFile::remove(ini); },
         parte + QStringLiteral("\nArquivo de configuração não encontrado: %1 (PalavraInicio da seção "
                                "[Programa]).")
                     .arg(ini)},
        {"unreadable file",
         [&] {
             QFile::remove(ini);
             // A folder at the path of the file exists but cannot be read as settings, which gives
             // the second message without touching permissions.
             QDir().mkpath(ini);
         },
         parte + QStringLiteral("\nArquivo de configuração sem permissão de leitura ou inválido: %1 "
                                "(PalavraInicio da seção [Programa]).")
                     .arg(ini)},
        {"no launch word",
         [&] {
             // The folder from the case before has to go, or the settings file could not be
             // written at this path.
             QDir(ini).removeRecursively();
             instalacao->writeZuveraIni(QStringLiteral("[Programa]\r\nPalavraInicio=\r\n"));
         },
         parte + QStringLiteral("\nPalavraInicio da seção [Programa] não informada em %1.").arg(ini)},
        {"another word",
         [&] { instalacao->writeZuveraIni(QStringLiteral("[Programa]\r\nPalavraInicio=x\r\n")); }, parte},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        caso.prepara();
        // The recorder keeps adding up, so it is emptied to compare exactly one message for each
        // case.
        dialogos.clear();
        EXPECT_THROW(TFrmPrincipalQJ_9(QStringList{QStringLiteral("zuvera"), kPalavra}), OperacaoAbortada);
        EXPECT_EQ(dialogos.texts(), QStringList{caso.esperado});
    }
}

TEST_F(MainWindow, AMissingRevenueTableIsNamedAndEndsTheProgram) {
    // Exercise 2023 gets its own table but not the one of 2024, and the message has to name the
    // absent one: the check covers the following year too.
    instala(2023, {QStringLiteral("OXBQJ_RECEITAS_2023.XML")});

    auto janela = abre();

    EXPECT_EQ(dialogos.texts(), QStringList{QStringLiteral("Arquivo ") + instalacao->tabdefFolder() +
                                            QStringLiteral("OXBQJ_RECEITAS_2024.XML não Encontrado!!!\n"
                                                           "O Sistema será Finalizado!!!")});
    EXPECT_EQ(dialogos.captions(), QStringList{QStringLiteral("Atenção")});
    EXPECT_EQ(finalizacoes, 1);
    // The window object still exists because this check runs when the window is shown, not in the
    // constructor; its two flags tell an ended start from a completed one.
    EXPECT_TRUE(janela->finalizado());
    EXPECT_FALSE(janela->iniciado());
    // The steps after the check did not run.
    EXPECT_EQ(vExercicio, 0);
}

TEST_F(MainWindow, ShowingPublishesTheClientAndFillsTheWindow) {
    instala(2022, tabelas2022);

    auto janela = abre();

    // The recorded messages are printed on failure, since a start that stops explains itself
    // there.
    ASSERT_TRUE(janela->iniciado()) << dialogos.texts().join(u'\n').toStdString();
    EXPECT_TRUE(dialogos.entries().isEmpty());
    EXPECT_EQ(vExercicio, 2022);
    EXPECT_EQ(vEstado, QStringLiteral("SP"));
    EXPECT_EQ(vEmpresa, QStringLiteral("1"));
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("MUVO - Módulo STN (vrs.1.0.0.1)"));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("painel2"))->text(), QStringLiteral("VEXA - 2022"));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("StLayout"))->text(),
              QStringLiteral("Layout Versão 2022"));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("vr"))->text(), QStringLiteral("Versão: 1.0.0.1"));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("Exerc"))->text(), QStringLiteral("Exercício 2022"));
    EXPECT_EQ(janela->findChild<QLabel*>(QStringLiteral("VsCliente"))->text(),
              QStringLiteral("Prefeitura Municipal de Teste"));
    // Either sign of the maximized state is accepted, so the result does not hang on how the
    // platform reports it.
    EXPECT_TRUE(janela->isMaximized() || janela->windowState().testFlag(Qt::WindowMaximized));
    for (const char* nome : {"BTNENT", "BTNREC", "BtnObra", "SpeedButton1"})
        EXPECT_NE(janela->findChild<QToolButton*>(QLatin1String(nome)), nullptr) << nome;

    // The image data module lives with the window: its grid mark is there.
    ASSERT_NE(fiscal::DMImg, nullptr);
    ASSERT_EQ(fiscal::DMImg->Img12x12.imagens.size(), 1);
    EXPECT_EQ(fiscal::DMImg->Img12x12.imagens.first().size(), QSize(12, 12));
    EXPECT_EQ(fiscal::DMImg->ImgGeral48x48.tamanho, QSize(48, 48));
    EXPECT_EQ(janela->cdsEntidade().fieldByName(u"CODOXB").size(), 4);
    // Destroying the window has to reset the global pointer as well, or later code would reach a
    // freed data module.
    janela.reset();
    EXPECT_EQ(fiscal::DMImg, nullptr);
}

TEST_F(MainWindow, OnlyALowerCaseDesignArgumentTurnsOnDeveloperMode) {
    instala(2022, tabelas2022);
    // The argument is compared with its case, so "Design" leaves the tools hidden. The empty
    // string still arrives as a third argument, which checks that the mere presence of one is not
    // enough.
    for (const auto& [argumento, ligado] :
         {std::pair{"design", true}, std::pair{"Design", false}, std::pair{"", false}}) {
        // Declared inside the loop, so each window is destroyed before the next one opens.
        auto janela = abre({QLatin1String(argumento)});
        ASSERT_TRUE(janela->iniciado());
        EXPECT_EQ(visivel(janela->findChild<QWidget*>(QStringLiteral("RzGrupoFerr"))), ligado) << argumento;
        EXPECT_EQ(janela->findChild<QMenu*>(QStringLiteral("Vexa1"))->menuAction()->isVisible(), ligado)
            << argumento;
    }
}

TEST_F(MainWindow, MaintenanceGroupIsShownFrom2022ForAListedCnpj) {
    struct Caso {
        int exercicio;
        QString cnpj;
        bool visivel;
    };
    // The first case meets both conditions and each of the others breaks one: a CNPJ ending in 82
    // that is not in the settings, then a listed CNPJ in exercise 2021.
    for (const Caso& caso : {Caso{2022, kCnpj, true}, Caso{2022, QStringLiteral("11.222.333/0001-82"), false},
                             Caso{2021, kCnpj, false}}) {
        // Both tables are supplied because the cases span two exercises: 2021 starts with the
        // table of 2020 and 2022 with its own.
        instala(caso.exercicio,
                {QStringLiteral("OXBQJ_RECEITAS_2020.XML"), QStringLiteral("OXBQJ_RECEITAS_2022.XML")},
                caso.cnpj);
        // Before 2022 the start asks whether to upgrade the sources, so an answer is queued for
        // that case; from 2022 on there is no question to answer.
        if (caso.exercicio < 2022)
            dialogos.answer(ui::ModalResult::No);
        auto janela = abre();
        ASSERT_TRUE(janela->iniciado()) << dialogos.texts().join(u'\n').toStdString();
        EXPECT_EQ(visivel(janela->findChild<QWidget*>(QStringLiteral("RzGroup4"))), caso.visivel)
            << caso.exercicio << " " << caso.cnpj.toStdString();
    }
}

TEST_F(MainWindow, From2022TheCourtCodesOfSourcesAreClearedAtEveryStart) {
    instala(2022, tabelas2022);
    // Both rows start with a court code filled in, so a null afterwards can come only from the
    // start-up step.
    test::insertRow(*conexao, QStringLiteral("FONGRUPO"),
                    {{QStringLiteral("FONGRUPO"), QStringLiteral("1")},
                     {QStringLiteral("FONGRUPOOXB"), QStringLiteral("1")}});
    test::insertRow(*conexao, QStringLiteral("FONCODIGO"),
                    {{QStringLiteral("FONCODIGO"), QStringLiteral("122")},
                     {QStringLiteral("FONCODIGOOXB"), QStringLiteral("122")}});

    auto janela = abre();

    ASSERT_TRUE(janela->iniciado());
    EXPECT_EQ(texto(QStringLiteral("select coalesce(fongrupooxb, 'null') from fongrupo")),
              QStringLiteral("null"));
    EXPECT_EQ(texto(QStringLiteral("select coalesce(foncodigooxb, 'null') from foncodigo")),
              QStringLiteral("null"));
}

TEST_F(MainWindow, Before2022TheSourceUpgradeIsOfferedOnlyUntilItHasRun) {
    instala(2021, {QStringLiteral("OXBQJ_RECEITAS_2020.XML")});
    // Answers must be queued before the window opens, since the question comes up during the
    // start.
    dialogos.answer(ui::ModalResult::Yes);

    auto primeira = abre();

    ASSERT_TRUE(primeira->iniciado());
    ASSERT_EQ(dialogos.entries().size(), 1);
    EXPECT_TRUE(dialogos.entries().at(0).question);
    EXPECT_EQ(dialogos.captions(),
              QStringList{QStringLiteral(" Fontes de Recursos do VEXA - Modelo VIII / Anexo 01 -DESPESA ")});
    // Counts the sources whose court code now equals their own code. The client of this test added
    // none by hand, so the 62 rows come from the database and the upgrade.
    EXPECT_EQ(texto(QStringLiteral("select count(*) from foncodigo where foncodigooxb = foncodigo")),
              QStringLiteral("62"));
    // The first window is gone before the second start, which therefore has to learn from the
    // database that the upgrade has run.
    primeira.reset();

    dialogos.clear();
    auto segunda = abre();
    EXPECT_TRUE(segunda->iniciado());
    // No answer was queued this time, and none is needed: the question is not asked again.
    EXPECT_TRUE(dialogos.entries().isEmpty());
}

TEST_F(MainWindow, CommandsOfUnregisteredFormsAreDisabled) {
    instala(2022, tabelas2022);
    // The registration lasts as long as this object. It comes before abre() so that the form is
    // known when the window decides which commands to enable.
    forms::RegistroFormTemporario registro(QStringLiteral("FrmGeraXML"), [] { return new FormTeste; });

    auto janela = abre();

    EXPECT_TRUE(janela->acao(QStringLiteral("AcExpGerarXML"))->isEnabled());
    // The exit command stays enabled although no form was registered for it.
    EXPECT_TRUE(janela->acao(QStringLiteral("AcSair"))->isEnabled());
    for (const char* nome : {"AcExpGerArq", "AcParEntidades", "AcParExpVEXA", "AcUtCamEditor"})
        EXPECT_FALSE(janela->acao(QLatin1String(nome))->isEnabled()) << nome;
    // The trailing spaces belong to the caption and are compared too.
    EXPECT_EQ(janela->acao(QStringLiteral("AcParFundos"))->text(),
              QStringLiteral("&Fundos                 "));
    // In the menu as in the side panel, with its letter there.
    EXPECT_EQ(janela->acao(QStringLiteral("AcExpGerIEGE"))->text(), QStringLiteral("Ger. &IEGE CSV    "));
}

TEST_F(MainWindow, OpeningAModuleClosesAndFreesTheOneOpenBefore) {
    instala(2022, tabelas2022);
    // A QPointer turns null when its object is deleted, so each one tells whether the window has
    // freed the form its factory made.
    QPointer<QWidget> xml;
    QPointer<QWidget> texto;
    forms::RegistroFormTemporario r1(QStringLiteral("FrmGeraXML"), [&] { return xml = new FormTeste; });
    forms::RegistroFormTemporario r2(QStringLiteral("FrmGerarArquivos"),
                                     [&] { return texto = new FormTeste; });
    auto janela = abre();

    janela->acao(QStringLiteral("AcExpGerarXML"))->trigger();
    ASSERT_NE(xml, nullptr);
    EXPECT_EQ(janela->moduloAberto(), xml.data());
    EXPECT_TRUE(janela->mdi()->subWindowList().at(0)->isMaximized());

    janela->acao(QStringLiteral("AcExpGerArq"))->trigger();

    // The test processes no events between the trigger and this check, so the old form has to be
    // gone by the time trigger() returns.
    EXPECT_EQ(xml, nullptr);
    ASSERT_NE(texto, nullptr);
    // One subwindow left shows that the frame of the old module went with it, not just the form
    // inside.
    EXPECT_EQ(janela->mdi()->subWindowList().size(), 1);
    EXPECT_EQ(janela->moduloAberto(), texto.data());
}

TEST_F(MainWindow, TheExitButtonClosesAnOpenModuleFirstAndThenTheProgram) {
    instala(2022, tabelas2022);
    QPointer<QWidget> modulo;
    forms::RegistroFormTemporario registro(QStringLiteral("FrmAnexos073_2018"),
                                           [&] { return modulo = new FormTeste; });
    auto janela = abre();
    janela->acao(QStringLiteral("AcAnResolucao"))->trigger();
    ASSERT_NE(modulo, nullptr);
    auto* sair = janela->findChild<QToolButton*>(QStringLiteral("SpeedButton1"));

    // The same question comes up at all three clicks, but its effect depends on the state: No
    // changes nothing, the first Yes closes just the module, and the second Yes, with no module
    // left, closes the window.
    dialogos.answer(ui::ModalResult::No);
    QTest::mouseClick(sair, Qt::LeftButton);
    EXPECT_NE(modulo, nullptr);

    dialogos.answer(ui::ModalResult::Yes);
    QTest::mouseClick(sair, Qt::LeftButton);
    EXPECT_EQ(modulo, nullptr);
    EXPECT_TRUE(janela->isVisible());

    dialogos.answer(ui::ModalResult::Yes);
    QTest::mouseClick(sair, Qt::LeftButton);
    EXPECT_FALSE(janela->isVisible());

    EXPECT_EQ(dialogos.texts(), QStringList(3, QStringLiteral("Deseja Finalizar o Módulo OXB/QJ?")));
    // No is the default here, unlike in the question of AcSair, so Enter alone does not close
    // anything.
    EXPECT_EQ(dialogos.entries().at(0).defaultButton, ui::DialogButton::No);
}

TEST_F(MainWindow, DataFixDialogsGetTheExerciseAndAreFreedAfterwards) {
    instala(2022, tabelas2022);
    QString vAno;
    QPointer<QWidget> dialogo;
    // Passing vAno makes the form record the exercise and accept itself, so the click below comes
    // back without a user.
    forms::RegistroFormTemporario registro(QStringLiteral("frmNumLiqRestos"),
                                           [&] { return dialogo = new FormTeste(&vAno); });
    auto janela = abre();
    auto* botao = janela->findChild<QToolButton*>(QStringLiteral("BtnNumLiqRestos"));
    ASSERT_TRUE(botao->isEnabled());

    QTest::mouseClick(botao, Qt::LeftButton);

    EXPECT_EQ(vAno, QStringLiteral("2022"));
    // Null right after the click means that the dialog has been shown, closed and freed within it.
    EXPECT_EQ(dialogo, nullptr);
}

TEST_F(MainWindow, TheEditorPathFormIsShownOverACurtainAndFreed) {
    instala(2022, tabelas2022);
    // The recorded text is not compared; the form gets a target so that it accepts itself once
    // shown.
    QString visto;
    QPointer<QWidget> dialogo;
    forms::RegistroFormTemporario registro(QStringLiteral("frmCaminhoNotas"),
                                           [&] { return dialogo = new FormTeste(&visto); });
    auto janela = abre();

    janela->acao(QStringLiteral("AcUtCamEditor"))->trigger();

    EXPECT_EQ(dialogo, nullptr);
    // The lowest level is free again, so the next modal dialog can use it.
    EXPECT_EQ(FundoDoNivel(1), nullptr);
}

TEST_F(MainWindow, SairAsksBeforeEndingTheProgram) {
    instala(2022, tabelas2022);
    auto janela = abre();

    dialogos.answer(ui::ModalResult::No);
    janela->acao(QStringLiteral("AcSair"))->trigger();
    EXPECT_TRUE(janela->isVisible());

    dialogos.answer(ui::ModalResult::Yes);
    janela->acao(QStringLiteral("AcSair"))->trigger();
    EXPECT_FALSE(janela->isVisible());
    EXPECT_EQ(dialogos.texts(), QStringList(2, QStringLiteral("Deseja sair do Gerador?")));
    // Yes is the default for this question, while the exit button's question defaults to No.
    EXPECT_EQ(dialogos.entries().at(0).defaultButton, ui::DialogButton::Yes);
}

TEST_F(MainWindow, AModuleThatRefusesToCloseStaysOpenAndInUse) {
    instala(2022, tabelas2022);
    // Typed as FormRecusa, not QWidget, because the test changes recusa through it later.
    QPointer<FormRecusa> resolucao;
    QPointer<QWidget> texto;
    forms::RegistroFormTemporario r1(QStringLiteral("FrmAnexos073_2018"),
                                     [&] { return resolucao = new FormRecusa; });
    forms::RegistroFormTemporario r2(QStringLiteral("FrmGerarArquivos"),
                                     [&] { return texto = new FormTeste; });
    auto janela = abre();
    janela->acao(QStringLiteral("AcAnResolucao"))->trigger();
    ASSERT_NE(resolucao, nullptr);

    // Another module, the exit button, the window's own close: none frees it.
    janela->acao(QStringLiteral("AcExpGerArq"))->trigger();
    // The factory of the second form did not run: the open module is asked to close first, and its
    // refusal stops the switch before anything is created.
    EXPECT_EQ(texto, nullptr);
    // The exit question is answered with Yes, so what keeps the module open is its own refusal and
    // not the user's answer.
    dialogos.answer(ui::ModalResult::Yes);
    QTest::mouseClick(janela->findChild<QToolButton*>(QStringLiteral("SpeedButton1")), Qt::LeftButton);
    EXPECT_FALSE(janela->close());
    ASSERT_NE(resolucao, nullptr);
    EXPECT_EQ(janela->moduloAberto(), resolucao.data());
    EXPECT_TRUE(janela->isVisible());

    // The same command as before now succeeds, which shows that the refused attempts left the
    // window in a usable state.
    resolucao->recusa = false;
    janela->acao(QStringLiteral("AcExpGerArq"))->trigger();
    EXPECT_EQ(resolucao, nullptr);
    ASSERT_NE(texto, nullptr);
    EXPECT_EQ(janela->moduloAberto(), texto.data());
}

TEST_F(MainWindow, ALongRunKeepsItsModuleAndTheProgramOpenUntilItEnds) {
    instala(2022, tabelas2022);
    QPointer<QWidget> texto;
    QPointer<QWidget> xml;
    forms::RegistroFormTemporario r1(QStringLiteral("FrmGerarArquivos"),
                                     [&] { return texto = new FormTeste; });
    forms::RegistroFormTemporario r2(QStringLiteral("FrmGeraXML"), [&] { return xml = new FormTeste; });
    auto janela = abre();
    janela->acao(QStringLiteral("AcExpGerArq"))->trigger();
    ASSERT_NE(texto, nullptr);
    auto* painel = janela->findChild<QWidget*>(QStringLiteral("RzGroupBar1"));
    auto* sair = janela->findChild<QToolButton*>(QStringLiteral("SpeedButton1"));

    {
        // The run lasts as long as this object. The block ends it, and the checks after the block
        // expect the controls to be enabled again.
        forms::OperacaoLonga geracao;
        EXPECT_FALSE(painel->isEnabled());
        EXPECT_FALSE(janela->menuBar()->isEnabled());
        EXPECT_FALSE(sair->isEnabled());

        // Called directly because the menu and the panel, the usual ways in, are disabled during
        // the run.
        janela->AbreFilho(QStringLiteral("FrmGeraXML"));
        EXPECT_FALSE(janela->mdi()->subWindowList().at(0)->close());
        EXPECT_FALSE(janela->close());
        EXPECT_EQ(xml, nullptr);
        EXPECT_EQ(janela->moduloAberto(), texto.data());
        EXPECT_TRUE(janela->isVisible());
        // One message for each of the three attempts: opening another module, closing the
        // subwindow and closing the main window.
        EXPECT_EQ(dialogos.texts(),
                  QStringList(3, QStringLiteral("Aguarde o término do processamento em andamento.")));
    }

    EXPECT_TRUE(painel->isEnabled());
    EXPECT_TRUE(janela->menuBar()->isEnabled());
    EXPECT_TRUE(sair->isEnabled());
    // The call that was turned away during the run now replaces the module, so the block was not
    // left in force.
    janela->AbreFilho(QStringLiteral("FrmGeraXML"));
    EXPECT_EQ(texto, nullptr);
    EXPECT_EQ(janela->moduloAberto(), xml.data());
    // FormTeste does not refuse its close event, so the window closes even with that module open.
    EXPECT_TRUE(janela->close());
}

TEST_F(MainWindow, AFailedStartUpStepEndsTheProgramBeforeTheWindowShows) {
    instala(2022, tabelas2022);
    // MEXER is read as the exercise, and 20X4 is not a number, so the start fails while it reads
    // the client row.
    conexao->execute(QStringLiteral("update CADCLI set MEXER = '20X4'"));

    // The program's own order: the steps run before the window is shown.
    TFrmPrincipalQJ_9 janela(QStringList{QStringLiteral("zuvera"), kPalavra});
    // Unlike a wrong launch word, this failure does not throw: the constructor has succeeded and
    // Inicia() reports it by returning false.
    EXPECT_FALSE(janela.Inicia());

    EXPECT_FALSE(janela.isVisible());
    EXPECT_TRUE(janela.finalizado());
    EXPECT_FALSE(janela.iniciado());
    EXPECT_EQ(finalizacoes, 1);
    ASSERT_EQ(dialogos.texts().size(), 1);
    // Only the start of the message is compared; the text after it is left open.
    EXPECT_TRUE(dialogos.texts().at(0).startsWith(QStringLiteral("Data ou Número Inválido.")))
        << dialogos.texts().at(0).toStdString();
    // Nothing of the client record was published.
    EXPECT_EQ(vExercicio, 0);
    EXPECT_TRUE(vEmpresa.isEmpty());
    // Showing the window afterwards runs nothing again.
    janela.show();
    // The counter and the message list keep their values, so show() does not retry a start that
    // has already failed.
    EXPECT_EQ(finalizacoes, 1);
    EXPECT_EQ(dialogos.texts().size(), 1);
}

TEST_F(MainWindow, AMissingDatabaseNamesTheFileTriedAndWhereItsPathCameFrom) {
    instala(2022, tabelas2022);
    for (const test::CausaBancoAusente& causa : test::causasBancoAusente(*instalacao)) {
        SCOPED_TRACE(causa.nome);
        // The settings file is emptied first, so that what one cause wrote there does not carry
        // over to the next.
        instalacao->writeMuvoIni({});
        causa.prepara(*instalacao);
        dialogos.clear();

        // The database is reached in the constructor, so a missing one throws there instead of
        // making Inicia() fail.
        EXPECT_THROW(TFrmPrincipalQJ_9(QStringList{QStringLiteral("zuvera"), kPalavra}), OperacaoAbortada);

        // The message is a fixed first line followed by one that depends on the cause.
        EXPECT_EQ(dialogos.texts(), QStringList{test::kBancoNaoEncontrado + u'\n' + causa.linha});
        EXPECT_EQ(dialogos.captions(), QStringList{QStringLiteral("Erro na Base de Dados")});
    }
}

TEST_F(MainWindow, TheMenuBarIsReachedFromTheKeyboard) {
    instala(2022, tabelas2022);
    auto janela = abre();
    ASSERT_TRUE(janela->iniciado());
    janela->activateWindow();
    // Key handling for menus needs an active window, so the test stops here if activation does not
    // come.
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    QMenuBar* barra = janela->menuBar();
    auto* exportar = janela->findChild<QMenu*>(QStringLiteral("ExportarArquivos1"));

    // Three ways to the same state: each has to make the first menu of the bar the active one and
    // open it.
    const std::pair<const char*, std::function<void()>> teclas[] = {
        {"F10", [&] { QTest::keyClick(janela.get(), Qt::Key_F10); }},
        {"Alt+E", [&] { QTest::keyClick(janela.get(), Qt::Key_E, Qt::AltModifier); }},
        {"Alt alone",
         [&] {
             // Press and release are sent apart because their modifiers differ: Alt counts as held
             // at the press and no longer at the release.
             QTest::keyPress(janela.get(), Qt::Key_Alt, Qt::AltModifier);
             QTest::keyRelease(janela.get(), Qt::Key_Alt, Qt::NoModifier);
         }},
    };
    for (const auto& [nome, pressiona] : teclas) {
        SCOPED_TRACE(nome);
        pressiona();
        EXPECT_EQ(barra->activeAction(), exportar->menuAction());
        // The menu may open a moment after the key, so the check waits for it, up to one second.
        EXPECT_TRUE(QTest::qWaitFor([&] { return exportar->isVisible(); }, 1000));
        // The first Escape goes to the open menu and the second to the bar. Clearing the active
        // action and activating the window again gives the next key the same starting point.
        QTest::keyClick(exportar, Qt::Key_Escape);
        QTest::keyClick(barra, Qt::Key_Escape);
        barra->setActiveAction(nullptr);
        janela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }
    // Hidden entries of the bar are left out; the titles are compared in their order, with their
    // letters.
    QStringList titulos;
    for (QAction* a : barra->actions()) {
        if (a->isVisible())
            titulos << a->text();
    }
    EXPECT_EQ(titulos, (QStringList{QStringLiteral("&Exportar Arquivos"), QStringLiteral("&Parâmetros"),
                                    QStringLiteral("&Anexos"), QStringLiteral("&Sair")}));
}

// Every item of every menu has its keyboard letter, none twice in a menu;
// the side panel's buttons show their captions without it, and hovering
// an entry leaves every status pane in view.
TEST_F(MainWindow, EveryMenuItemHasItsOwnLetterAndHoveringHidesNoPane) {
    instala(2022, tabelas2022);
    auto janela = abre();
    ASSERT_TRUE(janela->iniciado());

    // The search is recursive, so submenus are checked as well, each against its own list of
    // letters.
    for (QMenu* menu : janela->menuBar()->findChildren<QMenu*>()) {
        SCOPED_TRACE(menu->objectName().toStdString());
        QStringList letras;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            // The letter is the character after the first ampersand. In "Ger. &IEGE CSV" the index
            // is 5 and the letter I. Upper case makes &a and &A count as the same letter, as they
            // do on the keyboard.
            const qsizetype i = a->text().indexOf(u'&');
            ASSERT_GE(i, 0) << a->text().toStdString();
            const QString letra = a->text().mid(i + 1, 1).toUpper();
            EXPECT_FALSE(letras.contains(letra)) << a->text().toStdString();
            letras << letra;
        }
    }
    for (const char* nome : {"BtnGerArq", "BTNENT", "BTNREC"})
        EXPECT_FALSE(janela->findChild<QToolButton*>(QLatin1String(nome))->text().contains(u'&')) << nome;

    QAction* entidades = janela->acao(QStringLiteral("AcParEntidades"));
    // A status tip would appear as a temporary message, and QStatusBar hides its normal widgets
    // while one is shown. An empty tip keeps the panes in view.
    EXPECT_TRUE(entidades->statusTip().isEmpty());
    entidades->hover();
    for (const char* nome : {"StsMarquee", "StsRelogio", "Exerc", "vr", "StLayout", "VsCliente"})
        EXPECT_TRUE(janela->findChild<QWidget*>(QLatin1String(nome))->isVisible()) << nome;
}

// The menu and the side panel offer the same screens, each reachable from
// both; the panel's captions line up whatever their length or icon; the
// first status pane holds its whole caption.
TEST_F(MainWindow, TheMenuAndTheSidePanelOfferTheSameScreensInLine) {
    instala(2022, tabelas2022);
    auto janela = abre();
    ASSERT_TRUE(janela->iniciado());

    // Reads the name of the screen an action opens from its Form property; an action without one,
    // or a null pointer, gives an empty string.
    const auto formDe = [](const QAction* a) { return a ? a->property("Form").toString() : QString(); };
    QSet<QString> peloMenu;
    // This menu belongs to a button of the side panel, so its entries are counted on that side
    // below.
    for (QMenu* menu : janela->menuBar()->findChildren<QMenu*>()) {
        if (menu->objectName() == QLatin1String("PopupMenu1"))
            continue;
        for (QAction* a : menu->actions()) {
            // Entries that just open a submenu are skipped; the submenu comes up as a menu of its
            // own in the outer loop.
            if (!a->menu() && !formDe(a).isEmpty())
                peloMenu.insert(formDe(a));
        }
    }
    QSet<QString> peloPainel;
    auto* painel = janela->findChild<QWidget*>(QStringLiteral("RzGroupBar1"));
    QList<app::BotaoGrupo*> parametros;
    for (app::BotaoGrupo* botao : painel->findChildren<app::BotaoGrupo*>()) {
        // BtnObra stands for several screens, the entries of its popup menu, so those are added in
        // place of the button.
        if (botao->objectName() == QLatin1String("BtnObra")) {
            for (QAction* a : janela->findChild<QMenu*>(QStringLiteral("PopupMenu1"))->actions())
                peloPainel.insert(formDe(a));
        } else {
            // A button tied to an action takes the screen from that action; the others carry the
            // Form property themselves.
            const QString form =
                botao->defaultAction() ? formDe(botao->defaultAction()) : botao->property("Form").toString();
            if (!form.isEmpty())
                peloPainel.insert(form);
        }
        // The buttons sit in a container inside the group, hence the two steps up to reach the
        // group's name.
        if (botao->parentWidget()->parentWidget()->objectName() == QLatin1String("RzGroup1"))
            parametros.append(botao);
    }
    EXPECT_EQ(peloMenu, peloPainel);
    // Two empty sets would be equal as well, so a few known screens are looked for in both.
    for (const char* form : {"FrmFonte", "frmGerarRelatorio", "frmCaminhoNotas"})
        EXPECT_TRUE(peloMenu.contains(QLatin1String(form)) && peloPainel.contains(QLatin1String(form)))
            << form;
    EXPECT_FALSE(janela->findChild<QToolButton*>(QStringLiteral("BtnFonRecurso"))->isHidden());

    // A click on the header opens the group; the checks below need its buttons on screen and laid
    // out.
    janela->findChild<QToolButton*>(QStringLiteral("RzGroup1Cabecalho"))->click();
    ASSERT_GT(parametros.size(), 5);
    for (app::BotaoGrupo* botao : parametros) {
        ASSERT_TRUE(botao->isVisible()) << botao->objectName().toStdString();
        // Text positions are mapped to the panel, because each button has its own coordinates;
        // then all of them have to share the left edge of the first.
        EXPECT_EQ(botao->mapTo(painel, botao->retanguloTexto().topLeft()).x(),
                  parametros.first()->mapTo(painel, parametros.first()->retanguloTexto().topLeft()).x())
            << botao->objectName().toStdString();
        // The text area is at least as wide as the drawn text, so no caption is cut.
        EXPECT_GE(botao->retanguloTexto().width(), botao->fontMetrics().horizontalAdvance(botao->text()))
            << botao->objectName().toStdString();
    }

    // On a screen of the usual width (the offscreen one is 800 wide).
    janela->setGeometry(0, 0, 1280, 800);
    // Lets the new size reach the layouts before widths are measured.
    QApplication::processEvents();
    auto* marquee = janela->findChild<app::MarqueeLabel*>(QStringLiteral("StsMarquee"));
    ASSERT_NE(marquee, nullptr);
    EXPECT_GE(marquee->contentsRect().width(), marquee->fontMetrics().horizontalAdvance(marquee->text()));
    // It scrolls in, rests with the whole caption in view, then goes on.
    int parado = 0;
    // parado counts steps in a row without movement and falls back to 0 at each move: positions 4,
    // 3, 3, 3 give 0, 1, 2. Ten in a row count as resting, and the limit of 3000 steps ends the
    // loop if the text never stops.
    for (int passo = 0; passo < 3000 && parado < 10; ++passo) {
        const int antes = marquee->posicaoTexto();
        marquee->avanca();
        parado = marquee->posicaoTexto() == antes ? parado + 1 : 0;
    }
    ASSERT_EQ(parado, 10);
    // At rest both ends of the caption lie inside the pane: the left one not before 0, the right
    // one not past the width.
    EXPECT_GE(marquee->posicaoTexto(), 0);
    EXPECT_LE(marquee->posicaoTexto() + marquee->fontMetrics().horizontalAdvance(marquee->text()),
              marquee->contentsRect().width());
}

namespace {

// What the widget draws, with the focus where it is now.
QImage desenho(QWidget* w) {
    return w->grab().toImage();
}

} // namespace

TEST_F(MainWindow, TabReachesTheSidePanelFirstAndTheFocusIsDrawn) {
    instala(2022, tabelas2022);
    // Makes the command of this form available, so that BtnGerArq is enabled for the focus checks
    // at the end.
    forms::RegistroFormTemporario registro(QStringLiteral("FrmGerarArquivos"), [] { return new FormTeste; });
    auto janela = abre();
    ASSERT_TRUE(janela->iniciado());
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    auto* painel = janela->findChild<QWidget*>(QStringLiteral("RzGroupBar1"));
    QToolButton* primeiro = nullptr;
    // Disabled or hidden buttons cannot take the focus, so the first one that is neither is where
    // Tab should arrive.
    for (QToolButton* botao : painel->findChildren<QToolButton*>()) {
        if (botao->isEnabled() && botao->isVisible()) {
            primeiro = botao;
            break;
        }
    }
    ASSERT_NE(primeiro, nullptr);
    // Taken before the button has the focus, to be compared with its picture afterwards.
    const QImage semFoco = desenho(primeiro);
    // Nothing that acts on a key press holds the focus at the start.
    EXPECT_EQ(QApplication::focusWidget(), janela->mdi());

    // The key goes to the widget that holds the focus, or to the window if none does, as a real
    // key press would.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : janela.get(), Qt::Key_Tab);

    EXPECT_EQ(QApplication::focusWidget(), primeiro)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    EXPECT_TRUE(primeiro->hasFocus());
    EXPECT_NE(desenho(primeiro), semFoco) << "no focus frame drawn";

    // The panel's command buttons and the exit button draw theirs too.
    for (const char* nome : {"BtnGerArq", "SpeedButton1"}) {
        auto* botao = janela->findChild<QToolButton*>(QLatin1String(nome));
        ASSERT_NE(botao, nullptr) << nome;
        ASSERT_TRUE(botao->isEnabled()) << nome;
        // Moves the focus off the buttons, so that the picture taken next has no focus frame.
        janela->mdi()->setFocus();
        const QImage antes = desenho(botao);
        // The Tab reason gives the focus as the keyboard would, not as a click.
        botao->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(botao->hasFocus()) << nome;
        // setFocus() works whatever the focus policy is, so whether Tab can reach the button is
        // checked on its own.
        EXPECT_NE(botao->focusPolicy() & Qt::TabFocus, 0) << nome;
        EXPECT_NE(desenho(botao), antes) << nome << ": no focus frame drawn";
    }
}

// Reads the files under src and db as text, whatever their type. The tests lie outside both
// folders, so the wordings listed here are not found in this test itself.
TEST(ProgramTexts, CallTheCourtTheAnnualAndTheBankAccountsContas) {
    QStringList achados;
    for (const char* pasta : {"/src", "/db"}) {
        QDirIterator it(QStringLiteral(ZUVERA_SOURCE_DIR) + QLatin1String(pasta), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile arquivo(it.next());
            ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
            const QString texto = QString::fromUtf8(arquivo.readAll());
            for (const QString& errado : {QStringLiteral("Zuvera Bancárias"), QStringLiteral("Zuvera Anuais"),
                                          QStringLiteral("Tribunal de Zuvera")}) {
                // Hits are collected with their file names instead of failing at the first, so one
                // run lists them all; case is ignored.
                if (texto.contains(errado, Qt::CaseInsensitive))
                    achados << arquivo.fileName() + QStringLiteral(": ") + errado;
            }
        }
    }
    EXPECT_TRUE(achados.isEmpty()) << achados.join(u'\n').toStdString();
}
