#include "data/caminhos.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "forms/aguarde_vista.h"
#include "forms/operacao_longa.h"
#include "platform/dataset/connection.h"
#include "platform/os/ini_file.h"
#include "platform/ui/dialog_recorder.h"
#include "submission/text/forms/frm_gerar_arquivos.h"
#include "submission/text/gerador_2024.h"
#include "submission/text/gerador_anterior.h"
#include "support/expected_file.h"
#include "support/row_builder.h"
#include "support/temp_installation.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeView>
#include <tuple>

// The chooser of the text files, offscreen, with a generator that records
// what it is given.
namespace zuvera::texto {
namespace {

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

class GeradorGravado final : public TDmGerarArquivosBase {
public:
    GeradorGravado()
        : TDmGerarArquivosBase(nullptr, {QStringLiteral("teste")}) {}

    void CarregaVariaveis(const EscolhasGeracao& e) override { escolhas.push_back(e); }
    void GerarArquivo(ListaArquivos& lista, int pBimestre, int pMes) override {
        chamadas.emplace_back(pBimestre, pMes);
        if (durante)
            durante(lista);
    }

    std::vector<EscolhasGeracao> escolhas;
    std::vector<std::pair<int, int>> chamadas;
    std::function<void(ListaArquivos&)> durante;
};

class ChooserTest : public ::testing::Test {
protected:
    ~ChooserTest() override {
        m_form.reset();
        m_dm.reset();
        m_installation.reset();
    }

    // The form of an exercise with entities 1, 3 and 7, the client's being `cliente`.
    void abre(int ano, const char* cliente = "1") {
        m_installation = std::make_unique<test::TempInstallation>(ano);
        const QString banco = m_installation->addDatabase(ano);
        {
            dataset::Connection c(ParametrosConexao(banco));
            test::insertRow(
                c, QStringLiteral("CADCLI"),
                {{QStringLiteral("MEXER"), QString::number(ano)}, {QStringLiteral("EMPRESA"), 1}});
            for (const auto& [empresa, nome, tipo] :
                 {std::tuple{1, "PREFEITURA", "1"}, std::tuple{3, "CAMARA", "2"}, std::tuple{7, "SAAE", "5"}})
                test::insertRow(c, QStringLiteral("TABEMPRESA"),
                                {{QStringLiteral("EMPRESA"), empresa},
                                 {QStringLiteral("NOME"), s(nome)},
                                 {QStringLiteral("TIPO"), s(tipo)}});
            test::insertRow(
                c, QStringLiteral("CADFUNDO"),
                {{QStringLiteral("FUNDO"), s("12")}, {QStringLiteral("NOMEABREVIADO"), s("FMS")}});
        }
        m_dm = std::make_unique<TDM>();
        vExercicio = ano;
        vEmpresa = s(cliente);
        m_form = std::make_unique<TFrmGerarArquivos>(nullptr, [this](int) {
            auto g = std::make_unique<GeradorGravado>();
            m_gerador = g.get();
            return g;
        });
        m_form->show();
        m_form->edtLocal->setText(m_saida.path());
    }

    std::vector<QString> marcadas() const {
        std::vector<QString> nomes;
        for (QCheckBox* c : m_form->findChildren<QCheckBox*>()) {
            if (c->isChecked() && !c->objectName().endsWith(QLatin1String("Todos")))
                nomes.push_back(c->objectName());
        }
        std::sort(nomes.begin(), nomes.end());
        return nomes;
    }

    std::unique_ptr<test::TempInstallation> m_installation;
    ui::DialogRecorder m_dialogs;
    std::unique_ptr<TDM> m_dm;
    QTemporaryDir m_saida;
    std::unique_ptr<TFrmGerarArquivos> m_form;
    GeradorGravado* m_gerador = nullptr;
};

TEST_F(ChooserTest, SelectAllTicksItsOwnGroupOnlyAndPeopleBefore2023) {
    for (int ano : {2022, 2023}) {
        SCOPED_TRACE(ano);
        m_form.reset();
        m_dm.reset();
        m_installation.reset();
        abre(ano);
        EXPECT_EQ(m_form->CkPessoas->isVisibleTo(m_form.get()), ano < 2023);
        m_form->CkBimTodos->click();
        std::vector<QString> esperadas{s("CkAnexo01Despesa"), s("CkAnexo01Receita"), s("CkAnexo03"),
                                       s("CkAnexo04"),        s("CkAnexo06"),        s("CkAnexo07"),
                                       s("CkAnexo11"),        s("CkAnexo12"),        s("CkAnexo14"),
                                       s("CkAnexo15"),        s("CkAnexo16"),        s("CkAnexo19")};
        if (ano < 2023)
            esperadas.push_back(s("CkPessoas"));
        std::sort(esperadas.begin(), esperadas.end());
        EXPECT_EQ(marcadas(), esperadas);
        m_form->CkBimTodos->click();
        EXPECT_TRUE(marcadas().empty());
    }
}

// The sixth bimester shows the yearly page; its select-all leaves 09 and
// the fleet alone; another bimester then hides it and clears 29 to 36 only.
TEST_F(ChooserTest, TheYearlyPageComesWithTheSixthBimester) {
    abre(2024);
    const int anual = m_form->PcGera->indexOf(m_form->TsAnual);
    EXPECT_FALSE(m_form->PcGera->isTabVisible(anual));
    EXPECT_EQ(m_form->PcGera->currentWidget(), m_form->TsBimestral);
    m_form->bim_ref->setCurrentIndex(5);
    EXPECT_TRUE(m_form->PcGera->isTabVisible(anual));
    m_form->CkAnualTodos->click();
    EXPECT_EQ(marcadas(),
              (std::vector<QString>{s("CkAnexo29"), s("CkAnexo30"), s("CkAnexo31"), s("CkAnexo32"),
                                    s("CkAnexo33"), s("CkAnexo35"), s("CkAnexo36")}));
    m_form->CkAnexo09->setChecked(true);
    m_form->ckFrota->setChecked(true);
    m_form->PcGera->setCurrentWidget(m_form->TsAnual);

    m_form->bim_ref->setCurrentIndex(2);

    EXPECT_FALSE(m_form->PcGera->isTabVisible(anual));
    EXPECT_EQ(m_form->PcGera->currentWidget(), m_form->TsBimestral);
    EXPECT_FALSE(m_form->CkAnualTodos->isChecked());
    EXPECT_EQ(marcadas(), (std::vector<QString>{s("CkAnexo09"), s("ckFrota")}));

    m_form->MarcaCheckBoxes(3, 12, true);
    EXPECT_EQ(marcadas(), (std::vector<QString>{
                              s("CkAnexo03"), s("CkAnexo04"), s("CkAnexo06"), s("CkAnexo07"), s("CkAnexo08"),
                              s("CkAnexo09"), s("CkAnexo10"), s("CkAnexo11"), s("CkAnexo12"), s("ckFrota")}));
    m_form->PcGera->setCurrentWidget(m_form->TsMensal);
    EXPECT_EQ(m_form->GbBimestre->title(), s("Mês"));
    EXPECT_TRUE(m_form->cbMes->isVisibleTo(m_form.get()));
    EXPECT_FALSE(m_form->bim_ref->isVisibleTo(m_form.get()));
}

// Each check stops the run before the generator is given anything.
TEST_F(ChooserTest, EachValidationStopsTheRunBeforeTheGenerator) {
    abre(2024);
    const auto caso = [&](const std::function<void()>& prepara, const char* mensagem) {
        SCOPED_TRACE(mensagem);
        m_dialogs.clear();
        m_form->edtLocal->setText(m_saida.path());
        m_form->edfundo->clear();
        m_form->RbEnt->setChecked(true);
        prepara();
        m_form->gerar->click();
        EXPECT_EQ(m_dialogs.texts(), QStringList{s(mensagem)});
        EXPECT_TRUE(m_gerador->chamadas.empty());
        EXPECT_TRUE(m_gerador->escolhas.empty());
    };
    caso([&] { m_form->rbfundo->setChecked(true); }, "Informe o Fundo!");
    caso(
        [&] {
            m_form->rbfundo->setChecked(true);
            m_form->edfundo->setText(s("99"));
        },
        "Fundo não Cadastrado!");
    caso([&] { m_form->edtLocal->clear(); }, "Caminho onde os Arquivos serão gerados Obrigatório!");
    caso([&] { m_form->edtLocal->setText(m_saida.filePath(s("nao_existe"))); },
         "Caminho para salvar os arquivos inválido. Verifique!");
    EXPECT_TRUE(m_form->edtLocal->text().isEmpty());
}

// The mark-as-sent question only for an original run with annex 14; the
// choices and the period reach the generator.
TEST_F(ChooserTest, TheGeneratorReceivesTheChoicesAndTheAnswer) {
    abre(2024, "3");
    m_form->rbfundo->setChecked(true);
    m_form->edfundo->setText(s("12"));
    m_form->edfundoExit();
    EXPECT_EQ(m_form->lblfundo->text(), s("FMS"));
    m_form->CkAnexo14->setChecked(true);
    m_form->CkAnexo19->setChecked(true);
    m_form->bim_ref->setCurrentIndex(3);
    m_form->cbMes->setCurrentIndex(7);
    m_dialogs.answer(ui::ModalResult::Yes);

    m_form->gerar->click();

    EXPECT_EQ(m_dialogs.texts(),
              QStringList{s("Deseja marcar os registros gerados como \"REMESSA ENVIADA\"?")});
    // Stamping is not undone by the program: Enter must not choose it.
    EXPECT_EQ(m_dialogs.entries().first().defaultButton, ui::DialogButton::No);
    ASSERT_EQ(m_gerador->escolhas.size(), 1u);
    const EscolhasGeracao& e = m_gerador->escolhas.front();
    EXPECT_TRUE(e.marcado(OpcaoArquivo::Anexo14) && e.marcado(OpcaoArquivo::Anexo19) && e.MarcaRemessa &&
                e.Original && e.TipoFundo);
    EXPECT_FALSE(e.marcado(OpcaoArquivo::Anexo03) || e.Regeracao || e.TipoEntidade);
    EXPECT_EQ(e.Fundo, s("12"));
    EXPECT_EQ(e.Entidade, s("0003 - CAMARA"));
    EXPECT_EQ(e.CodTipoEntidade, s("2"));
    EXPECT_EQ(e.Local, m_saida.path());
    EXPECT_EQ(m_gerador->chamadas, (std::vector<std::pair<int, int>>{{3, 7}}));

    // A regeneration, and an original run without annex 14, ask nothing.
    m_dialogs.clear();
    m_form->RBRegeracao->setChecked(true);
    m_form->gerar->click();
    m_form->RBOriginal->setChecked(true);
    m_form->CkAnexo14->setChecked(false);
    m_form->gerar->click();
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
    ASSERT_EQ(m_gerador->escolhas.size(), 3u);
    EXPECT_FALSE(m_gerador->escolhas[1].MarcaRemessa);
    EXPECT_TRUE(m_gerador->escolhas[1].Regeracao);
}

// While the generator runs the controls are locked, a long operation is
// held and the chooser refuses to close; afterwards, after an error and
// after an abort, all comes back and the run is told as stopped.
TEST_F(ChooserTest, ARunLocksAndAlwaysUnlocks) {
    abre(2024);
    bool vistoTravado = false;
    m_gerador->durante = [&](ListaArquivos&) {
        vistoTravado = !m_form->gerar->isEnabled() && !m_form->fechar->isEnabled() &&
                       !m_form->cbEnt->isEnabled() && !m_form->bim_ref->isEnabled() &&
                       forms::OperacaoLongaEmAndamento() && !m_form->close();
    };
    m_form->gerar->click();
    EXPECT_TRUE(vistoTravado);
    EXPECT_TRUE(m_form->gerar->isEnabled());
    EXPECT_FALSE(forms::OperacaoLongaEmAndamento());

    for (bool silencioso : {false, true}) {
        SCOPED_TRACE(silencioso);
        m_dialogs.clear();
        m_gerador->durante = [silencioso](ListaArquivos&) {
            if (silencioso)
                throw OperacaoAbortada();
            throw ErroArquivo(QStringLiteral("Disco cheio"));
        };
        m_form->gerar->click();
        EXPECT_TRUE(m_form->gerar->isEnabled() && m_form->fechar->isEnabled() && m_form->cbEnt->isEnabled());
        EXPECT_FALSE(forms::OperacaoLongaEmAndamento());
        ASSERT_EQ(m_dialogs.texts().size(), silencioso ? 1 : 2);
        EXPECT_TRUE(m_dialogs.texts().last().startsWith(s("A geração dos arquivos foi interrompida!")));
    }
    EXPECT_TRUE(m_form->isVisible());
}

// A run steps the record bar once per record: the bar takes every step, but
// repaints only when what it shows changes (its percentage, its length) and
// every 40 ms, not once per record.
TEST_F(ChooserTest, TheRecordBarTakesEveryStepWithoutARepaintForEach) {
    struct Pinturas : QObject {
        int vezes = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            vezes += e->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } pinturas;
    abre(2024);
    constexpr int kRegistros = 20000;
    qint64 decorrido = 0;
    int valor = 0;
    m_gerador->durante = [&](ListaArquivos&) {
        m_gerador->FProgressoBar1(nullptr, false, false, kRegistros);
        m_form->p1->installEventFilter(&pinturas);
        QElapsedTimer relogio;
        relogio.start();
        for (int i = 0; i < kRegistros; ++i) {
            m_gerador->FProgressoBar1(nullptr, false, true, 0);
            m_gerador->FAtualiza(m_gerador, true);
        }
        decorrido = relogio.elapsed();
        valor = m_form->p1->value();
        m_form->p1->removeEventFilter(&pinturas);
    };
    m_form->gerar->click();
    EXPECT_EQ(valor, kRegistros);
    EXPECT_LE(pinturas.vezes, 101 + m_form->p1->width() + decorrido / 40 + 2) << decorrido << " ms";
    EXPECT_LT(pinturas.vezes, kRegistros / 20);
}

// A message raised by the run on its way opens over the wait form that
// covers the program, even when the user brought the chooser to the front
// meanwhile.
TEST_F(ChooserTest, MessagesOfTheRunOpenAboveTheWaitForm) {
    abre(2024);
    QWidget* aguarde = nullptr;
    bool chooserNaFrente = false;
    m_gerador->durante = [&](ListaArquivos&) {
        aguarde = forms::frmAguardeVista.data();
        m_form->activateWindow();
        QApplication::processEvents();
        chooserNaFrente = QApplication::activeWindow() == m_form.get();
        MostraAviso(s("Foram encontrados alguns pagamentos sem o empenho identificado!"), 1);
        m_gerador->FAtualiza(m_gerador, true); // the run goes on
    };
    m_form->gerar->click();
    ASSERT_NE(aguarde, nullptr);
    EXPECT_TRUE(chooserNaFrente);
    ASSERT_EQ(m_dialogs.entries().size(), 1);
    EXPECT_EQ(m_dialogs.entries().at(0).owner, aguarde);
    EXPECT_EQ(forms::frmAguardeVista, nullptr);
}

// The end of a run as it is: both bars at their end, the wait form gone
// before the closing message, and every file the run wrote in the list with
// its size (bytes under 1 KB), the files written by other ways than a text
// file (the annex 14 pair, the fleet workbook) included; the error logs and
// what the folder held before are not the run's. A run refused by a check, or stopped, leaves the bars empty.
TEST_F(ChooserTest, TheRunsEndShowsTheBarsDoneEveryFileWrittenAndNoWaitForm) {
    abre(2024);
    const auto escreve = [&](const char* nome, qint64 bytes, const QByteArray& linha = "x") {
        QFile f(m_saida.filePath(s(nome)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray conteudo;
        while (conteudo.size() < bytes)
            conteudo += linha;
        f.write(conteudo.left(bytes));
    };
    escreve("antigo.txt", 10);
    m_gerador->Relogio = [] { return QDateTime(QDate(2025, 1, 20), QTime(9, 30)); };
    bool aguardeNoFim = true;
    int barraNoFim = -1;
    m_gerador->durante = [&](ListaArquivos& lista) {
        m_gerador->FProgressoBar2(nullptr, false, false, 5);
        const int linha = lista.adiciona(s("A03_202406.txt"));
        escreve("A03_202406.txt", 300);
        lista.conclui(linha, s("2"), s("20/01/2025"), s("0 Kb"), StatusArquivo::Sucesso);
        m_gerador->FProgressoBar2(nullptr, false, true, 0);
        m_gerador->FProgressoBar1(nullptr, false, false, 0); // busy
        escreve("A15_202406.txt", 3000);
        lista.conclui(lista.adiciona(s("A15_202406.txt")), s("9"), s("20/01/2025"), s("3 Kb"),
                      StatusArquivo::ComErros);
        escreve("123_122024_Anexo14.xml", 90, "<a/>\n");
        escreve("VEICULOS_2024.XLSX", 2000);
        escreve("log_erro_A15_202406.dat", 40);
        MostraAviso(s("Arquivos Gerados com Sucesso!"), 2);
        aguardeNoFim = forms::frmAguardeVista && forms::frmAguardeVista->isVisible();
        barraNoFim = m_form->p2->value();
    };
    m_form->CkAnexo03->setChecked(true);
    m_form->gerar->click();

    // The closing message was raised while the wait form showed, at 1 of 5.
    EXPECT_TRUE(aguardeNoFim);
    EXPECT_EQ(barraNoFim, 1);
    ASSERT_EQ(m_dialogs.texts(), QStringList{s("Arquivos Gerados com Sucesso!")});
    EXPECT_NE(m_dialogs.entries().last().owner, nullptr);
    EXPECT_EQ(forms::frmAguardeVista, nullptr);
    for (QProgressBar* barra : {m_form->p1, m_form->p2}) {
        EXPECT_GT(barra->maximum(), 0) << barra->objectName().toStdString();
        EXPECT_EQ(barra->value(), barra->maximum()) << barra->objectName().toStdString();
    }

    // The list as the view shows it.
    QAbstractItemModel* modelo = m_form->lstArqs->model();
    QStringList linhas;
    for (int i = 0; i < modelo->rowCount(); ++i) {
        QStringList colunas;
        for (int c = 0; c < 4; ++c)
            colunas << modelo->index(i, c).data().toString();
        linhas << colunas.join(u'|');
    }
    EXPECT_EQ(linhas,
              (QStringList{s("A03_202406.txt|2|20/01/2025|300 bytes"), s("A15_202406.txt|9|20/01/2025|3 Kb"),
                           s("123_122024_Anexo14.xml|18|20/01/2025|90 bytes"),
                           s("VEICULOS_2024.XLSX||20/01/2025|2 Kb")}))
        << linhas.join(u'\n').toStdString();

    // Refused by a check before its files, and stopped on the way.
    for (bool parou : {false, true}) {
        SCOPED_TRACE(parou);
        m_dialogs.clear();
        m_gerador->durante = [&](ListaArquivos&) {
            if (!parou) {
                MostraAviso(s("Código Jurisdicionado não cadastrado."), 0);
                return;
            }
            m_gerador->FProgressoBar2(nullptr, false, false, 5);
            m_gerador->FProgressoBar2(nullptr, false, true, 0);
            throw OperacaoAbortada();
        };
        m_form->gerar->click();
        for (QProgressBar* barra : {m_form->p1, m_form->p2})
            EXPECT_EQ(barra->value(), 0) << barra->objectName().toStdString();
    }
}

// The form after a run, as the user sees it: every panel drawn, the pages,
// the list's rows with their status pictures and both bars under way. The
// picture is kept in the build folder for a look by eye.
TEST_F(ChooserTest, AfterARunTheFormLooksLikeARealScreen) {
    abre(2024);
    m_form->resize(1180, 760);
    const std::pair<const char*, StatusArquivo> arquivos[] = {
        {"A01_D_202402.txt", StatusArquivo::Sucesso},       {"A01_R_202402.txt", StatusArquivo::Sucesso},
        {"A03_202402.txt", StatusArquivo::ComErros},        {"A06_202402.txt", StatusArquivo::ProblemaDados},
        {"A07_202402.txt", StatusArquivo::SendoPreenchido},
    };
    m_gerador->durante = [&](ListaArquivos& lista) {
        m_gerador->FProgressoBar2(nullptr, false, false, 8);
        for (const auto& [nome, status] : arquivos) {
            const int linha = lista.adiciona(s(nome));
            m_gerador->FProgressoBar1(nullptr, false, false, 4);
            for (int i = 0; i < 3; ++i)
                m_gerador->FProgressoBar1(nullptr, false, true, 0);
            if (status != StatusArquivo::SendoPreenchido)
                lista.conclui(linha, s("128"), s("20/01/2025"), s("12 Kb"), status);
            m_gerador->FProgressoBar2(nullptr, false, true, 0);
        }
    };
    m_form->CkBimTodos->click();
    // The installation has no chart of accounts, which annex 15 needs.
    m_form->CkAnexo15->setChecked(false);
    m_dialogs.answer(ui::ModalResult::No);
    m_form->gerar->click();

    const QImage tela = m_form->grab().toImage();
    const QString arquivo = QDir::current().filePath(s("chooser_after_run.png"));
    ASSERT_TRUE(tela.save(arquivo)) << arquivo.toStdString();

    // A region is drawn when it holds more than a background colour.
    const auto cores = [&](QWidget* w, QRect area = {}) {
        if (area.isNull())
            area = w->rect();
        const QRect r(w->mapTo(m_form.get(), area.topLeft()), area.size());
        QSet<QRgb> vistas;
        for (int y = r.top(); y <= r.bottom(); y += 2)
            for (int x = r.left(); x <= r.right(); x += 2)
                vistas.insert(tela.pixel(x, y));
        return vistas;
    };
    for (QGroupBox* painel : m_form->findChildren<QGroupBox*>()) {
        if (painel->isVisibleTo(m_form.get())) {
            EXPECT_GT(cores(painel).size(), 8) << painel->title().toStdString();
        }
    }
    EXPECT_GT(cores(m_form->PcGera->tabBar()).size(), 8);
    EXPECT_GT(cores(m_form->TsBimestral).size(), 8);

    // Every row painted, with the picture of its status.
    QAbstractItemModel* modelo = m_form->lstArqs->model();
    ASSERT_EQ(modelo->rowCount(), 5);
    for (int i = 0; i < modelo->rowCount(); ++i) {
        SCOPED_TRACE(i);
        const QRect linha = m_form->lstArqs->visualRect(modelo->index(i, 0));
        ASSERT_TRUE(m_form->lstArqs->viewport()->rect().contains(linha));
        const QSet<QRgb> naLinha = cores(m_form->lstArqs->viewport(), linha);
        EXPECT_GT(naLinha.size(), 4);
        const QRgb status = ImagemStatus(arquivos[i].second).toImage().pixel(7, 7);
        EXPECT_TRUE(naLinha.contains(status)) << std::hex << status;
    }
    for (QProgressBar* barra : {m_form->p1, m_form->p2}) {
        EXPECT_GT(barra->value(), 0);
        EXPECT_GT(cores(barra).size(), 4);
    }
}

// A listed file opens in the editor as one argument; a row being written,
// or an editor not set, does not.
TEST_F(ChooserTest, ADoubleClickOpensTheFileInTheEditor) {
    abre(2024);
    const QString nome = s("A03 \"x\" 202402.txt");
    {
        QFile f(m_saida.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const int linha = m_form->lista().adiciona(nome);
    const QModelIndex indice = m_form->lstArqs->model()->index(linha, 0);
    const QString registro = m_saida.filePath(s("argumentos.txt"));
    const QString editor = m_saida.filePath(s("editor.sh"));
    {
        QFile f(editor);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(("#!/bin/sh\nprintf '%s|' \"$@\" > '" + registro + "'\n").toUtf8());
    }
    QFile::setPermissions(editor, QFile::permissions(editor) | QFileDevice::ExeOwner);

    m_form->lstArqsDblClick(indice); // still being written
    EXPECT_TRUE(m_dialogs.texts().isEmpty());

    m_form->lista().conclui(linha, s("2"), s("15/03/2024"), s("1 Kb"), StatusArquivo::Sucesso);
    m_form->edtLocal->setText(m_saida.path() + s("/"));
    m_form->lstArqsDblClick(indice);
    EXPECT_EQ(m_dialogs.texts(),
              QStringList{
                  s("Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: Para Defini-lo clique "
                    "no menu lateral \"Parâmetros\" e escolha a opção \r\"Caminho editor de Texto\".")});

    test::writeWindows1252(ArquivoParametrosModulo(), s("[PCEQJ]\r\nBLOCO_NOTAS=") + editor + s("\r\n"));
    m_form->lstArqsDblClick(indice);
    for (int i = 0; i < 100 && !QFile::exists(registro); ++i)
        QThread::msleep(20);
    QThread::msleep(50);
    EXPECT_EQ(QString::fromUtf8(test::readBytes(registro)), m_saida.path() + u'/' + nome + u'|');
}

// The client's entity is chosen by its number: with entities 1, 3 and 7 the
// seventh is entity 7, not the item at position 7.
TEST_F(ChooserTest, TheClientsEntityIsPreselectedByItsNumber) {
    for (const auto& [cliente, texto] : {std::pair{"1", "0001 - PREFEITURA"}, std::pair{"3", "0003 - CAMARA"},
                                         std::pair{"7", "0007 - SAAE"}}) {
        SCOPED_TRACE(cliente);
        m_form.reset();
        m_dm.reset();
        m_installation.reset();
        abre(2024, cliente);
        EXPECT_EQ(m_form->cbEnt->currentText(), s(texto));
        EXPECT_EQ(m_form->cbEnt->count(), 4);
        EXPECT_EQ(m_form->cbEnt->itemText(0), s("0000 - CONSOLIDADO"));
    }
}

// The folder button takes the chosen folder with its "/" and stores the
// field whether the dialog was answered or cancelled, keeping the rest of
// the shared file.
TEST_F(ChooserTest, TheFolderIsStoredInTheSharedSettingsFile) {
    abre(2024);
    const QString ini = ArquivoParametrosModulo();
    test::writeWindows1252(ini,
                           s("[PCEQJ]\r\nBLOCO_NOTAS=/usr/bin/edição\r\n[OXBQJ]\r\nCAMINHOTXT=/velho\r\n"));

    m_dialogs.answerFolder(s("/tmp/saída"));
    m_form->pespClick();
    EXPECT_EQ(m_form->edtLocal->text(), s("/tmp/saída/"));
    EXPECT_EQ(m_dialogs.texts(), QStringList{s("Selecione a Pasta onde os Arquivos Serão Gerados")});
    os::IniFile lido(ini);
    EXPECT_EQ(lido.value(s("OXBQJ"), s("CAMINHOTXT")), s("/tmp/saída/"));
    EXPECT_EQ(lido.value(s("PCEQJ"), s("BLOCO_NOTAS")), s("/usr/bin/edição"));

    m_dialogs.answerFolder(std::nullopt);
    m_form->edtLocal->setText(s("/outra"));
    m_form->pespClick();
    EXPECT_EQ(m_form->edtLocal->text(), s("/outra"));
    EXPECT_EQ(os::IniFile(ini).value(s("OXBQJ"), s("CAMINHOTXT")), s("/outra"));
    EXPECT_TRUE(test::readBytes(ini).contains("edi\xe7\xe3o"));
}

TEST(ChooserGeneratorTest, TheExerciseChoosesTheGenerator) {
    EXPECT_NE(dynamic_cast<TDmGerarArquivos*>(TFrmGerarArquivos::GeradorDoExercicio(2023).get()), nullptr);
    EXPECT_NE(dynamic_cast<TDmGerarArquivos2024*>(TFrmGerarArquivos::GeradorDoExercicio(2024).get()),
              nullptr);
}

} // namespace
} // namespace zuvera::texto
