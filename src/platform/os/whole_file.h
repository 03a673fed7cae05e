#pragma once

#include <functional>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace zuvera::os {

// The one way this program replaces a file: the bytes go to a temporary file
// in the same folder, are flushed and synced, and only then renamed over the
// final name. Until that rename the earlier file stands as it was; a failed
// save leaves neither a cut file nor the temporary one behind.
//
// The routine's own files in a folder (temporary files, the earlier files
// kept while a set is replaced, the note of a set being replaced) have
// hidden names of a form only it gives, and are locked while their save is
// alive. What a killed program left of them is put right by the next save
// in that folder before it writes anything: a set half replaced is finished
// or undone, and the leftovers go.
class WholeFile {
public:
    explicit WholeFile(QString path);
    ~WholeFile(); // an uncommitted file is discarded
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Creates the temporary file. A folder that takes no new file refuses
    // the save: the file is never rewritten in place, where a failure would
    // leave it cut.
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

    // Replaces every file or none: each is written and synced first, then a
    // note of the renames is saved beside the first one, then all are
    // renamed; a rename that fails puts back the ones before it. After a
    // kill at any instant the next save in that folder leaves the earlier
    // set or the new one, never a mix.
    static bool commitAll(const QList<WholeFile*>& files);

private:
    bool fail(int error);
    bool sync();
    bool publish();
    void closeLock();

    QString m_path;
    QByteArray m_temporary; // encoded name of the temporary file
    int m_fd = -1;
    int m_lock = -1; // holds the temporary file's lock from open to rename
    QString m_reason;
};

// Saves bytes under path through WholeFile; on failure false, with the
// message in *error when given.
bool saveWhole(const QString& path, QByteArrayView bytes, QString* error = nullptr);

// Adds bytes at the end of a file (created when missing) by saving it whole
// with them: a failure leaves the file as it was, never cut. On failure
// false, with the reason in the program's words in *reason when given.
bool appendWhole(const QString& path, QByteArrayView bytes, QString* reason = nullptr);

// Removes a file; a missing one is no failure. On failure false, with the
// reason in the program's words in *reason when given.
bool removeFile(const QString& path, QString* reason = nullptr);

// Finishes or undoes a set that a killed save left half replaced in the
// folder and removes the routine's leftovers there; files of a save still
// alive, and every file of another name, are left alone. Every save does
// this first; a run calls it when it starts on its folder.
void concludeInterruptedSaves(const QString& folder);

// Discards the temporary file of every save still open in this process: for
// a program that must end at once, so that it leaves none behind.
void discardOpenFiles();

// The reason an operating system error gives for a failed save, in Portuguese.
QString saveErrorReason(int error);

// For tests of the callers: every write of a WholeFile fails with this errno
// while it is set (0 clears it).
void failWritesForTesting(int error);

// For tests: called at each step of commitAll ("synced", "noted",
// "renamed 1", "renamed 2" ..., "kept files removed"), where a test may end
// the process to see what the next save finds. Empty clears it.
void onCommitStepForTesting(std::function<void(const char* step)> hook);

} // namespace zuvera::os
