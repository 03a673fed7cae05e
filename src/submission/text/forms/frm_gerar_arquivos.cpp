/*
 * Drives the screen where the user picks an entity or fund, a period, a folder and a set of
 * annexes, and has the generator of the current exercise write the files. The constructor builds
 * the widgets first and then hooks the generator's callbacks to the bars, the list and the wait
 * form. A click on the generate button validates the input, takes a snapshot of the folder, copies
 * the choices into the generator and runs it. While it runs, the callbacks let window events
 * through at a limited rate, so the form stays alive and has to guard against re-entry.
 * ConcluiExecucao then compares the folder with the snapshot, so that files the generator did not
 * report also reach the list.
 */
#include "submission/text/forms/frm_gerar_arquivos.h"

#include "data/caminhos.h"
#include "data/erros.h"
#include "data/formato_br.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "data/processos.h"
#include "forms/aguarde_vista.h"
#include "forms/form_registry.h"
#include "forms/navegacao_teclas.h"
#include "platform/dataset/query.h"
#include "platform/os/ini_file.h"
#include "platform/report/preview/report_preview.h"
#include "platform/ui/dialog_rules.h"
#include "platform/ui/dialog_service.h"
#include "submission/text/anexos_programa.h"
#include "submission/text/gerador_2024.h"
#include "submission/text/gerador_anterior.h"

#include <cmath>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace zuvera::texto {

namespace {

// Handed whole to the base form's constructor. The text for an interrupted run sends the user to
// the marks in the list, so rows must keep their own status when a run stops; ConcluiExecucao
// passes each status back unchanged for that.
const forms::TFrmEscolhaGeracao::Moldura kMoldura{
    .objeto = "FrmGerarArquivos",
    .tituloJanela = "Gerador de Arquivos - OXB/QJ",
    .titulo = "  Gerador de Arquivos",
    .estiloTitulo =
        "QLabel { background: #2b4f7e; color: white; font-weight: bold; font-size: 13pt; padding: 6px; }",
    .botaoGerar = "&Gerar Arquivos",
    .chaveCaminho = "CAMINHOTXT",
    .interrompida = "A geração dos arquivos foi interrompida!\nOs arquivos marcados com problema na lista "
                    "não foram gerados.",
    .cursorEspera = true,
    .mensagemFinalAoFim = true,
};

// A file's size as the list shows it: the kilobytes, rounded, from 1 KB on;
// the bytes below, where "0 Kb" would hide that the file holds anything.
QString textoTamanho(qint64 bytes) {
    // 1023 gives "1023 bytes" and 1024 gives "1 Kb". 1536 bytes are 1.5 and become "2 Kb", while
    // 2560 bytes are 2.5 and also become "2 Kb", because std::rint sends halves to the even number
    // in the default rounding mode.
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" bytes");
    // An exact half goes to the even neighbour, as the generator rounds.
    return QString::number(static_cast<qint64>(std::rint(static_cast<double>(bytes) / 1024.0))) +
           QStringLiteral(" Kb");
}

// The list's rows with the picture of their status in the first column.
class ListaComStatus final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    // Only the decoration of column 0 is replaced; other roles and columns pass through untouched.
    // The status is read through the base class from the same row of the source model, so the
    // picture follows the row's current state without being stored anywhere.
    QVariant data(const QModelIndex& indice, int papel) const override {
        if (papel == Qt::DecorationRole && indice.column() == 0)
            return ImagemStatus(
                StatusArquivo(QIdentityProxyModel::data(indice, ListaArquivos::StatusRole).toInt()));
        return QIdentityProxyModel::data(indice, papel);
    }
};

} // namespace

// Draws the coloured disc for a status. The list and the legend both call it, so a colour changed
// here changes in both places. The switch has no default, which lets a compiler warn when a new
// status is left without a colour.
QPixmap ImagemStatus(StatusArquivo status) {
    QColor cor;
    switch (status) {
    case StatusArquivo::Sucesso:
        cor = QColor(0x2e, 0x9d, 0x44);
        break;
    case StatusArquivo::ComErros:
        cor = QColor(0xe0, 0xa1, 0x1b);
        break;
    case StatusArquivo::SendoPreenchido:
        cor = QColor(0x2f, 0x6f, 0xc7);
        break;
    case StatusArquivo::ProblemaDados:
        cor = QColor(0xc6, 0x2b, 0x2b);
        break;
    }
    QPixmap imagem(14, 14);
    // A new pixmap starts with undefined content, so it has to be cleared before painting or the
    // corners around the disc could show garbage.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(cor.darker(140));
    p.setBrush(cor);
    // The disc runs from 1.5 to 12.5 inside 14 pixels, which leaves room on each side for the
    // one-pixel outline and its smoothed edge.
    p.drawEllipse(QRectF(1.5, 1.5, 11, 11));
    return imagem;
}

// The exercise alone decides: 2023 and earlier get TDmGerarArquivos, 2024 and later get
// TDmGerarArquivos2024. A layout that changes in a later year needs another branch here.
std::unique_ptr<TDmGerarArquivosBase> TFrmGerarArquivos::GeradorDoExercicio(int exercicio) {
    if (exercicio < 2024)
        return std::make_unique<TDmGerarArquivos>();
    return std::make_unique<TDmGerarArquivos2024>();
}

// A factory passed by the caller replaces GeradorDoExercicio, so a different generator can be put
// behind the same screen. The preview callbacks are created before the widgets exist, which works
// because they read edtLocal only when a preview asks for a file name.
TFrmGerarArquivos::TFrmGerarArquivos(QWidget* parent, FabricaGerador fabrica)
    : TFrmEscolhaGeracao(parent, kMoldura)
    , m_relatorios(std::make_unique<report::PreviewReportService>(
          nullptr, report::PreviewReportService::Callbacks{
                       [this](const QString& titulo, const QString& filtro, const QString& proposta) {
                           // Exports from a preview start in the run's folder; they are not the run's files.
                           const QString arquivo =
                               ui::dialogService()
                                   .askSaveFile({titulo, filtro,
                                                 edtLocal->text().trimmed().isEmpty()
                                                     ? proposta
                                                     : QDir(edtLocal->text()).filePath(proposta)})
                                   .value_or(QString());
                           // An empty name means the dialog was cancelled, and nothing is
                           // recorded. The path is kept absolute and with the filter's extension
                           // because ConcluiExecucao looks for it by the absolute path of each
                           // file found in the folder.
                           if (!arquivo.isEmpty())
                               m_exportados.insert(
                                   QFileInfo(ui::withFilterExtension(arquivo, filtro)).absoluteFilePath());
                           return arquivo;
                       },
                       [](const QString& mensagem) { MostraAviso(mensagem, 0); }})) {
    // The screen has to exist before the callbacks below are wired, since they work on p1 and p2.
    // The generator is chosen once, here, and kept for the life of the form.
    montaTela();

    // FormCreate: the generator of the exercise, wired to the bars, the list and the wait form.
    m_gerador = fabrica ? fabrica(exercicio()) : GeradorDoExercicio(exercicio());
    // Each call tells the frame that the run goes on after any message it raised.
    m_gerador->FProgressoBar1 = [this](QObject*, bool a, bool i, int t) {
        // The flags mean "add to the total" and "advance by one"; AtualizaBarra decides what each
        // combination does.
        execucaoSegue();
        AtualizaBarra(p1, a, i, t);
    };
    m_gerador->FProgressoBar2 = [this](QObject*, bool a, bool i, int t) {
        execucaoSegue();
        // The run's total is set once its checks passed and its files begin.
        if (!a && !i)
            m_arquivosIniciados = true;
        AtualizaBarra(p2, a, i, t);
    };
    m_gerador->FAtualiza = [this](QObject*, bool) {
        execucaoSegue();
        // Shares its clock with the two bars, so frequent calls from the generator do not flood
        // the event loop.
        if (horaDeRepintar())
            QApplication::processEvents();
    };
    m_gerador->FAtualizaMsg = [this](QObject*, const QString& m) {
        execucaoSegue();
        AtualizaMensagem(m);
    };
}

// Defined in this source file, where the classes held by the unique_ptr members are complete
// types, as their deletion requires.
TFrmGerarArquivos::~TFrmGerarArquivos() = default;

// Read from the global on each call, not cached, so the year limits tested in FormShow and
// CkBimTodosClick follow its current value.
int TFrmGerarArquivos::exercicio() const {
    return vExercicio;
}

// The object name is more than a label: MarcaCheckBoxes finds the annex boxes by it and reads the
// annex number from its characters. The box has no parent until a layout places it in a page.
QCheckBox* TFrmGerarArquivos::caixa(const char* nome, const QString& texto, const QString& dica) {
    auto* c = new QCheckBox(texto);
    c->setObjectName(QString::fromLatin1(nome));
    if (!dica.isEmpty())
        c->setToolTip(dica);
    return c;
}

// Builds the widgets in their starting state and connects the signals last, so the initial ticks
// and page choice fire none of the handlers. The starting state must therefore already agree with
// what the handlers would set: entity shown and fund hidden, bimester shown and month hidden.
void TFrmGerarArquivos::montaTela() {
    const auto s = [](const char* texto) { return QString::fromUtf8(texto); };

    // Filter, entity or fund, kind of submission, folder.
    RbEnt = new QRadioButton(s("Entidade"));
    RbEnt->setObjectName(QStringLiteral("RbEnt"));
    RbEnt->setChecked(true);
    rbfundo = new QRadioButton(s("Fundo"));
    rbfundo->setObjectName(QStringLiteral("rbfundo"));
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(RbEnt);
    filtro->addWidget(rbfundo);
    // Radio buttons exclude one another among siblings, so each pair needs a panel of its own;
    // with both pairs under one parent, choosing a kind of submission would undo the choice of
    // filter.
    QGroupBox* tipoFiltro = painel(s("Tipo de Filtro"), filtro);

    cbEnt = new QComboBox;
    cbEnt->setObjectName(QStringLiteral("cbEnt"));
    cbEnt->setMinimumWidth(280);
    auto* ent = new QHBoxLayout;
    ent->addWidget(cbEnt);
    GbEnt = painel(s("Entidade"), ent);
    GbEnt->setObjectName(QStringLiteral("GbEnt"));

    edfundo = new QLineEdit;
    edfundo->setObjectName(QStringLiteral("edfundo"));
    // Three characters at most, the same width as the VARCHAR(3) that edfundoExit casts the code
    // to.
    edfundo->setMaxLength(3);
    edfundo->setValidator(new QIntValidator(0, 999, edfundo));
    edfundo->setMaximumWidth(60);
    lblfundo = new QLabel;
    lblfundo->setObjectName(QStringLiteral("lblfundo"));
    QFont negrito = lblfundo->font();
    negrito.setBold(true);
    lblfundo->setFont(negrito);
    auto* fundo = new QHBoxLayout;
    fundo->addWidget(edfundo);
    fundo->addWidget(lblfundo, 1);
    GbVin = painel(s("Fundo"), fundo);
    GbVin->setObjectName(QStringLiteral("GbVin"));
    GbVin->hide();

    RBOriginal = new QRadioButton(s("&Original"));
    RBOriginal->setObjectName(QStringLiteral("RBOriginal"));
    RBOriginal->setChecked(true);
    RBRegeracao = new QRadioButton(s("&Regeração"));
    RBRegeracao->setObjectName(QStringLiteral("RBRegeracao"));
    auto* tipo = new QHBoxLayout;
    tipo->addWidget(RBOriginal);
    tipo->addWidget(RBRegeracao);
    QGroupBox* tipoArquivo = painel(s("Tipo do Arquivo"), tipo);

    QGroupBox* pasta = painel(s("Pasta onde os arquivos serão salvos"), linhaPasta());

    // Period.
    cbMes = new QComboBox;
    cbMes->setObjectName(QStringLiteral("cbMes"));
    // The order matters: the position in the box, 0 for JANEIRO to 11 for DEZEMBRO, is what
    // GerarArquivo receives as the month.
    cbMes->addItems({s("JANEIRO"), s("FEVEREIRO"), s("MARÇO"), s("ABRIL"), s("MAIO"), s("JUNHO"), s("JULHO"),
                     s("AGOSTO"), s("SETEMBRO"), s("OUTUBRO"), s("NOVEMBRO"), s("DEZEMBRO")});
    bim_ref = new QComboBox;
    bim_ref->setObjectName(QStringLiteral("bim_ref"));
    // Positions run from 0 to 5, one below the number shown. "6º BIMESTRE" is index 5, the value
    // bim_refChange tests for.
    for (int b = 1; b <= 6; ++b)
        bim_ref->addItem(QString::number(b) + s("º BIMESTRE"));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(cbMes);
    periodo->addWidget(bim_ref);
    cbMes->hide();
    GbBimestre = painel(s("Bimestre"), periodo);
    GbBimestre->setObjectName(QStringLiteral("GbBimestre"));

    // Annexes by page.
    CkAnexo14 = caixa("CkAnexo14", s("Anexo 14 (Emp/Liq/Pag/Retenção)"));
    TsMensal = new QWidget;
    TsMensal->setObjectName(QStringLiteral("TsMensal"));
    auto* mensal = new QVBoxLayout(TsMensal);
    mensal->addWidget(CkAnexo14);
    mensal->addStretch();

    CkBimTodos = caixa("CkBimTodos", s("Selecionar Todos"), s("Marcar Todos"));
    CkAnexo01Despesa = caixa("CkAnexo01Despesa", s("Anexo 01 (Despesa)"));
    CkAnexo01Receita = caixa("CkAnexo01Receita", s("Anexo 01 (Receita)"));
    CkPessoas = caixa("CkPessoas", s("Pessoas"));
    CkAnexo03 = caixa("CkAnexo03", s("Anexo 03"),
                      s("ANEXO 03 – DEMONSTRATIVO DAS RECEITAS CORRENTES LÍQUIDAS – RCL"));
    CkAnexo04 =
        caixa("CkAnexo04", s("Anexo 04"),
              s("ANEXO 04 - DEMONSTRATIVO DAS RECEITAS E DESPESAS PREVIDENCIÁRIAS DO REGIME PRÓPRIO DOS "
                "SERVIDORES PÚBLICOS"));
    CkAnexo06 = caixa("CkAnexo06", s("Anexo 06"), s("ANEXO 06 – DEMONSTRATIVO DO RESULTADO PRIMÁRIO."));
    CkAnexo07 = caixa("CkAnexo07", s("Anexo 07"), s("ANEXO 07 – DEMONSTRATIVO DOS RESTOS A PAGAR."));
    CkAnexo08 = caixa("CkAnexo08", s("Anexo 08"),
                      s("ANEXO 08 – DEMONSTRATIVO DAS RECEITAS DE OPERAÇÕES DE CRÉDITO."));
    CkAnexo10 =
        caixa("CkAnexo10", s("Anexo 10"),
              s("ANEXO 10 – DEMONSTRATIVO DA RECEITA DE ALIENAÇÃO DE ATIVOS E APLICAÇÕES DE RECURSOS."));
    CkAnexo11 =
        caixa("CkAnexo11", s("Anexo 11"),
              s("ANEXO VIII - DEMONSTRATIVO DAS RECEITAS E DESPESAS COM MANUTENÇÃO E DESENVOLVIMENTO DO "
                "ENSINO"));
    CkAnexo12 =
        caixa("CkAnexo12", s("Anexo 12"),
              s("ANEXO 12 – DEMONSTRATIVO DA RECEITA DE IMPOSTOS E DAS DESPESAS PRÓPRIAS COM SAÚDE."));
    CkAnexo15 = caixa("CkAnexo15", s("Anexo 15"), s("ANEXO 15 – DEMONSTRATIVO DE DESPESA DE PESSOAL"));
    CkAnexo16 =
        caixa("CkAnexo16", s("Anexo 16"), s("ANEXO 16 - DEMONSTRATIVO DA DÍVIDA CONSOLIDADA LÍQUIDA."));
    CkAnexo17 = caixa("CkAnexo17", s("Anexo 17"),
                      s("ANEXO 17 - DEMONSTRATIVO DAS GARANTIAS E CONTRAGARANTIAS DE VALORES."));
    CkAnexo18 = caixa("CkAnexo18", s("Anexo 18"), s("ANEXO 18 - Demonstrativo das Operações de crédito"));
    CkAnexo19 = caixa("CkAnexo19", s("Anexo 19"),
                      s("ANEXO 19 - DEM. DA DISPONIBILIDADE DE CAIXA E DOS RESTOS A PAGAR."));
    CkAnexo39 = caixa("CkAnexo39", s("Anexo 39"),
                      s("ANEXO 39 - Demonstrativo das despesas de caráter continuado derivadas das parcerias "
                        "públicas/privadas contratadas"));
    TsBimestral = new QWidget;
    TsBimestral->setObjectName(QStringLiteral("TsBimestral"));
    auto* bimestral = new QGridLayout(TsBimestral);
    bimestral->addWidget(CkBimTodos, 0, 0, 1, 3);
    const QList<QCheckBox*> bimestrais{CkAnexo01Despesa, CkAnexo01Receita, CkPessoas, CkAnexo03, CkAnexo04,
                                       CkAnexo06,        CkAnexo07,        CkAnexo08, CkAnexo10, CkAnexo11,
                                       CkAnexo12,        CkAnexo15,        CkAnexo16, CkAnexo17, CkAnexo18,
                                       CkAnexo19,        CkAnexo39};
    // Row 0 belongs to the "select all" box, so the others start at row 1, three to a row. Item 4,
    // annex 04, lands in row 1 + 4/3 = 2, column 4 % 3 = 1.
    for (int i = 0; i < bimestrais.size(); ++i)
        bimestral->addWidget(bimestrais[i], 1 + i / 3, i % 3);

    CkAnualTodos = caixa("CkAnualTodos", s("Selecionar Todos"), s("Marcar Todos"));
    CkAnexo29 = caixa("CkAnexo29", s("Anexo 29"));
    CkAnexo30 = caixa("CkAnexo30", s("Anexo 30"));
    CkAnexo31 = caixa("CkAnexo31", s("Anexo 31"));
    CkAnexo32 = caixa("CkAnexo32", s("Anexo 32"));
    CkAnexo33 = caixa("CkAnexo33", s("Anexo 33"));
    CkAnexo35 = caixa("CkAnexo35", s("Anexo 35"));
    CkAnexo36 = caixa("CkAnexo36", s("Anexo 36"));
    CkAnexo09 = caixa("CkAnexo09", s("Anexo 09"));
    ckFrota = caixa("ckFrota", s("Frota de Veículos"));
    TsAnual = new QWidget;
    TsAnual->setObjectName(QStringLiteral("TsAnual"));
    auto* anual = new QGridLayout(TsAnual);
    anual->addWidget(CkAnualTodos, 0, 0, 1, 3);
    const QList<QCheckBox*> anuais{CkAnexo29, CkAnexo30, CkAnexo31, CkAnexo32, CkAnexo33,
                                   CkAnexo35, CkAnexo36, CkAnexo09, ckFrota};
    // Same layout as the bimonthly page: item 7, annex 09, goes to row 3, column 1.
    for (int i = 0; i < anuais.size(); ++i)
        anual->addWidget(anuais[i], 1 + i / 3, i % 3);

    PcGera = new QTabWidget;
    PcGera->setObjectName(QStringLiteral("PcGera"));
    PcGera->addTab(TsMensal, s("Mensal"));
    PcGera->addTab(TsBimestral, s("Bimestral"));
    PcGera->addTab(TsAnual, s("Anual"));
    PcGera->setCurrentWidget(TsBimestral);
    auto* selecao = new QVBoxLayout;
    selecao->addWidget(PcGera);
    QGroupBox* arquivos = painel(s("Selecione o(s) Arquivo(s) a ser(em) Gerado(s)"), selecao);

    // The files written, their legend and the bars.
    lstArqs = new QTreeView;
    lstArqs->setObjectName(QStringLiteral("lstArqs"));
    // An identity proxy keeps the row numbers of m_lista, so a row reported by the model can be
    // used on the view and a row clicked in the view can be used on m_lista. A sorting or
    // filtering proxy in its place would break both uses.
    auto* comStatus = new ListaComStatus(this);
    comStatus->setSourceModel(&m_lista);
    lstArqs->setModel(comStatus);
    lstArqs->setRootIsDecorated(false);
    lstArqs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lstArqs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstArqs->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    auto* listaLayout = new QVBoxLayout;
    listaLayout->addWidget(lstArqs);
    auto* legenda = new QHBoxLayout;
    // A new status has to be added to this list by hand to appear in the legend.
    for (StatusArquivo status : {StatusArquivo::Sucesso, StatusArquivo::ComErros,
                                 StatusArquivo::SendoPreenchido, StatusArquivo::ProblemaDados}) {
        auto* imagem = new QLabel;
        imagem->setPixmap(ImagemStatus(status));
        legenda->addWidget(imagem);
        legenda->addWidget(new QLabel(textoStatus(status)));
        legenda->addSpacing(12);
    }
    legenda->addStretch();
    listaLayout->addLayout(legenda);
    QGroupBox* lista = painel(s("Lista de Arquivos Gerados"), listaLayout);
    // Keeps the newest file in sight while the run adds rows. The index must come from the view's
    // own model, the proxy, because a QTreeView does not accept an index of m_lista.
    connect(&m_lista, &ListaArquivos::arquivoAdicionado, this, [this](int linha) {
        lstArqs->scrollTo(lstArqs->model()->index(linha, 0));
        lstArqs->setFocus();
    });

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(tipoFiltro);
    esquerda->addWidget(GbEnt);
    esquerda->addWidget(GbVin);
    esquerda->addWidget(tipoArquivo);
    esquerda->addWidget(pasta);
    esquerda->addWidget(GbBimestre);
    esquerda->addWidget(arquivos, 1);
    auto* direita = new QVBoxLayout;
    direita->addWidget(lista, 1);
    direita->addLayout(barras());
    auto* centro = new QHBoxLayout;
    centro->addLayout(esquerda, 2);
    centro->addLayout(direita, 3);
    montaRaiz(centro);

    // One connection serves both radio buttons, since ticking either one toggles RbEnt.
    connect(RbEnt, &QRadioButton::toggled, this, [this] { RbEntClick(); });
    connect(edfundo, &QLineEdit::editingFinished, this, [this] { edfundoExit(); });
    connect(PcGera, &QTabWidget::currentChanged, this, [this](int p) { PcGeraChange(p); });
    connect(bim_ref, &QComboBox::currentIndexChanged, this, [this](int b) { bim_refChange(b); });
    // The two "select all" boxes use clicked, which only a user action raises, not toggled.
    // bim_refChange can thus untick CkAnualTodos in code without setting off its handler, and has
    // to clear the annual boxes itself.
    connect(CkBimTodos, &QCheckBox::clicked, this, [this] { CkBimTodosClick(); });
    connect(CkAnualTodos, &QCheckBox::clicked, this, [this] { CkAnualTodosClick(); });
    connect(lstArqs, &QTreeView::doubleClicked, this, [this](const QModelIndex& i) { lstArqsDblClick(i); });
    (new forms::NavegacaoTeclas(this))->instalaEm({cbMes, bim_ref, RBOriginal, RBRegeracao});
}

void TFrmGerarArquivos::FormShow() {
    TFrmEscolhaGeracao::FormShow();

    // Emptied first, so showing the form again does not repeat the entities.
    cbEnt->clear();
    cbEnt->addItem(QStringLiteral("0000 - CONSOLIDADO"), QStringLiteral("0"));
    // Stays at -1, an empty choice, when there is no database, when vEmpresa is not a number or
    // when no row matches it.
    int escolhido = -1;
    if (DM) {
        dataset::Query q(DM->Conexao);
        q.setSql(QStringLiteral("SELECT EMPRESA, NOME, TIPO FROM TABEMPRESA ORDER BY EMPRESA"));
        q.open();
        // The client's own entity is chosen by its number, not by its place in the list.
        bool numero = false;
        // Comparing numbers lets a code with leading zeros match: "0003" becomes 3 and finds the
        // row whose EMPRESA is 3. The TIPO stored with each item is what escolhas later passes on
        // as CodTipoEntidade.
        const int cliente = vEmpresa.trimmed().toInt(&numero);
        for (q.first(); !q.eof(); q.next()) {
            const int empresa = q.fieldByName(u"EMPRESA").asInteger();
            cbEnt->addItem(StrZero(empresa, 4) + QStringLiteral(" - ") + q.fieldByName(u"NOME").asString(),
                           q.fieldByName(u"TIPO").asString());
            if (numero && empresa == cliente)
                escolhido = cbEnt->count() - 1;
        }
        // Number 0 stands for the consolidated entry placed at the top before the query, whatever
        // the table holds.
        if (numero && cliente == 0)
            escolhido = 0;
    }
    cbEnt->setCurrentIndex(escolhido);

    // The application's title, as the main window keeps it; window titles
    // keep the program's one rule.
    qApp->setProperty("Title", QStringLiteral("OXB/QJ (Vrs: ") + VersaoExe() + u')');
    // The annual page appears only when bim_refChange sees the sixth bimester picked.
    PcGera->setTabVisible(PcGera->indexOf(TsAnual), false);
    lblfundo->clear();
    RbEntClick();
    // Shown up to 2022 and hidden from 2023 on. CkBimTodosClick tests the same limit so that it
    // does not tick a hidden box; change the two together.
    CkPessoas->setVisible(exercicio() < 2023);
}

void TFrmGerarArquivos::RbEntClick() {
    GbEnt->setVisible(RbEnt->isChecked());
    GbVin->setVisible(!RbEnt->isChecked());
}

// Shows the fund's short name beside its code, and clears it when the code is unknown. It only
// informs: the check that can stop a run is ValidaFundo, called from validaExecucao. The code is
// bound as text, so "007" is not reduced to 7.
void TFrmGerarArquivos::edfundoExit() {
    const QString codigo = edfundo->text().trimmed();
    if (codigo.isEmpty() || !DM)
        return;
    dataset::Query q(DM->Conexao);
    q.setSql(QStringLiteral("SELECT NOMEABREVIADO FROM CADFUNDO WHERE FUNDO = CAST(:FUNDO AS VARCHAR(3))"));
    q.paramByName(u"FUNDO").setText(codigo);
    q.open();
    lblfundo->setText(q.isEmpty() ? QString() : q.fieldByName(u"NOMEABREVIADO").asString());
}

void TFrmGerarArquivos::PcGeraChange(int pagina) {
    // Compares the page widget and not its position, so reordering the tabs does not change the
    // result.
    const bool mensal = PcGera->widget(pagina) == TsMensal;
    cbMes->setVisible(mensal);
    bim_ref->setVisible(!mensal);
    GbBimestre->setTitle(mensal ? QStringLiteral("Mês") : QStringLiteral("Bimestre"));
}

// The annual page is offered only with the sixth bimester, index 5. Moving to another bimester
// must also untick the annual annexes, because escolhas reads every box whether or not its page is
// visible and a forgotten tick would still ask for its file.
void TFrmGerarArquivos::bim_refChange(int bimestre) {
    const int anual = PcGera->indexOf(TsAnual);
    if (bimestre == 5) {
        PcGera->setTabVisible(anual, true);
        return;
    }
    // Annex 09 and the fleet workbook keep their state.
    CkAnualTodos->setChecked(false);
    // The range reaches annexes 29 to 33, 35 and 36, the same seven that CkAnualTodosClick sets.
    MarcaCheckBoxes(29, 36, false);
    PcGera->setTabVisible(anual, false);
    PcGera->setCurrentWidget(TsBimestral);
}

// Sets the annex boxes whose number lies in the range, both ends included. The number is the two
// characters after "CkAnexo": "CkAnexo01Despesa" gives "01", so 1, and both annex 01 boxes would
// answer to it. A new box named this way joins the range by itself, while CkAnualTodos and ckFrota
// fail the prefix test.
void TFrmGerarArquivos::MarcaCheckBoxes(int primeiro, int ultimo, bool marcado) {
    for (QCheckBox* c : findChildren<QCheckBox*>()) {
        const QString nome = c->objectName();
        if (!nome.startsWith(QLatin1String("CkAnexo")))
            continue;
        bool ok = false;
        const int numero = nome.mid(7, 2).toInt(&ok);
        if (ok && numero >= primeiro && numero <= ultimo)
            c->setChecked(marcado);
    }
}

// Works from a fixed list, not from what the page holds. Annexes 08, 10, 17, 18 and 39 keep their
// state, and annex 14 of the monthly page is set along with the others. A new box joins only if it
// is added here.
void TFrmGerarArquivos::CkBimTodosClick() {
    const bool marcado = CkBimTodos->isChecked();
    for (QCheckBox* c : {CkAnexo01Despesa, CkAnexo01Receita, CkAnexo03, CkAnexo04, CkAnexo06, CkAnexo07,
                         CkAnexo11, CkAnexo12, CkAnexo14, CkAnexo15, CkAnexo16, CkAnexo19})
        c->setChecked(marcado);
    if (exercicio() < 2023)
        CkPessoas->setChecked(marcado);
}

// Annex 09 and the fleet box are outside the list and keep the user's choice.
void TFrmGerarArquivos::CkAnualTodosClick() {
    const bool marcado = CkAnualTodos->isChecked();
    for (QCheckBox* c : {CkAnexo29, CkAnexo30, CkAnexo31, CkAnexo32, CkAnexo33, CkAnexo35, CkAnexo36})
        c->setChecked(marcado);
}

// Checks the extra databases before anything is written. The first one that fails is reported with
// its cause, either a missing file or the reason it could not be opened, and the false result
// makes gerarClick give up the run.
bool TFrmGerarArquivos::tabelasDoTribunalPresentes() {
    // The court's tables a ticked box reads beside the exercise's database.
    struct TabelaTribunal {
        QCheckBox* caixa;
        const char* arquivo;
        const char* codigo; // its location code, as RetornaCaminho knows it
    };
    for (const TabelaTribunal& t : {TabelaTribunal{CkAnexo15, "OXB_PCASP.FDB", "TD"}}) {
        // A database is demanded only when the box that needs it is ticked, so a site without it
        // can still generate the other annexes.
        if (!t.caixa->isChecked())
            continue;
        const QString arquivo = QString::fromLatin1(t.arquivo);
        const QString codigo = QString::fromLatin1(t.codigo);
        const VerificacaoBanco v = VerificaBanco(arquivo, codigo);
        if (v.estado == EstadoBanco::Existe)
            continue;
        const QString causa = v.estado == EstadoBanco::ArquivoAusente
                                  ? QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo +
                                        QStringLiteral("!!!\n") + ExplicaBancoAusente(arquivo, codigo)
                                  : QStringLiteral("Não foi possível abrir a Base de Dados ") + arquivo +
                                        QStringLiteral("!!!\n") + v.motivo;
        MostraAviso(causa + QStringLiteral("\n\nNenhum arquivo foi gerado."), 1);
        return false;
    }
    return true;
}

// Stops at the first problem, tells the user and returns false. The fund is checked only when the
// fund filter is chosen. The folder must already exist; it is not created here, and an invalid one
// is cleared from the field.
bool TFrmGerarArquivos::validaExecucao() {
    if (rbfundo->isChecked()) {
        if (edfundo->text().trimmed().isEmpty()) {
            MostraAviso(QStringLiteral("Informe o Fundo!"), 0);
            edfundo->setFocus();
            return false;
        }
        if (!m_gerador->ValidaFundo(edfundo->text().trimmed())) {
            MostraAviso(QStringLiteral("Fundo não Cadastrado!"), 0);
            edfundo->setFocus();
            return false;
        }
    }
    if (edtLocal->text().trimmed().isEmpty()) {
        MostraAviso(QStringLiteral("Caminho onde os Arquivos serão gerados Obrigatório!"), 0);
        edtLocal->setFocus();
        return false;
    }
    if (!QFileInfo(edtLocal->text()).isDir()) {
        MostraAviso(QStringLiteral("Caminho para salvar os arquivos inválido. Verifique!"), 0);
        edtLocal->clear();
        return false;
    }
    return true;
}

// Copies the whole screen into a plain value, so the generator works from the choices as they
// stood at the start, even if a box is changed while events are processed during the run. A new
// annex box needs a line in this table, or its tick has no effect.
EscolhasGeracao TFrmGerarArquivos::escolhas(bool marcaRemessa) const {
    // Each box and the file it stands for.
    const std::pair<QCheckBox*, OpcaoArquivo> caixas[] = {
        {CkPessoas, OpcaoArquivo::Pessoas},
        {CkAnexo01Despesa, OpcaoArquivo::Anexo01Despesa},
        {CkAnexo01Receita, OpcaoArquivo::Anexo01Receita},
        {CkAnexo03, OpcaoArquivo::Anexo03},
        {CkAnexo04, OpcaoArquivo::Anexo04},
        {CkAnexo06, OpcaoArquivo::Anexo06},
        {CkAnexo07, OpcaoArquivo::Anexo07},
        {CkAnexo08, OpcaoArquivo::Anexo08},
        {CkAnexo09, OpcaoArquivo::Anexo09},
        {CkAnexo10, OpcaoArquivo::Anexo10},
        {CkAnexo11, OpcaoArquivo::Anexo11},
        {CkAnexo12, OpcaoArquivo::Anexo12},
        {CkAnexo14, OpcaoArquivo::Anexo14},
        {CkAnexo15, OpcaoArquivo::Anexo15},
        {CkAnexo16, OpcaoArquivo::Anexo16},
        {CkAnexo17, OpcaoArquivo::Anexo17},
        {CkAnexo18, OpcaoArquivo::Anexo18},
        {CkAnexo19, OpcaoArquivo::Anexo19},
        {CkAnexo29, OpcaoArquivo::Anexo29},
        {CkAnexo30, OpcaoArquivo::Anexo30},
        {CkAnexo31, OpcaoArquivo::Anexo31},
        {CkAnexo32, OpcaoArquivo::Anexo32},
        {CkAnexo33, OpcaoArquivo::Anexo33},
        {CkAnexo35, OpcaoArquivo::Anexo35},
        {CkAnexo36, OpcaoArquivo::Anexo36},
        {CkAnexo39, OpcaoArquivo::Anexo39},
        {ckFrota, OpcaoArquivo::Frota},
    };
    EscolhasGeracao e;
    for (const auto& [caixa, arquivo] : caixas)
        e.marca(arquivo, caixa->isChecked());
    e.TipoEntidade = RbEnt->isChecked();
    e.TipoFundo = rbfundo->isChecked();
    e.Original = RBOriginal->isChecked();
    e.Regeracao = RBRegeracao->isChecked();
    e.MarcaRemessa = marcaRemessa;
    e.Entidade = cbEnt->currentText();
    e.Fundo = edfundo->text();
    e.Local = edtLocal->text();
    // The TIPO stored with the entity in FormShow, or "0" for the consolidated entry; with no
    // entity chosen it is an empty string.
    e.CodTipoEntidade = cbEnt->currentData().toString();
    return e;
}

// Needed because the run processes window events, so the controls would otherwise answer to
// clicks. The list type is spelled out because the widgets are of different classes and the
// compiler could not deduce a common one.
void TFrmGerarArquivos::travaControles(bool travado) {
    for (QWidget* w : std::initializer_list<QWidget*>{edfundo, cbEnt, bim_ref, pesp, RBOriginal, RBRegeracao,
                                                      CkAnexo01Despesa, CkAnexo01Receita, CkAnexo14,
                                                      CkPessoas, gerar, fechar})
        w->setEnabled(!travado);
}

void TFrmGerarArquivos::gerarClick() {
    // Events are processed during a run, so a second click can arrive here before the first call
    // has returned.
    if (executando())
        return;
    gravaCaminho();
    // The database check comes second and is skipped when the form's own fields are already
    // refused, so the user sees one message at a time.
    if (!validaExecucao() || !tabelasDoTribunalPresentes())
        return;
    bool marcaRemessa = false;
    // Asked only for an original submission with annex 14 ticked; in other cases nothing is
    // marked. "No" is the default button, and any answer other than "Yes" leaves the records
    // unmarked.
    if (RBOriginal->isChecked() && CkAnexo14->isChecked())
        marcaRemessa =
            Pergunta(QStringLiteral("Deseja marcar os registros gerados como \"REMESSA ENVIADA\"?"),
                     ui::DialogType::Confirmation, ui::DialogButton::Yes | ui::DialogButton::No,
                     ui::DialogButton::No) == ui::ModalResult::Yes;

    // What the folder held, so that the run's end lists every file it wrote.
    m_pastaDaExecucao = edtLocal->text();
    m_antes.clear();
    m_exportados.clear();
    m_arquivosIniciados = false;
    for (const QFileInfo& f : QDir(m_pastaDaExecucao).entryInfoList(QDir::Files))
        m_antes.insert(f.fileName(), {f.lastModified().toMSecsSinceEpoch(), f.size()});

    // A run that returns has told its ending (success, errors or the check
    // that refused it).
    executa([&] {
        // Lives as long as the lambda, so it is destroyed also when the generator throws.
        forms::AguardeVista aguarde(QStringLiteral("Gerando arquivos.. "));
        if (DM) {
            // Each run gets a new calculator. This object owns it and the generator only borrows
            // the pointer, so the pointer must be renewed right after the old calculator is
            // destroyed by the assignment.
            m_anexos = std::make_unique<CalculoAnexosPrograma>(m_relatorios.get());
            m_gerador->Anexos = m_anexos.get();
        }
        // The choices have to be loaded before GerarArquivo runs. Both period positions are passed
        // counted from 0, so the third bimester goes as 2 and March as 2.
        m_gerador->CarregaVariaveis(escolhas(marcaRemessa));
        m_gerador->GerarArquivo(m_lista, bim_ref->currentIndex(), cbMes->currentIndex());
    });
}

void TFrmGerarArquivos::ParaBarras(bool terminou) {
    // A run that got through its checks to its end did all its work, also
    // the files that step no bar; one that stopped, or was refused by a
    // check, leaves them empty. A maximum of 0 is the busy animation.
    const bool cheias = terminou && m_arquivosIniciados;
    for (QProgressBar* barra : {p1, p2}) {
        // Leaves the busy state first: with the range at 0 to 1 the bar can be shown full, at 1,
        // or empty, at 0.
        if (barra->maximum() == 0)
            barra->setRange(0, 1);
        barra->setValue(cheias ? barra->maximum() : 0);
    }
}

// Completes the list in two passes, whether the run finished or stopped. The first refreshes the
// size of the rows the generator reported, and the second adds files that are new or changed in
// the folder but not yet listed. An empty folder name means no run has started, and there is
// nothing to compare.
void TFrmGerarArquivos::ConcluiExecucao(bool) {
    if (m_pastaDaExecucao.isEmpty())
        return;
    const QDir pasta(m_pastaDaExecucao);
    QSet<QString> listados;
    for (int i = 0; i < m_lista.quantidade(); ++i) {
        const ListaArquivos::Linha l = m_lista.linha(i);
        // Noted before the status is tested, so a file with a data problem or still being filled
        // is not added a second time, as a success, by the second pass.
        listados.insert(l.arquivo);
        if (l.status != StatusArquivo::Sucesso && l.status != StatusArquivo::ComErros)
            continue;
        const QFileInfo arquivo(pasta.filePath(l.arquivo));
        if (arquivo.exists())
            m_lista.conclui(i, l.linhas, l.data, textoTamanho(arquivo.size()), l.status);
    }
    // The files the run wrote by other ways than a text file: the annex 14
    // pair, the fleet workbook. Error logs and what the user exported from a
    // preview meanwhile are not the run's files.
    const QString hoje = br::formatDate(m_gerador->Relogio().date());
    for (const QFileInfo& f : pasta.entryInfoList(QDir::Files, QDir::Name)) {
        if (listados.contains(f.fileName()) || f.fileName().startsWith(QLatin1String("log_erro_")) ||
            m_exportados.contains(f.absoluteFilePath()))
            continue;
        const auto antes = m_antes.constFind(f.fileName());
        // Skipped only if both the time and the size equal the snapshot. A file rewritten with the
        // same size but a later time counts as written by this run, and so does one that was not
        // in the folder before.
        if (antes != m_antes.cend() && antes->first == f.lastModified().toMSecsSinceEpoch() &&
            antes->second == f.size())
            continue;
        // Lines are counted only for .xml and .txt, in upper or lower case; another kind of file,
        // such as a workbook, is listed with the count left blank.
        const bool texto = f.suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0 ||
                           f.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
        QString linhas;
        if (texto) {
            try {
                linhas = QString::number(ContaLinhasArquivo(f.absoluteFilePath()) + 1);
            } catch (const ErroArquivo&) {
                // Unreadable now: listed without its line count.
            }
        }
        m_lista.conclui(m_lista.adiciona(f.fileName()), linhas, hoje, textoTamanho(f.size()),
                        StatusArquivo::Sucesso);
    }
}

// Opens the file of the clicked row in the configured editor. Rows still being filled are refused,
// since the generator may still be writing the file, and a file no longer in the folder is
// ignored.
void TFrmGerarArquivos::lstArqsDblClick(const QModelIndex& indice) {
    if (!indice.isValid())
        return;
    const ListaArquivos::Linha& linha = m_lista.linha(indice.row());
    if (linha.status == StatusArquivo::SendoPreenchido)
        return;
    QString pasta = edtLocal->text();
    // Removes trailing slashes so that exactly one separates folder and name. The root folder
    // survives this: "/" becomes empty, and the slash added below restores it.
    while (pasta.endsWith(u'/'))
        pasta.chop(1);
    const QString arquivo = pasta + u'/' + linha.arquivo;
    if (!QFileInfo::exists(arquivo))
        return;
    // Read at each double click, so an editor path changed in the parameters applies without
    // reopening the form.
    const QString editor =
        os::IniFile(ArquivoParametrosModulo()).value(QStringLiteral("PCEQJ"), QStringLiteral("BLOCO_NOTAS"));
    if (editor.trimmed().isEmpty()) {
        MostraAviso(QStringLiteral("Aplicativo para abrir o Arquivo ainda não foi definido.\r\r"
                                   "Obs.: Para Defini-lo clique no menu lateral \"Parâmetros\" e escolha a "
                                   "opção \r\"Caminho editor de Texto\"."),
                    0);
        return;
    }
    // The file goes to the editor as one argument, never through a shell.
    if (QFileInfo::exists(editor))
        ExecutaPrograma(editor, {arquivo});
}

// Three kinds of call share this method, and pInc is tested first. With (false, false, 200) the
// bar restarts at 0 of 200; (true, false, 50) then raises the maximum to 250 and keeps the
// position; (false, true, 0) advances by one, stopping at the maximum. A restart with total 0
// gives the busy animation that ParaBarras ends.
void TFrmGerarArquivos::AtualizaBarra(QProgressBar* barra, bool pAddTotal, bool pInc, int pTotal) {
    if (pInc) {
        if (barra->value() < barra->maximum())
            barra->setValue(barra->value() + 1);
    } else if (pAddTotal) {
        barra->setMaximum(barra->maximum() + pTotal);
    } else {
        barra->setMaximum(pTotal);
        barra->setValue(0);
    }
    // The value is already set here, so a skipped repaint loses no step; the next one allowed
    // shows the current position.
    if (!horaDeRepintar())
        return;
    barra->repaint();
    QApplication::processEvents();
}

// A run steps its bars once per record, and a repaint costs about half a
// millisecond: more than writing most records. The bars always take their
// values, and the window repaints and lets its events through at most
// every 40 ms.
bool TFrmGerarArquivos::horaDeRepintar() {
    constexpr qint64 kIntervalo = 40;
    // The first call finds the timer not started and is granted. After a grant at 0 ms, calls at
    // 10 and 40 ms are refused and one at 41 ms is granted, because hasExpired needs more than the
    // interval. The timer restarts only on a grant; restarting it on refusals would keep a steady
    // stream of calls from ever repainting.
    if (m_repintura.isValid() && !m_repintura.hasExpired(kIntervalo))
        return false;
    m_repintura.start();
    return true;
}

// Creates the wait form if none is open, so a message from the generator has somewhere to appear.
// Events are processed on each call, outside the 40 ms limit, so the new text shows before the
// next long step.
void TFrmGerarArquivos::AtualizaMensagem(const QString& pMsg) {
    if (!forms::frmAguardeVista) {
        forms::frmAguardeVista = new forms::TfrmAguardeVista;
        forms::frmAguardeVista->show();
    }
    forms::frmAguardeVista->lblCaption->setText(pMsg);
    QApplication::processEvents();
}

} // namespace zuvera::texto

using zuvera::texto::TFrmGerarArquivos;
// The macro stands outside the namespace, so the using line above has to bring the class name into
// scope first. The form name is the same as kMoldura.objeto.
ZUVERA_REGISTRA_FORM(FrmGerarArquivos, TFrmGerarArquivos)
