#include "platform/dataset/data_packet.h"

#include "platform/dataset/database_error.h"
#include "platform/dataset/dataset.h"
#include "platform/os/win1252.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace zuvera::dataset::packet {

namespace {

const QString kDateFormat = QStringLiteral("yyyyMMdd");
const QString kTimeFormat = QStringLiteral("HH:mm:sszzz");
const QString kDateTimeFormat = QStringLiteral("yyyyMMdd'T'HH:mm:sszzz");

enum RowStateFlag { Original = 1, Deleted = 2, Inserted = 4, Modified = 8 };

[[noreturn]] void bad(const QString& why) {
    throw DatabaseError(QStringLiteral("Pacote de dados XML inválido: %1").arg(why));
}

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
    case FieldType::Memo:
    case FieldType::Blob:
        return QStringLiteral("bin.hex");
    }
    return {};
}

QString valueText(const QVariant& v, const FieldDef& def) {
    switch (def.type) {
    case FieldType::Float:
        return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case FieldType::Decimal:
        return value::decimalText(v.toLongLong(), def.scale);
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Date:
        return v.toDate().toString(kDateFormat);
    case FieldType::Time:
        return v.toTime().toString(kTimeFormat);
    case FieldType::DateTime:
        return v.toDateTime().toString(kDateTimeFormat);
    case FieldType::Blob:
        return QString::fromLatin1(v.toByteArray().toBase64());
    default:
        return v.toString();
    }
}

QVariant parseValue(const QString& text, const FieldDef& def) {
    switch (def.type) {
    case FieldType::Boolean: {
        const QString t = text.trimmed().toUpper();
        return t == u"TRUE" || t == u"1";
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(text.left(8), kDateFormat);
        if (!d.isValid())
            bad(QStringLiteral("data '%1' no campo %2").arg(text, def.name));
        return d;
    }
    case FieldType::Time: {
        QTime t = QTime::fromString(text, kTimeFormat);
        if (!t.isValid())
            t = QTime::fromString(text, QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            bad(QStringLiteral("hora '%1' no campo %2").arg(text, def.name));
        return t;
    }
    case FieldType::DateTime: {
        QDateTime dt = QDateTime::fromString(text, kDateTimeFormat);
        if (!dt.isValid())
            dt = QDateTime::fromString(text, QStringLiteral("yyyyMMdd'T'HH:mm:ss"));
        if (!dt.isValid())
            dt = QDateTime(QDate::fromString(text.left(8), kDateFormat), QTime(0, 0));
        if (!dt.isValid())
            bad(QStringLiteral("data e hora '%1' no campo %2").arg(text, def.name));
        return QDateTime(dt.date(), dt.time(), Qt::UTC);
    }
    case FieldType::Blob:
        return QByteArray::fromBase64(text.toLatin1());
    default:
        try {
            return value::toStored(text, def.type, def.scale, def.name);
        } catch (const DatabaseError& e) {
            bad(e.text());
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
    def.size = a.value(QLatin1String("WIDTH")).toInt();
    def.required = a.value(QLatin1String("required")).compare(u"true", Qt::CaseInsensitive) == 0;
    def.readOnly = a.value(QLatin1String("readonly")).compare(u"true", Qt::CaseInsensitive) == 0;
    if (type == u"string" || type == u"string.uni") {
        def.type = FieldType::String;
        if (type == u"string.uni")
            def.size /= 2; // widths of wide strings count bytes
    } else if (type == u"i1" || type == u"ui1" || type == u"i2" || type == u"ui2") {
        def.type = FieldType::SmallInt;
    } else if (type == u"i4" || type == u"ui4") {
        def.type = FieldType::Integer;
    } else if (type == u"i8") {
        def.type = FieldType::BigInt;
    } else if (type == u"r8" || type == u"r4") {
        def.type = subType == u"money" ? FieldType::Decimal : FieldType::Float;
        def.scale = subType == u"money" ? 4 : 0;
    } else if (type == u"fixed" || type == u"fixedfmt") {
        def.type = FieldType::Decimal;
        def.scale = a.value(QLatin1String("DECIMALS")).toInt();
    } else if (type == u"boolean") {
        def.type = FieldType::Boolean;
    } else if (type == u"date") {
        def.type = FieldType::Date;
    } else if (type == u"time") {
        def.type = FieldType::Time;
    } else if (type == u"datetime" || type == u"sqldatetime") {
        def.type = FieldType::DateTime;
    } else if (type == u"bin.hex") {
        def.type = subType == u"text" || subType == u"widetext" ? FieldType::Memo : FieldType::Blob;
    } else {
        bad(QStringLiteral("tipo '%1' do campo %2").arg(type, def.name));
    }
    if (def.type != FieldType::String && def.type != FieldType::Blob)
        def.size = 0;
    if (def.type == FieldType::Blob)
        def.size = 0;
    return def;
}

QString decodeBytes(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    const QString head = QString::fromLatin1(bytes.left(200));
    const QRegularExpression declared(QStringLiteral(R"(^\s*<\?xml[^>]*encoding\s*=\s*["']([^"']+)["'])"),
                                      QRegularExpression::CaseInsensitiveOption);
    const QString encoding = declared.match(head).captured(1).toLower();
    const bool singleByte = encoding.startsWith(u"iso-8859-1") || encoding == u"latin1" ||
                            encoding == u"windows-1252" || encoding == u"cp1252";
    if (!singleByte) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    return os::win1252::decode(bytes);
}

} // namespace

QByteArray save(const DataSet& dataSet) {
    const QList<FieldDef> defs = dataSet.fieldDefs();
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
            xml.writeAttribute(QStringLiteral("WIDTH"), QStringLiteral("18"));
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
        const QList<QVariant>* values;
        int state;
    };
    std::vector<Written> written;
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
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    if (!changeLog.isEmpty())
        xml.writeAttribute(QStringLiteral("CHANGE_LOG"), changeLog.join(u' '));
    xml.writeEndElement(); // METADATA

    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (const Written& w : written) {
        xml.writeEmptyElement(QStringLiteral("ROW"));
        if (w.state != 0)
            xml.writeAttribute(QStringLiteral("RowState"), QString::number(w.state));
        for (int i = 0; i < defs.size(); ++i) {
            const QVariant& v = w.values->at(i);
            if (v.isValid())
                xml.writeAttribute(defs.at(i).name, valueText(v, defs.at(i)));
        }
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    return QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?>  ") + body;
}

void load(DataSet& dataSet, const QByteArray& bytes) {
    QXmlStreamReader xml(decodeBytes(bytes));
    QList<FieldDef> defs;
    std::vector<std::shared_ptr<Row>> rows;
    bool sawPacket = false;
    bool inFields = false;
    std::shared_ptr<Row> pendingOriginal;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"FIELDS")
            inFields = false;
        if (!xml.isStartElement())
            continue;
        const QStringView name = xml.name();
        if (name == u"DATAPACKET") {
            sawPacket = true;
        } else if (name == u"FIELDS") {
            inFields = true;
        } else if (name == u"FIELD" && inFields) {
            defs.append(parseField(xml.attributes()));
        } else if (name == u"ROW") {
            const QXmlStreamAttributes attributes = xml.attributes();
            auto row = std::make_shared<Row>();
            row->values = QList<QVariant>(defs.size());
            for (int i = 0; i < defs.size(); ++i) {
                const QStringView text = attributes.value(defs.at(i).name);
                if (attributes.hasAttribute(defs.at(i).name))
                    row->values[i] = parseValue(text.toString(), defs.at(i));
            }
            const int state = attributes.value(QLatin1String("RowState")).toInt();
            if (state & Original) {
                pendingOriginal = row;
                continue;
            }
            if (state & Deleted) {
                row->original = row->values;
                row->status = RowStatus::Deleted;
            } else if (state & Inserted) {
                row->status = RowStatus::Inserted;
            } else if (state & Modified) {
                row->original = pendingOriginal ? pendingOriginal->values : row->values;
                row->status = RowStatus::Modified;
            }
            pendingOriginal.reset();
            rows.push_back(row);
        }
    }
    if (xml.hasError())
        bad(xml.errorString());
    if (!sawPacket)
        bad(QStringLiteral("falta o elemento DATAPACKET"));
    dataSet.openContent(defs, std::move(rows));
}

} // namespace zuvera::dataset::packet
