/*
 * Builds the three-tab screen that maps local expense natures, functions and subfunctions to the
 * court's codes, and passes the user's actions on to the data module. The constructor creates the
 * grids, lays out the tabs through the lambda `aba` and registers the widgets by role in m_tela,
 * the interface the module receives for reaching them. FormShow binds the grids to the module's
 * datasets and then runs its Show. Button clicks and tab changes call the module inside Executa,
 * so an error ends in a message. Closing goes through done, which asks the module's Fechar first.
 */
#include "registries/forms/frm_tipo_catec.h"

#include "data/app_exception.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "data/zuvera_settings.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuvera::registries {

namespace {

// Three fixed lines, the instruction, a blank and the column titles, go ahead of what
// LinhasCodigos returns, so its first line is the fourth of the memo.
QStringList textoMemo(const QList<CodigoTribunal>& codigos) {
    return QStringList{QStringLiteral("Utilizar a classificação abaixo para relacionar na tabela ao lado "
                                      "esquerdo"),
                       QString(), QStringLiteral("Cod OXB     Descrição")}
           << LinhasCodigos(codigos);
}

} // namespace

// m_tela is declared before m_dm in the class, so it already exists when the module's constructor
// receives it and it outlives the module at destruction; the two members must keep that order. Its
// role map is still empty here and is filled further down. DM must be set before the form is
// created, since its connection is read here.
TFrmTipoCatec::TFrmTipoCatec(QWidget* parent)
    : TForm(parent)
    , m_dm(std::make_unique<TDMTipoCATEC>(DM->Conexao, m_tela))
    , m_abas(new QTabWidget(this))
    , m_naturezas(new controls::TDBGrid(this))
    , m_despesas(new controls::TDBGrid(this))
    , m_funcoes(new controls::TDBGrid(this))
    , m_subfuncoes(new controls::TDBGrid(this)) {
    setObjectName(QStringLiteral("FrmTipoCatec"));
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("  RELACIONAMENTO DE DESPESAS MUVO X OXB"), this);
    cabecalho->setObjectName(QStringLiteral("LblCabecalho"));
    layout->addWidget(cabecalho);
    m_abas->setObjectName(QStringLiteral("PgGeral"));
    layout->addWidget(m_abas, 1);

    // One tab: the link and the automatic button above, the grid and what
    // goes beside it below.
    const auto aba = [this](const QString& titulo, const char* nomeLink, const QString& link,
                            DocumentoOrientacao documento, const char* nomeBotao, ControleCatec botao,
                            controls::TDBGrid* grid, QList<QWidget*> lado) {
        auto* pagina = new QWidget(m_abas);
        auto* vertical = new QVBoxLayout(pagina);
        auto* topo = new QHBoxLayout;
        topo->addWidget(LinkOrientacao(pagina, nomeLink, link, documento));
        topo->addStretch();
        auto* automatico = new QPushButton(QStringLiteral("Fazer Relacionamento Automático"), pagina);
        automatico->setObjectName(QString::fromLatin1(nomeBotao));
        // Inside a dialog a push button is auto-default unless told otherwise, and Enter pressed
        // in another field could then start the automatic mapping.
        automatico->setAutoDefault(false);
        m_tela.registra(botao, automatico);
        topo->addWidget(automatico);
        vertical->addLayout(topo);
        auto* corpo = new QHBoxLayout;
        // The stretch factors share the width 3 to 2: with one neighbour the grid gets 3 parts of
        // 5. The subfunction tab has two neighbours, but FormShow hides one of them, so the share
        // is the same there.
        corpo->addWidget(grid, 3);
        for (QWidget* w : lado)
            corpo->addWidget(w, 2);
        vertical->addLayout(corpo, 1);
        // The order of the calls to `aba` fixes the tab indexes: 0 for natures, 1 for functions, 2
        // for subfunctions. That index is what the module's PgGeral receives, so moving a call
        // changes what it is told.
        m_abas->addTab(pagina, titulo);
        return automatico;
    };

    m_naturezas->setObjectName(QStringLiteral("DBG"));
    // The court-code column is named twice, in the list and as the last argument, which picks the
    // column that keeps the window's colour; both must change together.
    PreparaGridRelacionamento(m_naturezas,
                              {{QStringLiteral("COD_OXB"),
                                QStringLiteral("Despesa OXB "),
                                0,
                                false,
                                false,
                                {},
                                QStringLiteral("9.9.99.99.99;1;_")},
                               {QStringLiteral("CATEC"), QStringLiteral("Despesa MUVO"), 0, false, true},
                               {QStringLiteral("NOME"), QStringLiteral("Descrição"), 320, false, true}},
                              QStringLiteral("COD_OXB"));
    // Only the nature grid gets this clearing menu; the function and subfunction grids are set up
    // without one.
    MenuLimpar(
        m_naturezas, "LimparCampoAtual", [this] { m_dm->LimparCampoAtual(); },
        [this] { m_dm->LimparTodosCampos(); });

    auto* listagem = new QTabWidget(this);
    listagem->setObjectName(QStringLiteral("PgDespesa"));
    PreparaGrid(m_despesas, "GridDespesa", controls::PinturaGrid::Zebra, ColunasTabelaTribunal());
    listagem->addTab(m_despesas, QStringLiteral(" Listagem de Despesas"));
    QPushButton* despesa =
        aba(QStringLiteral("Natureza da Despesa"), "LblOrientacaoDespesa",
            QStringLiteral("Orientação conforme VEXA, ver página 10"), DocumentoOrientacao::Fontes,
            "BtnAutomaticoDespesa", ControleCatec::BtnAutomaticoDespesa, m_naturezas, {listagem});

    m_funcoes->setObjectName(QStringLiteral("GridFuncao"));
    PreparaGridRelacionamento(m_funcoes,
                              {{QStringLiteral("FUNCAO_OXB"), QStringLiteral("Função OXB")},
                               {QStringLiteral("FUNCAO"), QStringLiteral("Função"), 0, false, true},
                               {QStringLiteral("NOME"), QStringLiteral(" Descrição"), 320, false, true}},
                              QStringLiteral("FUNCAO_OXB"));
    QPushButton* funcao =
        aba(QStringLiteral("Função"), "LblOrientacaoFuncao",
            QStringLiteral("Orientação conforme VEXA, ver página 11"), DocumentoOrientacao::Anexo14,
            "BtnAutomaticoFuncao", ControleCatec::BtnAutomaticoFuncao, m_funcoes,
            {MemoTribunal(this, "memofuncao", textoMemo(FuncoesTribunal()))});

    m_subfuncoes->setObjectName(QStringLiteral("GridSubFuncao"));
    PreparaGridRelacionamento(m_subfuncoes,
                              {{QStringLiteral("SUBFUNCAO_OXB"), QStringLiteral("Subfunção OXB")},
                               {QStringLiteral("SUBFUNCAO"), QStringLiteral("Subfunção"), 0, false, true},
                               {QStringLiteral("NOME"), QStringLiteral(" Descrição"), 320, false, true}},
                              QStringLiteral("SUBFUNCAO_OXB"));
    // Both subfunction lists are built here, and FormShow shows one of them, finding the memos by
    // these two names; a name changed here must change there too.
    QPushButton* subfuncao =
        aba(QStringLiteral("SubFunção"), "LblOrientacaoSubFuncao",
            QStringLiteral("Orientação conforme VEXA, ver página 11 a 13"), DocumentoOrientacao::Anexo14,
            "BtnAutomaticoSubFuncao", ControleCatec::BtnAutomaticoSubFuncao, m_subfuncoes,
            {MemoTribunal(this, "memosubfuncao", textoMemo(SubFuncoesTribunal(2024))),
             MemoTribunal(this, "memosubfuncao2025", textoMemo(SubFuncoesTribunal(2025)))});

    // The three automatic buttons were registered inside `aba`; these are the other roles. A role
    // left out raises no error: m_tela finds no widget for it, and a call such as habilita then
    // does nothing.
    m_tela.registra(ControleCatec::DBG, m_naturezas);
    m_tela.registra(ControleCatec::PgGeral, m_abas);
    m_tela.registra(ControleCatec::PgDespesa, listagem);
    m_tela.registra(ControleCatec::GridDespesa, m_despesas);
    m_tela.registra(ControleCatec::GridFuncao, m_funcoes);
    m_tela.registra(ControleCatec::GridSubFuncao, m_subfuncoes);

    // The signals are connected after the tabs exist, because adding the first page already moves
    // the current index from -1 to 0 and would run PgGeral in the middle of construction.
    connect(despesa, &QPushButton::clicked, this, [this] { Executa([this] { m_dm->AutomaticoDespesa(); }); });
    connect(funcao, &QPushButton::clicked, this, [this] { Executa([this] { m_dm->AutomaticoFuncao(); }); });
    connect(subfuncao, &QPushButton::clicked, this,
            [this] { Executa([this] { m_dm->AutomaticoSubFuncao(); }); });
    // The tab chosen reads its rows again.
    connect(m_abas, &QTabWidget::currentChanged, this,
            [this](int indice) { Executa([this, indice] { m_dm->PgGeral(indice); }); });

    LinhaSair(this, layout);
    resize(1120, 638);
}

// The grids let go of the datasets before the module frees them.
TFrmTipoCatec::~TFrmTipoCatec() {
    // The grids are child widgets, destroyed by the QWidget base after the members are gone, so
    // without this they would still point at datasets that m_dm had taken with it.
    for (controls::TDBGrid* grid : {m_naturezas, m_despesas, m_funcoes, m_subfuncoes})
        grid->setDataSource(nullptr);
}

// Show runs last, when the grids are already bound and the right memo is visible.
void TFrmTipoCatec::FormShow() {
    Executa([this] {
        m_naturezas->setDataSource(&m_dm->CdsCatec);
        m_funcoes->setDataSource(&m_dm->cdsfuncao);
        m_subfuncoes->setDataSource(&m_dm->cdssubfuncao);
        m_despesas->setDataSource(&m_dm->CdsDespesa);
        // A year of 2025 or later shows the 2025 list, and 2024 the older one. A value that does
        // not convert to a number gives 0 and so also shows the older list.
        const bool desde2025 = DM->MEXER.toInt() >= 2025;
        findChild<QWidget*>(QStringLiteral("memosubfuncao"))->setVisible(!desde2025);
        findChild<QWidget*>(QStringLiteral("memosubfuncao2025"))->setVisible(desde2025);
        m_dm->Show();
    });
}

// The open cell editors are written first, so that Fechar sees what was just typed. `pode` starts
// as false and stays so when Fechar throws: Executa handles the error and the form remains open.
// The list of court expenses is left out because it is not a mapping grid.
void TFrmTipoCatec::done(int resultado) {
    EncerraEdicao({m_naturezas, m_funcoes, m_subfuncoes});
    bool pode = false;
    Executa([&] { pode = m_dm->Fechar(); });
    if (pode)
        TForm::done(resultado);
}

} // namespace zuvera::registries
