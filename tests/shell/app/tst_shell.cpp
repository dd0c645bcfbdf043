// The program as it starts: its three windows, the main window's frame and pages,
// and the events that the pages rely on.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "mainwindow/tform1.h"
#include "ui/combobox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <optional>

// Drives the whole program through its widgets and checks what a librarian would see: window
// titles, places, pages and message boxes. Each test gets a new fixture from init(), does what has
// to come before the start, calls start(), acts through the user helpers and then compares widget
// state. Building and starting are kept apart so that a test can first rewrite the aliases, hook
// page events or swap the fixture for one on another engine. Tests that care about message boxes
// hold a ScriptedAnswerer and compare its log.
class ShellTest : public QObject {
    Q_OBJECT

private:
    std::optional<ProgramFixture> m_program;

    // Valid only between init() and cleanup(). It asks the fixture again on each call, so it
    // follows a fixture that a test has replaced.
    TForm1& form() { return m_program->form1(); }

    void searchEverything()
    {
        // Entry 5 is a position in the box's list: reordering the entries changes what these tests
        // search for.
        user::chooseItem(*form().books->keresesalapja, 5);
        user::click(*form().books->KeresButton1);
        user::settle();
    }

private Q_SLOTS:
    void init() { m_program.emplace(); }

    void cleanup() { m_program.reset(); }

    // Runs once, after the last cleanup(), so no fixture still uses the database when it is
    // dropped.
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void titleNamesTheLoginOnASharedServer_data() { testdb::addEngineRows(); }

    void titleNamesTheLoginOnASharedServer()
    {
        QFETCH(testdb::Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        ScriptedAnswerer boxes;
        // Destroys the fixture from init() before the new one is built, so a reference to the old
        // form must not be kept across this line.
        m_program.emplace(engine);
        m_program->start();
        // The first search connects.
        searchEverything();

        const QString caption = QStringLiteral("Könyv nyílvántartó - Zorvanda múzeum");
        // A file database leaves the caption bare; a server adds the login, an @ and the host, so
        // that two windows on different servers can be told apart.
        if (engine == testdb::Engine::Sqlite)
            QCOMPARE(form().windowTitle(), caption);
        else
            QCOMPARE(form().windowTitle(), caption + QStringLiteral(" – ulmara @ ") + testdb::postgresHost());
        QCOMPARE(boxes.log(), QStringList());
    }

    void startShowsTheMainWindowAndMakesTheDialogsHidden()
    {
        ScriptedAnswerer boxes;
        m_program->start();

        QCOMPARE(m_program->form1().authorDialog.get(), Uszerzokeres::Form2);
        QCOMPARE(form().windowTitle(), QStringLiteral("Könyv nyílvántartó - Zorvanda múzeum"));
        // The menu bar above adds its height; below it, the page control keeps its place.
        const QMenuBar* bar = form().findChild<QMenuBar*>(QStringLiteral("MainMenu"));
        // The height must be above zero, or the sums below would also hold for a window whose bar
        // takes no room.
        QVERIFY(bar && bar->isVisible() && bar->height() > 0);
        // The frame grows by exactly the bar: with a bar 22 pixels high the expected height is 594
        // + 22 = 616.
        QCOMPARE(form().frameGeometry(), QRect(135, 105, 782, 594 + bar->height()));
        QCOMPARE(form().Lapkezelo->geometry(), QRect(8, 16, 705, 520));
        // geometry() counts from the parent widget and stays at 16, while mapTo() counts from the
        // window: with a bar of 22 pixels the top is at 38.
        QCOMPARE(form().Lapkezelo->mapTo(&form(), QPoint(0, 0)), QPoint(8, 16 + bar->height()));
        QCOMPARE(bar->geometry(), QRect(0, 0, form().width(), bar->height()));
        // Checked before the loop, as a failed QCOMPARE leaves the test and the loop then never
        // asks for a page that is not there.
        QCOMPARE(form().Lapkezelo->count(), 3);
        const QList<QPair<QString, QString>> pages{{QStringLiteral("konyvpage"), QStringLiteral("Könyv nyilvántartás")},
                                                   {QStringLiteral("tagpage"), QStringLiteral("Tag nyilvántartás")},
                                                   {QStringLiteral("kolcspage"), QStringLiteral("Kölcsönzés")}};
        for (int index = 0; index < pages.size(); ++index) {
            QCOMPARE(form().Lapkezelo->page(index)->objectName(), pages[index].first);
            QCOMPARE(form().Lapkezelo->tabText(index), pages[index].second);
        }
        QCOMPARE(form().Lapkezelo->activePage(), form().konyvpage);

        QVERIFY(Uszerzokeres::Form2 && !Uszerzokeres::Form2->isVisible());
        QCOMPARE(Uszerzokeres::Form2->windowTitle(), QStringLiteral("Szerző adatai"));
        QVERIFY(UKiadKeres::Form3 && !UKiadKeres::Form3->isVisible());
        QCOMPARE(UKiadKeres::Form3->windowTitle(), QStringLiteral("Kiadók listája"));
        QCOMPARE(boxes.log(), QStringList());
    }

    void startWithoutReachableDatabaseFailsOnlyAtTheFirstStatement()
    {
        // A port where nothing listens.
        m_program->aliases().writeAliases(
            QStringLiteral("[_vendira]\ndriver=postgresql\nhost=127.0.0.1\nport=1\ndatabase=vendira\n"));
        ScriptedAnswerer boxes;
        m_program->start();
        QCOMPARE(boxes.log(), QStringList());

        // Two searches must give two errors: a failed connection is tried again at the next
        // statement.
        searchEverything();
        searchEverything();
        // Takes the entries out of the log, so the check after the third search sees only what
        // that search adds.
        const QStringList failures = boxes.takeLog();
        QCOMPARE(failures.size(), 2);
        QVERIFY2(failures[0].startsWith(QStringLiteral("error: ")) && failures[0].contains(QStringLiteral("127.0.0.1")),
                 qPrintable(failures[0]));

        // Once the database can be reached, the next statement connects.
        m_program->aliases().writeAliases(testdb::sqliteAliases(m_program->aliases().path(QStringLiteral("x.sqlite"))));
        // The aliases change under the running program, with no restart: the connection settings
        // have to be read again when the next statement connects.
        searchEverything();
        QCOMPARE(boxes.log(), QStringList());
        // The title row and one row below it, though this test has entered no book.
        QCOMPARE(form().books->tablazat->rowCount(), 2);
    }

    void activationRunsOnlyAtTheFirstFocus()
    {
        m_program->start();
        QCOMPARE(form().books->tablazat->columnCount(), 5);
        // Column count 8 differs from the 5 set at the start, and 7 marks the chosen book.
        // Activation code running a second time would overwrite these marks, and the last two
        // checks would fail.
        form().books->tablazat->setColumnCount(8);
        form().books->valasztottkonyv = 7;

        // Has to stand before showModal(), which returns only when the dialog is closed; the
        // script closes it from inside that call.
        ModalScript closeDialog([](QWidget& dialog) { dialog.close(); });
        Uszerzokeres::Form2->showModal();
        QVERIFY(closeDialog.ran());

        ModalScript answerNotice([](QWidget& box) { QTest::keyClick(&box, Qt::Key_Return); });
        ui::showNotice(QStringLiteral("Rendben!"));
        QVERIFY(answerNotice.ran());

        // Another window in front and back again, as after a switch to another program.
        UKiadKeres::Form3->show();
        UKiadKeres::Form3->activateWindow();
        // Without waiting for each window to become active, the main window might never lose and
        // regain the focus, and the test would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(UKiadKeres::Form3));
        UKiadKeres::Form3->hide();
        form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form()));

        QCOMPARE(form().books->tablazat->columnCount(), 8);
        QCOMPARE(form().books->valasztottkonyv, 7);
    }

    void pageShowRunsAtEachSwitchAndNeverAtStart()
    {
        int tagpageShown = 0;
        int kolcspageShown = 0;
        // Hooked before start(), so that a page shown during the start would be counted too.
        form().tagpage->onShow([&tagpageShown] { ++tagpageShown; });
        form().kolcspage->onShow([&kolcspageShown] { ++kolcspageShown; });
        m_program->start();
        QCOMPARE(tagpageShown, 0);

        // Going back to tab 0 makes each click on tab 1 a real switch: three rounds give three
        // shows of that page and none of the third page.
        for (int round = 0; round < 3; ++round) {
            user::clickTab(*form().Lapkezelo, 1);
            user::clickTab(*form().Lapkezelo, 0);
        }
        QCOMPARE(tagpageShown, 3);
        QCOMPARE(kolcspageShown, 0);
        user::clickTab(*form().Lapkezelo, 2);
        QCOMPARE(kolcspageShown, 1);
    }

    void resizingLeavesThePageControlInPlace_data()
    {
        QTest::addColumn<QSize>("size");
        // The page control reaches to 8 + 705 = 713 across and 16 + 520 = 536 down, so one size
        // leaves room around it and the other cuts it off.
        QTest::newRow("larger") << QSize(1200, 900);
        QTest::newRow("smaller") << QSize(300, 200);
    }

    void resizingLeavesThePageControlInPlace()
    {
        QFETCH(QSize, size);
        m_program->start();
        form().resize(size);
        user::settle();
        QCOMPARE(form().Lapkezelo->geometry(), QRect(8, 16, 705, 520));
    }

    void captionsFitTheirControls()
    {
        m_program->start();
        // Measures the text in the control's own font: a text 70 pixels wide with a padding of 8
        // needs a control at least 78 wide.
        const auto fits = [](const QWidget& control, const QString& text, int padding) {
            return control.fontMetrics().horizontalAdvance(text) + padding <= control.width();
        };
        QVERIFY(fits(*form().books->KeresButton1, form().books->KeresButton1->text(), 8));
        QVERIFY(fits(*form().books->keresedit, form().books->keresedit->text(), 4));
        QVERIFY(fits(*form().books->keresesalapja, QStringLiteral("Minden kilistázása"), 20));
        // Row 0 holds the column titles. Each must fit the grid and be strictly narrower than its
        // own column.
        for (int column = 0; column < 5; ++column)
            QVERIFY(fits(*form().books->tablazat, form().books->tablazat->cell(column, 0), 0)
                    && form().books->tablazat->fontMetrics().horizontalAdvance(form().books->tablazat->cell(column, 0))
                        < form().books->tablazat->columnWidth(column));
    }

    void closingTheMainWindowEndsTheProgramWithoutAWord()
    {
        ScriptedAnswerer boxes;
        m_program->start();
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                      "values ('Egri csillagok', 1, 1, 1, 2000, '')"));
        // Leaves 'x' where the search expects a number, so the search breaks off with its query
        // still open; closing the window has to cope with that state.
        m_program->spoilId(QStringLiteral("tkonyvek"), QStringLiteral("konyvazon"), 1);
        searchEverything();
        QCOMPARE(boxes.takeLog(), QStringList{QStringLiteral("error: 'x' is not a valid integer value.")});
        QVERIFY(form().books->altalanosq.isOpen());

        // Closed while the event loop runs, the loop must end by itself; the watchdog
        // ends it otherwise and the test fails.
        bool watchdogFired = false;
        // A timer of 0 fires only once exec() is running, so the close happens inside the loop
        // that it has to end.
        QTimer::singleShot(0, &form(), [this] { form().close(); });
        QTimer::singleShot(5000, qApp, [&watchdogFired] {
            watchdogFired = true;
            // Makes exec() return 1, so a loop that does not end by itself fails the comparison
            // below instead of hanging the run.
            QCoreApplication::exit(1);
        });
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!watchdogFired);
        QVERIFY(!form().isVisible());
        QCOMPARE(boxes.log(), QStringList());
    }
};

// Makes the main function, with the QApplication that widgets need. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(ShellTest)
#include "tst_shell.moc"
