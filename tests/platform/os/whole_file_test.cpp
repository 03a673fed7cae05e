#include "platform/os/ini_writer.h"
#include "platform/os/whole_file.h"
#include "support/full_disk.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using zuvera::os::IniWriter;
using zuvera::os::saveWhole;
using zuvera::os::WholeFile;
using zuvera::test::FullDisk;
using zuvera::test::readAll;

namespace {

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(WholeFile, ReplacesTheFileAndLeavesNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    put(path, "antes");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    QString error;
    ASSERT_TRUE(saveWhole(path, "depois\r\n", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), "depois\r\n");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("saida.txt")});
    constexpr QFile::Permissions kModeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & kModeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

// Small files used to fail only at commit, after the earlier file was gone.
TEST(WholeFile, OnAFullDiskKeepsTheEarlierFileAndSaysWhy) {
    for (const qsizetype size : {qsizetype(10), qsizetype(4000), qsizetype(20000), qsizetype(200000)}) {
        SCOPED_TRACE(size);
        FullDisk disk;
        if (!disk.available())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const QString path = disk.filePath(QStringLiteral("OXBQJPARAM.INI"));
        put(path, "[Parametros]\r\nAno=2023\r\n");
        disk.fill();

        QString error;
        EXPECT_FALSE(saveWhole(path, QByteArray(size, 'a'), &error));
        EXPECT_EQ(error, QStringLiteral("Não foi possível gravar o arquivo %1: disco cheio").arg(path));
        EXPECT_EQ(readAll(path), "[Parametros]\r\nAno=2023\r\n");
        EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("OXBQJPARAM.INI")});
    }
}

TEST(WholeFile, TellsWhyAFileCannotBeCreated) {
    QTemporaryDir dir;
    const struct {
        const char* name;
        QString path;
        const char* reason;
    } cases[] = {
        {"missing folder", dir.filePath(QStringLiteral("falta/saida.txt")), "pasta não encontrada"},
        {"name of a folder", dir.path(), "o nome é de uma pasta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(saveWhole(c.path, "x", &error));
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.reason))) << error.toStdString();
    }
    EXPECT_EQ(entries(dir.path()), QStringList{});
}

TEST(WholeFile, AnInjectedWriteFailureKeepsTheEarlierFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    put(path, "antes");
    zuvera::os::failWritesForTesting(ENOSPC);
    QString error;
    const bool saved = saveWhole(path, "depois", &error);
    zuvera::os::failWritesForTesting(0);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(error.endsWith(QStringLiteral("disco cheio")));
    EXPECT_EQ(readAll(path), "antes");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("saida.txt")});
}

// Two documents that belong together: when the second cannot take its
// name, the first is put back as it was.
TEST(WholeFile, ReplacesAPairTogetherOrNeither) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("primeiro.xml"));
    const QString second = dir.filePath(QStringLiteral("segundo.xml"));
    put(first, "primeiro antes");
    QDir(dir.path()).mkpath(QStringLiteral("segundo.xml/ocupado")); // a folder holds the second name

    WholeFile a(first);
    WholeFile b(second);
    ASSERT_TRUE(a.open() && a.write("primeiro depois"));
    ASSERT_TRUE(b.open() && b.write("segundo depois"));
    EXPECT_FALSE(WholeFile::commitAll({&a, &b}));
    EXPECT_FALSE(b.reason().isEmpty());
    EXPECT_EQ(readAll(first), "primeiro antes");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("primeiro.xml")});

    QDir(second).removeRecursively();
    WholeFile c(first);
    WholeFile d(second);
    ASSERT_TRUE(c.open() && c.write("primeiro depois") && d.open() && d.write("segundo depois"));
    EXPECT_TRUE(WholeFile::commitAll({&c, &d}));
    EXPECT_EQ(readAll(first), "primeiro depois");
    EXPECT_EQ(readAll(second), "segundo depois");
    EXPECT_EQ(entries(dir.path()),
              (QStringList{QStringLiteral("primeiro.xml"), QStringLiteral("segundo.xml")}));
}

TEST(WholeFile, ADiscardedFileLeavesTheEarlierOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    put(path, "antes");
    {
        WholeFile file(path);
        ASSERT_TRUE(file.open() && file.write("meio arquivo"));
    }
    EXPECT_EQ(readAll(path), "antes");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("saida.txt")});
}

TEST(IniWriter, OnAFullDiskKeepsTheSettingsFile) {
    FullDisk disk;
    if (!disk.available())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.filePath(QStringLiteral("OXBQJPARAM.INI"));
    put(path, "[Parametros]\r\nCaminho=/antes\r\n");
    disk.fill();
    IniWriter ini(path);
    ini.setValue(QStringLiteral("Parametros"), QStringLiteral("Caminho"), QStringLiteral("/depois"));
    EXPECT_FALSE(ini.save());
    EXPECT_TRUE(ini.errorText().endsWith(QStringLiteral("disco cheio")));
    EXPECT_EQ(readAll(path), "[Parametros]\r\nCaminho=/antes\r\n");
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("OXBQJPARAM.INI")});
}

} // namespace
