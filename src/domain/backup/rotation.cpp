/*
 * Works out which dated backups a rotation drops, from their days alone and without touching a
 * file. The forecast has no rule of its own: it replays backupsToDrop for each coming day with an
 * imagined daily backup added.
 */
#include "backup/rotation.h"

#include <algorithm>
#include <set>

namespace backup {

namespace {

// Numbers months without a gap at the year's end: December 2026 is 24323 and January 2027 is
// 24324.
int monthNumber(QDate day)
{
    return day.year() * 12 + day.month() - 1;
}

} // namespace

QStringList backupsToDrop(std::vector<DatedBackup> backups, QDate today, int daily, int monthly)
{
    // Oldest first serves both rules: the daily one counts from the end, the monthly one meets a
    // month's first backup first.
    std::sort(backups.begin(), backups.end(), [](const DatedBackup& a, const DatedBackup& b) { return a.day < b.day; });
    std::set<QString> kept;
    for (std::size_t i = backups.size(); i > 0 && backups.size() - i < std::size_t(std::max(daily, 0)); --i)
        kept.insert(backups[i - 1].path);
    std::set<int> monthsSeen;
    for (const DatedBackup& backup : backups) {
        const int month = monthNumber(backup.day);
        // With monthly 3 in January 2027, months above 24321 count: November, December and
        // January. The insertion succeeds only for a month's first backup.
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

std::vector<std::pair<DatedBackup, QDate>> earliestDropDays(const std::vector<DatedBackup>& backups, QDate today,
                                                            int daily, int monthly)
{
    std::vector<std::pair<DatedBackup, QDate>> days;
    for (const DatedBackup& backup : backups)
        days.emplace_back(backup, QDate());
    std::vector<DatedBackup> held = backups;
    // Past the months kept and a daily run's length, every backup of today has gone.
    const int horizon = (std::max(monthly, 0) + 1) * 31 + std::max(daily, 0) + 1;
    for (int ahead = 1; ahead <= horizon; ++ahead) {
        const QDate day = today.addDays(ahead);
        // The made-up path begins with a line break and differs each day, to keep it apart from
        // real backups' paths.
        held.push_back({day, QStringLiteral("\n%1").arg(ahead)});
        const QStringList dropped = backupsToDrop(held, day, daily, monthly);
        for (auto& [backup, leaves] : days) {
            // Backups already dropped stay in the held list, so only the first day is recorded.
            if (!leaves.isValid() && dropped.contains(backup.path))
                leaves = day;
        }
    }
    return days;
}

} // namespace backup
