#include "platform/report/report_engine.h"

#include "platform/report/display_format.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

namespace zuvera::report {

namespace {

constexpr double epsilon = 0.01; // mm

// Text is measured on one fixed device, so a layout does not depend on
// where it is drawn later.
class TextMeasure {
public:
    TextMeasure()
        : m_device(1, 1, QImage::Format_Mono) {
        m_device.setDotsPerMeterX(int(dpi / 0.0254));
        m_device.setDotsPerMeterY(int(dpi / 0.0254));
    }

    double wrappedHeightMm(const Font& font, double widthMm, const QString& text) const {
        const QFontMetricsF metrics(qtFont(font), &m_device);
        const double k = dpi / 25.4;
        const QRectF bounds = metrics.boundingRect(QRectF(0, 0, widthMm * k, 1e6), Qt::TextWordWrap, text);
        return bounds.height() / k + 0.5; // a little air under the last line
    }

private:
    static constexpr double dpi = 600;
    QImage m_device;
};

bool isNumeric(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// The rows of one report or subreport as the engine walks them.
struct Scope : RowValues {
    RowSource* rows = nullptr;
    QHash<QString, QVariant> row; // current row, field names upper-case
    QList<QHash<QString, double>> groupSums;
    QHash<QString, double> totals;
    // When a group header shows sums: every group's sums, walked ahead, in
    // the order the groups open, and the group of each level now open.
    QList<QList<QHash<QString, double>>> aheadSums;
    QList<qsizetype> openGroup;

    void readRow() {
        row.clear();
        for (const QString& f : rows->fieldNames())
            row.insert(f.toUpper(), rows->value(f));
    }
    QVariant value(const QString& field) const override { return row.value(field.toUpper()); }
    void accumulate() {
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            if (!isNumeric(it.value()))
                continue;
            const double v = it.value().toDouble();
            totals[it.key()] += v;
            for (auto& sums : groupSums)
                sums[it.key()] += v;
        }
    }
    // The sums of the open group of a level: its whole rows when walked
    // ahead, else the rows read so far.
    const QHash<QString, double>& sumsOf(qsizetype level) const {
        if (level < aheadSums.size() && openGroup[level] >= 0)
            return aheadSums[level][openGroup[level]];
        return groupSums[level];
    }
};

// The outermost group level whose value changed on the current row (all of
// them on the first row; none: the number of levels). Keeps `values` current.
qsizetype changedLevel(const Report& report, const Scope& scope, QVariantList& values, bool firstRow) {
    qsizetype changed = firstRow ? 0 : report.groups.size();
    for (qsizetype g = 0; g < report.groups.size() && !firstRow; ++g) {
        if (scope.value(report.groups[g].field) != values[g]) {
            changed = g;
            break;
        }
    }
    for (qsizetype g = changed; g < report.groups.size(); ++g)
        values[g] = scope.value(report.groups[g].field);
    return changed;
}

bool hasSum(const QList<Item>& items) {
    return std::any_of(items.cbegin(), items.cend(), [](const Item& item) {
        return item.kind == ItemKind::Sum || (item.kind == ItemKind::Region && hasSum(item.children));
    });
}

// The number of rows of every group of each level, in the order the groups
// open, for groups kept together. The cursor is left on the first row.
QList<QList<int>> rowsAhead(const Report& report, Scope& scope) {
    const qsizetype levels = report.groups.size();
    QList<QList<int>> counts(levels);
    QVariantList values(levels);
    bool firstRow = true;
    for (scope.rows->first(); !scope.rows->eof(); scope.rows->next()) {
        scope.readRow();
        for (qsizetype g = changedLevel(report, scope, values, firstRow); g < levels; ++g)
            counts[g].append(0);
        for (auto& level : counts)
            ++level.last();
        firstRow = false;
    }
    scope.rows->first();
    scope.readRow();
    return counts;
}

// Walks the rows once before printing, so that a group header can show the
// sums of the rows it opens. The cursor is left on the first row.
void sumAhead(const Report& report, Scope& scope) {
    const qsizetype levels = report.groups.size();
    scope.aheadSums = QList<QList<QHash<QString, double>>>(levels);
    scope.openGroup = QList<qsizetype>(levels, -1);
    QVariantList values(levels);
    bool firstRow = true;
    for (scope.rows->first(); !scope.rows->eof(); scope.rows->next()) {
        scope.readRow();
        for (qsizetype g = changedLevel(report, scope, values, firstRow); g < levels; ++g)
            scope.aheadSums[g].append(QHash<QString, double>());
        for (auto it = scope.row.cbegin(); it != scope.row.cend(); ++it) {
            if (isNumeric(it.value())) {
                for (auto& groups : scope.aheadSums)
                    groups.last()[it.key()] += it.value().toDouble();
            }
        }
        firstRow = false;
    }
    scope.rows->first();
    scope.readRow();
}

bool printsOn(const Band& band, const Scope& scope) {
    return band.visible && !band.isEmpty() && (!band.printWhen || band.printWhen(scope));
}

bool showsOn(const Item& item, const Scope& scope) {
    return item.visible && (!item.visibleWhen || item.visibleWhen(scope));
}

// A band printed again at the top of each new page while it is in force.
struct Repeat {
    const Band* band;
    const Scope* scope;
    int sumLevel;
    double xOffset;
};

class Engine {
public:
    explicit Engine(const Report& report)
        : m_report(report) {}

    RenderedReport run() {
        m_out.name = m_report.name;
        m_out.page = m_report.page;
        const bool hasRows = m_report.rows && !m_report.rows->isEmpty();
        if (!hasRows && !m_report.blankWhenNoData)
            return m_out;
        m_top.rows = m_report.rows;
        if (hasRows) {
            m_report.rows->first();
            m_top.readRow();
        }
        startPage();
        flowReport(m_report, m_top, 0);
        finishPage();
        return m_out;
    }

private:
    const PageSetup& page() const { return m_report.page; }

    void startPage() {
        m_out.pages.append(RenderedPage{});
        m_cursor = page().topMm;
        m_pageHasBody = false;
        m_origin = Primitive::Origin::PageHeader;
        if (m_report.pageHeader.visible) {
            QList<Primitive> header;
            const double height = layoutItems(m_report.pageHeader.items, m_report.pageHeader.heightMm, m_top,
                                              -1, header, page().leftMm, m_cursor);
            m_out.pages.last().primitives += header;
            m_cursor += height;
        }
        // Repeated bands count as heading, not body: the workbook takes them
        // from the first page, where they print in their own place.
        for (const Repeat& r : m_repeats) {
            if (!printsOn(*r.band, *r.scope))
                continue;
            QList<Item> items;
            for (const Item& item : r.band->items)
                if (item.kind != ItemKind::Subreport)
                    items.append(item);
            QList<Primitive> block;
            const double height = layoutItems(items, r.band->heightMm, *r.scope, r.sumLevel, block,
                                              page().leftMm + r.xOffset, m_cursor);
            m_out.pages.last().primitives += block;
            m_cursor += height;
        }
        m_origin = Primitive::Origin::Body;
        const double footer = m_report.pageFooter.visible ? m_report.pageFooter.heightMm : 0;
        m_bodyBottom = page().heightMm() - page().bottomMm - footer;
    }

    void finishPage() {
        if (!m_report.pageFooter.visible)
            return;
        m_origin = Primitive::Origin::PageFooter;
        QList<Primitive> footer;
        layoutItems(m_report.pageFooter.items, m_report.pageFooter.heightMm, m_top, -1, footer, page().leftMm,
                    page().heightMm() - page().bottomMm - m_report.pageFooter.heightMm);
        m_out.pages.last().primitives += footer;
        m_origin = Primitive::Origin::Body;
    }

    // A block is kept whole: when it does not fit under what the page holds, it opens the next page.
    // keepWith: room the bands that must follow on the same page need (a title keeps its first row).
    void place(QList<Primitive> block, double height, double keepWith = 0) {
        if (m_pageHasBody && m_cursor + height + keepWith > m_bodyBottom + epsilon) {
            finishPage();
            startPage();
        }
        for (Primitive& p : block)
            p.mm.translate(0, m_cursor);
        m_out.pages.last().primitives += block;
        m_cursor += height;
        if (height > 0)
            m_pageHasBody = true;
    }

    void flowReport(const Report& report, Scope& scope, double xOffset) {
        scope.groupSums = QList<QHash<QString, double>>(report.groups.size());
        RowSource* rows = scope.rows;
        const bool hasRows = rows && !rows->isEmpty();
        const qsizetype repeatsBefore = m_repeats.size();
        const auto height = [](const Band& band) { return band.visible ? band.heightMm : 0.0; };
        if (hasRows && std::any_of(report.groups.cbegin(), report.groups.cend(),
                                   [](const Group& g) { return hasSum(g.header.items); }))
            sumAhead(report, scope);
        QList<QList<int>> groupRows;
        if (hasRows && std::any_of(report.groups.cbegin(), report.groups.cend(),
                                   [](const Group& g) { return g.keepTogether; }))
            groupRows = rowsAhead(report, scope);
        QList<qsizetype> groupOpened(report.groups.size(), -1);
        // Design height of the bands that open the first row (group headers from level g, detail).
        const auto opening = [&](qsizetype g) {
            double h = height(report.detail);
            for (; g < report.groups.size(); ++g)
                h += height(report.groups[g].header);
            return hasRows ? h : 0.0;
        };
        flowBand(report.title, scope, -1, xOffset, opening(0) + height(report.columnHeader));
        if (report.title.reprintOnNewPage)
            m_repeats.append({&report.title, &scope, -1, xOffset});
        flowBand(report.columnHeader, scope, -1, xOffset, opening(0));
        if (hasRows) {
            const qsizetype repeatsOfRows = m_repeats.size();
            m_repeats.append({&report.columnHeader, &scope, -1, xOffset});
            QList<qsizetype> groupRepeat(report.groups.size(), -1); // index in m_repeats of an open header
            QVariantList groupValues(report.groups.size());
            QHash<QString, QVariant> previous;
            bool firstRow = true;
            for (rows->first(); !rows->eof(); rows->next()) {
                scope.readRow();
                const qsizetype changed = changedLevel(report, scope, groupValues, firstRow);
                if (!firstRow && changed < report.groups.size()) {
                    const QHash<QString, QVariant> current = scope.row;
                    scope.row = previous; // footers show the group they close
                    closeGroups(report, scope, changed, xOffset, groupRepeat);
                    scope.row = current;
                }
                for (qsizetype g = changed; g < report.groups.size(); ++g) {
                    if (g < scope.openGroup.size())
                        ++scope.openGroup[g];
                    const Band& header = report.groups[g].header;
                    ++groupOpened[g];
                    double keepWith = opening(g + 1);
                    if (report.groups[g].keepTogether && g < groupRows.size())
                        keepWith = std::max(keepWith, groupRows[g][groupOpened[g]] * height(report.detail) +
                                                          height(report.groups[g].footer));
                    flowBand(header, scope, int(g), xOffset, keepWith);
                    if (header.reprintOnNewPage) {
                        groupRepeat[g] = m_repeats.size();
                        m_repeats.append({&header, &scope, int(g), xOffset});
                    }
                }
                scope.accumulate();
                flowBand(report.detail, scope, -1, xOffset);
                previous = scope.row;
                firstRow = false;
            }
            scope.row = previous; // the summary shows the last row's fields, as the footers do
            closeGroups(report, scope, 0, xOffset, groupRepeat);
            m_repeats.resize(repeatsOfRows); // the headings belong to the rows, not to the summary
        }
        flowBand(report.summary, scope, -1, xOffset);
        m_repeats.resize(repeatsBefore);
    }

    void closeGroups(const Report& report, Scope& scope, qsizetype from, double xOffset,
                     QList<qsizetype>& groupRepeat) {
        for (qsizetype g = report.groups.size() - 1; g >= from; --g) {
            if (groupRepeat[g] >= 0) {
                m_repeats.resize(groupRepeat[g]); // its footer closes the group on the page it ends
                groupRepeat[g] = -1;
            }
            flowBand(report.groups[g].footer, scope, int(g), xOffset);
            scope.groupSums[g].clear();
        }
    }

    // A band is cut at each visible subreport: the strips between them are
    // placed whole, the subreports flow with their own rows.
    void flowBand(const Band& band, Scope& scope, int sumLevel, double xOffset, double keepWith = 0) {
        if (!printsOn(band, scope))
            return;
        QList<const Item*> subreports;
        for (const Item& item : band.items)
            if (item.kind == ItemKind::Subreport && item.visible && item.subreport)
                subreports.append(&item);
        std::stable_sort(subreports.begin(), subreports.end(),
                         [](const Item* a, const Item* b) { return a->mm.top() < b->mm.top(); });

        // An item belongs to the strip below the last subreport that starts above it.
        const auto stripOf = [&](const Item& item) {
            qsizetype k = 0;
            while (k < subreports.size() && subreports[k]->mm.top() <= item.mm.top() + epsilon)
                ++k;
            return k;
        };
        double stripStart = 0;
        for (qsizetype s = 0; s <= subreports.size(); ++s) {
            const double stripEnd = s < subreports.size() ? subreports[s]->mm.top() : band.heightMm;
            QList<Item> strip;
            for (const Item& item : band.items) {
                if (item.kind == ItemKind::Subreport && item.visible && item.subreport)
                    continue;
                if (stripOf(item) == s) {
                    Item moved = item;
                    moved.mm.moveTop(std::max(0.0, item.mm.top() - stripStart));
                    strip.append(moved);
                }
            }
            QList<Primitive> block;
            const double height = layoutItems(strip, std::max(0.0, stripEnd - stripStart), scope, sumLevel,
                                              block, page().leftMm + xOffset, 0);
            place(block, height, s == subreports.size() ? keepWith : 0);
            if (s < subreports.size()) {
                const Item& sub = *subreports[s];
                if (sub.startsPage && m_pageHasBody) {
                    finishPage();
                    startPage();
                }
                Scope inner;
                inner.rows = sub.subreport->rows;
                flowReport(*sub.subreport, inner, xOffset + sub.mm.left());
                stripStart = sub.mm.bottom();
            }
        }
    }

    QString textOf(const Item& item, const Scope& scope, int sumLevel, QVariant& number) const {
        switch (item.kind) {
        case ItemKind::Label:
            return item.text;
        case ItemKind::Memo:
            return item.field.isEmpty() ? item.text : plainText(scope.value(item.field));
        case ItemKind::Field: {
            const QVariant v = scope.value(item.field);
            if (isNumeric(v))
                number = v;
            return formatDisplay(v, item.displayFormat);
        }
        case ItemKind::Sum: {
            const auto& sums =
                sumLevel >= 0 && sumLevel < scope.groupSums.size() ? scope.sumsOf(sumLevel) : scope.totals;
            number = sums.value(item.field.toUpper(), 0.0);
            return formatDisplay(number, item.displayFormat);
        }
        default:
            return {};
        }
    }

    // Places items inside a container of the designed height and returns its
    // final height. An item moves down by the growth of the items above it
    // that it overlaps horizontally, or keeps its gap under the item it is
    // tied to; hidden items take no room.
    double layoutItems(const QList<Item>& items, double designHeight, const Scope& scope, int sumLevel,
                       QList<Primitive>& out, double dx, double dy) {
        const qsizetype n = items.size();
        QList<qsizetype> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return items[a].mm.top() < items[b].mm.top(); });

        QList<bool> shown(n);
        for (qsizetype i = 0; i < n; ++i)
            shown[i] = showsOn(items[i], scope);
        QList<double> top(n), height(n);
        QList<bool> done(n, false);
        double designBottom = 0;
        double finalBottom = 0;
        for (const qsizetype i : order) {
            const Item& item = items[i];
            qsizetype ref = -1;
            if (!item.shiftBelow.isEmpty())
                for (qsizetype j = 0; j < n; ++j)
                    if (done[j] && items[j].name == item.shiftBelow)
                        ref = j;
            if (ref >= 0) {
                const Item& r = items[ref];
                top[i] = shown[ref] ? top[ref] + height[ref] + (item.mm.top() - r.mm.bottom()) : top[ref];
            } else {
                double shift = std::numeric_limits<double>::lowest();
                for (qsizetype j = 0; j < n; ++j) {
                    const Item& above = items[j];
                    const bool overlaps = above.mm.left() < item.mm.right() - epsilon &&
                                          item.mm.left() < above.mm.right() - epsilon;
                    if (done[j] && shown[j] && above.mm.bottom() <= item.mm.top() + epsilon && overlaps)
                        shift = std::max(shift, top[j] + height[j] - above.mm.bottom());
                }
                top[i] = item.mm.top() + (shift == std::numeric_limits<double>::lowest() ? 0 : shift);
            }
            const double indent = item.indent ? item.indent(scope) : 0.0;
            height[i] = shown[i]
                            ? placeItem(item, scope, sumLevel, out, dx + item.mm.left() + indent, dy + top[i])
                            : 0;
            done[i] = true;
            designBottom = std::max(designBottom, item.mm.bottom());
            if (shown[i])
                finalBottom = std::max(finalBottom, top[i] + height[i]);
        }
        return std::max({0.0, finalBottom, designHeight + finalBottom - designBottom});
    }

    // Emits one visible item at (x, y) and returns its height.
    double placeItem(const Item& item, const Scope& scope, int sumLevel, QList<Primitive>& out, double x,
                     double y) {
        Primitive p;
        p.origin = m_origin;
        p.mm = QRectF(x, y, item.mm.width(), item.mm.height());
        switch (item.kind) {
        case ItemKind::Region:
            return layoutItems(item.children, item.mm.height(), scope, sumLevel, out, x, y);
        case ItemKind::Subreport:
            return 0; // flowed by its band
        case ItemKind::Line:
            p.kind = Primitive::Kind::Line;
            p.penMm = item.penMm;
            p.mm = QRectF(QPointF(x, y), item.mm.size());
            out.append(p);
            return item.mm.height();
        case ItemKind::Rectangle:
            p.kind = Primitive::Kind::Rectangle;
            p.penMm = item.penMm;
            p.fill = item.fill;
            out.append(p);
            return item.mm.height();
        case ItemKind::Picture:
            p.kind = Primitive::Kind::Picture;
            p.picture = item.picture;
            out.append(p);
            return item.mm.height();
        default:
            break;
        }
        p.kind = Primitive::Kind::Text;
        p.font = item.font;
        p.alignment = item.alignment;
        p.wordWrap = item.wordWrap;
        p.pageCounter = item.kind == ItemKind::PageCounter;
        p.displayFormat = item.displayFormat;
        p.text = textOf(item, scope, sumLevel, p.number);
        if (item.wordWrap)
            p.mm.setHeight(
                std::max(item.mm.height(), m_measure.wrappedHeightMm(item.font, item.mm.width(), p.text)));
        out.append(p);
        return p.mm.height();
    }

    const Report& m_report;
    RenderedReport m_out;
    Scope m_top;
    TextMeasure m_measure;
    double m_cursor = 0;
    double m_bodyBottom = 0;
    bool m_pageHasBody = false;
    QList<Repeat> m_repeats; // in the order they print on a new page
    Primitive::Origin m_origin = Primitive::Origin::Body;
};

} // namespace

RenderedReport renderReport(const Report& report) {
    return Engine(report).run();
}

} // namespace zuvera::report
