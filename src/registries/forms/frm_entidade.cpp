/*
 * Builds two grid screens in which court organ codes are typed, one for entities and one for
 * funds. A constructor creates the data module with m_tela, lays out the form and registers the
 * grid and buttons in m_tela, which is how the module can reach them; FormShow then loads the data
 * and attaches the dataset to the grid. Button clicks that change data go through executa to the
 * module. The two close differently: TFrmEntidade asks the module in its button's handler,
 * TFrmFundos in done().
 */
#include "registries/forms/frm_entidade.h"

#include "controls/check_cnpj.h"
#include "controls/check_cpf.h"
#include "controls/conteudo_campo.h"
#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "registries/forms/frm_relacionamento.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zuvera::registries {

namespace {

// Narrower than QChar::isDigit, which also accepts the digits of other scripts; here only ASCII 0
// to 9 pass.
bool digito(QChar c) {
    return c >= u'0' && c <= u'9';
}

QPushButton* botao(QWidget* form, const char* nome, const QString& texto) {
    auto* b = new QPushButton(texto, form);
    b->setObjectName(QString::fromLatin1(nome));
    // Keeps Enter, pressed elsewhere in the dialog, from clicking the button.
    b->setAutoDefault(false);
    return b;
}

// The header, then the row of "&Alterar" above the grid.
QPushButton* topoDaGrade(QWidget* form, QVBoxLayout* layout, const QString& texto) {
    auto* cabecalho = new QLabel(texto, form);
    cabecalho->setObjectName(QStringLiteral("LblCabecalho"));
    layout->addWidget(cabecalho);
    QPushButton* alterar = botao(form, "Alterar", QStringLiteral("&Alterar"));
    auto* topo = new QHBoxLayout;
    topo->addWidget(alterar);
    topo->addStretch();
    layout->addLayout(topo);
    return alterar;
}

// The authority's number is a CPF or a CNPJ, punctuated or not; an empty one
// is left for the documents' error log.
void verificaAutoridade(dataset::DataSet& ds) {
    const QString numero = ds.fieldByName(u"CPF_AUTORID").asString();
    QString digitos;
    for (QChar c : numero)
        if (c.isDigit())
            digitos += c;
    // A value without digits passes only if it is blank, so "" is accepted and "abc" refused.
    // Eleven digits go to the CPF check and fourteen to the CNPJ check: 111.222.333-44 is tested
    // as 11122233344. Any other count, such as 12, is invalid.
    const bool valido = digitos.isEmpty() ? numero.trimmed().isEmpty()
                        : digitos.size() == 11
                            ? controls::TEvCheckCPF::IsValid(digitos)
                            : digitos.size() == 14 && controls::TEvCheckCNPJ::IsValid(digitos);
    if (valido)
        return;
    MostraMensagem(QStringLiteral("CPF/CNPJ da Autoridade inválido: \"%1\"!").arg(numero),
                   ui::DialogType::Warning, ui::DialogButton::OK);
    // The user has already been told, so the exception only has to leave the handler before the
    // record is posted.
    throw OperacaoAbortada();
}

} // namespace

// --- TFrmEntidade

TFrmEntidade::TFrmEntidade(QWidget* parent)
    : TForm(parent)
    , m_grid(new controls::TDBGrid(this)) {
    setObjectName(QStringLiteral("FrmEntidade"));
    // m_tela must already exist here, as the module is handed it. It is declared before m_dm in
    // the class, so it is built first and destroyed last.
    m_dm = std::make_unique<TDMEntidade>(DM->Conexao, m_tela);
    // Runs before a changed row is posted, whichever action caused the post, so the check does not
    // depend on the Confirmar button.
    m_dm->CdsEntidade.beforePost = verificaAutoridade;
    auto* layout = new QVBoxLayout(this);
    QPushButton* alterar =
        topoDaGrade(this, layout, QStringLiteral("  Relacionamento entre Empresa e Orgão OXB/QJ"));

    // The court organ code is four digits, as the text files take it.
    controls::ColunaGrid codigoOrgao{QStringLiteral("COD_OXB"), QStringLiteral("Cód. OXB/QJ")};
    codigoOrgao.maximo = 4;
    codigoOrgao.conteudo = controls::TipoConteudo::Codigo;
    controls::ColunaGrid codigoXml{QStringLiteral("CODAUDESP"), QStringLiteral("Cód. XML")};
    codigoXml.aceita = digito; // leading zeros are kept: the code is text
    codigoXml.conteudo = controls::TipoConteudo::Codigo;
    const auto cpf = [](const char* campo, const char* titulo) {
        controls::ColunaGrid coluna{QString::fromLatin1(campo), QString::fromUtf8(titulo)};
        coluna.conteudo = controls::TipoConteudo::Cpf;
        return coluna;
    };
    // CPF_AUTORID is the one CPF column built without the cpf helper: it may also hold a CNPJ,
    // which the Cpf content type does not describe. verificaAutoridade checks it when the row is
    // posted.
    PreparaGrid(m_grid, "DBGrid1", controls::PinturaGrid::Entidade,
                {codigoOrgao,
                 codigoXml,
                 {QStringLiteral("NOME"), QStringLiteral("Nome da Entidade"), 280, false, true},
                 cpf("CPF_ADMIN1", "CPF do Resp. Empenhos"),
                 cpf("CPF_ADMIN2", "CPF do Resp. Liquidações"),
                 cpf("CPF_GESTOR", "CPF do Gestor"),
                 {QStringLiteral("CPF_AUTORID"), QStringLiteral("CPF da Autoridade")},
                 {QStringLiteral("NOME_GESTOR"), QStringLiteral("Nome do Gestor"), 200}});
    layout->addWidget(m_grid, 1);

    QPushButton* confirmar = botao(this, "Confirmar", QStringLiteral("&Confirmar"));
    QPushButton* fechar = botao(this, "Fechar", QStringLiteral("Fecha&r"));
    confirmar->setEnabled(false);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(confirmar);
    baixo->addWidget(fechar);
    layout->addLayout(baixo);

    // Registration is finished inside the constructor, before FormShow calls m_dm->Show(), so the
    // module finds the controls in place from its first call.
    m_tela.registra(ControleEntidade::Alterar, alterar);
    m_tela.registra(ControleEntidade::DbGrid1, m_grid);
    m_tela.registra(ControleEntidade::Confirmar, confirmar);
    m_tela.registra(ControleEntidade::Fechar, fechar);

    connect(alterar, &QPushButton::clicked, this, [this] { executa([this] { m_dm->Editar(); }); });
    // A double click does the same as the Alterar button, so it must respect that button's state;
    // otherwise it could start an edit while the button is disabled.
    connect(m_grid, &controls::TDBGrid::duploClique, this, [this] {
        if (m_tela.habilitado(ControleEntidade::Alterar))
            executa([this] { m_dm->Editar(); });
    });
    connect(confirmar, &QPushButton::clicked, this, [this] {
        // A refused cell was told when it was left: it is corrected or given up first.
        if (!controls::ConteudoRecusado(this))
            executa([this] { m_dm->Gravar(); });
    });
    connect(fechar, &QPushButton::clicked, this, [this] {
        // Starts as false, so the form closes only when Fechar has returned true; a call that
        // fails before returning leaves it open.
        bool pode = false;
        executa([&] { pode = m_dm->Fechar(); });
        if (pode)
            close();
    });
    resize(900, 480);
}

TFrmEntidade::~TFrmEntidade() {
    // Members are destroyed before QWidget deletes its children, so m_dm and its dataset go while
    // the grid still exists. Detaching first keeps the grid from pointing at a freed dataset.
    m_grid->setDataSource(nullptr);
}

// The template's body is in this source file, so only code here can instantiate it. The lambdas
// may capture locals by reference, as the Fechar handler does, because they run before executa
// returns.
template <typename F> void TFrmEntidade::executa(F&& acao) {
    ExecutaProtegido(std::forward<F>(acao));
}

void TFrmEntidade::FormShow() {
    // The dataset is attached only after Show has returned; if Show throws, the grid stays without
    // a source.
    executa([this] {
        m_dm->Show();
        m_grid->setDataSource(&m_dm->CdsEntidade);
    });
    // Every column whole at the opening size, as far as the screen allows.
    const QMargins margens = layout()->contentsMargins();
    // The form only grows here. With 1100 pixels of content and margins of 10 on both sides,
    // largura is 1120: a form 900 wide becomes 1120 on a 1920 screen but 1024 on a 1024 one. With
    // no screen known, tela equals largura and sets no limit.
    const int largura = m_grid->larguraConteudo() + margens.left() + margens.right();
    const int tela = screen() ? screen()->availableGeometry().width() : largura;
    if (qMin(largura, tela) > width())
        resize(qMin(largura, tela), height());
}

// --- TFrmFundos

TFrmFundos::TFrmFundos(QWidget* parent)
    : TForm(parent)
    , m_grid(new controls::TDBGrid(this)) {
    setObjectName(QStringLiteral("FrmFundos"));
    m_dm = std::make_unique<TDMFundos>(DM->Conexao, m_tela);
    auto* layout = new QVBoxLayout(this);
    QPushButton* alterar =
        topoDaGrade(this, layout, QStringLiteral("  Relacionamento entre Fundo e Orgão do OXB/QJ"));

    controls::ColunaGrid codigoDoFundo{QStringLiteral("COD_OXB"), QStringLiteral("Cód. OXB/QJ")};
    codigoDoFundo.conteudo = controls::TipoConteudo::Codigo;
    PreparaGrid(m_grid, "DBGrid1", controls::PinturaGrid::Entidade,
                {{QStringLiteral("FUNDO"), QStringLiteral("Fundo"), 0, false, true},
                 {QStringLiteral("NOMEABREVIADO"), QStringLiteral("Nome"), 280, false, true},
                 codigoDoFundo});
    layout->addWidget(m_grid, 1);

    QPushButton* confirmar = botao(this, "Confirmar", QStringLiteral("&Confirmar"));
    QPushButton* cancelar = botao(this, "Cancelar", QStringLiteral("&Cancelar"));
    QPushButton* fechar = botao(this, "Fechar", QStringLiteral("Fecha&r"));
    // Nothing to cancel until a code is being changed.
    confirmar->setEnabled(false);
    cancelar->setEnabled(false);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    for (QPushButton* b : {confirmar, cancelar, fechar})
        baixo->addWidget(b);
    layout->addLayout(baixo);

    m_tela.registra(ControleFundo::Alterar, alterar);
    m_tela.registra(ControleFundo::DbGrid1, m_grid);
    m_tela.registra(ControleFundo::Confirmar, confirmar);
    m_tela.registra(ControleFundo::Cancelar, cancelar);
    m_tela.registra(ControleFundo::Fechar, fechar);

    connect(alterar, &QPushButton::clicked, this, [this] { executa([this] { m_dm->Alterar(); }); });
    connect(m_grid, &controls::TDBGrid::duploClique, this, [this] {
        // The same guard as in TFrmEntidade: no edit starts by double click while Alterar is
        // disabled.
        if (m_tela.habilitado(ControleFundo::Alterar))
            executa([this] { m_dm->Alterar(); });
    });
    connect(confirmar, &QPushButton::clicked, this, [this] {
        // Confirmar does nothing while a cell's content stands refused, so a rejected code is not
        // passed on to the module.
        if (!controls::ConteudoRecusado(this))
            executa([this] { m_dm->Confirmar(); });
    });
    connect(cancelar, &QPushButton::clicked, this, [this] { executa([this] { m_dm->Cancelar(); }); });
    // Goes through close() and so reaches done(), where Fechar is asked; calling Fechar here as
    // well would ask twice.
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 420);
}

TFrmFundos::~TFrmFundos() {
    m_grid->setDataSource(nullptr);
}

template <typename F> void TFrmFundos::executa(F&& acao) {
    ExecutaProtegido(std::forward<F>(acao));
}

void TFrmFundos::FormShow() {
    executa([this] {
        m_dm->Show();
        m_grid->setDataSource(&m_dm->CdsFundos);
    });
}

// A successful save closes the form from inside the question's answer: the
// question is asked once.
void TFrmFundos::done(int resultado) {
    // Covers a Fechar that closes the form itself. The outer call sets the flag and runs Fechar;
    // the inner done() then skips this block and goes straight to TForm::done, which hides the
    // form. Control returns to the outer call, which clears the flag so that a later attempt to
    // close asks again.
    if (!m_fechando) {
        m_fechando = true;
        bool pode = true;
        executa([&] { pode = m_dm->Fechar(); });
        m_fechando = false;
        // Either Fechar refused, and the form stays open, or an inner done() has already hidden
        // it. Going on in the second case would finish the dialog twice and replace its result.
        if (!pode || !isVisible())
            return;
    }
    TForm::done(resultado);
}

} // namespace zuvera::registries
