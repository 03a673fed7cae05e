/*
 * Turns laid-out pages into painter calls or plain texts. Both walk a page's primitives in list
 * order, so later ones paint over earlier ones. Page counters go through counterText either way,
 * which keeps listed and drawn texts equal.
 */
#include "platform/report/rendered_report.h"

#include <QPainter>
#include <QPen>

namespace zuvera::report {

QString RenderedReport::counterText(qsizetype pageIndex) const {
    return QStringLiteral("%1/%2").arg(pageIndex + 1).arg(pages.size());
}

QStringList RenderedReport::pageTexts(qsizetype pageIndex) const {
    QStringList texts;
    for (const Primitive& p : pages.at(pageIndex).primitives)
        if (p.kind == Primitive::Kind::Text)
            texts.append(p.pageCounter ? counterText(pageIndex) : p.text);
    return texts;
}

// The size stays in points and is scaled by the paint device's own resolution, so paintPage needs
// a dotsPerInch that matches it.
QFont qtFont(const Font& font) {
    QFont f(font.family);
    f.setPointSizeF(font.pointSize);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

void paintPage(QPainter& painter, const RenderedReport& report, qsizetype pageIndex, double dotsPerInch) {
    // Dots per millimetre: at 254 dpi k is 10, so 20 mm becomes 200 dots.
    const double k = dotsPerInch / 25.4;
    const auto device = [k](const QRectF& mm) {
        return QRectF(mm.x() * k, mm.y() * k, mm.width() * k, mm.height() * k);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Primitive& p : report.pages.at(pageIndex).primitives) {
        const QRectF r = device(p.mm);
        switch (p.kind) {
        case Primitive::Kind::Text: {
            painter.setFont(qtFont(p.font));
            painter.setPen(Qt::black);
            const int flags = int(p.alignment) | (p.wordWrap ? int(Qt::TextWordWrap) : 0);
            painter.drawText(r, flags, p.pageCounter ? report.counterText(pageIndex) : p.text);
            break;
        }
        case Primitive::Kind::Line:
            painter.setPen(QPen(Qt::black, p.penMm * k));
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        case Primitive::Kind::Rectangle:
            // A QPen of width 0 still draws a one-pixel line, so no outline needs NoPen.
            if (p.penMm > 0)
                painter.setPen(QPen(Qt::black, p.penMm * k));
            else
                painter.setPen(Qt::NoPen);
            // Set each time, or an earlier rectangle's brush would carry over.
            painter.setBrush(p.fill.isValid() ? QBrush(p.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(r);
            break;
        case Primitive::Kind::Picture: {
            // A 200x100 image in a 50x50 box is drawn 50x25 at the box's top left.
            const QSizeF fitted = QSizeF(p.picture.size()).scaled(r.size(), Qt::KeepAspectRatio);
            painter.drawImage(QRectF(r.topLeft(), fitted), p.picture);
            break;
        }
        }
    }
    painter.restore();
}

} // namespace zuvera::report
