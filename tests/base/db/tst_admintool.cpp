// The administrator's command as an administrator runs it: it prints the register and
// one line a step, runs them all or none, finds nothing to do when run again, and
// refuses a newer register and a login that does not own a shared one, changing nothing.

#include "testdatabase.h"

#include "db/migrations.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QtTest>

namespace {

// The exit code stays -1 unless the command ended normally, so a crash or a timeout matches
// neither the 0 nor the 2 the tests expect.
struct Run {
    int exitCode = -1;
    QString output;
    QString errors;
};

Run administer(const QStringList& arguments)
{
    QProcess command;
    // VENDIRA_ADMIN has to be defined by the build as a string literal, since QStringLiteral takes
    // nothing else.
    command.start(QStringLiteral(VENDIRA_ADMIN), arguments);
    // False after a minute, and also when the command could not be started. The empty Run then
    // carries no texts, and a command still running is killed as the QProcess is destroyed.
    if (!command.waitForFinished(60000))
        return {};
    // The exit code means something only after a normal exit, hence the check of the status first.
    // The two channels are read apart, so the tests can tell a refusal on the error channel from
    // the printed steps.
    return {command.exitStatus() == QProcess::NormalExit ? command.exitCode() : -1,
            QString::fromUtf8(command.readAllStandardOutput()), QString::fromUtf8(command.readAllStandardError())};
}

// Turns the joined text into one entry a step, to be compared with the command's output line by
// line. An empty text would give a list of one empty entry, not an empty list, so the version
// asked for should have steps after it.
QStringList stepsAfter(const QString& folder, int version)
{
    return db::stepsAfter(folder, version).split(QStringLiteral(", "));
}

// A file that cannot be opened gives an empty array, which differs from a real digest of 32 bytes.
QByteArray digestOf(const QString& file)
{
    QFile content(file);
    return content.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(content.readAll(), QCryptographicHash::Sha256)
                                             : QByteArray();
}

// The expected steps and version numbers are read from these folders, so a new step needs no
// change in the tests.
const QString sqliteSteps = QStringLiteral(":/db/schema/sqlite");
const QString postgresSteps = QStringLiteral(":/db/schema/postgresql");

} // namespace

class AdminToolTest : public QObject {
    Q_OBJECT

private:
    // Shared by the tests and removed with this object, so each test uses a file name of its own
    // in it.
    QTemporaryDir m_folder;

    // Only the database and the login vary, so the refused run and the successful one differ in
    // the login alone.
    QStringList serverArguments(const QString& database, const QString& user) const
    {
        return {QStringLiteral("migrate"),
                QStringLiteral("--postgresql"),
                database,
                QStringLiteral("--host"),
                testdb::postgresHost(),
                QStringLiteral("--port"),
                QString::number(testdb::postgresPort()),
                QStringLiteral("--user"),
                user};
    }

private Q_SLOTS:
    void sqliteRegisterTwice()
    {
        const QString file = m_folder.filePath(QStringLiteral("elozmeny.sqlite"));
        testdb::makeOldSqliteRegister(file, QStringLiteral("elozmeny"));
        const QStringList arguments{QStringLiteral("migrate"), QStringLiteral("--register"), file};
        const int newest = db::newestVersion(sqliteSteps);

        // The whole output is compared: the register's line, one line for each step after version
        // 3, and the closing line. Were the newest version 10, that would be 7 step lines and a
        // closing line with 7 and 10.
        const Run first = administer(arguments);
        QVERIFY2(first.exitCode == 0, qPrintable(first.errors));
        QCOMPARE(first.output.split(u'\n', Qt::SkipEmptyParts),
                 QStringList{QStringLiteral("Nyilvántartás: %1").arg(file)} + stepsAfter(sqliteSteps, 3)
                     + QStringList{QStringLiteral("Kész: %1 lépés lefutott, a nyilvántartás most a %2. változat.")
                                       .arg(newest - 3)
                                       .arg(newest)});
        // Taken after the first run, so that the second has to leave the migrated file the same to
        // the byte.
        const QByteArray migrated = digestOf(file);
        const Run second = administer(arguments);
        QCOMPARE(second.exitCode, 0);
        QCOMPARE(second.output.split(u'\n', Qt::SkipEmptyParts).constLast(),
                 QStringLiteral("A nyilvántartás naprakész (%1. változat), nincs teendő.").arg(newest));
        QCOMPARE(digestOf(file), migrated);
    }

    void newerSqliteRegisterIsLeftAsItIs()
    {
        const QString file = m_folder.filePath(QStringLiteral("newer.sqlite"));
        testdb::makeOldSqliteRegister(file, QStringLiteral("belepes"));
        {
            // The block ends the connection before removeDatabase, which warns of a connection
            // still in use if a copy of it is alive. The version set is one past the last step in
            // the folder, the smallest that counts as newer.
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
            connection.setDatabaseName(file);
            QVERIFY(connection.open());
            QSqlQuery(connection)
                .exec(QStringLiteral("pragma user_version = %1").arg(db::newestVersion(sqliteSteps) + 1));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("newer"));
        // Taken once the version is set, so that only what the command does to the file can change
        // the digest.
        const QByteArray before = digestOf(file);
        const Run run = administer({QStringLiteral("migrate"), QStringLiteral("--register"), file});
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.errors.startsWith(QStringLiteral("A nyilvántartás nem alakult át, semmi sem változott.")),
                 qPrintable(run.errors));
        QVERIFY2(run.errors.contains(QStringLiteral("újabb változatával készült")), qPrintable(run.errors));
        QCOMPARE(digestOf(file), before);
    }

    void missingSqliteFileIsNotMade()
    {
        const QString file = m_folder.filePath(QStringLiteral("nincs.sqlite"));
        const Run run = administer({QStringLiteral("migrate"), QStringLiteral("--register"), file});
        QCOMPARE(run.exitCode, 2);
        // Opening a missing file with SQLite normally creates it, so the exit code alone would not
        // show that nothing was left behind.
        QVERIFY(!QFile::exists(file));
    }

    void sharedRegisterByItsOwnerAndByAnotherLogin()
    {
        VENDIRA_REQUIRE_POSTGRES();
        // The group roles the fixture's rights name are made with the shared database.
        testdb::emptyPostgresDatabase();
        // A role belongs to the whole server and outlives the databases dropped below, so a later
        // run finds it there. The handler accepts that, and also the unique violation raised when
        // two sessions create the role at once.
        testdb::administer(QStringLiteral("vendira"),
                           QStringLiteral("DO $$ BEGIN CREATE ROLE tst_asztal LOGIN; EXCEPTION WHEN duplicate_object "
                                          "OR unique_violation THEN NULL; END $$"));
        const QString database = testdb::makeOldPostgresRegister(QStringLiteral("peldany"));
        const int newest = db::newestVersion(postgresSteps);

        // This run has to come while the register is still old: once it is migrated the same login
        // finds nothing to do and ends with 0, as the loop below shows.
        const Run refused = administer(serverArguments(database, QStringLiteral("tst_asztal")));
        QCOMPARE(refused.exitCode, 2);
        QVERIFY2(refused.errors.contains(QStringLiteral("nincs jogosultsága")), qPrintable(refused.errors));

        const Run first = administer(serverArguments(database, QStringLiteral("ulmara")));
        QVERIFY2(first.exitCode == 0, qPrintable(first.errors));
        // The first line, which names the register, is left out of the comparison. Every step
        // after version 6 has to be listed, which also shows that the refused run had carried out
        // none of them.
        QCOMPARE(first.output.split(u'\n', Qt::SkipEmptyParts).mid(1),
                 stepsAfter(postgresSteps, 6)
                     + QStringList{QStringLiteral("Kész: %1 lépés lefutott, a nyilvántartás most a %2. változat.")
                                       .arg(newest - 6)
                                       .arg(newest)});
        // With no step left to run, the login that does not own the register gets the same answer
        // as its owner.
        for (const QString& user : {QStringLiteral("ulmara"), QStringLiteral("tst_asztal")}) {
            const Run again = administer(serverArguments(database, user));
            QVERIFY2(again.exitCode == 0, qPrintable(again.errors));
            QCOMPARE(again.output.split(u'\n', Qt::SkipEmptyParts).constLast(),
                     QStringLiteral("A nyilvántartás naprakész (%1. változat), nincs teendő.").arg(newest));
        }
        // The old register is a database apart from the shared one, so each is dropped by its own
        // call.
        testdb::dropPostgresDatabase(database);
        testdb::dropSharedPostgresDatabase();
    }
};

QTEST_MAIN(AdminToolTest)
#include "tst_admintool.moc"
