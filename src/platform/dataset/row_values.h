#pragma once

#include <initializer_list>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace zuvera::dataset {

// The values of one record in one block of memory: a type byte and an
// eight-byte slot per value, texts and bytes after the slots (a text whose
// characters all fit in one byte is kept as Latin-1). A million fetched rows
// cost a fraction of what a list of QVariants does. Values go in and out as
// the stored QVariants of field.h; null is an invalid QVariant.
class RowValues {
public:
    RowValues() = default;
    explicit RowValues(const QList<QVariant>& values);
    RowValues(std::initializer_list<QVariant> values)
        : RowValues(QList<QVariant>(values)) {}
    RowValues(const RowValues& other);
    RowValues(RowValues&& other) noexcept
        : m_block(std::exchange(other.m_block, nullptr)) {}
    RowValues& operator=(const RowValues& other);
    RowValues& operator=(RowValues&& other) noexcept;
    ~RowValues();

    int size() const;
    bool isEmpty() const { return size() == 0; }
    void clear();

    QVariant at(int i) const;
    QVariant value(int i) const { return i >= 0 && i < size() ? at(i) : QVariant(); }
    bool isNull(int i) const;
    QList<QVariant> toList() const;
    // Rewrites the block with one value changed.
    void set(int i, const QVariant& value);

    // Orders value i of two records of one field's type as value::compare
    // does, without making QVariants of texts.
    int compareAt(int i, const RowValues& other) const;
    bool equalAt(int i, const RowValues& other) const;

    friend bool operator==(const RowValues& a, const RowValues& b);
    friend bool operator!=(const RowValues& a, const RowValues& b) { return !(a == b); }

    // Builds a record value by value, in field order, for the fetch.
    class Builder {
    public:
        // Kept across records, so that its buffers are allocated once.
        explicit Builder(int count = 0);
        void reset(int count);
        void addNull();
        void addInt(int v);
        void addBigInt(qint64 v);
        void addDouble(double v);
        void addBool(bool v);
        void addDate(const QDate& v);
        void addTime(const QTime& v);
        void addTimestamp(const QDate& date, quint32 ticks);
        // Windows-1252 bytes, decoded now (the bytes of the page that are
        // Latin-1 are kept as they are).
        void addWindows1252(QByteArrayView bytes);
        void addText(const QString& v);
        void addBytes(QByteArrayView v);
        void add(const QVariant& v);
        RowValues finish();

    private:
        friend class RowValues;
        void addSlot(unsigned char tag, quint64 bits);
        void addData(unsigned char tag, const void* data, size_t bytes, quint32 length);

        std::vector<unsigned char> m_tags;
        std::vector<quint64> m_slots;
        std::vector<char> m_data;
    };

private:
    explicit RowValues(char* block)
        : m_block(block) {}
    const unsigned char* tags() const;
    const quint64* slotArray() const;
    const char* data() const;
    quint32 blockSize() const;

    char* m_block = nullptr;
};

} // namespace zuvera::dataset
