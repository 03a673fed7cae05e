/*
 * Turns a list of text lines into the bytes of an XML file. The lines pass in document order
 * through normaliza and then through a single Saneador, which is shared because a comment may open
 * on one line and close on a later one. The highest character written as a plain byte is chosen
 * after that, from the finished lines, so that a declaration put in by normaliza counts. The bytes
 * are gathered in memory and go to os::saveWhole in one call.
 */
#include "data/salva_arquivo.h"

#include "data/erros.h"
#include "platform/os/whole_file.h"
#include "platform/xmlbind/xml_text.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace zuvera {

namespace {

Q_LOGGING_CATEGORY(lcSalva, "zuvera.data.xml")

const QString kPrologoSimples = QStringLiteral("<?xml version=\"1.0\"?>");
const QString kPrologoLatin1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");

// Matches exact text: a prolog with single quotes or other spacing stays as it came, and
// declaraLatin1 then judges it by what it says.
QString normaliza(QString linha) {
    linha.replace(kPrologoSimples, kPrologoLatin1);
    linha.remove(QStringLiteral(" xmlns=\"\""));
    return linha;
}

// Whether the bytes may be ISO-8859-1: only when the document says so. A
// document without a declaration is UTF-8 to its readers.
bool declaraLatin1(const QStringList& linhas) {
    static const QRegularExpression declaracao(
        QStringLiteral("<\\?xml\\s[^>]*encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    // Lines without "<", such as blank ones, are passed over. A declaration split over two lines
    // gives false, which leads to more references but still to readable text.
    for (const QString& linha : linhas) {
        const QRegularExpressionMatch m = declaracao.match(linha);
        if (m.hasMatch())
            return m.captured(1).compare(u"ISO-8859-1", Qt::CaseInsensitive) == 0;
        if (linha.contains(u'<'))
            return false; // the declaration can only come first
    }
    return false;
}

// Goes by code points, not UTF-16 units, so a surrogate pair gives one reference: U+1F600 becomes
// &#128512;. With limite 0xFF, "é" is the byte E9; with 0x7F it becomes &#233;.
QByteArray codifica(const QString& texto, char32_t limite) {
    QByteArray bytes;
    bytes.reserve(texto.size());
    for (const char32_t c : texto.toUcs4()) {
        if (c <= limite)
            bytes.append(char(c));
        else
            bytes.append("&#" + QByteArray::number(uint(c)) + ';');
    }
    return bytes;
}

// Leaves out the characters XML forbids, logging each with its line, and
// keeps "--" out of comments.
class Saneador {
public:
    explicit Saneador(QString arquivo)
        : m_arquivo(std::move(arquivo)) {}

    // Call once per line, in document order: the comment state carries over to the next call.
    QString linha(const QString& texto, qsizetype numero) {
        QList<char32_t> omitidos;
        const QString limpo = xmlbind::withoutForbiddenCharacters(texto, &omitidos);
        for (const char32_t c : omitidos)
            qCWarning(lcSalva).noquote()
                << "Caractere" << xmlbind::codePointText(c) << "não aceito em XML omitido na linha" << numero
                << "do arquivo" << m_arquivo;
        QString saida;
        qsizetype i = 0;
        while (i < limpo.size()) {
            if (!m_emComentario) {
                const qsizetype abre = limpo.indexOf(QStringLiteral("<!--"), i);
                if (abre < 0) {
                    saida += limpo.mid(i);
                    break;
                }
                saida += limpo.mid(i, abre + 4 - i);
                // Searching past the whole "<!--" keeps its dashes from being taken as part of a
                // "-->".
                i = abre + 4;
                m_emComentario = true;
                m_comentario.clear();
                continue;
            }
            const qsizetype fecha = limpo.indexOf(QStringLiteral("-->"), i);
            if (fecha < 0) {
                m_comentario += limpo.mid(i);
                // The comment goes on, so this line's share is written now and m_emComentario
                // stays true.
                saida += pendente(false);
                break;
            }
            m_comentario += limpo.mid(i, fecha - i);
            saida += pendente(true) + QStringLiteral("-->");
            m_emComentario = false;
            i = fecha + 3;
        }
        return saida;
    }

private:
    // The comment's text on this line; lines end in CR LF, so a "--" can
    // only stand within one line.
    QString pendente(bool fim) {
        const QString texto = m_comentario;
        m_comentario.clear();
        if (fim)
            return xmlbind::commentText(texto);
        QString s = texto;
        // The search resumes at the inserted space, so runs are split fully: "a---b" becomes "a-
        // --b", then "a- - -b".
        for (qsizetype i = s.indexOf(QStringLiteral("--")); i >= 0; i = s.indexOf(QStringLiteral("--"), i))
            s.insert(++i, u' ');
        return s;
    }

    QString m_arquivo;
    bool m_emComentario = false;
    // Comment text of the current line not yet written; pendente empties it.
    QString m_comentario;
};

} // namespace

void SALVA_ARQUIVO(const QStringList& xml, const QString& arquivo, const QString& /*tipoArquivo*/) {
    QStringList linhas;
    linhas.reserve(xml.size());
    Saneador saneador(arquivo);
    for (const QString& linha : xml)
        linhas.append(saneador.linha(normaliza(linha), linhas.size() + 1));
    const char32_t limite = declaraLatin1(linhas) ? 0xFF : 0x7F;

    QByteArray bytes;
    for (const QString& linha : linhas)
        bytes += codifica(linha, limite) + "\r\n";

    QString erro;
    if (!os::saveWhole(arquivo, bytes, &erro))
        throw ErroArquivo(erro);
}

} // namespace zuvera
