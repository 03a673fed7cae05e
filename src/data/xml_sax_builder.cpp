#include "data/xml_sax_builder.h"

#include "platform/os/whole_file.h"
#include "platform/xmlbind/xml_text.h"

#include <algorithm>
#include <cstring>
#include <QLoggingCategory>
#include <vector>

namespace {

Q_LOGGING_CATEGORY(lcSax, "zuvera.data.xml")

constexpr char crlf[] = "\r\n";
// The buffer starts with it, so that a UTF-8 document is saved as it stands.
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
// A document grows by blocks of this size once it passes it.
constexpr qsizetype kBloco = qsizetype(1) << 20;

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

namespace {

// Copies ASCII text byte for byte to `out`, moving it past the text; false
// at the first other character.
bool copiaAscii(char*& out, QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
        *out++ = char(c.unicode());
    }
    return true;
}

// A tag as one piece: the line break and tabs, then "<" or "</", the name
// and ">".
struct Tag {
    bool novaLinha;
    int tabs;
    QByteArrayView abre;
    QStringView nome;

    qsizetype antesDoNome() const { return (novaLinha ? 2 : 0) + tabs + abre.size(); }
    qsizetype tamanho() const { return antesDoNome() + nome.size() + 1; }

    // Writes the tag at `out`, moving it past; false (the part before the
    // name written) when the name is not ASCII.
    bool escreve(char*& out) const {
        if (novaLinha) {
            *out++ = '\r';
            *out++ = '\n';
        }
        std::memset(out, '\t', size_t(tabs));
        out += tabs;
        std::memcpy(out, abre.data(), size_t(abre.size()));
        out += abre.size();
        if (!copiaAscii(out, nome))
            return false;
        *out++ = '>';
        return true;
    }
};

} // namespace

QByteArray& TVomkXmlSaxBuilder::espaco(qsizetype n) {
    if (sb.size() + n <= std::max(sb.capacity(), kBloco))
        return sb;
    FBlocos.push_back(std::move(sb));
    sb = QByteArray();
    sb.reserve(std::max(n, kBloco));
    return sb;
}

void TVomkXmlSaxBuilder::append(QStringView text) {
    // Names and values are nearly always ASCII: those are copied byte for
    // byte, anything else is converted whole.
    espaco(text.size());
    const qsizetype inicio = sb.size();
    sb.resize(inicio + text.size());
    char* out = sb.data() + inicio;
    if (!copiaAscii(out, text)) {
        sb.resize(inicio);
        sb += text.toUtf8();
    }
}

void TVomkXmlSaxBuilder::appendTag(bool novaLinha, int tabs, QByteArrayView abre, QStringView name) {
    const Tag tag{novaLinha, tabs, abre, name};
    espaco(tag.tamanho());
    const qsizetype inicio = sb.size();
    sb.resize(inicio + tag.tamanho());
    char* out = sb.data() + inicio;
    if (tag.escreve(out))
        return;
    sb.resize(inicio + tag.antesDoNome());
    sb += name.toUtf8();
    sb += '>';
}

std::shared_ptr<IVomkXmlSaxBuilder> TVomkXmlSaxBuilder::Create(const QString& fileName) {
    return std::make_shared<TVomkXmlSaxBuilder>(fileName);
}

TVomkXmlSaxBuilder::TVomkXmlSaxBuilder(const QString& fileName)
    : sb(kByteOrderMark)
    , FFilename(fileName) {}

void TVomkXmlSaxBuilder::noOpenTag() {
    throw XmlSaxBuilderError(
        QStringLiteral("TVomkXmlSaxBuilder: Não foi possível identificar a última tag aberta."));
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::SetEncoding(XmlEncoding encoding) {
    FEncoding = encoding;
    // The declaration names the encoding Salva really writes.
    sb += encoding == XmlEncoding::Utf8 ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                        : "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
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
    sb += crlf;
    sb += "<!--";
    append(safe);
    sb += "-->";
    FStartTagOpen = false;
    return *this;
}

void TVomkXmlSaxBuilder::dropLevel() {
    if (FIndent && FLevels > 0)
        --FLevels;
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::BeginTag(const QString& name) {
    int tabs = 0;
    if (!FTagStack.empty()) {
        FTagStack.back().FComConteudo = true;
        if (FIndent)
            tabs = ++FLevels;
    }
    appendTag(FIndent, tabs, "<", name);
    FTagStack.push_back(TVomkXmlSaxBuilderTagStackItem{name});
    FStartTagOpen = true;
    return *this;
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::AddAttribute(const QString& name, const QString& value) {
    // Only the start tag just written can take attributes; anything else would
    // cut the wrong character off the buffer.
    if (FTagStack.empty() || FTagStack.back().FComConteudo || !FStartTagOpen)
        throw XmlSaxBuilderError(
            QStringLiteral("Atributo de tag não pode ser escrito nesse estado, apenas após beginTag."));
    sb.chop(1);
    sb += ' ';
    append(name);
    sb += "=\"";
    append(escapedAttribute(allowedText(value, FFilename, QStringLiteral("o atributo ") + name)));
    sb += "\">";
    return *this;
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::AddValue(const QString& text) {
    if (FTagStack.empty())
        noOpenTag();
    if (textoSimples(text))
        append(text);
    else
        append(escapedText(allowedText(text, FFilename, u'<' + FTagStack.back().FName + u'>')));
    FTagStack.back().FComConteudo = true;
    FTagStack.back().FTagValue = true;
    FStartTagOpen = false;
    return *this;
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::EndTag(const QString& /*name*/) {
    if (FTagStack.empty())
        noOpenTag();
    const TVomkXmlSaxBuilderTagStackItem& item = FTagStack.back();
    if (item.FComConteudo) {
        const bool linhaPropria = !item.FTagValue && FIndent;
        appendTag(linhaPropria, linhaPropria ? FLevels : 0, "</", item.FName);
    } else {
        sb.chop(1);
        sb += "/>";
    }
    FTagStack.pop_back();
    dropLevel();
    FStartTagOpen = false;
    return *this;
}

IVomkXmlSaxBuilder& TVomkXmlSaxBuilder::AddElement(const QString& name, const QString& text) {
    // A value inside an element that needs no escaping is written whole,
    // without taking the element on the stack; anything else as its steps.
    if (FTagStack.empty() || !textoSimples(text))
        return BeginTag(name).AddValue(text).EndTag(name);
    FTagStack.back().FComConteudo = true;
    FStartTagOpen = false;
    // The usual element, ASCII name and value, goes in as one piece.
    const int tabs = FIndent ? FLevels + 1 : 0;
    const Tag abre{FIndent, tabs, "<", name}, fecha{false, 0, "</", name};
    const qsizetype tamanho = abre.tamanho() + text.size() + fecha.tamanho();
    espaco(tamanho);
    const qsizetype inicio = sb.size();
    sb.resize(inicio + tamanho);
    char* out = sb.data() + inicio;
    if (abre.escreve(out) && copiaAscii(out, text) && fecha.escreve(out))
        return *this;
    sb.resize(inicio);
    appendTag(FIndent, tabs, "<", name);
    append(text);
    appendTag(false, 0, "</", name);
    return *this;
}

QByteArray TVomkXmlSaxBuilder::bytes() const {
    QByteArray utf8;
    if (FBlocos.empty()) {
        utf8 = sb;
    } else {
        qsizetype tamanho = sb.size();
        for (const QByteArray& bloco : FBlocos)
            tamanho += bloco.size();
        utf8.reserve(tamanho);
        for (const QByteArray& bloco : FBlocos)
            utf8 += bloco;
        utf8 += sb;
    }
    if (FEncoding == XmlEncoding::Utf8)
        return utf8;
    return latin1WithReferences(
        QString::fromUtf8(QByteArrayView(utf8).sliced(qsizetype(sizeof kByteOrderMark) - 1)));
}

bool TVomkXmlSaxBuilder::escreveEm(zuvera::os::WholeFile& arquivo) const {
    if (FEncoding != XmlEncoding::Utf8)
        return arquivo.write(bytes());
    for (const QByteArray& bloco : FBlocos)
        if (!arquivo.write(bloco))
            return false;
    return arquivo.write(sb);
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
        if (!arquivo->open() || !documento->escreveEm(*arquivo))
            throw XmlSaxBuilderError(arquivo->errorText());
    }
    if (!zuvera::os::WholeFile::commitAll(todos)) {
        for (const zuvera::os::WholeFile* arquivo : todos)
            if (!arquivo->reason().isEmpty())
                throw XmlSaxBuilderError(arquivo->errorText());
        throw XmlSaxBuilderError(QStringLiteral("Não foi possível gravar os arquivos."));
    }
}
