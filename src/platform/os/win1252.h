#pragma once

#include <optional>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// The Windows-1252 code page of the database connection, the suite's INI
// files and the court's text files, in one table of our own so that every
// site maps the same way and can tell which characters the page lacks.
namespace zuvera::os::win1252 {

// A character of the text that the code page cannot carry.
struct Unmapped {
    qsizetype position = 0; // index of its first UTF-16 unit in the text
    char32_t codePoint = 0; // a lone surrogate is reported as itself
    friend bool operator==(const Unmapped&, const Unmapped&) = default;
};

struct Encoded {
    QByteArray bytes;         // one replacement byte per unmapped character
    QList<Unmapped> unmapped; // in the order of the text
    bool complete() const { return unmapped.isEmpty(); }
};

// Encodes the text, writing `replacement` ('?' as the court's files have it)
// for each character the page lacks and reporting every one of them.
Encoded encode(QStringView text, char replacement = '?');

// The first character the page lacks, if any; cheaper than encode() when
// text is only checked before it is sent.
std::optional<Unmapped> firstUnmapped(QStringView text);

bool representable(char32_t codePoint);

// Every byte decodes: the five bytes the page leaves undefined become the C1
// controls of the same value, so that stored bytes survive a round trip.
QString decode(QByteArrayView bytes);

// "U+20AC" style name of a code point, for messages and error logs.
QString codePointName(char32_t codePoint);

// The character itself, or its code point name when it cannot be shown.
QString describe(char32_t codePoint);

} // namespace zuvera::os::win1252
