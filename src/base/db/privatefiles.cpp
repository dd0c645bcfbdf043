#include "db/privatefiles.h"

#include "core/failure.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace db {

namespace {

constexpr mode_t othersRights = S_IRWXG | S_IRWXO;

// Takes the group's and everyone else's rights away, and leaves the user's own as
// they are. A failure changes nothing the program needs: it happens only where
// nothing can be written at all, such as a read-only file system.
void tighten(const QByteArray& path)
{
    struct stat status { };
    if (::stat(path.constData(), &status) != 0 || status.st_uid != ::geteuid() || (status.st_mode & othersRights) == 0)
        return;
    ::chmod(path.constData(), status.st_mode & 07777 & ~othersRights);
}

} // namespace

void keepFolderPrivate(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    const auto cannotMake = [&folder] {
        return Failure(QStringLiteral("Cannot create the data directory '%1'").arg(folder));
    };
    if (!QDir().mkpath(QFileInfo(folder).absolutePath()))
        throw cannotMake();
    if (::mkdir(path.constData(), S_IRWXU) == 0) {
        // The umask may have taken some of the user's own rights as well.
        ::chmod(path.constData(), S_IRWXU);
        return;
    }
    if (errno != EEXIST || !QFileInfo(folder).isDir())
        throw cannotMake();
    tighten(path);
}

void keepFilePrivate(const QString& file)
{
    const QByteArray path = QFile::encodeName(file);
    const int made = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (made >= 0) {
        ::fchmod(made, S_IRUSR | S_IWUSR);
        ::close(made);
        return;
    }
    if (errno == EEXIST)
        tighten(path);
}

} // namespace db
