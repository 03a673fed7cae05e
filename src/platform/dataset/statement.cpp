/*
 * Runs one parsed SQL command through Firebird's object API and returns its rows as packed
 * records. The first run prepares the command and keeps the server's descriptions of its output
 * and input columns. Each run then binds the parameters, gives each a shape, writes them into one
 * input message, executes, and decodes the output message row by row. The shapes and the message
 * layout built from them are kept, so a run with the same shapes reuses them. Preparing may run a
 * second, nested statement that reads declared precisions from the system tables.
 */
#include "platform/dataset/statement.h"

#include "platform/dataset/connection.h"
#include "platform/dataset/database_error.h"
#include "platform/dataset/firebird_api.h"

#include <cstring>

using namespace Firebird;

namespace zuvera::dataset {

namespace {

constexpr int kCharsetOctets = 1;
constexpr int kCharsetWin1252 = 53;
constexpr qsizetype kMaxVaryingBytes = 32765; // the longest VARCHAR

// Owns one reference to a Firebird interface and gives it back at the end of the scope, also when
// an exception passes through. Copying one would release the same pointer twice.
template <class T> struct Released {
    T* p = nullptr;
    ~Released() {
        if (p)
            p->release();
    }
};

} // namespace

// One column of a message buffer: its value starts at offset, and a two-byte null indicator stands
// at nullOffset. The type is kept without its nullable bit, so it compares directly with the SQL_
// constants.
struct Statement::Column {
    unsigned offset, nullOffset, type, length;
    int scale, subType, charset;
    QString relation, field; // the table column it reads or writes, when the server names one
};

// What a parameter's message entry is changed to from the server's own
// description: its type alone (a null), or type, length and scale, with a
// subtype and a character set where they are set.
struct Statement::Shape {
    // When set, describeParam changes the type and leaves the length, scale, subtype and character
    // set as the builder had them.
    bool typeOnly = false;
    unsigned type = 0;
    unsigned length = 0;
    int scale = 0;
    // -1 means "leave as described"; 0 could not serve, being a real subtype and character set
    // number.
    int subType = -1;
    int charSet = -1;

    // runIn compares the shapes of two runs with this to decide whether the message layout can be
    // kept.
    bool operator==(const Shape&) const = default;
};

namespace {

using Column = Statement::Column;
using Shape = Statement::Shape;

Column describe(IMessageMetadata* meta, unsigned i, fb::Status& st) {
    // The values must stand in the order of Column's fields. The lowest bit of a Firebird type
    // only says that the column is nullable, so it is masked off here, and the names are copied so
    // that they outlive the metadata.
    return {meta->getOffset(&st, i),
            meta->getNullOffset(&st, i),
            meta->getType(&st, i) & ~1u,
            meta->getLength(&st, i),
            meta->getScale(&st, i),
            meta->getSubType(&st, i),
            static_cast<int>(meta->getCharSet(&st, i)),
            QString::fromUtf8(meta->getRelation(&st, i)).trimmed(),
            QString::fromUtf8(meta->getField(&st, i)).trimmed()};
}

// Storage type and scale decide together: a four-byte integer with scale -2 is a Decimal, the same
// integer with scale 0 an Integer. decodeValue relies on this choice to pick how a value is
// stored.
FieldType fieldType(const Column& c) {
    switch (c.type) {
    case SQL_TEXT:
    case SQL_VARYING:
        // Text in the OCTETS character set is raw bytes, so it must not go through the
        // Windows-1252 decoding.
        return c.charset == kCharsetOctets ? FieldType::Blob : FieldType::String;
    case SQL_SHORT:
        return c.scale < 0 ? FieldType::Decimal : FieldType::SmallInt;
    case SQL_LONG:
        return c.scale < 0 ? FieldType::Decimal : FieldType::Integer;
    case SQL_INT64:
        return c.scale < 0 ? FieldType::Decimal : FieldType::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return FieldType::Float;
    case SQL_TYPE_DATE:
        return FieldType::Date;
    case SQL_TYPE_TIME:
        return FieldType::Time;
    case SQL_TIMESTAMP:
        return FieldType::DateTime;
    case SQL_BLOB:
        // Blob subtype 1 is Firebird's text blob; the other subtypes are kept as bytes.
        return c.subType == 1 ? FieldType::Memo : FieldType::Blob;
    case SQL_BOOLEAN:
        return FieldType::Boolean;
    default:
        // Types not listed are described as String, but decodeValue adds a null for their values.
        return FieldType::String;
    }
}

// True where the stored integer is the amount times a power of ten: 12.34 with scale -2 is stored
// as 1234.
bool scaled(const Column& c) {
    return c.scale < 0 && (c.type == SQL_SHORT || c.type == SQL_LONG || c.type == SQL_INT64);
}

// The digits a NUMERIC/DECIMAL's storage holds, as its field's precision;
// a bigint column's declared precision where it is known (`declaradas`, by
// relation and field).
int decimalPrecision(const Column& c, const QHash<QString, int>& declaradas = {}) {
    // A column missing from the hash gives 0 and falls through to the storage's own limit. A
    // declared precision of 12 is returned as 12, while an unknown one gives 18.
    if (c.type == SQL_INT64) {
        const int declarada = declaradas.value(c.relation + u'.' + c.field);
        if (declarada > 9 && declarada < 18)
            return declarada;
    }
    // These are the digits that always fit: 32767 holds any four, 2147483647 any nine, and a
    // 64-bit integer any eighteen.
    return c.type == SQL_SHORT ? 4 : c.type == SQL_LONG ? 9 : 18;
}

// Values the client sends that the server would turn into other values
// without a word: a double into a NUMERIC column (NaN, infinities, amounts
// beyond the column), a text longer than a VARCHAR message can carry.
void checkParam(const Param& p, const QByteArray& text, const Column& server, int precision) {
    // Only a scaled column needs the check on numbers; the precision argument has no meaning for
    // other columns and is not used for them.
    if ((p.type() == ParamType::Double || p.type() == ParamType::Decimal) && scaled(server)) {
        try {
            // A Decimal parameter carries an unscaled integer and a scale, so it is turned into
            // decimal text first; a double is checked as it is.
            const QVariant valor = p.type() == ParamType::Decimal
                                       ? QVariant(value::decimalText(p.value().toLongLong(), p.scale()))
                                       : p.value();
            // Called only for the error it throws; the converted value is dropped. The server's
            // scale is negative, hence the sign change to a count of decimals.
            value::toStored(valor, FieldType::Decimal, -server.scale, precision, p.name());
        } catch (const DatabaseError&) {
            // The conversion's own message is replaced by one that names the parameter and its
            // value.
            throw DatabaseError(QStringLiteral("O valor '%1' está fora do alcance do parâmetro %2.")
                                    .arg(p.value().toString(), p.name()),
                                DatabaseError::Kind::InvalidValue, p.name());
        }
    }
    // The size counted is that of the encoded bytes, not characters. Blob columns are exempt
    // because their contents travel outside the message; for the others the limit also keeps the
    // size within the two-byte prefix that writeParam stores.
    if ((p.type() == ParamType::Text || p.type() == ParamType::Blob) && server.type != SQL_BLOB &&
        text.size() > kMaxVaryingBytes)
        throw DatabaseError(QStringLiteral("O texto do parâmetro %1 tem %2 bytes; fora de um campo blob o "
                                           "máximo é %3 bytes.")
                                .arg(p.name())
                                .arg(text.size())
                                .arg(kMaxVaryingBytes),
                            DatabaseError::Kind::InvalidValue, p.name());
}

// Copies the bytes rather than casting the pointer, since the message is a plain byte buffer and a
// cast would break the aliasing and alignment rules. T must be trivially copyable.
template <class T> T readAs(const unsigned char* at) {
    T v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

// Callers name T explicitly: deduced from a literal such as -1 it would be int, and four bytes
// would be written where the message has room for two.
template <class T> void writeAs(unsigned char* at, T v) {
    std::memcpy(at, &v, sizeof v);
}

// A Firebird date counts days from 17 November 1858 (the modified Julian
// day); its time counts 1/10 000 s from midnight.
constexpr qint64 kJulianDayOfFirebirdZero = 2400001;

// Day 40587 becomes Julian day 2440588, which is 1 January 1970.
QDate decodeDate(ISC_DATE d) {
    return QDate::fromJulianDay(d + kJulianDayOfFirebirdZero);
}

// The division drops the last digit, below Qt's millisecond: 12345 ticks become 1234 ms.
// Timestamps do not pass through here and keep their ticks whole.
QTime decodeTime(ISC_TIME t) {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / 10));
}

ISC_DATE encodeDate(const QDate& d) {
    return static_cast<ISC_DATE>(d.toJulianDay() - kJulianDayOfFirebirdZero);
}

// The last argument counts 1/10 000 s, so 250 ms are passed as 2500.
ISC_TIME encodeTime(const QTime& t) {
    return fb::util()->encodeTime(static_cast<unsigned>(t.hour()), static_cast<unsigned>(t.minute()),
                                  static_cast<unsigned>(t.second()), static_cast<unsigned>(t.msec()) * 10);
}

QByteArray readBlob(IAttachment* attachment, ITransaction* transaction, ISC_QUAD id, fb::Status& st) {
    IBlob* blob = attachment->openBlob(&st, transaction, &id, 0, nullptr);
    QByteArray data;
    char segment[32768];
    try {
        for (;;) {
            unsigned got = 0;
            const int rc = blob->getSegment(&st, sizeof segment, segment, &got);
            // Any other code that returns without throwing brought data, including the one for a
            // segment longer than the buffer, whose rest comes with the next call. An empty blob
            // ends here at once and gives an empty array.
            if (rc == IStatus::RESULT_NO_DATA)
                break;
            data.append(segment, static_cast<qsizetype>(got));
        }
        // A successful close also frees the interface, so release is called only on the path where
        // something threw, a failing close included.
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return data;
}

// Stores the data as a new blob of this transaction and returns its id, which is all that the
// input message carries.
ISC_QUAD writeBlob(IAttachment* attachment, ITransaction* transaction, const QByteArray& data,
                   fb::Status& st) {
    ISC_QUAD id{};
    IBlob* blob = attachment->createBlob(&st, transaction, &id, 0, nullptr);
    try {
        // A segment's length is limited to 16 bits, so the data is cut up: 70000 bytes go as
        // 32768, 32768 and 4464. Empty data sends no segment and still yields a valid id.
        constexpr qsizetype chunk = 32768;
        for (qsizetype at = 0; at < data.size(); at += chunk) {
            const qsizetype n = std::min(chunk, data.size() - at);
            blob->putSegment(&st, static_cast<unsigned>(n), data.constData() + at);
        }
        blob->close(&st);
    } catch (...) {
        blob->release();
        throw;
    }
    return id;
}

// Appends one fetched value to the record being built; texts are decoded here, once.
void decodeValue(RowValues::Builder& row, const Column& c, FieldType type, const unsigned char* at,
                 IAttachment* attachment, ITransaction* transaction, fb::Status& st) {
    // The field's type, not the column's, chooses between raw bytes and decoded text.
    auto text = [&](QByteArrayView bytes) {
        type == FieldType::Blob ? row.addBytes(bytes) : row.addWindows1252(bytes);
    };
    // A Decimal is stored as its unscaled integer, 12.34 as 1234; the scale stays in the field
    // definition.
    auto integer = [&](qint64 v) {
        type == FieldType::Decimal ? row.addBigInt(v) : row.addInt(static_cast<int>(v));
    };
    switch (c.type) {
    case SQL_TEXT:
        // A CHAR has no length prefix: all c.length bytes are passed on, its padding included.
        return text(QByteArrayView(at, c.length));
    case SQL_VARYING:
        // A VARCHAR starts with a two-byte length; only that many of the bytes after it are valid.
        return text(QByteArrayView(at + sizeof(ISC_USHORT), readAs<ISC_USHORT>(at)));
    case SQL_SHORT:
        return integer(readAs<ISC_SHORT>(at));
    case SQL_LONG:
        return integer(readAs<ISC_LONG>(at));
    case SQL_INT64:
        return row.addBigInt(readAs<ISC_INT64>(at));
    case SQL_FLOAT:
        return row.addDouble(static_cast<double>(readAs<float>(at)));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return row.addDouble(readAs<double>(at));
    case SQL_TYPE_DATE:
        return row.addDate(decodeDate(readAs<ISC_DATE>(at)));
    case SQL_TYPE_TIME:
        return row.addTime(decodeTime(readAs<ISC_TIME>(at)));
    case SQL_TIMESTAMP: {
        const auto ts = readAs<ISC_TIMESTAMP>(at);
        return row.addTimestamp(decodeDate(ts.timestamp_date), ts.timestamp_time);
    }
    case SQL_BLOB: {
        // The message holds just the blob's id, and the contents are fetched here. Rows must
        // therefore be decoded while the transaction is still open.
        const QByteArray data = readBlob(attachment, transaction, readAs<ISC_QUAD>(at), st);
        return type == FieldType::Memo ? row.addWindows1252(data) : row.addBytes(data);
    }
    case SQL_BOOLEAN:
        return row.addBool(*at != 0);
    default:
        return row.addNull();
    }
}

// The type the parameter is sent as; the server converts it to the
// column's own type exactly (an integer or scaled integer into NUMERIC). A
// text that fits a text column is sent at the column's length, so that runs
// with texts of other lengths send their parameters alike.
Shape shapeOf(const Param* p, const Column& server, const QByteArray& text) {
    // A parameter that was not supplied is treated as a null.
    const ParamType type = p ? p->type() : ParamType::Null;
    // Contents bound for a blob column go as a blob id, keeping the server's subtype. The same
    // parameter bound for another column goes as a VARCHAR below.
    if (server.type == SQL_BLOB && (type == ParamType::Text || type == ParamType::Blob))
        return {false, SQL_BLOB | 1, sizeof(ISC_QUAD), 0, server.subType, -1};
    switch (type) {
    case ParamType::Null:
        // A null keeps the column's own type, with the nullable bit set. SQL_NULL, which the
        // server reports for a marker without a type of its own, is replaced by VARCHAR.
        return {true, server.type == SQL_NULL ? SQL_VARYING | 1 : server.type | 1};
    case ParamType::Integer:
    case ParamType::BigInt:
        // Both integer types are widened to 64 bits, which matches the eight bytes writeParam
        // writes for them.
        return {false, SQL_INT64 | 1, sizeof(ISC_INT64)};
    case ParamType::Decimal:
        // Firebird's scale is negative: 1234 with a parameter scale of 2 goes with scale -2 and is
        // read as 12.34.
        return {false, SQL_INT64 | 1, sizeof(ISC_INT64), -p->scale()};
    case ParamType::Double:
        return {false, SQL_DOUBLE | 1, sizeof(double)};
    case ParamType::Text:
    case ParamType::Blob: {
        // For a column of 20 bytes, texts of 3 and 6 bytes both get length 20, so their shapes are
        // equal. One of 25 bytes gets length 25.
        const bool cabe = (server.type == SQL_VARYING || server.type == SQL_TEXT) &&
                          text.size() <= static_cast<qsizetype>(server.length);
        const unsigned length =
            cabe ? server.length : static_cast<unsigned>(std::max<qsizetype>(text.size(), 1));
        return {false,
                SQL_VARYING | 1,
                std::max(length, 1u),
                0,
                -1,
                type == ParamType::Blob ? kCharsetOctets : kCharsetWin1252};
    }
    case ParamType::Date:
        return {false, SQL_TYPE_DATE | 1, sizeof(ISC_DATE)};
    case ParamType::Time:
        return {false, SQL_TYPE_TIME | 1, sizeof(ISC_TIME)};
    case ParamType::Timestamp:
        return {false, SQL_TIMESTAMP | 1, sizeof(ISC_TIMESTAMP)};
    case ParamType::Boolean:
        return {false, SQL_BOOLEAN | 1, 1};
    }
    // Reached only by a value outside the enumerators handled above; it is sent as a null.
    return {true, SQL_VARYING | 1};
}

void describeParam(IMetadataBuilder* builder, unsigned i, const Shape& shape, fb::Status& st) {
    builder->setType(&st, i, shape.type);
    if (shape.typeOnly)
        return;
    builder->setLength(&st, i, shape.length);
    builder->setScale(&st, i, shape.scale);
    if (shape.subType >= 0)
        builder->setSubType(&st, i, shape.subType);
    if (shape.charSet >= 0)
        builder->setCharSet(&st, i, static_cast<unsigned>(shape.charSet));
}

// The room at the given address must match the shape from shapeOf, and type is the sent column's
// type without its nullable bit. The caller writes the null indicator.
void writeParam(unsigned char* at, const Param& p, const QByteArray& text, unsigned type,
                IAttachment* attachment, ITransaction* transaction, fb::Status& st) {
    switch (p.type()) {
    case ParamType::Null:
        break;
    case ParamType::Integer:
    case ParamType::BigInt:
    case ParamType::Decimal:
        writeAs<ISC_INT64>(at, p.value().toLongLong());
        break;
    case ParamType::Double:
        writeAs<double>(at, p.value().toDouble());
        break;
    case ParamType::Text:
    case ParamType::Blob:
        if (type == SQL_BLOB) {
            writeAs<ISC_QUAD>(at, writeBlob(attachment, transaction, text, st));
        } else {
            // The cast cannot cut the size, since checkParam has already refused more than 32765
            // bytes outside a blob column.
            writeAs<ISC_USHORT>(at, static_cast<ISC_USHORT>(text.size()));
            std::memcpy(at + sizeof(ISC_USHORT), text.constData(), static_cast<size_t>(text.size()));
        }
        break;
    case ParamType::Date:
        writeAs<ISC_DATE>(at, encodeDate(p.value().toDate()));
        break;
    case ParamType::Time:
        writeAs<ISC_TIME>(at, encodeTime(p.value().toTime()));
        break;
    case ParamType::Timestamp: {
        const auto ts = p.value().value<Timestamp>();
        writeAs<ISC_TIMESTAMP>(at, ISC_TIMESTAMP{encodeDate(ts.date), ts.ticks});
        break;
    }
    case ParamType::Boolean:
        *at = p.value().toBool() ? 1 : 0;
        break;
    }
}

} // namespace

// Only parses the text; the server first sees the command when runIn prepares it.
Statement::Statement(Connection& connection, const QString& sql)
    : m_connection(connection)
    , m_parsed(parseParameters(sql)) {}

Statement::~Statement() {
    if (m_sent)
        m_sent->release();
    if (m_input)
        m_input->release();
    if (m_output)
        m_output->release();
    if (m_statement)
        m_statement->release();
}

// Leaves either a fully prepared statement or none, because runIn looks at m_statement alone to
// decide whether to prepare.
void Statement::prepare(ITransaction* transaction) {
    try {
        prepareOnce(transaction);
    } catch (...) {
        // Left half prepared, the next run would skip what failed.
        if (m_input)
            m_input->release();
        if (m_output)
            m_output->release();
        if (m_statement)
            m_statement->release();
        m_input = nullptr;
        m_output = nullptr;
        m_statement = nullptr;
        m_defs.clear();
        m_inputColumns.clear();
        m_outputColumns.clear();
        throw;
    }
}

void Statement::prepareOnce(ITransaction* transaction) {
    fb::Status st;
    const QByteArray text = fb::encode(m_parsed.text, QStringLiteral("O comando SQL"));
    // The flag asks for the metadata along with the prepare, sparing further round trips for the
    // calls below.
    m_statement = m_connection.attachment()->prepare(
        &st, transaction, static_cast<unsigned>(text.size()), text.constData(),
        static_cast<unsigned>(m_connection.params().sqlDialect), IStatement::PREPARE_PREFETCH_METADATA);
    m_type = m_statement->getType(&st);
    m_output = m_statement->getOutputMetadata(&st);
    const unsigned count = m_output->getCount(&st);
    QStringList relations;
    for (unsigned i = 0; i < count; ++i) {
        const Column c = describe(m_output, i, st);
        // Only 64-bit storage needs a lookup; for the smaller types decimalPrecision goes by the
        // storage alone.
        if (c.type == SQL_INT64 && scaled(c) && !c.relation.isEmpty() && !relations.contains(c.relation))
            relations.append(c.relation);
    }
    // Must come before the definitions are built, as decimalPrecision reads what this loads. That
    // is why the columns are walked twice.
    loadDeclaredPrecisions(transaction, relations);
    QStringList used;
    for (unsigned i = 0; i < count; ++i) {
        const Column c = describe(m_output, i, st);
        FieldDef def;
        def.name = QString::fromUtf8(m_output->getAlias(&st, i));
        // Two columns of one name ("a.X, b.X") become X and X_1.
        const QString base = def.name;
        // Counts up until the name is free, ignoring case: a third X becomes X_2, since X_1 is
        // taken.
        for (int n = 1; used.contains(def.name, Qt::CaseInsensitive); ++n)
            def.name = base + QStringLiteral("_%1").arg(n);
        used.append(def.name);
        def.type = fieldType(c);
        // The size means bytes for texts and bytes, digits for a Decimal, and is 0 for the rest.
        def.size = def.type == FieldType::String || def.type == FieldType::Blob ? static_cast<int>(c.length)
                   : def.type == FieldType::Decimal ? decimalPrecision(c, m_declaredPrecisions)
                                                    : 0;
        def.scale = def.type == FieldType::Decimal ? -c.scale : 0;
        def.required = !m_output->isNullable(&st, i);
        def.originTable = QString::fromUtf8(m_output->getRelation(&st, i)).trimmed();
        def.originColumn = QString::fromUtf8(m_output->getField(&st, i)).trimmed();
        // m_defs and m_outputColumns grow together, and decoding uses one index for both.
        m_defs.append(def);
        m_outputColumns.push_back(c);
    }
    m_input = m_statement->getInputMetadata(&st);
    const unsigned inputs = m_input->getCount(&st);
    for (unsigned i = 0; i < inputs; ++i)
        m_inputColumns.push_back(describe(m_input, i, st));
}

// Looks in three places, cheapest first: the relations this statement has already handled, the
// facts kept by the connection, and then the system tables.
void Statement::loadDeclaredPrecisions(ITransaction* transaction, const QStringList& relations) {
    for (const QString& relation : relations) {
        if (m_relationsRead.contains(relation))
            continue;
        m_relationsRead.append(relation);
        // Another statement of this attachment may have read them already.
        const QString fact = QStringLiteral("PRECISAO:") + relation;
        if (const std::optional<QVariant> known = m_connection.structureFact(fact)) {
            const QVariantHash precisions = known->toHash();
            for (auto it = precisions.cbegin(); it != precisions.cend(); ++it)
                m_declaredPrecisions.insert(relation + u'.' + it.key(), it.value().toInt());
            continue;
        }
        // The system columns are integers and texts: this reads no NUMERIC
        // of its own and asks for nothing further.
        Statement lookup(m_connection,
                         QStringLiteral("SELECT TRIM(RF.RDB$FIELD_NAME) AS CAMPO, F.RDB$FIELD_PRECISION AS "
                                        "PRECISAO FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON "
                                        "F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE WHERE RF.RDB$RELATION_NAME = "
                                        ":RELACAO AND F.RDB$FIELD_TYPE = 16 AND F.RDB$FIELD_SCALE < 0"));
        Params params;
        params.add(QStringLiteral("RELACAO")).setValue(relation);
        // Runs in the caller's transaction, so it neither opens nor commits one of its own.
        const Result result = lookup.runIn(transaction, params);
        QVariantHash precisions;
        for (const auto& row : result.rows) {
            const QString campo = row->values.value(0).toString().trimmed();
            m_declaredPrecisions.insert(relation + u'.' + campo, row->values.value(1).toInt());
            precisions.insert(campo, row->values.value(1).toInt());
        }
        // Stored even when no row matched, so that a table without such columns is recorded as
        // well.
        m_connection.setStructureFact(fact, precisions);
    }
}

// False until the first prepare, because the server reports the command's type only then.
bool Statement::changesStructure() const {
    return m_statement && m_type == isc_info_sql_stmt_ddl;
}

// Inside an explicit transaction nothing is committed or rolled back here; that is left to whoever
// opened it. Otherwise the command gets its own transaction, ended before returning.
Statement::Result Statement::run(const Params& params) {
    if (ITransaction* t = m_connection.explicitTransaction())
        return runIn(t, params);
    ITransaction* own = m_connection.startAutoTransaction();
    try {
        Result result = runIn(own, params);
        fb::Status st;
        // Comes after runIn has decoded all rows and blobs, which need the open transaction. A
        // successful commit frees the interface; a failed one leaves it for the rollback below.
        own->commit(&st);
        return result;
    } catch (const FbException& e) {
        fb::Status st;
        try {
            // An error in the rollback is swallowed so that the first error is the one the caller
            // sees.
            own->rollback(&st);
        } catch (const FbException&) {
        }
        fb::raise(e);
    } catch (...) {
        fb::Status st;
        try {
            own->rollback(&st);
        } catch (const FbException&) {
        }
        throw;
    }
}

Statement::Result Statement::runIn(ITransaction* transaction, const Params& params) {
    Result result;
    fb::Status st;
    try {
        if (!m_statement)
            prepare(transaction);
        IAttachment* attachment = m_connection.attachment();

        const unsigned count = static_cast<unsigned>(m_inputColumns.size());
        // The names hold one entry per marker of the command, so a name used twice fills two
        // inputs.
        if (count != static_cast<unsigned>(m_parsed.names.size()))
            throw DatabaseError(QStringLiteral("O comando tem %1 parâmetros, mas %2 nomes foram encontrados.")
                                    .arg(count)
                                    .arg(m_parsed.names.size()));
        // These point into the caller's parameter list, which must stay unchanged during the run;
        // a null pointer stands for a parameter not found.
        std::vector<const Param*> bound(count);
        std::vector<QByteArray> texts(count);
        std::vector<Shape> shapes(count);
        QStringList relations;
        for (const Column& c : m_inputColumns)
            if (c.type == SQL_INT64 && scaled(c) && !c.relation.isEmpty() && !relations.contains(c.relation))
                relations.append(c.relation);
        // Covers tables that are only written to; those already read for the output are skipped.
        loadDeclaredPrecisions(transaction, relations);
        const QList<Param>& list = params.list();
        for (unsigned i = 0; i < count; ++i) {
            const QString& name = m_parsed.names.at(static_cast<int>(i));
            // A query's parameters are kept in the order of the text's names.
            const bool inOrder = i < static_cast<unsigned>(list.size()) &&
                                 list.at(static_cast<int>(i)).name().compare(name, Qt::CaseInsensitive) == 0;
            // The position is tried first to spare a search by name; lists in another order still
            // work through find.
            bound[i] = inOrder ? &list.at(static_cast<int>(i)) : params.find(name);
            const Column& server = m_inputColumns[i];
            if (bound[i] && bound[i]->type() == ParamType::Text)
                texts[i] =
                    fb::encode(bound[i]->value().toString(),
                               QStringLiteral("O parâmetro %1").arg(bound[i]->name()), bound[i]->name());
            else if (bound[i] && bound[i]->type() == ParamType::Blob)
                texts[i] = bound[i]->value().toByteArray();
            // All parameters are checked in this loop, before the first blob is written or the
            // command executes.
            if (bound[i])
                checkParam(*bound[i], texts[i], server, decimalPrecision(server, m_declaredPrecisions));
            shapes[i] = shapeOf(bound[i], server, texts[i]);
        }
        // An integer replaced by a null changes the shapes and forces a new layout, while another
        // integer value does not.
        if (!m_sent || shapes != m_sentShapes) {
            Released<IMetadataBuilder> builder{m_input->getBuilder(&st)};
            for (unsigned i = 0; i < count; ++i)
                describeParam(builder.p, i, shapes[i], st);
            // Obtained before the old layout is released, so a failure here leaves the previous
            // layout and its shapes in step.
            IMessageMetadata* sent = builder.p->getMetadata(&st);
            if (m_sent)
                m_sent->release();
            m_sent = sent;
            m_sentShapes = shapes;
            // Offsets depend on the types and lengths before them, so they are read again from the
            // new layout.
            m_sentColumns.clear();
            for (unsigned i = 0; i < count; ++i)
                m_sentColumns.push_back(describe(m_sent, i, st));
            m_sentLength = m_sent->getMessageLength(&st);
        }
        // The buffer starts as zeros, which is what the value bytes of a null parameter remain.
        std::vector<unsigned char> in(m_sentLength);
        for (unsigned i = 0; i < count; ++i) {
            const Column& c = m_sentColumns[i];
            const bool isNull = !bound[i] || bound[i]->isNull();
            // -1 marks a null and 0 a value.
            writeAs<ISC_SHORT>(in.data() + c.nullOffset, isNull ? -1 : 0);
            if (!isNull)
                writeParam(in.data() + c.offset, *bound[i], texts[i], c.type, attachment, transaction, st);
        }

        const unsigned outCount = static_cast<unsigned>(m_outputColumns.size());
        const std::vector<Column>& columns = m_outputColumns;
        // One buffer serves every row and is overwritten by the next fetch, so each row is decoded
        // before fetching again.
        std::vector<unsigned char> out(m_output->getMessageLength(&st));
        RowValues::Builder record(static_cast<int>(outCount));
        auto decodeRow = [&] {
            auto row = std::make_unique<Row>();
            for (unsigned i = 0; i < outCount; ++i) {
                const Column& c = columns[i];
                // Exactly one value is added per column, null or not, which keeps positions in the
                // record equal to those in the definitions.
                if (readAs<ISC_SHORT>(out.data() + c.nullOffset) != 0)
                    record.addNull();
                else
                    decodeValue(record, c, m_defs.at(static_cast<int>(i)).type, out.data() + c.offset,
                                attachment, transaction, st);
            }
            row->values = record.finish();
            return row;
        };

        result.defs = m_defs;
        if (m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd) {
            IResultSet* cursor = m_statement->openCursor(&st, transaction, m_sent, in.data(), m_output, 0);
            try {
                while (cursor->fetchNext(&st, out.data()) == IStatus::RESULT_OK)
                    result.rows.push_back(decodeRow());
                // As with blobs, a successful close frees the cursor, and release is needed only
                // after an error.
                cursor->close(&st);
            } catch (...) {
                cursor->release();
                throw;
            }
        } else {
            m_statement->execute(&st, transaction, m_sent, in.data(), outCount ? m_output : nullptr,
                                 outCount ? out.data() : nullptr);
            result.rowsAffected = static_cast<qint64>(m_statement->getAffectedRecords(&st));
            // An UPDATE with RETURNING that matched no record has filled no output, so it must
            // give no row. A procedure may return values without changing a record, so its row is
            // taken regardless.
            if (outCount && (m_type == isc_info_sql_stmt_exec_procedure || result.rowsAffected > 0))
                result.rows.push_back(decodeRow());
        }
        // A procedure that returned one row and changed nothing therefore reports 1.
        if (result.rowsAffected == 0)
            result.rowsAffected = static_cast<qint64>(result.rows.size());
    } catch (const FbException& e) {
        // Only Firebird's own exceptions are translated; a DatabaseError from the checks above
        // passes through unchanged.
        fb::raise(e);
    }
    return result;
}

} // namespace zuvera::dataset
