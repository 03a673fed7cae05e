/*
 * Creates or finds a document's root element and turns the element tree into text. GetDocBinding
 * makes the root on first use and hands it to TXMLNode::bind; Text walks the tree from that root
 * with a new Writer. The Writer collects lines and dropped characters together, so both results
 * describe the same pass.
 */
#include "platform/xmlbind/xml_document.h"

#include "platform/xmlbind/binding_error.h"
#include "platform/xmlbind/xml_text.h"

namespace zuvera::xmlbind {

namespace {

class Writer {
public:
    explicit Writer(bool indent)
        : m_indent(indent) {}

    // Writes the element and its descendants depth first. Children decide the form: an element's
    // own text is written only when it has none.
    void element(const detail::Element& e, int level) {
        const QString pad = m_indent ? QString(2 * level, u' ') : QString();
        QString open = u'<' + e.tag;
        if (!e.namespaceUri.isEmpty())
            open += QStringLiteral(" xmlns=\"") + escaped(e.namespaceUri, e.tag, true) + u'"';
        if (!e.children.empty()) {
            put(pad + open + u'>');
            for (const auto& c : e.children)
                element(*c, level + 1);
            put(pad + QStringLiteral("</") + e.tag + u'>');
        } else if (e.text.isEmpty()) {
            put(pad + open + QStringLiteral("/>"));
        } else {
            put(pad + open + u'>' + escaped(e.text, e.tag, false) + QStringLiteral("</") + e.tag + u'>');
        }
    }

    // Without indentation the whole tree has gathered in m_flat, so it becomes a single line after
    // the declaration.
    DocumentText finish(QStringList head) {
        if (!m_indent && !m_flat.isEmpty())
            m_lines.append(m_flat);
        head += m_lines;
        return {head, m_dropped};
    }

private:
    void put(const QString& piece) {
        if (m_indent)
            m_lines.append(piece);
        else
            m_flat += piece;
    }

    QString escaped(const QString& text, const QString& tag, bool attribute) {
        QString out;
        out.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar ch = text.at(i);
            char32_t c = ch.unicode();
            // A character beyond U+FFFF takes two UTF-16 units, which must be tested as one code
            // point: D83D DE00 is U+1F600. A surrogate without its partner is tested by its own
            // value.
            const bool pair = ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
            if (pair)
                c = QChar::surrogateToUcs4(ch, text.at(i + 1));
            if (!allowedInXml(c)) {
                m_dropped.append({tag, c});
                continue;
            }
            switch (c) {
            case u'&':
                out += QStringLiteral("&amp;");
                break;
            case u'<':
                out += QStringLiteral("&lt;");
                break;
            case u'>':
                out += QStringLiteral("&gt;");
                break;
            // Attribute values are delimited by double quotes, so a quote must be escaped there
            // but can stand as it is in element text.
            case u'"':
                out += attribute ? QStringLiteral("&quot;") : QStringLiteral("\"");
                break;
            default:
                out += ch;
                // Advancing i consumes the low half; otherwise the next turn would take it for a
                // lone surrogate.
                if (pair)
                    out += text.at(++i);
            }
        }
        return out;
    }

    bool m_indent;
    QStringList m_lines;
    QString m_flat;
    QList<DroppedCharacter> m_dropped;
};

} // namespace

TXMLDocument::TXMLDocument() = default;

TXMLDocument::~TXMLDocument() = default;

TXMLNode& TXMLDocument::GetDocBinding(QStringView root, const NodeClass& nodeClass,
                                      QStringView namespaceUri) {
    // The namespace is stored only when the root is created; a later call with the same root name
    // leaves it unchanged.
    if (!m_root) {
        m_root = std::make_unique<detail::Element>(root.toString(), nullptr);
        m_root->namespaceUri = namespaceUri.toString();
    } else if (m_root->tag != root) {
        throw BindingError(
            QStringLiteral("O documento tem o elemento raiz %1, não %2.").arg(m_root->tag, root.toString()));
    }
    return TXMLNode::bind(*m_root, nodeClass, *this);
}

TXMLNode* TXMLDocument::DocumentElement() const {
    // Null while there is no root, or while the root has no binding object.
    return m_root ? m_root->binding.get() : nullptr;
}

DocumentText TXMLDocument::Text() const {
    Writer writer(m_options.testFlag(TXMLDocOption::doNodeAutoIndent));
    if (m_root)
        writer.element(*m_root, 0);
    return writer.finish({QStringLiteral("<?xml version=\"") + m_version + QStringLiteral("\"?>")});
}

} // namespace zuvera::xmlbind
