#include "fiscal/annex_store.h"

#include "platform/dataset/connection.h"
#include "platform/dataset/query.h"

namespace zuvera::fiscal {

namespace {

void bind(dataset::Query& query, const QVariantMap& params) {
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        query.params().add(it.key()).setValue(it.value());
}

} // namespace

std::unique_ptr<dataset::Query> abreConsulta(dataset::Connection& connection,
                                             const AnnexStatement& statement) {
    auto query = std::make_unique<dataset::Query>(connection);
    query->setSql(statement.sql);
    bind(*query, statement.params);
    query->open();
    return query;
}

void salvaPeriodo(dataset::Connection& connection, const AnnexStatement& apagaPeriodo, const QString& tabela,
                  const AnnexRows& rows) {
    dataset::TransactionGuard transaction(connection);
    dataset::Query query(connection);
    if (!apagaPeriodo.isEmpty()) {
        query.setSql(apagaPeriodo.sql);
        bind(query, apagaPeriodo.params);
        query.execSql();
    }
    query.setSql(rows.insertStatement(tabela));
    for (const AnnexRows::Row& row : rows.rows()) {
        bind(query, rows.insertParams(row));
        query.execSql();
    }
    transaction.commit();
}

} // namespace zuvera::fiscal
