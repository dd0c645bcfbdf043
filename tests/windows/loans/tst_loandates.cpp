// When each loan began, as the loans page tells it: the date the database gives a
// loan the page records, the tooltip and the red letters of an overdue loan, loans
// without a date, an embedded register made before loans kept their date, and a
// PostgreSQL register before and after its migration; with a clock the tests set.

#include "loantesting.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "core/clock.h"
#include "db/sqliteschema.h"
#include "loans/loangrids.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "settings/usersettings.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QMenu>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <optional>

using testdb::Engine;
using namespace loantesting;

namespace {

// Tab positions as user::clickTab takes them. The book tab serves here only as somewhere to go, so
// that coming back to the loans tab fills its list anew.
constexpr int bookTab = 0;
constexpr int loansTab = 2;

// A day unlike the computer's own, so that only the program's clock can give it.
const QDate fixedToday(2027, 3, 10);

// The embedded register's tables as the program made them before loans kept their
// date.
const QStringList registerBeforeDates{
    QStringLiteral("CREATE TABLE tkonyvek (konyvazon INTEGER PRIMARY KEY AUTOINCREMENT, cim TEXT, szerzo INTEGER, "
                   "szerzo2 INTEGER, kiado INTEGER, kiadev INTEGER, leiras TEXT)"),
    QStringLiteral("CREATE TABLE tszerzo (szerzoazon INTEGER PRIMARY KEY AUTOINCREMENT, nev TEXT, szul TEXT, "
                   "nemzetisege TEXT)"),
    QStringLiteral("CREATE TABLE kiado (kiadazon INTEGER PRIMARY KEY AUTOINCREMENT, kiadnev TEXT)"),
    QStringLiteral("CREATE TABLE tagok (tagazon INTEGER PRIMARY KEY AUTOINCREMENT, nev TEXT, anyjanev TEXT, "
                   "cim TEXT, telszam TEXT, szemigszam TEXT)"),
    QStringLiteral("CREATE TABLE tkolcsonzes (kolcsazon INTEGER PRIMARY KEY AUTOINCREMENT, tag INTEGER, "
                   "konyv INTEGER)"),
    QStringLiteral("INSERT INTO tagok (nev, anyjanev, cim, telszam, szemigszam) "
                   "VALUES ('Kiss Anna', '', '', '72/123-456', '')"),
    QStringLiteral("INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                   "VALUES ('Az arany ember', -1, -1, -1, 1872, '')"),
    QStringLiteral("INSERT INTO tkolcsonzes (tag, konyv) VALUES (1, 1)"),
    QStringLiteral("INSERT INTO tkolcsonzes (tag, konyv) VALUES (1, 1)"),
};

// The register's PostgreSQL tables as postgresql.sql made them before loans kept their
// date: the loans' view shows no kolcsdatum.
void dropPostgresLoanDates(const QString& database)
{
    // The view has to go first: PostgreSQL refuses to drop a column that a view still depends on.
    // A view's "select *" is expanded when the view is created, so the one made again at the end
    // lists only the columns left after the drop.
    testdb::administer(database, QStringLiteral("drop view tkolcsonzes"));
    testdb::administer(database, QStringLiteral("alter table tkolcsonzes_adat drop column kolcsdatum"));
    testdb::administer(database,
                       QStringLiteral("create view tkolcsonzes as select * from tkolcsonzes_adat "
                                      "order by kolcsazon"));
}

// Runs the migration file as the administrator's guide tells the administrator to.
void runPostgresMigration(const QString& database)
{
    runPostgresFile(database, QStringLiteral(VENDIRA_SOURCE_DIR "/schema/postgresql/002-kolcsdatum.sql"));
}

// A loan lent today, due a usual loan period later.
QString lentToday(QDate today)
{
    // With today at 2027-03-10 and a period of 30 days the due date reads 2027. 04. 09. The row
    // "lent today" sets a period of 30 and expects this very text, so it passes only while
    // usualLoanPeriod is 30.
    return QStringLiteral("Kölcsönözve: %1 (ma)\nHatáridő: %2")
        .arg(today.toString(u"yyyy. MM. dd."), today.addDays(usualLoanPeriod).toString(u"yyyy. MM. dd."));
}

// The whole tooltip of a loan whose date is null or can't be read as a date; no due date follows
// it.
const QString unknownDate = QStringLiteral("Kölcsönzés dátuma ismeretlen");
const QString overdueEntry = QStringLiteral("Lejárt kölcsönzések…");

} // namespace

// Each test builds its own settings, answerer and program through prepare() or startOn(), and
// cleanup() takes them down again, so no test sees the loans or the clock of another. Tests with
// an engine column run once for each row their _data slot adds.
class LoanDatesTest : public QObject {
    Q_OBJECT

private:
    std::optional<TemporarySettings> m_settings;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;
    // Empty until a test fixes the day. Tests in which the database dates the loan fix it only
    // afterwards, to the date they read back, so that the page's "today" agrees with the stored
    // date.
    std::optional<wallclock::FixedToday> m_today;
    // True while the shared PostgreSQL database has no loan dates. It is a member and not a local
    // because a failed check returns from the test at once, and cleanup() must still know that the
    // column has to be put back.
    bool m_postgresLoanDatesDropped = false;

    // Valid only after prepare(), since m_program is empty before it and after cleanup(). The same
    // holds for loans().
    TForm1& form() { return m_program->form1(); }
    ui::StringGrid& loans() { return *form().loans->kolcsonzes; }

    // Builds the program without starting it, for tests that must first put an older register in
    // place. The settings and the answerer are made first so that they are there when the program
    // is constructed.
    void prepare(Engine engine)
    {
        m_settings.emplace();
        m_boxes.emplace();
        m_program.emplace(engine);
    }

    void startOn(Engine engine)
    {
        prepare(engine);
        m_program->start();
    }

    void switchTo(int tab)
    {
        user::clickTab(*form().Lapkezelo, tab);
        user::settle();
    }

    // A clock set while the loans tab is open doesn't change rows already listed. Leaving the tab
    // and coming back makes the page work out its tooltips and colours again with the new day.
    void fillAgain()
    {
        switchTo(bookTab);
        switchTo(loansTab);
    }

    // Rows are grid rows, and row 0 holds the captions, so the first member or book is row 1. If
    // the book is already out, the page asks a question during the click, so the answer must be
    // queued in m_boxes before this is called.
    void recordLoan(int memberRow, int bookRow)
    {
        user::clickCell(*form().loans->tagok, 0, memberRow);
        user::clickCell(*form().loans->konyvek, 0, bookRow);
        user::click(*form().loans->Button4);
        user::settle();
    }

private Q_SLOTS:
    // The PostgreSQL database is shared by all the tests of the class, so it is dropped once,
    // after the last of them, and not in cleanup().
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    // Qt runs this after every test and every data row, failed ones too. The program goes first,
    // while the answerer, the clock and the settings set up for it still exist.
    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
        m_today.reset();
        m_settings.reset();
        // A test that failed halfway leaves the other tests a register with dates.
        if (m_postgresLoanDatesDropped)
            runPostgresMigration(testdb::emptyPostgresDatabase());
        // Cleared in any case, so that the next test's cleanup doesn't run the migration for a
        // change it didn't make.
        m_postgresLoanDatesDropped = false;
    }

    void recordedLoanIsDatedByTheDatabase_data() { testdb::addEngineRows(); }

    void recordedLoanIsDatedByTheDatabase()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        switchTo(loansTab);

        // The database's clock gives the date: a run across midnight may see either day.
        const QDate before = QDate::currentDate();
        // Member row 2 and book row 1. No answer is queued, as the book isn't lent yet and no
        // question is expected.
        recordLoan(2, 1);
        const QDate after = QDate::currentDate();

        const QStringList stored = storedDates(*m_program);
        // A failed QCOMPARE returns from the test, so first() below is never called on an empty
        // list.
        QCOMPARE(stored.size(), 1);
        const QDate lent = QDate::fromString(stored.first(), Qt::ISODate);
        QVERIFY2(lent == before || lent == after, qPrintable(stored.first()));
        // The clock is set to the stored date and not to the computer's day. If midnight passed
        // after the loan was recorded, the tooltip would otherwise say the loan is a day old
        // instead of "ma".
        m_today.emplace(lent);
        fillAgain();
        // The tooltip belongs to the whole row, so the member's cell and the book's cell must show
        // the same text.
        QCOMPARE(toolTipAt(loans(), 0, 1), lentToday(lent));
        QCOMPARE(toolTipAt(loans(), 1, 1), lentToday(lent));
        QVERIFY(!drawnInRed(loans(), 1));
        // The captions' row is no loan.
        QCOMPARE(toolTipAt(loans(), 0, 0), QString());
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void loanTurnsOverdueTheDayAfterItsPeriod_data()
    {
        // The engine column comes first, and the values streamed into each row below must follow
        // the order in which the columns are added: period, age, tooltip, red.
        testdb::addEngineColumn();
        QTest::addColumn<int>("period");
        QTest::addColumn<int>("age");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<bool>("red");

        const auto lent = [](int age) { return fixedToday.addDays(-age).toString(u"yyyy. MM. dd."); };
        // The due date is the lending date plus the period, counted here from today. For age 31
        // and period 30 that is one day before 2027-03-10, so 2027. 03. 09., with the loan lent on
        // 2027. 02. 07.
        const auto due = [](int age, int period) {
            return fixedToday.addDays(period - age).toString(u"yyyy. MM. dd.");
        };
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "lent today") << 30 << 0 << lentToday(fixedToday) << false;
            // The boundary: at age 30 with a period of 30 the due date is today itself, and the
            // loan is neither red nor marked as overdue.
            testdb::newEngineRow(engine, "last day of the period")
                << 30 << 30 << QStringLiteral("Kölcsönözve: %1 (30 napja)\nHatáridő: %2").arg(lent(30), due(30, 30))
                << false;
            // One day past the boundary. 31 - 30 gives 1 day overdue, the smallest number the
            // overdue line can show.
            testdb::newEngineRow(engine, "first day overdue")
                << 30 << 31
                << QStringLiteral("Kölcsönözve: %1 (31 napja)\nHatáridő: %2\nLejárt: 1 napja")
                       .arg(lent(31), due(31, 30))
                << true;
            // Shows that the period comes from the setting and not from a fixed 30: lent on 2027.
            // 02. 26. for 7 days, due on 2027. 03. 05., so 12 - 7 = 5 days overdue.
            testdb::newEngineRow(engine, "a period of the user's own")
                << 7 << 12
                << QStringLiteral("Kölcsönözve: %1 (12 napja)\nHatáridő: %2\nLejárt: 5 napja").arg(lent(12), due(12, 7))
                << true;
            // Days must be counted between whole dates, not by day of the year: lent on 2026. 02.
            // 03., due on 2026. 03. 05., so 400 - 30 = 370 days overdue.
            testdb::newEngineRow(engine, "lent across a year's end")
                << 30 << 400
                << QStringLiteral("Kölcsönözve: %1 (400 napja)\nHatáridő: %2\nLejárt: 370 napja")
                       .arg(lent(400), due(400, 30))
                << true;
        }
    }

    void loanTurnsOverdueTheDayAfterItsPeriod()
    {
        QFETCH(Engine, engine);
        QFETCH(int, period);
        QFETCH(int, age);
        QFETCH(QString, toolTip);
        QFETCH(bool, red);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // The period and the clock have to be set before switchTo() below, because the list takes
        // its due dates and colours from them as it is filled.
        setLoanPeriod(period);
        m_today.emplace(fixedToday);
        seedLibrary(*m_program);
        // A loan of yesterday, within its period in every row of the data. It stands beside the
        // loan under test to show that the red letters and the overdue line stay on their own row.
        lendOn(*m_program, 1, 1, fixedToday.addDays(-1));
        lendOn(*m_program, 2, 2, fixedToday.addDays(-age));

        switchTo(loansTab);

        // Makes sure that grid row 2 is the second loan before its look is judged; in another
        // order the checks below would compare the wrong loan.
        QCOMPARE(loans().cell(0, 2), QStringLiteral("Tóth Béla"));
        QCOMPARE(toolTipAt(loans(), 1, 2), toolTip);
        QCOMPARE(drawnInRed(loans(), 2), red);
        QCOMPARE(toolTipAt(loans(), 0, 1),
                 QStringLiteral("Kölcsönözve: %1 (1 napja)\nHatáridő: %2")
                     .arg(fixedToday.addDays(-1).toString(u"yyyy. MM. dd."),
                          fixedToday.addDays(period - 1).toString(u"yyyy. MM. dd.")));
        QVERIFY(!drawnInRed(loans(), 1));
        // The due date has a column of its own, filled for loans within their period and for
        // overdue ones alike, and it must agree with the tooltip.
        QCOMPARE(loans().cell(loanspage::LoanDue, 1), fixedToday.addDays(period - 1).toString(u"yyyy. MM. dd."));
        QCOMPARE(loans().cell(loanspage::LoanDue, 2), fixedToday.addDays(period - age).toString(u"yyyy. MM. dd."));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void loanWithoutDateIsNeverOverdue_data() { testdb::addEngineRows(); }

    void loanWithoutDateIsNeverOverdue()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        m_today.emplace(fixedToday);
        seedLibrary(*m_program);
        // A null QDate stands for a loan with no date. It must give no due date and no red, rather
        // than count as infinitely old.
        lendOn(*m_program, 1, 1, QDate());
        lendOn(*m_program, 2, 2, fixedToday.addYears(-2));
        // A loan naming a member that is gone keeps its date.
        m_program->run(QStringLiteral("delete from tagok where tagazon = 2"));

        switchTo(loansTab);

        QCOMPARE(toolTipAt(loans(), 0, 1), unknownDate);
        QCOMPARE(loans().cell(loanspage::LoanDue, 1), QString());
        QVERIFY(!drawnInRed(loans(), 1));
        QCOMPARE(loans().cell(0, 2), QString());
        // From 2025-03-10 to 2027-03-10 is 730 days, with no 29 February between them. Less the
        // usual 30 days, that leaves 700 days overdue. The row is still listed though its member's
        // name is now blank.
        QVERIFY(toolTipAt(loans(), 1, 2).endsWith(QStringLiteral("Lejárt: 700 napja")));
        QVERIFY(drawnInRed(loans(), 2));
    }

    void dateTextAnotherProgramWrote_data()
    {
        // Only the start of the tooltip is given, because the lines after the lending date depend
        // on the clock and the period and are not what these rows check.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("toolTipStart");
        QTest::newRow("plain") << "2027-03-01"
                               << "Kölcsönözve: 2027. 03. 01.";
        // The year must keep its leading zero both when it is read and when it is shown.
        QTest::newRow("a year of three digits") << "0999-12-31"
                                                << "Kölcsönözve: 0999. 12. 31.";
        QTest::newRow("no such day") << "2027-02-30" << unknownDate;
        // The separators may differ as long as the order is year, month, day; the tooltip is then
        // the same as for the plain form.
        QTest::newRow("other separators") << "2027/03/01"
                                          << "Kölcsönözve: 2027. 03. 01.";
        QTest::newRow("letter among the digits") << "2027-03-0x" << unknownDate;
        // A number conversion such as QString::toInt takes "+027" for 27, so checking that the
        // year converts isn't enough: its characters must be digits.
        QTest::newRow("sign before the year") << "+027-03-01" << unknownDate;
        QTest::newRow("day and month first") << "01.03.2027" << unknownDate;
    }

    // The embedded register keeps a date as text, which another program may have
    // written in any form: what is not a date counts as none.
    void dateTextAnotherProgramWrote()
    {
        QFETCH(QString, stored);
        QFETCH(QString, toolTipStart);
        startOn(Engine::Sqlite);
        m_today.emplace(fixedToday);
        seedLibrary(*m_program);
        // The loan is first recorded with a proper date and the text is then written over it by
        // SQL. The update needs no condition, as this is the only loan in the register.
        lendOn(*m_program, 1, 1, fixedToday);
        m_program->run(QStringLiteral("update tkolcsonzes set kolcsdatum = '%1'").arg(stored));

        switchTo(loansTab);

        QVERIFY2(toolTipAt(loans(), 0, 1).startsWith(toolTipStart), qPrintable(toolTipAt(loans(), 0, 1)));
    }

    void rowsKeepNoLookOfTheLoanListedThereBefore_data() { testdb::addEngineRows(); }

    void rowsKeepNoLookOfTheLoanListedThereBefore()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        m_today.emplace(fixedToday);
        seedLibrary(*m_program);
        // 90 days is well past the usual period, so row 1 starts out red. Once this loan is
        // removed, the loan of today moves up into the same row.
        lendOn(*m_program, 1, 1, fixedToday.addDays(-90));
        lendOn(*m_program, 2, 2, fixedToday);
        switchTo(loansTab);
        QVERIFY(drawnInRed(loans(), 1));

        user::clickCell(loans(), 0, 1);
        // The answer is queued before the click because the question is asked, and has to be
        // answered, while the click is still being handled.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        user::click(*form().loans->Button5);
        user::settle();

        // The captions' row and the one loan left. The row is reused, so its tooltip and colour
        // have to be set afresh even when the new loan isn't overdue.
        QCOMPARE(loans().rowCount(), 2);
        QCOMPARE(loans().cell(0, 1), QStringLiteral("Tóth Béla"));
        QCOMPARE(toolTipAt(loans(), 0, 1), lentToday(fixedToday));
        QVERIFY(!drawnInRed(loans(), 1));
    }

    void embeddedRegisterFromBeforeDatesIsBroughtUpToDate()
    {
        prepare(Engine::Sqlite);
        // The old file must be in place before the program opens its register, so the path is
        // asked of a program that is built but not yet started.
        const QString file = m_program->aliases().path(QStringLiteral("vendira.sqlite"));
        withSqliteFile(file, [](QSqlDatabase& connection) { runOn(connection, registerBeforeDates); });
        m_program->start();

        switchTo(loansTab);

        QCOMPARE(m_boxes->log(), QStringList());
        // The captions' row and the two loans of registerBeforeDates: bringing the register up to
        // date loses none of them.
        QCOMPARE(loans().rowCount(), 3);
        QCOMPARE(loans().cell(0, 1) + u'|' + loans().cell(1, 1), QStringLiteral("Kiss Anna|Az arany ember"));
        QCOMPARE(toolTipAt(loans(), 0, 1), unknownDate);
        QCOMPARE(toolTipAt(loans(), 0, 2), unknownDate);
        // Dated from now on: the page's loans and those of any other program. The book
        // is out, with no date to tell since when.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        const QDate before = QDate::currentDate();
        recordLoan(1, 1);
        QCOMPARE(m_boxes->takeLog(),
                 QStringList{QStringLiteral("question: A könyv már ki van kölcsönözve (Kiss Anna). Mégis rögzíti?")});
        // No date is named here, so the one stored must come from the register itself. This is
        // what a program that knows nothing of kolcsdatum would send.
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (1, 1)"));
        const QDate after = QDate::currentDate();
        const QStringList stored = storedDates(*m_program);
        // The older loans stay null. Dating them with the day of the change would make them look
        // newly lent.
        QCOMPARE(stored.mid(0, 2), (QStringList{"<null>", "<null>"}));
        QCOMPARE(stored.size(), 4);
        QCOMPARE(stored.at(2), stored.at(3));
        const QDate lent = QDate::fromString(stored.at(2), Qt::ISODate);
        QVERIFY2(lent == before || lent == after, qPrintable(stored.at(2)));
        m_today.emplace(lent);
        fillAgain();
        QCOMPARE(toolTipAt(loans(), 0, 3), lentToday(lent));

        // Connecting again finds the work done.
        withSqliteFile(file, [](QSqlDatabase& connection) { QCOMPARE(db::migrateSqliteRegister(connection), 0); });
        // The three columns the table began with keep their places and the newer ones follow them.
        // A further column added to the table has to be added here too.
        QCOMPARE(m_program->rows(QStringLiteral("select name from pragma_table_info('tkolcsonzes')"),
                                 {QStringLiteral("name")}),
                 (QStringList{"kolcsazon", "tag", "konyv", "kolcsdatum", "hatarido", "peldany"}));
        // The whole list is compared in name order, so a trigger added to or dropped from the
        // register must be changed here as well. In LIKE an underscore matches any single
        // character, so the filter leaves out names with "naplo" and at least one character on
        // either side of it.
        QCOMPARE(m_program->rows(QStringLiteral("select name from sqlite_master where type = 'trigger' "
                                                "and name not like '%_naplo_%' order by name"),
                                 {QStringLiteral("name")}),
                 (QStringList{"tadattorlesek_kolcsonzes",
                              "tadattorlesek_torol",
                              "tallapot_elozmenybe",
                              "tellenorzes_latott_lezart_felvetel",
                              "tellenorzes_latott_lezart_modositas",
                              "tellenorzes_latott_lezart_torles",
                              "tellenorzes_lezart_modositas",
                              "tellenorzes_lezart_torles",
                              "telojegyzes_lezarva",
                              "telozmeny_anonimizalasok_fut",
                              "tkolcsonzes_elozmenybe",
                              "tkolcsonzes_torolt_peldany",
                              "tkolcsonzes_torolt_peldany_modositva",
                              "tkonyvek_peldanyos_torles",
                              "tleltariszamok_atszamozas",
                              "tleltariszamok_felvetel",
                              "tpeldany_muzealis_torles",
                              "tpeldany_nyilvantartott_atszamozas",
                              "tpeldany_nyilvantartott_torles",
                              "ttorlesijegyzek_lezart_modositas",
                              "ttorlesijegyzek_lezart_torles",
                              "ttorlesijegyzek_tetel_kint",
                              "ttorlesijegyzek_tetel_kint_modositva",
                              "ttorlesijegyzek_tetel_lezart_felvetel",
                              "ttorlesijegyzek_tetel_lezart_modositas",
                              "ttorlesijegyzek_tetel_lezart_torles"}));
    }

    // A register another program holds locked is not used without its dates: the
    // program says why and leaves the file as it was.
    void lockedEmbeddedRegisterIsRefused()
    {
        prepare(Engine::Sqlite);
        const QString file = m_program->aliases().path(QStringLiteral("vendira.sqlite"));
        withSqliteFile(file, [](QSqlDatabase& connection) { runOn(connection, registerBeforeDates); });
        // Starting must not yet bring the register up to date, or the lock below would come too
        // late: the program first needs the register when the loans tab is opened.
        m_program->start();

        // BEGIN IMMEDIATE takes SQLite's write lock at once, without waiting for a first write.
        // The tab is opened inside the callback, while the connection still holds the lock, and
        // the rollback releases it before the file is looked at again.
        withSqliteFile(file, [this](QSqlDatabase& connection) {
            runOn(connection, {QStringLiteral("BEGIN IMMEDIATE")});
            switchTo(loansTab);
            runOn(connection, {QStringLiteral("ROLLBACK")});
        });

        const QStringList told = m_boxes->takeLog();
        QVERIFY(!told.isEmpty());
        // Only this part of the message is compared. The program's version is asked of the code,
        // so the check still holds when the register gets a newer version; the old file counts as
        // version 1.
        QVERIFY2(told.first().contains(QStringLiteral("(1. változat; ez a program a %1. változatot használja), és most "
                                                      "nem alakítható át, mert egy másik program éppen írja")
                                           .arg(db::sqliteProgramVersion())),
                 qPrintable(told.first()));
        // Three columns are kolcsazon, tag and konyv, so kolcsdatum wasn't added. A failed check
        // inside the callback returns from the callback only, not from the test, so nothing that
        // relies on it should follow.
        withSqliteFile(file, [](QSqlDatabase& connection) {
            QSqlQuery columns(connection);
            QVERIFY(columns.exec(QStringLiteral("select count(*) from pragma_table_info('tkolcsonzes')")));
            QVERIFY(columns.next());
            QCOMPARE(columns.value(0).toInt(), 3);
        });
    }

    void postgresRegisterShowsDatesOnceMigrated()
    {
        VENDIRA_REQUIRE_POSTGRES();
        prepare(Engine::Postgres);
        const QString database = testdb::emptyPostgresDatabase();
        // Done before the program starts, so that it meets the older tables. The flag is set
        // straight afterwards, before anything else can fail and leave the shared database without
        // dates.
        dropPostgresLoanDates(database);
        m_postgresLoanDatesDropped = true;
        m_program->start();
        seedLibrary(*m_program);
        // Loans recorded before loans kept their date.
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (1, 2)"));
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (2, 1)"));

        // Run twice: the second run changes nothing.
        runPostgresMigration(database);
        runPostgresMigration(database);
        // Cleared only after both runs, so a failure during either one still lets cleanup() run
        // the migration again.
        m_postgresLoanDatesDropped = false;
        switchTo(loansTab);
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        const QDate before = QDate::currentDate();
        // Book row 2 is the book that the first insert above lent to member 1, hence the question
        // naming Kiss Anna. The Yes queued before it lets the loan be recorded all the same.
        recordLoan(1, 2);
        const QDate after = QDate::currentDate();
        QCOMPARE(m_boxes->takeLog(),
                 QStringList{QStringLiteral("question: A könyv már ki van kölcsönözve (Kiss Anna). Mégis rögzíti?")});

        const QStringList stored = storedDates(*m_program);
        QCOMPARE(stored.mid(0, 2), (QStringList{"<null>", "<null>"}));
        // value(2) gives an empty string if the third loan wasn't stored, which makes an invalid
        // date and a failed check, where at(2) would go past the end of the list.
        const QDate lent = QDate::fromString(stored.value(2), Qt::ISODate);
        QVERIFY2(lent == before || lent == after, qPrintable(stored.value(2)));
        m_today.emplace(lent);
        fillAgain();
        QCOMPARE(toolTipAt(loans(), 0, 1), unknownDate);
        QCOMPARE(toolTipAt(loans(), 0, 2), unknownDate);
        // Old and new loans stand side by side: rows 1 and 2 keep no date after the migration, and
        // only the loan recorded since then is dated.
        QCOMPARE(toolTipAt(loans(), 0, 3), lentToday(lent));
        QCOMPARE(m_boxes->log(), QStringList());
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so moc's output for it has to be included
// after the class, as the next line does; without it the program wouldn't link.
QTEST_MAIN(LoanDatesTest)
#include "tst_loandates.moc"
