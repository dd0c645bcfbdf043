/*
 * Builds the application first, then the windows, and runs the event loop.
 */
#include "app/startup.h"
#include "ui/application.h"

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    Program program;
    program.showMainWindow();
    return application.exec();
}
