/*
 * Runs the quadro 9 dialog: the constructor creates the data module, lays three tabs over its
 * datasets and hands the finished widgets to the module through Tela. The button handlers are
 * thin: they switch the screen between browse and edit and leave the data work to the module.
 * Showing the form starts in browse mode, BtnAlterarClick() enters edit mode, and BtnOkClick()
 * returns to browse once grava() has succeeded. Leaving with unsaved months goes through
 * perguntaSeSalva(), whose exceptions keep the window open. m_fechando tells closeEvent() that the
 * question was already put.
 */
#include "resolucao/forms/frm_quadro09_073_2018.h"

#include "controls/date_edit.h"
#include "controls/db_controls.h"
#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "forms/form_registry.h"
#include "platform/ui/form_modes.h"
#include "platform/ui/tcolor.h"
#include "resolucao/forms/preview_relatorios.h"
#include "resolucao/quadro09.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ZUVERA_REGISTRA_FORM(FrmQuadro09_073_2018, zuvera::resolucao::TFrmQuadro09_073_2018)

namespace zuvera::resolucao {

namespace {

// Set by the constructor and cleared by the destructor, so instancia() cannot return a destroyed
// form. A form created later takes the pointer over, which is why the destructor compares it with
// this before clearing it.
TFrmQuadro09_073_2018* g_FrmQuadro09_073_2018 = nullptr;

using previdencia::botao;
using previdencia::grade;
using previdencia::nomeado;
using previdencia::painel;

// Block A's competence is fixed; block B's may be typed over.
QList<controls::ColunaGrid> colunasMensais(const char* campo, bool mesEditavel) {
    // campo goes in twice, as the dataset field and as the caption of the second value column:
    // RETIDA for block A, DEVIDA for block B. The flag is negated because the struct asks whether
    // the month is fixed, not whether it may be edited.
    return previdencia::ColunasMensais({campo, "COMPETÊNCIA", !mesEditavel, "VALOR", campo, "CONTABILIZADA",
                                        "BENEFÍCIOS PAGOS DIRETAMENTE", 190, "RECOLHIDA", "DATA VENCIMENTO",
                                        "DATA REPASSE"});
}

// The origin takes a line of its own, beside the buttons.
LayoutParcelamentos layoutParcelamentos() {
    // montaParcelamentos() pairs titulosAcordos with the columns of DBGrid2 by position, so the
    // eleven captions must stay in that order; "Data Vencimento" at index 10 heads VENC_PARCELA.
    return {
        .colunas = 5,
        .origemEmLinhaPropria = true,
        .codigoZero = false,
        .titulosAcordos = {QStringLiteral("Código"), QStringLiteral("Termo"), QStringLiteral("Data Termo"),
                           QStringLiteral("Contribuição do Ente"), QStringLiteral("Acréscimos"),
                           QStringLiteral("Total de Parcelas"), QStringLiteral("Índice"),
                           QStringLiteral("Origem Dívida"), QStringLiteral("Contribuições Segurados"),
                           QStringLiteral("Total Confessado"), QStringLiteral("Data Vencimento")},
        .estiloCodigo =
            QStringLiteral("QLabel { font-weight: bold; color: %1; }").arg(ui::fromTColor(215).name()),
        .larguraCodigo = 40,
        .titulo =
            QStringLiteral("Parcelamento de Dívida Previdenciária - Demonstrativo de Recolhimento (RGPS)"),
    };
}

} // namespace

TFrmQuadro09_073_2018* TFrmQuadro09_073_2018::instancia() {
    return g_FrmQuadro09_073_2018;
}

// The data module is created in the initializer list because the grids below bind to its datasets
// as they are built.
TFrmQuadro09_073_2018::TFrmQuadro09_073_2018(QWidget* parent)
    : TFrmQuadroPrevidencia(parent)
    , _DMQuadro09_073_2018(std::make_unique<TDMQuadro09_073_2018>(&PreviewRelatorios(), AutorRelatorios())) {
    g_FrmQuadro09_073_2018 = this;
    setObjectName(QStringLiteral("FrmQuadro09_073_2018"));
    setWindowTitle(QStringLiteral("OXB - QJ"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    TDMQuadro09_073_2018& dm = *_DMQuadro09_073_2018;

    QLabel* titulo = montaTitulo(
        QStringLiteral("Digitação do Anexo 9 - Demonstrativo de Recolhimento das Contribuições ao RGPS"));
    // Besides returning the layout, this creates the top buttons, so it has to run before Tela and
    // the liga() calls use their pointers.
    QHBoxLayout* topo = montaBotoes(true);

    Paginas = nomeado(new QTabWidget(this), "Paginas");
    GridA = grade("GridA", &dm.CdsBlocoA, colunasMensais("RETIDA", false), this);
    GridB = grade("GridB", &dm.CdsBlocoB, colunasMensais("DEVIDA", true), this);
    Paginas->addTab(painel(QStringLiteral("Contribuição dos Segurados (RGPS)"), GridA),
                    QStringLiteral("Quadro A"));
    Paginas->addTab(painel(QStringLiteral("Contribuição do Município (RGPS)"), GridB),
                    QStringLiteral("Quadro B"));
    // Needs no parent here: addTab() below makes the tab widget its owner.
    auto* parcelamentos = new QWidget;
    montaParcelamentos(parcelamentos, &dm.CdsBlocoC, &dm.CdsBlocoC2, layoutParcelamentos());
    Paginas->addTab(parcelamentos, QStringLiteral("Quadro C"));
    Paginas->setCurrentIndex(2);

    BtnOk = botao(QStringLiteral("Confirmar"), "BtnOk", this, 2);
    BtnOk->setEnabled(false);
    BtnCancel = botao(QStringLiteral("Fechar"), "BtnCancel", this, 2);
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(BtnOk);
    base->addWidget(BtnCancel);

    montaJanela(titulo, topo, base);
    setFixedSize(831, 609);

    // The pointers are taken as they stand at this moment, so this comes after montaBotoes(),
    // montaParcelamentos() and the creation of BtnOk and BtnCancel. They go in by position; a
    // widget moved in this list would reach the module under another role.
    dm.Tela = {BtnIncluir,   BtnAlterar, BtnExcluir,   BtnImp,      BtnCancel,     BtnOk,
               GridA,        GridB,      DBGrid2,      DBGrid3,     EdID,          edTermo,
               edDataTermo,  EdContr,    EdAcrescimos, EdTotalParc, EdIndice,      EdContr_Seg,
               EdConfessado, EdDataVenc, EdOrigem,     EdParcela,   EdDataRepasse, EdValor,
               EdSaldo,      BtnInc,     BtnRem,       BtnInc2,     BtnRem2,       LblCod};

    // Only digits and the decimal comma reach these boxes.
    for (QObject* edit :
         std::initializer_list<QObject*>{edTermo, EdContr, EdAcrescimos, EdTotalParc, EdID, EdIndice,
                                         EdContr_Seg, EdConfessado, EdDataVenc, EdParcela, EdValor, EdSaldo})
        edit->installEventFilter(this);

    liga(BtnIncluir, &TFrmQuadro09_073_2018::BtnIncluirClick);
    liga(BtnAlterar, &TFrmQuadro09_073_2018::BtnAlterarClick);
    liga(BtnOk, &TFrmQuadro09_073_2018::BtnOkClick);
    liga(BtnCancel, &TFrmQuadro09_073_2018::BtnCancelClick);
    liga(BtnExcluir, &TFrmQuadro09_073_2018::BtnExcluirClick);
    liga(BtnImp, &TFrmQuadro09_073_2018::BtnImpClick);
    liga(RzBitBtn3, &TFrmQuadro09_073_2018::RzBitBtn3Click);
    liga(BtnInc, &TFrmQuadro09_073_2018::BtnIncClick);
    liga(BtnRem, &TFrmQuadro09_073_2018::BtnRemClick);
    liga(BtnInc2, &TFrmQuadro09_073_2018::BtnInc2Click);
    liga(BtnRem2, &TFrmQuadro09_073_2018::BtnRem2Click);
}

TFrmQuadro09_073_2018::~TFrmQuadro09_073_2018() {
    // The controls let go of the datasets before the data module goes.
    soltaDados();
    if (g_FrmQuadro09_073_2018 == this)
        g_FrmQuadro09_073_2018 = nullptr;
}

void TFrmQuadro09_073_2018::keyPressEvent(QKeyEvent* event) {
    // Esc is "Fechar", with its question; nothing while that is disabled.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() does nothing on a disabled button, so Esc follows the state of BtnCancel without
        // a test of its own.
        BtnCancel->click();
        event->accept();
        return;
    }
    forms::TForm::keyPressEvent(event);
}

// BtnCancelClick() sets m_fechando before it calls close(), so the question is put once on that
// path and asked here when the window is closed another way.
void TFrmQuadro09_073_2018::closeEvent(QCloseEvent* event) {
    // The close box drops no typed month either.
    if (!m_fechando) {
        try {
            perguntaSeSalva();
        } catch (const OperacaoAbortada&) {
            // An abort leaves the window open without a message, while other errors are shown
            // first. Both are caught here because Qt does not support exceptions leaving an event
            // handler.
            event->ignore();
            return;
        } catch (const std::exception& e) {
            AppException(e);
            event->ignore();
            return;
        }
    }
    forms::TForm::closeEvent(event);
}

void TFrmQuadro09_073_2018::modoConsulta() {
    // Runs before the "Incluir" line below so that the answer of Existe() has the last word on
    // that button. DBGrid2 and DBGrid3 need no switching, as their edit triggers are off for good.
    ui::BloqueiaCampos(this);
    for (controls::TDBGrid* g : {GridA, GridB})
        g->setModoEdicao(false);
    // "Incluir" only starts a quadro not stored yet.
    BtnIncluir->setEnabled(!_DMQuadro09_073_2018->Existe());
}

void TFrmQuadro09_073_2018::modoEdicao() {
    ui::LiberaCampos(this);
    for (controls::TDBGrid* g : {GridA, GridB})
        g->setModoEdicao(true);
}

// The date boxes are switched apart from the two modes, so a handler that changes mode has to call
// this as well, after the mode change.
void TFrmQuadro09_073_2018::habilitaDatas(bool ligadas) {
    for (QWidget* w : std::initializer_list<QWidget*>{edDataTermo, EdDataVenc, EdDataRepasse})
        w->setEnabled(ligadas);
}

void TFrmQuadro09_073_2018::grava() {
    try {
        _DMQuadro09_073_2018->Gravar();
    } catch (...) {
        _DMQuadro09_073_2018->Editar();
        // Rethrown so that callers stop where they are: BtnOkClick() does not go back to browse,
        // BtnCancelClick() does not close, and closeEvent() ignores the event.
        throw;
    }
}

// A normal return means the caller may go on: nothing was pending, the answer was not Yes, or the
// save succeeded. An exception means the screen has to stay.
void TFrmQuadro09_073_2018::perguntaSeSalva() {
    if (!_DMQuadro09_073_2018->AlteracoesPendentes())
        return;
    if (Pergunta(QStringLiteral("Existem alterações não salvas, deseja salvar?"),
                 ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
                 ui::DialogButton::Yes) == ui::ModalResult::Yes)
        grava();
}

void TFrmQuadro09_073_2018::FormShow() {
    // The same form object can be shown again after "Fechar"; with the flag left set, the next
    // close would skip the question.
    m_fechando = false;
    ExecutaProtegido([this] {
        modoConsulta();
        habilitaDatas(false);
        _DMQuadro09_073_2018->Show();
    });
}

void TFrmQuadro09_073_2018::BtnIncluirClick() {
    _DMQuadro09_073_2018->Incluir();
}

void TFrmQuadro09_073_2018::BtnAlterarClick() {
    modoEdicao();
    _DMQuadro09_073_2018->Editar();
    habilitaDatas(true);
    // Both buttons are set by hand after modoEdicao(), since the constructor leaves BtnOk disabled
    // and edit mode needs a way to save and a way out.
    BtnCancel->setEnabled(true);
    BtnOk->setEnabled(true);
}

void TFrmQuadro09_073_2018::BtnOkClick() {
    // Saved first: a refused save keeps edit mode with what was typed.
    grava();
    modoConsulta();
    habilitaDatas(false);
}

void TFrmQuadro09_073_2018::BtnCancelClick() {
    perguntaSeSalva();
    modoConsulta();
    // The button has two outcomes: true from Cancelar() leaves the form open in browse mode, false
    // closes it.
    if (!_DMQuadro09_073_2018->Cancelar()) {
        // Must come before close(), which calls closeEvent() before it returns.
        m_fechando = true;
        close();
    }
}

void TFrmQuadro09_073_2018::BtnExcluirClick() {
    // Answered No, the screen stays as it was.
    if (!_DMQuadro09_073_2018->Excluir())
        return;
    modoEdicao();
    // modoEdicao() does not look at Existe(), so "Incluir" is enabled here explicitly once the
    // deletion has gone through.
    BtnIncluir->setEnabled(true);
}

void TFrmQuadro09_073_2018::BtnImpClick() {
    _DMQuadro09_073_2018->Imprimir();
}

void TFrmQuadro09_073_2018::RzBitBtn3Click() {
    _DMQuadro09_073_2018->InserirDados_XML();
}

void TFrmQuadro09_073_2018::BtnIncClick() {
    // No typed value is passed along: the module holds the edit boxes through Tela. The payment
    // buttons below work the same way.
    _DMQuadro09_073_2018->IncluirParcelamento();
}

void TFrmQuadro09_073_2018::BtnRemClick() {
    modoConsulta();
    _DMQuadro09_073_2018->RemoverParcelamento();
}

void TFrmQuadro09_073_2018::BtnInc2Click() {
    _DMQuadro09_073_2018->IncluirPagamento();
}

void TFrmQuadro09_073_2018::BtnRem2Click() {
    _DMQuadro09_073_2018->RemoverPagamento();
}

} // namespace zuvera::resolucao
