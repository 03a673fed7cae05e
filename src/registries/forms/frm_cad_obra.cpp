/*
 * Builds the screen for registering works: edits bound to the current row of CdsObra, a grid over
 * the same dataset, and the buttons that drive TDMCadObra. Controls are registered in m_tela under
 * a ControleObra role, and m_tela, which switches between browsing and editing, is also handed to
 * the module. The button handlers change the mode where needed and call the module through
 * executa. Leaving the entity edit schedules a check of its number, and the locator can supply one
 * from a list. Closing goes through done, where the module can refuse.
 */
#include "registries/forms/frm_cad_obra.h"

#include "controls/conteudo_campo.h"
#include "controls/db_controls.h"
#include "controls/db_grid.h"
#include "controls/edit_guard.h"
#include "data/app_exception.h"
#include "data/global_data.h"
#include "platform/ui/form_modes.h"
#include "registries/forms/frm_loc_empresa.h"
#include "registries/forms/frm_painel.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuvera::registries {

namespace {

QLabel* cabecalho(const QString& texto, QWidget* parent) {
    auto* label = new QLabel(texto, parent);
    label->setObjectName(QStringLiteral("LblCabecalho"));
    label->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; padding: 6px; background: "
                                        "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #1F4E79, stop:1 "
                                        "#FFFFFF); color: white; }"));
    return label;
}

} // namespace

TFrmCadObra::TFrmCadObra(QWidget* parent)
    : TForm(parent)
    , m_teclado(new controls::NavegacaoTeclado(this)) {
    setObjectName(QStringLiteral("FrmCadObra"));
    setWindowTitle(QStringLiteral("OXB - QJ"));
    // The module is created before the widgets because ds, to which the edits and the grid are
    // bound, points into it. No control is registered in m_tela yet at this point, so the module's
    // constructor cannot count on finding one.
    m_dm = std::make_unique<TDMCadObra>(DM->Conexao, m_tela);
    dataset::DataSet* ds = &m_dm->CdsObra;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cabecalho(QStringLiteral("Cadastro de Obras"), this));

    // Makes a button and enters it in m_tela under its role. The Tag property is set only when it
    // is not 0; a button without it yields an invalid QVariant, which converts to 0.
    const auto botao = [this](const char* nome, const QString& texto, ControleObra papel, int tag = 0) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        if (tag)
            b->setProperty("Tag", tag);
        m_tela.registra(papel, b);
        return b;
    };
    auto* topo = new QHBoxLayout;
    QPushButton* incluir = botao("BtnIncluir", QStringLiteral("Incluir"), ControleObra::BtnIncluir);
    QPushButton* alterar = botao("BtnAlterar", QStringLiteral("Alterar"), ControleObra::BtnAlterar);
    QPushButton* excluir = botao("BtnExcluir", QStringLiteral("Excluir"), ControleObra::BtnExcluir);
    for (QPushButton* b : {incluir, alterar, excluir})
        topo->addWidget(b);
    topo->addStretch();
    layout->addLayout(topo);

    // The edits in tab order, each with its label, the role it plays and
    // what it may hold. Month and year share the line of their label.
    using controls::TipoConteudo;
    // The order of the rows matters beyond the tabs: it is also the order of the form's lines and
    // of the grid's columns. MES has to stand before ANO, so that the month's line exists when the
    // year is added to it. A row with an empty role is not registered in m_tela.
    static const struct {
        const char* nome;
        const char* campo;
        const char* rotulo;
        std::optional<ControleObra> papel;
        TipoConteudo conteudo;
    } edits[] = {
        {"DbEdit4", "EMPRESA", "Entidade", ControleObra::DbEdit4, TipoConteudo::Codigo},
        {"DbEdit1", "DESCRICAO", "Descrição da Obra", {}, TipoConteudo::Livre},
        {"DbEdit2", "OBJETIVO", "Objetivo da Obra", ControleObra::DbEdit2, TipoConteudo::Livre},
        {"DbEdit3", "LOCALIZACAO", "Localização", ControleObra::DbEdit3, TipoConteudo::Livre},
        {"DbEdit5", "CODCIDADE", "IdCidade", ControleObra::DbEdit5, TipoConteudo::Codigo},
        {"DbEdit6", "FONTE1", "Fonte1", {}, TipoConteudo::Codigo},
        {"DbEdit7", "VLR_FONTE1", "Valor Fonte1", {}, TipoConteudo::Livre},
        {"DbEdit8", "FONTE2", "Fonte2", {}, TipoConteudo::Codigo},
        {"DbEdit9", "VLR_FONTE2", "Valor Fonte2", {}, TipoConteudo::Livre},
        {"DbEdit10", "FONTE3", "Fonte3", {}, TipoConteudo::Codigo},
        {"DbEdit11", "VLR_FONTE3", "Valor Fonte3", {}, TipoConteudo::Livre},
        {"DbEdit12", "VLRORCAMENTO", "Orçamento Base", {}, TipoConteudo::Livre},
        {"DbEdit13", "PROJETOEXISTENTE", "Projetos Existentes", {}, TipoConteudo::Livre},
        {"DbEdit14", "OBS", "Observações", {}, TipoConteudo::Livre},
        {"DbEdit15", "MES", "Mês/Ano Refer.", ControleObra::DbEdit15, TipoConteudo::Mes},
        {"DbEdit16", "ANO", "Ano", ControleObra::DbEdit16, TipoConteudo::Ano},
    };
    auto* painel = new QFormLayout;
    QWidget* anterior = nullptr;
    QHBoxLayout* linhaMes = nullptr;
    // CODIGO is shown in the grid alone and has no edit. With the 16 rows of the table the grid
    // gets 17 columns.
    QList<controls::ColunaGrid> colunas{{QStringLiteral("CODIGO"), QStringLiteral("Código")}};
    for (const auto& e : edits) {
        colunas.append({QString::fromLatin1(e.campo), QString::fromUtf8(e.rotulo)});
        auto* edit = new controls::TDBEdit(this);
        edit->setObjectName(QString::fromLatin1(e.nome));
        edit->setDataSource(ds);
        edit->setDataField(QString::fromLatin1(e.campo));
        edit->setConteudo(e.conteudo);
        if (e.papel)
            m_tela.registra(*e.papel, edit);
        if (e.papel == ControleObra::DbEdit4) {
            auto* linha = new QHBoxLayout;
            linha->addWidget(edit);
            m_locEmpresa = new QToolButton(this);
            m_locEmpresa->setObjectName(QStringLiteral("locempresa"));
            m_locEmpresa->setText(QStringLiteral("..."));
            // Without focus of its own, the button does not pull the focus out of the entity edit
            // when clicked, which would set off that edit's check.
            m_locEmpresa->setFocusPolicy(Qt::NoFocus);
            m_tela.registra(ControleObra::locempresa, m_locEmpresa);
            linha->addWidget(m_locEmpresa);
            painel->addRow(QString::fromUtf8(e.rotulo), linha);
            edit->installEventFilter(this);
        } else if (e.conteudo == TipoConteudo::Mes) {
            linhaMes = LinhaDoMes(this, edit);
            painel->addRow(QString::fromUtf8(e.rotulo), linhaMes);
        } else if (e.conteudo == TipoConteudo::Ano && linhaMes) {
            // The year joins the line begun by the month, so its label "Ano" is used only as the
            // grid's heading.
            CompletaLinhaDoMes(linhaMes, edit);
        } else {
            painel->addRow(QString::fromUtf8(e.rotulo), edit);
        }
        if (anterior)
            setTabOrder(anterior, edit);
        anterior = edit;
    }
    layout->addLayout(painel);

    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    // Tag 2: these two work while a record is edited, the others while browsing.
    QPushButton* confirmar =
        botao("BtnConfirmar", QStringLiteral("Confirmar"), ControleObra::BtnConfirmar, 2);
    QPushButton* cancelar = botao("BtnCancelar", QStringLiteral("Cancelar"), ControleObra::BtnCancelar, 2);
    QPushButton* fechar = botao("BtnFechar", QStringLiteral("Fechar"), ControleObra::BtnFechar);
    for (QPushButton* b : {confirmar, cancelar, fechar})
        baixo->addWidget(b);
    confirmar->setEnabled(false);
    cancelar->setEnabled(false);
    layout->addLayout(baixo);

    m_grid = new controls::TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setPintura(controls::PinturaGrid::Zebra);
    m_grid->setColunas(colunas);
    m_grid->setDataSource(ds);
    layout->addWidget(m_grid, 1);

    connect(incluir, &QPushButton::clicked, this, [this] {
        executa([this] {
            m_tela.modoEdicao();
            m_dm->Incluir();
        });
    });
    connect(alterar, &QPushButton::clicked, this, [this] {
        executa([this] {
            m_tela.modoEdicao();
            m_dm->Alterar();
            // Nothing to change: the screen stays browsing.
            if (m_dm->CdsObra.state() != dataset::DataSetState::Edit)
                m_tela.modoNavegacao();
        });
    });
    connect(excluir, &QPushButton::clicked, this, [this] { executa([this] { m_dm->Excluir(); }); });
    connect(confirmar, &QPushButton::clicked, this, [this] {
        // A refused text was told when it was left: it is corrected or given up first.
        if (!controls::ConteudoRecusado(this))
            executa([this] { m_dm->Confirmar(); });
    });
    connect(cancelar, &QPushButton::clicked, this, [this] {
        executa([this] {
            m_tela.modoNavegacao();
            m_dm->Cancelar();
        });
    });
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    // The double click goes through the Alterar button's role and not straight to the module, so
    // that the mode switch in that button's handler is made as well.
    connect(m_grid, &controls::TDBGrid::duploClique, this,
            [this] { m_tela.clica(ControleObra::BtnAlterar); });
    connect(m_locEmpresa, &QToolButton::clicked, this, [this] { executa([this] { localizaEmpresa(); }); });

    // The locator stays usable in both modes.
    m_tela.depoisDoModo = [this] { m_locEmpresa->setEnabled(true); };
    m_teclado->instalaEm(this);
    resize(760, 680);
}

// The widgets outlive the controller's datasets: they let go of them first.
TFrmCadObra::~TFrmCadObra() {
    m_grid->setDataSource(nullptr);
}

template <typename F> void TFrmCadObra::executa(F&& acao) {
    ExecutaProtegido(std::forward<F>(acao));
}

void TFrmCadObra::FormShow() {
    // The mode is set first, so the screen is already browsing if opening the data fails.
    m_tela.modoNavegacao();
    executa([this] { m_dm->Abre(); });
}

// The command has to be set before Abre runs. Only an accepted locator changes the record, through
// DefineEntidade; after a cancelled one just the window and the focus are restored.
void TFrmCadObra::localizaEmpresa() {
    TFrmLocEmpresa locator(DM->Conexao, this);
    locator.setComando(QStringLiteral("SELECT EMPRESA,NOME FROM TABEMPRESA ORDER BY EMPRESA"));
    locator.Abre();
    if (locator.exec() == QDialog::Accepted)
        m_dm->DefineEntidade(locator.empresa());
    activateWindow();
    if (QWidget* edit = controle(ControleObra::DbEdit4); edit && edit->isEnabled())
        edit->setFocus(Qt::OtherFocusReason);
}

// Notices when the entity edit is left and never swallows the event, which goes on to the base
// class in each case. The cast is reached only once watched is known to be that edit, since the &&
// chain stops at the first false.
bool TFrmCadObra::eventFilter(QObject* watched, QEvent* event) {
    if (controls::SaiDoControle(event) && watched == controle(ControleObra::DbEdit4) &&
        static_cast<QWidget*>(watched)->isEnabled() && !m_validacaoPendente) {
        // After the focus has moved: the locator is a dialog of its own. One
        // check reads the text as it is then, however often the edit was left.
        m_validacaoPendente = true;
        // A zero timeout runs the lambda once control is back in the event loop. With the dialog
        // as context, Qt drops the call if the dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            // Cleared before the check and not after it: leaving the edit again while the check
            // runs can then schedule a new one, and a failing check cannot leave the flag set and
            // block the later ones.
            m_validacaoPendente = false;
            // A number refused as such is not looked up.
            if (!controls::Recusado(controle(ControleObra::DbEdit4)))
                executa([this] { m_dm->ValidaEntidade(); });
        });
    }
    return TForm::eventFilter(watched, event);
}

// In QDialog, accept, reject and closing the window all end in done, so the module is asked on
// each of these ways out. When ValidarSair answers false the base class is not called and the
// dialog stays open.
void TFrmCadObra::done(int resultado) {
    bool pode = true;
    executa([&] { pode = m_dm->ValidarSair(); });
    if (pode)
        TForm::done(resultado);
}

} // namespace zuvera::registries
