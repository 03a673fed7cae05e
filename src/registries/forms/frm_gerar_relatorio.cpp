/*
 * Offers two reports in a list and exports the chosen one as CSV. A click on a row opens an export
 * dialog picked by the client's year, and the row number travels in Tag to FormShow, which loads
 * that report into the grid. The folder can be typed or browsed for; it is checked on leaving the
 * field and again on export, when m_dm->Exporta writes the file. The 2026 dialog reuses the whole
 * form and differs in the flag given to the data module and in its object name.
 */
#include "registries/forms/frm_gerar_relatorio.h"

#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "data/cad_cli.h"
#include "data/funcoes.h"
#include "data/global_data.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuvera::registries {

namespace {

// Gives 0 when the data module or its client record is absent. AbreRelatorio then takes the form
// for years before 2026, as 0 is below that limit.
int exercicioCliente() {
    return DM && DM->CadCli ? DM->CadCli->Exercicio().toInt() : 0;
}

// Both separators are tested because on Windows the native one is a backslash, while Qt paths use
// a slash. So /tmp/rel becomes /tmp/rel/, and a path that already ends in one is unchanged. An
// empty string would turn into the root, so callers pass only folders already found to exist.
QString comSeparador(QString pasta) {
    if (!pasta.endsWith(u'/') && !pasta.endsWith(QDir::separator()))
        pasta += QDir::separator();
    return pasta;
}

} // namespace

// --- TfrmGerarRelatorio

TfrmGerarRelatorio::TfrmGerarRelatorio(QWidget* parent)
    : TForm(parent)
    , m_lista(new QTableWidget(2, 2, this)) {
    setObjectName(QStringLiteral("frmGerarRelatorio"));
    setWindowTitle(QStringLiteral("Exportar em CSV"));
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Exportar em CSV"), this);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    layout->addWidget(titulo);
    m_lista->setObjectName(QStringLiteral("DBGrid1"));
    m_lista->setHorizontalHeaderLabels({QStringLiteral("ANEXOS"), QStringLiteral("DEMONSTRATIVOS")});
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->verticalHeader()->hide();
    m_lista->horizontalHeader()->setStretchLastSection(true);
    const QStringList demonstrativos{
        QStringLiteral("Programas e indicadores (Para copiar para a planilha IEGE)"),
        QStringLiteral("Ações e Metas (Para copiar para a planilha IEGE)")};
    // The row index is later read as a RelatorioIege value, so these texts must stay in the order
    // of that enum.
    for (int linha = 0; linha < demonstrativos.size(); ++linha) {
        m_lista->setItem(linha, 0, new QTableWidgetItem(QStringLiteral("...")));
        m_lista->setItem(linha, 1, new QTableWidgetItem(demonstrativos.at(linha)));
    }
    layout->addWidget(m_lista, 1);
    connect(m_lista, &QTableWidget::cellClicked, this, [this](int linha, int) { AbreRelatorio(linha); });
}

void TfrmGerarRelatorio::AbreRelatorio(int linha) {
    // Ignores a row that matches neither report, since the number is later cast to the enum
    // unchecked.
    if (linha != int(RelatorioIege::ProgramasIndicadores) && linha != int(RelatorioIege::AcoesMetas))
        return;
    // The dialog also has this form as parent, but the unique_ptr deletes it on return, so closed
    // dialogs do not pile up until the form goes.
    std::unique_ptr<TfrmExportaRelatorio> dialogo;
    // A client in 2025 gets the first dialog, one in 2026 or later the second.
    if (exercicioCliente() < 2026)
        dialogo = std::make_unique<TfrmExportaRelatorio>(this);
    else
        dialogo = std::make_unique<TfrmExportaRelatorio_2026>(this);
    // Must be set before exec(), because FormShow reads Tag to know which report to open.
    dialogo->Tag = linha;
    dialogo->exec();
}

// --- TfrmExportaRelatorio

TfrmExportaRelatorio::TfrmExportaRelatorio(QWidget* parent)
    : TfrmExportaRelatorio(false, parent) {}

// The shared constructor: both public forms come through here, and the flag goes on to the data
// module unchanged.
TfrmExportaRelatorio::TfrmExportaRelatorio(bool desde2026, QWidget* parent)
    : TForm(parent)
    , m_dm(std::make_unique<TDMExportaRelatorio>(DM->Conexao, desde2026))
    , m_titulo(new QLabel(this))
    , m_grid(new controls::TDBGrid(this))
    , m_pasta(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmExportaRelatorio"));
    setWindowTitle(QStringLiteral("Exportar em CSV"));
    auto* layout = new QVBoxLayout(this);
    m_titulo->setObjectName(QStringLiteral("LblTitulo"));
    layout->addWidget(m_titulo);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setPintura(controls::PinturaGrid::Zebra);
    m_grid->setModoEdicao(false);
    // After the grid's own ordering: the sorted rows are shown from the first.
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int coluna) {
        m_grid->horizontalHeader()->setSortIndicatorShown(true);
        // The arrow is set to ascending on every click, even a second one on the same column.
        m_grid->horizontalHeader()->setSortIndicator(coluna, Qt::AscendingOrder);
        // The header can be clicked even if Abre failed and left no open dataset to move in.
        if (m_dm->Cds.active())
            m_dm->Cds.first();
    });
    layout->addWidget(m_grid, 1);

    auto* grupo = new QGroupBox(QStringLiteral(" Salvar Arquivo em: "), this);
    grupo->setObjectName(QStringLiteral("GroupBox1"));
    auto* linhaPasta = new QHBoxLayout(grupo);
    m_pasta->setObjectName(QStringLiteral("EdtPasta"));
    linhaPasta->addWidget(m_pasta, 1);
    auto* procurar = new QToolButton(grupo);
    procurar->setObjectName(QStringLiteral("BtnPasta"));
    procurar->setText(QStringLiteral("..."));
    linhaPasta->addWidget(procurar);
    layout->addWidget(grupo);

    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    auto* exportar = new QPushButton(QStringLiteral("&Exportar"), this);
    exportar->setObjectName(QStringLiteral("BtnExportar"));
    exportar->setAutoDefault(false);
    auto* sair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    sair->setObjectName(QStringLiteral("BtnSair"));
    sair->setAutoDefault(false);
    baixo->addWidget(exportar);
    baixo->addWidget(sair);
    layout->addLayout(baixo);

    connect(procurar, &QToolButton::clicked, this, &TfrmExportaRelatorio::BtnPastaClick);
    // editingFinished comes on Enter as well as on loss of focus, so both run the folder check.
    connect(m_pasta, &QLineEdit::editingFinished, this, &TfrmExportaRelatorio::EdtPastaExit);
    connect(exportar, &QPushButton::clicked, this, &TfrmExportaRelatorio::BtnExportarClick);
    connect(sair, &QPushButton::clicked, this, &QWidget::close);
    resize(1000, 600);
}

// The grid lets go of the dataset before the module frees it.
TfrmExportaRelatorio::~TfrmExportaRelatorio() {
    m_grid->setDataSource(nullptr);
}

void TfrmExportaRelatorio::FormShow() {
    try {
        // Detached first, so the grid does not follow the dataset while Abre loads it. If Abre
        // throws, the grid stays empty and the title keeps its former text.
        m_grid->setDataSource(nullptr);
        m_dm->Abre(static_cast<RelatorioIege>(Tag), exercicioCliente());
        m_titulo->setText(m_dm->ARQUIVO_DOC());
        m_grid->setDataSource(&m_dm->Cds);
    } catch (const std::exception& e) {
        AppException(e);
    }
}

void TfrmExportaRelatorio::BtnPastaClick() {
    try {
        const std::optional<QString> pasta =
            ui::dialogService().askFolder({QStringLiteral("Selecione a Pasta"), m_pasta->text()});
        // A cancelled dialog, an empty answer or a path that is not a folder leaves the field as
        // it was.
        if (pasta && !pasta->isEmpty() && QFileInfo(*pasta).isDir())
            m_pasta->setText(comSeparador(*pasta));
    } catch (const std::exception& e) {
        AppException(e);
    }
}

void TfrmExportaRelatorio::EdtPastaExit() {
    // An empty field may be left without a message, so the user can still move about or close the
    // form; only the export insists on a folder.
    if (m_pasta->text().isEmpty())
        return;
    if (QFileInfo(m_pasta->text()).isDir())
        m_pasta->setText(comSeparador(m_pasta->text()));
    else
        VerificarPasta();
}

bool TfrmExportaRelatorio::VerificarPasta() {
    const QString pasta = m_pasta->text().trimmed();
    // Unlike EdtPastaExit, this counts an empty field as a failure.
    if (!pasta.isEmpty() && QFileInfo(pasta).isDir())
        return true;
    MostraMensagem(QStringLiteral("Pasta não encontrada.\n\rVerifique!"), ui::DialogType::Information,
                   ui::DialogButton::OK);
    // Puts the user back in the field with the text selected, so typing replaces the bad path.
    m_pasta->setFocus();
    m_pasta->selectAll();
    return false;
}

void TfrmExportaRelatorio::BtnExportarClick() {
    // Checked again because the folder may be empty, which leaving the field allows, or may have
    // been removed since. The message has been shown by then.
    if (!VerificarPasta())
        return;
    try {
        // A folder typed without its separator still receives the file inside it.
        m_dm->Exporta(comSeparador(m_pasta->text().trimmed()));
    } catch (const std::exception& e) {
        AppException(e);
    }
}

TfrmExportaRelatorio_2026::TfrmExportaRelatorio_2026(QWidget* parent)
    : TfrmExportaRelatorio(true, parent) {
    // Replaces the object name that the shared constructor has just set, so this has to run after
    // it.
    setObjectName(QStringLiteral("frmExportaRelatorio_2026"));
}

} // namespace zuvera::registries
