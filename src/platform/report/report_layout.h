#pragma once

#include "platform/report/row_source.h"

#include <functional>
#include <memory>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

namespace zuvera::report {

// A report is described once, as data, and rendered by one engine to PDF,
// XLSX and the preview. Positions and sizes are millimetres from the top left
// of the item's band (or region).

struct Font {
    QString family = QStringLiteral("Arial");
    double pointSize = 8;
    bool bold = false;
    bool italic = false;
};

struct Report;

// The current row of a band as its items see it (field names without regard to case).
class RowValues {
public:
    virtual ~RowValues() = default;
    virtual QVariant value(const QString& field) const = 0;
};

// Whether an item or band shows on the row being printed.
using RowCondition = std::function<bool(const RowValues& row)>;
// How far an item moves right on the row being printed, in millimetres.
using RowIndent = std::function<double(const RowValues& row)>;

// The indent that a row's field gives: its number times stepMm.
RowIndent indentFromField(const QString& field, double stepMm);

enum class ItemKind { Label, Field, Memo, Sum, PageCounter, Picture, Line, Rectangle, Region, Subreport };

struct Item {
    ItemKind kind = ItemKind::Label;
    QString name;
    QRectF mm;
    QString text;          // label and memo text
    QString field;         // field, memo or sum source; a memo with a field shows its value
    QString displayFormat; // "#,0.00;-#,0.00"
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false; // the item grows in height to show all its text
    bool visible = true;
    RowCondition visibleWhen = {}; // empty: shown on every row (while visible)
    RowIndent indent = {};         // empty: at its designed place
    QString shiftBelow; // keeps the designed gap below this item; takes its place when it is hidden
    double penMm = 0.2;
    QColor fill = {}; // a rectangle's fill (shading); invalid: none
    QImage picture;
    QList<Item> children;              // a region's items, placed inside the region
    std::shared_ptr<Report> subreport; // its own bands and rows
    bool startsPage = false;           // a subreport that begins on a page of its own

    // Builder helpers, so that a layout reads as a list of items.
    Item& named(const QString& n) {
        name = n;
        return *this;
    }
    Item& aligned(Qt::Alignment a) {
        alignment = a;
        return *this;
    }
    Item& withFont(const Font& f) {
        font = f;
        return *this;
    }
    Item& bold() {
        font.bold = true;
        return *this;
    }
    Item& sized(double points) {
        font.pointSize = points;
        return *this;
    }
    Item& wrapped() {
        wordWrap = true;
        return *this;
    }
    Item& hidden() {
        visible = false;
        return *this;
    }
    Item& below(const QString& other) {
        shiftBelow = other;
        return *this;
    }
    Item& formatted(const QString& f) {
        displayFormat = f;
        return *this;
    }
    Item& shownWhen(RowCondition condition) {
        visibleWhen = std::move(condition);
        return *this;
    }
    Item& indentedBy(RowIndent by) {
        indent = std::move(by);
        return *this;
    }
    Item& filled(const QColor& color) {
        fill = color;
        return *this;
    }
    Item& onNewPage() {
        startsPage = true;
        return *this;
    }
};

Item label(const QRectF& mm, const QString& text);
Item field(const QRectF& mm, const QString& field, const QString& displayFormat = {});
Item memo(const QRectF& mm, const QString& text);
Item memoField(const QRectF& mm, const QString& field);
// Sum of a field over the rows of the band's group (group header or footer; a header
// gets its group's rows summed ahead) or of the report (summary).
Item sum(const QRectF& mm, const QString& field, const QString& displayFormat);
// "page/total"
Item pageCounter(const QRectF& mm);
Item picture(const QRectF& mm, const QImage& image);
Item line(double x1, double y1, double x2, double y2, double penMm = 0.2);
Item rectangle(const QRectF& mm, double penMm = 0.2);
Item region(const QRectF& mm, QList<Item> children);
Item subreport(const QRectF& mm, std::shared_ptr<Report> report);
// A section of its own: the subreport starts a new page (unless the page is still blank).
Item sectionSubreport(const QRectF& mm, std::shared_ptr<Report> report);

struct Band {
    double heightMm = 0;
    QList<Item> items;
    bool visible = true;
    RowCondition printWhen = {}; // empty: printed for every row (while visible)
    // A title or group header printed again at the top of every page that its
    // report's rows (or its group's rows) go on to.
    bool reprintOnNewPage = false;

    bool isEmpty() const { return heightMm <= 0 && items.isEmpty(); }
};

struct Group {
    QString field; // a new group starts when its value changes
    Band header;
    Band footer;
    // The group starts on a new page when its header, rows and footer (at
    // their design heights) do not fit under what the page holds; a group
    // longer than a page then flows on as usual.
    bool keepTogether = false;
};

enum class Orientation { Portrait, Landscape };

struct PageSetup {
    Orientation orientation = Orientation::Portrait;
    double leftMm = 10, topMm = 10, rightMm = 10, bottomMm = 10;
    // The sheet as it is fed, short side first; A4 unless a report sets another
    // (Letter, a continuous form). The orientation turns it.
    double paperWidthMm = 210, paperHeightMm = 297;

    double widthMm() const { return orientation == Orientation::Portrait ? paperWidthMm : paperHeightMm; }
    double heightMm() const { return orientation == Orientation::Portrait ? paperHeightMm : paperWidthMm; }
};

struct Report {
    QString name;
    PageSetup page;
    RowSource* rows = nullptr; // not owned; no rows: the bands print once without data
    Band pageHeader;
    Band title;
    // The column headings: under the title on the first page and at the top
    // of every page the rows go on to.
    Band columnHeader;
    Band detail;
    QList<Group> groups; // outermost first
    Band summary;
    Band pageFooter;
    // Without rows the report still prints its frame (a blank report), never a message.
    bool blankWhenNoData = true;

    // The first item of that name in any band, region or subreport, for
    // settings made at print time (texts, visibility, positions).
    Item* item(const QString& itemName);
};

} // namespace zuvera::report
