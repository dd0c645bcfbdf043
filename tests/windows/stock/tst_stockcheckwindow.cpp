/*
 * Plays a stock check at the desk: a check is started, inventory numbers are read in, the check is
 * closed and its missing copies are put on a withdrawal list. Most tests start from one fixture of
 * five copies, whose loans, prices and withdrawal determine the expected counts and sums. A read
 * number moves its copy between the window's lists, and several tests open a second window to
 * prove that what was shown is also what was stored. Closing asks a question and then prints the
 * record, so the answer and the print must be scripted before that click.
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

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// A reader's number: the digits typed, then Enter.
void scan(stock::StockCheckWindow& window, const QString& number)
{
    // The field has to be empty beforehand; the window empties it after each accepted number,
    // which is what lets scans follow one another.
    user::type(*window.szam, number);
    user::pressKey(*window.szam, Qt::Key_Return);
}

// Copies 1–3 of "Az arany ember" at 1000 Ft, 4–5 of "A fekete város" at 500 Ft;
// copy 1 lent to Kiss Anna, copy 5 withdrawn.
void stockFixture(TestRegister& reg)
{
    reg.seed();
    // No number is given, so numbering runs on by itself: these three become 1 to 3 and the next
    // two 4 and 5.
    rules::NewCopies first{1, 3, std::nullopt, {}};
    first.data.price = 1000;
    QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), first)));
    rules::NewCopies second{2, 2, std::nullopt, {}};
    second.data.price = 500;
    QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), second)));
    // Copy 1 is out, so a check starts with it among the lent copies and not among the missing.
    QVERIFY(std::holds_alternative<rules::lent::Recorded>(rules::lend(reg.database(), {1, 1, 0, false})));
    // The first withdrawal list of 2027, which is why a list made later in a test is numbered
    // 2027/2.
    const auto list =
        std::get<rules::withdrawal::Created>(rules::newWithdrawalList(reg.database(), QDate(2027, 1, 5), QString()));
    // Copy 5 leaves the stock, so it is never missing; read on the shelf, it is reported as
    // withdrawn. Copies 2, 3 and 4 remain to be found, worth 1000 + 1000 + 500 = 2500 Ft.
    QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
        rules::withdrawCopy(reg.database(), list.list, 5, QStringLiteral("elavult"))));
}

} // namespace

class StockCheckWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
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
        // Each copy is added alone with its number given, so they are stored in the order 50, 10,
        // 30.
        for (const auto& [book, number] : {std::pair{1, 50}, std::pair{2, 10}, std::pair{1, 30}})
            QVERIFY(
                std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {book, 1, number, {}})));
        ScriptedAnswerer boxes;
        stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 1));
        window.show();
        user::settle();
        user::type(*window.nev, QStringLiteral("Kézi számok"));
        user::click(*window.inditButton);
        // List 0 holds the copies seen, 1 the lent, 2 the missing, 3 the unknown numbers and 4 the
        // withdrawn copies found. Before the first scan all three copies are missing.
        QCOMPARE(firstCells(*window.listak[2]), (QStringList{"10", "30", "50"}));

        // 30 stands between the other two, so taking out the wrong row would show at once.
        scan(window, QStringLiteral("30"));
        scan(window, QStringLiteral("50"));
        QCOMPARE(firstCells(*window.listak[2]), QStringList{"10"});
        QCOMPARE(firstCells(*window.listak[0]), (QStringList{"30", "50"}));
        // A new window takes up the open check by itself. Its lists can be read without showing
        // it, and they must match what the first window reached step by step.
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
            // The inner block ends this window's life before the second one is opened, so the
            // second can know only what was stored.
            stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 1));
            window.show();
            user::settle();
            user::type(*window.nev, QStringLiteral("Nagy leltár"));
            user::click(*window.inditButton);
            // The scope was not touched, so the check covers the whole stock.
            QCOMPARE(window.ellenorzes->text(), QStringLiteral("Nagy leltár (2027. 03. 01., teljes állomány)"));

            scan(window, QStringLiteral("2"));
            QCOMPARE(window.szam->text(), QString());
            QVERIFY(!window.uzenet->styleSheet().contains(QStringLiteral("red")));
            // The same copy read twice counts once: the number seen stays 1 in the counts below.
            scan(window, QStringLiteral("2"));
            scan(window, QStringLiteral("99"));
            QVERIFY(window.uzenet->styleSheet().contains(QStringLiteral("red")));
            QCOMPARE(window.uzenet->text(), QStringLiteral("99: ismeretlen leltári szám!"));
            // Copy 5 was withdrawn in the fixture; the message begins with the number read, so the
            // person at the shelf knows which book to pull out.
            scan(window, QStringLiteral("5"));
            QVERIFY(window.uzenet->text().startsWith(QStringLiteral("5: törölt példány!")));
            // Copy 2 is seen, copy 1 lent, and copies 3 and 4 are missing: 1000 + 500 = 1500 Ft.
            // The unknown 99 and the withdrawn 5 have counts of their own and add nothing to the
            // sum.
            QCOMPARE(window.szamok->text(),
                     QStringLiteral("Látott: 1   Kölcsönben: 1   Hiányzik: 2 (összesen 1500 Ft)   "
                                    "Ismeretlen szám: 1   Törölt: 1"));
            QCOMPARE(firstCells(*window.listak[0]), QStringList{"2"});
            QCOMPARE(firstCells(*window.listak[1]), QStringList{"1"});
            QCOMPARE(firstCells(*window.listak[2]), (QStringList{"3", "4"}));
            QCOMPARE(firstCells(*window.listak[3]), QStringList{"99"});
            QCOMPARE(firstCells(*window.listak[4]), QStringList{"5"});
            // A click on the header sorts by value: 500 Ft before 1000 Ft, then back.
            window.lapok->setActivePage(window.lapok->page(2));
            // The list's page is brought to the front first, as a header on a hidden page cannot
            // be clicked.
            user::settle();
            // Column 3 is the value. Copy 4 at 500 Ft comes before copy 3 at 1000 Ft, the reverse
            // of their order by number, so the sort is visible.
            user::clickHeader(*window.listak[2], 3);
            QCOMPARE(firstCells(*window.listak[2]), (QStringList{"4", "3"}));
            user::clickHeader(*window.listak[2], 3);
            QCOMPARE(firstCells(*window.listak[2]), (QStringList{"3", "4"}));
        }

        // Taken up again: what was entered stays, and the copy on loan found on the shelf is told.
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("jegyzokonyv.pdf"));
        ScriptedExport files;
        files.printToPdf(pdf);
        // A day later than the start, so that the opening and closing dates can be told apart in
        // the title.
        stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 2));
        window.show();
        user::settle();
        QCOMPARE(firstCells(*window.listak[0]), QStringList{"2"});
        // Copy 1 is still lent in the register but stands on the shelf: it goes over to the seen
        // list, and the message names the borrower.
        scan(window, QStringLiteral("1"));
        QCOMPARE(window.uzenet->text(),
                 QStringLiteral("1: a polcon, de kölcsönben: Kiss Anna! (Az arany ember) – "
                                "a „Visszavétel…” gombbal visszavehető."));
        QCOMPARE(firstCells(*window.listak[0]), (QStringList{"1", "2"}));

        // Closing is confirmed by a question, and the record is printed as part of the same click.
        boxes.answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.lezarButton);
        QCOMPARE(window.ellenorzes->text(),
                 QStringLiteral("Nagy leltár (2027. 03. 01., teljes állomány) – lezárva 2027. 03. 02."));
        // Closed at this desk, the check takes no more numbers.
        QVERIFY(!window.szam->isEnabled());
        const QString record = pdfText(pdf);
        QVERIFY2(record.contains(QStringLiteral("Állományellenőrzés jegyzőkönyve: Nagy leltár")), qPrintable(record));
        // Still copies 3 and 4: finding the lent copy changed the number seen, not the shortage.
        QVERIFY2(record.contains(QStringLiteral("Hiányzik: 2 (összesen 1500 Ft)")), qPrintable(record));
        QVERIFY2(record.contains(QStringLiteral("Összesen: 2 hiányzó példány, 1500 Ft")), qPrintable(record));
        QVERIFY2(record.contains(QStringLiteral("A fekete város")), qPrintable(record));

        // The unknown number and the withdrawn copy found are part of the record too.
        QVERIFY2(record.contains(QStringLiteral("Ismeretlen leltári számok:\n99")), qPrintable(record));
        // The pattern allows any white space between the cells, as the PDF text may put them on
        // separate lines.
        QVERIFY2(record.contains(QRegularExpression(QStringLiteral("A polcon talált törölt példányok:\\s+5\\s+A fekete "
                                                                   "város"))),
                 qPrintable(record));
        QCOMPARE(files.log(), QStringList{"print: Állományellenőrzés Nagy leltár"});

        boxes.answer({ScriptedAnswerer::Answer::Yes});
        // The missing copies go on a new withdrawal list, once the question is answered with yes.
        user::click(*window.torlesreButton);
        // Only the last two boxes count here; the closing question came earlier in the log. The
        // new list is the second of 2027, after the fixture's.
        QCOMPARE(boxes.log().mid(boxes.log().size() - 2),
                 (QStringList{"question: A(z) „Nagy leltár” ellenőrzés 2 hiányzó példánya (összesen 1500 Ft) új "
                              "törlési jegyzékre kerül. Folytatja?",
                              "notice: 2 példány került a(z) 2027/2 törlési jegyzékre."}));
    }

    // A check of one shelf, or of a range of numbers, counts only its copies missing,
    // and its shortage question names them; a scope not given is refused.
    void scopeChosenAtStart_data()
    {
        // Each row gives the scope's place in the combo box, the text typed as its bound, the
        // copies then missing and the boxes expected. An empty list of missing copies marks a
        // scope that must be refused.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("bound");
        QTest::addColumn<QStringList>("missing");
        QTest::addColumn<QStringList>("boxes");
        for (const Engine engine : dbtest::engines()) {
            // The return type is written out because a plain lambda would return by value, and
            // QTestData cannot be copied.
            const auto row = [engine](const char* name) -> QTestData& { return dbtest::newEngineRow(engine, name); };
            // Copies 2, 3 and 4: 1000 + 1000 + 500 = 2500 Ft.
            row("whole stock") << 0 << QString() << QStringList{"2", "3", "4"}
                               << QStringList{"question: A(z) „Polc” ellenőrzés 3 hiányzó példánya (összesen 2500 Ft) "
                                              "új törlési jegyzékre kerül. Folytatja?"};
            // The mark covers copies 1 to 3, and copy 1 is not missing: 2 and 3 make 2000 Ft.
            row("a shelf mark's beginning") << 1 << QStringLiteral("M 1") << QStringList{"2", "3"}
                                            << QStringList{"question: A(z) „Polc” ellenőrzés 2 hiányzó példánya "
                                                           "(összesen 2000 Ft) új törlési jegyzékre kerül. Folytatja?"};
            // Both ends belong to the range: copy 3 at 1000 Ft and copy 4 at 500 Ft.
            row("a range of numbers") << 2 << QStringLiteral("3-4") << QStringList{"3", "4"}
                                      << QStringList{"question: A(z) „Polc” ellenőrzés 2 hiányzó példánya (összesen "
                                                     "1500 Ft) új törlési jegyzékre kerül. Folytatja?"};
            row("no shelf mark given") << 1 << QString() << QStringList{}
                                       << QStringList{"notice: Adja meg a jelzet elejét, amelyet az ellenőrzés átnéz!"};
            // The first number is greater than the last, which is refused and not turned round.
            row("a range the wrong way round") << 2 << QStringLiteral("9-3") << QStringList{}
                                               << QStringList{"notice: Adja meg a leltári számok tartományát "
                                                              "(például 100-200)!"};
        }
    }

    void scopeChosenAtStart()
    {
        QFETCH(Engine, engine);
        QFETCH(int, kind);
        QFETCH(QString, bound);
        QFETCH(QStringList, missing);
        QFETCH(QStringList, boxes);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        stockFixture(reg);
        // Copies 1 to 3 get one shelf mark and the rest another, so that the beginning of a mark
        // picks out a part of the stock.
        reg.execute({QStringLiteral("update tpeldany set jelzet=case when leltariszam<=3 then 'M 1' else 'M 2' end")});
        ScriptedAnswerer answers;
        stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 1));
        window.show();
        user::settle();
        user::type(*window.nev, QStringLiteral("Polc"));
        user::chooseItem(*window.hatokor, kind);
        user::type(*window.hatar, bound);
        user::click(*window.inditButton);
        // A refused scope shows its notice and starts no check, so the list of checks stays empty
        // and there is nothing more to test.
        if (missing.isEmpty()) {
            QCOMPARE(answers.log(), boxes);
            QCOMPARE(window.ellenorzes->count(), 0);
            return;
        }
        // Copy 1 is lent, so reading it takes nothing from the missing; in the range 3-4 it is
        // outside the check altogether.
        scan(window, QStringLiteral("1"));
        QCOMPARE(firstCells(*window.listak[2]), missing);
        ScriptedExport files;
        // The record printed on closing is not wanted here; cancelling the print must leave the
        // missing list as it was.
        files.cancelPrint();
        answers.answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.lezarButton);
        QCOMPARE(firstCells(*window.listak[2]), missing);
        // Drops the closing question from the log, so that only the shortage question is compared
        // below.
        answers.takeLog();
        // The answer is no, as only the wording of the question matters: its count and sum must
        // keep to the chosen scope.
        answers.answer({ScriptedAnswerer::Answer::No});
        user::click(*window.torlesreButton);
        QCOMPARE(answers.log(), boxes);
    }

    // The old loans name their title alone: its copies count as lent, never missing,
    // and no shortage list takes them.
    void copiesOfATitleLentWithoutCopy_data() { dbtest::addEngineRows(); }

    void copiesOfATitleLentWithoutCopy()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        stockFixture(reg);
        // Copies 6 and 7 of book 3. Nothing here lends them: the loan that shows them as lent
        // comes from the seed and names the title alone.
        rules::NewCopies third{3, 2, std::nullopt, {}};
        third.data.price = 700;
        QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), third)));
        ScriptedAnswerer boxes;
        stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 1));
        window.show();
        user::settle();
        user::type(*window.nev, QStringLiteral("Dráma"));
        // Item 2 is the range of numbers; 6-7 leaves the fixture's five copies out of the check.
        user::chooseItem(*window.hatokor, 2);
        user::type(*window.hatar, QStringLiteral("6-7"));
        user::click(*window.inditButton);
        // One such loan cannot tell which copy is out, so both copies are listed as lent with the
        // same remark.
        const QStringList lentByTitle{"6|R.U.R.||700 Ft|kölcsönben (a kölcsönzés nem nevez példányt)",
                                      "7|R.U.R.||700 Ft|kölcsönben (a kölcsönzés nem nevez példányt)"};
        QCOMPARE(gridRows(*window.listak[1]), lentByTitle);
        QCOMPARE(firstCells(*window.listak[2]), QStringList{});
        ScriptedExport files;
        files.cancelPrint();
        boxes.answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.lezarButton);
        // Closing must not turn them into missing copies.
        QCOMPARE(gridRows(*window.listak[1]), lentByTitle);
        user::click(*window.torlesreButton);
        // With no copy to withdraw there is no question, only a notice.
        QCOMPARE(boxes.log().last(),
                 QStringLiteral("notice: Nincs törlendő hiányzó példány: mind törölve vagy kölcsönben van."));
        // The one item is copy 5, withdrawn in the fixture; the check added none.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from ttorlesijegyzek_tetel")}, {QStringLiteral("db")}),
                 QStringList{"1"});
    }

    // A lent copy read on the shelf is told with its borrower, and taken back on request.
    void lentCopyFoundOnTheShelf_data() { dbtest::addEngineRows(); }

    void lentCopyFoundOnTheShelf()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        stockFixture(reg);
        ScriptedAnswerer boxes;
        stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 1));
        window.show();
        user::settle();
        user::type(*window.nev, QStringLiteral("Polc"));
        user::click(*window.inditButton);
        scan(window, QStringLiteral("1"));
        // The last cell tells that the copy is on the shelf and on loan at once; the borrower's
        // name appears only in the message and the question.
        QCOMPARE(gridRows(*window.listak[0]), QStringList{"1|Az arany ember||1000 Ft|a polcon, de kölcsönben"});
        // Seen on the shelf and lent afterwards: out as it should be, not offered.
        scan(window, QStringLiteral("2"));
        // The loan comes after the reading, so copy 2 is rightly out: it must not be offered for
        // taking back along with copy 1.
        QVERIFY(std::holds_alternative<rules::lent::Recorded>(rules::lend(reg.database(), {2, 1, 0, false})));
        boxes.answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.visszaveszButton);
        // Only copy 1 is named and one copy is taken back. Taking the log also empties it, so the
        // next click is compared alone.
        QCOMPARE(boxes.takeLog(),
                 (QStringList{"question: A polcon talált, kölcsönben lévő példányok:\n1 – Az arany ember (a polcon, de "
                              "kölcsönben: Kiss Anna)\nVisszaveszi őket?",
                              "notice: 1 példány visszavéve."}));
        // The join keeps only loans that name a copy, so old loans by title alone do not appear.
        // Copy 1 is gone and the later loan of copy 2 stands.
        QCOMPARE(reg.rows({QStringLiteral("select p.leltariszam from tkolcsonzes h join tpeldany p on "
                                          "p.peldanyazon=h.peldany")},
                          {QStringLiteral("leltariszam")}),
                 QStringList{"2"});
        // Copy 2 is both seen and lent at this point, yet it is still not offered.
        user::click(*window.visszaveszButton);
        QCOMPARE(boxes.takeLog(), QStringList{"notice: Nincs a polcon talált, kölcsönben lévő példány."});
    }

    // Another desk closes the check while this one reads: the refusal stays, and every
    // read since is listed as not recorded, none of them lost to a disabled field.
    void checkClosedByAnotherDesk_data() { dbtest::addEngineRows(); }

    void checkClosedByAnotherDesk()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        stockFixture(reg);
        // Started through the rules, so its number is known here for the closing below; the window
        // takes up the same check when it opens.
        const auto started = std::get<rules::stockcheck::Started>(
            rules::startStockCheck(reg.database(), QStringLiteral("Polcok"), QDate(2027, 3, 1)));
        ScriptedAnswerer boxes;
        stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 1));
        window.show();
        user::settle();
        scan(window, QStringLiteral("2"));
        // A second connection stands in for the other desk: the window is not told of the closing
        // and learns of it only when it tries to record the next number.
        db::Database other(QStringLiteral("masik_pult"), QStringLiteral("_vendira"),
                           {QStringLiteral("USER NAME=ulmara")});
        QVERIFY(std::holds_alternative<rules::stockcheck::Closed>(
            rules::closeStockCheck(other, started.check, QDate(2027, 3, 1))));

        // All three come after the closing, so none may be recorded, whether the copy was missing
        // or lent.
        for (const QString& number : {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("1")})
            scan(window, number);
        // The message gathers every refused number in the order read, so that the person can enter
        // them elsewhere; a later scan adds to it and does not replace it.
        QCOMPARE(window.uzenet->text(),
                 QStringLiteral("Az ellenőrzést közben lezárták. Nem rögzített leolvasások (3): 3, 4, 1"));
        QVERIFY(window.uzenet->styleSheet().contains(QStringLiteral("red")));
        // The field stays open, unlike after closing at this desk: a disabled field would swallow
        // what the reader sends next.
        QVERIFY(window.szam->isEnabled());
        QVERIFY(window.ellenorzes->text().contains(QStringLiteral("lezárva")));
        // Copies 3 and 4 were read too late, so they remain missing.
        QCOMPARE(firstCells(*window.listak[2]), (QStringList{"3", "4"}));
        // The refusal is told in the message line alone, with no box to stop the reader.
        QCOMPARE(boxes.log(), QStringList());
        // The table agrees with the window: only copy 2, read before the closing, is recorded as
        // seen.
        QCOMPARE(reg.rows({QStringLiteral("select leltariszam from tellenorzes_latott where allapot='látott'")},
                          {QStringLiteral("leltariszam")}),
                 QStringList{"2"});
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
        const auto started = rules::startStockCheck(reg.database(), QStringLiteral("Polcok"), QDate(2027, 3, 1));
        QVERIFY(std::holds_alternative<rules::stockcheck::Started>(started));
        ScriptedAnswerer boxes;
        stock::StockCheckWindow window(reg.database(), QDate(2027, 3, 1));
        window.show();
        user::settle();
        // Two clicks on the number column set descending order while the list is still empty; rows
        // that arrive later must keep to it.
        user::clickHeader(*window.listak[0], 0);
        user::clickHeader(*window.listak[0], 0);
        // The numbers mix every case: 3 comes twice, 1 is lent, 99 and 7 do not exist, 5 is
        // withdrawn, and 2 comes last so that it has to be fitted in between 3 and 1.
        for (const QString& number :
             {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("99"),
              QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("2")})
            scan(window, number);
        QCOMPARE(firstCells(*window.listak[0]), (QStringList{"4", "3", "2", "1"}));
        QCOMPARE(firstCells(*window.listak[2]), QStringList{});
        // By number, although 99 was read before 7.
        QCOMPARE(firstCells(*window.listak[3]), (QStringList{"7", "99"}));
        QCOMPARE(boxes.log(), QStringList());

        stock::StockCheckWindow afresh(reg.database(), QDate(2027, 3, 1));
        // Shown, as its header has to be clicked below.
        afresh.show();
        user::settle();
        QCOMPARE(window.szamok->text(), afresh.szamok->text());
        // Copies 1 to 4 are seen, 3 counted once for its two readings. Copy 1 was found on the
        // shelf, so no copy counts as lent any more.
        QCOMPARE(window.szamok->text(),
                 QStringLiteral("Látott: 4   Kölcsönben: 0   Hiányzik: 0 (összesen 0 Ft)   "
                                "Ismeretlen szám: 2   Törölt: 1"));
        // The order chosen by header belongs to a window and is not stored with the check, so the
        // same two clicks are repeated here before the lists are compared.
        user::clickHeader(*afresh.listak[0], 0);
        user::clickHeader(*afresh.listak[0], 0);
        // Whole rows are compared and not just numbers, so a remark or value left stale by moving
        // a row would show.
        for (std::size_t list = 0; list < window.listak.size(); ++list)
            QCOMPARE(gridRows(*window.listak[list]), gridRows(*afresh.listak[list]));
    }
};

// Runs the test class under a GUI application, which the windows and the simulated clicks and keys
// need.
QTEST_MAIN(StockCheckWindowTest)
#include "tst_stockcheckwindow.moc"
