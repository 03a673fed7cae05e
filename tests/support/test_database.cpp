/*
 * Gives each object its own copy of a database file inside its own temporary folder, so changes
 * made by a test end with the object. The constructors and addDatabase share copyDatabase, which
 * replaces a file of the same name and throws when the copy fails.
 */
#include "test_database.h"

#include <QFile>
#include <stdexcept>

namespace zuvera::test {

namespace {

void copyDatabase(const QString& origem, const QString& target) {
    QFile::remove(target);
    if (!QFile::copy(origem, target))
        throw std::runtime_error("cannot copy the database " + origem.toStdString() + " to " +
                                 target.toStdString());
    // The copy keeps the template's read-only bits on some systems.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

// Sets just the file path and the user; the other parameters keep the defaults of
// ConnectionParams.
dataset::ConnectionParams embeddedParams(const QString& path) {
    dataset::ConnectionParams p;
    p.database = path;
    p.userName = QStringLiteral("SYSDBA");
    return p;
}

TestDatabase::TestDatabase(const QString& fileName)
    : TestDatabase(fileName, templatePath()) {}

TestDatabase::TestDatabase(const QString& fileName, const QString& origem) {
    if (!m_dir.isValid())
        throw std::runtime_error("cannot create a temporary folder for a test database");
    m_path = m_dir.filePath(fileName);
    copyDatabase(origem, m_path);
}

QString TestDatabase::addDatabase(const QString& fileName) const {
    return addDatabase(fileName, templatePath());
}

QString TestDatabase::addDatabase(const QString& fileName, const QString& origem) const {
    const QString target = m_dir.filePath(fileName);
    copyDatabase(origem, target);
    return target;
}

QString TestDatabase::templatePath() {
    // The macro comes from the build and must expand to a string literal, because QStringLiteral
    // does not take a runtime value.
    return QStringLiteral(ZUVERA_TEMPLATE_DB);
}

} // namespace zuvera::test
