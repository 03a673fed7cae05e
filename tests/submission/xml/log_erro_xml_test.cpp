/*
 * Checks how TLogErroXml records generation errors: the line it appends, the file it picks, the
 * count it keeps and the exception it raises when the log cannot be written. Each test works in a
 * folder of its own and calls either Log_erro or the handler given to generators, then compares
 * the bytes on disk.
 */
#include "submission/xml/erro_xml.h"
#include "submission/xml/log_erro_xml.h"
#include "support/expected_file.h"
#include "support/full_disk.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/mount.h>

namespace zuvera::xml {
namespace {

void escreve(const QString& caminho, const QByteArray& bytes) {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(LogErroXmlTest, AppendsOneWindows1252LinePerErrorAndCountsThem) {
    QTemporaryDir pasta;
    const QString log = pasta.filePath(QStringLiteral("log_erro_PPA.dat"));
    // The log already has a line, so the comparison also shows that new lines are added after it.
    escreve(log, "linha antiga\r\n");

    TLogErroXml logErro(pasta.path()); // the folder without a final separator
    const TErro onErro = logErro.handler();
    onErro(nullptr, QStringLiteral("PPA_XML"), QStringLiteral("12"), QStringLiteral("CPF"),
           QStringLiteral("PPA"), QStringLiteral("PROGRAMAS"), 5, 1);
    // Empty table and field names and error numbers other than 1 give the other shapes of the
    // line.
    onErro(nullptr, {}, QStringLiteral("12"), QStringLiteral("CPF"), QStringLiteral("PPA"), {}, 0, 9);
    onErro(nullptr, {}, {}, QStringLiteral("Função"), QStringLiteral("PPA"), {}, 0, 3);

    EXPECT_EQ(logErro.ERROS, 3);
    EXPECT_TRUE(test::sameFileContents(
        log, test::testFile(QStringLiteral("submission/xml/expected/log_erro_linhas.dat"))));
}

TEST(LogErroXmlTest, FindsTheLogWhoseNameDiffersOnlyInCase) {
    QTemporaryDir pasta;
    escreve(pasta.filePath(QStringLiteral("log_erro_Contas_Anuais.dat")), "x\r\n");

    TLogErroXml logErro(pasta.path() + u'/');
    logErro.Log_erro(nullptr, {}, QStringLiteral("1"), QStringLiteral("nota"),
                     QStringLiteral("CONTAS_ANUAIS"), {}, 0, 2);

    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("log_erro_Contas_Anuais.dat")});
    // The bytes e7 and e3 are ç and ã in Windows-1252; in UTF-8 each would take two bytes.
    EXPECT_EQ(test::readBytes(pasta.filePath(QStringLiteral("log_erro_Contas_Anuais.dat"))),
              QByteArray("x\r\nRegistro:1  Descri\xe7\xe3o do Erro: Tabela Vazia  (Campo:nota)  \r\n"));
}

TEST(LogErroXmlTest, ALogThatCannotBeWrittenRaises) {
    QTemporaryDir pasta;
    // The folder falta is never created, so the log cannot be opened.
    TLogErroXml logErro(pasta.filePath(QStringLiteral("falta")));
    EXPECT_THROW(logErro.Log_erro(nullptr, {}, {}, {}, QStringLiteral("LDO"), {}, 0, 1), ErroGeracaoXml);
    // The error is counted even though its line could not be written.
    EXPECT_EQ(logErro.ERROS, 1);
}

// The reason is the save routine's, in Portuguese, and the log stays whole.
TEST(LogErroXmlTest, ALogInAReadOnlyFolderSaysWhyAndStaysAsItWas) {
    test::FullDisk disco;
    if (!disco.available())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString log = disco.filePath(QStringLiteral("log_erro_Contas_Anuais.dat"));
    escreve(log, "linha antiga\r\n");
    // The remount comes after the first line is written, since nothing can be created afterwards.
    // It needs mount privileges, like the disk itself.
    ASSERT_EQ(::mount(nullptr, QFile::encodeName(disco.path()).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                      nullptr),
              0);

    TLogErroXml logErro(disco.path() + u'/');
    try {
        logErro.Log_erro(nullptr, {}, QStringLiteral("1"), QStringLiteral("nota"),
                         QStringLiteral("Contas_Anuais"), {}, 0, 2);
        // Reached only if nothing was thrown; without it the test would pass silently.
        ADD_FAILURE() << "no error";
    } catch (const ErroGeracaoXml& e) {
        EXPECT_EQ(
            e.mensagem(),
            QStringLiteral("Não foi possível gravar o log de erros %1: disco somente para leitura").arg(log));
    }
    EXPECT_EQ(test::readBytes(log), QByteArray("linha antiga\r\n"));
    // No temporary file may be left beside the log either.
    EXPECT_EQ(disco.entries(), QStringList{QStringLiteral("log_erro_Contas_Anuais.dat")});
}

} // namespace
} // namespace zuvera::xml
