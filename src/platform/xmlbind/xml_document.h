#pragma once

#include "platform/xmlbind/xml_node.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>

namespace zuvera::xmlbind {

enum class TXMLDocOption {
    doNodeAutoCreate = 0x1, // reaching a missing child creates it
    doNodeAutoIndent = 0x2  // one element per line, two blanks per level
};
Q_DECLARE_FLAGS(TXMLDocOptions, TXMLDocOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TXMLDocOptions)

// A character XML 1.0 does not allow (a control character other than tab,
// line feed and carriage return, a lone surrogate, U+FFFE, U+FFFF), left
// out of the document's text; the writer logs it with the element's name.
struct DroppedCharacter {
    QString element;
    char32_t codePoint = 0;
    friend bool operator==(const DroppedCharacter&, const DroppedCharacter&) = default;
};

struct DocumentText {
    QStringList lines;
    QList<DroppedCharacter> dropped;
};

// An in-memory document that owns its elements and their binding objects.
// Its text is written by our own serializer: `<?xml version="1.0"?>`, the
// root at column 0, a text element on one line, a parent's closing tag on a
// line of its own, an empty element as `<tag/>`, "&", "<" and ">" escaped.
class TXMLDocument {
public:
    TXMLDocument();
    ~TXMLDocument();
    TXMLDocument(const TXMLDocument&) = delete;
    TXMLDocument& operator=(const TXMLDocument&) = delete;

    const QString& Version() const { return m_version; }
    void SetVersion(const QString& version) { m_version = version; }
    // Kept for the saver, which declares the encoding; the text's own
    // declaration names the version only.
    const QString& Encoding() const { return m_encoding; }
    void SetEncoding(const QString& encoding) { m_encoding = encoding; }
    TXMLDocOptions Options() const { return m_options; }
    void SetOptions(TXMLDocOptions options) { m_options = options; }

    // The root element named `root` (created when the document has none)
    // represented by the class; a document whose root has another name
    // raises BindingError.
    TXMLNode& GetDocBinding(QStringView root, const NodeClass& nodeClass, QStringView namespaceUri = {});
    template <class T> T& GetDocBinding(QStringView root, QStringView namespaceUri = {}) {
        return dynamic_cast<T&>(GetDocBinding(root, NodeClass::of<T>(), namespaceUri));
    }
    TXMLNode* DocumentElement() const;

    DocumentText Text() const;
    // The text's lines alone.
    QStringList XML() const { return Text().lines; }

private:
    QString m_version = QStringLiteral("1.0");
    QString m_encoding;
    TXMLDocOptions m_options = TXMLDocOption::doNodeAutoCreate;
    std::unique_ptr<detail::Element> m_root;
};

} // namespace zuvera::xmlbind
