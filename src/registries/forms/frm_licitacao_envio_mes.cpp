/*
 * Runs the screen that lists procurements and writes the participants workbook of the row whose
 * "Gerar" cell is clicked, plus a second dialog that pairs units of measure with the court's
 * names. The search and workbook work lies in the data module, which reads the filters back
 * through the form's TelaLicitacao side: controle() finds a widget, texto() reads it and foca()
 * focuses it. FormShow must run the module's Show() before the grid is bound to the list. A click
 * then passes through DbGrid1CellClick, which makes the clicked row current before the module
 * generates.
 */
#include "registries/forms/frm_licitacao_envio_mes.h"

#include "controls/date_edit.h"
#include "controls/db_controls.h"
#include "controls/db_grid.h"
#include "data/app_exception.h"
#include "data/caminhos.h"
#include "data/erros.h"
#include "data/funcoes.h"
#include "data/global_data.h"
#include "fiscal/dm_img.h"
#include "forms/aguarde_vista.h"
#include "forms/operacao_longa.h"
#include "platform/os/ini_file.h"
#include "platform/os/ini_writer.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace zuvera::registries {

namespace {

// FormShow reads the output folder under this section and key and BtnLocalClick writes it there,
// so both must use the same pair or the kept folder is not found on the next show.
const QString kSecao = QStringLiteral("OXBQJ");
const QString kChave = QStringLiteral("CAMINHOXLS");
// Names the column both where the grid is set up and where colunaGerar() looks it up, so the
// column can move in the list without breaking clicks, cursor or painting.
const QString kGerar = QStringLiteral("GERAR");

// Compares with the ASCII range, so "7" passes while digits of other scripts, which QChar::isDigit
// would accept, do not.
bool digito(QChar c) {
    return c >= u'0' && c <= u'9';
}

// The "Gerar" cells: the grid's own painting with the generate mark on top.
class DelegadoGerar : public QStyledItemDelegate {
public:
    explicit DelegadoGerar(controls::TDBGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // itemDelegate() without an index is the grid's general delegate, not this column's one,
        // so the call does not come back here. It runs first because it would otherwise paint over
        // the mark.
        m_grid->itemDelegate()->paint(painter, option, index);
        // Without the image module or its images the cell keeps just the grid's painting.
        if (fiscal::DMImg && !fiscal::DMImg->Img12x12.imagens.isEmpty())
            painter->drawImage(option.rect.topLeft() + QPoint(15, 2),
                               fiscal::DMImg->Img12x12.imagens.first());
    }

private:
    controls::TDBGrid* m_grid;
};

// The court's unit name: the grid's painting, a choice of the court's names to edit.
class DelegadoUnidade : public QStyledItemDelegate {
public:
    explicit DelegadoUnidade(controls::TDBGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        m_grid->itemDelegate()->paint(painter, option, index);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("CbSiglaOxb"));
        // Editable, so a name absent from the court's list can still be typed. NoInsert keeps
        // Enter from adding that text to the choices.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(UnidadesTribunal());
        return combo;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* combo = static_cast<QComboBox*>(editor);
        // An editable combo takes any text here, so a stored name that is not among the choices
        // still shows up for editing.
        combo->setCurrentText(index.data(Qt::EditRole).toString());
    }
    // Writes straight to the dataset behind the grid and leaves the model argument unused. The
    // grid row and the record number are compared unshifted, so row 3 of the grid is record number
    // 3 here.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        dataset::DataSet* ds = m_grid->DataSource();
        if (!ds)
            return;
        const QString texto = static_cast<QComboBox*>(editor)->currentText().trimmed();
        try {
            if (ds->recNo() != index.row())
                ds->setRecNo(index.row());
            dataset::Field& f = ds->fieldByName(u"SIGLA_OXB");
            // Closing the editor without a change leaves the record alone: no edit, no post.
            if (f.asString() == texto)
                return;
            // A record already being edited or inserted takes the value as it is; just a browsing
            // dataset has to enter edit mode first.
            if (ds->state() == dataset::DataSetState::Browse)
                ds->edit();
            // Blank text, also when it was only spaces before the trim, clears the field instead
            // of storing a zero-length string.
            if (texto.isEmpty())
                f.clear();
            else
                f.setValue(texto);
            ds->post();
        } catch (const std::exception& e) {
            // Reported here because the view calls this from Qt's event handling, through which
            // exceptions must not travel.
            AppException(e);
        }
    }

private:
    controls::TDBGrid* m_grid;
};

// A grid heading that shows one title in bold, underlined: the column to type in.
class CabecalhoDestaque : public QHeaderView {
public:
    explicit CabecalhoDestaque(QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent) {}

    void destaca(int secao) {
        m_secao = secao;
        // Sections are painted from m_secao, so the heading needs a repaint for the new mark to
        // appear.
        viewport()->update();
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        // The base class draws the title with the painter's font; save and restore keep the bold
        // underline from spilling into the sections painted next.
        painter->save();
        if (logicalIndex == m_secao) {
            QFont fonte = font();
            fonte.setBold(true);
            fonte.setUnderline(true);
            painter->setFont(fonte);
        }
        QHeaderView::paintSection(painter, rect, logicalIndex);
        painter->restore();
    }

private:
    // Logical index of the marked section; -1 matches no section, so nothing stands out until
    // destaca() is called.
    int m_secao = -1;
};

QPushButton* botao(const QString& texto, const char* nome, QWidget* parent) {
    auto* b = new QPushButton(texto, parent);
    b->setObjectName(QString::fromLatin1(nome));
    // Push buttons in a dialog are auto-default in Qt, so Enter in a field could press one of
    // them. Enter is wired to the search explicitly instead.
    b->setAutoDefault(false);
    return b;
}

// A wait window in front and the main window held while a workbook is written.
struct EsperaPlanilha {
    // Members are destroyed in reverse order, so the wait window goes away first and the
    // long-operation hold ends after it.
    forms::OperacaoLonga longa;
    forms::AguardeVista vista{QStringLiteral("Aguarde.... ")};
};

} // namespace

// The module receives this form as its TelaLicitacao. m_dm is the last member declared in the
// header, so the controls it may ask for are already created by then; keep it last.
TFrmLicitacaoEnvioMes::TFrmLicitacaoEnvioMes(QWidget* parent)
    : TForm(parent)
    , EdtLocal(new QLineEdit(this))
    , EdtLic(new QLineEdit(this))
    , EdNumLic(new QLineEdit(this))
    , CbModal(new QComboBox(this))
    , EdNumMod(new QLineEdit(this))
    , DtHom(new controls::TEvDateEdit(this))
    , BtnPesquisar(botao(QStringLiteral("&Pesquisar"), "BtnPesquisar", this))
    , DbGrid1(new controls::TDBGrid(this))
    , BtnCancelar(botao(QStringLiteral("Fechar"), "BtnCancelar", this))
    , m_dm(std::make_unique<TDMLicitacaoEnvioMes>(DM->Conexao, static_cast<TelaLicitacao&>(*this),
                                                  DM->MEXER)) {
    setObjectName(QStringLiteral("FrmLicitacaoEnvioMes"));
    setWindowTitle(QStringLiteral("GERAR PARTICIPANTES DE LICITAÇÃO"));
    // Each call builds a new wait object, which lasts as long as someone holds the returned
    // pointer; dropping the last one ends the wait.
    m_dm->Aguarde = [] { return std::make_shared<EsperaPlanilha>(); };

    auto* layout = new QVBoxLayout(this);
    auto* cabecalho = new QLabel(QStringLiteral("GERAR PARTICIPANTES DE LICITAÇÃO"), this);
    cabecalho->setObjectName(QStringLiteral("LblCabecalho"));
    QFont fonte = cabecalho->font();
    fonte.setBold(true);
    cabecalho->setFont(fonte);
    layout->addWidget(cabecalho);

    auto* local = new QHBoxLayout;
    EdtLocal->setObjectName(QStringLiteral("EdtLocal"));
    local->addWidget(new QLabel(QStringLiteral("Local onde os arquivos serão gerados"), this));
    local->addWidget(EdtLocal, 1);
    QPushButton* btnLocal = botao(QStringLiteral("..."), "BtnLocal", this);
    local->addWidget(btnLocal);
    layout->addLayout(local);

    auto* filtros = new QGroupBox(QStringLiteral(" Pesquisar "), this);
    auto* campos = new QHBoxLayout(filtros);
    EdtLic->setObjectName(QStringLiteral("EdtLic"));
    EdtLic->setInputMask(QStringLiteral("999999/99;_"));
    EdNumLic->setObjectName(QStringLiteral("EdNumLic"));
    CbModal->setObjectName(QStringLiteral("CbModal"));
    // The blank first entry means no modality chosen: texto() then returns an empty string.
    CbModal->addItem(QString());
    CbModal->addItems(NomesModalidades());
    EdNumMod->setObjectName(QStringLiteral("EdNumMod"));
    DtHom->setObjectName(QStringLiteral("DtHom"));
    const std::pair<const char*, QWidget*> rotulos[] = {
        {"Processo", EdtLic},        {"Código", EdNumLic},   {"Modalidade", CbModal},
        {"Nº Modalidade", EdNumMod}, {"Homologação", DtHom},
    };
    for (const auto& [rotulo, campo] : rotulos) {
        auto* coluna = new QVBoxLayout;
        coluna->addWidget(new QLabel(QString::fromUtf8(rotulo), filtros));
        coluna->addWidget(campo);
        // The modality combo takes two shares of the spare width and the other four fields one
        // each, so it gets 2 of 6.
        campos->addLayout(coluna, campo == CbModal ? 2 : 1);
    }
    campos->addWidget(BtnPesquisar, 0, Qt::AlignBottom);
    layout->addWidget(filtros);

    DbGrid1->setObjectName(QStringLiteral("DbGrid1"));
    DbGrid1->setPintura(controls::PinturaGrid::Licitacao);
    DbGrid1->setFiltroTeclas(digito);
    // Without tracking, move events arrive just while a mouse button is held, and the hand cursor
    // of eventFilter would not follow a plain hover.
    DbGrid1->setMouseTracking(true);
    // Mouse events of an item view go to its viewport, so the filter has to sit there and not on
    // the grid itself.
    DbGrid1->viewport()->installEventFilter(this);
    DbGrid1->setColunas({{kGerar, QStringLiteral("Gerar"), 45, false, true},
                         {QStringLiteral("PROCLIC"), QStringLiteral("Processo"), 80, false, true},
                         {QStringLiteral("NUMLIC"), QStringLiteral("Código"), 60, false, true},
                         {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), 200, false, true},
                         {QStringLiteral("NUMPRO"), QStringLiteral("Nº Modalidade"), 90, false, true},
                         {QStringLiteral("ANOLIC"), QStringLiteral("Ano"), 50, false, true},
                         {QStringLiteral("DTHOM"), QStringLiteral("Homologação"), 130, false, true},
                         {QStringLiteral("COMP"), QStringLiteral("Situação"), 100, false, true},
                         {QStringLiteral("DATAE"), QStringLiteral("Data"), 90, false, true},
                         {QStringLiteral("EMPRESA"), QStringLiteral("Entidade"), 60, false, true},
                         {QStringLiteral("ENVIOOXB"), QStringLiteral("Envio"), 0, true, true},
                         {QStringLiteral("DISCR"), QStringLiteral("Objeto"), 0, true, true}});
    layout->addWidget(DbGrid1, 1);

    auto* objeto = new controls::TDBMemo(this);
    objeto->setObjectName(QStringLiteral("RzDbMemo1"));
    objeto->setReadOnly(true);
    objeto->setMaximumHeight(80);
    // Bound to the same dataset as the grid, so the memo shows the full DISCR text of the current
    // row.
    objeto->setDataSource(&m_dm->cdsLicitacaoXLS);
    objeto->setDataField(QStringLiteral("DISCR"));
    layout->addWidget(objeto);

    auto* baixo = new QHBoxLayout;
    QPushButton* btnUnidade = botao(QStringLiteral("Relacionamento Unidade"), "BtnUnidade", this);
    baixo->addWidget(btnUnidade);
    baixo->addStretch();
    baixo->addWidget(BtnCancelar);
    layout->addLayout(baixo);

    connect(btnLocal, &QPushButton::clicked, this, &TFrmLicitacaoEnvioMes::BtnLocalClick);
    connect(BtnPesquisar, &QPushButton::clicked, this, [this] { executa([this] { m_dm->Pesquisar(); }); });
    // The cast gives the braced list a single element type, as DtHom is a TEvDateEdit. Going
    // through click() means a disabled search button also blocks Enter.
    for (QLineEdit* edit : {EdtLic, EdNumLic, EdNumMod, static_cast<QLineEdit*>(DtHom)})
        connect(edit, &QLineEdit::returnPressed, BtnPesquisar, &QPushButton::click);
    // QComboBox has no returnPressed signal, so its Enter key is caught in eventFilter.
    CbModal->installEventFilter(this);
    connect(DbGrid1, &QAbstractItemView::clicked, this, &TFrmLicitacaoEnvioMes::DbGrid1CellClick);
    connect(btnUnidade, &QPushButton::clicked, this, &TFrmLicitacaoEnvioMes::BtnUnidadeClick);
    connect(BtnCancelar, &QPushButton::clicked, this, [this] {
        m_dm->cdsLicitacaoXLS.close();
        close();
    });
    resize(1100, 650);
}

// The grid and memo let go of the list before the module frees it.
TFrmLicitacaoEnvioMes::~TFrmLicitacaoEnvioMes() {
    // Child widgets are deleted by the Qt base destructor, after this class's members are gone.
    // Without this step the grid and memo would still point into a freed m_dm.
    DbGrid1->setDataSource(nullptr);
    for (auto* memo : findChildren<controls::TDBMemo*>())
        memo->setDataSource(nullptr);
}

// Runs an action started by a signal or a show and stops its exceptions before they reach Qt. An
// OperacaoAbortada ends the action silently; its handler stays ahead of the std::exception one so
// that it still wins if the type derives from it. The action runs before executa returns, so
// lambdas may capture locals by reference.
template <typename F> void TFrmLicitacaoEnvioMes::executa(F&& acao) {
    try {
        acao();
    } catch (const OperacaoAbortada&) {
    } catch (const std::exception& e) {
        AppException(e);
    }
}

void TFrmLicitacaoEnvioMes::FormShow() {
    EdtLocal->setText(os::IniFile(ArquivoParametrosModulo()).value(kSecao, kChave));
    executa([this] {
        m_dm->Show();
        DbGrid1->setDataSource(&m_dm->cdsLicitacaoXLS);
        // The form can be shown more than once; the delegate set the first time is kept instead of
        // adding another one owned by the grid.
        if (const int coluna = colunaGerar(); coluna >= 0 && !DbGrid1->itemDelegateForColumn(coluna))
            DbGrid1->setItemDelegateForColumn(coluna, new DelegadoGerar(DbGrid1));
    });
}

int TFrmLicitacaoEnvioMes::colunaGerar() const {
    return DbGrid1->colunaDoCampo(kGerar);
}

void TFrmLicitacaoEnvioMes::BtnLocalClick() {
    const std::optional<QString> pasta = ui::dialogService().askFolder(
        {QStringLiteral("Selecione a Pasta onde os Arquivos Serão Gerados"), EdtLocal->text()});
    // Ends the chosen folder with one slash: "/dados/saida" becomes "/dados/saida/", while "/"
    // stays as it is. A cancelled dialog leaves the edit's text untouched.
    if (pasta)
        EdtLocal->setText(pasta->endsWith(u'/') ? *pasta : *pasta + u'/');
    os::IniWriter ini(ArquivoParametrosModulo());
    ini.setValue(kSecao, kChave, EdtLocal->text());
    // A failed save just warns; the edit keeps the folder for as long as the form lives.
    if (!ini.save())
        MostraAviso(QStringLiteral("Não foi possível gravar o arquivo ") + ArquivoParametrosModulo(), 1);
}

void TFrmLicitacaoEnvioMes::DbGrid1CellClick(const QModelIndex& celula) {
    // colunaGerar() is negative when the column is not found, and a valid cell's column is not, so
    // the click is then ignored.
    if (!celula.isValid() || celula.column() != colunaGerar())
        return;
    executa([this, &celula] {
        dataset::DataSet& lista = m_dm->cdsLicitacaoXLS;
        // GerarLinhaAtual takes no row and works on the current record, so the list must stand on
        // the clicked one first.
        if (lista.recNo() != celula.row())
            lista.setRecNo(celula.row());
        m_dm->GerarLinhaAtual();
    });
}

void TFrmLicitacaoEnvioMes::BtnUnidadeClick() {
    // Lives on the stack: exec() blocks until the dialog closes, and it is destroyed on return.
    TFUnidadeMedida unidades(this);
    unidades.exec();
}

bool TFrmLicitacaoEnvioMes::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == DbGrid1->viewport() && evento->type() == QEvent::MouseMove) {
        // The event was delivered to the viewport, so its position is already in the coordinates
        // indexAt expects.
        const QPoint ponto = static_cast<QMouseEvent*>(evento)->position().toPoint();
        const bool gerar =
            DbGrid1->indexAt(ponto).isValid() && DbGrid1->indexAt(ponto).column() == colunaGerar();
        if (gerar)
            DbGrid1->viewport()->setCursor(Qt::PointingHandCursor);
        else
            DbGrid1->viewport()->unsetCursor();
    } else if (objeto == CbModal && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // Return and the keypad's Enter are separate keys in Qt. The event is consumed after the
        // click so that neither the combo nor the dialog handles it again.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            BtnPesquisar->click();
            return true;
        }
    }
    return TForm::eventFilter(objeto, evento);
}

// The switch has no default, which lets compilers warn when a new ControleLicitacao value is not
// handled; such a value gives nullptr, which texto() and foca() both accept.
QWidget* TFrmLicitacaoEnvioMes::controle(ControleLicitacao c) const {
    switch (c) {
    case ControleLicitacao::EdtLocal:
        return EdtLocal;
    case ControleLicitacao::EdtLic:
        return EdtLic;
    case ControleLicitacao::EdNumLic:
        return EdNumLic;
    case ControleLicitacao::CbModal:
        return CbModal;
    case ControleLicitacao::EdNumMod:
        return EdNumMod;
    case ControleLicitacao::DtHom:
        return DtHom;
    }
    return nullptr;
}

QString TFrmLicitacaoEnvioMes::texto(ControleLicitacao c) const {
    // Must come before the general branch: DtHom is a line edit too and would give its raw text
    // there. A date that is not valid counts as empty.
    if (c == ControleLicitacao::DtHom)
        return DtHom->DateValue().isValid() ? DtHom->DateText() : QString();
    if (c == ControleLicitacao::CbModal)
        return CbModal->currentText().trimmed();
    // Qt drops the mask's blanks but keeps its separator, so an untouched EdtLic reads as "/" and
    // not as an empty string.
    if (const auto* edit = qobject_cast<const QLineEdit*>(controle(c)))
        return edit->text().trimmed();
    return {};
}

void TFrmLicitacaoEnvioMes::foca(ControleLicitacao c) {
    if (QWidget* w = controle(c))
        w->setFocus(Qt::OtherFocusReason);
}

// --- TFUnidadeMedida

TFUnidadeMedida::TFUnidadeMedida(QWidget* parent)
    : TForm(parent)
    , m_dm(DM->Conexao)
    , m_grid(new controls::TDBGrid(this)) {
    setObjectName(QStringLiteral("FUnidadeMedida"));
    setWindowTitle(QStringLiteral(" Relacionamento das Unidades de Medidas - VEXA"));
    auto* layout = new QVBoxLayout(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setPintura(controls::PinturaGrid::UnidadeMedida);
    m_grid->setColunas(
        {{QStringLiteral("SIGLA"), QStringLiteral("Sigla"), 70, false, true},
         {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Unidade"), 250, false, true},
         {QStringLiteral("SIGLA_OXB"), QStringLiteral("Descrição VEXA"), 250}});
    m_grid->setModoEdicao(true);
    // FormShow casts the heading back to CabecalhoDestaque without a check, so this type must stay
    // installed.
    m_grid->setHorizontalHeader(new CabecalhoDestaque(m_grid));
    layout->addWidget(m_grid, 1);

    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    QPushButton* salvar = botao(QStringLiteral("&Salvar"), "BtnSalvar", this);
    QPushButton* voltar = botao(QStringLiteral("&Voltar"), "BtnVoltar", this);
    baixo->addWidget(salvar);
    baixo->addWidget(voltar);
    layout->addLayout(baixo);
    connect(salvar, &QPushButton::clicked, this, [this] {
        // An editor still open writes its cell first.
        m_grid->setFocus();
        m_dm.Salvar();
    });
    connect(voltar, &QPushButton::clicked, this, &QWidget::close);
    resize(640, 480);
}

TFUnidadeMedida::~TFUnidadeMedida() {
    // m_dm is a member and goes before the child grid, so the grid lets go of CdsUnidade here.
    m_grid->setDataSource(nullptr);
}

void TFUnidadeMedida::FormShow() {
    try {
        m_dm.Show();
        m_grid->setDataSource(&m_dm.CdsUnidade);
        // Done once, on the first show that finds the column: the combo editor and the marked
        // heading both belong to SIGLA_OXB.
        if (const int coluna = m_grid->colunaDoCampo(QStringLiteral("SIGLA_OXB"));
            coluna >= 0 && !m_grid->itemDelegateForColumn(coluna)) {
            m_grid->setItemDelegateForColumn(coluna, new DelegadoUnidade(m_grid));
            static_cast<CabecalhoDestaque*>(m_grid->horizontalHeader())->destaca(coluna);
        }
    } catch (const std::exception& e) {
        AppException(e);
    }
}

} // namespace zuvera::registries
