// PostgreSQL stopped while the program runs, also in the middle of a fill, and
// started again: a clear error box each time, the editor keeps what was typed, and
// the next action after the restart works. The test runs a server of its own, since
// the shared test server must never stop.

#include "programfixture.h"
#include "scriptedanswerer.h"
#include "textentry.h"
#include "useractions.h"

#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <optional>

#include <unistd.h>

using testdb::Engine;

namespace {

// Milliseconds, and an exclusive limit: expectErrorBox() fails a step that takes exactly 5000.
constexpr qint64 promptly = 5000;

QString serverScript()
{
    return QStringLiteral(VENDIRA_SOURCE_DIR "/scripts/pg-test-server.sh");
}

} // namespace

// The class keeps one server for all its tests, while each test starts a program of its own with
// startOn() and cleanup() takes it down. cleanup() leaves the server as it is, so a test that
// pauses it also has to resume it.
class PostgresOutageTest : public QObject {
    Q_OBJECT

private:
    // Stays empty when initTestCase() skips, which tells cleanupTestCase() that there is no server
    // to stop.
    QString m_serverDir;
    // Declared before the program, so that it is destroyed after it.
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    TForm1& form() { return m_program->form1(); }

    // Runs the script to its end, for at most 60 seconds, and counts it as done only with exit
    // code 0; otherwise the script's output goes into a warning.
    bool server(const QString& action)
    {
        QProcess script;
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(QStringLiteral("bash"), {serverScript(), action, m_serverDir});
        const bool done = script.waitForFinished(60000) && script.exitCode() == 0;
        if (!done)
            qWarning("%s: %s", qPrintable(action), script.readAll().constData());
        return done;
    }

    void startOn()
    {
        // The answerer comes first, so that it is in place for whatever start() may show.
        m_boxes.emplace();
        m_program.emplace(Engine::Postgres);
        m_program->start();
    }

    // The one error box a step showed, which must come in good time and say something.
    void expectErrorBox(const std::function<void()>& step)
    {
        QElapsedTimer timer;
        timer.start();
        step();
        const qint64 answered = timer.elapsed();
        const QStringList log = m_boxes->takeLog();
        QCOMPARE(log.size(), 1);
        // The prefix has 7 characters, so a size above 8 asks for a message of at least two.
        QVERIFY2(log.first().startsWith(QLatin1String("error: ")) && log.first().size() > 8, qPrintable(log.first()));
        QVERIFY2(answered < promptly, qPrintable(QString::number(answered)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (getuid() != 0)
            QSKIP("a PostgreSQL server of the test's own is started as the postgres user, which needs root");
        // The process id keeps the directories of two runs at the same time apart.
        m_serverDir =
            QDir::temp().filePath(QStringLiteral("vendira-pgoutage-%1").arg(QCoreApplication::applicationPid()));
        QVERIFY(QDir().mkpath(m_serverDir));
        QVERIFY(server(QStringLiteral("start")));
        QFile env(m_serverDir + QStringLiteral("/env"));
        QVERIFY(env.open(QIODevice::ReadOnly | QIODevice::Text));
        const QString settings = QString::fromUtf8(env.readAll());
        const QRegularExpressionMatch port =
            QRegularExpression(QStringLiteral("VENDIRA_TEST_PG_PORT=(\\d+)")).match(settings);
        QVERIFY(port.hasMatch());
        // Set before the first startOn(), so that each fixture is created with these values in
        // place. A line VENDIRA_TEST_PG_PORT=54321 in the env file gives the port 54321.
        qputenv("VENDIRA_TEST_PG_HOST", "127.0.0.1");
        qputenv("VENDIRA_TEST_PG_PORT", port.captured(1).toLatin1());
    }

    void cleanupTestCase()
    {
        if (m_serverDir.isEmpty())
            return;
        // Dropping the database needs a running server, so it comes before the stop.
        testdb::dropSharedPostgresDatabase();
        server(QStringLiteral("stop"));
    }

    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    void saveAcrossOutage()
    {
        startOn();
        // With one member there beforehand, the count of 2 at the end shows that the two failed
        // attempts left no row of their own.
        m_program->run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) "
                                      "values ('Első Tag', 'Anya', 'Pécs', '1', '2')"));
        user::clickTab(*form().Lapkezelo, user::MemberPage);
        user::click(*form().members->btnfelv);
        const QString name = enterText(*form().members->editnev, QStringLiteral("Új Tag"));
        const QString address = enterText(*form().members->editcim, QStringLiteral("Eger, Dobó tér 1."));
        QVERIFY(server(QStringLiteral("pause")));

        // The connection the server dropped, then a server that is not there.
        for (int attempt = 0; attempt < 2; ++attempt) {
            expectErrorBox([this] { user::click(*form().members->btnment); });
            QCOMPARE(form().members->editnev->text(), name);
            QCOMPARE(form().members->editcim->text(), address);
            QVERIFY(form().members->btnment->isEnabled());
        }

        QVERIFY(server(QStringLiteral("resume")));
        // Nothing is typed again: the click saves what the edits kept through both failures.
        user::click(*form().members->btnment);
        QCOMPARE(m_boxes->takeLog(), QStringList());
        QCOMPARE(form().members->listtag->count(), 2);
        QCOMPARE(m_program->rows(QStringLiteral("select * from tagok"), {QStringLiteral("nev"), QStringLiteral("cim")}),
                 (QStringList{QStringLiteral("Első Tag|Pécs"), name + u'|' + address}));
    }

    // The server stops while the loans page fills its grids: after the members are
    // read, before the books are.
    void fillCutShort()
    {
        startOn();
        for (int number = 1; number <= 3; ++number) {
            m_program->run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) "
                                          "values ('Tag %1', '', '', '', '')")
                               .arg(number));
            m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                          "values ('Kötet %1', 0, 0, 0, 2000, '')")
                               .arg(number));
        }
        user::clickTab(*form().Lapkezelo, user::LoansPage);
        // Row 2 becomes the current one, so that the move to the top in the next fill is a real
        // change and reaches the handler set below.
        user::clickCell(*form().loans->tagok, 0, 2);
        // The fill moves the member grid's current cell to the top as it begins.
        bool stopped = false;
        // This takes the place of the page's own handler, hence the call of tagokSelectCell() at
        // its end. The flag keeps the server from being paused again at later selections.
        form().loans->tagok->onSelectCell([this, &stopped](int column, int row, bool& canSelect) {
            if (!stopped)
                stopped = server(QStringLiteral("pause"));
            form().loans->tagokSelectCell(column, row, canSelect);
        });
        user::clickTab(*form().Lapkezelo, user::BookPage);

        // The pause runs inside this step, so its time counts towards the limit too.
        expectErrorBox([this] { user::clickTab(*form().Lapkezelo, user::LoansPage); });
        QVERIFY(stopped);
        // Row 0 holds no member, so three members make four rows: the member grid was filled to
        // its end although the books could not be read.
        QCOMPARE(form().loans->tagok->rowCount(), 4);
        QCOMPARE(form().loans->tagok->cell(0, 3), QStringLiteral("Tag 3"));

        QVERIFY(server(QStringLiteral("resume")));
        // Leaving the page and coming back makes it fill its grids anew.
        user::clickTab(*form().Lapkezelo, user::BookPage);
        user::clickTab(*form().Lapkezelo, user::LoansPage);
        QCOMPARE(m_boxes->takeLog(), QStringList());
        QCOMPARE(form().loans->konyvek->rowCount(), 4);
        QCOMPARE(form().loans->konyvek->cell(0, 3), QStringLiteral("Kötet 3"));
    }
};

QTEST_MAIN(PostgresOutageTest)
#include "tst_pgoutage.moc"
