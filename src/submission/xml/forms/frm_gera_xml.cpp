#include "submission/xml/forms/frm_gera_xml.h"

#include "data/app_exception.h"
#include "data/cad_cli.h"
#include "data/caminhos.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "forms/form_registry.h"
#include "forms/navegacao_teclas.h"
#include "forms/operacao_longa.h"
#include "platform/os/ini_file.h"
#include "platform/os/ini_writer.h"
#include "platform/ui/dialog_owner.h"
#include "platform/ui/dialog_service.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zuvera::xml {

namespace {

const QString kSecaoCaminho = QStringLiteral("OXBQJ");
const QString kChaveCaminho = QStringLiteral("CAMINHOXML");

// The checklist row's state: -1 none, 0 visited.
constexpr int kEstadoRole = Qt::UserRole + 1;

const char* const kItensChecklist[] = {
    "   Módulo Diário Razão >> 12 - Balanço Orçamentário",
    "   Módulo Diário Razão >> 13 - Balanço Financeiro",
    "   Módulo Diário Razão >> 14 - Balanço Patrimonial",
    "   Módulo Diário Razão >> 14 C - Demonstrativo do Superávit/Déficit Financeiro Apurado no Balanço "
    "Patrimonial",
    "   Módulo Diário Razão >> 15 - Demonstrativo das Variações Patrimoniais",
    "   Módulo Diário Razão >> 17 - Demonstrativo da Dívida Flutuante",
    "   Módulo Diário Razão >> 18 - Demonstrativo dos Fluxos de Caixas",
    "   ANEXO 19 - Demonstração das Mutações do Patrimônio Líquido",
    "   DA101 >> RREO >> ANEXO 08 - Receitas e Despesas com Manutenção e Desenvolvimento do Ensino.",
    "   OXB QJ >> RESOL. 073/2018 >> QUADRO 08 - Recolhimento das Contribuições Previdenciarias ao Regime "
    "Próprio de Previdência Social (RPPS)",
    "   OXB QJ >> RESOL. 073/2018 >> QUADRO 09 - Recolhimento das Contribuições Previdenciarias ao Regime "
    "Próprio de Previdência Social (RGPS)",
    "   OXB QJ >> RESOL. 073/2018 >> QUADRO 11 - Notas Explicativas",
};

QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

QGroupBox* painel(const QString& titulo, QLayout* conteudo) {
    auto* g = new QGroupBox(titulo);
    g->setLayout(conteudo);
    return g;
}

// The checklist's pictures: a sheet, and the sheet with a tick once visited.
QIcon imagemItem(bool visitado) {
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x55, 0x5f, 0x6d));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    if (visitado) {
        p.setPen(QPen(QColor(0x2e, 0x9d, 0x44), 2.2));
        p.drawPolyline(QPolygonF{QPointF(4, 8), QPointF(7, 12), QPointF(13, 3)});
    }
    return QIcon(imagem);
}

} // namespace

TFrmGeraXML::TFrmGeraXML(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("FrmGeraXML"));
    setWindowTitle(QStringLiteral("Gerador de Arquivos XML"));
    montaTela();

    // FormCreate: the driver of the exercise, over the form's controls.
    const int exercicio = DM && DM->CadCli ? ExercicioNumerico(DM->CadCli->Exercicio()) : 0;
    if (DM) {
        m_driver = DriverDoExercicio(*DM, exercicio);
        m_driver->Tela = this;
        m_driver->AbreFormModal = [this](const QString& nome) {
            const forms::FabricaForm fabrica = forms::FabricaDoForm(nome);
            if (!fabrica)
                return false;
            std::unique_ptr<QWidget> form(fabrica());
            auto* dialogo = qobject_cast<QDialog*>(form.get());
            if (!dialogo)
                return false;
            // Freed here, whatever the form says of itself.
            dialogo->setAttribute(Qt::WA_DeleteOnClose, false);
            QWidget* dono = ui::dialogOwner();
            dialogo->setParent(dono ? dono : window(), dialogo->windowFlags());
            dialogo->exec();
            return true;
        };
        m_driver->ImprimeQuadro06 = ImpressaoQuadro06();
    }

    // A document the program cannot write is not offered.
    const std::pair<QCheckBox*, DocumentoEnvio> documentos[] = {
        {CkPPA, DocumentoEnvio::PPA},
        {CkLDO, DocumentoEnvio::LDO},
        {CkLOA, DocumentoEnvio::LOA},
        {CkAnuais, DocumentoEnvio::ContasAnuais},
        {CkCreditoSuplementar, DocumentoEnvio::CreditoSuplementar},
        {CkCreditoEspecial, DocumentoEnvio::CreditoEspecial},
        {CkCreditoExtra, DocumentoEnvio::CreditoExtraordinario},
    };
    for (const auto& [caixa, documento] : documentos) {
        if (!GeradorXMLDoExercicio(documento, exercicio)) {
            m_naoOferecidas.insert(caixa);
            caixa->setEnabled(false);
            caixa->setToolTip(QStringLiteral("Este arquivo não é gerado por esta versão do módulo."));
        }
    }
}

TFrmGeraXML::~TFrmGeraXML() = default;

void TFrmGeraXML::montaTela() {
    auto* titulo = new QLabel(s("  Gerador de Arquivos XML"));
    titulo->setObjectName(QStringLiteral("pnlTitulo"));
    titulo->setStyleSheet(QStringLiteral(
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1d3557, stop:1 #3d6a9e); "
        "color: white; font-weight: bold; font-size: 13pt; padding: 6px; }"));

    edtLocal = new QLineEdit;
    edtLocal->setObjectName(QStringLiteral("edtLocal"));
    pesp = new QToolButton;
    pesp->setObjectName(QStringLiteral("pesp"));
    pesp->setText(QStringLiteral("..."));
    pesp->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    auto* local = new QHBoxLayout;
    local->addWidget(edtLocal, 1);
    local->addWidget(pesp);

    const auto caixa = [](const char* nome, const char* texto) {
        auto* c = new QCheckBox(s(texto));
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    CkPPA = caixa("CkPPA", "PPA");
    CkLDO = caixa("CkLDO", "LDO");
    CkLOA = caixa("CkLOA", "LOA");
    CkAnuais = caixa("CkAnuais", "Contas Anuais");
    CkCreditoSuplementar = caixa("CkCreditoSuplementar", "Crédito Suplementar");
    CkCreditoEspecial = caixa("CkCreditoEspecial", "Crédito Especial");
    CkCreditoExtra = caixa("CkCreditoExtra", "Crédito Extraordinários");
    auto* caixas = new QHBoxLayout;
    for (QCheckBox* c :
         {CkPPA, CkLOA, CkLDO, CkAnuais, CkCreditoSuplementar, CkCreditoEspecial, CkCreditoExtra})
        caixas->addWidget(c);
    caixas->addStretch();

    bim_ref = new QComboBox;
    bim_ref->setObjectName(QStringLiteral("bim_ref"));
    bim_ref->setEditable(false);
    bim_ref->addItems({s("Janeiro"), s("Fevereiro"), s("Março"), s("Abril"), s("Maio"), s("Junho"),
                       s("Julho"), s("Agosto"), s("Setembro"), s("Outubro"), s("Novembro"), s("Dezembro")});
    bim_ref->setCurrentIndex(-1);
    auto* mes = new QHBoxLayout;
    mes->addWidget(bim_ref);
    QGroupBox* painelMes = painel(s("Mês p/ Arq. Crédito"), mes);
    caixas->addWidget(painelMes);

    auto* selecao = new QVBoxLayout;
    selecao->addWidget(new QLabel(s("Pasta onde os arquivos serão salvos")));
    selecao->addLayout(local);
    selecao->addLayout(caixas);
    QGroupBox* arquivos = painel(s("Selecione o(s) Arquivo(s) a ser(em) Gerado(s)"), selecao);

    lstMensais = new QTreeWidget;
    lstMensais->setObjectName(QStringLiteral("lstMensais"));
    lstMensais->setColumnCount(1);
    lstMensais->setHeaderLabels({s("REALIZE A IMPRESSÃO EM TELA DOS SEGUINTES RELATÓRIOS")});
    lstMensais->setRootIsDecorated(false);
    lstMensais->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstMensais->setSelectionMode(QAbstractItemView::SingleSelection);
    lstMensais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMensais->setMouseTracking(true);
    lstMensais->viewport()->setCursor(Qt::PointingHandCursor);
    lstMensais->setFont(QFont(QStringLiteral("Courier New")));
    for (const char* texto : kItensChecklist) {
        auto* item = new QTreeWidgetItem(lstMensais, {s(texto)});
        item->setIcon(0, imagemItem(false));
        item->setData(0, kEstadoRole, -1);
    }
    auto* checklist = new QVBoxLayout;
    checklist->addWidget(lstMensais);
    QGroupBox* observacoes = painel(s("CONTAS ANUAIS: Observações para Gerar o arquivo."), checklist);

    lblArquivo = new QLabel(s("Arquivo Atual"));
    lblArquivo->setObjectName(QStringLiteral("lblArquivo"));
    QFont destaque = lblArquivo->font();
    destaque.setBold(true);
    destaque.setPointSizeF(destaque.pointSizeF() * 1.2);
    lblArquivo->setFont(destaque);
    p1 = new QProgressBar;
    p1->setObjectName(QStringLiteral("p1"));
    p2 = new QProgressBar;
    p2->setObjectName(QStringLiteral("p2"));
    for (QProgressBar* b : {p1, p2}) {
        b->setRange(0, 1);
        b->setValue(0);
        b->setTextVisible(false);
        b->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid #9aa5b1; } "
                                        "QProgressBar::chunk { background: teal; }"));
    }
    // Each bar under the caption that names it: the document's under the
    // current file, the run's under the overall progress.
    auto* barras = new QVBoxLayout;
    barras->addWidget(lblArquivo);
    barras->addWidget(p1);
    barras->addWidget(
        new QLabel(s("Progresso Geral de Criação dos Arquivos de Envio ao Tribunal de Contas")));
    barras->addWidget(p2);

    gerar = new QPushButton(s("&Gerar XML"));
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
    corpo->addWidget(arquivos);
    corpo->addWidget(observacoes, 1);
    corpo->addLayout(barras);
    corpo->addLayout(botoes);
    raiz->addLayout(corpo, 1);

    // Tab order as the documents are named, whatever their places on screen.
    QWidget* anterior = edtLocal;
    for (QWidget* w : std::initializer_list<QWidget*>{pesp, CkPPA, CkLDO, CkLOA, CkAnuais,
                                                      CkCreditoSuplementar, CkCreditoEspecial, CkCreditoExtra,
                                                      bim_ref, lstMensais, gerar, fechar}) {
        setTabOrder(anterior, w);
        anterior = w;
    }

    connect(pesp, &QToolButton::clicked, this, [this] { pespClick(); });
    connect(lstMensais, &QTreeWidget::itemClicked, this, [this] { lstMensaisClick(); });
    connect(gerar, &QPushButton::clicked, this, [this] { gerarClick(); });
    connect(fechar, &QPushButton::clicked, this, [this] { close(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, fechar, &QPushButton::click);
    (new forms::NavegacaoTeclas(this))->instalaEm({edtLocal});
}

void TFrmGeraXML::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

void TFrmGeraXML::closeEvent(QCloseEvent* event) {
    // Closing frees the driver, which a run is using to its end.
    if (m_executando) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void TFrmGeraXML::FormShow() {
    edtLocal->setText(os::IniFile(ArquivoParametrosModulo()).value(kSecaoCaminho, kChaveCaminho));
}

void TFrmGeraXML::gravaCaminho() const {
    os::IniWriter ini(ArquivoParametrosModulo());
    ini.setValue(kSecaoCaminho, kChaveCaminho, edtLocal->text());
    if (!ini.save())
        MostraAviso(QStringLiteral("Não foi possível gravar o arquivo ") + ArquivoParametrosModulo(), 1);
}

void TFrmGeraXML::pespClick() {
    const std::optional<QString> pasta = ui::dialogService().askFolder(
        {QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"), edtLocal->text()});
    if (pasta)
        edtLocal->setText(pasta->endsWith(u'/') ? *pasta : *pasta + u'/');
    gravaCaminho();
}

void TFrmGeraXML::travaControles(bool travado) {
    for (QWidget* w : std::initializer_list<QWidget*>{edtLocal, pesp, CkPPA, CkLDO, CkLOA, CkAnuais,
                                                      CkCreditoSuplementar, CkCreditoEspecial, CkCreditoExtra,
                                                      bim_ref, lstMensais, gerar, fechar}) {
        // A box not offered stays off.
        if (!m_naoOferecidas.contains(w))
            w->setEnabled(!travado);
    }
}

void TFrmGeraXML::gerarClick() {
    if (m_executando || !m_driver)
        return;
    // Held to the last document: the main window refuses closing and
    // switching modules meanwhile, and the controls are unlocked in every case.
    struct Execucao {
        TFrmGeraXML& form;
        forms::OperacaoLonga operacao;
        forms::FinalizacaoSuspensa finalizacao;
        explicit Execucao(TFrmGeraXML& f)
            : form(f) {
            form.m_executando = true;
            form.travaControles(true);
        }
        ~Execucao() {
            form.travaControles(false);
            form.m_executando = false;
        }
    };
    // The driver tells how a run that returns ended; one that stopped on
    // the way is told here, after the reason.
    bool terminou = false;
    try {
        Execucao execucao(*this);
        m_driver->Gerar();
        terminou = true;
    } catch (const OperacaoAbortada&) {
        // The user declined, or the step that stopped said why.
    } catch (const std::exception& e) {
        AppException(e);
    }
    if (!terminou) {
        for (ControleTela controle : {ControleTela::p1, ControleTela::p2})
            defineBarra(controle, 0, 0);
        MostraAviso(QStringLiteral("A geração dos arquivos XML foi interrompida!"), 1);
    }
}

void TFrmGeraXML::lstMensaisClick() {
    if (!m_driver || m_executando)
        return;
    try {
        m_driver->Observacoes(QString());
    } catch (const OperacaoAbortada&) {
        // A typing form that stopped has told the user why.
    } catch (const std::exception& e) {
        AppException(e);
    }
    const int item = indice(ControleTela::LstMensais);
    if (item >= 0 && item <= 10) {
        QTreeWidgetItem* linha = lstMensais->topLevelItem(item);
        linha->setData(0, kEstadoRole, 0);
        linha->setIcon(0, imagemItem(true));
    }
}

bool TFrmGeraXML::visitado(int item) const {
    const QTreeWidgetItem* linha = lstMensais->topLevelItem(item);
    return linha && linha->data(0, kEstadoRole).toInt() == 0;
}

QCheckBox* TFrmGeraXML::caixa(ControleTela controle) const {
    switch (controle) {
    case ControleTela::CkPPA:
        return CkPPA;
    case ControleTela::CKLDO:
        return CkLDO;
    case ControleTela::CkLOA:
        return CkLOA;
    case ControleTela::CkAnuais:
        return CkAnuais;
    case ControleTela::CkCreditoSuplementar:
        return CkCreditoSuplementar;
    case ControleTela::CkCreditoEspecial:
        return CkCreditoEspecial;
    case ControleTela::CkCreditoExtra:
        return CkCreditoExtra;
    default:
        return nullptr;
    }
}

QProgressBar* TFrmGeraXML::barra(ControleTela controle) const {
    if (controle == ControleTela::p1)
        return p1;
    if (controle == ControleTela::p2)
        return p2;
    return nullptr;
}

QString TFrmGeraXML::texto(ControleTela controle) const {
    if (controle == ControleTela::edtlocal)
        return edtLocal->text();
    if (controle == ControleTela::lblArquivo)
        return lblArquivo->text();
    return {};
}

void TFrmGeraXML::defineTexto(ControleTela controle, const QString& texto) {
    if (controle == ControleTela::edtlocal) {
        edtLocal->setText(texto);
    } else if (controle == ControleTela::lblArquivo) {
        lblArquivo->setText(texto);
        lblArquivo->repaint();
    }
}

void TFrmGeraXML::foco(ControleTela controle) {
    if (controle == ControleTela::edtlocal)
        edtLocal->setFocus();
}

int TFrmGeraXML::indice(ControleTela controle) const {
    if (controle == ControleTela::bim_ref)
        return bim_ref->currentIndex();
    if (controle == ControleTela::LstMensais) {
        const QList<QTreeWidgetItem*> selecionados = lstMensais->selectedItems();
        return selecionados.isEmpty() ? -1 : lstMensais->indexOfTopLevelItem(selecionados.first());
    }
    return -1;
}

bool TFrmGeraXML::marcado(ControleTela controle) const {
    const QCheckBox* c = caixa(controle);
    return c && !m_naoOferecidas.contains(c) && c->isChecked();
}

int TFrmGeraXML::posicao(ControleTela controle) const {
    return controle == ControleTela::p1 ? m_p1.posicao : m_p2.posicao;
}

int TFrmGeraXML::maximo(ControleTela controle) const {
    return controle == ControleTela::p1 ? m_p1.maximo : m_p2.maximo;
}

void TFrmGeraXML::defineBarra(ControleTela controle, int posicao, int maximo) {
    QProgressBar* b = barra(controle);
    if (!b)
        return;
    (controle == ControleTela::p1 ? m_p1 : m_p2) = {posicao, maximo};
    b->setRange(0, std::max(maximo, 1));
    b->setValue(std::clamp(posicao, 0, std::max(maximo, 1)));
    b->repaint();
}

} // namespace zuvera::xml

using zuvera::xml::TFrmGeraXML;
ZUVERA_REGISTRA_FORM(FrmGeraXML, TFrmGeraXML)
