#pragma once

#include "fiscal/annex.h"

#include <memory>
#include <optional>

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

// The characters a text column holds (0 when the column is not one), looked
// up once per connection until it changes the structure.
int larguraColuna(dataset::Connection& connection, const QString& tabela, const QString& coluna);

// The refusal for a value longer than its text column, naming the column
// ("O código da entidade \"12\" não cabe na coluna ENTIDADE de ...");
// nothing when it fits.
std::optional<QString> naoCabeNaColuna(dataset::Connection& connection, const QString& tabela,
                                       const QString& coluna, const QString& valor, const QString& oQue);

} // namespace zuvera::fiscal
