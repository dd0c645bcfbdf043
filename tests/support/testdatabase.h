#pragma once

#include "db/upgradeapproval.h"

#include <QString>
#include <QTemporaryDir>
#include <QtTest>

// The databases tests run on: a SQLite file in a folder of the test's own, or a
// database of its own on the PostgreSQL server that the test command starts.
namespace testdb {

enum class Engine { Sqlite, Postgres };

// Adds the column "engine" and one row per engine, or, with cases, one row per
// engine and case named "<engine>: <case>".
void addEngineColumn();
QTestData& newEngineRow(Engine engine, const char* caseName = nullptr);
QList<Engine> engines();
// The column "engine" with one row per engine, for tests that take nothing else.
void addEngineRows();

// Where the test PostgreSQL server is, from VENDIRA_TEST_PG_HOST/PORT; empty when none.
QString postgresHost();
int postgresPort();

// Runs one administrative statement as "ulmara" on a database of the test server.
void administer(const QString& database, const QString& statement);
// The test program's own database on the test server: made with the register's
// tables on first use, emptied (ids from 1 again) at every call.
QString emptyPostgresDatabase();
// Drops it; for the end of the test program.
void dropSharedPostgresDatabase();

// The registers of the program's older versions, as they were made before registers
// kept a version number: tests/data/<engine>/register-<generation>.sql, the generation
// a step's name ("elozmeny"). The SQLite file is made with the fixture's tables; the
// PostgreSQL register is a database of its own, made anew (empty, without a
// generation), whose name is returned, for the test to drop.
QString oldRegisterFixture(Engine engine, const QString& generation);
void makeOldSqliteRegister(const QString& file, const QString& generation);
QString makeOldPostgresRegister(const QString& generation);
void dropPostgresDatabase(const QString& database);

// Agrees to bring every older shared register up to date at a connect, for its
// lifetime, backing nothing up: for the tests of the data engine, which have no window
// to ask.
class ApprovingUpgrades final : public db::UpgradeApprover {
public:
    ApprovingUpgrades()
        : m_scope(*this)
    {
    }
    bool approve(const db::PendingUpgrade&, QSqlDatabase&) override { return true; }

private:
    db::UpgradeApproverScope m_scope;
};

// The alias file's entry that leads "_vendira" to each kind of database.
QString sqliteAliases(const QString& file);
QString postgresAliases(const QString& database);

// A folder of its own with an alias file that the engine is pointed at
// (VENDIRA_ALIASES) for the object's lifetime.
class AliasDirectory {
public:
    AliasDirectory();
    ~AliasDirectory();
    AliasDirectory(const AliasDirectory&) = delete;
    AliasDirectory& operator=(const AliasDirectory&) = delete;

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString aliasFile() const { return path(QStringLiteral("aliases.ini")); }
    void writeAliases(const QString& content) const;

private:
    QTemporaryDir m_dir;
};

} // namespace testdb

Q_DECLARE_METATYPE(testdb::Engine)

// PostgreSQL tests run against the server the test command starts; without one they
// are skipped, except on CI, where a missing server is a failure.
#define VENDIRA_REQUIRE_ENGINE(engine)                                                                                 \
    do {                                                                                                               \
        if ((engine) == testdb::Engine::Postgres)                                                                      \
            VENDIRA_REQUIRE_POSTGRES();                                                                                \
    } while (false)

#define VENDIRA_REQUIRE_POSTGRES()                                                                                     \
    do {                                                                                                               \
        if (testdb::postgresHost().isEmpty()) {                                                                        \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                   \
                QFAIL("VENDIRA_TEST_PG_HOST is not set on CI");                                                        \
            QSKIP("no PostgreSQL test server (VENDIRA_TEST_PG_HOST unset)");                                           \
        }                                                                                                              \
    } while (false)
