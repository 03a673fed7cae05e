/*
 * Holds the parts that code-relating screens have in common: setting up grids, a menu to clear
 * codes, the exit line, a read-only memo and a link that opens a guidance document. The functions
 * keep no state between calls; they set up the widget they are given or create new ones under a
 * parent, which then deletes them. A form calls EncerraEdicao() before it writes its pending rows,
 * so that a cell being typed in is not missed.
 */
#include "registries/forms/frm_relacionamento.h"

#include "data/funcoes.h"
#include "platform/os/shell.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>

namespace zuvera::registries {

namespace {

// Accepts ASCII digits and nothing else; QChar::isDigit() would also let through the digits of
// other scripts.
bool digito(QChar c) {
    return c >= u'0' && c <= u'9';
}

} // namespace

// Sets up a grid whose codes are typed in place: editing is on, and the key filter takes digits.
// colunaCodigo has to name one of the colunas.
void PreparaGridRelacionamento(controls::TDBGrid* grid, const QList<controls::ColunaGrid>& colunas,
                               const QString& colunaCodigo) {
    grid->setColunas(colunas);
    grid->setColunaCodigo(colunaCodigo);
    grid->setPintura(controls::PinturaGrid::Fonte);
    grid->setModoEdicao(true);
    grid->setFiltroTeclas(digito);
}

void PreparaGrid(controls::TDBGrid* grid, const char* nome, controls::PinturaGrid pintura,
                 const QList<controls::ColunaGrid>& colunas) {
    grid->setObjectName(QString::fromLatin1(nome));
    grid->setPintura(pintura);
    // An empty list leaves the grid's columns as they are, so a caller can set the name and
    // painting alone.
    if (!colunas.isEmpty())
        grid->setColunas(colunas);
}

QList<controls::ColunaGrid> ColunasTabelaTribunal() {
    return {{QStringLiteral("Codigo"), QStringLiteral("Código")},
            {QStringLiteral("Descricao"), QStringLiteral("Descrição"), 320}};
}

void MenuLimpar(controls::TDBGrid* grid, const char* nomeLimparCampo, std::function<void()> limpaCampo,
                std::function<void()> limpaTodos) {
    // With this policy Qt builds the context menu from the grid's own actions, in the order they
    // are added below.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* limparCampo = new QAction(QStringLiteral("Limpar Apenas Este Campo"), grid);
    limparCampo->setObjectName(QString::fromLatin1(nomeLimparCampo));
    auto* separador = new QAction(grid);
    separador->setSeparator(true);
    auto* limparTodos = new QAction(QStringLiteral("LIMPAR TODOS "), grid);
    limparTodos->setObjectName(QStringLiteral("LimparTodosCampos"));
    grid->addActions({limparCampo, separador, limparTodos});
    // The callback is moved into the connection, which ends with the grid. Whatever the callback
    // captures must live at least that long.
    QObject::connect(limparCampo, &QAction::triggered, grid,
                     [limpaCampo = std::move(limpaCampo)] { Executa(limpaCampo); });
    QObject::connect(limparTodos, &QAction::triggered, grid,
                     [limpaTodos = std::move(limpaTodos)] { Executa(limpaTodos); });
}

void LinhaSair(QWidget* form, QBoxLayout* layout) {
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    auto* sair = new QPushButton(QStringLiteral("Sair (Esc)"), form);
    sair->setObjectName(QStringLiteral("BtnSair"));
    sair->setAutoDefault(false);
    baixo->addWidget(sair);
    layout->addLayout(baixo);
    // On a dialog close() leads to done(), so the form's own check on leaving also runs for this
    // button.
    QObject::connect(sair, &QPushButton::clicked, form, &QWidget::close);
}

void EncerraEdicao(std::initializer_list<controls::TDBGrid*> grids) {
    // Moves the focus from a cell editor to its grid, which makes the editor hand over its text.
    // isAncestorOf() is false for the grid itself, so a grid that has the focus but no open editor
    // is left alone, as is any focus elsewhere.
    for (controls::TDBGrid* grid : grids)
        if (QWidget* editor = QApplication::focusWidget(); editor && grid->isAncestorOf(editor))
            grid->setFocus();
}

QPlainTextEdit* MemoTribunal(QWidget* parent, const char* nome, const QStringList& linhas) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(nome));
    memo->setReadOnly(true);
    // Without wrapping, each code stays on one line with its description.
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(linhas.join(u'\n'));
    return memo;
}

void AbreOrientacao(DocumentoOrientacao documento) {
    const QString caminho = ZuveraSettings::load().guidanceDocument(documento);
    const QString chave = ZuveraSettings::guidanceSetting(documento);
    // The document is the court's, kept wherever the installation put it:
    // no path is assumed.
    if (caminho.trimmed().isEmpty()) {
        // A blank path ends here with a message naming the setting and the file it belongs in, so
        // the shell is not asked to open nothing.
        MostraMensagem(QStringLiteral("O documento de layout não está configurado.\nInforme o caminho do "
                                      "arquivo na configuração %1 da seção [Cadastros] de %2.")
                           .arg(chave, ZuveraSettings::filePath()),
                       ui::DialogType::Information, ui::DialogButton::OK);
        return;
    }
    // The path is put into its own string before the second part is appended, so a "%1" inside the
    // path is not taken for a place to fill.
    if (!os::AbreComShell(caminho))
        MostraMensagem(QStringLiteral(" Não foi possível encontrar o arquivo em %1 ! ").arg(caminho) +
                           QStringLiteral("\nO documento é indicado pela configuração %1 da seção "
                                          "[Cadastros] de %2.")
                               .arg(chave, ZuveraSettings::filePath()),
                       ui::DialogType::Custom, ui::DialogButton::OK);
}

QLabel* LinkOrientacao(QWidget* parent, const char* nome, const QString& texto,
                       DocumentoOrientacao documento) {
    // The href is a dummy: QLabel does not open links by itself unless told to, and emits
    // linkActivated instead. The text is placed in rich text, so a "<" or "&" in it would be read
    // as markup.
    auto* rotulo = new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(texto), parent);
    rotulo->setObjectName(QString::fromLatin1(nome));
    QObject::connect(rotulo, &QLabel::linkActivated, rotulo, [documento] { AbreOrientacao(documento); });
    return rotulo;
}

} // namespace zuvera::registries
