// The book editor as a librarian uses it: a grid row selected, authors and a
// publisher picked in the dialogs, the year stepped, books added, changed and
// deleted; on SQLite and on PostgreSQL.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "mainwindow/tform1.h"
#include "rules/loandates.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/stringgrid.h"
#include "ui/updown.h"
#include "ui/widgets.h"

#include <QtTest>

#include <functional>
#include <optional>

using testdb::Engine;
using Answer = ScriptedAnswerer::Answer;
using Direction = ui::UpDown::Direction;

namespace {

// The values are positions in the keresesalapja combo box: search() hands them to user::chooseItem
// as the item to pick. They have to follow the order of the box's entries, not any order of this
// enum's own.
enum Basis { ByAuthor = 0, ByTitle = 1, ByYear = 2, Everything = 5 };

// The order here is the order of the fields in each string books() returns, so every expected row
// reads title|first author|second author|publisher|year|description. The book's id is not among
// them.
const QString bookColumns = QStringLiteral("cim,szerzo,szerzo2,kiado,kiadev,leiras");

// Authors with ids 1, 3, 4 (2 deleted) and publishers with ids 1, 3 (2 deleted), so
// that no list position plus one is an id; three books.
void seedCatalogue(ProgramFixture& program)
{
    // No id is given, so the ids follow from the order of the inserts. Reordering the names breaks
    // the literal ids in the tests: Mikszáth Kálmán is author 3 and Móricz Zsigmond author 4,
    // though they are the second and third entries of the list once author 2 is gone.
    for (const char* name : {"Jókai Mór", "Törölt Szerző", "Mikszáth Kálmán", "Móricz Zsigmond"})
        program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('%1', '', 'magyar')")
                        .arg(QString::fromUtf8(name)));
    program.run(QStringLiteral("delete from tszerzo where szerzoazon = 2"));
    for (const char* name : {"Móra", "Törölt Kiadó", "Európa"})
        program.run(QStringLiteral("insert into kiado (kiadnev) values ('%1')").arg(QString::fromUtf8(name)));
    // Európa keeps id 3 while it becomes the second entry of the publisher list, so a pick that
    // stored position plus one would point at the deleted publisher 2.
    program.run(QStringLiteral("delete from kiado where kiadazon = 2"));
    // Each arg() call fills the lowest numbered marker still left, so the calls below have to come
    // in the order of the columns: title, first author, second author, publisher, year,
    // description.
    const QString book = QStringLiteral(
        "insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values ('%1', %2, %3, %4, %5, '%6')");
    program.run(
        book.arg(QStringLiteral("Az arany ember")).arg(1).arg(3).arg(1).arg(1872).arg(QStringLiteral("regény")));
    // A second author of -1 means none: the editor shows that box empty and hands the -1 back when
    // the book is saved. Several tests use this book, id 2, because it has neither a second author
    // nor a description.
    program.run(book.arg(QStringLiteral("A fekete város")).arg(3).arg(-1).arg(3).arg(1911).arg(QString()));
    program.run(book.arg(QStringLiteral("Légy jó mindhalálig")).arg(4).arg(1).arg(3).arg(1920).arg(QString()));
}

} // namespace

// Every test builds its own program through startOn(), drives it with simulated clicks and keys,
// and then compares three things: the editor as joined strings, the message boxes as a log, and
// the rows stored in the database. cleanup() tears the program down again, so no test sees the
// books or the selection of another.
class BookEditorTest : public QObject {
    Q_OBJECT

private:
    // Optional because the engine is known only once a test has fetched its data row. It is filled
    // by startOn() and emptied by cleanup().
    std::optional<ProgramFixture> m_program;
    // Holds the answers queued for message boxes and the log of the boxes shown, each entry
    // starting with its kind, as in "notice: Rendben!" or "question: ...".
    std::optional<ScriptedAnswerer> m_boxes;

    // Valid only between startOn() and cleanup(), since it reaches through m_program without
    // checking that it is filled.
    TForm1& form() { return m_program->form1(); }

    // The answerer comes first, so that it is in place before the program runs and could show a
    // box. Seeding comes after start(), so the grid the program opens with lists none of the
    // books: a test that needs rows must call search() first.
    void startOn(Engine engine)
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
        seedCatalogue(*m_program);
    }

    // Works through the keyboard and the search button, as a user would. The old text is selected
    // and deleted first because a test may search twice: after "arany", typing "mindhalálig" alone
    // would look for "aranymindhalálig". With no text given, the box is left empty.
    void search(int basis, const QString& text = QString())
    {
        user::chooseItem(*form().books->keresesalapja, basis);
        user::pressKey(*form().books->keresedit, Qt::Key_A, Qt::ControlModifier);
        user::pressKey(*form().books->keresedit, Qt::Key_Delete);
        user::type(*form().books->keresedit, text);
        user::click(*form().books->KeresButton1);
        user::settle();
    }

    // Replaces what the box holds, whatever it was, by key presses instead of setting the text, so
    // the box goes through the same events as under a user's hands.
    void retype(ui::Edit& edit, const QString& text)
    {
        user::pressKey(edit, Qt::Key_A, Qt::ControlModifier);
        user::pressKey(edit, Qt::Key_Delete);
        user::type(edit, text);
    }

    // Opens a dialog with the button and acts inside it while it is shown.
    void inDialog(ui::Button& opener, const std::function<void()>& action)
    {
        // The script has to exist before the click, because the click opens a modal dialog and
        // does not come back until that is closed. The action therefore runs inside the click and
        // must itself close the dialog.
        ModalScript script([&action](QWidget&) { action(); });
        user::click(opener);
        user::settle();
        // These checks catch a button that opened no dialog and an action that did not close it. A
        // failing QVERIFY returns from this helper only: the failure is recorded, but the calling
        // test goes on with its next line.
        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
    }

    // The entry is a position in the list counted from 0, not an author id: entry 0 is author 1,
    // entry 1 is author 3 and entry 2 is author 4. The opener decides which slot gets the pick:
    // Button1 the first author, Button2 the second.
    void pickAuthor(ui::Button& opener, int entry)
    {
        inDialog(opener, [entry] {
            user::clickListEntry(*Uszerzokeres::Form2->ListBox1, entry);
            user::click(*Uszerzokeres::Form2->Button2);
        });
    }

    // As with authors, the entry is a list position: 0 is Móra with id 1, 1 is Európa with id 3.
    void pickPublisher(int entry)
    {
        inDialog(*form().books->Button3, [entry] {
            user::clickListEntry(*UKiadKeres::Form3->listkiad, entry);
            user::click(*UKiadKeres::Form3->buttonok);
        });
    }

    // The order is that of the editor, both authors before the title, and so differs from that of
    // books(). Empty boxes keep their separators, so an editor with nothing in it reads "|||||".
    QString editorText()
    {
        return QStringList{form().books->szerzoEdit1->text(), form().books->szerzoEdit2->text(),
                           form().books->cimedit->text(),     form().books->kiadedit->text(),
                           form().books->kiadevedit->text(),  form().books->leiredit->text()}
            .join(u'|');
    }

    // Gives the ids behind the names shown: first author, second author, publisher, book. A
    // cleared editor reads "-1,-1,0,0", since an author slot is emptied to -1 but the publisher
    // and the book to 0.
    QString editorIds()
    {
        return QStringLiteral("%1,%2,%3,%4")
            .arg(form().books->szerzo1azon)
            .arg(form().books->szerzo2azon)
            .arg(form().books->konyvkiado)
            .arg(form().books->valasztottkonyv);
    }

    // One string for each row, its fields joined by "|", with a NULL shown as "<null>". Tests
    // compare the whole list where they can, so that a row added or lost by mistake shows up as
    // well.
    QStringList books() { return m_program->rows(QStringLiteral("select * from tkonyvek"), bookColumns.split(u',')); }

    // The second book without its description, or "<no row>".
    QString secondBook()
    {
        const QStringList found = m_program->rows(QStringLiteral("select * from tkonyvek where konyvazon = 2"),
                                                  QStringLiteral("cim,szerzo,szerzo2,kiado,kiadev").split(u','));
        // The marker keeps a deleted book apart from a failed comparison on an empty list, and it
        // serves as an expected value in the data of changeChecksTheBookAsTheSearchReadIt.
        return found.isEmpty() ? QStringLiteral("<no row>") : found.first();
    }

private Q_SLOTS:
    // Qt Test calls this once, after the last test and its cleanup(), so no program of this class
    // is still using the shared database when it is dropped.
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    // Qt Test calls this after every data row, also after a failed one. The program goes before
    // the answerer, the reverse of startOn(), so that the answerer is there for as long as the
    // program is.
    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    void selectingARowLoadsTheEditor_data() { testdb::addEngineRows(); }

    void selectingARowLoadsTheEditor()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        search(Everything);

        // The cell is given as column, then row, and row 0 is the header, so this is the second
        // book. Column 3 shows that a click need not be on the title. Column 2 would not do: it is
        // the second author, empty for this book, and a click on an empty cell clears the editor.
        user::clickCell(*form().books->tablazat, 3, 2);

        // The book's own description, empty here, not what the box showed before.
        QCOMPARE(editorText(), QStringLiteral("Mikszáth Kálmán||A fekete város|Európa|1911|"));
        // Author 3, no second author, publisher 3, book 2.
        QCOMPARE(editorIds(), QStringLiteral("3,-1,3,2"));
        QCOMPARE(form().books->valasztottsor, 2);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void emptyCellClearsTheEditor_data()
    {
        QTest::addColumn<bool>("searchedFirst");
        QTest::addColumn<int>("column");
        // The two rows reach an empty cell in different ways: a row that holds no book at all, and
        // the empty second author in the row of a real book.
        QTest::newRow("an empty row of the start") << false << 0;
        QTest::newRow("an empty name in a book row") << true << 2;
    }

    void emptyCellClearsTheEditor()
    {
        QFETCH(bool, searchedFirst);
        QFETCH(int, column);
        startOn(Engine::Sqlite);
        // After the search the row holds "A fekete város". Without a search the grid is empty, and
        // row 2 is clicked first so that the click on row 1 below moves the selection.
        if (searchedFirst)
            search(ByTitle, QStringLiteral("fekete"));
        else
            user::clickCell(*form().books->tablazat, 0, 2);

        user::clickCell(*form().books->tablazat, column, 1);

        // The description box keeps its text: at the start none, its initial text greyed.
        QCOMPARE(editorText(), QStringLiteral("|||||"));
        QCOMPARE(editorIds(), QStringLiteral("-1,-1,0,0"));
    }

    // The initial texts show greyed and are never stored: no title "cím", no year
    // 1900, no description "leírás".
    void addingStraightAfterStartStoresNoInitialText()
    {
        startOn(Engine::Sqlite);
        // With the seeded books gone, the added one is the only row, and books() can be compared
        // as a whole.
        m_program->run(QStringLiteral("delete from tkonyvek"));
        // Text and placeholder are checked apart: the user sees "cím" in the title box, but text()
        // is empty, and text() is what could be stored. The year box has no initial text at all.
        const QList<QPair<ui::Edit*, QString>> initial{{form().books->szerzoEdit1, QStringLiteral("szerző1")},
                                                       {form().books->szerzoEdit2, QStringLiteral("szerző2")},
                                                       {form().books->cimedit, QStringLiteral("cím")},
                                                       {form().books->kiadedit, QStringLiteral("kiadó")},
                                                       {form().books->kiadevedit, QString()},
                                                       {form().books->leiredit, QStringLiteral("leírás")}};
        for (const auto& [box, text] : initial) {
            QCOMPARE(box->text(), QString());
            QCOMPARE(box->placeholderText(), text);
        }

        // Nothing is required of a new book: adding from an untouched editor is accepted and
        // stores a row.
        user::click(*form().books->konyvhozzabutton);

        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: Rendben!")});
        // The ids are 0 here, not -1, because no book was loaded and no dialog used. Both values
        // occur for "no author" in stored rows: 0 from an editor still as it started, -1 from one
        // that loaded a book without a second author.
        QCOMPARE(books(), QStringList{QStringLiteral("<null>|0|0|0|<null>|<null>")});
    }

    void onlyATitleTypedStoresOnlyTheTitle()
    {
        startOn(Engine::Sqlite);
        m_program->run(QStringLiteral("delete from tkonyvek"));
        user::clickInto(*form().books->cimedit);
        user::type(*form().books->cimedit, QStringLiteral("Árvácska"));

        user::click(*form().books->konyvhozzabutton);

        QCOMPARE(books(), QStringList{QStringLiteral("Árvácska|0|0|0|<null>|<null>")});
    }

    // As the import reads a year cell: the year stored, the words kept in the description.
    void uncertainYearIsReadAsTheImportReadsIt_data()
    {
        // "stored" is only the end of the row, year and description; the test puts
        // "Árvácska|0|0|0|" before it. The plain literals reach the QString columns because Qt
        // Test converts a const char* from UTF-8.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("stored");
        // The year is taken out of the words, and since they say more than the number they are
        // added to the description on a line of their own.
        QTest::newRow("kb. 1890") << "kb. 1890"
                                  << "regény"
                                  << "1890|regény\nKiadás éve a forrásban: kb. 1890";
        // With no description before it, the note stands alone, without a leading line break.
        QTest::newRow("in brackets, no description") << "[1890]"
                                                     << ""
                                                     << "1890|Kiadás éve a forrásban: [1890]";
        // Words without a year in them leave the year NULL, but are still kept in the description.
        QTest::newRow("no year") << "é. n."
                                 << "regény"
                                 << "<null>|regény\nKiadás éve a forrásban: é. n.";
        // Blanks alone do not make a year uncertain: " 1872" is stored as 1872 and no note is
        // added. In the next row only blanks are typed, which counts as an empty box and not as
        // words worth keeping.
        QTest::newRow("a year after a blank") << " 1872"
                                              << "regény"
                                              << "1872|regény";
        QTest::newRow("blanks") << "   "
                                << "regény"
                                << "<null>|regény";
    }

    void uncertainYearIsReadAsTheImportReadsIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, description);
        QFETCH(QString, stored);
        startOn(Engine::Sqlite);
        m_program->run(QStringLiteral("delete from tkonyvek"));
        user::clickInto(*form().books->cimedit);
        user::type(*form().books->cimedit, QStringLiteral("Árvácska"));
        retype(*form().books->kiadevedit, typed);
        // For an empty description the box is not touched, so this also checks that its greyed
        // initial text does not get in front of the note.
        if (!description.isEmpty())
            retype(*form().books->leiredit, description);

        user::click(*form().books->konyvhozzabutton);

        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: Rendben!")});
        QCOMPARE(books(), QStringList{QStringLiteral("Árvácska|0|0|0|") + stored});
    }

    void addingStoresPicksAndTypedValues_data() { testdb::addEngineRows(); }

    void addingStoresPicksAndTypedValues()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);

        // Third entries: the author with id 4 and, of two publishers, the one with id 3.
        pickAuthor(*form().books->Button1, 2);
        // The second entry is author 3, Mikszáth Kálmán. Position plus one would be 2, the deleted
        // author.
        pickAuthor(*form().books->Button2, 1);
        pickPublisher(1);
        retype(*form().books->cimedit, QStringLiteral("Árvácska"));
        retype(*form().books->leiredit, QStringLiteral("ifjúsági regény"));
        // The typed 1900 is stepped once to 1901 below, and 1901 is what must be stored: the
        // button works on the text typed, and the add reads the result.
        retype(*form().books->kiadevedit, QStringLiteral("1900"));
        user::pressUpDown(*form().books->UpDown1, Direction::Up);
        user::click(*form().books->konyvhozzabutton);

        // Adding does not empty the editor; the picks and the typed values stay as they were.
        QCOMPARE(editorText(), QStringLiteral("Móricz Zsigmond|Mikszáth Kálmán|Árvácska|Európa|1901|ifjúsági regény"));
        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: Rendben!")});
        // The picks arrive as ids, 4 and 3 for the authors and 3 for the publisher, and the new
        // book is the last row.
        QCOMPARE(books().last(), QStringLiteral("Árvácska|4|3|3|1901|ifjúsági regény"));
        // The grid is not searched again.
        QCOMPARE(form().books->tablazat->cell(0, 1), QString());
    }

    void dialogsLeftWithoutAChoiceKeepTheSlot_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("leaving");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("ids");
        // What the editor holds before the dialog under test is opened: book 1 loaded with authors
        // 1 and 3 and publisher 1, then the second author picked as 4 and the publisher as 3. That
        // gives the ids 1,4,3,1, which the close box must leave alone.
        const QString picked = QStringLiteral("Jókai Mór|Móricz Zsigmond|Az arany ember|Európa|1872|regény");
        QTest::newRow("author: close box") << "author"
                                           << "close" << picked << "1,4,3,1";
        // "Ok" hands back the entry the panel shows, which stays selected after a save.
        QTest::newRow("author: Ok after a saved change")
            << "author"
            << "ok after change" << QStringLiteral("Mikszáth Kálmán|Móricz Zsigmond|Az arany ember|Európa|1872|regény")
            << "3,4,3,1";
        // Cancelling differs from closing: it empties the slot the dialog was opened for, an
        // author to -1 and, two rows below, the publisher to 0.
        QTest::newRow("author: Mégsem empties only its slot")
            << "author"
            << "cancel" << QStringLiteral("|Móricz Zsigmond|Az arany ember|Európa|1872|regény") << "-1,4,3,1";
        QTest::newRow("publisher: close box") << "publisher"
                                              << "close" << picked << "1,4,3,1";
        QTest::newRow("publisher: Mégsem empties the slot")
            << "publisher"
            << "cancel" << QStringLiteral("Jókai Mór|Móricz Zsigmond|Az arany ember||1872|regény") << "1,4,0,1";
        // Entry 0 is chosen here, so the publisher goes from Európa, 3, to Móra, 1. The author row
        // above uses entry 1, which is author 3.
        QTest::newRow("publisher: Ok after a saved change")
            << "publisher"
            << "ok after change" << QStringLiteral("Jókai Mór|Móricz Zsigmond|Az arany ember|Móra|1872|regény")
            << "1,4,1,1";
    }

    void dialogsLeftWithoutAChoiceKeepTheSlot()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, leaving);
        QFETCH(QString, editor);
        QFETCH(QString, ids);
        startOn(Engine::Sqlite);
        search(Everything);
        user::clickCell(*form().books->tablazat, 0, 1);
        // Earlier picks leave values behind in each dialog that its close box must not reuse.
        pickAuthor(*form().books->Button2, 2);
        pickPublisher(1);
        const bool author = dialog == u"author";
        // The two forms are of different classes, so one side is cast to the common base to give
        // the conditional a single type. The buttons and lists below need no cast, as both sides
        // already have the same type.
        ui::Form& shown = author ? static_cast<ui::Form&>(*Uszerzokeres::Form2) : *UKiadKeres::Form3;
        ui::Button& cancel = author ? *Uszerzokeres::Form2->Button3 : *UKiadKeres::Form3->buttoncancel;
        ui::Button& ok = author ? *Uszerzokeres::Form2->Button2 : *UKiadKeres::Form3->buttonok;
        ui::ListBox& list = author ? *Uszerzokeres::Form2->ListBox1 : *UKiadKeres::Form3->listkiad;

        // Capturing by reference is sound here because inDialog() runs the action before it
        // returns.
        inDialog(author ? *form().books->Button1 : *form().books->Button3, [&] {
            if (leaving == u"close") {
                shown.close();
            } else if (leaving == u"cancel") {
                user::click(cancel);
            } else {
                // A saved change fills the list again, its entry still selected.
                const int entry = author ? 1 : 0;
                // An entry has to be selected before it can be changed. Nothing is typed between
                // the change and the save, so the names stay as they were and only the refilling
                // of the list matters.
                user::clickListEntry(list, entry);
                user::click(author ? *Uszerzokeres::Form2->modbutton : *UKiadKeres::Form3->modbutton);
                user::click(author ? *Uszerzokeres::Form2->mentbutton : *UKiadKeres::Form3->buttonment);
                // A failure here returns from the lambda alone, which skips the click on "Ok" and
                // so leaves the dialog for inDialog() to report as open.
                QCOMPARE(list.itemIndex(), entry);
                user::click(ok);
            }
        });

        QCOMPARE(editorText(), editor);
        QCOMPARE(editorIds(), ids);
        // Saving an unchanged entry, cancelling and closing all pass without a message box.
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void publisherPickShowsTheChosenPublisher()
    {
        startOn(Engine::Sqlite);
        // A search that matches nothing is told, and the publisher shown stays the one
        // "Ok" hands back.
        inDialog(*form().books->Button3, [] {
            // No entry is clicked in this dialog: Móra, the first of the list, is already shown
            // when it opens.
            user::type(*UKiadKeres::Form3->editnevk, QStringLiteral("Nincs ilyen"));
            user::click(*UKiadKeres::Form3->buttonkeres);
            QCOMPARE(UKiadKeres::Form3->editnev->text(), QStringLiteral("Móra"));
            user::click(*UKiadKeres::Form3->buttonok);
        });

        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: Nincs ilyen nevű kiadó!")});
        QCOMPARE(form().books->kiadedit->text(), QStringLiteral("Móra"));
        // The id must belong to the name shown, and Móra is publisher 1.
        QCOMPARE(form().books->konyvkiado, 1);
    }

    void upDownStepsTheYearWithinItsOwnRange()
    {
        startOn(Engine::Sqlite);

        // A new book has no year; the first press gives this year.
        QCOMPARE(form().books->kiadevedit->text(), QString());
        user::pressUpDown(*form().books->UpDown1, Direction::Up);
        QCOMPARE(form().books->kiadevedit->text(), QString::number(QDate::currentDate().year()));
        user::pressUpDown(*form().books->UpDown1, Direction::Down);
        // 1900 is the lower end of the button's range: Down leaves it as it is and shows no error.
        retype(*form().books->kiadevedit, QStringLiteral("1900"));
        user::pressUpDown(*form().books->UpDown1, Direction::Down);
        QCOMPARE(form().books->kiadevedit->text(), QStringLiteral("1900"));
        for (int press = 0; press < 3; ++press)
            user::pressUpDown(*form().books->UpDown1, Direction::Up);
        QCOMPARE(form().books->kiadevedit->text(), QStringLiteral("1903"));
        // Two more presses than the three steps up: 1903 goes down to 1900 in three, and the last
        // two change nothing. The extra presses are not saved up either.
        for (int press = 0; press < 5; ++press)
            user::pressUpDown(*form().books->UpDown1, Direction::Down);
        QCOMPARE(form().books->kiadevedit->text(), QStringLiteral("1900"));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void yearThatIsNoNumberStopsBeforeTheStatement_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        // Told in Hungarian, as the import tells a year cell it cannot read.
        const QString notNumber = QStringLiteral("error: A kiadási év („%1”) nem évszám. Írjon évszámot, például "
                                                 "„1890”, vagy bizonytalan évet, például „kb. 1890”.");
        // Each message quotes the typed year, filled in through %1.
        QTest::newRow("add, letters") << "abc"
                                      << "add" << notNumber.arg("abc");
        // The message quotes the year without its blanks, "x", while the box must still hold " x"
        // afterwards.
        QTest::newRow("add, a blank and a letter") << " x"
                                                   << "add" << notNumber.arg("x");
        // 2147483648 is one more than the largest signed 32-bit number, so it is told as no year,
        // although it is all digits.
        QTest::newRow("add, past 32 bits") << "2147483648"
                                           << "add" << notNumber.arg("2147483648");
        QTest::newRow("change, digits and a letter") << "12a"
                                                     << "change" << notNumber.arg("12a");
        QTest::newRow("up-down, letters") << "19x"
                                          << "up" << notNumber.arg("19x");
        // 2147483647 still fits and is read as a number; it is the step to the next one that
        // fails, hence the other message. The row below is the same at the lower end, -2147483648
        // stepped down.
        QTest::newRow("up-down at the top") << "2147483647"
                                            << "up" << QStringLiteral("error: Integer overflow.");
        QTest::newRow("up-down at the bottom") << "-2147483648"
                                               << "down" << QStringLiteral("error: Integer overflow.");
    }

    void yearThatIsNoNumberStopsBeforeTheStatement()
    {
        QFETCH(QString, year);
        QFETCH(QString, action);
        QFETCH(QString, message);
        startOn(Engine::Sqlite);
        search(Everything);
        user::clickCell(*form().books->tablazat, 0, 1);
        user::pressUpDown(*form().books->UpDown1, Direction::Up);
        const QStringList before = books();
        retype(*form().books->kiadevedit, year);
        // Only the change may ask a question. Answering Yes makes sure that it is the year that
        // stops it, and not a refusal.
        m_boxes->answer({Answer::Yes});

        if (action == u"add")
            user::click(*form().books->konyvhozzabutton);
        else if (action == u"change")
            user::click(*form().books->modbutton);
        else
            user::pressUpDown(*form().books->UpDown1, action == u"up" ? Direction::Up : Direction::Down);

        // Only the last entry is compared, as a change may have asked its question before the year
        // was read.
        QCOMPARE(m_boxes->log().last(), message);
        // The wrong year stays in the box exactly as typed, so the user can correct it.
        QCOMPARE(form().books->kiadevedit->text(), year);
        QCOMPARE(books(), before);
    }

    void changeWritesTheEditorAndSearchesAgain_data() { testdb::addEngineRows(); }

    void changeWritesTheEditorAndSearchesAgain()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        search(Everything);
        user::clickCell(*form().books->tablazat, 0, 2);
        // Entry 0 is Jókai Mór, author 1, who fills a slot that was empty (-1) in this book.
        pickAuthor(*form().books->Button2, 0);
        retype(*form().books->cimedit, QStringLiteral("A fekete város (új kiadás)"));
        m_boxes->answer({Answer::Yes});

        user::click(*form().books->modbutton);

        // The question names the book as it is stored, not as it was retyped: the title box
        // already holds "(új kiadás)", but the question has the old title.
        QCOMPARE(m_boxes->log(),
                 QStringList{QStringLiteral(
                     "question: Biztosan módosítja az alábbi könyvet? Mikszáth Kálmán : A fekete város")});
        // The book's own description, empty, is written back unchanged with the rest.
        QCOMPARE(books()[1], QStringLiteral("A fekete város (új kiadás)|3|1|3|1911|<null>"));
        // Unlike adding, a change searches again, so the grid shows the new title in column 0 and
        // the new second author in column 2.
        QCOMPARE(form().books->tablazat->cell(0, 2), QStringLiteral("A fekete város (új kiadás)"));
        QCOMPARE(form().books->tablazat->cell(2, 2), QStringLiteral("Jókai Mór"));
    }

    void nothingSelectedOrNoChangesNothing_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("log");
        // Without a selection a change is answered with a notice, while a delete, in the next row,
        // does nothing and says nothing.
        QTest::newRow("change without a selection")
            << false << "change"
            << QStringList{QStringLiteral("notice: Nem jó kiválasztott elem! (nem lehet módosítani)")};
        QTest::newRow("delete without a selection") << false << "delete" << QStringList{};
        QTest::newRow("change answered No")
            << true << "change"
            << QStringList{
                   QStringLiteral("question: Biztosan módosítja az alábbi könyvet? Jókai Mór : Az arany ember")};
        QTest::newRow("delete answered No")
            << true << "delete"
            << QStringList{QStringLiteral("question: Biztosan törli az alábbi könyvet? Jókai Mór : Az arany ember")};
    }

    void nothingSelectedOrNoChangesNothing()
    {
        QFETCH(bool, selected);
        QFETCH(QString, action);
        QFETCH(QStringList, log);
        startOn(Engine::Sqlite);
        search(Everything);
        if (selected)
            user::clickCell(*form().books->tablazat, 1, 1);
        // Typed but unsaved text shows that No leaves the editor alone: it is not loaded again
        // from the book. The list of rows compared below shows that the text was not stored
        // either.
        retype(*form().books->cimedit, QStringLiteral("Más cím"));
        const QStringList before = books();
        const QString editor = editorText();
        // Used only in the rows with a selection; the others must not ask, which the comparison of
        // the whole log shows.
        m_boxes->answer({Answer::No});

        user::click(action == u"change" ? *form().books->modbutton : *form().books->Konyvtorol);

        QCOMPARE(m_boxes->log(), log);
        QCOMPARE(books(), before);
        QCOMPARE(editorText(), editor);
        QCOMPARE(form().books->tablazat->cell(0, 1), QStringLiteral("Az arany ember"));
    }

    // The row selected and the book loaded never differ: a search that no longer lists
    // the book loaded loads the book of the row selected, and the questions name it.
    void questionsNameTheBookSelected()
    {
        startOn(Engine::Sqlite);
        search(ByTitle, QStringLiteral("arany"));
        user::clickCell(*form().books->tablazat, 0, 1);
        // Nothing is clicked after this search. Row 1 stays the current row but now lists another
        // book, so the editor has to move from book 1 to book 3 by itself.
        search(ByTitle, QStringLiteral("mindhalálig"));
        QCOMPARE(form().books->tablazat->cell(0, 1), QStringLiteral("Légy jó mindhalálig"));
        QCOMPARE(form().books->tablazat->currentRow(), 1);
        QCOMPARE(form().books->valasztottkonyv, 3);
        // One No for each question, in the order of the two clicks, so that both questions can be
        // read without changing a book.
        m_boxes->answer({Answer::No, Answer::No});

        user::click(*form().books->modbutton);
        user::click(*form().books->Konyvtorol);

        // The extra parentheses around the list are needed: the preprocessor does not see braces
        // as grouping and would take the comma between the two entries as one more argument of
        // QCOMPARE.
        QCOMPARE(
            m_boxes->log(),
            (QStringList{
                QStringLiteral("question: Biztosan módosítja az alábbi könyvet? Móricz Zsigmond : Légy jó mindhalálig"),
                QStringLiteral("question: Biztosan törli az alábbi könyvet? Móricz Zsigmond : Légy jó mindhalálig")}));
    }

    void deletingTheOnlyBookFoundLeavesNoBookListed_data() { testdb::addEngineRows(); }

    void deletingTheOnlyBookFoundLeavesNoBookListed()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        search(ByTitle, QStringLiteral("fekete"));
        user::clickCell(*form().books->tablazat, 0, 1);
        // The first Yes is for the delete. The second stands ready for the change below: if a book
        // were still loaded, the change would be confirmed instead of ending in the notice.
        m_boxes->answer({Answer::Yes, Answer::Yes});

        user::click(*form().books->Konyvtorol);
        QCOMPARE(books().size(), 2);
        // The header and one empty row: the grid keeps a row even when the search finds nothing.
        QCOMPARE(form().books->tablazat->rowCount(), 2);
        QCOMPARE(form().books->tablazat->cell(0, 1), QString());

        // No book is listed, so none is selected nor loaded.
        user::click(*form().books->modbutton);
        QCOMPARE(m_boxes->log().last(), QStringLiteral("notice: Nem jó kiválasztott elem! (nem lehet módosítani)"));
        QCOMPARE(books().size(), 2);
    }

    void changeChecksTheBookAsTheSearchReadIt_data()
    {
        // "before" is SQL run ahead of the search and "meanwhile" SQL run after the editor was
        // filled, as if from another computer. "answers" holds 1 for Yes and 0 for No in the order
        // asked, "asked" is the box expected after the first question, and "stored" is what
        // secondBook() returns. An empty "editor" leaves the editor unchecked.
        testdb::addEngineColumn();
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("editor");
        // What a finished change stores in each case: the new title, the year 1911 and the book's
        // own ids. The description is left out, as secondBook() does not read it.
        const QString typed = QStringLiteral("A fekete város (új kiadás)|3|-1|3|1911");
        // Only after No does the change load the editor; otherwise the grid's own selection does.
        const QString typedEditor;
        const QString later = QStringLiteral("update tkonyvek set kiadev = 1912, leiras = 'új' where konyvazon = 2");
        // The question shows the book as it is in the database now, with names for the ids: title,
        // author, publisher, the new year 1912 and the new description.
        const QString changed =
            QStringLiteral("question: A bejegyzést közben más módosította: A fekete város; Mikszáth Kálmán; Európa; "
                           "1912; új. Felülírja?");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "unchanged")
                << QString() << QString() << QList<int>{1} << QString() << typed << typedEditor;
            // NULLs stored before the search are no change by somebody else. The book must be
            // saved without a second question, even though the editor holds the missing author as
            // -1, which is then what gets stored.
            testdb::newEngineRow(engine, "no year and no second author stored")
                << QStringLiteral("update tkonyvek set kiadev = null, szerzo2 = null where konyvazon = 2") << QString()
                << QList<int>{1} << QString() << typed << typedEditor;
            // The second Yes overwrites the other user's change: the year goes back from 1912 to
            // the typed 1911.
            testdb::newEngineRow(engine, "changed meanwhile, Yes")
                << QString() << later << QList<int>{1, 1} << changed << typed << typedEditor;
            // No keeps the other user's 1912 in the database, drops the typed title and loads the
            // editor from the row as it is now.
            testdb::newEngineRow(engine, "changed meanwhile, No")
                << QString() << later << QList<int>{1, 0} << changed << QStringLiteral("A fekete város|3|-1|3|1912")
                << QStringLiteral("A fekete város|1912");
            // There is nothing left to overwrite, so a notice comes instead of a second question,
            // and one answer is enough.
            testdb::newEngineRow(engine, "deleted meanwhile")
                << QString() << QStringLiteral("delete from tkonyvek where konyvazon = 2") << QList<int>{1}
                << QStringLiteral("notice: A bejegyzés már nem létezik!") << QStringLiteral("<no row>") << typedEditor;
        }
    }

    void changeChecksTheBookAsTheSearchReadIt()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, before);
        QFETCH(QString, meanwhile);
        QFETCH(QList<int>, answers);
        QFETCH(QString, asked);
        QFETCH(QString, stored);
        QFETCH(QString, editor);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        if (!before.isEmpty())
            m_program->run(before);
        search(Everything);
        user::clickCell(*form().books->tablazat, 0, 2);
        retype(*form().books->cimedit, QStringLiteral("A fekete város (új kiadás)"));
        // Gives every case the same year, also the one where the stored year is NULL and the box
        // therefore empty.
        retype(*form().books->kiadevedit, QStringLiteral("1911"));
        // This has to come after the search and the click: the change compares the database with
        // what the search read, and an earlier update would simply be read along.
        if (!meanwhile.isEmpty())
            m_program->run(meanwhile);
        for (const int yes : answers)
            m_boxes->answer({yes ? Answer::Yes : Answer::No});

        user::click(*form().books->modbutton);

        // The first question comes in every case, because the check against the database follows
        // the user's Yes.
        QStringList log{
            QStringLiteral("question: Biztosan módosítja az alábbi könyvet? Mikszáth Kálmán : A fekete város")};
        if (!asked.isEmpty())
            log.append(asked);
        QCOMPARE(m_boxes->log(), log);
        QCOMPARE(secondBook(), stored);
        // The grid is searched anew either way, and after No the editor shows the book as it is now.
        const QString shownTitle =
            stored == u"<no row>" ? QStringLiteral("Légy jó mindhalálig") : stored.section(u'|', 0, 0);
        // Row 2 is the second book under its current title. Once that book is deleted, the third
        // one moves up into the row.
        QCOMPARE(form().books->tablazat->cell(0, 2), shownTitle);
        if (!editor.isEmpty())
            QCOMPARE(form().books->cimedit->text() + u'|' + form().books->kiadevedit->text(), editor);
    }

    void changeOfABookDeletedElsewhereIsTold()
    {
        startOn(Engine::Sqlite);
        search(Everything);
        // The last row, so after the new search there is no row 3 for the selection to stay on.
        user::clickCell(*form().books->tablazat, 0, 3);
        m_program->run(QStringLiteral("delete from tkonyvek where konyvazon = 3"));
        m_boxes->answer({Answer::Yes});

        user::click(*form().books->modbutton);

        QCOMPARE(m_boxes->takeLog().last(), QStringLiteral("notice: A bejegyzés már nem létezik!"));
        QCOMPARE(books().size(), 2);
        // The header and the two books left: the grid was searched anew although nothing was
        // changed.
        QCOMPARE(form().books->tablazat->rowCount(), 3);
    }
    // A book the import brought in without a year can be changed, and a book added,
    // with the year box empty: the book has no year.
    void emptyYearStoresNoYear_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<bool>("adding");
        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "add") << true;
            testdb::newEngineRow(engine, "change") << false;
        }
    }

    void emptyYearStoresNoYear()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, adding);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        m_program->run(QStringLiteral("update tkonyvek set kiadev = null where konyvazon = 2"));
        search(Everything);
        user::clickCell(*form().books->tablazat, 0, 2);
        // A NULL year is loaded as an empty box, not as 0.
        QCOMPARE(form().books->kiadevedit->text(), QString());
        retype(*form().books->cimedit, QStringLiteral("A fekete város (új kiadás)"));
        // Used by the change only; adding asks nothing.
        m_boxes->answer({Answer::Yes});

        user::click(adding ? *form().books->konyvhozzabutton : *form().books->modbutton);

        QCOMPARE(m_boxes->log().last(),
                 adding ? QStringLiteral("notice: Rendben!")
                        : QStringLiteral("question: Biztosan módosítja az alábbi könyvet? "
                                         "Mikszáth Kálmán : A fekete város"));
        // Adding and changing must store the same row, since both write what the editor holds: the
        // ids of the loaded book, the new title and no year.
        const QString stored = QStringLiteral("A fekete város (új kiadás)|3|-1|3|<null>|<null>");
        QCOMPARE(adding ? books().last() : books()[1], stored);
        // Adding makes a fourth book even though one is loaded, and leaves book 2 as it was; a
        // change keeps the number at three.
        QCOMPARE(books().size(), adding ? 4 : 3);
    }

    // Who holds the museum's book must not be lost: the book stays, and the notice
    // names who has it and since when, before any question.
    void bookOutIsNotDeleted_data() { testdb::addEngineRows(); }

    void bookOutIsNotDeleted()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        m_program->run(QStringLiteral("insert into tagok (nev) values ('Kiss Anna')"));
        // Member 1 is the one just inserted, the first in this database. No loan date is given,
        // and the notice is expected to carry today's.
        m_program->run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (1, 2)"));
        search(Everything);
        user::clickCell(*form().books->tablazat, 0, 2);
        const QStringList before = books();

        // No answer is queued, because the refusal has to come before any question.
        user::click(*form().books->Konyvtorol);

        QCOMPARE(m_boxes->log(),
                 QStringList{QStringLiteral("notice: A könyv nem törölhető, mert ki van kölcsönözve: Kiss Anna (%1 "
                                            "óta). Előbb vegye vissza a könyvet!")
                                 .arg(loanDateText(QDate::currentDate()))});
        QCOMPARE(books(), before);
        // The loan must survive along with the book, still naming the member and the book.
        QCOMPARE(m_program->rows(QStringLiteral("select tag, konyv from tkolcsonzes"),
                                 {QStringLiteral("tag"), QStringLiteral("konyv")}),
                 QStringList{QStringLiteral("1|2")});
    }

    // A book's copies are named before they go with it; one on a withdrawal list keeps
    // the book, and the notice says what to do instead.
    void bookWithCopies_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<bool>("withdrawn");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<int>("booksLeft");
        for (const Engine engine : testdb::engines()) {
            // The question lists the inventory numbers of the copies, and after Yes the copies go
            // with the book: two of the three books are left.
            testdb::newEngineRow(engine, "copies never lent")
                << false
                << QStringList{QStringLiteral("question: Biztosan törli az alábbi könyvet? Mikszáth Kálmán : A fekete "
                                              "város\nVele együtt törlődik 2 példánya (leltári szám: 7, 8).")}
                << 2;
            // One copy on a list is enough to keep the book. The notice names only that copy, 8,
            // and not 7.
            testdb::newEngineRow(engine, "a copy withdrawn")
                << true
                << QStringList{QStringLiteral("notice: A könyv nem törölhető: a(z) 8 leltári számú példányát "
                                              "kölcsönözték, törlési jegyzéken vagy állományellenőrzésben szerepel, "
                                              "ezért a nyilvántartásban marad. Ha kikerül az állományból, vegye előbb "
                                              "törlési jegyzékre a példányait.")}
                << 3;
        }
    }

    void bookWithCopies()
    {
        QFETCH(Engine, engine);
        QFETCH(bool, withdrawn);
        QFETCH(QStringList, boxes);
        QFETCH(int, booksLeft);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        // Both copies belong to book 2, so the title search below finds the book they would go
        // with.
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (2, 7)"));
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (2, 8)"));
        if (withdrawn) {
            m_program->run(
                QStringLiteral("insert into ttorlesijegyzek (ev, sorszam, datum) values (2027, 1, '2027-01-05')"));
            // The copy's id is looked up by its inventory number, since the two are different
            // numbers. The list is 1, the first one inserted.
            m_program->run(
                QStringLiteral("insert into ttorlesijegyzek_tetel (jegyzek, peldany, ok) select 1, peldanyazon, "
                               "'elavult' from tpeldany where leltariszam = 8"));
        }
        search(ByTitle, QStringLiteral("fekete"));
        user::clickCell(*form().books->tablazat, 0, 1);
        // Queued in both cases. With a withdrawn copy it stays unused, and the log compared below
        // must hold the notice alone.
        m_boxes->answer({Answer::Yes});

        user::click(*form().books->Konyvtorol);
        QCOMPARE(m_boxes->log(), boxes);
        QCOMPARE(books().size(), booksLeft);
        // If the book stays, both copies stay, including 7, which is on no list. The list of two
        // needs the outer parentheses because of the comma within its braces.
        QCOMPARE(m_program->rows(QStringLiteral("select leltariszam from tpeldany order by leltariszam"),
                                 {QStringLiteral("leltariszam")}),
                 (withdrawn ? QStringList{"7", "8"} : QStringList{}));
    }
};

// Supplies main(), which runs the private slots as tests. The moc file has to be included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(BookEditorTest)
#include "tst_bookeditor.moc"
