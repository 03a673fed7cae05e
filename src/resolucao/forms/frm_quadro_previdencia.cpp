/*
 * Builds what the contribution screens have in common: the button row, the monthly columns, the
 * page of agreements and payments, and the outer layout. A derived constructor calls the monta
 * methods, which create the widgets and keep them in members, and it creates Paginas, GridA and
 * GridB itself before montaJanela() puts the window together. The free helpers name the widgets
 * and set the Tag that browse and edit modes go by. The grids and LblCod point at datasets owned
 * by the derived class, which is why soltaDados() has to run from its destructor.
 */
#include "resolucao/forms/frm_quadro_previdencia.h"

#include "controls/date_edit.h"
#include "controls/db_controls.h"
#include "data/app_exception.h"
#include "data/erros.h"
#include "platform/dataset/dataset.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuvera::resolucao {

namespace previdencia {

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai, int tag) {
    auto* b = nomeado(new QPushButton(texto, pai), nome);
    // A tag of 0 leaves the property unset rather than storing 0, so such a button carries no Tag
    // for the mode switching to find. The edit buttons pass 2.
    if (tag)
        b->setProperty("Tag", tag);
    return b;
}

// cds must not be null: its reset signal is connected below, even though the grid's own data
// source may later be set to null.
controls::TDBGrid* grade(const char* nome, dataset::DataSet* cds, const QList<controls::ColunaGrid>& colunas,
                         QWidget* pai) {
    auto* g = nomeado(new controls::TDBGrid(pai), nome);
    g->setProperty("Tag", 2);
    g->setColunas(colunas);
    g->setDataSource(cds);
    // Each column as wide as its caption and what it shows, whenever the rows
    // are read anew, so that the grid shows both whole in the screen's width.
    const auto ajusta = [g] {
        // The connection to reset outlives setDataSource(nullptr), so after soltaDados() this can
        // still be called on a grid without a source.
        if (g->DataSource() && g->DataSource()->active())
            g->resizeColumnsToContents();
    };
    QObject::connect(cds, &dataset::DataSet::reset, g, ajusta);
    // Covers a dataset that is already open, whose reset signal may have been sent before the
    // connection existed.
    ajusta();
    // A value typed in that is wider than its column widens it.
    QObject::connect(g->model(), &QAbstractItemModel::dataChanged, g,
                     [g](const QModelIndex& de, const QModelIndex& ate) {
                         // QTableView declares sizeHintForColumn() protected; through the
                         // QAbstractItemView pointer the same virtual function is public.
                         const QAbstractItemView* vista = g;
                         // The range includes both ends and columns only grow: one 80 pixels wide
                         // goes to 95 if its hint is 95, and stays at 80 if the hint is 60.
                         for (int c = de.column(); c <= ate.column(); ++c)
                             if (!g->isColumnHidden(c) && vista->sizeHintForColumn(c) > g->columnWidth(c))
                                 g->setColumnWidth(c, vista->sizeHintForColumn(c));
                     });
    return g;
}

// The box is returned without a parent, so the caller must add it to a tab or layout, which then
// owns it. Adding conteudo moves it out of the parent it was created with.
QWidget* painel(const QString& titulo, QWidget* conteudo) {
    auto* caixa = new QGroupBox(titulo);
    auto* l = new QVBoxLayout(caixa);
    l->addWidget(conteudo);
    return caixa;
}

// A column like the others plus the shared number format; columns for amounts go through here so
// that they all look alike.
controls::ColunaGrid valor(const QString& campo, const QString& titulo, int largura) {
    controls::ColunaGrid c{campo, titulo, largura};
    c.formato = kFormatoValor;
    return c;
}

// The order here is the order on screen, and the dataset must have these fields. Only the field of
// the third column varies, taken from t.campo; the captions are read as UTF-8 because they carry
// accents.
QList<controls::ColunaGrid> ColunasMensais(const TitulosMensais& t) {
    const auto u = [](const char* texto) { return QString::fromUtf8(texto); };
    const QString mascara = QStringLiteral("99/99/9999;1;_");
    return {{QStringLiteral("MES"), u(t.competencia), 110, false, t.competenciaFixa},
            valor(QStringLiteral("VALOR"), u(t.valor)),
            valor(QString::fromLatin1(t.campo), u(t.segunda)),
            valor(QStringLiteral("CONTABILIZADA"), u(t.contabilizada)),
            valor(QStringLiteral("BENEF"), u(t.beneficios), t.larguraBeneficios),
            valor(QStringLiteral("RECOLHIDA"), u(t.recolhida)),
            {QStringLiteral("DATAVENC"), u(t.vencimento), 0, false, false, {}, mascara},
            {QStringLiteral("DATAREPASSE"), u(t.repasse), 0, false, false, {}, mascara}};
}

} // namespace previdencia

using previdencia::botao;
using previdencia::grade;
using previdencia::nomeado;
using previdencia::painel;

// Creates no widget: the member pointers become usable only after the derived constructor has
// called the monta methods.
TFrmQuadroPrevidencia::TFrmQuadroPrevidencia(QWidget* parent)
    : forms::TForm(parent) {}

QLabel* TFrmQuadroPrevidencia::montaTitulo(const QString& texto) {
    auto* titulo = new QLabel(texto, this);
    titulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 14px; padding: 6px; }"));
    return titulo;
}

// The flag decides when "Incluir" is created as well as where it is placed, because Qt's default
// tab order follows creation order and should match what the user sees.
QHBoxLayout* TFrmQuadroPrevidencia::montaBotoes(bool incluirPrimeiro) {
    const auto incluir = [this] { BtnIncluir = botao(QStringLiteral("Incluir"), "BtnIncluir", this); };
    if (incluirPrimeiro)
        incluir();
    BtnAlterar = botao(QStringLiteral("Alterar"), "BtnAlterar", this);
    BtnExcluir = botao(QStringLiteral("Excluir"), "BtnExcluir", this);
    BtnImp = botao(QStringLiteral("Imprimir"), "BtnImp", this);
    BtnImp->setToolTip(QStringLiteral("Imprimir"));
    if (!incluirPrimeiro)
        incluir();
    RzBitBtn3 = botao(QStringLiteral("Carregar XML"), "RzBitBtn3", this);
    auto* topo = new QHBoxLayout;
    if (incluirPrimeiro)
        topo->addWidget(BtnIncluir);
    for (QPushButton* b : {BtnAlterar, BtnExcluir, BtnImp})
        topo->addWidget(b);
    if (!incluirPrimeiro)
        topo->addWidget(BtnIncluir);
    topo->addWidget(RzBitBtn3);
    topo->addStretch();
    return topo;
}

// Fills an empty page with two boxes, agreements above and payments below. The entry boxes are
// plain edits, not bound to the datasets, so typed values reach the rows only through the handlers
// of the "+" buttons.
void TFrmQuadroPrevidencia::montaParcelamentos(QWidget* pagina, dataset::DataSet* acordosCds,
                                               dataset::DataSet* pagamentosCds,
                                               const LayoutParcelamentos& layout) {
    auto* acordos = new QGridLayout;
    const int colunas = layout.colunas;
    int n = 0;
    // Each entry takes two grid rows, label above box, and moves on to the next cell. With 5
    // columns the entry at n = 7 has its label in row 2 and its box in row 3, both in column 2.
    const auto poe = [&](QWidget* w, const char* rotulo) {
        acordos->addWidget(new QLabel(QString::fromUtf8(rotulo), pagina), (n / colunas) * 2, n % colunas);
        acordos->addWidget(w, (n / colunas) * 2 + 1, n % colunas);
        ++n;
    };
    const auto linha = [&](const char* nome, const char* rotulo) {
        auto* e = nomeado(new QLineEdit(pagina), nome);
        poe(e, rotulo);
        return e;
    };
    const auto data = [&](const char* nome, const char* rotulo) {
        auto* e = nomeado(new controls::TEvDateEdit(pagina), nome);
        poe(e, rotulo);
        return e;
    };
    // The order of these calls decides each box's place in the grid, so a box inserted in the
    // middle shifts those after it.
    EdID = linha("EdID", "Código");
    if (layout.codigoZero)
        EdID->setText(QStringLiteral("0"));
    edTermo = linha("edTermo", "Termo");
    edDataTermo = data("edDataTermo", "Data Termo");
    EdContr = linha("EdContr", "Contribuições do Ente");
    EdAcrescimos = linha("EdAcrescimos", "Acréscimos");
    EdTotalParc = linha("EdTotalParc", "Nº Total de Parcelas");
    EdIndice = linha("EdIndice", "Índice Atualização Legal");
    EdContr_Seg = linha("EdContr_Seg", "Contribuição de Segurados");
    EdConfessado = linha("EdConfessado", "Total Confessado");
    EdDataVenc = data("EdDataVenc", "Data Vencimento Parcela");
    int linhaBotoes = 0;
    int colunaBotoes = 0;
    if (layout.origemEmLinhaPropria) {
        // Ten boxes have been placed by now. With 5 columns they fill rows 0 to 3, and this gives
        // (10 / 5 + 1) * 2 = 6: the label goes to row 6, the box to row 7 across columns 0 to 3,
        // and the buttons to row 7, column 4.
        const int linhaOrigem = (n / colunas + 1) * 2;
        acordos->addWidget(new QLabel(QStringLiteral("Origem da Dívida"), pagina), linhaOrigem, 0);
        EdOrigem = nomeado(new QLineEdit(pagina), "EdOrigem");
        acordos->addWidget(EdOrigem, linhaOrigem + 1, 0, 1, colunas - 1);
        linhaBotoes = linhaOrigem + 1;
        colunaBotoes = colunas - 1;
    } else {
        EdOrigem = linha("EdOrigem", "Origem da Dívida");
        // The origin was counted as an eleventh entry, so the buttons take the next free cell; the
        // + 1 sets them level with the boxes instead of the labels. With 6 columns that is row 3,
        // column 5.
        linhaBotoes = (n / colunas) * 2 + 1;
        colunaBotoes = n % colunas;
    }
    BtnInc = botao(QStringLiteral("+"), "BtnInc", pagina, 2);
    BtnInc->setToolTip(QStringLiteral("Incluir"));
    BtnRem = botao(QStringLiteral("-"), "BtnRem", pagina, 2);
    BtnRem->setToolTip(QStringLiteral("Excluir"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnInc);
    botoes->addWidget(BtnRem);
    acordos->addLayout(botoes, linhaBotoes, colunaBotoes);

    // Captions are matched to the columns by index. value() returns an empty string for an index
    // past the end, so a short list leaves blank headers rather than failing.
    const QStringList& t = layout.titulosAcordos;
    DBGrid2 = grade("DBGrid2", acordosCds,
                    {{QStringLiteral("ID"), t.value(0)},
                     {QStringLiteral("TERMO"), t.value(1)},
                     {QStringLiteral("DATATERMO"), t.value(2)},
                     previdencia::valor(QStringLiteral("CONTR_ENTE"), t.value(3)),
                     previdencia::valor(QStringLiteral("ACRESCIMOS"), t.value(4)),
                     {QStringLiteral("TOTAL_PARCELAS"), t.value(5)},
                     {QStringLiteral("INDICE"), t.value(6)},
                     {QStringLiteral("ORIGEM_DIVIDA"), t.value(7)},
                     previdencia::valor(QStringLiteral("CONTR_SEGURADOS"), t.value(8)),
                     previdencia::valor(QStringLiteral("TOTAL_CONFESSADO"), t.value(9)),
                     {QStringLiteral("VENC_PARCELA"), t.value(10)}},
                    pagina);
    // Agreements and payments are added and removed with "+" and "-" only.
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* pagamentos = new QHBoxLayout;
    LblCod = nomeado(new controls::TDBText(pagina), "LblCod");
    // Bound to the agreements, not the payments: the label follows the current row of DBGrid2 and
    // shows which agreement is selected while a payment is typed.
    LblCod->setDataSource(acordosCds);
    LblCod->setDataField(QStringLiteral("ID"));
    LblCod->setStyleSheet(layout.estiloCodigo);
    // A width of 0 leaves the label to size itself.
    if (layout.larguraCodigo)
        LblCod->setMinimumWidth(layout.larguraCodigo);
    pagamentos->addWidget(new QLabel(QStringLiteral("Código"), pagina));
    pagamentos->addWidget(LblCod);
    const auto pagamento = [&](QWidget* w, const char* rotulo) {
        pagamentos->addWidget(new QLabel(QString::fromUtf8(rotulo), pagina));
        pagamentos->addWidget(w);
    };
    EdParcela = nomeado(new QLineEdit(pagina), "EdParcela");
    pagamento(EdParcela, "Parcela");
    EdDataRepasse = nomeado(new controls::TEvDateEdit(pagina), "EdDataRepasse");
    pagamento(EdDataRepasse, "Data Repasse");
    EdValor = nomeado(new QLineEdit(pagina), "EdValor");
    pagamento(EdValor, "Valor");
    EdSaldo = nomeado(new QLineEdit(pagina), "EdSaldo");
    pagamento(EdSaldo, "Saldo");
    BtnInc2 = botao(QStringLiteral("+"), "BtnInc2", pagina, 2);
    BtnInc2->setToolTip(QStringLiteral("Incluir"));
    BtnRem2 = botao(QStringLiteral("-"), "BtnRem2", pagina, 2);
    BtnRem2->setToolTip(QStringLiteral("Excluir"));
    pagamentos->addWidget(BtnInc2);
    pagamentos->addWidget(BtnRem2);

    DBGrid3 = grade("DBGrid3", pagamentosCds,
                    {{QStringLiteral("ID_BLOCOD"), {}, 0, true},
                     {QStringLiteral("PARCELA"), QStringLiteral("Parcela")},
                     {QStringLiteral("DATAREPASSE"), QStringLiteral("Data Repasse")},
                     previdencia::valor(QStringLiteral("VALOR"), QStringLiteral("Valor")),
                     previdencia::valor(QStringLiteral("SALDO"), QStringLiteral("Saldo"))},
                    pagina);
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);

    // alto and baixo start without a parent. painel() puts each in a box, and the page's layout
    // then takes the boxes, so everything ends up owned by pagina.
    auto* alto = new QWidget;
    auto* la = new QVBoxLayout(alto);
    la->addLayout(acordos);
    la->addWidget(DBGrid2, 1);
    auto* baixo = new QWidget;
    auto* lb = new QVBoxLayout(baixo);
    lb->addLayout(pagamentos);
    lb->addWidget(DBGrid3, 1);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(painel(layout.titulo, alto));
    l->addWidget(painel(QStringLiteral("Discriminação dos Pagamentos"), baixo));
}

// Comes after the derived constructor has assigned Paginas, which is added here with the stretch,
// so the tabs take the height that the title and button rows leave.
void TFrmQuadroPrevidencia::montaJanela(QLabel* titulo, QHBoxLayout* topo, QHBoxLayout* base) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(topo);
    layout->addWidget(Paginas, 1);
    layout->addLayout(base);
}

// Acts only on objects that had this form installed as their event filter. Returning true swallows
// the key before the box sees it.
bool TFrmQuadroPrevidencia::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const QString texto = tecla->text();
        // Keys without text, such as the arrows, and control characters, such as Ctrl+C, are let
        // through so that moving and copying still work.
        if (!texto.isEmpty() && tecla->key() != Qt::Key_Backspace && texto.at(0).isPrint()) {
            const QChar c = texto.at(0);
            // isDigit() also accepts digits of other scripts, and the limit of 128 narrows it to 0
            // to 9. So "7" and "," pass, while "." and "-" are dropped.
            if (!(c.isDigit() && c.unicode() < 128) && c != u',')
                return true;
        }
    }
    return forms::TForm::eventFilter(watched, event);
}

// Has to be called from the derived destructor: the data module is a member there and is destroyed
// before this base class and its child widgets. The pointers are used without a null test, so the
// screen must have been fully built. Grids that a derived class adds on its own are not covered.
void TFrmQuadroPrevidencia::soltaDados() {
    for (controls::TDBGrid* g : {GridA, GridB, DBGrid2, DBGrid3})
        g->setDataSource(nullptr);
    LblCod->setDataSource(nullptr);
}

} // namespace zuvera::resolucao
