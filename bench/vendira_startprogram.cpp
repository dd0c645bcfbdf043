// The program's own start, as its main runs it, up to the first window shown and its
// events handled, and then its end: timed from outside by vendira_bench against
// vendira_startempty, the same build's empty window.

#include "app/startup.h"
#include "ui/application.h"

#include <QTimer>

int main(int argc, char** argv)
{
    ui::Application application(argc, argv);
    Program program;
    program.showMainWindow();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
