/*
 * Shows and edits explanatory notes with controls bound to the CdsNotas dataset of a
 * TDMNotaExplicativa that the form owns. The form itself just switches between browsing and
 * editing; loading, changing, saving, deleting and printing are calls to the module, and its true
 * or false answers decide whether the mode changes. The constructor also hands the widgets to the
 * module through Tela, before FormShow asks the module to show its data. Clicks pass through
 * ExecutaProtegido on their way to the handlers.
 */
#include "resolucao/forms/frm_nota_explicativa.h"

#include "controls/db_controls.h"
#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "data/erros.h"
#include "forms/form_registry.h"
#include "platform/ui/form_modes.h"
#include "resolucao/forms/preview_relatorios.h"
#include "resolucao/nota_explicativa.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Placed before the namespace opens, hence the fully qualified class name.
ZUVERA_REGISTRA_FORM(FrmNotaExplicativa, zuvera::resolucao::TFrmNotaExplicativa)

namespace zuvera::resolucao {

namespace {

// Returns the pointer with its own type, so a widget can be created, named and assigned in one
// expression.
template <class W> W* nomeado(W* w, const char* nome) {
    w->setObjectName(QLatin1String(nome));
    return w;
}

// A tag of 0 sets no property at all, so such a button answers property("Tag") with an invalid
// QVariant, not with a stored 0.
QPushButton* botao(const QString& texto, const char* nome, QWidget* pai, int tag = 0) {
    auto* b = nomeado(new QPushButton(texto, pai), nome);
    if (tag)
        b->setProperty("Tag", tag);
    return b;
}

} // namespace

// The module is created in the initialiser list because the controls built in the body bind to its
// dataset.
TFrmNotaExplicativa::TFrmNotaExplicativa(QWidget* parent)
    : forms::TForm(parent)
    , _DMNotaExplicativa(std::make_unique<TDMNotaExplicativa>(&PreviewRelatorios(), AutorRelatorios())) {
    setObjectName(QStringLiteral("FrmNotaExplicativa"));
    setWindowTitle(QStringLiteral("OXB - QJ"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(717, 589);
    TDMNotaExplicativa& dm = *_DMNotaExplicativa;

    PnTitulo = nomeado(new QLabel(QStringLiteral("  NOTAS EXPLICATIVAS"), this), "PnTitulo");
    PnTitulo->setMinimumHeight(36);
    PnTitulo->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-weight: bold; font-size: 15px; "
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f5d8a, stop:1 #163a5f); }"));

    BtnCarrega = botao(QStringLiteral("&Carregar Notas"), "BtnCarrega", this, 99);
    BtnCarrega->setToolTip(
        QStringLiteral("Carregar notas explicativas de outros relatórios para este cadastro."));
    BtnExcluir = botao(QStringLiteral("&Excluir"), "BtnExcluir", this, 99);
    BtnAlterar = botao(QStringLiteral("&Alterar"), "BtnAlterar", this, 99);
    BtnImp = botao(QStringLiteral("Imprimir"), "BtnImp", this, 99);
    auto* barra = new QHBoxLayout;
    for (QPushButton* b : {BtnCarrega, BtnExcluir, BtnAlterar, BtnImp})
        barra->addWidget(b);
    barra->addStretch();

    EdNum = nomeado(new controls::TDBEdit(this), "EdNum");
    EdNum->setDataSource(&dm.CdsNotas);
    EdNum->setDataField(QStringLiteral("NUMERONOTA"));
    EdNum->setEnabled(false);
    CbOrigem = nomeado(new controls::TDBComboBox(this), "CbOrigem");
    // Two parallel lists: the text and the value at the same position belong to one origin, so
    // they have to be filled together.
    QStringList itens, valores;
    for (const OrigemNota& o : OrigensNotas()) {
        itens << o.item;
        valores << o.origem;
    }
    CbOrigem->setItems(itens, valores);
    CbOrigem->setDataSource(&dm.CdsNotas);
    CbOrigem->setDataField(QStringLiteral("ORIGEM"));
    CbOrigem->setEnabled(false);
    Memo = nomeado(new controls::TDBMemo(this), "Memo");
    Memo->setMaxLength(8000);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setDataSource(&dm.CdsNotas);
    Memo->setDataField(QStringLiteral("DESCR_NOTA"));
    RichEdit1 = nomeado(new QPlainTextEdit(this), "RichEdit1");
    // Hidden from the start; the form does no more with it than place it in the layout and pass it
    // to the module in Tela.
    RichEdit1->setVisible(false);

    DBGrid1 = nomeado(new controls::TDBGrid(this), "DBGrid1");
    DBGrid1->setProperty("Tag", 99);
    DBGrid1->setPintura(controls::PinturaGrid::Zebra);
    DBGrid1->setColunas({
        {QStringLiteral("NUMERO"), QStringLiteral("NUMERO"), 0, true},
        {QStringLiteral("TIPO"), QStringLiteral("TIPO"), 0, true},
        {QStringLiteral("CHAVE"), QStringLiteral("CHAVE"), 0, true},
        {QStringLiteral("NUMERONOTA"), QStringLiteral("Número Nota"), 80},
        {QStringLiteral("ORIGEM"), QStringLiteral("Origem"), 60},
        {QStringLiteral("DESCR_NOTA"), QStringLiteral("Descrição da Nota Explicativa"), 500},
    });
    // The edit, the combo box and the memo above use this same dataset, so grid and fields work on
    // one current note.
    DBGrid1->setDataSource(&dm.CdsNotas);

    BtnOK = botao(QStringLiteral("&Confirmar"), "BtnOK", this);
    // There is nothing to confirm until an edit has begun.
    BtnOK->setEnabled(false);
    BtnCancel = botao(QStringLiteral("Fechar"), "BtnCancel", this);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BtnOK);
    rodape->addWidget(BtnCancel);

    auto* campos = new QFormLayout;
    campos->addRow(QStringLiteral("Número Nota"), EdNum);
    campos->addRow(QStringLiteral("Relatório de Origem"), CbOrigem);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(PnTitulo);
    layout->addLayout(barra);
    layout->addLayout(campos);
    layout->addWidget(Memo, 1);
    layout->addWidget(RichEdit1);
    layout->addWidget(DBGrid1, 2);
    layout->addLayout(rodape);

    // The widgets are given by position, without names, so their order must be kept when one is
    // added or removed.
    dm.Tela = {EdNum,      CbOrigem, Memo,  DBGrid1,   BtnCarrega, BtnAlterar,
               BtnExcluir, BtnImp,   BtnOK, BtnCancel, RichEdit1};

    // Qt does not support exceptions that leave a slot, so each handler is wrapped here instead of
    // being connected directly.
    connect(BtnCarrega, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { BtnCarregaClick(); }); });
    connect(BtnAlterar, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { BtnAlterarClick(); }); });
    connect(BtnExcluir, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { BtnExcluirClick(); }); });
    connect(BtnImp, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { BtnImpClick(); }); });
    connect(BtnOK, &QPushButton::clicked, this, [this] { ExecutaProtegido([this] { BtnOKClick(); }); });
    connect(BtnCancel, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { BtnCancelClick(); }); });
}

TFrmNotaExplicativa::~TFrmNotaExplicativa() = default;

// The lock covers the whole form, so BtnCancel has to be enabled again after it. It is the way
// out, and reject() ignores a close request while the button is disabled.
void TFrmNotaExplicativa::modoConsulta() {
    ui::BloqueiaCampos(this);
    BtnCancel->setEnabled(true);
}

// The general release comes first, as it could undo the two locks if it ran after them. The focus
// comes last, because a disabled widget cannot take it.
void TFrmNotaExplicativa::modoEdicao() {
    ui::LiberaCampos(this);
    // Only the text is typed here: the number and the origin are the register's.
    EdNum->setEnabled(false);
    CbOrigem->setEnabled(false);
    Memo->setFocus();
}

// Browsing mode is set before the data is loaded, so the fields are already locked if the load
// fails.
void TFrmNotaExplicativa::FormShow() {
    modoConsulta();
    ExecutaProtegido([this] { _DMNotaExplicativa->Show(); });
}

void TFrmNotaExplicativa::BtnCarregaClick() {
    _DMNotaExplicativa->Preencher_Notas();
}

// When the module answers false, the form stays in browsing mode.
void TFrmNotaExplicativa::BtnAlterarClick() {
    if (_DMNotaExplicativa->Alterar())
        modoEdicao();
}

void TFrmNotaExplicativa::BtnExcluirClick() {
    _DMNotaExplicativa->Excluir();
}

void TFrmNotaExplicativa::BtnImpClick() {
    _DMNotaExplicativa->Imprimir();
}

void TFrmNotaExplicativa::BtnOKClick() {
    // A refused save keeps edit mode, with what was typed.
    if (_DMNotaExplicativa->Gravar())
        modoConsulta();
}

// The button has two uses: after a true answer from Cancelar the form returns to browsing, and
// after false it closes. Closing calls the base class's reject, because this class's own reject()
// leads back here and would recurse without end.
void TFrmNotaExplicativa::BtnCancelClick() {
    if (_DMNotaExplicativa->Cancelar())
        modoConsulta();
    else
        forms::TForm::reject();
}

// Esc and the window's close button arrive here in a Qt dialog. Sending them through
// BtnCancelClick makes them cancel an edit first and close the form only when Cancelar answers
// false.
void TFrmNotaExplicativa::reject() {
    if (BtnCancel->isEnabled())
        ExecutaProtegido([this] { BtnCancelClick(); });
}

} // namespace zuvera::resolucao
