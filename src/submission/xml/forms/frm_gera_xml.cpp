/*
 * Lets the user choose which XML documents to write and leaves the work to the driver of the
 * exercise, which sees the window only through ControleTela identifiers. The constructor builds
 * the controls, then creates the driver, attaches the window as its screen and switches off the
 * boxes of documents that have no generator. During a run the driver reads the folder, the month
 * and the boxes, and moves the bars, through the small query and setter methods at the end. The
 * set m_naoOferecidas serves both the locking and the reading of boxes, so a document switched off
 * stays disabled and does not count as chosen.
 */
#include "submission/xml/forms/frm_gera_xml.h"

#include "data/app_exception.h"
#include "data/cad_cli.h"
#include "data/caminhos.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "forms/form_registry.h"
#include "forms/navegacao_teclas.h"
#include "platform/ui/dialog_owner.h"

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
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace zuvera::xml {

namespace {

// Handed to the base class constructor: the texts, the title style and the settings key that set
// this window apart from others built on the same base.
const forms::TFrmEscolhaGeracao::Moldura kMoldura{
    .objeto = "FrmGeraXML",
    .tituloJanela = "Gerador de Arquivos XML",
    .titulo = "  Gerador de Arquivos XML",
    .estiloTitulo =
        "QLabel { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1d3557, stop:1 #3d6a9e); "
        "color: white; font-weight: bold; font-size: 13pt; padding: 6px; }",
    .botaoGerar = "&Gerar XML",
    .chaveCaminho = "CAMINHOXML",
    .interrompida = "A geração dos arquivos XML foi interrompida!",
    .cursorEspera = false,
};

// The checklist row's state: -1 none, 0 visited.
constexpr int kEstadoRole = Qt::UserRole + 1;

// The position here is the row number in the list, which indice() returns to the driver and
// visitado() takes from its caller. Reordering or inserting an entry therefore shifts the meaning
// of every later number.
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

// Captions carry accents ("Março"), so they are decoded as UTF-8; object names are plain ASCII and
// can go through fromLatin1.
QString s(const char* texto) {
    return QString::fromUtf8(texto);
}

// The checklist's pictures: a sheet, and the sheet with a tick once visited.
QIcon imagemItem(bool visitado) {
    QPixmap imagem(16, 16);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x55, 0x5f, 0x6d));
    p.setBrush(Qt::white);
    // With edges on half pixels a pen one pixel wide covers whole pixels, which keeps the outline
    // sharp under antialiasing.
    p.drawRect(QRectF(3.5, 1.5, 9, 13));
    if (visitado) {
        p.setPen(QPen(QColor(0x2e, 0x9d, 0x44), 2.2));
        p.drawPolyline(QPolygonF{QPointF(4, 8), QPointF(7, 12), QPointF(13, 3)});
    }
    return QIcon(imagem);
}

} // namespace

TFrmGeraXML::TFrmGeraXML(QWidget* parent)
    : TFrmEscolhaGeracao(parent, kMoldura) {
    // Must come before the rest: the driver is given this window as its screen, and the loop below
    // disables boxes that have to exist by then.
    montaTela();

    // FormCreate: the driver of the exercise, over the form's controls.
    const int exercicio = DM && DM->CadCli ? ExercicioNumerico(DM->CadCli->Exercicio()) : 0;
    // Without the data module there is no driver, and both click handlers then return at once. The
    // exercise is 0 when the data module or its client record is absent.
    if (DM) {
        m_driver = DriverDoExercicio(*DM, exercicio);
        m_driver->Tela = this;
        // Opens another form by its registered name for the driver. The answer is false when the
        // name is unknown or the form is not a dialog, and true once the user has closed it,
        // because exec() blocks until then.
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
            // setParent() without flags would clear the window flags and turn the dialog into an
            // embedded child, so its own flags are passed back in.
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
    // The generator is requested only to see whether one exists for this document and exercise. A
    // box without one is disabled and remembered, since travaControles() would otherwise enable it
    // again after a run.
    for (const auto& [caixa, documento] : documentos) {
        if (!GeradorXMLDoExercicio(documento, exercicio)) {
            m_naoOferecidas.insert(caixa);
            caixa->setEnabled(false);
            caixa->setToolTip(QStringLiteral("Este arquivo não é gerado por esta versão do módulo."));
        }
    }
}

TFrmGeraXML::~TFrmGeraXML() = default;

// Controls are created without a parent and receive one when their layout is installed. The label
// and bars are styled only after barras() has been called, and the tab order is set after
// montaRaiz(), when the widgets share one window.
void TFrmGeraXML::montaTela() {
    QLayout* local = linhaPasta();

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
    // The index is the month counted from zero, so Março is 2 and Dezembro is 11.
    bim_ref->addItems({s("Janeiro"), s("Fevereiro"), s("Março"), s("Abril"), s("Maio"), s("Junho"),
                       s("Julho"), s("Agosto"), s("Setembro"), s("Outubro"), s("Novembro"), s("Dezembro")});
    // No month is preselected: indice() answers -1 until the user picks one.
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
        // The state has to be stored explicitly. A role that was never set reads as 0 through
        // toInt(), which is the visited state, so the row would appear visited from the start.
        item->setData(0, kEstadoRole, -1);
    }
    auto* checklist = new QVBoxLayout;
    checklist->addWidget(lstMensais);
    QGroupBox* observacoes = painel(s("CONTAS ANUAIS: Observações para Gerar o arquivo."), checklist);

    // Each bar under the caption that names it: the document's under the
    // current file, the run's under the overall progress.
    QLayout* barrasLayout = barras();
    QFont destaque = lblArquivo->font();
    destaque.setBold(true);
    destaque.setPointSizeF(destaque.pointSizeF() * 1.2);
    lblArquivo->setFont(destaque);
    for (QProgressBar* b : {p1, p2}) {
        b->setTextVisible(false);
        b->setStyleSheet(QStringLiteral("QProgressBar { background: white; border: 1px solid #9aa5b1; } "
                                        "QProgressBar::chunk { background: teal; }"));
    }

    auto* conteudo = new QVBoxLayout;
    conteudo->setContentsMargins(0, 0, 0, 0);
    conteudo->addWidget(arquivos);
    // The stretch of 1 gives the spare height to the checklist when the window grows.
    conteudo->addWidget(observacoes, 1);
    conteudo->addLayout(barrasLayout);
    montaRaiz(conteudo);

    // Tab order as the documents are named, whatever their places on screen.
    QWidget* anterior = edtLocal;
    // setTabOrder() places its second widget right after the first, so the chain must be linked
    // from front to back, each widget serving as the anchor of the next.
    for (QWidget* w : std::initializer_list<QWidget*>{pesp, CkPPA, CkLDO, CkLOA, CkAnuais,
                                                      CkCreditoSuplementar, CkCreditoEspecial, CkCreditoExtra,
                                                      bim_ref, lstMensais, gerar, fechar}) {
        setTabOrder(anterior, w);
        anterior = w;
    }

    // The item passed by the signal is dropped; the handler takes the row from the current
    // selection through indice().
    connect(lstMensais, &QTreeWidget::itemClicked, this, [this] { lstMensaisClick(); });
    (new forms::NavegacaoTeclas(this))->instalaEm({edtLocal});
}

// Applies one state to the folder field, the boxes, the month, the list and the buttons. Boxes in
// m_naoOferecidas are skipped in both directions, as they are already disabled.
void TFrmGeraXML::travaControles(bool travado) {
    for (QWidget* w : std::initializer_list<QWidget*>{edtLocal, pesp, CkPPA, CkLDO, CkLOA, CkAnuais,
                                                      CkCreditoSuplementar, CkCreditoEspecial, CkCreditoExtra,
                                                      bim_ref, lstMensais, gerar, fechar}) {
        // A box not offered stays off.
        if (!m_naoOferecidas.contains(w))
            w->setEnabled(!travado);
    }
}

// A click during a run, or in a window that has no driver, does nothing. The run goes through
// executa() and not straight to the driver, so that the base class surrounds it.
void TFrmGeraXML::gerarClick() {
    if (executando() || !m_driver)
        return;
    // The driver tells how a run that returns ended; the user declining a
    // step stops it on the way.
    executa([this] { m_driver->Gerar(); });
}

// Position 0 with maximum 0 becomes an empty bar of range 0 to 1 in defineBarra(), and the stored
// counts return to zero as well.
void TFrmGeraXML::ParaBarras(bool terminou) {
    if (terminou)
        return;
    for (ControleTela controle : {ControleTela::p1, ControleTela::p2})
        defineBarra(controle, 0, 0);
}

void TFrmGeraXML::lstMensaisClick() {
    if (!m_driver || executando())
        return;
    // The abort is caught ahead of the general handler so that it stays silent; other standard
    // exceptions are shown to the user through AppException.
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

// An index outside the list yields no row and so counts as not visited.
bool TFrmGeraXML::visitado(int item) const {
    const QTreeWidgetItem* linha = lstMensais->topLevelItem(item);
    return linha && linha->data(0, kEstadoRole).toInt() == 0;
}

// Maps a driver identifier to its check box. Identifiers of other controls give null, which
// marcado() relies on to answer false.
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

// Null for anything but the two bars, which makes defineBarra() ignore other controls.
QProgressBar* TFrmGeraXML::barra(ControleTela controle) const {
    if (controle == ControleTela::p1)
        return p1;
    if (controle == ControleTela::p2)
        return p2;
    return nullptr;
}

// Only the folder and the current-file label have text for the driver; other controls read as an
// empty string.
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
        // Painted immediately: a queued update would wait for the event loop, which may not turn
        // while the driver is working.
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
        // Single selection leaves at most one entry, so the first is the selected row; with none
        // selected the answer is -1.
        const QList<QTreeWidgetItem*> selecionados = lstMensais->selectedItems();
        return selecionados.isEmpty() ? -1 : lstMensais->indexOfTopLevelItem(selecionados.first());
    }
    return -1;
}

// A box that is not offered counts as unmarked even if its tick is set, so the driver is not asked
// for a document without a generator.
bool TFrmGeraXML::marcado(ControleTela controle) const {
    const QCheckBox* c = caixa(controle);
    return c && !m_naoOferecidas.contains(c) && c->isChecked();
}

// Reads the stored count and not the widget's, which is clamped. Anything other than p1 is
// answered with the figures of p2; the same holds for maximo().
int TFrmGeraXML::posicao(ControleTela controle) const {
    return controle == ControleTela::p1 ? m_p1.posicao : m_p2.posicao;
}

int TFrmGeraXML::maximo(ControleTela controle) const {
    return controle == ControleTela::p1 ? m_p1.maximo : m_p2.maximo;
}

// Keeps the driver's numbers as given and shows a bounded copy. Position 7 of maximum 5 is stored
// as 7 and 5 while the widget stands at 5; a maximum of 0 is shown as a range of 0 to 1.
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
// Stands outside the namespace, so the using declaration above lets the class be given by its bare
// name.
ZUVERA_REGISTRA_FORM(FrmGeraXML, TFrmGeraXML)
