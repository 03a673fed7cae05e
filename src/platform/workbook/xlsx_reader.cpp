#include "platform/workbook/xlsx_reader.h"

#include "platform/workbook/workbook.h"

#include <cmath>
#include <QDomDocument>
#include <QRegularExpression>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace zuvera::workbook {

QStringList ReadWorkbook::sheetNames() const {
    QStringList names;
    for (const ReadSheet& s : sheets)
        names.append(s.name);
    return names;
}

const ReadSheet* ReadWorkbook::sheet(const QString& name) const {
    for (const ReadSheet& s : sheets)
        if (s.name == name)
            return &s;
    return nullptr;
}

namespace {

class Package {
public:
    explicit Package(const QString& path)
        : m_zip(path)
        , m_path(path) {
        if (!m_zip.open(QuaZip::mdUnzip))
            throw WorkbookError(QStringLiteral("%1 não é uma planilha XLSX.").arg(path));
    }

    bool has(const QString& member) { return m_zip.setCurrentFile(member); }

    QDomDocument xml(const QString& member) {
        if (!m_zip.setCurrentFile(member))
            throw WorkbookError(QStringLiteral("A planilha %1 não tem a parte %2.").arg(m_path, member));
        QuaZipFile file(&m_zip);
        if (!file.open(QIODevice::ReadOnly))
            throw WorkbookError(QStringLiteral("Não foi possível ler %2 em %1.").arg(m_path, member));
        QDomDocument doc;
        if (!doc.setContent(file.readAll()))
            throw WorkbookError(QStringLiteral("A parte %2 de %1 não é XML válido.").arg(m_path, member));
        return doc;
    }

private:
    QuaZip m_zip;
    QString m_path;
};

QList<QDomElement> children(const QDomNode& parent, const QString& tag) {
    QList<QDomElement> result;
    const QDomNodeList list = parent.toElement().elementsByTagName(tag);
    for (int i = 0; i < list.size(); ++i)
        result.append(list.at(i).toElement());
    return result;
}

// Text of a string item: plain <t> or the runs of a rich string.
QString itemText(const QDomElement& item) {
    QString text;
    for (const QDomElement& t : children(item, QStringLiteral("t")))
        text += t.text();
    return text;
}

QStringList numberFormats(Package& package) {
    if (!package.has(QStringLiteral("xl/styles.xml")))
        return {};
    const QDomDocument styles = package.xml(QStringLiteral("xl/styles.xml"));
    QHash<int, QString> codes{{14, QStringLiteral("mm-dd-yy")}};
    for (const QDomElement& f : children(styles.documentElement(), QStringLiteral("numFmt")))
        codes.insert(f.attribute(QStringLiteral("numFmtId")).toInt(),
                     f.attribute(QStringLiteral("formatCode")));
    QStringList result;
    const QList<QDomElement> xfsList = children(styles.documentElement(), QStringLiteral("cellXfs"));
    if (xfsList.isEmpty())
        return result;
    for (QDomElement xf = xfsList.first().firstChildElement(QStringLiteral("xf")); !xf.isNull();
         xf = xf.nextSiblingElement(QStringLiteral("xf")))
        result.append(codes.value(xf.attribute(QStringLiteral("numFmtId")).toInt()));
    return result;
}

// Whether the font of each cell style is bold.
QList<bool> boldStyles(Package& package) {
    if (!package.has(QStringLiteral("xl/styles.xml")))
        return {};
    const QDomDocument styles = package.xml(QStringLiteral("xl/styles.xml"));
    QList<bool> boldFonts;
    for (const QDomElement& font : children(styles.documentElement(), QStringLiteral("font")))
        boldFonts.append(!font.firstChildElement(QStringLiteral("b")).isNull());
    QList<bool> result;
    const QList<QDomElement> xfsList = children(styles.documentElement(), QStringLiteral("cellXfs"));
    if (xfsList.isEmpty())
        return result;
    for (QDomElement xf = xfsList.first().firstChildElement(QStringLiteral("xf")); !xf.isNull();
         xf = xf.nextSiblingElement(QStringLiteral("xf")))
        result.append(boldFonts.value(xf.attribute(QStringLiteral("fontId")).toInt()));
    return result;
}

ReadSheet readSheet(const QDomDocument& doc, const QStringList& shared) {
    ReadSheet sheet;
    for (const QDomElement& c : children(doc.documentElement(), QStringLiteral("c"))) {
        ReadCell cell;
        const QString type = c.attribute(QStringLiteral("t"), QStringLiteral("n"));
        const QString value = c.firstChildElement(QStringLiteral("v")).text();
        cell.formula = c.firstChildElement(QStringLiteral("f")).text();
        cell.styleIndex = c.attribute(QStringLiteral("s")).toInt();
        if (type == QLatin1String("s")) {
            cell.type = ReadCell::Type::Text;
            cell.text = shared.value(value.toInt());
        } else if (type == QLatin1String("inlineStr")) {
            cell.type = ReadCell::Type::Text;
            cell.text = itemText(c.firstChildElement(QStringLiteral("is")));
        } else if (type == QLatin1String("str")) {
            cell.type = ReadCell::Type::Text;
            cell.text = value;
        } else if (type == QLatin1String("b")) {
            cell.type = ReadCell::Type::Boolean;
            cell.number = value.toDouble();
            cell.text = value;
        } else if (type == QLatin1String("e")) {
            cell.type = ReadCell::Type::Error;
            cell.text = value;
        } else if (!value.isEmpty()) {
            cell.type = ReadCell::Type::Number;
            cell.number = value.toDouble();
            cell.text = value;
        }
        sheet.cells.insert(c.attribute(QStringLiteral("r")), cell);
    }
    for (const QDomElement& m : children(doc.documentElement(), QStringLiteral("mergeCell")))
        sheet.mergedRanges.append(m.attribute(QStringLiteral("ref")));
    for (const QDomElement& p : children(doc.documentElement(), QStringLiteral("pane")))
        if (p.attribute(QStringLiteral("state")) == QLatin1String("frozen"))
            sheet.frozenTopLeft = p.attribute(QStringLiteral("topLeftCell"));
    for (const QDomElement& col : children(doc.documentElement(), QStringLiteral("col"))) {
        const int min = col.attribute(QStringLiteral("min")).toInt();
        const int max = col.attribute(QStringLiteral("max")).toInt();
        for (int i = min; i <= max && i - min < 1000; ++i)
            sheet.columnWidths.insert(i - 1, col.attribute(QStringLiteral("width")).toDouble());
    }
    return sheet;
}

// A number with a fixed count of decimals, grouped by thousands when asked.
QString decimalText(double value, int decimals, bool grouped) {
    QString text = QString::number(std::abs(value), 'f', decimals);
    QString whole = text.section(u'.', 0, 0);
    const QString fraction = text.section(u'.', 1);
    if (grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u'.');
    text = fraction.isEmpty() ? whole : whole + u',' + fraction;
    return value < 0 ? u'-' + text : text;
}

QString generalText(double value) {
    return QString::number(value, 'g', 15).replace(u'.', u',');
}

} // namespace

QString displayedText(const ReadWorkbook& book, const ReadCell& cell) {
    switch (cell.type) {
    case ReadCell::Type::Empty:
        return {};
    case ReadCell::Type::Boolean:
        return cell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case ReadCell::Type::Text:
    case ReadCell::Type::Error:
        return cell.text;
    case ReadCell::Type::Number:
        break;
    }
    const QString format = book.numberFormats.value(cell.styleIndex);
    if (format == u"@")
        return cell.text;
    static const QRegularExpression plain(QStringLiteral("^(#,##)?0(\\.(0+))?$"));
    const QRegularExpressionMatch m = plain.match(format);
    if (!m.hasMatch())
        return generalText(cell.number);
    return decimalText(cell.number, int(m.capturedLength(3)), m.capturedLength(1) > 0);
}

QString valueText(const ReadCell& cell) {
    if (cell.type == ReadCell::Type::Number)
        return generalText(cell.number);
    if (cell.type == ReadCell::Type::Boolean)
        return cell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return cell.text;
}

ReadWorkbook readXlsx(const QString& path) {
    Package package(path);

    QStringList shared;
    if (package.has(QStringLiteral("xl/sharedStrings.xml"))) {
        const QDomDocument doc = package.xml(QStringLiteral("xl/sharedStrings.xml"));
        for (const QDomElement& si : children(doc.documentElement(), QStringLiteral("si")))
            shared.append(itemText(si));
    }

    QHash<QString, QString> targets;
    const QDomDocument rels = package.xml(QStringLiteral("xl/_rels/workbook.xml.rels"));
    for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship"))) {
        QString target = r.attribute(QStringLiteral("Target"));
        target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        targets.insert(r.attribute(QStringLiteral("Id")), target);
    }

    ReadWorkbook result;
    result.numberFormats = numberFormats(package);
    result.boldStyles = boldStyles(package);
    const QDomDocument workbook = package.xml(QStringLiteral("xl/workbook.xml"));
    for (const QDomElement& s : children(workbook.documentElement(), QStringLiteral("sheet"))) {
        const QString id = s.attribute(QStringLiteral("r:id"));
        ReadSheet sheet = readSheet(package.xml(targets.value(id)), shared);
        sheet.name = s.attribute(QStringLiteral("name"));
        result.sheets.append(sheet);
    }
    return result;
}

} // namespace zuvera::workbook
