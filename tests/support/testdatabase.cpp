/*
 * Makes, empties and drops the databases that tests run on, and writes the alias texts that lead
 * the engine to them. Work on the PostgreSQL server goes through withConnection(), which opens one
 * short-lived connection for each action; a server that cannot be reached ends the whole test
 * program, not just one test. The shared database is made on the first call of
 * emptyPostgresDatabase() and truncated on later calls, with sharedDatabaseName telling the two
 * cases apart. dropSharedPostgresDatabase() belongs at the end of the program and clears that name
 * again.
 */
#include "testdatabase.h"

#include "db/aliases.h"
#include "db/postgresdriver.h"
#include "db/schema.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace testdb {

namespace {

// Opens a connection of its own as "ulmara" (or the user) to a database of the test
// server, hands it to the action, and removes it again.
template <typename Action>
void withConnection(const QString& database, Action action, const QString& user = QStringLiteral("ulmara"))
{
    // The name is fixed, so calls must not nest: an action that called administer() would replace
    // the very connection it runs on.
    const QString connectionName = QStringLiteral("vendira-test-admin");
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        connection.setHostName(postgresHost());
        connection.setPort(postgresPort());
        connection.setDatabaseName(database);
        connection.setUserName(user);
        if (!connection.open())
            qFatal("cannot reach the PostgreSQL test server: %s", qPrintable(connection.lastError().text()));
        action(connection);
    }
    // Stands outside the block above because Qt wants no QSqlDatabase handle alive when its
    // connection is removed.
    QSqlDatabase::removeDatabase(connectionName);
}

// Empty means that this process has no shared database yet; emptyPostgresDatabase() then creates
// one instead of truncating.
QString sharedDatabaseName;

// These names appear in the test rows and are also the folder names of the old registers'
// fixtures, so a change here moves where oldRegisterFixture() looks.
const char* engineName(Engine engine)
{
    return engine == Engine::Sqlite ? "sqlite" : "postgresql";
}

} // namespace

void addEngineColumn()
{
    QTest::addColumn<Engine>("engine");
}

QTestData& newEngineRow(Engine engine, const char* caseName)
{
    // Without a case the row is called "sqlite"; with the case "empty" it would be "sqlite:
    // empty".
    if (!caseName)
        return QTest::newRow(engineName(engine)) << engine;
    return QTest::addRow("%s: %s", engineName(engine), caseName) << engine;
}

QList<Engine> engines()
{
    return {Engine::Sqlite, Engine::Postgres};
}

void addEngineRows()
{
    addEngineColumn();
    for (const Engine engine : engines())
        newEngineRow(engine);
}

QString postgresHost()
{
    return qEnvironmentVariable("VENDIRA_TEST_PG_HOST");
}

int postgresPort()
{
    // Gives 0 when the variable is unset or no number.
    return qEnvironmentVariableIntValue("VENDIRA_TEST_PG_PORT");
}

// Each call has a connection of its own, so session settings and open transactions do not carry
// over to the next statement.
void administer(const QString& database, const QString& statement)
{
    withConnection(database, [&statement](QSqlDatabase& connection) {
        QSqlQuery query(connection);
        if (!query.exec(statement))
            qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    });
}

QString emptyPostgresDatabase()
{
    if (sharedDatabaseName.isEmpty()) {
        // The process id keeps test programs that run side by side apart: process 4711 works in
        // vendira_test_4711.
        sharedDatabaseName = QStringLiteral("vendira_test_%1").arg(QCoreApplication::applicationPid());
        // The first register on a server makes its group roles: its owner may.
        withConnection(
            QStringLiteral("vendira"),
            [](QSqlDatabase& connection) {
                // Sent as "postgres", since a role cannot give itself the right to create roles.
                QSqlQuery(connection).exec(QStringLiteral("alter role ulmara createrole"));
            },
            QStringLiteral("postgres"));
        // A process that died before its end left its register behind, and process ids come
        // round again: one of this name is nobody's now.
        dropPostgresDatabase(sharedDatabaseName);
        administer(QStringLiteral("vendira"), QStringLiteral("create database %1").arg(sharedDatabaseName));
        db::Alias alias;
        alias.name = QStringLiteral("_vendira");
        const db::PostgresDriver driver(alias);
        withConnection(sharedDatabaseName,
                       [&driver](QSqlDatabase& connection) { db::applySchema(connection, driver); });
    } else {
        // Every table of rows, whichever step made it; the version and the counter keep their row.
        administer(sharedDatabaseName,
                   QStringLiteral("DO $$ BEGIN EXECUTE (SELECT 'truncate ' || string_agg(quote_ident(tablename), ', ') "
                                  "|| ' restart identity' FROM pg_tables WHERE schemaname = 'public' "
                                  "AND tablename NOT IN ('tverzio', 'tpeldany_szamlalo')); END $$"));
        // This table was left out of the truncate, so "restart identity" does not reach its
        // number; it is set back by hand for the copies to count from the start again.
        administer(sharedDatabaseName, QStringLiteral("update tpeldany_szamlalo set utolso = 0"));
    }
    return sharedDatabaseName;
}

void dropSharedPostgresDatabase()
{
    if (sharedDatabaseName.isEmpty())
        return;
    // "with (force)" ends sessions still open on the database, which would otherwise make the drop
    // fail.
    administer(QStringLiteral("vendira"),
               QStringLiteral("drop database if exists %1 with (force)").arg(sharedDatabaseName));
    // A second call then does nothing, and a later emptyPostgresDatabase() builds the database
    // anew.
    sharedDatabaseName.clear();
}

QString oldRegisterFixture(Engine engine, const QString& generation)
{
    // For SQLite and "elozmeny" this gives sqlite/register-elozmeny.sql under the test data
    // folder.
    return QStringLiteral(VENDIRA_TEST_DATA "/%1/register-%2.sql").arg(QLatin1String(engineName(engine)), generation);
}

void makeOldSqliteRegister(const QString& file, const QString& generation)
{
    const QString connectionName = QStringLiteral("vendira-test-old-register");
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
        connection.setDatabaseName(file);
        if (!connection.open())
            qFatal("cannot open %s: %s", qPrintable(file), qPrintable(connection.lastError().text()));
        // The statements go one by one because Qt's SQLite driver runs a single statement per
        // exec().
        for (const QString& statement : db::schemaStatements(oldRegisterFixture(Engine::Sqlite, generation))) {
            QSqlQuery query(connection);
            if (!query.exec(statement))
                qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        }
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QString makeOldPostgresRegister(const QString& generation)
{
    // Process 4711 gets vendira_test_4711_elozmeny, or vendira_test_4711_uj without a generation,
    // so this register can stand beside the shared one.
    const QString database = QStringLiteral("vendira_test_%1_%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(generation.isEmpty() ? QStringLiteral("uj") : generation);
    // One of the same name may be left from an earlier test or process, and "create database"
    // fails on a name that exists.
    dropPostgresDatabase(database);
    administer(QStringLiteral("vendira"), QStringLiteral("create database %1").arg(database));
    if (generation.isEmpty())
        return database;
    for (const QString& statement : db::schemaStatements(oldRegisterFixture(Engine::Postgres, generation)))
        administer(database, statement);
    return database;
}

void dropPostgresDatabase(const QString& database)
{
    administer(QStringLiteral("vendira"), QStringLiteral("drop database if exists %1 with (force)").arg(database));
}

QString sqliteAliases(const QString& file)
{
    return QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n").arg(file);
}

QString postgresAliases(const QString& database)
{
    // The text ends in a newline so that a caller can append further settings, such as a user.
    return QStringLiteral("[_vendira]\ndriver=postgresql\nhost=%1\nport=%2\ndatabase=%3\n")
        .arg(postgresHost())
        .arg(postgresPort())
        .arg(database);
}

AliasDirectory::AliasDirectory()
{
    // Keeps QStandardPaths away from the real user's folders; it stays on after the object is
    // gone.
    QStandardPaths::setTestModeEnabled(true);
    // Just the path is set here: the file itself appears with the first writeAliases().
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
