#include "data/xml_sax_builder.h"

#include "platform/os/whole_file.h"
#include "platform/xmlbind/xml_text.h"

#include <QLoggingCategory>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcSax, "zuvera.data.xml")

const QString crlf = QStringLiteral("\r\n");

// Characters XML forbids are left out, and named in the log with the file
// and the element they were meant for.
QString allowedText(const QString& text, const QString& file, const QString& where) {
    QList<char32_t> dropped;
    QString kept = zuvera::xmlbind::withoutForbiddenCharacters(text, &dropped);
    for (const char32_t c : dropped)
        qCWarning(lcSax).noquote() << "Caractere" << zuvera::xmlbind::codePointText(c)
                                   << "não aceito em XML omitido em" << where << "do arquivo" << file;
    return kept;
}

// Whether the text goes in as it stands: every UTF-16 unit a character XML
// allows by itself and none that must be escaped (the usual value).
bool textoSimples(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool permitido =
            (u >= 0x20 && u <= 0xD7FF) || (u >= 0xE000 && u <= 0xFFFD) || u == 0x9 || u == 0xA || u == 0xD;
        if (!permitido || u == u'&' || u == u'<' || u == u'>')
            return false;
    }
    return true;
}

QString escapedText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            out += QLatin1String("&amp;");
            break;
        case u'<':
            out += QLatin1String("&lt;");
            break;
        case u'>':
            out += QLatin1String("&gt;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString escapedAttribute(const QString& value) {
    return escapedText(value).replace(u'"', QLatin1String("&quot;"));
}

// ISO-8859-1 holds U+0000..U+00FF; anything else is written as a reference.
QByteArray latin1WithReferences(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const char32_t code : text.toUcs4()) {
        if (code <= 0xFF)
            out += char(code);
        else
            out += "&#" + QByteArray::number(uint(code)) + ';';
    }
    return out;
}

} // namespace

std::shared_ptr<IVomkXmlSaxBuilder> TVomkXmlSaxBuilder::Create(const QString& fileName) {
    return std::make_shared<TVomkXmlSaxBuilder>(fileName);
}

TVomkXmlSaxBuilder::TVomkXmlSaxBuilder(const QString& fileName)
    : FFilename(fileName) {}

void TVomkXmlSaxBuilder::noOpenTag() {
    throw XmlSaxBuilderError(
        QStringLiteral("TVomkXmlSaxBuilder: Não foi possível identificar a última tag aberta."));
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::SetEncoding(XmlEncoding encoding) {
    FEncoding = encoding;
    // The declaration names the encoding Salva really writes.
    sb += encoding == XmlEncoding::Utf8 ? QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
                                        : QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
    FStartTagOpen = false;
    return *this;
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::Identacao() {
    FIndent = true;
    FLevels = 0;
    return *this;
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::Comentario(const QString& text) {
    QList<char32_t> dropped;
    const QString safe = zuvera::xmlbind::commentText(text, &dropped);
    for (const char32_t c : dropped)
        qCWarning(lcSax).noquote() << "Caractere" << zuvera::xmlbind::codePointText(c)
                                   << "não aceito em XML omitido num comentário do arquivo" << FFilename;
    sb += crlf + QStringLiteral("<!--") + safe + QStringLiteral("-->");
    FStartTagOpen = false;
    return *this;
}

void TVomkXmlSaxBuilder::appendIndentation() {
    for (int i = 0; i < FLevels; ++i)
        sb += u'\t';
}

void TVomkXmlSaxBuilder::dropLevel() {
    if (FIndent && FLevels > 0)
        --FLevels;
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::BeginTag(const QString& name) {
    if (FIndent)
        sb += crlf;
    if (!FTagStack.isEmpty()) {
        FTagStack.last().FComConteudo = true;
        if (FIndent) {
            ++FLevels;
            appendIndentation();
        }
    }
    sb += u'<';
    sb += name;
    sb += u'>';
    FTagStack.append(TVomkXmlSaxBuilderTagStackItem{name});
    FStartTagOpen = true;
    return *this;
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::AddAttribute(const QString& name, const QString& value) {
    // Only the start tag just written can take attributes; anything else would
    // cut the wrong character off the buffer.
    if (FTagStack.isEmpty() || FTagStack.last().FComConteudo || !FStartTagOpen)
        throw XmlSaxBuilderError(
            QStringLiteral("Atributo de tag não pode ser escrito nesse estado, apenas após beginTag."));
    sb.chop(1);
    sb += u' ' + name + QStringLiteral("=\"") +
          escapedAttribute(allowedText(value, FFilename, QStringLiteral("o atributo ") + name)) +
          QStringLiteral("\">");
    return *this;
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::AddValue(const QString& text) {
    if (FTagStack.isEmpty())
        noOpenTag();
    if (textoSimples(text))
        sb += text;
    else
        sb += escapedText(allowedText(text, FFilename, u'<' + FTagStack.last().FName + u'>'));
    FTagStack.last().FComConteudo = true;
    FTagStack.last().FTagValue = true;
    FStartTagOpen = false;
    return *this;
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::EndTag(const QString& /*name*/) {
    if (FTagStack.isEmpty())
        noOpenTag();
    const TVomkXmlSaxBuilderTagStackItem item = FTagStack.takeLast();
    if (item.FComConteudo) {
        if (!item.FTagValue && FIndent) {
            sb += crlf;
            appendIndentation();
        }
        sb += u'<';
        sb += u'/';
        sb += item.FName;
        sb += u'>';
    } else {
        sb.insert(sb.size() - 1, u'/');
    }
    dropLevel();
    FStartTagOpen = false;
    return *this;
}

QByteArray TVomkXmlSaxBuilder::bytes() const {
    if (FEncoding == XmlEncoding::Utf8)
        return QByteArray("\xEF\xBB\xBF") + sb.toUtf8();
    return latin1WithReferences(sb);
}

void TVomkXmlSaxBuilder::Salva() {
    SalvaJuntos({this});
}

void SalvaJuntos(const QList<IVomkXmlSaxBuilder*>& documentos) {
    std::vector<std::unique_ptr<zuvera::os::WholeFile>> arquivos;
    QList<zuvera::os::WholeFile*> todos;
    for (IVomkXmlSaxBuilder* documento : documentos) {
        auto& arquivo = arquivos.emplace_back(std::make_unique<zuvera::os::WholeFile>(documento->fileName()));
        todos.append(arquivo.get());
        if (!arquivo->open() || !arquivo->write(documento->bytes()))
            throw XmlSaxBuilderError(arquivo->errorText());
    }
    if (!zuvera::os::WholeFile::commitAll(todos)) {
        for (const zuvera::os::WholeFile* arquivo : todos)
            if (!arquivo->reason().isEmpty())
                throw XmlSaxBuilderError(arquivo->errorText());
        throw XmlSaxBuilderError(QStringLiteral("Não foi possível gravar os arquivos."));
    }
}
