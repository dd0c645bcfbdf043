/*
 * Drives the exhibition loan window and the partners window as a person at the desk would: it
 * types, clicks, then reads the grids back as text rows. Each test builds its own register and
 * reaches the wanted starting state through the rules layer or through the window itself. Only
 * then does it open the window with a fixed date for today. Message boxes, printing and modal
 * windows are answered by scripted helpers, which must be in place before the click that needs
 * them. Their logs are compared at the end, so an unexpected box fails a test as surely as a
 * missing one.
 */
#include "modalscript.h"
#include "pdftext.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "shown.h"
#include "testregister.h"
#include "useractions.h"

#include "db/database.h"
#include "rules/copies.h"
#include "rules/exhibitionloans.h"
#include "rules/lending.h"
#include "rules/partners.h"
#include "settings/usersettings.h"
#include "stock/exhibitionloanswindow.h"
#include "stock/exhibitionoverduewindow.h"
#include "stock/partnerswindow.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QTemporaryDir>
#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// Empties the field before typing, since a refused entry leaves its old text standing and the new
// text must not be mixed with it.
void replaceText(ui::Edit& edit, const QString& text)
{
    user::clickInto(edit);
    edit.selectAll();
    user::pressKey(edit, Qt::Key_Backspace);
    user::type(edit, text);
}

} // namespace

// Qt Test runs each private slot as a test; one with a partner slot ending in _data runs once for
// each row that slot adds, here the database engines.
class ExhibitionLoansWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode sends the standard paths to separate test folders, so settings and files of the
    // person running the tests stay out of it.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs once after the last test, because the tests share that database and dropping it earlier
    // would take it from those still to come.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // Copies 1–2 of "Az arany ember", copy 1 lent to Kiss Anna. An agreement refused
    // for its days, then opened; the lent copy refused, the other added with its value
    // and condition, then back with its condition; what was typed stays where refused.
    void agreementOpenedItsCopyOutAndBack_data() { dbtest::addEngineRows(); }

    void agreementOpenedItsCopyOutAndBack()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // Book 1, two copies, no number given: the register numbers them itself, 1 and 2.
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 2, std::nullopt, {}})));
        // Copy 1 goes to a reader first, so that the window has a reason to refuse it for the
        // exhibition below.
        QVERIFY(std::holds_alternative<rules::lent::Recorded>(rules::lend(reg.database(), {1, 1, 0, false})));
        ScriptedAnswerer boxes;

        // The date handed over stands for today: it fills the issue date and later dates the
        // return, so the expected rows do not depend on the clock.
        stock::ExhibitionLoansWindow window(reg.database(), QDate(2027, 2, 1));
        window.show();
        user::settle();
        QCOMPARE(window.kiadva->text(), QStringLiteral("2027-02-01"));
        // Without an agreement there is nothing to add a copy to, so the button starts disabled.
        QVERIFY(!window.hozzaadButton->isEnabled());
        user::type(*window.intezmeny, QStringLiteral("Ferenczy Múzeum"));
        user::type(*window.kiallitas, QStringLiteral("Régi könyvek"));
        // One day before the issue date of 2027-02-01, so opening the agreement must be refused.
        user::type(*window.hatarido, QStringLiteral("2027-01-31"));
        user::click(*window.ujButton);
        // The refusal keeps the typed text; only the wrong date has to be corrected before the
        // second try.
        QCOMPARE(window.intezmeny->text(), QStringLiteral("Ferenczy Múzeum"));
        replaceText(*window.hatarido, QStringLiteral("2027-05-02"));
        user::click(*window.ujButton);
        // The empty cell is the venue, which was not typed. The two zeros at the end both become 1
        // once a copy is added below.
        QCOMPARE(gridRows(*window.kolcsonzesek),
                 QStringList{"1|Ferenczy Múzeum|Régi könyvek||2027. 02. 01.|2027. 05. 02.|0|0"});
        // An accepted entry empties the fields, unlike the refused one above.
        QCOMPARE(window.intezmeny->text(), QString());

        // Copy 1 is with a reader, so it is refused and its number stays in the field.
        user::type(*window.szam, QStringLiteral("1"));
        user::click(*window.hozzaadButton);
        QCOMPARE(window.szam->text(), QStringLiteral("1"));
        replaceText(*window.szam, QStringLiteral("2"));
        user::type(*window.ertek, QStringLiteral("250000"));
        user::type(*window.allapot, QStringLiteral("jó"));
        user::click(*window.hozzaadButton);
        // The last two cells are the condition on return and the day of return, both empty while
        // the copy is out.
        QCOMPARE(gridRows(*window.peldanyok), QStringList{"2|Az arany ember|250000 Ft|jó||"});
        QCOMPARE(gridRows(*window.kolcsonzesek),
                 QStringList{"1|Ferenczy Múzeum|Régi könyvek||2027. 02. 01.|2027. 05. 02.|1|1"});

        // The cell is given as column, then row, and row 0 is the header, so this picks the first
        // copy.
        user::clickCell(*window.peldanyok, 0, 1);
        // The same condition field serves both ways: on adding it tells the state going out, on
        // return the state coming back.
        user::type(*window.allapot, QStringLiteral("a sarka sérült"));
        user::click(*window.visszaButton);
        // The condition on leaving stays beside the one on return, and the day of return is the
        // window's own date.
        QCOMPARE(gridRows(*window.peldanyok),
                 QStringList{"2|Az arany ember|250000 Ft|jó|a sarka sérült|2027. 02. 01."});
        // A second return of the same copy must be refused and must not overwrite the first.
        user::clickCell(*window.peldanyok, 0, 1);
        user::click(*window.visszaButton);
        // Three refusals in the order they were provoked: the dates, the lent copy, the copy
        // already back. The steps that succeeded showed no box.
        QCOMPARE(boxes.log(),
                 (QStringList{"error: A visszahozatal napja nem lehet korábbi a kiadás napjánál.",
                              "error: A(z) 1 leltári számú példány ki van kölcsönözve (Kiss Anna): előbb vegye vissza.",
                              "error: A(z) 2 leltári számú példány már visszaérkezett."}));
    }

    // Copies 1–3 of "Az arany ember" lent to the Ferenczy Múzeum, two with their
    // insurance values; the agreement prints with the institution, each copy and its
    // value, and their sum. Copy 1 comes back, the others are late: the overdue list
    // names the institution for each.
    void agreementPrintedAndItsLateCopiesListed_data() { dbtest::addEngineRows(); }

    void agreementPrintedAndItsLateCopiesListed()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        setLibraryName(QStringLiteral("Vendira Múzeum Könyvtára"));
        // The agreement below is opened with the institution's name alone; the address and contact
        // expected in print can only come from this partner entry.
        QVERIFY(std::holds_alternative<rules::partner::Saved>(rules::savePartner(
            reg.database(),
            {0, QStringLiteral("Ferenczy Múzeum"), QStringLiteral("2000 Szentendre, Kossuth Lajos u. 5."),
             QStringLiteral("Kiss Éva, +36 26 310 244")})));
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 3, std::nullopt, {}})));
        const auto opened =
            rules::openExhibitionLoan(reg.database(),
                                      {QStringLiteral("Ferenczy Múzeum"), QStringLiteral("Régi könyvek"),
                                       QStringLiteral("Szentendre"), QDate(2027, 2, 1), QDate(2027, 5, 1)});
        // A refused opening would make std::get throw, which ends the test here instead of letting
        // it go on with a wrong agreement number.
        const std::int32_t loan = std::get<rules::exhibition::Opened>(opened).loan;
        // Copy 3 has no insurance value on purpose: it must still be counted and listed, but add
        // nothing to the sum.
        for (const auto& [number, value] :
             std::initializer_list<std::pair<int, std::optional<std::int32_t>>>{{1, 250000}, {2, 120000}, {3, {}}})
            QVERIFY(std::holds_alternative<rules::exhibition::Added>(
                rules::addExhibitionCopy(reg.database(), {loan, number, value, QStringLiteral("jó")})));
        ScriptedAnswerer boxes;
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("megallapodas.pdf"));
        ScriptedExport files;
        // The print is answered in advance, as the click on the print button goes straight on to
        // it.
        files.printToPdf(pdf);

        // Two days after the due date of 1 May, so what is still out counts as late.
        stock::ExhibitionLoansWindow window(reg.database(), QDate(2027, 5, 3));
        window.show();
        user::settle();
        // No row is clicked first: the only agreement is already the current one when the window
        // opens.
        user::click(*window.nyomtatButton);
        QCOMPARE(files.log(), QStringList{"print: Kiállítási megállapodás 1"});
        const QString printed = pdfText(pdf, PdfLines::Flowing);
        // The total counts all three copies, while the sum takes the two that have a value: 250000
        // + 120000 = 370000.
        for (const QString& expected :
             {QStringLiteral("Kölcsönzési megállapodás kiállításra"), QStringLiteral("Vendira Múzeum Könyvtára"),
              QStringLiteral("Kölcsönvevő intézmény: Ferenczy Múzeum"),
              QStringLiteral("Címe: 2000 Szentendre, Kossuth Lajos u. 5."),
              QStringLiteral("Kapcsolattartó: Kiss Éva, +36 26 310 244"), QStringLiteral("Kiállítás: Régi könyvek"),
              QStringLiteral("Helyszín: Szentendre"), QStringLiteral("2027. 05. 01."), QStringLiteral("250000 Ft"),
              QStringLiteral("120000 Ft"), QStringLiteral("Összesen: 3 példány, biztosítási érték összesen: 370000 Ft"),
              QStringLiteral("a kölcsönvevő részéről")})
            QVERIFY2(printed.contains(expected), qPrintable(expected + QStringLiteral(" in ") + printed));

        // Copy 1 comes back late but does come back, so it must be absent from the overdue list.
        user::clickCell(*window.peldanyok, 0, 1);
        user::click(*window.visszaButton);
        QStringList overdue;
        // The overdue window is modal and holds up the click that opens it, so the script has to
        // be set beforehand and has to close the window itself. The rows are copied out while the
        // window is still there. A failed check in here leaves only the lambda, which is why the
        // test looks at the result again afterwards.
        ModalScript listed([&overdue](QWidget& modal) {
            auto* const shown = dynamic_cast<stock::ExhibitionOverdueWindow*>(&modal);
            QVERIFY(shown);
            overdue = gridRows(*shown->kesesek);
            user::click(*shown->bezarButton);
        });
        user::click(*window.kesesekButton);
        // Without this a window that never opened would show up only as an empty list.
        QVERIFY(listed.ran());
        QVERIFY(!listed.leftOpen());
        // The first 2 is the days late, from 1 May to 3 May; the number after it is the copy's.
        // Copy 3 has no value, so its last cell is empty.
        QCOMPARE(overdue,
                 (QStringList{"Ferenczy Múzeum|Régi könyvek|2027. 05. 01.|2|2|Az arany ember|120000 Ft",
                              "Ferenczy Múzeum|Régi könyvek|2027. 05. 01.|2|3|Az arany ember|"}));
        // Printing, returning and listing all went through without a message.
        QCOMPARE(boxes.log(), QStringList());
    }

    // The partners' register: two added, a name given twice refused, the chosen one
    // changed and then removed once confirmed.
    void partnersAddedChangedAndRemoved()
    {
        TestRegister reg(Engine::Sqlite);
        ScriptedAnswerer boxes;
        stock::PartnersWindow window(reg.database());
        window.show();
        user::settle();
        // Fills in name and address and leaves the contact empty; the contact is added later
        // through the change button.
        const auto add = [&window](const QString& name, const QString& address) {
            user::type(*window.nev, name);
            user::type(*window.cim, address);
            user::click(*window.felveszButton);
        };
        add(QStringLiteral("Petőfi Irodalmi Múzeum"), QStringLiteral("Budapest, Károlyi u. 16."));
        add(QStringLiteral("Ferenczy Múzeum"), QStringLiteral("Szentendre"));
        add(QStringLiteral("Ferenczy Múzeum"), QString());
        // The third entry has a name already in the register, so it is refused although its
        // address differs, and its name stays in the field.
        QCOMPARE(window.nev->text(), QStringLiteral("Ferenczy Múzeum"));
        // The list stands by name, not by the order of adding: the museum entered second comes
        // first.
        QCOMPARE(gridRows(*window.partnerek),
                 (QStringList{"Ferenczy Múzeum|Szentendre|", "Petőfi Irodalmi Múzeum|Budapest, Károlyi u. 16.|"}));
        // Sorted the other way by its header, the list still names the partner chosen.
        user::clickHeader(*window.partnerek, 0);
        // Two clicks leave the names in descending order, so row 1 is the partner that stood
        // second. The third click below turns the order back and row 1 is the other one again. The
        // address field shows which partner was really chosen.
        user::clickHeader(*window.partnerek, 0);
        user::clickCell(*window.partnerek, 0, 1);
        QCOMPARE(window.cim->text(), QStringLiteral("Budapest, Károlyi u. 16."));
        user::clickHeader(*window.partnerek, 0);
        user::clickCell(*window.partnerek, 0, 1);
        QCOMPARE(window.cim->text(), QStringLiteral("Szentendre"));
        // Choosing the row has already filled in name and address, so only the contact is typed
        // and the other two must come through the change untouched.
        user::type(*window.kapcsolat, QStringLiteral("Kiss Éva"));
        user::click(*window.modositButton);
        QCOMPARE(
            gridRows(*window.partnerek),
            (QStringList{"Ferenczy Múzeum|Szentendre|Kiss Éva", "Petőfi Irodalmi Múzeum|Budapest, Károlyi u. 16.|"}));
        user::clickCell(*window.partnerek, 0, 2);
        // The question comes up during the click on the remove button, so its answer has to be
        // waiting.
        boxes.answer({ScriptedAnswerer::Answer::Yes});
        user::click(*window.torolButton);
        QCOMPARE(gridRows(*window.partnerek), QStringList{"Ferenczy Múzeum|Szentendre|Kiss Éva"});
        // Only the refused name and the removal spoke up; adding and changing are silent.
        QCOMPARE(boxes.log(),
                 (QStringList{"error: Már van „Ferenczy Múzeum” nevű partner.",
                              "question: Törli a(z) „Petőfi Irodalmi Múzeum” partnert? A megkötött megállapodások a "
                              "nevét megtartják."}));
    }

    // An agreement of no copy has nothing to sign yet.
    void anAgreementOfNoCopyIsNotPrinted()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        // The venue is left empty and no copy is added; the agreement itself is valid all the
        // same.
        QVERIFY(std::holds_alternative<rules::exhibition::Opened>(rules::openExhibitionLoan(
            reg.database(), {QStringLiteral("A"), QStringLiteral("B"), {}, QDate(2027, 2, 1), QDate(2027, 5, 1)})));
        ScriptedAnswerer boxes;
        stock::ExhibitionLoansWindow window(reg.database(), QDate(2027, 2, 1));
        window.show();
        user::settle();
        user::click(*window.nyomtatButton);
        // The refusal comes as an error box in place of a print, so no print is scripted here.
        QCOMPARE(boxes.log(), QStringList{"error: A kölcsönzésnek még nincs példánya: előbb vegye fel a példányait."});
    }

    // The window grows with its frame, and its lists with it.
    void growsWithItsFrame()
    {
        TestRegister reg(Engine::Sqlite);
        stock::ExhibitionLoansWindow window(reg.database(), QDate(2027, 2, 1));
        window.show();
        user::settle();
        // Measured only after the window has settled, or the first layout would be counted as
        // growth.
        const QSize before = window.peldanyok->size();
        window.resize(window.size() + QSize(200, 100));
        user::settle();
        // The list takes all of the 200 added in width. For the height only some growth is asked,
        // as it need not get the whole 100 for itself.
        QCOMPARE(window.peldanyok->width(), before.width() + 200);
        QVERIFY(window.peldanyok->height() > before.height());
    }
};

// Supplies main() with a GUI application. The moc file is included below because the class with
// Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(ExhibitionLoansWindowTest)
#include "tst_exhibitionloanswindow.moc"
