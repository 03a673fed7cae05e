#pragma once

#include <QList>
#include <QString>

// Text rules every XML writer of the module shares, so that no document it
// writes is refused by an XML reader.
namespace zuvera::xmlbind {

// Whether XML 1.0 allows the character: tab, line feed, carriage return and
// everything from U+0020 except lone surrogates, U+FFFE and U+FFFF.
bool allowedInXml(char32_t c);

// The text without the characters XML 1.0 forbids; each one left out is
// appended to dropped, when given, in the order it occurred.
QString withoutForbiddenCharacters(const QString& text, QList<char32_t>* dropped = nullptr);

// The text of a comment that readers accept: no "--" inside it and no "-"
// at its end (a blank goes between), forbidden characters left out.
QString commentText(const QString& text, QList<char32_t>* dropped = nullptr);

// "U+000B", the form the logs name a character in.
QString codePointText(char32_t c);

} // namespace zuvera::xmlbind
