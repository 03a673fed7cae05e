#include "data/processos.h"
#include "env_guard.h"
#include "support/temp_installation.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

namespace zuvera {
namespace {

// A /proc-like folder: one sub-folder per process with its executable link
// and its status file.
class FakeProc {
public:
    void add(qint64 pid, const QString& executable, uint uid) {
        const QString folder = m_dir.filePath(QString::number(pid));
        QDir().mkpath(folder);
        QFile::link(executable, folder + QStringLiteral("/exe"));
        QFile status(folder + QStringLiteral("/status"));
        ASSERT_TRUE(status.open(QIODevice::WriteOnly));
        status.write("Name:\tx\nUid:\t" + QByteArray::number(uid) + "\t" + QByteArray::number(uid) +
                     "\t0\t0\n");
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

TEST(ProcessosDoModulo, FindsOnlyOtherCopiesOfTheModuleOfTheSameUser) {
    FakeProc proc;
    proc.add(100, QStringLiteral("/opt/zuvera/zuvera"), 1000); // another copy: ended
    proc.add(101, QStringLiteral("/home/x/bin/ZUVERA"), 1000); // same name, other case: ended
    proc.add(102, QStringLiteral("/opt/zuvera/zuvera"), 1001); // another user's copy
    proc.add(103, QStringLiteral("/usr/bin/bash"), 1000);      // another program
    proc.add(200, QStringLiteral("/opt/zuvera/zuvera"), 1000); // this process
    QDir().mkpath(proc.path() + QStringLiteral("/self"));

    EXPECT_EQ(ProcessosDoModulo(proc.path(), QStringLiteral("zuvera"), QStringLiteral("zuvera"), 1000, 200),
              (QList<qint64>{100, 101}));
    EXPECT_EQ(ProcessosDoModulo(proc.path(), QStringLiteral("/opt/zuvera/zuvera"), QStringLiteral("zuvera"),
                                1000, 200),
              (QList<qint64>{100}));
    // A name that is not the module's own ends nothing, whatever runs under it.
    EXPECT_TRUE(ProcessosDoModulo(proc.path(), QStringLiteral("bash"), QStringLiteral("zuvera"), 1000, 200)
                    .isEmpty());
}

TEST(FinalizaProcesso, DoesNothingInTerminalServicesOrOnTheMaintainersSharedNetwork) {
    test::TempInstallation installation;
    EXPECT_FALSE(FinalizaProcesso(QStringLiteral("OXBQJ8_2020.EXE"))); // nothing of that name to end

    installation.writeMuvoIni({{QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("S")}});
    EXPECT_TRUE(FinalizaProcesso(QStringLiteral("OXBQJ8_2020.EXE")));

    installation.writeMuvoIni({{QStringLiteral("MULTI_ACESSO"), QStringLiteral(" S ")}});
    installation.writeZuveraIni(QStringLiteral("[Manutencao]\r\nDominioMantenedor=Acme\r\n"));
    EnvGuard domain("USERDOMAIN", " acme ");
    EXPECT_TRUE(FinalizaProcesso(QStringLiteral("OXBQJ8_2020.EXE")));
}

TEST(ExecutaPrograma, StartsOnlyAnExistingExecutableFileWithSeparateArguments) {
    QTemporaryDir dir;
    const QString marca = dir.filePath(QStringLiteral("criado por touch"));
    ASSERT_TRUE(ExecutaPrograma(QStringLiteral("/usr/bin/touch"), {marca}));
    for (int i = 0; i < 200 && !QFile::exists(marca); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(marca));

    const QString texto = dir.filePath(QStringLiteral("nota.txt"));
    QFile(texto).open(QIODevice::WriteOnly);
    EXPECT_FALSE(ExecutaPrograma(texto));      // not executable
    EXPECT_FALSE(ExecutaPrograma(dir.path())); // a folder
    EXPECT_FALSE(
        ExecutaPrograma(QStringLiteral("/usr/bin/touch ") + marca)); // a command line is not a program
    EXPECT_FALSE(ExecutaPrograma(QString()));
}

} // namespace
} // namespace zuvera
