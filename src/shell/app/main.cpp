#include "app/startup.h"
#include "backupwindow/backupcommands.h"
#include "mainwindow/tform1.h"
#include "members/historyretention.h"
#include "ui/application.h"

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    Program program;
    program.showMainWindow();
    const int result = application.exec();
    // Before the backup, so that it keeps no more of the history than the register.
    members::keepHistoryAsSet(program.mainWindow().Adatbazis_vendira, members::HistoryMoment::Close);
    backupwindow::backUpAtClose(QDate::currentDate());
    return result;
}
