/*
 * Builds a dialog with two outer tabs, one for relating revenue classes to codes and one for
 * retention accounts, each with an editable grid beside reference data. Widgets are registered by
 * role in m_tela, which the data module receives; filters, buttons and tab changes call the module
 * inside Executa(). The grids get their datasets in FormShow(), before the module's
 * DataModuleCreate() runs, and lose them in the destructor. Closing passes through done(), which
 * ends a cell edit, writes the pending rows and then lets the dialog go.
 */
#include "registries/forms/frm_receita_oxb.h"

#include "data/app_exception.h"
#include "data/erros.h"
#include "data/global_data.h"
#include "data/zuvera_settings.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuvera::registries {

namespace {

// Auto-default is off because Enter in a filter edit would otherwise press a button of the dialog,
// and this one starts the automatic relating.
QPushButton* botaoAutomatico(QWidget* parent, const char* nome) {
    auto* botao = new QPushButton(QStringLiteral("Fazer Relacionamento Automático"), parent);
    botao->setObjectName(QString::fromLatin1(nome));
    botao->setAutoDefault(false);
    return botao;
}

} // namespace

// The module is made in the initializer list, from an m_tela that is already built because it is
// declared first, but has no widgets yet. The body then registers each widget under the role the
// module knows it by.
Tfrmreceitaoxb::Tfrmreceitaoxb(QWidget* parent)
    : TForm(parent)
    , m_dm(std::make_unique<TDMReceitaOXB>(DM->Conexao, m_tela)) {
    setObjectName(QStringLiteral("FrmReceitaOxb"));
    auto* layout = new QVBoxLayout(this);
    auto* cabecalho =
        new QLabel(QStringLiteral("  RELACIONAMENTO DE RECEITAS ORÇAMENTÁRIAS E EXTRAS MUVO X OXB"), this);
    cabecalho->setObjectName(QStringLiteral("LblCabecalho"));
    layout->addWidget(cabecalho);
    auto* externas = new QTabWidget(this);
    externas->setObjectName(QStringLiteral("RzPageControl2"));
    layout->addWidget(externas, 1);
    m_tela.registra(ControleReceita::RzPageControl2, externas);

    // Revenue classes: the filters above, the grid and the court's table beside it.
    auto* receitas = new QWidget(externas);
    receitas->setObjectName(QStringLiteral("TabReceitaOr"));
    m_tela.registra(ControleReceita::TabReceitaOr, receitas);
    auto* vertical = new QVBoxLayout(receitas);
    auto* topo = new QHBoxLayout;
    topo->addWidget(LinkOrientacao(receitas, "LblOrientacaoReceita",
                                   QStringLiteral("Orientação conforme VEXA, ver página 11 a 33"),
                                   DocumentoOrientacao::Receitas));
    QPushButton* automaticoReceita = botaoAutomatico(receitas, "btnAutomaticoReceita");
    m_tela.registra(ControleReceita::BtnAutomaticoReceita, automaticoReceita);
    topo->addWidget(automaticoReceita);
    auto* filtros = new QFormLayout;
    const std::tuple<const char*, const char*, ControleReceita> edits[] = {
        {"RecMUVO", "Receita MUVO (ex:111201xx)", ControleReceita::RecMUVO},
        {"RecOXB", "Receita OXB (ex:111201xx)", ControleReceita::RecOXB},
        {"EdDesc", "Descrição Receita MUVO", ControleReceita::EdDesc},
    };
    for (const auto& [nome, rotulo, papel] : edits) {
        auto* edit = new QLineEdit(receitas);
        edit->setObjectName(QString::fromLatin1(nome));
        m_tela.registra(papel, edit);
        filtros->addRow(QString::fromUtf8(rotulo), edit);
        if (papel == ControleReceita::EdDesc) {
            // textEdited comes from the user's typing and not from setText(), so the replacement
            // does not call this handler again. setText() moves the cursor to the end, hence the
            // saved position: typing "x" at position 2 of "ABCD" gives "ABXCD" with the cursor
            // still at 3.
            connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& texto) {
                const int cursor = edit->cursorPosition();
                edit->setText(texto.toUpper());
                edit->setCursorPosition(cursor);
            });
        }
        // textChanged also fires for texts set by code, so the listing is filtered again after
        // each keystroke and after a programmatic change alike.
        connect(edit, &QLineEdit::textChanged, this, [this] { Executa([this] { m_dm->FILTRANDO(); }); });
    }
    topo->addLayout(filtros);
    vertical->addLayout(topo);

    auto* corpo = new QHBoxLayout;
    auto* classes = new controls::TDBGrid(receitas);
    classes->setObjectName(QStringLiteral("DBG"));
    // The mask on COD_OXB groups ten digits: 1112010100 reads 1.1.1.2.01.0.1.00. The column is
    // named a second time, as the grid's code column, and the two names must agree.
    PreparaGridRelacionamento(classes,
                              {{QStringLiteral("COD_OXB"),
                                QStringLiteral("Receita OXB"),
                                0,
                                false,
                                false,
                                {},
                                QStringLiteral("9.9.9.9.99.9.9.99;1;_")},
                               {QStringLiteral("CODRE"), QStringLiteral("Receita MUVO"), 0, false, true},
                               {QStringLiteral("NOMRE"), QStringLiteral(" Descrição"), 300, false, true}},
                              QStringLiteral("COD_OXB"));
    m_tela.registra(ControleReceita::DBG, classes);
    // The two callbacks are passed bare because MenuLimpar() wraps them in Executa() itself.
    MenuLimpar(
        classes, "LimparCampo", [this] { m_dm->LimparCampo(); }, [this] { m_dm->LimparTodosCampos(); });
    corpo->addWidget(classes, 3);

    auto* internas = new QTabWidget(receitas);
    internas->setObjectName(QStringLiteral("RzPageControl1"));
    m_tela.registra(ControleReceita::RzPageControl1, internas);
    // The order of the rows matters: the position of a tab, counted from 1, is what PageControl1()
    // receives. The doubled "&&" shows as one ampersand, since a single one would mark a shortcut
    // letter in a tab title.
    const std::tuple<const char*, const char*, const char*, ControleReceita, ControleReceita> listagens[] = {
        {"TbRecCor", "DBGrid2", "Receitas Correntes && Capital", ControleReceita::TbRecCor,
         ControleReceita::DBGrid2},
        {"TbRecIntr", "DbGrid3", "Receitas Intraorçamentarias", ControleReceita::TbRecIntr,
         ControleReceita::DbGrid3},
        {"TbRecDed", "DbGrid4", "Deduções da Receita", ControleReceita::TbRecDed, ControleReceita::DbGrid4},
    };
    for (const auto& [nomeAba, nomeGrid, titulo, aba, papelGrid] : listagens) {
        auto* pagina = new QWidget(internas);
        pagina->setObjectName(QString::fromLatin1(nomeAba));
        auto* grid = new controls::TDBGrid(pagina);
        // The three listings have the same columns because FormShow() binds them all to one
        // dataset, CdsXmlReceita.
        PreparaGrid(grid, nomeGrid, controls::PinturaGrid::Zebra, ColunasTabelaTribunal());
        (new QVBoxLayout(pagina))->addWidget(grid);
        internas->addTab(pagina, QString::fromUtf8(titulo));
        m_tela.registra(aba, pagina);
        m_tela.registra(papelGrid, grid);
    }
    corpo->addWidget(internas, 2);
    vertical->addLayout(corpo, 1);
    externas->addTab(receitas, QStringLiteral("Receita Orçamentária"));

    // Retentions: the accounts and the court's codes beside them.
    auto* retencoes = new QWidget(externas);
    retencoes->setObjectName(QStringLiteral("TbRetPagamento"));
    m_tela.registra(ControleReceita::TbRetPagamento, retencoes);
    auto* verticalRetencao = new QVBoxLayout(retencoes);
    auto* topoRetencao = new QHBoxLayout;
    topoRetencao->addWidget(LinkOrientacao(retencoes, "LblOrientacaoRetencao",
                                           QStringLiteral("Orientação conforme VEXA, ver página 15"),
                                           DocumentoOrientacao::Anexo14));
    topoRetencao->addStretch();
    QPushButton* automaticoRetencao = botaoAutomatico(retencoes, "BtnAutomaticoRetencao");
    m_tela.registra(ControleReceita::BtnAutomaticoRetencao, automaticoRetencao);
    topoRetencao->addWidget(automaticoRetencao);
    verticalRetencao->addLayout(topoRetencao);
    auto* corpoRetencao = new QHBoxLayout;
    auto* contas = new controls::TDBGrid(retencoes);
    contas->setObjectName(QStringLiteral("DbGrid1"));
    PreparaGridRelacionamento(contas,
                              {{QStringLiteral("SUBTIPO_OXB"), QStringLiteral("Código OXB")},
                               {QStringLiteral("FICHA"), QStringLiteral("Ficha"), 0, false, true},
                               {QStringLiteral("NOMRE"), QStringLiteral("Descrição"), 300, false, true}},
                              QStringLiteral("SUBTIPO_OXB"));
    m_tela.registra(ControleReceita::DbGrid1, contas);
    corpoRetencao->addWidget(contas, 3);
    // The codes beside the accounts are fixed text in a read-only memo, so this side needs no
    // dataset.
    QPlainTextEdit* memo = MemoTribunal(retencoes, "RzMemo3", LinhasCodigos(RetencoesTribunal()));
    m_tela.registra(ControleReceita::RzMemo3, memo);
    corpoRetencao->addWidget(memo, 2);
    verticalRetencao->addLayout(corpoRetencao, 1);
    externas->addTab(retencoes, QStringLiteral("Retenção de Pagamento"));

    // FormShow() and done() go by position here: 0 is the revenue classes, 1 the retention
    // accounts, and 2 to 4 the listings. A grid added at the front would shift the datasets.
    m_grids = {classes, contas};
    // The cast is unchecked: it relies on these three roles having been registered with a TDBGrid
    // in the loop above.
    for (auto papel : {ControleReceita::DBGrid2, ControleReceita::DbGrid3, ControleReceita::DbGrid4})
        m_grids << static_cast<controls::TDBGrid*>(m_tela.widget(papel));

    connect(automaticoReceita, &QPushButton::clicked, this,
            [this] { Executa([this] { m_dm->AutomaticoReceita(); }); });
    connect(automaticoRetencao, &QPushButton::clicked, this,
            [this] { Executa([this] { m_dm->AutomaticoRetencao(); }); });
    // A click on a tab of the listing, the current one too, lists its revenues.
    connect(internas, &QTabWidget::tabBarClicked, this, [this](int indice) {
        // Qt reports -1 for a click beside the tabs, which is passed over. Tab positions start at
        // 0 and the module counts from 1, so a click on the third tab, index 2, calls
        // PageControl1(3).
        if (indice >= 0)
            Executa([this, indice] { m_dm->PageControl1(indice + 1); });
    });
    // Connected after both tabs were added: inserting the first tab into an empty QTabWidget
    // already emits currentChanged, which would reach the module before the form is shown. The
    // index goes on unshifted, 0 for the revenues and 1 for the retentions.
    connect(externas, &QTabWidget::currentChanged, this,
            [this](int indice) { Executa([this, indice] { m_dm->PageControl2(indice); }); });

    LinhaSair(this, layout);
    resize(1029, 647);
}

// The grids let go of the datasets before the module frees them.
Tfrmreceitaoxb::~Tfrmreceitaoxb() {
    for (controls::TDBGrid* grid : m_grids)
        grid->setDataSource(nullptr);
}

void Tfrmreceitaoxb::FormShow() {
    Executa([this] {
        // The binding and DataModuleCreate() share one Executa(), so an exception while binding
        // also skips the module's start.
        m_grids.at(0)->setDataSource(&m_dm->CdsRectab);
        m_grids.at(1)->setDataSource(&m_dm->cdsretencao);
        // From position 2 on the grids are the listings, which share one dataset: what the module
        // loads for one tab is what all three would show.
        for (int i = 2; i < m_grids.size(); ++i)
            m_grids.at(i)->setDataSource(&m_dm->CdsXmlReceita);
        m_dm->DataModuleCreate();
    });
}

void Tfrmreceitaoxb::done(int resultado) {
    // Has to come before the writing: a cell still open in its editor gives up its text on losing
    // the focus, and just then can it be among the pending rows.
    EncerraEdicao({m_grids.at(0), m_grids.at(1)});
    // Starts false, so an exception held back by Executa() while writing keeps the form open, with
    // the rows still there to correct.
    bool pode = false;
    Executa([&] { pode = GravaPendentes({&m_dm->CdsRectab, &m_dm->cdsretencao}); });
    if (pode)
        TForm::done(resultado);
}

} // namespace zuvera::registries
