/*
 * Checks how IniFile finds sections, keys and values and how it decodes text, and what the two
 * executable-path functions return. The reader tests pass raw bytes through the fixture's write,
 * then build an IniFile on the returned path and compare its answers. The Environment test needs
 * no file, but changes a variable of the whole process and so puts back a value that was set
 * before.
 */
#include "platform/os/environment.h"
#include "platform/os/ini_file.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using zuvera::os::IniFile;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // The QFile closes on return, so the bytes are on file before a reader opens the path. A
    // second call in one test replaces the first content, as the name is fixed.
    QString write(const QByteArray& bytes) {
        const QString path = m_dir.filePath(QStringLiteral("MUVO.INI"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(IniFileTest, FindsSectionsAndKeysWithoutRegardToCase) {
    // Of the keys "ano" and "Ano" in one section the first wins, so 2024 is expected and not 1999,
    // without the spaces around it.
    const IniFile ini(write("; comment\r\n[Muvo]\r\n  ano = 2024 \r\nAno=1999\r\n[outra]\r\nano=7\r\n"));
    ASSERT_TRUE(ini.exists());
    EXPECT_EQ(ini.value(QStringLiteral("MUVO"), QStringLiteral("ANO")), QStringLiteral("2024"));
    EXPECT_EQ(ini.value(QStringLiteral("OUTRA"), QStringLiteral("Ano")), QStringLiteral("7"));
}

TEST_F(IniFileTest, AnEmptyValueIsNotTheDefaultButAMissingKeyIs) {
    const IniFile ini(write("[MUVO]\nServidor=\nBlank=\" \"\nQuoted='a b'\nRaw=a\\b\n"));
    const QString muvo = QStringLiteral("MUVO");
    // An empty QString would also compare equal to a null one, so contains shows apart from this
    // that the key was found.
    EXPECT_EQ(ini.value(muvo, QStringLiteral("Servidor"), QStringLiteral("x")), QString());
    EXPECT_TRUE(ini.contains(muvo, QStringLiteral("Servidor")));
    EXPECT_EQ(ini.value(muvo, QStringLiteral("Ausente"), QStringLiteral("x")), QStringLiteral("x"));
    // Quotes go, but what they enclose stays whole, here a single space that trimming would have
    // removed.
    EXPECT_EQ(ini.value(muvo, QStringLiteral("Blank")), QStringLiteral(" "));
    EXPECT_EQ(ini.value(muvo, QStringLiteral("Quoted")), QStringLiteral("a b"));
    EXPECT_EQ(ini.value(muvo, QStringLiteral("Raw")), QStringLiteral("a\\b")); // no escaping
}

TEST_F(IniFileTest, ReadsWindows1252Text) {
    // The bytes 96 and 80 tell Windows-1252 from Latin-1: there they are a dash and the euro sign,
    // in Latin-1 control characters.
    const IniFile ini(write("[MUVO]\r\nCidade=S\xE3o Jo\xE3o d'Al\xE9m \x96 \x80\r\n"));
    EXPECT_EQ(ini.value(QStringLiteral("MUVO"), QStringLiteral("Cidade")),
              QString::fromUtf8("São João d'Além – €"));
}

TEST_F(IniFileTest, OurOwnFilesMayBeUtf8) {
    // The literal is split after \xA9 because the next letter, c, is a hex digit and would be read
    // as part of the escape.
    const QString path = write("[Suporte]\nContato=Suporte T\xC3\xA9"
                               "cnico\n[X]\nY=\xE9\n");
    const IniFile utf8(path, IniFile::Encoding::Utf8OrWindows1252);
    // The whole file is one encoding: an invalid UTF-8 byte makes it Windows-1252.
    EXPECT_EQ(utf8.value(QStringLiteral("X"), QStringLiteral("Y")), QString::fromUtf8("é"));
    // The bytes C3 A9, valid UTF-8 for é, come out as two characters because of the lone E9 in
    // another section.
    EXPECT_EQ(utf8.value(QStringLiteral("Suporte"), QStringLiteral("Contato")),
              QString::fromUtf8("Suporte TÃ©cnico"));
    const IniFile clean(write("[Suporte]\nContato=Suporte T\xC3\xA9"
                              "cnico\n"),
                        IniFile::Encoding::Utf8OrWindows1252);
    EXPECT_EQ(clean.value(QStringLiteral("Suporte"), QStringLiteral("Contato")),
              QString::fromUtf8("Suporte Técnico"));
}

TEST_F(IniFileTest, AMissingFileReadsAsEmpty) {
    const IniFile ini(m_dir.filePath(QStringLiteral("nada.ini")));
    EXPECT_FALSE(ini.exists());
    EXPECT_EQ(ini.value(QStringLiteral("MUVO"), QStringLiteral("Ano"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST(Environment, TheInstallationFolderIsZuveraHomeWhenSet) {
    // A null result means the variable was not set, and then it stays unset at the end.
    const QByteArray old = qgetenv("ZUVERA_HOME");
    qputenv("ZUVERA_HOME", "/opt/zuvera");
    EXPECT_EQ(zuvera::os::executableFolder(), QStringLiteral("/opt/zuvera/"));
    qunsetenv("ZUVERA_HOME");
    EXPECT_TRUE(zuvera::os::executableFolder().endsWith(QStringLiteral("/")));
    EXPECT_EQ(zuvera::os::executableFileName(), QStringLiteral("platform_os_test"));
    if (!old.isNull())
        qputenv("ZUVERA_HOME", old);
}
