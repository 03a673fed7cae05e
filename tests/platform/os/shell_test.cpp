/*
 * Checks which paths AbreComShell passes to the installed handler and that the handler's answer
 * becomes its result.
 */
#include "platform/os/shell.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace zuvera::os {
namespace {

TEST(AbreComShell, OnlyAnExistingFileReachesTheHandlerWhichDecides) {
    QTemporaryDir pasta;
    const QString existente = pasta.filePath(QStringLiteral("layout.doc"));
    QFile(existente).open(QIODevice::WriteOnly);
    QStringList pedidos;
    bool aceita = true;
    // The handler holds references to this test's locals, so it is taken out again before they go.
    setAbridorShell([&](const QString& caminho) {
        pedidos << caminho;
        return aceita;
    });
    EXPECT_FALSE(AbreComShell(pasta.filePath(QStringLiteral("falta.doc"))));
    EXPECT_FALSE(AbreComShell(QString()));
    EXPECT_FALSE(AbreComShell(pasta.path())) << "a folder is no document";
    EXPECT_TRUE(AbreComShell(existente));
    aceita = false;
    EXPECT_FALSE(AbreComShell(existente));
    setAbridorShell({});
    // Two entries: the refused request reached the handler too.
    EXPECT_EQ(pedidos, (QStringList{existente, existente}));
}

} // namespace
} // namespace zuvera::os
