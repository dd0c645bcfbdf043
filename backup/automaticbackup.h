#pragma once

#include "backup/progress.h"
#include "backup/rotation.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace backup {

// The backups' folder beside the register: "<the register's folder>/mentesek",
// the user's alone (700), as the register's own folder is.
QString backupFolderOf(const QString& registerFile);

// An automatic backup's name: the register's name and the day, as
// "vendira-2026-12-16.sqlite".
QString dailyBackupPath(const QString& registerFile, QDate day);

// The automatic backups of the register in its backups' folder, by day; any other
// file there is left alone.
std::vector<DatedBackup> automaticBackups(const QString& registerFile);

// What closing the program did about the backup.
enum class AtClose {
    Written, // a new backup of today
    Unchanged, // the register has not changed since the newest backup
    AlreadyToday, // today's backup is there; the next one is tomorrow's
    Off, // the settings keep no backups
    NoRegister, // there is no register file to back up
};
struct AtCloseResult {
    AtClose outcome = AtClose::Off;
    QString path;
    QStringList dropped;
};

// At most one backup a day, and only of a register changed since its newest backup
// (written after it, by its file's time); then the rotation drops what the numbers
// kept no longer cover. Fails with a Hungarian sentence; the register is only read,
// and the earlier backups stay whole.
AtCloseResult backUpAtClose(const QString& registerFile, QDate today, int daily, int monthly, const Progress& progress);

// "<stem>.<extension>", or "<stem>-2.<extension>" and so on where that is taken: two
// saves within a second never overwrite one another.
QString uniquePath(const QString& stem, const QString& extension);

// Saves the register as it stands, before a restore replaces it, into its backups'
// folder under a name of its own that the rotation leaves alone; the saved file's path.
QString saveBeforeRestore(const QString& registerFile, const QDateTime& now, const Progress& progress);

} // namespace backup
