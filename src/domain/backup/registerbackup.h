#pragma once

#include "backup/progress.h"
#include "backup/registercontents.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class QSqlDatabase;

namespace db {
class Database;
}

namespace backup {

// The backup and the restore of the register the program's connection leads to,
// whichever engine keeps it: an SQLite file through the engine's online backup, a
// PostgreSQL database through pg_dump and pg_restore.

// Whether the register is an SQLite file, and which; empty for a shared register.
QString embeddedRegisterFile(db::Database& database);

// The name a backup is offered under: "vendira-mentes-2026-12-16.sqlite", or ".dump"
// for a shared register.
QString suggestedBackupName(db::Database& database, QDate today);

// Writes a backup now into the target, whole or not at all; its size in bytes.
qint64 backUpNow(db::Database& database, const QString& target, const Progress& progress);

// Checks the file thoroughly (see inspectSqliteBackup and inspectPostgresBackup) and
// gives what it holds; refused with the reason otherwise.
RegisterCounts checkBackup(db::Database& database, const QString& file);

// What restoring the backup would lose of the register now, compared row by row (see
// lostByRestore); empty when the backup holds every row as the register does.
QString lostByRestoring(db::Database& database, const QString& file);

// Fails unless the program's user may restore the register (the owner's rights on a
// shared register).
void requireRestoreRights(db::Database& database);

// Saves the register as it stands, then replaces it with the backup's content while
// the program holds no statement open; where the register was saved. All of it or
// nothing: a failure leaves the register as it was.
QString restoreBackup(db::Database& database, const QString& file, const QDateTime& now, const Progress& progress);

// Saves a shared register as it stands, before its schema is brought up to date, into
// the user's own data folder, through the connection's login; the saved file's path.
QString saveBeforeUpgrade(QSqlDatabase& connection, const QDateTime& now, const Progress& progress);

} // namespace backup
