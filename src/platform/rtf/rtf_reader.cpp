/*
 * Turns an RTF document into plain text; input that does not start as RTF is decoded directly as
 * Windows-1252. One pass over the bytes splits them into braces, backslash controls and text,
 * sharing a read position, the output and a count of fallback characters still to skip. Settings
 * that belong to a brace group are stacked and restored as groups open and close. Unbalanced
 * braces raise RtfError, so no partial text is returned for them.
 */
#include "platform/rtf/rtf_reader.h"

#include "platform/os/win1252.h"

#include <QHash>
#include <QList>
#include <QSet>

namespace zuvera::rtf {

namespace {

// Groups whose content is not text.
const QSet<QByteArray>& destinosIgnorados() {
    static const QSet<QByteArray> destinos{
        "fonttbl",           "colortbl", "stylesheet", "info",    "pict",  "listtable",
        "listoverridetable", "revtbl",   "rsidtbl",    "filetbl", "object"};
    return destinos;
}

// Control words that stand for one character.
QString caractereDaPalavra(const QByteArray& palavra) {
    static const QHash<QByteArray, QString> caracteres{
        {"par", QStringLiteral("\n")},         {"line", QStringLiteral("\n")},
        {"sect", QStringLiteral("\n")},        {"page", QStringLiteral("\n")},
        {"row", QStringLiteral("\n")},         {"tab", QStringLiteral("\t")},
        {"cell", QStringLiteral("\t")},        {"emdash", QString(QChar(0x2014))},
        {"endash", QString(QChar(0x2013))},    {"bullet", QString(QChar(0x2022))},
        {"lquote", QString(QChar(0x2018))},    {"rquote", QString(QChar(0x2019))},
        {"ldblquote", QString(QChar(0x201C))}, {"rdblquote", QString(QChar(0x201D))},
    };
    // An unlisted word gives an empty string, which the caller takes as nothing to print.
    return caracteres.value(palavra);
}

// Settings of one brace group. An opening brace copies them, so inner groups inherit them; the
// closing brace brings the outer ones back.
struct Estado {
    bool ignora = false;
    int uc = 1; // fallback characters after each \uN
};

class Leitor {
public:
    explicit Leitor(QByteArrayView doc)
        : m_doc(doc) {}

    QString le() {
        QList<Estado> pilha;
        Estado atual;
        while (m_pos < m_doc.size()) {
            const char c = m_doc[m_pos++];
            if (c == '{') {
                pilha.append(atual);
                continue;
            }
            if (c == '}') {
                if (pilha.isEmpty())
                    throw RtfError(QStringLiteral("O documento RTF não é válido: há uma chave \"}\" sem a "
                                                  "chave \"{\" que a abre (posição %1).")
                                       .arg(m_pos));
                atual = pilha.takeLast();
                // Fallback ends with its group, so a short run does not swallow text after the
                // brace.
                m_pular = 0;
                continue;
            }
            if (c == '\\') {
                controle(atual);
                continue;
            }
            // Raw line ends only lay out the source; breaks in the text come from control words
            // such as \par.
            if (c == '\r' || c == '\n')
                continue;
            texto(atual, m_doc.sliced(m_pos - 1, 1));
        }
        if (!pilha.isEmpty())
            throw RtfError(QStringLiteral("O documento RTF não é válido: %1 grupo(s) aberto(s) com \"{\" não "
                                          "foram fechados.")
                               .arg(pilha.size()));
        return m_texto;
    }

private:
    void texto(const Estado& estado, QByteArrayView bytes) {
        // Tested before the ignore flag, so fallback bytes count down in hidden groups too.
        // Callers pass one byte at a time, since each call uses up one fallback character.
        if (m_pular > 0) {
            --m_pular;
            return;
        }
        if (!estado.ignora)
            m_texto += os::win1252::decode(bytes);
    }

    // Does not look at m_pular; a caller whose character may be fallback must count it first.
    void caractere(const Estado& estado, const QString& c) {
        if (!estado.ignora)
            m_texto += c;
    }

    static bool letra(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool digito(char c) { return c >= '0' && c <= '9'; }

    void controle(Estado& estado) {
        if (m_pos >= m_doc.size())
            return;
        const char c = m_doc[m_pos];
        if (!letra(c)) {
            ++m_pos;
            simbolo(estado, c);
            return;
        }
        const qsizetype inicio = m_pos;
        while (m_pos < m_doc.size() && letra(m_doc[m_pos]))
            ++m_pos;
        const QByteArray palavra = m_doc.sliced(inicio, m_pos - inicio).toByteArray();
        bool temParametro = false;
        long long parametro = 0;
        bool negativo = false;
        // A minus belongs to the word only when a digit follows: \par-x keeps its hyphen as text.
        if (m_pos < m_doc.size() && m_doc[m_pos] == '-' && m_pos + 1 < m_doc.size() &&
            digito(m_doc[m_pos + 1])) {
            negativo = true;
            ++m_pos;
        }
        while (m_pos < m_doc.size() && digito(m_doc[m_pos])) {
            temParametro = true;
            // Further digits are consumed but no longer added, so the value stays below ten
            // billion and cannot overflow.
            if (parametro < 1'000'000'000)
                parametro = parametro * 10 + (m_doc[m_pos] - '0');
            ++m_pos;
        }
        if (negativo)
            parametro = -parametro;
        // One space ends the control word and is dropped; a second one is text.
        if (m_pos < m_doc.size() && m_doc[m_pos] == ' ')
            ++m_pos;
        palavraDeControle(estado, palavra, temParametro, parametro);
    }

    void palavraDeControle(Estado& estado, const QByteArray& palavra, bool temParametro, long long n) {
        if (destinosIgnorados().contains(palavra)) {
            estado.ignora = true;
            return;
        }
        if (palavra == "uc" && temParametro) {
            estado.uc = int(qBound(0LL, n, 16LL));
            return;
        }
        if (palavra == "u" && temParametro) {
            // A negative value is the code unit taken as signed 16 bits.
            const char16_t unidade = char16_t(n < 0 ? n + 65536 : n);
            m_pular = 0;
            caractere(estado, QString(QChar(unidade)));
            m_pular = estado.uc;
            return;
        }
        if (palavra == "bin" && temParametro) {
            // Binary data may contain braces and backslashes, so it is jumped over unparsed, at
            // most to the document's end.
            m_pos = qMin(m_doc.size(), m_pos + qsizetype(qMax(0LL, n)));
            return;
        }
        const QString c = caractereDaPalavra(palavra);
        if (c.isEmpty())
            return;
        // A word that stands for a character uses up one fallback character, like a plain byte.
        if (m_pular > 0) {
            --m_pular;
            return;
        }
        caractere(estado, c);
    }

    void simbolo(Estado& estado, char c) {
        switch (c) {
        case '\'': {
            const QByteArray hex =
                m_doc.sliced(m_pos, qMin<qsizetype>(2, m_doc.size() - m_pos)).toByteArray();
            // Both bytes are consumed even when they are not valid hex; then nothing is written or
            // counted as fallback.
            m_pos += hex.size();
            bool ok = false;
            const int byte = hex.toInt(&ok, 16);
            if (ok) {
                const char b = char(byte);
                texto(estado, QByteArrayView(&b, 1));
            }
            return;
        }
        // Drops the rest of the group, nested groups included, whatever word follows.
        case '*':
            estado.ignora = true;
            return;
        case '~':
            if (m_pular > 0)
                --m_pular;
            else
                caractere(estado, QString(QChar(0x00A0)));
            return;
        case '_':
            caractere(estado, QStringLiteral("-"));
            return;
        case '-': // optional hyphen: shown only where a line breaks
            return;
        // A backslash before a line end breaks the line, unlike a bare line end.
        case '\r':
        case '\n':
            caractere(estado, QStringLiteral("\n"));
            return;
        default: // \\, \{, \} and any other escaped character stand for themselves
            texto(estado, QByteArrayView(&c, 1));
            return;
        }
    }

    QByteArrayView m_doc;
    qsizetype m_pos = 0;
    int m_pular = 0; // fallback characters of the last \uN still to skip
    QString m_texto;
};

// Blanks before the opening brace are tolerated; an empty document is not RTF.
bool ehRtf(QByteArrayView doc) {
    qsizetype i = 0;
    while (i < doc.size() && (doc[i] == ' ' || doc[i] == '\r' || doc[i] == '\n' || doc[i] == '\t'))
        ++i;
    return doc.sliced(i).startsWith("{\\rtf");
}

} // namespace

QString plainText(QByteArrayView document) {
    if (!ehRtf(document))
        return os::win1252::decode(document);
    return Leitor(document).le();
}

} // namespace zuvera::rtf
