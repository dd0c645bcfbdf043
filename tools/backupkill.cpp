// For the kill tests: backupkill backup REGISTER TARGET copies the register into the
// target as the program's backup does, and backupkill restore BACKUP REGISTER puts the
// backup's content into the register as a restore does. It prints "started" before
// the work, so that a test can kill it halfway, and "done" after.

#include "backup/sqlitecopy.h"
#include "core/failure.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    QTextStream out(stdout);
    if (arguments.size() != 4 || (arguments[1] != u"backup" && arguments[1] != u"restore")) {
        QTextStream(stderr) << "usage: backupkill backup REGISTER TARGET | restore BACKUP REGISTER\n";
        return 2;
    }
    out << "started" << Qt::endl;
    try {
        if (arguments[1] == u"backup")
            backup::copySqliteRegister(arguments[2], arguments[3], {});
        else
            backup::replaceSqliteRegister(arguments[2], arguments[3]);
    } catch (const Failure& failure) {
        QTextStream(stderr) << failure.message() << Qt::endl;
        return 1;
    }
    out << "done" << Qt::endl;
    return 0;
}
