// The embedded register holds members' personal data: its folder and file are the
// user's alone, whatever the umask, an older register is tightened, and a file an
// alias names keeps the permissions its administrator gave it. Every test has a
// data folder of its own (XDG_DATA_HOME), never the user's.

#include "testregister.h"

#include "db/database.h"
#include "db/query.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t nobody = 65534;

// The mode in octal, as ls and chmod write it, or "missing".
QString modeOf(const QString& path)
{
    struct stat status { };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("missing");
    // st_mode also holds the file type, so a private file is 0100600; the mask leaves 0600,
    // printed as 600 without a leading zero.
    return QString::number(status.st_mode & 07777, 8);
}

// chmod ignores the umask, so the mode set is exactly the one asked for. A failure ends the whole
// test program, as the checks that follow would mean nothing.
void setMode(const QString& path, mode_t mode)
{
    if (::chmod(QFile::encodeName(path).constData(), mode) != 0)
        qFatal("cannot chmod %s", qPrintable(path));
}

// Sets the umask for its lifetime.
class Umask {
public:
    // umask can only be read by setting it, and hands back the former value, kept here for the
    // destructor. The mask belongs to the whole process, so restoring it keeps one test from
    // changing the next.
    explicit Umask(mode_t mask)
        : m_previous(::umask(mask))
    {
    }
    ~Umask() { ::umask(m_previous); }
    Umask(const Umask&) = delete;
    Umask& operator=(const Umask&) = delete;

private:
    const mode_t m_previous;
};

// The program's connection, as the main window makes it.
std::unique_ptr<db::Database> openProgramDatabase()
{
    // The queries below are given no database, so the caller must keep the returned object alive
    // for as long as it uses them.
    return std::make_unique<db::Database>(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                                          QStringList{QStringLiteral("USER NAME=ulmara")});
}

void addMember(const QString& name)
{
    db::Query query(QStringLiteral("altalanosq"));
    query.add(QStringLiteral("INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam) "
                             "VALUES (:nev,:anyjanev,:cim,:telszam,:szemigszam)"));
    query.bindText(QStringLiteral("nev"), name);
    query.bindText(QStringLiteral("anyjanev"), QStringLiteral("Nagy Éva"));
    query.bindText(QStringLiteral("cim"), QStringLiteral("Pécs, Király u. 1."));
    query.bindText(QStringLiteral("telszam"), QStringLiteral("06-72-123456"));
    query.bindText(QStringLiteral("szemigszam"), QStringLiteral("123456AB"));
    query.execute();
}

QStringList memberNames()
{
    db::Query query(QStringLiteral("altalanosq"));
    query.add(QStringLiteral("Select * from tagok"));
    query.open();
    QStringList names;
    for (; !query.eof(); query.next())
        names.append(query.fieldText(QStringLiteral("nev")));
    return names;
}

} // namespace

class PrivateRegisterTest : public QObject {
    Q_OBJECT

private:
    // Filled anew before each test and emptied after it; destroying the QTemporaryDir deletes the
    // folder with all that the test made in it.
    std::optional<QTemporaryDir> m_home;

    QString dataFolder() const { return m_home->filePath(QStringLiteral("share/vendira")); }
    QString registerFile() const { return dataFolder() + QStringLiteral("/vendira.sqlite"); }

    // An embedded register with one member, made by the program.
    void makeRegister()
    {
        // The variable is never read but must be named: it keeps the database open for addMember
        // and closes it on return, so that the tests can then change modes and open the register
        // afresh.
        const auto database = openProgramDatabase();
        addMember(QStringLiteral("Kiss Anna"));
    }

private Q_SLOTS:
    void init()
    {
        m_home.emplace();
        QVERIFY(m_home->isValid());
        // In test mode QStandardPaths would ignore XDG_DATA_HOME and point into a folder under the
        // user's home.
        QStandardPaths::setTestModeEnabled(false);
        qputenv("XDG_DATA_HOME", m_home->filePath(QStringLiteral("share")).toUtf8());
        qputenv("XDG_CONFIG_HOME", m_home->filePath(QStringLiteral("config")).toUtf8());
        qunsetenv("VENDIRA_ALIASES");
        // Stops the test before it opens a register if Qt does not resolve to the temporary
        // folder: Qt Test skips the test function when init fails.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vendira"),
                 dataFolder());
    }

    void cleanup()
    {
        qunsetenv("VENDIRA_ALIASES");
        m_home.reset();
    }

    void newRegisterIsPrivate_data();
    void newRegisterIsPrivate();
    void olderRegisterIsTightened_data();
    void olderRegisterIsTightened();
    void aliasNamedFileKeepsItsModes();
    void journalsFollowTheRegister_data();
    void journalsFollowTheRegister();
};

void PrivateRegisterTest::newRegisterIsPrivate_data()
{
    QTest::addColumn<int>("umask");
    // A umask only takes bits away: by default a new file would be 0666 & ~022 = 0644 and a folder
    // 0777 & ~022 = 0755, while under 077 they would already be 0600 and 0700.
    QTest::newRow("umask 022") << 022;
    QTest::newRow("umask 002") << 002;
    QTest::newRow("umask 000") << 000;
    QTest::newRow("umask 077") << 077;
}

void PrivateRegisterTest::newRegisterIsPrivate()
{
    QFETCH(int, umask);
    const Umask mask(static_cast<mode_t>(umask));

    makeRegister();

    QCOMPARE(modeOf(dataFolder()), QStringLiteral("700"));
    QCOMPARE(modeOf(registerFile()), QStringLiteral("600"));
    const auto database = openProgramDatabase();
    QCOMPARE(memberNames(), QStringList{QStringLiteral("Kiss Anna")});
}

void PrivateRegisterTest::olderRegisterIsTightened_data()
{
    QTest::addColumn<int>("folderBefore");
    QTest::addColumn<int>("fileBefore");
    QTest::addColumn<bool>("anotherUsers");
    QTest::addColumn<QString>("folderAfter");
    QTest::addColumn<QString>("fileAfter");
    QTest::newRow("made with umask 022") << 0755 << 0644 << false << "700"
                                         << "600";
    QTest::newRow("shared with the group") << 0775 << 0664 << false << "700"
                                           << "600";
    // Tightening takes rights from group and others and gives the owner none: 0444 & 0700 = 0400,
    // where a fixed 600 would make the file writable.
    QTest::newRow("read-only for its user") << 0755 << 0444 << false << "700"
                                            << "400";
    // The modes of a register that belongs to someone else stay as they were, yet its members must
    // still be readable.
    QTest::newRow("another user's") << 0755 << 0644 << true << "755"
                                    << "644";
}

void PrivateRegisterTest::olderRegisterIsTightened()
{
    QFETCH(int, folderBefore);
    QFETCH(int, fileBefore);
    QFETCH(bool, anotherUsers);
    QFETCH(QString, folderAfter);
    QFETCH(QString, fileAfter);
    if (anotherUsers && ::geteuid() != 0)
        QSKIP("giving the register to another user needs root");

    makeRegister();
    // These modes must come after makeRegister, since the program sets private ones of its own
    // while creating the register.
    setMode(dataFolder(), static_cast<mode_t>(folderBefore));
    setMode(registerFile(), static_cast<mode_t>(fileBefore));
    if (anotherUsers) {
        QCOMPARE(::chown(QFile::encodeName(dataFolder()).constData(), nobody, nobody), 0);
        QCOMPARE(::chown(QFile::encodeName(registerFile()).constData(), nobody, nobody), 0);
    }

    const auto database = openProgramDatabase();
    QCOMPARE(memberNames(), QStringList{QStringLiteral("Kiss Anna")});
    QCOMPARE(modeOf(dataFolder()), folderAfter);
    QCOMPARE(modeOf(registerFile()), fileAfter);
}

void PrivateRegisterTest::aliasNamedFileKeepsItsModes()
{
    const QString folder = m_home->filePath(QStringLiteral("kozos"));
    const QString file = folder + QStringLiteral("/vendira.sqlite");
    const QString aliases = m_home->filePath(QStringLiteral("aliases.ini"));
    QVERIFY(QDir().mkpath(folder));
    {
        QFile alias(aliases);
        QVERIFY(alias.open(QIODevice::WriteOnly));
        alias.write(testdb::sqliteAliases(file).toUtf8());
    }
    qputenv("VENDIRA_ALIASES", aliases.toUtf8());
    {
        const auto database = openProgramDatabase();
        addMember(QStringLiteral("Kiss Anna"));
    }
    // The first opening made the file; widening it now lets the second opening show that it leaves
    // both modes alone, even when it writes.
    setMode(folder, 0775);
    setMode(file, 0664);

    const auto database = openProgramDatabase();
    addMember(QStringLiteral("Tóth Béla"));
    QCOMPARE(memberNames(), (QStringList{QStringLiteral("Kiss Anna"), QStringLiteral("Tóth Béla")}));
    QCOMPARE(modeOf(folder), QStringLiteral("775"));
    QCOMPARE(modeOf(file), QStringLiteral("664"));
    // The default folder must not even be created when an alias leads elsewhere.
    QCOMPARE(modeOf(dataFolder()), QStringLiteral("missing"));
}

void PrivateRegisterTest::journalsFollowTheRegister_data()
{
    QTest::addColumn<QString>("journalMode");
    QTest::addColumn<QStringList>("journals");
    QTest::newRow("rollback journal") << "DELETE" << QStringList{QStringLiteral("-journal")};
    QTest::newRow("write-ahead log") << "WAL" << QStringList{QStringLiteral("-wal"), QStringLiteral("-shm")};
}

// Another program holds a write open on the register, so that its journals stand
// while their modes are read.
void PrivateRegisterTest::journalsFollowTheRegister()
{
    QFETCH(QString, journalMode);
    QFETCH(QStringList, journals);
    // With this mask a file made by default would get 644, so 600 can only come from the register:
    // SQLite gives its journals the mode of the database file.
    const Umask mask(022);
    makeRegister();

    const QString otherName = QStringLiteral("another program");
    {
        // Both the QSqlDatabase and the QSqlQuery must be gone before removeDatabase, or Qt warns
        // that the connection is still in use; hence the block.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), otherName);
        other.setDatabaseName(registerFile());
        QVERIFY(other.open());
        QSqlQuery write(other);
        QVERIFY2(write.exec(QStringLiteral("PRAGMA journal_mode=%1").arg(journalMode)),
                 qPrintable(write.lastError().text()));
        QVERIFY(write.exec(QStringLiteral("BEGIN IMMEDIATE")));
        // The insert is needed, as the lock alone writes no rollback journal; and the modes must
        // be read before the transaction ends, for DELETE mode then removes the journal.
        QVERIFY2(write.exec(QStringLiteral("INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam) "
                                           "VALUES ('Tóth Béla','Szabó Ida','Győr','06-96-1','CD2')")),
                 qPrintable(write.lastError().text()));

        for (const QString& journal : journals)
            QCOMPARE(modeOf(registerFile() + journal), QStringLiteral("600"));

        QVERIFY(write.exec(QStringLiteral("ROLLBACK")));
        write.finish();
        other.close();
    }
    QSqlDatabase::removeDatabase(otherName);
}

QTEST_GUILESS_MAIN(PrivateRegisterTest)
#include "tst_privateregister.moc"
