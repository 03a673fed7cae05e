/*
 * Shows two editable grids, source groups above and source codes below, each beside a memo and a
 * link to the guidance document. The constructor only lays them out; FormShow opens the datasets
 * in m_dm and then attaches them. Closing by the button or otherwise passes through done(), which
 * ends the grids' editing and lets m_dm->Fechar() decide whether the form may go.
 */
#include "registries/forms/frm_fonte.h"

#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "data/zuvera_settings.h"
#include "registries/forms/frm_relacionamento.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace zuvera::registries {

namespace {

// Adding the grid to the layout moves it from the form to this panel, which becomes its parent.
// The stretches 3 and 2 give the grid about three fifths of the width.
QWidget* painel(QWidget* parent, controls::TDBGrid* grid, const char* nomeMemo, const QStringList& memo,
                const QString& link) {
    auto* w = new QWidget(parent);
    auto* layout = new QHBoxLayout(w);
    layout->addWidget(grid, 3);
    auto* lado = new QVBoxLayout;
    lado->addWidget(MemoTribunal(w, nomeMemo, memo));
    // Kept in a named variable so that the pointer from constData() stays valid during the call
    // below. For memofongrupo the link is named Lbl_memofongrupo.
    const QByteArray nomeLink = "Lbl_" + QByteArray(nomeMemo);
    lado->addWidget(LinkOrientacao(w, nomeLink.constData(), link, DocumentoOrientacao::Fontes));
    layout->addLayout(lado, 2);
    return w;
}

} // namespace

Tfrmfonte::Tfrmfonte(QWidget* parent)
    : TForm(parent)
    , m_dm(std::make_unique<TDMFonte>(DM->Conexao))
    , m_grupos(new controls::TDBGrid(this))
    , m_codigos(new controls::TDBGrid(this)) {
    setObjectName(QStringLiteral("frmfonte"));
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho =
        new QLabel(QStringLiteral("  Relacionamento das Fontes de Recustos do OXB - QJ - VEXA"), this);
    cabecalho->setObjectName(QStringLiteral("LblCabecalho"));
    layout->addWidget(cabecalho);

    m_grupos->setObjectName(QStringLiteral("gridfongrupo"));
    PreparaGridRelacionamento(
        m_grupos,
        {{QStringLiteral("FONGRUPOOXB"), QStringLiteral("Fte Grupo OXB")},
         {QStringLiteral("FONGRUPO"), QStringLiteral("Fte Grupo"), 0, false, true},
         {QStringLiteral("FONGRUPODESC"), QStringLiteral("Descrição"), 380, false, true}},
        QStringLiteral("FONGRUPOOXB"));
    m_codigos->setObjectName(QStringLiteral("gridfoncodigo"));
    PreparaGridRelacionamento(
        m_codigos,
        {{QStringLiteral("FONCODIGOOXB"), QStringLiteral("Fte Cod. OXB")},
         {QStringLiteral("FONCODIGO"), QStringLiteral("Fte Código"), 0, false, true},
         {QStringLiteral("FONCODIGODESC"), QStringLiteral(" Descrição"), 380, false, true}},
        QStringLiteral("FONCODIGOOXB"));

    // Lets the user share out the height between the two panels.
    auto* divisor = new QSplitter(Qt::Vertical, this);
    divisor->addWidget(painel(divisor, m_grupos, "memofongrupo", TextoGrupos(),
                              QStringLiteral("Orientação conforme VEXA, ver página 5")));
    divisor->addWidget(painel(divisor, m_codigos, "memofoncodigo", TextoFontes(),
                              QStringLiteral("Orientação conforme VEXA, ver página 6")));
    layout->addWidget(divisor, 1);

    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    auto* fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    fechar->setObjectName(QStringLiteral("BtnFechar"));
    fechar->setAutoDefault(false);
    baixo->addWidget(fechar);
    layout->addLayout(baixo);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    resize(1150, 642);
}

// The grids let go of the datasets before the module frees them.
Tfrmfonte::~Tfrmfonte() {
    m_grupos->setDataSource(nullptr);
    m_codigos->setDataSource(nullptr);
}

void Tfrmfonte::FormShow() {
    try {
        // Both datasets are opened before either grid is attached, so if Abre throws, neither grid
        // is given a source.
        m_dm->Abre();
        m_grupos->setDataSource(&m_dm->cdsfongrupo);
        m_codigos->setDataSource(&m_dm->cdsfoncodigo);
    } catch (const std::exception& e) {
        AppException(e);
    }
}

void Tfrmfonte::AbreOrientacao() {
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument, and hides the namespace function.
    registries::AbreOrientacao(DocumentoOrientacao::Fontes);
}

void Tfrmfonte::done(int resultado) {
    // Has to come before Fechar, so that a cell still being edited is settled when the module
    // looks at what is pending.
    EncerraEdicao({m_codigos, m_grupos});
    // Stays false unless Fechar returns true; TForm::done is then not called and the dialog
    // remains open.
    bool pode = false;
    ExecutaProtegido([&] { pode = m_dm->Fechar(); });
    if (pode)
        TForm::done(resultado);
}

} // namespace zuvera::registries
