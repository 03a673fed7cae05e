#include "platform/os/whole_file.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace zuvera::os {

namespace {

std::atomic<int> injectedWriteError{0};

mode_t creationMode() {
    // The umask can only be read by setting it; put it back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void syncFolderOf(const QString& path) {
    const int dir =
        ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
    if (dir < 0)
        return;
    ::fsync(dir); // some file systems cannot sync a folder; the rename stands anyway
    ::close(dir);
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
    m_temporary = QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName()) + ".XXXXXX";
    m_fd = ::mkostemp(m_temporary.data(), O_CLOEXEC);
    if (m_fd < 0) {
        const int error = errno;
        m_temporary.clear();
        if (!m_inPlaceAllowed || !info.isFile() || (error != EACCES && error != EPERM))
            return fail(error);
        m_fd = ::open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (m_fd < 0)
            return fail(errno);
        m_inPlace = true;
        return true;
    }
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

bool WholeFile::publish() {
    if (!m_inPlace && ::rename(m_temporary.constData(), QFile::encodeName(m_path).constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    m_fd = -1;
    m_inPlace = false;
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
    m_inPlace = false;
}

bool WholeFile::commitAll(const QList<WholeFile*>& files) {
    for (WholeFile* file : files) {
        if (!file->sync()) {
            for (WholeFile* other : files)
                other->discard();
            return false;
        }
    }
    // Each earlier file is kept under a second name until every rename is done.
    struct Kept {
        QByteArray target;
        QByteArray backup; // empty when there was no earlier file
    };
    QList<Kept> kept;
    const auto restore = [&kept] {
        for (auto it = kept.crbegin(); it != kept.crend(); ++it) {
            if (it->backup.isEmpty())
                ::unlink(it->target.constData());
            else
                ::rename(it->backup.constData(), it->target.constData());
        }
    };
    for (WholeFile* file : files) {
        if (file->m_inPlace)
            continue; // already under its name
        const QByteArray target = QFile::encodeName(file->m_path);
        Kept k{target, {}};
        if (QFileInfo::exists(file->m_path)) {
            k.backup = file->m_temporary + ".anterior";
            if (::link(target.constData(), k.backup.constData()) != 0) {
                const int error = errno;
                restore();
                for (WholeFile* other : files)
                    other->discard();
                return file->fail(error);
            }
        }
        if (::rename(file->m_temporary.constData(), target.constData()) != 0) {
            const int error = errno;
            if (!k.backup.isEmpty())
                ::unlink(k.backup.constData());
            restore();
            for (WholeFile* other : files)
                other->discard();
            return file->fail(error);
        }
        file->m_temporary.clear();
        kept.append(k);
    }
    for (const Kept& k : kept)
        if (!k.backup.isEmpty())
            ::unlink(k.backup.constData());
    for (WholeFile* file : files) {
        file->m_fd = -1;
        file->m_inPlace = false;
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

} // namespace zuvera::os
