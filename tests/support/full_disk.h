#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace zuvera::test {

// A small tmpfs mounted for one test, to be filled to the last byte after the
// test has put its earlier files there. Mounting needs root; where it is not
// allowed, available() is false and the test skips.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    bool available() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

    // Fills what is left with a filler file: every later write fails with ENOSPC.
    void fill() const;
    // The names in the folder other than the filler, hidden ones included.
    QStringList entries() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

QByteArray readAll(const QString& path);

} // namespace zuvera::test
