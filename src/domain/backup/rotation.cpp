#include "backup/rotation.h"

#include <algorithm>
#include <set>

namespace backup {

namespace {

int monthNumber(QDate day)
{
    return day.year() * 12 + day.month() - 1;
}

} // namespace

QStringList backupsToDrop(std::vector<DatedBackup> backups, QDate today, int daily, int monthly)
{
    std::sort(backups.begin(), backups.end(), [](const DatedBackup& a, const DatedBackup& b) { return a.day < b.day; });
    std::set<QString> kept;
    for (std::size_t i = backups.size(); i > 0 && backups.size() - i < std::size_t(std::max(daily, 0)); --i)
        kept.insert(backups[i - 1].path);
    std::set<int> monthsSeen;
    for (const DatedBackup& backup : backups) {
        const int month = monthNumber(backup.day);
        if (month > monthNumber(today) - monthly && monthsSeen.insert(month).second)
            kept.insert(backup.path);
    }
    QStringList dropped;
    for (const DatedBackup& backup : backups) {
        if (!kept.contains(backup.path))
            dropped.append(backup.path);
    }
    return dropped;
}

} // namespace backup
