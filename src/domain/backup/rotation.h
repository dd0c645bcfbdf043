#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace backup {

// An automatic backup in the backups' folder, by the day it was made.
struct DatedBackup {
    QDate day;
    QString path;
};

// Which automatic backups go: the newest `daily` days stay, and the first backup of
// each of the newest `monthly` months counted back from today's; the rest go. A
// month's first backup is kept rather than its last, so that the one kept for a
// month never changes once the month has one.
QStringList backupsToDrop(std::vector<DatedBackup> backups, QDate today, int daily, int monthly);

// The first day after today on which the rotation drops each backup, were one made
// every day from tomorrow on: the earliest it can go, by its path. A backup the numbers
// would keep for longer than a daily run can tell has no day (invalid).
std::vector<std::pair<DatedBackup, QDate>> earliestDropDays(const std::vector<DatedBackup>& backups, QDate today,
                                                            int daily, int monthly);

} // namespace backup
