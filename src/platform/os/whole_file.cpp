#include "platform/os/whole_file.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zuvera::os {

namespace {

std::atomic<int> injectedWriteError{0};

std::function<void(const char*)>& commitStepHook() {
    static std::function<void(const char*)> hook;
    return hook;
}

void step(const char* name) {
    if (commitStepHook())
        commitStepHook()(name);
}

// The names the routine gives its own files: a temporary file is
// "." + name + kMark + 6 random characters, the earlier file kept while a set
// is replaced is the temporary's name + kKept, and the note of a set being
// replaced is kMark + 6 random characters + kNote. No other program names
// files so, and the routine removes nothing else.
constexpr char kMark[] = ".~zuvera~";
constexpr qsizetype kMarkSize = sizeof kMark - 1;
constexpr qsizetype kRandomSize = 6;
constexpr char kKept[] = "~anterior";
constexpr char kNote[] = "~par";
constexpr char kNoteHeader[] = "zuvera-par";
constexpr char kNoteEnd[] = "fim";

bool randomPart(QByteArrayView text) {
    if (text.size() != kRandomSize)
        return false;
    for (const char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

bool isTemporaryName(QByteArrayView name) {
    const qsizetype tail = kMarkSize + kRandomSize;
    return name.size() > tail + 1 && name.startsWith('.') &&
           name.sliced(name.size() - tail, kMarkSize) == QByteArrayView(kMark) &&
           randomPart(name.last(kRandomSize));
}

bool isKeptName(QByteArrayView name) {
    return name.endsWith(kKept) && isTemporaryName(name.chopped(qsizetype(sizeof kKept - 1)));
}

bool isNoteName(QByteArrayView name) {
    const qsizetype noteSize = qsizetype(sizeof kNote - 1);
    return name.size() == kMarkSize + kRandomSize + noteSize && name.startsWith(kMark) &&
           name.endsWith(kNote) && randomPart(name.sliced(kMarkSize, kRandomSize));
}

QByteArray baseName(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? path : path.sliced(slash + 1);
}

mode_t creationMode() {
    // The umask can only be read by setting it; put it back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolder(const QByteArray& folder) {
    const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return;
    ::fsync(dir); // some file systems cannot sync a folder; the rename stands anyway
    ::close(dir);
}

QByteArray encodedFolderOf(const QString& path) {
    return QFile::encodeName(QFileInfo(path).absolutePath());
}

void syncFolderOf(const QString& path) {
    syncFolder(encodedFolderOf(path));
}

// Creates a file from a mkostemps template and takes its lock, which it
// holds while its save is alive. A tidying save that found the brand-new
// file unlocked may have removed it before the lock was taken: then a new
// one is made.
int createLocked(QByteArray& name, int suffixLength) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        QByteArray candidate = name;
        const int fd = ::mkostemps(candidate.data(), suffixLength, O_CLOEXEC);
        if (fd < 0)
            return -1;
        int locked;
        while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
        }
        struct stat st {};
        if (locked == 0 && ::fstat(fd, &st) == 0 && st.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        // Where the file system has no locks, nobody can tell a live file
        // from a leftover, and no tidying removes it.
        name = candidate;
        return fd;
    }
    errno = EEXIST;
    return -1;
}

bool sameFile(int fd, const QByteArray& path) {
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino && S_ISREG(named.st_mode);
}

bool exists(const QByteArray& path) {
    struct stat st {};
    return ::lstat(path.constData(), &st) == 0 || errno != ENOENT;
}

enum class Lock { Taken, Held, Unknown };

Lock tryLock(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return Lock::Taken;
    return errno == EWOULDBLOCK ? Lock::Held : Lock::Unknown;
}

// A temporary file whose save is over (no lock on it) goes.
void removeIfUnowned(const QByteArray& path) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return;
    if (tryLock(fd) == Lock::Taken && sameFile(fd, path))
        ::unlink(path.constData());
    ::close(fd);
}

// The note of a set being replaced: for each file its final name, its
// temporary name and the name its earlier file is kept under (empty where
// there was none), every field ended by a NUL, between a header and an end
// mark. Names may hold any byte but NUL.
struct Entry {
    QByteArray target, temporary, kept;
};

QByteArray noteText(const std::vector<Entry>& entries) {
    QByteArray text = QByteArray(kNoteHeader) + '\0';
    for (const Entry& e : entries)
        text += e.target + '\0' + e.temporary + '\0' + e.kept + '\0';
    return text + kNoteEnd + '\0';
}

struct Note {
    std::vector<Entry> entries;
    bool complete = false;
};

Note readNote(int fd) {
    QByteArray text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::pread(fd, buffer, sizeof buffer, off_t(text.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        text.append(buffer, got);
    }
    Note note;
    QList<QByteArray> fields = text.split('\0');
    if (fields.isEmpty() || fields.first() != kNoteHeader)
        return note;
    fields.removeFirst();
    // A whole note ends with the end mark and the empty piece after its NUL.
    note.complete = fields.size() >= 2 && fields.last().isEmpty() &&
                    fields.at(fields.size() - 2) == kNoteEnd && (fields.size() - 2) % 3 == 0;
    const qsizetype usable = note.complete ? fields.size() - 2 : fields.size() / 3 * 3;
    for (qsizetype i = 0; i + 3 <= usable; i += 3)
        note.entries.push_back({fields.at(i), fields.at(i + 1), fields.at(i + 2)});
    return note;
}

// Puts right a set whose save was killed. Renames began only once the note
// was whole on disk; the kept earlier files go only once every rename was
// done. So: every temporary file gone means the new set is complete, and
// what is left is to drop the kept files; otherwise the renamed ones are
// undone and the set is the earlier one.
void recover(const Note& note) {
    if (!note.complete)
        return; // nothing was renamed; its temporary files are leftovers
    bool allRenamed = true;
    for (const Entry& e : note.entries)
        allRenamed = allRenamed && !exists(e.temporary);
    for (const Entry& e : note.entries) {
        if (allRenamed) {
            if (!e.kept.isEmpty())
                ::unlink(e.kept.constData());
        } else if (exists(e.temporary)) {
            ::unlink(e.temporary.constData());
            if (!e.kept.isEmpty())
                ::unlink(e.kept.constData());
        } else if (!e.kept.isEmpty()) {
            ::rename(e.kept.constData(), e.target.constData());
        } else {
            ::unlink(e.target.constData());
        }
    }
    std::set<QByteArray> folders;
    for (const Entry& e : note.entries)
        folders.insert(e.target.left(e.target.lastIndexOf('/') + 1));
    for (const QByteArray& folder : folders)
        syncFolder(folder.isEmpty() ? QByteArray(".") : folder);
}

class OpenFiles {
public:
    void add(WholeFile* file) {
        std::lock_guard guard(m_mutex);
        m_files.insert(file);
    }
    void remove(WholeFile* file) {
        std::lock_guard guard(m_mutex);
        m_files.erase(file);
    }
    std::vector<WholeFile*> all() {
        std::lock_guard guard(m_mutex);
        return {m_files.begin(), m_files.end()};
    }

private:
    std::mutex m_mutex;
    std::set<WholeFile*> m_files;
};

OpenFiles& openFiles() {
    static OpenFiles files;
    return files;
}

} // namespace

QString saveErrorReason(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("disco cheio");
    case EDQUOT:
        return QStringLiteral("cota de disco esgotada");
    case EACCES:
    case EPERM:
        return QStringLiteral("permissão negada");
    case EROFS:
        return QStringLiteral("disco somente para leitura");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("pasta não encontrada");
    case EISDIR:
        return QStringLiteral("o nome é de uma pasta");
    case ENAMETOOLONG:
        return QStringLiteral("nome de arquivo longo demais");
    case EFBIG:
        return QStringLiteral("arquivo grande demais");
    case EIO:
        return QStringLiteral("erro de leitura ou gravação no disco");
    default:
        return QStringLiteral("erro %1 do sistema").arg(error);
    }
}

void failWritesForTesting(int error) {
    injectedWriteError = error;
}

void onCommitStepForTesting(std::function<void(const char* step)> hook) {
    commitStepHook() = std::move(hook);
}

void concludeInterruptedSaves(const QString& folder) {
    const QByteArray encoded = QFile::encodeName(QFileInfo(folder).absoluteFilePath());
    DIR* dir = ::opendir(encoded.constData());
    if (!dir)
        return;
    std::vector<QByteArray> notes, temporaries, kept;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArrayView name(entry->d_name);
        if (!name.startsWith('.'))
            continue;
        const QByteArray path = encoded + '/' + name.toByteArray();
        if (isNoteName(name))
            notes.push_back(path);
        else if (isKeptName(name))
            kept.push_back(path);
        else if (isTemporaryName(name))
            temporaries.push_back(path);
    }
    ::closedir(dir);

    // Files named in the note of a save still alive are its own.
    std::set<QByteArray> alive;
    bool allKnown = true;
    for (const QByteArray& path : notes) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (fd < 0) {
            allKnown = allKnown && errno == ENOENT;
            continue;
        }
        const Lock lock = tryLock(fd);
        const Note note = readNote(fd);
        if (lock == Lock::Taken && sameFile(fd, path)) {
            recover(note);
            ::unlink(path.constData());
            syncFolder(encoded);
        } else if (lock != Lock::Taken) {
            for (const Entry& e : note.entries) {
                alive.insert(baseName(e.temporary));
                alive.insert(baseName(e.kept));
            }
        }
        ::close(fd);
    }
    for (const QByteArray& path : temporaries)
        if (!alive.contains(baseName(path)))
            removeIfUnowned(path);
    // A kept earlier file lives only while its note does, so one that no
    // note names is left over.
    if (allKnown)
        for (const QByteArray& path : kept)
            if (!alive.contains(baseName(path)))
                ::unlink(path.constData());
}

void discardOpenFiles() {
    for (WholeFile* file : openFiles().all())
        file->discard();
}

WholeFile::WholeFile(QString path)
    : m_path(std::move(path)) {}

WholeFile::~WholeFile() {
    discard();
}

bool WholeFile::fail(int error) {
    m_reason = saveErrorReason(error);
    discard();
    return false;
}

QString WholeFile::errorText() const {
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2")
        .arg(QDir::toNativeSeparators(m_path), m_reason);
}

bool WholeFile::open() {
    discard();
    m_reason.clear();
    const QByteArray target = QFile::encodeName(m_path);
    const QFileInfo info(m_path);
    concludeInterruptedSaves(info.absolutePath());
    m_temporary = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + kMark +
                  QByteArray(kRandomSize, 'X');
    m_fd = createLocked(m_temporary, 0);
    if (m_fd < 0) {
        const int error = errno;
        m_temporary.clear();
        return fail(error);
    }
    openFiles().add(this);
    // The lock lives on the same open file as m_fd, beyond its close in sync().
    m_lock = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    // The new file keeps the permissions of the one it replaces.
    struct stat existing {};
    ::fchmod(m_fd, ::stat(target.constData(), &existing) == 0 ? existing.st_mode & 07777 : creationMode());
    return true;
}

bool WholeFile::write(QByteArrayView bytes) {
    if (m_fd < 0)
        return false;
    if (const int injected = injectedWriteError.load())
        return fail(injected);
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        data += written;
        left -= written;
    }
    return true;
}

bool WholeFile::sync() {
    if (m_fd < 0)
        return false;
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        return fail(errno);
    // close() is where some file systems report a lost write.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        m_fd = -2; // closed, the temporary file still to be removed
        return fail(errno);
    }
    m_fd = -2;
    return true;
}

void WholeFile::closeLock() {
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

bool WholeFile::publish() {
    if (::rename(m_temporary.constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    m_fd = -1;
    closeLock();
    openFiles().remove(this);
    syncFolderOf(m_path);
    return true;
}

bool WholeFile::commit() {
    return sync() && publish();
}

void WholeFile::discard() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    if (!m_temporary.isEmpty())
        ::unlink(m_temporary.constData());
    m_temporary.clear();
    closeLock();
    openFiles().remove(this);
}

bool WholeFile::commitAll(const QList<WholeFile*>& files) {
    const auto discardAll = [&files] {
        for (WholeFile* other : files)
            other->discard();
    };
    for (WholeFile* file : files) {
        if (!file->sync()) {
            discardAll();
            return false;
        }
    }
    step("synced");
    if (files.isEmpty())
        return true;

    // The note of the renames, whole on disk before the first of them.
    std::vector<Entry> entries;
    for (WholeFile* file : files) {
        Entry e{QFile::encodeName(QFileInfo(file->m_path).absoluteFilePath()), file->m_temporary, {}};
        if (QFileInfo::exists(file->m_path))
            e.kept = file->m_temporary + kKept;
        entries.push_back(e);
    }
    const QByteArray folder = encodedFolderOf(files.first()->m_path);
    QByteArray noteName = folder + '/' + kMark + QByteArray(kRandomSize, 'X') + kNote;
    const int note = createLocked(noteName, int(sizeof kNote - 1));
    const auto removeNote = [&] {
        ::unlink(noteName.constData());
        ::close(note);
        syncFolder(folder);
    };
    if (note < 0) {
        const int error = errno;
        discardAll();
        return files.first()->fail(error);
    }
    {
        const QByteArray text = noteText(entries);
        const char* data = text.constData();
        qsizetype left = text.size();
        int error = 0;
        while (left > 0 && error == 0) {
            const ssize_t written = ::write(note, data, size_t(left));
            if (written < 0 && errno != EINTR)
                error = errno;
            else if (written > 0) {
                data += written;
                left -= written;
            }
        }
        if (error == 0 && ::fsync(note) != 0 && errno != EINVAL && errno != EROFS)
            error = errno;
        if (error != 0) {
            removeNote();
            discardAll();
            return files.first()->fail(error);
        }
        syncFolder(folder);
    }
    step("noted");

    // Each earlier file is kept under a second name until every rename is done.
    qsizetype renamed = 0;
    const auto restore = [&] {
        for (qsizetype i = renamed - 1; i >= 0; --i) {
            const Entry& e = entries[size_t(i)];
            if (e.kept.isEmpty())
                ::unlink(e.target.constData());
            else
                ::rename(e.kept.constData(), e.target.constData());
        }
    };
    for (WholeFile* file : files) {
        const Entry& e = entries[size_t(renamed)];
        if (!e.kept.isEmpty() && ::link(e.target.constData(), e.kept.constData()) != 0) {
            const int error = errno;
            restore();
            removeNote();
            discardAll();
            return file->fail(error);
        }
        if (::rename(file->m_temporary.constData(), e.target.constData()) != 0) {
            const int error = errno;
            if (!e.kept.isEmpty())
                ::unlink(e.kept.constData());
            restore();
            removeNote();
            discardAll();
            return file->fail(error);
        }
        file->m_temporary.clear();
        ++renamed;
        step(("renamed " + QByteArray::number(renamed)).constData());
    }
    syncFolder(folder);
    for (const Entry& e : entries)
        if (!e.kept.isEmpty())
            ::unlink(e.kept.constData());
    step("kept files removed");
    removeNote();
    for (WholeFile* file : files) {
        file->m_fd = -1;
        file->closeLock();
        openFiles().remove(file);
        syncFolderOf(file->m_path);
    }
    return true;
}

bool saveWhole(const QString& path, QByteArrayView bytes, QString* error) {
    WholeFile file(path);
    if (file.open() && file.write(bytes) && file.commit())
        return true;
    if (error)
        *error = file.errorText();
    return false;
}

bool removeFile(const QString& path, QString* reason) {
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) {
        syncFolderOf(path);
        return true;
    }
    if (reason)
        *reason = saveErrorReason(errno);
    return false;
}

bool appendWhole(const QString& path, QByteArrayView bytes, QString* reason) {
    const auto failed = [reason](int error) {
        if (reason)
            *reason = saveErrorReason(error);
        return false;
    };
    QByteArray whole;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 && errno != ENOENT)
        return failed(errno);
    if (fd >= 0) {
        char buffer[65536];
        for (;;) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                const int error = errno;
                ::close(fd);
                return failed(error);
            }
            if (got == 0)
                break;
            whole.append(buffer, got);
        }
        ::close(fd);
    }
    whole += bytes;
    WholeFile file(path);
    if (file.open() && file.write(whole) && file.commit())
        return true;
    if (reason)
        *reason = file.reason();
    return false;
}

} // namespace zuvera::os
