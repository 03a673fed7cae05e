#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace zuvera::os {

// The one way this program replaces a file: the bytes go to a temporary file
// in the same folder, are flushed and synced, and only then renamed over the
// final name. Until that rename the earlier file stands as it was; a failed
// save leaves neither a cut file nor the temporary one behind.
class WholeFile {
public:
    explicit WholeFile(QString path);
    ~WholeFile(); // an uncommitted file is discarded
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Where a folder refuses new files but lets the file itself be written
    // (a shared settings folder), write it in place rather than not at all.
    void allowWriteInPlace() { m_inPlaceAllowed = true; }

    bool open();
    bool write(QByteArrayView bytes);
    // Writes out, syncs and renames; false (nothing replaced) on any failure.
    bool commit();
    void discard();

    const QString& path() const { return m_path; }
    bool isOpen() const { return m_fd >= 0; }
    // Why the last step failed, in the program's words ("disco cheio").
    const QString& reason() const { return m_reason; }
    // "Não foi possível gravar o arquivo <path>: <reason>"
    QString errorText() const;

    // Replaces every file or none: each is written and synced first, then
    // all are renamed; a rename that fails puts back the ones before it.
    static bool commitAll(const QList<WholeFile*>& files);

private:
    bool fail(int error);
    bool sync();
    bool publish();

    QString m_path;
    QByteArray m_temporary; // encoded name of the temporary file
    int m_fd = -1;
    bool m_inPlaceAllowed = false;
    bool m_inPlace = false;
    QString m_reason;
};

// Saves bytes under path through WholeFile; on failure false, with the
// message in *error when given.
bool saveWhole(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// The reason an operating system error gives for a failed save, in Portuguese.
QString saveErrorReason(int error);

// For tests of the callers: every write of a WholeFile fails with this errno
// while it is set (0 clears it).
void failWritesForTesting(int error);

} // namespace zuvera::os
