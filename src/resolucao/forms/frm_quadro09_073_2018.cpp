#include "resolucao/forms/frm_quadro09_073_2018.h"

#include "controls/date_edit.h"
#include "controls/db_controls.h"
#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "forms/form_registry.h"
#include "platform/ui/form_modes.h"
#include "platform/ui/tcolor.h"
#include "resolucao/forms/preview_relatorios.h"
#include "resolucao/quadro09.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

ZUVERA_REGISTRA_FORM(FrmQuadro09_073_2018, zuvera::resolucao::TFrmQuadro09_073_2018)

namespace zuvera::resolucao {

namespace {

TFrmQuadro09_073_2018* g_FrmQuadro09_073_2018 = nullptr;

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

// Block A's competence is fixed; block B's may be typed over.
QList<controls::ColunaGrid> colunasMensais(const char* campo, bool mesEditavel) {
    const QString mascara = QStringLiteral("99/99/9999;1;_");
    return {{QStringLiteral("MES"), QStringLiteral("COMPETÊNCIA"), 110, false, !mesEditavel},
            {QStringLiteral("VALOR"), QStringLiteral("VALOR")},
            {QString::fromLatin1(campo), QString::fromLatin1(campo)},
            {QStringLiteral("CONTABILIZADA"), QStringLiteral("CONTABILIZADA")},
            {QStringLiteral("BENEF"), QStringLiteral("BENEFÍCIOS PAGOS DIRETAMENTE"), 190},
            {QStringLiteral("RECOLHIDA"), QStringLiteral("RECOLHIDA")},
            {QStringLiteral("DATAVENC"), QStringLiteral("DATA VENCIMENTO"), 0, false, false, {}, mascara},
            {QStringLiteral("DATAREPASSE"), QStringLiteral("DATA REPASSE"), 0, false, false, {}, mascara}};
}

QWidget* painel(const QString& titulo, QWidget* conteudo) {
    auto* caixa = new QGroupBox(titulo);
    auto* l = new QVBoxLayout(caixa);
    l->addWidget(conteudo);
    return caixa;
}

} // namespace

TFrmQuadro09_073_2018* TFrmQuadro09_073_2018::instancia() {
    return g_FrmQuadro09_073_2018;
}

TFrmQuadro09_073_2018::TFrmQuadro09_073_2018(QWidget* parent)
    : forms::TForm(parent)
    , _DMQuadro09_073_2018(std::make_unique<TDMQuadro09_073_2018>(&PreviewRelatorios(), AutorRelatorios())) {
    g_FrmQuadro09_073_2018 = this;
    setObjectName(QStringLiteral("FrmQuadro09_073_2018"));
    setWindowTitle(QStringLiteral("OXB - QJ"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    TDMQuadro09_073_2018& dm = *_DMQuadro09_073_2018;

    auto* titulo = new QLabel(
        QStringLiteral("Digitação do Anexo 9 - Demonstrativo de Recolhimento das Contribuições ao RGPS"),
        this);
    titulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 14px; padding: 6px; }"));

    BtnIncluir = botao(QStringLiteral("Incluir"), "BtnIncluir", this);
    BtnAlterar = botao(QStringLiteral("Alterar"), "BtnAlterar", this);
    BtnExcluir = botao(QStringLiteral("Excluir"), "BtnExcluir", this);
    BtnImp = botao(QStringLiteral("Imprimir"), "BtnImp", this);
    BtnImp->setToolTip(QStringLiteral("Imprimir"));
    RzBitBtn3 = botao(QStringLiteral("Carregar XML"), "RzBitBtn3", this);
    auto* topo = new QHBoxLayout;
    for (QPushButton* b : {BtnIncluir, BtnAlterar, BtnExcluir, BtnImp, RzBitBtn3})
        topo->addWidget(b);
    topo->addStretch();

    Paginas = nomeado(new QTabWidget(this), "Paginas");
    GridA = grade("GridA", &dm.CdsBlocoA, colunasMensais("RETIDA", false), this);
    GridB = grade("GridB", &dm.CdsBlocoB, colunasMensais("DEVIDA", true), this);
    Paginas->addTab(painel(QStringLiteral("Contribuição dos Segurados (RGPS)"), GridA),
                    QStringLiteral("Quadro A"));
    Paginas->addTab(painel(QStringLiteral("Contribuição do Município (RGPS)"), GridB),
                    QStringLiteral("Quadro B"));
    auto* parcelamentos = new QWidget;
    montaParcelamentos(parcelamentos);
    Paginas->addTab(parcelamentos, QStringLiteral("Quadro C"));
    Paginas->setCurrentIndex(2);

    BtnOk = botao(QStringLiteral("Confirmar"), "BtnOk", this, 2);
    BtnOk->setEnabled(false);
    BtnCancel = botao(QStringLiteral("Fechar"), "BtnCancel", this, 2);
    auto* base = new QHBoxLayout;
    base->addStretch();
    base->addWidget(BtnOk);
    base->addWidget(BtnCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titulo);
    layout->addLayout(topo);
    layout->addWidget(Paginas, 1);
    layout->addLayout(base);
    setFixedSize(831, 609);

    dm.Tela = {BtnIncluir,   BtnAlterar, BtnExcluir,   BtnImp,      BtnCancel,     BtnOk,
               GridA,        GridB,      DBGrid2,      DBGrid3,     EdID,          edTermo,
               edDataTermo,  EdContr,    EdAcrescimos, EdTotalParc, EdIndice,      EdContr_Seg,
               EdConfessado, EdDataVenc, EdOrigem,     EdParcela,   EdDataRepasse, EdValor,
               EdSaldo,      BtnInc,     BtnRem,       BtnInc2,     BtnRem2,       LblCod};

    // Only digits and the decimal comma reach these boxes.
    for (QObject* edit :
         std::initializer_list<QObject*>{edTermo, EdContr, EdAcrescimos, EdTotalParc, EdID, EdIndice,
                                         EdContr_Seg, EdConfessado, EdDataVenc, EdParcela, EdValor, EdSaldo})
        edit->installEventFilter(this);

    const auto liga = [this](QPushButton* b, void (TFrmQuadro09_073_2018::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] {
            try {
                (this->*handler)();
            } catch (const OperacaoAbortada&) {
            } catch (const std::exception& e) {
                AppException(e);
            }
        });
    };
    liga(BtnIncluir, &TFrmQuadro09_073_2018::BtnIncluirClick);
    liga(BtnAlterar, &TFrmQuadro09_073_2018::BtnAlterarClick);
    liga(BtnOk, &TFrmQuadro09_073_2018::BtnOkClick);
    liga(BtnCancel, &TFrmQuadro09_073_2018::BtnCancelClick);
    liga(BtnExcluir, &TFrmQuadro09_073_2018::BtnExcluirClick);
    liga(BtnImp, &TFrmQuadro09_073_2018::BtnImpClick);
    liga(RzBitBtn3, &TFrmQuadro09_073_2018::RzBitBtn3Click);
    liga(BtnInc, &TFrmQuadro09_073_2018::BtnIncClick);
    liga(BtnRem, &TFrmQuadro09_073_2018::BtnRemClick);
    liga(BtnInc2, &TFrmQuadro09_073_2018::BtnInc2Click);
    liga(BtnRem2, &TFrmQuadro09_073_2018::BtnRem2Click);
}

TFrmQuadro09_073_2018::~TFrmQuadro09_073_2018() {
    // The controls let go of the datasets before the data module goes.
    for (controls::TDBGrid* g : {GridA, GridB, DBGrid2, DBGrid3})
        g->setDataSource(nullptr);
    LblCod->setDataSource(nullptr);
    if (g_FrmQuadro09_073_2018 == this)
        g_FrmQuadro09_073_2018 = nullptr;
}

void TFrmQuadro09_073_2018::montaParcelamentos(QWidget* pagina) {
    TDMQuadro09_073_2018& dm = *_DMQuadro09_073_2018;
    auto* acordos = new QGridLayout;
    int n = 0;
    const auto poe = [&](QWidget* w, const char* rotulo) {
        acordos->addWidget(new QLabel(QString::fromUtf8(rotulo), pagina), (n / 5) * 2, n % 5);
        acordos->addWidget(w, (n / 5) * 2 + 1, n % 5);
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
    edTermo = linha("edTermo", "Termo");
    edDataTermo = data("edDataTermo", "Data Termo");
    EdContr = linha("EdContr", "Contribuições do Ente");
    EdAcrescimos = linha("EdAcrescimos", "Acréscimos");
    EdTotalParc = linha("EdTotalParc", "Nº Total de Parcelas");
    EdIndice = linha("EdIndice", "Índice Atualização Legal");
    EdContr_Seg = linha("EdContr_Seg", "Contribuição de Segurados");
    EdConfessado = linha("EdConfessado", "Total Confessado");
    EdDataVenc = data("EdDataVenc", "Data Vencimento Parcela");
    // The origin takes a line of its own, beside the buttons.
    const int linhaOrigem = (n / 5 + 1) * 2;
    acordos->addWidget(new QLabel(QStringLiteral("Origem da Dívida"), pagina), linhaOrigem, 0);
    EdOrigem = nomeado(new QLineEdit(pagina), "EdOrigem");
    acordos->addWidget(EdOrigem, linhaOrigem + 1, 0, 1, 4);
    BtnInc = botao(QStringLiteral("+"), "BtnInc", pagina, 2);
    BtnInc->setToolTip(QStringLiteral("Incluir"));
    BtnRem = botao(QStringLiteral("-"), "BtnRem", pagina, 2);
    BtnRem->setToolTip(QStringLiteral("Excluir"));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BtnInc);
    botoes->addWidget(BtnRem);
    acordos->addLayout(botoes, linhaOrigem + 1, 4);

    DBGrid2 = grade("DBGrid2", &dm.CdsBlocoC,
                    {{QStringLiteral("ID"), QStringLiteral("Código")},
                     {QStringLiteral("TERMO"), QStringLiteral("Termo")},
                     {QStringLiteral("DATATERMO"), QStringLiteral("Data Termo")},
                     {QStringLiteral("CONTR_ENTE"), QStringLiteral("Contribuição do Ente")},
                     {QStringLiteral("ACRESCIMOS"), QStringLiteral("Acréscimos")},
                     {QStringLiteral("TOTAL_PARCELAS"), QStringLiteral("Total de Parcelas")},
                     {QStringLiteral("INDICE"), QStringLiteral("Índice")},
                     {QStringLiteral("ORIGEM_DIVIDA"), QStringLiteral("Origem Dívida")},
                     {QStringLiteral("CONTR_SEGURADOS"), QStringLiteral("Contribuições Segurados")},
                     {QStringLiteral("TOTAL_CONFESSADO"), QStringLiteral("Total Confessado")},
                     {QStringLiteral("VENC_PARCELA"), QStringLiteral("Data Vencimento")}},
                    pagina);
    // Agreements and payments are added and removed with "+" and "-" only.
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* pagamentos = new QHBoxLayout;
    LblCod = nomeado(new controls::TDBText(pagina), "LblCod");
    LblCod->setDataSource(&dm.CdsBlocoC);
    LblCod->setDataField(QStringLiteral("ID"));
    LblCod->setStyleSheet(
        QStringLiteral("QLabel { font-weight: bold; color: %1; }").arg(ui::fromTColor(215).name()));
    LblCod->setMinimumWidth(40);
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

    DBGrid3 = grade("DBGrid3", &dm.CdsBlocoC2,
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
        painel(QStringLiteral("Parcelamento de Dívida Previdenciária - Demonstrativo de Recolhimento (RGPS)"),
               alto));
    l->addWidget(painel(QStringLiteral("Discriminação dos Pagamentos"), baixo));
}

bool TFrmQuadro09_073_2018::eventFilter(QObject* watched, QEvent* event) {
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

void TFrmQuadro09_073_2018::keyPressEvent(QKeyEvent* event) {
    // Esc is "Fechar", with its question; nothing while that is disabled.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        BtnCancel->click();
        event->accept();
        return;
    }
    forms::TForm::keyPressEvent(event);
}

void TFrmQuadro09_073_2018::closeEvent(QCloseEvent* event) {
    // The close box drops no typed month either.
    if (!m_fechando) {
        try {
            perguntaSeSalva();
        } catch (const OperacaoAbortada&) {
            event->ignore();
            return;
        } catch (const std::exception& e) {
            AppException(e);
            event->ignore();
            return;
        }
    }
    forms::TForm::closeEvent(event);
}

void TFrmQuadro09_073_2018::modoConsulta() {
    ui::BloqueiaCampos(this);
    for (controls::TDBGrid* g : {GridA, GridB})
        g->setModoEdicao(false);
    // "Incluir" only starts a quadro not stored yet.
    BtnIncluir->setEnabled(!_DMQuadro09_073_2018->Existe());
}

void TFrmQuadro09_073_2018::modoEdicao() {
    ui::LiberaCampos(this);
    for (controls::TDBGrid* g : {GridA, GridB})
        g->setModoEdicao(true);
}

void TFrmQuadro09_073_2018::habilitaDatas(bool ligadas) {
    for (QWidget* w : std::initializer_list<QWidget*>{edDataTermo, EdDataVenc, EdDataRepasse})
        w->setEnabled(ligadas);
}

void TFrmQuadro09_073_2018::grava() {
    try {
        _DMQuadro09_073_2018->Gravar();
    } catch (...) {
        _DMQuadro09_073_2018->Editar();
        throw;
    }
}

void TFrmQuadro09_073_2018::perguntaSeSalva() {
    if (!_DMQuadro09_073_2018->AlteracoesPendentes())
        return;
    if (Pergunta(QStringLiteral("Existem alterações não salvas, deseja salvar?"),
                 ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
                 ui::DialogButton::Yes) == ui::ModalResult::Yes)
        grava();
}

void TFrmQuadro09_073_2018::FormShow() {
    m_fechando = false;
    try {
        modoConsulta();
        habilitaDatas(false);
        _DMQuadro09_073_2018->Show();
    } catch (const OperacaoAbortada&) {
    } catch (const std::exception& e) {
        AppException(e);
    }
}

void TFrmQuadro09_073_2018::BtnIncluirClick() {
    _DMQuadro09_073_2018->Incluir();
}

void TFrmQuadro09_073_2018::BtnAlterarClick() {
    modoEdicao();
    _DMQuadro09_073_2018->Editar();
    habilitaDatas(true);
    BtnCancel->setEnabled(true);
    BtnOk->setEnabled(true);
}

void TFrmQuadro09_073_2018::BtnOkClick() {
    // Saved first: a refused save keeps edit mode with what was typed.
    grava();
    modoConsulta();
    habilitaDatas(false);
}

void TFrmQuadro09_073_2018::BtnCancelClick() {
    perguntaSeSalva();
    modoConsulta();
    if (!_DMQuadro09_073_2018->Cancelar()) {
        m_fechando = true;
        close();
    }
}

void TFrmQuadro09_073_2018::BtnExcluirClick() {
    // Answered No, the screen stays as it was.
    if (!_DMQuadro09_073_2018->Excluir())
        return;
    modoEdicao();
    BtnIncluir->setEnabled(true);
}

void TFrmQuadro09_073_2018::BtnImpClick() {
    _DMQuadro09_073_2018->Imprimir();
}

void TFrmQuadro09_073_2018::RzBitBtn3Click() {
    _DMQuadro09_073_2018->InserirDados_XML();
}

void TFrmQuadro09_073_2018::BtnIncClick() {
    _DMQuadro09_073_2018->IncluirParcelamento();
}

void TFrmQuadro09_073_2018::BtnRemClick() {
    modoConsulta();
    _DMQuadro09_073_2018->RemoverParcelamento();
}

void TFrmQuadro09_073_2018::BtnInc2Click() {
    _DMQuadro09_073_2018->IncluirPagamento();
}

void TFrmQuadro09_073_2018::BtnRem2Click() {
    _DMQuadro09_073_2018->RemoverPagamento();
}

} // namespace zuvera::resolucao
