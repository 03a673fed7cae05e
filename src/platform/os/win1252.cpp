/*
 * Converts between UTF-16 text and single bytes through one 32-entry table, where index plus 0x80
 * is the byte. Both encoding and the quick check run on one walker that joins surrogate pairs and
 * looks up each character's byte; they differ only in what their callback records and whether it
 * stops the walk. Decoding indexes the same table directly. Nothing is kept between calls.
 */
#include "platform/os/win1252.h"

#include <array>
#include <optional>

namespace zuvera::os::win1252 {

namespace {

// Bytes 0x80..0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::optional<char> byteOf(char32_t c) {
    // Outside 0x80..0x9F byte and code point are equal. U+0080 is neither accepted here nor listed
    // in kHigh, so it has no byte, while U+0081 is found at index 1 and gives 0x81.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

// Calls `visit(position, codePoint, byte)` for each character of the text;
// pairs of surrogates are one character, a lone surrogate is one of its own.
template <typename Visit> bool forEachCharacter(QStringView text, Visit visit) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype start = i;
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!visit(start, c, byteOf(c)))
            return false;
    }
    return true;
}

} // namespace

Encoded encode(QStringView text, char replacement) {
    Encoded out;
    out.bytes.reserve(text.size());
    forEachCharacter(text, [&](qsizetype position, char32_t c, std::optional<char> byte) {
        if (byte) {
            out.bytes.append(*byte);
        } else {
            out.bytes.append(replacement);
            // The position counts UTF-16 units, not output bytes: after one surrogate pair the
            // next character is at position 2 but its byte at index 1.
            out.unmapped.append({position, c});
        }
        return true;
    });
    return out;
}

std::optional<Unmapped> firstUnmapped(QStringView text) {
    std::optional<Unmapped> found;
    forEachCharacter(text, [&](qsizetype position, char32_t c, std::optional<char> byte) {
        if (!byte)
            found = Unmapped{position, c};
        // Returning false ends the walk, so found keeps the first miss and is not overwritten by
        // later ones.
        return byte.has_value();
    });
    return found;
}

bool representable(char32_t codePoint) {
    return byteOf(codePoint).has_value();
}

QString decode(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes) {
        // Where char is signed, bytes from 0x80 up are negative; without the cast they would miss
        // the range test.
        const auto u = static_cast<unsigned char>(b);
        *out++ = QChar(u >= 0x80 && u < 0xA0 ? kHigh[u - 0x80] : char16_t(u));
    }
    return text;
}

QString codePointName(char32_t codePoint) {
    return QStringLiteral("U+%1").arg(static_cast<uint>(codePoint), 4, 16, QChar(u'0')).toUpper();
}

QString describe(char32_t codePoint) {
    const bool printable = QChar::isPrint(codePoint) && !QChar::isSurrogate(codePoint);
    if (!printable)
        return codePointName(codePoint);
    return QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&codePoint, 1), codePointName(codePoint));
}

} // namespace zuvera::os::win1252
