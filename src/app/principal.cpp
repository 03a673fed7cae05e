/*
 * Builds and runs the module's main window: menu, side panel, status bar and a work area where
 * opening one module first closes the one before it. The constructor makes the actions before
 * anything that shows them, since menu and panel look them up by object name, and ends by creating
 * the data modules and checking the launch word. The first show runs the start steps once, and a
 * failure in them ends the program. An action carries its form's name in a property, which decides
 * both whether it is enabled and what it opens. While a long operation runs, opening and closing
 * are refused, except when Encerra ends the program.
 */
#include "app/principal.h"

#include "app/ajustes_inicio.h"
#include "app/fundo.h"
#include "app/group_bar.h"
#include "app/status_panes.h"
#include "data/app_exception.h"
#include "data/cad_cli.h"
#include "data/caminhos.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "data/interposers.h"
#include "data/zuvera_settings.h"
#include "fiscal/dm_img.h"
#include "forms/aguarde_vista.h"
#include "forms/form_registry.h"
#include "forms/operacao_longa.h"
#include "platform/dataset/client_dataset.h"
#include "platform/os/ini_file.h"
#include "platform/ui/dialog_rules.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/tcolor.h"

#include <cstdlib>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuvera::app {

// Set by the constructor just before FormCreate, so code run from there on can reach the window.
// The destructor clears it only if it still points to the window being destroyed.
TFrmPrincipalQJ_9* FrmPrincipalQJ_9 = nullptr;

namespace {

// A TColor, whose low byte is red, unlike QColor's integer form. It therefore goes through
// ui::fromTColor and must not be given to QColor directly.
constexpr int corJanela = 14215660;

// Used both for the action's "Form" property, which decides whether the command is enabled, and
// for the lookup in AcUtCamEditorExecute. The two must name the same form.
const QString kFrmCaminhoNotas = QStringLiteral("frmCaminhoNotas");

// The banner's picture: the module's emblem.
QPixmap emblema() {
    QPixmap pixmap(64, 56);
    // A new QPixmap has undefined contents; without this fill the area outside the rounded
    // rectangle could show anything.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xE0, 0xB0, 0x40));
    p.setPen(QPen(QColor(0xF5, 0xF0, 0xE0), 2));
    p.drawRoundedRect(QRectF(8, 6, 48, 44), 8, 8);
    p.setPen(QColor(0x2B, 0x44, 0x53));
    QFont fonte = p.font();
    fonte.setBold(true);
    fonte.setPointSize(11);
    p.setFont(fonte);
    p.drawText(QRectF(8, 6, 48, 44), Qt::AlignCenter, QStringLiteral("STN"));
    return pixmap;
}

// The exit button's picture: a light power symbol on the black panel.
QIcon iconeSair() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xF0, 0x60, 0x50), 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. The
    // arc starts at 120 degrees and sweeps 300, ending at 420, that is 60. The gap from 60 to 120
    // is centred on the top, where the next line draws the stroke.
    p.drawArc(QRectF(6, 7, 20, 20), 120 * 16, 300 * 16);
    p.drawLine(QPointF(16, 4), QPointF(16, 15));
    return QIcon(pixmap);
}

class Banner : public QWidget {
public:
    explicit Banner(QWidget* parent)
        : QWidget(parent) {
        setFixedHeight(64);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Built again at each paint from the current width, so the right-hand colour stays at the
        // right edge when the window is resized.
        QLinearGradient g(0, 0, width(), 0);
        g.setColorAt(0, QColor(0x2B, 0x44, 0x53));
        g.setColorAt(1, QColor(0x4A, 0x74, 0x8C));
        p.fillRect(rect(), g);
    }
};

} // namespace

// Owns the data modules that the globals DM and fiscal::DMImg point to. FormCreate fills dm and
// img; until then both are null and only the in-memory CdsEntidade exists. Members are destroyed
// in reverse order, so img goes before dm.
struct TFrmPrincipalQJ_9::ModuloDados {
    ModuloDados() {
        CdsEntidade.createDataSet({{QStringLiteral("CODIGO"), dataset::FieldType::Integer},
                                   {QStringLiteral("NOME"), dataset::FieldType::String, 80},
                                   {QStringLiteral("CODOXB"), dataset::FieldType::String, 4}});
    }
    ~ModuloDados() {
        // The globals are cleared here, before the members are freed, so that nothing run during
        // their destruction finds a dangling pointer. The comparison leaves alone a global that by
        // then points to another object.
        if (DM == dm.get())
            DM = nullptr;
        if (fiscal::DMImg == img.get())
            fiscal::DMImg = nullptr;
    }
    std::unique_ptr<TDM> dm;
    std::unique_ptr<fiscal::TDMImg> img;
    dataset::ClientDataSet CdsEntidade;
};

// The reference is valid only as long as the window lives, because m_dados owns the data set.
dataset::ClientDataSet& TFrmPrincipalQJ_9::cdsEntidade() {
    return m_dados->CdsEntidade;
}

TFrmPrincipalQJ_9::TFrmPrincipalQJ_9(const QStringList& argumentos, QWidget* parent)
    : QMainWindow(parent)
    , m_argumentos(argumentos)
    , m_dados(std::make_unique<ModuloDados>()) {
    setObjectName(QStringLiteral("FrmPrincipalQJ_9"));
    setWindowState(Qt::WindowMaximized);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("ClientArea"));
    m_mdi->setBackground(ui::fromTColor(corJanela));

    // The actions come first: criaMenu and criaPainelLateral fetch them with acao(), which would
    // return null for each name, and marcaAtalho uses the result without a test.
    criaAcoes();
    criaMenu();
    criaBarraStatus();

    auto* central = new QWidget(this);
    auto* vertical = new QVBoxLayout(central);
    vertical->setContentsMargins(0, 0, 0, 0);
    vertical->setSpacing(0);
    vertical->addWidget(criaBanner());
    auto* horizontal = new QHBoxLayout;
    horizontal->setContentsMargins(0, 0, 0, 0);
    horizontal->setSpacing(0);
    horizontal->addWidget(criaPainelLateral());
    horizontal->addWidget(m_mdi, 1);
    vertical->addLayout(horizontal, 1);
    setCentralWidget(central);

    // Runs after the side panel is built, because it also goes through m_botoesAjustes, which
    // criaPainelLateral fills. The tab order built next needs the panel's groups and the exit
    // button as well.
    habilitaAcoes();
    criaNavegacaoTeclado();
    connect(&forms::AvisoOperacaoLonga::instancia(), &forms::AvisoOperacaoLonga::mudou, this,
            &TFrmPrincipalQJ_9::aplicaOperacaoLonga);
    // The signal reports only later changes. An operation already running when the window is
    // created has to be applied once by hand.
    aplicaOperacaoLonga(forms::OperacaoLongaEmAndamento());
    FrmPrincipalQJ_9 = this;
    FormCreate();
}

// Qt frees child widgets in the base class destructor, after this class's members, m_dados among
// them, are gone. The sub windows are therefore deleted explicitly in the body. The loop walks a
// list returned by value, so deleting its windows does not disturb it.
TFrmPrincipalQJ_9::~TFrmPrincipalQJ_9() {
    // Forms of other subsystems may still use the data module.
    for (QMdiSubWindow* sub : m_mdi->subWindowList())
        delete sub;
    // The query was built on DM->Conexao, so it goes before m_dados frees the data module holding
    // that connection.
    Qr.reset();
    if (FrmPrincipalQJ_9 == this)
        FrmPrincipalQJ_9 = nullptr;
}

// The action becomes a direct child of the window, which is what acao() and habilitaAcoes()
// search. With a form name it is also wired: filho true opens the form in the work area, false as
// a dialog. With an empty name nothing is connected and the caller must add its own handler.
QAction* TFrmPrincipalQJ_9::novaAcao(const QString& nome, const QString& categoria, const QString& legenda,
                                     const QString& nomeForm, bool filho) {
    auto* a = new QAction(legenda, this);
    a->setObjectName(nome);
    a->setProperty("Category", categoria);
    a->setProperty("Form", nomeForm);
    if (!nomeForm.isEmpty()) {
        // The name and the flag are captured by value, since the parameters are gone by the time
        // the action is triggered.
        connect(a, &QAction::triggered, this, [this, nomeForm, filho] {
            if (filho)
                AbreFilho(nomeForm);
            else
                AbreDialogo(nomeForm);
        });
    }
    return a;
}

void TFrmPrincipalQJ_9::criaAcoes() {
    const QString exportar = QStringLiteral("Exportar Arquivos");
    const QString parametros = QStringLiteral("Parâmetros");
    QStyle* s = style();
    novaAcao(QStringLiteral("AcExpGerArq"), exportar, QStringLiteral("Gerador Arq.    "),
             QStringLiteral("FrmGerarArquivos"), true)
        ->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    novaAcao(QStringLiteral("AcExpGerarXML"), exportar, QStringLiteral("Gerador XML    "),
             QStringLiteral("FrmGeraXML"), true)
        ->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    novaAcao(QStringLiteral("AcExpGerXLS"), exportar, QStringLiteral("Gerador XLSX   "),
             QStringLiteral("FrmLicitacaoEnvioMes"), true)
        ->setIcon(s->standardIcon(QStyle::SP_FileDialogListView));
    // The form name is left empty so that novaAcao connects nothing; otherwise one click would run
    // two handlers. The property is then set by hand, because habilitaAcoes still needs the name.
    // The handler's extra true makes AbreFilho create the form before it freezes the window.
    QAction* iege =
        novaAcao(QStringLiteral("AcExpGerIEGE"), exportar, QStringLiteral("Ger. IEGE CSV    "), {}, true);
    iege->setProperty("Form", QStringLiteral("frmGerarRelatorio"));
    iege->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    connect(iege, &QAction::triggered, this,
            [this] { AbreFilho(QStringLiteral("frmGerarRelatorio"), true); });

    novaAcao(QStringLiteral("AcParEntidades"), parametros, QStringLiteral("Entidades            "),
             QStringLiteral("FrmEntidade"), false)
        ->setIcon(s->standardIcon(QStyle::SP_DirHomeIcon));
    novaAcao(QStringLiteral("AcParFundos"), parametros, QStringLiteral("Fundos                 "),
             QStringLiteral("FrmFundos"), false)
        ->setIcon(s->standardIcon(QStyle::SP_DriveHDIcon));
    novaAcao(QStringLiteral("AcParClassReceita"), parametros, QStringLiteral("Classif. Receita"),
             QStringLiteral("FrmReceitaOxb"), false)
        ->setIcon(s->standardIcon(QStyle::SP_ArrowUp));
    novaAcao(QStringLiteral("AcParClassDespesa"), parametros, QStringLiteral("Classif. Despesa"),
             QStringLiteral("FrmTipoCatec"), false)
        ->setIcon(s->standardIcon(QStyle::SP_ArrowDown));
    novaAcao(QStringLiteral("AcParFonRecurso"), parametros, QStringLiteral("Fonte Recurso"),
             QStringLiteral("FrmFonte"), false);
    for (const auto& [nome, legenda, form] :
         {std::tuple{"AcParCadObra", "01 - Cadastro da Obra", "FrmCadObra"},
          std::tuple{"AcParContObra", "02 - Contrato da Obra", "FrmContratoObra"},
          std::tuple{"AcParAcompObra", "03 - Acompanhamento da Obra", "FrmAcompObra"},
          std::tuple{"AcParAditObra", "04 - Aditivos da Obra", "FrmAditObra"}}) {
        novaAcao(QLatin1String(nome), parametros, QString::fromUtf8(legenda), QLatin1String(form), false);
    }
    // Has no handler: its menu item stays disabled.
    novaAcao(QStringLiteral("AcParExpVEXA"), parametros, QStringLiteral("Exportação VEXA"), {}, false);
    novaAcao(QStringLiteral("AcAnResolucao"), QStringLiteral("Anexos"), QStringLiteral("Resol. 073/2018"),
             QStringLiteral("FrmAnexos073_2018"), true)
        ->setIcon(s->standardIcon(QStyle::SP_FileDialogInfoView));
    novaAcao(QStringLiteral("AcVexaConv"), QStringLiteral("VEXA"), QStringLiteral("Conversor"),
             QStringLiteral("FrmConverteXLSaXML"), false)
        ->setIcon(s->standardIcon(QStyle::SP_BrowserReload));

    // Has no form name, so its handler is connected here and habilitaAcoes skips it by object
    // name.
    QAction* sair =
        novaAcao(QStringLiteral("AcSair"), QStringLiteral("Sair"), QStringLiteral("Sair"), {}, false);
    connect(sair, &QAction::triggered, this, &TFrmPrincipalQJ_9::AcSairExecute);

    // The maintenance commands of the side panel's "Ajustes Sistema", also in the menu.
    for (const auto& [nome, legenda, form] :
         {std::tuple{"AcAjNumLiqRestos", "Nº Liq. Restos", "frmNumLiqRestos"},
          std::tuple{"AcAjCodLocal", "Código Local", "frmNumCodLocal"},
          std::tuple{"AcAjNumEmpRestos", "Nº Emp. Restos", "frmNumEmpRestos"}})
        novaAcao(QLatin1String(nome), QStringLiteral("Ajustes Sistema"), QString::fromUtf8(legenda),
                 QLatin1String(form), false);

    // Created without a form name because this dialog is opened by its own handler, through
    // ShowModalFundo, and not by AbreDialogo. The property still ties its enabled state to the
    // form's registration.
    QAction* editor = novaAcao(QStringLiteral("AcUtCamEditor"), QStringLiteral("Utilitários"),
                               QStringLiteral("Caminho editor de Texto"), {}, false);
    editor->setProperty("Form", kFrmCaminhoNotas);
    editor->setIcon(s->standardIcon(QStyle::SP_FileDialogNewFolder));
    connect(editor, &QAction::triggered, this, &TFrmPrincipalQJ_9::AcUtCamEditorExecute);
}

// Returns null for an unknown name. The callers here use the result directly, so each name they
// pass must be one created in criaAcoes.
QAction* TFrmPrincipalQJ_9::acao(const QString& nome) const {
    return findChild<QAction*>(nome, Qt::FindDirectChildrenOnly);
}

namespace {

// Gives a menu item its keyboard letter, the first `letra` of its caption.
// The side panel's buttons show the caption without it.
void marcaAtalho(QAction* acao, QStringView letra) {
    // The search is case-sensitive and takes the first match: "Fonte Recurso" with "o" finds index
    // 1 and becomes "F&onte Recurso". A caption without the letter, or one that already holds an
    // ampersand, is left as it was, so a second call changes nothing.
    QString texto = acao->text();
    const qsizetype i = texto.indexOf(letra);
    if (i >= 0 && !texto.contains(u'&'))
        acao->setText(texto.insert(i, u'&'));
}

} // namespace

void TFrmPrincipalQJ_9::criaMenu() {
    // Every menu item has its letter, none repeated within a menu.
    for (const auto& [nome, letra] :
         {std::pair{"AcExpGerArq", u"A"},       std::pair{"AcExpGerarXML", u"X"},
          std::pair{"AcExpGerXLS", u"S"},       std::pair{"AcParEntidades", u"E"},
          std::pair{"AcParFundos", u"F"},       std::pair{"AcParClassReceita", u"R"},
          std::pair{"AcParClassDespesa", u"D"}, std::pair{"AcParFonRecurso", u"o"},
          std::pair{"AcParCadObra", u"1"},      std::pair{"AcParContObra", u"2"},
          std::pair{"AcParAcompObra", u"3"},    std::pair{"AcParAditObra", u"4"},
          std::pair{"AcParExpVEXA", u"V"},      std::pair{"AcAnResolucao", u"R"},
          std::pair{"AcVexaConv", u"C"},        std::pair{"AcExpGerIEGE", u"I"},
          std::pair{"AcUtCamEditor", u"T"},     std::pair{"AcAjNumLiqRestos", u"L"},
          std::pair{"AcAjCodLocal", u"C"},      std::pair{"AcAjNumEmpRestos", u"E"}})
        marcaAtalho(acao(QLatin1String(nome)), letra);

    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MainMenu1"));

    QMenu* exportar = barra->addMenu(QStringLiteral("&Exportar Arquivos"));
    exportar->setObjectName(QStringLiteral("ExportarArquivos1"));
    // The menu offers every screen the side panel offers, and the reverse.
    exportar->addActions({acao(QStringLiteral("AcExpGerArq")), acao(QStringLiteral("AcExpGerarXML")),
                          acao(QStringLiteral("AcExpGerXLS")), acao(QStringLiteral("AcExpGerIEGE"))});

    QMenu* parametros = barra->addMenu(QStringLiteral("&Parâmetros"));
    parametros->setObjectName(QStringLiteral("Parametros1"));
    parametros->addActions({acao(QStringLiteral("AcParEntidades")), acao(QStringLiteral("AcParFundos")),
                            acao(QStringLiteral("AcParClassReceita")),
                            acao(QStringLiteral("AcParClassDespesa")),
                            acao(QStringLiteral("AcParFonRecurso"))});
    QMenu* obras = parametros->addMenu(QStringLiteral("&Cadastro de Obras"));
    obras->setObjectName(QStringLiteral("CadastrodeObras1"));
    // The submenu and PopupMenu1 share these same four action objects, so enabling or renaming one
    // shows in both places.
    const QList<QAction*> acoesObra{
        acao(QStringLiteral("AcParCadObra")), acao(QStringLiteral("AcParContObra")),
        acao(QStringLiteral("AcParAcompObra")), acao(QStringLiteral("AcParAditObra"))};
    obras->addActions(acoesObra);
    parametros->addAction(acao(QStringLiteral("AcParExpVEXA")));
    parametros->addAction(acao(QStringLiteral("AcUtCamEditor")));
    // Kept in a member because FormShow decides later whether it is shown, together with the side
    // panel group of the same title.
    m_menuAjustes = parametros->addMenu(QStringLiteral("A&justes Sistema"));
    m_menuAjustes->setObjectName(QStringLiteral("AjustesSistema1"));
    m_menuAjustes->addActions({acao(QStringLiteral("AcAjNumLiqRestos")), acao(QStringLiteral("AcAjCodLocal")),
                               acao(QStringLiteral("AcAjNumEmpRestos"))});
    // A submenu's entry is hidden through its menuAction; hiding the QMenu itself would affect
    // only the opened popup.
    m_menuAjustes->menuAction()->setVisible(false);

    QMenu* anexos = barra->addMenu(QStringLiteral("&Anexos"));
    anexos->setObjectName(QStringLiteral("Anexos1"));
    anexos->addAction(acao(QStringLiteral("AcAnResolucao")));

    Vexa1 = barra->addMenu(QStringLiteral("&Vexa"));
    Vexa1->setObjectName(QStringLiteral("Vexa1"));
    Vexa1->addAction(acao(QStringLiteral("AcVexaConv")));
    // Stays hidden until FormShow finds the word "design" among the launch arguments; the panel's
    // RzGrupoFerr follows the same rule.
    Vexa1->menuAction()->setVisible(false);

    // The bar's entry takes the mnemonic; the action keeps its caption as
    // its status tip.
    acao(QStringLiteral("AcSair"))->setText(QStringLiteral("&Sair"));
    barra->addAction(acao(QStringLiteral("AcSair")));

    // Belongs to no menu bar entry; BtnObraClick opens it under the side panel's works button.
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions(acoesObra);
}

void TFrmPrincipalQJ_9::criaBarraStatus() {
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StsMain"));
    barra->setSizeGripEnabled(false);

    auto* marquee = new MarqueeLabel(QStringLiteral("Ormedal do Quijara"), 50, barra);
    marquee->setObjectName(QStringLiteral("StsMarquee"));
    auto* relogio = new ClockLabel(100, barra);
    relogio->setObjectName(QStringLiteral("StsRelogio"));
    relogio->setMinimumWidth(150);
    // Starts empty, like the panes for the program's version and the client. FormCreate fills
    // m_vr, while FormShow fills m_exerc and m_vsCliente once the client record is read.
    m_exerc = new QLabel(barra);
    m_exerc->setObjectName(QStringLiteral("Exerc"));
    m_vr = new QLabel(barra);
    m_vr->setObjectName(QStringLiteral("vr"));
    // This caption is provisional: FormShow replaces it with the year read from the database.
    m_stLayout = new QLabel(QStringLiteral("Layout Versão 2020"), barra);
    m_stLayout->setObjectName(QStringLiteral("StLayout"));
    m_vsCliente = new QLabel(barra);
    m_vsCliente->setObjectName(QStringLiteral("VsCliente"));
    m_vsCliente->setAlignment(Qt::AlignCenter);

    // The casts give the braced list a single element type; mixed label classes would not form one
    // list.
    for (QLabel* painel : {static_cast<QLabel*>(marquee), static_cast<QLabel*>(relogio), m_exerc, m_vr,
                           m_stLayout, m_vsCliente}) {
        painel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        painel->setContentsMargins(4, 0, 4, 0);
    }
    barra->addWidget(marquee);
    barra->addWidget(relogio);
    barra->addWidget(m_exerc);
    barra->addWidget(m_vr);
    barra->addWidget(m_stLayout);
    // The stretch factor gives this last pane all the width the others leave over.
    barra->addWidget(m_vsCliente, 1);
}

QWidget* TFrmPrincipalQJ_9::criaBanner() {
    auto* banner = new Banner(this);
    banner->setObjectName(QStringLiteral("Panel1"));
    auto* layout = new QHBoxLayout(banner);
    layout->setContentsMargins(8, 4, 8, 4);

    auto* imagem = new QLabel(banner);
    imagem->setObjectName(QStringLiteral("Image1"));
    imagem->setPixmap(emblema());
    layout->addWidget(imagem);

    auto* titulo = new QLabel(QStringLiteral("Módulo STN"), banner);
    titulo->setObjectName(QStringLiteral("LblTitulo"));
    titulo->setStyleSheet(QStringLiteral("color: white; font-size: 18pt; font-weight: bold;"));
    layout->addWidget(titulo);
    layout->addStretch(1);

    auto* painel = new QWidget(banner);
    painel->setObjectName(QStringLiteral("PnlSair"));
    // The selector names the panel, so the black background stays off its children. It depends on
    // the object name set just before: change one and the other must follow.
    painel->setStyleSheet(QStringLiteral("#PnlSair { background: black; border-radius: 4px; }"));
    auto* layoutPainel = new QHBoxLayout(painel);
    layoutPainel->setContentsMargins(10, 4, 4, 4);
    // FormShow replaces this text with the year from the client record.
    painel2 = new QLabel(QStringLiteral("VEXA - 2022"), painel);
    painel2->setObjectName(QStringLiteral("painel2"));
    painel2->setStyleSheet(QStringLiteral("color: white; font-size: 12pt; font-weight: bold;"));
    layoutPainel->addWidget(painel2);

    auto* sair = new QToolButton(painel);
    // Kept in a member for two later uses: aplicaOperacaoLonga disables the button, and
    // criaNavegacaoTeclado makes it the last tab stop.
    SpeedButton1 = sair;
    sair->setObjectName(QStringLiteral("SpeedButton1"));
    sair->setIcon(iconeSair());
    sair->setIconSize(QSize(28, 28));
    sair->setToolTip(QStringLiteral("Sair"));
    sair->setAutoRaise(true);
    sair->setFocusPolicy(Qt::StrongFocus);
    // The keyboard's place must show on the black panel.
    sair->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid transparent; border-radius: 3px; }"
                                       " QToolButton:focus { border: 1px dotted white; }"));
    sair->setProperty("Tag", 99);
    connect(sair, &QToolButton::clicked, this, &TFrmPrincipalQJ_9::SpeedButton1Click);
    layoutPainel->addWidget(sair);

    // A second exit button that was never wired.
    auto* btnsair = new QToolButton(painel);
    btnsair->setObjectName(QStringLiteral("btnsair"));
    btnsair->setVisible(false);
    btnsair->setProperty("Tag", 99);

    layout->addWidget(painel);
    return banner;
}

QWidget* TFrmPrincipalQJ_9::criaPainelLateral() {
    m_grupos = new GroupBar(this);
    m_grupos->setObjectName(QStringLiteral("RzGroupBar1"));
    // With this set, GroupBar::abre closes the other groups, so the panel shows the buttons of one
    // group at a time.
    m_grupos->setExclusivo(true);
    m_grupos->setFixedWidth(210);

    Group* exportar = m_grupos->addGroup(QStringLiteral("RzGroup2"), QStringLiteral("Exportar Arquivos"));
    exportar->addButton(QStringLiteral("BtnGerArq"), acao(QStringLiteral("AcExpGerArq")));
    exportar->addButton(QStringLiteral("BtnGerXML"), acao(QStringLiteral("AcExpGerarXML")));
    exportar->addButton(QStringLiteral("BtnGerXLS"), acao(QStringLiteral("AcExpGerXLS")),
                        QStringLiteral("Gerador XLSX   "));
    exportar->addButton(QStringLiteral("BtnGerIEGE"), acao(QStringLiteral("AcExpGerIEGE")));

    Group* parametros = m_grupos->addGroup(QStringLiteral("RzGroup1"), QStringLiteral("Parâmetros"));
    parametros->addButton(QStringLiteral("BTNREC"), acao(QStringLiteral("AcParClassReceita")));
    // Has no action because it opens a popup menu and not a form. habilitaAcoes therefore leaves
    // it enabled even if none of the four works forms is registered; the menu's own items are then
    // disabled.
    BtnObra = parametros->addButton(QStringLiteral("BtnObra"), nullptr, QStringLiteral("Cad. Obras"));
    BtnObra->setIcon(style()->standardIcon(QStyle::SP_DirIcon));
    connect(BtnObra, &QToolButton::clicked, this, &TFrmPrincipalQJ_9::BtnObraClick);
    parametros->addButton(QStringLiteral("BtnFundos"), acao(QStringLiteral("AcParFundos")));
    parametros->addButton(QStringLiteral("BTNENT"), acao(QStringLiteral("AcParEntidades")));
    parametros->addButton(QStringLiteral("BtnClassDespesa"), acao(QStringLiteral("AcParClassDespesa")));
    parametros->addButton(QStringLiteral("BtnFonRecurso"), acao(QStringLiteral("AcParFonRecurso")));
    parametros->addButton(QStringLiteral("BtnCamEditor"), acao(QStringLiteral("AcUtCamEditor")));

    Group* anexos = m_grupos->addGroup(QStringLiteral("RzGroup3"), QStringLiteral("Anexos"));
    anexos->addButton(QStringLiteral("BtnResolucao"), acao(QStringLiteral("AcAnResolucao")));

    RzGrupoFerr = m_grupos->addGroup(QStringLiteral("RzGrupoFerr"), QStringLiteral("VEXA"));
    RzGrupoFerr->addButton(QStringLiteral("BtnVexaConv"), acao(QStringLiteral("AcVexaConv")));
    RzGrupoFerr->setVisible(false);

    // Shown only with the look of the editor command; each opens its own dialog.
    RzGroup4 = m_grupos->addGroup(QStringLiteral("RzGroup4"), QStringLiteral("Ajustes Sistema"));
    // Read from the action, so criaAcoes must have given it its icon before this runs.
    const QIcon iconeEditor = acao(QStringLiteral("AcUtCamEditor"))->icon();
    for (const auto& [nome, legenda, form] :
         {std::tuple{"BtnNumLiqRestos", "Nº Liq. Restos", "frmNumLiqRestos"},
          std::tuple{"SpeedButton8", "Código Local", "frmNumCodLocal"},
          std::tuple{"SpeedButton9", "Nº Emp. Restos", "frmNumEmpRestos"}}) {
        QToolButton* botao = RzGroup4->addButton(QLatin1String(nome), nullptr, QString::fromUtf8(legenda));
        botao->setIcon(iconeEditor);
        // These buttons are tied to no action and would not follow one's enabled state. The
        // property and the list m_botoesAjustes let habilitaAcoes treat them separately.
        botao->setProperty("Form", QLatin1String(form));
        // A copy the lambda can own; it is captured by value because the click comes long after
        // this loop has ended.
        const QString nomeForm = QLatin1String(form);
        connect(botao, &QToolButton::clicked, this, [this, nomeForm] { AbreDialogo(nomeForm); });
        m_botoesAjustes.append(botao);
    }
    // The starting state only: FormShow sets the visibility again from the client's year and
    // number.
    RzGroup4->setVisible(false);

    m_grupos->abre(exportar);
    return m_grupos;
}

void TFrmPrincipalQJ_9::criaNavegacaoTeclado() {
    // F10 and Alt alone select the first menu, as the desktop this module
    // came from did; Alt and a caption's letter open that menu.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    f10->setObjectName(QStringLiteral("AtalhoMenu"));
    connect(f10, &QShortcut::activated, this, &TFrmPrincipalQJ_9::ativaPrimeiroMenu);
    // Installed on the application and not on the window, so that eventFilter sees Alt pressed and
    // released while the focus is inside a module or any other widget.
    qApp->installEventFilter(this);

    // Tab runs down the side panel, group by group, then to the exit button.
    QList<QWidget*> ordem;
    for (Group* grupo : m_grupos->grupos()) {
        ordem.append(grupo->cabecalho());
        for (QToolButton* botao : grupo->botoes())
            ordem.append(botao);
    }
    ordem.append(SpeedButton1);
    // The start's focus is on the work area, so that no key press acts on a
    // button before the user chose one.
    if (m_mdi->focusPolicy() == Qt::NoFocus)
        m_mdi->setFocusPolicy(Qt::ClickFocus);
    // Put first so that the chain runs from the work area to the first group header. Its focus
    // policy was settled above, which is why the next loop starts at index 1.
    ordem.prepend(m_mdi);
    for (QWidget* w : ordem.mid(1)) {
        // A widget with NoFocus would not be a tab stop at all. One that already accepts focus
        // keeps its policy, such as the exit button's StrongFocus.
        if (w->focusPolicy() == Qt::NoFocus)
            w->setFocusPolicy(Qt::TabFocus);
    }
    // Each call places one widget after the one before it, so the pairs must be given in order.
    // For work area, header and button the calls are (work area, header), then (header, button).
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem.at(i - 1), ordem.at(i));
}

void TFrmPrincipalQJ_9::ativaPrimeiroMenu() {
    QMenuBar* barra = menuBar();
    // The bar is disabled during a long operation, and a modal dialog or an open popup has the
    // keyboard for itself. In these cases the key does nothing.
    if (!barra->isEnabled() || QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    for (QAction* a : barra->actions()) {
        // Hidden entries, such as Vexa1 in a normal start, are passed over. If no entry is both
        // visible and enabled, nothing is selected.
        if (a->isVisible() && a->isEnabled()) {
            barra->setActiveAction(a);
            return;
        }
    }
}

void TFrmPrincipalQJ_9::habilitaAcoes() {
    // Direct children only: the entries of the menus belong to the menus, carry no "Form" property
    // and would be looked up under an empty name.
    for (QAction* a : findChildren<QAction*>(Qt::FindDirectChildrenOnly)) {
        if (a->objectName() == QLatin1String("AcSair"))
            continue;
        a->setEnabled(forms::FormRegistrado(a->property("Form").toString()));
    }
    for (QToolButton* botao : m_botoesAjustes)
        botao->setEnabled(forms::FormRegistrado(botao->property("Form").toString()));
}

// Ends the program after a fatal condition and never returns normally. The exception stops the
// caller's remaining steps even if TerminaPrograma returns. Inicia recognises OperacaoAbortada and
// shows no second message; from FormCreate it leaves through the constructor.
void TFrmPrincipalQJ_9::finaliza(const QString& texto) {
    ui::DialogMessage mensagem;
    mensagem.type = ui::DialogType::Warning;
    mensagem.caption = QStringLiteral("Atenção");
    mensagem.text = texto;
    MostraMensagemFatal(mensagem);
    m_finalizado = true;
    // The data module's terminator: tests install one for every fatal path.
    TerminaPrograma();
    throw OperacaoAbortada();
}

void TFrmPrincipalQJ_9::FormCreate() {
    m_dados->dm = std::make_unique<TDM>();
    // The global must be set before the lines that follow, since the query is built on
    // DM->Conexao. Ownership stays with m_dados.
    DM = m_dados->dm.get();
    m_dados->img = std::make_unique<fiscal::TDMImg>();
    fiscal::DMImg = m_dados->img.get();
    Qr = std::make_unique<data::TFDQuery>(DM->Conexao);

    // Only the suite's main module starts this program, with the launch word
    // of the settings. An unset word lets nobody in, and says where it is set.
    const ZuveraSettings ajustes = ZuveraSettings::load();
    const QString palavra = ajustes.launchWord();
    // Index 0 is the program's own name, so the word is the first real argument. value() gives an
    // empty string when there is none. That would equal an unset word, which is why emptiness is
    // tested separately.
    if (palavra.isEmpty() || m_argumentos.value(1) != palavra) {
        QString texto = QStringLiteral("Este programa só pode ser executado pelo Módulo Principal !");
        if (palavra.isEmpty())
            texto += u'\n' + ajustes.launchWordMissing();
        finaliza(texto);
    }

    m_vr->setText(QStringLiteral("Versão: ") + VersaoExe());
    DM->CadCli->refreshConnection(-1);
}

void TFrmPrincipalQJ_9::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Tested before Inicia, which sets the flag: the focus goes to the work area on the first show
    // only. Later shows, such as after minimizing, leave the focus where it was.
    if (!m_passosExecutados)
        m_mdi->setFocus();
    Inicia();
}

// Runs the start steps at most once and returns whether they succeeded. Later calls only repeat
// the stored result, so it can be called before or after the window is shown.
bool TFrmPrincipalQJ_9::Inicia() {
    if (m_passosExecutados)
        return m_iniciado;
    // Set before the steps run, because FormShow can open dialogs and a further show event
    // meanwhile must not start it again. Such a nested call gets false, as m_iniciado is set only
    // at the end.
    m_passosExecutados = true;
    try {
        FormShow();
        m_iniciado = true;
        return true;
    } catch (const OperacaoAbortada&) {
        // Its message was shown and the program is ending.
        return false;
    } catch (const std::exception& e) {
        // No window over a half-read client record: the step's error is
        // explained and the program ends.
        for (const CaixaMensagem& caixa : ClassificaExcecao(e).caixas)
            QTextStream(stderr) << caixa.titulo.trimmed() << QStringLiteral(": ") << caixa.texto << Qt::endl;
        AppException(e);
    } catch (...) {
        AppExceptionDesconhecida();
    }
    // Reached only from the last two handlers. On the OperacaoAbortada path finaliza has already
    // set the flag and called TerminaPrograma.
    m_finalizado = true;
    TerminaPrograma();
    return false;
}

// Runs under Inicia, which turns any exception thrown here into the end of the program. The order
// matters: the year is read and checked first, then the tables it needs, and only then is the
// client's data loaded and changed.
void TFrmPrincipalQJ_9::FormShow() {
    const QString versao = VersaoExe();
    setWindowTitle(QStringLiteral("MUVO - Módulo STN (vrs.") + versao + QLatin1Char(')'));

    DM->Conexao.close();
    DM->Conexao.open();

    // The left join keeps the CADCLI row even when TABEMPRESA has no matching company.
    Qr->setSql(QStringLiteral("select coalesce(habitantes,0) as Hab, mexer, tipo from cadcli "
                              "LEFT JOIN TABEMPRESA ON TABEMPRESA.EMPRESA = CADCLI.EMPRESA"));
    Qr->open();
    // With no row the text is empty, which the conversion below rejects, so an empty client table
    // ends the start.
    const QString mexer = Qr->isEmpty() ? QString() : Qr->fieldByName(u"MEXER").asString();
    Qr->close();
    painel2->setText(QStringLiteral("VEXA - ") + mexer);
    m_exerc->setText(QStringLiteral("Exercício ") + mexer);
    m_stLayout->setText(QStringLiteral("Layout Versão ") + mexer);

    bool anoValido = false;
    // Surrounding blanks are dropped first: " 2022 " gives 2022, while an empty or non-numeric
    // text leaves anoValido false and raises ErroConversao.
    const int ano = mexer.trimmed().toInt(&anoValido);
    if (!anoValido)
        throw ErroConversao(QStringLiteral("'%1' não é um valor inteiro válido").arg(mexer));
    const QString pastaTabelas = RetornaCaminho(QStringLiteral("TD"));
    // Returns the name of the missing table, or an empty string when none is missing. finaliza
    // throws, so nothing below runs without the tables.
    const QString ausente = TabelaReceitaAusente(ano, pastaTabelas, &DM->Conexao);
    if (!ausente.isEmpty())
        finaliza(QStringLiteral("Arquivo ") + pastaTabelas + ausente +
                 QStringLiteral(" não Encontrado!!!\n") + QStringLiteral("O Sistema será Finalizado!!!"));

    // Index 2 is the argument after the launch word. The panel group and the menu were both
    // created hidden and are shown together here.
    if (m_argumentos.value(2) == QLatin1String("design")) {
        RzGrupoFerr->setVisible(true);
        Vexa1->menuAction()->setVisible(true);
    }

    const ClienteInicio cliente = LeClienteInicio(DM->Conexao);
    // Loaded before the checks below, which depend on vExercicio; AbreDialogo also passes it on to
    // two of the maintenance dialogs.
    vEmpresa = cliente.empresa;
    vExercicio = cliente.exercicio;
    vEstado = cliente.estado;
    m_vsCliente->setText(cliente.nome);

    RzGroup4->setVisible(
        AjustesSistemaVisivel(vExercicio, cliente.cnpj, ZuveraSettings::load().ajustesSistemaCnpjs()));
    // Makes the menu follow the side panel. isVisibleTo asks whether the group would show if the
    // bar did, so the answer does not depend on the window being on screen; isVisible would.
    m_menuAjustes->menuAction()->setVisible(RzGroup4->isVisibleTo(m_grupos));

    // From 2022 on the codes are cleaned at each start without a question. For earlier years the
    // user is asked, and only while FontesRecursosAtualizadas returns false. Answering No changes
    // nothing, so the question can come back at the next start.
    if (vExercicio >= 2022) {
        LimpaCodigosTribunalFontes(DM->Conexao);
    } else if (!FontesRecursosAtualizadas(DM->Conexao)) {
        ui::DialogMessage pergunta;
        pergunta.type = ui::DialogType::Warning;
        pergunta.caption = QStringLiteral(" Fontes de Recursos do VEXA - Modelo VIII / Anexo 01 -DESPESA ");
        pergunta.text =
            QStringLiteral("Atualizar as Fontes de Recursos conforme tabela do VEXA 2016?\n\n"
                           "Após esse procedimento será necessário conferir as Despesas/Receitas/"
                           "Contas Bancárias e Convênios que contem a informação de Fonte de Recurso.");
        pergunta.buttons = ui::DialogButton::Yes | ui::DialogButton::No;
        if (ui::dialogService().ask(pergunta) == ui::ModalResult::Yes) {
            // Lives until the end of the block, so the notice spans the whole update and goes away
            // even if the update throws.
            forms::AguardeVista aguarde(QStringLiteral("Atualizando as fontes de recursos.... "));
            AtualizaFontesRecursos(DM->Conexao);
        }
    }

    MigraChavesNota(DM->Conexao);

    // The pickers open in the output folder of the text files until the user picks another.
    ui::setDefaultDialogFolder(
        os::IniFile(ArquivoParametrosModulo()).value(QStringLiteral("OXBQJ"), QStringLiteral("CAMINHOTXT")));

    qApp->setProperty("Title", QStringLiteral("OXB/QJ (Vrs: ") + versao + QLatin1Char(')'));
}

// Returns the content of the first visible sub window, or null when there is none.
// SpeedButton1Click uses it to choose between closing the module and closing the program.
QWidget* TFrmPrincipalQJ_9::moduloAberto() const {
    for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
        if (sub->isVisible())
            return sub->widget();
    }
    return nullptr;
}

// Returns true when no module was open or the open one closed, and false when it refused.
// AbreFilho and closeEvent go on only after true.
bool TFrmPrincipalQJ_9::fechaModuloAberto() {
    QMdiSubWindow* aberta = m_mdi->currentSubWindow();
    // The area's current sub window can be null or hidden while another is still visible. The
    // search then takes the last visible one in the list.
    if (!aberta || !aberta->isVisible()) {
        aberta = nullptr;
        for (QMdiSubWindow* sub : m_mdi->subWindowList()) {
            if (sub->isVisible())
                aberta = sub;
        }
    }
    if (!aberta)
        return true;
    // The sub window has WA_DeleteOnClose, so closing it may free it or leave that for later. The
    // guarded pointer covers both: it becomes null if the window is gone, and otherwise the delete
    // below frees the module at once, before a new one is created.
    QPointer<QMdiSubWindow> guarda(aberta);
    // A module that refuses (unsaved work, a question answered No) stays
    // open and in use: freeing it would pull its data from under it.
    if (!aberta->close())
        return false;
    delete guarda.data();
    return true;
}

// Locks the ways to open another form or to leave. The work area is not disabled, so the module
// doing the work still takes input.
void TFrmPrincipalQJ_9::aplicaOperacaoLonga(bool emAndamento) {
    m_grupos->setEnabled(!emAndamento);
    menuBar()->setEnabled(!emAndamento);
    SpeedButton1->setEnabled(!emAndamento);
}

// Returns true when the caller must stop, after telling the user to wait. m_encerrando lifts the
// refusal, so that Encerra can close the program in the middle of an operation. Since it may show
// a message, callers should ask only when they are about to act.
bool TFrmPrincipalQJ_9::recusaPorOperacaoLonga() {
    if (!forms::OperacaoLongaEmAndamento() || m_encerrando)
        return false;
    MostraAviso(QStringLiteral("Aguarde o término do processamento em andamento."));
    return true;
}

bool TFrmPrincipalQJ_9::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        // m_altSozinho stays true from a plain Alt press until something else happens. Alt, then
        // F, then Alt released clears it at F, and no menu is selected. Auto-repeat cannot start
        // it but does not end it either. The same press can pass here more than once as Qt hands
        // it from widget to parent, hence the "or" with the old value.
        if (tecla->key() == Qt::Key_Alt)
            m_altSozinho = m_altSozinho || (!tecla->isAutoRepeat() && tecla->modifiers() == Qt::AltModifier);
        else
            m_altSozinho = false;
        break;
    }
    case QEvent::KeyRelease: {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        if (tecla->key() == Qt::Key_Alt && m_altSozinho) {
            // Cleared at the first delivery, so a release that passes through the filter again
            // does not activate the menu twice.
            m_altSozinho = false;
            // After the menu bar's own handling, which only highlights it.
            if (QApplication::activeWindow() == this)
                QTimer::singleShot(0, this, &TFrmPrincipalQJ_9::ativaPrimeiroMenu);
        }
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::ApplicationDeactivate:
        // Alt with a mouse click, or leaving the program with Alt+Tab, is not Alt alone. Without
        // this, the later release would open the menu.
        m_altSozinho = false;
        break;
    default:
        break;
    }
    // The refusal is tested last because it shows a message: it must come only for the Close of a
    // sub window. Ignoring the event makes close() return false, which fechaModuloAberto takes as
    // a refusal. The main window's own Close is decided in closeEvent.
    if (event->type() == QEvent::Close && qobject_cast<QMdiSubWindow*>(watched) && recusaPorOperacaoLonga()) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Opens a form as the maximized child of the work area, in place of the current module. With
// criaAntesDeCongelar the form is created while the window still repaints, and otherwise with
// repainting off.
void TFrmPrincipalQJ_9::AbreFilho(const QString& nomeForm, bool criaAntesDeCongelar) {
    const forms::FabricaForm fabrica = forms::FabricaDoForm(nomeForm);
    // The order counts. An unknown form returns before any message, and the open module is closed
    // only when a new one can really take its place. If it refuses to close, nothing else happens.
    if (!fabrica || recusaPorOperacaoLonga() || !fechaModuloAberto())
        return;

    QWidget* form = criaAntesDeCongelar ? fabrica() : nullptr;
    {
        // Repainting comes back even when the form's creation fails.
        struct Congela {
            QWidget* janela;
            explicit Congela(QWidget* w)
                : janela(w) {
                // Keeps the half-built child from being drawn. The guard is destroyed at the end
                // of the block, before the events below are processed.
                janela->setUpdatesEnabled(false);
            }
            ~Congela() { janela->setUpdatesEnabled(true); }
        } congela(this);
        if (!form)
            form = fabrica();
        if (form->objectName().isEmpty())
            form->setObjectName(nomeForm);
        // Forms designed as dialogs live inside the child window.
        form->setWindowFlags(Qt::Widget);
        QMdiSubWindow* sub = m_mdi->addSubWindow(form);
        // When the user closes the child, its module is freed with it, because the sub window owns
        // the form it was given.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->installEventFilter(this);
        sub->showMaximized();
    }
    // Lets the pending paints run now that updates are back on. It is the last step because
    // processing events can run other handlers, even one that closes the new child.
    if (criaAntesDeCongelar)
        QCoreApplication::processEvents();
}

namespace {

// The form of that name among the application's windows, else a new one.
QWidget* localizaOuCria(const QString& nomeForm, bool& criado) {
    // Stays false when an existing window is returned or the name is unknown; in the second case
    // the result is null.
    criado = false;
    // Finds hidden windows too, but not a form open in the work area, since that is a child of its
    // sub window and not a top-level widget. The comparison ignores case.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName().compare(nomeForm, Qt::CaseInsensitive) == 0)
            return w;
    }
    const forms::FabricaForm fabrica = forms::FabricaDoForm(nomeForm);
    if (!fabrica)
        return nullptr;
    QWidget* form = fabrica();
    if (form->objectName().isEmpty())
        form->setObjectName(nomeForm);
    criado = true;
    return form;
}

} // namespace

void TFrmPrincipalQJ_9::AbreDialogo(const QString& nomeForm) {
    if (recusaPorOperacaoLonga())
        return;
    bool criado = false;
    // A guarded pointer, because the form may be freed while its dialog runs. The delete at the
    // end is then a delete of null and does nothing.
    QPointer<QWidget> form = localizaOuCria(nomeForm, criado);
    if (!form)
        return;
    // These two forms receive the year as text in "vAno". It is set before exec(), which returns
    // only after the dialog has closed.
    if (nomeForm.compare(QLatin1String("frmNumEmpRestos"), Qt::CaseInsensitive) == 0 ||
        nomeForm.compare(QLatin1String("frmNumLiqRestos"), Qt::CaseInsensitive) == 0)
        form->setProperty("vAno", QString::number(vExercicio));
    // Only a QDialog is run. The form is freed afterwards in either case, whether it was found or
    // newly created, so each opening starts from a new one.
    if (auto* dialogo = qobject_cast<QDialog*>(form.data()))
        dialogo->exec();
    delete form.data();
}

void TFrmPrincipalQJ_9::AcUtCamEditorExecute() {
    if (recusaPorOperacaoLonga())
        return;
    bool criado = false;
    QPointer<QWidget> form = localizaOuCria(kFrmCaminhoNotas, criado);
    // No separate null test is needed: the cast of a null pointer gives null, and deleting null
    // does nothing.
    if (auto* dialogo = qobject_cast<QDialog*>(form.data()))
        ShowModalFundo(*dialogo);
    delete form.data();
}

void TFrmPrincipalQJ_9::BtnObraClick() {
    // Opens with its corner at the button's lower left edge, in screen coordinates. popup()
    // returns at once, and the chosen action then runs its own handler.
    PopupMenu1->popup(BtnObra->mapToGlobal(QPoint(0, BtnObra->height())));
}

void TFrmPrincipalQJ_9::SpeedButton1Click() {
    ui::DialogMessage pergunta;
    pergunta.type = ui::DialogType::Confirmation;
    pergunta.caption = QStringLiteral("Atenção");
    pergunta.text = QStringLiteral("Deseja Finalizar o Módulo OXB/QJ?");
    pergunta.buttons = ui::DialogButton::Yes | ui::DialogButton::No;
    pergunta.defaultButton = ui::DialogButton::No;
    if (ui::dialogService().ask(pergunta) != ui::ModalResult::Yes)
        return;
    // With a module open, this button closes only the module and the program goes on; a second
    // click then closes the window. The menu's Sair closes the window at once. No is the default
    // answer here, but Yes in the menu's question.
    if (moduloAberto())
        fechaModuloAberto();
    else
        close();
}

void TFrmPrincipalQJ_9::AcSairExecute() {
    if (Pergunta(QStringLiteral("Deseja sair do Gerador?"), ui::DialogType::Confirmation,
                 ui::DialogButton::Yes | ui::DialogButton::No, ui::DialogButton::Yes) == ui::ModalResult::Yes)
        close();
}

void TFrmPrincipalQJ_9::Encerra() {
    // Must be set before close(): closeEvent reads it and then neither refuses for a running
    // operation nor asks the open module. The destructor frees that module later.
    m_encerrando = true;
    close();
}

void TFrmPrincipalQJ_9::closeEvent(QCloseEvent* event) {
    // Ending the program frees the open module: it is asked first, and a
    // module that refuses keeps the program running.
    if (recusaPorOperacaoLonga() || (!m_encerrando && !fechaModuloAberto())) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // Once the close is accepted the query is released, ahead of the connection it uses. The
    // destructor's own reset then finds nothing left to do.
    if (event->isAccepted())
        Qr.reset();
}

} // namespace zuvera::app
