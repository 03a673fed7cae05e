#include "data/salva_arquivo.h"

#include "data/erros.h"

#include <QRegularExpression>
#include <QSaveFile>

namespace zuvera {

namespace {

const QString kPrologoSimples = QStringLiteral("<?xml version=\"1.0\"?>");
const QString kPrologoLatin1 = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");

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
    for (const QString& linha : linhas) {
        const QRegularExpressionMatch m = declaracao.match(linha);
        if (m.hasMatch())
            return m.captured(1).compare(u"ISO-8859-1", Qt::CaseInsensitive) == 0;
        if (linha.contains(u'<'))
            return false; // the declaration can only come first
    }
    return false;
}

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

} // namespace

void SALVA_ARQUIVO(const QStringList& xml, const QString& arquivo, const QString& /*tipoArquivo*/) {
    QStringList linhas;
    linhas.reserve(xml.size());
    for (const QString& linha : xml)
        linhas.append(normaliza(linha));
    const char32_t limite = declaraLatin1(linhas) ? 0xFF : 0x7F;

    QByteArray bytes;
    for (const QString& linha : linhas)
        bytes += codifica(linha, limite) + "\r\n";

    QSaveFile arquivoSaida(arquivo);
    if (!arquivoSaida.open(QIODevice::WriteOnly) || arquivoSaida.write(bytes) != bytes.size() ||
        !arquivoSaida.commit())
        throw ErroArquivo(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                              .arg(arquivo, arquivoSaida.errorString()));
}

} // namespace zuvera
