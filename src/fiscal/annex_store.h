#pragma once

#include "fiscal/annex.h"

#include <memory>

namespace zuvera::dataset {
class Connection;
class Query;
} // namespace zuvera::dataset

namespace zuvera::fiscal {

// Opens a statement with its bound values and fetches all its rows.
std::unique_ptr<dataset::Query> abreConsulta(dataset::Connection& connection,
                                             const AnnexStatement& statement);

// Saves a period all or nothing: deletes its stored rows (when `apagaPeriodo`
// is not empty) and inserts the new rows inside one transaction; any failure
// rolls both back, so the old rows stay, and raises.
void salvaPeriodo(dataset::Connection& connection, const AnnexStatement& apagaPeriodo, const QString& tabela,
                  const AnnexRows& rows);

} // namespace zuvera::fiscal
