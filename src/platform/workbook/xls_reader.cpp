/*
 * Reads a binary .xls workbook through FreeXL into a ReadWorkbook. readXls checks the file size
 * first, opens the file in a Handle that closes it on return or on a throw, then walks the sheets,
 * turning stored values into ReadCells with cellOf and keying them by their A1 reference. Only
 * sheet names and cells are filled in; number formats and bold styles are not set. readWorkbook
 * picks this reader or readXlsx by the file name.
 */
#include "platform/workbook/xls_reader.h"

#include "platform/workbook/workbook.h"

#include <freexl.h>
#include <QFile>
#include <QFileInfo>

namespace zuvera::workbook {

namespace {

class Handle {
public:
    // Keeps the status instead of throwing: a constructor that throws would skip the destructor,
    // and whatever a failed open took would stay allocated. Test ok before using the handle.
    explicit Handle(const QString& path) {
        m_status = freexl_open(QFile::encodeName(path).constData(), &m_handle);
    }
    ~Handle() {
        if (m_handle)
            freexl_close(m_handle); // also after a failed open, to free what it took
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    bool ok() const { return m_status == FREEXL_OK; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
    int m_status = FREEXL_OK;
};

// Gives the same letters as cellReference. Column 26 starts with c = 27, which gives A; then c = 1
// gives A again, so row 0 is AA1.
QString reference(unsigned row, unsigned short column) {
    QString letters;
    for (int c = int(column) + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

ReadCell cellOf(const FreeXL_CellValue& value) {
    ReadCell cell;
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.type = ReadCell::Type::Number;
        cell.number = value.value.int_value;
        cell.text = QString::number(value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        cell.type = ReadCell::Type::Number;
        cell.number = value.value.double_value;
        // 17 significant digits are enough to read the same double back from the text.
        cell.text = QString::number(value.value.double_value, 'g', 17);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        cell.type = ReadCell::Type::Text;
        cell.text = QString::fromUtf8(value.value.text_value);
        break;
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        cell.type = ReadCell::Type::Text;
        cell.text = QString::fromUtf8(value.value.text_value);
        cell.date = true;
        break;
    default:
        break;
    }
    return cell;
}

} // namespace

ReadWorkbook readXls(const QString& path, const ReadOptions& options) {
    // The library holds the whole file and its cells: its size bounds the memory.
    if (QFileInfo(path).size() > options.limits.maxPartBytes)
        throw WorkbookError(QStringLiteral("A planilha %1 foi recusada: passa de %2 MB.")
                                .arg(path)
                                .arg(options.limits.maxPartBytes / (1024 * 1024)));
    Handle handle(path);
    unsigned int sheetCount = 0;
    if (!handle.ok() || freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK)
        throw WorkbookError(QStringLiteral("%1 não é uma planilha XLS.").arg(path));

    ReadWorkbook result;
    for (unsigned short index = 0; index < sheetCount; ++index) {
        const char* utf8Name = nullptr;
        if (freexl_get_worksheet_name(handle.get(), index, &utf8Name) != FREEXL_OK)
            throw WorkbookError(QStringLiteral("%1 não é uma planilha XLS.").arg(path));
        ReadSheet sheet;
        sheet.name = QString::fromUtf8(utf8Name);
        // A sheet not asked for is listed by name alone, so the order and the list of names stay
        // complete.
        if (!options.sheet.isEmpty() && sheet.name != options.sheet) {
            result.sheets.append(sheet);
            continue;
        }
        unsigned int rows = 0;
        unsigned short columns = 0;
        // The sheet must be made active first: the dimensions and cell values that follow are read
        // from the active one.
        if (freexl_select_active_worksheet(handle.get(), index) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle.get(), &rows, &columns) != FREEXL_OK)
            throw WorkbookError(QStringLiteral("Não foi possível ler a aba %2 de %1.").arg(path, sheet.name));
        if (rows > unsigned(options.limits.maxRows))
            throw WorkbookError(QStringLiteral("A planilha %1 foi recusada: a aba tem mais de %2 linhas.")
                                    .arg(path)
                                    .arg(options.limits.maxRows));
        for (unsigned row = 0; row < rows; ++row) {
            for (unsigned short column = 0; column < columns; ++column) {
                if (!options.columns.isEmpty() && !options.columns.contains(int(column)))
                    continue;
                FreeXL_CellValue value;
                // A cell that fails to read is left out and the rest of the sheet still loads;
                // empty ones are left out below as well.
                if (freexl_get_cell_value(handle.get(), row, column, &value) != FREEXL_OK)
                    continue;
                const ReadCell cell = cellOf(value);
                if (cell.type != ReadCell::Type::Empty)
                    sheet.cells.insert(reference(row, column), cell);
            }
        }
        result.sheets.append(sheet);
    }
    return result;
}

ReadWorkbook readWorkbook(const QString& path, const ReadOptions& options) {
    // Case is ignored, so .XLS counts too, while .xlsx does not end in .xls and goes on to
    // readXlsx.
    if (path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive))
        return readXls(path, options);
    return readXlsx(path, options);
}

} // namespace zuvera::workbook
