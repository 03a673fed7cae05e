#include "platform/report/report_output.h"

#include "platform/os/whole_file.h"
#include "platform/report/display_format.h"
#include "platform/report/document_title.h"
#include "platform/workbook/workbook.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <QBuffer>
#include <QDateTime>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSet>

namespace zuvera::report {

namespace {

QString xmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// What the document information and the XMP packet both say, so that they
// agree to the second as PDF/A asks.
struct DocumentInfo {
    QString title;
    QString author;
    QString creator;
    QString producer;
    QDateTime created;
};

QByteArray xmpMetadata(const DocumentInfo& info, bool pdfA) {
    const QString date = info.created.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss+00:00"));
    QString xmp =
        QStringLiteral("<?xpacket begin='\uFEFF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                       "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                       "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                       "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n"
                       "<dc:format>application/pdf</dc:format>\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n")
            .arg(xmlEscaped(info.title));
    if (!info.author.isEmpty())
        xmp += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                   .arg(xmlEscaped(info.author));
    xmp += QStringLiteral("</rdf:Description>\n"
                          "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                          "<xmp:CreatorTool>%1</xmp:CreatorTool>\n"
                          "<xmp:CreateDate>%2</xmp:CreateDate>\n"
                          "<xmp:ModifyDate>%2</xmp:ModifyDate>\n"
                          "</rdf:Description>\n"
                          "<rdf:Description rdf:about='' xmlns:pdf='http://ns.adobe.com/pdf/1.3/'>\n"
                          "<pdf:Producer>%3</pdf:Producer>\n"
                          "</rdf:Description>\n")
               .arg(xmlEscaped(info.creator), date, xmlEscaped(info.producer));
    if (pdfA)
        xmp +=
            QStringLiteral("<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/'>\n"
                           "<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n"
                           "</rdf:Description>\n");
    xmp += QStringLiteral("</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>");
    return xmp.toUtf8();
}

// A PDF text string: plain ASCII as a literal, anything else as UTF-16BE.
QByteArray pdfString(const QString& text) {
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7F;
    if (ascii) {
        QByteArray out = text.toLatin1();
        out.replace('\\', "\\\\").replace('(', "\\(").replace(')', "\\)");
        return '(' + out + ')';
    }
    QByteArray utf16("\xFE\xFF");
    for (const QChar c : text) {
        utf16 += char(c.unicode() >> 8);
        utf16 += char(c.unicode() & 0xFF);
    }
    return '<' + utf16.toHex().toUpper() + '>';
}

// The last value after key in the trailer ("/Root 1 0 R" gives "1 0 R").
QByteArray trailerEntry(const QByteArray& trailer, const QByteArray& key) {
    const QRegularExpression entry(
        QStringLiteral("/%1\\s*(\\d+\\s+\\d+\\s+R|\\[[^\\]]*\\]|\\d+)").arg(QString::fromLatin1(key)));
    const QRegularExpressionMatch m = entry.match(QString::fromLatin1(trailer));
    return m.hasMatch() ? m.captured(1).toLatin1() : QByteArray();
}

// Qt writes its own document information (no author, its own producer and a
// time of its own); an update appended at the end replaces that dictionary
// with the one the XMP packet describes. Without the trailer entries it
// needs the document is left as Qt wrote it.
QByteArray withDocumentInfo(const QByteArray& pdf, const DocumentInfo& info) {
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    const qsizetype startAt = pdf.lastIndexOf("startxref");
    if (trailerAt < 0 || startAt < trailerAt)
        return pdf;
    const QByteArray trailer = pdf.mid(trailerAt, startAt - trailerAt);
    const QByteArray root = trailerEntry(trailer, "Root");
    const QByteArray infoRef = trailerEntry(trailer, "Info");
    const QByteArray id = trailerEntry(trailer, "ID");
    const QByteArray size = trailerEntry(trailer, "Size");
    const QByteArray previous = pdf.mid(startAt + 9).trimmed().split('\n').value(0).trimmed();
    if (root.isEmpty() || infoRef.isEmpty() || size.isEmpty() || previous.isEmpty())
        return pdf;
    const QByteArray infoObject = infoRef.split(' ').value(0);

    QByteArray out = pdf;
    if (!out.endsWith('\n'))
        out += '\n';
    const qsizetype objectAt = out.size();
    const QByteArray date =
        "D:" + info.created.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "+00'00'";
    out += infoObject + " 0 obj\n<<\n/Title " + pdfString(info.title) + '\n';
    if (!info.author.isEmpty())
        out += "/Author " + pdfString(info.author) + '\n';
    out += "/Creator " + pdfString(info.creator) + "\n/Producer " + pdfString(info.producer) +
           "\n/CreationDate (" + date + ")\n/ModDate (" + date + ")\n>>\nendobj\n";
    const qsizetype xrefAt = out.size();
    out += "xref\n0 1\n0000000000 65535 f \n" + infoObject + " 1\n" +
           QByteArray::number(objectAt).rightJustified(10, '0') + " 00000 n \n";
    out += "trailer\n<<\n/Size " + size + "\n/Root " + root + "\n/Info " + infoRef;
    if (!id.isEmpty())
        out += "\n/ID " + id;
    out += "\n/Prev " + previous + "\n>>\nstartxref\n" + QByteArray::number(xrefAt) + "\n%%EOF\n";
    return out;
}

} // namespace

QPageLayout pageLayout(const PageSetup& page) {
    // A sheet within a tenth of a millimetre of a standard one keeps that name.
    const QPageSize size(QSizeF(page.paperWidthMm, page.paperHeightMm), QPageSize::Millimeter, QString(),
                         QPageSize::FuzzyMatch);
    return QPageLayout(
        size, page.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(), QPageLayout::Millimeter);
}

void writePdf(const RenderedReport& report, const QString& path, const OutputSettings& settings) {
    DocumentInfo info{documentTitle(report), settings.author, settings.creator,
                      QStringLiteral("Qt " QT_VERSION_STR), QDateTime::currentDateTimeUtc()};
    const QTime time = info.created.time();
    info.created.setTime(QTime(time.hour(), time.minute(), time.second())); // the dates carry seconds
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        constexpr int dpi = 600;
        QPdfWriter pdf(&buffer);
        pdf.setResolution(dpi);
        pdf.setTitle(info.title);
        pdf.setCreator(info.creator);
        if (settings.pdfA)
            pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        pdf.setDocumentXmpMetadata(xmpMetadata(info, settings.pdfA));
        pdf.setPageLayout(pageLayout(report.page));
        QPainter painter;
        if (!painter.begin(&pdf))
            throw ReportError(QStringLiteral("Não foi possível gerar o PDF %1.").arg(path));
        for (qsizetype i = 0; i < report.pageCount(); ++i) {
            if (i > 0)
                pdf.newPage();
            paintPage(painter, report, i, dpi);
        }
        painter.end();
    }
    const QByteArray bytes = withDocumentInfo(buffer.data(), info);
    QString error;
    if (!os::saveWhole(path, bytes, &error))
        throw ReportError(error);
}

namespace {

double rounded(double mm) {
    return std::round(mm * 2) / 2; // half millimetres: items aligned by design share a row or column
}

bool exported(const Primitive& p, qsizetype pageIndex, qsizetype pageCount) {
    if (p.kind != Primitive::Kind::Text)
        return false;
    switch (p.origin) {
    case Primitive::Origin::PageHeader:
        return pageIndex == 0;
    case Primitive::Origin::PageFooter:
        return pageIndex == pageCount - 1;
    case Primitive::Origin::Body:
        return true;
    }
    return false;
}

struct ExportCell {
    const Primitive* primitive;
    QString text;
    qsizetype lastColumn;
};

// A text placed on the sheet: its row and the index of its left edge.
struct PlacedText {
    int row;
    qsizetype anchor;
    const Primitive* primitive;
    QString text;
};

// The sheet column of every left edge. Edges are taken left to right into
// one column as long as no row has texts at two of them: where other
// sections of a report start their boxes elsewhere (a block of three boxes
// under a table of months), a table still keeps one column a box with no
// empty column between two of them.
QList<int> columnsOfEdges(const QList<double>& lefts, const QList<PlacedText>& texts) {
    QList<QSet<int>> rowsAt(lefts.size());
    for (const PlacedText& t : texts)
        rowsAt[t.anchor].insert(t.row);
    QList<int> columns(lefts.size(), 0);
    QSet<int> rowsOfColumn;
    int column = -1;
    for (qsizetype i = 0; i < lefts.size(); ++i) {
        if (column < 0 || rowsOfColumn.intersects(rowsAt.at(i))) {
            ++column;
            rowsOfColumn.clear();
        }
        rowsOfColumn.unite(rowsAt.at(i));
        columns[i] = column;
    }
    return columns;
}

// A text that reads exactly as a pt-BR amount or percentage ("1.234,56",
// "-0,5", "54,00%") as the number it shows and the Excel format that shows
// it so; nullopt for any other text.
struct TextNumber {
    double value;
    QString format;
};

std::optional<TextNumber> numberOfText(const QString& text) {
    static const QRegularExpression amount(QStringLiteral("^(-?)(\\d{1,3}(?:\\.\\d{3})+|\\d+),(\\d+)(%?)$"));
    const QRegularExpressionMatch m = amount.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const QString digits = m.captured(2).remove(u'.') + u'.' + m.captured(3);
    bool ok = false;
    double value = digits.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const bool percent = !m.captured(4).isEmpty();
    const QString decimals = QString(m.captured(3).size(), u'0');
    if (percent)
        value /= 100;
    if (value == 0)
        return TextNumber{0, percent ? QStringLiteral("0.%1%").arg(decimals)
                                     : QStringLiteral("#,##0.%1").arg(decimals)};
    if (!m.captured(1).isEmpty())
        value = -value;
    return TextNumber{value, percent ? QStringLiteral("0.%1%").arg(decimals)
                                     : QStringLiteral("#,##0.%1;-#,##0.%1").arg(decimals)};
}

} // namespace

void writeXlsx(const RenderedReport& report, const QString& path, const OutputSettings& settings) {
    QList<double> lefts;
    for (qsizetype i = 0; i < report.pageCount(); ++i)
        for (const Primitive& p : report.pages[i].primitives)
            if (exported(p, i, report.pageCount()))
                lefts.append(rounded(p.mm.left()));
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    const auto anchor = [&](double mm) {
        return qsizetype(std::lower_bound(lefts.begin(), lefts.end(), rounded(mm)) - lefts.begin());
    };

    QList<PlacedText> texts;
    int firstRowOfPage = 0;
    for (qsizetype i = 0; i < report.pageCount(); ++i) {
        QList<double> tops;
        for (const Primitive& p : report.pages[i].primitives)
            if (exported(p, i, report.pageCount()))
                tops.append(rounded(p.mm.top()));
        std::sort(tops.begin(), tops.end());
        tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
        for (const Primitive& p : report.pages[i].primitives) {
            if (!exported(p, i, report.pageCount()))
                continue;
            const int row =
                firstRowOfPage +
                int(std::lower_bound(tops.begin(), tops.end(), rounded(p.mm.top())) - tops.begin());
            texts.append({row, anchor(p.mm.left()), &p, p.pageCounter ? report.counterText(i) : p.text});
        }
        firstRowOfPage += int(tops.size());
    }

    const QList<int> columnOf = columnsOfEdges(lefts, texts);
    const int columnCount = columnOf.isEmpty() ? 0 : columnOf.last() + 1;
    QList<double> columnLeft(columnCount, 0);
    for (qsizetype i = lefts.size() - 1; i >= 0; --i)
        columnLeft[columnOf.at(i)] = lefts.at(i);

    QMap<std::pair<int, int>, ExportCell> cells;
    for (const PlacedText& t : texts) {
        const int col = columnOf.at(t.anchor);
        auto it = cells.find({t.row, col});
        if (it != cells.end())
            it->text += u'\n' + t.text; // two texts on one spot stay together
        else
            cells.insert({t.row, col}, ExportCell{t.primitive, t.text, col});
    }

    // Centred texts (titles) span the columns under them, up to the next text of their row.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const Primitive& p = *it->primitive;
        if (!(p.alignment & Qt::AlignHCenter))
            continue;
        qsizetype last = it.key().second;
        while (last + 1 < columnCount && columnLeft[last + 1] < p.mm.right() - 1 &&
               !cells.contains({it.key().first, int(last + 1)}))
            ++last;
        it->lastColumn = last;
    }

    workbook::Workbook book;
    book.setProperties({documentTitle(report), settings.author, settings.spreadsheetApplication});
    // The sheet's tab shows the report's title too, never its component name.
    QString sheetName = documentTitle(report);
    sheetName.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral(" "));
    workbook::Sheet& sheet = book.addSheet(sheetName.left(31));
    for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
        const auto [row, col] = it.key();
        const Primitive& p = *it->primitive;
        workbook::CellFormat format;
        format.bold = p.font.bold;
        format.fontName = p.font.family;
        format.fontSize = p.font.pointSize + 2; // report points look small on a sheet
        format.wrap = p.wordWrap || it->text.contains(u'\n');
        if (p.alignment & Qt::AlignRight)
            format.hAlign = workbook::HAlign::Right;
        else if (p.alignment & Qt::AlignHCenter)
            format.hAlign = workbook::HAlign::Center;
        if (p.number.isValid() && !p.pageCounter) {
            format.numberFormat = excelNumberFormat(p.displayFormat);
            sheet.writeNumber(row, col, shownNumber(p.number.toDouble(), p.displayFormat), format);
        } else if (const std::optional<TextNumber> n =
                       p.pageCounter ? std::nullopt : numberOfText(it->text)) {
            // A figure printed from text (a stored percentage) is still a figure to sum.
            format.numberFormat = n->format;
            format.wrap = false;
            sheet.writeNumber(row, col, n->value, format);
        } else if (it->lastColumn > col) {
            sheet.mergeRange(row, col, row, int(it->lastColumn), it->text, format);
        } else {
            sheet.writeText(row, col, it->text, format);
        }
    }
    try {
        book.save(path);
    } catch (const workbook::WorkbookError& e) {
        throw ReportError(e.message());
    }
}

} // namespace zuvera::report
