// The backup commands as a librarian runs them, through the real windows and boxes,
// on both engines: a backup now, named with its place and size; a restore of a
// backup, which names what it would lose and saves the register first; "No"; files
// refused; the client programs missing; a restore without the owner's rights; and
// the automatic backup as the program closes.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "useractions.h"

#include "backup/automaticbackup.h"
#include "backupwindow/backupcommands.h"
#include "backupwindow/restorewindow.h"
#include "core/failure.h"
#include "db/database.h"
#include "db/sqliteuse.h"
#include "mainwindow/tform1.h"
#include "settings/usersettings.h"
#include "ui/widgets.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <optional>

#include <csignal>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using testdb::Engine;

namespace {

// Gives the permission bits, with the set-ID and sticky bits, or -1 when stat fails. A missing
// file therefore can't compare equal to 0600 by chance.
int modeOf(const QString& path)
{
    // The word struct is needed: the plain name stat means the function of the same name.
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    // 07777 masks off the file type, so a regular file of mode 0100600 comes back as 0600.
    return int(status.st_mode & 07777);
}

// The PATH for the object's lifetime.
class SearchPath {
public:
    // Reads the old value before setting the new one, as the member is initialised ahead of the
    // body. The change holds for the whole process and for the programs it starts.
    explicit SearchPath(const QByteArray& path)
        : m_previous(qgetenv("PATH"))
    {
        qputenv("PATH", path);
    }
    // Runs also when a failed check returns early from the test, so later tests find the old PATH.
    ~SearchPath() { qputenv("PATH", m_previous); }

private:
    QByteArray m_previous;
};

// Runs the statement as the test server's superuser, who alone may make roles.
void asServerAdministrator(const QString& statement)
{
    {
        // The inner block ends this handle's life before removeDatabase, which Qt wants called
        // only when no handle to the connection is left. The connection's own name keeps it apart
        // from the default one and from the program's.
        QSqlDatabase administrator =
            QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("administrator"));
        administrator.setHostName(testdb::postgresHost());
        administrator.setPort(testdb::postgresPort());
        administrator.setUserName(QStringLiteral("postgres"));
        administrator.setDatabaseName(QStringLiteral("postgres"));
        // A statement that failed leaves its query inactive. Either failure ends the whole test
        // run, since the checks that follow would be meaningless without the role.
        if (!administrator.open() || !administrator.exec(statement).isActive())
            qFatal("%s: %s", qPrintable(statement), qPrintable(administrator.lastError().text()));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("administrator"));
}

// The restore window the modal script found; the test fails on any other window.
backupwindow::RestoreWindow* restoreWindow(QWidget& modal)
{
    // Null for another window. The warning alone fails nothing: the caller must check the pointer
    // with QVERIFY before using it.
    auto* const window = dynamic_cast<backupwindow::RestoreWindow*>(&modal);
    if (!window)
        qWarning("the window open is %s, not the restore window", qPrintable(modal.objectName()));
    return window;
}

// Answers as scripted, and notes at each box whether a progress window is left over,
// shown or still waiting to show itself over the box.
class ProgressWatch : public ScriptedAnswerer {
public:
    // One entry for each progress window found at a box, holding the first 40 characters of that
    // box's message. An empty list means that no box met one.
    QStringList leftOver;

    // Looks before it answers, so the widgets are seen as they were when the box came up. The
    // notice and the error below do the same.
    bool question(const QString& message) override
    {
        look(message);
        return ScriptedAnswerer::question(message);
    }
    void notice(const QString& message) override
    {
        look(message);
        ScriptedAnswerer::notice(message);
    }
    void error(const QString& message) override
    {
        look(message);
        ScriptedAnswerer::error(message);
    }

private:
    void look(const QString& message)
    {
        // allWidgets() lists hidden widgets too, so a progress window that is still waiting on its
        // delay counts as left over. progressShown() below asks only about visible ones.
        const QList<QWidget*> widgets = QApplication::allWidgets();
        for (const QWidget* widget : widgets) {
            if (widget->objectName() == u"mentesFolyamat")
                leftOver << message.left(40);
        }
    }
};

// A second copy of the program, as far as the register's use goes: a process of its
// own that runs the action, then holds on until killed.
class OtherCopy {
public:
    // Returns only once the action has finished in the child: the parent blocks in read until the
    // child writes its one byte. The caller can then count on whatever the action took hold of
    // being held.
    explicit OtherCopy(const std::function<void()>& action)
    {
        // ready[0] is the reading end, used by the parent; ready[1] is the writing end, used by
        // the child.
        int ready[2];
        if (::pipe(ready) != 0)
            qFatal("no pipe");
        m_child = ::fork();
        // The child leaves through _exit, which skips the exit handlers and static destructors
        // copied from the test process. Until it is killed it sits in pause(), keeping open what
        // the action opened.
        if (m_child == 0) {
            action();
            const char done = 1;
            if (::write(ready[1], &done, 1) != 1)
                ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        char done = 0;
        if (::read(ready[0], &done, 1) != 1)
            qFatal("the other copy did not start");
        ::close(ready[0]);
        ::close(ready[1]);
    }
    // SIGKILL gives the child no chance to tidy up, as in a crash; the system releases its files
    // and locks. Waiting for it means the process is really gone when the enclosing block ends, so
    // the next line of the test can rely on that.
    ~OtherCopy()
    {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
    }
    // A copied object would kill and wait for the same process twice.
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;

private:
    pid_t m_child = -1;
};

// True only for a progress window on the screen now; one that exists but is hidden does not count.
bool progressShown()
{
    const QList<QWidget*> widgets = QApplication::allWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(), [](const QWidget* widget) {
        return widget->objectName() == u"mentesFolyamat" && widget->isVisible();
    });
}

} // namespace

// Each test starts with fresh boxes, dialogs and folder from init(), then calls startOn() for its
// engine, and mostly seed(). Answers are queued before the command that will ask for them, and the
// logs are read afterwards. Engine tests get their engine from the _data function of the same
// name.
class BackupWindowTest : public QObject {
    Q_OBJECT

private:
    // Optional, so that init() can build each of these anew and cleanup() can destroy them in a
    // chosen order rather than in the order of the members.
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ScriptedExport> m_dialogs;
    std::optional<ProgramFixture> m_program;
    std::optional<QTemporaryDir> m_folder;

    // Valid only after startOn(): before it there is no program to take the form from.
    TForm1& form() { return m_program->form1(); }

    // The engine is a parameter because it differs from row to row, which is why init() leaves the
    // program unbuilt. An earlier program is destroyed before the next one is made.
    void startOn(Engine engine)
    {
        m_program.reset();
        m_program.emplace(engine);
        m_program->start();
    }

    // The SQLite register's path. On PostgreSQL it serves only to work out where a backup folder
    // would be, to check that there is none.
    QString registerFile() const { return m_program->aliases().path(QStringLiteral("vendira.sqlite")); }

    // The file's whole content, or an empty array if it can't be opened.
    QByteArray registerfileBytes() const
    {
        QFile file(registerFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Three books, two members, one loan.
    void seed()
    {
        // The order of the inserts matters, because the tests address rows by number: books 1 to 3
        // and members 1 and 2 in the order entered. The loan (1, 2) is Kiss Anna's, of 'Egri
        // csillagok'.
        m_program->run(QStringLiteral("insert into tkonyvek (cim) values ('Az arany ember')"));
        m_program->run(QStringLiteral("insert into tkonyvek (cim) values ('Egri csillagok')"));
        m_program->run(QStringLiteral("insert into tkonyvek (cim) values ('A kőszívű ember fiai')"));
        m_program->run(QStringLiteral("insert into tagok (nev) values ('Kiss Anna')"));
        m_program->run(QStringLiteral("insert into tagok (nev) values ('Nagy Béla')"));
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (1, 2)"));
    }

    // Two books, a member and a loan more than the seed.
    void addSinceBackup()
    {
        // The new loan (3, 4) points at the third member and the fourth book, both added just
        // above it, so this must follow seed(). The register then holds 5 books, 3 members and 2
        // loans.
        m_program->run(QStringLiteral("insert into tkonyvek (cim) values ('Új könyv')"));
        m_program->run(QStringLiteral("insert into tkonyvek (cim) values ('Még egy új')"));
        m_program->run(QStringLiteral("insert into tagok (nev) values ('Új Olvasó')"));
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (3, 4)"));
    }

    // Sorted by number, hence in order of entry: the seed's three titles come first and later ones
    // follow.
    QStringList titles()
    {
        return m_program->rows(QStringLiteral("select cim from tkonyvek order by konyvazon"), {QStringLiteral("cim")});
    }

    // A backup to restore: on SQLite the automatic one of today, listed in the
    // restore window; on PostgreSQL a file made by "Biztonsági mentés…".
    QString makeRestorable(Engine engine)
    {
        // Today's real date is used here because restore() recognises the listed backup by the
        // path for the current date.
        if (engine == Engine::Sqlite) {
            backupwindow::backUpAtClose(QDate::currentDate());
            return backup::dailyBackupPath(registerFile(), QDate::currentDate());
        }
        const QString file = m_folder->filePath(QStringLiteral("mentes.dump"));
        // The dialog's answer has to be waiting before the command opens the dialog.
        m_dialogs->saveTo(file);
        backupwindow::makeBackup(&form());
        // Drops the notice of this backup, so that a test counting boxes later sees only those of
        // the restore.
        m_boxes->takeLog();
        return file;
    }

    // Runs "Visszaállítás…", picking the file: from the list on SQLite, where the
    // list's first row is checked to show the backup's counts; from the file dialog
    // on PostgreSQL.
    bool restore(Engine engine, const QString& file, const QStringList& listedRow = {})
    {
        // On PostgreSQL no restore window is scripted, only the file dialog, and listedRow goes
        // unused.
        if (engine == Engine::Postgres) {
            m_dialogs->openFrom(file);
            return backupwindow::restoreBackup(&form());
        }
        // Set up before restoreBackup(), which does not return while its window is open; the
        // script acts on the window from inside that call. A QVERIFY in here leaves only the
        // lambda, not restore().
        ModalScript script([&](QWidget& modal) {
            backupwindow::RestoreWindow* const found = restoreWindow(modal);
            QVERIFY(found);
            backupwindow::RestoreWindow& window = *found;
            if (!listedRow.isEmpty()) {
                const QTreeWidgetItem* const first = window.mentesek->topLevelItem(0);
                QVERIFY(first);
                // The size depends on the file and can't be foretold, so it is taken out before
                // comparing. After a plain seed the row reads: the day, 3 books, 0 copies, 2
                // members, 1 loan.
                QStringList cells;
                for (int column = 0; column < window.mentesek->columnCount(); ++column)
                    cells.append(first->text(column));
                cells.removeAt(1); // the size
                QCOMPARE(cells, listedRow);
            }
            // The path chooses the button. An empty one cancels; today's automatic backup is
            // restored from the list; any other file goes through the file dialog. Nothing here
            // selects a row, so the second case relies on the window opening with the newest
            // backup already chosen.
            if (file.isEmpty()) {
                user::click(*window.megsemButton);
            } else if (file == backup::dailyBackupPath(registerFile(), QDate::currentDate())) {
                user::click(*window.visszaallitButton);
            } else {
                m_dialogs->openFrom(file);
                user::click(*window.fajlButton);
            }
        });
        // The command's own result is passed on: true only if the register was restored, so "No",
        // a cancel and a refusal all give false.
        const bool restored = backupwindow::restoreBackup(&form());
        if (!script.ran())
            qWarning("the restore window did not open");
        return restored;
    }

private Q_SLOTS:
    // The kept counts are set back each time because they are settings that outlive a test:
    // automaticBackupAtClose() sets both to 0, which would turn off the automatic backup that
    // other tests restore from.
    void init()
    {
        m_folder.emplace();
        m_boxes.emplace();
        m_dialogs.emplace();
        setKeptDailyBackups(usualDailyBackups);
        setKeptMonthlyBackups(usualMonthlyBackups);
    }

    // An answer left unused means a box or dialog that the test expected never came, so that fails
    // too. The program goes first, while the scripted boxes and dialogs are still there for
    // anything it does on closing; the folder goes last.
    void cleanup()
    {
        QCOMPARE(m_boxes->unusedAnswers(), 0);
        QCOMPARE(m_dialogs->unusedAnswers(), 0);
        m_program.reset();
        m_dialogs.reset();
        m_boxes.reset();
        m_folder.reset();
    }

    // The PostgreSQL database is shared between tests, so it is dropped once, after the last of
    // them.
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void backupNowSaysWhereAndHowBig_data() { testdb::addEngineRows(); }

    void backupNowSaysWhereAndHowBig()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seed();
        // The name has no extension on purpose: the notice and the folder listing below must both
        // show it exactly as given, with nothing appended.
        const QString file = m_folder->filePath(QStringLiteral("pendrive/mentes"));
        QDir().mkpath(m_folder->filePath(QStringLiteral("pendrive")));
        m_dialogs->saveTo(file);
        backupwindow::makeBackup(&form());
        QCOMPARE(m_dialogs->log().size(), 1);
        // The file dialog has to offer the engine's own kind of file, .sqlite or .dump.
        QVERIFY2(m_dialogs->log().first().contains(engine == Engine::Sqlite ? u".sqlite" : u".dump"),
                 qPrintable(m_dialogs->log().first()));
        const QStringList shown = m_boxes->takeLog();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("notice: A mentés elkészült: %1 (").arg(file)),
                 qPrintable(shown.first()));
        // The size has a decimal comma and one digit after it, as in "(12,3 kB).", and ends the
        // message.
        QVERIFY2(shown.first().contains(QRegularExpression(QStringLiteral("\\(\\d+,\\d (kB|MB)\\)\\.$"))),
                 qPrintable(shown.first()));
        // Only the file's owner may read or write the backup.
        QCOMPARE(modeOf(file), 0600);
        // Hidden files are listed as well, so a temporary file left beside the backup would fail
        // this.
        QCOMPARE(QDir(m_folder->filePath(QStringLiteral("pendrive"))).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("mentes")});
    }

    // The progress window is gone before the outcome is told, and a backup or restore
    // quicker than its delay shows none, not even after the box is answered.
    void progressIsGoneBeforeTheOutcome_data() { testdb::addEngineRows(); }

    void progressIsGoneBeforeTheOutcome()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seed();
        const QString file = makeRestorable(engine);
        // Made after makeRestorable(), so that its log begins with the backup below and not with
        // the one that prepares the file.
        ProgressWatch watch;
        m_dialogs->saveTo(m_folder->filePath(QStringLiteral("most")));
        backupwindow::makeBackup(&form());
        // Time enough for a window still waiting on its delay to appear after the box was
        // answered. The event loop runs meanwhile, so such a timer would fire.
        QTest::qWait(1300);
        QVERIFY(!progressShown());
        watch.answer({ScriptedAnswerer::Answer::Yes});
        QVERIFY(restore(engine, file));
        QTest::qWait(1300);
        QVERIFY(!progressShown());
        // The three are the backup's notice, the restore's question and the restore's notice.
        QCOMPARE(watch.log().size(), 3);
        QVERIFY2(watch.log().last().startsWith(QStringLiteral("notice: A nyilvántartás visszaállt")),
                 qPrintable(watch.log().last()));
        QCOMPARE(watch.leftOver, QStringList());
    }

    // A second copy of the program on the same register: the restore is refused
    // before it asks anything, even which backup, and the register stays as it was.
    void restoreRefusedWhileAnotherCopyUsesTheRegister()
    {
        startOn(Engine::Sqlite);
        seed();
        const QString file = makeRestorable(Engine::Sqlite);
        addSinceBackup();
        // Compared byte for byte later, which is stricter than comparing rows: even a rewrite with
        // the same content would show.
        const QByteArray before = registerfileBytes();
        {
            // Worked out before the fork and captured by value, so the child needs nothing from
            // the fixture.
            const QString registerPath = registerFile();
            OtherCopy other([registerPath] { db::useRegister(registerPath); });
            // Called directly, with no script for the restore window and no dialog answer queued,
            // because the refusal has to come before either is shown.
            QVERIFY(!backupwindow::restoreBackup(&form()));
            const QStringList shown = m_boxes->takeLog();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().startsWith(QStringLiteral("error: A nyilvántartást most a program egy másik "
                                                             "példánya is használja")),
                     qPrintable(shown.first()));
            db::Database::named(QStringLiteral("vendira")).disconnect();
            QCOMPARE(registerfileBytes(), before);
        }
        // The other copy gone, the restore goes ahead.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        QVERIFY(restore(Engine::Sqlite, file));
        // Three of the five books remain: the two added since the backup are gone.
        QCOMPARE(titles().size(), 3);
    }

    // A copy whose register another copy restored is told at its next statement,
    // and the one after reads the restored register.
    void restoreByAnotherCopyIsTold()
    {
        startOn(Engine::Sqlite);
        seed();
        // Also makes sure that this program has read the register before the other copy reports a
        // restore.
        QCOMPARE(titles().size(), 3);
        const QString registerPath = registerFile();
        // The action is finished when the constructor returns, so the next statement here is the
        // first one after the report.
        OtherCopy other([registerPath] { db::tellRegisterRestored(registerPath); });
        // Called on the spot, it gives the failure's message, or an empty string if nothing was
        // thrown, which then fails the check below.
        const QString failure = [&] {
            try {
                titles();
            } catch (const Failure& caught) {
                return caught.message();
            }
            return QString();
        }();
        QVERIFY2(failure.startsWith(QStringLiteral("A nyilvántartást közben egy másik programpéldány visszaállította")),
                 qPrintable(failure));
        // The failure is told once: the same query now succeeds without any further step.
        QCOMPARE(titles().size(), 3);
    }

    // The question compares the rows themselves: the same counts may hide another
    // member, and only a backup that holds every row as it is now loses nothing new.
    void restoreComparesRowsNotCounts_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QStringList>("since");
        QTest::addColumn<QString>("told");
        // Each case runs on each engine. The since statements are run after the backup, and told
        // is the part of the question that must follow from them.
        for (const Engine engine : testdb::engines()) {
            // Two members before and two after, so counts alone would show no difference; yet the
            // member added since would be lost.
            testdb::newEngineRow(engine, "another member, same count")
                << QStringList{QStringLiteral("delete from tagok where tagazon = 2"),
                               QStringLiteral("insert into tagok (nev) values ('Más Olvasó')")}
                << QStringLiteral("Elvész, ami a mentés óta történt: 1 tag felvétele, és");
            // No row is added or removed here, only a field changed, and the question must call it
            // a change, not an addition.
            testdb::newEngineRow(engine, "a member changed")
                << QStringList{QStringLiteral("update tagok set telszam = '06 30 111 2222' where tagazon = 1")}
                << QStringLiteral("Elvész, ami a mentés óta történt: 1 tag módosítása, és");
            // Restoring would bring the deleted book back and lose nothing, so the question says
            // that no new row has come since.
            testdb::newEngineRow(engine, "only a delete since")
                << QStringList{QStringLiteral("delete from tkonyvek where konyvazon = 3")}
                << QStringLiteral("A mentés óta nem került új sor a nyilvántartásba");
        }
    }

    void restoreComparesRowsNotCounts()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, since);
        QFETCH(QString, told);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seed();
        const QString file = makeRestorable(engine);
        for (const QString& statement : since)
            m_program->run(statement);

        // Answering "No" is enough: what is tested is the wording of the question, and the one box
        // in the log shows that nothing followed it.
        m_boxes->answer({ScriptedAnswerer::Answer::No});
        QVERIFY(!restore(engine, file));
        const QStringList shown = m_boxes->takeLog();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(told), qPrintable(shown.first()));
    }

    void restoreNamesWhatIsLost_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("yes");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "yes") << true;
            testdb::newEngineRow(engine, "no") << false;
        }
    }

    void restoreNamesWhatIsLost()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, yes);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seed();
        const QString file = makeRestorable(engine);
        addSinceBackup();
        // All five titles, kept to compare with after "No", after the restore, and after the
        // restore is undone.
        const QStringList now = titles();

        m_boxes->answer({yes ? ScriptedAnswerer::Answer::Yes : ScriptedAnswerer::Answer::No});
        // Written as the restore window lists it, for example "2026. 12. 16.".
        const QString day = QDate::currentDate().toString(QStringLiteral("yyyy. MM. dd."));
        // The expected row is the seed's counts, not the present ones, and is checked only on
        // SQLite, where there is a list.
        QCOMPARE(restore(engine, file,
                         {day, QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("1")}),
                 yes);
        const QStringList shown = m_boxes->takeLog();
        QVERIFY(!shown.isEmpty());
        // The losses named next are the differences of these counts: 5 - 3 = 2 books, 3 - 2 = 1
        // member, 2 - 1 = 1 loan.
        QVERIFY2(
            shown.first().contains(QStringLiteral("A mentésben: 3 könyv, 0 példány, 2 tag, 1 kölcsönzés.\n"
                                                  "Most a nyilvántartásban: 5 könyv, 0 példány, 3 tag, 2 kölcsönzés.")),
            qPrintable(shown.first()));
        QVERIFY2(shown.first().contains(QStringLiteral("Elvész, ami a mentés óta történt: 2 könyv, 1 tag, 1 kölcsönzés "
                                                       "felvétele")),
                 qPrintable(shown.first()));
        // After "No" the question is the only box, and the register still has all five books.
        if (!yes) {
            QCOMPARE(shown.size(), 1);
            QCOMPARE(titles(), now);
            return;
        }
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[1].startsWith(QStringLiteral("notice: A nyilvántartás visszaállt a mentésből.")),
                 qPrintable(shown[1]));
        QVERIFY2(shown[1].endsWith(QStringLiteral("A nyilvántartás ellenőrzése rendben: egy példány legfeljebb egy "
                                                  "kölcsönzésben van kint, törölt példány nincs kölcsönben, és minden "
                                                  "leltári szám egyetlen példányé.")),
                 qPrintable(shown[1]));
        // The first three in order of entry are the seed's books.
        QCOMPARE(titles(), now.mid(0, 3));
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkolcsonzes"), {QStringLiteral("n")}),
                 QStringList{QStringLiteral("1")});

        // The register as it was before is saved where the notice says, and restores.
        const QString saved =
            shown[1].section(QStringLiteral("itt maradt meg: "), 1).section(QStringLiteral(".\n\n"), 0, 0);
        // The path was cut from the notice, between "itt maradt meg: " and the full stop before
        // the blank line. A changed wording would give a wrong path and fail here.
        QVERIFY2(QFile::exists(saved), qPrintable(saved));
        QCOMPARE(modeOf(saved), 0600);
        // Restoring the saved register asks its own question, so it needs a second "Yes".
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        // On SQLite the file button is clicked outright, so the saved register goes through the
        // file dialog whatever its path; restore() would choose the button by comparing paths.
        if (engine == Engine::Sqlite) {
            ModalScript script([&](QWidget& modal) {
                backupwindow::RestoreWindow* const found = restoreWindow(modal);
                QVERIFY(found);
                backupwindow::RestoreWindow& window = *found;
                m_dialogs->openFrom(saved);
                user::click(*window.fajlButton);
            });
            QVERIFY(backupwindow::restoreBackup(&form()));
        } else {
            QVERIFY(restore(engine, saved));
        }
        // All five titles are back, so a restore made by mistake can be undone from the file that
        // the notice names.
        QCOMPARE(titles(), now);
    }

    void refusedFileChangesNothing_data() { testdb::addEngineRows(); }

    void refusedFileChangesNothing()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seed();
        const QString file = m_folder->filePath(QStringLiteral("katalogus.csv"));
        QFile text(file);
        QVERIFY(text.open(QIODevice::WriteOnly));
        // Plain text that is no backup on either engine, repeated so that the file is not refused
        // merely for being tiny.
        text.write(QByteArray("cím;szerző\nAz arany ember;Jókai Mór\n").repeated(100));
        text.close();
        const QStringList before = titles();

        // No "Yes" is queued: the file must be refused before the question is asked. On SQLite the
        // path is not today's backup, so it goes in through the file dialog.
        QVERIFY(!restore(engine, file));
        const QStringList shown = m_boxes->takeLog();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("error: A(z) %1 fájl nem állítható vissza: ").arg(file)),
                 qPrintable(shown.first()));
        QVERIFY2(shown.first().contains(QStringLiteral("A nyilvántartás nem változott.")), qPrintable(shown.first()));
        QCOMPARE(titles(), before);
    }

    void cancelledRestoreWindow()
    {
        startOn(Engine::Sqlite);
        seed();
        // The empty path makes restore() click the cancel button. Cancelling is not a failure, so
        // no box may follow.
        QVERIFY(!restore(Engine::Sqlite, QString()));
        QCOMPARE(m_boxes->takeLog(), QStringList());
    }

    void missingClientProgramNamesThePackage()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startOn(Engine::Postgres);
        seed();
        const QString file = m_folder->filePath(QStringLiteral("mentes.dump"));
        // The folder "ures" is never created, so no program can be found on this PATH. It stays in
        // force to the end of the test and covers both commands.
        const SearchPath nowhere(QFile::encodeName(m_folder->filePath(QStringLiteral("ures"))));
        m_dialogs->saveTo(file);
        backupwindow::makeBackup(&form());
        // The file does not exist, as the backup above failed, yet the message must be about the
        // missing program. Both dialog answers have to be used up, or cleanup() fails.
        m_dialogs->openFrom(file);
        backupwindow::restoreBackup(&form());
        const QStringList shown = m_boxes->takeLog();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].contains(QStringLiteral("A(z) pg_dump parancs nincs telepítve"))
                     && shown[0].contains(QStringLiteral("postgresql-client")),
                 qPrintable(shown[0]));
        QVERIFY2(shown[1].contains(QStringLiteral("A(z) pg_restore parancs nincs telepítve"))
                     && shown[1].contains(QStringLiteral("postgresql-client")),
                 qPrintable(shown[1]));
        // A backup that could not start leaves no empty file under the chosen name.
        QVERIFY(!QFile::exists(file));
    }

    void restoreWithoutOwnerRights()
    {
        VENDIRA_REQUIRE_POSTGRES();
        startOn(Engine::Postgres);
        seed();
        // Read from the open connection while it is still the owner's, before the aliases are
        // rewritten.
        const QString database = db::Database::named(QStringLiteral("vendira")).connection().databaseName();
        // Roles belong to the server, not to one database, so this one outlives the test database
        // and may be there from an earlier run.
        asServerAdministrator(QStringLiteral("do $$ begin if not exists (select from pg_roles where rolname = "
                                             "'kolcsonzo') then create role kolcsonzo login; end if; end $$"));
        // The role may read and change rows but owns no table. The grant covers only tables that
        // exist now, and it comes before the backup so that the dump carries these rights.
        testdb::administer(database,
                           QStringLiteral("grant select, insert, update, delete on all tables in schema "
                                          "public to kolcsonzo"));
        const QString file = makeRestorable(Engine::Postgres);
        m_program->aliases().writeAliases(testdb::postgresAliases(database) + QStringLiteral("user=kolcsonzo\n"));
        // The rewritten aliases matter only to a new connection, so the open one is closed; the
        // next use of the register is as kolcsonzo.
        db::Database::named(QStringLiteral("vendira")).disconnect();

        // No dialog answer is queued: the missing rights must be noticed before a file is asked
        // for.
        QVERIFY(!backupwindow::restoreBackup(&form()));
        const QStringList shown = m_boxes->takeLog();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().contains(QStringLiteral("A visszaállításhoz a nyilvántartás tulajdonosának jogai "
                                                       "kellenek"))
                     && shown.first().contains(QStringLiteral("kolcsonzo felhasználóként")),
                 qPrintable(shown.first()));
        QVERIFY(QFile::exists(file));
        // Read as kolcsonzo, whose rights on the rows are enough for that; the register is
        // unchanged.
        QCOMPARE(titles().size(), 3);

        // The owner's restore keeps the rights the other role holds.
        m_program->aliases().writeAliases(testdb::postgresAliases(database));
        // Back to the owner, again by closing the connection so that the next one follows the
        // aliases.
        db::Database::named(QStringLiteral("vendira")).disconnect();
        m_dialogs->openFrom(file);
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        QVERIFY(backupwindow::restoreBackup(&form()));
        m_boxes->takeLog();
        {
            // A connection of its own, past the program, shows what the server itself now allows
            // kolcsonzo. The block ends the handle and the query before the connection is removed.
            QSqlDatabase librarian = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("librarian"));
            librarian.setHostName(testdb::postgresHost());
            librarian.setPort(testdb::postgresPort());
            librarian.setUserName(QStringLiteral("kolcsonzo"));
            librarian.setDatabaseName(database);
            QVERIFY(librarian.open());
            // Without the right to read, the statement fails and next() gives false, so the
            // server's own error is shown.
            QSqlQuery read = librarian.exec(QStringLiteral("select count(*) from tkonyvek_adat"));
            QVERIFY2(read.next(), qPrintable(read.lastError().text()));
            QCOMPARE(read.value(0).toInt(), 3);
        }
        QSqlDatabase::removeDatabase(QStringLiteral("librarian"));
    }

    // A register emptied since its newest backup is asked about at close; "No" keeps
    // every backup as it was, "Yes" takes the day's backup of it.
    void emptiedRegisterIsAskedAboutAtClose_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    void emptiedRegisterIsAskedAboutAtClose()
    {
        QFETCH(bool, yes);
        startOn(Engine::Sqlite);
        seed();
        // With the seed's two this makes 22 members, enough for the later emptying to count as a
        // great loss of rows.
        for (int member = 0; member < 20; ++member)
            m_program->run(QStringLiteral("insert into tagok (nev) values ('Tag %1')").arg(member));
        // A fixed date, given to both calls, so that the second backup would land on the same file
        // as the first, even if the test runs over midnight.
        const QDate today(2026, 12, 16);
        backupwindow::backUpAtClose(today);
        const QString backup = backup::dailyBackupPath(registerFile(), today);
        QFile kept(backup);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QByteArray before = kept.readAll();
        // Closed before the second backup, which may replace the file; it is opened again
        // afterwards to read what is there then.
        kept.close();

        m_program->run(QStringLiteral("delete from tagok"));
        m_program->run(QStringLiteral("delete from tkonyvek"));
        m_boxes->answer({yes ? ScriptedAnswerer::Answer::Yes : ScriptedAnswerer::Answer::No});
        backupwindow::backUpAtClose(today);
        const QStringList shown = m_boxes->takeLog();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(QStringLiteral("question: A nyilvántartásban most sokkal kevesebb sor van")),
                 qPrintable(shown.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // One check for both rows: after "No" the bytes must be the same, after "Yes" they must
        // differ.
        QCOMPARE(kept.readAll() == before, !yes);
    }

    void automaticBackupAtClose_data() { testdb::addEngineRows(); }

    void automaticBackupAtClose()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seed();
        // A fixed date lets the file name below be written out in full.
        const QDate today(2026, 12, 16);
        backupwindow::backUpAtClose(today);
        // An ordinary automatic backup says nothing, neither when it succeeds nor, on PostgreSQL,
        // when there is none to take.
        QCOMPARE(m_boxes->takeLog(), QStringList());
        const QString folder = backup::backupFolderOf(registerFile());
        if (engine == Engine::Postgres) {
            // A shared register is backed up by its server's nightly job.
            QVERIFY(!QDir(folder).exists());
            return;
        }
        // The day's backup and nothing else: hidden files are listed too, so leftovers would show.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{QStringLiteral("vendira-2026-12-16.sqlite")});
        // The program goes on after the backup, connecting afresh.
        QCOMPARE(titles().size(), 3);
        // The settings turn it off.
        setKeptDailyBackups(0);
        // Both counts have to be 0 for this; the daily one is set just above.
        setKeptMonthlyBackups(0);
        // A new row, so that the lack of a second backup can't be put down to an unchanged
        // register.
        m_program->run(QStringLiteral("insert into tagok (nev) values ('Holnapi Hanna')"));
        // The next day's backup would have a name of its own, so one taken in spite of the
        // settings would make two files.
        backupwindow::backUpAtClose(today.addDays(1));
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

// Makes a QApplication, which the widgets need, and runs the private slots as tests. The .moc file
// is included because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(BackupWindowTest)
#include "tst_backupwindow.moc"
