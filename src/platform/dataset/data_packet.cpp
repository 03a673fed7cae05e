/*
 * Turns a dataset into an XML packet of field definitions, a change log and rows, and builds a
 * dataset from such a packet. Saving writes a modified row as two ROW elements, old values then
 * new, so changes not yet applied are kept in the packet. Loading decodes the bytes, collects the
 * fields, converts ROW attributes to typed values and pairs old values with new ones. Errors found
 * on the way are thrown as BadPacket, which load() turns into a DatabaseError, and the dataset
 * receives its content only after the whole packet has been read.
 */
#include "platform/dataset/data_packet.h"

#include "platform/dataset/database_error.h"
#include "platform/dataset/dataset.h"
#include "platform/os/win1252.h"

#include <cmath>
#include <optional>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <unordered_set>

namespace zuvera::dataset::packet {

namespace {

const QString kDateFormat = QStringLiteral("yyyyMMdd");
// No separator stands between seconds and milliseconds: 14:05:09.120 is written 14:05:09120.
// parseTime expects the same form.
const QString kTimeFormat = QStringLiteral("HH:mm:sszzz");
const QString kRowState = QStringLiteral("RowState");

// Values of the RowState attribute. The writer sets one per row; the reader tests them as bits.
enum RowStateFlag { Original = 1, Deleted = 2, Inserted = 4, Modified = 8 };

// What is wrong with a packet being read; load() names the packet.
struct BadPacket {
    QString why;
};

[[noreturn]] void bad(const QString& why) {
    throw BadPacket{why};
}

// ---- names and characters XML can carry -----------------------------------

bool isNameStart(char32_t c) {
    // The colon is left out because XML would read it as the end of a namespace prefix. The gaps
    // at 0xD7 and 0xF7 are the multiplication and division signs.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (c >= 0xC0 && c <= 0xD6) ||
           (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) || (c >= 0x370 && c <= 0x37D) ||
           (c >= 0x37F && c <= 0x1FFF) || c == 0x200C || c == 0x200D || (c >= 0x2070 && c <= 0x218F) ||
           (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFDCF) ||
           (c >= 0xFDF0 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0xEFFFF);
}

bool isNameChar(char32_t c) {
    return isNameStart(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
           (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

bool isXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The first character of text that XML 1.0 cannot carry, not even as a
// character reference (controls, lone surrogates, U+FFFE/U+FFFF).
std::optional<char32_t> firstNonXmlChar(QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t code = c.unicode();
        // A proper pair is judged as one character and both halves are stepped over: D83D DE00
        // becomes 1F600 and passes. A half without its partner is returned as the offending
        // character.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            code = QChar::surrogateToUcs4(c, text[++i]);
        else if (c.isSurrogate())
            return code;
        if (!isXmlChar(code))
            return code;
    }
    return std::nullopt;
}

bool isHex(QStringView text) {
    for (const QChar c : text) {
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7F)
            return false;
    }
    return true;
}

// "_x0041_" or "_x0001F600_" at position i.
qsizetype escapeLength(QStringView name, qsizetype i) {
    for (const qsizetype digits : {8, 4}) {
        // The prefix _x and the closing underscore add three to the digits, so an escape is 7 or
        // 11 characters long. A result of 0 means the text at i is ordinary.
        const qsizetype n = digits + 3;
        if (i + n <= name.size() && name[i] == u'_' && name[i + 1] == u'x' && name[i + n - 1] == u'_' &&
            isHex(name.mid(i + 2, digits)))
            return n;
    }
    return 0;
}

// The attribute name of a field in a ROW: the field name itself when it is an
// XML name, else with each character that cannot stand there written as
// _xHHHH_ (also an underscore that would read as such an escape, and the
// first letter of the names the packet itself uses: RowState, xmlns).
QString rowAttributeName(const QString& fieldName) {
    // RowState as a field name becomes _x0052_owState, so it cannot be taken for the row's state.
    const bool reserved = fieldName == kRowState || fieldName == u"xmlns";
    QString out;
    // "VALOR TOTAL" becomes VALOR_x0020_TOTAL, and "1A" becomes _x0031_A because a digit cannot
    // start a name. A field literally named A_x0020_B becomes A_x005F_x0020_B, which keeps it
    // apart from a field named "A B".
    for (qsizetype i = 0; i < fieldName.size();) {
        char32_t c = fieldName[i].unicode();
        qsizetype units = 1;
        if (fieldName[i].isHighSurrogate() && i + 1 < fieldName.size() && fieldName[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(fieldName[i], fieldName[i + 1]);
            units = 2;
        }
        const bool first = i == 0;
        const bool fits = c != ':' && (first ? isNameStart(c) : isNameChar(c)) && !(first && reserved) &&
                          !(c == '_' && escapeLength(fieldName, i) > 0);
        if (fits)
            out += QStringView(fieldName).mid(i, units);
        else
            out +=
                QStringLiteral("_x") +
                QString::number(static_cast<uint>(c), 16).toUpper().rightJustified(c > 0xFFFF ? 8 : 4, u'0') +
                u'_';
        // Two for a surrogate pair, which was copied or escaped as one character.
        i += units;
    }
    return out;
}

// Stops the save with an error that says which name or field holds the character. The packet is
// still a local buffer then, so no partial result reaches the caller.
void checkText(const QString& text, const QString& what) {
    if (const auto c = firstNonXmlChar(text))
        throw DatabaseError(
            QStringLiteral("O pacote de dados não foi gravado: %1 tem o caractere %2, que o XML "
                           "não pode guardar.")
                .arg(what, os::win1252::codePointName(*c)));
}

// The names here must be ones parseField knows, or a saved packet could not be loaded.
QString typeName(const FieldDef& def) {
    switch (def.type) {
    case FieldType::String:
        return QStringLiteral("string");
    case FieldType::SmallInt:
        return QStringLiteral("i2");
    case FieldType::Integer:
        return QStringLiteral("i4");
    case FieldType::BigInt:
        return QStringLiteral("i8");
    case FieldType::Float:
        return QStringLiteral("r8");
    case FieldType::Decimal:
        return QStringLiteral("fixed");
    case FieldType::Boolean:
        return QStringLiteral("boolean");
    case FieldType::Date:
        return QStringLiteral("date");
    case FieldType::Time:
        return QStringLiteral("time");
    case FieldType::DateTime:
        return QStringLiteral("dateTime");
    // Both share one type name; the SUBTYPE attribute written by save() tells them apart.
    case FieldType::Memo:
    case FieldType::Blob:
        return QStringLiteral("bin.hex");
    }
    return {};
}

QString valueText(const QVariant& v, const FieldDef& def) {
    switch (def.type) {
    case FieldType::Float:
        // The shortest text that reads back as the same double, so 0.1 stays 0.1 and no precision
        // is lost.
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Decimal:
        // A decimal is held as a whole number beside its scale: 12345 at scale 2 stands for
        // 123.45.
        return value::decimalText(v.toLongLong(), def.scale);
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Date:
        return v.toDate().toString(kDateFormat);
    case FieldType::Time:
        return v.toTime().toString(kTimeFormat);
    case FieldType::DateTime: {
        // Milliseconds as always, and a fourth digit only for a value that has one.
        const Timestamp ts = v.value<Timestamp>();
        QString text = ts.date.toString(kDateFormat) + u'T' + ts.time().toString(kTimeFormat);
        if (ts.ticks % 10 != 0)
            text += QString::number(ts.ticks % 10);
        return text;
    }
    case FieldType::Blob:
        // The content is Base64 although the field type says bin.hex; parseValue decodes it the
        // same way.
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

[[noreturn]] void badValue(const QString& text, const FieldDef& def) {
    bad(QStringLiteral("valor '%1' no campo %2").arg(text, def.name));
}

// Gives an invalid time when the text does not fit, and then leaves ticks untouched. Callers that
// pass no ticks get the time to the millisecond, and a fourth digit is dropped.
QTime parseTime(QStringView text, quint32* ticks = nullptr) {
    static const QRegularExpression format(QStringLiteral(R"(^(\d\d):(\d\d):(\d\d)(\d{3,4})?$)"));
    const QRegularExpressionMatch m = format.match(text.toString());
    if (!m.hasMatch())
        return {};
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!t.isValid())
        return {};
    const QString fraction = m.captured(4);
    // Three digits are milliseconds and are scaled up; four are already ten-thousandths. For
    // 14:05:091205 the fraction is 1205, ticks become 50709000 * 10 + 1205 = 507091205, and the
    // time returned is 14:05:09.120.
    const quint32 tenThousandths = fraction.isEmpty()     ? 0
                                   : fraction.size() == 3 ? fraction.toUInt() * 10
                                                          : fraction.toUInt();
    if (ticks)
        *ticks = static_cast<quint32>(t.msecsSinceStartOfDay()) * 10 + tenThousandths;
    return t.addMSecs(static_cast<int>(tenThousandths / 10));
}

QDate parseDate(QStringView text) {
    if (text.size() != 8)
        return {};
    // toInt would also accept a sign or spaces, so each character is checked first. QDate then
    // rejects days that do not exist: 20240230 gives an invalid date.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return {};
    }
    return QDate(text.left(4).toInt(), text.mid(4, 2).toInt(), text.mid(6, 2).toInt());
}

// Exactly what the writer writes; anything else names its field.
QVariant parseValue(const QString& text, const FieldDef& def) {
    switch (def.type) {
    case FieldType::Boolean:
        if (text.compare(u"TRUE", Qt::CaseInsensitive) == 0)
            return true;
        if (text.compare(u"FALSE", Qt::CaseInsensitive) == 0)
            return false;
        // Leaves by exception, so control does not run on into the next case.
        badValue(text, def);
    case FieldType::Date: {
        const QDate d = parseDate(text);
        if (!d.isValid())
            badValue(text, def);
        return d;
    }
    case FieldType::Time: {
        const QTime t = parseTime(text);
        if (!t.isValid())
            badValue(text, def);
        return t;
    }
    case FieldType::DateTime: {
        // yyyymmdd, or yyyymmddThh:nn:ss with 3 or 4 digits of the second after it.
        Timestamp ts{parseDate(QStringView(text).left(8)), 0};
        // A date alone means midnight, with ticks left at 0. Longer text needs a T at position 8
        // and a valid time after it, which sets the ticks, as in 20240131T14:05:09120.
        if (text.size() > 8 && (text[8] != u'T' || !parseTime(QStringView(text).mid(9), &ts.ticks).isValid()))
            badValue(text, def);
        if (!ts.isValid())
            badValue(text, def);
        return QVariant::fromValue(ts);
    }
    case FieldType::Blob: {
        auto decoded =
            QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        // U+FFFD marks bytes that could not be decoded. It has no Latin-1 form, so it is looked
        // for in the text itself and not left to the Base64 step.
        if (!decoded || firstNonXmlChar(text) || text.contains(QChar(0xFFFD)))
            badValue(text, def);
        return *decoded;
    }
    // A size of 0 means no width was declared and sets no limit. With size 10, ten characters pass
    // and eleven are refused.
    case FieldType::String:
        // A text wider than its field would be cut or refused later, away
        // from the packet that brought it.
        if (def.size > 0 && text.size() > def.size)
            bad(QStringLiteral("o campo %1 tem largura %2 e recebeu um texto de %3 caracteres")
                    .arg(def.name)
                    .arg(def.size)
                    .arg(text.size()));
        return text;
    default: {
        QVariant stored;
        try {
            stored = value::toStored(text, def);
        } catch (const DatabaseError& e) {
            // Rethrown as a packet error, so that load() can add the packet's name to the message.
            bad(e.text());
        }
        // The writer never writes NaN or an infinity; one read would reach
        // every total and document as "nan" or "inf".
        if (def.type == FieldType::Float && !std::isfinite(stored.toDouble()))
            badValue(text, def);
        return stored;
    }
    }
}

FieldDef parseField(const QXmlStreamAttributes& a) {
    FieldDef def;
    def.name = a.value(QLatin1String("attrname")).toString();
    if (def.name.isEmpty())
        bad(QStringLiteral("campo sem attrname"));
    const QString type = a.value(QLatin1String("fieldtype")).toString().toLower();
    const QString subType = a.value(QLatin1String("SUBTYPE")).toString().toLower();
    // A missing or unreadable WIDTH gives 0.
    def.size = a.value(QLatin1String("WIDTH")).toInt();
    def.required = a.value(QLatin1String("required")).compare(u"true", Qt::CaseInsensitive) == 0;
    def.readOnly = a.value(QLatin1String("readonly")).compare(u"true", Qt::CaseInsensitive) == 0;
    if (type == u"string" || type == u"string.uni") {
        def.type = FieldType::String;
        // A WIDTH of 40 becomes 20 characters.
        if (type == u"string.uni")
            def.size /= 2; // widths of wide strings count bytes
    } else if (type == u"i1" || type == u"ui1" || type == u"i2") {
        // Unsigned types take a signed type that holds their whole range: ui1 ends at 255 and fits
        // here, ui2 reaches 65535 and needs Integer, ui4 needs BigInt.
        def.type = FieldType::SmallInt;
    } else if (type == u"ui2" || type == u"i4") {
        def.type = FieldType::Integer;
    } else if (type == u"ui4" || type == u"i8") {
        def.type = FieldType::BigInt;
    } else if (type == u"r8" || type == u"r4") {
        // Money is kept as an exact decimal with four places, not as a binary fraction.
        def.type = subType == u"money" ? FieldType::Decimal : FieldType::Float;
        def.scale = subType == u"money" ? 4 : 0;
    } else if (type == u"fixed" || type == u"fixedfmt") {
        def.type = FieldType::Decimal;
        bool ok = false;
        def.scale = a.value(QLatin1String("DECIMALS")).toInt(&ok);
        // An absent DECIMALS means scale 0, but one that is present and not a number is refused
        // below.
        if (!ok && !a.hasAttribute(QLatin1String("DECIMALS")))
            def.scale = 0, ok = true;
        // Eighteen digits are the most that fit any value of that length in a 64-bit integer.
        if (!ok || def.scale < 0 || def.scale > 18)
            bad(QStringLiteral("DECIMALS '%1' do campo %2 (de 0 a 18)")
                    .arg(a.value(QLatin1String("DECIMALS")).toString(), def.name));
    } else if (type == u"boolean") {
        def.type = FieldType::Boolean;
    } else if (type == u"date") {
        def.type = FieldType::Date;
    } else if (type == u"time") {
        def.type = FieldType::Time;
    } else if (type == u"datetime" || type == u"sqldatetime") {
        def.type = FieldType::DateTime;
    } else if (type == u"bin.hex") {
        // Any other subtype, or none, is read as binary.
        def.type = subType == u"text" || subType == u"widetext" ? FieldType::Memo : FieldType::Blob;
    } else {
        bad(QStringLiteral("tipo '%1' do campo %2").arg(type, def.name));
    }
    // A decimal's WIDTH of 32 is cut to 18. Widths mean nothing for the other non-string types and
    // are dropped.
    if (def.type == FieldType::Decimal)
        def.size = std::clamp(def.size, 0, 18); // WIDTH is the precision
    else if (def.type != FieldType::String)
        def.size = 0;
    return def;
}

QString decodeBytes(const QByteArray& bytes) {
    // A byte order mark settles the encoding, whatever the declaration says.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // The declaration is plain ASCII at the very start, so reading the first 200 bytes as Latin-1
    // is enough to find it.
    const QString head = QString::fromLatin1(bytes.left(200));
    const QRegularExpression declared(QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])"),
                                      QRegularExpression::CaseInsensitiveOption);
    const QString encoding = declared.match(head).captured(1).toLower();
    const bool singleByte = encoding.startsWith(u"iso-8859-1") || encoding == u"latin1" ||
                            encoding == u"windows-1252" || encoding == u"cp1252";
    // UTF-8 is tried for any other declared encoding and for none. Bytes that are not valid UTF-8,
    // such as a lone E7, fall back to Windows-1252, where E7 is ç.
    if (!singleByte) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return os::win1252::decode(bytes);
}

void read(DataSet& dataSet, const QByteArray& bytes);

} // namespace

QByteArray save(const DataSet& dataSet) {
    const QList<FieldDef> defs = dataSet.fieldDefs();
    // One name per field in the order of defs, worked out once because every row uses them.
    QStringList attributeNames;
    for (const FieldDef& def : defs) {
        checkText(def.name, QStringLiteral("o nome do campo '%1'").arg(def.name));
        attributeNames.append(rowAttributeName(def.name));
    }
    QByteArray body;
    QXmlStreamWriter xml(&body);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    for (const FieldDef& def : defs) {
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), def.name);
        xml.writeAttribute(QStringLiteral("fieldtype"), typeName(def));
        if (def.required)
            xml.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
        if (def.readOnly)
            xml.writeAttribute(QStringLiteral("readonly"), QStringLiteral("true"));
        if (def.type == FieldType::Decimal) {
            xml.writeAttribute(QStringLiteral("DECIMALS"), QString::number(def.scale));
            // An unknown precision is written as the full 18 digits.
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(def.size > 0 ? def.size : 18));
        } else if (def.type == FieldType::String) {
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(std::max(def.size, 1)));
        } else if (def.type == FieldType::Memo) {
            xml.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Text"));
        } else if (def.type == FieldType::Blob) {
            xml.writeAttribute(QStringLiteral("SUBTYPE"), QStringLiteral("Binary"));
        }
    }
    xml.writeEndElement(); // FIELDS

    // Rows in stored order; a modified row is its old values, then its new ones.
    struct Written {
        // Points into the store's rows without copying them, so the rows must stay unchanged until
        // the packet is written.
        const RowValues* values;
        int state;
    };
    std::vector<Written> written;
    // Each change is three numbers: the row's position counted from 1, the position of its old
    // values or 0, and its state. An unmodified, a modified and an inserted row take positions 1,
    // 2 and 3, and 4, and log "3 2 8 4 0 4". Reading relies on RowState and does not use this log.
    QStringList changeLog;
    for (const auto& row : dataSet.store()->rows) {
        switch (row->status) {
        case RowStatus::Unmodified:
            written.push_back({&row->values, 0});
            break;
        case RowStatus::Inserted:
            written.push_back({&row->values, Inserted});
            changeLog << QStringLiteral("%1 0 %2").arg(written.size()).arg(Inserted);
            break;
        case RowStatus::Deleted:
            // Its values before any edit, as the deletion refers to the row as it was loaded.
            written.push_back({&row->original, Deleted});
            changeLog << QStringLiteral("%1 0 %2").arg(written.size()).arg(Deleted);
            break;
        case RowStatus::Modified:
            written.push_back({&row->original, Original});
            written.push_back({&row->values, Modified});
            changeLog << QStringLiteral("%1 %2 %3").arg(written.size()).arg(written.size() - 1).arg(Modified);
            break;
        }
    }
    // PARAMS comes before the rows in the packet but depends on their states, which is why the
    // rows were sorted out before any was written.
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    if (!changeLog.isEmpty())
        xml.writeAttribute(QStringLiteral("CHANGE_LOG"), changeLog.join(u' '));
    xml.writeEndElement(); // METADATA

    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (const Written& w : written) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        if (w.state != 0)
            xml.writeAttribute(kRowState, QString::number(w.state));
        for (int i = 0; i < defs.size(); ++i) {
            const QVariant& v = w.values->at(i);
            // Null is written by leaving the attribute out, which keeps it distinct from an empty
            // string, written as an empty attribute.
            if (!v.isValid())
                continue;
            const QString text = valueText(v, defs.at(i));
            checkText(text, QStringLiteral("o campo %1").arg(defs.at(i).name));
            xml.writeAttribute(attributeNames.at(i), text);
        }
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    // No encoding is named; the body is UTF-8, which is what decodeBytes tries in that case.
    return QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>  ") + body;
}

void load(DataSet& dataSet, const QByteArray& bytes, const QString& name) {
    try {
        // A DatabaseError raised inside, for instance by the dataset when it takes the content,
        // passes through unchanged.
        read(dataSet, bytes);
    } catch (const BadPacket& e) {
        if (name.isEmpty())
            throw DatabaseError(QStringLiteral("Pacote de dados XML inválido: %1").arg(e.why));
        throw DatabaseError(QStringLiteral("Pacote de dados XML %1 inválido: %2").arg(name, e.why));
    }
}

namespace {

void read(DataSet& dataSet, const QByteArray& bytes) {
    QXmlStreamReader xml(decodeBytes(bytes));
    QList<FieldDef> defs;
    QHash<QString, int> fieldOfAttribute;  // a ROW's attribute name -> field
    std::unordered_set<QString> namesSeen; // case-folded, as fields are found by name
    std::vector<std::unique_ptr<Row>> rows;
    bool sawPacket = false;
    bool inFields = false;
    bool fieldsRead = false;
    // Old values from a ROW marked Original, held until the next ROW brings the new ones.
    std::unique_ptr<Row> pendingOriginal;
    // A parse error also ends this loop, so it is checked for afterwards.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"FIELDS") {
            inFields = false;
            fieldsRead = true;
        }
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == u"DATAPACKET") {
            sawPacket = true;
        } else if (name == u"FIELDS") {
            inFields = true;
        } else if (name == u"FIELD" && inFields) {
            const FieldDef def = parseField(xml.attributes());
            // Names that differ only in case count as the same field, so VALOR and Valor together
            // are refused.
            if (!namesSeen.insert(def.name.toCaseFolded()).second)
                bad(QStringLiteral("campo %1 repetido").arg(def.name));
            // Packets of other writers name an attribute as its field.
            fieldOfAttribute.insert(rowAttributeName(def.name), static_cast<int>(defs.size()));
            // The escaped name overwrites an entry, while the plain name only takes a free one. So
            // a field "A B" keeps A_x0020_B in either order, even beside a field literally named
            // that.
            if (!fieldOfAttribute.contains(def.name))
                fieldOfAttribute.insert(def.name, static_cast<int>(defs.size()));
            defs.append(def);
        } else if (name == u"ROW") {
            if (!fieldsRead)
                bad(QStringLiteral("registro antes da lista de campos"));
            // Every value starts as null, so an attribute missing from the ROW leaves its field
            // null.
            QList<QVariant> values(defs.size());
            int state = 0;
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                const QStringView attributeName = attribute.qualifiedName();
                if (attributeName == kRowState) {
                    bool ok = false;
                    state = attribute.value().toInt(&ok);
                    if (!ok)
                        bad(QStringLiteral("RowState '%1'").arg(attribute.value().toString()));
                    continue;
                }
                const auto field = fieldOfAttribute.constFind(attributeName.toString());
                // Attributes that match no field are ignored.
                if (field != fieldOfAttribute.cend())
                    values[*field] = parseValue(attribute.value().toString(), defs.at(*field));
            }
            auto row = std::make_unique<Row>();
            row->values = RowValues(values);
            // Old values must be followed directly by their modified row, since nothing else links
            // the two.
            if (pendingOriginal && !(state & Modified))
                bad(QStringLiteral("valores originais sem o registro alterado"));
            if (state & Original) {
                pendingOriginal = std::move(row);
                continue;
            }
            // The order matters when several bits are set: 12, inserted and modified, loads as an
            // inserted row and needs no old values. Without any of these bits the row keeps its
            // initial status.
            if (state & Deleted) {
                // save() writes a deleted row from its original values, so they must be filled
                // here.
                row->original = row->values;
                row->status = RowStatus::Deleted;
            } else if (state & Inserted) {
                row->status = RowStatus::Inserted;
            } else if (state & Modified) {
                if (!pendingOriginal)
                    bad(QStringLiteral("registro alterado sem os valores originais"));
                row->original = std::move(pendingOriginal->values);
                row->status = RowStatus::Modified;
            }
            pendingOriginal.reset();
            rows.push_back(std::move(row));
        }
    }
    // Comes before the checks below, so a truncated packet is reported with the parser's own
    // message.
    if (xml.hasError())
        bad(xml.errorString());
    if (!sawPacket)
        bad(QStringLiteral("falta o elemento DATAPACKET"));
    // The last ROW held old values and no modified row followed.
    if (pendingOriginal)
        bad(QStringLiteral("valores originais sem o registro alterado"));
    // Reached only when every check has passed, so a bad packet leaves the dataset's current
    // content alone.
    dataSet.openContent(defs, std::move(rows));
}

} // namespace

} // namespace zuvera::dataset::packet
