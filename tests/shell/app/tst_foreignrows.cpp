// Rows another program wrote with no value in columns the windows read: each list
// shows them with empty cells and goes on, each editor loads them with empty boxes;
// on SQLite and on PostgreSQL.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "shown.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "catalogues/ukiadkeres.h"
#include "catalogues/uszerzokeres.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QtTest>

#include <optional>

using testdb::Engine;

namespace {

// One row without values in each table, between rows with them.
void seedForeignRows(ProgramFixture& program)
{
    // The ids follow from the order of the inserts, and the tests rely on them: authors 1 and 3
    // have names and author 2 has none. A row added in between would shift the numbers used below.
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '1825', 'magyar')"));
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values (null, null, null)"));
    program.run(
        QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Arany János', '1817', 'magyar')"));
    // Here the row without a name comes first, so publisher 1 is the empty one and 2 is Európa.
    program.run(QStringLiteral("insert into kiado (kiadnev) values (null)"));
    program.run(QStringLiteral("insert into kiado (kiadnev) values ('Európa')"));
    // Its second author is number 2, the one without a name. The cell is empty although the
    // reference is there, unlike in the next book, where the references themselves are null.
    program.run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                               "values ('Az arany ember', 1, 2, 2, 1872, '')"));
    program.run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                               "values (null, null, null, null, null, null)"));
    // Mixes both cases: no second author at all, and publisher 1, which exists but has no name.
    program.run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                               "values ('Toldi', 3, null, 1, 1847, '')"));
    program.run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) "
                               "values (null, null, null, null, null)"));
    program.run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) "
                               "values ('Kiss Anna', 'Nagy Éva', 'Pécs', '72/111', 'AB1')"));
    // Loan 1 points at no member and no book, so a list that joined the tables strictly would drop
    // it. Loan 2 is Kiss Anna with Toldi.
    program.run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (null, null)"));
    program.run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (2, 3)"));
}

} // namespace

class ForeignRowsTest : public QObject {
    Q_OBJECT

private:
    // Optional, so that each test makes its own with the engine it was given and cleanup() can
    // take it down before the next.
    std::optional<ProgramFixture> m_program;
    std::optional<ScriptedAnswerer> m_boxes;

    TForm1& form() { return m_program->form1(); }

    // The answerer comes first, so boxes shown while the program starts are logged too. The rows
    // are written after the start, and the windows read them when a test searches, opens a tab or
    // opens a dialog.
    void startOn(Engine engine)
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
        seedForeignRows(*m_program);
    }

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        // Taken down in the reverse order of startOn(), so the answerer outlives the program.
        // Resetting an empty optional does nothing, so a test that ended before startOn() is no
        // special case.
        m_program.reset();
        m_boxes.reset();
    }

    void bookListShowsEmptyCellsAndGoesOn_data() { testdb::addEngineRows(); }

    void bookListShowsEmptyCellsAndGoesOn()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);

        user::chooseItem(*form().books->keresesalapja, 5);
        user::click(*form().books->KeresButton1);
        // The nine columns are title, two authors, publisher and year, then the ids of the book,
        // the authors and the publisher. The first row ends in "1|1|2|2": author 2 is named by id
        // though the name cell is empty. Of the second book only its own id, 2, is left.
        QCOMPARE(gridRows(*form().books->tablazat, 1, 9),
                 (QStringList{QStringLiteral("Az arany ember|Jókai Mór||Európa|1872|1|1|2|2"),
                              QStringLiteral("|||||2|||"), QStringLiteral("Toldi|Arany János|||1847|3|3||1")}));

        // A book without a second author loads as one: the slot holds the none marker.
        user::clickCell(*form().books->tablazat, 0, 3);
        // Reads "3,-1,1,3" as first author, second author, publisher and book. The publisher's id
        // is kept although it has no name to show.
        QCOMPARE(QStringLiteral("%1,%2,%3,%4")
                     .arg(form().books->szerzo1azon)
                     .arg(form().books->szerzo2azon)
                     .arg(form().books->konyvkiado)
                     .arg(form().books->valasztottkonyv),
                 QStringLiteral("3,-1,1,3"));
        // Row 2 is the book without values. Loaded straight after Toldi, it must also clear the
        // title left in the box.
        user::clickCell(*form().books->tablazat, 1, 2);
        QCOMPARE(form().books->cimedit->text(), QString());
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void loansPageShowsEmptyCellsAndGoesOn_data() { testdb::addEngineRows(); }

    void loansPageShowsEmptyCellsAndGoesOn()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);

        user::clickTab(*form().Lapkezelo, 2);

        // Opening the tab fills all three grids. The last of these columns is the member's id, the
        // only thing shown for the first member.
        QCOMPARE(gridRows(*form().loans->tagok, 1, 6),
                 (QStringList{QStringLiteral("|||||1"), QStringLiteral("Kiss Anna|Nagy Éva|Pécs|72/111|AB1|2")}));
        QCOMPARE(gridRows(*form().loans->konyvek, 1, 6),
                 (QStringList{QStringLiteral("Az arany ember|Jókai Mór||Európa|1872|1"), QStringLiteral("|||||2"),
                              QStringLiteral("Toldi|Arany János|||1847|3")}));
        // Both names are empty for the first loan, yet it keeps its row and the second loan still
        // follows it. Column 3, read below, matches the ids of the two loans.
        QCOMPARE(gridRows(*form().loans->kolcsonzes, 1, 2),
                 (QStringList{QStringLiteral("|"), QStringLiteral("Kiss Anna|Toldi")}));
        QCOMPARE(form().loans->kolcsonzes->cell(3, 1), QStringLiteral("1"));
        QCOMPARE(form().loans->kolcsonzes->cell(3, 2), QStringLiteral("2"));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void catalogueEditorsLoadEmptyBoxes_data() { testdb::addEngineRows(); }

    void catalogueEditorsLoadEmptyBoxes()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);

        QStringList authors;
        QString author;
        // Set up before the button is clicked, since the click returns only after the dialog has
        // closed. Entry 1 counts from 0 and is the author without a name; the boxes are read
        // before Button3 ends the dialog.
        ModalScript authorDialog([&](QWidget&) {
            TForm2& dialog = *Uszerzokeres::Form2;
            authors = entryTexts(*dialog.ListBox1);
            user::clickListEntry(*dialog.ListBox1, 1);
            author = QStringList{dialog.nevedit2->text(), dialog.szuldatumedit->text(), dialog.nemzetedit->text()}.join(
                u'|');
            user::click(*dialog.Button3);
        });
        user::click(*form().books->Button1);
        QCOMPARE(authors, (QStringList{QStringLiteral("Jókai Mór"), QString(), QStringLiteral("Arany János")}));
        QCOMPARE(author, QStringLiteral("||"));
        // The form outlives its closing, so the record it showed last can still be read: author 2,
        // chosen by its place in the list although the entry has no text.
        QCOMPARE(shownRecord(*Uszerzokeres::Form2->editor), QStringLiteral("2"));

        QStringList publishers;
        // No entry is clicked here, so the checks below see what the dialog loads by itself on
        // opening: the first publisher, which has no name.
        ModalScript publisherDialog([&](QWidget&) {
            publishers = entryTexts(*UKiadKeres::Form3->listkiad);
            user::click(*UKiadKeres::Form3->buttoncancel);
        });
        user::click(*form().books->Button3);
        QCOMPARE(publishers, (QStringList{QString(), QStringLiteral("Európa")}));
        QCOMPARE(UKiadKeres::Form3->editnev->text(), QString());
        QCOMPARE(shownRecord(*UKiadKeres::Form3->editor), QStringLiteral("1"));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void memberEditorLoadsEmptyFields_data() { testdb::addEngineRows(); }

    void memberEditorLoadsEmptyFields()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        user::clickTab(*form().Lapkezelo, 1);
        QCOMPARE(entryTexts(*form().members->listtag), (QStringList{QString(), QStringLiteral("Kiss Anna")}));
        // Loads the member with values first, so the boxes are filled. Without this step they
        // could be empty from the start and prove nothing about the next click.
        user::clickListEntry(*form().members->listtag, 1);

        user::clickListEntry(*form().members->listtag, 0);

        // Five boxes joined by four bars: "||||" means that each of them was emptied, with nothing
        // of Kiss Anna left behind.
        QCOMPARE(QStringList({form().members->editnev->text(), form().members->editanyja->text(),
                              form().members->editcim->text(), form().members->edittel->text(),
                              form().members->editszemig->text()})
                     .join(u'|'),
                 QStringLiteral("||||"));
        // The empty boxes must belong to member 1 and not to an editor that shows no record.
        QCOMPARE(shownRecord(*form().members->memberEditor), QStringLiteral("1"));
        QCOMPARE(m_boxes->log(), QStringList());
    }
};

QTEST_MAIN(ForeignRowsTest)
#include "tst_foreignrows.moc"
