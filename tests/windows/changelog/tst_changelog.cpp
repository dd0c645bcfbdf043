// The change log as a librarian meets it: the entries the register's triggers write
// for the program's changes and for another program's, named by who made them, and
// the "Változásnapló" window's filters, order and printing; on both engines.

#include "modalscript.h"
#include "pdftext.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "shown.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "books/searchbasis.h"
#include "changelog/changelogentries.h"
#include "changelog/changelogwindow.h"
#include "db/sqlitechangelog.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QMenu>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QtTest>

#include <optional>

using testdb::Engine;
using Answer = ScriptedAnswerer::Answer;

namespace {

// Every entry, oldest first, as "user|table|id|action|changes as the window shows them".
QStringList logged(ProgramFixture& program)
{
    // Ordered by the entry's own id, which follows the order of writing. The time would not do, as
    // entries may share it.
    const QStringList rows =
        program.rows(QStringLiteral("select felhasznalo, tabla, azon, muvelet, valtozasok "
                                    "from tnaplo order by naploazon"),
                     {QStringLiteral("felhasznalo"), QStringLiteral("tabla"), QStringLiteral("azon"),
                      QStringLiteral("muvelet"), QStringLiteral("valtozasok")});
    QStringList entries;
    for (const QString& row : rows) {
        // The first four parts are the user, table, id and action. What follows is joined again,
        // because a changed value may itself contain the separator: "anna|tagok|1|felvétel|a|b"
        // gives four parts and "a|b".
        QStringList parts = row.split(u'|');
        const QString fields = parts.mid(4).join(u'|');
        parts = parts.mid(0, 4);
        // The action is passed along with the stored text to get the wording of the window, such
        // as "nev: Kiss Anna → Kiss Annamária".
        parts.append(changelog::changesText(parts.at(3), fields));
        entries.append(parts.join(u'|'));
    }
    return entries;
}

// Runs the statement on a connection of another program's: none of this program's
// set-up, as the sqlite3 shell or psql has it; on the server as "postgres". The file
// or the database is the program's.
void runAsAnotherProgram(Engine engine, const QString& file, const QString& statement)
{
    const QString name = QStringLiteral("another-program");
    {
        // The inner block ends the life of the connection object and the query before
        // removeDatabase() is called; Qt warns of a connection still in use if either of them is
        // left.
        QSqlDatabase connection = QSqlDatabase::addDatabase(
            engine == Engine::Sqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"), name);
        if (engine == Engine::Sqlite) {
            // The same parameter is a file path on SQLite and the name of a database on the
            // server.
            connection.setDatabaseName(file);
        } else {
            connection.setHostName(testdb::postgresHost());
            connection.setPort(testdb::postgresPort());
            connection.setDatabaseName(file);
            connection.setUserName(QStringLiteral("postgres"));
        }
        // qFatal() ends the whole run: with the other program's change missing, the checks after
        // it would mean nothing.
        if (!connection.open())
            qFatal("cannot connect: %s", qPrintable(connection.lastError().text()));
        QSqlQuery query(connection);
        if (!query.exec(statement))
            qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

// The four entries of seedEntries() as the window's grid shows them, oldest to newest: time, user,
// table, id, action and changes. The window writes "könyv" and "tag" for tkonyvek and tagok. The
// document type was not given in the insert, yet it appears, so the log records the row as stored,
// with its defaults.
const QString e1 = QStringLiteral(
    "2026-01-10 09:00:00|anna|könyv|1|felvétel|cim: Egri csillagok; kiadev: 1899; dokumentumtipus: könyv");
const QString e2 = QStringLiteral("2026-02-01 10:00:00|béla|tag|1|felvétel|nev: Kiss Anna");
// The last second of the day, chosen for the filters: a closing date of 2026-02-15 must still
// include it.
const QString e3 = QStringLiteral("2026-02-15 23:59:59|anna|könyv|1|módosítás|cim: Egri csillagok → Egri csillagok I.");
const QString e4 =
    QStringLiteral("2026-03-01 12:00:00|béla|könyv|2|felvétel|cim: Az arany ember; dokumentumtipus: könyv");

} // namespace

Q_DECLARE_METATYPE(Answer)

class ChangeLogTest : public QObject {
    Q_OBJECT

private:
    // Made before the program and destroyed after it, so that it is there for whatever the program
    // asks from its start to its end.
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ProgramFixture> m_program;

    TForm1& form() { return m_program->form1(); }

    // On SQLite the register may be a file of the test's own, which outlives the program.
    void startOn(Engine engine, const QString& file = {})
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        // Must happen between the making of the program and its start, because the start opens the
        // register that the aliases name.
        if (!file.isEmpty())
            m_program->aliases().writeAliases(testdb::sqliteAliases(file));
        m_program->start();
    }

    // The program's SQLite file, or its database on the server.
    QString registerName() { return form().Adatbazis_vendira.connection().databaseName(); }

    // Selects and deletes the old text by keys before typing, so nothing of it remains. An empty
    // text just clears the field.
    void retype(ui::Edit& edit, const QString& text)
    {
        user::pressKey(edit, Qt::Key_A, Qt::ControlModifier);
        user::pressKey(edit, Qt::Key_Delete);
        if (!text.isEmpty())
            user::type(edit, text);
    }

    // Four entries of two users over three months: a book added and changed, a member
    // added, a second book added.
    void seedEntries()
    {
        // Every statement changes one row, so the triggers write one entry each, with the ids 1 to
        // 4 in this order. The log must be empty before.
        m_program->run(QStringLiteral("insert into tkonyvek (cim, kiadev) values ('Egri csillagok', 1899)"));
        m_program->run(QStringLiteral("insert into tagok (nev) values ('Kiss Anna')"));
        m_program->run(QStringLiteral("update tkonyvek set cim = 'Egri csillagok I.' where konyvazon = 1"));
        m_program->run(QStringLiteral("insert into tkonyvek (cim) values ('Az arany ember')"));
        // The triggers recorded the present time and the current user; these values replace them,
        // so that the filters and orders can be checked against fixed days and two users.
        const std::pair<const char*, const char*> written[] = {{"2026-01-10 09:00:00", "anna"},
                                                               {"2026-02-01 10:00:00", "béla"},
                                                               {"2026-02-15 23:59:59", "anna"},
                                                               {"2026-03-01 12:00:00", "béla"}};
        int id = 1;
        // The pairs are in the order of the statements above, so counting up from 1 reaches the
        // matching entry. The names are read as UTF-8 because of the "é" in "béla".
        for (const auto& [when, who] : written)
            m_program->run(QStringLiteral("update tnaplo set mikor = '%1', felhasznalo = '%2' where naploazon = %3")
                               .arg(QLatin1String(when), QString::fromUtf8(who))
                               .arg(id++));
    }

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        // The reverse of the order in startOn().
        m_program.reset();
        m_boxes.reset();
    }

    // A member changed and deleted on the member page, and a member another program
    // inserted: each an entry, in the change's own transaction, named by who made it.
    void changesAreLoggedWithWhoMadeThem_data() { testdb::addEngineRows(); }

    // Follows member 1 through an insert by statement and a change and a deletion on the page,
    // then adds member 2 over a separate connection, and compares the whole log at the end.
    void changesAreLoggedWithWhoMadeThem()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        m_program->run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) "
                                      "values ('Kiss Anna', 'Nagy Mária', 'Pécs', '72/111-111', 'AB111111')"));
        // The program's own name: the computer's user on SQLite, the login on the server.
        const QString me = engine == Engine::Sqlite ? db::computerUserName() : QStringLiteral("ulmara");
        // The expected name on SQLite is empty for the other program, so an empty name here would
        // make the two impossible to tell apart.
        QVERIFY(!me.isEmpty());

        user::clickTab(*form().Lapkezelo, user::MemberPage);
        user::clickListEntry(*form().members->listtag, 0);
        user::click(*form().members->btnmod);
        retype(*form().members->editnev, QStringLiteral("Kiss Annamária"));
        // Clears the telephone number, to see how a removed value is logged: "72/111-111 →
        // (üres)".
        retype(*form().members->edittel, QString());
        user::click(*form().members->btnment);
        // The deletion asks first, so the answer has to be queued before the click.
        m_boxes->answer({Answer::Yes});
        user::click(*form().members->btntorol);
        // The new member gets the id 2 although member 1 is gone by now: a deleted member's id is
        // not given out again.
        runAsAnotherProgram(engine, registerName(), QStringLiteral("insert into tagok (nev) values ('Tóth Béla')"));
        QCOMPARE(m_boxes->log(),
                 QStringList{QStringLiteral("question: Biztos hogy törli a bejegyzést? Kiss Annamária")});

        // On SQLite there is no login, so a program that does not give its user's name leaves it
        // empty; the server knows who logged in.
        const QString other = engine == Engine::Sqlite ? QString() : QStringLiteral("postgres");
        // A change lists just the fields that differ, a deletion the values the member had at the
        // end. The cleared telephone number is still listed there, while fields that were not
        // given at all are missing from "Tóth Béla".
        QCOMPARE(
            logged(*m_program),
            (QStringList{
                me
                    + QStringLiteral("|tagok|1|felvétel|nev: Kiss Anna; anyjanev: Nagy Mária; cim: Pécs; "
                                     "telszam: 72/111-111; szemigszam: AB111111"),
                me + QStringLiteral("|tagok|1|módosítás|nev: Kiss Anna → Kiss Annamária; telszam: 72/111-111 → (üres)"),
                me
                    + QStringLiteral("|tagok|1|törlés|nev: Kiss Annamária; anyjanev: Nagy Mária; cim: Pécs; "
                                     "telszam: (üres); szemigszam: AB111111"),
                other + QStringLiteral("|tagok|2|felvétel|nev: Tóth Béla"),
            }));
    }

    // A register made before the log gets it when the program opens it; the triggers
    // need nothing of the program: the sqlite3 shell's change is logged with an empty
    // name, and a change that changed nothing writes no entry.
    void olderRegisterGetsTheLog()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("vendira.sqlite"));
        testdb::makeOldSqliteRegister(file, QStringLiteral("elozmeny"));
        // Inserted before the program has opened the register, so this publisher has no entry of
        // its own in the log. It takes the id 1, and "Európa" below gets 2.
        runAsAnotherProgram(Engine::Sqlite, file, QStringLiteral("insert into kiado (kiadnev) values ('Móra')"));

        // The start on the old file is what adds the log and its triggers.
        startOn(Engine::Sqlite, file);
        m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('Európa')"));
        // Sets each name to itself. The statement touches both rows, yet the expected log has no
        // entry for it.
        runAsAnotherProgram(Engine::Sqlite, file, QStringLiteral("update kiado set kiadnev = kiadnev"));
        runAsAnotherProgram(Engine::Sqlite, file, QStringLiteral("delete from kiado where kiadazon = 1"));
        // Two entries for four statements: the first came before the log and the third changed
        // nothing. The deletion begins with "|" because its user is empty.
        QCOMPARE(logged(*m_program),
                 (QStringList{db::computerUserName() + QStringLiteral("|kiado|2|felvétel|kiadnev: Európa"),
                              QStringLiteral("|kiado|1|törlés|kiadnev: Móra")}));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // The number for the table is the position in the window's list, where 0 means every table and
    // 1 the books. An empty text leaves that filter out.
    void windowFilters_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("table");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("rows");
        for (const Engine engine : testdb::engines()) {
            // The engine's column is filled by newEngineRow(), so the rows below give the other
            // six. The return type is spelled out because a lambda would otherwise return a copy
            // of the row and not the row itself.
            const auto row = [engine](const char* name) -> QTestData& { return testdb::newEngineRow(engine, name); };
            row("everything, newest first") << 0 << ""
                                            << ""
                                            << ""
                                            << "" << QStringList{e4, e3, e2, e1};
            row("books") << 1 << ""
                         << ""
                         << ""
                         << "" << QStringList{e4, e3, e1};
            row("one book") << 1 << "1"
                            << ""
                            << ""
                            << "" << QStringList{e3, e1};
            // An id is unique within one table only: 1 is both the first book, with two entries,
            // and the first member.
            row("one id in any table") << 0 << "1"
                                       << ""
                                       << ""
                                       << "" << QStringList{e3, e2, e1};
            row("one user") << 0 << ""
                            << "anna"
                            << ""
                            << "" << QStringList{e3, e1};
            // Both days count in full: e2 is from 10:00 on the first day and e3 from 23:59:59 on
            // the last.
            row("the last day whole") << 0 << ""
                                      << ""
                                      << "2026-02-01"
                                      << "2026-02-15" << QStringList{e3, e2};
            // Starts one second after e3, so only e4 is left.
            row("from a day on") << 0 << ""
                                 << ""
                                 << "2026-02-16"
                                 << "" << QStringList{e4};
            // With nothing to show, the grid keeps one blank row; its six empty cells are joined
            // by five separators.
            row("nothing") << 5 << ""
                           << ""
                           << ""
                           << "" << QStringList{QStringLiteral("|||||")};
        }
    }

    // Checks the unfiltered list first and then sets every filter, so the rows compared at the end
    // must come from the click on szuresButton.
    void windowFilters()
    {
        QFETCH(Engine, engine);
        QFETCH(int, table);
        QFETCH(QString, record);
        QFETCH(QString, who);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, rows);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedEntries();

        // Shown directly and not as a modal window, so the test can act in it without a script.
        changelog::ChangeLogWindow window;
        window.show();
        user::settle();
        QCOMPARE(gridRows(*window.naplo), (QStringList{e4, e3, e2, e1}));
        // Four entries but two users: each name is offered once.
        QCOMPARE(window.felhasznalo->count(), 2);
        user::chooseItem(*window.tabla, table);
        retype(*window.azon, record);
        retype(*window.tol, from);
        retype(*window.ig, to);
        window.felhasznalo->setText(who);
        user::click(*window.szuresButton);
        QCOMPARE(gridRows(*window.naplo), rows);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // Each row gives the object name of a field, a text it cannot accept and the message that must
    // appear, which repeats the text.
    void badFilterIsToldAndTheListStays_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("id") << "azon"
                            << "1x"
                            << "error: Hibás azonosító: „1x”. Egész számot írjon.";
        // Written in the right form but not a real day, as there is no month 13; "tegnap" below is
        // not even in that form.
        QTest::newRow("day") << "tol"
                             << "2026-13-01"
                             << "error: Hibás dátum: „2026-13-01”. Így írja: 2026-12-31.";
        QTest::newRow("last day") << "ig"
                                  << "tegnap"
                                  << "error: Hibás dátum: „tegnap”. Így írja: 2026-12-31.";
    }

    void badFilterIsToldAndTheListStays()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        startOn(Engine::Sqlite);
        seedEntries();
        changelog::ChangeLogWindow window;
        window.show();
        user::settle();
        // Found by its object name, so the names in the data rows must match those of the window's
        // fields.
        ui::Edit& edit = *window.findChild<ui::Edit*>(field);
        retype(edit, text);
        // Return in a field starts the filtering, just as the button does.
        user::pressKey(edit, Qt::Key_Return);
        QCOMPARE(m_boxes->log(), QStringList{message});
        // A filter that cannot be understood changes nothing: the list is still the whole one, and
        // the faulty text stays in its field to be corrected.
        QCOMPARE(gridRows(*window.naplo), (QStringList{e4, e3, e2, e1}));
        QCOMPARE(edit.text(), text);
    }

    // Opened for one record, as its context menu opens it: that record's entries only.
    void openedForOneRecord()
    {
        startOn(Engine::Sqlite);
        seedEntries();
        QStringList shown;
        QString caption;
        // Copies the caption and the rows out, because the window is closed by the end of the
        // script and they are compared after it. The cast to a reference throws if another window
        // opens.
        ModalScript script([&](QWidget& modal) {
            auto& window = dynamic_cast<changelog::ChangeLogWindow&>(modal);
            caption = window.windowTitle();
            shown = gridRows(*window.naplo);
            user::click(*window.bezarButton);
        });
        // Takes the table's name in the database, not the name the window shows for it. The script
        // has to be ready by now, as it also closes the window.
        changelog::showChangeLog(&form(), QStringLiteral("tkonyvek"), 1);
        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
        QCOMPARE(caption, QStringLiteral("Változásnapló"));
        QCOMPARE(shown, (QStringList{e3, e1}));
    }

    // The entry of a record's context menu: the log of the record chosen there, or,
    // with none chosen, what to choose.
    void openedFromARecordsContextMenu()
    {
        startOn(Engine::Sqlite);
        seedEntries();
        // Chooses the log's entry in the given menu, reads the grid of the window that opens and
        // closes it. If no window opened it returns "<no window>", which no expected list
        // contains, so the failed comparison tells what happened.
        const auto logFrom = [](QMenu& menu) {
            QStringList shown;
            ModalScript script([&](QWidget& modal) {
                auto& window = dynamic_cast<changelog::ChangeLogWindow&>(modal);
                shown = gridRows(*window.naplo);
                user::click(*window.bezarButton);
            });
            user::chooseMenuEntry(menu, QStringLiteral("Változásnapló…"));
            return script.ran() ? shown : QStringList{QStringLiteral("<no window>")};
        };

        // The grid is empty of titles until a search, so everything is listed first.
        user::chooseItem(*form().books->keresesalapja, Everything);
        user::click(*form().books->KeresButton1);
        user::settle();
        // The left click makes the title the chosen one; the log opens for the chosen record.
        user::clickCell(*form().books->tablazat, 0, 1);
        QCOMPARE(logFrom(user::rightClickCell(*form().books->tablazat, 0, 1)), (QStringList{e3, e1}));

        user::clickTab(*form().Lapkezelo, user::MemberPage);
        user::settle();
        user::clickListEntry(*form().members->listtag, 0);
        // Member 1 and book 1 share their id, but only the member's entry may appear.
        QCOMPARE(logFrom(user::rightClickListEntry(*form().members->listtag, 0)), QStringList{e2});

        // The loans page's loans list before any loan is chosen.
        user::clickTab(*form().Lapkezelo, user::LoansPage);
        user::settle();
        // No script is set up, since no window is expected: with no loan chosen the program shows
        // a notice instead.
        user::chooseMenuEntry(user::rightClickCell(*form().loans->kolcsonzes, 0, 0), QStringLiteral("Változásnapló…"));
        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: Válasszon kölcsönzést!")});
    }

    // A click on a header orders by that column, a second click the other way; the
    // grid grows with the window; the list prints as every list does.
    void sortsGrowsAndPrints()
    {
        startOn(Engine::Sqlite);
        seedEntries();
        changelog::ChangeLogWindow window;
        window.show();
        user::settle();
        // Rows alike in the column keep the order they had.
        user::clickHeader(*window.naplo, 1);
        // By user, anna comes before béla, and within each the newest still comes first, as it did
        // before the click.
        QCOMPARE(gridRows(*window.naplo), (QStringList{e3, e1, e4, e2}));
        user::clickHeader(*window.naplo, 1);
        // The second click turns the users round but not the entries within them. Simply reversing
        // the list would give e2, e4, e1, e3.
        QCOMPARE(gridRows(*window.naplo), (QStringList{e4, e2, e3, e1}));
        user::clickHeader(*window.naplo, 0);
        // A new column starts in ascending order again, so the oldest entry is first; the printing
        // below relies on this order.
        QCOMPARE(gridRows(*window.naplo), (QStringList{e1, e2, e3, e4}));

        // Measured before the window is resized, so that the growth can be compared exactly.
        const QSize grid = window.naplo->size();
        window.resize(window.width() + 200, window.height() + 100);
        user::settle();
        // The grid takes up all of the added 200 by 100 pixels.
        QCOMPARE(window.naplo->size(), grid + QSize(200, 100));
        // The button below the grid must have moved down with the edge and still be inside the
        // window.
        QVERIFY(window.bezarButton->geometry().bottom() < window.height());

        ScriptedExport dialogs;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("naplo.pdf"));
        // The answer to the print dialog is arranged before the menu entry is chosen, since the
        // dialog would otherwise wait for a user.
        dialogs.printToPdf(pdf);
        user::chooseMenuEntry(user::rightClickCell(*window.naplo, 0, 1), QStringLiteral("Nyomtatás…"));
        // Runs of spaces and line breaks become single spaces, so a text that was wrapped on the
        // page is still found whole.
        const QString printed = pdfText(pdf).simplified();
        QVERIFY2(printed.contains(QStringLiteral("Változásnapló")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("cim: Egri csillagok → Egri csillagok I.")), qPrintable(printed));
        // The print follows the order on the screen: after the last click on the time's header,
        // January comes before March.
        QVERIFY2(printed.indexOf(QStringLiteral("2026-01-10")) < printed.indexOf(QStringLiteral("2026-03-01")),
                 qPrintable(printed));
    }
};

QTEST_MAIN(ChangeLogTest)
#include "tst_changelog.moc"
