/*
 * Shows a dataset as a table and edits it cell by cell, keeping the view's current row and the
 * dataset's record on the same place. A model adds titles, number formats and editability to the
 * dataset's own, and a delegate builds the cell editors, filters their keys and writes each
 * accepted cell back with a post. The grid stands between the two: an impossible content is
 * refused before it reaches the delegate, and shared flags tell its own moves from the user's.
 * View columns are the dataset's field indexes throughout; reordering changes their visual places
 * alone. A separate key filter moves the focus between a form's edits.
 */
#include "controls/db_grid.h"

#include "controls/date_text.h"
#include "controls/db_controls.h"
#include "data/app_exception.h"
#include "data/erros.h"
#include "data/formato_br.h"
#include "platform/dataset/binding/dataset_model.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/dataset.h"

#include <algorithm>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace zuvera::controls {

namespace {

// The dataset's model with the declared titles and read-only columns; no
// cell is editable while the grid browses.
class ModeloGrid : public dataset::DataSetModel {
public:
    ModeloGrid(dataset::DataSet* dataSet, TDBGrid* grid)
        : DataSetModel(dataSet, grid)
        , m_grid(grid) {}

    // Looks the title up through the field's name, since the declared columns need not be in the
    // dataset's order. A column declared without a title falls through to the base model's header.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
            const QString campo = m_grid->campoDaColuna(section);
            for (const ColunaGrid& c : m_grid->colunas())
                if (c.campo.compare(campo, Qt::CaseInsensitive) == 0 && !c.titulo.isEmpty())
                    return c.titulo;
        }
        return DataSetModel::headerData(section, orientation, role);
    }

    // Only the display role is changed, so editors that read the edit role still start from the
    // plain value. For example, 1234.5 under "#,0.00;-#,0.00" is shown as 1.234,50.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole) {
            const QString campo = m_grid->campoDaColuna(index.column());
            for (const ColunaGrid& c : m_grid->colunas())
                if (!c.formato.isEmpty() && c.campo.compare(campo, Qt::CaseInsensitive) == 0) {
                    const QVariant valor = DataSetModel::data(index, Qt::EditRole);
                    const int tipo = valor.isNull() ? QMetaType::UnknownType : valor.typeId();
                    if (tipo == QMetaType::Double || tipo == QMetaType::Int || tipo == QMetaType::LongLong)
                        return br::formatDisplay(valor.toDouble(), c.formato);
                }
        }
        return DataSetModel::data(index, role);
    }

    // The editing flag is taken away here and never added: a cell the base model does not offer
    // for editing stays closed even in editing mode. The mode is read at each call, so
    // setModoEdicao needs no model reset.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = DataSetModel::flags(index);
        bool editavel = m_grid->modoEdicao();
        const QString campo = m_grid->campoDaColuna(index.column());
        for (const ColunaGrid& c : m_grid->colunas())
            if (c.campo.compare(campo, Qt::CaseInsensitive) == 0 && c.somenteLeitura)
                editavel = false;
        return editavel ? f : f & ~Qt::ItemIsEditable;
    }

private:
    TDBGrid* m_grid;
};

// A date cell's editor is marked so that the grid can check what it holds
// before taking it.
const char* const kCelulaData = "zuveraCelulaData";

// What a date cell's editor holds, normalised; a part left blank is
// completed from today as the date edits do.
QString textoDaCelula(const QLineEdit* edit) {
    return normalizeDateText(edit->displayText(), DateFormat{}, QDate::currentDate());
}

// Handles a cell's editor from start to end: createEditor picks the kind of edit, setEditorData
// fills it, eventFilter watches its keys and setModelData stores the result. The mark set on a
// date editor is what the later steps go by, so it must be set when the editor is created.
class DelegadoGrid : public QStyledItemDelegate {
public:
    explicit DelegadoGrid(TDBGrid* grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid) {}

    // Writes through the dataset and leaves the model argument unused: go to the row's record,
    // start editing, set the field, post. The post may reorder the rows and reset the model, so
    // nothing here uses the index after it.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        dataset::DataSet* ds = m_grid->DataSource();
        const QString campo = m_grid->campoDaColuna(index.column());
        if (!edit || !ds || campo.isEmpty())
            return;
        // Errors are caught here because this runs inside Qt's event handling, which exceptions
        // must not pass through.
        try {
            // The cell's row may not be the current record; the move comes before edit() so that
            // the right record is opened.
            if (ds->recNo() != index.row())
                ds->setRecNo(index.row());
            // A record already being edited or inserted is carried on with. This is the state a
            // refused post leaves behind, and the next cell taken tries the post again.
            if (ds->state() == dataset::DataSetState::Browse)
                ds->edit();
            dataset::Field& f = ds->fieldByName(campo);
            if (edit->property(kCelulaData).toBool()) {
                // The grid refuses an impossible date before it gets here.
                const QString normalizado = textoDaCelula(edit);
                if (isBlankDateText(normalizado))
                    f.clear();
                else
                    f.setValue(completeDate(normalizado, QDate::currentDate()));
                ds->post();
                return;
            }
            const QString mascara = m_grid->mascaraDoCampo(campo);
            // With a mask the displayed text is used, because QLineEdit::text() drops the blanks
            // and the positions of the typed characters would be lost. conteudoImpossivel reads
            // the text in the same way; keep the two alike, or the text checked would not be the
            // text stored.
            const QString texto =
                mascara.isEmpty() ? edit->text() : textoMascarado(mascara, edit->displayText());
            if (texto.isEmpty())
                f.clear();
            else
                f.setValue(texto);
            ds->post();
        } catch (const OperacaoAbortada&) {
            // The check told the user why; the record stays being edited.
        } catch (const std::exception& e) {
            AppException(e);
        }
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        if (m_grid->celulaDeData(index)) {
            // Typed as the date edits take it, never through a spin box that
            // would turn 31/02 into another day.
            auto* edit = new QLineEdit(parent);
            edit->setFrame(false);
            // Each 9 demands a digit, so a partly typed or blank date does not count as acceptable
            // input for Qt. That is why eventFilter has its own branch for such cells.
            edit->setInputMask(QStringLiteral("99/99/9999;_"));
            edit->setProperty(kCelulaData, true);
            return edit;
        }
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The base is asked first, and its editor is replaced only when a number cell got
        // something other than a line edit. The new edit then goes through the mask and length
        // rules below like any text cell.
        if (!qobject_cast<QLineEdit*>(editor) && m_grid->celulaNumerica(index)) {
            // Numbers are typed as text, as the edits take them ("1.234,56"):
            // a spin box would be left untaken by setModelData, and its
            // range and decimals are not the field's.
            delete editor;
            auto* texto = new QLineEdit(parent);
            texto->setFrame(false);
            editor = texto;
        }
        const QString campo = m_grid->campoDaColuna(index.column());
        const QString mascara = m_grid->mascaraDoCampo(campo);
        auto* edit = qobject_cast<QLineEdit*>(editor);
        // A mask and a maximum are alternatives: under an input mask Qt takes the length from the
        // mask, so a maximum would have no effect.
        if (edit && !mascara.isEmpty())
            edit->setInputMask(mascaraQt(mascara));
        else if (const int maximo = m_grid->maximoDoCampo(campo); edit && maximo > 0)
            edit->setMaxLength(maximo);
        return editor;
    }

    // Three sources by kind of cell: a date is formatted as the date edits show it, a number comes
    // from the dataset with its field's type and scale, and the rest is left to the base.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit && edit->property(kCelulaData).toBool()) {
            edit->setText(formatDate(index.data(Qt::EditRole).toDate(), DateFormat{}));
            edit->selectAll();
            return;
        }
        const dataset::DataSet* ds = m_grid->DataSource();
        if (edit && ds && m_grid->celulaNumerica(index)) {
            // The field's own text, never the formatted one of the display.
            const dataset::Field& f = ds->field(index.column());
            edit->setText(
                dataset::value::toText(ds->valueAt(index.row(), index.column()), f.type(), f.scale()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const dataset::DataSet* ds = m_grid->DataSource();
        EstadoCelula celula;
        celula.linha = index.row();
        // The focused cell counts as selected too.
        celula.selecionada = option->state & (QStyle::State_Selected | QStyle::State_HasFocus);
        celula.linhaAtual = ds && ds->active() && ds->recNo() == index.row();
        celula.colunaCodigo = !m_grid->colunaCodigo().isEmpty() &&
                              m_grid->campoDaColuna(index.column()) == m_grid->colunaCodigo();
        // An invalid colour means that the chosen painting has nothing to say about this cell, and
        // the style's normal look is kept.
        const QColor fundo = corDeFundo(m_grid->pintura(), celula, option->palette.color(QPalette::Base));
        if (!fundo.isValid())
            return;
        option->backgroundBrush = fundo;
        // The selected state is removed because the style would otherwise paint its highlight over
        // the background just chosen. The text is set to black for the same reason: the colour no
        // longer follows the selection.
        option->state &= ~QStyle::State_Selected;
        option->palette.setColor(QPalette::Text, Qt::black);
    }

    // Runs before the editor sees the event. Keys the filters refuse are swallowed, so an open
    // editor obeys the same rule as the grid's own keyPressEvent.
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && !m_grid->aceitaTecla(static_cast<QKeyEvent*>(event)))
            return true;
        // A date cell left blank does not fill its mask, which the base
        // takes for input still being typed and never commits; blank is a
        // value here (no date), taken as any other.
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (edit && edit->property(kCelulaData).toBool() && !edit->hasAcceptableInput()) {
            // There is no return after this commit: the focus loss still goes to the base, which
            // closes the editor.
            if (event->type() == QEvent::FocusOut)
                emit commitData(edit);
            if (event->type() == QEvent::KeyPress) {
                const int tecla = static_cast<QKeyEvent*>(event)->key();
                const auto dica = tecla == Qt::Key_Tab       ? EditNextItem
                                  : tecla == Qt::Key_Backtab ? EditPreviousItem
                                                             : SubmitModelCache;
                if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Tab ||
                    tecla == Qt::Key_Backtab) {
                    // Commit comes before close. If the date is impossible, the grid's commitData
                    // ignores it and its closeEditor keeps the cell open, so both signals can be
                    // sent without a check here.
                    emit commitData(edit);
                    emit closeEditor(edit, dica);
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

private:
    TDBGrid* m_grid;
};

} // namespace

TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent) {
    setProperty("zuveraKind", QStringLiteral("dbgrid"));
    setItemDelegate(new DelegadoGrid(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Columns fit their content from the first rows, not from every row.
    verticalHeader()->setResizeContentsPrecision(100);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TDBGrid::ordenaPor);
    // The flag already starts as false, but the call is needed to set the selection behaviour and
    // the edit triggers that go with browsing.
    setModoEdicao(false);
}

TDBGrid::~TDBGrid() = default;

// Links the grid to a dataset, or empties it when given null. The old dataset's signals are cut
// and the old model deleted before the new one is set. The grid keeps a plain pointer and does not
// own the dataset, which must outlive it or be taken away with a null first.
void TDBGrid::setDataSource(dataset::DataSet* dataSet) {
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    delete m_modelo;
    m_modelo = nullptr;
    m_dataSet = dataSet;
    if (!dataSet) {
        setModel(nullptr);
        return;
    }
    m_modelo = new ModeloGrid(dataSet, this);
    setModel(m_modelo);
    // Connected after setModel, which gives the view a new selection model; a connection made
    // earlier would listen to the old one. The guard lets through only moves to another record
    // that the grid did not make itself.
    connect(
        selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
            if (m_seguindo || !atual.isValid() || !m_dataSet->active() || m_dataSet->recNo() == atual.row())
                return;
            try {
                m_dataSet->setRecNo(atual.row());
            } catch (const OperacaoAbortada&) {
                // The dataset refused to leave its record, so the view is brought back to it;
                // otherwise the highlighted row and the record would differ.
                mostraRegistroAtual();
            } catch (const std::exception& e) {
                AppException(e);
                mostraRegistroAtual();
            }
        });
    // While the rows are replaced the view moves its current cell on its
    // own (to the first row, when an open editor goes away): the dataset's
    // record must not follow it.
    // A reset lets every open editor go while it may still be committing
    // (a post that reorders the rows resets them): the view would then be
    // asked to close an editor it no longer knows.
    connect(m_modelo, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        // Stays on past this handler, covering the whole replacement of the rows, until the
        // dataset's reset signal is handled below.
        m_seguindo = true;
        // The current column survives the reset (a post that reorders the
        // rows): Tab goes on from where it was, not from the first column.
        m_colunaAntesDoReset = currentIndex().isValid() ? currentIndex().column() : m_colunaAntesDoReset;
        m_editoresLiberados.clear();
        for (QWidget* w : viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            m_editoresLiberados.append(w);
    });
    // The columns are applied first, because mostraRegistroAtual looks for a visible column. The
    // remembered column is forgotten only after it has been used.
    connect(dataSet, &dataset::DataSet::reset, this, [this] {
        aplicaColunas();
        mostraRegistroAtual();
        m_colunaAntesDoReset = -1;
        // Cleared here as well, since mostraRegistroAtual returns early for a closed dataset or
        // one without a current record and would leave the flag on.
        m_seguindo = false;
    });
    connect(dataSet, &dataset::DataSet::currentChanged, this, &TDBGrid::mostraRegistroAtual);
    // A dataset that is already open may send no reset, so the same two steps are done once by
    // hand, in the same order.
    aplicaColunas();
    mostraRegistroAtual();
}

void TDBGrid::setColunas(const QList<ColunaGrid>& colunas) {
    m_colunas = colunas;
    aplicaColunas();
}

// Sets together the three things that make a mode: the selection unit, the edit triggers and the
// flag the model's flags() reads. Changing one without the others would let cells be opened that
// cannot be edited, or the reverse.
void TDBGrid::setModoEdicao(bool edicao) {
    m_edicao = edicao;
    if (edicao) {
        setSelectionBehavior(QAbstractItemView::SelectItems);
        setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                        QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    } else {
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    setSelectionMode(QAbstractItemView::SingleSelection);
    if (m_modelo)
        viewport()->update();
}

// Takes the logical column, not the place on screen. Without an open dataset, or for a column out
// of range such as the -1 of an invalid index, the name is empty, and the lookups below treat an
// empty name as no field.
QString TDBGrid::campoDaColuna(int coluna) const {
    if (!m_dataSet || !m_dataSet->active() || coluna < 0 || coluna >= m_dataSet->fieldCount())
        return {};
    return m_dataSet->field(coluna).name();
}

QString TDBGrid::mascaraDoCampo(const QString& campo) const {
    for (const ColunaGrid& c : m_colunas)
        if (!campo.isEmpty() && c.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return c.mascara;
    return {};
}

// A declared maximum wins over the field's width: with maximo 10 the answer is 10, whatever the
// field holds. A maximo of 0 is passed over and the width decides.
int TDBGrid::maximoDoCampo(const QString& campo) const {
    for (const ColunaGrid& c : m_colunas)
        if (!campo.isEmpty() && c.maximo > 0 && c.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return c.maximo;
    const dataset::Field* f = m_dataSet && m_dataSet->active() ? m_dataSet->findField(campo) : nullptr;
    return larguraCampo(f);
}

int TDBGrid::colunaDoCampo(const QString& campo) const {
    const dataset::Field* f = m_dataSet && m_dataSet->active() ? m_dataSet->findField(campo) : nullptr;
    return f ? f->index() : -1;
}

// A typed character must pass both the grid's filter and that of the current column; if one takes
// digits and the other letters, nothing can be typed. Without either filter every key passes.
bool TDBGrid::aceitaTecla(const QKeyEvent* evento) const {
    std::function<bool(QChar)> coluna;
    const QString campo = campoDaColuna(currentIndex().column());
    for (const ColunaGrid& c : m_colunas)
        if (c.aceita && c.campo.compare(campo, Qt::CaseInsensitive) == 0)
            coluna = c.aceita;
    if (!m_aceita && !coluna)
        return true;
    const auto mods = evento->modifiers();
    if ((mods & Qt::ControlModifier) &&
        (evento->key() == Qt::Key_C || evento->key() == Qt::Key_V || evento->key() == Qt::Key_X))
        return true;
    const QString texto = evento->text();
    if (texto.isEmpty() || !texto.at(0).isPrint())
        return true; // moving keys, Backspace, Enter, Escape
    // One key event can carry several characters; a single refused one refuses them all.
    return std::all_of(texto.begin(), texto.end(),
                       [&](QChar c) { return (!m_aceita || m_aceita(c)) && (!coluna || coluna(c)); });
}

void TDBGrid::keyPressEvent(QKeyEvent* event) {
    if (!aceitaTecla(event)) {
        // Accepted although nothing is done with it, so that the refused key does not travel on to
        // the parent widget.
        event->accept();
        return;
    }
    // Enter inside an open cell ends the editing and is not reported. Otherwise the signal goes
    // out before the base handles the key, while the current cell is still the one Enter was
    // pressed on.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState)
        emit enterPressionado();
    QTableView::keyPressEvent(event);
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (!m_edicao)
        emit duploClique();
}

// Typing on a closed cell opens its editor and passes the key on, so a refused character must not
// open it. Other triggers bring no typed character and are not filtered.
bool TDBGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    if (trigger == AnyKeyPressed && event && event->type() == QEvent::KeyPress &&
        !aceitaTecla(static_cast<QKeyEvent*>(event)))
        return false;
    return QTableView::edit(index, trigger, event);
}

bool TDBGrid::celulaDeData(const QModelIndex& index) const {
    const dataset::Field* f =
        m_dataSet && m_dataSet->active() ? m_dataSet->findField(campoDaColuna(index.column())) : nullptr;
    return f && f->type() == dataset::FieldType::Date;
}

bool TDBGrid::celulaNumerica(const QModelIndex& index) const {
    const dataset::Field* f =
        m_dataSet && m_dataSet->active() ? m_dataSet->findField(campoDaColuna(index.column())) : nullptr;
    if (!f)
        return false;
    switch (f->type()) {
    case dataset::FieldType::SmallInt:
    case dataset::FieldType::Integer:
    case dataset::FieldType::BigInt:
    case dataset::FieldType::Float:
    case dataset::FieldType::Decimal:
        return true;
    default:
        return false;
    }
}

TipoConteudo TDBGrid::conteudoDoCampo(const QString& campo) const {
    for (const ColunaGrid& c : m_colunas)
        if (!campo.isEmpty() && c.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return c.conteudo;
    return TipoConteudo::Livre;
}

// The one test behind both commitData and closeEditor. A blank date is possible, as it means no
// date; a typed one is impossible when no date can be completed from it, as with 31/02. Editors
// other than line edits are never refused.
bool TDBGrid::conteudoImpossivel(const QWidget* editor) const {
    const auto* edit = qobject_cast<const QLineEdit*>(editor);
    if (!edit)
        return false;
    if (edit->property(kCelulaData).toBool()) {
        const QString normalizado = textoDaCelula(edit);
        return !isBlankDateText(normalizado) && completeDate(normalizado, QDate::currentDate()).isNull();
    }
    // The view hands over the editor without its index, so the column is found from the cell under
    // the editor's centre, in viewport coordinates.
    const QString campo = campoDaColuna(indexAt(editor->geometry().center()).column());
    const QString mascara = mascaraDoCampo(campo);
    const QString texto = mascara.isEmpty() ? edit->text() : textoMascarado(mascara, edit->displayText());
    return !ConteudoValido(conteudoDoCampo(campo), texto);
}

// True from the moment an open cell holds something impossible, before any message is queued,
// since the open editors are examined at each call. Released editors are left out: their rows have
// been replaced.
bool TDBGrid::recusaPendente() const {
    if (m_recusaPendente)
        return true;
    const QList<QLineEdit*> editores = viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    return std::any_of(editores.begin(), editores.end(), [this](const QLineEdit* e) {
        return e->isVisible() && !editorLiberado(e) && conteudoImpossivel(e);
    });
}

// The list is renewed at each model reset. Its guarded pointers become null when an editor is
// deleted, so a new editor at the same address is not taken for a released one.
bool TDBGrid::editorLiberado(const QWidget* editor) const {
    return std::any_of(m_editoresLiberados.begin(), m_editoresLiberados.end(),
                       [editor](const QPointer<QWidget>& w) { return w == editor; });
}

void TDBGrid::commitData(QWidget* editor) {
    // An impossible date or a text of another kind is never taken; closing
    // the editor says why.
    if (editorLiberado(editor) || conteudoImpossivel(editor))
        return;
    QTableView::commitData(editor);
}

// Ends in one of three ways: a released editor is only moved on from, an acceptable or reverted
// one is closed by the base, and an impossible one stays open with its message queued.
void TDBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    if (editorLiberado(editor)) {
        // The rows were read again under the editor (its post reordered
        // them): Tab and Backtab still move on from the cell it was in.
        if (hint == QAbstractItemDelegate::EditNextItem || hint == QAbstractItemDelegate::EditPreviousItem) {
            // Counts from the current cell, which mostraRegistroAtual has already put back on the
            // record and in the column it had before the reset.
            const QModelIndex destino = moveCursor(
                hint == QAbstractItemDelegate::EditNextItem ? MoveNext : MovePrevious, Qt::NoModifier);
            if (destino.isValid()) {
                selectionModel()->setCurrentIndex(destino, QItemSelectionModel::ClearAndSelect);
                if (destino.flags() & Qt::ItemIsEditable)
                    edit(destino);
            }
        }
        return;
    }
    // Esc arrives as RevertModelCache and closes the cell whatever it holds; without this
    // exception an impossible text could never be given up.
    if (hint == QAbstractItemDelegate::RevertModelCache || !conteudoImpossivel(editor)) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // The cell stays open with what was typed, to be corrected or given up
    // with Esc. One gesture asks more than once (a click takes the focus,
    // then moves the current cell) and the message box takes the focus
    // too: the refusal is told once, after the gesture.
    if (m_dizendoRecusa || m_recusaPendente)
        return;
    m_recusaPendente = true;
    // Queued, so the editor and the row may both be gone when it runs. Hence the guarded pointer
    // and the persistent index.
    QMetaObject::invokeMethod(
        this,
        [this, edit = QPointer<QLineEdit>(qobject_cast<QLineEdit*>(editor)),
         celula = QPersistentModelIndex(indexAt(editor->geometry().center()))] {
            m_recusaPendente = false;
            // Tested again because the text may have been corrected, or the editor closed, since
            // the refusal was queued.
            if (!edit || !conteudoImpossivel(edit))
                return;
            // Held while the message is shown: the box takes the focus from the editor, which asks
            // to be closed again, and the flag keeps that from queueing a second message.
            m_dizendoRecusa = true;
            AppException(dataset::DatabaseError(
                QStringLiteral("'%1' não é um valor válido para o campo.").arg(edit->displayText()),
                dataset::DatabaseError::Kind::InvalidValue, campoDaColuna(celula.column())));
            m_dizendoRecusa = false;
            // The gesture may have moved the current cell elsewhere; it returns to the refused one
            // before the editor gets the focus back.
            if (celula.isValid() && currentIndex() != celula)
                selectionModel()->setCurrentIndex(celula, QItemSelectionModel::ClearAndSelect);
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
        },
        Qt::QueuedConnection);
}

void TDBGrid::aplicaColunas() {
    if (!m_dataSet || !m_dataSet->active())
        return;
    QHeaderView* cabecalho = horizontalHeader();
    if (!m_colunas.isEmpty()) {
        // Everything is hidden first, so that a field no column declares stays out of sight.
        for (int i = 0; i < m_dataSet->fieldCount(); ++i)
            setColumnHidden(i, true);
        int posicao = 0;
        for (const ColunaGrid& c : m_colunas) {
            const int coluna = colunaDoCampo(c.campo);
            if (coluna < 0)
                continue;
            setColumnHidden(coluna, c.oculta);
            // Moves by visual place. With fields A, B, C and declared columns C, A, the first step
            // gives C, A, B and the second leaves A at place 1. A declared column the dataset
            // lacks is skipped above and takes no place.
            cabecalho->moveSection(cabecalho->visualIndex(coluna), posicao++);
            if (c.largura > 0)
                setColumnWidth(coluna, c.largura);
        }
    }
    ajustaLarguras();
}

// A title is never cut: each column is at least as wide as the header asks
// for its title in the header's own font and style. A column of no declared
// width also fits its content, up to a limit.
void TDBGrid::ajustaLarguras() {
    if (!m_dataSet || !m_dataSet->active() || !model())
        return;
    constexpr int kConteudoMaximo = 320;
    QHeaderView* cabecalho = horizontalHeader();
    for (int i = 0; i < m_dataSet->fieldCount(); ++i) {
        if (isColumnHidden(i))
            continue;
        int largura = 0;
        const QString campo = campoDaColuna(i);
        for (const ColunaGrid& c : m_colunas)
            if (c.campo.compare(campo, Qt::CaseInsensitive) == 0)
                largura = c.largura;
        // No declared width: the content decides, but at most 320. The title is weighed afterwards
        // and may still take the column past that limit.
        if (largura == 0)
            largura = qMin(sizeHintForColumn(i), kConteudoMaximo);
        const QString titulo = model()->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        // The header's own hint holds the title with the style's margins;
        // the measure of the text stands in where the style asks less.
        const int paraTitulo = cabecalho->fontMetrics().horizontalAdvance(titulo) +
                               2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
        // Only ever wider: a column the user widened stays so.
        const int minimo = std::max({largura, paraTitulo, cabecalho->sectionSizeHint(i)});
        if (columnWidth(i) < minimo)
            setColumnWidth(i, minimo);
    }
}

int TDBGrid::larguraConteudo() const {
    // The scroll bar is counted by its size hint even while hidden, so a window sized by this
    // value still shows the columns whole when the bar appears.
    int largura = 2 * frameWidth() + verticalHeader()->width() + verticalScrollBar()->sizeHint().width();
    for (int i = 0; model() && i < model()->columnCount(); ++i)
        if (!isColumnHidden(i))
            largura += columnWidth(i);
    return largura;
}

void TDBGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        ajustaLarguras();
}

void TDBGrid::showEvent(QShowEvent* event) {
    QTableView::showEvent(event);
    // The form's font and style are settled only now.
    ajustaLarguras();
}

// Moves the view to the dataset's record, the opposite way to the currentRowChanged handler in
// setDataSource. The flag raised around the move keeps that handler from sending it back to the
// dataset. A record number outside the model's rows, as with no record, leaves the view as it is.
void TDBGrid::mostraRegistroAtual() {
    if (!m_dataSet || !m_modelo || !m_dataSet->active())
        return;
    const int linha = m_dataSet->recNo();
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    m_seguindo = true;
    // The column is the current one, else the one remembered before a reset, else the first
    // visible one in screen order, which the loop below looks for when the choice is hidden.
    int coluna = currentIndex().isValid() ? currentIndex().column() : m_colunaAntesDoReset;
    if (coluna < 0 || isColumnHidden(coluna))
        coluna = horizontalHeader()->logicalIndex(0);
    for (int v = 0; coluna >= 0 && isColumnHidden(coluna) && v < horizontalHeader()->count(); ++v)
        coluna = horizontalHeader()->logicalIndex(v);
    const QModelIndex alvo = m_modelo->index(linha, qMax(coluna, 0));
    selectionModel()->setCurrentIndex(alvo, m_edicao ? QItemSelectionModel::ClearAndSelect
                                                     : QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    m_seguindo = false;
    // The painting marks the dataset's current row as well as the selected cell, so the whole
    // viewport is redrawn, not just the cells whose selection changed.
    viewport()->update();
}

// The grid sorts nothing itself; it hands the field name to the dataset. The header gives a
// logical column, so moved columns still order by their own field. A second click on a title sends
// the same name again and does not reverse the order.
void TDBGrid::ordenaPor(int coluna) {
    const QString campo = campoDaColuna(coluna);
    if (campo.isEmpty() || !m_dataSet)
        return;
    try {
        m_dataSet->setIndexFieldNames(campo);
    } catch (const std::exception& e) {
        AppException(e);
    }
}

// --- NavegacaoTeclado

namespace {

// Walks the focus chain, which is a ring, until it meets a visible, enabled widget of the same
// window that takes Tab focus. Coming back to the start means there is no other, and the result is
// null.
QWidget* vizinho(QWidget* de, bool adiante) {
    QWidget* w = adiante ? de->nextInFocusChain() : de->previousInFocusChain();
    while (w && w != de) {
        if (w->window() == de->window() && w->isVisible() && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus))
            return w;
        w = adiante ? w->nextInFocusChain() : w->previousInFocusChain();
    }
    return nullptr;
}

} // namespace

// Covers the edits that exist at the time of the call; those created later need another call.
// Repeating it does no harm, as Qt keeps one installation of the same filter per object. A combo
// box's inner edit is left out, so Up and Down still go through its list.
void NavegacaoTeclado::instalaEm(QWidget* form) {
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (!qobject_cast<QAbstractItemView*>(edit->parentWidget()) &&
            !edit->parentWidget()->inherits("QComboBox"))
            edit->installEventFilter(this);
    }
}

bool NavegacaoTeclado::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!widget || !(enter || key == Qt::Key_Down || key == Qt::Key_Up))
        return false;
    // The Tab reasons matter: a line edit without a mask selects its whole text when it gets the
    // focus this way, as with the real Tab key.
    if (QWidget* destino = vizinho(widget, key != Qt::Key_Up))
        destino->setFocus(key == Qt::Key_Up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    // Enter is swallowed even when there is nowhere to go; Up and Down still reach the edit after
    // the focus has moved.
    return enter;
}

} // namespace zuvera::controls
