/*
 * Supports the text generators' end-to-end runs on both sides of a run. Before it, the helpers put
 * files on disk and fill in the generator's choices; after it, they read the output folder to
 * compare a file or fetch an error log.
 */
#include "municipio_fixture.h"

#include "support/expected_file.h"

#include <QFile>

namespace zuvera::texto::teste {

const QByteArray kReceitas =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"Codigo\" fieldtype=\"string\" WIDTH=\"20\"/>"
    "<FIELD attrname=\"Descricao\" fieldtype=\"string\" WIDTH=\"250\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW Codigo=\"1.1.1.2\" Descricao=\"Impostos\"/></ROWDATA></DATAPACKET>";

// A failed ASSERT_TRUE returns from this function alone: nothing is written and the caller carries
// on with the failure recorded.
void escreveArquivo(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << caminho.toStdString();
    f.write(bytes);
}

void escolhePrefeitura(TDmGerarArquivosBase& g, const QString& pasta) {
    g.Escolhas.Local = pasta;
    g.Escolhas.TipoEntidade = true;
    g.Escolhas.Original = true;
    g.Escolhas.Entidade = QStringLiteral("0001 - PREFEITURA MUNICIPAL");
}

::testing::AssertionResult mesmoArquivo(const QTemporaryDir& saida, const QString& pasta, const QString& nome,
                                        const QString& esperado) {
    return test::sameFileContents(saida.filePath(nome),
                                  test::testFile(QStringLiteral("submission/text/expected/") + pasta + u'/' +
                                                 (esperado.isEmpty() ? nome : esperado)));
}

QString logErro(const QTemporaryDir& saida, const QString& radical) {
    const QString arquivo = saida.filePath(QStringLiteral("log_erro_") + radical + QStringLiteral(".dat"));
    // A missing log and an empty one both give an empty string; the bytes are read as Latin-1.
    return QFile::exists(arquivo) ? QString::fromLatin1(test::readBytes(arquivo)) : QString();
}

} // namespace zuvera::texto::teste
