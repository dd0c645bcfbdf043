#pragma once

// Statements run on a register from outside the program, as an administrator or an
// older version of the program would leave it: a file through psql on the test
// server, statements on an SQLite file. Each gives the failure's text, empty when all
// ran, for the test to check.

#include "testdatabase.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace outside {

// Runs a file of statements with psql, as the administrator's guide tells the administrator to.
inline QString runPostgresFile(const QString& database, const QString& file)
{
    QProcess psql;
    psql.start(QStringLiteral("psql"),
               {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                QStringLiteral("-h"), testdb::postgresHost(), QStringLiteral("-p"),
                QString::number(testdb::postgresPort()), QStringLiteral("-U"), QStringLiteral("ulmara"),
                QStringLiteral("-d"), database, QStringLiteral("-f"), file});
    if (!psql.waitForFinished())
        return QStringLiteral("psql did not finish");
    if (psql.exitStatus() != QProcess::NormalExit || psql.exitCode() != 0)
        return QString::fromUtf8(psql.readAllStandardError());
    return {};
}

inline QString runOnSqliteFile(const QString& file, const QStringList& statements)
{
    const QString connectionName = QStringLiteral("kivulrol");
    QString failure;
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        connection.setDatabaseName(file);
        if (!connection.open())
            failure = connection.lastError().text();
        for (const QString& statement : statements) {
            if (!failure.isEmpty())
                break;
            QSqlQuery query(connection);
            if (!query.exec(statement))
                failure = statement + QStringLiteral(": ") + query.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
    return failure;
}

} // namespace outside
