// Another program that holds an SQLite register locked: lockholder FILE takes the
// file in an exclusive transaction, prints "locked", and lets it go when its
// standard input ends. The reliability tests run it beside the program.

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: lockholder FILE" << Qt::endl;
        return 2;
    }
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
        connection.setDatabaseName(QString::fromLocal8Bit(argv[1]));
        QSqlQuery lock(connection);
        if (!connection.open() || !lock.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
            QTextStream(stderr) << "cannot lock: " << lock.lastError().text() << connection.lastError().text()
                                << Qt::endl;
            return 1;
        }
        QTextStream(stdout) << "locked" << Qt::endl;
        for (std::string line; std::getline(std::cin, line);) { }
        lock.exec(QStringLiteral("ROLLBACK"));
    }
    QSqlDatabase::removeDatabase(QLatin1String(QSqlDatabase::defaultConnection));
    return 0;
}
