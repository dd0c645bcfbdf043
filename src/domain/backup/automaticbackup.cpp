/*
 * Keeps dated copies of a register's SQLite file in a folder beside it and thins them out. No list
 * of the copies is stored anywhere: file names tell their day, and file times tell whether the
 * register changed since. backUpAtClose finds the newest copy, decides whether another is due,
 * copies, and then lists the folder again for the rotation. saveBeforeRestore writes into the same
 * folder under names the daily pattern does not match, so that the two kinds are listed and
 * rotated apart.
 */
#include "backup/automaticbackup.h"

#include "backup/backupfile.h"
#include "backup/sqlitecopy.h"
#include "backup/sqliteinspection.h"
#include "core/failure.h"
#include "db/privatefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

#include <sys/stat.h>

namespace backup {

namespace {

// Names are both written and read back with this format, and the patterns below expect its shape:
// changed alone, it would hide the backups already there.
const QString dayFormat = QStringLiteral("yyyy-MM-dd");

// Everything before the last dot: "a.b.sqlite" gives "a.b".
QString prefixOf(const QString& registerFile)
{
    return QFileInfo(registerFile).completeBaseName();
}

// Without the dot. A register file with no extension still gets "sqlite", so that a backup's name
// has one for the patterns to match.
QString extensionOf(const QString& registerFile)
{
    const QString suffix = QFileInfo(registerFile).suffix();
    return suffix.isEmpty() ? QStringLiteral("sqlite") : suffix;
}

// Whether the register was written after the backup was: compared to the
// nanosecond; at the same moment it counts as changed, so no change goes unsaved.
bool writtenSince(const QString& registerFile, const QString& backupFile)
{
    struct stat registerStatus { };
    struct stat backupStatus { };
    // A file time that cannot be read counts as a change: a needless backup is better than a
    // missed one.
    if (::stat(QFile::encodeName(registerFile).constData(), &registerStatus) != 0
        || ::stat(QFile::encodeName(backupFile).constData(), &backupStatus) != 0)
        return true;
    const auto nanoseconds = [](const struct stat& status) {
        // Widened before multiplying: some 1.7 billion seconds become 1.7e18 nanoseconds, which a
        // 32-bit number could not hold.
        return qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    };
    return nanoseconds(registerStatus) >= nanoseconds(backupStatus);
}

void makeBackupFolder(const QString& folder)
{
    try {
        db::keepFolderPrivate(folder);
    } catch (const Failure&) {
        // The "…" stands in for a file name, because the sentence takes its folder from the path
        // it is given. Any failure to keep the folder private is told as a missing right to write
        // there.
        throw Failure(unwrittenBackup(QDir(folder).filePath(QStringLiteral("…")), EACCES));
    }
}

// Partial files a killed backup left behind.
void removeLeftovers(const QString& folder)
{
    // The pattern follows partialPathOf. Such names start with a dot, so without the Hidden flag
    // they would not be listed.
    const QStringList leftovers =
        QDir(folder).entryList({QStringLiteral(".*.resz")}, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& leftover : leftovers)
        QFile::remove(QDir(folder).filePath(leftover));
}

// This word after the date and time keeps these saves out of automaticBackups, which wants the
// extension right after the day.
const QString beforeRestore = QStringLiteral("visszaallitas-elott");

// The saves made before restores, by the day in their names.
std::vector<DatedBackup> savesBeforeRestores(const QString& registerFile)
{
    // Matches "vendira-2026-12-16-101530-visszaallitas-elott.sqlite", also with the "-2" that
    // uniquePath may add. The day is captured; the time is required but not used.
    const QRegularExpression name(QStringLiteral("^%1-(\\d{4}-\\d{2}-\\d{2})-\\d{6}-%2(-\\d+)?\\.%3$")
                                      .arg(QRegularExpression::escape(prefixOf(registerFile)), beforeRestore,
                                           QRegularExpression::escape(extensionOf(registerFile))));
    const QDir folder(backupFolderOf(registerFile));
    std::vector<DatedBackup> saves;
    for (const QString& file : folder.entryList(QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch match = name.match(file);
        // The digits may fit the pattern and still be no day, as 2026-02-31: such a file is
        // skipped, and so is never dropped.
        const QDate day = match.hasMatch() ? QDate::fromString(match.captured(1), dayFormat) : QDate();
        if (day.isValid())
            saves.push_back({day, folder.filePath(file)});
    }
    return saves;
}

// One sum over the counted tables: rows gained in one can hide rows lost in another.
qint64 rowsOf(const QString& file)
{
    qint64 rows = 0;
    for (const TableCount& count : inspectSqliteBackup(file, Check::CountsOnly))
        rows += count.rows;
    return rows;
}

} // namespace

bool farFewerRows(qint64 rows, qint64 rowsBackedUp)
{
    // Both conditions must hold. 40 rows against 100 is far fewer (80 < 100, 60 gone); 50 is not
    // (100 < 100 fails), nor is 3 against 10, where just 7 are gone.
    return rows * 2 < rowsBackedUp && rowsBackedUp - rows >= 10;
}

QString uniquePath(const QString& stem, const QString& extension)
{
    QString path = QStringLiteral("%1.%2").arg(stem, extension);
    for (int another = 2; QFile::exists(path); ++another)
        path = QStringLiteral("%1-%2.%3").arg(stem).arg(another).arg(extension);
    return path;
}

QString backupFolderOf(const QString& registerFile)
{
    return QFileInfo(registerFile).absoluteDir().filePath(QStringLiteral("mentesek"));
}

QString dailyBackupPath(const QString& registerFile, QDate day)
{
    // The same day gives the same path, which is how a later backup replaces the one of earlier
    // that day.
    return QDir(backupFolderOf(registerFile))
        .filePath(
            QStringLiteral("%1-%2.%3").arg(prefixOf(registerFile), day.toString(dayFormat), extensionOf(registerFile)));
}

std::vector<DatedBackup> automaticBackups(const QString& registerFile)
{
    const QRegularExpression name(QStringLiteral("^%1-(\\d{4}-\\d{2}-\\d{2})\\.%2$")
                                      .arg(QRegularExpression::escape(prefixOf(registerFile)),
                                           QRegularExpression::escape(extensionOf(registerFile))));
    const QDir folder(backupFolderOf(registerFile));
    std::vector<DatedBackup> backups;
    for (const QString& file : folder.entryList(QDir::Files)) {
        const QRegularExpressionMatch match = name.match(file);
        const QDate day = match.hasMatch() ? QDate::fromString(match.captured(1), dayFormat) : QDate();
        if (day.isValid())
            backups.push_back({day, folder.filePath(file)});
    }
    return backups;
}

AtCloseResult backUpAtClose(const QString& registerFile, QDate today, int daily, int monthly, const Progress& progress,
                            FewerRows fewerRows)
{
    // With backups switched off the folder is not touched: those already made stay.
    if (daily <= 0 && monthly <= 0)
        return {AtClose::Off, {}, {}};
    // An empty file counts as no register, so it cannot replace a good backup of the same day.
    if (!QFileInfo(registerFile).isFile() || QFileInfo(registerFile).size() == 0)
        return {AtClose::NoRegister, {}, {}};
    const QString folder = backupFolderOf(registerFile);
    makeBackupFolder(folder);
    removeLeftovers(folder);

    AtCloseResult result;
    const std::vector<DatedBackup> earlier = automaticBackups(registerFile);
    const auto newest = std::max_element(earlier.begin(), earlier.end(),
                                         [](const DatedBackup& a, const DatedBackup& b) { return a.day < b.day; });
    if (newest != earlier.end() && newest->day > today)
        result.outcome = AtClose::NewerThere;
    else if (newest != earlier.end() && !writtenSince(registerFile, newest->path))
        result.outcome = AtClose::Unchanged;
    else {
        // Returns before both the copy and the rotation, so nothing is lost while the user
        // decides. Calling again with Allowed skips the counting and goes on to the copy.
        if (newest != earlier.end() && fewerRows == FewerRows::Ask) {
            const qint64 rows = rowsOf(registerFile);
            const qint64 rowsBackedUp = rowsOf(newest->path);
            if (farFewerRows(rows, rowsBackedUp))
                return {AtClose::FarFewerRows, newest->path, {}, rows, rowsBackedUp};
        }
        // Copied beside it first and then renamed over it: a failure keeps the earlier one.
        result.path = dailyBackupPath(registerFile, today);
        copySqliteRegister(registerFile, result.path, progress);
        result.outcome = AtClose::Written;
    }
    // Listed afresh, so that a backup just written counts. This also runs when nothing was
    // written, so lowered numbers take effect at the next close. Each kind is measured against the
    // numbers by itself.
    result.dropped = backupsToDrop(automaticBackups(registerFile), today, daily, monthly)
        + backupsToDrop(savesBeforeRestores(registerFile), today, daily, monthly);
    for (const QString& dropped : result.dropped)
        QFile::remove(dropped);
    return result;
}

QString saveBeforeRestore(const QString& registerFile, const QDateTime& now, const Progress& progress)
{
    const QString folder = backupFolderOf(registerFile);
    makeBackupFolder(folder);
    const QString path =
        uniquePath(QDir(folder).filePath(QStringLiteral("%1-%2-%3")
                                             .arg(prefixOf(registerFile),
                                                  now.toString(QStringLiteral("yyyy-MM-dd-HHmmss")), beforeRestore)),
                   extensionOf(registerFile));
    // The path is returned after the copy is done; a failure thrown here reaches the caller before
    // it has replaced anything.
    copySqliteRegister(registerFile, path, progress);
    return path;
}

} // namespace backup
