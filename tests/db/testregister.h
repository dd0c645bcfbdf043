#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantMap>
#include <QtTest>

#include <memory>

namespace db {
class Database;
class Query;
}

namespace dbtest {

enum class Engine { Sqlite, Postgres };

// Adds the column "engine" and one row per engine, or, with cases, one row per
// engine and case named "<engine>: <case>".
void addEngineColumn();
QTestData& newEngineRow(Engine engine, const char* caseName = nullptr);
QList<Engine> engines();

// The PostgreSQL database that every register of this test program uses; made with
// the tables on first use, dropped by dropSharedPostgresDatabase() at the end.
void dropSharedPostgresDatabase();

// Where the test PostgreSQL server is, from VENDIRA_TEST_PG_HOST/PORT; empty when none.
QString postgresHost();
int postgresPort();

// A directory of its own with an alias file that the engine is pointed at
// (VENDIRA_ALIASES) for the fixture's lifetime.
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

// A fresh database with the register's tables on the chosen engine, reached through
// the alias "_vendira" by a Database named "vendira", as the program does.
class TestRegister {
public:
    explicit TestRegister(Engine engine);
    ~TestRegister();

    db::Database& database() { return *m_database; }
    AliasDirectory& aliases() { return m_aliases; }

    // Runs the statement lines with the bindings (an int binds as integer, anything
    // else as text) on a query object of its own.
    void execute(const QStringList& lines, const QVariantMap& bindings = {});
    // The rows of a select, each the listed columns read as text, joined by "|".
    QStringList rows(const QStringList& lines, const QStringList& columns, const QVariantMap& bindings = {});
    // Three authors, two publishers, three books, two members, one loan; ids from 1.
    void seed();

private:
    AliasDirectory m_aliases;
    std::unique_ptr<db::Database> m_database;
};

void bind(db::Query& query, const QVariantMap& bindings);

} // namespace dbtest

Q_DECLARE_METATYPE(dbtest::Engine)

// PostgreSQL tests run against the server the test command starts; without one they
// are skipped, except on CI, where a missing server is a failure.
#define VENDIRA_REQUIRE_ENGINE(engine)                                                              \
    do {                                                                                           \
        if ((engine) == dbtest::Engine::Postgres)                                                  \
            VENDIRA_REQUIRE_POSTGRES();                                                            \
    } while (false)

#define VENDIRA_REQUIRE_POSTGRES()                                                                  \
    do {                                                                                           \
        if (dbtest::postgresHost().isEmpty()) {                                                    \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                               \
                QFAIL("VENDIRA_TEST_PG_HOST is not set on CI");                                    \
            QSKIP("no PostgreSQL test server (VENDIRA_TEST_PG_HOST unset)");                      \
        }                                                                                          \
    } while (false)
