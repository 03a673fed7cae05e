#pragma once

#include "platform/error/user_error.h"

#include <memory>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <stdexcept>
#include <variant>

namespace zuvera::workbook {

// Raised when a workbook cannot be written; nothing is left under the final name then.
class WorkbookError : public UserError {
public:
    using UserError::UserError;
    const QString& message() const { return text(); }
};

enum class HAlign { General, Left, Center, Right };
enum class VAlign { Bottom, Top, Center };
enum class Border { None, Thin, Medium };

struct CellFormat {
    QString fontName{};
    double fontSize = 0; // 0: the workbook's default size
    bool bold = false;
    bool italic = false;
    QColor fontColor{}; // invalid: default colour
    QColor fill{};      // invalid: no fill
    Border border = Border::None;
    HAlign hAlign = HAlign::General;
    VAlign vAlign = VAlign::Bottom;
    QString numberFormat{}; // Excel code, e.g. "#,##0.00;-#,##0.00" or "dd/mm/yyyy"
    bool wrap = false;

    bool operator==(const CellFormat&) const = default;
};

struct Formula {
    QString text;      // without the leading "="
    double result = 0; // value shown by readers that do not recalculate
};

using CellValue = std::variant<QString, double, Formula, QDate, QDateTime>;

// A sheet collects its cells; nothing reaches the file before Workbook::save.
class Sheet {
public:
    explicit Sheet(QString name)
        : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }

    void writeText(int row, int col, const QString& text, const CellFormat& format = {});
    void writeNumber(int row, int col, double value, const CellFormat& format = {});
    void writeFormula(int row, int col, const Formula& formula, const CellFormat& format = {});
    // Dates without a number format get "dd/mm/yyyy".
    void writeDate(int row, int col, const QDate& date, const CellFormat& format = {});
    void writeDateTime(int row, int col, const QDateTime& dateTime, const CellFormat& format = {});
    void mergeRange(int firstRow, int firstCol, int lastRow, int lastCol, const QString& text,
                    const CellFormat& format = {});
    // A width set here wins over the width computed from the content.
    void setColumnWidth(int col, double width);
    void freezePanes(int row, int col);

    struct Cell {
        CellValue value;
        CellFormat format;
    };
    struct Merge {
        int firstRow, firstCol, lastRow, lastCol;
        QString text;
        CellFormat format;
    };

    const QMap<std::pair<int, int>, Cell>& cells() const { return m_cells; }
    const QList<Merge>& merges() const { return m_merges; }
    const QMap<int, double>& columnWidths() const { return m_widths; }
    std::pair<int, int> frozenAt() const { return m_frozen; }

    // Width of each used column from its longest text, in Excel character units.
    QMap<int, double> computedColumnWidths() const;

private:
    void put(int row, int col, CellValue value, const CellFormat& format);

    QString m_name;
    QMap<std::pair<int, int>, Cell> m_cells;
    QList<Merge> m_merges;
    QMap<int, double> m_widths;
    std::pair<int, int> m_frozen{0, 0};
};

struct Properties {
    QString title;
    QString author;
    QString application; // kept as a custom property: the library fixes the Application field
};

class Workbook {
public:
    Workbook();
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    Sheet& addSheet(const QString& name);
    QList<Sheet*> sheets() const;
    void setProperties(const Properties& properties) { m_properties = properties; }

    // Replaces path whole through the program's save routine (an older file
    // stays as it was until the new one is complete); raises WorkbookError,
    // with the reason, on failure.
    void save(const QString& path) const;

private:
    QList<std::shared_ptr<Sheet>> m_sheets;
    Properties m_properties;
};

// Text of a cell as a reader sees its reference: col 0, row 0 -> "A1".
QString cellReference(int row, int col);

} // namespace zuvera::workbook
