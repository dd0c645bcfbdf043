// The context menu on the program's own grids and lists, filled from the database as
// a librarian fills them: the book list found by a search, the loan grids, the member
// list and the author list of the dialog; on SQLite and on PostgreSQL.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "catalogues/uszerzokeres.h"
#include "core/clock.h"
#include "loans/loanspage.h"
#include "mainwindow/tform1.h"
#include "members/memberpage.h"
#include "rules/loandates.h"
#include "settings/usersettings.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/pagecontrol.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QtTest>

#include <optional>

using testdb::Engine;

namespace {

// Positions of the page tabs in Lapkezelo, as user::clickTab() takes them.
constexpr int memberTab = 1;
constexpr int loansTab = 2;
// The entry of keresesalapja chosen before the search button is clicked; with it the search finds
// both seeded books.
constexpr int listEverything = 5;

const QString copyEntry = QStringLiteral("Másolás");
// Compared as a whole with QAction::text() in the loan grid test, so the ending must be the single
// ellipsis character; three dots would not match.
const QString saveEntry = QStringLiteral("Mentés CSV-be…");

QByteArray withByteOrderMark(const QString& text)
{
    // toUtf8() writes no byte order mark of its own, so the three bytes go in front.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// Ends the whole program when the file is missing: QVERIFY returns without a value and cannot be
// used in a function that returns one. The file is read without QIODevice::Text, so that "\r\n" is
// compared as written.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no file %s", qPrintable(path));
    return file.readAll();
}

// The texts a user could choose, in the menu's order; an empty list means that the menu offers
// nothing.
QStringList enabledEntries(const QMenu& menu)
{
    QStringList entries;
    for (const QAction* action : menu.actions()) {
        // A separator is an enabled action without a text and would otherwise come in as an empty
        // entry.
        if (action->isEnabled() && !action->isSeparator())
            entries.append(action->text());
    }
    return entries;
}

// Two members, two authors, a publisher, two books (one title with a comma and
// quotes), and two loans.
void seedLibrary(ProgramFixture& program)
{
    // The database is fresh, so ids follow the order of the inserts: Kiss Anna is 1 and Tóth Béla
    // 2. The rows below refer to these numbers.
    program.run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) values "
                               "('Kiss Anna', 'Nagy Erzsébet', 'Pécs, Király u. 5', '+36 72 123 456', 'AB123456')"));
    program.run(QStringLiteral("insert into tagok (nev, anyjanev, cim, telszam, szemigszam) values "
                               "('Tóth Béla', 'Szabó Ilona', 'Szeged', '62/555-111', 'CD654321')"));
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '1825', '')"));
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Mikszáth Kálmán', '1847', '')"));
    program.run(QStringLiteral("insert into kiado (kiadnev) values ('Móra')"));
    program.run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values "
                               "('Az arany ember', 1, 2, 1, 1872, '')"));
    program.run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values "
                               "('Hát, ez \"szép\"', 2, 1, 1, 1895, 'Félbőr; 2 kötet')"));
    // Member 2 borrows book 1 and member 1 book 2, so the loan list and the member list show the
    // names in opposite order.
    program.run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (2, 1)"));
    program.run(QStringLiteral("insert into tkolcsonzes (tag, konyv) values (1, 2)"));
}

} // namespace

// Each test starts the program with startOn(), opens a context menu as a user would, and passes it
// to saved() or copied(), which choose an entry and return what came out. The menus must leave the
// selection alone, so the tests compare the current row or the loaded editor before and after.
class WindowExportTest : public QObject {
    Q_OBJECT

private:
    // Its log is compared with an empty list: no message box may appear while saving or copying.
    std::optional<ScriptedAnswerer> m_boxes;
    // Answers the save dialog with the path given to saveTo(), and logs the file name the dialog
    // proposed.
    std::optional<ScriptedExport> m_dialogs;
    std::optional<ProgramFixture> m_program;
    std::optional<QTemporaryDir> m_folder;

    // Valid only between startOn() and cleanup(), while m_program holds a value.
    TForm1& form() { return m_program->form1(); }

    // The answerers are made before the program, so they are in place when it starts. The rows are
    // inserted after start(), so a test has to search or change the tab before a list can show
    // them.
    void startOn(Engine engine)
    {
        m_boxes.emplace();
        m_dialogs.emplace();
        m_folder.emplace();
        m_program.emplace(engine);
        m_program->start();
        seedLibrary(*m_program);
    }

    // Saves through the menu the right button opens, and reads the file back.
    QString savedPath() const { return m_folder->filePath(QStringLiteral("mentés.csv")); }

    QByteArray saved(QMenu& menu)
    {
        const QString path = savedPath();
        // Without this, a save that wrote nothing would pass with the bytes of the save before it.
        QFile::remove(path);
        // The answer has to be ready before the entry is chosen, because the dialog opens during
        // that call.
        m_dialogs->saveTo(path);
        user::chooseMenuEntry(menu, saveEntry);
        return readFile(path);
    }

    QString copied(QMenu& menu)
    {
        // Emptied first, so that text from an earlier copy cannot be taken for this one.
        QGuiApplication::clipboard()->clear();
        user::chooseMenuEntry(menu, copyEntry);
        return QGuiApplication::clipboard()->text();
    }

private Q_SLOTS:
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void cleanup()
    {
        // A failed check leaves its test at once, possibly with a menu still open over the
        // program's window.
        if (QWidget* menu = QApplication::activePopupWidget())
            menu->close();
        // The program goes before the answerers and the folder, which it could still reach while
        // it closes.
        m_program.reset();
        // A path that no dialog asked for fails the test.
        QCOMPARE(m_dialogs->unusedAnswers(), 0);
        m_dialogs.reset();
        m_boxes.reset();
        m_folder.reset();
    }

    void bookListLeavesIdsOut_data() { testdb::addEngineRows(); }

    void bookListLeavesIdsOut()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        user::chooseItem(*form().books->keresesalapja, listEverything);
        user::click(*form().books->KeresButton1);
        user::settle();
        ui::StringGrid& books = *form().books->tablazat;
        // Makes the second book current; row 0 holds the captions. The right clicks below land on
        // row 1 and must not change this.
        user::clickCell(books, 0, 2);
        const QString editorTitle = form().books->cimedit->text();

        // The file has 23 fields a book, the empty ones included. The title with quotes is quoted
        // and its quotes doubled; the description is quoted for its semicolon, which is the
        // separator.
        QCOMPARE(saved(user::rightClickCell(books, 1, 1)),
                 withByteOrderMark(
                     "cÍm;szerző;szerző2;kiadó;kiadva;leírás;további szerzők;ISBN;ISSN;alcím;párhuzamos cím;szerzőségi "
                     "közlés;kiadásjelzés;kiadás helye;terjedelem;méret;sorozat;sorozatszám;nyelv;tárgyszavak;"
                     "ETO;megjegyzések;dokumentumtípus\r\n"
                     "Az arany ember;Jókai Mór;Mikszáth Kálmán;Móra;1872;;;;;;;;;;;;;;;;;;könyv\r\n"
                     "\"Hát, ez \"\"szép\"\"\";Mikszáth Kálmán;Jókai Mór;Móra;1895;\"Félbőr; 2 kötet\";;;;;;;;;;;;;"
                     ";;;;könyv\r\n"));
        // The click lands on row 1, but the copied row is the current one, row 2, with its five
        // grid columns joined by tabs.
        QCOMPARE(copied(user::rightClickCell(books, 3, 1)),
                 QStringLiteral("Hát, ez \"szép\"\tMikszáth Kálmán\tJókai Mór\tMóra\t1895"));

        // One entry for two menu choices: only saving opens a dialog, and it proposes the grid's
        // object name.
        QCOMPARE(m_dialogs->log(), QStringList{"save: tablazat.csv"});
        QCOMPARE(books.currentRow(), 2);
        QCOMPARE(form().books->cimedit->text(), editorTitle);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void loanGridsKeepHeaderInRowZero_data() { testdb::addEngineRows(); }

    void loanGridsKeepHeaderInRowZero()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        user::clickTab(*form().Lapkezelo, loansTab);
        user::settle();
        ui::StringGrid& loans = *form().loans->kolcsonzes;
        ui::StringGrid& members = *form().loans->tagok;
        // The fill gave the fixed row up: its captions are an ordinary row, and current.
        QCOMPARE(loans.fixedRows(), 0);
        QCOMPARE(loans.currentRow(), 0);

        // Copying is not among the enabled entries while the caption row is current; saving is, as
        // it takes the whole grid.
        QCOMPARE(enabledEntries(user::rightClickCell(loans, 0, 1)),
                 (QStringList{saveEntry, QStringLiteral("Nyomtatás…"), QStringLiteral("Lejárt kölcsönzések…"),
                              QStringLiteral("Hosszabbítás…"), QStringLiteral("Változásnapló…")}));
        // Nothing was chosen from this menu, so it is still open and is closed before the next
        // right click.
        QApplication::activePopupWidget()->close();
        // The register dates the loans today.
        const QString due = loanDateText(wallclock::today().addDays(loanPeriod()));
        // arg() replaces both "%1" marks with the due date. The column headed "1" is written too.
        QCOMPARE(saved(user::rightClickCell(loans, 0, 0)),
                 withByteOrderMark(QStringLiteral("Kölcsönző neve;Kölcsönzött Könyv;Határidő;1\r\n"
                                                  "Tóth Béla;Az arany ember;%1;1\r\n"
                                                  "Kiss Anna;\"Hát, ez \"\"szép\"\"\";%1;2\r\n")
                                       .arg(due)));
        // The phone number that begins with a plus sign gets an apostrophe in front, while
        // "62/555-111" is written as it is.
        QCOMPARE(saved(user::rightClickCell(members, 0, 1)),
                 withByteOrderMark("Nev;Anyja neve;Cim;Tel szam;Szem ig. szam;1\r\n"
                                   "Kiss Anna;Nagy Erzsébet;\"Pécs, Király u. 5\";'+36 72 123 456;AB123456;1\r\n"
                                   "Tóth Béla;Szabó Ilona;Szeged;62/555-111;CD654321;2\r\n"));
        // The members' data is its user's alone.
        QCOMPARE(QFileInfo(savedPath()).permissions(),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        // With an ordinary row current, copying works, and again takes row 2 and not the clicked
        // row 1.
        user::clickCell(members, 0, 2);
        QCOMPARE(copied(user::rightClickCell(members, 0, 1)),
                 QStringLiteral("Tóth Béla\tSzabó Ilona\tSzeged\t62/555-111\tCD654321\t2"));

        QCOMPARE(m_dialogs->log(), (QStringList{"save: kolcsonzes.csv", "save: tagok.csv"}));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void memberListOneNameALine_data() { testdb::addEngineRows(); }

    void memberListOneNameALine()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        user::clickTab(*form().Lapkezelo, memberTab);
        user::settle();
        ui::ListBox& members = *form().members->listtag;
        // Selects the second name, which loads that member into the editor; the right clicks on
        // the first name must change neither.
        user::clickListEntry(members, 1);
        const QString loaded = form().members->editnev->text();

        // A list has no captions, so the file is the names alone, each line ended by "\r\n".
        QCOMPARE(saved(user::rightClickListEntry(members, 0)), withByteOrderMark("Kiss Anna\r\nTóth Béla\r\n"));
        QCOMPARE(copied(user::rightClickListEntry(members, 0)), QStringLiteral("Tóth Béla"));
        // Nothing fills the page's second list: it has nothing to offer.
        QCOMPARE(enabledEntries(user::pressMenuKey(*form().members->ListBox1)), QStringList());

        QCOMPARE(members.itemIndex(), 1);
        QCOMPARE(form().members->editnev->text(), loaded);
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void authorListSavedFromDialog()
    {
        startOn(Engine::Sqlite);
        QByteArray bytes;
        // The click on Button1 returns only after the modal dialog has closed, so the script is
        // set up before it and closes the dialog itself with Button3. The bytes are kept and
        // compared afterwards, as a failing QCOMPARE in the lambda would leave only the lambda.
        ModalScript script([&](QWidget&) {
            bytes = saved(user::rightClickListEntry(*Uszerzokeres::Form2->ListBox1, 1));
            user::click(*Uszerzokeres::Form2->Button3);
        });
        user::click(*form().books->Button1);
        user::settle();

        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
        QCOMPARE(bytes, withByteOrderMark("Jókai Mór\r\nMikszáth Kálmán\r\n"));
        QCOMPARE(m_dialogs->log(), QStringList{"save: ListBox1.csv"});
        QCOMPARE(m_boxes->log(), QStringList());
    }
};

QTEST_MAIN(WindowExportTest)
#include "tst_windowexport.moc"
