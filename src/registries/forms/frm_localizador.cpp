#include "registries/forms/frm_localizador.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvera::registries {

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
    layout->addWidget(m_grid, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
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
    connect(m_grid, &controls::TDBGrid::duploClique, confirmar, &QPushButton::click);
    resize(760, 400);
}

TFrmLocalizador::~TFrmLocalizador() {
    m_grid->setDataSource(nullptr);
}

void TFrmLocalizador::Abre() {
    CdsLocObra.close();
    CdsLocObra.open();
    m_grid->setDataSource(&CdsLocObra);
}

QString TFrmLocalizador::CODIGO() const {
    if (!CdsLocObra.active() || CdsLocObra.isEmpty())
        return {};
    return CdsLocObra.fieldByName(u"CODIGO").asString();
}

TFrmLocObra::TFrmLocObra(dataset::Connection& conexao, QWidget* parent)
    : TFrmLocalizador(conexao, QStringLiteral("Pesquisa Obras"),
                      QStringLiteral("SELECT * FROM OXBQJ_OBRA ORDER BY CODIGO DESC"), {}, parent) {
    setObjectName(QStringLiteral("FrmLocObra"));
}

TFrmLocContObra::TFrmLocContObra(dataset::Connection& conexao, QWidget* parent)
    : TFrmLocalizador(conexao, QStringLiteral("Pesquisa Contrato de Obras"),
                      QStringLiteral("SELECT * FROM OXBQJ_CONTOBRA ORDER BY CODIGO DESC"),
                      {{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                       {QStringLiteral("CODOBRA"), QStringLiteral("Cód. Obra")},
                       {QStringLiteral("SERVICO"), QStringLiteral("Serviço")},
                       {QStringLiteral("PROCLICIT"), QStringLiteral("ProcLic")},
                       {QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
                       {QStringLiteral("CNPJ"), {}},
                       {QStringLiteral("NUMEROCONTRATO"), QStringLiteral("Num. Contrato")},
                       {QStringLiteral("VALORCONTRATO"), QStringLiteral("Val. Contrato")},
                       {QStringLiteral("EXECUTADOEXERCICIO"), QStringLiteral("Executado")},
                       {QStringLiteral("AEXECUTAR"), QStringLiteral("A Executar")},
                       {QStringLiteral("INICIOCONTRATO"), QStringLiteral("Inicio Contrato")},
                       {QStringLiteral("FIMCONTRATO"), QStringLiteral("Fim Contrato")},
                       {QStringLiteral("ART"), {}},
                       {QStringLiteral("ISS"), {}},
                       {QStringLiteral("CMA"), {}},
                       {QStringLiteral("INSS"), {}},
                       {QStringLiteral("FISCALCONTRATO"), QStringLiteral("Fiscal Contrato")},
                       {QStringLiteral("MES"), {}},
                       {QStringLiteral("ANO"), {}}},
                      parent) {
    setObjectName(QStringLiteral("FrmLocContObra"));
}

} // namespace zuvera::registries
