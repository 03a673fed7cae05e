/*
 * Builds a throwaway installation on disk and points the process's environment at it. The
 * constructor saves the two variables, creates the folders and both INI files, and only then sets
 * the variables, so code reading them finds a complete installation; the destructor puts the old
 * values back. Databases are not part of this and come from addDatabase.
 */
#include "temp_installation.h"

#include "test_database.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <stdexcept>

namespace zuvera::test {

void writeWindows1252(const QString& path, const QString& text) {
    QStringEncoder encoder("windows-1252");
    const QByteArray bytes = encoder.encode(text);
    QFile f(path);
    // A short write counts as a failure too, so a test never starts from a cut file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

TempInstallation::TempInstallation(int year)
    : m_year(year)
    , m_oldHome(qgetenv("ZUVERA_HOME"))
    , m_oldConfig(qgetenv("ZUVERA_CONFIG")) {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary installation folder");
    QDir().mkpath(dataFolder(year));
    QDir().mkpath(tabdefFolder());
    writeMuvoIni({});
    writeZuveraIni(QString());
    qputenv("ZUVERA_HOME", QFile::encodeName(root()));
    qputenv("ZUVERA_CONFIG", QFile::encodeName(zuveraIni()));
}

TempInstallation::~TempInstallation() {
    // A null value means the variable was not set and an empty one that it was set to nothing, so
    // the two are restored differently.
    if (m_oldHome.isNull())
        qunsetenv("ZUVERA_HOME");
    else
        qputenv("ZUVERA_HOME", m_oldHome);
    if (m_oldConfig.isNull())
        qunsetenv("ZUVERA_CONFIG");
    else
        qputenv("ZUVERA_CONFIG", m_oldConfig);
}

QString TempInstallation::basesFolder() const {
    return root() + QStringLiteral("/dados/");
}
QString TempInstallation::dataFolder(int year) const {
    return basesFolder() + QStringLiteral("ARQ%1/").arg(year);
}
QString TempInstallation::tabdefFolder() const {
    return basesFolder() + QStringLiteral("TABDEF/");
}
QString TempInstallation::muvoIni() const {
    return root() + QStringLiteral("/MUVO.INI");
}
QString TempInstallation::zuveraIni() const {
    return root() + QStringLiteral("/zuvera.ini");
}

QString TempInstallation::addDatabase(int year) const {
    return addDatabase(year, TestDatabase::templatePath());
}

QString TempInstallation::addDatabase(int year, const QString& origem) const {
    QDir().mkpath(dataFolder(year));
    const QString target = dataFolder(year) + QStringLiteral("MUVO%1.FDB").arg(year);
    // QFile::copy refuses to overwrite, so an earlier copy goes first; a second call for the same
    // year starts again from a fresh database.
    QFile::remove(target);
    if (!QFile::copy(origem, target))
        throw std::runtime_error("cannot copy the database " + origem.toStdString() + " to " +
                                 target.toStdString());
    // The copy takes over the source's permissions, and a read-only source would leave a database
    // that tests cannot write.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    return target;
}

void TempInstallation::writeMuvoIni(const QMap<QString, QString>& keys) const {
    QMap<QString, QString> all{
        {QStringLiteral("Ano"), QString::number(m_year)},
        {QStringLiteral("SO_Servidor"), QStringLiteral("LINUX")},
        {QStringLiteral("Caminho_Base_Dados"), basesFolder()},
    };
    // A key given here replaces the default of the same spelling: {"Ano", "2023"} writes Ano=2023
    // and leaves the other two defaults. The map compares case, so "ano" would add a second line
    // instead.
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        all.insert(it.key(), it.value());
    QString text = QStringLiteral("[MUVO]\r\n");
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        text += it.key() + QLatin1Char('=') + it.value() + QStringLiteral("\r\n");
    writeWindows1252(muvoIni(), text);
}

void TempInstallation::writeZuveraIni(const QString& content) const {
    writeWindows1252(zuveraIni(), content);
}

} // namespace zuvera::test
