#pragma once

#include "platform/workbook/xlsx_reader.h"

namespace zuvera::workbook {

// Reads a workbook of the older binary format (".xls", Excel 97-2003) into
// the same shape readXlsx gives, under the same limits: a file larger than
// ReadLimits::maxPartBytes or a sheet of more than maxRows rows is refused.
// The format keeps no formula text here: a formula's cell holds its stored
// result. Date and time cells come with ReadCell::date set and their text
// ("2024-01-31"). Raises WorkbookError when the file is no such workbook.
ReadWorkbook readXls(const QString& path, const ReadOptions& options = {});

// readXls for a name ending in ".xls", readXlsx for anything else.
ReadWorkbook readWorkbook(const QString& path, const ReadOptions& options = {});

} // namespace zuvera::workbook
