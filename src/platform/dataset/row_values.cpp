/*
 * Packs the values of one row into a single heap block and unpacks them as QVariants. A Builder
 * collects a tag and a 64-bit slot per value, plus a shared run of text and bytes, and finish lays
 * them out in one allocation that the RowValues then owns. Numbers, dates and times live in the
 * slot itself, while texts and byte arrays are reached through an offset and a length. A null
 * block pointer stands for a row without values. Blocks are not edited in place: set builds a new
 * one.
 */
#include "platform/dataset/row_values.h"

#include "platform/dataset/field.h"
#include "platform/os/win1252.h"

#include <cstring>
#include <QDate>
#include <QTime>

namespace zuvera::dataset {

namespace {

// The block: quint32 size, quint16 count, a tag per value, then (aligned to
// 8) a slot per value, then the texts and bytes the slots point into.
enum Tag : unsigned char { Null, Int, BigInt, Double, Bool, Date, Time, Stamp, Latin1, Utf16, Bytes };

constexpr size_t kHeader = sizeof(quint32) + sizeof(quint16);

// Rounds header and tags up to a multiple of 8, because slotArray reads the slots in place as
// quint64. For 2 values 6 + 2 = 8 stays 8; for 3 values 9 becomes 16.
size_t slotsOffset(size_t count) {
    return (kHeader + count + 7) & ~size_t(7);
}

bool isData(unsigned char tag) {
    return tag == Latin1 || tag == Utf16 || tag == Bytes;
}

quint32 dataOffset(quint64 slot) {
    return static_cast<quint32>(slot);
}

// For Utf16 this counts code units, not bytes.
quint32 dataLength(quint64 slot) {
    return static_cast<quint32>(slot >> 32);
}

bool fitsLatin1(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

template <class T> int order(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// ---- builder ----------------------------------------------------------------

RowValues::Builder::Builder(int count) {
    reset(count);
}

void RowValues::Builder::reset(int count) {
    m_tags.clear();
    m_slots.clear();
    m_data.clear();
    m_tags.reserve(static_cast<size_t>(count));
    m_slots.reserve(static_cast<size_t>(count));
}

void RowValues::Builder::addSlot(unsigned char tag, quint64 bits) {
    m_tags.push_back(tag);
    m_slots.push_back(bits);
}

// The offset counts from the start of the data area rather than of the block, so it is final
// before the number of slots is known. Three Latin-1 characters added after 5 bytes of data get
// the slot (3 << 32) | 5.
void RowValues::Builder::addData(unsigned char tag, const void* data, size_t bytes, quint32 length) {
    const auto offset = static_cast<quint32>(m_data.size());
    const auto* p = static_cast<const char*>(data);
    m_data.insert(m_data.end(), p, p + bytes);
    addSlot(tag, (static_cast<quint64>(length) << 32) | offset);
}

void RowValues::Builder::addNull() {
    addSlot(Null, 0);
}

void RowValues::Builder::addInt(int v) {
    // Going through qint64 extends the sign, so that compareAt can order the slot as a signed
    // number: -1 is stored with all 64 bits set.
    addSlot(Int, static_cast<quint64>(static_cast<qint64>(v)));
}

void RowValues::Builder::addBigInt(qint64 v) {
    addSlot(BigInt, static_cast<quint64>(v));
}

void RowValues::Builder::addDouble(double v) {
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    addSlot(Double, bits);
}

void RowValues::Builder::addBool(bool v) {
    addSlot(Bool, v ? 1 : 0);
}

void RowValues::Builder::addDate(const QDate& v) {
    v.isValid() ? addSlot(Date, static_cast<quint64>(v.toJulianDay())) : addNull();
}

void RowValues::Builder::addTime(const QTime& v) {
    v.isValid() ? addSlot(Time, static_cast<quint64>(v.msecsSinceStartOfDay())) : addNull();
}

void RowValues::Builder::addTimestamp(const QDate& date, quint32 ticks) {
    if (!date.isValid())
        return addNull();
    // The day takes the high half and the ticks the low half; at and compareAt split the slot the
    // same way.
    const auto day = static_cast<quint32>(static_cast<qint32>(date.toJulianDay()));
    addSlot(Stamp, (static_cast<quint64>(day) << 32) | ticks);
}

void RowValues::Builder::addWindows1252(QByteArrayView bytes) {
    // Outside 0x80..0x9F the page is Latin-1: most texts are kept as read.
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // One byte in this range sends the whole text through the decoder, and addText then
        // chooses the tag. 0xE9 alone is the same character in both pages and needs no decoding.
        if (u >= 0x80 && u <= 0x9F)
            return addText(os::win1252::decode(bytes));
    }
    addData(Latin1, bytes.data(), static_cast<size_t>(bytes.size()), static_cast<quint32>(bytes.size()));
}

void RowValues::Builder::addText(const QString& v) {
    const auto length = static_cast<quint32>(v.size());
    // Latin1 must be used whenever the text fits, not just as a saving: equalAt treats different
    // tags as different values, so equal texts have to end up with the same tag.
    if (fitsLatin1(v)) {
        const QByteArray latin1 = v.toLatin1();
        addData(Latin1, latin1.constData(), static_cast<size_t>(latin1.size()), length);
    } else {
        addData(Utf16, v.constData(), static_cast<size_t>(v.size()) * sizeof(QChar), length);
    }
}

void RowValues::Builder::addBytes(QByteArrayView v) {
    addData(Bytes, v.data(), static_cast<size_t>(v.size()), static_cast<quint32>(v.size()));
}

void RowValues::Builder::add(const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        // A null QString or QByteArray is still a value (an empty one).
        if (v.typeId() == QMetaType::QString)
            return addText(QString());
        if (v.typeId() == QMetaType::QByteArray)
            return addBytes(QByteArrayView());
        // Other null variants go on to the switch, where the method for their type decides: a null
        // QDate is invalid, so addDate stores Null.
        if (!v.isValid() || v.typeId() == QMetaType::Nullptr)
            return addNull();
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
        return addInt(v.toInt());
    case QMetaType::LongLong:
    // Unsigned int goes to 64 bits because its upper half does not fit an int.
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return addBigInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return addDouble(v.toDouble());
    case QMetaType::Bool:
        return addBool(v.toBool());
    case QMetaType::QDate:
        return addDate(v.toDate());
    case QMetaType::QTime:
        return addTime(v.toTime());
    case QMetaType::QByteArray:
        return addBytes(v.toByteArray());
    case QMetaType::QString:
        return addText(v.toString());
    default:
        // The id of a custom metatype is not a compile-time constant, so Timestamp cannot be a
        // case label. Types not handled by now are stored as their text.
        if (v.metaType() == QMetaType::fromType<Timestamp>()) {
            const auto ts = v.value<Timestamp>();
            return addTimestamp(ts.date, ts.ticks);
        }
        return addText(v.toString());
    }
}

RowValues RowValues::Builder::finish() {
    const size_t count = m_tags.size();
    const size_t slotsAt = slotsOffset(count);
    const size_t size = slotsAt + count * sizeof(quint64) + m_data.size();
    char* block = static_cast<char*>(::operator new(size));
    const auto size32 = static_cast<quint32>(size);
    const auto count16 = static_cast<quint16>(count);
    std::memcpy(block, &size32, sizeof size32);
    std::memcpy(block + sizeof size32, &count16, sizeof count16);
    std::memcpy(block + kHeader, m_tags.data(), count);
    // The padding before the slots is zeroed because operator== compares whole blocks, and
    // leftover bytes there would make equal rows differ.
    std::memset(block + kHeader + count, 0, slotsAt - kHeader - count);
    std::memcpy(block + slotsAt, m_slots.data(), count * sizeof(quint64));
    if (!m_data.empty())
        std::memcpy(block + slotsAt + count * sizeof(quint64), m_data.data(), m_data.size());
    // Leaves the builder empty, with room for as many values again, so that it can go on to the
    // next row.
    reset(static_cast<int>(count));
    return RowValues(block);
}

// ---- values -------------------------------------------------------------------

RowValues::RowValues(const QList<QVariant>& values) {
    Builder builder(static_cast<int>(values.size()));
    for (const QVariant& v : values)
        builder.add(v);
    *this = builder.finish();
}

RowValues::RowValues(const RowValues& other) {
    if (other.m_block) {
        m_block = static_cast<char*>(::operator new(other.blockSize()));
        std::memcpy(m_block, other.m_block, other.blockSize());
    }
}

RowValues& RowValues::operator=(const RowValues& other) {
    // The copy is complete before the old block is released, so a failed allocation leaves this
    // row as it was.
    if (this != &other)
        *this = RowValues(other);
    return *this;
}

RowValues& RowValues::operator=(RowValues&& other) noexcept {
    if (this != &other) {
        clear();
        m_block = std::exchange(other.m_block, nullptr);
    }
    return *this;
}

RowValues::~RowValues() {
    clear();
}

void RowValues::clear() {
    ::operator delete(m_block);
    m_block = nullptr;
}

// Needs a block; callers test m_block first.
quint32 RowValues::blockSize() const {
    quint32 size = 0;
    std::memcpy(&size, m_block, sizeof size);
    return size;
}

int RowValues::size() const {
    if (!m_block)
        return 0;
    quint16 count = 0;
    std::memcpy(&count, m_block + sizeof(quint32), sizeof count);
    return count;
}

const unsigned char* RowValues::tags() const {
    return reinterpret_cast<const unsigned char*>(m_block + kHeader);
}

// The pointer is valid only until the row is cleared, assigned or changed by set, since each of
// these releases the block.
const quint64* RowValues::slotArray() const {
    return reinterpret_cast<const quint64*>(m_block + slotsOffset(static_cast<size_t>(size())));
}

const char* RowValues::data() const {
    return reinterpret_cast<const char*>(slotArray() + size());
}

// Neither the index nor the presence of a block is checked here, so i must be within size().
bool RowValues::isNull(int i) const {
    return tags()[i] == Null;
}

// Gives back the type the tag stands for. Texts and bytes are copied out of the block, so the
// result outlives the row.
QVariant RowValues::at(int i) const {
    Q_ASSERT(i >= 0 && i < size());
    const quint64 slot = slotArray()[i];
    switch (tags()[i]) {
    case Null:
        return {};
    case Int:
        return static_cast<int>(static_cast<qint64>(slot));
    case BigInt:
        return QVariant::fromValue<qlonglong>(static_cast<qint64>(slot));
    case Double: {
        double d = 0;
        std::memcpy(&d, &slot, sizeof d);
        return d;
    }
    case Bool:
        return slot != 0;
    case Date:
        return QDate::fromJulianDay(static_cast<qint64>(slot));
    case Time:
        return QTime::fromMSecsSinceStartOfDay(static_cast<int>(slot));
    case Stamp:
        return QVariant::fromValue(
            Timestamp{QDate::fromJulianDay(static_cast<qint32>(slot >> 32)), static_cast<quint32>(slot)});
    case Latin1:
        return QString::fromLatin1(data() + dataOffset(slot), dataLength(slot));
    case Utf16:
        return QString(reinterpret_cast<const QChar*>(data() + dataOffset(slot)), dataLength(slot));
    case Bytes:
        return QByteArray(data() + dataOffset(slot), dataLength(slot));
    }
    return {};
}

QList<QVariant> RowValues::toList() const {
    QList<QVariant> list;
    const int n = size();
    list.reserve(n);
    for (int i = 0; i < n; ++i)
        list.append(at(i));
    return list;
}

// Unpacks the row and packs it again, because a new text may differ in length and move the data
// behind it. The cost grows with the whole row, so filling a row value by value is better done
// with a Builder. The index must already exist.
void RowValues::set(int i, const QVariant& value) {
    QList<QVariant> list = toList();
    list[i] = value;
    *this = RowValues(list);
}

// Returns -1, 0 or 1, with null before any value and two nulls equal. Values with the same tag are
// mostly compared in packed form; the rest are unpacked below.
int RowValues::compareAt(int i, const RowValues& other) const {
    const unsigned char a = tags()[i];
    const unsigned char b = other.tags()[i];
    // Null against a value gives 0 - 1 = -1, and the reverse gives 1.
    if (a == Null || b == Null)
        return int(a != Null) - int(b != Null);
    const quint64 x = slotArray()[i];
    const quint64 y = other.slotArray()[i];
    if (a == b) {
        switch (a) {
        case Int:
        case BigInt:
        case Bool:
        case Date:
        case Time:
            return order(static_cast<qint64>(x), static_cast<qint64>(y));
        case Stamp: {
            const auto dayX = static_cast<qint32>(x >> 32);
            const auto dayY = static_cast<qint32>(y >> 32);
            return dayX != dayY ? order(dayX, dayY) : order(static_cast<quint32>(x), static_cast<quint32>(y));
        }
        case Latin1:
        case Bytes: {
            // Latin-1 bytes order as their UTF-16 code units do.
            const quint32 n = dataLength(x);
            const quint32 m = dataLength(y);
            const int c = std::memcmp(data() + dataOffset(x), other.data() + dataOffset(y), std::min(n, m));
            // With equal common bytes the shorter one comes first: "ab" against "abc" compares 2
            // with 3 and gives -1.
            return c != 0 ? (c < 0 ? -1 : 1) : order(n, m);
        }
        default:
            break;
        }
    }
    // Reached by Utf16 and Double pairs and by differing tags. A Latin1 and a Utf16 text both
    // unpack to QString and compare as text, and an Int against a Double compares as doubles.
    const QVariant va = at(i);
    const QVariant vb = other.at(i);
    if (va.typeId() == QMetaType::QString && vb.typeId() == QMetaType::QString) {
        const int c = QString::compare(va.toString(), vb.toString());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    if (a == Double || b == Double)
        return order(va.toDouble(), vb.toDouble());
    return order(va.toLongLong(), vb.toLongLong());
}

// Stricter than compareAt, since the tags must match too: an Int 5 and a BigInt 5 are not equal
// here, while compareAt returns 0 for them.
bool RowValues::equalAt(int i, const RowValues& other) const {
    const unsigned char a = tags()[i];
    const unsigned char b = other.tags()[i];
    if (a != b)
        return false;
    if (a == Null)
        return true;
    // Without data behind it the slot is the whole value. Data slots also hold an offset, which
    // depends on the values before them, so there only length and content count.
    if (!isData(a))
        return slotArray()[i] == other.slotArray()[i];
    const quint64 x = slotArray()[i];
    const quint64 y = other.slotArray()[i];
    const size_t unit = a == Utf16 ? 2 : 1;
    return dataLength(x) == dataLength(y) &&
           std::memcmp(data() + dataOffset(x), other.data() + dataOffset(y), dataLength(x) * unit) == 0;
}

bool operator==(const RowValues& a, const RowValues& b) {
    // A row without a block equals one whose block holds no values.
    if (!a.m_block || !b.m_block)
        return a.size() == b.size();
    // The sizes are compared first, which keeps memcmp from reading past the shorter block.
    return a.blockSize() == b.blockSize() && std::memcmp(a.m_block, b.m_block, a.blockSize()) == 0;
}

} // namespace zuvera::dataset
