/*
 * Opens the real main window on a temporary installation, opens the text-file chooser through its
 * menu action, and swaps its generator for one that runs a callback given by the test. Clicking
 * the chooser's button starts a run, and the callback looks at the window, throws or moves the
 * progress bars from inside it. After the click the tests check the dialogs recorded, the
 * terminator and whether the controls are enabled again. SetUp must finish before a test touches
 * the chooser or the generator, since both come from opening that module.
 */
#include "app/principal.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "forms/form_registry.h"
#include "platform/dataset/connection.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/text/forms/frm_gerar_arquivos.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"
#include "support/test_database.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// The main window while the text-file chooser runs its generator: the run
// holds the whole program still, and lets it go however it ends.
using namespace zuvera;
using namespace zuvera::app;

namespace {

// One constant feeds both the PalavraInicio setting and the window's argument list, so the two
// agree when the window starts.
const QString kPalavra = QStringLiteral("inicia-stn");
const QString kAguarde = QStringLiteral("Aguarde o término do processamento em andamento.");
const QString kInterrompida = QStringLiteral("A geração dos arquivos foi interrompida!");

// Does, from inside the run, whatever the test gives it.
class GeradorDeTeste final : public texto::TDmGerarArquivosBase {
public:
    GeradorDeTeste()
        : TDmGerarArquivosBase(nullptr, {QStringLiteral("teste")}) {}

    void CarregaVariaveis(const texto::EscolhasGeracao&) override {}
    void GerarArquivo(texto::ListaArquivos& lista, int, int) override {
        // Counted before the callback, so a run that throws is counted as well.
        ++execucoes;
        if (durante)
            durante(lista);
    }

    int execucoes = 0;
    // Empty by default, in which case a run does nothing and ends normally.
    std::function<void(texto::ListaArquivos&)> durante;
};

// Leaves each test with a started window, an open chooser that writes to a temporary folder, and a
// generator ready to receive its callback. The dialog record is emptied last, so tests see only
// the messages of their own runs.
class ChooserRunScope : public ::testing::Test {
protected:
    void SetUp() override {
        // A terminator that does nothing stands in for the program's own, so a start-up that gives
        // up shows as a failed assertion and does not end the test process.
        setTerminador([] {});
        // These globals outlive a test, so values read by an earlier window are wiped before the
        // next one starts.
        vExercicio = 0;
        vEstado.clear();
        vEmpresa.clear();
        instalacao = std::make_unique<test::TempInstallation>(2024);
        const QString banco = instalacao->addDatabase(2024);
        {
            // The inner scope closes this connection before the window is built on the same
            // database.
            dataset::Connection c(test::embeddedParams(banco));
            test::insertRow(c, QStringLiteral("CADCLI"),
                            {{QStringLiteral("EMPRESA"), 1},
                             {QStringLiteral("CLNT1"), QStringLiteral("Prefeitura Municipal de Teste")},
                             {QStringLiteral("MEXER"), QStringLiteral("2024")},
                             {QStringLiteral("EST"), QStringLiteral("SP")},
                             {QStringLiteral("CGC"), QStringLiteral("11.222.333/0001-81")}});
        }
        for (const char* tabela : {"OXBQJ_RECEITAS_2023.XML", "OXBQJ_RECEITAS_2024.XML"}) {
            QFile arquivo(instalacao->tabdefFolder() + QLatin1String(tabela));
            ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
        }
        instalacao->writeZuveraIni(QStringLiteral("[Programa]\r\nPalavraInicio=%1\r\n").arg(kPalavra));

        janela = std::make_unique<TFrmPrincipalQJ_9>(QStringList{QStringLiteral("zuvera"), kPalavra});
        janela->show();
        // Start-up refusals are told in dialogs, so their recorded texts are printed to explain a
        // failure here.
        ASSERT_TRUE(janela->iniciado()) << dialogos.texts().join(u'\n').toStdString();
        // Triggering the action builds the chooser through the temporary registration below, the
        // same path a user's menu choice takes.
        janela->acao(QStringLiteral("AcExpGerArq"))->trigger();
        chooser = qobject_cast<texto::TFrmGerarArquivos*>(janela->moduloAberto());
        ASSERT_NE(chooser, nullptr);
        chooser->edtLocal->setText(saida.path());
        dialogos.clear();
    }

    void TearDown() override {
        janela.reset();
        setTerminador({});
    }

    // What the run finds of the main window and of the chooser, mid-run.
    struct Visto {
        // The flags start at the values the test rejects, so an observation that never ran fails
        // instead of passing. The list of enabled buttons cannot do this, which is why the test
        // also checks the run count.
        bool painel = true, menu = true, sair = true;
        QStringList botoesHabilitados;
        bool chooserFechou = true, subjanelaFechou = true, janelaFechou = true;
        bool outroModulo = true;
        bool chooserVivo = false;
    };

    // The callback keeps a reference to visto, so the caller's variable must outlive every run
    // started while this callback is set.
    void observaDuranteAExecucao(Visto& visto) {
        gerador->durante = [this, &visto](texto::ListaArquivos&) {
            visto.painel = janela->findChild<QWidget*>(QStringLiteral("RzGroupBar1"))->isEnabled();
            visto.menu = janela->menuBar()->isEnabled();
            visto.sair = janela->findChild<QToolButton*>(QStringLiteral("SpeedButton1"))->isEnabled();
            for (const char* nome : {"BTNENT", "BTNREC", "BtnObra"}) {
                if (janela->findChild<QToolButton*>(QLatin1String(nome))->isEnabled())
                    visto.botoesHabilitados << QLatin1String(nome);
            }
            visto.chooserFechou = chooser->close();
            // Closing the MDI sub-window is a separate way out from closing the chooser inside it,
            // so each is tried on its own.
            visto.subjanelaFechou = janela->mdi()->subWindowList().at(0)->close();
            visto.janelaFechou = janela->close();
            janela->AbreFilho(QStringLiteral("FrmGeraXML"));
            visto.outroModulo = janela->moduloAberto() != chooser.data();
            // The pointer turns null if the chooser is deleted, so this tells a chooser that is
            // still alive from one freed during its own run.
            visto.chooserVivo = chooser && janela->mdi()->subWindowList().size() == 1;
        };
    }

    void esperaTudoDeVolta() {
        EXPECT_TRUE(janela->findChild<QWidget*>(QStringLiteral("RzGroupBar1"))->isEnabled());
        EXPECT_TRUE(janela->menuBar()->isEnabled());
        for (const char* nome : {"BTNENT", "BTNREC", "BtnObra", "SpeedButton1"})
            EXPECT_TRUE(janela->findChild<QToolButton*>(QLatin1String(nome))->isEnabled()) << nome;
        // A failed ASSERT leaves only this helper, which protects the uses of chooser below; the
        // calling test goes on.
        ASSERT_NE(chooser, nullptr);
        EXPECT_TRUE(chooser->gerar->isEnabled());
        EXPECT_TRUE(chooser->fechar->isEnabled());
        EXPECT_FALSE(chooser->executando());
    }

    // Declared first, so it exists before the window and outlives it, and records dialogs from
    // start-up to closing.
    ui::DialogRecorder dialogos;
    std::unique_ptr<test::TempInstallation> instalacao;
    QTemporaryDir saida;
    // Not owned. The factory below gives the generator away and keeps this pointer, which is
    // usable only while the chooser's side keeps the object. The same generator serves successive
    // runs, so its count adds up within a test.
    GeradorDeTeste* gerador = nullptr;
    // Stays null until the FrmGeraXML factory runs, which lets a test show that the module was not
    // even created.
    QPointer<QWidget> xml;
    forms::RegistroFormTemporario registroChooser{QStringLiteral("FrmGerarArquivos"), [this]() -> QWidget* {
                                                      return new texto::TFrmGerarArquivos(
                                                          nullptr, [this](int) {
                                                              auto g = std::make_unique<GeradorDeTeste>();
                                                              gerador = g.get();
                                                              return g;
                                                          });
                                                  }};
    forms::RegistroFormTemporario registroXml{QStringLiteral("FrmGeraXML"),
                                              [this] { return xml = new QWidget; }};
    // The side panel's buttons stand enabled only for registered forms.
    forms::RegistroFormTemporario registroEntidade{QStringLiteral("FrmEntidade"), [] { return new QDialog; }};
    forms::RegistroFormTemporario registroReceita{QStringLiteral("FrmReceitaOxb"),
                                                  [] { return new QDialog; }};
    // Declared after the registrations, so it is destroyed before them and the form factories stay
    // registered for as long as the window lives.
    std::unique_ptr<TFrmPrincipalQJ_9> janela;
    QPointer<texto::TFrmGerarArquivos> chooser;
};

TEST_F(ChooserRunScope, MidRunTheProgramIsHeldAndNothingIsFreed) {
    Visto visto;
    observaDuranteAExecucao(visto);

    // The whole run takes place inside this click, so the lines after it see the state once the
    // run is over.
    QTest::mouseClick(chooser->gerar, Qt::LeftButton);

    ASSERT_EQ(gerador->execucoes, 1);
    EXPECT_FALSE(visto.painel);
    EXPECT_FALSE(visto.menu);
    EXPECT_FALSE(visto.sair);
    EXPECT_TRUE(visto.botoesHabilitados.isEmpty()) << visto.botoesHabilitados.join(u' ').toStdString();
    EXPECT_FALSE(visto.chooserFechou);
    EXPECT_FALSE(visto.subjanelaFechou);
    EXPECT_FALSE(visto.janelaFechou);
    EXPECT_FALSE(visto.outroModulo);
    EXPECT_TRUE(visto.chooserVivo);
    EXPECT_EQ(xml, nullptr);
    // Four attempts were made from inside the run, three closes and one opening of a module, and
    // exactly three wait messages are expected for them.
    EXPECT_EQ(dialogos.texts(), QStringList(3, kAguarde));

    esperaTudoDeVolta();
    EXPECT_TRUE(janela->isVisible());
    // Once the run is over the chooser closes and another module opens.
    janela->AbreFilho(QStringLiteral("FrmGeraXML"));
    // The old chooser must already be deleted when AbreFilho returns, not merely hidden, for this
    // pointer to be null.
    EXPECT_EQ(chooser, nullptr);
    EXPECT_EQ(janela->moduloAberto(), xml.data());
}

// A run that fails, or stops with its message already shown, lets the
// program go as a clean one does, and the chooser runs again.
TEST_F(ChooserRunScope, AFailedOrAbortedRunGivesEverythingBack) {
    struct Caso {
        const char* nome;
        std::function<void()> falha;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"erro",
         [] { throw ErroArquivo(QStringLiteral("Disco cheio")); },
         {QStringLiteral("Disco cheio"), kInterrompida}},
        {"abortada", [] { throw OperacaoAbortada(); }, {kInterrompida}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        dialogos.clear();
        bool presoNaFalha = false;
        gerador->durante = [&](texto::ListaArquivos&) {
            // Shows that the program was held at the moment of failure. The refused close adds a
            // wait message of its own, which is taken out before the messages are counted.
            presoNaFalha = !janela->menuBar()->isEnabled() && !janela->close();
            caso.falha();
        };
        QTest::mouseClick(chooser->gerar, Qt::LeftButton);
        EXPECT_TRUE(presoNaFalha);
        QStringList mensagens = dialogos.texts();
        mensagens.removeAll(kAguarde);
        // The size check comes with the text checks below, so an unexpected extra message fails
        // the case as well.
        EXPECT_EQ(mensagens.size(), caso.mensagens.size()) << mensagens.join(u'\n').toStdString();
        for (const QString& m : caso.mensagens)
            EXPECT_TRUE(mensagens.join(u'\n').contains(m)) << mensagens.join(u'\n').toStdString();
        esperaTudoDeVolta();
    }

    Visto visto;
    observaDuranteAExecucao(visto);
    QTest::mouseClick(chooser->gerar, Qt::LeftButton);
    // Two failed runs and this one, all counted by the same generator.
    EXPECT_EQ(gerador->execucoes, 3);
    EXPECT_FALSE(visto.menu);
    EXPECT_FALSE(visto.janelaFechou);
    esperaTudoDeVolta();
    // The window refuses to close during a run, so accepting it here shows that no hold was left
    // behind by any of the three.
    EXPECT_TRUE(janela->close());
    EXPECT_EQ(chooser, nullptr);
}

// The chart of accounts RGF annex 1 computes with is checked with the run's
// other pre-checks: missing, the run is refused naming where it was looked
// for, nothing is written and the program goes on.
TEST_F(ChooserRunScope, AMissingChartOfAccountsRefusesTheRunBeforeAnyFileAndTheProgramGoesOn) {
    int finalizacoes = 0;
    // Counts the calls instead of ending anything, so the test can state that the program was
    // never told to stop.
    setTerminador([&] { ++finalizacoes; });
    // A new installation has no OXB_PCASP.FDB; if one were supplied, the refusal tested here would
    // not happen.
    ASSERT_FALSE(QFile::exists(instalacao->tabdefFolder() + QStringLiteral("OXB_PCASP.FDB")));
    chooser->CkAnexo15->setChecked(true);

    QTest::mouseClick(chooser->gerar, Qt::LeftButton);

    // Zero runs means the refusal came before the generator was called, and the empty output
    // folder checked below agrees.
    EXPECT_EQ(gerador->execucoes, 0);
    EXPECT_EQ(finalizacoes, 0);
    ASSERT_EQ(dialogos.entries().size(), 1) << dialogos.texts().join(u'\n').toStdString();
    const QString texto = dialogos.texts().first();
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Base de Dados do sistema não encontrada OXB_PCASP.FDB!!!")));
    EXPECT_TRUE(texto.contains(instalacao->tabdefFolder() + QStringLiteral("OXB_PCASP.FDB")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Caminho_Base_Dados_TABDEF"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(instalacao->muvoIni())) << texto.toStdString();
    // The refusal of a missing main database announces that the system will be ended; this one
    // must not, since the program goes on.
    EXPECT_FALSE(texto.contains(QStringLiteral("finalizado")));
    EXPECT_TRUE(QDir(saida.path()).isEmpty());
    EXPECT_TRUE(janela->isVisible());
    esperaTudoDeVolta();

    // Not ticked, the table is not needed.
    dialogos.clear();
    chooser->CkAnexo15->setChecked(false);
    QTest::mouseClick(chooser->gerar, Qt::LeftButton);
    // The file is still missing, so the tick alone decides whether it is demanded.
    EXPECT_EQ(gerador->execucoes, 1);
}

// A fatal database error in the middle of a run ends the run, told as
// stopped, and never the program.
TEST_F(ChooserRunScope, AFatalDatabaseErrorInsideARunEndsTheRunNotTheProgram) {
    int finalizacoes = 0;
    setTerminador([&] { ++finalizacoes; });
    // ParametrosPCASP needs the OXB_PCASP.FDB file that this installation lacks, so the call fails
    // in the middle of the run. With the annex not ticked, the earlier check does not stop the run
    // first.
    gerador->durante = [](texto::ListaArquivos&) { DM->ParametrosPCASP(); };

    QTest::mouseClick(chooser->gerar, Qt::LeftButton);

    EXPECT_EQ(finalizacoes, 0);
    QStringList mensagens = dialogos.texts();
    mensagens.removeAll(kAguarde);
    // Two messages, in this order: the database error naming the file, then the notice that the
    // generation was interrupted.
    ASSERT_EQ(mensagens.size(), 2) << mensagens.join(u'\n').toStdString();
    EXPECT_TRUE(mensagens.first().contains(QStringLiteral("OXB_PCASP.FDB")));
    EXPECT_TRUE(mensagens.last().startsWith(kInterrompida));
    EXPECT_TRUE(janela->isVisible());
    esperaTudoDeVolta();

    // The program's own terminator is back once the run is over.
    TerminaPrograma();
    // One call and not two: the counting terminator was not reached during the run, and answers
    // again now.
    EXPECT_EQ(finalizacoes, 1);
}

// However a run ends, neither bar is left busy or half way.
TEST_F(ChooserRunScope, EveryEndingStopsBothBars) {
    struct Caso {
        const char* nome;
        std::function<void()> fim;
        // It also marks the outcome: 1 is the completed run, and the check on the second bar
        // relies on that.
        int valorFinal; // of a bar left busy
    };
    const Caso casos[] = {
        {"concluída", [] {}, 1},
        {"abortada", [] { throw OperacaoAbortada(); }, 0},
        {"erro", [] { throw ErroArquivo(QStringLiteral("Disco cheio")); }, 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        gerador->durante = [&](texto::ListaArquivos&) {
            // The run bar part way, the current file's busy.
            gerador->FProgressoBar2(nullptr, false, false, 5);
            for (int i = 0; i < 4; ++i)
                gerador->FProgressoBar2(nullptr, false, true, 0);
            gerador->FProgressoBar1(nullptr, false, false, 0);
            // The ending comes after both bars have been moved, so a run that throws leaves them
            // for the chooser to settle.
            caso.fim();
        };
        QTest::mouseClick(chooser->gerar, Qt::LeftButton);
        // A QProgressBar whose minimum and maximum are both 0 shows as busy, so a maximum above 0
        // means the bar has stopped.
        EXPECT_GT(chooser->p1->maximum(), 0);
        EXPECT_GT(chooser->p2->maximum(), 0);
        EXPECT_EQ(chooser->p1->value(), caso.valorFinal);
        // A run that got to its end did all its work: its bar stands at its end.
        EXPECT_EQ(chooser->p2->value(), caso.valorFinal == 1 ? chooser->p2->maximum() : 0);
    }
}

} // namespace
