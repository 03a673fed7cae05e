/*
 * Checks that a save through WholeFile, saveWhole or IniWriter either replaces the file completely
 * or leaves the earlier one as it was, with no temporary file behind. The tests bring about
 * failures with a full disk, missing rights, an injected write error and child processes killed
 * midway. After each they compare both the content of the files and the list of names in the
 * folder. A WholeFile is opened, written and then committed, alone or with others through
 * commitAll; until the commit the earlier file stays in place.
 */
#include "platform/os/ini_writer.h"
#include "platform/os/whole_file.h"
#include "support/full_disk.h"

#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <sys/fsuid.h>
#include <sys/wait.h>
#include <unistd.h>

using zuvera::os::IniWriter;
using zuvera::os::saveWhole;
using zuvera::os::WholeFile;
using zuvera::test::FullDisk;
using zuvera::test::readAll;

namespace {

// A failed ASSERT here only leaves put; the calling test records the failure but goes on.
void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Hidden files are listed because the temporary files have names that begin with a dot. Folders
// are left out, which the pair test relies on.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(WholeFile, ReplacesTheFileAndLeavesNothingElse) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    put(path, "antes");
    // Rights set by hand, so that the last check can show that the new file takes over those of
    // the one it replaces.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);

    QString error;
    ASSERT_TRUE(saveWhole(path, "depois\r\n", &error)) << error.toStdString();
    EXPECT_EQ(readAll(path), "depois\r\n");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("saida.txt")});
    // QFile::permissions also reports flags for the current user, which depend on who runs the
    // test. The mask keeps only owner, group and others.
    constexpr QFile::Permissions kModeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                             QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                             QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & kModeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
}

// Small files used to fail only at commit, after the earlier file was gone.
TEST(WholeFile, OnAFullDiskKeepsTheEarlierFileAndSaysWhy) {
    // Even 10 bytes must fail, though the earlier file has 24: the new content needs room of its
    // own while the old one still exists.
    for (const qsizetype size : {qsizetype(10), qsizetype(4000), qsizetype(20000), qsizetype(200000)}) {
        SCOPED_TRACE(size);
        FullDisk disk;
        if (!disk.available())
            GTEST_SKIP() << "no tmpfs can be mounted here";
        const QString path = disk.filePath(QStringLiteral("OXBQJPARAM.INI"));
        // The earlier file has to be written before fill, which leaves no room for it.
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
        // Only the end is compared, since the reason comes last in the message.
        EXPECT_TRUE(error.endsWith(QString::fromUtf8(c.reason))) << error.toStdString();
    }
    EXPECT_EQ(entries(dir.path()), QStringList{});
}

TEST(WholeFile, AnInjectedWriteFailureKeepsTheEarlierFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    put(path, "antes");
    // The injected error stays on until it is set back to 0. The result is therefore kept in a
    // variable and the reset done before the checks, so later tests write normally again.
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
    // The inner folder keeps segundo.xml from being empty, so a rename cannot simply take its
    // place.
    QDir(dir.path()).mkpath(QStringLiteral("segundo.xml/ocupado")); // a folder holds the second name

    WholeFile a(first);
    WholeFile b(second);
    ASSERT_TRUE(a.open() && a.write("primeiro depois"));
    // Opening and writing succeed although a folder has the final name; the conflict shows only in
    // commitAll.
    ASSERT_TRUE(b.open() && b.write("segundo depois"));
    EXPECT_FALSE(WholeFile::commitAll({&a, &b}));
    EXPECT_FALSE(b.reason().isEmpty());
    EXPECT_EQ(readAll(first), "primeiro antes");
    // The folder segundo.xml is still there but entries does not list folders, so one name means
    // that no temporary file of either save is left.
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("primeiro.xml")});

    // With the name free again the same pair must go through, using new objects as the first two
    // have had their commit.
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
        // The block ends the object's life without a commit, which must discard what was written.
        WholeFile file(path);
        ASSERT_TRUE(file.open() && file.write("meio arquivo"));
    }
    EXPECT_EQ(readAll(path), "antes");
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("saida.txt")});
}

// A child process saves a pair and is killed at one step of it; then the
// next save in the folder (of any file) runs. The folder must then hold
// the earlier pair or the new one, and none of the routine's own files.
TEST(WholeFile, APairKilledAtAnyStepIsFinishedOrUndoneByTheNextSave) {
    // The turning point is "renamed 2": a kill at an earlier step brings back the state before the
    // save, a kill there or later leaves the new pair. Without an earlier pair, the state before
    // is an empty folder, so after "renamed 1" the first file must disappear again.
    const struct {
        const char* step;
        bool earlierPair;
        bool newPairExpected;
    } cases[] = {
        {"synced", true, false},
        {"noted", true, false},
        {"renamed 1", true, false},
        {"renamed 2", true, true},
        {"kept files removed", true, true},
        {"synced", false, false},
        {"renamed 1", false, false},
        {"renamed 2", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.step) +
                     (c.earlierPair ? " over an earlier pair" : " into an empty folder"));
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("1234_032023_Anexo14.xml"));
        const QString second = dir.filePath(QStringLiteral("1234_032023_Anexo14DadosComplementares.xml"));
        if (c.earlierPair) {
            put(first, "principal antes");
            put(second, "complementar antes");
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves only by SIGKILL or _exit, so it runs no destructors of this function.
        // Otherwise its copy of dir would delete the folder that the parent still has to examine.
        if (child == 0) {
            const std::string at = c.step;
            // The hook is set after the fork and so exists in the child alone; the parent's own
            // save below runs undisturbed. SIGKILL cannot be caught, so no cleanup code gets a
            // chance to run.
            zuvera::os::onCommitStepForTesting([at](const char* step) {
                if (at == step)
                    ::kill(::getpid(), SIGKILL);
            });
            WholeFile a(first);
            WholeFile b(second);
            if (a.open() && a.write("principal depois") && b.open() && b.write("complementar depois"))
                WholeFile::commitAll({&a, &b});
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that never reached the named step exits with 0 and fails here, so a misspelt
        // step cannot pass unnoticed.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        // This save has nothing to do with the pair except the folder, and still has to finish or
        // undo it.
        ASSERT_TRUE(saveWhole(dir.filePath(QStringLiteral("log_erro_A14_202302.dat")), "linha\r\n"));
        QStringList expected{QStringLiteral("log_erro_A14_202302.dat")};
        if (c.newPairExpected) {
            EXPECT_EQ(readAll(first), "principal depois");
            EXPECT_EQ(readAll(second), "complementar depois");
        } else if (c.earlierPair) {
            EXPECT_EQ(readAll(first), "principal antes");
            EXPECT_EQ(readAll(second), "complementar antes");
        }
        // Where an undone save had no earlier pair, only the log file may remain.
        if (c.newPairExpected || c.earlierPair)
            expected << QFileInfo(first).fileName() << QFileInfo(second).fileName();
        // entries returns its names sorted, while the log was put in first here; the names
        // starting with 1234 belong before it.
        expected.sort();
        EXPECT_EQ(entries(dir.path()), expected);
    }
}

// The temporary file of a killed single save goes with the next save in its
// folder; files of other names, and the open files of saves still alive,
// stay.
TEST(WholeFile, TheNextSaveRemovesOnlyTheLeftoversOfKilledSaves) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("A03_202402.txt"));
    put(path, "antes");
    // Names close to that of a temporary file, all to be kept: the second has no ~zuvera~ mark,
    // the third no leading dot, and the last has five characters after the mark where the third
    // has six.
    const QStringList others{QStringLiteral(".bashrc"), QStringLiteral(".A03_202402.txt.x7Yq2a"),
                             QStringLiteral("A03_202402.txt.~zuvera~abcdef"),
                             QStringLiteral(".A03_202402.txt.~zuvera~abcde")};
    for (const QString& name : others)
        put(dir.filePath(name), "de outro programa");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The kill comes after the write and before any commit. If opening or writing fails, the
        // child exits with 1 and the check for a signal below stops the test.
        WholeFile file(path);
        if (file.open() && file.write("meio arquivo"))
            ::kill(::getpid(), SIGKILL);
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(entries(dir.path()).size(), others.size() + 2); // the killed save's temporary file

    WholeFile alive(dir.filePath(QStringLiteral("A04_202402.txt")));
    ASSERT_TRUE(alive.open() && alive.write("ainda sendo gravado"));
    ASSERT_TRUE(saveWhole(dir.filePath(QStringLiteral("log_erro_A03_202402.dat")), "linha"));
    // Seven names: the four others, A03_202402.txt, the new log and the live temporary file. An
    // eighth would be the leftover of the killed save.
    EXPECT_EQ(entries(dir.path()).size(), others.size() + 3); // the live one's temporary file stays
    // The live save must still be able to finish after another save has cleaned the folder.
    ASSERT_TRUE(alive.commit());

    QStringList expected = others;
    expected << QStringLiteral("A03_202402.txt") << QStringLiteral("A04_202402.txt")
             << QStringLiteral("log_erro_A03_202402.dat");
    expected.sort();
    EXPECT_EQ(entries(dir.path()), expected);
    EXPECT_EQ(readAll(path), "antes");
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("A04_202402.txt"))), "ainda sendo gravado");
}

// What a program that must end at once does with the saves it has open.
TEST(WholeFile, DiscardingTheOpenFilesLeavesTheEarlierOnesAndNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("saida.txt"));
    put(path, "antes");
    WholeFile file(path);
    WholeFile other(dir.filePath(QStringLiteral("nova.txt")));
    ASSERT_TRUE(file.open() && file.write("meio") && other.open() && other.write("meio"));
    // The call names no file, so it has to reach both open objects by itself. They remain in
    // scope, and the checks after it show that a later commit is refused.
    zuvera::os::discardOpenFiles();
    EXPECT_FALSE(file.isOpen());
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(readAll(path), "antes");
    // nova.txt had no earlier file, so nothing of it may remain.
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("saida.txt")});
}

TEST(IniWriter, OnAFullDiskKeepsTheSettingsFile) {
    FullDisk disk;
    if (!disk.available())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.filePath(QStringLiteral("OXBQJPARAM.INI"));
    put(path, "[Parametros]\r\nCaminho=/antes\r\n");
    disk.fill();
    // The same guarantee seen through IniWriter: the failed save returns false and its errorText
    // carries the reason.
    IniWriter ini(path);
    ini.setValue(QStringLiteral("Parametros"), QStringLiteral("Caminho"), QStringLiteral("/depois"));
    EXPECT_FALSE(ini.save());
    EXPECT_TRUE(ini.errorText().endsWith(QStringLiteral("disco cheio")));
    EXPECT_EQ(readAll(path), "[Parametros]\r\nCaminho=/antes\r\n");
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("OXBQJPARAM.INI")});
}

// A folder where the file may be written but no new file created, on a
// full disk: rewriting the file in place used to leave it cut.
TEST(IniWriter, WhereTheFolderTakesNoNewFileRefusesTheSaveAndKeepsTheFile) {
    FullDisk disk;
    // Root is needed because only a privileged process may switch to another user's file access
    // further down.
    if (!disk.available() || ::geteuid() != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = disk.filePath(QStringLiteral("OXBQJPARAM.INI"));
    // The old value has 3007 characters and the new one 5008, so the file would have to grow by
    // about 2000 bytes on a disk with no room.
    const QByteArray before = "[OXBQJ]\r\nCAMINHOTXT=/antes/" + QByteArray(3000, 'a') + "\r\n";
    put(path, before);
    disk.fill();
    // The file is open to writing by everyone and the folder to nobody. Both are set after put and
    // fill, which still need to create files.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                    QFile::ReadOther | QFile::WriteOther);
    QFile::setPermissions(disk.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    IniWriter ini(path);
    ini.setValue(QStringLiteral("OXBQJ"), QStringLiteral("CAMINHOTXT"),
                 QStringLiteral("/depois/") + QString(5000, u'b'));
    // As a user who may write the file but not the folder.
    const int root = ::setfsuid(65534);
    // Only the save runs under the other user id. The result is kept and the id restored first, so
    // that the checks and the cleanup of the disk work as root again.
    const bool saved = ini.save();
    ::setfsuid(uid_t(root));
    EXPECT_FALSE(saved);
    // The reason is the missing right and not the full disk, as the save already stops at creating
    // its new file.
    EXPECT_EQ(ini.errorText(),
              QStringLiteral("Não foi possível gravar o arquivo %1: permissão negada").arg(path));
    EXPECT_EQ(readAll(path), before);
    EXPECT_EQ(disk.entries(), QStringList{QStringLiteral("OXBQJPARAM.INI")});
}

} // namespace
