/*
 * Keeps a table of records in memory and lets a cursor walk, edit, sort and filter it while
 * logging what changed. The rows live in a RowStore that several cursors can share; a cursor's own
 * view is a list of pointers to the rows that pass its filter, in its index order. Version
 * counters in the store tell a cursor that its view is stale, and the next read rebuilds it. Edits
 * gather in a buffer and reach the store in post(), which also sets the row's status and keeps its
 * old values. Moves and searches post a pending edit first; close() and cancelUpdates() drop it.
 */
#include "platform/dataset/dataset.h"

#include "platform/dataset/database_error.h"
#include "platform/dataset/filter_expression.h"

#include <algorithm>

namespace zuvera::dataset {

// m_store is never null: it starts as an empty store, and close() puts a new empty one in place,
// so reads such as changeCount() need no check.
DataSet::DataSet(QObject* parent)
    : QObject(parent)
    , m_store(std::make_shared<RowStore>()) {}

// The store can outlive this cursor through a clone, so its count of editors has to be given back
// here.
DataSet::~DataSet() {
    leaveEdit();
}

// The record being edited is no longer held for this dataset.
void DataSet::leaveEdit() {
    // edit() adds one to editors and this takes it back once: the null m_editRow makes a second
    // call do nothing. Callers must come here before they change m_state or m_store, or the count
    // would stay too high.
    if (m_state != DataSetState::Edit || !m_editRow)
        return;
    m_editRow = nullptr;
    // Retired rows are let go only when no cursor on the store is editing, because post() still
    // reads its m_editRow to see whether it was removed.
    if (--m_store->editors == 0)
        m_store->retired.clear();
}

// Spaces around the name and its case are ignored, so " codigo " finds CODIGO; null when there is
// no such field.
Field* DataSet::findField(QStringView name) const {
    const QStringView wanted = name.trimmed();
    for (const auto& f : m_fields) {
        if (QStringView(f->name()).compare(wanted, Qt::CaseInsensitive) == 0)
            return f.get();
    }
    return nullptr;
}

Field& DataSet::fieldByName(QStringView name) const {
    Field* f = findField(name);
    if (!f)
        throw DatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(name.toString()),
                            DatabaseError::Kind::UnknownField, name.toString());
    return *f;
}

QList<FieldDef> DataSet::fieldDefs() const {
    QList<FieldDef> defs;
    for (const auto& f : m_fields)
        defs.append(f->def());
    return defs;
}

void DataSet::createDataSet(const QList<FieldDef>& defs) {
    openContent(defs, {});
}

// beforeOpen runs with the dataset closed. setContent() ends on the first record, so afterScroll
// has already run once when afterOpen is called.
void DataSet::openContent(QList<FieldDef> defs, std::vector<std::unique_ptr<Row>> rows) {
    if (active())
        close();
    doBeforeOpen();
    setContent(std::move(defs), std::move(rows));
    doAfterOpen();
}

// Swaps in a new store without the open hooks. Clones made earlier keep the old store and its
// rows.
void DataSet::setContent(QList<FieldDef> defs, std::vector<std::unique_ptr<Row>> rows) {
    leaveEdit();
    auto store = std::make_shared<RowStore>();
    store->defs = std::move(defs);
    store->rows = std::move(rows);
    for (const auto& row : store->rows) {
        // Rows can arrive already marked as changed; they are numbered in row order, and later
        // edits continue from there.
        if (row->status != RowStatus::Unmodified)
            row->changeSeq = store->nextChangeSeq++;
    }
    m_store = std::move(store);
    m_state = DataSetState::Browse;
    m_buffer.clear();
    // The fields must exist before the index names are looked up, since fieldList() searches
    // m_fields.
    buildFields();
    setIndexFieldNames(m_indexNames); // field lists are looked up again
    if (!m_filterText.isEmpty())
        m_filterExpr = FilterExpression::parse(m_filterText, m_store->defs);
    // Looking up the index may have built a view before the filter was parsed for the new fields.
    // Dropping it makes first() build it again with both in place.
    m_current = nullptr;
    m_viewRows = ~0ull;
    doFieldsCreated();
    first();
    notifyReset();
}

// close() gives this cursor a fresh store, so the caller's pointer keeps the rows alive. An
// unposted edit is dropped.
std::shared_ptr<RowStore> DataSet::takeStore() {
    auto store = m_store;
    close();
    return store;
}

void DataSet::buildFields() {
    m_fields.clear();
    for (int i = 0; i < m_store->defs.size(); ++i)
        m_fields.push_back(std::make_unique<Field>(*this, i, m_store->defs.at(i)));
}

// Does nothing on an open dataset; a closed one has no source of rows here and needs openContent()
// or setContent().
void DataSet::open() {
    if (active())
        return;
    throw DatabaseError(QStringLiteral("Falta o provedor de dados ou o pacote de dados."));
}

void DataSet::close() {
    if (!active())
        return;
    leaveEdit();
    m_state = DataSetState::Inactive;
    m_store = std::make_shared<RowStore>();
    // The field list outlives the rows: fields can still be found, and an index or a filter set,
    // while the dataset is closed.
    m_store->defs = fieldDefs();
    m_buffer.clear();
    m_view.clear();
    m_current = nullptr;
    m_pos = -1;
    m_eof = m_bof = true;
    notifyReset();
    emit stateChanged();
}

void DataSet::checkActive() const {
    if (!active())
        throw DatabaseError(QStringLiteral("Operação não permitida em um conjunto de dados fechado."),
                            DatabaseError::Kind::ClosedDataset);
}

// Leaves the dataset in Browse by posting a pending edit or insert. If post() refuses the record
// it raises, and the caller's move or search does not happen.
void DataSet::checkBrowse() {
    checkActive();
    if (m_state != DataSetState::Browse)
        post();
}

// ---- view and cursor ------------------------------------------------------

void DataSet::ensureView() const {
    if (!active())
        return;
    // Without an index or a filter a changed value can neither move nor hide a row, so only added
    // or removed rows make the view stale.
    const bool valuesMatter = !m_index.empty() || filtering();
    if (m_viewRows != m_store->rowsVersion || (valuesMatter && m_viewValues != m_store->valuesVersion))
        rebuildView();
}

void DataSet::rebuildView() const {
    m_view.clear();
    m_view.reserve(m_store->rows.size());
    const bool useFilter = filtering();
    for (const auto& row : m_store->rows) {
        // Deleted rows stay in the store for the change log and are hidden only here.
        if (row->status == RowStatus::Deleted)
            continue;
        if (useFilter && m_filterExpr && !m_filterExpr->matches(row->values))
            continue;
        if (useFilter && m_filterRecord && !m_filterRecord(row->values))
            continue;
        m_view.push_back(row.get());
    }
    if (!m_index.empty()) {
        // A stable sort keeps records with equal keys in store order.
        std::stable_sort(m_view.begin(), m_view.end(), [this](const Row* a, const Row* b) {
            for (int f : m_index) {
                const int c = a->values.compareAt(f, b->values);
                if (c != 0)
                    return c < 0;
            }
            return false;
        });
    }
    m_viewRows = m_store->rowsVersion;
    m_viewValues = m_store->valuesVersion;
    // The cursor follows its record, not its position. If the record has left the view, the
    // position is kept within range: at position 4 with 3 rows left, clamp gives 2 and the last
    // row becomes current.
    const auto it = m_current ? std::find(m_view.begin(), m_view.end(), m_current) : m_view.end();
    if (it != m_view.end()) {
        m_pos = static_cast<int>(it - m_view.begin());
    } else {
        m_pos = m_view.empty() ? -1 : std::clamp(m_pos, 0, static_cast<int>(m_view.size()) - 1);
        m_current = m_pos >= 0 ? m_view[static_cast<size_t>(m_pos)] : nullptr;
    }
}

Row* DataSet::currentRow() const {
    ensureView();
    return m_current;
}

int DataSet::recordCount() const {
    ensureView();
    return static_cast<int>(m_view.size());
}

int DataSet::recNo() const {
    ensureView();
    return m_pos;
}

// Out-of-range positions are clamped, and an empty view gives -1 and no current row. The begin and
// end flags are left to the callers, which set them afterwards.
void DataSet::setPosition(int position) {
    ensureView();
    if (m_view.empty()) {
        m_pos = -1;
        m_current = nullptr;
    } else {
        m_pos = std::clamp(position, 0, static_cast<int>(m_view.size()) - 1);
        m_current = m_view[static_cast<size_t>(m_pos)];
    }
    if (!controlsDisabled())
        emit currentChanged();
    doAfterScroll();
}

void DataSet::setRecNo(int position) {
    checkBrowse();
    setPosition(position);
    m_bof = m_eof = m_view.empty();
}

void DataSet::first() {
    checkBrowse();
    setPosition(0);
    m_bof = true;
    // On an empty view both flags are true, so a loop that runs until the end never starts.
    m_eof = m_view.empty();
}

void DataSet::last() {
    checkBrowse();
    setPosition(recordCount() - 1);
    m_eof = true;
    m_bof = m_view.empty();
}

void DataSet::next() {
    checkBrowse();
    ensureView();
    if (m_pos + 1 < static_cast<int>(m_view.size())) {
        setPosition(m_pos + 1);
        m_bof = m_eof = false;
    } else {
        // Going past the end only raises the flag; the last record stays current. With 3 records,
        // next() at position 2 stays at 2 and sends no signal.
        m_eof = true;
    }
}

void DataSet::prior() {
    checkBrowse();
    if (m_pos > 0) {
        setPosition(m_pos - 1);
        m_bof = m_eof = false;
    } else {
        m_bof = true;
    }
}

QVariant DataSet::currentValue(int fieldIndex) const {
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return m_buffer.value(fieldIndex);
    const Row* row = active() ? currentRow() : nullptr;
    return row ? row->values.value(fieldIndex) : QVariant();
}

// The row being edited shows its unposted values. A record being inserted has no position yet, so
// here it stays unseen until posted. A position outside the view gives a null value.
QVariant DataSet::valueAt(int position, int fieldIndex) const {
    ensureView();
    if (position == m_pos && (m_state == DataSetState::Edit))
        return m_buffer.value(fieldIndex);
    if (position < 0 || position >= static_cast<int>(m_view.size()))
        return {};
    return m_view[static_cast<size_t>(position)]->values.value(fieldIndex);
}

// The value is kept as given, without conversion or check, so it must already be in the field's
// stored form.
void DataSet::setCurrentValue(int fieldIndex, const QVariant& stored) {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DatabaseError(QStringLiteral("O conjunto de dados não está em modo de edição ou inserção."),
                            DatabaseError::Kind::NotEditing);
    m_buffer[fieldIndex] = stored;
    if (!controlsDisabled())
        emit bufferChanged(fieldIndex);
}

// ---- editing --------------------------------------------------------------

void DataSet::append() {
    startInsert(true);
}

void DataSet::insert() {
    startInsert(false);
}

void DataSet::startInsert(bool atEnd) {
    checkBrowse();
    m_insertAtEnd = atEnd;
    // Only the neighbour's address is kept. If that row is gone from the store by the time of
    // post(), the new one goes to the end.
    m_insertBefore = atEnd ? nullptr : currentRow();
    m_buffer = QList<QVariant>(fieldCount());
    m_state = DataSetState::Insert;
    if (!controlsDisabled())
        emit stateChanged();
    // Called once the state is Insert, so that onNewRecord can already set default values in the
    // buffer.
    doOnNewRecord();
}

// A call during an edit or insert returns at once and keeps the buffer. With no current record it
// starts an insert instead.
void DataSet::edit() {
    checkActive();
    if (m_state != DataSetState::Browse)
        return;
    Row* row = currentRow();
    if (!row) {
        insert();
        return;
    }
    m_buffer = row->values.toList();
    m_editRow = row;
    ++m_store->editors;
    m_state = DataSetState::Edit;
    if (!controlsDisabled())
        emit stateChanged();
}

// When a check raises, state and buffer stay as they were, so the record can be corrected and
// posted again, or cancelled.
void DataSet::post() {
    checkActive();
    if (m_state == DataSetState::Browse)
        return;
    // Listeners and beforePost come before the checks, so values they put in the buffer are
    // checked and stored too.
    emit updateRecord();
    doBeforePost();
    for (const auto& f : m_fields) {
        if (f->required() && !m_buffer.at(f->index()).isValid())
            throw DatabaseError(QStringLiteral("Campo '%1' deve ter um valor.").arg(f->name()),
                                DatabaseError::Kind::RequiredField, f->name());
    }
    int changedPosition = -1;
    if (m_state == DataSetState::Edit) {
        Row* row = m_editRow;
        // Deleted or emptied through another cursor on the same records.
        if (row->removed || row->status == RowStatus::Deleted)
            throw DatabaseError(QStringLiteral("Registro excluído."), DatabaseError::Kind::RecordChanged);
        RowValues edited(m_buffer);
        // Posting without a real change leaves the status alone and adds nothing to the change
        // log.
        if (row->values != edited) {
            // Only the first change saves the old values: "Ana" edited to "Bia" and then to "Eva"
            // still has "Ana" as its original. An inserted row stays Inserted, with no original.
            if (row->status == RowStatus::Unmodified) {
                row->original = std::move(row->values);
                row->status = RowStatus::Modified;
                row->changeSeq = m_store->nextChangeSeq++;
            }
            row->values = std::move(edited);
            ++m_store->valuesVersion;
            changedPosition = m_pos;
        }
    } else {
        auto row = std::make_unique<Row>();
        row->values = RowValues(m_buffer);
        row->status = RowStatus::Inserted;
        row->changeSeq = m_store->nextChangeSeq++;
        auto& rows = m_store->rows;
        // Has to be read before rowsVersion goes up. Had another cursor added or removed rows
        // meanwhile, the shortcut below would mark a view without those changes as up to date.
        const bool viewWasCurrent = m_viewRows == m_store->rowsVersion;
        auto where = rows.end();
        if (!m_insertAtEnd && m_insertBefore) {
            where = std::find_if(rows.begin(), rows.end(),
                                 [this](const auto& r) { return r.get() == m_insertBefore; });
        }
        // Tested before the insertion, which invalidates the iterator. The row's own address does
        // not change when the vector grows, so m_current can be taken before the move.
        const bool atEnd = where == rows.end();
        m_current = row.get();
        rows.insert(where, std::move(row));
        ++m_store->rowsVersion;
        ++m_store->valuesVersion;
        // Appending without index or filter keeps the view: no rebuild per row.
        if (atEnd && viewWasCurrent && m_index.empty() && !filtering()) {
            m_view.push_back(m_current);
            m_pos = static_cast<int>(m_view.size()) - 1;
            m_viewRows = m_store->rowsVersion;
            m_viewValues = m_store->valuesVersion;
        }
    }
    if (m_state == DataSetState::Edit) {
        // leaveEdit() clears m_editRow and acts only in the Edit state, so the row is taken before
        // it and the state changes after it.
        m_current = m_editRow;
        leaveEdit();
    }
    m_buffer.clear();
    m_state = DataSetState::Browse;
    ensureView();
    m_eof = m_bof = false;
    if (!controlsDisabled()) {
        emit stateChanged();
        // With no index and no filter an edit cannot move a row, so views need to refresh just
        // that one instead of everything.
        if (changedPosition >= 0 && m_index.empty() && !m_filtered)
            emit recordChanged(changedPosition);
        else
            emit reset();
        emit currentChanged();
    } else {
        m_pendingReset = true;
    }
    doAfterPost();
}

void DataSet::cancel() {
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    leaveEdit();
    m_buffer.clear();
    m_state = DataSetState::Browse;
    if (!controlsDisabled()) {
        emit stateChanged();
        emit currentChanged();
    }
}

// During an insert this only drops the new record and deletes no stored one. During an edit the
// changes are dropped and the record is then deleted.
void DataSet::deleteRecord() {
    checkActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    cancel();
    Row* row = currentRow();
    if (!row)
        throw DatabaseError(
            QStringLiteral("Não é possível executar esta operação em um conjunto de dados vazio."),
            DatabaseError::Kind::EmptyDataset);
    // The next visible record becomes current.
    const auto pos = static_cast<size_t>(m_pos);
    // Chosen before the removal, while the view's pointers are still good. Of rows A, B, C,
    // deleting B selects C, deleting C selects B, and deleting the only row leaves none.
    m_current = pos + 1 < m_view.size() ? m_view[pos + 1] : (pos > 0 ? m_view[pos - 1] : nullptr);
    // A row that was inserted and never merged leaves no trace in the log; any other is kept,
    // marked Deleted.
    if (row->status == RowStatus::Inserted) {
        m_store->removeIf([row](const Row& r) { return &r == row; });
    } else {
        // A modified row already holds its first values in original and keeps its place in the
        // change order.
        if (row->status == RowStatus::Unmodified) {
            row->original = row->values;
            row->changeSeq = m_store->nextChangeSeq++;
        }
        row->status = RowStatus::Deleted;
    }
    ++m_store->rowsVersion;
    ensureView();
    m_eof = m_view.empty();
    notifyReset();
    doAfterScroll();
}

void DataSet::emptyDataSet() {
    checkActive();
    cancel();
    // The rows are taken out, not marked Deleted, so the change log does not record them as
    // deletions.
    m_store->removeIf([](const Row&) { return true; });
    m_current = nullptr;
    first();
    notifyReset();
}

// To be called after the store's rows were changed directly. Pass true when rows were added,
// removed or hidden; with false an unsorted, unfiltered view is not rebuilt.
void DataSet::storeChanged(bool rowsChanged) {
    if (rowsChanged)
        ++m_store->rowsVersion;
    ++m_store->valuesVersion;
    if (active())
        ensureView();
    notifyReset();
}

// ---- change log -----------------------------------------------------------

int DataSet::changeCount() const {
    // Counts changed rows, not edits: a row edited three times counts once, and a deleted one
    // counts as well.
    return static_cast<int>(std::count_if(m_store->rows.begin(), m_store->rows.end(),
                                          [](const auto& r) { return r->status != RowStatus::Unmodified; }));
}

void DataSet::mergeChangeLog() {
    checkBrowse();
    // Must come before the loop, which would otherwise turn deleted rows back into visible ones.
    m_store->removeIf([](const Row& r) { return r.status == RowStatus::Deleted; });
    for (const auto& r : m_store->rows) {
        r->status = RowStatus::Unmodified;
        r->original.clear();
        r->changeSeq = 0;
    }
    storeChanged(true);
}

void DataSet::cancelUpdates() {
    checkActive();
    cancel();
    // Inserted rows go first, as they have no original to return to. Modified and deleted rows
    // then get theirs back, and deleted ones reappear in their old place, having never left the
    // store.
    m_store->removeIf([](const Row& r) { return r.status == RowStatus::Inserted; });
    for (const auto& r : m_store->rows) {
        if (r->status != RowStatus::Unmodified) {
            r->values = r->original;
            r->original.clear();
            r->status = RowStatus::Unmodified;
            r->changeSeq = 0;
        }
    }
    storeChanged(true);
}

// ---- order, search, filter ------------------------------------------------

std::vector<int> DataSet::fieldList(const QString& names) const {
    // Empty parts are skipped, so "CODIGO;;NOME" gives two fields; an unknown name raises.
    std::vector<int> list;
    for (const QString& name : names.split(u';', Qt::SkipEmptyParts)) {
        if (name.trimmed().isEmpty())
            continue;
        list.push_back(fieldByName(name).index());
    }
    return list;
}

void DataSet::setIndexFieldNames(const QString& names) {
    m_indexNames = names;
    // With no fields yet the names are only remembered, and setContent() looks them up.
    m_index = active() || !m_fields.empty() ? fieldList(names) : std::vector<int>{};
    m_viewRows = ~0ull;
    if (active()) {
        ensureView();
        notifyReset();
    }
}

// Goes through the view from its first row, whatever the current one, and hidden rows are not
// found. On failure the cursor stays where it is.
bool DataSet::locate(const QString& fieldNames, const QVariantList& values, bool caseInsensitive) {
    checkBrowse();
    const std::vector<int> fields = fieldList(fieldNames);
    if (fields.size() != static_cast<size_t>(values.size()))
        throw DatabaseError(
            QStringLiteral("Número de valores diferente do número de campos em '%1'.").arg(fieldNames));
    QList<QVariant> keys;
    try {
        for (size_t i = 0; i < fields.size(); ++i) {
            const FieldDef& def = m_store->defs.at(fields[i]);
            // Keys are converted as the field's own values are, so that both sides of the
            // comparison have the same form.
            keys.append(value::toStored(values.at(static_cast<int>(i)), def.type, def.scale, def.name));
        }
    } catch (const DatabaseError&) {
        return false; // a key that the field cannot hold matches nothing
    }
    ensureView();
    for (size_t pos = 0; pos < m_view.size(); ++pos) {
        const Row* row = m_view[pos];
        bool match = true;
        for (size_t i = 0; i < fields.size() && match; ++i) {
            const FieldDef& def = m_store->defs.at(fields[i]);
            const QVariant a = row->values.at(fields[i]);
            const QVariant& b = keys.at(static_cast<int>(i));
            if (caseInsensitive && a.isValid() && b.isValid() &&
                (def.type == FieldType::String || def.type == FieldType::Memo))
                match = QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive) == 0;
            else
                match = value::compare(a, b, def.type) == 0;
        }
        if (match) {
            setPosition(static_cast<int>(pos));
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

// Fewer values than index fields search on the leading ones: with index "ANO;MES" a single value
// is compared with ANO alone.
bool DataSet::findKey(const QVariantList& values) {
    QStringList names;
    for (int i = 0; i < values.size() && i < static_cast<int>(m_index.size()); ++i)
        names.append(m_store->defs.at(m_index[static_cast<size_t>(i)]).name);
    if (names.size() != values.size())
        throw DatabaseError(QStringLiteral("Mais valores de chave que campos no índice."));
    return locate(names.join(u';'), values);
}

void DataSet::setFilter(const QString& expression) {
    // The text is parsed before anything is assigned, so an expression that raises leaves the
    // previous filter whole. The text is kept because setContent() parses it again for new fields.
    m_filterExpr = expression.trimmed().isEmpty()
                       ? nullptr
                       : FilterExpression::parse(expression, active() ? m_store->defs : fieldDefs());
    m_filterText = expression;
    m_viewRows = ~0ull;
    if (active()) {
        ensureView();
        if (m_filtered)
            first();
        notifyReset();
    }
}

// The function runs inside rebuildView(), before the view is marked current, so it must decide
// from the values passed to it; reading this dataset there would start the rebuild again.
void DataSet::setFilterRecord(FilterRecord accept) {
    m_filterRecord = std::move(accept);
    m_viewRows = ~0ull;
    if (active()) {
        ensureView();
        if (m_filtered)
            first();
        notifyReset();
    }
}

void DataSet::setFiltered(bool on) {
    if (m_filtered == on)
        return;
    m_filtered = on;
    m_viewRows = ~0ull;
    if (active()) {
        first();
        notifyReset();
    }
}

// The clone sees the same rows and change log, and posts by either reach both. Index, filter,
// position, edit buffer and handlers are its own and are not copied.
std::unique_ptr<DataSet> DataSet::cloneCursor() const {
    auto clone = std::make_unique<DataSet>();
    clone->m_store = m_store;
    clone->buildFields();
    clone->m_state = active() ? DataSetState::Browse : DataSetState::Inactive;
    if (active())
        clone->first();
    return clone;
}

// ---- notifications and steps ----------------------------------------------

void DataSet::notifyReset() {
    if (controlsDisabled()) {
        m_pendingReset = true;
        return;
    }
    emit reset();
    emit currentChanged();
}

void DataSet::enableControls() {
    // Calls nest: after two disables only the second enable sends the signals, one full refresh
    // for all that was held back. An extra call does nothing.
    if (m_disableCount == 0 || --m_disableCount > 0)
        return;
    m_pendingReset = false;
    emit reset();
    emit stateChanged();
    emit currentChanged();
}

void DataSet::doBeforeOpen() {
    if (beforeOpen)
        beforeOpen(*this);
}

void DataSet::doAfterOpen() {
    if (afterOpen)
        afterOpen(*this);
}

// A step for derived classes: setContent() calls it when the fields, index and filter are ready
// but no record has been selected.
void DataSet::doFieldsCreated() {}

void DataSet::doOnNewRecord() {
    if (onNewRecord)
        onNewRecord(*this);
}

void DataSet::doBeforePost() {
    if (beforePost)
        beforePost(*this);
}

void DataSet::doAfterPost() {
    if (afterPost)
        afterPost(*this);
}

void DataSet::doAfterScroll() {
    // Held back outside Browse, so the handler does not run in the middle of an edit or insert.
    if (afterScroll && m_state == DataSetState::Browse)
        afterScroll(*this);
}

} // namespace zuvera::dataset
