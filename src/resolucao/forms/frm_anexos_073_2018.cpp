/*
 * Shows the statements of the resolution as a clickable list and carries out the action of the row
 * clicked. A click goes through lstMensaisClick(), which reads the exercise again, to executa(),
 * which picks a message, a dialog, a screen or a report module by the row's action. Modules and
 * screens are found by name in their registries and live for one use. The result of executa() says
 * whether the row may get its printed mark. The entities chosen are kept in UltimaSelecaoEmpresas,
 * which the check list and the confirmation both read.
 */
#include "resolucao/forms/frm_anexos_073_2018.h"

#include "controls/date_edit.h"
#include "data/caminhos.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "forms/form_registry.h"
#include "resolucao/demonstrativos.h"
#include "resolucao/dm_modelo06.h"
#include "resolucao/dm_modelo07.h"
#include "resolucao/forms/aguarde_relatorio.h"
#include "resolucao/forms/frm_modelo23.h"
#include "resolucao/forms/preview_relatorios.h"
#include "resolucao/modelo05_073_2018.h"
#include "resolucao/modelo20_073_2018.h"
#include "resolucao/modelo21.h"
#include "resolucao/modelo22_073_2018.h"
#include "resolucao/quadro03.h"
#include "resolucao/quadro04.h"
#include "resolucao/quadro05.h"
#include "resolucao/quadro06.h"
#include "resolucao/restos_pagar.h"
#include "resolucao/selecao_empresas.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <stdexcept>

ZUVERA_REGISTRA_FORM(FrmAnexos073_2018, zuvera::resolucao::TFrmAnexos073_2018)

namespace zuvera::resolucao {

// A QPointer turns null by itself when the menu is destroyed, so code that tests it does not meet
// a freed window. The constructor sets it, so it names the menu created last.
QPointer<TFrmAnexos073_2018> FrmAnexos073_2018;

// The statements' report modules, registered here so that the program keeps
// them (this library is linked whole).
ZUVERA_REGISTRA_MODULO(TdmQuadro03)
ZUVERA_REGISTRA_MODULO(TdmQuadro4)
ZUVERA_REGISTRA_MODULO(TdmQuadro5)
ZUVERA_REGISTRA_MODULO(TdmModelo05_073_2018)
ZUVERA_REGISTRA_MODULO(TDmModelo06)
ZUVERA_REGISTRA_MODULO(TDmModelo07)
ZUVERA_REGISTRA_MODULO(TdmModelo20_073_2018)
ZUVERA_REGISTRA_MODULO(TdmModelo20_073_2018_2026)
ZUVERA_REGISTRA_MODULO(TdmModelo21)
ZUVERA_REGISTRA_MODULO(TdmModelo22_073_2018)
ZUVERA_REGISTRA_MODULO(TDMQuadro06_073_2018)

namespace {

void aviso(const QString& texto) {
    ui::DialogMessage m;
    m.type = ui::DialogType::Information;
    m.caption = QStringLiteral("AVISO");
    m.text = texto;
    ui::dialogService().show(m);
}

// The exercise of the client record, as every row reads it before acting.
QString exercicioDoCliente() {
    // CdsAux belongs to the global data module and may still hold another query, so it is closed
    // before its text is replaced. It is closed again once MEXER has been copied into a string.
    DM->CdsAux.close();
    DM->CdsAux.setSql(QStringLiteral("select * from cadcli"));
    DM->CdsAux.open();
    const QString exercicio = DM->CdsAux.fieldByName(u"MEXER").asString();
    DM->CdsAux.close();
    return exercicio;
}

} // namespace

TFrmAnexos073_2018::TFrmAnexos073_2018(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("FrmAnexos073_2018"));
    setWindowTitle(QStringLiteral("Demonstrativos da Resolução 073/2018"));
    FrmAnexos073_2018 = this;

    PnTitulo = new QLabel(QStringLiteral("  Demonstrativos da Resolução 073/2018"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setMinimumHeight(36);
    PnTitulo->setStyleSheet(QStringLiteral(
        "QLabel { color: white; font-weight: bold; font-size: 15px; "
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #2f5d8a, stop:1 #163a5f); }"));

    lstMensais = new QTreeWidget(this);
    lstMensais->setObjectName(QStringLiteral("lstMensais"));
    lstMensais->setFont(QFont(QStringLiteral("Courier New")));
    lstMensais->setRootIsDecorated(false);
    lstMensais->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstMensais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstMensais->setHeaderLabels(
        {QStringLiteral("DEMONSTRATIVO"), QStringLiteral("DESCRIÇÃO DO DEMONSTRATIVO")});
    lstMensais->header()->setSectionsClickable(false);
    lstMensais->setColumnWidth(0, 150);
    lstMensais->setColumnWidth(1, 600);
    lstMensais->setMouseTracking(true);
    lstMensais->viewport()->setCursor(Qt::PointingHandCursor);
    const QIcon imagem = style()->standardIcon(QStyle::SP_FileIcon);
    // Without a data module the exercise stays empty, and the descriptions then keep their "20XX".
    const QString exercicio = DM ? exercicioDoCliente() : QString();
    // The separator gets an item too, so that an item's position in the tree is its index in
    // LinhasMenu(). lstMensaisClick() relies on this when it turns a click into a row.
    for (const LinhaMenu& linha : LinhasMenu()) {
        auto* item = new QTreeWidgetItem(
            lstMensais, {linha.demonstrativo, DescricaoNoExercicio(linha.descricao, exercicio)});
        // ItemIsUserCheckable is left out, so the user cannot tick a row; the mark comes from
        // lstMensaisClick() after the action.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (linha.acao != AcaoLinha::Separador)
            item->setIcon(0, imagem);
    }
    connect(lstMensais, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { lstMensaisClick(lstMensais->indexOfTopLevelItem(item)); });

    fechar = new QPushButton(QStringLiteral("Fecha&r"), this);
    fechar->setObjectName(QStringLiteral("fechar"));
    connect(fechar, &QPushButton::clicked, this, &TFrmAnexos073_2018::fecharClick);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(PnTitulo);
    layout->addWidget(lstMensais, 1);
    layout->addLayout(rodape);
}

TFrmAnexos073_2018::~TFrmAnexos073_2018() = default;

// With no parent the menu defers its own deletion, because the click being handled comes from a
// button that it owns.
void TFrmAnexos073_2018::fecharClick() {
    // The main window holds the menu in a child window: closing that frees both.
    if (QWidget* janela = parentWidget())
        janela->close();
    else
        deleteLater();
}

// A row outside the tree gives a null item and counts as unmarked. A row that never got a mark
// holds no check state, which reads as 0, the value of Unchecked.
bool TFrmAnexos073_2018::marcada(int linha) const {
    const QTreeWidgetItem* item = lstMensais->topLevelItem(linha);
    return item && item->data(0, Qt::CheckStateRole).toInt() == Qt::Checked;
}

// Refills the list from the database and ticks the entities of the last selection. The number goes
// into UserRole as well as into the label, so RetornarListaIdsCheckListBox() need not parse the
// text.
void TFrmAnexos073_2018::PopularCheckListBoxEntidades(QListWidget* ACheckListBoxComp) {
    if (!ACheckListBoxComp)
        return;
    ACheckListBoxComp->clear();
    for (const Empresa& e : LeEmpresas(DM->Conexao)) {
        auto* item = new QListWidgetItem(QString::number(e.empresa) + QStringLiteral(" - ") + e.nome,
                                         ACheckListBoxComp);
        item->setData(Qt::UserRole, e.empresa);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(EmpresaMarcada(e, UltimaSelecaoEmpresas) ? Qt::Checked : Qt::Unchecked);
    }
}

QString TFrmAnexos073_2018::RetornarListaIdsCheckListBox(const QListWidget* ACheckListBoxComp) {
    if (!ACheckListBoxComp)
        return {};
    QList<int> ids;
    for (int i = 0; i < ACheckListBoxComp->count(); ++i) {
        const QListWidgetItem* item = ACheckListBoxComp->item(i);
        const int empresa = item->data(Qt::UserRole).toInt();
        // An item without a number in UserRole reads as 0 and is left out. With 1, 2 and 3 listed
        // and 1 and 3 ticked, the numbers 1 and 3 are passed on.
        if (item->checkState() == Qt::Checked && empresa > 0)
            ids.append(empresa);
    }
    return ListaIds(ids);
}

void TFrmAnexos073_2018::lstMensaisClick(int indice) {
    const QList<LinhaMenu>& linhas = LinhasMenu();
    if (indice < 0 || indice >= linhas.size())
        return;
    lstMensais->setCurrentItem(lstMensais->topLevelItem(indice));
    // Read at each click, so an exercise changed while the menu is open reaches the next print.
    const QString exercicio = exercicioDoCliente();
    if (!executa(indice, linhas[indice], exercicio))
        return;
    // The current item is asked for again, since the action may have run a dialog or a preview in
    // the meantime. The mark goes to the row selected now, and just up to kUltimaLinhaMarcada: row
    // 14 can get it, row 15 cannot.
    QTreeWidgetItem* atual = lstMensais->currentItem();
    const int selecionada = atual ? lstMensais->indexOfTopLevelItem(atual) : -1;
    if (selecionada >= 0 && selecionada <= kUltimaLinhaMarcada)
        atual->setData(0, Qt::CheckStateRole, Qt::Checked);
}

// Returns true when the row may be marked. The unpaid-commitments dialogs count as done however
// they are closed, whereas a print given up at the entities or lacking its stored packet returns
// false.
bool TFrmAnexos073_2018::executa(int indice, const LinhaMenu& linha, const QString& exercicio) {
    Q_UNUSED(indice);
    switch (linha.acao) {
    case AcaoLinha::Aviso:
        aviso(QStringLiteral("Realize a impressão através do módulo \r DA101 >> RREO >> ANEXO 07 - Restos a "
                             "Pagar por Poder e Órgão."));
        return true;
    case AcaoLinha::Separador:
        return true;
    case AcaoLinha::Quadro02:
        abreRestosPagar(linha, true, exercicio);
        return true;
    case AcaoLinha::Modelo23:
        abreRestosPagar(linha, false, exercicio);
        return true;
    case AcaoLinha::Form:
        return abreForm(linha.nome);
    case AcaoLinha::Modulo:
        return imprimeModulo(linha, linha.nome, exercicio);
    case AcaoLinha::Modelo20:
        // The year picks the module: 2025 still takes the older one and 2026 the newer. Text that
        // is no number converts to 0 and so falls to the older.
        return imprimeModulo(linha, ModuloModelo20(exercicio.toInt()), exercicio);
    case AcaoLinha::Quadro06:
        // This statement is printed from the stored annex 8 packet, so its presence is checked
        // before a module is created; without it the user is told which report to print first.
        if (!DM->XML_DB_EXISTE(RetornaCaminho(QStringLiteral("D")) + QString::fromUtf16(kPacoteAnexo08))) {
            aviso(QStringLiteral(
                "Primeiramente realize a impressão do último bimestre do relatório \r DA101 >> "
                "RREO >> ANEXO 08 - Receitas e Despesas com Manutenção e Desenvolvimento do "
                "Ensino."));
            return false;
        }
        return imprimeModulo(linha, linha.nome, exercicio);
    }
    // Reached just by a value outside the enumeration. The switch has no default, which lets the
    // compiler warn about a new action without a case.
    return false;
}

// The factory is looked up before the user is asked anything, so a missing registration shows at
// once. It is a programming error, hence the logic_error.
bool TFrmAnexos073_2018::imprimeModulo(const LinhaMenu& linha, const QString& nomeModulo,
                                       const QString& exercicio) {
    const FabricaModulo fabrica = FabricaDoModulo(nomeModulo);
    if (!fabrica) // every row's module is linked into the program
        throw std::logic_error("no report module registered as " + nomeModulo.toStdString());
    // Stays empty for rows that do not ask for entities, which the modules take as no filter.
    QString lista;
    if (linha.entidadesAntes && !ConfirmarEntidades(linha, lista))
        return false;
    // Created after the entity dialog, so a cancelled choice shows no wait form. Locals go in
    // reverse order: the module is freed first and the wait form closes last, also when Imprimir()
    // throws.
    AguardeRelatorio aguarde(linha.aguarde);
    ContextoModulo contexto;
    // A null connection is allowed: ConexaoDoModulo() then falls back to DM->Conexao.
    contexto._Conexao = linha.conexao ? &DM->Conexao : nullptr;
    contexto._Exercicio = exercicio;
    contexto.relatorios = &PreviewRelatorios();
    contexto.autor = AutorRelatorios();
    const std::unique_ptr<ModuloDemonstrativo> modulo = fabrica(contexto);
    modulo->Imprimir(lista);
    return true;
}

bool TFrmAnexos073_2018::abreForm(const QString& nomeForm) {
    const forms::FabricaForm fabrica = forms::FabricaDoForm(nomeForm);
    if (!fabrica) // every row's screen is linked into the program
        throw std::logic_error("no form registered as " + nomeForm.toStdString());
    // Takes ownership of the new form. exec() returns once the form is closed, and it is freed
    // after that.
    std::unique_ptr<QWidget> form(fabrica());
    if (auto* dialogo = qobject_cast<QDialog*>(form.get()))
        dialogo->exec();
    return true;
}

void TFrmAnexos073_2018::abreRestosPagar(const LinhaMenu& linha, bool quadro02, const QString& exercicio) {
    // Declared before the dialog, which keeps a plain pointer to it, so that the dialog is
    // destroyed first.
    std::unique_ptr<TM23> modulo;
    TFrmModelo23 dialogo(this);
    // Quadro 02 uses the same dialog with its own title, a module that hides the justification and
    // a locked date, 31/12/2025 for the exercise 2025. The other row sets no module and leaves the
    // date open.
    if (quadro02) {
        modulo = CriaTM23();
        modulo->OcultaJustificativa();
        dialogo.setWindowTitle(QStringLiteral("Quadro 02"));
        dialogo.PnTitulo->setText(QStringLiteral(" ") + DescricaoNoExercicio(linha.descricao, exercicio));
        dialogo.DATAE2->setDateText(QStringLiteral("31/12/") + exercicio);
        dialogo.DATAE2->setEnabled(false);
        dialogo.setModulo(modulo.get());
    } else {
        dialogo.setWindowTitle(PnTitulo->text());
    }
    dialogo.Exercicio = exercicio;
    dialogo.exec();
}

// Asks for the entities in the dialog's confirmation mode, with the date panel hidden. The output
// is cleared first, so a refused call leaves no earlier list behind.
bool TFrmAnexos073_2018::ConfirmarEntidades(const LinhaMenu& linha, QString& AListaEmpresa) {
    AListaEmpresa.clear();
    int resultado = QDialog::Rejected;
    {
        TFrmModelo23 dialogo(this);
        dialogo.setModoConfirmarEntidade(true);
        dialogo.setWindowTitle(linha.demonstrativo);
        dialogo.PnTitulo->setText(QStringLiteral(" ") +
                                  DescricaoNoExercicio(linha.descricao, exercicioDoCliente()));
        dialogo.PanelSituacaoAte->setVisible(false);
        resultado = dialogo.exec();
    }
    // The choice comes back through UltimaSelecaoEmpresas and is read after the inner block has
    // destroyed the dialog. Rejecting the dialog or having no remembered selection ends the print.
    if (resultado != QDialog::Accepted || !SelecaoLembrada(UltimaSelecaoEmpresas))
        return false;
    AListaEmpresa = ListaDaSelecao(UltimaSelecaoEmpresas);
    // An empty list also stops the print, because a module would take it as no filter and print
    // for all the entities.
    return !AListaEmpresa.isEmpty();
}

} // namespace zuvera::resolucao
