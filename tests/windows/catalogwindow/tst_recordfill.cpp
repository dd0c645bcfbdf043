// "Katalógusrekordok pótlása…" as a librarian uses it on a register of 50 titles, a few
// of them brought in from a list with their ISBN alone: searched in a real Zebra
// server, every clear record taken at once, an unclear one left to her and taken by
// hand, and what she had typed kept where the record says nothing.

#include "catalogservers.h"
#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "catalogwindow/recordfillwindow.h"
#include "mainwindow/tform1.h"
#include "settings/catalogtargets.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QElapsedTimer>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <optional>

using testdb::Engine;

namespace {

// The rows' titles and how each matched, in the register's order of titles.
QStringList matches(const QTreeWidget& tree)
{
    QStringList rows;
    for (int row = 0; row < tree.topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = tree.topLevelItem(row);
        // Columns 0, 5 and 7 hold the title, the year and the state of the match. A title with
        // several hits has a row for each, and one without a hit has an empty year:
        // "Ismeretlen||nincs találat".
        rows.append(item->text(0) + u'|' + item->text(5) + u'|' + item->text(7));
    }
    // Sorted here, so the comparison does not depend on the order in which the answers arrived.
    rows.sort();
    return rows;
}

// Title and year are both needed, since a title with two hits has two rows. Gives null when there
// is no such row; the callers do not check for it, so they must ask for a row they know is there.
// The item remains the tree's.
QTreeWidgetItem* rowOf(QTreeWidget& tree, const QString& title, const QString& year)
{
    for (int row = 0; row < tree.topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = tree.topLevelItem(row);
        if (item->text(0) == title && item->text(5) == year)
            return item;
    }
    return nullptr;
}

} // namespace

// The register is filled with statements first, then inFillWindow() opens the window from the book
// grid and runs the search in it, and stored() reads the titles back to show which of them
// changed. The servers serve all tests; the program, answers and targets are renewed for each.
class RecordFillTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<CatalogServers> m_servers;
    std::optional<ProgramFixture> m_program;
    std::optional<ScriptedAnswerer> m_boxes;
    // What cleanup() puts back; filled by startOn() before the test's targets are set.
    std::vector<CatalogTarget> m_before;

    BookPage& books() { return *m_program->form1().books; }

    // Opens the window from the grid's context menu and runs the action while it is open. The
    // script is made before the menu entry is chosen, as a modal window holds up its opener until
    // it closes.
    void inFillWindow(const std::function<void(catalogwindow::RecordFillWindow&)>& action)
    {
        ModalScript script([&action](QWidget& modal) {
            auto* window = dynamic_cast<catalogwindow::RecordFillWindow*>(&modal);
            QVERIFY(window);
            action(*window);
            // Closed here unless the action has done so, or choosing the menu entry would not
            // return.
            if (window->isVisible())
                user::click(*window->bezarButton);
        });
        user::chooseMenuEntry(user::rightClickCell(*books().tablazat, 0, 1),
                              QStringLiteral("Katalógusrekordok pótlása…"));
        user::settle();
        // Shows that the window opened at all; otherwise none of the action's checks would have
        // run.
        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
    }

    // Protocol and record syntax stay at CatalogTarget's defaults. The database is a parameter
    // because one test adds an option for the server to its name.
    static CatalogTarget zebraTarget(const QString& database, int port)
    {
        CatalogTarget target;
        target.name = QStringLiteral("Zebra");
        target.host = QStringLiteral("127.0.0.1");
        target.port = port;
        target.database = database;
        target.characterSet = QStringLiteral("utf-8");
        return target;
    }

    // The answerer comes before the program so that it is ready during the start, and the old
    // targets are read before they are overwritten.
    void startOn(Engine engine, const std::vector<CatalogTarget>& targets)
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
        m_before = catalogTargets();
        setCatalogTargets(targets);
    }

    // The condition goes into the statement as it is, so it must be complete SQL; "1=1" gives
    // every title. Rows come in the order of their ids, with a null shown as "<null>".
    QStringList stored(const QString& where)
    {
        return m_program->rows(QStringLiteral("select cim, szerzo, kiadev, kiadashelye, megjegyzes, forras_azonosito "
                                              "from tkonyvek where %1 order by konyvazon")
                                   .arg(where),
                               {QStringLiteral("cim"), QStringLiteral("szerzo"), QStringLiteral("kiadev"),
                                QStringLiteral("kiadashelye"), QStringLiteral("megjegyzes"),
                                QStringLiteral("forras_azonosito")});
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_servers = std::make_unique<CatalogServers>();
        QVERIFY2(m_servers->failure().isEmpty(), qPrintable(m_servers->failure()));
    }

    void cleanup()
    {
        // A test that stopped before startOn() saved no targets, so there is nothing valid to
        // restore.
        if (m_program)
            setCatalogTargets(m_before);
        // The program goes first, while the answerer it may still need exists.
        m_program.reset();
        m_boxes.reset();
    }

    void cleanupTestCase() { m_servers.reset(); }

    void clearOnesAtOnceAnUnclearOneByHand_data() { testdb::addEngineRows(); }

    // Ids follow the order of insertion: 1 to 44 are titles without an ISBN, 45 is described
    // already, and 46 to 49 are the four to fill. The checks after the window split the register
    // at 45.
    void clearOnesAtOnceAnUnclearOneByHand()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine, {zebraTarget(QStringLiteral("Default"), m_servers->zebraPort())});
        // Gets the id 1, which the filled titles by this author must refer to.
        m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Szabó Magda', '', '')"));
        for (int title = 1; title <= 44; ++title)
            m_program->run(QStringLiteral("insert into tkonyvek (cim, leiras) values ('Cím %1', '')").arg(title));
        // Described already: not among those to fill.
        m_program->run(QStringLiteral("insert into tkonyvek (cim, leiras, isbn, kiadashelye) "
                                      "values ('Abigél (leírt)', '', '9789634154709', 'Budapest')"));
        // The third place takes raw SQL and not text in quotes, so that a note can be either
        // 'dedikált' or null.
        const QString thin = QStringLiteral("insert into tkonyvek (cim, leiras, isbn, megjegyzes) "
                                            "values ('%1', '', '%2', %3)");
        // This title and the next two are written without their accents, so the rows read at the
        // end show whether the catalogue's title replaced them.
        m_program->run(
            thin.arg(QStringLiteral("Abigel"), QStringLiteral("9789634154709"), QStringLiteral("'dedikált'")));
        m_program->run(thin.arg(QStringLiteral("Az ajto"), QStringLiteral("9789630754613"), QStringLiteral("null")));
        m_program->run(thin.arg(QStringLiteral("Ketszer"), QStringLiteral("9789635555550"), QStringLiteral("null")));
        m_program->run(thin.arg(QStringLiteral("Ismeretlen"), QStringLiteral("9789631191004"), QStringLiteral("null")));
        // Taken after the last insert and before the window opens, to be compared with the same
        // rows once the window has closed.
        const QStringList before = stored(QStringLiteral("konyvazon <= 45"));

        inFillWindow([this](catalogwindow::RecordFillWindow& window) {
            // The 44 titles without an ISBN and the described one are left out of the count.
            QCOMPARE(window.allapotLabel->text(), QStringLiteral("4 cím van ISBN-nel és üres katalógusrekorddal."));
            user::click(*window.keresesButton);
            QVERIFY(window.searching());
            QTRY_VERIFY_WITH_TIMEOUT(!window.searching(), 15000);
            // The titles are counted and not the hits: 2 + 1 + 1 = 4, while the tree has five
            // rows, as "Ketszer" has two hits.
            QCOMPARE(window.allapotLabel->text(),
                     QStringLiteral("Kész, 4 cím: 2 egyértelmű, 1 bizonytalan, 1 nincs találat."));
            QCOMPARE(matches(*window.cimekTree),
                     (QStringList{"Abigel|2019|egyértelmű", "Az ajto|1987|egyértelmű", "Ismeretlen||nincs találat",
                                  "Ketszer|2001|bizonytalan", "Ketszer|2005|bizonytalan"}));
            // Takes just the two clear records. The unclear title's rows must stay as they were,
            // since choosing between 2001 and 2005 is left to the librarian.
            user::click(*window.egyertelmuButton);
            // Taking the log also empties it, so the check after the next step sees only what that
            // step shows.
            QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("notice: 2 cím rekordját pótolta.")});
            QCOMPARE(matches(*window.cimekTree),
                     (QStringList{"Abigel|2019|átvéve", "Az ajto|1987|átvéve", "Ismeretlen||nincs találat",
                                  "Ketszer|2001|bizonytalan", "Ketszer|2005|bizonytalan"}));
            // The unclear one, taken by the librarian's choice.
            window.cimekTree->setCurrentItem(
                rowOf(*window.cimekTree, QStringLiteral("Ketszer"), QStringLiteral("2005")));
            // Return takes the record of the current row, so the 2005 row has to be made current
            // first.
            user::pressKey(*window.cimekTree, Qt::Key_Return);
            // Unlike the button, taking a single record shows no notice.
            QCOMPARE(m_boxes->takeLog(), QStringList{});
            // Both rows belong to the same title, so the row that was not chosen is marked as
            // taken too.
            QCOMPARE(rowOf(*window.cimekTree, QStringLiteral("Ketszer"), QStringLiteral("2001"))->text(7),
                     QStringLiteral("átvéve"));
        });
        // The titles that were not to be filled are the same in every column read.
        QCOMPARE(stored(QStringLiteral("konyvazon <= 45")), before);
        // Empty fields are filled and the title is replaced, but the note "dedikált" stays. The
        // third title has the year 2005, that of the row chosen by hand, and the one without a hit
        // is unchanged.
        QCOMPARE(stored(QStringLiteral("konyvazon > 45")),
                 (QStringList{"Abigél|1|2019|Budapest|dedikált|008612345", "Az ajtó|1|1987|Budapest|<null>|000233415",
                              "Kétszer leírt könyv|2|2005|Szeged|<null>|009000002",
                              "Ismeretlen|<null>|<null>|<null>|<null>|<null>"}));
        // The existing author was used again for two titles, and one new author was added for the
        // third, with the id 2 seen above.
        QCOMPARE(
            m_program->rows(QStringLiteral("select nev from tszerzo order by szerzoazon"), {QStringLiteral("nev")}),
            (QStringList{"Szabó Magda", "Próba Péter"}));
    }

    // A target that answers late: the search is stopped by Escape at once, the window
    // stays open and usable, and nothing changes.
    void aCancelStopsTheSearchAndChangesNothing()
    {
        // The option in the database name makes the test server answer late, so the search is sure
        // to be running still when Escape is pressed.
        startOn(Engine::Sqlite, {zebraTarget(QStringLiteral("Default?search-delay=4"), m_servers->ztestPort())});
        m_program->run(
            QStringLiteral("insert into tkonyvek (cim, leiras, isbn) values ('Abigel', '', '9789634154709')"));
        inFillWindow([](catalogwindow::RecordFillWindow& window) {
            user::click(*window.keresesButton);
            QVERIFY(window.searching());
            QElapsedTimer stopping;
            // Started directly before the key press, so that it measures the stopping and not the
            // start of the search.
            stopping.start();
            user::pressKey(window, Qt::Key_Escape);
            QVERIFY(!window.searching());
            QVERIFY(window.isVisible());
            // The title was not finished, so it is counted under none of the three results: 0 of
            // 1.
            QCOMPARE(window.allapotLabel->text(),
                     QStringLiteral("A keresést megszakította 0 / 1 cím után: 0 egyértelmű, 0 bizonytalan, "
                                    "0 nincs találat."));
            QVERIFY(window.keresesButton->isEnabled());
            // The stop must not wait for the server's late answer, or the window would be frozen
            // until it came.
            QVERIFY(stopping.elapsed() < 1000);
        });
        // The title is as it was inserted, and every other column read is still null.
        QCOMPARE(stored(QStringLiteral("1=1")),
                 QStringList{QStringLiteral("Abigel|<null>|<null>|<null>|<null>|<null>")});
    }
};

QTEST_MAIN(RecordFillTest)
#include "tst_recordfill.moc"
