#include "notices/dailywork.h"

#include "db/database.h"
#include "rules/reservations.h"
#include "settings/dailyruns.h"
#include "settings/usersettings.h"

void runDailyWork(db::Database& database, QDate today)
{
    // A reading room's login reads no reservation.
    if (!database.readRights().loans)
        return;
    if (firstRunToday(QStringLiteral("lejart-felretetelek"), today))
        rules::expireHolds(database, {today, pickupDays()});
}
