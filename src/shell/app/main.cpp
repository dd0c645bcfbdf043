#include "app/startup.h"
#include "backupwindow/backupcommands.h"
#include "core/clock.h"
#include "db/database.h"
#include "mainwindow/tform1.h"
#include "members/historyretention.h"
#include "notices/dailywork.h"
#include "ui/application.h"
#include "ui/guard.h"

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    Program program;
    program.showMainWindow();
    const int result = application.exec();
    // Before the backup, so that it keeps no more of the history than the register.
    members::keepHistoryAsSet(program.mainWindow().Adatbazis_vendira, members::HistoryMoment::Close);
    // A program left running past midnight passes the day's expired holds on as it
    // closes; one that never reached its register waits for no server now.
    if (db::Database& database = program.mainWindow().Adatbazis_vendira; database.isConnected())
        ui::guarded([&database] { runDailyWork(database, wallclock::today(), DayPoint::Close); });
    backupwindow::backUpAtClose(QDate::currentDate());
    return result;
}
