/*
 * Checks how SALVA_ARQUIVO turns a list of text lines into an XML file: the encoding it declares,
 * the line ends, the characters it replaces or leaves out, and what remains on disk when a save
 * fails. Each test writes to a temporary place and compares the whole content with a stored file
 * or with text spelled out here, since encoding and line ends are part of the result. Failures
 * arrive as ErroArquivo, while omitted characters are only logged, under zuvera.data.xml.
 */
#include "data/erros.h"
#include "data/salva_arquivo.h"
#include "support/expected_file.h"
#include "support/full_disk.h"
#include "support/log_capture.h"
#include "support/xml_schema.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace zuvera {
namespace {

using test::sameFileContents;
using test::testFile;

TEST(SALVA_ARQUIVO, WritesLatin1WithReferencesForOtherCharactersAndCrLfAfterEveryLine) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("remessa.xml"));
    // The declaration names no encoding, so Latin-1 applies. Letters such as ç and ú have a code
    // there; the dash, the curly quotes and the euro sign do not and need references.
    SALVA_ARQUIVO({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Documento xmlns=\"\">"),
                   QStringLiteral("  <Valor>1.234,56</Valor>"),
                   QStringLiteral("  <Nome>Ação – Saúde &amp; “Cia” € 5,5%</Nome>"),
                   QStringLiteral("  <Item xmlns=\"\" codigo=\"1\"/>"), QStringLiteral("</Documento>")},
                  arquivo, QString());
    EXPECT_TRUE(
        sameFileContents(arquivo, testFile(QStringLiteral("data/expected/salva_arquivo_iso8859_1.xml"))));
}

TEST(SALVA_ARQUIVO, KeepsAnotherDeclaredEncodingAndWritesOnlyAscii) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("utf8.xml"));
    // Plain ASCII reads the same under the declared UTF-8, whereas single Latin-1 bytes for ç or ã
    // would make the file invalid.
    SALVA_ARQUIVO({QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
                   QStringLiteral("<Documento>"), QStringLiteral("  <Nome>Ação – Saúde</Nome>"),
                   QStringLiteral("</Documento>")},
                  arquivo);
    EXPECT_TRUE(sameFileContents(arquivo, testFile(QStringLiteral("data/expected/salva_arquivo_utf8.xml"))));
}

TEST(SALVA_ARQUIVO, LeavesOutAndLogsCharactersXmlForbidsAndKeepsDoubleHyphensOutOfComments) {
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("controle.xml"));
    test::LogCapture log("zuvera.data.xml");
    // The second comment runs over two lines, so the writer must remember between lines that it is
    // inside one. The double hyphen in the text of Nome is legal and must stay.
    SALVA_ARQUIVO({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Documento>"),
                   QStringLiteral("  <!-- gerado -- não editar --->"), QStringLiteral("  <!-- notas --"),
                   QStringLiteral("  de -- revisão -->"),
                   QStringLiteral("  <Nome tipo=\"a\u0001b\">Fundo\u0001 de\u000BSaúde -- 2024</Nome>"),
                   QStringLiteral("</Documento>")},
                  arquivo);

    EXPECT_TRUE(test::isWellFormedXml(arquivo));
    // A hyphen right before the closing mark also gets a space: "editar --->" becomes "editar -
    // -->". Reading as Latin-1 maps each byte to one character, so no wrong byte is hidden.
    EXPECT_EQ(QString::fromLatin1(test::readBytes(arquivo)).toStdString(),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<Documento>\r\n"
                             "  <!-- gerado - - não editar - -->\r\n  <!-- notas - -\r\n"
                             "  de - - revisão -->\r\n"
                             "  <Nome tipo=\"ab\">Fundo deSaúde -- 2024</Nome>\r\n</Documento>\r\n")
                  .toStdString());
    const QString fim = QStringLiteral(" do arquivo ") + arquivo;
    // One message per omitted character, in reading order and counting lines from 1: first the
    // attribute's, then the two in the text. The repeated message shows that equal ones are not
    // merged.
    EXPECT_EQ(log.messages(),
              QStringList({QStringLiteral("Caractere U+0001 não aceito em XML omitido na linha 6") + fim,
                           QStringLiteral("Caractere U+0001 não aceito em XML omitido na linha 6") + fim,
                           QStringLiteral("Caractere U+000B não aceito em XML omitido na linha 6") + fim}));
}

TEST(SALVA_ARQUIVO, RaisesWhenTheFileCannotBeCreated) {
    QTemporaryDir dir;
    // The folder "sem" does not exist, and the save must not create it.
    EXPECT_THROW(SALVA_ARQUIVO({QStringLiteral("<a/>")}, dir.filePath(QStringLiteral("sem/pasta.xml"))),
                 ErroArquivo);
}

// The XML chooser's documents: on a full disk the save raises with the
// reason and the earlier document stays as it was.
TEST(SALVA_ARQUIVO, OnAFullDiskRaisesAndKeepsTheEarlierDocument) {
    test::FullDisk disco;
    if (!disco.available())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString arquivo = disco.filePath(QStringLiteral("remessa.xml"));
    SALVA_ARQUIVO({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Anterior/>")}, arquivo);
    // The earlier document has to be saved and read before the disk is filled, or there would be
    // nothing to compare with.
    const QByteArray anterior = test::readAll(arquivo);
    disco.fill();
    try {
        SALVA_ARQUIVO({QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<Novo/>")}, arquivo);
        ADD_FAILURE() << "a full disk was not told";
    } catch (const ErroArquivo& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Não foi possível gravar o arquivo %1: disco cheio").arg(arquivo));
    }
    EXPECT_EQ(test::readAll(arquivo), anterior);
    // No partial or temporary file may stay beside the earlier document.
    EXPECT_EQ(disco.entries(), QStringList{QStringLiteral("remessa.xml")});
}

} // namespace
} // namespace zuvera
