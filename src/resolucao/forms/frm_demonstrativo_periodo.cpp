/*
 * Builds one dialog class that serves four statements, each described by a configuration
 * registered under its form name. Confirming checks the period, the entities and the folder in
 * that order, stores them in the open menu, then packs them into a PedidoDemonstrativo and passes
 * it to the configuration's function, which creates the module and prints. A map of substitutes,
 * keyed by form name, is looked up just before the run and wins over the configured function.
 * FormShow copies the period and folder back from the menu, so one dialog starts with what another
 * one confirmed.
 */
#include "resolucao/forms/frm_demonstrativo_periodo.h"

#include "controls/date_edit.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "forms/aguarde_vista.h"
#include "forms/form_registry.h"
#include "resolucao/anexo08.h"
#include "resolucao/ata.h"
#include "resolucao/contrato.h"
#include "resolucao/forms/frm_anexos_073_2018.h"
#include "resolucao/forms/frm_open_diretorio.h"
#include "resolucao/forms/painel_entidades.h"
#include "resolucao/forms/preview_relatorios.h"
#include "resolucao/processos_lic.h"

#include <QButtonGroup>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuvera::resolucao {

namespace {

// A function-local static, so the map exists at the first call even if that call comes while other
// static objects are still being constructed.
QHash<QString, ExecucaoDemonstrativo>& substitutas() {
    static QHash<QString, ExecucaoDemonstrativo> execucoes;
    return execucoes;
}

// A day typed in full, "dd/mm/yyyy".
QDate dataDigitada(const controls::TEvDateEdit* edit) {
    // A day that does not exist, such as 31/02/2024, and an empty text both give an invalid QDate,
    // so callers must test isValid() before comparing.
    return QDate::fromString(edit->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
}

// Built anew for each run, so the connection is the one DM has at that moment; without a data
// module the pointer is null.
ContextoModulo contexto() {
    ContextoModulo c;
    c._Conexao = DM ? &DM->Conexao : nullptr;
    c.relatorios = &PreviewRelatorios();
    c.autor = AutorRelatorios();
    return c;
}

// Quadros 11 to 13 share the hand-over: outputs and folder as fields.
template <class Modulo> void executaQuadro(const PedidoDemonstrativo& pedido) {
    // The fields must be set before Imprimir, whose arguments carry just the period and the
    // entities. A module fits this template if it is built from a ContextoModulo and has _PDF,
    // _Excel and _Local.
    Modulo modulo(contexto());
    modulo._PDF = pedido.pdf;
    modulo._Excel = pedido.excel;
    modulo._Local = pedido.local;
    modulo.Imprimir(pedido.dataini, pedido.datafim, pedido.empresas);
}

// This module takes the folder as the fourth argument of Imprimir instead of a _Local field, so
// executaQuadro cannot serve it.
void executaAnexo08(const PedidoDemonstrativo& pedido) {
    TAnexo08 modulo(contexto());
    modulo._PDF = pedido.pdf;
    modulo._Excel = pedido.excel;
    modulo.Imprimir(pedido.dataini, pedido.datafim, pedido.empresas, pedido.local);
}

// The label belongs to pai through Qt's parent rule, so callers keep a plain pointer and do not
// delete it.
QLabel* faixa(const QString& texto, QWidget* pai) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setStyleSheet(QStringLiteral(
        "QLabel { color: white; background: rgb(0,127,127); font-weight: bold; padding: 3px; }"));
    return rotulo;
}

// Registered here, one configuration each, under the menu rows' names.
template <const ConfiguracaoDialogo& (*Config)()> struct Registro {
    // Runs during static initialisation and already calls Config() there, which works because each
    // configuration is a local static built on first use. The dialog gets its own copy of it, as
    // its constructor takes the configuration by value.
    Registro() {
        forms::RegistraForm(Config().nome, [] { return new TFrmDemonstrativoPeriodo(Config()); });
    }
};
// These objects exist for what their constructors do. Another statement needs its own
// configuration function and one more object here, or the registry will not know its name.
const Registro<DialogoProcessosLic> registroProcessosLic;
const Registro<DialogoRelContrato> registroRelContrato;
const Registro<DialogoAta> registroAta;
const Registro<DialogoAnexo08> registroAnexo08;

} // namespace

// The values after the size mean that no output is chosen at first, that entities can be combined
// freely and that a run without a choice produces both outputs.
const ConfiguracaoDialogo& DialogoProcessosLic() {
    static const ConfiguracaoDialogo c{QStringLiteral("FrmProcessosLic"),
                                       QStringLiteral("Processos Licitatórios"),
                                       QSize(368, 446),
                                       -1,
                                       false,
                                       false,
                                       executaQuadro<TdmProcessoLic>};
    return c;
}

const ConfiguracaoDialogo& DialogoRelContrato() {
    static const ConfiguracaoDialogo c{
        QStringLiteral("FrmRelContrato"), QStringLiteral("Contratos"), QSize(368, 446), -1, false, false,
        executaQuadro<TdmContrato>};
    return c;
}

const ConfiguracaoDialogo& DialogoAta() {
    static const ConfiguracaoDialogo c{QStringLiteral("FrmAta"),
                                       QStringLiteral("Atas de Registro de Preços"),
                                       QSize(368, 446),
                                       -1,
                                       false,
                                       false,
                                       executaQuadro<TdmAta>};
    return c;
}

// Differs from the other three in its rules as well as its module: it opens on the PDF option with
// the entities ticked, takes one entity or all of them, and produces exactly the output chosen.
const ConfiguracaoDialogo& DialogoAnexo08() {
    static const ConfiguracaoDialogo c{QStringLiteral("FrmAnexo08"),
                                       QStringLiteral("Mapa Demonstrativo da Movimentação do Almoxarifado"),
                                       QSize(376, 454),
                                       0,
                                       true,
                                       true,
                                       executaAnexo08};
    return c;
}

// Keep one substitute per name alive at a time: insert overwrites an earlier entry, and the
// destructor removes by name whatever entry is there.
ExecucaoSubstituta::ExecucaoSubstituta(const QString& nome, ExecucaoDemonstrativo execucao)
    : m_nome(nome) {
    substitutas().insert(nome, std::move(execucao));
}

ExecucaoSubstituta::~ExecucaoSubstituta() {
    substitutas().remove(m_nome);
}

// The parameter is moved into m_config, so the body has to read m_config and never configuracao,
// whose content is gone by then.
TFrmDemonstrativoPeriodo::TFrmDemonstrativoPeriodo(ConfiguracaoDialogo configuracao, QWidget* parent)
    : forms::TForm(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_config(std::move(configuracao)) {
    setObjectName(m_config.nome);
    setWindowTitle(m_config.titulo);
    resize(m_config.tamanho);
    // The minimum exceeds the configured sizes of 368x446 and 376x454, so it is this line that
    // settles the smallest size the dialogs open with.
    setMinimumSize(384, 485);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPointSize(8);
    setFont(fonte);

    auto* periodo = new QWidget(this);
    PnPeriodo = faixa(QStringLiteral("Período de Referência - Data Abertura"), periodo);
    PnPeriodo->setObjectName(QStringLiteral("PnPeriodo"));
    DtIni = new controls::TEvDateEdit(periodo);
    DtIni->setObjectName(QStringLiteral("DtIni"));
    DtFim = new controls::TEvDateEdit(periodo);
    DtFim->setObjectName(QStringLiteral("DtFim"));
    // The end reads as a date to type, as the start does while it has the focus.
    for (controls::TEvDateEdit* data : {DtIni, DtFim})
        data->setMostraMascaraVazia(true);
    auto* datas = new QHBoxLayout;
    datas->addWidget(DtIni);
    datas->addStretch();
    datas->addWidget(DtFim);
    auto* periodoLayout = new QVBoxLayout(periodo);
    periodoLayout->setContentsMargins(0, 0, 0, 0);
    periodoLayout->addWidget(PnPeriodo);
    periodoLayout->addLayout(datas);

    GbEnt = new PainelEntidades(this);
    // Another name for the panel's list, not a second widget.
    CheckListBoxEntidades = GbEnt->CheckListBoxEntidades;

    RgOpcoes = new QGroupBox(this);
    RgOpcoes->setObjectName(QStringLiteral("RgOpcoes"));
    m_opcoes = new QButtonGroup(RgOpcoes);
    auto* opcoes = new QVBoxLayout(RgOpcoes);
    // The position of each text becomes its button id, and ItemIndex, the configurations and
    // BtnImprimirClick rely on 0 being the PDF and 1 the workbook. Reordering the texts would swap
    // the outputs.
    const QStringList itens{QStringLiteral("Relatório - PDF"), QStringLiteral("Planilha - EXCEL XLSX")};
    for (int i = 0; i < itens.size(); ++i) {
        auto* botao = new QRadioButton(itens.at(i), RgOpcoes);
        botao->setObjectName(QStringLiteral("RgOpcoes%1").arg(i));
        m_opcoes->addButton(botao, i);
        opcoes->addWidget(botao);
    }

    PnLocal = new QWidget(this);
    PnLocal->setObjectName(QStringLiteral("PnLocal"));
    auto* rotulo = new QLabel(QStringLiteral("Local onde o arquivo sera salvo:"), PnLocal);
    EdLocal = new QLineEdit(PnLocal);
    EdLocal->setObjectName(QStringLiteral("EdLocal"));
    BtnLocal = new QToolButton(PnLocal);
    BtnLocal->setObjectName(QStringLiteral("BtnLocal"));
    BtnLocal->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
    connect(BtnLocal, &QToolButton::clicked, this, &TFrmDemonstrativoPeriodo::BtnLocalClick);
    auto* local = new QGridLayout(PnLocal);
    local->setContentsMargins(0, 0, 0, 0);
    local->addWidget(rotulo, 0, 0, 1, 2);
    local->addWidget(EdLocal, 1, 0);
    local->addWidget(BtnLocal, 1, 1);

    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    BtnImprimir->setObjectName(QStringLiteral("BtnImprimir"));
    btncancel = new QPushButton(QStringLiteral("Fechar"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    connect(BtnImprimir, &QPushButton::clicked, this, &TFrmDemonstrativoPeriodo::BtnImprimirClick);
    // Closing stores nothing in the menu; values are remembered when a run is confirmed.
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnImprimir);
    botoes->addWidget(btncancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(periodo);
    layout->addWidget(GbEnt, 1);
    layout->addWidget(RgOpcoes);
    layout->addWidget(PnLocal);
    layout->addLayout(botoes);

    // The marks of MarcaTodas are set after Popula, so they are the ones that stand for a
    // one-or-all statement.
    setItemIndex(m_config.opcaoInicial);
    GbEnt->Popula();
    if (m_config.umaOuTodas)
        GbEnt->MarcaTodas();
}

TFrmDemonstrativoPeriodo::~TFrmDemonstrativoPeriodo() = default;

// checkedId gives -1 when no button is checked, the same value the configurations use for no
// choice.
int TFrmDemonstrativoPeriodo::ItemIndex() const {
    return m_opcoes->checkedId();
}

// An index without a button, such as -1, clears the choice.
void TFrmDemonstrativoPeriodo::setItemIndex(int indice) {
    if (QAbstractButton* botao = m_opcoes->button(indice)) {
        botao->setChecked(true);
        return;
    }
    // A button group keeps one checked; unchecking needs it open for a moment.
    m_opcoes->setExclusive(false);
    for (QAbstractButton* botao : m_opcoes->buttons())
        botao->setChecked(false);
    m_opcoes->setExclusive(true);
}

// Without an open menu the fields stay as they are. The entity ticks are not touched here; the
// constructor has dealt with them.
void TFrmDemonstrativoPeriodo::FormShow() {
    if (!FrmAnexos073_2018)
        return;
    DtIni->setDateText(FrmAnexos073_2018->UltimoPeriodoInicial);
    DtFim->setDateText(FrmAnexos073_2018->UltimoPeriodoFinal);
    EdLocal->setText(FrmAnexos073_2018->UltimaPastaGeracao);
}

// The result of exec is not used, the path alone decides: if it is empty or no existing folder,
// EdLocal keeps its text.
void TFrmDemonstrativoPeriodo::BtnLocalClick() {
    TfrmOpenDiretorio seletor(this);
    seletor.exec();
    if (!seletor.DiretorioSelecionado.isEmpty() && QFileInfo(seletor.DiretorioSelecionado).isDir())
        EdLocal->setText(seletor.DiretorioSelecionado);
}

// The same day in both fields is accepted as a period of one day.
bool TFrmDemonstrativoPeriodo::periodoValido() const {
    const QDate inicio = dataDigitada(DtIni);
    const QDate fim = dataDigitada(DtFim);
    return inicio.isValid() && fim.isValid() && inicio <= fim;
}

// Each failed check shows a message, puts the focus on the input to correct and returns before the
// menu is written, so a refused run leaves the remembered values alone.
void TFrmDemonstrativoPeriodo::BtnImprimirClick() {
    // Only two real days, in order, reach the statements: a blank or
    // impossible date would fail inside them.
    if (!periodoValido()) {
        MostraMensagem(QStringLiteral("Especifique o Período!"), ui::DialogType::Custom,
                       ui::DialogButton::OK);
        // With a valid start the trouble lies in the end date or in the order of the two:
        // 10/05/2024 to 01/05/2024 sends the focus to DtFim.
        if (dataDigitada(DtIni).isValid())
            DtFim->setFocus();
        else
            DtIni->setFocus();
        return;
    }
    const QString empresas = TFrmAnexos073_2018::RetornarListaIdsCheckListBox(CheckListBoxEntidades);
    if (empresas.isEmpty()) {
        MostraMensagem(QStringLiteral("Selecione a(s) Entidade(s) para geração do demostrativo!"),
                       ui::DialogType::Information, ui::DialogButton::OK);
        CheckListBoxEntidades->setFocus();
        return;
    }
    if (m_config.umaOuTodas) {
        // The numbers are joined by commas, so commas plus one gives the ticked entities: "1,3,4"
        // has two commas, hence three. With five entities listed that is refused, while one alone
        // or all five pass.
        const qsizetype marcadas = empresas.count(QLatin1Char(',')) + 1;
        if (marcadas > 1 && marcadas < CheckListBoxEntidades->count()) {
            MostraMensagem(QStringLiteral("Somente permitido uma Entidade ou consolidado!"),
                           ui::DialogType::Information, ui::DialogButton::OK);
            CheckListBoxEntidades->setFocus();
            return;
        }
    }
    const int opcao = ItemIndex();
    // With no option chosen ItemIndex is -1, so the folder is required then too, not just for the
    // workbook.
    if (opcao != 0 && EdLocal->text().trimmed().isEmpty()) {
        MostraMensagem(QStringLiteral("Informe o local onde o arquivo será salvo!"),
                       ui::DialogType::Information, ui::DialogButton::OK);
        EdLocal->setFocus();
        return;
    }
    // Remembered before the run, so the values survive a run that fails. The list "1,3" is kept as
    // "[1][3]".
    if (FrmAnexos073_2018) {
        FrmAnexos073_2018->UltimoPeriodoInicial = DtIni->text();
        FrmAnexos073_2018->UltimoPeriodoFinal = DtFim->text();
        FrmAnexos073_2018->UltimaSelecaoEmpresas =
            QStringLiteral("[") + QString(empresas).replace(QLatin1Char(','), QStringLiteral("][")) +
            QStringLiteral("]");
        // A path that is not an existing folder still goes into the request below, but is not
        // remembered.
        if (QFileInfo(EdLocal->text()).isDir())
            FrmAnexos073_2018->UltimaPastaGeracao = EdLocal->text();
    }

    PedidoDemonstrativo pedido;
    // The request carries dates with dots, so 01/12/2024 becomes 01.12.2024.
    pedido.dataini = DtIni->text().trimmed().replace(QLatin1Char('/'), QLatin1Char('.'));
    pedido.datafim = DtFim->text().trimmed().replace(QLatin1Char('/'), QLatin1Char('.'));
    pedido.empresas = empresas;
    pedido.local = EdLocal->text();
    // Without a choice Quadros 11 to 13 write the workbook and then show the report.
    pedido.pdf = m_config.saidaExata ? opcao == 0 : opcao != 1;
    // Options 0 and 1 give the same result in both modes; the modes differ at -1. Without
    // saidaExata, -1 != 1 and -1 != 0 are both true, so both outputs are made; with it, -1 equals
    // neither 0 nor 1 and both stay false.
    pedido.excel = m_config.saidaExata ? opcao == 1 : opcao != 0;

    // For a name without a substitute, value() returns an empty function, which tests false and
    // lets the configured one run.
    const ExecucaoDemonstrativo substituta = substitutas().value(m_config.nome);
    // Tied to this scope, so the notice object is destroyed when the run returns or throws.
    const forms::AguardeVista aguarde(QStringLiteral("Aguarde...\nCalculando Relatório"));
    (substituta ? substituta : m_config.executa)(pedido);
}

} // namespace zuvera::resolucao
