#pragma once

#include "platform/dataset/connection.h"
#include "platform/dataset/dataset.h"
#include "platform/report/row_source.h"

#include <QDate>
#include <QString>
#include <QStringList>

// What the statements asked for by period and entities share: the period's
// dates as the dialog hands them ("01.01.2024"), the entity filter and the
// client's name of the report heading.
namespace zuvera::resolucao {

// A date "dd.MM.yyyy"; raises the program's error "Especifique o Período!"
// for anything else, so that no other text reaches a statement.
QDate DataDoPeriodo(const QString& texto);

// "( (EMPRESA=1) OR (EMPRESA=3) )" for "1,3"; only whole entity numbers
// reach it, and an empty list is refused.
QString FiltroEmpresas(const QString& empresas);

// CADCLI.CLNT1, empty when the record has none.
QString NomeDoCliente(dataset::Connection& conexao);

// The visible rows of a dataset, with these fields, copied into a table the
// report and the workbook both read.
report::TableRowSource CopiaLinhas(dataset::DataSet& ds, const QStringList& campos);

} // namespace zuvera::resolucao
