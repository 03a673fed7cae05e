#pragma once

#include "platform/dataset/field.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

namespace zuvera::dataset {

enum class ParamType { Null, Integer, BigInt, Double, Decimal, Text, Date, Time, Timestamp, Blob, Boolean };

// A :NAME parameter of a statement; its value is always sent bound, never
// spliced into the SQL text.
class Param {
public:
    explicit Param(QString name = {})
        : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }
    ParamType type() const { return m_type; }
    const QVariant& value() const { return m_value; }
    int scale() const { return m_scale; }
    bool isNull() const { return m_type == ParamType::Null; }

    void setNull() { set(ParamType::Null, {}); }
    void setInteger(int v) { set(ParamType::Integer, v); }
    void setBigInt(qint64 v) { set(ParamType::BigInt, QVariant::fromValue<qlonglong>(v)); }
    void setDouble(double v) { set(ParamType::Double, v); }
    // An exact decimal: scaled / 10^scale (12.50 is setDecimal(1250, 2)).
    void setDecimal(qint64 scaled, int scale);
    void setText(const QString& v) { set(ParamType::Text, v); }
    void setDate(const QDate& v) { v.isValid() ? set(ParamType::Date, v) : setNull(); }
    void setTime(const QTime& v) { v.isValid() ? set(ParamType::Time, v) : setNull(); }
    void setTimestamp(const QDateTime& v) { setTimestamp(Timestamp::fromDateTime(v)); }
    // To the 1/10 000 s (value() holds a Timestamp).
    void setTimestamp(const Timestamp& v) {
        v.isValid() ? set(ParamType::Timestamp, QVariant::fromValue(v)) : setNull();
    }
    void setBlob(const QByteArray& v) { set(ParamType::Blob, v); }
    void setBoolean(bool v) { set(ParamType::Boolean, v); }
    // Picks the type from the value's own type; an invalid value is null.
    void setValue(const QVariant& v);

private:
    void set(ParamType type, QVariant value) {
        m_type = type;
        m_value = std::move(value);
        m_scale = 0;
    }

    QString m_name;
    ParamType m_type = ParamType::Null;
    QVariant m_value;
    int m_scale = 0;
};

// Parameters by name, case-insensitive.
class Params {
public:
    Param* find(QStringView name);
    const Param* find(QStringView name) const;
    Param& byName(QStringView name); // raises when absent
    Param& add(const QString& name); // or the existing one
    void clear() { m_list.clear(); }
    int size() const { return static_cast<int>(m_list.size()); }
    const QList<Param>& list() const { return m_list; }
    Param& operator[](int i) { return m_list[i]; }

private:
    QList<Param> m_list;
};

// The SQL with every :NAME outside literals, quoted names and comments
// replaced by "?", and the name of each "?" in order.
struct ParsedSql {
    QString text;
    QStringList names;
};
ParsedSql parseParameters(const QString& sql);

} // namespace zuvera::dataset
