#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zuvera::workbook {

// One cell as stored in the package: shared strings resolved, numbers kept as numbers.
struct ReadCell {
    enum class Type { Empty, Number, Text, Boolean, Error };
    Type type = Type::Empty;
    double number = 0;
    QString text;    // the text, or the stored value of a number as written
    QString formula; // without "="; empty when the cell holds a plain value
    int styleIndex = 0;
    bool date = false; // a date or a time by its format: the number is a day count
};

struct ReadSheet {
    QString name;
    QHash<QString, ReadCell> cells; // by reference, "A1"
    QStringList mergedRanges;       // "A1:C1", in file order
    QString frozenTopLeft;          // first unfrozen cell, empty without panes
    QMap<int, double> columnWidths; // zero-based column -> width

    ReadCell cell(const QString& reference) const { return cells.value(reference); }
};

struct ReadWorkbook {
    QList<ReadSheet> sheets;
    QStringList numberFormats; // format code of each style index (empty: general)
    QList<bool> boldStyles;    // whether the font of each style index is bold

    QStringList sheetNames() const;
    const ReadSheet* sheet(const QString& name) const;
};

// What a workbook may make the reader hold: a package crafted to inflate (a
// zip bomb) or a sheet of a million rows is refused before memory grows.
struct ReadLimits {
    qint64 maxPartBytes = 32 * 1024 * 1024; // a sheet or the shared strings, inflated
    int maxRows = 100000;                   // rows of one sheet
};

struct ReadOptions {
    ReadLimits limits;
    QString sheet;      // only this sheet is read (the others keep their names only); empty: all
    QList<int> columns; // only cells of these zero-based columns are kept; empty: all
};

// Reads an XLSX package, streaming its sheets; raises WorkbookError when it
// is not one or goes past the limits.
ReadWorkbook readXlsx(const QString& path, const ReadOptions& options = {});

// The text a spreadsheet shows for a cell, as a Brazilian installation shows
// it: text as it is; a number by its style's format when that is a plain
// decimal one ("0", "0.00", "#,##0.00", "@"), else in the general format
// (no needless decimals); TRUE and FALSE for booleans; empty for an empty cell.
QString displayedText(const ReadWorkbook& book, const ReadCell& cell);
// The cell's value as text: a number in the general format, anything else as displayed.
QString valueText(const ReadCell& cell);

} // namespace zuvera::workbook
