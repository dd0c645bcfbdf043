/*
 * Runs the loan history's anonymisation at start and close, held back by the days set, the
 * connection and the login's rights.
 */
#include "members/historyretention.h"

#include "core/clock.h"
#include "db/database.h"
#include "rules/historyanonymisation.h"
#include "settings/usersettings.h"
#include "ui/guard.h"

namespace members {

void keepHistoryAsSet(db::Database& database, HistoryMoment moment)
{
    const int days = historyAnonymisationDays();
    // Zero days returns before the register is touched.
    if (days == 0 || (moment == HistoryMoment::Close && !database.isConnected()))
        return;
    ui::guarded([&] {
        if (database.readRights().loans)
            rules::anonymiseHistory(database, days, wallclock::today());
    });
}

} // namespace members
