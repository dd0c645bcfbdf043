/*
 * Checks when a db::Database connects, what a failed connection leaves behind and which message
 * reaches the caller. A test points the program at an alias file, makes a Database under the name
 * "vendira" and runs a db::Query, which finds the Database by that name and makes it connect.
 * Failures are caught by failureOf() and compared as text. The alias file is found through an
 * environment variable, which the test of the embedded default has to unset.
 */
#include "testregister.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/query.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

using dbtest::Engine;
using dbtest::failureOf;

namespace {

// Reads no alias and connects to nothing yet, so a wrong alias shows only at the first statement.
// The caller must keep the result, as queries find it by name only while it lives.
std::unique_ptr<db::Database> makeDatabase()
{
    return std::make_unique<db::Database>(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                                          QStringList{QStringLiteral("USER NAME=ulmara")});
}

// Runs one whole statement and returns its failure's text, or noFailure. clear() comes first, so
// that the same query can be used again after an attempt that failed before close().
QString openAuthors(db::Query& query)
{
    return failureOf([&] {
        query.clear();
        query.add(QStringLiteral("Select * from tszerzo"));
        query.open();
        query.close();
    });
}

const QString noFailure = QStringLiteral("(no failure)");

} // namespace

// The connection: made by the first statement, kept, made again after a failure.
class ConnectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    void connectsOnFirstStatementAndStays();
    void retriesAfterFailedConnect();
    void aliasFaultsFailAtFirstStatement_data();
    void aliasFaultsFailAtFirstStatement();
    void embeddedDefaultMakesDirectoryAndSchema();
    void engineFailureCarriesEngineMessage_data();
    void engineFailureCarriesEngineMessage();
    void queryOutlivesItsDatabase();
    void lockedSqliteFailsWithinSeconds();
};

void ConnectionTest::connectsOnFirstStatementAndStays()
{
    dbtest::TestRegister reg(Engine::Sqlite);
    db::Query query(QStringLiteral("altalanosq"));
    query.add(QStringLiteral("Select * from tszerzo where nev like :mezo"));
    query.bindText(QStringLiteral("mezo"), QStringLiteral("%"));
    // Building the statement and binding its value must not connect.
    QVERIFY(!reg.database().isConnected());

    query.open();
    QVERIFY(reg.database().isConnected());
    query.close();
    // Closing the query ends the statement, not the connection.
    QVERIFY(reg.database().isConnected());
}

void ConnectionTest::retriesAfterFailedConnect()
{
    dbtest::AliasDirectory aliases;
    // The folder "nincs" is never made, and SQLite creates a missing file but not a missing
    // folder.
    aliases.writeAliases(QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n")
                             .arg(aliases.path(QStringLiteral("nincs/register.sqlite"))));
    const auto database = makeDatabase();
    db::Query query(QStringLiteral("altalanosq"));

    // Tried twice, so that a failed attempt is seen to leave nothing that changes the next one.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QCOMPARE(openAuthors(query), QStringLiteral("unable to open database file"));
        QVERIFY(!database->isConnected());
    }
    // Only the alias file changes; the same Database and query then connect, so the file is read
    // again at the next attempt.
    aliases.writeAliases(QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n")
                             .arg(aliases.path(QStringLiteral("register.sqlite"))));
    QCOMPARE(openAuthors(query), noFailure);
    QVERIFY(database->isConnected());
}

void ConnectionTest::aliasFaultsFailAtFirstStatement_data()
{
    QTest::addColumn<QString>("aliases");
    QTest::addColumn<QString>("message");

    // A null text stands for a directory in the alias file's place. "%1" in a message becomes the
    // alias file's path.
    QTest::newRow("unreadable file") << QString() << "Cannot read the alias file '%1': file to open is a directory";
    QTest::newRow("unknown driver") << "[_vendira]\ndriver=paradox\n"
                                    << "Alias '_vendira' names an unknown driver 'paradox' (known: sqlite, postgresql)";
    QTest::newRow("alias missing") << "[masik]\ndriver=sqlite\nfile=/tmp/x.sqlite\n"
                                   << "Alias '_vendira' is not defined in the alias file '%1'";
    // Passes over the comment line and finds the section in capitals, so the missing driver is
    // what gets reported.
    QTest::newRow("no driver") << "; egy megjegyzés\n[_VENDIRA]\nfile=/tmp/x.sqlite\n"
                               << "Alias '_vendira' in the alias file '%1' names no driver";
    QTest::newRow("sqlite without file") << "[_vendira]\ndriver=SQLite\n" << "Alias '_vendira' (sqlite) names no file";
    // The second line has no equals sign; lines are counted from 1.
    QTest::newRow("malformed line") << "[_vendira]\ndriver sqlite\n" << "The alias file '%1' has a malformed line 2";
    QTest::newRow("bad port") << "[_vendira]\ndriver=postgresql\nport=öt\n"
                              << "Alias '_vendira' (postgresql) has an invalid port 'öt'";
}

void ConnectionTest::aliasFaultsFailAtFirstStatement()
{
    QFETCH(QString, aliases);
    QFETCH(QString, message);

    dbtest::AliasDirectory directory;
    // isNull() and not isEmpty(): only the row made with QString() asks for the directory.
    if (aliases.isNull())
        QVERIFY(QDir().mkpath(directory.aliasFile()));
    else
        directory.writeAliases(aliases);
    const auto database = makeDatabase();
    db::Query query(QStringLiteral("altalanosq"));

    // arg() warns when the text has no "%1", so it is called only for messages that name the file.
    const QString expected = message.contains(QLatin1String("%1")) ? message.arg(directory.aliasFile()) : message;
    QCOMPARE(openAuthors(query), expected);
    QVERIFY(!database->isConnected());
}

void ConnectionTest::embeddedDefaultMakesDirectoryAndSchema()
{
    // Test mode moves the standard locations to folders for tests, so the user's own register is
    // neither read nor removed.
    QStandardPaths::setTestModeEnabled(true);
    qunsetenv("VENDIRA_ALIASES");
    const QString configured = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/vendira/aliases.ini");
    // An alias file at the standard place would be used instead of the embedded default.
    QVERIFY2(!QFile::exists(configured), qPrintable(configured));
    QDir dataDirectory(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                       + QStringLiteral("/vendira"));
    QVERIFY(dataDirectory.removeRecursively());

    {
        const auto database = makeDatabase();
        db::Query query(QStringLiteral("altalanosq"));
        query.add(QStringLiteral("INSERT INTO kiado (kiadnev) VALUES (:kiadnev)"));
        query.bindText(QStringLiteral("kiadnev"), QStringLiteral("Helikon"));
        query.execute();
        query.clear();
        // Reading a table that nobody filled shows that the whole schema was made, not just kiado.
        query.add(QStringLiteral("Select * from tkolcsonzes"));
        query.open();
        QVERIFY(query.eof());
    }
    QVERIFY(QFile::exists(dataDirectory.filePath(QStringLiteral("vendira.sqlite"))));

    // A second start finds the tables and keeps the data.
    const auto database = makeDatabase();
    db::Query query(QStringLiteral("altalanosq"));
    query.add(QStringLiteral("Select * from kiado"));
    query.open();
    QCOMPARE(query.fieldText(QStringLiteral("kiadnev")), QStringLiteral("Helikon"));
    query.close();
    QVERIFY(dataDirectory.removeRecursively());
}

void ConnectionTest::engineFailureCarriesEngineMessage_data()
{
    dbtest::addEngineColumn();
    QTest::addColumn<QString>("message");
    dbtest::newEngineRow(Engine::Sqlite) << "no such table: nincstabla";
    dbtest::newEngineRow(Engine::Postgres) << "ERROR:  relation \"nincstabla\" does not exist";
}

void ConnectionTest::engineFailureCarriesEngineMessage()
{
    QFETCH(Engine, engine);
    QFETCH(QString, message);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);

    db::Query query(QStringLiteral("altalanosq"));
    query.add(QStringLiteral("Select * from nincstabla where a=:a"));
    query.bindInteger(QStringLiteral("a"), 1);
    // Only the beginning is compared, because PostgreSQL adds further lines that point into the
    // statement.
    QVERIFY(failureOf([&] { query.open(); }).startsWith(message));
    QVERIFY(!query.isOpen());
    // The failed statement leaves the connection usable.
    QCOMPARE(openAuthors(query), noFailure);
}

void ConnectionTest::queryOutlivesItsDatabase()
{
    dbtest::AliasDirectory aliases;
    aliases.writeAliases(QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n")
                             .arg(aliases.path(QStringLiteral("register.sqlite"))));
    db::Query query(QStringLiteral("altalanosq"));
    auto database = makeDatabase();
    query.add(QStringLiteral("Select * from tszerzo"));
    query.open();

    // Destroying the Database closes the query that was open on it.
    database.reset();
    QVERIFY(!query.isOpen());
    QCOMPARE(failureOf([&] { query.open(); }), QStringLiteral("Unknown database 'vendira'"));

    database = makeDatabase();
    // The statement's text survived, so the query opens on the new Database without another add().
    query.open();
    QVERIFY(query.isOpen());
}

void ConnectionTest::lockedSqliteFailsWithinSeconds()
{
    dbtest::TestRegister reg(Engine::Sqlite);
    db::Query query(QStringLiteral("altalanosq"));
    // Connects before the lock is taken, so that the failure below comes from a statement and not
    // from connecting.
    QCOMPARE(openAuthors(query), noFailure);

    const QString otherName = QStringLiteral("another program");
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), otherName);
        other.setDatabaseName(reg.aliases().path(QStringLiteral("register.sqlite")));
        QVERIFY(other.open());
        QSqlQuery lock(other);
        // An exclusive transaction keeps the other connections from reading the file.
        QVERIFY2(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(lock.lastError().text()));

        QElapsedTimer timer;
        timer.start();
        QCOMPARE(openAuthors(query), QStringLiteral("database is locked"));
        // Waiting for a lock must be bounded, or the window would stand still while another
        // program holds it.
        QVERIFY(timer.elapsed() < 5000);

        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        other.close();
    }
    // Called after the block, when no QSqlDatabase or QSqlQuery uses the connection any more, as
    // Qt requires.
    QSqlDatabase::removeDatabase(otherName);
    QCOMPARE(openAuthors(query), noFailure);
}

QTEST_GUILESS_MAIN(ConnectionTest)
#include "tst_connection.moc"
