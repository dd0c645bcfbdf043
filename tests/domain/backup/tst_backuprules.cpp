// The backups below the windows, on a real register: the automatic backup at close,
// its modes and its rotation over simulated days; a backup taken while a second
// connection writes; the refusals of files that cannot be restored; a full disk and
// a folder that cannot be written; and a backup and a restore killed halfway.

#include "testregister.h"

#include "backup/automaticbackup.h"
#include "backup/backupfile.h"
#include "backup/postgresbackup.h"
#include "backup/registerbackup.h"
#include "backup/registerinvariants.h"
#include "backup/sqlitecopy.h"
#include "backup/sqlitefile.h"
#include "backup/sqliteinspection.h"
#include "core/failure.h"
#include "db/database.h"
#include "publiccatalogue/publicrecords.h"
#include "publiccatalogue/readersearch.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <optional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// The titles a reader's search of titles finds.
QStringList titlesFound(TestRegister& reg, const QString& text)
{
    // Reads the text as a reader's search in the field "cim". std::get throws when the text cannot
    // be read as a search, so callers pass plain words. At most 30 records come back.
    const publiccatalogue::SearchReading reading = publiccatalogue::readSearch(QStringLiteral("cim"), text, {});
    QStringList titles;
    for (const publiccatalogue::PublicRecord& record :
         publiccatalogue::searchCatalogue(reg.database(), std::get<publiccatalogue::search::Read>(reading).search, 30)
             .records)
        titles.append(record.title);
    return titles;
}

} // namespace

namespace {

// Where the SQLite register of the fixture lies; the tests open, compare and overwrite the file by
// this path.
QString registerFileOf(TestRegister& reg)
{
    return reg.aliases().path(QStringLiteral("register.sqlite"));
}

// Adds the member so that the register is written, and its file's time moves on.
void change(TestRegister& reg, const QString& name)
{
    reg.execute({QStringLiteral("insert into tagok (nev) values (:nev)")}, {{QStringLiteral("nev"), name}});
}

// Sorted by name, which for the dated names is also the order of the days. Hidden files are listed
// too, so that a leftover would show; a folder that does not exist gives an empty list.
QStringList backupNames(const QString& registerFile)
{
    return QDir(backup::backupFolderOf(registerFile)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The permission bits without the file type, for comparison with octal numbers such as 0600. A
// missing file gives -1, which equals no mode.
int modeOf(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return int(status.st_mode & 07777);
}

// Opened as the program opens a register, which rolls back a journal a killed
// restore left; a read-only connection could not.
qint64 count(const QString& file, const QString& table)
{
    const backup::SqliteFile opened(file, backup::SqliteFile::Mode::ReadWrite);
    return opened.number(QStringLiteral("select count(*) from %1").arg(table));
}

// integrity_check returns the single row "ok" for a sound file and otherwise one row for each
// fault, so comparing the whole list covers both.
bool wholeRegister(const QString& file)
{
    const backup::SqliteFile opened(file, backup::SqliteFile::Mode::ReadWrite);
    return opened.texts(QStringLiteral("pragma integrity_check")) == QStringList{QStringLiteral("ok")};
}

// A register of some tens of megabytes: its copy takes long enough to be killed
// halfway. The books carry long descriptions, so few rows make many pages.
void fillBig(const QString& file, int books, const QString& title)
{
    const backup::SqliteFile opened(file, backup::SqliteFile::Mode::ReadWrite);
    // hex() doubles the 2000 random bytes to 4000 characters a book, so 8000 books make some 32
    // million. The title is put into the statement's text and must hold no apostrophe.
    opened.run(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                              "insert into tkonyvek (cim, leiras) select '%2', hex(randomblob(2000)) from n")
                   .arg(books)
                   .arg(title)
                   .toUtf8()
                   .constData());
}

// Stands in for a full disk: while it lives, no file this process writes can grow beyond the given
// size. The limit covers the whole process, so its scope is kept to the one call under test.
struct FileSizeLimit {
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // Writing past the limit sends SIGXFSZ, which would end the test program. Ignored, it lets
        // the write fail with an error, as a full disk does.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_previous;
        // Only the soft limit is lowered; the hard one stays, so the destructor may raise the soft
        // one again without special rights.
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Lifts the limit first and gives the signal back its handler after that, so no write meets
    // the limit with the signal active.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_handler);
    }
    rlimit m_previous{};
    void (*m_handler)(int) = nullptr;
};

// Kills (SIGKILL) the client program this process runs, by its name: pg_dump or
// pg_restore, as a power cut or a killed program would end it. False while none runs.
bool killClient(const QByteArray& name)
{
    // Every process has a folder in /proc named by its number; the other names there fail toInt()
    // and are passed over.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isProcess = false;
        const pid_t pid = entry.toInt(&isProcess);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        // A process may end between the listing and this line; its file then cannot be opened, and
        // the search goes on.
        if (!isProcess || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The name stands in parentheses and may itself hold a parenthesis or a space, so the last
        // one on the line ends it.
        const qsizetype close = line.lastIndexOf(')');
        const QByteArray command = line.mid(line.indexOf('(') + 1, close - line.indexOf('(') - 1);
        // For "812 (pg_dump) S 790 ..." the name is pg_dump, and what follows splits into "S",
        // "790" and so on; the second of these is the parent's number.
        const QList<QByteArray> rest = line.mid(close + 2).split(' ');
        // Only a child of this process is killed, never a client of the same name that someone
        // else runs.
        if (command == name && rest.size() > 1 && rest[1].toInt() == ::getpid()) {
            ::kill(pid, SIGKILL);
            return true;
        }
    }
    return false;
}

// A lock on one of the register's tables, held by another client's open transaction
// until it lets go: pg_dump and pg_restore wait for it, so that a test can kill them
// while they surely are halfway, however fast the machine runs them.
class TableLock {
public:
    // Connects, begins a transaction and takes the lock in it; PostgreSQL keeps the lock until
    // that transaction ends. A failure ends the program, because a test without its lock would
    // have nothing to stop the client at.
    TableLock(const backup::ServerLogin& login, const QString& table, const QString& mode)
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
        holder.setHostName(login.host);
        holder.setPort(login.port);
        holder.setUserName(login.user);
        holder.setDatabaseName(login.database);
        if (!holder.open() || !holder.transaction())
            qFatal("the lock holder cannot connect: %s", qPrintable(holder.lastError().text()));
        QSqlQuery lock(holder);
        if (!lock.exec(QStringLiteral("lock table %1 in %2 mode").arg(table, mode)))
            qFatal("the lock holder cannot lock %s: %s", qPrintable(table), qPrintable(lock.lastError().text()));
    }
    // release() has to come first: its local QSqlDatabase is gone when it returns, and only then
    // can the connection be removed.
    ~TableLock()
    {
        release();
        QSqlDatabase::removeDatabase(connectionName);
    }
    // A copy would share the one named connection and end the lock when either of the two went.
    TableLock(const TableLock&) = delete;
    TableLock& operator=(const TableLock&) = delete;

    // The statement of the client waiting for the lock, and whether its transaction
    // has changed anything before; none while no client waits.
    struct Waiting {
        QString statement;
        // Read from backend_xid. PostgreSQL gives a transaction its number late, so one that has
        // only read has none.
        bool changedBefore = false;
    };
    // Asked on the holder's own connection, so pg_backend_pid() is the holder and the query finds
    // the sessions that it blocks. Called again and again from a progress callback until a client
    // runs into the lock.
    std::optional<Waiting> waitingClient() const
    {
        QSqlQuery waiting(QSqlDatabase::database(connectionName));
        if (!waiting.exec(QStringLiteral("select query, backend_xid is not null from pg_stat_activity "
                                         "where pg_backend_pid() = any(pg_blocking_pids(pid))")))
            qFatal("the lock holder cannot see who waits: %s", qPrintable(waiting.lastError().text()));
        // Nobody waits yet, or the lock has already been let go.
        if (!waiting.next())
            return std::nullopt;
        return Waiting{waiting.value(0).toString(), waiting.value(1).toBool()};
    }

    // May be called more than once: a test lets go as soon as it has killed the client, and the
    // destructor calls it again.
    void release()
    {
        // The false keeps Qt from opening the connection again when it was already closed.
        QSqlDatabase holder = QSqlDatabase::database(connectionName, false);
        if (holder.isOpen()) {
            holder.rollback();
            holder.close();
        }
    }

private:
    // One name for all instances, so only one TableLock may live at a time.
    static inline const QString connectionName = QStringLiteral("lock-holder");
};

// Many books with long descriptions, on either engine, through the program's
// connection: a dump and a restore of them take a while.
void addBooks(TestRegister& reg, int count, const QString& title)
{
    // repeat() makes 300 times 7, that is 2100 characters a book. The count is put into the
    // statement's text, while the title is bound.
    reg.execute({QStringLiteral("insert into tkonyvek (cim, leiras) select :cim, repeat('leírás ', 300) from "
                                "(with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                "select i from n) as sorok")
                     .arg(count)},
                {{QStringLiteral("cim"), title}});
}

// A file that cannot be opened reads as empty, so a vanished register would differ from the bytes
// taken before.
QByteArray bytesOf(const QString& file)
{
    QFile opened(file);
    opened.open(QIODevice::ReadOnly);
    return opened.readAll();
}

} // namespace

// Each test makes a register of its own and calls the backup functions directly, without windows.
// The day is an argument of backUpAtClose(), so weeks of rotation run at once. Refusals are caught
// as text by failureOf(), and the register's bytes or rows are then compared with those taken
// before.
class BackupRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void modesAtClose()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        const QString file = registerFileOf(reg);
        const QDate monday(2026, 12, 14);
        // Closes the program on the given day, with 14 daily and 12 monthly backups unless the
        // call says otherwise.
        const auto close = [&](QDate day, int daily = 14, int monthly = 12) {
            return backup::backUpAtClose(file, day, daily, monthly, {});
        };

        // Keeping none of either kind switches the backup off, and not even the folder is made.
        QCOMPARE(close(monday, 0, 0).outcome, backup::AtClose::Off);
        QVERIFY(!QDir(backup::backupFolderOf(file)).exists());

        const backup::AtCloseResult first = close(monday);
        QCOMPARE(first.outcome, backup::AtClose::Written);
        QCOMPARE(first.path, backup::dailyBackupPath(file, monday));
        // The backup holds the members' data, so the folder and the file are open to their owner
        // alone.
        QCOMPARE(modeOf(backup::backupFolderOf(file)), 0700);
        QCOMPARE(modeOf(first.path), 0600);
        QCOMPARE(count(first.path, QStringLiteral("tagok")), 2);

        // A change later that day: the day's backup is replaced by the latest.
        change(reg, QStringLiteral("Ugyanaznap Ede"));
        // The same day gives the same path, and the file now has the two seeded members and the
        // one just added.
        const backup::AtCloseResult again = close(monday);
        QCOMPARE(again.outcome, backup::AtClose::Written);
        QCOMPARE(again.path, first.path);
        QCOMPARE(count(again.path, QStringLiteral("tagok")), 3);
        QCOMPARE(backupNames(file), QStringList{QStringLiteral("register-2026-12-14.sqlite")});
        // A backup of a later day, the clock gone back: kept as it is.
        change(reg, QStringLiteral("Tegnapi Teodóra"));
        // On Sunday the newest backup is Monday's. Nothing is written, so Monday's file still has
        // three members although the register has four.
        QCOMPARE(close(monday.addDays(-1)).outcome, backup::AtClose::NewerThere);
        QCOMPARE(count(again.path, QStringLiteral("tagok")), 3);

        // Unchanged since the newest backup: the register's file is older than it.
        QFile::copy(file, file + QStringLiteral(".tmp"));
        QFile registerFile(file);
        QVERIFY(registerFile.open(QIODevice::ReadWrite));
        // One minute back is enough to make the register older than the backup written a moment
        // ago; the decision goes by the files' times and not by their rows.
        QVERIFY(registerFile.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
        registerFile.close();
        QCOMPARE(close(monday.addDays(1)).outcome, backup::AtClose::Unchanged);

        change(reg, QStringLiteral("Szerdai Szilvia"));
        const backup::AtCloseResult third = close(monday.addDays(2));
        QCOMPARE(third.outcome, backup::AtClose::Written);
        // Two seeded members and the three added since; Tuesday, which found the register
        // unchanged, has left no file in the list below.
        QCOMPARE(count(third.path, QStringLiteral("tagok")), 5);
        QCOMPARE(
            backupNames(file),
            (QStringList{QStringLiteral("register-2026-12-14.sqlite"), QStringLiteral("register-2026-12-16.sqlite")}));

        // A register that does not exist is an outcome of its own, not a failure.
        QCOMPARE(backup::backUpAtClose(reg.aliases().path(QStringLiteral("nincs.sqlite")), monday, 14, 12, {}).outcome,
                 backup::AtClose::NoRegister);
    }

    // A register emptied, or made anew at its path, holds far fewer rows than its
    // newest backup: it is not backed up, and nothing rotates out, unless allowed.
    void farFewerRowsAreAskedAbout()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        // With the two seeded members this makes 32, enough for the emptied register to count as
        // far smaller.
        for (int member = 0; member < 30; ++member)
            change(reg, QStringLiteral("Tag %1").arg(member));
        const QString file = registerFileOf(reg);
        const QDate monday(2026, 12, 14);
        QCOMPARE(backup::backUpAtClose(file, monday, 14, 12, {}).outcome, backup::AtClose::Written);
        const qint64 members = count(backup::dailyBackupPath(file, monday), QStringLiteral("tagok"));

        reg.execute({QStringLiteral("delete from tagok")});
        // Still the same day, when an ordinary close would replace the day's backup with the
        // emptied register.
        const backup::AtCloseResult asked = backup::backUpAtClose(file, monday, 14, 12, {});
        QCOMPARE(asked.outcome, backup::AtClose::FarFewerRows);
        QCOMPARE(asked.path, backup::dailyBackupPath(file, monday));
        QVERIFY(asked.rows < asked.rowsBackedUp);
        // The backup has kept all its members.
        QCOMPARE(count(asked.path, QStringLiteral("tagok")), members);
        // A new day does not get round the question either: no second file appears.
        QCOMPARE(backup::backUpAtClose(file, monday.addDays(1), 14, 12, {}).outcome, backup::AtClose::FarFewerRows);
        QCOMPARE(backupNames(file), QStringList{QStringLiteral("register-2026-12-14.sqlite")});

        // With the caller's consent the same close goes through, and the day's backup now holds
        // the emptied table.
        QCOMPARE(backup::backUpAtClose(file, monday, 14, 12, {}, backup::FewerRows::Allowed).outcome,
                 backup::AtClose::Written);
        QCOMPARE(count(asked.path, QStringLiteral("tagok")), 0);
    }

    // The bound is half of the rows backed up: of 500, 240 is far fewer and exactly 250 is not.
    // Small registers are left out of it, so 2 of 8 does not count although it is under half.
    void farFewerRows_data()
    {
        QTest::addColumn<qint64>("rows");
        QTest::addColumn<qint64>("backedUp");
        QTest::addColumn<bool>("far");
        QTest::newRow("emptied") << qint64(0) << qint64(500) << true;
        QTest::newRow("under half") << qint64(240) << qint64(500) << true;
        QTest::newRow("half") << qint64(250) << qint64(500) << false;
        QTest::newRow("more") << qint64(600) << qint64(500) << false;
        QTest::newRow("a small register cleared of a few") << qint64(2) << qint64(8) << false;
    }

    void farFewerRows()
    {
        QFETCH(qint64, rows);
        QFETCH(qint64, backedUp);
        QFETCH(bool, far);
        QCOMPARE(backup::farFewerRows(rows, backedUp), far);
    }

    // The saves made before restores are rotated as the daily backups are, at close.
    void savesBeforeRestoresAreRotated()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        const QString file = registerFileOf(reg);
        QStringList saves;
        // Five saves, on 1 to 5 December at half past nine; the time goes into the name as
        // "093000".
        for (int day = 1; day <= 5; ++day)
            saves.append(QFileInfo(backup::saveBeforeRestore(file, QDateTime(QDate(2026, 12, day), QTime(9, 30)), {}))
                             .fileName());
        QCOMPARE(saves.first(), QStringLiteral("register-2026-12-01-093000-visszaallitas-elott.sqlite"));
        // Makes the register newer than the saves, so that the close has something to back up.
        change(reg, QStringLiteral("Pénteki Piroska"));
        // Three daily and no monthly ones are kept, and the saves are counted by the same number:
        // those of 3, 4 and 5 December stay.
        backup::backUpAtClose(file, QDate(2026, 12, 5), 3, 0, {});
        // The pattern leaves out the backup that the close itself has just written.
        QStringList left = QDir(backup::backupFolderOf(file))
                               .entryList({QStringLiteral("*-visszaallitas-elott.*")}, QDir::Files, QDir::Name);
        QCOMPARE(left, saves.mid(2));
    }

    void rotationOverDays_data()
    {
        QTest::addColumn<int>("daily");
        QTest::addColumn<int>("monthly");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QStringList>("kept");
        // The 14 daily ones are 3 to 16 December. The first backup of each month stays as well: 20
        // November, the first day of the run, and 1 December. That makes 16 files.
        QTest::newRow("the usual numbers")
            << 14 << 12 << QDate(2026, 11, 20) << QDate(2026, 12, 16)
            << QStringList{QStringLiteral("2026-11-20"), QStringLiteral("2026-12-01"), QStringLiteral("2026-12-03"),
                           QStringLiteral("2026-12-04"), QStringLiteral("2026-12-05"), QStringLiteral("2026-12-06"),
                           QStringLiteral("2026-12-07"), QStringLiteral("2026-12-08"), QStringLiteral("2026-12-09"),
                           QStringLiteral("2026-12-10"), QStringLiteral("2026-12-11"), QStringLiteral("2026-12-12"),
                           QStringLiteral("2026-12-13"), QStringLiteral("2026-12-14"), QStringLiteral("2026-12-15"),
                           QStringLiteral("2026-12-16")};
        // The three days are 1 to 3 February, and the two months keep 1 January and 1 February.
        // The latter counts as both, so four files stay, and December's first, the 30th, is gone.
        QTest::newRow("few kept, over a year's turn")
            << 3 << 2 << QDate(2025, 12, 30) << QDate(2026, 2, 3)
            << QStringList{QStringLiteral("2026-01-01"), QStringLiteral("2026-02-01"), QStringLiteral("2026-02-02"),
                           QStringLiteral("2026-02-03")};
        // No daily ones and one month: 1 February pushes out 28 January, and the days after it do
        // not stay.
        QTest::newRow("months only") << 0 << 1 << QDate(2026, 1, 28) << QDate(2026, 2, 4)
                                     << QStringList{QStringLiteral("2026-02-01")};
    }

    void rotationOverDays()
    {
        QFETCH(int, daily);
        QFETCH(int, monthly);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QStringList, kept);
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        const QString file = registerFileOf(reg);
        // One close for each day, with the rotation running each time, as it would over the weeks.
        for (QDate day = first; day <= last; day = day.addDays(1)) {
            // Without a change the register would be older than the newest backup, and the close
            // would write nothing.
            change(reg, day.toString(Qt::ISODate));
            // A day's backup counts as written even when the rotation removes it at once, as on 4
            // February with months only.
            QCOMPARE(backup::backUpAtClose(file, day, daily, monthly, {}).outcome, backup::AtClose::Written);
        }
        QStringList expected;
        for (const QString& day : kept)
            expected.append(QStringLiteral("register-%1.sqlite").arg(day));
        QCOMPARE(backupNames(file), expected);
        // The newest backup kept holds every change up to its day, one member a day.
        const QDate newest = QDate::fromString(kept.last(), Qt::ISODate);
        // Two seeded members and one for each day, both ends included: from 20 November to 16
        // December that is 2 + 26 + 1 = 29.
        QCOMPARE(count(backup::dailyBackupPath(file, newest), QStringLiteral("tagok")), 2 + first.daysTo(newest) + 1);
    }

    void consistentWhileAnotherConnectionWrites_data() { testdb::addEngineRows(); }

    void consistentWhileAnotherConnectionWrites()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // The path of the SQLite file, or empty on PostgreSQL; the emptiness picks the writer's
        // settings below.
        const QString embedded = backup::embeddedRegisterFile(reg.database());
        if (!embedded.isEmpty())
            fillBig(embedded, 2000, QStringLiteral("töltelék"));
        const QSqlDatabase program = reg.database().connection();
        const backup::ServerLogin login = backup::loginOf(program);

        // Another copy of the program adds members ten at a time, each ten in one
        // transaction: a consistent backup holds a multiple of ten more than the two.
        std::atomic<bool> stop = false;
        // Counts the committed batches and is read by the main thread while the writer runs, hence
        // atomic like the stop mark.
        std::atomic<int> batches = 0;
        QThread* const writer = QThread::create([&] {
            {
                // A Qt connection may be used only in the thread that made it, so the writer opens
                // one of its own.
                QSqlDatabase other = QSqlDatabase::addDatabase(program.driverName(), QStringLiteral("writer"));
                other.setDatabaseName(embedded.isEmpty() ? login.database : embedded);
                other.setHostName(login.host);
                other.setPort(login.port);
                other.setUserName(login.user);
                // On SQLite the backup and the writer can lock each other out; the writer then
                // waits up to five seconds before a statement fails.
                other.setConnectOptions(embedded.isEmpty() ? QString() : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
                if (!other.open())
                    qFatal("the writer cannot connect: %s", qPrintable(other.lastError().text()));
                while (!stop) {
                    // A transaction that could not begin is tried again, and the stop mark is
                    // looked at in between.
                    if (!other.transaction())
                        continue;
                    QSqlQuery insert(other);
                    for (int i = 0; i < 10; ++i)
                        insert.exec(QStringLiteral("insert into tagok (nev) values ('párhuzamos')"));
                    // Only a committed batch counts, because only its ten members can be in a
                    // backup.
                    if (other.commit())
                        ++batches;
                    // A librarian's pace is far slower; the pause lets the backup in.
                    QThread::msleep(2);
                }
            }
            // Stands outside the inner block, where the connection and its queries are already
            // gone.
            QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        });
        writer->start();
        // Three batches, thirty members, are in the register before the backup begins, so the
        // writer is surely at work.
        while (batches < 3)
            QThread::msleep(1);
        const QString target = reg.aliases().path(QStringLiteral("mentes.bak"));
        backup::backUpNow(reg.database(), target, {});
        const int during = batches;
        // The writer ends its current batch and leaves the loop; waiting for it comes before the
        // delete, as a running QThread must not be destroyed.
        stop = true;
        writer->wait();
        delete writer;

        // Checks the file as a restore would and returns the rows of each table in it.
        const backup::RegisterCounts counts = backup::checkBackup(reg.database(), target);
        const auto members =
            std::find_if(counts.begin(), counts.end(), [](const backup::TableCount& c) { return c.table == u"tagok"; });
        QVERIFY(members != counts.end());
        // A backup that caught a batch in the middle would leave a remainder: 35 members, for
        // example, give 33 % 10 = 3.
        QCOMPARE((members->rows - 2) % 10, 0);
        QVERIFY2(members->rows >= 2 + 30, qPrintable(QString::number(members->rows)));
        // Only told, not checked: how many batches fall into the time of the backup depends on the
        // machine.
        qInfo("%lld members in the backup; %d batches written before it ended, %d in all", members->rows, during,
              int(batches));
    }

    void refusals_data()
    {
        // Names the way refusals() builds the file; the reason is the part of the message that
        // must then appear.
        QTest::addColumn<QByteArray>("setup");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no database") << QByteArray("text") << QStringLiteral("nem SQLite-adatbázis");
        QTest::newRow("damaged") << QByteArray("damaged") << QStringLiteral("a fájl sérült");
        QTest::newRow("other tables") << QByteArray("other") << QStringLiteral("hiányzik belőle a(z) tkonyvek tábla");
        // One above the newest format the program knows, so the row stays right when that number
        // grows.
        QTest::newRow("newer format")
            << QByteArray("newer")
            << QStringLiteral("újabb változatával készült (%1. formátum)").arg(backup::knownRegisterFormat() + 1);
        QTest::newRow("missing") << QByteArray("missing") << QStringLiteral("nincs ilyen fájl");
    }

    void refusals()
    {
        QFETCH(QByteArray, setup);
        QFETCH(QString, reason);
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        const QString registerFile = registerFileOf(reg);
        const QString file = reg.aliases().path(QStringLiteral("valami.sqlite"));
        if (setup == "text") {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write(QByteArray("cím;szerző\nAz arany ember;Jókai Mór\n").repeated(200));
        } else if (setup != "missing") {
            // The other cases begin with a good copy of the register and spoil one thing in it, so
            // the reason can come only from that.
            backup::copySqliteRegister(registerFile, file, {});
            const backup::SqliteFile opened(file, backup::SqliteFile::Mode::ReadWrite);
            if (setup == "other")
                opened.run("drop table tkonyvek");
            // The register's format is kept in SQLite's user_version.
            if (setup == "newer")
                opened.run(QStringLiteral("pragma user_version = %1")
                               .arg(backup::knownRegisterFormat() + 1)
                               .toUtf8()
                               .constData());
        }
        if (setup == "damaged") {
            // Makes the file long enough for its middle to lie among the books' pages.
            fillBig(file, 300, QStringLiteral("sok"));
            // The middle of the file overwritten: the pages are no longer what the
            // tables' pages say.
            QFile damaged(file);
            QVERIFY(damaged.open(QIODevice::ReadWrite));
            // The beginning stays whole, so the file is still known as an SQLite database and is
            // refused as damaged, not as something else.
            damaged.seek(damaged.size() / 2);
            damaged.write(QByteArray(8192, '\x5a'));
        }
        // For the missing file nothing was made above, and the path itself is refused.
        const QString message = dbtest::failureOf([&] { backup::checkBackup(reg.database(), file); });
        QVERIFY2(message.contains(reason), qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("nem állítható vissza")), qPrintable(message));
    }

    // A backup is a register of the program's schema or nothing: each object of its
    // own, or defined otherwise, refuses it by name, and the register stays as it was.
    void tamperedBackupsRefused_data()
    {
        // Statements run on a good copy of the register, and the parts of the message that must
        // name what they changed.
        QTest::addColumn<QString>("tampering");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("destructive trigger")
            << QStringLiteral("CREATE TRIGGER kiuritas AFTER INSERT ON tkolcsonzes BEGIN DELETE FROM tkonyvek; "
                              "DELETE FROM tpeldany; END")
            << QStringList{QStringLiteral("a(z) kiuritas trigger idegen")};
        // One change, two faults: the view does not belong there and the table is missing. A view
        // that answers like the table must not pass for it.
        QTest::newRow("copies as a view")
            << QStringLiteral("DROP TABLE tpeldany; CREATE VIEW tpeldany AS SELECT konyvazon AS peldanyazon, "
                              "konyvazon AS konyv, 1 AS leltariszam FROM tkonyvek")
            << QStringList{QStringLiteral("a(z) tpeldany nézet idegen"),
                           QStringLiteral("a(z) tpeldany tábla hiányzik")};
        // The trigger keeps its name and its event; only its body does nothing, so comparing names
        // alone would let it in.
        QTest::newRow("change log that logs nothing")
            << QStringLiteral("DROP TRIGGER tagok_naplo_modositas; CREATE TRIGGER tagok_naplo_modositas AFTER UPDATE "
                              "ON tagok FOR EACH ROW BEGIN SELECT 1; END")
            << QStringList{QStringLiteral("a(z) tagok_naplo_modositas trigger másként van megadva")};
        // The table has its usual columns and indexes but no unique constraint, and holds two
        // copies with the number 1, which the constraint would forbid.
        QTest::newRow("copies without their unique number")
            << QStringLiteral("DROP TABLE tpeldany; CREATE TABLE tpeldany (peldanyazon INTEGER PRIMARY KEY "
                              "AUTOINCREMENT, konyv INTEGER, leltariszam INTEGER NOT NULL, jelzet TEXT, beszerzes "
                              "TEXT, forras TEXT NOT NULL DEFAULT 'egyéb', ar INTEGER, megjegyzes TEXT); "
                              "CREATE INDEX tpeldany_konyv ON tpeldany (konyv); "
                              "CREATE INDEX tpeldany_beszerzes ON tpeldany (beszerzes); "
                              "INSERT INTO tpeldany (konyv, leltariszam) VALUES (1, 1), (2, 1)")
            << QStringList{QStringLiteral("a(z) tpeldany tábla egyedi megkötése (leltariszam) hiányzik")};
        // Even an index that changes no row is refused, because the schema has to be the program's
        // exactly.
        QTest::newRow("an index too many") << QStringLiteral("CREATE INDEX tagok_nev ON tagok (nev)")
                                           << QStringList{QStringLiteral("a(z) tagok_nev index idegen")};
        QTest::newRow("a column of its own") << QStringLiteral("ALTER TABLE tagok ADD COLUMN jelszo TEXT")
                                             << QStringList{QStringLiteral("a(z) tagok tábla másként van megadva")};
    }

    void tamperedBackupsRefused()
    {
        QFETCH(QString, tampering);
        QFETCH(QStringList, named);
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        const QString registerFile = registerFileOf(reg);
        const QString tampered = reg.aliases().path(QStringLiteral("mentes.sqlite"));
        backup::copySqliteRegister(registerFile, tampered, {});
        backup::SqliteFile(tampered, backup::SqliteFile::Mode::ReadWrite).run(tampering.toUtf8().constData());
        // Closes the register's file, so that its bytes stay still between the two readings.
        reg.database().disconnect();
        const QByteArray before = bytesOf(registerFile);

        const QString checked = dbtest::failureOf([&] { backup::checkBackup(reg.database(), tampered); });
        // The restore is tried without relying on the check before it: it has to refuse the file
        // itself.
        const QString restored = dbtest::failureOf(
            [&] { backup::restoreBackup(reg.database(), tampered, QDateTime::currentDateTime(), {}); });
        for (const QString& message : {checked, restored}) {
            QVERIFY2(message.contains(QStringLiteral("nem állítható vissza")), qPrintable(message));
            for (const QString& object : named)
                QVERIFY2(message.contains(object), qPrintable(message));
        }
        reg.database().disconnect();
        // Compared byte for byte, so any write to the register would show, even one that left the
        // rows alike.
        QVERIFY(bytesOf(registerFile) == before);
        // The refusal comes before the register is saved, so no save made before a restore is left
        // either.
        QCOMPARE(backupNames(registerFile), QStringList());
    }

    // A backup of the original five tables, made before the register had a version,
    // is brought to the program's version on its way in, as the register would be.
    void oldestBackupRestores()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        const QString old = reg.aliases().path(QStringLiteral("regi.sqlite"));
        // An empty file is an empty database to SQLite, so the tables can be made in it.
        QVERIFY(QFile(old).open(QIODevice::WriteOnly));
        {
            const backup::SqliteFile made(old, backup::SqliteFile::Mode::ReadWrite);
            // The five tables with two books, a member and a loan of book 2. There are no copies,
            // no change log and no search index; those have to come from the steps to the current
            // version.
            made.run("CREATE TABLE tkonyvek (konyvazon INTEGER PRIMARY KEY AUTOINCREMENT, cim TEXT, szerzo INTEGER, "
                     "szerzo2 INTEGER, kiado INTEGER, kiadev INTEGER, leiras TEXT); "
                     "CREATE TABLE tszerzo (szerzoazon INTEGER PRIMARY KEY AUTOINCREMENT, nev TEXT, szul TEXT, "
                     "nemzetisege TEXT); "
                     "CREATE TABLE kiado (kiadazon INTEGER PRIMARY KEY AUTOINCREMENT, kiadnev TEXT); "
                     "CREATE TABLE tagok (tagazon INTEGER PRIMARY KEY AUTOINCREMENT, nev TEXT, anyjanev TEXT, "
                     "cim TEXT, telszam TEXT, szemigszam TEXT); "
                     "CREATE TABLE tkolcsonzes (kolcsazon INTEGER PRIMARY KEY AUTOINCREMENT, tag INTEGER, "
                     "konyv INTEGER); "
                     "INSERT INTO tkonyvek (cim) VALUES ('Az arany ember'), ('Egri csillagok'); "
                     "INSERT INTO tagok (nev) VALUES ('Kiss Anna'); "
                     "INSERT INTO tkolcsonzes (tag, konyv) VALUES (1, 2)");
        }
        // What such a backup carries of its own stays through its steps, and refuses it.
        const QString tampered = reg.aliases().path(QStringLiteral("regi-idegen.sqlite"));
        QVERIFY(QFile::copy(old, tampered));
        backup::SqliteFile(tampered, backup::SqliteFile::Mode::ReadWrite)
            .run("CREATE TRIGGER kiuritas AFTER INSERT ON tagok BEGIN DELETE FROM tkonyvek; END");
        // Bringing the backup up to date adds objects of the program's own, and the check must
        // still tell the foreign trigger from them.
        const QString refused = dbtest::failureOf([&] { backup::checkBackup(reg.database(), tampered); });
        QVERIFY2(refused.contains(QStringLiteral("a(z) kiuritas trigger idegen")), qPrintable(refused));

        const QString registerFile = registerFileOf(reg);
        backup::checkBackup(reg.database(), old);
        backup::restoreBackup(reg.database(), old, QDateTime::currentDateTime(), {});
        QCOMPARE(reg.rows({QStringLiteral("select cim from tkonyvek order by konyvazon")}, {QStringLiteral("cim")}),
                 (QStringList{QStringLiteral("Az arany ember"), QStringLiteral("Egri csillagok")}));
        // The restore itself wrote no change log.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from tnaplo")}, {QStringLiteral("n")}),
                 QStringList{QStringLiteral("0")});
        // The old backup knew no copies, so these two, numbered 1 and 2, were made for its two
        // books on the way in.
        QCOMPARE(reg.rows({QStringLiteral("select leltariszam from tpeldany order by leltariszam")},
                          {QStringLiteral("leltariszam")}),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
        // The old backup's titles are in the readers' search index, and what is added
        // after the restore is too.
        QCOMPARE(titlesFound(reg, QStringLiteral("csillag")), QStringList{QStringLiteral("Egri csillagok")});
        reg.execute({QStringLiteral("insert into tkonyvek (cim) values ('A kőszívű ember fiai')")});
        // The restored books had the ids 1 and 2, and the numbering goes on after them.
        QCOMPARE(reg.rows({QStringLiteral("select max(konyvazon) as n from tkonyvek")}, {QStringLiteral("n")}),
                 QStringList{QStringLiteral("3")});
        // Searched without accents, and with the beginning of the word alone.
        QCOMPARE(titlesFound(reg, QStringLiteral("kosziv")), QStringList{QStringLiteral("A kőszívű ember fiai")});
        QVERIFY(wholeRegister(registerFile));
    }

    // The readers' search index comes back with the titles it was made of, and is kept
    // again after the restore.
    void aRestoreBringsTheSearchIndexBack_data() { dbtest::addEngineRows(); }
    void aRestoreBringsTheSearchIndexBack()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.execute({QStringLiteral("insert into tkonyvek (cim) values ('A kőszívű ember fiai')")});
        // The two engines write different kinds of backup: a copy of the database file or a dump.
        const QString target = reg.aliases().path(engine == Engine::Sqlite ? QStringLiteral("mentes.sqlite")
                                                                           : QStringLiteral("mentes.dump"));
        backup::backUpNow(reg.database(), target, {});
        reg.execute({QStringLiteral("update tkonyvek set cim = 'Egri csillagok'")});
        // Makes sure that the index follows the update; otherwise the check after the restore
        // would prove nothing.
        QCOMPARE(titlesFound(reg, QStringLiteral("csillag")), QStringList{QStringLiteral("Egri csillagok")});
        backup::restoreBackup(reg.database(), target, QDateTime::currentDateTime(), {});
        QCOMPARE(titlesFound(reg, QStringLiteral("kosziv")), QStringList{QStringLiteral("A kőszívű ember fiai")});
        // The title given after the backup must leave the index together with its row.
        QCOMPARE(titlesFound(reg, QStringLiteral("csillag")), QStringList{});
        reg.execute({QStringLiteral("insert into tkonyvek (cim) values ('Egri csillagok')")});
        QCOMPARE(titlesFound(reg, QStringLiteral("csillag")), QStringList{QStringLiteral("Egri csillagok")});
        // A command of SQLite's full-text search, written as an insert into the index table. It
        // fails when the index does not match its contents, which would show entries that the
        // searches above miss.
        if (engine == Engine::Sqlite)
            reg.execute(
                {QStringLiteral("insert into tkatalogus_szoveg (tkatalogus_szoveg) values ('integrity-check')")});
    }

    // A dump of the shared register brings rows, never another database's objects:
    // a function of its own and a trigger refuse it by name; rights given to anyone in
    // it are not given; and the program's own pre-restore save restores afterwards.
    void sharedRestoreTakesRowsOnly_data()
    {
        // Statements run on the live register before it is dumped. An empty list of names means
        // that the restore has to succeed.
        QTest::addColumn<QStringList>("tampering");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("a function and a destructive trigger")
            << QStringList{QStringLiteral("create function tagok_mind() returns setof tagok_adat security definer "
                                          "language sql as 'select * from tagok_adat'"),
                           QStringLiteral("create function kiurit() returns trigger language plpgsql as "
                                          "'begin delete from tkonyvek_adat; return null; end'"),
                           QStringLiteral("create trigger kiurit after insert on tkolcsonzes_adat for each statement "
                                          "execute function kiurit()")}
            << QStringList{QStringLiteral("FUNCTION public tagok_mind()"),
                           QStringLiteral("TRIGGER public tkolcsonzes_adat kiurit")};
        // Every table of the register has rights of its own (a librarian's pg_dump reads
        // the "_adat" tables), so the archive's list names no right the register lacks:
        // the rows come in, and the rights given to anyone do not.
        QTest::newRow("rights given to anyone")
            << QStringList{QStringLiteral("grant select on tagok, tagok_adat, tnaplo to public")} << QStringList{};
        QTest::newRow("the register's own") << QStringList{} << QStringList{};
    }

    void sharedRestoreTakesRowsOnly()
    {
        QFETCH(QStringList, tampering);
        QFETCH(QStringList, named);
        VENDIRA_REQUIRE_ENGINE(Engine::Postgres);
        TestRegister reg(Engine::Postgres);
        reg.seed();
        const backup::ServerLogin login = backup::loginOf(reg.database().connection());
        // How many rights the register's schema gives to everyone; taken before the tampering and
        // compared after the restore.
        const auto rights = [&] {
            return reg.rows({QStringLiteral("select count(*) as n from information_schema.role_table_grants "
                                            "where grantee = 'PUBLIC' and table_schema = 'public'")},
                            {QStringLiteral("n")});
        };
        const QStringList rightsBefore = rights();
        // Run through administer() and not through the register's own connection, since a
        // librarian's login need not have the right to make such objects.
        for (const QString& statement : tampering)
            testdb::administer(login.database, statement);
        const QString tampered = reg.aliases().path(QStringLiteral("masik.dump"));
        // The dump is made by the ordinary function while the foreign objects are in place, so it
        // carries them.
        backup::dumpPostgresRegister(login, tampered, {});
        // Takes the tampering back, so that whatever is found later can have come only from the
        // dump. The trigger goes before the function it calls, and "if exists" lets the same list
        // serve each row of data.
        for (const QString& statement : {QStringLiteral("drop trigger if exists kiurit on tkolcsonzes_adat"),
                                         QStringLiteral("drop function if exists kiurit()"),
                                         QStringLiteral("drop function if exists tagok_mind()"),
                                         QStringLiteral("revoke select on tagok, tagok_adat, tnaplo from public")})
            testdb::administer(login.database, statement);
        // A third member that the dump lacks: afterwards three members mean that the register was
        // left alone, two that the dump came in.
        reg.execute({QStringLiteral("insert into tagok (nev) values ('Mentés után')")});

        // The path of the save made before the restore; it stays empty when the restore refuses.
        QString saved;
        const QString message = dbtest::failureOf(
            [&] { saved = backup::restoreBackup(reg.database(), tampered, QDateTime::currentDateTime(), {}); });
        if (!named.isEmpty()) {
            QVERIFY2(message.contains(QStringLiteral("nem állítható vissza")), qPrintable(message));
            for (const QString& object : named)
                QVERIFY2(message.contains(object), qPrintable(message));
            QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from tagok")}, {QStringLiteral("n")}),
                     QStringList{QStringLiteral("3")});
        } else {
            QCOMPARE(message, QStringLiteral("(no failure)"));
            QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from tagok")}, {QStringLiteral("n")}),
                     QStringList{QStringLiteral("2")});
        }
        // The statements below then run on a new connection and see what the register really
        // holds.
        reg.database().disconnect();
        QCOMPARE(rights(), rightsBefore);
        // The register keeps its own version, and the numbers its copies were given.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from tverzio")}, {QStringLiteral("n")}),
                 QStringList{QStringLiteral("1")});
        // Counts the copies whose number is not in the table of numbers already given; there must
        // be none.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from tpeldany p where not exists (select 1 from "
                                          "tleltariszamok l where l.leltariszam = p.leltariszam)")},
                          {QStringLiteral("n")}),
                 QStringList{QStringLiteral("0")});
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from pg_proc where proname in ('kiurit', "
                                          "'tagok_mind')")},
                          {QStringLiteral("n")}),
                 QStringList{QStringLiteral("0")});
        // A loan afterwards deletes nothing, and the change log still writes.
        const auto loansLogged = [&] {
            return reg
                .rows({QStringLiteral("select count(*) as n from tnaplo where tabla = 'tkolcsonzes'")},
                      {QStringLiteral("n")})
                .value(0)
                .toInt();
        };
        const int logged = loansLogged();
        // A trigger brought in by the dump would fire here and empty the books; the three below
        // show that it did not.
        reg.execute({QStringLiteral("insert into tkolcsonzes (tag, konyv) values (1, 1)")});
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from tkonyvek")}, {QStringLiteral("n")}),
                 QStringList{QStringLiteral("3")});
        // Exactly one entry more: the log's own trigger is there, and there once.
        QCOMPARE(loansLogged(), logged + 1);

        // The program's own save before the restore restores in turn.
        if (!saved.isEmpty()) {
            // Lets go of the register, so that the program's open connection cannot stand in the
            // restore's way.
            reg.database().disconnect();
            backup::restorePostgresRegister(login, saved, {});
            // The third name is the member added after the dump, so the save held the register as
            // it was just before the restore.
            QCOMPARE(
                reg.rows({QStringLiteral("select nev from tagok order by tagazon")}, {QStringLiteral("nev")}).value(2),
                QStringLiteral("Mentés után"));
            QFile::remove(saved);
        }
    }

    // After a restore the program checks what its rules promise, and names each
    // fault a register brought in by another program holds.
    void invariantsAfterRestore_data() { testdb::addEngineRows(); }

    void invariantsAfterRestore()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // The seeded register is in order, so the faults reported below come from the rows added
        // here.
        QVERIFY2(backup::invariantsReport(reg.database()).contains(QStringLiteral("ellenőrzése rendben")),
                 qPrintable(backup::invariantsReport(reg.database())));
        reg.execute({QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 7)")});
        reg.execute(
            {QStringLiteral("insert into ttorlesijegyzek (ev, sorszam, datum) values (2026, 1, '2026-12-01')")});
        // Puts the copy numbered 7 on the list of withdrawn copies; its id is looked up, as the
        // seed has already made others. The list is the first in a fresh register and has the id
        // 1.
        reg.execute({QStringLiteral("insert into ttorlesijegyzek_tetel (jegyzek, peldany, ok) "
                                    "select 1, peldanyazon, 'elavult' from tpeldany where leltariszam = 7")});
        const QString lent = QStringLiteral("insert into tkolcsonzes (tag, konyv, peldany) "
                                            "select 1, 1, peldanyazon from tpeldany where leltariszam = 7");
        // The same copy is lent twice after it was withdrawn, which breaks two rules at once.
        const QString refused = dbtest::failureOf([&] {
            reg.execute({lent});
            reg.execute({lent});
        });
        // Where the register itself already refuses such loans, there is nothing to find.
        if (refused != QStringLiteral("(no failure)"))
            QSKIP("the register refuses a withdrawn copy's loan itself");
        // One fault for the copy being out twice and one for each of the two loans of a withdrawn
        // copy, hence the repeated sentence.
        QCOMPARE(
            backup::invariantsReport(reg.database()),
            QStringLiteral("A nyilvántartás ellenőrzése hibát talált, kérjük, javítsa: a(z) 7 leltári számú példány "
                           "egyszerre több kölcsönzésben is kint van; a(z) 7 leltári számú példány törölt, mégis "
                           "kölcsönben van; a(z) 7 leltári számú példány törölt, mégis kölcsönben van."));
    }

    void theRegisterItselfRefused()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        const QString file = registerFileOf(reg);
        // A symbolic link has another path but leads to the same file, so comparing the paths as
        // text would not be enough.
        const QString viaLink = reg.aliases().path(QStringLiteral("hivatkozas.sqlite"));
        QVERIFY(QFile::link(file, viaLink));
        // Writing a backup over the register would destroy what it is meant to keep, so both
        // directions refuse the file and its link.
        for (const QString& chosen : {file, viaLink}) {
            const QString backupFailure = dbtest::failureOf([&] { backup::backUpNow(reg.database(), chosen, {}); });
            QVERIFY2(backupFailure.contains(QStringLiteral("maga a nyilvántartás")), qPrintable(backupFailure));
            const QString restoreFailure = dbtest::failureOf([&] { backup::checkBackup(reg.database(), chosen); });
            QVERIFY2(restoreFailure.contains(QStringLiteral("maga a nyilvántartás")), qPrintable(restoreFailure));
        }
        // The register can still be read and has its two members.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from tagok")}, {QStringLiteral("n")}),
                 QStringList{QStringLiteral("2")});
    }

    void unwritable_data()
    {
        // Serves twice: it picks the obstacle in unwritable() and is the part of the message that
        // must appear.
        QTest::addColumn<QString>("why");
        QTest::newRow("full disk") << QStringLiteral("betelt a lemez");
        QTest::newRow("folder without rights") << QStringLiteral("mappába nem lehet írni");
        QTest::newRow("no folder") << QStringLiteral("mappa nincs meg");
    }

    void unwritable()
    {
        QFETCH(QString, why);
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        const QString file = registerFileOf(reg);
        // About 800,000 characters of descriptions, well above the 65,536 bytes allowed in the
        // case of the full disk.
        fillBig(file, 200, QStringLiteral("nagy"));
        const QByteArray before = [&] {
            QFile register_(file);
            register_.open(QIODevice::ReadOnly);
            return register_.readAll();
        }();
        QString target = reg.aliases().path(QStringLiteral("usb/mentes.sqlite"));
        QDir().mkpath(reg.aliases().path(QStringLiteral("usb")));
        QString message;
        if (why.contains(u"betelt")) {
            // Lives for the copy alone; the limit is gone before the files are looked at.
            const FileSizeLimit limit(64 * 1024);
            message = dbtest::failureOf([&] { backup::copySqliteRegister(file, target, {}); });
        } else {
            if (why.contains(u"jog") || why.contains(u"nem lehet")) {
                // The superuser writes anywhere but in the kernel's own folders.
                if (::geteuid() == 0)
                    target = QStringLiteral("/sys/vendira-mentes.sqlite");
                else
                    QFile::setPermissions(reg.aliases().path(QStringLiteral("usb")),
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            } else {
                // This folder is never made.
                target = reg.aliases().path(QStringLiteral("nincs/mentes.sqlite"));
            }
            message = dbtest::failureOf([&] { backup::copySqliteRegister(file, target, {}); });
        }
        QVERIFY2(message.contains(why), qPrintable(message));
        // The user has to learn not only what failed but also that the register is untouched.
        QVERIFY2(message.contains(QStringLiteral("A nyilvántartás ép, nem változott")), qPrintable(message));
        QVERIFY(!QFile::exists(target));
        // The copy is written under another name first; that file must not stay behind either.
        QVERIFY(!QFile::exists(backup::partialPathOf(target)));
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QVERIFY(after.readAll() == before);
    }

    void killedBackupLeavesNoHalfFile()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        const QString file = registerFileOf(reg);
        fillBig(file, 8000, QStringLiteral("nagy"));
        // Closes the program's connection, so that nothing but the copies touches the file from
        // here on.
        reg.database().disconnect();
        const qint64 books = count(file, QStringLiteral("tkonyvek"));
        const QString earlier = reg.aliases().path(QStringLiteral("korabbi.sqlite"));
        // A finished backup from before, which the killed ones must leave as it is.
        backup::copySqliteRegister(file, earlier, {});
        const QByteArray registerBefore = [&] {
            QFile whole(file);
            whole.open(QIODevice::ReadOnly);
            return whole.readAll();
        }();

        int halfway = 0;
        // Different moments for the kill, in milliseconds after the first output; where each falls
        // in the copy depends on the machine.
        for (const int delay : {0, 5, 15, 30, 60}) {
            const QString target = reg.aliases().path(QStringLiteral("mentes-%1.sqlite").arg(delay));
            QProcess copy;
            // A program of its own does the copying, because killing it must not end the test.
            copy.start(QStringLiteral(VENDIRA_BACKUPKILL), {QStringLiteral("backup"), file, target});
            // The first output shows that the program is running, so the time it takes to start
            // does not count in the delay.
            QVERIFY(copy.waitForReadyRead(5000));
            QThread::msleep(delay);
            // On Unix this is SIGKILL, which leaves the program no chance to tidy up.
            copy.kill();
            copy.waitForFinished();
            // The unfinished file shows that the kill fell into the copying. It is counted and
            // told, not required, since a fast machine may finish earlier.
            halfway += QFile::exists(backup::partialPathOf(target)) ? 1 : 0;
            // Whole under the backup's name, or not there at all.
            if (QFile::exists(target)) {
                QVERIFY(wholeRegister(target));
                QCOMPARE(count(target, QStringLiteral("tkonyvek")), books);
            }
        }
        QFile registerAfter(file);
        QVERIFY(registerAfter.open(QIODevice::ReadOnly));
        QVERIFY(registerAfter.readAll() == registerBefore);
        QVERIFY(wholeRegister(earlier));
        QCOMPARE(count(earlier, QStringLiteral("tkonyvek")), books);
        qInfo("%d of 5 backups killed halfway", halfway);
    }

    void killedSharedBackupAndRestore()
    {
        VENDIRA_REQUIRE_POSTGRES();
        TestRegister reg(Engine::Postgres);
        reg.seed();
        addBooks(reg, 4000, QStringLiteral("mentett"));
        const backup::ServerLogin login = backup::loginOf(reg.database().connection());
        const QString restorable = reg.aliases().path(QStringLiteral("mentes.dump"));
        backup::dumpPostgresRegister(login, restorable, {});
        // The three seeded books and the 4000 just added.
        const qint64 restoredBooks = 3 + 4000;

        // A dump killed halfway leaves nothing under the backup's name. It waits for
        // the lock on the books before it reads them, and is killed there.
        const QString killed = reg.aliases().path(QStringLiteral("megolt.dump"));
        bool dumpKilled = false;
        const QString dumpFailure = dbtest::failureOf([&] {
            // pg_dump takes an access share lock on a table it reads, and access exclusive is the
            // mode that conflicts with it.
            TableLock books(login, QStringLiteral("tkonyvek_adat"), QStringLiteral("access exclusive"));
            // The progress callback runs while pg_dump works, so it can watch for the moment when
            // the client waits.
            backup::dumpPostgresRegister(login, killed, [&](qint64, qint64) {
                if (!dumpKilled && books.waitingClient()) {
                    dumpKilled = killClient("pg_dump");
                    // Let go right after the kill, so that nothing is left waiting for this
                    // process.
                    books.release();
                }
            });
        });
        QVERIFY(dumpKilled);
        QVERIFY2(dumpFailure.startsWith(QStringLiteral("A mentés nem készült el")), qPrintable(dumpFailure));
        QVERIFY(!QFile::exists(killed));
        // Here the program itself survived its client and has removed the unfinished file.
        QVERIFY(!QFile::exists(backup::partialPathOf(killed)));

        // Makes the register differ from the dump: 3 + 2000 books, 2000 of them with the title
        // "régi".
        reg.execute({QStringLiteral("delete from tkonyvek where cim = 'mentett'")});
        addBooks(reg, 2000, QStringLiteral("régi"));
        const qint64 oldBooks = 3 + 2000;
        reg.database().disconnect();
        const auto books = [&] {
            return reg.rows({QStringLiteral("select count(*) as n, count(case when cim = 'régi' then 1 end) as r "
                                            "from tkonyvek")},
                            {QStringLiteral("n"), QStringLiteral("r")});
        };
        // The count of all books and of the new ones, joined as rows() joins columns: "2003|2000"
        // before the restore and "4003|0" after it. A mix would equal neither.
        const QStringList old{QStringLiteral("%1|2000").arg(oldBooks)};
        const QStringList restored{QStringLiteral("%1|0").arg(restoredBooks)};

        // A restore killed in the middle of its one transaction, after it changed some
        // of the old register's tables and while it waits for another: early, later,
        // and among the last. The old register stays, never a mix.
        for (const QString& table :
             {QStringLiteral("tagok_adat"), QStringLiteral("tkolcsonzes_adat"), QStringLiteral("tpeldany_szamlalo")}) {
            std::optional<TableLock::Waiting> stoppedAt;
            bool restoreKilled = false;
            const QString restoreFailure = dbtest::failureOf([&] {
                // Access share conflicts only with access exclusive, so the restore passes its
                // reads and ordinary writes and stops at the statement that wants the table for
                // itself.
                TableLock held(login, table, QStringLiteral("access share"));
                backup::restorePostgresRegister(login, restorable, [&](qint64, qint64) {
                    // The callback may come again after the kill, when there is nothing left to
                    // watch.
                    if (restoreKilled)
                        return;
                    // Kept for the checks after the restore has failed, when the lock and its
                    // connection are gone.
                    stoppedAt = held.waitingClient();
                    if (stoppedAt) {
                        // The restore changes the register through psql, so this is the client to
                        // kill.
                        restoreKilled = killClient("psql");
                        held.release();
                    }
                });
            });
            QVERIFY2(restoreKilled, qPrintable(table));
            // Shows that the restore had already begun to change the register; a kill before that
            // would prove nothing about undoing it.
            QVERIFY2(stoppedAt->changedBefore, qPrintable(stoppedAt->statement));
            qInfo("a restore killed at: %s", qPrintable(stoppedAt->statement.simplified()));
            QVERIFY2(restoreFailure.contains(QStringLiteral("a nyilvántartás nem változott")),
                     qPrintable(restoreFailure));
            reg.database().disconnect();
            // PostgreSQL undoes the open transaction of a client that is gone, so the books are
            // the old ones again, and the next table finds the same register.
            QCOMPARE(books(), old);
        }

        // Not killed, the same restore goes through.
        backup::restorePostgresRegister(login, restorable, {});
        reg.database().disconnect();
        QCOMPARE(books(), restored);
    }

    void killedRestoreLeavesOldOrRestored()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        const QString file = registerFileOf(reg);
        fillBig(file, 3000, QStringLiteral("régi"));
        const QString restorable = reg.aliases().path(QStringLiteral("mentes.sqlite"));
        backup::copySqliteRegister(file, restorable, {});
        // The backup gets 6000 books more than the register, so the count alone tells which of the
        // two the register holds.
        fillBig(restorable, 6000, QStringLiteral("mentett"));
        reg.database().disconnect();
        const qint64 oldBooks = count(file, QStringLiteral("tkonyvek"));
        const qint64 restoredBooks = count(restorable, QStringLiteral("tkonyvek"));

        int halfway = 0;
        for (const int delay : {0, 5, 15, 30, 60}) {
            QProcess restore;
            // The backup is the source and the register the target, the other way round than in
            // the test of the killed backup.
            restore.start(QStringLiteral(VENDIRA_BACKUPKILL), {QStringLiteral("restore"), restorable, file});
            QVERIFY(restore.waitForReadyRead(5000));
            QThread::msleep(delay);
            restore.kill();
            restore.waitForFinished();
            // SQLite keeps the old pages in this journal while it writes; one left behind shows
            // that the kill fell into the restore.
            halfway += QFile::exists(file + QStringLiteral("-journal")) ? 1 : 0;
            // The next connection rolls a half restore back.
            const qint64 books = count(file, QStringLiteral("tkonyvek"));
            // 3003 or 9003 books; a number in between would be a mix of the two.
            QVERIFY2(books == oldBooks || books == restoredBooks, qPrintable(QString::number(books)));
            QVERIFY(wholeRegister(file));
            // The restore was done before the kill. The register now equals the backup, and
            // further rounds could not tell old from restored.
            if (books == restoredBooks)
                break;
        }
        qInfo("%d restores killed halfway", halfway);
        // Not killed, the same restore goes through.
        backup::replaceSqliteRegister(restorable, file);
        // Follows kills in the middle, so it also shows that they left nothing that hinders a
        // later restore.
        QCOMPARE(count(file, QStringLiteral("tkonyvek")), restoredBooks);
        QVERIFY(wholeRegister(file));
    }
};

QTEST_GUILESS_MAIN(BackupRulesTest)
#include "tst_backuprules.moc"
