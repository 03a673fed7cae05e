/*
 * Works out folders and names from the process environment. Each folder passes through one helper,
 * so a caller can append a file name directly.
 */
#include "platform/os/environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zuvera::os {

namespace {

QString withSlash(const QString& folder) {
    // An empty folder stays empty: adding the slash would turn "unknown" into the root folder.
    if (folder.isEmpty() || folder.endsWith(u'/'))
        return folder;
    return folder + u'/';
}

} // namespace

QString environmentVariable(const QString& name) {
    return qEnvironmentVariable(name.toLocal8Bit().constData());
}

QString executableFolder() {
    const QString home = environmentVariable(QStringLiteral("ZUVERA_HOME"));
    if (!home.isEmpty())
        return withSlash(QDir::fromNativeSeparators(home));
    return withSlash(QCoreApplication::applicationDirPath());
}

QString executableFileName() {
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QString userConfigFolder() {
    const QString xdg = environmentVariable(QStringLiteral("XDG_CONFIG_HOME"));
    // An unset or relative XDG_CONFIG_HOME fails this test, and the home folder is used instead.
    if (QDir::isAbsolutePath(xdg))
        return withSlash(xdg);
    const QString home = QDir::homePath();
    return home.isEmpty() ? QString() : withSlash(home + QStringLiteral("/.config"));
}

} // namespace zuvera::os
