#pragma once

#include <QMap>
#include <QString>
#include <QTemporaryDir>

namespace zuvera::test {

// A temporary local installation for tests that start from settings: the
// installation folder with MUVO.INI and zuvera.ini, the databases' folder
// with the exercise's data folder (ARQ<year>) and the table-definitions
// folder (TABDEF). ZUVERA_HOME and ZUVERA_CONFIG point at it while it lives.
class TempInstallation {
public:
    explicit TempInstallation(int year = 2024);
    ~TempInstallation();

    TempInstallation(const TempInstallation&) = delete;
    TempInstallation& operator=(const TempInstallation&) = delete;

    int year() const { return m_year; }
    QString root() const { return m_dir.path(); } // installation folder, where MUVO.INI lives
    QString basesFolder() const;                  // Caminho_Base_Dados, ending in "/"
    QString dataFolder(int year) const;           // <bases>/ARQ<year>/
    QString tabdefFolder() const;                 // <bases>/TABDEF/
    QString muvoIni() const;
    QString zuveraIni() const;

    // Copies the template database into the exercise's data folder as
    // MUVO<year>.FDB and returns its path.
    QString addDatabase(int year) const;
    // The same, copying `origem` (a fixture database built like the template).
    QString addDatabase(int year, const QString& origem) const;

    // Rewrites MUVO.INI, section MUVO, with these keys (added to or replacing
    // the defaults of a local installation).
    void writeMuvoIni(const QMap<QString, QString>& keys) const;
    void writeZuveraIni(const QString& content) const;

private:
    QTemporaryDir m_dir;
    int m_year;
    QByteArray m_oldHome;
    QByteArray m_oldConfig;
};

// Writes text as Windows-1252 bytes, the encoding of the suite's INI files.
void writeWindows1252(const QString& path, const QString& text);

} // namespace zuvera::test
