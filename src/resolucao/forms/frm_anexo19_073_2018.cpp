/*
 * Builds the screen where annex 19 is typed and passes the user's clicks on to its data module.
 * The module owns the dataset behind the grid and receives pointers to the buttons through Tela.
 * The form moves between a locked mode for consulting and an open one for editing; the handlers
 * that change the mode do so before they call the module. A save that fails puts the form back
 * into editing.
 */
#include "resolucao/forms/frm_anexo19_073_2018.h"

#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "forms/form_registry.h"
#include "platform/ui/form_modes.h"
#include "resolucao/anexo19.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ZUVERA_REGISTRA_FORM(FrmAnexo19_073_2018, zuvera::resolucao::TFrmAnexo19_073_2018)

namespace zuvera::resolucao {

namespace {

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    return b;
}

} // namespace

// The data module is created ahead of the body, because the body binds the grid to its dataset and
// fills in its Tela.
TFrmAnexo19_073_2018::TFrmAnexo19_073_2018(QWidget* parent)
    : forms::TForm(parent)
    , _DMAnexo19_073_2018(std::make_unique<TDMAnexo19_073_2018>()) {
    setObjectName(QStringLiteral("FrmAnexo19_073_2018"));
    setWindowTitle(QStringLiteral("Anexo 19"));
    resize(1088, 420);

    auto* titulo = new QLabel(
        QStringLiteral("Digitação do Anexo 19 - Demonstrativo das Mutações do Patrimônio Líquido"), this);
    titulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 14px; padding: 6px; }"));
    btnEditar = botao(QStringLiteral("Alterar"), "btnEditar", this);
    BtnExcluir = botao(QStringLiteral("Excluir"), "BtnExcluir", this);
    BtnImp = botao(QStringLiteral("Imprimir"), "BtnImp", this);
    BtnImp->setVisible(false); // annex 19 is not printed
    BtnIncluir = botao(QStringLiteral("Incluir"), "BtnIncluir", this);
    BtnIncluir->setProperty("Tag", 1);
    BtnIncluir->setEnabled(false);
    auto* topo = new QHBoxLayout;
    for (QPushButton* b : {btnEditar, BtnExcluir, BtnImp, BtnIncluir})
        topo->addWidget(b);
    topo->addStretch();

    GridA = new controls::TDBGrid(this);
    GridA->setObjectName(QStringLiteral("GridA"));
    GridA->setProperty("Tag", 2);
    QList<controls::ColunaGrid> colunas{
        {QStringLiteral("CAMPO"), {}, 0, true, true},
        {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 256, false, true}};
    // Pairs of field name and caption: nine columns for the previous exercise, then eight for the
    // current one, which has no opening balance. The field names are plain ASCII and have to exist
    // in CdsBlocoA; the captions carry accents and are therefore converted from UTF-8.
    const char* const titulos[][2] = {{"SaldoInicialExercAnt", "Saldo Inicial Exercício Anterior"},
                                      {"AjustesExercAntAnt", "Ajustes Exercícios Anteriores Anterior"},
                                      {"AumentoCapitalAnt", "Aumento Capital Anterior"},
                                      {"ResgateAcoesAnt", "Resgate Ações Anterior"},
                                      {"JurosCapitalProprioAnt", "Juros Capital Proprio Anterior"},
                                      {"ResultadoExercAnt", "Resultado Exercício Anterior"},
                                      {"AjustesAvaliacaoPatAnt", "Ajustes Avaliacão Patrimonial Anterior"},
                                      {"ConstituicaoReservasAnt", "Constituição Reservas Anterior"},
                                      {"DividendosDistribuirAnt", "Dividendos Distribuir Anterior"},
                                      {"AjustesExercAntAtual", "Ajustes Exercícios Anteriores no Atual"},
                                      {"AumentoCapitalAtual", "Aumento Capital Atual"},
                                      {"ResgateAcoesAtual", "Resgate Ações Atual"},
                                      {"JurosCapitalProprioAtual", "Juros Capital Proprio Atual"},
                                      {"ResultadoExercAtual", "Resultado Exercício Atual"},
                                      {"AjustesAvaliacaoPatAtual", "Ajustes Avaliação Patrimonial Atual"},
                                      {"ConstituicaoReservasAtual", "Constituição Reservas Atual"},
                                      {"DividendosDistribuirAtual", "Dividendos Distribuir Atual"}};
    for (const auto& [campo, rotulo] : titulos)
        colunas.append({QLatin1String(campo), QString::fromUtf8(rotulo)});
    GridA->setColunas(colunas);
    // The grid borrows the dataset from the module, which the destructor has to undo.
    GridA->setDataSource(&_DMAnexo19_073_2018->CdsBlocoA);

    btnok = botao(QStringLiteral("Confirmar"), "btnok", this);
    btnok->setEnabled(false);
    BTNCANCEL = botao(QStringLiteral("Cancelar"), "BTNCANCEL", this);
    BTNCANCEL->setEnabled(false);
    BtnFechar = botao(QStringLiteral("Fechar"), "BtnFechar", this);
    auto* base = new QHBoxLayout;
    base->addStretch();
    for (QPushButton* b : {btnok, BTNCANCEL, BtnFechar})
        base->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(topo);
    layout->addWidget(GridA, 1);
    layout->addLayout(base);

    // The module gets plain pointers to buttons that the form owns. Its BtnFechar is given
    // BTNCANCEL, the button that leaves editing; the form's own BtnFechar, which closes the
    // window, is not handed over.
    TDMAnexo19_073_2018::TTela& tela = _DMAnexo19_073_2018->Tela;
    tela.BtnIncluir = BtnIncluir;
    tela.BtnEditar = btnEditar;
    tela.BtnExcluir = BtnExcluir;
    tela.BtnImprimir = BtnImp;
    tela.BtnConfirmar = btnok;
    tela.BtnFechar = BTNCANCEL;

    connect(BtnIncluir, &QPushButton::clicked, this, &TFrmAnexo19_073_2018::BtnIncluirClick);
    connect(btnEditar, &QPushButton::clicked, this, &TFrmAnexo19_073_2018::btnEditarClick);
    connect(btnok, &QPushButton::clicked, this, &TFrmAnexo19_073_2018::btnokClick);
    connect(BTNCANCEL, &QPushButton::clicked, this, &TFrmAnexo19_073_2018::BTNCANCELClick);
    connect(BtnExcluir, &QPushButton::clicked, this, &TFrmAnexo19_073_2018::BtnExcluirClick);
    connect(BtnFechar, &QPushButton::clicked, this, &TFrmAnexo19_073_2018::BtnFecharClick);
}

// Members are destroyed before the QWidget base deletes its children, so the module would go while
// the grid still exists. Without the release here the grid would be left pointing at a freed
// dataset.
TFrmAnexo19_073_2018::~TFrmAnexo19_073_2018() {
    // The grid lets go of the dataset before the data module goes.
    GridA->setDataSource(nullptr);
}

// The form's fields and the grid have separate switches, so both are set together here and in
// modoEdicao(); a change to just one would leave the screen half locked.
void TFrmAnexo19_073_2018::modoConsulta() {
    ui::BloqueiaCampos(this);
    GridA->setModoEdicao(false);
}

void TFrmAnexo19_073_2018::modoEdicao() {
    ui::LiberaCampos(this);
    GridA->setModoEdicao(true);
}

// The lock comes before the module's Show(), so that what the module then does to the buttons it
// was given is not overwritten.
void TFrmAnexo19_073_2018::FormShow() {
    modoConsulta();
    _DMAnexo19_073_2018->Show();
}

// The grid is opened for typing before the module starts the insertion, the same order as in
// btnEditarClick().
void TFrmAnexo19_073_2018::BtnIncluirClick() {
    modoEdicao();
    _DMAnexo19_073_2018->Inserir();
}

void TFrmAnexo19_073_2018::btnEditarClick() {
    modoEdicao();
    _DMAnexo19_073_2018->Editar();
}

// The screen is locked first, as if the save had worked, and Gravar() runs afterwards. If it
// throws, the catch reopens the fields and the grid.
void TFrmAnexo19_073_2018::btnokClick() {
    modoConsulta();
    // A refused save is told and keeps edit mode, with what was typed.
    ExecutaProtegido([this] {
        try {
            _DMAnexo19_073_2018->Gravar();
        } catch (...) {
            modoEdicao();
            // Rethrown unchanged, so that ExecutaProtegido gets the original error and can tell
            // the user.
            throw;
        }
    });
}

// Locks the screen before the module drops the edit, the reverse of what btnEditarClick() opened.
void TFrmAnexo19_073_2018::BTNCANCELClick() {
    modoConsulta();
    _DMAnexo19_073_2018->Cancelar();
}

// Deleting starts from the consulting mode and stays in it, so no mode is switched here.
void TFrmAnexo19_073_2018::BtnExcluirClick() {
    _DMAnexo19_073_2018->Excluir();
}

void TFrmAnexo19_073_2018::BtnFecharClick() {
    close();
}

} // namespace zuvera::resolucao
