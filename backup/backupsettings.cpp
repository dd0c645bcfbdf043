/*
 * Keeps the two numbers of backups in the user's settings. Both reading and writing bring a number
 * within its bounds; reading does not rewrite the stored one.
 */
#include "backup/backupsettings.h"

#include <QSettings>

#include <algorithm>

namespace {

// The same store as the loan period's.
const QString organisation = QStringLiteral("vendira");
const QString application = QStringLiteral("vendira");
const QString dailyKey = QStringLiteral("mentes/napi");
const QString monthlyKey = QStringLiteral("mentes/havi");

int readCount(const QString& key, int usual, int most)
{
    const QSettings settings(organisation, application);
    bool isNumber = false;
    const int count = settings.value(key).toInt(&isNumber);
    // toInt gives 0 for a missing or unreadable value too, so the flag tells that from a stored 0,
    // which must stay 0. A stored 500 for the daily ones is read as 365.
    return isNumber ? std::clamp(count, 0, most) : usual;
}

} // namespace

int dailyBackupsKept()
{
    return readCount(dailyKey, usualDailyBackups, mostDailyBackups);
}

void setDailyBackupsKept(int count)
{
    QSettings(organisation, application).setValue(dailyKey, std::clamp(count, 0, mostDailyBackups));
}

int monthlyBackupsKept()
{
    return readCount(monthlyKey, usualMonthlyBackups, mostMonthlyBackups);
}

void setMonthlyBackupsKept(int count)
{
    QSettings(organisation, application).setValue(monthlyKey, std::clamp(count, 0, mostMonthlyBackups));
}
