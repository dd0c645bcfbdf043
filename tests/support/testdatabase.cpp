#include "testdatabase.h"

#include "db/aliases.h"
#include "db/postgresdriver.h"
#include "db/schema.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace testdb {

namespace {

// Opens a connection of its own as "ulmara" to a database of the test server, hands
// it to the action, and removes it again.
template <typename Action>
void withConnection(const QString& database, Action action)
{
    const QString connectionName = QStringLiteral("vendira-test-admin");
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        connection.setHostName(postgresHost());
        connection.setPort(postgresPort());
        connection.setDatabaseName(database);
        connection.setUserName(QStringLiteral("ulmara"));
        if (!connection.open())
            qFatal("cannot reach the PostgreSQL test server: %s", qPrintable(connection.lastError().text()));
        action(connection);
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace

QString postgresHost()
{
    return qEnvironmentVariable("VENDIRA_TEST_PG_HOST");
}

int postgresPort()
{
    return qEnvironmentVariableIntValue("VENDIRA_TEST_PG_PORT");
}

void administer(const QString& database, const QString& statement)
{
    withConnection(database, [&statement](QSqlDatabase& connection) {
        QSqlQuery query(connection);
        if (!query.exec(statement))
            qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    });
}

void createPostgresDatabase(const QString& name)
{
    administer(QStringLiteral("vendira"), QStringLiteral("create database %1").arg(name));
    db::Alias alias;
    alias.name = QStringLiteral("_vendira");
    const db::PostgresDriver driver(alias);
    withConnection(name, [&driver](QSqlDatabase& connection) { db::applySchema(connection, driver); });
}

void dropPostgresDatabase(const QString& name)
{
    administer(QStringLiteral("vendira"), QStringLiteral("drop database if exists %1 with (force)").arg(name));
}

QString sqliteAliases(const QString& file)
{
    return QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n").arg(file);
}

QString postgresAliases(const QString& database)
{
    return QStringLiteral("[_vendira]\ndriver=postgresql\nhost=%1\nport=%2\ndatabase=%3\n")
        .arg(postgresHost())
        .arg(postgresPort())
        .arg(database);
}

AliasDirectory::AliasDirectory()
{
    QStandardPaths::setTestModeEnabled(true);
    qputenv("VENDIRA_ALIASES", aliasFile().toUtf8());
}

AliasDirectory::~AliasDirectory()
{
    qunsetenv("VENDIRA_ALIASES");
}

void AliasDirectory::writeAliases(const QString& content) const
{
    QFile file(aliasFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(aliasFile()));
}

} // namespace testdb
