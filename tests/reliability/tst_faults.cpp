// Faults of the embedded register's file while a librarian works: each one shows a
// clear error box in good time, the program goes on, nothing typed is lost from the
// editor, and the same save works once the fault is mended.

#include "programfixture.h"
#include "registerfile.h"
#include "scriptedanswerer.h"
#include "textentry.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "db/database.h"
#include "db/engineerror.h"
#include "db/query.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/widgets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <unistd.h>

using testdb::Engine;

namespace {

// FolderMissing and FolderMoved are made and mended in the same way. They differ in when they
// come, before the program starts or while it runs, and so in the message expected.
enum class Fault { FolderMissing, FolderMoved, FolderNotWritable, FileReadOnly, FileLocked, NotADatabase, DiskFull };

// The place in the list of search bases that the search test chooses.
enum Basis { ByTitle = 1 };

// Generous beside the connection's busy timeout of 2 s, and far below a window that
// seems to hang.
constexpr qint64 promptly = 5000;

// For the register's folder: an ordinary user must be able to make files in it, because SQLite
// puts its journal beside the register.
constexpr QFile::Permissions everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
    | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
// A folder with these can be entered and read, but no file can be made in it.
constexpr QFile::Permissions readAndEnter =
    QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
constexpr QFile::Permissions readWrite =
    QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
constexpr QFile::Permissions readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

// Root may write whatever the permissions say, so a test run as root works as an
// ordinary user ("nobody") while a permission fault stands, and as root again to
// make and mend it. Without root's rights, or when not needed, it changes nothing.
class OrdinaryUser {
public:
    static constexpr uid_t nobody = 65534;

    // The real user id is asked, which stays root's while only the effective one changes. That is
    // also what lets seteuid(0) succeed later.
    explicit OrdinaryUser(bool needed)
        : m_root(needed && getuid() == 0)
    {
        become();
    }
    // Root's rights come back even when a failed check leaves the test early, so cleanup() can
    // undo the mount and remove the files.
    ~OrdinaryUser() { asRoot(); }
    // A copy would give root's rights back at its own end, while the first object still counts on
    // being an ordinary user.
    OrdinaryUser(const OrdinaryUser&) = delete;
    OrdinaryUser& operator=(const OrdinaryUser&) = delete;

    // Runs the change with root's rights when the test has them.
    template <typename Change>
    void withRootRights(Change change)
    {
        // Making or mending a fault needs rights that the program under test must not have, so
        // they are held just for the length of the change.
        asRoot();
        change();
        become();
    }

private:
    void become()
    {
        // Going on as root would let every write through, and a permission fault would then seem
        // to do no harm.
        if (m_root && seteuid(nobody) != 0)
            qFatal("cannot act as an ordinary user");
    }
    void asRoot()
    {
        if (m_root && seteuid(0) != 0)
            qFatal("cannot act as root again");
    }

    const bool m_root;
};

// True only when the program started, ended by itself within 30 seconds and gave status 0. The
// output holds its error messages too, so a caller can tell why it failed.
bool runCommand(const QString& program, const QStringList& arguments, QString* output = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(30000);
    if (output)
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// Fills the file system that holds the folder until no byte more fits.
void fillUp(const QString& file)
{
    QFile filler(file);
    if (!filler.open(QIODevice::WriteOnly))
        qFatal("cannot make %s", qPrintable(file));
    const QByteArray block(4096, 'x');
    // QFile keeps written bytes in a buffer of its own, so write() alone may succeed on a full
    // disk. It is flush() that meets the lack of room and ends the loop.
    while (filler.write(block) == block.size() && filler.flush()) { }
}

} // namespace

class FaultsTest : public QObject {
    Q_OBJECT

private:
    // One folder for the whole run. cleanup() empties it and makes it again, so each data row
    // begins without a register.
    QTemporaryDir m_dir;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;
    std::optional<QProcess> m_lockHolder;
    // Tells cleanup() that there is a file system to take off the folder.
    bool m_mounted = false;

    TForm1& form() { return m_program->form1(); }
    QString folder() const { return m_dir.filePath(QStringLiteral("register")); }
    // Beside the register's folder, so a plain rename moves the folder there and back.
    QString movedFolder() const { return m_dir.filePath(QStringLiteral("elvitt")); }
    QString registerFile() const { return folder() + QStringLiteral("/vendira.sqlite"); }
    // Outside the register's folder, so it stays within reach whatever happens to that folder, and
    // takes no room on the small file system.
    QString backupFile() const { return m_dir.filePath(QStringLiteral("mentes.sqlite")); }

    // The program, with its alias on the register file.
    void startProgram()
    {
        // The answerer is there before the program and, in cleanup(), goes after it, so it
        // outlives any box that the program shows.
        m_boxes.emplace();
        m_program.emplace(Engine::Sqlite);
        // The program may run as "nobody", who must still be able to enter this folder and read
        // the aliases.
        QFile::setPermissions(QFileInfo(m_program->aliases().aliasFile()).absolutePath(),
                              readAndEnter | QFile::WriteOwner);
        // Replaces the fixture's own alias, so this must come before makeRegister(), which reaches
        // the file through the alias too.
        m_program->aliases().writeAliases(testdb::sqliteAliases(registerFile()));
    }

    // The register file, holding one member, and a copy of it kept as a backup.
    void makeRegister()
    {
        QVERIFY(QDir().mkpath(folder()));
        // A temporary folder is open to its owner alone. An ordinary user has to pass through it
        // to reach the register.
        QVERIFY(QFile::setPermissions(m_dir.path(), readAndEnter | QFile::WriteOwner));
        QVERIFY(QFile::setPermissions(folder(), everyone));
        {
            // The block closes this connection before the file is copied below, so the backup is a
            // complete register. Opening a new file makes its tables, which is why the insert can
            // follow at once.
            db::Database maker(QStringLiteral("maker"), QStringLiteral("_vendira"), {});
            db::Query query(QStringLiteral("maker"), QStringLiteral("maker"));
            query.add(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) "
                                     "values ('Első Tag', 'Anya', 'Pécs', '1', '2')"));
            query.execute();
        }
        // The file belongs to whoever runs the test, so others need write permission for the save
        // to work once a fault is mended.
        QVERIFY(QFile::setPermissions(registerFile(), readWrite));
        QVERIFY(QFile::copy(registerFile(), backupFile()));
    }

    void makeFault(Fault fault)
    {
        switch (fault) {
        case Fault::FolderMissing:
        case Fault::FolderMoved:
            // The whole folder goes, so the register is gone from its path and no new file can be
            // made there either.
            QVERIFY(QDir().rename(folder(), movedFolder()));
            break;
        case Fault::FolderNotWritable:
            // The file itself stays writable. The save fails because SQLite cannot make its
            // journal in the folder.
            QVERIFY(QFile::setPermissions(folder(), readAndEnter));
            break;
        case Fault::FileReadOnly:
            QVERIFY(QFile::setPermissions(registerFile(), readOnly));
            break;
        case Fault::FileLocked: {
            m_lockHolder.emplace();
            m_lockHolder->start(QStringLiteral(VENDIRA_LOCKHOLDER), {registerFile()});
            // The helper prints "locked" when it holds the lock. Without this wait the save could
            // slip in before it.
            QVERIFY(m_lockHolder->waitForReadyRead(10000));
            QCOMPARE(m_lockHolder->readLine().trimmed(), QByteArray("locked"));
            break;
        }
        case Fault::NotADatabase: {
            QFile file(registerFile());
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // Repeated so that the file is far longer than the header by which SQLite knows its
            // own files.
            file.write(QByteArray("Ez a fájl nem adatbázis, csak egy levél a könyvtárosnak.\n").repeated(100));
            break;
        }
        case Fault::DiskFull:
            // The filler lies in the register's folder and so takes up the room that the register
            // would need to grow.
            fillUp(folder() + QStringLiteral("/kitolto"));
            break;
        }
    }

    void mendFault(Fault fault)
    {
        switch (fault) {
        case Fault::FolderMissing:
        case Fault::FolderMoved:
            QVERIFY(QDir().rename(movedFolder(), folder()));
            break;
        case Fault::FolderNotWritable:
            QVERIFY(QFile::setPermissions(folder(), everyone));
            break;
        case Fault::FileReadOnly:
            QVERIFY(QFile::setPermissions(registerFile(), readWrite));
            break;
        case Fault::FileLocked:
            // The end of its input tells the helper to let go. Waiting for its exit makes sure
            // that the lock is gone before the next save.
            m_lockHolder->closeWriteChannel();
            QVERIFY(m_lockHolder->waitForFinished(10000));
            break;
        case Fault::NotADatabase:
            // QFile::copy() does not write over a file, so the spoiled one has to go first.
            QVERIFY(QFile::remove(registerFile()));
            QVERIFY(QFile::copy(backupFile(), registerFile()));
            QVERIFY(QFile::setPermissions(registerFile(), readWrite));
            break;
        case Fault::DiskFull:
            QVERIFY(QFile::remove(folder() + QStringLiteral("/kitolto")));
            break;
        }
    }

    void mountSmallFileSystem()
    {
        // The folder must exist before anything can be mounted on it.
        QVERIFY(QDir().mkpath(folder()));
        QString output;
        if (!runCommand(QStringLiteral("mount"),
                        {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                         QStringLiteral("size=512k,mode=0777"), QStringLiteral("vendira-teszt"), folder()},
                        &output))
            QSKIP(qPrintable(QStringLiteral("cannot mount a small file system here: ") + output));
        // Set only once the mount has worked.
        m_mounted = true;
    }

    // The long name takes 20,000 bytes in UTF-8, since each Ő is two. A short one might still fit
    // into a page that the file already has, and the save would then succeed on the full disk.
    QString memberName(Fault fault)
    {
        // A full disk is met by a record that needs new pages.
        return fault == Fault::DiskFull ? QString(10000, u'Ő') : QStringLiteral("Új Tag");
    }

    // In the order in which saveAcrossFault() fills the edits, so the two lists can be compared as
    // they are.
    QStringList editorTexts()
    {
        return {form().members->editnev->text(), form().members->editanyja->text(), form().members->editcim->text(),
                form().members->edittel->text(), form().members->editszemig->text()};
    }

private Q_SLOTS:
    void cleanup()
    {
        // The program goes first, so that it has closed the register before the file system and
        // the folder are taken away.
        m_program.reset();
        m_boxes.reset();
        // Still there when a check failed before the fault was mended. Left alone, it would keep
        // its lock after the test.
        if (m_lockHolder) {
            m_lockHolder->kill();
            m_lockHolder->waitForFinished();
            m_lockHolder.reset();
        }
        // Before the removal below, as a mount point cannot be removed. The -l takes it off even
        // if something still uses it.
        if (m_mounted)
            runCommand(QStringLiteral("umount"), {QStringLiteral("-l"), folder()});
        m_mounted = false;
        QDir(m_dir.path()).removeRecursively();
        // removeRecursively() takes the folder itself as well, and the next row needs it.
        QDir().mkpath(m_dir.path());
    }

    void saveAcrossFault_data()
    {
        QTest::addColumn<Fault>("fault");
        // Whether the fault is there when the program starts, or comes only after the member has
        // been typed in.
        QTest::addColumn<bool>("beforeStart");
        // Whether the fault is one of permissions, which root would not notice.
        QTest::addColumn<bool>("permissions");
        QTest::addColumn<QString>("message");
        QTest::newRow("folder missing at start")
            << Fault::FolderMissing << true << false
            << QStringLiteral(
                   "error: A nyilvántartás fájlja nem nyitható meg (%1): ellenőrizze, hogy a mappája megvan-e, "
                   "és hogy a felhasználó írhatja-e.\n\nunable to open database file.")
                   .arg(registerFile());
        // The engine's words, after what the librarian is to do.
        const auto told = [](const char* code, const QString& engine) {
            // The code picks the librarian's sentence, and the engine's own words follow on a new
            // line. The codes are SQLite's result codes, such as 5 for a locked database.
            return QStringLiteral("error: %1\n%2.").arg(db::librarianSentence(QString::fromLatin1(code)), engine);
        };
        // Shared by both permission rows. The row of the moved folder uses it too, without its
        // first seven characters "error: ", as SQLite reports a write to a moved file in the same
        // words.
        const QString readOnly = told("8", QStringLiteral("attempt to write a readonly database"));
        QTest::newRow("folder moved away while running")
            << Fault::FolderMoved << false << false
            << QStringLiteral(
                   "error: A nyilvántartás fájlja eltűnt, amíg a program futott (törölték vagy áthelyezték): "
                   "%1\nA program nem hoz létre helyette újat. Tegye vissza a fájlt a helyére (például a "
                   "Kukából), vagy állítsa vissza egy mentésből (Fájl / Visszaállítás…); új, üres "
                   "nyilvántartáshoz lépjen ki, és indítsa újra a programot.\n\n%2")
                   .arg(registerFile(), readOnly.mid(7));
        QTest::newRow("folder not writable") << Fault::FolderNotWritable << false << true << readOnly;
        QTest::newRow("file read-only") << Fault::FileReadOnly << true << true << readOnly;
        QTest::newRow("file locked by another program")
            << Fault::FileLocked << false << false << told("5", QStringLiteral("database is locked"));
        QTest::newRow("file not a database")
            << Fault::NotADatabase << true << false << told("26", QStringLiteral("file is not a database"));
        QTest::newRow("disk full") << Fault::DiskFull << false << false
                                   << told("13", QStringLiteral("database or disk is full"));
    }

    // A new member typed into the editor and saved while the fault stands, then saved
    // again once it is mended.
    void saveAcrossFault()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, beforeStart);
        QFETCH(bool, permissions);
        QFETCH(QString, message);
        // Before makeRegister(), so that the register is made on the small file system and not
        // hidden under it.
        if (fault == Fault::DiskFull)
            mountSmallFileSystem();
        startProgram();
        makeRegister();
        // After the files are made, which is done with the test's full rights. From here on the
        // program runs as an ordinary user in the permission rows.
        OrdinaryUser user(permissions);
        if (beforeStart)
            user.withRootRights([&] { makeFault(fault); });

        m_program->start();
        user::clickTab(*form().Lapkezelo, user::MemberPage);
        user::click(*form().members->btnfelv);
        // No phone number: one would wait for her consent in a window of its own.
        QStringList typed;
        // The first edit gets the name and the others a text with their place in the list: "adat
        // 1", "adat 2", nothing for the phone, then "adat 4". What the edit holds afterwards is
        // kept, not what was sent, so later checks compare like with like.
        for (ui::Edit* edit : {form().members->editnev, form().members->editanyja, form().members->editcim,
                               form().members->edittel, form().members->editszemig})
            typed.append(
                edit == form().members->edittel
                    ? QString()
                    : enterText(*edit,
                                typed.isEmpty() ? memberName(fault) : QStringLiteral("adat %1").arg(typed.size())));
        if (!beforeStart)
            user.withRootRights([&] { makeFault(fault); });
        // Drops the boxes shown so far, for instance at a start with the fault already there, so
        // the next log holds just those of the save.
        m_boxes->takeLog();

        QElapsedTimer timer;
        timer.start();
        user::click(*form().members->btnment);
        const qint64 answered = timer.elapsed();

        // Exactly one box: a second one for the same failed save would fail here too.
        QCOMPARE(m_boxes->takeLog(), QStringList{message});
        QVERIFY2(answered < promptly, qPrintable(QString::number(answered)));
        QCOMPARE(editorTexts(), typed);
        // The librarian must be able to press the button again without typing anything anew.
        QVERIFY(form().members->btnment->isEnabled());

        // The program keeps running while the fault is mended, so the next save shows that it
        // recovers without a restart.
        user.withRootRights([&] { mendFault(fault); });
        user::click(*form().members->btnment);

        QCOMPARE(m_boxes->takeLog(), QStringList());
        // The member from makeRegister() and the new one. A third would mean that the refused save
        // had left a record after all.
        QCOMPARE(form().members->listtag->count(), 2);
        QCOMPARE(form().members->listtag->itemText(1), typed.first());
        // Read on a connection of its own, so this shows what is in the file and not just what the
        // window says.
        QCOMPARE(registerfile::integrity(registerFile()), QStringLiteral("ok"));
        QCOMPARE(registerfile::column(registerFile(), QStringLiteral("tagok"), QStringLiteral("nev")),
                 (QStringList{QStringLiteral("Első Tag"), typed.first()}));
    }

    // Reading is refused as promptly as writing: the whole answer, from the click to
    // the error box, stays within about the connection's busy timeout.
    void searchWhileLockedAnswersPromptly_data()
    {
        QTest::addColumn<bool>("connectedBefore");
        // The first search meets the lock with no earlier search to open the register, so whatever
        // connecting costs counts in the time.
        QTest::newRow("first statement of the run") << false;
        QTest::newRow("connected before") << true;
    }

    void searchWhileLockedAnswersPromptly()
    {
        QFETCH(bool, connectedBefore);
        startProgram();
        makeRegister();
        m_program->start();
        user::chooseItem(*form().books->keresesalapja, ByTitle);
        // A search while the file is free, so that the register has been read once before the lock
        // comes.
        if (connectedBefore)
            user::click(*form().books->KeresButton1);
        makeFault(Fault::FileLocked);

        QElapsedTimer timer;
        timer.start();
        user::click(*form().books->KeresButton1);
        const qint64 answered = timer.elapsed();

        // One box for one search: the lock is reported once, not for each statement tried.
        QCOMPARE(m_boxes->takeLog(),
                 QStringList{QStringLiteral("error: A nyilvántartást egy másik program tartja zárolva; próbálja újra "
                                            "később.\ndatabase is locked.")});
        qInfo("the search answered in %lld ms", answered);
        QVERIFY2(answered < promptly, qPrintable(QString::number(answered)));
        mendFault(Fault::FileLocked);
        // The same search in the same program, to show that the refused one left nothing behind
        // that blocks the next.
        user::click(*form().books->KeresButton1);
        QCOMPARE(m_boxes->takeLog(), QStringList());
    }
};

QTEST_MAIN(FaultsTest)
#include "tst_faults.moc"
