/*
 * Supports benchmarks: it times actions, takes the median of repeated runs, and prepares
 * PostgreSQL databases. Times are in milliseconds. The database helpers share one connection name,
 * which each opens in an inner block and removes afterwards, so their calls must not overlap. A
 * failed setup step ends the process through qFatal, as figures from a half-made database would
 * mean nothing.
 */
#include "benchsupport.h"

#include "db/aliases.h"
#include "db/postgresdriver.h"
#include "db/schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace bench {

// The clock counts nanoseconds, so short actions keep their fraction: 2,500,000 ns gives 2.5.
double milliseconds(const std::function<void()>& action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Sorts its own copy, so the caller's order stays. Of an even number of figures it takes the upper
// middle one: 1, 2, 3, 4 gives index 2, which is 3. The list must not be empty.
double median(std::vector<double> figures)
{
    std::sort(figures.begin(), figures.end());
    return figures[figures.size() / 2];
}

// Needs at least one run, since the median of no figures is not defined.
double median(int runs, const std::function<double()>& run)
{
    std::vector<double> figures;
    for (int i = 0; i < runs; ++i)
        figures.push_back(run());
    return median(std::move(figures));
}

// An unset variable or one that is not a number reads as 0, so it gives the fallback, as a
// negative number does.
int runsWanted(int fallback)
{
    const int asked = qEnvironmentVariableIntValue("VENDIRA_BENCH_RUNS");
    return asked > 0 ? asked : fallback;
}

void writeAliases(const QString& file, const QString& content)
{
    QFile aliases(file);
    if (!aliases.open(QIODevice::WriteOnly | QIODevice::Truncate) || aliases.write(content.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(file));
    // Changes the environment of this process and of the children it starts later, not of the
    // shell that started it.
    qputenv("VENDIRA_ALIASES", file.toLocal8Bit());
}

namespace {

const QString administration = QStringLiteral("bench-admin");

QSqlDatabase administrationConnection(const QString& host, int port, const QString& database)
{
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), administration);
    connection.setHostName(host);
    connection.setPort(port);
    connection.setDatabaseName(database);
    connection.setUserName(QStringLiteral("ulmara"));
    if (!connection.open())
        qFatal("%s", qPrintable(connection.lastError().text()));
    return connection;
}

} // namespace

bool postgresDatabaseExists(const QString& host, int port, const QString& database)
{
    bool exists = false;
    {
        // Connects to vendira rather than to the database in question, which may not exist.
        QSqlDatabase connection = administrationConnection(host, port, QStringLiteral("vendira"));
        QSqlQuery query(connection);
        query.prepare(QStringLiteral("select 1 from pg_database where datname = ?"));
        query.addBindValue(database);
        if (!query.exec())
            qFatal("%s", qPrintable(query.lastError().text()));
        exists = query.next();
    }
    // The block above has ended the query and the connection object; Qt warns and breaks queries
    // still open when a connection is removed under them.
    QSqlDatabase::removeDatabase(administration);
    return exists;
}

void administer(const QString& host, int port, const QString& database, const QStringList& statements, Schema schema)
{
    {
        QSqlDatabase connection = administrationConnection(host, port, database);
        // The first statement silences notices for this session. Each one runs by itself with no
        // transaction opened here, as create database requires.
        for (const QString& statement :
             QStringList{QStringLiteral("set client_min_messages to warning")} + statements) {
            QSqlQuery query(connection);
            if (!query.exec(statement))
                qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        }
        if (schema == Schema::Make) {
            db::Alias alias;
            alias.name = QStringLiteral("_vendira");
            db::applySchema(connection, db::PostgresDriver(alias));
        }
    }
    QSqlDatabase::removeDatabase(administration);
}

} // namespace bench
