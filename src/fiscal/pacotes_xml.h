#pragma once

#include <QString>

namespace zuvera::dataset {
class Connection;
class DataSet;
} // namespace zuvera::dataset

// The stored packets of XMLFORFILES (one dataset per file name, kept as its
// data packet), read and written through a module's own connection: a
// computation reads the packets of the exercise it reads, the previous
// exercise's included, without the global data module.
namespace zuvera::fiscal {

// A packet of that name is stored.
bool existeXmlDb(dataset::Connection& conexao, const QString& nome);

// Loads the stored packet into `cds`; false, `cds` untouched, without one.
bool carregaXmlDb(dataset::Connection& conexao, dataset::DataSet& cds, const QString& nome);

// Stores `cds` under the name, replacing the stored packet, in the caller's
// transaction when one is open and else in one of its own.
void gravaXmlDb(dataset::Connection& conexao, dataset::DataSet& cds, const QString& nome);

// Removes the stored packet; false when the database refused.
bool apagaXmlDb(dataset::Connection& conexao, const QString& nome);

} // namespace zuvera::fiscal
