/*
 * Fills an in-memory dataset from its provider's query and sends the changes back through that
 * provider. Opening collects the query's parameter names, lets the before-open step set them,
 * copies them into the query, runs it and takes over its rows.
 */
#include "platform/dataset/client_dataset.h"

#include "platform/dataset/query.h"

namespace zuvera::dataset {

void ClientDataSet::open() {
    if (active())
        return;
    if (!m_provider) {
        DataSet::open(); // raises: no provider and no packet
        return;
    }
    Query& query = m_provider->query();
    if (!m_commandText.isEmpty())
        query.setSql(m_commandText);
    query.close();
    for (const Param& p : query.params().list())
        m_params.add(p.name());
    doBeforeOpen();
    for (const Param& p : m_params.list()) {
        if (Param* target = query.params().find(p.name()))
            *target = p;
    }
    query.open();
    auto store = query.takeStore();
    setContent(store->defs, std::move(store->rows));
    doAfterOpen();
}

int ClientDataSet::applyUpdates(int maxErrors) {
    if (!m_provider)
        throw DatabaseError(QStringLiteral("Falta o provedor de dados."));
    // A row still being edited is posted first, so its values are among the changes the provider
    // applies.
    if (state() == DataSetState::Edit || state() == DataSetState::Insert)
        post();
    std::vector<RefusedRow> refused;
    const int errors = m_provider->applyUpdates(*this, maxErrors, refused);
    if (onReconcileError) {
        for (const RefusedRow& row : refused)
            onReconcileError(row);
    }
    return errors;
}

} // namespace zuvera::dataset
