/*
 * Shows the machine's folders in a tree and hands back the one the user settles on. Each change of
 * the tree's current node goes through RzShellTree1Change, which rewrites m_caminho. The buttons
 * work on that stored path, not on the tree itself. Selecting, creating and deleting all check
 * caminhoExiste first, so without a real folder they only show a message.
 */
#include "resolucao/forms/frm_open_diretorio.h"

#include "data/funcoes.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace zuvera::resolucao {

namespace {

const QString kInvalido = QStringLiteral("Diretório Selecionado Não Existe ou Caminho Inválido!");
// The current path of a node that is no folder of the file system.
const QString kSemCaminho = QStringLiteral("\\");

void mensagem(const QString& texto) {
    MostraMensagem(texto, ui::DialogType::Custom, ui::DialogButton::OK);
}

} // namespace

TfrmOpenDiretorio::TfrmOpenDiretorio(QWidget* parent)
    : forms::TForm(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmOpenDiretorio"));
    setWindowTitle(QStringLiteral("Selecione o Diretório"));
    resize(452, 389);

    BitNovaPasta = new QPushButton(QStringLiteral("Nova Pasta"), this);
    BitNovaPasta->setObjectName(QStringLiteral("BitNovaPasta"));
    BitDeletePasta = new QPushButton(QStringLiteral("Deletar Pasta"), this);
    BitDeletePasta->setObjectName(QStringLiteral("BitDeletePasta"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(BitNovaPasta);
    topo->addWidget(BitDeletePasta);
    topo->addStretch();

    m_modelo = new QFileSystemModel(this);
    // AllDirs together with Drives keeps plain files out of the tree, and NoDotAndDotDot drops the
    // "." and ".." entries.
    m_modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    m_modelo->setRootPath(QString());
    RzShellTree1 = new QTreeView(this);
    RzShellTree1->setObjectName(QStringLiteral("RzShellTree1"));
    RzShellTree1->setModel(m_modelo);
    RzShellTree1->setIndentation(19);
    RzShellTree1->setHeaderHidden(true);
    // Column 0 holds the folder name; the model's other columns (size, type, date) are hidden.
    for (int coluna = 1; coluna < m_modelo->columnCount(); ++coluna)
        RzShellTree1->hideColumn(coluna);
    // setModel gives the view a new selection model, so this connection has to come after it.
    connect(RzShellTree1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& atual) { RzShellTree1Change(m_modelo->filePath(atual)); });

    BitOk = new QPushButton(QStringLiteral("Selecionar"), this);
    BitOk->setObjectName(QStringLiteral("BitOk"));
    BitCancelar = new QPushButton(QStringLiteral("Sair"), this);
    BitCancelar->setObjectName(QStringLiteral("BitCancelar"));
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(BitOk);
    base->addWidget(BitCancelar);

    RzStatusBar1 = new QStatusBar(this);
    RzStatusBar1->setObjectName(QStringLiteral("RzStatusBar1"));
    RzStatusBar1->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(RzShellTree1, 1);
    layout->addLayout(base);
    layout->addWidget(RzStatusBar1);

    connect(BitOk, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitOkClick);
    connect(BitCancelar, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitCancelarClick);
    connect(BitNovaPasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitNovaPastaClick);
    connect(BitDeletePasta, &QPushButton::clicked, this, &TfrmOpenDiretorio::BitDeletePastaClick);
}

// Keeps m_caminho ending in a separator, so that a name can be appended directly: on Linux
// "/home/ana" becomes "/home/ana/", while "/" stays as it is. An empty path becomes kSemCaminho,
// which caminhoExiste refuses.
void TfrmOpenDiretorio::RzShellTree1Change(const QString& caminhoDoNo) {
    if (caminhoDoNo.isEmpty())
        m_caminho = kSemCaminho;
    else if (caminhoDoNo.endsWith(QLatin1Char('/')) || caminhoDoNo.endsWith(QLatin1Char('\\')))
        m_caminho = caminhoDoNo;
    else
        m_caminho = caminhoDoNo + QDir::separator();
    mostraCaminho();
}

// Looks at the disk on each call, so a folder removed since it was selected is refused. The path
// is empty until a node is selected. The lone backslash needs its own test because Windows would
// take it for the root of the current drive.
bool TfrmOpenDiretorio::caminhoExiste() const {
    return !m_caminho.isEmpty() && m_caminho != kSemCaminho && QFileInfo(m_caminho).isDir();
}

void TfrmOpenDiretorio::mostraCaminho() {
    // Without a timeout the message stays until the next one replaces it.
    RzStatusBar1->showMessage(m_caminho);
    RzStatusBar1->repaint();
}

void TfrmOpenDiretorio::BitOkClick() {
    if (!caminhoExiste()) {
        mensagem(kInvalido);
        return;
    }
    // Set before accept(), so the caller finds the path once the dialog has closed.
    DiretorioSelecionado = m_caminho;
    accept();
}

void TfrmOpenDiretorio::BitCancelarClick() {
    DiretorioSelecionado.clear();
    reject();
}

void TfrmOpenDiretorio::BitNovaPastaClick() {
    // A new folder goes under a folder the user chose, never under wherever
    // the program happens to run.
    if (!caminhoExiste()) {
        mensagem(kInvalido);
        return;
    }
    const std::optional<QString> nome = ui::dialogService().askText(
        {QStringLiteral("Nova Pasta"), QStringLiteral("Digite o Nome:"), QStringLiteral("Nova Pasta")});
    // No answer and a name of blanks alone both end here, with nothing created.
    if (!nome || nome->trimmed().isEmpty())
        return;
    // The name is joined as typed, for blanks were trimmed only for the test above: "/home/" and
    // "Notas" give "/home/Notas".
    const QString novo = m_caminho + *nome;
    // A plain file with that name also counts as existing.
    if (QFileInfo::exists(novo)) {
        mensagem(QStringLiteral("Diretório Já Existe!"));
    } else if (!QDir().mkpath(novo)) {
        MostraMensagem(QStringLiteral("Não foi possível criar o diretório ") + novo + QStringLiteral("."),
                       ui::DialogType::Error, ui::DialogButton::OK);
    }
    // m_caminho still names the parent folder; creating a folder does not select it.
    mostraCaminho();
}

void TfrmOpenDiretorio::BitDeletePastaClick() {
    if (!caminhoExiste()) {
        mensagem(kInvalido);
        return;
    }
    // Any answer other than Yes leaves the folder alone.
    if (Pergunta(QStringLiteral("Deseja remover o diretório ") + m_caminho + QStringLiteral("?"),
                 ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
                 ui::DialogButton::No) != ui::ModalResult::Yes)
        return;
    // Removes only an empty folder; one that holds files stays, as before.
    QDir().rmdir(m_caminho);
}

} // namespace zuvera::resolucao
