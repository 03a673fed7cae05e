#include "resolucao/forms/frm_quadro08_073_2018.h"

#include "controls/date_edit.h"
#include "controls/db_controls.h"
#include "controls/db_date_edit.h"
#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "forms/form_registry.h"
#include "platform/ui/form_modes.h"
#include "resolucao/forms/preview_relatorios.h"
#include "resolucao/quadro08.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ZUVERA_REGISTRA_FORM(FrmQuadro08_073_2018, zuvera::resolucao::TFrmQuadro08_073_2018)

namespace zuvera::resolucao {

namespace {

TFrmQuadro08_073_2018* g_FrmQuadro08_073_2018 = nullptr;

template <class W> W* nomeado(W* w, const char* nome) {
    w->setObjectName(QLatin1String(nome));
    return w;
}

QPushButton* botao(const QString& texto, const char* nome, QWidget* pai, int tag = 0) {
    auto* b = nomeado(new QPushButton(texto, pai), nome);
    if (tag)
        b->setProperty("Tag", tag);
    return b;
}

controls::TDBGrid* grade(const char* nome, dataset::DataSet* cds, const QList<controls::ColunaGrid>& colunas,
                         QWidget* pai) {
    auto* g = nomeado(new controls::TDBGrid(pai), nome);
    g->setProperty("Tag", 2);
    g->setColunas(colunas);
    g->setDataSource(cds);
    return g;
}

QList<controls::ColunaGrid> colunasMensais(const char* segunda, const char* campo, const char* beneficios) {
    const QString mascara = QStringLiteral("99/99/9999;1;_");
    return {{QStringLiteral("MES"), QStringLiteral("Competência"), 110, false, true},
            {QStringLiteral("VALOR"), QStringLiteral("Valor")},
            {QString::fromLatin1(campo), QString::fromUtf8(segunda)},
            {QStringLiteral("CONTABILIZADA"), QStringLiteral("Contabilizada")},
            {QStringLiteral("BENEF"), QString::fromUtf8(beneficios), 170},
            {QStringLiteral("RECOLHIDA"), QStringLiteral("Recolhida")},
            {QStringLiteral("DATAVENC"), QStringLiteral("Dt. Vencimento"), 0, false, false, {}, mascara},
            {QStringLiteral("DATAREPASSE"), QStringLiteral("Dt. Repasse"), 0, false, false, {}, mascara}};
}

QWidget* painel(const QString& titulo, QWidget* conteudo) {
    auto* caixa = new QGroupBox(titulo);
    auto* l = new QVBoxLayout(caixa);
    l->addWidget(conteudo);
    return caixa;
}

} // namespace

TFrmQuadro08_073_2018* TFrmQuadro08_073_2018::instancia() {
    return g_FrmQuadro08_073_2018;
}

TFrmQuadro08_073_2018::TFrmQuadro08_073_2018(QWidget* parent)
    : forms::TForm(parent)
    , _DMQuadro08_073_2018(std::make_unique<TDMQuadro08_073_2018>(&PreviewRelatorios(), AutorRelatorios())) {
    g_FrmQuadro08_073_2018 = this;
    setObjectName(QStringLiteral("FrmQuadro08_073_2018"));
    setWindowTitle(QStringLiteral("OXB - QJ"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    TDMQuadro08_073_2018& dm = *_DMQuadro08_073_2018;

    auto* titulo = new QLabel(
        QStringLiteral("Digitação do Anexo 8 - Demonstrativo de Recolhimento das Contribuições ao RPPS"),
        this);
    titulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 14px; padding: 6px; }"));

    BtnAlterar = botao(QStringLiteral("Alterar"), "BtnAlterar", this);
    BtnExcluir = botao(QStringLiteral("Excluir"), "BtnExcluir", this);
    BtnImp = botao(QStringLiteral("Imprimir"), "BtnImp", this);
    BtnImp->setToolTip(QStringLiteral("Imprimir"));
    BtnIncluir = botao(QStringLiteral("Incluir"), "BtnIncluir", this);
    BtnIncluir->setEnabled(false);
    RzBitBtn3 = botao(QStringLiteral("Carregar XML"), "RzBitBtn3", this);
    auto* topo = new QHBoxLayout;
    for (QPushButton* b : {BtnAlterar, BtnExcluir, BtnImp, BtnIncluir, RzBitBtn3})
        topo->addWidget(b);
    topo->addStretch();

    Paginas = nomeado(new QTabWidget(this), "Paginas");
    auto* principal = new QWidget;
    montaPrincipal(principal);
    Paginas->addTab(principal, QStringLiteral("Principal"));

    GridA = grade("GridA", &dm.CdsBlocoA, colunasMensais("Retida", "RETIDA", "Benefícios Pagos Diretamente"),
                  this);
    GridB = grade("GridB", &dm.CdsBlocoB, colunasMensais("Devida", "DEVIDA", "Benefícios pagos diretamente"),
                  this);
    GridC = grade("GridC", &dm.CdsBlocoC, colunasMensais("Devida", "DEVIDA", "Benefícios Pagos Diretamente"),
                  this);
    Paginas->addTab(
        painel(QStringLiteral("Contribuição dos Servidores Ativos, Inativos e dos Pensionistas (RPPS)"),
               GridA),
        QStringLiteral("Quadro A"));
    Paginas->addTab(painel(QStringLiteral("Contribuição Normal do Município (RPPS)"), GridB),
                    QStringLiteral("Quadro B"));
    Paginas->addTab(painel(QStringLiteral("Contribuição do Município - Compromisso Especial (RPPS)"), GridC),
                    QStringLiteral("Quadro C"));
    auto* parcelamentos = new QWidget;
    montaParcelamentos(parcelamentos);
    Paginas->addTab(parcelamentos, QStringLiteral("Quadro D"));
    DBGrid1 = grade("DBGrid1", &dm.CdsBlocoE,
                    {{QStringLiteral("VALOR"), QStringLiteral("Valor")},
                     {QStringLiteral("DATAREPASSE"),
                      QStringLiteral("Dt. Repasse"),
                      0,
                      false,
                      false,
                      {},
                      QStringLiteral("99/99/9999;1;_")}},
                    this);
    Paginas->addTab(painel(QStringLiteral("Cobertura de Insuficiência Financeira Eventual (RPPS)"), DBGrid1),
                    QStringLiteral("Quadro E"));

    BtnOk = botao(QStringLiteral("Confirmar"), "BtnOk", this);
    BtnOk->setEnabled(false);
    BtnCancel = botao(QStringLiteral("Fechar"), "BtnCancel", this);
    BtnCancel->setEnabled(false);
    BtnFechar = botao(QStringLiteral("Fechar"), "BtnFechar", this);
    auto* base = new QHBoxLayout;
    base->addStretch();
    for (QPushButton* b : {BtnOk, BtnCancel, BtnFechar})
        base->addWidget(b);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(topo);
    layout->addWidget(Paginas, 1);
    layout->addLayout(base);
    resize(1000, 600);

    TDMQuadro08_073_2018::TTela& tela = dm.Tela;
    tela = {BtnFechar, BtnIncluir,    BtnAlterar,  BtnExcluir,   BtnImp,       BtnOk,
            EdID,      edTermo,       edDataTermo, EdContr,      EdAcrescimos, EdTotalParc,
            EdIndice,  EdOrigem,      EdContr_Seg, EdConfessado, EdDataVenc,   LblCod,
            EdParcela, EdDataRepasse, EdValor,     EdSaldo};

    // Only digits and the decimal comma reach the number boxes.
    for (QObject* edit : std::initializer_list<QObject*>{DBEdit1, edTermo, EdContr, EdAcrescimos, EdTotalParc,
                                                         EdIndice, EdContr_Seg, EdConfessado, EdDataVenc,
                                                         EdID, EdParcela, EdValor, EdSaldo})
        edit->installEventFilter(this);

    const auto liga = [this](QPushButton* b, void (TFrmQuadro08_073_2018::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] {
            try {
                (this->*handler)();
            } catch (const OperacaoAbortada&) {
            } catch (const std::exception& e) {
                AppException(e);
            }
        });
    };
    liga(BtnAlterar, &TFrmQuadro08_073_2018::BtnAlterarClick);
    liga(BtnIncluir, &TFrmQuadro08_073_2018::BtnIncluirClick);
    liga(BtnOk, &TFrmQuadro08_073_2018::BtnOkClick);
    liga(BtnCancel, &TFrmQuadro08_073_2018::BtnCancelClick);
    liga(BtnExcluir, &TFrmQuadro08_073_2018::BtnExcluirClick);
    liga(BtnImp, &TFrmQuadro08_073_2018::BtnImpClick);
    liga(RzBitBtn3, &TFrmQuadro08_073_2018::RzBitBtn3Click);
    liga(BtnFechar, &TFrmQuadro08_073_2018::BtnFecharClick);
    liga(BtnInc, &TFrmQuadro08_073_2018::BtnIncClick);
    liga(BtnRem, &TFrmQuadro08_073_2018::BtnRemClick);
    liga(BtnInc2, &TFrmQuadro08_073_2018::BtnInc2Click);
    liga(BtnRem2, &TFrmQuadro08_073_2018::BtnRem2Click);
}

TFrmQuadro08_073_2018::~TFrmQuadro08_073_2018() {
    // The controls let go of the datasets before the data module goes.
    for (controls::TDBGrid* g : {GridA, GridB, GridC, DBGrid1, DBGrid2, DBGrid3})
        g->setDataSource(nullptr);
    for (controls::TDBEdit* e : {DBEdit1, DBAtivos, DBInativos, DBPensionista, DBNormal, DBAdicional})
        e->setDataSource(nullptr);
    DBDataLei->setDataSource(nullptr);
    DBDataRepasse->setDataSource(nullptr);
    LblCod->setDataSource(nullptr);
    if (g_FrmQuadro08_073_2018 == this)
        g_FrmQuadro08_073_2018 = nullptr;
}

void TFrmQuadro08_073_2018::montaPrincipal(QWidget* pagina) {
    dataset::DataSet* cds = &_DMQuadro08_073_2018->CdsPrinc;
    auto* formulario = new QFormLayout;
    const auto edit = [&](const char* nome, const char* campo, const char* rotulo) {
        auto* e = nomeado(new controls::TDBEdit(pagina), nome);
        e->setDataSource(cds);
        e->setDataField(QString::fromLatin1(campo));
        formulario->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    const auto data = [&](const char* nome, const char* campo, const char* rotulo) {
        auto* e = nomeado(new controls::TEvDBDateEdit(pagina), nome);
        e->setDataSource(cds);
        e->setDataField(QString::fromLatin1(campo));
        formulario->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    DBEdit1 = edit("DBEdit1", "LEI", "Lei Nº");
    DBDataLei = data("DBDataLei", "DTLEI", "Data Lei");
    DBAtivos = edit("DBAtivos", "AL_Ativos", "Alíq. Ativos");
    DBInativos = edit("DBInativos", "AL_INATIVOS", "Alíq. Inativos");
    DBPensionista = edit("DBPensionista", "AL_PENSIONI", "Alíq. Pensionista");
    DBNormal = edit("DBNormal", "CONTR_NORMAL", "Contr. Normal");
    DBAdicional = edit("DBAdicional", "CONTR_ADICIONAL", "Contr. Adicional");
    DBDataRepasse = data("DBDataRepasse", "DTREPASSE", "Dt. Repasse (Previsão Legal)");
    auto* caixa = new QGroupBox(QStringLiteral("Alíquotas de Contribuição"), pagina);
    caixa->setLayout(formulario);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(caixa);
    l->addStretch();
}

void TFrmQuadro08_073_2018::montaParcelamentos(QWidget* pagina) {
    TDMQuadro08_073_2018& dm = *_DMQuadro08_073_2018;
    auto* acordos = new QGridLayout;
    int n = 0;
    const auto poe = [&](QWidget* w, const char* rotulo) {
        acordos->addWidget(new QLabel(QString::fromUtf8(rotulo), pagina), (n / 4) * 2, n % 4);
        acordos->addWidget(w, (n / 4) * 2 + 1, n % 4);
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
    EdID = linha("EdID", "Código");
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
    EdOrigem = linha("EdOrigem", "Origem da Dívida");
    BtnInc = botao(QStringLiteral("+"), "BtnInc", pagina, 2);
    BtnInc->setToolTip(QStringLiteral("Incluir"));
    BtnRem = botao(QStringLiteral("-"), "BtnRem", pagina, 2);
    BtnRem->setToolTip(QStringLiteral("Excluir"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnInc);
    botoes->addWidget(BtnRem);
    acordos->addLayout(botoes, (n / 4) * 2 + 1, n % 4);

    DBGrid2 = grade("DBGrid2", &dm.CdsBlocoD,
                    {{QStringLiteral("ID"), QStringLiteral("Código")},
                     {QStringLiteral("TERMO"), QStringLiteral("Termo")},
                     {QStringLiteral("DATATERMO"), QStringLiteral("Dt. Termo")},
                     {QStringLiteral("CONTR_ENTE"), QStringLiteral("Cont. Ente")},
                     {QStringLiteral("ACRESCIMOS"), QStringLiteral("Acréscimos")},
                     {QStringLiteral("TOTAL_PARCELAS"), QStringLiteral("Tot. Parcelas")},
                     {QStringLiteral("INDICE"), QStringLiteral("Índice")},
                     {QStringLiteral("ORIGEM_DIVIDA"), QStringLiteral("Origem Dívida")},
                     {QStringLiteral("CONTR_SEGURADOS"), QStringLiteral("Cont. Segurados")},
                     {QStringLiteral("TOTAL_CONFESSADO"), QStringLiteral("Total Confessado")},
                     {QStringLiteral("VENC_PARCELA"), QStringLiteral("Dt. Vencimento")}},
                    pagina);
    // Agreements and payments are added and removed with "+" and "-" only.
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* pagamentos = new QHBoxLayout;
    LblCod = nomeado(new controls::TDBText(pagina), "LblCod");
    LblCod->setDataSource(&dm.CdsBlocoD);
    LblCod->setDataField(QStringLiteral("ID"));
    LblCod->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; }"));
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

    DBGrid3 = grade("DBGrid3", &dm.CdsBlocoD2,
                    {{QStringLiteral("ID_BLOCOD"), {}, 0, true},
                     {QStringLiteral("PARCELA"), QStringLiteral("Parcela")},
                     {QStringLiteral("DATAREPASSE"), QStringLiteral("Data Repasse")},
                     {QStringLiteral("VALOR"), QStringLiteral("Valor")},
                     {QStringLiteral("SALDO"), QStringLiteral("Saldo")}},
                    pagina);
    DBGrid3->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* alto = new QWidget;
    auto* la = new QVBoxLayout(alto);
    la->addLayout(acordos);
    la->addWidget(DBGrid2, 1);
    auto* baixo = new QWidget;
    auto* lb = new QVBoxLayout(baixo);
    lb->addLayout(pagamentos);
    lb->addWidget(DBGrid3, 1);
    auto* l = new QVBoxLayout(pagina);
    l->addWidget(
        painel(QStringLiteral("Parcelamento de Dívida Previdenciária - Demonstrativo de Recolhimento (RPPS)"),
               alto));
    l->addWidget(painel(QStringLiteral("Discriminação dos Pagamentos"), baixo));
}

bool TFrmQuadro08_073_2018::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        const QString texto = tecla->text();
        if (!texto.isEmpty() && tecla->key() != Qt::Key_Backspace && texto.at(0).isPrint()) {
            const QChar c = texto.at(0);
            if (!(c.isDigit() && c.unicode() < 128) && c != u',')
                return true;
        }
    }
    return forms::TForm::eventFilter(watched, event);
}

void TFrmQuadro08_073_2018::modoConsulta() {
    ui::BloqueiaCampos(this);
    for (controls::TDBGrid* g : {GridA, GridB, GridC, DBGrid1})
        g->setModoEdicao(false);
}

void TFrmQuadro08_073_2018::modoEdicao() {
    ui::LiberaCampos(this);
    for (controls::TDBGrid* g : {GridA, GridB, GridC, DBGrid1})
        g->setModoEdicao(true);
}

void TFrmQuadro08_073_2018::FormShow() {
    modoConsulta();
    try {
        _DMQuadro08_073_2018->Show();
    } catch (const OperacaoAbortada&) {
    } catch (const std::exception& e) {
        AppException(e);
    }
}

void TFrmQuadro08_073_2018::BtnAlterarClick() {
    if (_DMQuadro08_073_2018->Alterar())
        modoEdicao();
}

void TFrmQuadro08_073_2018::BtnIncluirClick() {
    _DMQuadro08_073_2018->Incluir();
    BtnAlterar->click();
}

void TFrmQuadro08_073_2018::BtnOkClick() {
    // A refused save keeps edit mode, with what was typed.
    try {
        _DMQuadro08_073_2018->Gravar();
    } catch (...) {
        _DMQuadro08_073_2018->Alterar();
        throw;
    }
    modoConsulta();
    BtnIncluir->setEnabled(false); // the quadro is stored now
}

void TFrmQuadro08_073_2018::BtnCancelClick() {
    modoConsulta();
    _DMQuadro08_073_2018->Fechar();
    BtnIncluir->setEnabled(false); // the quadro exists: it was being edited
}

void TFrmQuadro08_073_2018::BtnExcluirClick() {
    _DMQuadro08_073_2018->Excluir();
}

void TFrmQuadro08_073_2018::BtnImpClick() {
    _DMQuadro08_073_2018->Imprimir();
}

void TFrmQuadro08_073_2018::RzBitBtn3Click() {
    _DMQuadro08_073_2018->InserirDados_XML();
}

void TFrmQuadro08_073_2018::BtnFecharClick() {
    close();
}

void TFrmQuadro08_073_2018::BtnIncClick() {
    _DMQuadro08_073_2018->IncluirParcelamento();
}

void TFrmQuadro08_073_2018::BtnRemClick() {
    _DMQuadro08_073_2018->ExcluirParcelamento();
}

void TFrmQuadro08_073_2018::BtnInc2Click() {
    _DMQuadro08_073_2018->IncluirPagamento();
}

void TFrmQuadro08_073_2018::BtnRem2Click() {
    _DMQuadro08_073_2018->ExcluirPagamento();
}

} // namespace zuvera::resolucao
