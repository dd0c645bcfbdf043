#include "notices/dailywork.h"

#include "db/database.h"
#include "notices/noticeswindow.h"
#include "rules/reservations.h"
#include "settings/dailyruns.h"
#include "settings/mailsettings.h"
#include "settings/usersettings.h"

void runDailyWork(db::Database& database, QDate today, DayPoint point)
{
    // A reading room's login reads no reservation.
    if (!database.readRights().loans)
        return;
    if (firstRunToday(QStringLiteral("lejart-felretetelek"), today))
        rules::expireHolds(database, {today, pickupDays()});
    // Never unasked unless the settings say so; then in the window, for all to see.
    if (point == DayPoint::Start && sendsNoticesAtStart() && firstRunToday(QStringLiteral("ertesitesek"), today)) {
        NoticesWindow window(database, today);
        if (window.startsSendingUnasked())
            window.showModal();
    }
}
