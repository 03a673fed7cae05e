/*
 * Checks the conversion between Unicode text and Windows-1252 bytes in both directions. Encoding
 * yields the bytes together with a list of the characters that had no byte, and decoding is
 * compared with Qt's own codec. The last test covers the names such characters get in messages.
 */
#include "platform/os/win1252.h"

#include <gtest/gtest.h>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace zuvera::os;
using namespace Qt::StringLiterals;

namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(Win1252, ReportsEachCharacterThePageLacksAndWritesAQuestionMarkForIt) {
    const QString input = text("Transferência – SUS € ç 😀 中");
    const win1252::Encoded out = win1252::encode(input);

    // A hex escape takes in the hex digits that follow it, so a letter from a to f right after one
    // would need a split literal.
    EXPECT_EQ(out.bytes, QByteArray("Transfer\xEAncia \x96 SUS \x80 \xE7 ? ?"));
    // Positions count UTF-16 units: the emoji takes two and the space one, so the next unmapped
    // character sits at emoji + 3.
    const qsizetype emoji = input.indexOf(text("😀"));
    const QList<win1252::Unmapped> expected = {{emoji, U'😀'}, {emoji + 3, U'中'}};
    EXPECT_EQ(out.unmapped, expected);
    EXPECT_FALSE(out.complete());
    EXPECT_EQ(win1252::firstUnmapped(input), expected.front());
}

TEST(Win1252, ReportsALoneSurrogateAsItselfAndReplacesIt) {
    // In the last case the low half precedes the high half, so they form no pair and give two
    // replacements.
    const struct {
        QString input;
        QByteArray bytes;
        char32_t codePoint;
    } cases[] = {
        {u"a"_s + QChar(0xD83D) + u"b"_s, "a#b", 0xD83D},
        {u"a"_s + QChar(0xDE00), "a#", 0xDE00},
        {QString(QChar(0xDE00)) + QChar(0xD83D), "##", 0xDE00},
    };
    for (const auto& c : cases) {
        const win1252::Encoded out = win1252::encode(c.input, '#');
        EXPECT_EQ(out.bytes, c.bytes);
        ASSERT_FALSE(out.unmapped.isEmpty());
        EXPECT_EQ(out.unmapped.front().codePoint, c.codePoint);
    }
}

TEST(Win1252, TextOfThePageEncodesCompletely) {
    const win1252::Encoded out = win1252::encode(text("Ação € “aspas” – Œuvre ™ ÿ\t\r\n"));
    EXPECT_TRUE(out.complete());
    EXPECT_EQ(win1252::decode(out.bytes), text("Ação € “aspas” – Œuvre ™ ÿ\t\r\n"));
    EXPECT_FALSE(win1252::firstUnmapped(text("Ação € “aspas”")).has_value());
}

TEST(Win1252, EveryByteDecodesAsTheSystemCodecDoesAndEncodesBack) {
    QByteArray all;
    // The counter is an int because an 8-bit one would wrap before reaching 256 and the loop would
    // not end.
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));

    const QString decoded = win1252::decode(all);
    EXPECT_EQ(decoded, QString(QStringDecoder("windows-1252").decode(all)));
    const win1252::Encoded back = win1252::encode(decoded);
    EXPECT_TRUE(back.complete());
    EXPECT_EQ(back.bytes, all);
}

TEST(Win1252, NamesACharacterForMessages) {
    EXPECT_EQ(win1252::codePointName(U'≤'), QStringLiteral("U+2264"));
    EXPECT_EQ(win1252::codePointName(U'😀'), QStringLiteral("U+1F600"));
    EXPECT_EQ(win1252::describe(U'中'), text("\"中\" (U+4E2D)"));
    EXPECT_EQ(win1252::describe(0xD83D), QStringLiteral("U+D83D"));
    EXPECT_EQ(win1252::describe(0x1A), QStringLiteral("U+001A"));
}
