#pragma once

#include <QDateTime>
#include <QFlags>
#include <QString>
#include <QVariant>

namespace zuvera::dataset {

class DataSet;

// A Firebird TIMESTAMP to its 1/10 000 s (QDateTime keeps milliseconds), so
// that a value read and sent back finds its row again.
struct Timestamp {
    static constexpr quint32 kTicksPerSecond = 10000;
    static constexpr quint32 kTicksPerDay = 86400 * kTicksPerSecond;

    QDate date;
    quint32 ticks = 0; // since midnight

    // The wall-clock date and time of dt, whatever its time zone setting.
    static Timestamp fromDateTime(const QDateTime& dt);
    // In UTC (no daylight-saving gaps), the fraction cut to milliseconds.
    QDateTime toDateTime() const;
    QTime time() const; // to the millisecond
    bool isValid() const { return date.isValid() && ticks < kTicksPerDay; }

    friend bool operator==(const Timestamp&, const Timestamp&) = default;
    friend bool operator<(const Timestamp& a, const Timestamp& b) {
        return a.date != b.date ? a.date < b.date : a.ticks < b.ticks;
    }
};

// Stored value of each type: String and Memo QString, SmallInt and Integer
// int, BigInt qlonglong, Float double, Decimal qlonglong scaled by 10^scale
// (exact NUMERIC/DECIMAL; handed out as double), Boolean bool, Date QDate,
// Time QTime, DateTime Timestamp (handed out as QDateTime in UTC), Blob
// QByteArray. Null is an invalid QVariant.
enum class FieldType {
    String,
    SmallInt,
    Integer,
    BigInt,
    Float,
    Decimal,
    Boolean,
    Date,
    Time,
    DateTime,
    Memo,
    Blob
};

enum class ProviderFlag { InUpdate = 1, InWhere = 2, InKey = 4 };
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

struct FieldDef {
    QString name;
    FieldType type = FieldType::String;
    int size = 0;  // characters of a String; digits of a Decimal (0: 18)
    int scale = 0; // decimals of a Decimal, 0 to 18
    bool required = false;
    bool readOnly = false;
    // Where the column comes from, for applying updates: empty for computed columns.
    QString originTable{};
    QString originColumn{};
};

// A column of a dataset. Values are read from and written to the dataset's
// current record (its edit buffer while editing or inserting).
class Field {
public:
    Field(DataSet& dataSet, int index, FieldDef def);

    const QString& name() const { return m_def.name; }
    FieldType type() const { return m_def.type; }
    int size() const { return m_def.size; }
    int scale() const { return m_def.scale; }
    int index() const { return m_index; }
    const FieldDef& def() const { return m_def; }

    bool required() const { return m_def.required; }
    void setRequired(bool on) { m_def.required = on; }
    bool readOnly() const { return m_def.readOnly; }
    void setReadOnly(bool on) { m_def.readOnly = on; }
    ProviderFlags providerFlags() const { return m_flags; }
    void setProviderFlags(ProviderFlags flags) { m_flags = flags; }

    bool isNull() const;
    // The natural value (Decimal as double, see FieldType).
    QVariant value() const;
    // The stored value (Decimal as its scaled integer).
    QVariant rawValue() const;
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    Timestamp asTimestamp() const; // a DateTime to its 1/10 000 s
    bool asBoolean() const;
    QByteArray asBytes() const;
    // Plain pt-BR text: decimal comma without grouping, dd/mm/yyyy dates,
    // time shown only when not midnight; empty when null.
    QString text() const;

    // Converts to the field's type; raises DatabaseError when it cannot.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }

    DataSet& dataSet() const { return *m_dataSet; }

private:
    DataSet* m_dataSet;
    int m_index;
    FieldDef m_def;
    ProviderFlags m_flags = ProviderFlag::InUpdate | ProviderFlag::InWhere;
};

namespace value {
// Converts any value to the stored form of a field of this type and scale;
// raises DatabaseError naming the field and the value when it cannot, or
// when a number is outside the field's range (a Decimal of precision 4 or 9
// holds what its smallint or integer holds, any other at most 18 digits).
QVariant toStored(const QVariant& value, const FieldDef& def);
QVariant toStored(const QVariant& value, FieldType type, int scale, int precision, const QString& fieldName);
QVariant toStored(const QVariant& value, FieldType type, int scale, const QString& fieldName);
// Stored form to the natural value of the type (Decimal as double,
// DateTime as QDateTime).
QVariant toNatural(const QVariant& stored, FieldType type, int scale);
QString toText(const QVariant& stored, FieldType type, int scale);
// Orders two stored values of one type; null sorts first.
int compare(const QVariant& a, const QVariant& b, FieldType type);
// The scaled integer as exact text with "." ("-12.50" for -1250, scale 2).
QString decimalText(qint64 scaled, int scale, QChar point = u'.');
qint64 pow10(int scale);
// A text as the engine compares it in an equality: trailing blanks do not count.
QString equalityText(QString text);
// A text as the engine orders it in a WIN1252 column: its bytes in the code
// page, trailing blanks not counted (a text comes before the longer ones it
// begins).
QByteArray orderBytes(const QString& text);
} // namespace value

} // namespace zuvera::dataset

Q_DECLARE_METATYPE(zuvera::dataset::Timestamp)
