#include "platform/report/report_output.h"

#include "platform/report/display_format.h"
#include "platform/workbook/workbook.h"

#include <algorithm>
#include <cmath>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>

namespace zuvera::report {

namespace {

QString xmlEscaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Qt writes no author into the document information; the XMP packet carries
// it, together with the PDF/A identification Qt would otherwise write itself.
QByteArray xmpMetadata(const RenderedReport& report, const OutputSettings& settings) {
    QString xmp =
        QStringLiteral("<?xpacket begin='\uFEFF' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
                       "<x:xmpmeta xmlns:x='adobe:ns:meta/'>\n"
                       "<rdf:RDF xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'>\n"
                       "<rdf:Description rdf:about='' xmlns:dc='http://purl.org/dc/elements/1.1/'>\n"
                       "<dc:title><rdf:Alt><rdf:li xml:lang='x-default'>%1</rdf:li></rdf:Alt></dc:title>\n"
                       "<dc:creator><rdf:Seq><rdf:li>%2</rdf:li></rdf:Seq></dc:creator>\n"
                       "</rdf:Description>\n"
                       "<rdf:Description rdf:about='' xmlns:xmp='http://ns.adobe.com/xap/1.0/'>\n"
                       "<xmp:CreatorTool>%2</xmp:CreatorTool>\n"
                       "</rdf:Description>\n");
    xmp = xmp.arg(xmlEscaped(report.name), xmlEscaped(settings.author));
    if (settings.pdfA)
        xmp +=
            QStringLiteral("<rdf:Description rdf:about='' xmlns:pdfaid='http://www.aiim.org/pdfa/ns/id/'>\n"
                           "<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n"
                           "</rdf:Description>\n");
    xmp += QStringLiteral("</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>");
    return xmp.toUtf8();
}

} // namespace

void writePdf(const RenderedReport& report, const QString& path, const OutputSettings& settings) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(
            QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(path, file.errorString()));
    {
        constexpr int dpi = 600;
        QPdfWriter pdf(&file);
        pdf.setResolution(dpi);
        pdf.setTitle(report.name);
        pdf.setCreator(settings.author);
        if (settings.pdfA)
            pdf.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        if (!settings.author.isEmpty())
            pdf.setDocumentXmpMetadata(xmpMetadata(report, settings));
        const auto orientation = report.page.orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait;
        pdf.setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(), QPageLayout::Millimeter));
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
    if (!file.commit())
        throw ReportError(
            QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path, file.errorString()));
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

} // namespace

void writeXlsx(const RenderedReport& report, const QString& path, const OutputSettings& settings) {
    QList<double> lefts;
    for (qsizetype i = 0; i < report.pageCount(); ++i)
        for (const Primitive& p : report.pages[i].primitives)
            if (exported(p, i, report.pageCount()))
                lefts.append(rounded(p.mm.left()));
    std::sort(lefts.begin(), lefts.end());
    lefts.erase(std::unique(lefts.begin(), lefts.end()), lefts.end());
    const auto column = [&](double mm) {
        return qsizetype(std::lower_bound(lefts.begin(), lefts.end(), rounded(mm)) - lefts.begin());
    };

    QMap<std::pair<int, int>, ExportCell> cells;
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
            const int col = int(column(p.mm.left()));
            const QString text = p.pageCounter ? report.counterText(i) : p.text;
            auto it = cells.find({row, col});
            if (it != cells.end())
                it->text += u'\n' + text; // two texts on one spot stay together
            else
                cells.insert({row, col}, ExportCell{&p, text, col});
        }
        firstRowOfPage += int(tops.size());
    }

    // Centred texts (titles) span the columns under them, up to the next text of their row.
    for (auto it = cells.begin(); it != cells.end(); ++it) {
        const Primitive& p = *it->primitive;
        if (!(p.alignment & Qt::AlignHCenter))
            continue;
        qsizetype last = it.key().second;
        while (last + 1 < lefts.size() && lefts[last + 1] < p.mm.right() - 1 &&
               !cells.contains({it.key().first, int(last + 1)}))
            ++last;
        it->lastColumn = last;
    }

    workbook::Workbook book;
    book.setProperties({report.name, settings.author, settings.spreadsheetApplication});
    QString sheetName = report.name.isEmpty() ? QStringLiteral("Relatório") : report.name;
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
            sheet.writeNumber(row, col, p.number.toDouble(), format);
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
