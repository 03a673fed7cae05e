/*
 * Builds the entry window for Annex 8, the statement of contributions to the RPPS, as a tabbed
 * dialog over the datasets of a data module it owns. The constructor creates the module first,
 * then the controls bound to it, and finally hands those controls to the module through Tela. From
 * then on the handlers mostly forward to the module, while the form switches itself between browse
 * and edit mode. It opens in browse mode; Alterar leads to edit mode, and a successful Gravar or a
 * cancel leads back.
 */
#include "resolucao/forms/frm_quadro08_073_2018.h"

#include "controls/date_edit.h"
#include "controls/db_controls.h"
#include "controls/db_date_edit.h"
#include "controls/db_grid.h"
#include "forms/form_registry.h"
#include "platform/ui/form_modes.h"
#include "resolucao/forms/preview_relatorios.h"
#include "resolucao/quadro08.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ZUVERA_REGISTRA_FORM(FrmQuadro08_073_2018, zuvera::resolucao::TFrmQuadro08_073_2018)

namespace zuvera::resolucao {

namespace {

// Points to the form created last; instancia() returns null when none has been created or that one
// is gone.
TFrmQuadro08_073_2018* g_FrmQuadro08_073_2018 = nullptr;

using previdencia::botao;
using previdencia::grade;
using previdencia::nomeado;
using previdencia::painel;

// Block A's grid says "Retida", the others "Devida"; block B's benefits caption is its own.
QList<controls::ColunaGrid> colunasMensais(const char* segunda, const char* campo, const char* beneficios) {
    return previdencia::ColunasMensais({campo, "Competência", true, "Valor", segunda, "Contabilizada",
                                        beneficios, 170, "Recolhida", "Dt. Vencimento", "Dt. Repasse"});
}

// The settings montaParcelamentos uses to lay out the instalments tab. Designated initializers
// must follow the order in which the struct declares its fields, so entries cannot be moved around
// freely here.
const LayoutParcelamentos kParcelamentos{
    .colunas = 4,
    .origemEmLinhaPropria = false,
    .codigoZero = true,
    .titulosAcordos = {QStringLiteral("Código"), QStringLiteral("Termo"), QStringLiteral("Dt. Termo"),
                       QStringLiteral("Cont. Ente"), QStringLiteral("Acréscimos"),
                       QStringLiteral("Tot. Parcelas"), QStringLiteral("Índice"),
                       QStringLiteral("Origem Dívida"), QStringLiteral("Cont. Segurados"),
                       QStringLiteral("Total Confessado"), QStringLiteral("Dt. Vencimento")},
    .estiloCodigo = QStringLiteral("QLabel { font-weight: bold; }"),
    .larguraCodigo = 0,
    .titulo = QStringLiteral("Parcelamento de Dívida Previdenciária - Demonstrativo de Recolhimento (RPPS)"),
};

} // namespace

TFrmQuadro08_073_2018* TFrmQuadro08_073_2018::instancia() {
    return g_FrmQuadro08_073_2018;
}

// The data module is created in the initializer list because the body takes the addresses of its
// datasets for the grids and edits.
TFrmQuadro08_073_2018::TFrmQuadro08_073_2018(QWidget* parent)
    : TFrmQuadroPrevidencia(parent)
    , _DMQuadro08_073_2018(std::make_unique<TDMQuadro08_073_2018>(&PreviewRelatorios(), AutorRelatorios())) {
    g_FrmQuadro08_073_2018 = this;
    setObjectName(QStringLiteral("FrmQuadro08_073_2018"));
    setWindowTitle(QStringLiteral("OXB - QJ"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    TDMQuadro08_073_2018& dm = *_DMQuadro08_073_2018;

    QLabel* titulo = montaTitulo(
        QStringLiteral("Digitação do Anexo 8 - Demonstrativo de Recolhimento das Contribuições ao RPPS"));
    QHBoxLayout* topo = montaBotoes(false);
    // Inclusion starts switched off, and the handlers for saving and cancelling switch it off
    // again.
    BtnIncluir->setEnabled(false);

    Paginas = nomeado(new QTabWidget(this), "Paginas");
    auto* principal = new QWidget;
    montaPrincipal(principal);
    Paginas->addTab(principal, QStringLiteral("Principal"));

    // The three monthly grids share one column layout. Block A reads its second amount from
    // RETIDA, blocks B and C from DEVIDA.
    GridA = grade("GridA", &dm.CdsBlocoA, colunasMensais("Retida", "RETIDA", "Benefícios Pagos Diretamente"),
                  this);
    GridB = grade("GridB", &dm.CdsBlocoB, colunasMensais("Devida", "DEVIDA", "Benefícios pagos diretamente"),
                  this);
    GridC = grade("GridC", &dm.CdsBlocoC, colunasMensais("Devida", "DEVIDA", "Benefícios Pagos Diretamente"),
                  this);
    Paginas->addTab(
        painel(QStringLiteral("Contribuição dos Servidores Ativos, Inativos e dos Pensionistas (RPPS)"),
               GridA),
        QStringLiteral("Quadro A"));
    Paginas->addTab(painel(QStringLiteral("Contribuição Normal do Município (RPPS)"), GridB),
                    QStringLiteral("Quadro B"));
    Paginas->addTab(painel(QStringLiteral("Contribuição do Município - Compromisso Especial (RPPS)"), GridC),
                    QStringLiteral("Quadro C"));
    auto* parcelamentos = new QWidget;
    // This tab works on two datasets, CdsBlocoD and CdsBlocoD2, where each of the other grid tabs
    // has one.
    montaParcelamentos(parcelamentos, &dm.CdsBlocoD, &dm.CdsBlocoD2, kParcelamentos);
    Paginas->addTab(parcelamentos, QStringLiteral("Quadro D"));
    DBGrid1 = grade("DBGrid1", &dm.CdsBlocoE,
                    {previdencia::valor(QStringLiteral("VALOR"), QStringLiteral("Valor")),
                     {QStringLiteral("DATAREPASSE"),
                      QStringLiteral("Dt. Repasse"),
                      0,
                      false,
                      false,
                      {},
                      QStringLiteral("99/99/9999;1;_")}},
                    this);
    Paginas->addTab(painel(QStringLiteral("Cobertura de Insuficiência Financeira Eventual (RPPS)"), DBGrid1),
                    QStringLiteral("Quadro E"));

    BtnOk = botao(QStringLiteral("Confirmar"), "BtnOk", this);
    // BtnOk and BtnCancel start disabled, which leaves BtnFechar as the usable button of this row.
    // BtnCancel and BtnFechar carry the same caption but do different work: one gives up an edit,
    // the other closes the window.
    BtnOk->setEnabled(false);
    BtnCancel = botao(QStringLiteral("Fechar"), "BtnCancel", this);
    BtnCancel->setEnabled(false);
    BtnFechar = botao(QStringLiteral("Fechar"), "BtnFechar", this);
    auto* base = new QHBoxLayout;
    base->addStretch();
    for (QPushButton* b : {BtnOk, BtnCancel, BtnFechar})
        base->addWidget(b);

    montaJanela(titulo, topo, base);
    resize(1000, 600);

    // Hands the module the controls it works on. The list is matched by position, so its order
    // must follow the fields of TTela. It comes after the controls have been built, because it
    // copies the pointers as they are at this moment.
    TDMQuadro08_073_2018::TTela& tela = dm.Tela;
    tela = {BtnFechar, BtnIncluir,    BtnAlterar,  BtnExcluir,   BtnImp,       BtnOk,
            EdID,      edTermo,       edDataTermo, EdContr,      EdAcrescimos, EdTotalParc,
            EdIndice,  EdOrigem,      EdContr_Seg, EdConfessado, EdDataVenc,   LblCod,
            EdParcela, EdDataRepasse, EdValor,     EdSaldo};

    // Only digits and the decimal comma reach the number boxes.
    for (QObject* edit : std::initializer_list<QObject*>{DBEdit1, edTermo, EdContr, EdAcrescimos, EdTotalParc,
                                                         EdIndice, EdContr_Seg, EdConfessado, EdDataVenc,
                                                         EdID, EdParcela, EdValor, EdSaldo})
        edit->installEventFilter(this);

    liga(BtnAlterar, &TFrmQuadro08_073_2018::BtnAlterarClick);
    liga(BtnIncluir, &TFrmQuadro08_073_2018::BtnIncluirClick);
    liga(BtnOk, &TFrmQuadro08_073_2018::BtnOkClick);
    liga(BtnCancel, &TFrmQuadro08_073_2018::BtnCancelClick);
    liga(BtnExcluir, &TFrmQuadro08_073_2018::BtnExcluirClick);
    liga(BtnImp, &TFrmQuadro08_073_2018::BtnImpClick);
    liga(RzBitBtn3, &TFrmQuadro08_073_2018::RzBitBtn3Click);
    liga(BtnFechar, &TFrmQuadro08_073_2018::BtnFecharClick);
    liga(BtnInc, &TFrmQuadro08_073_2018::BtnIncClick);
    liga(BtnRem, &TFrmQuadro08_073_2018::BtnRemClick);
    liga(BtnInc2, &TFrmQuadro08_073_2018::BtnInc2Click);
    liga(BtnRem2, &TFrmQuadro08_073_2018::BtnRem2Click);
}

TFrmQuadro08_073_2018::~TFrmQuadro08_073_2018() {
    // The controls let go of the datasets before the data module goes.
    soltaDados();
    for (controls::TDBGrid* g : {GridC, DBGrid1})
        g->setDataSource(nullptr);
    // The child controls are deleted by the base class, after the member that owns the data module
    // is gone. A control still bound at that point would refer to a destroyed dataset.
    for (controls::TDBEdit* e : {DBEdit1, DBAtivos, DBInativos, DBPensionista, DBNormal, DBAdicional})
        e->setDataSource(nullptr);
    DBDataLei->setDataSource(nullptr);
    DBDataRepasse->setDataSource(nullptr);
    // A form created later has already put itself in the pointer, and destroying this one must not
    // wipe that out.
    if (g_FrmQuadro08_073_2018 == this)
        g_FrmQuadro08_073_2018 = nullptr;
}

// Fills the first tab with the fields of CdsPrinc. Both lambdas create a control, bind it, add its
// row and return it, so that it can be kept in the member the destructor later unbinds.
void TFrmQuadro08_073_2018::montaPrincipal(QWidget* pagina) {
    dataset::DataSet* cds = &_DMQuadro08_073_2018->CdsPrinc;
    auto* formulario = new QFormLayout;
    const auto edit = [&](const char* nome, const char* campo, const char* rotulo) {
        auto* e = nomeado(new controls::TDBEdit(pagina), nome);
        e->setDataSource(cds);
        e->setDataField(QString::fromLatin1(campo));
        // Captions hold accented letters and are read as UTF-8; the field names above are plain
        // ASCII, for which Latin-1 is enough.
        formulario->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    const auto data = [&](const char* nome, const char* campo, const char* rotulo) {
        auto* e = nomeado(new controls::TEvDBDateEdit(pagina), nome);
        e->setDataSource(cds);
        e->setDataField(QString::fromLatin1(campo));
        formulario->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    DBEdit1 = edit("DBEdit1", "LEI", "Lei Nº");
    DBDataLei = data("DBDataLei", "DTLEI", "Data Lei");
    DBAtivos = edit("DBAtivos", "AL_Ativos", "Alíq. Ativos");
    DBInativos = edit("DBInativos", "AL_INATIVOS", "Alíq. Inativos");
    DBPensionista = edit("DBPensionista", "AL_PENSIONI", "Alíq. Pensionista");
    DBNormal = edit("DBNormal", "CONTR_NORMAL", "Contr. Normal");
    DBAdicional = edit("DBAdicional", "CONTR_ADICIONAL", "Contr. Adicional");
    DBDataRepasse = data("DBDataRepasse", "DTREPASSE", "Dt. Repasse (Previsão Legal)");
    auto* caixa = new QGroupBox(QStringLiteral("Alíquotas de Contribuição"), pagina);
    // The group box takes ownership of the form layout, and the controls created under pagina
    // become its children.
    caixa->setLayout(formulario);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(caixa);
    l->addStretch();
}

// The grids have their own edit switch, so they are set apart from the fields that BloqueiaCampos
// handles. modoEdicao must name the same grids, or one would stay in the wrong mode.
void TFrmQuadro08_073_2018::modoConsulta() {
    ui::BloqueiaCampos(this);
    for (controls::TDBGrid* g : {GridA, GridB, GridC, DBGrid1})
        g->setModoEdicao(false);
}

void TFrmQuadro08_073_2018::modoEdicao() {
    ui::LiberaCampos(this);
    for (controls::TDBGrid* g : {GridA, GridB, GridC, DBGrid1})
        g->setModoEdicao(true);
}

// Browse mode is set before the data is loaded, so the fields are already locked when Show runs.
void TFrmQuadro08_073_2018::FormShow() {
    modoConsulta();
    ExecutaProtegido([this] { _DMQuadro08_073_2018->Show(); });
}

void TFrmQuadro08_073_2018::BtnAlterarClick() {
    // When Alterar returns false the form stays in browse mode.
    if (_DMQuadro08_073_2018->Alterar())
        modoEdicao();
}

// Moves on to editing through the button, not through its handler. click() does nothing on a
// disabled button, so edit mode follows only if BtnAlterar is enabled by then. An exception from
// Incluir also stops before that step.
void TFrmQuadro08_073_2018::BtnIncluirClick() {
    _DMQuadro08_073_2018->Incluir();
    BtnAlterar->click();
}

void TFrmQuadro08_073_2018::BtnOkClick() {
    // A refused save keeps edit mode, with what was typed.
    try {
        _DMQuadro08_073_2018->Gravar();
    } catch (...) {
        // Only the module has to be put back into editing: modoConsulta has not run yet, so the
        // controls are still unlocked. The exception then goes on to the caller.
        _DMQuadro08_073_2018->Alterar();
        throw;
    }
    modoConsulta();
    BtnIncluir->setEnabled(false); // the quadro is stored now
}

void TFrmQuadro08_073_2018::BtnCancelClick() {
    modoConsulta();
    // Fechar runs before the button is disabled, so the line below has the last word on
    // BtnIncluir, whatever state the module left it in.
    _DMQuadro08_073_2018->Fechar();
    BtnIncluir->setEnabled(false); // the quadro exists: it was being edited
}

void TFrmQuadro08_073_2018::BtnExcluirClick() {
    _DMQuadro08_073_2018->Excluir();
}

void TFrmQuadro08_073_2018::BtnImpClick() {
    _DMQuadro08_073_2018->Imprimir();
}

void TFrmQuadro08_073_2018::RzBitBtn3Click() {
    _DMQuadro08_073_2018->InserirDados_XML();
}

// close() raises the same close event as the window's own close button, so both ways out behave
// alike.
void TFrmQuadro08_073_2018::BtnFecharClick() {
    close();
}

// This handler and the three after it take no values from the boxes themselves; the module was
// given those controls in Tela. BtnInc and BtnRem deal with an instalment agreement, BtnInc2 and
// BtnRem2 with a payment.
void TFrmQuadro08_073_2018::BtnIncClick() {
    _DMQuadro08_073_2018->IncluirParcelamento();
}

void TFrmQuadro08_073_2018::BtnRemClick() {
    _DMQuadro08_073_2018->ExcluirParcelamento();
}

void TFrmQuadro08_073_2018::BtnInc2Click() {
    _DMQuadro08_073_2018->IncluirPagamento();
}

void TFrmQuadro08_073_2018::BtnRem2Click() {
    _DMQuadro08_073_2018->ExcluirPagamento();
}

} // namespace zuvera::resolucao
