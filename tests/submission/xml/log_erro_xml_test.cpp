#include "submission/xml/erro_xml.h"
#include "submission/xml/log_erro_xml.h"
#include "support/expected_file.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
    escreve(log, "linha antiga\r\n");

    TLogErroXml logErro(pasta.path()); // the folder without a final separator
    const TErro onErro = logErro.handler();
    onErro(nullptr, QStringLiteral("PPA_XML"), QStringLiteral("12"), QStringLiteral("CPF"),
           QStringLiteral("PPA"), QStringLiteral("PROGRAMAS"), 5, 1);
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
    EXPECT_EQ(test::readBytes(pasta.filePath(QStringLiteral("log_erro_Contas_Anuais.dat"))),
              QByteArray("x\r\nRegistro:1  Descri\xe7\xe3o do Erro: Tabela Vazia  (Campo:nota)  \r\n"));
}

TEST(LogErroXmlTest, ALogThatCannotBeWrittenRaises) {
    QTemporaryDir pasta;
    TLogErroXml logErro(pasta.filePath(QStringLiteral("falta")));
    EXPECT_THROW(logErro.Log_erro(nullptr, {}, {}, {}, QStringLiteral("LDO"), {}, 0, 1), ErroGeracaoXml);
    EXPECT_EQ(logErro.ERROS, 1);
}

} // namespace
} // namespace zuvera::xml
