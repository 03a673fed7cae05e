/*
 * Drives the chooser frame through a small subclass whose run is a function supplied by each test.
 * A click on gerar hands that function to executa, and the frame's calls to ParaBarras and
 * ConcluiExecucao are recorded for the test to compare. Messages end in a DialogRecorder, and
 * Testemunha can stand in front of it to note the state of the form as each one opens. The
 * function has to be set before the click.
 */
#include "data/erros.h"
#include "data/funcoes.h"
#include "forms/aguarde_vista.h"
#include "forms/escolha_geracao.h"
#include "forms/operacao_longa.h"
#include "platform/ui/dialog_recorder.h"

#include <functional>
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <stdexcept>

// The frame a chooser stands on, with the smallest chooser of one box.
namespace zuvera::forms {
namespace {

const char* const kInterrompida = "A geração parou!";

// The smallest concrete chooser: it fills in the frame's settings, lays out one box between the
// folder line and the bars, and records what the frame tells it. Only mensagemFinalAoFim varies
// between tests.
class EscolhaDeTeste final : public TFrmEscolhaGeracao {
public:
    explicit EscolhaDeTeste(bool mensagemFinalAoFim = false)
        : TFrmEscolhaGeracao(nullptr, {.objeto = "FrmTeste",
                                       .tituloJanela = "Teste",
                                       .titulo = "  Teste",
                                       .estiloTitulo = "",
                                       .botaoGerar = "&Gerar",
                                       .chaveCaminho = "CAMINHOTESTE",
                                       .interrompida = kInterrompida,
                                       .cursorEspera = false,
                                       .mensagemFinalAoFim = mensagemFinalAoFim}) {
        caixa = new QCheckBox(QStringLiteral("Arquivo"));
        auto* conteudo = new QVBoxLayout;
        conteudo->addLayout(linhaPasta());
        conteudo->addWidget(caixa);
        conteudo->addLayout(barras());
        montaRaiz(conteudo);
    }

    void FormShow() override {}
    void gerarClick() override { executa(geracao); }
    // One entry per call, so the size of fins tells how many times the bars were stopped, and its
    // values tell how each run ended.
    void ParaBarras(bool terminou) override { fins.push_back(terminou); }
    // Only the calls are counted; the flag passed in is dropped.
    void ConcluiExecucao(bool) override { ++concluidas; }
    using TFrmEscolhaGeracao::execucaoSegue;

    QCheckBox* caixa;
    int concluidas = 0;
    std::function<void()> geracao;
    std::vector<bool> fins; // what each run told ParaBarras

protected:
    // The list type is spelled out because the pointers differ in type and would not deduce to
    // one. The test of the endings checks these same three widgets, so a control added here needs
    // adding there.
    void travaControles(bool travado) override {
        for (QWidget* w : std::initializer_list<QWidget*>{caixa, gerar, fechar})
            w->setEnabled(!travado);
    }
};

TEST(EscolhaGeracao, NamesItsPartsAsTheChoosersDo) {
    EscolhaDeTeste form;
    EXPECT_EQ(form.objectName(), QStringLiteral("FrmTeste"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Teste"));
    for (const char* nome : {"edtLocal", "pesp", "lblArquivo", "p1", "p2", "gerar", "fechar", "pnlTitulo"})
        EXPECT_NE(form.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
    EXPECT_EQ(form.lblArquivo->text(), QStringLiteral("Arquivo Atual"));
    EXPECT_EQ(form.p1->maximum(), 1);
    EXPECT_EQ(form.p2->value(), 0);
}

// Every way a run ends: the run's own messages, then the frame's closing
// message unless the run got to its end; the bars told how it ended; the
// controls and the main window given back.
TEST(EscolhaGeracao, EveryEndingOfARunIsToldAndGivesTheChooserBack) {
    // The messages are listed in the order they must open. An abort brings no text of its own and
    // leaves one message, the frame's; an error leaves two, its own text and then the frame's.
    const struct {
        const char* nome;
        std::function<void()> geracao;
        QStringList mensagens;
        bool terminou;
    } casos[] = {
        {"terminou",
         [] { MostraAviso(QStringLiteral("Arquivos Gerados com Sucesso!"), 0); },
         {QStringLiteral("Arquivos Gerados com Sucesso!")},
         true},
        {"abortada", [] { throw OperacaoAbortada(); }, {QString::fromUtf8(kInterrompida)}, false},
        {"erro",
         [] { throw std::runtime_error("Disco cheio"); },
         {QStringLiteral("Disco cheio"), QString::fromUtf8(kInterrompida)},
         false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        ui::DialogRecorder dialogos;
        EscolhaDeTeste form;
        form.show();
        // Each flag starts at the value the test rejects, so a click that never reaches the run
        // fails the checks below.
        bool fechou = true, travado = false, emAndamento = false;
        form.geracao = [&] {
            // Closing is tried from inside the run, where the frame must refuse it; the same call
            // after the run has to succeed.
            fechou = form.close();
            travado = !form.caixa->isEnabled() && !form.gerar->isEnabled() && !form.fechar->isEnabled();
            emAndamento = OperacaoLongaEmAndamento();
            caso.geracao();
        };
        QTest::mouseClick(form.gerar, Qt::LeftButton);

        EXPECT_FALSE(fechou);
        EXPECT_TRUE(travado);
        EXPECT_TRUE(emAndamento);
        // Stops here on a wrong count, since the loop below reads the recorded texts by position.
        ASSERT_EQ(dialogos.texts().size(), caso.mensagens.size())
            << dialogos.texts().join(u'|').toStdString();
        for (int i = 0; i < caso.mensagens.size(); ++i)
            EXPECT_TRUE(dialogos.texts().at(i).contains(caso.mensagens.at(i)))
                << dialogos.texts().at(i).toStdString();
        // The braces build a list of one element, so this checks both the value and that the bars
        // were told exactly once.
        EXPECT_EQ(form.fins, std::vector<bool>{caso.terminou});
        EXPECT_TRUE(form.caixa->isEnabled() && form.gerar->isEnabled() && form.fechar->isEnabled());
        EXPECT_FALSE(form.executando());
        EXPECT_FALSE(OperacaoLongaEmAndamento());
        EXPECT_TRUE(form.close());
    }
}

// What the user sees when each message opens: whether the wait form is
// still up and how many runs had stopped their bars.
class Testemunha final : public ui::DialogService {
public:
    // Keeps references only, so the service and the form must outlive it.
    Testemunha(ui::DialogService& servico, const EscolhaDeTeste& form)
        : m_servico(servico)
        , m_form(form) {}

    // The state at the moment a message opens, copied because the form goes on changing
    // afterwards.
    struct Vista {
        QString texto;
        bool aguardeVisivel;
        size_t barrasParadas;
        int concluidas;
    };
    std::vector<Vista> vistas;

    void show(const ui::DialogMessage& m) override {
        // The note is taken before the message is passed on. frmAguardeVista is null outside an
        // AguardeVista scope, hence the test before isVisible.
        vistas.push_back(
            {m.text, frmAguardeVista && frmAguardeVista->isVisible(), m_form.fins.size(), m_form.concluidas});
        m_servico.show(m);
    }
    ui::ModalResult ask(const ui::DialogMessage& m) override {
        vistas.push_back(
            {m.text, frmAguardeVista && frmAguardeVista->isVisible(), m_form.fins.size(), m_form.concluidas});
        return m_servico.ask(m);
    }
    // Folder and file questions are passed on without a note, so vistas holds messages and
    // questions only.
    std::optional<QString> askFolder(const ui::FolderQuestion& q) override { return m_servico.askFolder(q); }
    std::optional<QString> askSaveFile(const ui::SaveFileQuestion& q) override {
        return m_servico.askSaveFile(q);
    }
    std::optional<QString> askOpenFile(const ui::OpenFileQuestion& q) override {
        return m_servico.askOpenFile(q);
    }

private:
    ui::DialogService& m_servico;
    const EscolhaDeTeste& m_form;
};

// The run's last message opens once the run is over: the bars stopped, the
// list completed and the wait form gone. A message the run raised on the way
// opens at once (before the next question, or as soon as the run goes on),
// in its order.
TEST(EscolhaGeracao, TheRunsLastMessageOpensAfterTheBarsStopAndTheWaitFormGoes) {
    ui::DialogRecorder dialogos;
    EscolhaDeTeste form(true);
    Testemunha testemunha(dialogos, form);
    // Declared last of the four, so it is destroyed first, while the witness, the form and the
    // recorder it relies on still exist.
    ui::ScopedDialogService escopo(testemunha);
    form.show();
    bool vistaNoMeio = false;
    form.geracao = [&] {
        // Local to the run, so the wait form goes when the function returns or throws.
        AguardeVista aguarde(QStringLiteral("Gerando arquivos.. "));
        MostraAviso(QStringLiteral("Sem dados para exportar"), 0);
        // The first message is let out here, which the count of 1 on the next line proves.
        form.execucaoSegue(); // the run goes on
        vistaNoMeio = dialogos.texts().size() == 1;
        MostraAviso(QStringLiteral("Código não definido"), 0);
        // The answer is loaded before the question, which opens during the run and needs it at
        // once.
        dialogos.answer(ui::ModalResult::Yes);
        Pergunta(QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?"), ui::DialogType::Confirmation,
                 ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::No);
        MostraAviso(QStringLiteral("Arquivos Gerados com Sucesso!"), 2);
    };
    QTest::mouseClick(form.gerar, Qt::LeftButton);

    EXPECT_TRUE(vistaNoMeio);
    EXPECT_EQ(dialogos.texts(),
              (QStringList{QStringLiteral("Sem dados para exportar"), QStringLiteral("Código não definido"),
                           QStringLiteral("Deseja gerar o arquivo no período SEMESTRAL?"),
                           QStringLiteral("Arquivos Gerados com Sucesso!")}));
    // Three views from the middle of the run, with the wait form up and 0 bars stopped, then the
    // last one, with the form gone and 1 stopped.
    ASSERT_EQ(testemunha.vistas.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(testemunha.vistas[i].aguardeVisivel) << i;
        EXPECT_EQ(testemunha.vistas[i].barrasParadas, 0u) << i;
    }
    EXPECT_FALSE(testemunha.vistas[3].aguardeVisivel);
    EXPECT_EQ(testemunha.vistas[3].barrasParadas, 1u);
    EXPECT_EQ(testemunha.vistas[3].concluidas, 1);
    EXPECT_EQ(frmAguardeVista, nullptr);
    EXPECT_NE(dialogos.entries().last().owner, nullptr);

    // A run that fails: its last message, the error, then the frame's own.
    testemunha.vistas.clear();
    // Messages and views start again from zero, but fins and concluidas still hold the first run,
    // so the checks below leave them alone.
    dialogos.clear();
    form.geracao = [] {
        AguardeVista aguarde(QStringLiteral("Gerando arquivos.. "));
        // Nothing follows this message to let it out during the run. The throw takes the wait form
        // down first, and then three texts open: this one, the error and kInterrompida.
        MostraAviso(QStringLiteral("Código não definido"), 0);
        throw std::runtime_error("Disco cheio");
    };
    QTest::mouseClick(form.gerar, Qt::LeftButton);
    ASSERT_EQ(dialogos.texts().size(), 3) << dialogos.texts().join(u'|').toStdString();
    EXPECT_EQ(dialogos.texts().at(0), QStringLiteral("Código não definido"));
    EXPECT_TRUE(dialogos.texts().at(1).contains(QStringLiteral("Disco cheio")));
    EXPECT_EQ(dialogos.texts().at(2), QString::fromUtf8(kInterrompida));
    // Unlike the first run, even the earliest message must find the wait form gone.
    for (const Testemunha::Vista& v : testemunha.vistas)
        EXPECT_FALSE(v.aguardeVisivel) << v.texto.toStdString();
}

} // namespace
} // namespace zuvera::forms
