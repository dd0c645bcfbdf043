// The start's bound: an empty Qt Widgets window, shown and its events handled, then
// the end, as vendira_startprogram does it with the program's first window.

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    QTimer::singleShot(0, &application, &QCoreApplication::quit);
    return application.exec();
}
