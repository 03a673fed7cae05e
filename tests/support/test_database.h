#pragma once

#include "platform/dataset/connection.h"

#include <QString>
#include <QTemporaryDir>

namespace zuvera::test {

// Connection parameters of the embedded engine for a test database file.
dataset::ConnectionParams embeddedParams(const QString& path);

// A fresh embedded database for one test: a copy of the template built from
// db/, in a temporary folder that is removed with the object. No two tests
// ever share a database.
class TestDatabase {
public:
    // fileName is the database's name inside the folder, such as "MUVO2024.FDB".
    explicit TestDatabase(const QString& fileName = QStringLiteral("MUVO2024.FDB"));
    // The same, copying `origem` (a fixture database built like the template)
    // instead of the template.
    TestDatabase(const QString& fileName, const QString& origem);

    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& path() const { return m_path; }
    dataset::ConnectionParams params() const { return embeddedParams(m_path); }
    QString folder() const { return m_dir.path(); }

    // Copies the template to another file of the same folder (the previous
    // exercise's database beside the current one, for example).
    QString addDatabase(const QString& fileName) const;
    // Copies `origem` to another file of the same folder.
    QString addDatabase(const QString& fileName, const QString& origem) const;

    static QString templatePath();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

} // namespace zuvera::test
