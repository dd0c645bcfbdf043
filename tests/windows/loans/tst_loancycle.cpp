// The lending cycle beyond recording a loan: a loan given back kept as history with
// its dates, by this program or any other; a loan extended from the loans grid's
// context menu, and the overdue list and the red rows going by the due date; an
// embedded register from before the history brought up to date, and a PostgreSQL
// register by its migration; with a clock the tests set, on both engines.

#include "loantesting.h"
#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "shown.h"
#include "useractions.h"

#include "core/clock.h"
#include "loans/loangrids.h"
#include "loans/loanspage.h"
#include "loans/overdueloans.h"
#include "mainwindow/tform1.h"
#include "settings/usersettings.h"
#include "ui/pagecontrol.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include "db/sqliteschema.h"
#include <QMenu>

#include <QtTest>

#include <optional>

using testdb::Engine;
using namespace loantesting;

namespace {

constexpr int loansTab = 2;
// The tests reckon their dates from this day, but the two that start from an older embedded
// register spell out 2027. 04. 09., which is this day plus 30. A change here must be carried over
// to them.
const QDate fixedToday(2027, 3, 10);
const QString extendEntry = QStringLiteral("Hosszabbítás…");

// A day as the program shows it in grids, tooltips and notices, such as "2027. 03. 10."; iso()
// below gives the form the register stores.
QString dayText(QDate date)
{
    return date.toString(u"yyyy. MM. dd.");
}

QString iso(QDate date)
{
    return date.toString(Qt::ISODate);
}

// The register's history as stored: member, book, lent, extended due, returned.
QStringList history(ProgramFixture& program)
{
    // Rows come in the order they entered the history, their fields joined by "|" and a missing
    // value as "<null>", so the tests take fields out by position: 0 to 3 for what is known
    // beforehand and the last for the day of return.
    return program.rows(QStringLiteral("select tag, konyv, kolcsdatum, hatarido, visszahozva "
                                       "from tkolcsonzes_elozmeny order by elozmenyazon"),
                        {QStringLiteral("tag"), QStringLiteral("konyv"), QStringLiteral("kolcsdatum"),
                         QStringLiteral("hatarido"), QStringLiteral("visszahozva")});
}

// The tables an embedded register had with loan dates, before due dates and history.
const QStringList registerBeforeHistory{
    QStringLiteral("CREATE TABLE tkonyvek (konyvazon INTEGER PRIMARY KEY AUTOINCREMENT, cim TEXT, szerzo INTEGER, "
                   "szerzo2 INTEGER, kiado INTEGER, kiadev INTEGER, leiras TEXT)"),
    QStringLiteral("CREATE TABLE tszerzo (szerzoazon INTEGER PRIMARY KEY AUTOINCREMENT, nev TEXT, szul TEXT, "
                   "nemzetisege TEXT)"),
    QStringLiteral("CREATE TABLE kiado (kiadazon INTEGER PRIMARY KEY AUTOINCREMENT, kiadnev TEXT)"),
    QStringLiteral("CREATE TABLE tagok (tagazon INTEGER PRIMARY KEY AUTOINCREMENT, nev TEXT, anyjanev TEXT, "
                   "cim TEXT, telszam TEXT, szemigszam TEXT)"),
    QStringLiteral("CREATE TABLE tkolcsonzes (kolcsazon INTEGER PRIMARY KEY AUTOINCREMENT, tag INTEGER, "
                   "konyv INTEGER, kolcsdatum TEXT DEFAULT (date('now', 'localtime')))"),
    QStringLiteral("INSERT INTO tagok (nev, anyjanev, cim, telszam, szemigszam) "
                   "VALUES ('Kiss Anna', '', '', '72/123-456', '')"),
    QStringLiteral("INSERT INTO tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                   "VALUES ('Az arany ember', -1, -1, -1, 1872, '')"),
    QStringLiteral("INSERT INTO tkolcsonzes (tag, konyv, kolcsdatum) VALUES (1, 1, '2027-02-01')"),
};

// A PostgreSQL register as postgresql.sql made it before due dates and history.
void dropPostgresHistory(const QString& database)
{
    // The order follows PostgreSQL's dependencies: the trigger goes before the function it calls,
    // and the view before the column it shows. The view is made again at the end because its
    // "select *" is fixed to the columns present when it is created.
    for (const char* statement : {"drop trigger tkolcsonzes_elozmenybe on tkolcsonzes_adat",
                                  "drop function tkolcsonzes_elozmenybe()", "drop table tkolcsonzes_elozmeny",
                                  "drop view tkolcsonzes", "alter table tkolcsonzes_adat drop column hatarido",
                                  "create view tkolcsonzes as select * from tkolcsonzes_adat order by kolcsazon"})
        testdb::administer(database, QString::fromLatin1(statement));
}

// Also puts the shared database right after a test that failed halfway. A step that fails ends the
// whole test program, since runPostgresFile() calls qFatal.
void runPostgresMigration(const QString& database)
{
    // The steps that make the history and then name the copy in it: a server's steps
    // make only what is missing.
    for (const char* step : {"003-elozmeny.sql", "006-peldany.sql"})
        runPostgresFile(database, QStringLiteral(VENDIRA_SOURCE_DIR "/schema/postgresql/") + QLatin1String(step));
}

} // namespace

// Lets a data column hold the answer in bookLentAlreadyIsLentAgainOnlyOnYes().
Q_DECLARE_METATYPE(ScriptedAnswerer::Answer)

class LoanCycleTest : public QObject {
    Q_OBJECT

private:
    // These four are optionals so that each data row gets new ones from prepare() and cleanup()
    // can take them down in an order of its own choosing.
    std::optional<TemporarySettings> m_settings;
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;
    std::optional<wallclock::FixedToday> m_today;
    // True while the shared PostgreSQL database lacks its history; cleanup() then runs the
    // migration, so that a failed test doesn't spoil the ones after it.
    bool m_postgresHistoryDropped = false;

    // Usable only once the program has been made and started.
    TForm1& form() { return m_program->form1(); }
    // Loans stand in the rows from 1 on, in the order they were recorded, so rowCount() is one
    // more than the number of loans.
    ui::StringGrid& loans() { return *form().loans->kolcsonzes; }

    // Sets the scene without starting the program. The tests of older registers need that gap to
    // write their own file or take tables away before the program first opens the register. The
    // settings folder and the fixed day are in place before the program is made.
    void prepare(Engine engine)
    {
        m_settings.emplace();
        m_boxes.emplace();
        m_today.emplace(fixedToday);
        m_program.emplace(engine);
    }

    // For tests on a register of the present form. They add loans with lendOn() afterwards, before
    // showLoansPage() brings them into the grid.
    void startOn(Engine engine)
    {
        prepare(engine);
        m_program->start();
        seedLibrary(*m_program);
    }

    // A test that has moved the clock or wants a new connection goes to another page first and
    // then comes back through here.
    void showLoansPage()
    {
        user::clickTab(*form().Lapkezelo, loansTab);
        user::settle();
    }

    // Row 0 stands for no loan chosen: the choosing click is left out, but the menu is still
    // opened over row 1. The right click alone doesn't choose the loan, which is what the row "no
    // loan chosen" in extensionNeedsADatedLoanChosen() rests on.
    void extendRow(int row)
    {
        if (row > 0)
            user::clickCell(loans(), 0, row);
        user::chooseMenuEntry(user::rightClickCell(loans(), 0, row > 0 ? row : 1), extendEntry);
        user::settle();
    }

    void returnRow(int row)
    {
        user::clickCell(loans(), 0, row);
        // The question comes up while the click is being dealt with, so the answer has to be
        // waiting before it.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        user::click(*form().loans->Button5);
        user::settle();
    }

    // The overdue list's rows, each its cells joined by "|".
    QStringList overdueRows()
    {
        QStringList rows;
        // The cells are copied out while the list is open, since withOverdueList() closes it right
        // after the action. It opens the list from the loans grid's row 1, so the loans page must
        // be shown.
        withOverdueList(form(), [&rows](OverdueLoansWindow& window) { rows = gridRows(*window.lejartak); });
        return rows;
    }

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        // The program goes first, while the boxes, the fixed day and the settings folder it runs
        // with still stand.
        m_program.reset();
        m_boxes.reset();
        m_today.reset();
        m_settings.reset();
        // A test that failed halfway leaves the other tests a register with history.
        if (m_postgresHistoryDropped)
            runPostgresMigration(testdb::emptyPostgresDatabase());
        m_postgresHistoryDropped = false;
    }

    void returnIsKeptWithItsDates_data() { testdb::addEngineRows(); }

    void returnIsKeptWithItsDates()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // Lent 40 days ago and never extended, so it has no due date of its own stored and the
        // history shows "<null>" for it.
        lendOn(*m_program, 1, 2, fixedToday.addDays(-40));
        lendOn(*m_program, 2, 1, fixedToday.addDays(-3));
        showLoansPage();
        // Lent 3 days ago, this loan is due in 27 days, and since that is later than today the
        // extension counts from there: 27 + 30 = 57, the due date expected in the history.
        extendRow(2);
        m_boxes->takeLog();

        // The database's clock gives the day of the return: a run across midnight may
        // see either day.
        const QDate before = QDate::currentDate();
        // Returned from the bottom up, so that the first return doesn't move the other loan's row.
        // This is also why member 2's loan comes first in the history.
        returnRow(2);
        returnRow(1);
        const QDate after = QDate::currentDate();

        QCOMPARE(loans().rowCount(), 1);
        const QStringList kept = history(*m_program);
        QCOMPARE(kept.size(), 2);
        // The day of return is the last field. It comes from the real clock, not from the fixed
        // day, so it is read out here, checked against the days around the returns and then put
        // into the expected rows.
        const QString returned = kept.first().section(u'|', -1);
        QVERIFY2(returned == iso(before) || returned == iso(after), qPrintable(returned));
        QCOMPARE(
            kept,
            (QStringList{
                QStringLiteral("2|1|%1|%2|%3").arg(iso(fixedToday.addDays(-3)), iso(fixedToday.addDays(57)), returned),
                QStringLiteral("1|2|%1|<null>|%2").arg(iso(fixedToday.addDays(-40)), returned),
            }));
    }

    void deleteByAnotherProgramGoesIntoHistory_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("table");
        for (const Engine engine : testdb::engines())
            testdb::newEngineRow(engine, "through the loans table") << QStringLiteral("tkolcsonzes");
        // Only PostgreSQL has a view with a table behind it, where another program may delete past
        // the view; with SQLite tkolcsonzes is the table itself.
        testdb::newEngineRow(Engine::Postgres, "from the table behind the view") << QStringLiteral("tkolcsonzes_adat");
    }

    void deleteByAnotherProgramGoesIntoHistory()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, table);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        lendOn(*m_program, 2, 2, fixedToday.addDays(-5));
        lendOn(*m_program, 1, 1, QDate());

        // A bare delete, without the program's own return, so the register itself has to write the
        // history.
        m_program->run(QStringLiteral("delete from %1").arg(table));

        const QStringList kept = history(*m_program);
        QCOMPARE(kept.size(), 2);
        QCOMPARE(kept.at(0).section(u'|', 0, 3), QStringLiteral("2|2|%1|<null>").arg(iso(fixedToday.addDays(-5))));
        QCOMPARE(kept.at(1).section(u'|', 0, 3), QStringLiteral("1|1|<null>|<null>"));
        // Even a loan without a lending date must get its day of return, the field the row ends
        // with.
        QVERIFY(!kept.at(1).endsWith(QStringLiteral("<null>")));
    }

    void extensionCountsFromTheLaterOfTodayAndTheDueDate_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<int>("age");
        QTest::addColumn<int>("extensions");
        QTest::addColumn<QDate>("due");
        for (const Engine engine : testdb::engines()) {
            // Loans run for 30 days. Lent 40 days ago, this one fell due 10 days ago, so today is
            // the later day and the new due date is today plus 30.
            testdb::newEngineRow(engine, "overdue: from today") << 40 << 1 << fixedToday.addDays(30);
            // Lent 10 days ago, it is due in 20 days, and 20 + 30 = 50.
            testdb::newEngineRow(engine, "not yet due: from its due date") << 10 << 1 << fixedToday.addDays(50);
            // Lent 30 days ago, it is due today, so both starting days are the same.
            testdb::newEngineRow(engine, "due today: from today") << 30 << 1 << fixedToday.addDays(30);
            // The first extension gives today plus 30, which is then the later day for the second:
            // 30 + 30 = 60.
            testdb::newEngineRow(engine, "extended twice") << 40 << 2 << fixedToday.addDays(60);
        }
    }

    void extensionCountsFromTheLaterOfTodayAndTheDueDate()
    {
        QFETCH(Engine, engine);
        QFETCH(int, age);
        QFETCH(int, extensions);
        QFETCH(QDate, due);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        lendOn(*m_program, 1, 1, fixedToday.addDays(-age));
        // A second loan of the same age that is never extended, to show that the extension touches
        // only the chosen one.
        lendOn(*m_program, 2, 2, fixedToday.addDays(-age));
        showLoansPage();

        QStringList told;
        for (int time = 0; time < extensions; ++time) {
            // The log is emptied after each extension, so the last entry gathered is the notice of
            // the last one.
            extendRow(1);
            told << m_boxes->takeLog();
        }

        QCOMPARE(told.last(), QStringLiteral("notice: Új határidő: %1").arg(dayText(due)));
        QCOMPARE(m_program->rows(QStringLiteral("select hatarido from tkolcsonzes order by kolcsazon"),
                                 {QStringLiteral("hatarido")}),
                 (QStringList{iso(due), QStringLiteral("<null>")}));
        // The part after the tooltip's first line must be the due date alone; an overdue loan
        // would have a further line with the days it is late.
        QCOMPARE(toolTipAt(loans(), 0, 1).section(u'\n', 1), QStringLiteral("Határidő: %1").arg(dayText(due)));
        QVERIFY(!drawnInRed(loans(), 1));
        // The loan not extended keeps its place in the overdue list, and only it; a
        // list with none shows one empty row.
        const QStringList overdue = overdueRows();
        QCOMPARE(overdue.size(), 1);
        // Only the age of 40 days leaves the second loan overdue. At 30 days it is due today,
        // which doesn't count as overdue yet, so the list is empty then as it is at 10.
        QCOMPARE(overdue.first().section(u'|', 0, 2),
                 age > 30 ? QStringLiteral("Tóth Béla|62/555-111|Szent Péter esernyője") : QStringLiteral("||"));
    }

    // The settings window's limits refuse an extension past them, naming the reason;
    // the due day stays.
    void extensionLimitsSetInTheSettingsWindow_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("extensions");
        QTest::addColumn<QString>("daysOverdue");
        QTest::addColumn<int>("lentDaysAgo");
        QTest::addColumn<QString>("told");
        for (const Engine engine : testdb::engines()) {
            // Not overdue, so only the number of extensions can refuse it. The test uses up the
            // one that is allowed before it asks again.
            testdb::newEngineRow(engine, "extended once already")
                << "1"
                << "0" << 3 << "notice: A kölcsönzést már 1 alkalommal hosszabbították meg; többször nem lehet.";
            // Lent 40 days ago with 30 days to keep it, the loan is 10 days late, more than the 7
            // allowed.
            testdb::newEngineRow(engine, "overdue too long")
                << "0"
                << "7" << 40
                << "notice: A kölcsönzés 10 napja lejárt; legfeljebb 7 nap késéssel lehet meghosszabbítani.";
        }
    }

    void extensionLimitsSetInTheSettingsWindow()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, extensions);
        QFETCH(QString, daysOverdue);
        QFETCH(int, lentDaysAgo);
        QFETCH(QString, told);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        lendOn(*m_program, 1, 1, fixedToday.addDays(-lentDaysAgo));
        withSettings(form(), [&](SettingsWindow& window) {
            retype(*window.hosszabbitasok, extensions);
            retype(*window.hosszabbitasKeses, daysOverdue);
        });
        showLoansPage();
        // Only the row with a limit of one needs an extension that succeeds first; its notice is
        // taken out of the log so that the refusal stands there alone.
        if (extensions == u"1") {
            extendRow(1);
            m_boxes->takeLog();
        }
        // Read after that first extension, so the comparison at the end shows that the refused one
        // moved nothing.
        const QString due = loans().cell(loanspage::LoanDue, 1);

        extendRow(1);
        QCOMPARE(m_boxes->log(), QStringList{told});
        QCOMPARE(loans().cell(loanspage::LoanDue, 1), due);
    }

    void extendedLoanTurnsOverdueAfterItsNewDueDate_data() { testdb::addEngineRows(); }

    void extendedLoanTurnsOverdueAfterItsNewDueDate()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        lendOn(*m_program, 1, 1, fixedToday.addDays(-100));
        // Due 5 days ago and never extended, while the other loan, lent 100 days ago, was due 70
        // days ago until its extension.
        lendOn(*m_program, 2, 2, fixedToday.addDays(-35));
        showLoansPage();
        QCOMPARE(loans().cell(loanspage::LoanDue, 1), dayText(fixedToday.addDays(-70)));
        extendRow(1);
        m_boxes->takeLog();
        // The grid shows each loan's due day, an extended one's at once.
        QCOMPARE(loans().cell(loanspage::LoanDue, 1), dayText(fixedToday.addDays(30)));
        QCOMPARE(loans().cell(loanspage::LoanDue, 2), dayText(fixedToday.addDays(-5)));

        // Moves the clock to 3 days past the extended loan's new due date. The page is then left
        // and shown again so that the grid is drawn for the new day.
        m_today.emplace(fixedToday.addDays(33));
        user::clickTab(*form().Lapkezelo, 0);
        showLoansPage();

        QVERIFY(drawnInRed(loans(), 1));
        QVERIFY(toolTipAt(loans(), 0, 1)
                    .endsWith(QStringLiteral("Határidő: %1\nLejárt: 3 napja").arg(dayText(fixedToday.addDays(30)))));
        // Most overdue first: the loan lent later but never extended.
        QCOMPARE(overdueRows(),
                 (QStringList{
                     QStringLiteral("Tóth Béla|62/555-111|Szent Péter esernyője|%1|38")
                         .arg(dayText(fixedToday.addDays(-35))),
                     QStringLiteral("Kiss Anna|72/123-456|Az arany ember|%1|3").arg(dayText(fixedToday.addDays(-100))),
                 }));
    }

    void extensionNeedsADatedLoanChosen_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("dated");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("notice");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "no loan chosen")
                << true << 0 << QStringLiteral("notice: Válasszon kölcsönzést!");
            testdb::newEngineRow(engine, "a loan without a date")
                << false << 1
                << QStringLiteral("notice: A kölcsönzés dátuma ismeretlen, így határideje sincs, amit meg "
                                  "lehetne hosszabbítani.");
        }
    }

    void extensionNeedsADatedLoanChosen()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, dated);
        QFETCH(int, row);
        QFETCH(QString, notice);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // An invalid date makes lendOn() store null, and without a lending date there is no due
        // date to count from.
        lendOn(*m_program, 1, 1, dated ? fixedToday : QDate());
        showLoansPage();

        extendRow(row);

        QCOMPARE(m_boxes->log(), QStringList{notice});
        // The refused extension must not have stored a due date either.
        QCOMPARE(m_program->rows(QStringLiteral("select hatarido from tkolcsonzes"), {QStringLiteral("hatarido")}),
                 QStringList{"<null>"});
    }

    void limitPerMemberStopsTheLoanPastIt_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("held");
        QTest::addColumn<bool>("recorded");
        for (const Engine engine : testdb::engines()) {
            // Each row has the member holding two loans already: a limit of 3 leaves room for one
            // more, 2 and 1 don't, and 0 means that there is no limit.
            testdb::newEngineRow(engine, "below the limit") << 3 << 2 << true;
            testdb::newEngineRow(engine, "at the limit") << 2 << 2 << false;
            testdb::newEngineRow(engine, "above the limit") << 1 << 2 << false;
            testdb::newEngineRow(engine, "no limit") << 0 << 2 << true;
        }
    }

    void limitPerMemberStopsTheLoanPastIt()
    {
        QFETCH(Engine, engine);
        QFETCH(int, limit);
        QFETCH(int, held);
        QFETCH(bool, recorded);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // Written straight into the register, where the program's limit doesn't apply, so the
        // member can hold more than the limit set afterwards.
        for (int loan = 0; loan < held; ++loan)
            lendOn(*m_program, 2, 2, fixedToday);
        showLoansPage();
        withSettings(form(), [limit](SettingsWindow& window) { retype(*window.legfeljebb, QString::number(limit)); });
        QCOMPARE(loanLimit(), limit);

        // A book that is not out: only the limit can stop it.
        user::clickCell(*form().loans->tagok, 0, 2);
        user::clickCell(*form().loans->konyvek, 0, 1);
        user::click(*form().loans->Button4);
        user::settle();

        const QString count = QStringLiteral("select count(*) as n from tkolcsonzes");
        // The count shows whether the loan was really recorded, apart from what the notice says: 3
        // when it was let through and 2 when it was refused.
        QCOMPARE(m_program->rows(count, {QStringLiteral("n")}),
                 QStringList{QString::number(held + (recorded ? 1 : 0))});
        QCOMPARE(m_boxes->log(),
                 recorded ? QStringList()
                          : QStringList{QStringLiteral("notice: Tóth Béla már %1 könyvet kölcsönzött; egy tagnál "
                                                       "legfeljebb %2 lehet.")
                                            .arg(held)
                                            .arg(limit)});
    }

    void bookLentAlreadyIsLentAgainOnlyOnYes_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<ScriptedAnswerer::Answer>("answer");
        QTest::addColumn<int>("loans");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "yes") << ScriptedAnswerer::Answer::Yes << 2;
            testdb::newEngineRow(engine, "no") << ScriptedAnswerer::Answer::No << 1;
        }
    }

    void bookLentAlreadyIsLentAgainOnlyOnYes()
    {
        QFETCH(Engine, engine);
        QFETCH(ScriptedAnswerer::Answer, answer);
        QFETCH(int, loans);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // Book 2 is out with member 1; member 2 asks for it below.
        lendOn(*m_program, 1, 2, fixedToday.addDays(-12));
        showLoansPage();

        // Given before the button is clicked, because the question is asked during the click.
        m_boxes->answer({answer});
        user::clickCell(*form().loans->tagok, 0, 2);
        user::clickCell(*form().loans->konyvek, 0, 2);
        user::click(*form().loans->Button4);
        user::settle();

        QCOMPARE(m_boxes->log(),
                 QStringList{QStringLiteral("question: A könyv már ki van kölcsönözve (Kiss Anna, "
                                            "%1 óta). Mégis rögzíti?")
                                 .arg(dayText(fixedToday.addDays(-12)))});
        // The two expected rows are cut to the number of loans: both after a yes, only the first
        // after a no.
        QCOMPARE(m_program->rows(QStringLiteral("select tag, konyv from tkolcsonzes order by kolcsazon"),
                                 {QStringLiteral("tag"), QStringLiteral("konyv")}),
                 (QStringList{"1|2", "2|2"}.mid(0, loans)));
        // The test's own variable hides the method of the same name, hence this->.
        QCOMPARE(this->loans().rowCount(), loans + 1);
    }

    void embeddedRegisterFromBeforeHistoryIsBroughtUpToDate()
    {
        prepare(Engine::Sqlite);
        const QString file = m_program->aliases().path(QStringLiteral("vendira.sqlite"));
        // The old file has to be written and its connection closed before the program starts and
        // finds it.
        withSqliteFile(file, [](QSqlDatabase& connection) { runOn(connection, registerBeforeHistory); });
        m_program->start();
        showLoansPage();

        // The loan of 2027-02-01 was due on 2027-03-03, a week before the fixed day, so the
        // extension counts from today and gives 2027-04-09.
        extendRow(1);
        returnRow(1);

        QCOMPARE(m_boxes->log().first(), QStringLiteral("notice: Új határidő: 2027. 04. 09."));
        const QStringList kept = history(*m_program);
        QCOMPARE(kept.size(), 1);
        // Only the beginning is compared, as the day of return that ends the row comes from the
        // real clock.
        QVERIFY2(kept.first().startsWith(QStringLiteral("1|1|2027-02-01|2027-04-09|")), qPrintable(kept.first()));
    }

    // A register another program holds locked is neither brought up to date now nor
    // used without what it lacks: the program says why, the file keeps what it had, and
    // the next connect, once the lock is gone, brings it up to date.
    void lockedEmbeddedRegisterIsRefusedUntilFree()
    {
        prepare(Engine::Sqlite);
        const QString file = m_program->aliases().path(QStringLiteral("vendira.sqlite"));
        withSqliteFile(file, [](QSqlDatabase& connection) { runOn(connection, registerBeforeHistory); });
        m_program->start();
        withSqliteFile(file, [this](QSqlDatabase& connection) {
            // Takes SQLite's write lock without changing anything: others can still read the file
            // but not write to it. The page must be opened inside this action, because the lock is
            // gone after the rollback.
            runOn(connection, {QStringLiteral("BEGIN IMMEDIATE")});
            showLoansPage();
            runOn(connection, {QStringLiteral("ROLLBACK")});
        });

        const QStringList told = m_boxes->takeLog();
        QVERIFY(!told.isEmpty());
        QVERIFY2(
            told.first().startsWith(QStringLiteral("error: A nyilvántartás (%1) a program egy régebbi változatával "
                                                   "készült (2. változat; ez a program a %2. változatot "
                                                   "használja), és most nem alakítható át, mert egy másik "
                                                   "program éppen írja")
                                        .arg(file)
                                        .arg(db::sqliteProgramVersion())),
            qPrintable(told.first()));
        withSqliteFile(file, [](QSqlDatabase& connection) {
            QSqlQuery columns(connection);
            QVERIFY(columns.exec(QStringLiteral("select count(*), (select user_version from pragma_user_version) "
                                                "from pragma_table_info('tkolcsonzes')")));
            QVERIFY(columns.next());
            // The table still has its four old columns, without one for the due date, and the
            // file's version is still the 0 it was made with, so nothing was left half done.
            QCOMPARE(columns.value(0).toInt(), 4);
            QCOMPARE(columns.value(1).toInt(), 0);
        });

        // Leaving the loans page and coming back makes the program connect again, now without the
        // lock. That the extension works shows that the due date column has been added.
        user::clickTab(*form().Lapkezelo, user::BookPage);
        showLoansPage();
        extendRow(1);
        QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("notice: Új határidő: 2027. 04. 09.")});
    }

    void postgresRegisterKeepsHistoryOnceMigrated()
    {
        VENDIRA_REQUIRE_POSTGRES();
        prepare(Engine::Postgres);
        const QString database = testdb::emptyPostgresDatabase();
        // Done before the start, so that the program meets the register without its history. The
        // flag is set right after, so a failure from then on has cleanup() run the migration.
        dropPostgresHistory(database);
        m_postgresHistoryDropped = true;
        m_program->start();
        seedLibrary(*m_program);
        lendOn(*m_program, 1, 2, fixedToday.addDays(-40));
        lendOn(*m_program, 2, 1, fixedToday.addDays(-40));
        // Given back before the register kept a history: it is in none.
        m_program->run(QStringLiteral("delete from tkolcsonzes where tag=1"));

        // Run twice: the second run changes nothing.
        runPostgresMigration(database);
        // The database is whole again from here on, so the flag below is cleared and cleanup()
        // needn't run the steps a third time.
        runPostgresMigration(database);
        m_postgresHistoryDropped = false;
        showLoansPage();
        // The one loan left is member 2's. It was due 10 days ago, so the new due date is today
        // plus 30.
        extendRow(1);
        QCOMPARE(m_boxes->takeLog(),
                 QStringList{QStringLiteral("notice: Új határidő: %1").arg(dayText(fixedToday.addDays(30)))});
        m_program->run(QStringLiteral("delete from tkolcsonzes"));

        const QStringList kept = history(*m_program);
        // Of the two loans deleted only the one deleted after the migration is kept, now with the
        // due date of its extension.
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.first().section(u'|', 0, 3),
                 QStringLiteral("2|1|%1|%2").arg(iso(fixedToday.addDays(-40)), iso(fixedToday.addDays(30))));
    }
};

QTEST_MAIN(LoanCycleTest)
#include "tst_loancycle.moc"
