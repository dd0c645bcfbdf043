#include "db/sqliteuse.h"

#include <QFile>
#include <QHash>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

struct Use {
    int descriptor = -1;
    qint64 seenChange = 0;
    // A process forked from this one holds none of its locks.
    pid_t process = 0;
};

// Kept open until the process ends: closing any descriptor of the file would let go
// of the process's lock on it.
QHash<QString, Use>& uses()
{
    static QHash<QString, Use> held;
    return held;
}

QByteArray markerOf(const QString& registerFile)
{
    return QFile::encodeName(registerFile + QStringLiteral("-hasznalatban"));
}

qint64 changedAt(int descriptor)
{
    struct stat status { };
    if (::fstat(descriptor, &status) != 0)
        return 0;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

qint64 changedAt(const QByteArray& path)
{
    struct stat status { };
    if (::stat(path.constData(), &status) != 0)
        return 0;
    return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

struct flock wholeFile(short type)
{
    struct flock lock { };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    return lock;
}

} // namespace

void useRegister(const QString& registerFile)
{
    if (const auto use = uses().constFind(registerFile); use != uses().cend() && use->process == ::getpid())
        return;
    const int descriptor = ::open(markerOf(registerFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A folder the marker cannot be made in is one the register cannot be written in
    // either: the register's own statements tell that.
    if (descriptor < 0)
        return;
    struct flock lock = wholeFile(F_RDLCK);
    if (::fcntl(descriptor, F_SETLK, &lock) != 0) {
        ::close(descriptor);
        return;
    }
    uses().insert(registerFile, {descriptor, changedAt(descriptor), ::getpid()});
}

bool registerUsedElsewhere(const QString& registerFile)
{
    const auto use = uses().constFind(registerFile);
    int descriptor = use != uses().cend() ? use->descriptor : -1;
    const bool ownDescriptor = descriptor < 0;
    if (ownDescriptor)
        descriptor = ::open(markerOf(registerFile).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // F_GETLK names a lock of another process only; this process's own do not count.
    struct flock lock = wholeFile(F_WRLCK);
    const bool used = ::fcntl(descriptor, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    if (ownDescriptor)
        ::close(descriptor);
    return used;
}

void tellRegisterRestored(const QString& registerFile)
{
    useRegister(registerFile);
    const auto use = uses().find(registerFile);
    if (use == uses().end())
        return;
    ::futimens(use->descriptor, nullptr);
    use->seenChange = changedAt(use->descriptor);
}

QString restoredElsewhere(const QString& registerFile)
{
    const auto use = uses().find(registerFile);
    if (use == uses().end())
        return QString();
    const qint64 changed = changedAt(markerOf(registerFile));
    if (changed == use->seenChange || changed == 0)
        return QString();
    use->seenChange = changed;
    return QStringLiteral("A nyilvántartást közben egy másik programpéldány visszaállította egy mentésből. Amit most "
                          "rögzített, nem került be: a program mostantól a visszaállított nyilvántartást mutatja. "
                          "Keressen rá újra a lapokon, és ha kell, ismételje meg a műveletet.");
}

} // namespace db
