/*
 * Builds the items that fill a report's bands and finds them again by name. Item builders start
 * from make, directly or through another builder, so a change to field also reaches sum.
 * Report::item and find call each other to descend into nested subreports, and return a pointer
 * into the report's own lists.
 */
#include "platform/report/report_layout.h"

namespace zuvera::report {

namespace {

Item make(ItemKind kind, const QRectF& mm) {
    Item item;
    item.kind = kind;
    item.mm = mm;
    return item;
}

// Depth first, first match wins: a duplicate name further on is not reached. The pointer goes
// stale once its list reallocates.
Item* find(QList<Item>& items, const QString& name) {
    for (Item& item : items) {
        if (item.name == name)
            return &item;
        if (Item* child = find(item.children, name))
            return child;
        if (item.subreport)
            if (Item* inner = item.subreport->item(name))
                return inner;
    }
    return nullptr;
}

} // namespace

RowIndent indentFromField(const QString& field, double stepMm) {
    // Captured by value, as the function outlives this call. A field value of 3 with a step of 4
    // gives 12 mm; a value that does not convert gives 0.
    return [field, stepMm](const RowValues& row) { return row.value(field).toDouble() * stepMm; };
}

Item label(const QRectF& mm, const QString& text) {
    Item item = make(ItemKind::Label, mm);
    item.text = text;
    return item;
}

Item field(const QRectF& mm, const QString& fieldName, const QString& displayFormat) {
    Item item = make(ItemKind::Field, mm);
    item.field = fieldName;
    item.displayFormat = displayFormat;
    if (!displayFormat.isEmpty())
        item.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return item;
}

Item memo(const QRectF& mm, const QString& text) {
    Item item = make(ItemKind::Memo, mm);
    item.text = text;
    item.wordWrap = true;
    item.alignment = Qt::AlignLeft | Qt::AlignTop;
    return item;
}

Item memoField(const QRectF& mm, const QString& fieldName) {
    // The text stays empty because the engine reads it only when no field is set.
    Item item = memo(mm, {});
    item.field = fieldName;
    return item;
}

Item sum(const QRectF& mm, const QString& fieldName, const QString& displayFormat) {
    Item item = field(mm, fieldName, displayFormat);
    item.kind = ItemKind::Sum;
    return item;
}

Item pageCounter(const QRectF& mm) {
    Item item = make(ItemKind::PageCounter, mm);
    item.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return item;
}

Item picture(const QRectF& mm, const QImage& image) {
    Item item = make(ItemKind::Picture, mm);
    item.picture = image;
    return item;
}

Item line(double x1, double y1, double x2, double y2, double penMm) {
    Item item = make(ItemKind::Line, QRectF(QPointF(x1, y1), QPointF(x2, y2)));
    item.penMm = penMm;
    return item;
}

Item rectangle(const QRectF& mm, double penMm) {
    Item item = make(ItemKind::Rectangle, mm);
    item.penMm = penMm;
    return item;
}

Item region(const QRectF& mm, QList<Item> children) {
    Item item = make(ItemKind::Region, mm);
    // Children are placed relative to the region's top left: a child at 5 mm in a region at 20 mm
    // prints at 25 mm.
    item.children = std::move(children);
    return item;
}

Item subreport(const QRectF& mm, std::shared_ptr<Report> report) {
    Item item = make(ItemKind::Subreport, mm);
    item.subreport = std::move(report);
    return item;
}

Item sectionSubreport(const QRectF& mm, std::shared_ptr<Report> report) {
    return subreport(mm, std::move(report)).onNewPage();
}

Item* Report::item(const QString& itemName) {
    // Groups come last, so a name used in both the detail and a group header finds the detail
    // item.
    for (Band* band : {&pageHeader, &title, &columnHeader, &detail, &summary, &pageFooter})
        if (Item* found = find(band->items, itemName))
            return found;
    for (Group& group : groups)
        for (Band* band : {&group.header, &group.footer})
            if (Item* found = find(band->items, itemName))
                return found;
    return nullptr;
}

} // namespace zuvera::report
