#pragma once

#include "platform/report/row_source.h"

#include <QString>

namespace zuvera::report {

// The rows as semicolon-separated text: a header of all field names, then one
// line per row, every line ended by CR LF. Values are plain pt-BR text with
// ";" removed and line breaks turned into blanks, so a value can never split
// a record. No rows: empty text. Leaves the cursor after the last row.
QString DataSetParaCSV(RowSource& rows);

// Writes DataSetParaCSV in UTF-8 with byte-order mark to Caminho + Arquivo
// (joined as given), creating the folder Caminho when missing and replacing
// an older file; raises ReportError when the file cannot be written, leaving
// any older file as it was.
void SaveToCSV(const QString& Caminho, const QString& Arquivo, RowSource& rows);

} // namespace zuvera::report
