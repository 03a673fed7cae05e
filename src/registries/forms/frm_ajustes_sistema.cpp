/*
 * Builds a dialog that stores the path of the program for viewing text files, and one common
 * dialog for three lists whose numbers are typed into a grid. The list dialog takes its title,
 * tab, filter and editable field from the description TDMAjuste gives, and its columns from
 * colunasDe. On show it loads the rows for vAno, which has to be set by then. Typed numbers stay
 * in the client dataset, counted in the line at the bottom, until Sair has them written and
 * closes. Loading, filtering and writing pass their errors to AppException.
 */
#include "registries/forms/frm_ajustes_sistema.h"

#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "data/caminhos.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuvera::registries {

namespace {

// Executables carry no extension outside Windows.
#ifdef Q_OS_WIN
const QString kFiltroAplicativos = QStringLiteral("Aplicativos (*.exe)");
#else
const QString kFiltroAplicativos = QStringLiteral("Aplicativos (*)");
#endif

// The form's caption, which its file question also takes.
const QString kTituloCaminhoNotas =
    QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos");

// A text editor this machine has, for the example under the path: the
// desktops' own editors first, then the opener of the desktop's choice,
// then the system's default editor.
QString exemploEditorTexto() {
#ifdef Q_OS_WIN
    return QStringLiteral("C:\\windows\\notepad.exe");
#else
    // The order of the names is the order of preference: with both gedit and kate installed, gedit
    // is shown. findExecutable searches the PATH and returns an empty string for a name it does
    // not find.
    for (const char* nome : {"gnome-text-editor", "gedit", "kate", "kwrite", "mousepad", "xed", "pluma",
                             "featherpad", "leafpad", "xdg-open", "editor"}) {
        const QString caminho = QStandardPaths::findExecutable(QString::fromLatin1(nome));
        if (!caminho.isEmpty())
            return caminho;
    }
    // Reached when none of the names is found. The path is only example text, so it is not looked
    // up.
    return QStringLiteral("/usr/bin/xdg-open");
#endif
}

// Takes just the ASCII digits, unlike QChar::isDigit, which also accepts the decimal digits of
// other scripts.
bool digito(QChar c) {
    return c >= u'0' && c <= u'9';
}

// In each list the last column is the one to type in, and the ones before it tell the user which
// row it is. Only the typed column is built with editavel, which leaves the fields after the width
// at their defaults.
QList<controls::ColunaGrid> colunasDe(Ajuste ajuste) {
    const auto fixa = [](const char* campo, const char* titulo, int largura) {
        return controls::ColunaGrid{QString::fromLatin1(campo), QString::fromUtf8(titulo), largura, false,
                                    true};
    };
    const auto editavel = [](const char* campo, const char* titulo, int largura) {
        return controls::ColunaGrid{QString::fromLatin1(campo), QString::fromUtf8(titulo), largura};
    };
    switch (ajuste) {
    case Ajuste::LiquidacoesRestos:
        return {fixa("EMPRESA", "Entidade", 80), fixa("NEMPG", "Nº Empenho", 110),
                fixa("NUMSUB", "Nº Liquidação MUVO", 150), editavel("NUMSUB_OXB", "Nº Liquidação VEXA", 150)};
    case Ajuste::CodigosLocais:
        return {fixa("NOME", "Entidade", 380), fixa("CODLO", "Código Local", 130),
                editavel("CODOXB", "Código Local VEXA", 160)};
    // This case leaves the switch and gets the columns returned below it, so there is a return
    // value on every path.
    case Ajuste::EmpenhosRestos:
        break;
    }
    return {fixa("EMPRESA", "Entidade", 80), fixa("NEMPG", "Nº Empenho", 110),
            editavel("COD_OXB", "Nº Empenho (Restos A Pagar)", 200)};
}

} // namespace

// --- TfrmCaminhoNotas

TfrmCaminhoNotas::TfrmCaminhoNotas(QWidget* parent)
    : TForm(parent)
    , m_caminho(new QLineEdit(this)) {
    setObjectName(QStringLiteral("frmCaminhoNotas"));
    setWindowTitle(kTituloCaminhoNotas);
    auto* layout = new QVBoxLayout(this);
    auto* linha = new QHBoxLayout;
    m_caminho->setObjectName(QStringLiteral("EdtCaminho"));
    linha->addWidget(m_caminho, 1);
    auto* procurar = new QToolButton(this);
    procurar->setObjectName(QStringLiteral("BtnProcurar"));
    procurar->setText(QStringLiteral("..."));
    linha->addWidget(procurar);
    layout->addLayout(linha);
    auto* explicacao = new QLabel(
        QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\n"
                       "para visualizar o arquivo basta dar um duplo clique no arquivo desejado\n"
                       "\n"
                       "Ex: ") +
            exemploEditorTexto(),
        this);
    explicacao->setObjectName(QStringLiteral("LblExplicacao"));
    layout->addWidget(explicacao);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    auto* salvar = new QPushButton(QStringLiteral("&Salvar"), this);
    salvar->setObjectName(QStringLiteral("BtnSalvar"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the path edit
    // would then press this one and save.
    salvar->setAutoDefault(false);
    baixo->addWidget(salvar);
    layout->addLayout(baixo);
    connect(procurar, &QToolButton::clicked, this, &TfrmCaminhoNotas::Procurar);
    connect(salvar, &QPushButton::clicked, this, &TfrmCaminhoNotas::Salvar);
    resize(560, 170);
}

// Reads the stored path again at each showing, so text typed earlier and not saved is replaced.
void TfrmCaminhoNotas::FormShow() {
    m_caminho->setText(LeCaminhoEditor());
}

// The question starts from the text in the edit. A cancelled one returns no value and leaves that
// text alone; a chosen file only fills the edit, and nothing is stored before Salvar.
void TfrmCaminhoNotas::Procurar() {
    try {
        const std::optional<QString> arquivo =
            ui::dialogService().askOpenFile({kTituloCaminhoNotas, kFiltroAplicativos, m_caminho->text()});
        if (arquivo)
            m_caminho->setText(*arquivo);
    } catch (const std::exception& e) {
        AppException(e);
    }
}

void TfrmCaminhoNotas::Salvar() {
    if (!GravaCaminhoEditor(m_caminho->text())) {
        MostraAviso(QStringLiteral("Não foi possível gravar o arquivo ") + ArquivoParametrosModulo(), 1);
        return;
    }
    MostraMensagem(QStringLiteral("Parâmetro Salvo Com Sucesso!"), ui::DialogType::Custom,
                   ui::DialogButton::OK);
    accept();
}

// --- TfrmAjuste

TfrmAjuste::TfrmAjuste(Ajuste ajuste, const char* nome, QWidget* parent)
    : TForm(parent)
    , m_dm(std::make_unique<TDMAjuste>(DM->Conexao, ajuste))
    , m_grid(new controls::TDBGrid(this)) {
    setObjectName(QString::fromLatin1(nome));
    const DescricaoAjuste& descricao = m_dm->descricao();
    setWindowTitle(QStringLiteral("OXB - QJ"));
    auto* layout = new QVBoxLayout(this);
    auto* titulo = new QLabel(descricao.titulo, this);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    layout->addWidget(titulo);

    auto* abas = new QTabWidget(this);
    abas->setObjectName(QStringLiteral("PageControl1"));
    auto* aba = new QWidget(abas);
    aba->setObjectName(QStringLiteral("TabSheet1"));
    auto* dentro = new QVBoxLayout(aba);
    // m_empenho is created only for a list whose description asks for the filter. In the others it
    // stays null, so code that uses it elsewhere has to test it first.
    if (descricao.filtroEmpenho) {
        auto* filtro = new QHBoxLayout;
        filtro->addWidget(new QLabel(QStringLiteral("Nº do Empenho Restos"), aba));
        m_empenho = new QLineEdit(aba);
        m_empenho->setObjectName(QStringLiteral("EdtEmpenho"));
        filtro->addWidget(m_empenho);
        filtro->addStretch();
        dentro->addLayout(filtro);
        // Filters again at each change of the text, also when the edit is emptied. The exception
        // is caught here because Qt does not support one leaving a slot through its signal
        // delivery.
        connect(m_empenho, &QLineEdit::textChanged, this, [this](const QString& texto) {
            try {
                m_dm->FiltraEmpenho(texto);
            } catch (const std::exception& e) {
                AppException(e);
            }
        });
    }
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setColunas(colunasDe(ajuste));
    m_grid->setPintura(controls::PinturaGrid::Fonte);
    // The editable column keeps the window colour in the lists that mark it.
    if (ajuste != Ajuste::EmpenhosRestos)
        m_grid->setColunaCodigo(descricao.editavel);
    m_grid->setModoEdicao(true);
    m_grid->setFiltroTeclas(digito);
    // With this policy Qt builds the context menu from the widget's own actions, so the addAction
    // calls below are enough to show both entries.
    m_grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Offered as the other registries offer them; they clear nothing here.
    for (const auto& [nomeItem, legenda] : {std::pair{"LimparApenasEsteCampo", "Limpar Apenas Este Campo"},
                                            std::pair{"LimparTodos", "LIMPAR TODOS "}}) {
        auto* item = new QAction(QString::fromUtf8(legenda), m_grid);
        item->setObjectName(QString::fromLatin1(nomeItem));
        m_grid->addAction(item);
    }
    dentro->addWidget(m_grid, 1);
    abas->addTab(aba, descricao.aba);
    layout->addWidget(abas, 1);

    auto* baixo = new QHBoxLayout;
    m_situacao = new QLabel(this);
    m_situacao->setObjectName(QStringLiteral("LblSituacao"));
    baixo->addWidget(m_situacao);
    baixo->addStretch();
    auto* sair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
    sair->setObjectName(QStringLiteral("BtnSair"));
    sair->setAutoDefault(false);
    baixo->addWidget(sair);
    layout->addLayout(baixo);
    connect(sair, &QPushButton::clicked, this, &TfrmAjuste::Sair);
    // A cell taken with Enter is only kept in the list: the line says so.
    m_dm->Cds.afterPost = [this](dataset::DataSet&) { mostraSituacao(); };
    resize(760, 520);
}

// A closed dataset counts as having no changes. With 0 the line is emptied, with 1 the singular
// text is used, and with 3 it begins "3 números alterados".
void TfrmAjuste::mostraSituacao() {
    const int alterados = m_dm->Cds.active() ? m_dm->Cds.changeCount() : 0;
    if (alterados == 0)
        m_situacao->clear();
    else if (alterados == 1)
        m_situacao->setText(QStringLiteral("1 número alterado, ainda não gravado: \"Sair (Esc)\" grava."));
    else
        m_situacao->setText(
            QStringLiteral("%1 números alterados, ainda não gravados: \"Sair (Esc)\" grava.").arg(alterados));
}

// The grid lets go of the dataset before the module frees it.
TfrmAjuste::~TfrmAjuste() {
    m_grid->setDataSource(nullptr);
}

// The grid is detached while the rows are loaded and attached again only once Abre has succeeded.
// If Abre throws, the error is told and the grid stays without a source.
void TfrmAjuste::FormShow() {
    try {
        m_grid->setDataSource(nullptr);
        m_dm->Abre(vAno);
        m_grid->setDataSource(&m_dm->Cds);
        mostraSituacao();
    } catch (const std::exception& e) {
        AppException(e);
    }
}

// A plain Esc is taken here because QDialog answers it by rejecting, which would drop the typed
// numbers instead of writing them. Esc with a modifier goes on to the base class.
void TfrmAjuste::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Sair();
        return;
    }
    TForm::keyPressEvent(event);
}

void TfrmAjuste::Sair() {
    // A cell still being typed is written to the row first.
    if (QWidget* editor = QApplication::focusWidget(); editor && m_grid->isAncestorOf(editor))
        m_grid->setFocus();
    // A dataset that is not open, as after a failed load, has nothing to write and the dialog just
    // closes. OperacaoAbortada ends the attempt without a message from here, while other
    // exceptions go to AppException; both ways return before accept, so the dialog stays open.
    try {
        if (m_dm->Cds.active())
            m_dm->Grava();
    } catch (const OperacaoAbortada&) {
        return;
    } catch (const std::exception& e) {
        AppException(e);
        return;
    }
    accept();
}

// This class and the two after it only choose the Ajuste and the object name; the behaviour is all
// in TfrmAjuste.
TfrmNumLiqRestos::TfrmNumLiqRestos(QWidget* parent)
    : TfrmAjuste(Ajuste::LiquidacoesRestos, "frmNumLiqRestos", parent) {}

TfrmNumCodLocal::TfrmNumCodLocal(QWidget* parent)
    : TfrmAjuste(Ajuste::CodigosLocais, "frmNumCodLocal", parent) {}

TfrmNumEmpRestos::TfrmNumEmpRestos(QWidget* parent)
    : TfrmAjuste(Ajuste::EmpenhosRestos, "frmNumEmpRestos", parent) {}

} // namespace zuvera::registries
