/*
 * Drives the stock check window with typed numbers, Enter and clicks over a register in a
 * database, and compares its lists, counts and messages with those expected. Each test runs once
 * for each engine row and builds its own TestRegister, so the copies of one test do not reach
 * another. scan() stands in for the reader, and stockFixture() lays down the five copies on which
 * the second and third tests base their numbers, while the first numbers its copies by hand.
 * Further windows are opened on the same register to show that the entries were kept in the
 * database and not just in the first window.
 */
#include "pdftext.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "shown.h"
#include "testregister.h"
#include "useractions.h"

#include "db/database.h"
#include "rules/copies.h"
#include "rules/lending.h"
#include "rules/stockcheck.h"
#include "rules/withdrawals.h"
#include "stock/stockcheckwindow.h"
#include "ui/combobox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QTemporaryDir>
#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// A reader's number: the digits typed, then Enter.
void scan(stock::StockCheckWindow& window, const QString& number)
{
    user::type(*window.szam, number);
    // Enter hands the number over. The window is to empty the field afterwards, which
    // readerAlongTheShelf() checks, so calls can follow one another directly.
    user::pressKey(*window.szam, Qt::Key_Return);
}

// Copies 1–3 of "Az arany ember" at 1000 Ft, 4–5 of "A fekete város" at 500 Ft;
// copy 1 lent to Kiss Anna, copy 5 withdrawn.
void stockFixture(TestRegister& reg)
{
    // A failed QVERIFY returns from this function and not from its caller. The test is marked as
    // failed all the same.
    reg.seed();
    // Book 1, three copies and no number given, so the register numbers them itself from 1.
    // listsStandByNumber() fills the third field to choose a number.
    rules::NewCopies first{1, 3, std::nullopt, {}};
    first.data.price = 1000;
    QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), first)));
    // Added after the first three, which is why these two become copies 4 and 5.
    rules::NewCopies second{2, 2, std::nullopt, {}};
    second.data.price = 500;
    QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), second)));
    QVERIFY(std::holds_alternative<rules::lent::Recorded>(rules::lend(reg.database(), {1, 1, 0, false})));
    // The withdrawal list must exist first, because withdrawCopy() needs its key. std::get throws
    // if the list was not created.
    const auto list =
        std::get<rules::withdrawal::Created>(rules::newWithdrawalList(reg.database(), QDate(2027, 1, 5), QString()));
    QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
        rules::withdrawCopy(reg.database(), list.list, 5, QStringLiteral("elavult"))));
}

} // namespace

class StockCheckWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Sends Qt's standard paths to its test folders, away from the user's own files.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs once, after the last test, and not between the rows.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // Copies numbered by hand come in another order than their numbers: the lists
    // still stand by number, and an entry takes its copy out of them all the same.
    void listsStandByNumber_data() { dbtest::addEngineRows(); }

    void listsStandByNumber()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // One copy of each of three books, numbered 50, 10 and 30: neither the order of adding nor
        // the order of the books would give 10, 30, 50.
        for (const auto& [book, number] : {std::pair{1, 50}, std::pair{2, 10}, std::pair{3, 30}})
            QVERIFY(std::holds_alternative<rules::copies::Added>(
                rules::addCopies(reg.database(), {book, 1, number, {}})));
        ScriptedAnswerer boxes;
        stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 1));
        window.show();
        user::settle();
        user::type(*window.nev, QStringLiteral("Kézi számok"));
        user::click(*window.inditButton);
        // List 2 holds the missing copies. Right after the start nothing has been seen, so all
        // three stand there.
        QCOMPARE(firstCells(*window.listak[2]), (QStringList{"10", "30", "50"}));

        // The first entry takes a copy from the middle of the list and the second from its end,
        // and 10 must be the one that stays.
        scan(window, QStringLiteral("30"));
        scan(window, QStringLiteral("50"));
        QCOMPARE(firstCells(*window.listak[2]), QStringList{"10"});
        QCOMPARE(firstCells(*window.listak[0]), (QStringList{"30", "50"}));
        // This window is not shown and nothing is clicked in it, so its constructor alone must
        // have filled the lists from the database.
        stock::StockCheckWindow afresh(reg.database(), QDate(2027, 3, 1));
        QCOMPARE(firstCells(*afresh.listak[0]), (QStringList{"30", "50"}));
        QCOMPARE(firstCells(*afresh.listak[2]), QStringList{"10"});
    }

    // A reader runs along the shelf: each number lands in its list at once, the field
    // empty for the next; a problem is told in red. The check is taken up again in a
    // new window, closed, and its record printed to a PDF file.
    void readerAlongTheShelf_data() { dbtest::addEngineRows(); }

    void readerAlongTheShelf()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        stockFixture(reg);
        ScriptedAnswerer boxes;
        {
            // The inner block destroys this window before the next one is built, so what the later
            // window shows cannot come from this one.
            stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 1));
            window.show();
            user::settle();
            user::type(*window.nev, QStringLiteral("Nagy leltár"));
            user::click(*window.inditButton);
            QCOMPARE(window.ellenorzes->text(), QStringLiteral("Nagy leltár (2027. 03. 01.)"));

            scan(window, QStringLiteral("2"));
            QCOMPARE(window.szam->text(), QString());
            QVERIFY(!window.uzenet->styleSheet().contains(QStringLiteral("red")));
            // The same number a second time must not count twice: the counts below still say one
            // copy seen.
            scan(window, QStringLiteral("2"));
            scan(window, QStringLiteral("99"));
            QVERIFY(window.uzenet->styleSheet().contains(QStringLiteral("red")));
            QCOMPARE(window.uzenet->text(), QStringLiteral("99: ismeretlen leltári szám!"));
            scan(window, QStringLiteral("5"));
            QVERIFY(window.uzenet->text().startsWith(QStringLiteral("5: törölt példány!")));
            // Missing are copy 3 at 1000 Ft and copy 4 at 500 Ft, together 1500 Ft. Copy 1 is on
            // loan, 2 was seen and 5 is withdrawn, so none of these is missing, and 99 belongs to
            // no copy.
            QCOMPARE(window.szamok->text(), QStringLiteral("Látott: 1   Kölcsönben: 1   Hiányzik: 2 (összesen 1500 Ft)   "
                                                           "Ismeretlen szám: 1   Törölt: 1"));
            // The lists follow the order of the counts above: 0 seen, 1 on loan, 2 missing, 3
            // unknown numbers, 4 withdrawn.
            QCOMPARE(firstCells(*window.listak[0]), QStringList{"2"});
            QCOMPARE(firstCells(*window.listak[1]), QStringList{"1"});
            QCOMPARE(firstCells(*window.listak[2]), (QStringList{"3", "4"}));
            QCOMPARE(firstCells(*window.listak[3]), QStringList{"99"});
            QCOMPARE(firstCells(*window.listak[4]), QStringList{"5"});
            // A click on the header sorts by value: 500 Ft before 1000 Ft, then back.
            window.lapok->setActivePage(window.lapok->page(2));
            // The page has to be showing before its header can be clicked.
            user::settle();
            // Compared as text, "1000" would come before "500". Copy 4 ahead of copy 3 shows that
            // the prices are sorted as numbers.
            user::clickHeader(*window.listak[2], 3);
            QCOMPARE(firstCells(*window.listak[2]), (QStringList{"4", "3"}));
            user::clickHeader(*window.listak[2], 3);
            QCOMPARE(firstCells(*window.listak[2]), (QStringList{"3", "4"}));
        }

        // Taken up again: what was entered stays, and the copy on loan found on the shelf is told.
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("jegyzokonyv.pdf"));
        ScriptedExport files;
        // Told before the check is closed, because closing it prints the record at once.
        files.printToPdf(pdf);
        // Opened with the next day's date: the check must keep its start on 1 March and take 2
        // March as its closing date.
        stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 2));
        window.show();
        user::settle();
        QCOMPARE(firstCells(*window.listak[0]), QStringList{"2"});
        // Copy 1 is still lent out. The window tells of it, yet puts it among the seen copies.
        scan(window, QStringLiteral("1"));
        QVERIFY(window.uzenet->text().startsWith(QStringLiteral("1: kölcsönben lévő példány!")));
        QCOMPARE(firstCells(*window.listak[0]), (QStringList{"1", "2"}));

        // The answer must be waiting before the click, since the question comes up while the click
        // is being handled.
        boxes.answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.lezarButton);
        QCOMPARE(window.ellenorzes->text(), QStringLiteral("Nagy leltár (2027. 03. 01.) – lezárva 2027. 03. 02."));
        // A closed check takes no more numbers.
        QVERIFY(!window.szam->isEnabled());
        const QString record = pdfText(pdf);
        QVERIFY2(record.contains(QStringLiteral("Állományellenőrzés jegyzőkönyve: Nagy leltár")), qPrintable(record));
        // Still two copies and 1500 Ft: copy 1 went from the lent to the seen ones, which leaves 3
        // and 4 missing as before.
        QVERIFY2(record.contains(QStringLiteral("Hiányzik: 2 (összesen 1500 Ft)")), qPrintable(record));
        QVERIFY2(record.contains(QStringLiteral("Összesen: 2 hiányzó példány, 1500 Ft")), qPrintable(record));
        QVERIFY2(record.contains(QStringLiteral("A fekete város")), qPrintable(record));

        boxes.answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.torlesreButton);
        // The two are the missing copies 3 and 4. Their list is the second of 2027 because
        // stockFixture() has already made one dated in that year.
        QCOMPARE(boxes.log().last(), QStringLiteral("notice: 2 példány került a(z) 2027/2 törlési jegyzékre."));
    }

    // Each entry moves its copy between the lists where it stands, in the order a header
    // click chose, and the lists end as a window reading them afresh shows them.
    void entriesShowAsReadAfresh_data() { dbtest::addEngineRows(); }

    void entriesShowAsReadAfresh()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        stockFixture(reg);
        // Started through the rules and not through the window, which must find the open check by
        // itself.
        const auto started = rules::startStockCheck(reg.database(), QStringLiteral("Polcok"), QDate(2027, 3, 1));
        QVERIFY(std::holds_alternative<rules::stockcheck::Started>(started));
        ScriptedAnswerer boxes;
        stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 1));
        window.show();
        user::settle();
        // Two clicks put the still empty list of seen copies in falling order, and each later
        // entry has to find its place in that order.
        user::clickHeader(*window.listak[0], 0);
        user::clickHeader(*window.listak[0], 0);
        // A mix of every kind: 3 comes twice, 1 is on loan, 99 and 7 belong to no copy, and 5 is
        // withdrawn. Four different copies remain for the seen list.
        for (const QString& number : {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("3"),
                                     QStringLiteral("99"), QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("2")})
            scan(window, number);
        QCOMPARE(firstCells(*window.listak[0]), (QStringList{"4", "3", "2", "1"}));
        QCOMPARE(firstCells(*window.listak[2]), QStringList{});
        // 99 was entered before 7, so this list stands by number and not by entry.
        QCOMPARE(firstCells(*window.listak[3]), (QStringList{"7", "99"}));
        QCOMPARE(boxes.log(), QStringList());

        stock::StockCheckWindow afresh(reg.database(), QDate(2027, 3, 1));
        afresh.show();
        user::settle();
        // The windows are compared with each other first and then with a written text, so an error
        // common to both would still be found.
        QCOMPARE(window.szamok->text(), afresh.szamok->text());
        QCOMPARE(window.szamok->text(), QStringLiteral("Látott: 4   Kölcsönben: 0   Hiányzik: 0 (összesen 0 Ft)   "
                                                       "Ismeretlen szám: 2   Törölt: 1"));
        // The new window knows nothing of the header clicks made in the first, so they are
        // repeated before the rows are compared.
        user::clickHeader(*afresh.listak[0], 0);
        user::clickHeader(*afresh.listak[0], 0);
        for (std::size_t list = 0; list < window.listak.size(); ++list)
            QCOMPARE(gridRows(*window.listak[list]), gridRows(*afresh.listak[list]));
    }
};

QTEST_MAIN(StockCheckWindowTest)
#include "tst_stockcheckwindow.moc"
