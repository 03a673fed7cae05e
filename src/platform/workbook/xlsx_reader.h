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

// Reads an XLSX package; raises WorkbookError when it is not one.
ReadWorkbook readXlsx(const QString& path);

// The text a spreadsheet shows for a cell, as a Brazilian installation shows
// it: text as it is; a number by its style's format when that is a plain
// decimal one ("0", "0.00", "#,##0.00", "@"), else in the general format
// (no needless decimals); TRUE and FALSE for booleans; empty for an empty cell.
QString displayedText(const ReadWorkbook& book, const ReadCell& cell);
// The cell's value as text: a number in the general format, anything else as displayed.
QString valueText(const ReadCell& cell);

} // namespace zuvera::workbook
