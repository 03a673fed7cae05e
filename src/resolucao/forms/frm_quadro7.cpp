/*
 * Edits the expense categories that three items of Quadro 07 leave out, for one year, and starts
 * the print. FormShow() fills two in-memory datasets: cdsItens with the fixed items and cdsFiltros
 * with one row per item and category, read from the stored packet or rebuilt from the defaults. A
 * double click filters cdsFiltros down to the chosen item and turns to the second page, where
 * categories are added or removed in memory. "Voltar" stores the lists of all the items together,
 * while restoring the defaults stores them at once. The filter on cdsFiltros is shared state: code
 * that replaces or stores the lists turns it off first.
 */
#include "resolucao/forms/frm_quadro7.h"

#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "data/caminhos.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "forms/aguarde_vista.h"
#include "forms/form_registry.h"
#include "platform/dataset/connection.h"
#include "platform/error/user_error.h"
#include "resolucao/forms/frm_pesquisa.h"
#include "resolucao/forms/preview_relatorios.h"
#include "resolucao/quadro07.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

ZUVERA_REGISTRA_FORM(FrmQuadro7, zuvera::resolucao::TFrmQuadro7)

namespace zuvera::resolucao {

namespace {

// Literals with accented letters pass through here so that their bytes are read as UTF-8.
QString s(const char* t) {
    return QString::fromUtf8(t);
}

// Returns the pointer it was given, so that a widget can be created, named and assigned in one
// expression.
template <class W> W* nomeado(W* w, const char* nome) {
    w->setObjectName(QLatin1String(nome));
    return w;
}

// ordem is the key that ties an item to its rows in cdsFiltros; it is stored in the packet, so
// changing a number would cut existing lists off from their item.
struct ItemQuadro7 {
    int ordem;
    const char* descricao;
    QList<const char*> padrao; // the default categories
};

// Built on the first call and shared afterwards. The default codes are looked up in the CATEC
// column as written here, dots included.
const QList<ItemQuadro7>& itens() {
    static const QList<ItemQuadro7> lista{
        {5,
         "(-) Serviços de limpeza e tratamento de resíduos sólidos",
         {"3.3.90.36.25", "3.3.90.37.02", "3.3.90.39.78"}},
        {6,
         "(-) Assistência Médica e Odontológica a Servidores",
         {"3.3.90.36.30", "3.3.90.39.34", "3.3.90.39.50", "3.3.90.39.56", "3.3.91.39.50"}},
        {7, "(-) Saneamento Básico (Exceto para controle de vetores)", {"3.3.90.39.44"}},
    };
    return lista;
}

// A UserError carries its own text, which is preferred; for other exceptions what() is read as
// UTF-8.
QString mensagemDe(const std::exception& e) {
    if (const auto* usuario = dynamic_cast<const UserError*>(&e))
        return usuario->text();
    return QString::fromUtf8(e.what());
}

// Stores the lists in a transaction of its own, so that a refused save
// comes back as the database's error, for the screen's own message.
void gravaPacote(dataset::DataSet& cds, const QString& nome) {
    dataset::TransactionGuard transacao(DM->Conexao);
    DM->SAVE_XML_DB_VAZIO(cds, nome);
    // Reached only when the save returned normally. If it throws, the commit is skipped and the
    // exception goes on to the caller.
    transacao.commit();
}

controls::TDBGrid* grade(const char* nome, dataset::DataSet* cds, const QList<controls::ColunaGrid>& colunas,
                         QWidget* pai) {
    auto* g = nomeado(new controls::TDBGrid(pai), nome);
    g->setPintura(controls::PinturaGrid::Entidade);
    // Without a horizontal scroll bar the column widths have to fit the fixed 720 pixel window:
    // 600 in gridItens, and 110 + 450 = 560 in gridFiltros, which also shares its row with the
    // buttons.
    g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->setColunas(colunas);
    g->setDataSource(cds);
    return g;
}

} // namespace

// Builds widgets and connections only. The datasets are still closed when the grids are bound to
// them; FormShow() creates their fields and rows on each showing.
TFrmQuadro7::TFrmQuadro7(QWidget* parent)
    : forms::TForm(parent)
    , cdsCatec(DM->Conexao) {
    setObjectName(QStringLiteral("FrmQuadro7"));
    setWindowTitle(QString());
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Tahoma")));
    // Only the text is set here; FILTROS_PADROES() opens the query when it needs it and closes it
    // again.
    cdsCatec.setSql(
        QStringLiteral("SELECT CATEC, NOME, VALIDO, TIPO_CAT, IMPORTADO FROM TABCATEC ORDER BY CATEC"));

    auto* titulo = new QLabel(
        s("QUADRO 07 - Demonstrativo das receitas e despesas com ações e serviços públicos de saúde"), this);
    titulo->setStyleSheet(QStringLiteral(
        "QLabel { font-weight: bold; padding: 8px; color: white; "
        "background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1f5f7a, stop:1 #7fb8c9); }"));

    pg = nomeado(new QTabWidget(this), "pg");
    // With the tab bar hidden, pages change only through code: gridItensDblClick() goes to page 1
    // and RzBitBtn1Click() returns to page 0, so a click on a tab cannot bypass the save done on
    // the way back.
    pg->tabBar()->hide();

    auto* imprimir = nomeado(new QWidget, "Imprimir");
    auto* dica =
        new QLabel(s("*De um duplo clique na lista abaixo para alterar o filtro das categorias do item "
                     "selecionado"),
                   imprimir);
    dica->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; text-decoration: underline; }"));
    gridItens = grade("gridItens", &cdsItens, {{QStringLiteral("DESCRICAO"), s("DESCRIÇÃO"), 600}}, imprimir);
    btnImprimir = nomeado(new QPushButton(QStringLiteral("Imprimir"), imprimir), "btnImprimir");
    auto* li = new QVBoxLayout(imprimir);
    li->addWidget(dica);
    li->addWidget(gridItens, 1);
    auto* baseImprimir = new QHBoxLayout;
    baseImprimir->addStretch();
    baseImprimir->addWidget(btnImprimir);
    li->addLayout(baseImprimir);
    pg->addTab(imprimir, QStringLiteral("Imprimir"));

    auto* alterar = nomeado(new QWidget, "Alterar");
    auto* rotulo = new QLabel(QStringLiteral("Filtro de categorias do item:"), alterar);
    lbItem = nomeado(new QLabel(alterar), "lbItem");
    lbItem->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
    gridFiltros = grade("gridFiltros", &cdsFiltros,
                        {{QStringLiteral("ORDEM"), QStringLiteral("ORDEM"), 0, true},
                         {QStringLiteral("ANO"), QStringLiteral("ANO"), 0, true},
                         {QStringLiteral("CATEC"), QStringLiteral("CATEGORIA"), 110},
                         {QStringLiteral("CATECNOME"), s("DESCRIÇÃO"), 450}},
                        alterar);
    RzBitBtn2 = nomeado(new QPushButton(QStringLiteral("Adicionar categoria"), alterar), "RzBitBtn2");
    RzBitBtn3 = nomeado(new QPushButton(QStringLiteral("Remover categoria"), alterar), "RzBitBtn3");
    RzBitBtn4 = nomeado(new QPushButton(s("Restaurar categorias padrão"), alterar), "RzBitBtn4");
    RzBitBtn1 = nomeado(new QPushButton(QStringLiteral("Voltar"), alterar), "RzBitBtn1");
    auto* botoes = new QVBoxLayout;
    for (QPushButton* b : {RzBitBtn2, RzBitBtn3, RzBitBtn4})
        botoes->addWidget(b);
    botoes->addStretch();
    auto* meio = new QHBoxLayout;
    meio->addLayout(botoes);
    meio->addWidget(gridFiltros, 1);
    auto* cabecalho = new QHBoxLayout;
    cabecalho->addWidget(rotulo);
    cabecalho->addWidget(lbItem, 1);
    auto* la = new QVBoxLayout(alterar);
    la->addLayout(cabecalho);
    la->addLayout(meio, 1);
    la->addWidget(RzBitBtn1);
    pg->addTab(alterar, QStringLiteral("Alterar"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->addWidget(titulo);
    layout->addWidget(pg, 1);
    setFixedSize(720, 420);

    // Handlers run inside ExecutaProtegido(), which is where the exceptions they let through or
    // rethrow arrive. A direct call to a handler gets the exception itself.
    connect(gridItens, &QAbstractItemView::doubleClicked, this,
            [this] { ExecutaProtegido([this] { gridItensDblClick(); }); });
    connect(RzBitBtn1, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { RzBitBtn1Click(); }); });
    connect(RzBitBtn2, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { RzBitBtn2Click(); }); });
    connect(RzBitBtn3, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { RzBitBtn3Click(); }); });
    connect(RzBitBtn4, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { RzBitBtn4Click(); }); });
    connect(btnImprimir, &QPushButton::clicked, this,
            [this] { ExecutaProtegido([this] { btnImprimirClick(); }); });
}

TFrmQuadro7::~TFrmQuadro7() {
    cdsCatec.close();
    cdsItens.close();
    cdsFiltros.close();
}

void TFrmQuadro7::INSERIR_ITENS(int Ordem, const QString& Ano, const QString& Descricao) {
    cdsItens.append();
    cdsItens.fieldByName(u"ORDEM").setValue(Ordem);
    cdsItens.fieldByName(u"ANO").setValue(Ano);
    cdsItens.fieldByName(u"DESCRICAO").setValue(Descricao);
    cdsItens.post();
}

// Descricao comes before Catec and both are strings, so swapped arguments would still compile and
// put the name in the code column.
void TFrmQuadro7::INSERIR_FILTROS(int Ordem, const QString& Ano, const QString& Descricao,
                                  const QString& Catec) {
    cdsFiltros.append();
    cdsFiltros.fieldByName(u"ORDEM").setValue(Ordem);
    cdsFiltros.fieldByName(u"ANO").setValue(Ano);
    cdsFiltros.fieldByName(u"CATEC").setValue(Catec);
    cdsFiltros.fieldByName(u"CATECNOME").setValue(Descricao);
    cdsFiltros.post();
}

void TFrmQuadro7::FILTROS_PADROES() {
    // The lists of all three items are replaced and stored, so the filter that mostraItem() may
    // have left on one item is turned off first.
    cdsFiltros.setFiltered(false);
    cdsFiltros.emptyDataSet();
    // Closed and reopened so that codes and names come from the table as it is now.
    cdsCatec.close();
    cdsCatec.open();
    for (const ItemQuadro7& item : itens()) {
        for (const char* codigo : item.padrao) {
            // locate() also moves to the row found, and the name is then read from that row. With
            // every code present the result is 9 rows: 3 for item 5, 5 for item 6 and 1 for item
            // 7.
            if (cdsCatec.locate(QStringLiteral("CATEC"), {QString::fromLatin1(codigo)}))
                INSERIR_FILTROS(item.ordem, ANO, cdsCatec.fieldByName(u"NOME").asString(),
                                QString::fromLatin1(codigo));
        }
    }
    cdsCatec.close();
    // Stored even without a row: the packet says the lists were set.
    gravaPacote(cdsFiltros, pacote());
}

void TFrmQuadro7::FormShow() {
    ExecutaProtegido([this] {
        if (!DM->qrCliente.active())
            DM->qrCliente.open();
        // The year names the packet and marks each row, so it is trimmed once here, before
        // anything is built from it.
        ANO = DM->qrCliente.fieldByName(u"MEXER").asString().trimmed();
        // Both datasets are recreated on each showing; otherwise the items would be appended a
        // second time when the form is shown again.
        cdsFiltros.close();
        cdsFiltros.createDataSet(CamposFiltrosQuadro7());
        cdsFiltros.setIndexFieldNames(QStringLiteral("ORDEM;ANO"));
        cdsItens.close();
        cdsItens.createDataSet({{QStringLiteral("ORDEM"), dataset::FieldType::Integer},
                                {QStringLiteral("ANO"), dataset::FieldType::String, 4},
                                {QStringLiteral("DESCRICAO"), dataset::FieldType::String, 255}});
        cdsItens.setIndexFieldNames(QStringLiteral("ORDEM;ANO"));
        for (const ItemQuadro7& item : itens())
            INSERIR_ITENS(item.ordem, ANO, s(item.descricao));
        // pacote() joins these two members, so both must be set before the existence test, the
        // load, FILTROS_PADROES() and the error message use it.
        _NomeXML = PacoteQuadro7(ANO);
        _PathARQ = RetornaCaminho(QStringLiteral("D"));
        try {
            // A packet holding no rows still counts as existing, so a user who removed every
            // category does not get the defaults back. Without a packet, the defaults are written
            // at once and the next showing finds them.
            if (DM->XML_DB_EXISTE(pacote())) {
                DM->LOAD_XML_DB(cdsFiltros, pacote());
                ConfereCamposFiltros(cdsFiltros, _NomeXML);
                cdsFiltros.setIndexFieldNames(QStringLiteral("ORDEM;ANO"));
            } else {
                FILTROS_PADROES();
            }
        } catch (const OperacaoAbortada&) {
            // An abort has to pass through untouched: treated as a read error, it would replace
            // the user's lists with the defaults.
            throw;
        } catch (const std::exception& e) {
            MostraAviso(s("Não foi possível ler o arquivo que contém os filtros das categorais: \n\n") +
                            pacote() + s("\n\nO Seguinte erro ocorreu: \n\n") + mensagemDe(e),
                        0);
            // A packet that cannot be read is not the lists: start again from the defaults.
            cdsFiltros.close();
            cdsFiltros.createDataSet(CamposFiltrosQuadro7());
            cdsFiltros.setIndexFieldNames(QStringLiteral("ORDEM;ANO"));
            // This stores over the packet that could not be read. An exception raised here is no
            // longer caught in this method and goes to ExecutaProtegido().
            FILTROS_PADROES();
        }
        pg->setCurrentIndex(0);
        // INSERIR_ITENS() leaves the cursor on the last row added, so the list is put back on its
        // first item.
        cdsItens.first();
        gridItens->setFocus();
    });
}

// The item's keys are copied into the filter, which therefore stays on that item until the next
// call, wherever cdsItens moves. With the default lists, item 7 shows the single row 3.3.90.39.44.
void TFrmQuadro7::mostraItem() {
    const int ordem = cdsItens.fieldByName(u"ORDEM").asInteger();
    const QString ano = cdsItens.fieldByName(u"ANO").asString();
    // The fields are looked up when a row is judged: the packet may be loaded afterwards.
    cdsFiltros.setFilterRecord([this, ordem, ano](const dataset::RowValues& linha) {
        const dataset::Field* campoOrdem = cdsFiltros.findField(u"ORDEM");
        const dataset::Field* campoAno = cdsFiltros.findField(u"ANO");
        // A missing field rejects the row instead of failing. The stored year is trimmed because
        // ano was already trimmed in FormShow().
        return campoOrdem && campoAno && linha.value(campoOrdem->index()).toInt() == ordem &&
               linha.value(campoAno->index()).toString().trimmed() == ano;
    });
    // Turned off and on again so that a filter still active from another item is applied anew with
    // these keys.
    cdsFiltros.setFiltered(false);
    cdsFiltros.setFiltered(true);
    cdsFiltros.first();
}

void TFrmQuadro7::gridItensDblClick() {
    if (cdsItens.isEmpty())
        return;
    mostraItem();
    lbItem->setText(cdsItens.fieldByName(u"DESCRICAO").asString());
    pg->setCurrentIndex(1);
}

void TFrmQuadro7::RzBitBtn2Click() {
    TFrmPesquisa pesquisa(this);
    // The aliases are the field names read from cdsPesq after the search, so the two places have
    // to change together.
    pesquisa._ExibirCampos = QStringLiteral("CATEC AS CATEGORIA, NOME AS DESCRICAO");
    pesquisa._Tabela = QStringLiteral("TABCATEC");
    pesquisa._CampoCodigo = QStringLiteral("CATEC");
    pesquisa._CampoDescricao = QStringLiteral("NOME");
    pesquisa._OrderBy = QStringLiteral("CATEC");
    pesquisa._MascaraCodigo = QStringLiteral("9.9.99.99.99");
    // Accepting the dialog is not enough: the result must also be open and standing on a row. The
    // new row takes the ORDEM of the current item, which lets it through the active filter, and it
    // stays in memory until "Voltar".
    if (pesquisa.exec() == QDialog::Accepted && pesquisa.cdsPesq.active() && !pesquisa.cdsPesq.isEmpty() &&
        !pesquisa.cdsPesq.eof()) {
        INSERIR_FILTROS(cdsItens.fieldByName(u"ORDEM").asInteger(), ANO,
                        pesquisa.cdsPesq.fieldByName(u"DESCRICAO").asString(),
                        pesquisa.cdsPesq.fieldByName(u"CATEGORIA").asString());
    }
}

void TFrmQuadro7::RzBitBtn3Click() {
    // Nothing to remove when the item has no category left. The deletion below touches the
    // in-memory list only; RzBitBtn1Click() is what stores it.
    if (!cdsFiltros.active() || cdsFiltros.isEmpty())
        return;
    if (Pergunta(s("Tem certeza que deseja remover a categoria '") +
                     cdsFiltros.fieldByName(u"CATEC").asString() + s("' ?"),
                 ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
                 ui::DialogButton::Yes) == ui::ModalResult::Yes)
        cdsFiltros.deleteRecord();
}

void TFrmQuadro7::RzBitBtn4Click() {
    try {
        // Resets the lists of all three items, not just the one on screen, and stores them
        // immediately.
        FILTROS_PADROES();
    } catch (const OperacaoAbortada&) {
        throw;
    } catch (const std::exception& e) {
        MostraAviso(
            s("Erro ao restaurar as categorias padrões. O seguinte erro ocorreu: \n\n") + mensagemDe(e), 0);
        return;
    }
    // FILTROS_PADROES() left the filter off, so it is put back to show only the current item's
    // rows.
    mostraItem();
    MostraMensagem(s("Categorias padrões restauradas com sucesso!"), ui::DialogType::Information,
                   ui::DialogButton::OK);
}

void TFrmQuadro7::RzBitBtn1Click() {
    // Turned off so that the store covers every item's list, not the filtered one. It stays off
    // until the next double click calls mostraItem().
    cdsFiltros.setFiltered(false);
    try {
        // Even with every category removed: the empty lists are what the user left.
        gravaPacote(cdsFiltros, pacote());
    } catch (const OperacaoAbortada&) {
        throw;
    } catch (const std::exception& e) {
        MostraAviso(s("Não foi possível salvar o arquivo que contém os filtros das categorais: \n\n") +
                        pacote() + s("\n\nO Seguinte erro ocorreu: \n\n") + mensagemDe(e),
                    0);
    }
    // Reached after a failed save too: the warning is shown, the rows remain in cdsFiltros, and a
    // later "Voltar" tries to store them again.
    pg->setCurrentIndex(0);
}

void TFrmQuadro7::btnImprimirClick() {
    // A window left from an earlier wait is removed before the pointer is reused; deleting a null
    // pointer does nothing.
    delete forms::frmAguardeVista;
    forms::frmAguardeVista = new forms::TfrmAguardeVista(this);
    forms::frmAguardeVista->setWindowTitle(QStringLiteral("Aguarde.... "));
    forms::frmAguardeVista->show();
    // Removes the wait window on every way out, including an exception from Imprimir(). As it is
    // declared before modulo, it is destroyed after it, so the window outlasts the print module.
    struct Libera {
        ~Libera() {
            delete forms::frmAguardeVista;
            forms::frmAguardeVista = nullptr;
        }
    } libera;
    // The module receives the connection but none of this form's datasets, so changes still in
    // cdsFiltros are not handed to it.
    TdmQuadro7 modulo(&PreviewRelatorios(), AutorRelatorios());
    modulo._Conexao = &DM->Conexao;
    modulo.Imprimir();
}

} // namespace zuvera::resolucao
