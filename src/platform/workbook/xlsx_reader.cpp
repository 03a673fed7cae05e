/*
 * Unzips an .xlsx package and reads it into a ReadWorkbook. readXlsx opens a Package, maps
 * relation ids to sheet parts, loads the number formats and bold flags of the styles, then streams
 * the wanted sheets through readSheet and readCell. Parts are inflated through a LimitedMember,
 * which stops past its limit; small parts are then parsed as a DOM, large ones token by token. A
 * cell's styleIndex is its link to numberFormats and boldStyles: displayedText follows it to show
 * a number as its format asks, while valueText ignores it.
 */
#include "platform/workbook/xlsx_reader.h"

#include "platform/workbook/workbook.h"

#include <cmath>
#include <memory>
#include <optional>
#include <QDomDocument>
#include <QRegularExpression>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <QXmlStreamReader>

namespace zuvera::workbook {

QStringList ReadWorkbook::sheetNames() const {
    QStringList names;
    for (const ReadSheet& s : sheets)
        names.append(s.name);
    return names;
}

// Matches the exact name and returns the first hit, or null. The pointer leads into sheets, so it
// may dangle once that list changes or the workbook goes.
const ReadSheet* ReadWorkbook::sheet(const QString& name) const {
    for (const ReadSheet& s : sheets)
        if (s.name == name)
            return &s;
    return nullptr;
}

namespace {

// What the small parts (workbook, relations, styles) may inflate to: they are
// read whole. Sheets and shared strings are streamed under ReadLimits.
constexpr qint64 kSmallPartLimit = 4 * 1024 * 1024;

QString megabytes(qint64 bytes) {
    return QString::number(bytes / (1024 * 1024));
}

// A member of the package as a device that refuses to inflate past a limit,
// so that a crafted package is stopped before memory grows.
class LimitedMember : public QIODevice {
public:
    // Reads the member that is current in zip, so setCurrentFile must come first. The device works
    // on zip itself, which has to outlive it.
    LimitedMember(QuaZip& zip, qint64 limit)
        : m_file(&zip)
        , m_limit(limit) {}

    bool open() { return m_file.open(QIODevice::ReadOnly) && QIODevice::open(QIODevice::ReadOnly); }
    bool overLimit() const { return m_overLimit; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        if (m_overLimit)
            return -1;
        // One byte more than the limit is asked for, to tell a member that just fits from one that
        // goes on. With a limit of 10, the read after 10 bytes asks for 1: nothing back means it
        // fits, while a byte makes the total 11 and trips the limit.
        const qint64 read = m_file.read(data, std::min(maxSize, m_limit + 1 - m_total));
        if (read > 0)
            m_total += read;
        if (m_total > m_limit) {
            m_overLimit = true;
            return -1;
        }
        return read;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QuaZipFile m_file;
    qint64 m_limit;
    qint64 m_total = 0;
    bool m_overLimit = false;
};

// Owns the open archive. has and open both move its current member, so open selects its member
// anew each time.
class Package {
public:
    Package(const QString& path, const ReadLimits& limits)
        : m_zip(path)
        , m_path(path)
        , m_limits(limits) {
        if (!m_zip.open(QuaZip::mdUnzip))
            throw WorkbookError(QStringLiteral("%1 não é uma planilha XLSX.").arg(path));
    }

    bool has(const QString& member) { return m_zip.setCurrentFile(member); }

    QDomDocument xml(const QString& member) {
        const auto device = open(member, kSmallPartLimit);
        const QByteArray bytes = device->readAll();
        // Asked before parsing: a part cut off at the limit is also broken XML, and the refusal is
        // the true reason.
        refuseIfOver(*device, member, kSmallPartLimit);
        QDomDocument doc;
        if (!doc.setContent(bytes))
            throw WorkbookError(QStringLiteral("A parte %2 de %1 não é XML válido.").arg(m_path, member));
        return doc;
    }

    // Reads a large part as a stream of XML tokens.
    template <typename Reader> void stream(const QString& member, Reader&& reader) {
        const auto device = open(member, m_limits.maxPartBytes);
        QXmlStreamReader xml(device.get());
        reader(xml);
        refuseIfOver(*device, member, m_limits.maxPartBytes);
        // CustomError comes from raiseError, so a reader that stops the stream that way is not
        // reported as bad XML.
        if (xml.hasError() && xml.error() != QXmlStreamReader::CustomError)
            throw WorkbookError(QStringLiteral("A parte %2 de %1 não é XML válido.").arg(m_path, member));
    }

    const QString& path() const { return m_path; }
    const ReadLimits& limits() const { return m_limits; }

private:
    std::unique_ptr<LimitedMember> open(const QString& member, qint64 limit) {
        if (!m_zip.setCurrentFile(member))
            throw WorkbookError(QStringLiteral("A planilha %1 não tem a parte %2.").arg(m_path, member));
        auto device = std::make_unique<LimitedMember>(m_zip, limit);
        if (!device->open())
            throw WorkbookError(QStringLiteral("Não foi possível ler %2 em %1.").arg(m_path, member));
        return device;
    }

    void refuseIfOver(const LimitedMember& device, const QString& member, qint64 limit) const {
        if (device.overLimit())
            throw WorkbookError(
                QStringLiteral("A planilha %1 foi recusada: a parte %2 passa de %3 MB descompactada.")
                    .arg(m_path, member, megabytes(limit)));
    }

    QuaZip m_zip;
    QString m_path;
    ReadLimits m_limits;
};

// elementsByTagName finds descendants at any depth, in document order, so callers can pass the
// root element and skip the containers between, such as numFmts around numFmt.
QList<QDomElement> children(const QDomNode& parent, const QString& tag) {
    QList<QDomElement> result;
    const QDomNodeList list = parent.toElement().elementsByTagName(tag);
    for (int i = 0; i < list.size(); ++i)
        result.append(list.at(i).toElement());
    return result;
}

// Text of a string item (<si> or <is>), the reader at its start: plain <t>
// or the runs of a rich string; the reader ends on the item's end.
QString itemText(QXmlStreamReader& xml) {
    QString text;
    // The item itself is already open, hence 1. Reading a t or skipping an rPh consumes its end as
    // well, so those leave depth alone; a run r raises it and its end lowers it. Two runs holding
    // a and b give ab, with depth going 1, 2, 1, 2, 1, 0.
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (xml.name() == u"t")
                text += xml.readElementText();
            else if (xml.name() == u"rPh")
                xml.skipCurrentElement(); // phonetic hints are not part of the text
            else
                ++depth;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    return text;
}

QStringList sharedStrings(Package& package) {
    QStringList shared;
    if (!package.has(QStringLiteral("xl/sharedStrings.xml")))
        return shared;
    package.stream(QStringLiteral("xl/sharedStrings.xml"), [&](QXmlStreamReader& xml) {
        while (!xml.atEnd()) {
            // Cells refer to an item by its position, so empty items are appended too.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                shared.append(itemText(xml));
        }
    });
    return shared;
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
    // Only the xf children of cellXfs count, since a cell's style index is a position in that
    // list; cellStyleXfs holds xf elements too.
    for (QDomElement xf = xfsList.first().firstChildElement(QStringLiteral("xf")); !xf.isNull();
         xf = xf.nextSiblingElement(QStringLiteral("xf"))) {
        const int id = xf.attribute(QStringLiteral("numFmtId")).toInt();
        // The built-in date and time formats have no code in the file.
        const bool builtInDate = (id >= 14 && id <= 22) || (id >= 45 && id <= 47);
        // Id 14 takes its code from the table; 22, when the file defines no code for it, gives
        // dd/mm/yyyy. An id that is neither a built-in date nor in the table gives an empty code,
        // which displayedText shows as a general number.
        result.append(codes.contains(id) || !builtInDate ? codes.value(id) : QStringLiteral("dd/mm/yyyy"));
    }
    return result;
}

// Whether the font of each cell style is bold.
QList<bool> boldStyles(Package& package) {
    if (!package.has(QStringLiteral("xl/styles.xml")))
        return {};
    const QDomDocument styles = package.xml(QStringLiteral("xl/styles.xml"));
    QList<bool> boldFonts;
    // fontId is a position among the fonts, so each font gets an entry, bold or not.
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

// Whether a number format shows a date or a time: a day, month, year, hour
// or second code outside quoted text, escapes and [colour] sections.
bool isDateFormat(const QString& code) {
    // dd/mm is found at its first d, while [Red]0.00 and "dia" 0 are not dates: their letters lie
    // in a bracket or in quotes.
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i);
        if (c == u'"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == u'\\' || c == u'_' || c == u'*')
            ++i; // the next character is shown as it is
        else if (c == u'[')
            bracket = true;
        else if (c == u']')
            bracket = false;
        else if (!bracket && QStringLiteral("dmyhsDMYHS").contains(c))
            return true;
    }
    return false;
}

// The zero-based column of a reference ("K12" is 10); -1 when it has none.
int columnOf(QStringView reference) {
    // Letters are digits from 1 to 26: AB3 gives 1 * 26 + 2 = 28, less one is 27. At most three
    // letters are taken, which covers Excel's last column, XFD, and bounds the value.
    int column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter() && i < 3; ++i)
        column = column * 26 + (reference[i].toUpper().unicode() - u'A' + 1);
    return i == 0 ? -1 : column - 1;
}

// One <c> element, the reader at its start; ends on its end.
ReadCell readCell(QXmlStreamReader& xml, const QStringList& shared, const QList<bool>& dateStyles) {
    ReadCell cell;
    const QXmlStreamAttributes attributes = xml.attributes();
    const QString type = attributes.hasAttribute(QLatin1String("t"))
                             ? attributes.value(QLatin1String("t")).toString()
                             : QStringLiteral("n");
    cell.styleIndex = attributes.value(QLatin1String("s")).toInt();
    QString value;
    bool hasInline = false;
    // Each branch must read its child to the end; otherwise this loop would take the child's end
    // for the cell's.
    while (xml.readNextStartElement()) {
        if (xml.name() == u"v") {
            value = xml.readElementText();
        } else if (xml.name() == u"f") {
            cell.formula = xml.readElementText();
        } else if (xml.name() == u"is") {
            cell.text = itemText(xml);
            hasInline = true;
        } else {
            xml.skipCurrentElement();
        }
    }
    // Here the value is not the text but its position in the shared strings; one past the list
    // gives an empty text.
    if (type == u"s") {
        cell.type = ReadCell::Type::Text;
        cell.text = shared.value(value.toInt());
    } else if (type == u"inlineStr") {
        cell.type = ReadCell::Type::Text;
        if (!hasInline)
            cell.text.clear();
    } else if (type == u"str") {
        cell.type = ReadCell::Type::Text;
        cell.text = value;
    } else if (type == u"b") {
        cell.type = ReadCell::Type::Boolean;
        cell.number = value.toDouble();
        cell.text = value;
    } else if (type == u"e") {
        cell.type = ReadCell::Type::Error;
        cell.text = value;
    } else if (!value.isEmpty()) {
        // An untyped cell with no value skips this branch and keeps the type it began with, though
        // its style and formula are set. A date stays a Number, marked by the flag.
        cell.type = ReadCell::Type::Number;
        cell.number = value.toDouble();
        cell.text = value;
        cell.date = dateStyles.value(cell.styleIndex);
    }
    return cell;
}

ReadSheet readSheet(Package& package, const QString& member, const QStringList& shared,
                    const QList<bool>& dateStyles, const ReadOptions& options) {
    ReadSheet sheet;
    const int maxRows = package.limits().maxRows;
    package.stream(member, [&](QXmlStreamReader& xml) {
        // Counts row elements, not row numbers: blank rows the file leaves out cost nothing.
        int rows = 0;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = xml.name();
            if (name == u"row") {
                if (++rows > maxRows)
                    throw WorkbookError(
                        QStringLiteral("A planilha %1 foi recusada: a aba tem mais de %2 linhas.")
                            .arg(package.path())
                            .arg(maxRows));
            } else if (name == u"c") {
                // Taken before readCell moves the reader past the start tag. The cell is then read
                // even when its column is not wanted, to bring the reader to its end.
                const QString reference = xml.attributes().value(QLatin1String("r")).toString();
                const ReadCell cell = readCell(xml, shared, dateStyles);
                if (options.columns.isEmpty() || options.columns.contains(columnOf(reference)))
                    sheet.cells.insert(reference, cell);
            } else if (name == u"mergeCell") {
                sheet.mergedRanges.append(xml.attributes().value(QLatin1String("ref")).toString());
            } else if (name == u"pane") {
                if (xml.attributes().value(QLatin1String("state")) == u"frozen")
                    sheet.frozenTopLeft = xml.attributes().value(QLatin1String("topLeftCell")).toString();
            } else if (name == u"col") {
                // min and max count from 1 and are both inclusive: 2 to 4 fills the keys 1, 2 and
                // 3. One element may span the whole sheet, so at most 1000 columns are stored from
                // each.
                const int min = xml.attributes().value(QLatin1String("min")).toInt();
                const int max = xml.attributes().value(QLatin1String("max")).toInt();
                const double width = xml.attributes().value(QLatin1String("width")).toDouble();
                for (int i = min; i <= max && i - min < 1000; ++i)
                    sheet.columnWidths.insert(i - 1, width);
            }
        }
    });
    return sheet;
}

// A number with a fixed count of decimals, grouped by thousands when asked.
QString decimalText(double value, int decimals, bool grouped) {
    // The sign is taken off first and put back last, so it cannot be counted in the groups. Points
    // go in from the right, where an insertion leaves the positions still to come unmoved:
    // -1234567.5 with two decimals goes through 1234.567 and 1.234.567 to -1.234.567,50.
    QString text = QString::number(std::abs(value), 'f', decimals);
    QString whole = text.section(u'.', 0, 0);
    const QString fraction = text.section(u'.', 1);
    if (grouped)
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, u'.');
    text = fraction.isEmpty() ? whole : whole + u',' + fraction;
    return value < 0 ? u'-' + text : text;
}

// 15 significant digits hide the noise of binary fractions: 0.1 + 0.2 shows as 0,3. From 1e15 on
// the text turns to exponent form.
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
    // Matches 0 and #,##0, each with or without decimals. The third group holds the zeros after
    // the point, so #,##0.00 turns 1234.5 into 1.234,50. Other codes, dates and percentages among
    // them, fall back to the general number, as does a style index with no format.
    static const QRegularExpression plain(QStringLiteral("^(#,##)?0(\\.(0+))?$"));
    const QRegularExpressionMatch m = plain.match(format);
    if (!m.hasMatch())
        return generalText(cell.number);
    return decimalText(cell.number, int(m.capturedLength(3)), m.capturedLength(1) > 0);
}

// Leaves the number format out, so 1234.5 gives 1234,5 even where displayedText would give
// 1.234,50.
QString valueText(const ReadCell& cell) {
    if (cell.type == ReadCell::Type::Number)
        return generalText(cell.number);
    if (cell.type == ReadCell::Type::Boolean)
        return cell.number != 0 ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return cell.text;
}

ReadWorkbook readXlsx(const QString& path, const ReadOptions& options) {
    Package package(path, options.limits);

    QHash<QString, QString> targets;
    const QDomDocument rels = package.xml(QStringLiteral("xl/_rels/workbook.xml.rels"));
    for (const QDomElement& r : children(rels.documentElement(), QStringLiteral("Relationship"))) {
        QString target = r.attribute(QStringLiteral("Target"));
        // A target is relative to xl unless a leading slash makes it start at the package root:
        // worksheets/sheet1.xml and /xl/worksheets/sheet1.xml name the same part.
        target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
        targets.insert(r.attribute(QStringLiteral("Id")), target);
    }

    ReadWorkbook result;
    result.numberFormats = numberFormats(package);
    result.boldStyles = boldStyles(package);
    const QDomDocument workbook = package.xml(QStringLiteral("xl/workbook.xml"));
    QList<bool> dateStyles;
    for (const QString& format : result.numberFormats)
        dateStyles.append(isDateFormat(format));
    std::optional<QStringList> shared; // read once a sheet needs it
    for (const QDomElement& s : children(workbook.documentElement(), QStringLiteral("sheet"))) {
        const QString name = s.attribute(QStringLiteral("name"));
        if (!options.sheet.isEmpty() && name != options.sheet) {
            result.sheets.append(ReadSheet{name, {}, {}, {}, {}}); // named, not read
            continue;
        }
        if (!shared)
            shared = sharedStrings(package);
        // The DOM is built without namespace processing, so the attribute is found under its full
        // name, r:id.
        ReadSheet sheet = readSheet(package, targets.value(s.attribute(QStringLiteral("r:id"))), *shared,
                                    dateStyles, options);
        sheet.name = name;
        result.sheets.append(sheet);
    }
    return result;
}

} // namespace zuvera::workbook
