/*
 * Drives the withdrawals window over a seeded test register and checks what its two grids, its
 * message boxes and its printed PDFs show. Lists are made, filled by inventory number, closed and
 * printed through simulated typing and clicks. Answers to questions and print targets come from
 * ScriptedAnswerer and ScriptedExport, so they have to be queued before the click or key press
 * that uses them. Two tests run once per engine row; the other two use SQLite alone or no register
 * at all.
 */
#include "pdftext.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "shown.h"
#include "testregister.h"
#include "useractions.h"

#include "db/database.h"
#include "rules/copies.h"
#include "rules/copykeeping.h"
#include "rules/lending.h"
#include "stock/documentname.h"
#include "stock/withdrawalswindow.h"
#include "ui/combobox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QTemporaryDir>
#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// Picks the reason first, because Return in the number field submits the entry at once. The reason
// is an index into the combo box: 0 is elhasználódott, 1 elavult, 3 elveszett (olvasó térítette)
// and 5 elemi kár. Nothing is checked here, so callers compare the grids or the box log
// afterwards.
void addByNumber(stock::WithdrawalsWindow& window, const QString& number, int reason)
{
    user::chooseItem(*window.ok, reason);
    user::type(*window.szam, number);
    user::pressKey(*window.szam, Qt::Key_Return);
}

} // namespace

class WithdrawalsWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode points QStandardPaths at separate locations, which keeps a test run away from the
    // user's own settings and data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // Copies 1–2 of "Az arany ember" at 1200 Ft, copy 1 lent to Kiss Anna, copy 3 of
    // "R.U.R." of no known price. A list is made, filled by number, refused what it
    // may not take, closed and printed; the closed list takes nothing more.
    void listMadeFilledAndClosed_data() { dbtest::addEngineRows(); }

    // Five entries are tried and three taken: copy 1 is first refused for its loan, number 9 does
    // not exist, and copy 1 then passes with another reason.
    void listMadeFilledAndClosed()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // Two copies of title 1 and then one of title 3 are added; everything below relies on
        // their getting the inventory numbers 1, 2 and 3 in that order.
        rules::NewCopies priced{1, 2, std::nullopt, {}};
        priced.data.price = 1200;
        QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), priced)));
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {3, 1, std::nullopt, {}})));
        // Copy 1 has to be on loan before the window tries it, or the refusal expected for reason
        // 0 would not come.
        QVERIFY(std::holds_alternative<rules::lent::Recorded>(rules::lend(reg.database(), {1, 1, 0, false})));
        // The scripts and the folder are declared before the window, so they outlive it: locals
        // are destroyed in reverse order.
        ScriptedAnswerer boxes;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("jegyzek.pdf"));
        ScriptedExport files;
        // Queued now, used only when the list is closed further down, since closing prints the
        // document.
        files.printToPdf(pdf);

        // The date is passed in rather than taken from the clock, which fixes both the list's
        // number, 2027/1, and its printed date.
        stock::WithdrawalsWindow window(reg.database(), QDate(2027, 4, 10));
        window.show();
        user::settle();
        // The remark is typed before the button is pressed; the new list takes it over as its last
        // column.
        user::type(*window.megjegyzes, QStringLiteral("Tavaszi selejtezés"));
        user::click(*window.ujButton);
        QCOMPARE(gridRows(*window.jegyzekek), QStringList{"2027/1|2027. 04. 10.|0|0 Ft|nyitott|Tavaszi selejtezés"});

        addByNumber(window, QStringLiteral("2"), 0);
        // An accepted number is cleared from the field, ready for the next one.
        QCOMPARE(window.szam->text(), QString());
        addByNumber(window, QStringLiteral("1"), 0);
        addByNumber(window, QStringLiteral("9"), 0);
        // Same copy as two entries before, now with the one reason the notice allows for a lent
        // copy.
        addByNumber(window, QStringLiteral("1"), 3);
        addByNumber(window, QStringLiteral("3"), 1);
        QCOMPARE(boxes.takeLog(),
                 (QStringList{"notice: A(z) 1 leltári számú példány kölcsönben van (Kiss Anna): csak „elveszett "
                              "(olvasó térítette)” okkal törölhető.",
                              "notice: Nincs 9 leltári számú példány."}));
        // Rows stand in order of inventory number, not in the order of entry, which was 2, 1, 3.
        // The empty last cell of copy 3 is its unknown price.
        QCOMPARE(gridRows(*window.tetelek),
                 (QStringList{"1|Az arany ember||elveszett (olvasó térítette)|1200 Ft",
                              "2|Az arany ember||elhasználódott|1200 Ft", "3|R.U.R.||elavult|"}));
        // Copy 3 counts as a copy but adds nothing to the sum: 1200 + 1200 = 2400 Ft for 3 copies.
        QCOMPARE(gridRows(*window.jegyzekek), QStringList{"2027/1|2027. 04. 10.|3|2400 Ft|nyitott|Tavaszi selejtezés"});
        // Withdrawing copy 1 as lost also ended its loan, so no loan row names a copy any more.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from tkolcsonzes where peldany is not null")},
                          {QStringLiteral("db")}),
                 QStringList{"0"});

        // Closing asks for confirmation, so the Yes has to be waiting before the click.
        boxes.answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.lezarButton);
        QCOMPARE(gridRows(*window.jegyzekek), QStringList{"2027/1|2027. 04. 10.|3|2400 Ft|lezárva|Tavaszi selejtezés"});
        QVERIFY(!window.szam->isEnabled());
        QVERIFY(!window.hozzaadButton->isEnabled());
        const QString printed = pdfText(pdf);
        QVERIFY2(printed.contains(QStringLiteral("Törlési jegyzék 2027/1")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("Összesen: 3 példány, 2400 Ft")), qPrintable(printed));
        QVERIFY2(printed.contains(QStringLiteral("Tavaszi selejtezés")), qPrintable(printed));
    }

    // A museum-grade document goes on the list only after its own question, which
    // names it as one; answered No, the list stays as it was.
    void museumGradeCopyAskedApart()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 2, std::nullopt, {}})));
        // The keeping functions take the copy's row id, not its inventory number, so the id is
        // looked up first.
        const QStringList copy1{QStringLiteral("select peldanyazon from tpeldany where leltariszam=1")};
        const int copy = reg.rows(copy1, {QStringLiteral("peldanyazon")}).value(0).toInt();
        // The current keeping data is read, changed in one field and written back, which leaves
        // its other fields as they were.
        rules::CopyKeeping keeping = rules::copyKeeping(reg.database(), copy);
        keeping.museumGround = QStringLiteral("1701 előtti nyomtatvány");
        QVERIFY(
            std::holds_alternative<rules::keeping::Changed>(rules::changeCopyKeeping(reg.database(), copy, keeping)));
        ScriptedAnswerer boxes;
        stock::WithdrawalsWindow window(reg.database(), QDate(2027, 4, 10));
        window.show();
        user::settle();
        user::click(*window.ujButton);
        boxes.answer({ScriptedAnswerer::Answer::No});
        addByNumber(window, QStringLiteral("1"), 0);
        // An empty grid still has one blank row: five empty cells joined by four bars.
        QCOMPARE(gridRows(*window.tetelek), QStringList{"||||"});
        boxes.answer({ScriptedAnswerer::Answer::Yes});
        addByNumber(window, QStringLiteral("1"), 0);
        // Copy 2 has no museum ground, so no answer is queued for it; the log below proves that it
        // raised no question.
        addByNumber(window, QStringLiteral("2"), 0);
        QCOMPARE(gridRows(*window.tetelek),
                 (QStringList{"1|Az arany ember||elhasználódott|", "2|Az arany ember||elhasználódott|"}));
        const QString question = QStringLiteral(
            "question: A(z) 1 leltári számú példány muzeális dokumentum (1701 előtti nyomtatvány): a muzeális "
            "dokumentumok nyilvántartásából is ki kell vezetni. Biztosan törlési jegyzékre teszi?");
        // Two entries, both for copy 1: the No was not remembered, and the second try asked again
        // in the same words.
        QCOMPARE(boxes.log(), (QStringList{question, question}));
    }

    // The name a printed record offers for its PDF file holds nothing a file system refuses.
    void fileNamesHoldNoRefusedCharacter_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("a list's number") << "Törlési jegyzék 2027/2"
                                         << "Törlési jegyzék 2027-2";
        // Eight signs in a row of nine letters, each replaced by one hyphen.
        QTest::newRow("Windows' reserved signs") << "a\\b:c*d?e\"f<g>h|i"
                                                 << "a-b-c-d-e-f-g-h-i";
        QTest::newRow("a control character") << QStringLiteral("sor\tvége") << "sor-vége";
        // The tail mixes dots and spaces, so both have to be cut until neither is left; the spaces
        // inside the name stay.
        QTest::newRow("trailing dots and spaces") << "Polc M 12. . "
                                                  << "Polc M 12";
        QTest::newRow("Hungarian letters kept") << "Állományellenőrzés Őszi"
                                                << "Állományellenőrzés Őszi";
    }

    void fileNamesHoldNoRefusedCharacter()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(stock::fileSafeName(name), safe);
    }

    // The list's "/" never reaches the file name the print dialog offers; a print
    // cancelled or failed leaves the list open; a closed list's document is printed
    // again at any time, as it was closed, whatever became of its copies since.
    void documentWrittenBeforeClosingAndPrintedAgain_data() { dbtest::addEngineRows(); }

    void documentWrittenBeforeClosingAndPrintedAgain()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        rules::NewCopies priced{1, 2, std::nullopt, {}};
        priced.data.price = 1200;
        priced.data.shelfMark = QStringLiteral("J 10");
        QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), priced)));
        ScriptedAnswerer boxes;
        QTemporaryDir folder;
        ScriptedExport files;

        stock::WithdrawalsWindow window(reg.database(), QDate(2027, 4, 10));
        window.show();
        user::settle();
        user::type(*window.megjegyzes, QStringLiteral("Ázott könyvek"));
        user::click(*window.ujButton);
        addByNumber(window, QStringLiteral("2"), 5);
        QVERIFY(!window.nyomtatButton->isEnabled());

        // Print outcomes are used up in order: the first closing meets a cancelled dialog, the
        // second a folder that does not exist.
        files.cancelPrint();
        files.printToPdf(folder.filePath(QStringLiteral("nincs/ilyen/mappa.pdf")));
        // One Yes for each of the two clicks, as every attempt to close asks again.
        boxes.answer({ScriptedAnswerer::Answer::Yes, ScriptedAnswerer::Answer::Yes});
        user::click(*window.lezarButton);
        user::click(*window.lezarButton);
        // Both attempts offer the same name, so the failed closing used up no list number.
        QCOMPARE(files.log(), (QStringList{"print: Törlési jegyzék 2027-1", "print: Törlési jegyzék 2027-1"}));
        QVERIFY2(boxes.log().last().startsWith(QStringLiteral("error: Nem sikerült nyomtatni")),
                 qPrintable(boxes.log().last()));
        QCOMPARE(gridRows(*window.jegyzekek), QStringList{"2027/1|2027. 04. 10.|1|1200 Ft|nyitott|Ázott könyvek"});
        QVERIFY(window.lezarButton->isEnabled());

        const QString first = folder.filePath(QStringLiteral("elso.pdf"));
        files.printToPdf(first);
        boxes.answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.lezarButton);
        QCOMPARE(gridRows(*window.jegyzekek), QStringList{"2027/1|2027. 04. 10.|1|1200 Ft|lezárva|Ázott könyvek"});
        QVERIFY(window.nyomtatButton->isEnabled());

        // Re-shelved and re-priced after closing: the list stays as it was printed.
        reg.execute({QStringLiteral("update tpeldany set jelzet='X 99', ar=5 where leltariszam=2")});
        const QString again = folder.filePath(QStringLiteral("ujra.pdf"));
        files.printToPdf(again);
        // A second window with a later date opens on the same register and shows the closed list
        // without any click.
        stock::WithdrawalsWindow later(reg.database(), QDate(2027, 6, 1));
        later.show();
        user::settle();
        // The copy itself now has shelf mark X 99 and price 5; the old J 10 and 1200 Ft show that
        // the closed list keeps its own values.
        QCOMPARE(gridRows(*later.tetelek), QStringList{"2|Az arany ember|J 10|elemi kár|1200 Ft"});
        user::click(*later.nyomtatButton);
        // Both prints must hold the same texts, including the list's own date of 10 April,
        // although the second came from a window dated 1 June.
        for (const QString& pdf : {first, again}) {
            const QString printed = pdfText(pdf);
            for (const QString& expected :
                 {QStringLiteral("Törlési jegyzék 2027/1, 2027. 04. 10."), QStringLiteral("Ázott könyvek"),
                  QStringLiteral("elemi kár"), QStringLiteral("J 10"), QStringLiteral("Összesen: 1 példány, 1200 Ft")})
                QVERIFY2(printed.contains(expected), qPrintable(expected + QStringLiteral(" in ") + printed));
        }
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(WithdrawalsWindowTest)
#include "tst_withdrawalswindow.moc"
