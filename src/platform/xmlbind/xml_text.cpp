/*
 * Filters text down to the characters XML 1.0 allows and, building on that filter, breaks up the
 * dashes a comment may not contain.
 */
#include "platform/xmlbind/xml_text.h"

namespace zuvera::xmlbind {

bool allowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

QString withoutForbiddenCharacters(const QString& text, QList<char32_t>* dropped) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        const bool pair = ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        // A surrogate without its partner is tested as its own code unit, which allowedInXml
        // refuses.
        const char32_t c = pair ? QChar::surrogateToUcs4(ch, text.at(i + 1)) : ch.unicode();
        if (!allowedInXml(c)) {
            if (dropped)
                dropped->append(c);
            continue;
        }
        out += ch;
        if (pair)
            out += text.at(++i);
    }
    return out;
}

QString commentText(const QString& text, QList<char32_t>* dropped) {
    QString out = withoutForbiddenCharacters(text, dropped);
    // The search resumes on the second dash, so runs are split fully: "---" becomes "- - -", and
    // the step below adds a final blank.
    for (qsizetype i = out.indexOf(QStringLiteral("--")); i >= 0; i = out.indexOf(QStringLiteral("--"), i))
        out.insert(++i, u' ');
    if (out.endsWith(u'-'))
        out += u' ';
    return out;
}

QString codePointText(char32_t c) {
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace zuvera::xmlbind
