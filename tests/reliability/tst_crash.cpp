// The program killed in the middle of a burst of saves, again and again on the same
// register, and two copies of it saving on one register at the same time: the file
// stays sound and holds every save that the program had finished.

#include "registerfile.h"

#include "testdatabase.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

namespace {

// The saves a run of the driver finished, as it printed them.
struct Saves {
    QStringList members;
    QStringList books;
    QStringList errors;

    void read(QProcess& driver)
    {
        while (driver.canReadLine()) {
            const QString line = QString::fromUtf8(driver.readLine()).chopped(1);
            if (line.startsWith(QLatin1String("saved member ")))
                members.append(line.mid(13));
            else if (line.startsWith(QLatin1String("saved book ")))
                books.append(line.mid(11));
            else
                errors.append(line);
        }
    }

    int count() const { return int(members.size() + books.size()); }
};

void startDriver(QProcess& driver, const QString& name, int count)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    driver.setProcessEnvironment(environment);
    driver.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    driver.start(QStringLiteral(VENDIRA_SAVEBURST), {name, QString::number(count)});
}

// The values that are not in the table.
QStringList missing(const QStringList& saved, const QStringList& stored)
{
    QStringList absent;
    for (const QString& value : saved) {
        if (!stored.contains(value))
            absent.append(value);
    }
    return absent;
}

} // namespace

class CrashTest : public QObject {
    Q_OBJECT

private:
    testdb::AliasDirectory m_aliases;

    QString registerFile() const { return m_aliases.path(QStringLiteral("vendira.sqlite")); }

    void checkRegisterHolds(const Saves& saves)
    {
        QCOMPARE(registerfile::integrity(registerFile()), QStringLiteral("ok"));
        QCOMPARE(missing(saves.members,
                         registerfile::column(registerFile(), QStringLiteral("tagok"), QStringLiteral("nev"))),
                 QStringList());
        QCOMPARE(missing(saves.books,
                         registerfile::column(registerFile(), QStringLiteral("tkonyvek"), QStringLiteral("cim"))),
                 QStringList());
    }

private Q_SLOTS:
    void init()
    {
        QFile::remove(registerFile());
        m_aliases.writeAliases(testdb::sqliteAliases(registerFile()));
    }

    void killedMidBurstLosesNoFinishedSave()
    {
        const int rounds = qEnvironmentVariableIntValue("VENDIRA_CRASH_ROUNDS") > 0
            ? qEnvironmentVariableIntValue("VENDIRA_CRASH_ROUNDS")
            : 5;
        QRandomGenerator random(13);
        Saves saves;
        int journalsLeft = 0;
        for (int round = 1; round <= rounds; ++round) {
            QProcess driver;
            startDriver(driver, QStringLiteral("Kör %1").arg(round), 0);
            QVERIFY(driver.waitForStarted());
            // Killed after a few saves, a little way into the next one.
            const int before = saves.count();
            const int wanted = before + 3 + int(random.bounded(20));
            while (saves.count() < wanted && driver.state() == QProcess::Running) {
                driver.waitForReadyRead(10000);
                saves.read(driver);
            }
            QTest::qWait(int(random.bounded(30)));
            driver.kill();
            QVERIFY(driver.waitForFinished());
            saves.read(driver);
            QVERIFY2(saves.count() >= wanted, qPrintable(saves.errors.join(u'\n')));
            // A journal left behind shows a kill in the middle of a write.
            journalsLeft += QFile::exists(registerFile() + QStringLiteral("-journal")) ? 1 : 0;
            checkRegisterHolds(saves);
        }
        qInfo("%d kills (%d in the middle of a write), %d saves finished before them, none lost", rounds, journalsLeft,
              saves.count());
    }

    // Working alongside: each copy waits for the other's short writes, and nothing
    // either copy saved is lost. Both start on a new file and make its tables at once.
    void twoCopiesSaveSideBySide()
    {
        constexpr int each = 60;
        QProcess first;
        QProcess second;
        startDriver(first, QStringLiteral("Első"), each);
        startDriver(second, QStringLiteral("Második"), each);
        QVERIFY(first.waitForFinished(120000));
        QVERIFY(second.waitForFinished(120000));
        Saves firstSaves;
        Saves secondSaves;
        firstSaves.read(first);
        secondSaves.read(second);

        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(firstSaves.count(), each);
        QCOMPARE(secondSaves.count(), each);
        checkRegisterHolds(firstSaves);
        checkRegisterHolds(secondSaves);
        const QStringList errors = firstSaves.errors + secondSaves.errors;
        qInfo("two copies saved %d records side by side; error boxes on the way: %d %s", 2 * each, int(errors.size()),
              qPrintable(errors.join(QStringLiteral("; "))));
    }
};

QTEST_GUILESS_MAIN(CrashTest)
#include "tst_crash.moc"
