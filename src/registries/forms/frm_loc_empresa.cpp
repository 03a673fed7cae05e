/*
 * Lets the user pick an entity from a grid and hands its number back to the caller. Rows flow from
 * the query through the provider into the client dataset that the grid shows. The caller may
 * replace the query text, then calls Abre(), runs the dialog and reads empresa().
 */
#include "registries/forms/frm_loc_empresa.h"

#include "controls/db_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvera::registries {

TFrmLocEmpresa::TFrmLocEmpresa(dataset::Connection& conexao, QWidget* parent)
    : TForm(parent)
    , QrLocEmpresa(conexao)
    , DspLocEmpresa(QrLocEmpresa)
    , m_grid(new controls::TDBGrid(this)) {
    setObjectName(QStringLiteral("FrmLocEmpresa"));
    setWindowTitle(QStringLiteral("OXB - QJ"));
    QrLocEmpresa.setSql(QStringLiteral("SELECT * FROM TABEMPRESA"));
    // The provider is built on the query and feeds the dataset, so the header declares the three
    // in that order.
    CdsLocEmpresa.setProvider(&DspLocEmpresa);

    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Pesquisa Entidades"), this);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    layout->addWidget(titulo);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setPintura(controls::PinturaGrid::Zebra);
    m_grid->setColunas({{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                        {QStringLiteral("NOME"), QStringLiteral("Nome"), 300}});
    layout->addWidget(m_grid);
    auto* botoes = new QHBoxLayout;
    auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), this);
    confirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    for (QPushButton* b : {confirmar, cancelar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    layout->addLayout(botoes);
    connect(confirmar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click accepts the dialog just as "Confirmar" does.
    connect(m_grid, &controls::TDBGrid::duploClique, this, &QDialog::accept);
    resize(520, 380);
}

void TFrmLocEmpresa::Abre() {
    // Closing first makes a repeated call fetch the rows again.
    CdsLocEmpresa.close();
    CdsLocEmpresa.open();
    m_grid->setDataSource(&CdsLocEmpresa);
}

// Reads the current row however the dialog ended, so after "Cancelar" it still gives an entity;
// the caller must check the dialog's result. The tests come first because a closed or empty
// dataset has no row to read.
int TFrmLocEmpresa::empresa() const {
    if (!CdsLocEmpresa.active() || CdsLocEmpresa.isEmpty())
        return 0;
    return CdsLocEmpresa.fieldByName(u"EMPRESA").asInteger();
}

} // namespace zuvera::registries
