/*
 * Frames the choosers that generate files: it builds the title, folder line, bars and buttons,
 * keeps the folder in a settings file and runs the generation under guards. A derived chooser
 * takes its parts from linhaPasta, barras and painel and hands its layout to montaRaiz, whose run
 * button calls gerarClick. During executa, m_executando blocks closeEvent and m_retida, when set,
 * lets execucaoSegue release a held message. linhaPasta must run before FormShow, pespClick or
 * gravaCaminho, since each of them uses edtLocal.
 */
#include "forms/escolha_geracao.h"

#include "data/app_exception.h"
#include "data/caminhos.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "forms/aguarde_vista.h"
#include "forms/operacao_longa.h"
#include "platform/os/ini_file.h"
#include "platform/os/ini_writer.h"
#include "platform/ui/dialog_service.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuvera::forms {

namespace {

const QString kSecaoCaminho = QStringLiteral("OXBQJ");

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

} // namespace

// Holds the message a run shows last until the run's end, so that it opens
// over the chooser with its bars stopped and no wait form left. A message
// is only held until the next dialog or until the run goes on; questions and
// pickers are never held, and their order is kept.
class TFrmEscolhaGeracao::MensagemRetida final : public ui::DialogService {
public:
    MensagemRetida()
        : m_servico(ui::dialogService())
        , m_escopo(*this) {}
    ~MensagemRetida() override {
        try {
            libera();
        } catch (...) {
            // Shown during the unwinding of a failed run: the run's own
            // ending says what happened.
        }
    }

    void libera() {
        if (!m_retida)
            return;
        // The slot is emptied before the box opens, so a call to libera made while it is open
        // finds nothing and the message is not shown twice.
        const ui::DialogMessage mensagem = *m_retida;
        m_retida.reset();
        m_servico.show(mensagem);
    }

    // Returns before the user has seen the message. With A held and B arriving, A opens now and B
    // takes its place, so at most one waits at a time.
    void show(const ui::DialogMessage& message) override {
        libera();
        m_retida = message;
    }
    ui::ModalResult ask(const ui::DialogMessage& message) override {
        libera();
        return m_servico.ask(message);
    }
    std::optional<QString> askFolder(const ui::FolderQuestion& question) override {
        libera();
        return m_servico.askFolder(question);
    }
    std::optional<QString> askSaveFile(const ui::SaveFileQuestion& question) override {
        libera();
        return m_servico.askSaveFile(question);
    }
    std::optional<QString> askText(const ui::TextQuestion& question) override {
        libera();
        return m_servico.askText(question);
    }
    std::optional<QString> askOpenFile(const ui::OpenFileQuestion& question) override {
        libera();
        return m_servico.askOpenFile(question);
    }

private:
    // The order of these members matters: m_servico takes the service in force before m_escopo is
    // built on this object. Reversed, forwarded messages could come back here.
    ui::DialogService& m_servico;
    std::optional<ui::DialogMessage> m_retida;
    ui::ScopedDialogService m_escopo;
};

// Creates no controls: their pointers stay null until the chooser lays them out. The struct is
// copied but not the texts it points to, which are read as late as the end of a run and so must
// outlive the form, as string literals do.
TFrmEscolhaGeracao::TFrmEscolhaGeracao(QWidget* parent, const Moldura& moldura)
    : QWidget(parent)
    , m_moldura(moldura) {
    setObjectName(QString::fromLatin1(moldura.objeto));
    setWindowTitle(s(moldura.tituloJanela));
}

TFrmEscolhaGeracao::~TFrmEscolhaGeracao() = default;

QLayout* TFrmEscolhaGeracao::linhaPasta() {
    edtLocal = new QLineEdit;
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    pesp = new QToolButton;
    pesp->setObjectName(QStringLiteral("pesp"));
    pesp->setText(QStringLiteral("..."));
    pesp->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    auto* local = new QHBoxLayout;
    local->addWidget(edtLocal, 1);
    local->addWidget(pesp);
    connect(pesp, &QToolButton::clicked, this, [this] { pespClick(); });
    return local;
}

QLayout* TFrmEscolhaGeracao::barras() {
    lblArquivo = new QLabel(s("Arquivo Atual"));
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    p1 = new QProgressBar;
    p1->setObjectName(QStringLiteral("p1"));
    p2 = new QProgressBar;
    p2->setObjectName(QStringLiteral("p2"));
    for (QProgressBar* barra : {p1, p2}) {
        // An empty bar at rest; a range of 0 to 0 would show Qt's busy indicator instead.
        barra->setRange(0, 1);
        barra->setValue(0);
    }
    auto* layout = new QVBoxLayout;
    layout->addWidget(lblArquivo);
    layout->addWidget(p1);
    layout->addWidget(
        new QLabel(s("Progresso Geral de Criação dos Arquivos de Envio ao Tribunal de Contas")));
    layout->addWidget(p2);
    return layout;
}

QGroupBox* TFrmEscolhaGeracao::painel(const QString& titulo, QLayout* conteudo) {
    auto* g = new QGroupBox(titulo);
    g->setLayout(conteudo);
    return g;
}

void TFrmEscolhaGeracao::montaRaiz(QLayout* conteudo) {
    auto* titulo = new QLabel(s(m_moldura.titulo));
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    titulo->setStyleSheet(s(m_moldura.estiloTitulo));

    gerar = new QPushButton(s(m_moldura.botaoGerar));
    gerar->setObjectName(QStringLiteral("gerar"));
    gerar->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    fechar = new QPushButton(s("Fecha&r"));
    fechar->setObjectName(QStringLiteral("fechar"));
    fechar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(gerar);
    botoes->addWidget(fechar);

    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 8);
    raiz->addWidget(titulo);
    auto* corpo = new QVBoxLayout;
    corpo->setContentsMargins(8, 0, 8, 0);
    corpo->addLayout(conteudo, 1);
    corpo->addLayout(botoes);
    raiz->addLayout(corpo, 1);

    connect(gerar, &QPushButton::clicked, this, [this] { gerarClick(); });
    connect(fechar, &QPushButton::clicked, this, [this] { close(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Esc goes through the button's click, which does nothing while the button is disabled, so
    // both obey the same lock.
    connect(escape, &QShortcut::activated, fechar, &QPushButton::click);
}

void TFrmEscolhaGeracao::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // FormShow runs at the first showing alone; otherwise showing the form again would overwrite a
    // folder typed since. The constructor is too early for it: the controls do not exist yet and a
    // chooser's override would not be reached.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFrmEscolhaGeracao::closeEvent(QCloseEvent* event) {
    // A run uses the form's controls and generator to its end.
    if (m_executando) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TFrmEscolhaGeracao::FormShow() {
    edtLocal->setText(os::IniFile(ArquivoParametrosModulo())
                          .value(kSecaoCaminho, QString::fromLatin1(m_moldura.chaveCaminho)));
}

void TFrmEscolhaGeracao::gravaCaminho() const {
    os::IniWriter ini(ArquivoParametrosModulo());
    ini.setValue(kSecaoCaminho, QString::fromLatin1(m_moldura.chaveCaminho), edtLocal->text());
    if (!ini.save())
        MostraAviso(QStringLiteral("Não foi possível gravar o arquivo ") + ArquivoParametrosModulo(), 1);
}

void TFrmEscolhaGeracao::pespClick() {
    const std::optional<QString> pasta = ui::dialogService().askFolder(
        {QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"), edtLocal->text()});
    // With no folder picked the edit keeps its text, and gravaCaminho below still saves it. A
    // picked folder ends in a slash: /dados/envio becomes /dados/envio/, while /dados/envio/ stays
    // as it is.
    if (pasta)
        edtLocal->setText(pasta->endsWith(u'/') ? *pasta : *pasta + u'/');
    gravaCaminho();
}

void TFrmEscolhaGeracao::executa(const std::function<void()>& geracao) {
    // Held to the last file; unlocks the controls in every case.
    struct Execucao {
        TFrmEscolhaGeracao& form;
        // Both guards are built before the constructor body and destroyed after the destructor
        // body, so the run already counts as long when the controls lock and still does while they
        // unlock.
        OperacaoLonga operacao;
        FinalizacaoSuspensa finalizacao;
        explicit Execucao(TFrmEscolhaGeracao& f)
            : form(f) {
            form.m_executando = true;
            form.travaControles(true);
            if (form.m_moldura.cursorEspera)
                QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        ~Execucao() {
            if (form.m_moldura.cursorEspera)
                QApplication::restoreOverrideCursor();
            form.travaControles(false);
            form.m_executando = false;
        }
    };
    bool terminou = false;
    std::optional<MensagemRetida> retida;
    if (m_moldura.mensagemFinalAoFim)
        retida.emplace();
    m_retida = retida ? &*retida : nullptr;
    try {
        // Destroyed on leaving the try block, before a handler runs: by the time AppException
        // reports the error, the controls are unlocked and any wait cursor is gone.
        Execucao execucao(*this);
        geracao();
        terminou = true;
    } catch (const OperacaoAbortada&) {
        // Its message was shown where the run stopped.
    } catch (const std::exception& e) {
        AppException(e);
    }
    // The holder is a local of this call, so the pointer to it is dropped; from here execucaoSegue
    // does nothing.
    m_retida = nullptr;
    // A wait form the run left open would stand over its closing message.
    if (frmAguardeVista) {
        frmAguardeVista->close();
        delete frmAguardeVista;
    }
    ParaBarras(terminou);
    ConcluiExecucao(terminou);
    if (retida) {
        // Released by hand, since the destructor would swallow what show throws. The holder ends
        // before the warning below, so a stopped run shows its held message first and the frame's
        // closing message after it.
        retida->libera();
        retida.reset();
    }
    if (!terminou)
        MostraAviso(s(m_moldura.interrompida), 1);
}

void TFrmEscolhaGeracao::execucaoSegue() {
    if (m_retida)
        m_retida->libera();
}

} // namespace zuvera::forms
