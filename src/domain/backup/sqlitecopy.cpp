#include "backup/sqlitecopy.h"

#include "backup/backupfile.h"
#include "backup/sqlitefile.h"
#include "backup/sqliteowned.h"
#include "core/failure.h"

#include <sqlite3.h>

#include <cerrno>

namespace backup {

namespace {

// Large steps keep the copy close to the engine's own speed; each still reports.
constexpr int pagesPerStep = 4096;

using Backup = SqliteOwned<sqlite3_backup, sqlite3_backup_finish>;

Backup startBackup(const SqliteFile& to, const SqliteFile& from)
{
    sqlite3_backup* const backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        throw Failure(to.lastMessage());
    return Backup(backup);
}

bool isWriteFault(int result)
{
    const int primary = result & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN
        || primary == SQLITE_READONLY;
}

} // namespace

void copySqliteRegister(const QString& registerFile, const QString& target, const Progress& progress)
{
    PartialFile partial(target);
    {
        // Read-write only so that a register left with a hot journal by a crash is
        // mended first, as any connection of the program would.
        const SqliteFile from(registerFile, SqliteFile::Mode::ReadWrite);
        const SqliteFile to(partial.path(), SqliteFile::Mode::ReadWrite);
        // The partial file needs no journal: when anything fails it is thrown away.
        to.run("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF");
        // One read transaction over the whole copy, so that every page comes from the
        // same moment and a second copy's writes cannot make the copy start again.
        from.run("BEGIN; SELECT count(*) FROM sqlite_master");
        {
            const Backup backup = startBackup(to, from);
            int result = SQLITE_OK;
            while ((result = sqlite3_backup_step(backup.get(), pagesPerStep)) == SQLITE_OK) {
                if (progress) {
                    const int total = sqlite3_backup_pagecount(backup.get());
                    progress(total - sqlite3_backup_remaining(backup.get()), total);
                }
            }
            if (result != SQLITE_DONE) {
                // The engine keeps the system's reason only for some faults; a write
                // that failed for no reason it kept is most likely a full disk.
                const int systemError = sqlite3_system_errno(to.handle());
                if (isWriteFault(result))
                    throw Failure(unwrittenBackup(
                        target, (result & 0xff) == SQLITE_FULL || systemError == 0 ? ENOSPC : systemError));
                throw Failure(QStringLiteral("A mentés nem készült el: %1. A nyilvántartás ép, nem változott.")
                                  .arg(QString::fromUtf8(sqlite3_errstr(result))));
            }
        }
        from.run("COMMIT");
    }
    partial.finish();
}

void replaceSqliteRegister(const QString& backupFile, const QString& registerFile)
{
    const SqliteFile from(backupFile, SqliteFile::Mode::ReadOnly);
    const SqliteFile to(registerFile, SqliteFile::Mode::ReadWrite);
    const Backup backup = startBackup(to, from);
    // All pages in one step: one transaction on the register, with its journal.
    const int result = sqlite3_backup_step(backup.get(), -1);
    if (result == SQLITE_DONE)
        return;
    const int primary = result & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw Failure(QStringLiteral("A nyilvántartást most egy másik program használja, ezért nem állítható vissza. "
                                     "Zárja be a program többi példányát, és próbálja újra. A nyilvántartás nem "
                                     "változott."));
    throw Failure(QStringLiteral("A visszaállítás nem sikerült: %1. A nyilvántartás nem változott.")
                      .arg(QString::fromUtf8(sqlite3_errstr(result))));
}

} // namespace backup
