/*
 * Mounts a tiny tmpfs over a temporary folder and fills it, so that a test can meet a genuinely
 * full disk.
 */
#include "support/full_disk.h"

#include <cerrno>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <sys/mount.h>
#include <unistd.h>

namespace zuvera::test {

namespace {
const char* const kFiller = ".enchimento";
}

FullDisk::FullDisk() {
    if (!m_dir.isValid())
        return;
    m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                        "size=64k") == 0;
}

FullDisk::~FullDisk() {
    // This runs before m_dir is destroyed and its folder removed. MNT_DETACH lets the unmount
    // succeed even while a file there is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
}

void FullDisk::fill() const {
    const int fd = ::open(QFile::encodeName(m_dir.filePath(QString::fromLatin1(kFiller))).constData(),
                          O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return;
    const QByteArray block(512, 'x');
    // Blocks fill the space quickly until a write fails; the single bytes below then use up any
    // remainder smaller than a block.
    while (::write(fd, block.constData(), size_t(block.size())) > 0) {
    }
    const char one = 'x';
    while (::write(fd, &one, 1) > 0) {
    }
    ::close(fd);
}

QStringList FullDisk::entries() const {
    QStringList names =
        QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(QString::fromLatin1(kFiller));
    return names;
}

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace zuvera::test
