/*
 * Drives the copies window, and the dialogs and windows opened from it, with clicks and typed
 * keys, then compares grid texts, the log of message boxes and stored rows with what is expected.
 * Each test builds and seeds its own register. Where the window is opened with showCopies, a
 * ModalScript is made first, because that call returns only when the window has closed; inside the
 * script, inDialog nests a second one for the copy dialog. The other tests build the window
 * directly, show it and settle before acting. Values read inside scripts leave through captured
 * locals and are mostly compared once the window is gone.
 */
#include "copies/conditionwindow.h"
#include "copies/copieswindow.h"
#include "copies/copydialog.h"
#include "copies/withdrawdialog.h"
#include "modalscript.h"
#include "pdftext.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "shown.h"
#include "testregister.h"
#include "useractions.h"

#include "db/database.h"
#include "labels/labelwindow.h"
#include "rules/copies.h"
#include "rules/copykeeping.h"
#include "rules/exhibitionloans.h"
#include "rules/lending.h"
#include "rules/loandates.h"
#include "rules/withdrawals.h"
#include "settings/usersettings.h"
#include "ui/combobox.h"
#include "ui/spinbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using dbtest::Engine;
using dbtest::TestRegister;
using Answer = ScriptedAnswerer::Answer;

namespace {

// Opens the dialog with the button and fills it in the dialog's own loop.
void inDialog(QAbstractButton& opener, const std::function<void(copies::CopyDialog&)>& fill)
{
    // The script has to exist before the click, since the click opens a modal dialog and does not
    // return until that dialog is closed.
    ModalScript script([&fill](QWidget& modal) {
        // A failed QVERIFY returns only from the lambda it stands in, not from the test. A dialog
        // of another type therefore ends this script before fill can touch it, and the failure is
        // already recorded.
        auto* dialog = dynamic_cast<copies::CopyDialog*>(&modal);
        QVERIFY(dialog);
        fill(*dialog);
    });
    user::click(opener);
    // A click that opens nothing would otherwise pass unnoticed, as fill and the checks in it
    // would simply not run. The next check obliges fill to close the dialog itself, with OK or
    // Cancel.
    QVERIFY(script.ran());
    QVERIFY(!script.leftOpen());
}

// Clears the field by selecting all and pressing Backspace, then types, so the edit gets the same
// events as from a user. An empty text just leaves the field cleared, which is how a test takes
// back a hand-given inventory number.
void replaceText(ui::Edit& edit, const QString& text)
{
    user::clickInto(edit);
    edit.selectAll();
    user::pressKey(edit, Qt::Key_Backspace);
    user::type(edit, text);
}

} // namespace

// Qt Test pairs a test with its data by name: the function ending in _data runs first, and the
// test is repeated for each row it adds. A renamed test needs its _data function renamed too, or
// QFETCH finds no engine. Tests without such a function run once, on SQLite.
class CopiesWindowTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Test mode points the standard paths at separate test locations, so the run does not touch
    // the settings of the user who starts it. It is set here because this slot runs before the
    // first test.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // A librarian adds, changes, sorts and deletes copies of "Az arany ember", whose
    // first copy Tóth Béla has.
    // A new copy comes in today unless another day is typed: the dialog shows the day,
    // and the copy is in this year's stock.
    void newCopyComesInToday_data() { dbtest::addEngineRows(); }

    void newCopyComesInToday()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        ScriptedAnswerer boxes;
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QString shown;
        // The lambda captures by reference, so the locals above must outlive the showCopies call
        // in which it runs.
        ModalScript window([&](QWidget& modal) {
            auto* copies = dynamic_cast<copies::CopiesWindow*>(&modal);
            QVERIFY(copies);
            inDialog(*copies->ujButton, [&shown](copies::CopyDialog& dialog) {
                // The day is read before anything is typed, so it is what the dialog itself
                // offered.
                shown = dialog.beszerzes->text();
                user::click(*dialog.okButton);
            });
            inDialog(*copies->ujButton, [](copies::CopyDialog& dialog) {
                replaceText(*dialog.beszerzes, QStringLiteral("2019-05-06"));
                user::click(*dialog.okButton);
            });
            // Closing the window ends its modal loop, which lets showCopies return and the checks
            // after it run.
            user::click(*copies->bezarButton);
        });
        copies::showCopies(nullptr, reg.database(), 2);
        QVERIFY(window.ran());
        QCOMPARE(shown, today);
        // The query has no condition on the title, so it also shows that the register held no
        // other copy: the two new ones get the numbers 1 and 2, the first with today's date, the
        // second with the typed one.
        QCOMPARE(reg.rows({QStringLiteral("select leltariszam,beszerzes from tpeldany order by leltariszam")},
                          {QStringLiteral("leltariszam"), QStringLiteral("beszerzes")}),
                 (QStringList{QStringLiteral("1|") + today, "2|2019-05-06"}));
    }

    // A museum's copies: two added for the reading room, the second changed to a
    // manuscript in good condition, a bad date of its condition told with the dialog
    // kept open; the dialog shows what was kept when opened again.
    void librarianKeepsHowACopyIsUsedAndItsCondition_data() { dbtest::addEngineRows(); }

    void librarianKeepsHowACopyIsUsedAndItsCondition()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        ScriptedAnswerer boxes;
        QStringList shown;
        QStringList marks;
        ModalScript window([&](QWidget& modal) {
            auto* copies = dynamic_cast<copies::CopiesWindow*>(&modal);
            QVERIFY(copies);
            inDialog(*copies->ujButton, [](copies::CopyDialog& dialog) {
                QVERIFY(dialog.hasznalat->isVisible());
                // The provenance grid is hidden for a new copy, since a mark is stored with the
                // key of its copy, and that key does not exist until the copy is saved. It is
                // visible when the saved copy is opened below.
                QVERIFY(!dialog.proveniencia->isVisible());
                // One press of Up raises the count from 1 to 2, so this single OK stores copies 1
                // and 2, both with the use chosen on the next line.
                user::pressKey(*dialog.darab, Qt::Key_Up);
                user::chooseItem(*dialog.hasznalat, 1);
                user::click(*dialog.okButton);
            });
            // The cell is given as column, then row, and row 0 is the header. Column 0 of row 2
            // therefore selects copy 2, the only one that ends up as a manuscript in the stored
            // rows.
            user::clickCell(*copies->peldanyok, 0, 2);
            inDialog(*copies->modositButton, [](copies::CopyDialog& dialog) {
                QCOMPARE(dialog.hasznalat->text(), QStringLiteral("helyben használható"));
                user::chooseItem(*dialog.muzealis, 1);
                replaceText(*dialog.allapot, QStringLiteral("jó"));
                // February has no 30th day, so the first OK is refused with an error box. The
                // dialog must stay visible with its other fields intact, because only the date is
                // typed again before the second OK.
                replaceText(*dialog.allapotDatum, QStringLiteral("2027-02-30"));
                user::click(*dialog.okButton);
                QVERIFY(dialog.isVisible());
                replaceText(*dialog.allapotDatum, QStringLiteral("2027-01-05"));
                replaceText(*dialog.allapotMegjegyzes, QStringLiteral("a kötés kopott"));
                user::click(*dialog.okButton);
            });
            user::clickCell(*copies->peldanyok, 0, 2);
            inDialog(*copies->modositButton, [&shown, &marks](copies::CopyDialog& dialog) {
                shown = QStringList{dialog.hasznalat->text(), dialog.muzealis->text(), dialog.allapot->text(),
                                    dialog.allapotDatum->text(), dialog.allapotMegjegyzes->text()};
                // The marks are kept at once, whatever closes the dialog.
                QVERIFY(dialog.proveniencia->isVisible());
                user::type(*dialog.bejegyzesSzoveg, QStringLiteral("Ex libris Teleki"));
                user::type(*dialog.bejegyzesTulajdonos, QStringLiteral("Teleki Sámuel"));
                user::click(*dialog.bejegyzesButton);
                // The first click stored the mark and emptied its fields, so this second one meets
                // no text and no former owner. It is refused with the second error in the log and
                // adds no row. The next mark can then be typed without clearing anything.
                user::click(*dialog.bejegyzesButton);
                user::chooseItem(*dialog.bejegyzesFajta, 1);
                user::type(*dialog.bejegyzesSzoveg, QStringLiteral("Sárospataki Kollégium"));
                user::click(*dialog.bejegyzesButton);
                // This adds two rows to marks, the ex libris and the stamp, whose empty owner
                // leaves a trailing bar. After the first row is deleted, the grid adds only the
                // stamp, which makes the three entries compared below.
                marks.append(gridRows(*dialog.proveniencia));
                user::clickCell(*dialog.proveniencia, 0, 1);
                user::click(*dialog.bejegyzesTorlesButton);
                marks.append(gridRows(*dialog.proveniencia));
                // The dialog is left with Cancel on purpose: the stamp must still be in the table
                // afterwards, and the deleted ex libris must not come back.
                user::click(*dialog.megsemButton);
            });
            user::click(*copies->bezarButton);
        });
        copies::showCopies(nullptr, reg.database(), 2);
        QVERIFY(window.ran());
        QCOMPARE(shown, (QStringList{"helyben használható", "kézirat", "jó", "2027-01-05", "a kötés kopott"}));
        QCOMPARE(reg.rows({QStringLiteral("select leltariszam,hasznalat,muzealis,allapot from tpeldany "
                                          "order by leltariszam")},
                          {QStringLiteral("leltariszam"), QStringLiteral("hasznalat"), QStringLiteral("muzealis"),
                           QStringLiteral("allapot")}),
                 (QStringList{"1|helyben használható||", "2|helyben használható|kézirat|jó"}));
        QCOMPARE(marks,
                 (QStringList{"ex libris|Ex libris Teleki|Teleki Sámuel", "bélyegző|Sárospataki Kollégium|",
                              "bélyegző|Sárospataki Kollégium|"}));
        QCOMPARE(reg.rows({QStringLiteral("select p.leltariszam,v.fajta from tproveniencia v join tpeldany p on "
                                          "p.peldanyazon=v.peldany")},
                          {QStringLiteral("leltariszam"), QStringLiteral("fajta")}),
                 QStringList{"2|bélyegző"});
        QCOMPARE(boxes.log(),
                 (QStringList{"error: Hibás dátum az állapotnál: „2027-02-30”. Így írja: 2026-12-31.",
                              "error: Adja meg a bejegyzés szövegét vagy a korábbi tulajdonost!"}));
    }

    // A title of 1650 suggests its copies' ground, which the dialog takes only when
    // asked; a title of 1911 suggests none.
    void dialogSuggestsTheGroundFromTheRecord()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        // The year is changed before the window opens, so that the dialog finds 1650 in the
        // record. As 1650 is before 1701, the ground suggested is the one for prints older than
        // 1701.
        reg.execute({QStringLiteral("update tkonyvek set kiadev=1650 where konyvazon=1")});
        ScriptedAnswerer boxes;
        QStringList shown;
        ModalScript window([&](QWidget& modal) {
            auto* copies = dynamic_cast<copies::CopiesWindow*>(&modal);
            QVERIFY(copies);
            inDialog(*copies->ujButton, [&shown](copies::CopyDialog& dialog) {
                QVERIFY(dialog.javaslatButton->isVisible());
                shown.append(dialog.javaslatLabel->text());
                // The field is read before and after the suggestion button is pressed. The empty
                // text between the label and the ground in the expected list proves that the
                // suggestion alone fills in nothing.
                shown.append(dialog.muzealis->text());
                user::click(*dialog.javaslatButton);
                shown.append(dialog.muzealis->text());
                user::click(*dialog.okButton);
            });
            user::click(*copies->bezarButton);
        });
        copies::showCopies(nullptr, reg.database(), 1);
        QVERIFY(window.ran());
        QCOMPARE(shown,
                 (QStringList{"Javaslat a rekord alapján: 1701 előtti nyomtatvány. Megjelent 1650-ben, "
                              "1701 előtt.",
                              "", "1701 előtti nyomtatvány"}));
        QCOMPARE(reg.rows({QStringLiteral("select muzealis from tpeldany")}, {QStringLiteral("muzealis")}),
                 QStringList{"1701 előtti nyomtatvány"});

        // Starts as true so that the test fails if the script stops before it reaches the
        // assignment.
        bool suggested = true;
        ModalScript other([&](QWidget& modal) {
            auto* copies = dynamic_cast<copies::CopiesWindow*>(&modal);
            QVERIFY(copies);
            inDialog(*copies->ujButton, [&suggested](copies::CopyDialog& dialog) {
                suggested = dialog.javaslatButton->isVisible() || dialog.javaslatLabel->isVisible();
                user::click(*dialog.megsemButton);
            });
            user::click(*copies->bezarButton);
        });
        copies::showCopies(nullptr, reg.database(), 2);
        QVERIFY(other.ran());
        QVERIFY(!suggested);
        QCOMPARE(boxes.log(), QStringList());
    }

    void librarianKeepsTheCopies_data() { dbtest::addEngineRows(); }

    void librarianKeepsTheCopies()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        ScriptedAnswerer boxes;
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 1, std::nullopt, {}})));
        QVERIFY(std::holds_alternative<rules::lent::Recorded>(rules::lend(reg.database(), {2, 1, 0, false})));
        // The due day is worked out from today and the loan period in the settings, so the
        // expected row holds on whatever day the test runs.
        const QString lentRow = QStringLiteral("1|||egyéb||kölcsönben: Tóth Béla, határidő %1")
                                    .arg(loanDateText(QDate::currentDate().addDays(loanPeriod())));

        QStringList seen;
        ModalScript window([&](QWidget& modal) {
            auto* copies = dynamic_cast<copies::CopiesWindow*>(&modal);
            QVERIFY(copies);
            QCOMPARE(copies->windowTitle(), QStringLiteral("Példányok"));
            QCOMPARE(copies->konyvLabel->text(), QStringLiteral("Jókai Mór: Az arany ember"));
            seen.append(gridRows(*copies->peldanyok));

            // Two copies at once; a hand-given number taken is refused with the dialog
            // kept open, and a bad date told; then the program's numbers.
            inDialog(*copies->ujButton, [](copies::CopyDialog& dialog) {
                // The first OK meets two faults, the taken number 1 and month 13, but logs only
                // the date. With the date mended, the second OK reports the number. With the
                // number cleared, the third one stores two copies, numbered 2 and 3. The refused
                // tries leave nothing behind, as the grid read next has just these two new rows.
                user::pressKey(*dialog.darab, Qt::Key_Up);
                replaceText(*dialog.leltariszam, QStringLiteral("1"));
                replaceText(*dialog.jelzet, QStringLiteral("M 12"));
                replaceText(*dialog.beszerzes, QStringLiteral("2026-13-04"));
                user::chooseItem(*dialog.forras, 1);
                replaceText(*dialog.ar, QStringLiteral("1500"));
                user::click(*dialog.okButton);
                replaceText(*dialog.beszerzes, QStringLiteral("2026-03-04"));
                user::click(*dialog.okButton);
                QVERIFY(dialog.isVisible());
                replaceText(*dialog.leltariszam, QString());
                user::click(*dialog.okButton);
            });
            seen.append(gridRows(*copies->peldanyok));

            // The third copy's price changed.
            user::clickCell(*copies->peldanyok, 0, 3);
            inDialog(*copies->modositButton, [](copies::CopyDialog& dialog) {
                QCOMPARE(dialog.leltariszam->text(), QStringLiteral("3"));
                QCOMPARE(dialog.forras->text(), QStringLiteral("ajándék"));
                replaceText(*dialog.ar, QStringLiteral("900"));
                user::click(*dialog.okButton);
            });
            // Column 4 is the price. Sorting by it puts the lent copy without a price first, then
            // copy 3 at 900 Ft, then copy 2 at 1500 Ft.
            user::clickHeader(*copies->peldanyok, 4);
            seen.append(gridRows(*copies->peldanyok));

            // The lent copy stays; a free one goes.
            user::clickHeader(*copies->peldanyok, 0);
            user::clickCell(*copies->peldanyok, 0, 1);
            user::click(*copies->torolButton);
            user::clickCell(*copies->peldanyok, 0, 2);
            user::click(*copies->torolButton);
            seen.append(gridRows(*copies->peldanyok));
            user::click(*copies->bezarButton);
        });
        // The answers are queued before showCopies because the window runs inside that call. There
        // is one Yes for each deletion question; the notice about the lent copy takes none.
        boxes.answer({Answer::Yes, Answer::Yes});
        copies::showCopies(nullptr, reg.database(), 1);
        QVERIFY(window.ran());
        QVERIFY(!window.leftOpen());

        // The nine rows are four readings of the grid, one after the other: one row at opening,
        // three after the new copies, three in price order and two after the deletion.
        QCOMPARE(seen,
                 (QStringList{
                     lentRow,
                     lentRow,
                     "2|M 12|2026-03-04|ajándék|1500 Ft|a polcon",
                     "3|M 12|2026-03-04|ajándék|1500 Ft|a polcon",
                     lentRow,
                     "3|M 12|2026-03-04|ajándék|900 Ft|a polcon",
                     "2|M 12|2026-03-04|ajándék|1500 Ft|a polcon",
                     lentRow,
                     "3|M 12|2026-03-04|ajándék|900 Ft|a polcon",
                 }));
        QCOMPARE(boxes.log(),
                 (QStringList{
                     "error: Hibás beszerzési dátum: „2026-13-04”. Így írja: 2026-12-31.",
                     "error: A(z) 1 leltári szám már foglalt.",
                     "question: Törli a(z) 1 leltári számú példányt?",
                     "notice: A(z) 1 leltári számú példányt már kölcsönözték: törölni nem lehet, csak "
                     "selejtezéssel kerülhet ki az állományból.",
                     "question: Törli a(z) 2 leltári számú példányt?",
                 }));
    }

    // A withdrawn copy is listed with its list and stays in the stock's records when
    // the librarian tries to delete it; the copy beside it is on the shelf.
    void withdrawnCopyShowsItsList_data() { dbtest::addEngineRows(); }

    void withdrawnCopyShowsItsList()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 2, std::nullopt, {}})));
        // std::get throws if the list was refused, so the test cannot go on without one. The list
        // opened in 2027 is the one the grid shows as 2027/1.
        const auto list = std::get<rules::withdrawal::Created>(
            rules::newWithdrawalList(reg.database(), QDate(2027, 1, 5), QString()));
        QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
            rules::withdrawCopy(reg.database(), list.list, 1, QStringLiteral("elavult"))));
        ScriptedAnswerer boxes;
        boxes.answer({ScriptedAnswerer::Answer::Yes});

        // Built and shown directly, the window has no modal loop of its own, so the test can act
        // on it line by line. Settling first lets the pending events run before the grid is read.
        copies::CopiesWindow window(reg.database(), 1, QStringLiteral("Az arany ember"));
        window.show();
        user::settle();
        QCOMPARE(gridRows(*window.peldanyok), (QStringList{"1|||egyéb||törölve: 2027/1", "2|||egyéb||a polcon"}));
        user::clickCell(*window.peldanyok, 0, 1);
        user::click(*window.torolButton);
        QCOMPARE(boxes.log().last(),
                 QStringLiteral("notice: A(z) 1 leltári számú példány a(z) 2027/1 törlési jegyzéken "
                                "szerepel: a leltárkönyvben marad, törölni nem lehet."));
        QCOMPARE(gridRows(*window.peldanyok).size(), 2);
    }

    // "Törlési jegyzékre…" puts the chosen copy on the open list with its reason. A lent
    // copy is refused for any reason but its loss by the borrower, and the dialog stays
    // open to choose again; with no open list the librarian is told where to open one.
    void copyGoesOnAWithdrawalList_data() { dbtest::addEngineRows(); }

    void copyGoesOnAWithdrawalList()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 2, std::nullopt, {}})));
        QVERIFY(std::holds_alternative<rules::lent::Recorded>(rules::lend(reg.database(), {1, 1, 0, false})));
        ScriptedAnswerer boxes;
        copies::CopiesWindow window(reg.database(), 1, QStringLiteral("Az arany ember"));
        window.show();
        user::settle();
        user::clickCell(*window.peldanyok, 0, 2);
        user::click(*window.torlesreButton);
        QCOMPARE(boxes.log().last(),
                 QStringLiteral("notice: Nincs nyitott törlési jegyzék: nyisson egyet a "
                                "„Törlési jegyzékek…” ablakban!"));

        // The list is opened while the window is already on screen, so the window has to look for
        // an open list at the click and not only when it is built.
        QVERIFY(std::holds_alternative<rules::withdrawal::Created>(
            rules::newWithdrawalList(reg.database(), QDate(2027, 1, 5), QString())));
        user::clickCell(*window.peldanyok, 0, 1);
        ModalScript lent([&boxes](QWidget& modal) {
            auto* dialog = dynamic_cast<copies::WithdrawDialog*>(&modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->jegyzek->text(), QStringLiteral("2027/1"));
            // The reason is found by its text, so the test does not depend on its place in the
            // rules. It does need the combo box to hold the reasons in the same order as
            // withdrawalReasons.
            dialog->ok->setItemIndex(int(rules::withdrawalReasons().indexOf(QStringLiteral("elavult"))));
            user::click(*dialog->okButton);
            QVERIFY(
                boxes.log().last().startsWith(QStringLiteral("error: A(z) 1 leltári számú példány kölcsönben van (")));
            QVERIFY(dialog->isVisible());
            dialog->ok->setItemIndex(int(rules::withdrawalReasons().indexOf(rules::lostByReaderReason())));
            user::click(*dialog->okButton);
        });
        user::click(*window.torlesreButton);
        QVERIFY(lent.ran());
        QVERIFY(!lent.leftOpen());

        user::clickCell(*window.peldanyok, 0, 2);
        ModalScript onShelf([](QWidget& modal) {
            auto* dialog = dynamic_cast<copies::WithdrawDialog*>(&modal);
            QVERIFY(dialog);
            // No reason is chosen here, so the dialog's own preselection is stored. The last check
            // of the test expects it to be the first of withdrawalReasons.
            user::click(*dialog->okButton);
        });
        user::click(*window.torlesreButton);
        QVERIFY(onShelf.ran());
        QCOMPARE(gridRows(*window.peldanyok),
                 (QStringList{"1|||egyéb||törölve: 2027/1", "2|||egyéb||törölve: 2027/1"}));
        const std::vector<rules::WithdrawnCopy> withdrawn = rules::withdrawnCopies(reg.database(), 1);
        // The size is compared first because a failed QCOMPARE returns from the test, which keeps
        // the two indexed reads below within the vector.
        QCOMPARE(withdrawn.size(), std::size_t(2));
        QCOMPARE(withdrawn[0].reason, rules::lostByReaderReason());
        QCOMPARE(withdrawn[1].reason, rules::withdrawalReasons().first());
    }

    // A copy out on an exhibition is on no shelf: it shows its institution.
    void copyOnExhibitionShowsItsInstitution()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        // Two copies are added with 41 as the starting number, so they become 41 and 42. Only 41
        // is then put on the exhibition loan.
        QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 2, 41, {}})));
        const auto opened = rules::openExhibitionLoan(reg.database(),
                                                      {QStringLiteral("Ferenczy Múzeum"),
                                                       QStringLiteral("Régi könyvek"),
                                                       {},
                                                       QDate(2027, 2, 1),
                                                       QDate(2027, 5, 1)});
        QVERIFY(std::holds_alternative<rules::exhibition::Added>(rules::addExhibitionCopy(
            reg.database(), {std::get<rules::exhibition::Opened>(opened).loan, 41, std::nullopt, QString()})));
        copies::CopiesWindow window(reg.database(), 1, QStringLiteral("Az arany ember"));
        window.show();
        user::settle();
        const QStringList where = gridRows(*window.peldanyok, 1, 6);
        QCOMPARE(where.size(), 2);
        // Only the end of the row is compared, and the leading bar makes the match cover the whole
        // last column and not just the tail of a longer text.
        QVERIFY2(where[0].endsWith(QStringLiteral("|kiállításon: Ferenczy Múzeum")), qPrintable(where[0]));
        QVERIFY2(where[1].endsWith(QStringLiteral("|a polcon")), qPrintable(where[1]));
    }

    // "Címkék nyomtatása…" of the grid's menu opens the labels' window with the chosen
    // copy, whose label alone it prints.
    void chosenCopysLabel()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 2, 41, {}})));
        ScriptedAnswerer boxes;
        QTemporaryDir folder;
        // The folder is deleted with its object at the end of the test, so the PDF has to be read
        // before that.
        const QString pdf = folder.filePath(QStringLiteral("cimke.pdf"));
        ScriptedExport files;
        files.printToPdf(pdf);
        copies::CopiesWindow window(reg.database(), 1, QStringLiteral("Az arany ember"));
        window.show();
        user::settle();

        user::clickCell(*window.peldanyok, 0, 2);
        ModalScript labels([](QWidget& modal) {
            auto* shown = dynamic_cast<labels::LabelWindow*>(&modal);
            QVERIFY(shown);
            QVERIFY(shown->kivalasztottRadio->isChecked());
            user::click(*shown->nyomtatasButton);
            user::click(*shown->bezarButton);
        });
        user::chooseMenuEntry(user::rightClickCell(*window.peldanyok, 0, 2), QStringLiteral("Címkék nyomtatása…"));
        QVERIFY(labels.ran() && !labels.leftOpen());

        QCOMPARE(files.log(), QStringList{QStringLiteral("print: Címkék")});
        const QStringList lines = pdfText(pdf, PdfLines::Flowing).split(u'\n');
        // contains on a string list matches whole entries, so 42 must stand on a line by itself; a
        // longer number with 42 in it would not count.
        QVERIFY2(lines.contains(QStringLiteral("42")) && !lines.contains(QStringLiteral("41")),
                 qPrintable(lines.join(u'|')));
        QCOMPARE(boxes.log(), QStringList());
    }

    // "Állapot és restaurálás…" of the grid's menu shows the chosen copy's condition
    // now, the ones it replaced, the latest first, and its restorations, added and
    // removed at once; a restoration refused keeps what was typed.
    void chosenCopysConditionHistoryAndRestorations()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        QVERIFY(std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 2, 41, {}})));
        // The rules for a copy's keeping take the database key, not the inventory number, so the
        // key is looked up from number 42.
        const int copy = reg.rows({QStringLiteral("select peldanyazon from tpeldany where leltariszam=42")},
                                  {QStringLiteral("peldanyazon")})
                             .value(0)
                             .toInt();
        // The conditions are saved in turn, each replacing the one before. This leaves "rossz" as
        // the present one and "közepes" and "jó" as the history, the latest first.
        for (const auto& [condition, day] : std::initializer_list<std::pair<const char*, QDate>>{
                 {"jó", QDate(2019, 4, 1)}, {"közepes", QDate(2023, 10, 2)}, {"rossz", QDate(2026, 11, 30)}}) {
            // The stored keeping is read first and only two fields are changed, so the others are
            // written back as they were.
            rules::CopyKeeping keeping = rules::copyKeeping(reg.database(), copy);
            keeping.condition = QString::fromUtf8(condition);
            keeping.conditionDate = day;
            QVERIFY(std::holds_alternative<rules::keeping::Changed>(
                rules::changeCopyKeeping(reg.database(), copy, keeping)));
        }
        ScriptedAnswerer boxes;
        copies::CopiesWindow window(reg.database(), 1, QStringLiteral("Az arany ember"));
        window.show();
        user::settle();
        user::clickCell(*window.peldanyok, 0, 2);
        QStringList shown;
        ModalScript history([&shown](QWidget& modal) {
            auto* const condition = dynamic_cast<copies::ConditionWindow*>(&modal);
            QVERIFY(condition);
            shown.append(condition->windowTitle());
            shown.append(condition->jelenlegiLabel->text());
            shown += gridRows(*condition->elozmenyek, 1, 3);
            user::type(*condition->restauralasNap, QStringLiteral("2025-03-14"));
            // The workshop is still empty, so this press is refused with the one error in the log.
            // The day must survive, as only the other two fields are typed before the second
            // press.
            user::click(*condition->restauralasButton);
            QCOMPARE(condition->restauralasNap->text(), QStringLiteral("2025-03-14"));
            user::type(*condition->restauralasMuhely, QStringLiteral("OSZK Restaurátor Műhely"));
            user::type(*condition->restauralasLeiras, QStringLiteral("gerinc újrakötése"));
            user::click(*condition->restauralasButton);
            shown += gridRows(*condition->restauralasok);
            user::clickCell(*condition->restauralasok, 0, 1);
            user::click(*condition->restauralasTorlesButton);
            // With its last restoration removed, the grid still gives one blank row of three
            // columns, which reads as two bars.
            shown += gridRows(*condition->restauralasok);
            user::click(*condition->bezarButton);
        });
        user::chooseMenuEntry(user::rightClickCell(*window.peldanyok, 0, 2), QStringLiteral("Állapot és restaurálás…"));
        QVERIFY(history.ran() && !history.leftOpen());
        QCOMPARE(shown,
                 (QStringList{"Állapot és restaurálás: 42", "Jelenlegi állapot: rossz (2026. 11. 30.)",
                              "közepes||2023. 10. 02.", "jó||2019. 04. 01.",
                              "2025. 03. 14.|OSZK Restaurátor Műhely|gerinc újrakötése", "||"}));
        QCOMPARE(boxes.log(), QStringList{"error: Adja meg a restauráló műhelyt!"});
    }

    // The window grows with its frame, its grid with it.
    void gridGrowsWithTheWindow()
    {
        TestRegister reg(Engine::Sqlite);
        reg.seed();
        copies::CopiesWindow window(reg.database(), 1, QStringLiteral("Az arany ember"));
        window.show();
        user::settle();
        const QSize before = window.peldanyok->size();
        window.resize(window.width() + 200, window.height() + 100);
        user::settle();
        QCOMPARE(window.peldanyok->size(), before + QSize(200, 100));
        // QRect::right() is the last pixel inside the rectangle, so width minus 9 leaves a margin
        // of 8 pixels: in a window 800 wide the button ends at pixel 791, and 792 to 799 are free.
        QCOMPARE(window.bezarButton->geometry().right(), window.width() - 9);
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header; without it the class would lack its meta-object code.
QTEST_MAIN(CopiesWindowTest)
#include "tst_copieswindow.moc"
