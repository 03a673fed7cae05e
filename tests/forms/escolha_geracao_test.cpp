#include "data/erros.h"
#include "data/funcoes.h"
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

class EscolhaDeTeste final : public TFrmEscolhaGeracao {
public:
    EscolhaDeTeste()
        : TFrmEscolhaGeracao(nullptr, {.objeto = "FrmTeste",
                                       .tituloJanela = "Teste",
                                       .titulo = "  Teste",
                                       .estiloTitulo = "",
                                       .botaoGerar = "&Gerar",
                                       .chaveCaminho = "CAMINHOTESTE",
                                       .interrompida = kInterrompida,
                                       .cursorEspera = false}) {
        caixa = new QCheckBox(QStringLiteral("Arquivo"));
        auto* conteudo = new QVBoxLayout;
        conteudo->addLayout(linhaPasta());
        conteudo->addWidget(caixa);
        conteudo->addLayout(barras());
        montaRaiz(conteudo);
    }

    void FormShow() override {}
    void gerarClick() override { executa(geracao); }
    void ParaBarras(bool terminou) override { fins.push_back(terminou); }

    QCheckBox* caixa;
    std::function<void()> geracao;
    std::vector<bool> fins; // what each run told ParaBarras

protected:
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
        bool fechou = true, travado = false, emAndamento = false;
        form.geracao = [&] {
            fechou = form.close();
            travado = !form.caixa->isEnabled() && !form.gerar->isEnabled() && !form.fechar->isEnabled();
            emAndamento = OperacaoLongaEmAndamento();
            caso.geracao();
        };
        QTest::mouseClick(form.gerar, Qt::LeftButton);

        EXPECT_FALSE(fechou);
        EXPECT_TRUE(travado);
        EXPECT_TRUE(emAndamento);
        ASSERT_EQ(dialogos.texts().size(), caso.mensagens.size())
            << dialogos.texts().join(u'|').toStdString();
        for (int i = 0; i < caso.mensagens.size(); ++i)
            EXPECT_TRUE(dialogos.texts().at(i).contains(caso.mensagens.at(i)))
                << dialogos.texts().at(i).toStdString();
        EXPECT_EQ(form.fins, std::vector<bool>{caso.terminou});
        EXPECT_TRUE(form.caixa->isEnabled() && form.gerar->isEnabled() && form.fechar->isEnabled());
        EXPECT_FALSE(form.executando());
        EXPECT_FALSE(OperacaoLongaEmAndamento());
        EXPECT_TRUE(form.close());
    }
}

} // namespace
} // namespace zuvera::forms
