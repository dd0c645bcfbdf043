// "Katalógusrekord" as a librarian uses it: opened from the book page's grid, every
// field typed, saved and read back, new titles entered whole, an ISBN checked and
// looked up in the register, and a change meeting someone else's; on SQLite and on
// PostgreSQL.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "recordwindow/recordwindow.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QtTest>

#include <functional>
#include <optional>

using testdb::Engine;
using Answer = ScriptedAnswerer::Answer;

namespace {

// Authors 1 and 3 (2 deleted, so that no list position is an id), one publisher, two
// titles; the first has a copy.
void seedCatalogue(ProgramFixture& program)
{
    // On an empty register the four get ids 1 to 4 in this order. After the deletion 1, 3 and 4
    // are left, so Szabó Magda is the second author kept but has id 3, and a window storing
    // positions would be found out.
    for (const char* name : {"Jókai Mór", "Törölt Szerző", "Szabó Magda", "Mikszáth Kálmán"})
        program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('%1', '', 'magyar')")
                        .arg(QString::fromUtf8(name)));
    program.run(QStringLiteral("delete from tszerzo where szerzoazon = 2"));
    program.run(QStringLiteral("insert into kiado (kiadnev) values ('Móra')"));
    // This is title 1 and the next is title 2; tests below name them by these ids in their
    // statements. No copy is entered for either, so a test that needs copies adds them itself.
    program.run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras, isbn) "
                               "values ('Abigél', 3, null, 1, 1970, '', '9789631193701')"));
    program.run(
        QStringLiteral("insert into tkonyvek (cim, szerzo, kiadev, leiras) values ('Az arany ember', 1, 1872, '')"));
}

// Clears and types by key presses, as a user would, so the window notices the change as typing;
// setting the text from code could pass it by.
void retype(ui::Edit& edit, const QString& text)
{
    user::pressKey(edit, Qt::Key_A, Qt::ControlModifier);
    user::pressKey(edit, Qt::Key_Delete);
    user::type(edit, text);
}

// Chooses by the text shown, so the tests do not depend on the order of the entries. A text not
// found fails here, before an index of -1 could be chosen.
void chooseText(ui::ComboBox& box, const QString& text)
{
    const int index = box.findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    user::chooseItem(box, index);
}

} // namespace

// Lets an answer stand in a test's data column and be fetched from it. It has to stand outside any
// namespace and before the first such use.
Q_DECLARE_METATYPE(ScriptedAnswerer::Answer)

class RecordWindowTest : public QObject {
    Q_OBJECT

private:
    std::optional<ProgramFixture> m_program;
    std::optional<ScriptedAnswerer> m_boxes;

    TForm1& form() { return m_program->form1(); }
    BookPage& books() { return *form().books; }

    // Called once in a test: cleanup() has dropped the program and the answerer of the test
    // before, so each case seeds an empty register.
    void startOn(Engine engine)
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
        seedCatalogue(*m_program);
    }

    void listEverything()
    {
        user::chooseItem(*books().keresesalapja, 5);
        user::click(*books().KeresButton1);
        user::settle();
    }

    // The grid's row listing the title; 0 where none does.
    static int rowIn(const ui::StringGrid& grid, const QString& title)
    {
        // Row 0 holds the headings, which leaves 0 free to mean that no row has the title. The
        // whole text of a cell has to match, so "Az aranyember" is not found as "Az arany ember".
        for (int row = 1; row < grid.rowCount(); ++row) {
            for (int column = 0; column < grid.columnCount(); ++column)
                if (grid.cell(column, row) == title)
                    return row;
        }
        return 0;
    }

    int rowOf(const QString& title) { return rowIn(*books().tablazat, title); }

    // Opens the record with the opener and acts in the window while it is shown; the
    // action closes it, or it is closed after.
    void inRecord(const std::function<void()>& opener, const std::function<void(recordwindow::RecordWindow&)>& action)
    {
        // The script is in place before the opener runs, as it acts in the window the opener
        // brings up. The action is kept by reference, which holds since the script does not
        // outlive this call.
        ModalScript script([&action](QWidget& modal) {
            auto* window = dynamic_cast<recordwindow::RecordWindow*>(&modal);
            QVERIFY(window);
            action(*window);
            // An action may have closed the window itself. Where it left typing unsaved, this
            // click raises the question about it, so such an action has to queue an answer before
            // it returns.
            if (window->isVisible())
                user::click(*window->bezarButton);
        });
        opener();
        user::settle();
        // The checks in the action run only if the window came up; without this one a window that
        // did not open would let the test pass.
        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
    }

    // The record of the book grid's row (0: none chosen), from the grid's context menu.
    void inRecordOf(int row, const std::function<void(recordwindow::RecordWindow&)>& action)
    {
        inRecord([&] { openFromGrid(*books().tablazat, row); }, action);
    }

    static void openFromGrid(ui::StringGrid& grid, int row)
    {
        if (row > 0)
            user::clickCell(grid, 0, row);
        // The menu needs a row to be opened on even where no book is to be chosen: row 0 leaves
        // out the click above and right-clicks row 1, while row 2 is clicked and right-clicked.
        user::chooseMenuEntry(user::rightClickCell(grid, 0, std::max(row, 1)), QStringLiteral("Katalógusrekord…"));
    }

    void addHeading(recordwindow::RecordWindow& window, const QString& heading)
    {
        retype(*window.targyszoEdit, heading);
        user::click(*window.targyszoHozzaButton);
    }

    // The values come back joined by '|' in the order of the columns named here, so the expected
    // text in the saving test has to follow that order. The title goes into the statement as it is
    // and must not hold an apostrophe.
    QStringList stored(const QString& title)
    {
        return m_program->rows(
            QStringLiteral("select * from tkonyvek where cim = '%1'").arg(title),
            QStringLiteral("szerzo,szerzo2,kiado,kiadev,leiras,isbn,issn,alcim,parhuzamoscim,szerzosegikozles,"
                           "kiadasjelzes,kiadashelye,terjedelem,meret,sorozat,sorozatszam,nyelv,eto,megjegyzes,"
                           "dokumentumtipus")
                .split(u','));
    }

    QStringList listed(const QString& select, const QString& column) { return m_program->rows(select, {column}); }

private Q_SLOTS:
    // Runs after the last cleanup(), which has already closed the program and with it the
    // connection that would keep PostgreSQL from dropping the database.
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        // The program goes first, while the answerer is still there for a box it might show as it
        // closes. Left to the order of the members, the answerer would go first.
        m_program.reset();
        m_boxes.reset();
    }

    // Every field typed into the record of "Az arany ember" is stored, and shown again
    // when the record is opened anew.
    void everyFieldSavedAndReadBack_data() { testdb::addEngineRows(); }

    void everyFieldSavedAndReadBack()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        listEverything();
        const int row = rowOf(QStringLiteral("Az arany ember"));
        // Row 0 would open an empty record instead of this title's, so the search has to have
        // found it.
        QVERIFY(row > 0);
        inRecordOf(row, [this](recordwindow::RecordWindow& window) {
            QCOMPARE(window.cimEdit->text(), QStringLiteral("Az arany ember"));
            QCOMPARE(window.szerzoBox->currentText(), QStringLiteral("Jókai Mór"));
            retype(*window.alcimEdit, QStringLiteral("regény"));
            retype(*window.parhuzamoscimEdit, QStringLiteral("Der Goldmensch"));
            chooseText(*window.szerzo2Box, QStringLiteral("Mikszáth Kálmán"));
            chooseText(*window.tovabbiSzerzoBox, QStringLiteral("Szabó Magda"));
            // Choosing a further author does not add it; the button does, as with the headings
            // below.
            user::click(*window.tovabbiHozzaButton);
            retype(*window.szerzosegikozlesEdit, QStringLiteral("Jókai Mór ; bev. Szabó Magda"));
            retype(*window.kiadasjelzesEdit, QStringLiteral("3. kiad."));
            retype(*window.kiadashelyeEdit, QStringLiteral("Budapest"));
            chooseText(*window.kiadoBox, QStringLiteral("Móra"));
            retype(*window.kiadevEdit, QStringLiteral("1975"));
            retype(*window.terjedelemEdit, QStringLiteral("450 p. : ill."));
            retype(*window.meretEdit, QStringLiteral("20 cm"));
            retype(*window.sorozatEdit, QStringLiteral("Jókai Mór összes művei"));
            retype(*window.sorozatszamEdit, QStringLiteral("12"));
            // Typed as an ISBN-10 and kept as an ISBN-13: 978 is put before the first nine digits,
            // and the check digit is worked out anew. The weighted sum of 978963075432 is 127, so
            // the last digit is 3 and not 0.
            retype(*window.isbnEdit, QStringLiteral("963-07-5432-0"));
            retype(*window.issnEdit, QStringLiteral("0028-0836"));
            retype(*window.nyelvEdit, QStringLiteral("hun"));
            chooseText(*window.dokumentumtipusBox, QStringLiteral("kézirat"));
            retype(*window.etoEdit, QStringLiteral("894.511-31"));
            // The headings are numbered as they are added, so the order of these two calls is the
            // order expected in the table and in the list.
            addHeading(window, QStringLiteral("magyar irodalom"));
            addHeading(window, QStringLiteral("regény"));
            retype(*window.leirasEdit, QStringLiteral("díszkötés"));
            retype(*window.megjegyzesEdit, QStringLiteral("A címlapon: ő, ű"));
            user::click(*window.mentesButton);
            // The ISBN-10 typed is shown as the register keeps it.
            QCOMPARE(window.isbnEdit->text(), QStringLiteral("9789630754323"));
        });
        // One notice and no more: after the save nothing is unsaved, so closing the window asks no
        // question.
        QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("notice: Rendben!")});
        // The authors and the publisher are stored by id: 1 is Jókai Mór, 4 is Mikszáth Kálmán,
        // and the second 1 is Móra.
        QCOMPARE(stored(QStringLiteral("Az arany ember")),
                 QStringList{QStringLiteral("1|4|1|1975|díszkötés|9789630754323|0028-0836|regény|Der Goldmensch|"
                                            "Jókai Mór ; bev. Szabó Magda|3. kiad.|Budapest|450 p. : ill.|20 cm|"
                                            "Jókai Mór összes művei|12|hun|894.511-31|A címlapon: ő, ű|kézirat")});
        QCOMPARE(
            listed(QStringLiteral("select targyszo from ttargyszavak order by sorszam"), QStringLiteral("targyszo")),
            (QStringList{QStringLiteral("magyar irodalom"), QStringLiteral("regény")}));
        // Szabó Magda's id. Her position among the authors, with the deleted one gone, would be
        // another number.
        QCOMPARE(listed(QStringLiteral("select szerzo from ttovabbiszerzok"), QStringLiteral("szerzo")),
                 QStringList{QStringLiteral("3")});

        // The titles are listed again so that the row is looked up in what the grid shows after
        // the save.
        listEverything();
        inRecordOf(rowOf(QStringLiteral("Az arany ember")), [](recordwindow::RecordWindow& window) {
            QCOMPARE(window.szerzo2Box->currentText(), QStringLiteral("Mikszáth Kálmán"));
            QCOMPARE(window.kiadoBox->currentText(), QStringLiteral("Móra"));
            QCOMPARE(window.tovabbiSzerzokList->count(), 1);
            QCOMPARE(window.tovabbiSzerzokList->itemText(0), QStringLiteral("Szabó Magda"));
            QCOMPARE(window.targyszavakList->count(), 2);
            QCOMPARE(window.targyszavakList->itemText(1), QStringLiteral("regény"));
            QCOMPARE(window.dokumentumtipusBox->currentText(), QStringLiteral("kézirat"));
            QCOMPARE(window.sorozatszamEdit->text(), QStringLiteral("12"));
            QCOMPARE(window.megjegyzesEdit->text(), QStringLiteral("A címlapon: ő, ű"));
            QCOMPARE(window.kiadevEdit->text(), QStringLiteral("1975"));
        });
    }

    // The record opens from both book grids and from the book editor, on the book
    // chosen there.
    void opensWhereABookIsChosen_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("place");
        // Three places on each engine. The text is both the name of the case and the value the
        // test chooses its way by.
        for (const Engine engine : testdb::engines()) {
            for (const char* place : {"book grid", "loans grid", "book editor"})
                testdb::newEngineRow(engine, place) << QString::fromLatin1(place);
        }
    }

    void opensWhereABookIsChosen()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, place);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        const QString title = QStringLiteral("Az arany ember");
        listEverything();
        // Each way of opening is only prepared here and run by inRecord(), once its script waits
        // for the window. Any place but the two named falls to the book grid.
        std::function<void()> opener;
        if (place == QStringLiteral("loans grid")) {
            user::clickTab(*form().Lapkezelo, 2);
            user::settle();
            opener = [&] { openFromGrid(*form().loans->konyvek, rowIn(*form().loans->konyvek, title)); };
        } else if (place == QStringLiteral("book editor")) {
            // Clicking the row first brings the book into the editor; the menu opened on the
            // editor's panel has no row of its own to go by.
            user::clickCell(*books().tablazat, 0, rowOf(title));
            opener = [&] {
                user::chooseMenuEntry(user::rightClickAt(*books().Panel2, QPoint(4, 4)),
                                      QStringLiteral("Katalógusrekord…"));
            };
        } else {
            opener = [&] { openFromGrid(*books().tablazat, rowOf(title)); };
        }
        // Whatever the way in, the window has to show the same title under the same id, 2.
        inRecord(opener, [&](recordwindow::RecordWindow& window) {
            QCOMPARE(window.cimEdit->text(), title);
            QCOMPARE(window.cimkeLabel->text(), QStringLiteral("2. cím"));
        });
        QCOMPARE(m_boxes->takeLog(), QStringList());
    }

    // Typing not saved is not lost by closing: saved, dropped, or the window stays.
    void closingWithUnsavedTypingAsks_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("stays");
        QTest::addColumn<QString>("stored");
        // The last column is the place of publication afterwards. It starts out empty in the
        // register, shown as <null>, and only saving changes it to Budapest.
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "save") << Answer::Save << false << QStringLiteral("Budapest");
            testdb::newEngineRow(engine, "drop") << Answer::Drop << false << QStringLiteral("<null>");
            testdb::newEngineRow(engine, "stay") << Answer::Stay << true << QStringLiteral("<null>");
        }
    }

    void closingWithUnsavedTypingAsks()
    {
        QFETCH(Engine, engine);
        QFETCH(Answer, answer);
        QFETCH(bool, stays);
        QFETCH(QString, stored);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        listEverything();
        inRecordOf(rowOf(QStringLiteral("Az arany ember")), [&](recordwindow::RecordWindow& window) {
            retype(*window.kiadashelyeEdit, QStringLiteral("Budapest"));
            m_boxes->answer({answer});
            user::click(*window.bezarButton);
            QCOMPARE(window.isVisible(), stays);
            // A window that stayed is closed by inRecord() after this action, and the question
            // comes a second time; dropping the typing then lets it close.
            if (stays)
                m_boxes->answer({Answer::Drop});
        });
        const QStringList log = m_boxes->takeLog();
        QVERIFY(!log.isEmpty());
        // Only the first entry is compared, as the cases differ in what follows: the stay case,
        // for one, asks twice.
        QCOMPARE(log.first(),
                 QStringLiteral("unsaved: A katalógusrekord változása nincs elmentve. Menti, elveti, vagy marad?"));
        QCOMPARE(m_program->rows(QStringLiteral("select * from tkonyvek where konyvazon = 2"),
                                 {QStringLiteral("kiadashelye")}),
                 QStringList{stored});
    }

    // The register's marks for no author (-1) and no publisher (0), as the book editor
    // stores them, stay as they are where the librarian changes something else.
    void noneMarksAreKept_data() { testdb::addEngineRows(); }

    void noneMarksAreKept()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // Set before the window opens, so these marks are what it reads and has to give back at
        // the save.
        m_program->run(QStringLiteral("update tkonyvek set szerzo2 = -1, kiado = 0 where konyvazon = 2"));
        listEverything();
        inRecordOf(rowOf(QStringLiteral("Az arany ember")), [this](recordwindow::RecordWindow& window) {
            // The mark for no author shows as an empty box. Only the language is changed below,
            // and the row stored has to read 1|-1|0|hun, with the marks neither cleared to null
            // nor taken for ids.
            QCOMPARE(window.szerzo2Box->currentText(), QString());
            retype(*window.nyelvEdit, QStringLiteral("hun"));
            user::click(*window.mentesButton);
        });
        QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("notice: Rendben!")});
        QCOMPARE(m_program->rows(QStringLiteral("select * from tkonyvek where konyvazon = 2"),
                                 {QStringLiteral("szerzo"), QStringLiteral("szerzo2"), QStringLiteral("kiado"),
                                  QStringLiteral("nyelv")}),
                 QStringList{QStringLiteral("1|-1|0|hun")});
    }

    // The record shows the provenance marks its copies bear, each copy by its number;
    // a title whose copies bear none shows none.
    void recordShowsItsCopiesMarks()
    {
        startOn(Engine::Sqlite);
        // Three copies of title 2, of which 7 and 9 get marks and 8 gets none, so the text
        // expected has no line for 8.
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (2, 7), (2, 8), (2, 9)"));
        m_program->run(QStringLiteral("insert into tproveniencia (peldany, fajta, szoveg, tulajdonos) select "
                                      "peldanyazon, 'ex libris', 'Ex libris', 'Teleki Sámuel' from tpeldany "
                                      "where leltariszam in (7, 9)"));
        // This mark has a text and no owner, while the ones above have both. The label is expected
        // to show the owner where there is one, Teleki Sámuel and not "Ex libris", and the text
        // otherwise.
        m_program->run(QStringLiteral("insert into tproveniencia (peldany, fajta, szoveg) select peldanyazon, "
                                      "'bélyegző', 'Sárospataki Kollégium' from tpeldany where leltariszam = 9"));
        listEverything();
        // Kept outside the action, since the window is closed by the time the text is compared.
        QString shown;
        inRecordOf(rowOf(QStringLiteral("Az arany ember")), [&shown](recordwindow::RecordWindow& window) {
            shown = window.bejegyzesekLabel->text();
            user::click(*window.bezarButton);
        });
        // One line for each copy with a mark, and the two marks of copy 9 on one line with a
        // semicolon between them.
        QCOMPARE(shown,
                 QStringLiteral("7: ex libris: Teleki Sámuel\n9: ex libris: Teleki Sámuel; bélyegző: "
                                "Sárospataki Kollégium"));
        // This title has no copies in this test, so the label has to be empty, not still filled
        // from the title before.
        inRecordOf(rowOf(QStringLiteral("Abigél")), [&shown](recordwindow::RecordWindow& window) {
            shown = window.bejegyzesekLabel->text();
            user::click(*window.bezarButton);
        });
        QCOMPARE(shown, QString());
        QCOMPARE(m_boxes->takeLog(), QStringList());
    }

    // A title renamed from the loans page's grid is listed there by its new name.
    void loansGridListsTheChangedTitle_data() { testdb::addEngineRows(); }

    void loansGridListsTheChangedTitle()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // The loans page's grid lists the titles without a search on the book page, so
        // listEverything() is not called here.
        user::clickTab(*form().Lapkezelo, 2);
        user::settle();
        ui::StringGrid& grid = *form().loans->konyvek;
        inRecord([&] { openFromGrid(grid, rowIn(grid, QStringLiteral("Az arany ember"))); },
                 [](recordwindow::RecordWindow& window) {
                     retype(*window.cimEdit, QStringLiteral("Az aranyember"));
                     user::click(*window.mentesButton);
                 });
        QCOMPARE(m_boxes->takeLog(), QStringList{QStringLiteral("notice: Rendben!")});
        // The test does not list the titles again, so the save itself has to have renewed the
        // grid. The new name must be found and the old one gone, which the 0 of rowIn() tells.
        QVERIFY(rowIn(grid, QStringLiteral("Az aranyember")) > 0);
        QCOMPARE(rowIn(grid, QStringLiteral("Az arany ember")), 0);
    }

    // A new title typed whole into an empty record is stored with its first copy, and
    // the grid lists it.
    void newTitleEnteredWhole_data() { testdb::addEngineRows(); }

    void newTitleEnteredWhole()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // Row 0 leaves the grid without a chosen book, and the same menu entry then opens an empty
        // record for a new title.
        inRecordOf(0, [this](recordwindow::RecordWindow& window) {
            QCOMPARE(window.cimkeLabel->text(), QStringLiteral("Új cím"));
            retype(*window.cimEdit, QStringLiteral("Tüskevár"));
            chooseText(*window.szerzoBox, QStringLiteral("Jókai Mór"));
            // A scanned back cover: the EAN-13 with its price add-on.
            retype(*window.isbnEdit, QStringLiteral("978963116412151200"));
            // Leaving the box is what has the number checked. Of the 18 digits scanned the first
            // 13 are the ISBN and the five after them, 51200, the add-on, which has to be cut off.
            user::pressKey(*window.isbnEdit, Qt::Key_Tab);
            QCOMPARE(window.isbnEdit->text(), QStringLiteral("9789631164121"));
            // No message means that the check digit is right and that no other title in the
            // register has this number.
            QCOMPARE(window.isbnUzenet->text(), QString());
            addHeading(window, QStringLiteral("ifjúsági regény"));
            user::click(*window.mentesButton);
            // Before the save the window stood for no book. Now it has one, and the label changes
            // from "Új cím" to the new title's number, which the test leaves open.
            QVERIFY(window.book());
            QVERIFY(window.cimkeLabel->text().endsWith(QStringLiteral(". cím")));
        });
        const QStringList log = m_boxes->takeLog();
        QCOMPARE(log.size(), 1);
        // Only the beginning is compared, as the notice goes on with the inventory number the
        // register gave the copy.
        QVERIFY2(log.first().startsWith(QStringLiteral("notice: Rendben! Az új cím első példányának leltári száma:")),
                 qPrintable(log.join(u'\n')));
        QCOMPARE(m_program->rows(QStringLiteral("select * from tkonyvek where cim = 'Tüskevár'"),
                                 {QStringLiteral("szerzo"), QStringLiteral("isbn")}),
                 QStringList{QStringLiteral("1|9789631164121")});
        // Counted through the title, since the test does not know the new book's id.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tpeldany p join tkonyvek k on "
                                                "k.konyvazon = p.konyv where k.cim = 'Tüskevár'"),
                                 {QStringLiteral("n")}),
                 QStringList{QStringLiteral("1")});
        // The grid may list the new title by itself after the save; if it does not, the search is
        // made once and the grid read again. The title missing after that fails the test.
        QVERIFY(rowOf(QStringLiteral("Tüskevár")) > 0 || (listEverything(), rowOf(QStringLiteral("Tüskevár")) > 0));
    }

    // An ISBN another title has is told as the box is left, and at the save a new copy
    // of that title is offered instead of a second title.
    void takenIsbnOffersACopy_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("copiesOfAbigel");
        // The seeded "Abigél" has no copy, so the count afterwards is 1 where the offer is taken
        // and 0 where it is refused.
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "a new copy") << Answer::Yes << QStringLiteral("1");
            testdb::newEngineRow(engine, "nothing") << Answer::No << QStringLiteral("0");
        }
    }

    void takenIsbnOffersACopy()
    {
        QFETCH(Engine, engine);
        QFETCH(Answer, answer);
        QFETCH(QString, copiesOfAbigel);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // The same sentence is expected twice: beside the box when it is left, and at the head of
        // the question asked at the save.
        const QString taken = QStringLiteral("Ez az ISBN már szerepel a nyilvántartásban: „Abigél” (1. cím).");
        inRecordOf(0, [&](recordwindow::RecordWindow& window) {
            retype(*window.cimEdit, QStringLiteral("Abigél"));
            // The ISBN-10 form of the number stored as 9789631193701, hyphens and all: the title
            // has to be found although the two texts share neither their beginning nor their last
            // digit.
            retype(*window.isbnEdit, QStringLiteral("963-11-9370-5"));
            user::pressKey(*window.isbnEdit, Qt::Key_Tab);
            QCOMPARE(window.isbnUzenet->text(), taken);
            m_boxes->answer({answer});
            user::click(*window.mentesButton);
            // Holds for either answer: a copy added to "Abigél" does not turn this record into a
            // stored one.
            QVERIFY(!window.book());
            // Nothing was stored of the typing: closing asks, and drops it.
            m_boxes->answer({Answer::Drop});
        });
        const QStringList log = m_boxes->takeLog();
        QVERIFY(!log.isEmpty());
        QCOMPARE(log.first(),
                 QStringLiteral("question: ") + taken
                     + QStringLiteral(" Új példányt vesz fel ehhez a címhez második cím helyett?"));
        // Still the two seeded titles, so no second "Abigél" came of either answer.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkonyvek"), {QStringLiteral("n")}),
                 QStringList{QStringLiteral("2")});
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tpeldany where konyv = 1"),
                                 {QStringLiteral("n")}),
                 QStringList{copiesOfAbigel});
    }

    // A wrong check digit is refused with the digit expected, and nothing is stored.
    void wrongIsbnIsRefused_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<QString>("typed");
        for (const Engine engine : testdb::engines()) {
            // Each number is wrong in its last digit alone: 963-11-9370 calls for 5 and not 4, and
            // 978-963-11-9370 for 1 and not 2.
            testdb::newEngineRow(engine, "ISBN-10") << QStringLiteral("963-11-9370-4");
            testdb::newEngineRow(engine, "ISBN-13") << QStringLiteral("978-963-11-9370-2");
        }
    }

    void wrongIsbnIsRefused()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, typed);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        inRecordOf(0, [&](recordwindow::RecordWindow& window) {
            retype(*window.cimEdit, QStringLiteral("Hibás"));
            retype(*window.isbnEdit, typed);
            user::pressKey(*window.isbnEdit, Qt::Key_Tab);
            // The message has to quote the number as it was typed, hyphens included, so that it
            // can be compared with the book.
            QVERIFY2(window.isbnUzenet->text().contains(typed), qPrintable(window.isbnUzenet->text()));
            user::click(*window.mentesButton);
            // The refused save leaves the typing unsaved, so closing the window asks about it.
            // That makes the two log entries counted below: the error first, the question last.
            m_boxes->answer({Answer::Drop});
        });
        const QStringList log = m_boxes->takeLog();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.last(), QStringLiteral("unsaved: Az új cím nincs elmentve. Menti, elveti, vagy marad?"));
        QVERIFY2(log.first().startsWith(QStringLiteral("error: ")) && log.first().contains(typed),
                 qPrintable(log.first()));
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkonyvek"), {QStringLiteral("n")}),
                 QStringList{QStringLiteral("2")});
    }

    // Someone else changed the record since the window showed it: the librarian sees
    // what it holds now and either keeps it (the window shows it) or overwrites it (an
    // empty box stores no value).
    void changedMeanwhileIsAsked_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("titleAfter");
        QTest::addColumn<QString>("seriesAfter");
        // Overwriting stores the typed title and, as the series box was empty, no series; keeping
        // theirs leaves both of the other's values. The texts are what the boxes and the row are
        // to hold after the answer.
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "overwrite") << Answer::Yes << QStringLiteral("Az aranyember") << QString();
            testdb::newEngineRow(engine, "keep theirs")
                << Answer::No << QStringLiteral("Az arany ember (új kiadás)") << QStringLiteral("Jókai");
        }
    }

    void changedMeanwhileIsAsked()
    {
        QFETCH(Engine, engine);
        QFETCH(Answer, answer);
        QFETCH(QString, titleAfter);
        QFETCH(QString, seriesAfter);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        listEverything();
        inRecordOf(rowOf(QStringLiteral("Az arany ember")), [&](recordwindow::RecordWindow& window) {
            // Written past the window, after it has read the record and before it saves, which is
            // how another user's change would come in between.
            m_program->run(QStringLiteral("update tkonyvek set cim = 'Az arany ember (új kiadás)', "
                                          "sorozat = 'Jókai' where konyvazon = 2"));
            retype(*window.cimEdit, QStringLiteral("Az aranyember"));
            m_boxes->answer({answer});
            user::click(*window.mentesButton);
            // Checked while the window is still open: after "no" it has to show the other's title
            // and series in place of the typing, after "yes" the typing stays.
            QCOMPARE(window.cimEdit->text(), titleAfter);
            QCOMPARE(window.sorozatEdit->text(), seriesAfter);
        });
        const QStringList log = m_boxes->takeLog();
        QVERIFY(!log.isEmpty());
        // The question names the record as the register holds it now, with the other's title and
        // the author, and not as the librarian typed it.
        QVERIFY2(log.first().startsWith(QStringLiteral("question: A bejegyzést közben más módosította: "
                                                       "Az arany ember (új kiadás); Jókai Mór")),
                 qPrintable(log.first()));
        // The row expected is the title and the series with '|' between them; an empty series has
        // to be stored as null, not as an empty text, and so reads <null>.
        QCOMPARE(m_program->rows(QStringLiteral("select * from tkonyvek where konyvazon = 2"),
                                 {QStringLiteral("cim"), QStringLiteral("sorozat")}),
                 QStringList{titleAfter + u'|' + (seriesAfter.isEmpty() ? QStringLiteral("<null>") : seriesAfter)});
    }
};

QTEST_MAIN(RecordWindowTest)
#include "tst_recordwindow.moc"
