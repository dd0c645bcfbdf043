// "Új könyv katalógusból…" as a librarian uses it: opened from the book page's grid, an
// ISBN searched in a real Zebra server and in a target that is down, the hit taken into
// "Katalógusrekord" with its fields filled, and saved into the register.

#include "catalogservers.h"
#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "catalogwindow/catalogwindow.h"
#include "mainwindow/tform1.h"
#include "recordwindow/recordwindow.h"
#include "settings/catalogtargets.h"
#include "ui/combobox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <optional>

using testdb::Engine;

namespace {

// Builds a Z39.50 target on the loopback address. Only the name and the port differ between
// callers: the port decides which server is reached, or that none is, and the name is what the
// tests look for in the hit list and the failure list.
CatalogTarget z3950Target(const QString& name, int port)
{
    CatalogTarget target;
    target.name = name;
    target.protocol = CatalogProtocol::Z3950;
    target.host = QStringLiteral("127.0.0.1");
    target.port = port;
    target.database = QStringLiteral("Default");
    target.recordSyntax = QStringLiteral("usmarc");
    target.characterSet = QStringLiteral("utf-8");
    return target;
}

// Sends a plain click and then a double click to the middle of the row. Both go to the viewport,
// because an item view gets its mouse events there and visualItemRect() answers in the viewport's
// coordinates. The row must exist and be scrolled into view, or the point misses it.
void doubleClickRow(QTreeWidget& tree, int row)
{
    const QPoint at = tree.visualItemRect(tree.topLevelItem(row)).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
}

QStringList texts(const QListWidget& list)
{
    QStringList all;
    for (int row = 0; row < list.count(); ++row)
        all.append(list.item(row)->text());
    return all;
}

} // namespace

// Each test runs startOn(), which brings up a program with two catalogue targets, then works
// inside modal windows through inCatalogWindow(), and mostly ends by reading the register's tables
// back. The checks inside a window run in ModalScript callbacks while the window is open. The
// servers are shared by the whole class; the program, the scripted answers and the targets belong
// to one test, and cleanup() undoes them.
class CatalogWindowTest : public QObject {
    Q_OBJECT

private:
    // Started once in initTestCase() and kept for every test; startOn() asks it for the port.
    std::unique_ptr<CatalogServers> m_servers;
    // Optional, so that each test can build a new program and cleanup() can destroy it at a chosen
    // moment, before m_boxes.
    std::optional<ProgramFixture> m_program;
    std::optional<ScriptedAnswerer> m_boxes;
    // The targets in force before the test put in its own. Valid only once startOn() has run.
    std::vector<CatalogTarget> m_before;

    // Usable only between startOn() and cleanup(); before that m_program is empty and must not be
    // dereferenced.
    BookPage& books() { return *m_program->form1().books; }

    // Opens the window from the book grid's context menu and acts in it.
    void inCatalogWindow(const std::function<void(catalogwindow::CatalogWindow&)>& action)
    {
        // The script has to exist before the menu entry is chosen: a modal window holds up the
        // code that opened it, so whatever is done in the window must already be arranged.
        ModalScript script([&action](QWidget& modal) {
            auto* window = dynamic_cast<catalogwindow::CatalogWindow*>(&modal);
            // A failed QVERIFY returns from the function it stands in, here the lambda. The
            // failure is recorded, but the code after the script still runs.
            QVERIFY(window);
            action(*window);
            // The action may have closed the window itself. If it has not, it must be closed here,
            // or the call that opened it would not return.
            if (window->isVisible())
                user::click(*window->bezarButton);
        });
        user::chooseMenuEntry(user::rightClickCell(*books().tablazat, 0, 1), QStringLiteral("Új könyv katalógusból…"));
        user::settle();
        // Without this check a menu entry that opened nothing would pass, since the action and its
        // checks would simply not have run.
        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
    }

    // Starts the search with Return in the ISBN field and waits for its end, for at most 15
    // seconds, while events go on being handled. That the search has begun is checked first;
    // otherwise a search that never started would look like one already finished.
    static void searchIsbn(catalogwindow::CatalogWindow& window, const QString& isbn)
    {
        user::type(*window.isbnEdit, isbn);
        user::pressKey(*window.isbnEdit, Qt::Key_Return);
        QVERIFY(window.searching());
        QTRY_VERIFY_WITH_TIMEOUT(!window.searching(), 15000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_servers = std::make_unique<CatalogServers>();
        // When initTestCase() fails, Qt Test runs none of the test functions, so a server that did
        // not come up is reported once, with its reason.
        QVERIFY2(m_servers->failure().isEmpty(), qPrintable(m_servers->failure()));
    }

    // The answerer is made before the program, so it is in place for anything the program asks
    // while starting. Tests may delete or add rows and replace the targets afterwards, but must
    // call this first.
    void startOn(Engine engine)
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
        // Spelled otherwise than the record does: matched all the same.
        m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('SZABÓ MAGDA', '', '')"));
        // This publisher and the author above are the first rows of their tables and get the id 1.
        // The expected "Abigél|1|1|2019|…" in isbnFoundTakenAndSaved() rests on that.
        m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('móra')"));
        // Read before the next statement overwrites the setting, as cleanup() has nothing else to
        // restore it from.
        m_before = catalogTargets();
        // One target answers and one refuses the connection, so a search in any test that keeps
        // these two also meets a failing catalogue.
        setCatalogTargets({z3950Target(QStringLiteral("Zebra"), m_servers->zebraPort()),
                           z3950Target(QStringLiteral("Leállt katalógus"), CatalogServers::refusedPort())});
    }

    void cleanup()
    {
        // A test that ended before startOn() has no program, and m_before is then empty or left
        // from an earlier test, so it must not be written back. The restoring comes before the
        // program is destroyed.
        if (m_program)
            setCatalogTargets(m_before);
        // The reverse of the order in startOn(): the answerer outlives the program and is still
        // there while it shuts down.
        m_program.reset();
        m_boxes.reset();
    }

    void cleanupTestCase() { m_servers.reset(); }

    void isbnFoundTakenAndSaved_data() { testdb::addEngineRows(); }

    // Three levels deep: the catalogue window's script runs the search, a second script acts in
    // the record window opened on the hit, and the tables are read after both windows have closed.
    void isbnFoundTakenAndSaved()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        inCatalogWindow([this](catalogwindow::CatalogWindow& window) {
            // Typed with hyphens here, and without them in other tests; both forms must find the
            // same record.
            searchIsbn(window, QStringLiteral("978-963-415-470-9"));
            QCOMPARE(window.talalatokTree->topLevelItemCount(), 1);
            const QTreeWidgetItem* hit = window.talalatokTree->topLevelItem(0);
            QCOMPARE(hit->text(0), QStringLiteral("Abigél"));
            QCOMPARE(hit->text(1), QStringLiteral("Szabó Magda"));
            QCOMPARE(hit->text(2), QStringLiteral("Móra"));
            QCOMPARE(hit->text(3), QStringLiteral("2019"));
            // The last column names the target the hit came from.
            QCOMPARE(hit->text(4), QStringLiteral("Zebra"));
            // The target that is down is named; the other's hit stays.
            const QStringList failures = texts(*window.hibakList);
            QCOMPARE(failures.size(), 1);
            QVERIFY2(failures.first().contains(QStringLiteral("Leállt katalógus")), qPrintable(failures.first()));

            // Set up inside the running outer script, because the record window opens on top of
            // the catalogue window and is acted in before the key press below returns.
            ModalScript record([](QWidget& modal) {
                auto* taken = dynamic_cast<recordwindow::RecordWindow*>(&modal);
                QVERIFY(taken);
                QCOMPARE(taken->cimEdit->text(), QStringLiteral("Abigél"));
                QCOMPARE(taken->alcimEdit->text(), QStringLiteral("regény"));
                // The register's spelling is shown, not the catalogue's "Szabó Magda": the author
                // was matched to the existing row. A new name would carry "(új)", as
                // namesTheCataloguesLackAreAddedOnlyOnSave() checks.
                QCOMPARE(taken->szerzoBox->currentText(), QStringLiteral("SZABÓ MAGDA"));
                QCOMPARE(taken->kiadoBox->currentText(), QStringLiteral("móra"));
                QCOMPARE(taken->kiadashelyeEdit->text(), QStringLiteral("Budapest"));
                QCOMPARE(taken->kiadevEdit->text(), QStringLiteral("2019"));
                QCOMPARE(taken->terjedelemEdit->text(), QStringLiteral("432 p."));
                // The hyphens are gone: 978-963-415-470-9 was searched, and the thirteen bare
                // digits are what the record holds and the register stores.
                QCOMPARE(taken->isbnEdit->text(), QStringLiteral("9789634154709"));
                QCOMPARE(taken->cimkeLabel->text(), QStringLiteral("Új cím"));
                // Before the save the date is marked "(mentéskor)", as it is not stored yet; after
                // the save the same line stands without the mark.
                QCOMPARE(taken->forrasLabel->text(),
                         QStringLiteral("Forrás: Zebra, 008612345 (HU-BuOSZ), %1 (mentéskor)")
                             .arg(QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd."))));
                user::click(*taken->mentesButton);
                QCOMPARE(taken->forrasLabel->text(),
                         QStringLiteral("Forrás: Zebra, 008612345 (HU-BuOSZ), %1")
                             .arg(QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd."))));
                // Saving leaves the window open, so it has to be closed separately. Nothing is
                // asked here, as nothing is left unsaved.
                user::click(*taken->bezarButton);
            });
            // One keystroke on the hit.
            user::pressKey(*window.talalatokTree, Qt::Key_Return);
            user::settle();
            // Proves that the key press did open a record window; the checks in the script would
            // otherwise be skipped unnoticed.
            QVERIFY(record.ran());
            QVERIFY(!record.leftOpen());
        });
        // The two 1s are the ids of the author and publisher that startOn() inserted, so the title
        // points at the existing rows and not at new ones.
        QCOMPARE(m_program->rows(QStringLiteral("select cim, szerzo, kiado, kiadev, isbn from tkonyvek"),
                                 {QStringLiteral("cim"), QStringLiteral("szerzo"), QStringLiteral("kiado"),
                                  QStringLiteral("kiadev"), QStringLiteral("isbn")}),
                 QStringList{QStringLiteral("Abigél|1|1|2019|9789634154709")});
        // The source line of the window is stored in four separate columns, and the date in ISO
        // form: what the window shows as 2026.03.01. is 2026-03-01 here.
        QCOMPARE(
            m_program->rows(QStringLiteral("select forras_katalogus, forras_azonosito, forras_szervezet, "
                                           "forras_datum from tkonyvek"),
                            {QStringLiteral("forras_katalogus"), QStringLiteral("forras_azonosito"),
                             QStringLiteral("forras_szervezet"), QStringLiteral("forras_datum")}),
            QStringList{QStringLiteral("Zebra|008612345|HU-BuOSZ|%1").arg(QDate::currentDate().toString(Qt::ISODate))});
        // Saving a new title also creates its first copy.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tpeldany"), {QStringLiteral("n")}),
                 QStringList{QStringLiteral("1")});
    }

    void cancelKeepsTheWindowUsable()
    {
        startOn(Engine::Sqlite);
        inCatalogWindow([](catalogwindow::CatalogWindow& window) {
            // Searched by title this time, which finds two records where the ISBN finds one.
            user::type(*window.cimEdit, QStringLiteral("Abigél"));
            user::click(*window.keresesButton);
            QVERIFY(window.searching());
            // During a search Escape stops the search and does not close the window. The two
            // checks after it do not wait, so the stop has to take effect within the key press.
            user::pressKey(window, Qt::Key_Escape);
            QVERIFY(!window.searching());
            QVERIFY(window.isVisible());
            // The cancelled search must leave no hits behind, or they would mix with those of the
            // next one.
            QCOMPARE(window.talalatokTree->topLevelItemCount(), 0);
            // A search after the cancel still finds.
            user::click(*window.keresesButton);
            QTRY_VERIFY_WITH_TIMEOUT(!window.searching(), 15000);
            // The title typed before the cancel is still in its field, so the second search needs
            // no typing and finds both records.
            QCOMPARE(window.talalatokTree->topLevelItemCount(), 2);
        });
    }

    // The unsaved case runs on SQLite alone, the saved one on both engines.
    void namesTheCataloguesLackAreAddedOnlyOnSave_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("saved");
        QTest::newRow("sqlite, closed unsaved") << Engine::Sqlite << false;
        QTest::newRow("sqlite, saved") << Engine::Sqlite << true;
        QTest::newRow("postgresql, saved") << Engine::Postgres << true;
    }

    // The names the catalogue brings are only shown as new while the record is open; the rows in
    // tszerzo and kiado appear with the save and not before.
    void namesTheCataloguesLackAreAddedOnlyOnSave()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, saved);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // Removes the author and publisher that startOn() put in, so that neither name of the
        // record finds a match.
        m_program->run(QStringLiteral("delete from tszerzo"));
        m_program->run(QStringLiteral("delete from kiado"));
        // Closing a filled but unsaved record asks a question, and the answer must be queued
        // before the window opens. The saved case queues none, as it is asked nothing.
        if (!saved)
            m_boxes->answer({ScriptedAnswerer::Answer::Drop});
        inCatalogWindow([saved](catalogwindow::CatalogWindow& window) {
            searchIsbn(window, QStringLiteral("9789634154709"));
            ModalScript record([saved](QWidget& modal) {
                auto* taken = dynamic_cast<recordwindow::RecordWindow*>(&modal);
                QVERIFY(taken);
                // The mark "(új)" belongs to the box's text only: the stored name checked at the
                // end is without it.
                QCOMPARE(taken->szerzoBox->currentText(), QStringLiteral("Szabó Magda (új)"));
                QCOMPARE(taken->kiadoBox->currentText(), QStringLiteral("Móra (új)"));
                QCOMPARE(taken->cimkeLabel->text(),
                         QStringLiteral("Új cím. Nincs a katalógusban, mentéskor felveszi: Szabó Magda, Móra"));
                if (saved) {
                    user::click(*taken->mentesButton);
                    // Once saved, the names are ordinary rows of the register and lose their mark.
                    QCOMPARE(taken->szerzoBox->currentText(), QStringLiteral("Szabó Magda"));
                    QCOMPARE(taken->kiadoBox->currentText(), QStringLiteral("Móra"));
                }
                user::click(*taken->bezarButton);
            });
            // Takes the hit by double click, where the other tests press Return, so both ways are
            // covered.
            doubleClickRow(*window.talalatokTree, 0);
            user::settle();
            QVERIFY(record.ran());
            QVERIFY(!record.leftOpen());
        });
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkonyvek"), {QStringLiteral("n")}),
                 QStringList{saved ? QStringLiteral("1") : QStringLiteral("0")});
        QCOMPARE(m_program->rows(QStringLiteral("select nev from tszerzo"), {QStringLiteral("nev")}),
                 saved ? QStringList{QStringLiteral("Szabó Magda")} : QStringList{});
        QCOMPARE(m_program->rows(QStringLiteral("select kiadnev from kiado"), {QStringLiteral("kiadnev")}),
                 saved ? QStringList{QStringLiteral("Móra")} : QStringList{});
        // Checks that the title refers to the rows just added and not merely that they exist. A
        // missing or wrong id in szerzo or kiado would drop the title from the join and give 0.
        if (saved)
            QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkonyvek k join tszerzo s on "
                                                    "s.szerzoazon=k.szerzo join kiado p on p.kiadazon=k.kiado"),
                                     {QStringLiteral("n")}),
                     QStringList{QStringLiteral("1")});
    }

    // Saving a record whose ISBN is already in the register must lead to a copy of that title and
    // not to a second title.
    void anIsbnTheRegisterHasIsToldAndOffersACopy()
    {
        startOn(Engine::Sqlite);
        // The first title of an empty table, so its id is 1; the message "(1. cím)" and the copy's
        // konyv below both refer to it.
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, kiadev, leiras, isbn) "
                                      "values ('Abigél', 1, 1970, '', '9789634154709')"));
        // Queued in the order the questions come: Yes to the copy offered on saving, then Drop
        // when the record, itself still unsaved, is closed.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes, ScriptedAnswerer::Answer::Drop});
        inCatalogWindow([](catalogwindow::CatalogWindow& window) {
            searchIsbn(window, QStringLiteral("9789634154709"));
            ModalScript record([](QWidget& modal) {
                auto* taken = dynamic_cast<recordwindow::RecordWindow*>(&modal);
                QVERIFY(taken);
                QVERIFY2(taken->isbnUzenet->text().contains(QStringLiteral("„Abigél” (1. cím)")),
                         qPrintable(taken->isbnUzenet->text()));
                // Saved, it becomes a new copy of the title the register has.
                user::click(*taken->mentesButton);
                // No title was created from this record, so the window still has no book of its
                // own after the save.
                QVERIFY(!taken->book());
                user::click(*taken->bezarButton);
            });
            user::pressKey(*window.talalatokTree, Qt::Key_Return);
            user::settle();
            QVERIFY(record.ran());
            QVERIFY(!record.leftOpen());
        });
        // Both questions were really asked; an answer left over would mean that one of them did
        // not appear.
        QCOMPARE(m_boxes->unusedAnswers(), 0);
        // Still one title, and the one copy belongs to it.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkonyvek"), {QStringLiteral("n")}),
                 QStringList{QStringLiteral("1")});
        QCOMPARE(m_program->rows(QStringLiteral("select konyv from tpeldany"), {QStringLiteral("konyv")}),
                 QStringList{QStringLiteral("1")});
    }

    // "Katalógusból…" in the record of a title the register has (one that came from a
    // list with its ISBN alone): the catalogue's values fill it, what the librarian
    // had typed stays where the catalogue says nothing, and the save keeps its source.
    void theOpenTitleTakesARecordFromTheRecordWindow_data() { testdb::addEngineRows(); }

    void theOpenTitleTakesARecordFromTheRecordWindow()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // The title is spelled without its accent and has no author or year, while the note is the
        // librarian's own. The last check shows the first three filled from the catalogue and the
        // note unchanged.
        m_program->run(QStringLiteral("insert into tkonyvek (cim, leiras, isbn, megjegyzes) "
                                      "values ('Abigel', '', '9789634154709', 'dedikált')"));
        // The grid has to list the title before its context menu can open the record, so a search
        // on the book page comes first.
        user::chooseItem(*books().keresesalapja, 5);
        user::click(*books().KeresButton1);
        user::settle();
        ModalScript record([](QWidget& modal) {
            auto* window = dynamic_cast<recordwindow::RecordWindow*>(&modal);
            QVERIFY(window);
            QCOMPARE(window->forrasLabel->text(), QString());
            // The order of windows is the reverse of the other tests: the record is open first and
            // the catalogue window opens from it.
            ModalScript search([](QWidget& inner) {
                auto* catalogues = dynamic_cast<catalogwindow::CatalogWindow*>(&inner);
                QVERIFY(catalogues);
                // The record hands its ISBN over, so the search can start without typing.
                QCOMPARE(catalogues->isbnEdit->text(), QStringLiteral("9789634154709"));
                user::click(*catalogues->keresesButton);
                QTRY_VERIFY_WITH_TIMEOUT(!catalogues->searching(), 15000);
                QCOMPARE(catalogues->talalatokTree->topLevelItemCount(), 1);
                // Taken, the search window gives way to the record.
                user::pressKey(*catalogues->talalatokTree, Qt::Key_Return);
            });
            user::click(*window->katalogusbolButton);
            QVERIFY(search.ran());
            QVERIFY(!search.leftOpen());
            QCOMPARE(window->cimEdit->text(), QStringLiteral("Abigél"));
            QCOMPARE(window->szerzoBox->currentText(), QStringLiteral("SZABÓ MAGDA"));
            QCOMPARE(window->megjegyzesEdit->text(), QStringLiteral("dedikált"));
            // Compared by its beginning only, as the rest of the line holds the date.
            QVERIFY2(window->forrasLabel->text().startsWith(QStringLiteral("Forrás: Zebra, 008612345")),
                     qPrintable(window->forrasLabel->text()));
            user::click(*window->mentesButton);
            user::click(*window->bezarButton);
        });
        user::chooseMenuEntry(user::rightClickCell(*books().tablazat, 0, 1), QStringLiteral("Katalógusrekord…"));
        user::settle();
        QVERIFY(record.ran());
        QVERIFY(!record.leftOpen());
        // The single notice from the save is the only box: closing the saved record asked nothing.
        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: Rendben!")});
        // The id is still 1 and there is one row, so the save updated the open title and did not
        // insert another.
        QCOMPARE(m_program->rows(QStringLiteral("select konyvazon, cim, szerzo, kiadev, megjegyzes, forras_azonosito "
                                                "from tkonyvek"),
                                 {QStringLiteral("konyvazon"), QStringLiteral("cim"), QStringLiteral("szerzo"),
                                  QStringLiteral("kiadev"), QStringLiteral("megjegyzes"),
                                  QStringLiteral("forras_azonosito")}),
                 QStringList{QStringLiteral("1|Abigél|1|2019|dedikált|008612345")});
    }

    // Needs two hits of different years, which the search by author and title gives.
    void hitsSortByTheHeaderClicked()
    {
        startOn(Engine::Sqlite);
        inCatalogWindow([](catalogwindow::CatalogWindow& window) {
            user::type(*window.szerzoEdit, QStringLiteral("Szabó Magda"));
            user::type(*window.cimEdit, QStringLiteral("Abigél"));
            user::click(*window.keresesButton);
            QTRY_VERIFY_WITH_TIMEOUT(!window.searching(), 15000);
            QCOMPARE(window.talalatokTree->topLevelItemCount(), 2);
            QHeaderView& header = *window.talalatokTree->header();
            // The middle of the year column: its left edge plus half its width, so an edge at 300
            // and a width of 80 give 340. The position is in the header's viewport, where the
            // click is sent.
            const int yearAt = header.sectionViewportPosition(3) + header.sectionSize(3) / 2;
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(yearAt, header.height() / 2));
            // Remembered after the first click; the second click on the same header must turn the
            // order round and bring the other year to the top.
            const QString first = window.talalatokTree->topLevelItem(0)->text(3);
            QTest::mouseClick(header.viewport(), Qt::LeftButton, {}, QPoint(yearAt, header.height() / 2));
            QVERIFY(first != window.talalatokTree->topLevelItem(0)->text(3));
            // After the second click the later year comes first. Comparing the years as text is
            // enough, since both have four digits.
            QVERIFY(window.talalatokTree->topLevelItem(0)->text(3) > window.talalatokTree->topLevelItem(1)->text(3));
        });
    }

    void aServerThatDropsTheConnectionIsTold()
    {
        startOn(Engine::Sqlite);
        // Must live until the search is over, so it is made outside the window's script.
        const ClosingServer closing;
        QVERIFY(closing.port() > 0);
        // Replaces the targets of startOn(). The original ones were saved there already, so
        // cleanup() still restores the right list.
        setCatalogTargets({z3950Target(QStringLiteral("Zebra"), m_servers->zebraPort()),
                           z3950Target(QStringLiteral("Bontó szerver"), closing.port())});
        inCatalogWindow([](catalogwindow::CatalogWindow& window) {
            searchIsbn(window, QStringLiteral("9789634154709"));
            QCOMPARE(window.talalatokTree->topLevelItemCount(), 1);
            const QStringList failures = texts(*window.hibakList);
            QCOMPARE(failures.size(), 1);
            QVERIFY2(failures.first().contains(QStringLiteral("Bontó szerver")), qPrintable(failures.first()));
            // A failed target must not leave the window stuck: another search can be started.
            QVERIFY(window.keresesButton->isEnabled());
        });
    }

    // The last digit is wrong. For 978963415470 the digits weighted 1, 3, 1, 3… add up to 111, and
    // 120 - 111 = 9, so the number must end in 9 and not in 0. It is refused before any server is
    // asked.
    void badIsbnIsTold()
    {
        startOn(Engine::Sqlite);
        inCatalogWindow([this](catalogwindow::CatalogWindow& window) {
            user::type(*window.isbnEdit, QStringLiteral("978-963-415-470-0"));
            user::click(*window.keresesButton);
            QVERIFY(!window.searching());
            // Read while the window is still open, so the one box counted is the answer to the
            // search button.
            QCOMPARE(m_boxes->log().size(), 1);
            QVERIFY2(m_boxes->log().first().startsWith(QStringLiteral("error: ")), qPrintable(m_boxes->log().first()));
        });
    }
};

QTEST_MAIN(CatalogWindowTest)
#include "tst_catalogwindow.moc"
