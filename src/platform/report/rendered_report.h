#pragma once

#include "platform/report/report_layout.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>
#include <QVariant>

class QPainter;

namespace zuvera::report {

// What the engine made of a report: pages of placed primitives in millimetres
// from the top left of the sheet. Every output (PDF, preview, workbook) draws
// or exports this, so all of them show the same pages.
struct Primitive {
    enum class Kind { Text, Line, Rectangle, Picture };
    enum class Origin { PageHeader, Body, PageFooter };

    Kind kind = Kind::Text;
    Origin origin = Origin::Body;
    QRectF mm;
    QString text;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool wordWrap = false;
    double penMm = 0.2;
    QColor fill; // rectangles: the shading, invalid for none
    QImage picture;
    bool pageCounter = false; // text is "page/total", known once all pages are laid out
    QVariant number;          // numeric fields and sums: the value behind the text
    QString displayFormat;
};

struct RenderedPage {
    QList<Primitive> primitives;
};

struct RenderedReport {
    QString name;
    PageSetup page;
    QList<RenderedPage> pages;

    qsizetype pageCount() const { return pages.size(); }
    // "1/2": the page counter's text on a page (zero-based index).
    QString counterText(qsizetype pageIndex) const;
    // The texts of a page in drawing order, counters resolved (for checks and search).
    QStringList pageTexts(qsizetype pageIndex) const;
};

QFont qtFont(const Font& font);

// Draws one page on a painter whose device origin is the sheet's top left.
void paintPage(QPainter& painter, const RenderedReport& report, qsizetype pageIndex, double dotsPerInch);

} // namespace zuvera::report
