/*
 * Lets a backup appear under its own name once it is whole, and words the failures of backups and
 * restores for the user. A PartialFile makes an empty file, its owner fills path(), and finish()
 * flushes and renames it; destroyed without finish(), it removes what was written.
 */
#include "backup/backupfile.h"

#include "core/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace backup {

namespace {

// A path that cannot be opened or synced is passed over in silence: by then the rename is done and
// the backup is in place.
void syncPath(const QString& path, int flags)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

} // namespace

// "/a/x.sqlite" gives "/a/.x.sqlite.resz". Staying in the target's folder keeps both names on one
// file system, which rename requires.
QString partialPathOf(const QString& target)
{
    const QFileInfo info(target);
    return info.dir().filePath(QStringLiteral(".%1.resz").arg(info.fileName()));
}

QString unwrittenBackup(const QString& target, int errorNumber)
{
    QString why;
    switch (errorNumber) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        why = QStringLiteral("betelt a lemez, vagy a fájl nagyobb, mint amekkorát ez a hely befogad");
        break;
    case EACCES:
    case EPERM:
    case EROFS:
        why = QStringLiteral("a(z) %1 mappába nem lehet írni").arg(QFileInfo(target).absolutePath());
        break;
    case ENOENT:
    case ENOTDIR:
        why = QStringLiteral("a(z) %1 mappa nincs meg").arg(QFileInfo(target).absolutePath());
        break;
    default:
        why = QString::fromLocal8Bit(strerror(errorNumber));
    }
    return QStringLiteral("A mentés nem készült el (%1): %2. A nyilvántartás ép, nem változott.").arg(target, why);
}

Failure refusedRestore(const QString& file, const QString& why)
{
    return Failure(
        QStringLiteral("A(z) %1 fájl nem állítható vissza: %2. A nyilvántartás nem változott.").arg(file, why));
}

QString sizeText(qint64 bytes)
{
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    // Units step at 1024: 1536 bytes read "1,5 kB", and anything under 1048576 bytes stays in kB.
    if (bytes < 1024 * 1024)
        return QStringLiteral("%1 kB").arg(hungarian.toString(double(bytes) / 1024.0, 'f', 1));
    return QStringLiteral("%1 MB").arg(hungarian.toString(double(bytes) / (1024.0 * 1024.0), 'f', 1));
}

PartialFile::PartialFile(QString target)
    : m_target(std::move(target))
    , m_partial(partialPathOf(m_target))
{
    const QByteArray path = QFile::encodeName(m_partial);
    ::unlink(path.constData());
    // O_EXCL refuses a file or link that reappeared after the unlink instead of writing through
    // it. The fchmod sets the exact rights, since the umask may have taken some from the mode
    // given here.
    const int made = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (made < 0)
        throw Failure(unwrittenBackup(m_target, errno));
    ::fchmod(made, S_IRUSR | S_IWUSR);
    ::close(made);
}

PartialFile::~PartialFile()
{
    if (!m_finished)
        ::unlink(QFile::encodeName(m_partial).constData());
}

void PartialFile::finish()
{
    const QByteArray partial = QFile::encodeName(m_partial);
    const int descriptor = ::open(partial.constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || ::fsync(descriptor) != 0) {
        // Kept before the close, which may overwrite errno.
        const int error = errno;
        if (descriptor >= 0)
            ::close(descriptor);
        throw Failure(unwrittenBackup(m_target, error));
    }
    ::close(descriptor);
    // Replaces an earlier backup of that name in one step. The data is flushed first, so the name
    // never points to unwritten contents after a power cut.
    if (::rename(partial.constData(), QFile::encodeName(m_target).constData()) != 0)
        throw Failure(unwrittenBackup(m_target, errno));
    // From here the partial name no longer exists and the destructor has nothing to remove.
    m_finished = true;
    // The new name itself must survive a power cut.
    syncPath(QFileInfo(m_target).absolutePath(), O_RDONLY | O_DIRECTORY);
}

} // namespace backup
