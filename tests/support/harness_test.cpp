/*
 * Tests the test helpers themselves: that databases and installations are separate, complete and
 * removed afterwards, and that CTest fixes the environment.
 */
#include "expected_file.h"
#include "temp_installation.h"
#include "test_database.h"

#include <gtest/gtest.h>
#include <QFileInfo>

using namespace zuvera::test;

TEST(TestDatabase, EachInstanceIsAFreshCopyInItsOwnFolder) {
    TestDatabase a;
    TestDatabase b;
    EXPECT_NE(a.folder(), b.folder());
    EXPECT_EQ(QFileInfo(a.path()).size(), QFileInfo(TestDatabase::templatePath()).size());
    // Destroying c must not touch the folder of a, which would happen if instances shared one.
    const QString folder = a.folder();
    {
        TestDatabase c;
        ASSERT_TRUE(QFileInfo::exists(c.path()));
    }
    EXPECT_TRUE(QFileInfo::exists(folder));
}

TEST(TempInstallation, LaysOutALocalInstallationAndPointsTheEnvironmentAtIt) {
    // Declared outside the block so that the path is still known after the installation is
    // destroyed and its removal can be checked.
    QString root;
    {
        TempInstallation inst(2024);
        root = inst.root();
        EXPECT_TRUE(QFileInfo(inst.muvoIni()).isFile());
        EXPECT_TRUE(QFileInfo(inst.dataFolder(2024)).isDir());
        EXPECT_TRUE(QFileInfo(inst.tabdefFolder()).isDir());
        EXPECT_EQ(qEnvironmentVariable("ZUVERA_HOME"), inst.root());
        EXPECT_TRUE(QFileInfo(inst.addDatabase(2023)).isFile());
        // The carriage return is part of the expected text: the file must have Windows line ends.
        EXPECT_TRUE(readBytes(inst.muvoIni()).contains("Ano=2024\r\n"));
    }
    EXPECT_FALSE(QFileInfo::exists(root));
}

TEST(TestEnvironment, IsPinnedByCTestItself) {
    // Run by hand, a developer's shell may differ; under CTest every variable is set.
    if (qEnvironmentVariableIsEmpty("ZUVERA_UNDER_CTEST"))
        GTEST_SKIP() << "not run by CTest";
    EXPECT_EQ(qgetenv("LC_ALL"), "C");
    EXPECT_EQ(qgetenv("TZ"), "UTC");
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "offscreen");
}
