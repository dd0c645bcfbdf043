/*
 * Tests the life of a register's connection: opened by the first statement, kept while queries
 * come and go, and tried afresh once an attempt has failed. Most tests write an alias file into a
 * temporary directory, make a database object, then run a plain select through openAuthors and
 * compare the text it returns with the exact message a user would see. A query finds its database
 * by name when it opens, so the two can be made, destroyed and replaced independently. Environment
 * variables and the shared PostgreSQL database outlast a single test, so the cleanup slots put
 * them back.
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

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using dbtest::Engine;
using dbtest::failureOf;

namespace {

// Handed out by pointer so that a test can destroy the database at a chosen moment and put another
// of the same name in its place.
std::unique_ptr<db::Database> makeDatabase()
{
    return std::make_unique<db::Database>(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                                          QStringList{QStringLiteral("USER NAME=ulmara")});
}

// Returns the failure text of one full open and close, or the noFailure text. It clears the query
// first, so the same query object can be passed in again after a failed attempt without the select
// being added twice.
QString openAuthors(db::Query& query)
{
    return failureOf([&] {
        query.clear();
        query.add(QStringLiteral("Select * from tszerzo"));
        query.open();
        query.close();
    });
}

// Has to match, character for character, what failureOf returns when its function runs through,
// since the tests compare the two as plain strings.
const QString noFailure = QStringLiteral("(no failure)");

// A loopback port that is taken, so that nothing else gets it, and refuses every
// connection: where a stopped server was.
class ClosedPort {
public:
    // Binds a socket to a port of the kernel's choice but does not listen on it. The bound port
    // cannot be handed to another program, and with no listener the kernel answers a connection
    // attempt with a refusal at once, not a timeout.
    ClosedPort()
        : m_socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        // The braces zero the whole structure. The port stays 0, which asks bind for any free
        // port.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        // The order matters: the port is known only after bind, so getsockname reads it back into
        // the same structure. A failure at any step ends the program, as no row could be trusted
        // to meet a closed port.
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length) != 0
            || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            qFatal("cannot take a loopback port");
        // The structure holds the port in network byte order; the alias file needs the ordinary
        // number.
        m_port = ntohs(address.sin_port);
    }
    // Gives the port back to the system, so the object has to live until the last connection
    // attempt is over.
    ~ClosedPort() { ::close(m_socket); }
    // A copy would close the same descriptor a second time, by then perhaps someone else's.
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;

    int port() const { return m_port; }

private:
    const int m_socket;
    int m_port = 0;
};

} // namespace

// The connection: made by the first statement, kept, made again after a failure.
class ConnectionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }
    // Runs after each data row too. The variables belong to the whole process, so a password left
    // from one row would be picked up by libpq in the next and change which message it gives.
    void cleanup()
    {
        qunsetenv("PGPASSFILE");
        qunsetenv("PGPASSWORD");
    }

    void connectsOnFirstStatementAndStays();
    void retriesAfterFailedConnect();
    void aliasFaultsFailAtFirstStatement_data();
    void aliasFaultsFailAtFirstStatement();
    void embeddedDefaultMakesDirectoryAndSchema();
    void postgresConnectFailureSaysWhatToDo_data();
    void postgresConnectFailureSaysWhatToDo();
    void engineFailureCarriesEngineMessage_data();
    void engineFailureCarriesEngineMessage();
    void queryOutlivesItsDatabase();
    void postgresSessionCompilesNoStatements();
    void lockedSqliteFailsWithinSeconds();
};

// Building the statement and binding its parameter must not touch the database; opening does.
// Closing the query afterwards ends the result, not the connection.
void ConnectionTest::connectsOnFirstStatementAndStays()
{
    dbtest::TestRegister reg(Engine::Sqlite);
    db::Query query(QStringLiteral("altalanosq"));
    query.add(QStringLiteral("Select * from tszerzo where nev like :mezo"));
    query.bindText(QStringLiteral("mezo"), QStringLiteral("%"));
    QVERIFY(!reg.database().isConnected());

    query.open();
    QVERIFY(reg.database().isConnected());
    query.close();
    QVERIFY(reg.database().isConnected());
}

// SQLite creates a missing file but not a missing directory, so a path below the absent "nincs"
// fails to open until the alias is corrected.
void ConnectionTest::retriesAfterFailedConnect()
{
    dbtest::AliasDirectory aliases;
    aliases.writeAliases(QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n")
                             .arg(aliases.path(QStringLiteral("nincs/register.sqlite"))));
    const auto database = makeDatabase();
    db::Query query(QStringLiteral("altalanosq"));

    const QString cannotOpen =
        QStringLiteral("A nyilvántartás fájlja nem nyitható meg (%1): ellenőrizze, hogy a mappája "
                       "megvan-e, és hogy a felhasználó írhatja-e.\n\n"
                       "unable to open database file")
            .arg(aliases.path(QStringLiteral("nincs/register.sqlite")));
    // The second round shows that the failure leaves no half-made connection behind: the same
    // attempt is made and the same message comes back.
    for (int attempt = 0; attempt < 2; ++attempt) {
        QCOMPARE(openAuthors(query), cannotOpen);
        QVERIFY(!database->isConnected());
    }
    // The database object stays the same and only the alias file changes, so the next success
    // proves that the file is read again on a new attempt.
    aliases.writeAliases(
        QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n").arg(aliases.path(QStringLiteral("register.sqlite"))));
    QCOMPARE(openAuthors(query), noFailure);
    QVERIFY(database->isConnected());
}

// In the messages %1 stands for the alias file's path, which differs for each row's temporary
// directory. Messages without it are compared as they are.
void ConnectionTest::aliasFaultsFailAtFirstStatement_data()
{
    QTest::addColumn<QString>("aliases");
    QTest::addColumn<QString>("message");

    // A null string, unlike an empty one, tells the test to put a directory where the alias file
    // should be.
    QTest::newRow("unreadable file") << QString() << "Cannot read the alias file '%1': file to open is a directory";
    QTest::newRow("unknown driver") << "[_vendira]\ndriver=paradox\n"
                                    << "Alias '_vendira' names an unknown driver 'paradox' (known: sqlite, postgresql)";
    QTest::newRow("alias missing") << "[masik]\ndriver=sqlite\nfile=/tmp/x.sqlite\n"
                                   << "Alias '_vendira' is not defined in the alias file '%1'";
    // The comment line and the capitals in the section name must do no harm: were the alias not
    // recognised, the message would be the "not defined" one of the row above.
    QTest::newRow("no driver") << "; egy megjegyzés\n[_VENDIRA]\nfile=/tmp/x.sqlite\n"
                               << "Alias '_vendira' in the alias file '%1' names no driver";
    // The driver is accepted in mixed case and reported in lower case; the complaint is about the
    // file alone.
    QTest::newRow("sqlite without file") << "[_vendira]\ndriver=SQLite\n"
                                         << "Alias '_vendira' (sqlite) names no file";
    // Lines count from 1 with the section header included, so the line lacking its equals sign is
    // number 2.
    QTest::newRow("malformed line") << "[_vendira]\ndriver sqlite\n"
                                    << "The alias file '%1' has a malformed line 2";
    QTest::newRow("bad port") << "[_vendira]\ndriver=postgresql\nport=öt\n"
                              << "Alias '_vendira' (postgresql) has an invalid port 'öt'";
}

void ConnectionTest::aliasFaultsFailAtFirstStatement()
{
    QFETCH(QString, aliases);
    QFETCH(QString, message);

    dbtest::AliasDirectory directory;
    // Tests for null, not for empty: the default QString of the first row is null, while any
    // written text is not.
    if (aliases.isNull())
        QVERIFY(QDir().mkpath(directory.aliasFile()));
    else
        directory.writeAliases(aliases);
    const auto database = makeDatabase();
    db::Query query(QStringLiteral("altalanosq"));

    // QString::arg warns when the text has no placeholder, so the path is filled in only where the
    // message asks for it.
    const QString expected = message.contains(QLatin1String("%1")) ? message.arg(directory.aliasFile()) : message;
    QCOMPARE(openAuthors(query), expected);
    QVERIFY(!database->isConnected());
}

// With no alias file to be found, the register is made as vendira.sqlite in the user's data
// directory, tables included.
void ConnectionTest::embeddedDefaultMakesDirectoryAndSchema()
{
    // Redirects the standard locations to test directories, without which the removals below would
    // delete the user's own register. It must come before the first path is asked for.
    QStandardPaths::setTestModeEnabled(true);
    qunsetenv("VENDIRA_ALIASES");
    const QString configured = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/vendira/aliases.ini");
    // An alias file here could send the database elsewhere, and the test would no longer cover the
    // default.
    QVERIFY2(!QFile::exists(configured), qPrintable(configured));
    QDir dataDirectory(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                       + QStringLiteral("/vendira"));
    // Starts from no directory at all; removal also succeeds when there was none.
    QVERIFY(dataDirectory.removeRecursively());

    {
        // This scope ends the first database before the second start below, which uses the same
        // name.
        const auto database = makeDatabase();
        db::Query query(QStringLiteral("altalanosq"));
        query.add(QStringLiteral("INSERT INTO kiado (kiadnev) VALUES (:kiadnev)"));
        query.bindText(QStringLiteral("kiadnev"), QStringLiteral("Helikon"));
        query.execute();
        query.clear();
        // Opening a table that nothing has written to shows that the schema was made whole; no
        // rows means eof at once.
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

// Names in braces are filled in by the test, because the closed port and the temporary paths exist
// only while a row runs. The sentence must match in full, the engine's text need only occur in
// what follows it.
void ConnectionTest::postgresConnectFailureSaysWhatToDo_data()
{
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QString>("passwordFile");
    QTest::addColumn<QString>("passwordVariable");
    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QString>("engineSays");

    const QString server = QStringLiteral("host={host}\nport={port}\ndatabase=vendira\n");
    const QString refused = QStringLiteral("password authentication failed for user \"{role}\"");
    QTest::newRow("wrong password in the alias")
        << server + "user={role}\npassword=rossz-jelszo-1\n"
        << QString() << QString() << "Hibás jelszó: javítsa az aliasfájlban ({aliases})." << refused;
    // The fields of a password file line are host, port, database, user and password, and a star
    // matches anything. libpq then names the file in its message, which is how this case differs
    // from the alias one.
    QTest::newRow("wrong password in the password file") << server + "user={role}\n"
                                                         << "*:*:*:{role}:rossz-jelszo-1\n"
                                                         << QString() << "Hibás jelszó: javítsa a {pgpass} fájlban."
                                                         << refused + "\npassword retrieved from file \"{pgpass}\"";
    QTest::newRow("wrong password in the environment")
        << server + "user={role}\n"
        << QString() << "rossz-jelszo-1"
        << "Hibás jelszó: javítsa a PGPASSWORD környezeti változóban." << refused;
    // The variable PGPASSFILE names a file that this row does not write, so libpq finds no
    // password anywhere.
    QTest::newRow("no password") << server + "user={role}\n"
                                 << QString() << QString() << "Nincs megadva jelszó: írja be a ~/.pgpass fájlba."
                                 << "fe_sendauth: no password supplied";
    QTest::newRow("server stopped") << "host={host}\nport={closed}\ndatabase=vendira\n"
                                    << QString() << QString()
                                    << "Az adatbázis-kiszolgáló nem érhető el: ellenőrizze, hogy fut-e, és hogy az "
                                       "aliasfájlban jó gép és port áll-e."
                                    << "port {closed} failed: Connection refused";
    // The top-level name "invalid" is reserved and does not resolve, whatever network the test
    // runs in.
    QTest::newRow("unknown host")
        << "host=nincs-ilyen-gep.invalid\nport={port}\ndatabase=vendira\n"
        << QString() << QString()
        << "Az adatbázis-kiszolgáló gépét nem ismeri a hálózat: javítsa a gép nevét az aliasfájlban."
        << "could not translate host name \"nincs-ilyen-gep.invalid\" to address";
    QTest::newRow("database missing")
        << "host={host}\nport={port}\ndatabase=nincs_ilyen_adatbazis\n"
        << QString() << QString()
        << "Az adatbázis nincs meg a kiszolgálón: javítsa a nevét az aliasfájlban, vagy a rendszergazda hozza létre."
        << "FATAL:  database \"nincs_ilyen_adatbazis\" does not exist";
    QTest::newRow("user missing")
        << server + "user=senki\n"
        << QString() << QString()
        << "A felhasználó nincs meg a kiszolgálón: javítsa a nevét, vagy a rendszergazda hozza létre."
        << "FATAL:  role \"senki\" does not exist";
}

// The sentence first, libpq's own message below it, the password nowhere; and the
// next statement tries again and fails the same way.
void ConnectionTest::postgresConnectFailureSaysWhatToDo()
{
    QFETCH(QString, settings);
    QFETCH(QString, passwordFile);
    QFETCH(QString, passwordVariable);
    QFETCH(QString, sentence);
    QFETCH(QString, engineSays);
    VENDIRA_REQUIRE_POSTGRES();
    const QString role = qEnvironmentVariable("VENDIRA_TEST_PG_PASSWORD_ROLE");
    // Only rows that mention the role need it. On CI its absence is a failure, so that the
    // password rows cannot drop out unnoticed.
    if (role.isEmpty() && settings.contains(QLatin1String("{role}"))) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            QFAIL("VENDIRA_TEST_PG_PASSWORD_ROLE is not set on CI");
        QSKIP("the test server has no role that needs a password (scripts/pg-test-server.sh makes one)");
    }

    dbtest::AliasDirectory aliases;
    // Declared here so that it holds its port through both attempts below.
    const ClosedPort closed;
    const QString pgpass = aliases.path(QStringLiteral("pgpass"));
    // Takes the text by value, so the replacements work on a copy. If the closed port were 40123,
    // "port {closed} failed: Connection refused" would become "port 40123 failed: Connection
    // refused".
    const auto fill = [&](QString text) {
        return text.replace(QLatin1String("{host}"), testdb::postgresHost())
            .replace(QLatin1String("{port}"), QString::number(testdb::postgresPort()))
            .replace(QLatin1String("{closed}"), QString::number(closed.port()))
            .replace(QLatin1String("{role}"), role)
            .replace(QLatin1String("{pgpass}"), pgpass)
            .replace(QLatin1String("{aliases}"), aliases.aliasFile());
    };
    aliases.writeAliases(QStringLiteral("[_vendira]\ndriver=postgresql\n") + fill(settings));
    if (!passwordFile.isEmpty()) {
        QFile file(pgpass);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fill(passwordFile).toUtf8());
        // libpq ignores a password file that group or others can read, and the row would then fail
        // for want of a password instead of a wrong one.
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    }
    // Set even when no file was written, which keeps libpq away from the ~/.pgpass of whoever runs
    // the test.
    qputenv("PGPASSFILE", pgpass.toUtf8());
    if (!passwordVariable.isEmpty())
        qputenv("PGPASSWORD", passwordVariable.toUtf8());
    const auto database = makeDatabase();
    db::Query query(QStringLiteral("altalanosq"));

    for (int attempt = 0; attempt < 2; ++attempt) {
        const QString message = openAuthors(query);
        // The first blank line divides our sentence from the engine's text, and the two skipped
        // characters are its line breaks. With no blank line the index is -1, left returns the
        // whole message and the comparison fails.
        const qsizetype below = message.indexOf(QLatin1String("\n\n"));
        QCOMPARE(message.left(below), fill(sentence));
        const QString engineText = message.mid(below + 2);
        // Only the failed name lookup begins with "could not"; the other rows get as far as a
        // server address. Checking the start shows that nothing was put before libpq's own words.
        QVERIFY2(engineText.startsWith(QLatin1String("connection to server"))
                     || engineText.startsWith(QLatin1String("could not")),
                 qPrintable(engineText));
        QVERIFY2(engineText.contains(fill(engineSays)), qPrintable(engineText));
        // The shared beginning of the wrong passwords used in the rows, so one check covers them
        // wherever they were supplied.
        QVERIFY2(!message.contains(QLatin1String("rossz-jelszo")), qPrintable(message));
        QVERIFY(!database->isConnected());
    }
}

void ConnectionTest::engineFailureCarriesEngineMessage_data()
{
    // The helpers supply the engine column and its value, so each row below adds just the message.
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
    // Compares the beginning only, since PostgreSQL goes on to quote the statement and point at
    // the place.
    QVERIFY(failureOf([&] { query.open(); }).startsWith(message));
    QVERIFY(!query.isOpen());
    // A failed statement must leave both the query and the connection fit for the next one.
    QCOMPARE(openAuthors(query), noFailure);
}

// The server would compile a statement of many estimated rows to machine code first,
// which costs a list more than its rows take to read.
void ConnectionTest::postgresSessionCompilesNoStatements()
{
    VENDIRA_REQUIRE_POSTGRES();
    dbtest::TestRegister reg(Engine::Postgres);
    db::Query query(QStringLiteral("altalanosq"));
    // Reads the settings back from the server through the query's own session. The lock timeout
    // bounds how long a statement waits for another session's lock.
    query.add(QStringLiteral("Select current_setting('jit') as jit, current_setting('lock_timeout') as varakozas"));
    query.open();
    QCOMPARE(query.fieldText(QStringLiteral("jit")), QStringLiteral("off"));
    QCOMPARE(query.fieldText(QStringLiteral("varakozas")), QStringLiteral("5s"));
    query.close();
}

// The query is made before any database exists, which works because the name is looked up on
// opening.
void ConnectionTest::queryOutlivesItsDatabase()
{
    dbtest::AliasDirectory aliases;
    aliases.writeAliases(
        QStringLiteral("[_vendira]\ndriver=sqlite\nfile=%1\n").arg(aliases.path(QStringLiteral("register.sqlite"))));
    db::Query query(QStringLiteral("altalanosq"));
    auto database = makeDatabase();
    query.add(QStringLiteral("Select * from tszerzo"));
    query.open();

    // Destroying the database closes the open query, which must not be left reading from a
    // connection that is gone.
    database.reset();
    QVERIFY(!query.isOpen());
    QCOMPARE(failureOf([&] { query.open(); }), QStringLiteral("Unknown database 'vendira'"));

    database = makeDatabase();
    // The select is not added again: the query kept its text through the loss of its database and
    // the failed opening.
    query.open();
    QVERIFY(query.isOpen());
}

void ConnectionTest::lockedSqliteFailsWithinSeconds()
{
    dbtest::TestRegister reg(Engine::Sqlite);
    db::Query query(QStringLiteral("altalanosq"));
    // Connects before the lock is taken, so that the failure below comes from a statement on a
    // live connection and not from connecting.
    QCOMPARE(openAuthors(query), noFailure);

    const QString otherName = QStringLiteral("another program");
    {
        // The scope ends both the connection object and its query before removeDatabase, which
        // otherwise warns that the connection is still in use. The separate name keeps it apart
        // from the register's own.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), otherName);
        other.setDatabaseName(reg.aliases().path(QStringLiteral("register.sqlite")));
        QVERIFY(other.open());
        QSqlQuery lock(other);
        // An exclusive transaction shuts out readers as well, so a plain select is enough to meet
        // the lock.
        QVERIFY2(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(lock.lastError().text()));

        QElapsedTimer timer;
        timer.start();
        QCOMPARE(openAuthors(query),
                 QStringLiteral("A nyilvántartást egy másik program tartja zárolva; próbálja újra "
                                "később.\ndatabase is locked"));
        // Qt's SQLite driver waits five seconds by default; staying below that shows a shorter
        // wait is in force.
        QVERIFY(timer.elapsed() < 5000);

        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
        other.close();
    }
    QSqlDatabase::removeDatabase(otherName);
    // Once the lock is gone the same query works again without any reconnecting by the test.
    QCOMPARE(openAuthors(query), noFailure);
}

// No window system is needed, so the test runs on a bare server. The moc file is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(ConnectionTest)
#include "tst_connection.moc"
