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
    Written, // today's backup, new or replacing the one of earlier today
    Unchanged, // the register has not changed since the newest backup
    NewerThere, // a backup of a later day is there (the clock went back): it is kept
    FarFewerRows, // the register holds far fewer rows than the newest backup: asked first
    Off, // the settings keep no backups
    NoRegister, // there is no register file to back up
};
struct AtCloseResult {
    AtClose outcome = AtClose::Off;
    QString path;
    QStringList dropped;
    // With FarFewerRows: the rows the register and the newest backup (path) hold.
    qint64 rows = 0;
    qint64 rowsBackedUp = 0;
};

// Whether fewer rows than the newest backup holds may replace it in the rotation.
enum class FewerRows { Ask, Allowed };

// A backup at every close that follows a change (a register written after its newest
// backup, by its file's time): a day keeps one, the latest of that day, which
// replaces the one of earlier that day whole or not at all. A register that holds far
// fewer rows than the newest backup (emptied, or made anew at its path) is not backed
// up unless allowed, so that the rotation does not push the good backups out. Then
// the rotation drops what the numbers kept no longer cover, and the saves made before
// restores with the same numbers. Fails with a Hungarian sentence; the register is
// only read, and the earlier backups stay whole.
AtCloseResult backUpAtClose(const QString& registerFile, QDate today, int daily, int monthly, const Progress& progress,
                            FewerRows fewerRows = FewerRows::Ask);

// Whether the register's rows, against those of its newest backup, look like a
// register emptied or made anew: under half of them, and at least ten fewer.
bool farFewerRows(qint64 rows, qint64 rowsBackedUp);

// "<stem>.<extension>", or "<stem>-2.<extension>" and so on where that is taken: two
// saves within a second never overwrite one another.
QString uniquePath(const QString& stem, const QString& extension);

// Saves the register as it stands, before a restore replaces it, into its backups'
// folder under a name of its own, rotated apart from the daily backups at the next
// close; the saved file's path.
QString saveBeforeRestore(const QString& registerFile, const QDateTime& now, const Progress& progress);

} // namespace backup
