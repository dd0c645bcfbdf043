/*
 * Tests that registers with older table layouts are brought up to date when a database connects to
 * them. Each test builds an old register outside the program, fills it with the same few rows,
 * points an alias at it, and then checks the upgraded contents through shared helpers. The helpers
 * also lend, return and write log entries, so they expect a freshly upgraded register and can run
 * once on each. SQLite and PostgreSQL registers go through the same main check, which holds both
 * engines to one result.
 */
#include "outsidestatements.h"
#include "testregister.h"

#include "db/database.h"
#include "rules/copies.h"
#include "rules/lending.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

using dbtest::Engine;

namespace {

// The tables an embedded register had before loans kept dates: the upgrade brings it
// all the way.
const QStringList oldestRegister{
    QStringLiteral("CREATE TABLE tkonyvek (konyvazon INTEGER PRIMARY KEY AUTOINCREMENT, cim TEXT, szerzo INTEGER, "
                   "szerzo2 INTEGER, kiado INTEGER, kiadev INTEGER, leiras TEXT)"),
    QStringLiteral(
        "CREATE TABLE tszerzo (szerzoazon INTEGER PRIMARY KEY AUTOINCREMENT, nev TEXT, szul TEXT, nemzetisege TEXT)"),
    QStringLiteral("CREATE TABLE kiado (kiadazon INTEGER PRIMARY KEY AUTOINCREMENT, kiadnev TEXT)"),
    QStringLiteral("CREATE TABLE tagok (tagazon INTEGER PRIMARY KEY AUTOINCREMENT, nev TEXT, anyjanev TEXT, cim TEXT, "
                   "telszam TEXT, szemigszam TEXT)"),
    QStringLiteral(
        "CREATE TABLE tkolcsonzes (kolcsazon INTEGER PRIMARY KEY AUTOINCREMENT, tag INTEGER, konyv INTEGER)"),
};

// The tables of the version before copies: dates, due dates and the loans' history.
const QStringList registerBeforeCopies{
    oldestRegister[0],
    oldestRegister[1],
    oldestRegister[2],
    oldestRegister[3],
    QStringLiteral("CREATE TABLE tkolcsonzes (kolcsazon INTEGER PRIMARY KEY AUTOINCREMENT, tag INTEGER, konyv INTEGER, "
                   "kolcsdatum TEXT DEFAULT (date('now', 'localtime')), hatarido TEXT)"),
    QStringLiteral(
        "CREATE TABLE tkolcsonzes_elozmeny (elozmenyazon INTEGER PRIMARY KEY AUTOINCREMENT, kolcsazon INTEGER, "
        "tag INTEGER, konyv INTEGER, kolcsdatum TEXT, hatarido TEXT, visszahozva TEXT)"),
    QStringLiteral(
        "CREATE TRIGGER tkolcsonzes_elozmenybe AFTER DELETE ON tkolcsonzes FOR EACH ROW BEGIN "
        "INSERT INTO tkolcsonzes_elozmeny (kolcsazon, tag, konyv, kolcsdatum, hatarido, visszahozva) "
        "VALUES (OLD.kolcsazon, OLD.tag, OLD.konyv, OLD.kolcsdatum, OLD.hatarido, date('now', 'localtime')); END"),
};

// Three books whose ids are not 1, 2, 3, a member, and a loan from before copies.
const QStringList oldRows{
    QStringLiteral("INSERT INTO tkonyvek (konyvazon, cim) VALUES (9, 'Harmadik')"),
    QStringLiteral("INSERT INTO tkonyvek (konyvazon, cim) VALUES (2, 'Első')"),
    QStringLiteral("INSERT INTO tkonyvek (konyvazon, cim) VALUES (5, 'Második')"),
    QStringLiteral("INSERT INTO tagok (nev) VALUES ('Kiss Anna')"),
    QStringLiteral("INSERT INTO tkolcsonzes (tag, konyv) VALUES (1, 5)"),
};

} // namespace

// The two helpers stand above the slots section, so Qt Test does not run them as tests of their
// own.
class CopiesRegisterTest : public QObject {
    Q_OBJECT

    // What an older register holds once brought up to date: one copy of each book in
    // the books' id order, the next number above them, and loans and their history that
    // name the copy lent (the loan from before names none).
    void checkBroughtUpToDate()
    {
        // Connecting to the old register through this object is what upgrades it; the alias file
        // must already point there.
        db::Database database(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                              {QStringLiteral("USER NAME=ulmara")});
        // The books went in as 9, 2, 5, yet the numbers follow their ids: 2 gets 1, 5 gets 2 and 9
        // gets 3. The empty third field is the acquisition date, which an old register cannot
        // know.
        QCOMPARE(testdb::registerRows({QStringLiteral("select konyv, leltariszam, beszerzes, forras from tpeldany "
                                                      "order by leltariszam")},
                                      {QStringLiteral("konyv"), QStringLiteral("leltariszam"),
                                       QStringLiteral("beszerzes"), QStringLiteral("forras")}),
                 (QStringList{"2|1||egyéb", "5|2||egyéb", "9|3||egyéb"}));
        // The counter holds the last number given, not the next one. Were it left lower, a new
        // copy would collide with one numbered by the upgrade.
        QCOMPARE(
            testdb::registerRows({QStringLiteral("select utolso from tpeldany_szamlalo")}, {QStringLiteral("utolso")}),
            QStringList{"3"});

        // The old loan of book 5 names no copy but is still out. A second copy gives the book two,
        // enough for that loan and the new one at the same time.
        rules::NewCopies another;
        another.book = 5;
        QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(database, another)));
        // For member 1 and book 5. std::get throws if the lending had any other outcome, so the
        // loan id used next is real.
        const auto lent = std::get<rules::lent::Recorded>(rules::lend(database, {1, 5, 0, false}));
        QVERIFY(rules::giveBack(database, lent.loan, {QDate::currentDate(), 7}));
        // Loan 1 is the one from the old rows. Deleting it directly, past the lending rules, shows
        // that its history is still written.
        testdb::runOnRegister({QStringLiteral("delete from tkolcsonzes where kolcsazon = 1")});
        // History comes in the order the loans ended: first the returned one with copy number 2,
        // giving "5|2", then the old one. The left join keeps the old loan although it names no
        // copy, giving "5|".
        QCOMPARE(testdb::registerRows({QStringLiteral("select h.konyv, p.leltariszam from tkolcsonzes_elozmeny h "
                                                      "left join tpeldany p on p.peldanyazon = h.peldany "
                                                      "order by h.elozmenyazon")},
                                      {QStringLiteral("konyv"), QStringLiteral("leltariszam")}),
                 (QStringList{"5|2", "5|"}));
        // The one entry is for the copy added above. The three copies made by the upgrade itself
        // must not appear in the log as if somebody had entered them.
        QCOMPARE(testdb::registerRows({QStringLiteral("select count(*) as db from tnaplo where tabla = 'tpeldany'")},
                                      {QStringLiteral("db")}),
                 QStringList{"1"});
        checkStockRegistersLogged();
    }

    // The withdrawal lists and the stock checks are there, empty, and logged.
    void checkStockRegistersLogged()
    {
        // Counts cannot be negative, so a sum of 0 means all three tables are empty, and a missing
        // table makes the statement itself fail.
        QCOMPARE(testdb::registerRows({QStringLiteral("select (select count(*) from ttorlesijegyzek_tetel) + "
                                                      "(select count(*) from tellenorzes) + "
                                                      "(select count(*) from tellenorzes_latott) as db")},
                                      {QStringLiteral("db")}),
                 QStringList{"0"});
        // Done with plain SQL, so the log entry has to come from the database and not from the
        // program's rules. The row stays, and a second run on the same register would find two
        // entries.
        testdb::runOnRegister(
            {QStringLiteral("insert into ttorlesijegyzek (ev, sorszam, datum) values (2027, 1, '2027-01-05')")});
        QCOMPARE(testdb::registerRows({QStringLiteral("select muvelet from tnaplo where tabla = 'ttorlesijegyzek'")},
                                      {QStringLiteral("muvelet")}),
                 QStringList{"felvétel"});
    }

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // Both layouts lack the table of copies; the older one also lacks loan dates and history, so
    // its upgrade has further to go to reach the same end.
    void olderSqliteRegisterGetsCopiesOnOpen_data()
    {
        QTest::addColumn<QStringList>("tables");
        QTest::newRow("before loan dates") << oldestRegister;
        QTest::newRow("before copies") << registerBeforeCopies;
    }

    void olderSqliteRegisterGetsCopiesOnOpen()
    {
        QFETCH(QStringList, tables);
        testdb::AliasDirectory aliases;
        const QString file = aliases.path(QStringLiteral("vendira.sqlite"));
        // Tables come first, then the rows that need them. The member's id is not given, and as
        // the first in an empty table it becomes 1, which the loan refers to. An empty string
        // means that every statement ran.
        QCOMPARE(outside::runOnSqliteFile(file, tables + oldRows), QString());
        // Written after the file is complete, so the program first meets the register with its old
        // contents in place.
        aliases.writeAliases(testdb::sqliteAliases(file));
        checkBroughtUpToDate();
    }

    // A register of the version before stock checks gets their tables on open, and
    // nothing else changes.
    void sqliteRegisterBeforeStockGetsItsTables()
    {
        testdb::AliasDirectory aliases;
        const QString file = aliases.path(QStringLiteral("vendira.sqlite"));
        testdb::makeOldSqliteRegister(file, QStringLiteral("peldany"));
        // This layout already has copies, so they are entered by hand with the numbers an upgrade
        // would have given them.
        QCOMPARE(outside::runOnSqliteFile(
                     file,
                     oldRows
                         + QStringList{QStringLiteral(
                             "INSERT INTO tpeldany (konyv, leltariszam) VALUES (2, 1), (5, 2), (9, 3)")}),
                 QString());
        aliases.writeAliases(testdb::sqliteAliases(file));
        db::Database database(QStringLiteral("vendira"), QStringLiteral("_vendira"), {});
        // Still three: the upgrade must not make copies again for books that have them.
        QCOMPARE(testdb::registerRows({QStringLiteral("select count(*) as db from tpeldany")}, {QStringLiteral("db")}),
                 QStringList{"3"});
        checkStockRegistersLogged();
    }

    // Does the same for a PostgreSQL register, and connects a second time to show that an upgraded
    // register is left as it is.
    void postgresMigrationRunsTwice()
    {
        if (testdb::postgresHost().isEmpty())
            QSKIP("No PostgreSQL test server");
        const QString database = testdb::makeOldPostgresRegister(QStringLiteral("szerepkorok"));
        // The same rows as for SQLite, which is why the shared check can expect the same ids and
        // numbers.
        for (const QString& statement : oldRows)
            testdb::administer(database, statement);
        testdb::AliasDirectory aliases;
        aliases.writeAliases(testdb::postgresAliases(database));
        // Lives to the end of the test and so is in place for both connects.
        const testdb::ApprovingUpgrades approving;
        // Connected twice: the second connect finds nothing to do.
        {
            // The scope ends this database before the helper makes its own under the same name.
            db::Database first(QStringLiteral("vendira"), QStringLiteral("_vendira"),
                               {QStringLiteral("USER NAME=ulmara")});
            // Asks for the connection directly, so the upgrade runs without any statement on the
            // register.
            first.connection();
        }
        checkBroughtUpToDate();
        // A failed comparison in the helper returns from the helper alone, so this line is still
        // reached and the database does not stay behind on the server.
        testdb::dropPostgresDatabase(database);
    }
};

QTEST_GUILESS_MAIN(CopiesRegisterTest)
#include "tst_copiesregister.moc"
