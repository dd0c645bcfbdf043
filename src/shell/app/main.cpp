#include "app/startup.h"
#include "backupwindow/backupcommands.h"
#include "ui/application.h"

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    Program program;
    program.showMainWindow();
    const int result = application.exec();
    backupwindow::backUpAtClose(QDate::currentDate());
    return result;
}
