/*
 * Sends every operation on the register to the SQLite or the PostgreSQL routines, by the driver of
 * the program's connection. An empty path from embeddedRegisterFile marks a shared register
 * throughout, and the functions branch on it. A restore first saves the present state, then closes
 * the connection, and only then replaces the content, so a failure to save stops it with the
 * register untouched. The routines report failure by throwing, so a later step runs only when
 * those before it have succeeded.
 */
#include "backup/registerbackup.h"

#include "backup/automaticbackup.h"
#include "backup/postgresbackup.h"
#include "backup/registerrows.h"
#include "backup/sqlitecopy.h"
#include "backup/sqliteinspection.h"
#include "backup/sqlitestaging.h"
#include "core/failure.h"
#include "db/database.h"
#include "db/privatefiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace backup {

namespace {

// Where a shared register is saved before a restore or an upgrade: the user's own
// data folder, under a name telling before what.
QString savedBefore(const ServerLogin& login, const QDateTime& now, const QString& before)
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vendira/mentesek");
    db::keepFolderPrivate(folder);
    // Database "konyvtar" saved at 14:05:09 on 2026-12-16 before a restore gives
    // "konyvtar-2026-12-16-140509-visszaallitas-elott"; the extension is handed over apart from
    // the name.
    return uniquePath(
        QDir(folder).filePath(
            QStringLiteral("%1-%2-%3").arg(login.database, now.toString(QStringLiteral("yyyy-MM-dd-HHmmss")), before)),
        QStringLiteral("dump"));
}

// A backup written over the register, or the register restored from itself, would
// replace the file the program has open under its feet.
void refuseTheRegisterItself(const QString& registerFile, const QString& file)
{
    // The canonical path resolves links and relative parts, so another spelling of the same file
    // is still caught. It is empty for a file that does not exist and for a shared register's
    // empty path; without the test for empty, a shared register and a new target would compare as
    // equal and be refused.
    const QString registerPath = QFileInfo(registerFile).canonicalFilePath();
    if (!registerPath.isEmpty() && registerPath == QFileInfo(file).canonicalFilePath())
        throw Failure(QStringLiteral("A(z) %1 maga a nyilvántartás: a mentéshez és a visszaállításhoz válasszon "
                                     "másik fájlt. A nyilvántartás nem változott.")
                          .arg(file));
}

} // namespace

QString embeddedRegisterFile(db::Database& database)
{
    const QSqlDatabase& connection = database.connection();
    // SQLite's database name is the path the connection was opened with.
    return connection.driverName() == QLatin1String("QSQLITE") ? connection.databaseName() : QString();
}

QString suggestedBackupName(db::Database& database, QDate today)
{
    const QString day = today.toString(QStringLiteral("yyyy-MM-dd"));
    return embeddedRegisterFile(database).isEmpty() ? QStringLiteral("vendira-mentes-%1.dump").arg(day)
                                                    : QStringLiteral("vendira-mentes-%1.sqlite").arg(day);
}

qint64 backUpNow(db::Database& database, const QString& target, const Progress& progress)
{
    const QString file = embeddedRegisterFile(database);
    // Has to come before either writer touches the target.
    refuseTheRegisterItself(file, target);
    if (file.isEmpty())
        dumpPostgresRegister(loginOf(database.connection()), target, progress);
    else
        copySqliteRegister(file, target, progress);
    return QFileInfo(target).size();
}

RegisterCounts checkBackup(db::Database& database, const QString& file)
{
    refuseTheRegisterItself(embeddedRegisterFile(database), file);
    // The connection's engine picks the inspector, not the file's name: a backup of the other
    // engine is judged by the rules of the register's own.
    return embeddedRegisterFile(database).isEmpty() ? inspectPostgresBackup(file)
                                                    : inspectSqliteBackup(file, Check::Integrity);
}

QString lostByRestoring(db::Database& database, const QString& file)
{
    const QString registerFile = embeddedRegisterFile(database);
    if (registerFile.isEmpty())
        return lostByRestore(postgresRegisterRows(loginOf(database.connection())), postgresBackupRows(file));
    // The register's columns are used for both files, so that both hash the same values in the
    // same order. Taking each file's own would make every row of an older backup with fewer
    // columns look changed.
    const TableColumns columns = sqliteColumns(registerFile);
    return lostByRestore(sqliteRows(registerFile, columns), sqliteRows(file, columns));
}

void requireRestoreRights(db::Database& database)
{
    if (embeddedRegisterFile(database).isEmpty())
        requireOwnerRights(database.connection());
}

QString restoreBackup(db::Database& database, const QString& file, const QDateTime& now, const Progress& progress)
{
    const QString registerFile = embeddedRegisterFile(database);
    if (registerFile.isEmpty()) {
        // Read while the connection is still open, because pg_restore logs in with it after the
        // disconnect below.
        const ServerLogin login = loginOf(database.connection());
        const QString saved = savedBefore(login, now, QStringLiteral("visszaallitas-elott"));
        dumpPostgresRegister(login, saved, progress);
        database.disconnect();
        restorePostgresRegister(login, file, progress);
        return saved;
    }
    // Removed with the staged copy when the function ends, by return or by exception, so it has to
    // live until replaceSqliteRegister has read from it.
    const QTemporaryDir work;
    const QString staged = stageSqliteRestore(file, work.path());
    const QString saved = saveBeforeRestore(registerFile, now, progress);
    // The replacement writes through a connection of its own; a lock still held by the program's
    // would make it fail as busy. Neither branch connects again, so that is left to the caller.
    database.disconnect();
    replaceSqliteRegister(staged, registerFile);
    return saved;
}

// Goes straight to pg_dump without asking for the driver, so the caller must pass a shared
// register's connection. Unlike a restore, it leaves the connection open.
QString saveBeforeUpgrade(QSqlDatabase& connection, const QDateTime& now, const Progress& progress)
{
    const ServerLogin login = loginOf(connection);
    const QString saved = savedBefore(login, now, QStringLiteral("atalakitas-elott"));
    dumpPostgresRegister(login, saved, progress);
    return saved;
}

} // namespace backup
