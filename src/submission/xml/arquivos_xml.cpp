#include "submission/xml/arquivos_xml.h"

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
    for (const QString& arquivo : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (arquivo.compare(nome, Qt::CaseInsensitive) == 0)
            caminhos.append(CaminhoNaPasta(pasta, arquivo));
    return caminhos;
}

} // namespace

QString CaminhoNaPasta(const QString& pasta, const QString& nome) {
    // A folder typed for the suite on Windows ("C:\Saida\") keeps its own
    // separator.
    if (pasta.isEmpty() || pasta.endsWith(u'/') || pasta.endsWith(u'\\'))
        return pasta + nome;
    return pasta + QDir::separator() + nome;
}

QString ArquivoSemCaixa(const QString& pasta, const QString& nome) {
    const QString exato = CaminhoNaPasta(pasta, nome);
    if (QFile::exists(exato))
        return exato;
    const QStringList achados = variantes(pasta, nome);
    return achados.isEmpty() ? exato : achados.first();
}

void ApagaSemCaixa(const QString& pasta, const QString& nome) {
    for (const QString& caminho : variantes(pasta, nome))
        QFile::remove(caminho);
}

} // namespace zuvera::xml
