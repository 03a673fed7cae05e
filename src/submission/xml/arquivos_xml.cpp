/*
 * Finds files of a folder by name whatever the case of their letters, by listing the folder and
 * comparing each entry, so it works where the file system itself tells case apart.
 */
#include "submission/xml/arquivos_xml.h"

#include "submission/text/campos_texto.h"

#include <QDir>
#include <QFile>

namespace zuvera::xml {

namespace {

// An empty folder text is the working folder, as a bare file name is.
QString pastaDoSistema(const QString& pasta) {
    return pasta.isEmpty() ? QStringLiteral(".") : pasta;
}

QStringList variantes(const QString& pasta, const QString& nome) {
    QStringList caminhos;
    const QDir dir(pastaDoSistema(pasta));
    // Hidden and system entries are left out of a listing unless asked for.
    for (const QString& arquivo : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (arquivo.compare(nome, Qt::CaseInsensitive) == 0)
            caminhos.append(texto::JuntaCaminho(pasta, arquivo));
    return caminhos;
}

} // namespace

QString ArquivoSemCaixa(const QString& pasta, const QString& nome) {
    const QString exato = texto::JuntaCaminho(pasta, nome);
    if (QFile::exists(exato))
        return exato;
    // The folder is listed only when the exact spelling is absent, so an exact match wins over
    // variants.
    const QStringList achados = variantes(pasta, nome);
    return achados.isEmpty() ? exato : achados.first();
}

void ApagaSemCaixa(const QString& pasta, const QString& nome) {
    for (const QString& caminho : variantes(pasta, nome))
        QFile::remove(caminho);
}

} // namespace zuvera::xml
