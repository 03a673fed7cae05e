/*
 * Provides a general search dialog, filled by its constructor's title, SQL and column list, and
 * two ready-made searches that only supply those values. Rows pass from the query through a
 * provider into a client dataset shown in the grid. A caller creates the dialog, calls Abre() to
 * load the rows, runs it, and reads CODIGO() if it was accepted. That last step makes a CODIGO
 * column in the result a condition for each search built on this base.
 */
#include "registries/forms/frm_localizador.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvera::registries {

// Only prepares the dialog: the SQL is stored and the dataset linked, but nothing is opened and
// the grid has no data until Abre(). The base sets no object name for the form; each derived class
// gives its own.
TFrmLocalizador::TFrmLocalizador(dataset::Connection& conexao, const QString& cabecalho, const QString& sql,
                                 const QList<controls::ColunaGrid>& colunas, QWidget* parent)
    : TForm(parent)
    , QrLocObra(conexao)
    , DspLocObra(QrLocObra)
    , m_grid(new controls::TDBGrid(this)) {
    setWindowTitle(QStringLiteral("OXB - QJ"));
    QrLocObra.setSql(sql);
    CdsLocObra.setProvider(&DspLocObra);
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(cabecalho, this);
    titulo->setObjectName(QStringLiteral("LblCabecalho"));
    layout->addWidget(titulo);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setPintura(controls::PinturaGrid::Zebra);
    m_grid->setColunas(colunas);
    // The stretch of 1 gives the grid the extra height when the window grows; title and buttons
    // keep theirs.
    layout->addWidget(m_grid, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    for (QPushButton* b : {confirmar, cancelar}) {
        // Keeps Enter from pressing a button by way of the dialog's auto-default handling.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    connect(confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Goes through the button instead of accept(), so a double-click follows whatever "Confirmar"
    // does and has no effect while that button is disabled.
    connect(m_grid, &controls::TDBGrid::duploClique, confirmar, &QPushButton::click);
    resize(760, 400);
}

TFrmLocalizador::~TFrmLocalizador() {
    // The grid is a child widget and is deleted by the Qt base destructor, after the datasets of
    // this class are gone, so it must drop its pointer to CdsLocObra here.
    m_grid->setDataSource(nullptr);
}

void TFrmLocalizador::Abre() {
    // Closes before opening so that a second call runs the query again and shows current rows.
    CdsLocObra.close();
    CdsLocObra.open();
    m_grid->setDataSource(&CdsLocObra);
}

// Gives the code as text, and an empty string when the dataset is closed or has no rows. It looks
// at the current row and not at how the dialog ended, so a cancelled dialog still yields a code;
// check the result of exec() first.
QString TFrmLocalizador::CODIGO() const {
    if (!CdsLocObra.active() || CdsLocObra.isEmpty())
        return {};
    return CdsLocObra.fieldByName(u"CODIGO").asString();
}

// Sorted by descending code, so the highest code comes first. The SELECT takes the whole table,
// yet the grid shows just the fields listed here; a new column needs an entry in this list to be
// seen.
TFrmLocObra::TFrmLocObra(dataset::Connection& conexao, QWidget* parent)
    : TFrmLocalizador(conexao, QStringLiteral("Pesquisa Obras"),
                      QStringLiteral("SELECT * FROM OXBQJ_OBRA ORDER BY CODIGO DESC"),
                      {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                       {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Obra")},
                       {QStringLiteral("OBJETIVO"), QStringLiteral("Objetivo da Obra")},
                       {QStringLiteral("LOCALIZACAO"), QStringLiteral("Localização")},
                       {QStringLiteral("CODCIDADE"), QStringLiteral("IdCidade")},
                       {QStringLiteral("FONTE1"), QStringLiteral("Fonte1")},
                       {QStringLiteral("VLR_FONTE1"), QStringLiteral("Valor Fonte1")},
                       {QStringLiteral("FONTE2"), QStringLiteral("Fonte2")},
                       {QStringLiteral("VLR_FONTE2"), QStringLiteral("Valor Fonte2")},
                       {QStringLiteral("FONTE3"), QStringLiteral("Fonte3")},
                       {QStringLiteral("VLR_FONTE3"), QStringLiteral("Valor Fonte3")},
                       {QStringLiteral("VLRORCAMENTO"), QStringLiteral("Orçamento Base")},
                       {QStringLiteral("PROJETOEXISTENTE"), QStringLiteral("Projetos Existentes")},
                       {QStringLiteral("OBS"), QStringLiteral("Observações")},
                       {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                       {QStringLiteral("MES"), QStringLiteral("Mês")},
                       {QStringLiteral("ANO"), QStringLiteral("Ano")}},
                      parent) {
    setObjectName(QStringLiteral("FrmLocObra"));
}

// Same pattern over the works contracts. CODIGO is the contract's own code and is what CODIGO()
// returns; the code of the work sits beside it in CODOBRA. The EMPRESA field is captioned
// "Empresa" here but "Entidade" in TFrmLocObra.
TFrmLocContObra::TFrmLocContObra(dataset::Connection& conexao, QWidget* parent)
    : TFrmLocalizador(conexao, QStringLiteral("Pesquisa Contrato de Obras"),
                      QStringLiteral("SELECT * FROM OXBQJ_CONTOBRA ORDER BY CODIGO DESC"),
                      {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                       {QStringLiteral("CODOBRA"), QStringLiteral("Cód. Obra")},
                       {QStringLiteral("SERVICO"), QStringLiteral("Serviço")},
                       {QStringLiteral("PROCLICIT"), QStringLiteral("ProcLic")},
                       {QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
                       {QStringLiteral("CNPJ"), QStringLiteral("CNPJ")},
                       {QStringLiteral("NUMEROCONTRATO"), QStringLiteral("Num. Contrato")},
                       {QStringLiteral("VALORCONTRATO"), QStringLiteral("Val. Contrato")},
                       {QStringLiteral("EXECUTADOEXERCICIO"), QStringLiteral("Executado")},
                       {QStringLiteral("AEXECUTAR"), QStringLiteral("A Executar")},
                       {QStringLiteral("INICIOCONTRATO"), QStringLiteral("Inicio Contrato")},
                       {QStringLiteral("FIMCONTRATO"), QStringLiteral("Fim Contrato")},
                       {QStringLiteral("ART"), QStringLiteral("Art.")},
                       {QStringLiteral("ISS"), QStringLiteral("Valor ISS")},
                       {QStringLiteral("CMA"), QStringLiteral("Número CMA")},
                       {QStringLiteral("INSS"), QStringLiteral("Valor INSS")},
                       {QStringLiteral("FISCALCONTRATO"), QStringLiteral("Fiscal Contrato")},
                       {QStringLiteral("MES"), QStringLiteral("Mês")},
                       {QStringLiteral("ANO"), QStringLiteral("Ano")}},
                      parent) {
    setObjectName(QStringLiteral("FrmLocContObra"));
}

} // namespace zuvera::registries
