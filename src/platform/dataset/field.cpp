/*
 * Converts field values between whatever form a caller hands in, the stored form of each field
 * type, and the natural and text forms handed back out. A write goes from Field::setValue through
 * value::toStored, which gives a stored value, gives null as an invalid QVariant, or throws
 * DatabaseError, and then into the dataset. A read starts at Field::rawValue, which asks the
 * dataset, and is then shaped by toNatural, by toText or by another pass through toStored. A Field
 * keeps no value of its own, so its results follow the dataset's current record. Decimals travel
 * as scaled integers, and the helpers here parse, limit, round and print them in that form.
 */
#include "platform/dataset/field.h"

#include "platform/dataset/database_error.h"
#include "platform/dataset/dataset.h"
#include "platform/dataset/firebird_api.h"
#include "platform/os/win1252.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zuvera::dataset {

// A millisecond is ten ticks, so 14:30 (52,200,000 ms) becomes 522,000,000, and the last
// millisecond of a day still fits in 32 bits. An invalid input gives a default Timestamp, whose
// null date makes isValid() false.
Timestamp Timestamp::fromDateTime(const QDateTime& dt) {
    if (!dt.isValid())
        return {};
    return {dt.date(), static_cast<quint32>(dt.time().msecsSinceStartOfDay()) * 10};
}

// The integer division drops the tenths of a millisecond: 12345 ticks give 1234 ms.
QTime Timestamp::time() const {
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ticks / 10));
}

QDateTime Timestamp::toDateTime() const {
    if (!isValid())
        return {};
    return QDateTime(date, time(), Qt::UTC);
}

namespace {

// QVariant's own conversions (toDateTime(), toString()) understand the
// stored form of a DateTime.
const bool kTimestampConverters = [] {
    // Runs during static initialisation for its side effect; the bool exists just to hang the
    // registration on. Without it toString() on a Timestamp variant would be empty, also in the
    // error messages built below.
    QMetaType::registerConverter<Timestamp, QDateTime>(&Timestamp::toDateTime);
    QMetaType::registerConverter<Timestamp, QString>(
        [](const Timestamp& t) { return t.toDateTime().toString(Qt::ISODateWithMs); });
    return true;
}();

} // namespace

namespace value {

namespace {

constexpr qint64 kMaxDecimalDigits = 999'999'999'999'999'999; // 18 digits
constexpr int kMaxDecimalScale = 18;

// Being noreturn, this and outOfRange let callers use them as the end of a branch, with no return
// or break after them.
[[noreturn]] void invalid(const QVariant& v, const QString& fieldName) {
    throw DatabaseError(
        QStringLiteral("'%1' não é um valor válido para o campo %2.").arg(v.toString(), fieldName),
        DatabaseError::Kind::InvalidValue, fieldName);
}

// Bool and text are left out on purpose of the callers: toStored handles them in branches of their
// own, and a Bool offered to a Float or Decimal field is refused.
bool isNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isIntegral(const QVariant& v) {
    return isNumber(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float;
}

// Accepts "1234.5", "1234,5" and "1.234,5" (a comma makes points grouping).
bool parseNumberText(QString text, double& out) {
    // Points count as grouping just when a comma is present, so "1.234,5" is 1234.5 but "1.234" is
    // 1.234, not 1234.
    text = text.trimmed();
    if (text.contains(u',')) {
        text.remove(u'.');
        text.replace(u',', u'.');
    }
    bool ok = false;
    out = text.toDouble(&ok);
    return ok;
}

[[noreturn]] void outOfRange(const QVariant& v, const QString& fieldName) {
    throw DatabaseError(
        QStringLiteral("O valor '%1' está fora do alcance do campo %2.").arg(v.toString(), fieldName),
        DatabaseError::Kind::InvalidValue, fieldName);
}

// Keeps bad syntax apart from a number that is too big, since toScaled raises a different message
// for each.
enum class Parsed { Ok, Invalid, TooLarge };

// Exact parse of a decimal text into an integer scaled by 10^scale
// (extra digits are rounded half away from zero); more than 18 digits in
// the scaled integer are too large.
Parsed parseDecimalText(QString text, int scale, qint64& out) {
    // With scale 2, "1.234,567" becomes "1234.567"; the loop collects 123456, keeps 7 as the
    // rounding digit, and the result is 123457, that is 1234.57.
    text = text.trimmed();
    if (text.contains(u',')) {
        text.remove(u'.');
        text.replace(u',', u'.');
    }
    if (text.isEmpty())
        return Parsed::Invalid;
    bool negative = false;
    int i = 0;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    qint64 digits = 0;
    // Counts the decimals taken so far; -1 means that no point has been seen yet.
    int decimals = -1;
    int roundDigit = -1;
    bool any = false;
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        // A second point does not match here and falls to the digit check below, which makes the
        // text invalid.
        if (c == u'.' && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (c < u'0' || c > u'9')
            return Parsed::Invalid;
        any = true;
        // Once scale decimals are taken, just the first extra digit decides the rounding. Later
        // ones are still checked for being digits but change nothing.
        if (decimals >= 0 && decimals == scale) {
            if (roundDigit < 0)
                roundDigit = c.digitValue();
            continue;
        }
        // Tests before multiplying, so digits stays within 18 digits. The scan goes on after an
        // overflow, so a bad character further on still reports Invalid rather than TooLarge.
        if (digits > kMaxDecimalDigits / 10)
            tooLarge = true;
        else
            digits = digits * 10 + c.digitValue();
        if (decimals >= 0)
            ++decimals;
    }
    if (!any)
        return Parsed::Invalid;
    // Pads the missing decimals: "12.5" with scale 2 has collected 125 with one decimal, and one
    // more pass is due to reach 1250.
    for (int d = std::max(decimals, 0); d < scale && !tooLarge; ++d) {
        if (digits > kMaxDecimalDigits / 10)
            tooLarge = true;
        digits *= 10;
    }
    // The sign is applied after this step, so the rounding goes away from zero on both sides: with
    // scale 0, "2.5" gives 3 and "-2.5" gives -3.
    if (roundDigit >= 5)
        ++digits;
    // Checked again after rounding, because eighteen nines plus one is a 19-digit number.
    if (tooLarge || digits > kMaxDecimalDigits)
        return Parsed::TooLarge;
    out = negative ? -digits : digits;
    return Parsed::Ok;
}

// The largest scaled integer a Decimal of this precision holds: the range of
// the column's storage up to 9 digits (smallint, integer), and in a bigint
// exactly the declared digits, since the bigint would take more than
// NUMERIC(15,2) declares; never more than 18 digits.
qint64 decimalLimit(int precision) {
    // The limit applies to the scaled integer: precision 4 with scale 2 stops at 32767, which is
    // 327.67. Precision 15 gives fifteen nines. Precision 0, which means undeclared, and 18 or
    // more end at the 18-digit limit.
    if (precision > 0 && precision <= 4)
        return std::numeric_limits<qint16>::max();
    if (precision > 0 && precision <= 9)
        return std::numeric_limits<qint32>::max();
    if (precision > 9 && precision < 18) {
        qint64 limit = 1;
        for (int i = 0; i < precision; ++i)
            limit *= 10;
        return limit - 1;
    }
    return kMaxDecimalDigits;
}

qint64 toScaled(const QVariant& v, int scale, int precision, const QString& fieldName) {
    // Must come before any use of pow10, whose result no longer fits in a qint64 beyond 18.
    if (scale < 0 || scale > kMaxDecimalScale)
        invalid(v, fieldName);
    qint64 scaled = 0;
    if (isIntegral(v)) {
        // toLongLong() would turn an unsigned value above the qint64 maximum into a negative one
        // that could pass the later checks.
        const bool unsignedTooLarge =
            (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong) &&
            v.toULongLong() > static_cast<quint64>(std::numeric_limits<qint64>::max());
        if (unsignedTooLarge || __builtin_mul_overflow(v.toLongLong(), pow10(scale), &scaled))
            outOfRange(v, fieldName);
    } else if (isNumber(v)) {
        // The bound lies just under the qint64 maximum (about 9.223e18), so llround gets a value
        // it can represent. This path rounds the binary value: 1.005 with scale 2 gives 100, while
        // the text "1.005" gives 101.
        const double d = v.toDouble() * static_cast<double>(pow10(scale));
        // NaN and infinities fail both comparisons.
        if (!(d > -9.2e18 && d < 9.2e18))
            outOfRange(v, fieldName);
        scaled = std::llround(d);
    } else if (v.typeId() == QMetaType::QString) {
        switch (parseDecimalText(v.toString(), scale, scaled)) {
        case Parsed::Invalid:
            invalid(v, fieldName);
        case Parsed::TooLarge:
            outOfRange(v, fieldName);
        case Parsed::Ok:
            break;
        }
    } else {
        invalid(v, fieldName);
    }
    // Applies to integers, doubles and text alike, after scaling: 327.68 for precision 4 and scale
    // 2 is 32768, above 32767, and is refused.
    const qint64 limit = decimalLimit(precision);
    if (scaled > limit || scaled < -limit)
        outOfRange(v, fieldName);
    return scaled;
}

// So 2.5 gives 2 and 3.5 gives 4, unlike the Decimal path, where llround takes halves away from
// zero.
double roundHalfEven(double v) {
    return std::nearbyint(v); // the default rounding mode is to nearest, ties to even
}

} // namespace

// Precondition: scale is at most 18. A scale of zero or less gives 1.
qint64 pow10(int scale) {
    qint64 p = 1;
    for (int i = 0; i < scale; ++i)
        p *= 10;
    return p;
}

// Strips the space character alone; tabs and other white space at the end still count.
QString equalityText(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    text.truncate(end);
    return text;
}

QByteArray orderBytes(const QString& text) {
    const QString compared = equalityText(text);
    // Plain ASCII is its own bytes in the page.
    if (std::all_of(compared.cbegin(), compared.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return compared.toLatin1();
    return os::win1252::encode(compared).bytes;
}

// Pads with zeros so that a digit stands before the point: 5 with scale 2 becomes "005" and then
// "0.05".
QString decimalText(qint64 scaled, int scale, QChar point) {
    const bool negative = scaled < 0;
    // Negating as unsigned is defined even for the smallest qint64, whose positive counterpart
    // does not fit in a qint64.
    QString digits = QString::number(negative ? -static_cast<quint64>(scaled) : static_cast<quint64>(scaled));
    if (scale > 0) {
        if (digits.size() <= scale)
            digits = QString(scale - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - scale, point);
    }
    return negative ? u'-' + digits : digits;
}

// Passes precision 0, so a Decimal converted this way is held to 18 digits and not to a column's
// declared size.
QVariant toStored(const QVariant& v, FieldType type, int scale, const QString& fieldName) {
    return toStored(v, type, scale, 0, fieldName);
}

// The size means digits just for a Decimal; for a String it counts characters, so it is not passed
// on as a precision.
QVariant toStored(const QVariant& v, const FieldDef& def) {
    return toStored(v, def.type, def.scale, def.type == FieldType::Decimal ? def.size : 0, def.name);
}

QVariant toStored(const QVariant& v, FieldType type, int scale, int precision, const QString& fieldName) {
    if (!v.isValid() || v.typeId() == QMetaType::Nullptr)
        return {};
    const bool isText = v.typeId() == QMetaType::QString;
    // Blank text, such as a cleared edit, is null for the other types. In String and Memo fields
    // it stays text, so an empty string remains distinct from null.
    if (isText && type != FieldType::String && type != FieldType::Memo && v.toString().trimmed().isEmpty())
        return {};
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        if (v.typeId() == QMetaType::QByteArray)
            return os::win1252::decode(v.toByteArray());
        // Plain notation with the shortest digits that read back to the same double, with no
        // exponent and with a point, not the comma that toText writes.
        if (v.typeId() == QMetaType::Double)
            return QString::number(v.toDouble(), 'f', QLocale::FloatingPointShortest);
        return v.toString();
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt: {
        qint64 n = 0;
        bool ok = true;
        if (isIntegral(v) || v.typeId() == QMetaType::Bool) {
            n = v.toLongLong();
        } else if (isNumber(v)) {
            n = static_cast<qint64>(roundHalfEven(v.toDouble()));
        } else if (isText) {
            // Takes whole numbers in text; "12.5" is refused, while the double 12.5 is rounded to
            // 12.
            n = v.toString().trimmed().toLongLong(&ok);
        } else {
            ok = false;
        }
        if (!ok)
            invalid(v, fieldName);
        if (type == FieldType::BigInt)
            return QVariant::fromValue<qlonglong>(n);
        const bool small = type == FieldType::SmallInt;
        if (n < (small ? std::numeric_limits<qint16>::min() : std::numeric_limits<int>::min()) ||
            n > (small ? std::numeric_limits<qint16>::max() : std::numeric_limits<int>::max()))
            outOfRange(v, fieldName);
        return static_cast<int>(n);
    }
    case FieldType::Float: {
        double d = 0;
        if (isNumber(v))
            d = v.toDouble();
        else if (!isText || !parseNumberText(v.toString(), d))
            invalid(v, fieldName);
        return d;
    }
    case FieldType::Decimal:
        return QVariant::fromValue<qlonglong>(toScaled(v, scale, precision, fieldName));
    case FieldType::Boolean:
        // Text outside this list is stored as false and raises nothing.
        if (isText) {
            const QString t = v.toString().trimmed().toUpper();
            return t == u"S" || t == u"TRUE" || t == u"1" || t == u"T";
        }
        return v.toBool();
    case FieldType::Date: {
        QDate d;
        // The day-first format is tried before ISO, so "05/03/2024" is 5 March. A date with a time
        // loses its time part.
        if (v.typeId() == QMetaType::QDateTime)
            d = v.toDateTime().date();
        else if (v.metaType() == QMetaType::fromType<Timestamp>())
            d = v.value<Timestamp>().date;
        else if (isText)
            d = QDate::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
        else
            d = v.toDate();
        if (!d.isValid() && isText)
            d = QDate::fromString(v.toString().trimmed(), Qt::ISODate);
        if (!d.isValid())
            invalid(v, fieldName);
        return d;
    }
    case FieldType::DateTime: {
        // Returned untouched, because a trip through QDateTime would lose the ticks below a
        // millisecond.
        if (v.metaType() == QMetaType::fromType<Timestamp>()) {
            if (!v.value<Timestamp>().isValid())
                invalid(v, fieldName);
            return v;
        }
        QDateTime dt;
        if (v.typeId() == QMetaType::QDate) {
            dt = QDateTime(v.toDate(), QTime(0, 0), Qt::UTC);
        } else if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime given = v.toDateTime();
            dt = QDateTime(given.date(), given.time(), Qt::UTC); // keeps the wall-clock time
        } else if (isText) {
            const QString t = v.toString().trimmed();
            // Each format has to match the whole text, so the shorter ones are reached when
            // seconds or the time are missing. ISO text is the last resort.
            for (const auto* format : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
                dt = QDateTime::fromString(t, QLatin1String(format));
                if (dt.isValid())
                    break;
            }
            if (!dt.isValid())
                dt = QDateTime::fromString(t, Qt::ISODateWithMs);
            // Parsing yields local time or the offset found in the text; rebuilding from the date
            // and time parts keeps the clock reading and labels it UTC.
            if (dt.isValid())
                dt = QDateTime(dt.date(), dt.time(), Qt::UTC);
        }
        if (!dt.isValid())
            invalid(v, fieldName);
        return QVariant::fromValue(Timestamp::fromDateTime(dt));
    }
    case FieldType::Time: {
        QTime t = v.typeId() == QMetaType::QDateTime                 ? v.toDateTime().time()
                  : v.metaType() == QMetaType::fromType<Timestamp>() ? v.value<Timestamp>().time()
                                                                     : v.toTime();
        if (!t.isValid() && isText)
            t = QTime::fromString(v.toString().trimmed(), QStringLiteral("HH:mm:ss"));
        if (!t.isValid())
            invalid(v, fieldName);
        return t;
    }
    case FieldType::Blob:
        // Text becomes the connection's bytes; a character they lack is refused.
        if (isText)
            return fb::encode(v.toString(), QStringLiteral("O campo %1").arg(fieldName), fieldName);
        return v.toByteArray();
    }
    return {};
}

// A null passes through as an invalid QVariant. The Decimal 1250 with scale 2 gives 12.5; a double
// cannot hold all 18-digit values exactly, so exact work needs the stored form.
QVariant toNatural(const QVariant& stored, FieldType type, int scale) {
    if (type == FieldType::Decimal && stored.isValid())
        return static_cast<double>(stored.toLongLong()) / static_cast<double>(pow10(scale));
    if (type == FieldType::DateTime && stored.isValid())
        return stored.value<Timestamp>().toDateTime();
    return stored;
}

QString toText(const QVariant& stored, FieldType type, int scale) {
    if (!stored.isValid())
        return {};
    switch (type) {
    case FieldType::Float: {
        QString t = QString::number(stored.toDouble(), 'f', QLocale::FloatingPointShortest);
        return t.replace(u'.', u',');
    }
    case FieldType::Decimal: {
        QString t = decimalText(stored.toLongLong(), scale, u',');
        // Trims decimals that say nothing: "12,50" becomes "12,5" and "12,00" becomes "12". The
        // test for a comma protects whole numbers, or 100 with scale 0 would shrink to "1".
        if (t.contains(u',')) {
            while (t.endsWith(u'0'))
                t.chop(1);
            if (t.endsWith(u','))
                t.chop(1);
        }
        return t;
    }
    case FieldType::Date:
        return stored.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::Time:
        return stored.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::DateTime: {
        const QDateTime dt = stored.value<Timestamp>().toDateTime();
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    case FieldType::Boolean:
        return stored.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldType::Blob:
        return os::win1252::decode(stored.toByteArray());
    default:
        return stored.toString();
    }
}

int compare(const QVariant& a, const QVariant& b, FieldType type) {
    // Gives 0 for two nulls, -1 when just a is null and 1 when just b is.
    if (!a.isValid() || !b.isValid())
        return int(a.isValid()) - int(b.isValid());
    auto order = [](const auto& x, const auto& y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (type) {
    case FieldType::String:
    case FieldType::Memo:
        // Compares by character code: case matters and trailing blanks count, unlike in
        // equalityText and orderBytes.
        return QString::compare(a.toString(), b.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::BigInt:
    case FieldType::Decimal:
    case FieldType::Boolean:
        // Decimals compare as scaled integers, which is right as long as both sides have the same
        // scale.
        return order(a.toLongLong(), b.toLongLong());
    case FieldType::Float:
        return order(a.toDouble(), b.toDouble());
    case FieldType::Date:
        return order(a.toDate(), b.toDate());
    case FieldType::Time:
        return order(a.toTime(), b.toTime());
    case FieldType::DateTime:
        return order(a.value<Timestamp>(), b.value<Timestamp>());
    case FieldType::Blob:
        return order(a.toByteArray(), b.toByteArray());
    }
    return 0;
}

} // namespace value

// The dataset owns its fields, so the pointer back to it is not owning, and index is the field's
// position in the dataset's values.
Field::Field(DataSet& dataSet, int index, FieldDef def)
    : m_dataSet(&dataSet)
    , m_index(index)
    , m_def(std::move(def)) {
    // Firebird cannot compare blobs in a WHERE clause.
    if (m_def.type == FieldType::Memo || m_def.type == FieldType::Blob)
        m_flags = ProviderFlag::InUpdate;
}

QVariant Field::rawValue() const {
    return m_dataSet->currentValue(m_index);
}

bool Field::isNull() const {
    return !rawValue().isValid();
}

QVariant Field::value() const {
    return value::toNatural(rawValue(), m_def.type, m_def.scale);
}

QString Field::asString() const {
    const QVariant v = rawValue();
    if (m_def.type == FieldType::Memo || m_def.type == FieldType::String)
        return v.toString();
    return value::toText(v, m_def.type, m_def.scale);
}

// Null reads as 0, and so does blank text, which toStored turns into null. Other text that is not
// a whole number raises DatabaseError.
qint64 Field::asLargeInt() const {
    const QVariant v = rawValue();
    if (!v.isValid())
        return 0;
    switch (m_def.type) {
    case FieldType::Float:
        return static_cast<qint64>(std::nearbyint(v.toDouble()));
    case FieldType::Decimal: {
        // Half to even, exactly, on the scaled integer.
        const qint64 p = value::pow10(m_def.scale);
        const qint64 n = v.toLongLong();
        qint64 q = n / p;
        const qint64 r = n % p;
        const qint64 twice = 2 * (r < 0 ? -r : r);
        // With scale 2, 250 leaves quotient 2 and remainder 50, a tie on an even quotient, and
        // stays 2; 350 ties on 3 and becomes 4; -350 becomes -4. Doubling the remainder cannot
        // overflow, as it is below 10^18.
        if (twice > p || (twice == p && (q % 2 != 0)))
            q += n < 0 ? -1 : 1;
        return q;
    }
    case FieldType::String:
    case FieldType::Memo: {
        const qint64 stored = value::toStored(v, FieldType::BigInt, 0, name()).toLongLong();
        return stored;
    }
    default:
        return v.toLongLong();
    }
}

int Field::asInteger() const {
    return static_cast<int>(asLargeInt());
}

double Field::asFloat() const {
    const QVariant v = rawValue();
    if (!v.isValid())
        return 0;
    // Text goes through the parser that takes a decimal comma, so "1.234,5" reads as 1234.5; text
    // that is no number raises.
    if (m_def.type == FieldType::String || m_def.type == FieldType::Memo)
        return value::toStored(v, FieldType::Float, 0, name()).toDouble();
    return value::toNatural(v, m_def.type, m_def.scale).toDouble();
}

QDate Field::asDate() const {
    return asDateTime().date();
}

QDateTime Field::asDateTime() const {
    return asTimestamp().toDateTime();
}

// Also serves asDate and asDateTime. Date fields come out at midnight and text is parsed, while
// types with no date in them, such as Integer or Time, raise. Null gives an invalid Timestamp, and
// so an invalid date in the other two.
Timestamp Field::asTimestamp() const {
    const QVariant v = rawValue();
    if (!v.isValid())
        return {};
    return value::toStored(v, FieldType::DateTime, 0, name()).value<Timestamp>();
}

bool Field::asBoolean() const {
    const QVariant v = rawValue();
    return v.isValid() && value::toStored(v, FieldType::Boolean, 0, name()).toBool();
}

// Fields other than Blob are encoded from their asString form, so a Decimal of 12.5 yields the
// bytes of "12,5".
QByteArray Field::asBytes() const {
    const QVariant v = rawValue();
    if (m_def.type == FieldType::Blob)
        return v.toByteArray();
    return fb::encode(asString(), QStringLiteral("O campo %1").arg(name()), name());
}

QString Field::text() const {
    return value::toText(rawValue(), m_def.type, m_def.scale);
}

// The conversion runs first, so when it throws the dataset has not been called and its value stays
// as it was. Passing the whole definition applies the declared digits of a Decimal.
void Field::setValue(const QVariant& v) {
    m_dataSet->setCurrentValue(m_index, value::toStored(v, m_def));
}

} // namespace zuvera::dataset
