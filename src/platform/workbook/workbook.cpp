/*
 * Collects cells in memory and turns them into an .xlsx file in one go. The Sheet writers funnel
 * into put, which checks the position and files the cell under its row and column; merges, widths
 * and the freeze position wait beside them. Nothing touches the disk until save creates a
 * libxlsxwriter workbook under a temporary name, sends each sheet through writeSheet with one
 * shared FormatCache, closes the workbook, and hands the finished bytes to the save routine for
 * the target path.
 */
#include "platform/workbook/workbook.h"

#include "platform/os/whole_file.h"
#include "platform/workbook/xlsxwriter_library.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace zuvera::workbook {

// Column letters are base 26 without a zero digit, hence the c - 1 before both the remainder and
// the division. For col 27, c is 28: remainder 1 gives B, then c becomes 1 and gives A, so row 0
// reads AB1.
QString cellReference(int row, int col) {
    QString letters;
    for (int c = col + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

// A later write to the same position replaces the earlier cell, value and format together. Only
// negative positions are refused here; the library's own upper limits come up in save, through
// check.
void Sheet::put(int row, int col, CellValue value, const CellFormat& format) {
    if (row < 0 || col < 0)
        throw WorkbookError(
            QStringLiteral("Célula inválida (%1, %2) na planilha %3").arg(row).arg(col).arg(m_name));
    m_cells.insert({row, col}, Cell{std::move(value), format});
}

void Sheet::writeText(int row, int col, const QString& text, const CellFormat& format) {
    put(row, col, text, format);
}

void Sheet::writeNumber(int row, int col, double value, const CellFormat& format) {
    put(row, col, value, format);
}

void Sheet::writeFormula(int row, int col, const Formula& formula, const CellFormat& format) {
    put(row, col, formula, format);
}

void Sheet::writeDate(int row, int col, const QDate& date, const CellFormat& format) {
    // Excel stores a date as a plain serial number, so without a date format the reader would see
    // that number.
    CellFormat f = format;
    if (f.numberFormat.isEmpty())
        f.numberFormat = QStringLiteral("dd/mm/yyyy");
    put(row, col, date, f);
}

void Sheet::writeDateTime(int row, int col, const QDateTime& dateTime, const CellFormat& format) {
    CellFormat f = format;
    if (f.numberFormat.isEmpty())
        f.numberFormat = QStringLiteral("dd/mm/yyyy hh:mm:ss");
    put(row, col, dateTime, f);
}

// First and last are both inclusive. The merge is kept apart from m_cells, so its text has no part
// in the computed column widths.
void Sheet::mergeRange(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text,
                       const CellFormat& format) {
    if (firstRow < 0 || firstCol < 0 || lastRow < firstRow || lastCol < firstCol)
        throw WorkbookError(QStringLiteral("Intervalo inválido na planilha %1").arg(m_name));
    m_merges.append(Merge{firstRow, firstCol, lastRow, lastCol, text, format});
}

void Sheet::setColumnWidth(int col, double width) {
    m_widths.insert(col, width);
}

void Sheet::freezePanes(int row, int col) {
    m_frozen = {row, col};
}

namespace {

int longestLine(const QString& text) {
    int longest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        longest = std::max(longest, int(line.size()));
    return longest;
}

// Characters a cell shows, near enough to size its column.
int shownLength(const Sheet::Cell& cell) {
    if (const auto* text = std::get_if<QString>(&cell.value))
        return longestLine(*text);
    // Two decimals are assumed whatever the number format, and a third is added, rounded down:
    // 1234567.5 becomes 1234567.50, 10 characters, and 10 + 10 / 3 is 13.
    if (const auto* number = std::get_if<double>(&cell.value)) {
        const int digits = int(QString::number(*number, 'f', 2).size());
        return digits + digits / 3; // thousands separators
    }
    if (const auto* formula = std::get_if<Formula>(&cell.value)) {
        const int digits = int(QString::number(formula->result, 'f', 2).size());
        return digits + digits / 3;
    }
    if (std::holds_alternative<QDate>(cell.value))
        return 10;
    // What remains is QDateTime: dd/mm/yyyy hh:mm:ss takes 19 characters, the date alone 10.
    return 19;
}

} // namespace

// Keeps the widest need per column over the unwrapped cells. Ten characters in bold at 22 points
// give (10 * 1.2 + 2) * 2 = 28; results are held between 8.43 and 100. A column with only wrapped
// cells gets no computed entry.
QMap<int, double> Sheet::computedColumnWidths() const {
    constexpr double defaultWidth = 8.43;
    constexpr double widest = 100;
    QMap<int, double> widths;
    for (auto it = m_cells.cbegin(); it != m_cells.cend(); ++it) {
        if (it.value().format.wrap)
            continue; // wrapped text grows in height, not in width
        double width = shownLength(it.value()) * (it.value().format.bold ? 1.2 : 1.1) + 2;
        if (it.value().format.fontSize > 11)
            width *= it.value().format.fontSize / 11;
        width = std::clamp(width, defaultWidth, widest);
        const int col = it.key().second;
        widths[col] = std::max(widths.value(col, defaultWidth), width);
    }
    // Explicit widths go last so that they replace the computed ones, and they are not clamped.
    for (auto it = m_widths.cbegin(); it != m_widths.cend(); ++it)
        widths[it.key()] = it.value();
    return widths;
}

Workbook::Workbook() = default;
Workbook::~Workbook() = default;

// Each sheet sits behind a shared_ptr, so the returned reference stays good when later calls grow
// the list; it ends with the workbook. The name is not checked until save.
Sheet& Workbook::addSheet(const QString& name) {
    m_sheets.append(std::make_shared<Sheet>(name));
    return *m_sheets.last();
}

QList<Sheet*> Workbook::sheets() const {
    QList<Sheet*> result;
    for (const auto& sheet : m_sheets)
        result.append(sheet.get());
    return result;
}

namespace {

const XlsxWriterLibrary& lxw() {
    return xlsxWriter();
}

// QColor::rgb carries alpha in the top byte; the library takes 0xRRGGBB, so alpha is masked off.
uint32_t rgb(const QColor& color) {
    return uint32_t(color.rgb() & 0xFFFFFF);
}

// libxlsxwriter owns its formats; identical formats are created once.
class FormatCache {
public:
    explicit FormatCache(lxw_workbook* wb)
        : m_wb(wb) {}

    // Null tells the library to use its default format, so plain cells create none. Other pointers
    // belong to the lxw_workbook and are dead once it is closed, so a cache serves one save only.
    lxw_format* get(const CellFormat& f) {
        if (f == CellFormat{})
            return nullptr;
        for (const auto& [format, made] : m_made)
            if (format == f)
                return made;
        lxw_format* made = lxw().workbook_add_format(m_wb);
        if (!f.fontName.isEmpty())
            lxw().format_set_font_name(made, f.fontName.toUtf8().constData());
        if (f.fontSize > 0)
            lxw().format_set_font_size(made, f.fontSize);
        if (f.bold)
            lxw().format_set_bold(made);
        if (f.italic)
            lxw().format_set_italic(made);
        if (f.fontColor.isValid())
            lxw().format_set_font_color(made, rgb(f.fontColor));
        if (f.fill.isValid()) {
            lxw().format_set_pattern(made, LXW_PATTERN_SOLID);
            lxw().format_set_bg_color(made, rgb(f.fill));
        }
        if (f.border != Border::None)
            lxw().format_set_border(made, f.border == Border::Thin ? LXW_BORDER_THIN : LXW_BORDER_MEDIUM);
        switch (f.hAlign) {
        case HAlign::General:
            break;
        case HAlign::Left:
            lxw().format_set_align(made, LXW_ALIGN_LEFT);
            break;
        case HAlign::Center:
            lxw().format_set_align(made, LXW_ALIGN_CENTER);
            break;
        case HAlign::Right:
            lxw().format_set_align(made, LXW_ALIGN_RIGHT);
            break;
        }
        switch (f.vAlign) {
        case VAlign::Bottom:
            break;
        case VAlign::Top:
            lxw().format_set_align(made, LXW_ALIGN_VERTICAL_TOP);
            break;
        case VAlign::Center:
            lxw().format_set_align(made, LXW_ALIGN_VERTICAL_CENTER);
            break;
        }
        if (!f.numberFormat.isEmpty())
            lxw().format_set_num_format(made, f.numberFormat.toUtf8().constData());
        if (f.wrap)
            lxw().format_set_text_wrap(made);
        m_made.append({f, made});
        return made;
    }

private:
    lxw_workbook* m_wb;
    QList<std::pair<CellFormat, lxw_format*>> m_made;
};

// The library takes seconds as a double, so milliseconds go in as a fraction: 30 s and 250 ms
// become 30.25.
lxw_datetime toLxw(const QDateTime& dt) {
    const QTime t = dt.time();
    return lxw_datetime{dt.date().year(), dt.date().month(), dt.date().day(),
                        t.hour(),         t.minute(),        t.second() + t.msec() / 1000.0};
}

QString failure(lxw_error error) {
    return QString::fromUtf8(lxw().lxw_strerror(error));
}

void check(lxw_error error, const Sheet& sheet, int row, int col) {
    if (error != LXW_NO_ERROR)
        throw WorkbookError(QStringLiteral("Erro ao gravar a célula %1 da planilha %2: %3")
                                .arg(cellReference(row, col), sheet.name(), failure(error)));
}

void writeSheet(lxw_workbook* wb, FormatCache& formats, const Sheet& sheet) {
    lxw_worksheet* ws = lxw().workbook_add_worksheet(wb, sheet.name().toUtf8().constData());
    // The library returns null for a name it rejects, such as one too long or already used in this
    // workbook.
    if (!ws)
        throw WorkbookError(QStringLiteral("Nome de planilha inválido: %1").arg(sheet.name()));

    const QMap<int, double> widths = sheet.computedColumnWidths();
    for (auto it = widths.cbegin(); it != widths.cend(); ++it)
        lxw().worksheet_set_column(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);

    const auto& cells = sheet.cells();
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const auto [row, col] = it.key();
        const auto r = lxw_row_t(row);
        const auto c = lxw_col_t(col);
        lxw_format* f = formats.get(it.value().format);
        const CellValue& v = it.value().value;
        lxw_error e = LXW_NO_ERROR;
        // An empty string goes in as a blank cell, which can still carry the format.
        if (const auto* text = std::get_if<QString>(&v))
            e = text->isEmpty() ? lxw().worksheet_write_blank(ws, r, c, f)
                                : lxw().worksheet_write_string(ws, r, c, text->toUtf8().constData(), f);
        else if (const auto* number = std::get_if<double>(&v))
            e = lxw().worksheet_write_number(ws, r, c, *number, f);
        else if (const auto* formula = std::get_if<Formula>(&v))
            e = lxw().worksheet_write_formula_num(ws, r, c, formula->text.toUtf8().constData(), f,
                                                  formula->result);
        else if (const auto* date = std::get_if<QDate>(&v)) {
            lxw_datetime dt = toLxw(QDateTime(*date, QTime(0, 0)));
            e = lxw().worksheet_write_datetime(ws, r, c, &dt, f);
        } else if (const auto* dateTime = std::get_if<QDateTime>(&v)) {
            lxw_datetime dt = toLxw(*dateTime);
            e = lxw().worksheet_write_datetime(ws, r, c, &dt, f);
        }
        check(e, sheet, row, col);
    }

    // Merges come after the cells because worksheet_merge_range writes its own text and blanks
    // into the range, replacing what the cells put there.
    for (const Sheet::Merge& m : sheet.merges())
        check(lxw().worksheet_merge_range(ws, lxw_row_t(m.firstRow), lxw_col_t(m.firstCol),
                                          lxw_row_t(m.lastRow), lxw_col_t(m.lastCol),
                                          m.text.toUtf8().constData(), formats.get(m.format)),
              sheet, m.firstRow, m.firstCol);

    // Both zero, the initial state, means no frozen pane; row 1 with column 0 keeps just the first
    // row in view.
    const auto [frozenRow, frozenCol] = sheet.frozenAt();
    if (frozenRow > 0 || frozenCol > 0)
        lxw().worksheet_freeze_panes(ws, lxw_row_t(frozenRow), lxw_col_t(frozenCol));
}

} // namespace

void Workbook::save(const QString& path) const {
    const QFileInfo target(path);
    if (!target.absoluteDir().exists())
        throw WorkbookError(QStringLiteral("A pasta %1 não existe.").arg(target.absolutePath()));
    // The library writes to a file of its own; the workbook then replaces
    // the target whole, as every file of the program does.
    const QString temporary = QDir::temp().filePath(
        QStringLiteral(".zuvera-") + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral(".xlsx"));
    const QByteArray temporaryName = QFile::encodeName(temporary);

    lxw_workbook* wb = lxw().workbook_new(temporaryName.constData());
    if (!wb)
        throw WorkbookError(QStringLiteral("Não foi possível criar a planilha %1.").arg(path));

    try {
        // The structure holds bare pointers into these arrays, so they must outlive
        // workbook_set_properties. Empty texts are passed as null and so left out.
        QByteArray title = m_properties.title.toUtf8();
        QByteArray author = m_properties.author.toUtf8();
        lxw_doc_properties properties{};
        properties.title = title.isEmpty() ? nullptr : title.data();
        properties.author = author.isEmpty() ? nullptr : author.data();
        lxw().workbook_set_properties(wb, &properties);
        if (!m_properties.application.isEmpty())
            lxw().workbook_set_custom_property_string(wb, "Application",
                                                      m_properties.application.toUtf8().constData());

        FormatCache formats(wb);
        for (const auto& sheet : m_sheets)
            writeSheet(wb, formats, *sheet);
        // A workbook file needs at least one sheet; a null name lets the library choose one.
        if (m_sheets.isEmpty())
            lxw().workbook_add_worksheet(wb, nullptr);
    } catch (...) {
        lxw().workbook_close(wb); // frees the library's objects; the half file goes with it below
        QFile::remove(temporary);
        throw;
    }

    // Closing is what writes the file, and it frees wb and its formats whether or not it succeeds,
    // so neither may be used after this.
    const lxw_error closed = lxw().workbook_close(wb);
    if (closed != LXW_NO_ERROR) {
        QFile::remove(temporary);
        throw WorkbookError(QStringLiteral("Erro ao gravar a planilha %1: %2").arg(path, failure(closed)));
    }
    QFile written(temporary);
    // A file that cannot be opened and an empty one both end as no bytes and raise the same error
    // below. The temporary file is removed before the target is written, so its removal does not
    // depend on what saveWhole returns.
    const QByteArray bytes = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    written.close();
    QFile::remove(temporary);
    QString error;
    if (bytes.isEmpty())
        throw WorkbookError(QStringLiteral("Não foi possível gravar a planilha %1.").arg(path));
    if (!os::saveWhole(target.absoluteFilePath(), bytes, &error))
        throw WorkbookError(error);
}

} // namespace zuvera::workbook
