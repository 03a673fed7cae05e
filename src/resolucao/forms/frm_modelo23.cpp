/*
 * Asks for a date and entities and prints the relation of unpaid commitments, or serves the menu
 * as an entity chooser. In chooser mode btnokClick stores the selection in the open menu and
 * accepts the dialog; otherwise it checks the input, remembers it and calls imprime. Printing uses
 * the TM23 given through setModulo or, without one, a module from CriaTM23 that the dialog keeps
 * for later runs. FormShow has to run before a print, because it loads the Exercicio that the
 * module receives.
 */
#include "resolucao/forms/frm_modelo23.h"

#include "controls/date_edit.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "forms/navegacao_teclas.h"
#include "resolucao/demonstrativos.h"
#include "resolucao/forms/aguarde_relatorio.h"
#include "resolucao/forms/frm_anexos_073_2018.h"
#include "resolucao/forms/painel_entidades.h"
#include "resolucao/forms/preview_relatorios.h"
#include "resolucao/restos_pagar.h"
#include "resolucao/selecao_empresas.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuvera::resolucao {

namespace {

// A date text the statements can use: a real day typed in full.
bool dataValida(const QString& texto) {
    // A day that does not exist, such as 31/02/2024, fails here just as an incomplete text does.
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy")).isValid();
}

} // namespace

// A registered factory takes precedence and its result is returned as it is. It must not be null,
// since imprime uses the module straight away.
std::unique_ptr<TM23> CriaTM23() {
    if (const FabricaTM23 fabrica = FabricaDoTM23())
        return fabrica();
    return std::make_unique<TM23>(&PreviewRelatorios(), AutorRelatorios());
}

TFrmModelo23::TFrmModelo23(QWidget* parent)
    : forms::TForm(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FrmModelo23"));
    setMinimumSize(489, 364);

    PnTitulo = new QLabel(QStringLiteral("  Relação de Restos a Pagar Processados e Não Processados"), this);
    PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
    PnTitulo->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; font-size: 13px; padding: 6px; }"));

    GbEnt = new PainelEntidades(this);
    // These members point to the panel's own widgets, so a change made through either is the same
    // change.
    CheckListBoxEntidades = GbEnt->CheckListBoxEntidades;
    StaticTextMarcarDesmarcar = GbEnt->StaticTextMarcarDesmarcar;
    StaticTextPMConsolidado = GbEnt->StaticTextPMConsolidado;

    PanelSituacaoAte = new QGroupBox(QStringLiteral("Situação até"), this);
    PanelSituacaoAte->setObjectName(QStringLiteral("PanelSituacaoAte"));
    DATAE2 = new controls::TEvDateEdit(PanelSituacaoAte);
    DATAE2->setObjectName(QStringLiteral("DATAE2"));
    (new forms::NavegacaoTeclas(this))->instalaEm({DATAE2});
    CkValor = new QCheckBox(QStringLiteral("Filtrar somente empenhos com valores"), PanelSituacaoAte);
    CkValor->setObjectName(QStringLiteral("CkValor"));
    // The filter is on until the user clears it; imprime hands its state to the module as
    // _CkValor.
    CkValor->setChecked(true);
    auto* situacao = new QHBoxLayout(PanelSituacaoAte);
    situacao->addWidget(DATAE2);
    situacao->addWidget(CkValor);
    situacao->addStretch();

    btnok = new QPushButton(QStringLiteral("&Confirmar"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancel = new QPushButton(QStringLiteral("Fecha&r"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    connect(btnok, &QPushButton::clicked, this, &TFrmModelo23::btnokClick);
    // Closing ends in Rejected and confirming in chooser mode in Accepted, which lets a caller of
    // exec tell the two apart.
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnok);
    botoes->addWidget(btncancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PnTitulo);
    layout->addWidget(GbEnt, 1);
    layout->addWidget(PanelSituacaoAte);
    layout->addLayout(botoes);

    // The entities are loaded at construction; FormShow does not fill the list again.
    GbEnt->Popula();
}

TFrmModelo23::~TFrmModelo23() = default;

// Needs DM to exist. CdsAux is a shared dataset, so it is closed before its SQL is replaced and
// again once the value has been read.
void TFrmModelo23::FormShow() {
    DM->CdsAux.close();
    DM->CdsAux.setSql(QStringLiteral("select empresa, mexer from cadcli"));
    DM->CdsAux.open();
    Exercicio = DM->CdsAux.fieldByName(u"MEXER").asString();
    DM->CdsAux.close();
    if (DATAE2->isEnabled()) {
        // The end date remembered by the menu comes first; without one the last day of the year is
        // proposed, so an Exercicio of "2024" gives "31/12/2024". A disabled DATAE2 keeps the date
        // it already has.
        const QString ultimo = FrmAnexos073_2018 ? FrmAnexos073_2018->UltimoPeriodoFinal : QString();
        DATAE2->setDateText(!ultimo.isEmpty() ? ultimo : QStringLiteral("31/12/") + Exercicio);
    }
}

void TFrmModelo23::StaticTextMarcarDesmarcarClick() {
    GbEnt->StaticTextMarcarDesmarcarClick();
}

void TFrmModelo23::StaticTextPMConsolidadoClick() {
    GbEnt->StaticTextPMConsolidadoClick();
}

void TFrmModelo23::btnokClick() {
    // "1,3" becomes "[1][3]", and an empty list becomes "[]", which differs from the empty string
    // of a menu that has no selection remembered yet.
    const QString lista = TFrmAnexos073_2018::RetornarListaIdsCheckListBox(CheckListBoxEntidades);
    const QString selecao = QStringLiteral("[") +
                            QString(lista).replace(QLatin1Char(','), QStringLiteral("][")) +
                            QStringLiteral("]");
    // Chooser mode leaves before the date and entity checks, so an empty selection is accepted
    // here and reaches the menu as "[]".
    if (FModoConfirmarEntidade) {
        if (FrmAnexos073_2018)
            FrmAnexos073_2018->UltimaSelecaoEmpresas = selecao;
        accept();
        return;
    }
    const QString data = DATAE2->text().trimmed();
    // An untouched mask, "  /  /    ", is trimmed to "/  /", so this comparison catches it and
    // asks for the date instead of calling it invalid.
    if (data.isEmpty() || data == QLatin1String("/  /")) {
        MostraMensagem(QStringLiteral("Informe a Data!"), ui::DialogType::Custom, ui::DialogButton::OK);
        return;
    }
    // A date that is no day would only fail inside the statements.
    if (!dataValida(data)) {
        MostraMensagem(QStringLiteral("Data inválida: ") + data, ui::DialogType::Custom,
                       ui::DialogButton::OK);
        return;
    }
    if (lista.isEmpty()) {
        MostraMensagem(QStringLiteral("Selecione a(s) Entidade(s) para geração do demostrativo!"),
                       ui::DialogType::Information, ui::DialogButton::OK);
        CheckListBoxEntidades->setFocus();
        return;
    }
    // Written after the checks, so a refused date does not replace the last one that was accepted.
    if (FrmAnexos073_2018) {
        FrmAnexos073_2018->UltimoPeriodoFinal = DATAE2->text();
        FrmAnexos073_2018->UltimaSelecaoEmpresas = selecao;
    }
    imprime();
}

// The menu's module wins when one was set; it is not owned and must still exist at this point.
// Otherwise the dialog creates its own at the first print and reuses it.
void TFrmModelo23::imprime() {
    TM23* modulo = m_moduloDoMenu;
    if (!modulo) {
        if (!m_moduloProprio)
            m_moduloProprio = CriaTM23();
        modulo = m_moduloProprio.get();
    }
    AguardeRelatorio aguarde;
    // The inputs are set on every run because the module outlives a single print and would
    // otherwise work with those of the previous one.
    modulo->_Data = DATAE2->text().trimmed();
    modulo->_Empresa = TFrmAnexos073_2018::RetornarListaIdsCheckListBox(CheckListBoxEntidades);
    modulo->_Exercicio = Exercicio;
    modulo->_CkValor = CkValor->isChecked();
    modulo->_Conexao = &DM->Conexao;
    modulo->Imprimir();
}

} // namespace zuvera::resolucao
