// The import as a librarian runs it from the book list's context menu, through the
// real widgets, on both engines: the preview answered with "Betöltés" or "Mégsem",
// the storing stopped part-way, a file that is no catalogue, and the program's own
// export of the book list read back into an empty register.

#include "modalscript.h"
#include "programfixture.h"
#include "scriptedanswerer.h"
#include "scriptedexport.h"
#include "shown.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "importwindow/importwindow.h"
#include "mainwindow/tform1.h"
#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <optional>

using testdb::Engine;

namespace {

constexpr int everyBook = 5; // "Minden kilistázása"
const QString importEntry = QStringLiteral("Betöltés CSV-ből…");
const QString saveEntry = QStringLiteral("Mentés CSV-be…");

// Returns the raw bytes, since no text mode is asked for: a byte order mark or a CRLF written by
// the program stays visible to the comparisons. A missing file ends the whole run through qFatal,
// because QVERIFY cannot be used in a function that returns a value.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no file %s", qPrintable(path));
    return file.readAll();
}

// Truncate replaces an earlier file of the same name, and a short write counts as a failure. The
// file is closed by its destructor on return, so the program can read the complete bytes
// afterwards.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

const QByteArray twoBooks("cím;szerző;kiadó;év;Raktár;példányszám\n"
                          "Az arany ember;Jókai Mór;Révai;1872;963;\n"
                          "Szent Péter esernyője;Mikszáth Kálmán;Révai;1895;;3\n"
                          "Hibás;Valaki;;18x5;;\n");

} // namespace

// Each test runs once per engine row, between init() and cleanup(). The scripted answers are
// queued before the menu entry is chosen, because the dialogs and the preview come up while that
// call is still running. What was shown is then compared through the logs, and what was stored
// through queries on the register.
class ImportWindowTest : public QObject {
    Q_OBJECT

private:
    // Optionals, so that init() can build these afresh for each test and cleanup() can take them
    // down in an order of its own.
    std::optional<ScriptedAnswerer> m_boxes;
    std::optional<ScriptedExport> m_dialogs;
    std::optional<ProgramFixture> m_program;
    std::optional<QTemporaryDir> m_folder;

    // Looked up on each call, so that after startOn() the widgets are those of the program now
    // running and not of the one it replaced.
    TForm1& form() { return m_program->form1(); }

    // Called by init(), and again in the middle of the read-back tests to get an empty register.
    // The scripted dialogs, the box log and the temporary folder are left alone, so a file
    // exported by the first program is there for the second.
    void startOn(Engine engine)
    {
        // The old program is destroyed before the next one is built, so two never exist together.
        m_program.reset();
        m_program.emplace(engine);
        m_program->start();
    }

    // The name is fixed, so a second call within a test overwrites the first file. It also shows
    // in the results: the name suggested for the rejected rows, katalógus-hibas.csv, is made from
    // it.
    QString file(const QByteArray& bytes)
    {
        const QString path = m_folder->filePath(QStringLiteral("katalógus.csv"));
        writeFile(path, bytes);
        return path;
    }

    // Lists every book, so that the grid has rows to right-click.
    void listEverything()
    {
        user::chooseItem(*form().books->keresesalapja, everyBook);
        user::click(*form().books->KeresButton1);
        user::settle();
    }

    // Chooses the menu entry and the file; the action answers the preview window.
    void importThroughMenu(const QString& path, const std::function<void(bookimport::ImportWindow&)>& action)
    {
        // Both the file answer and the script have to be in place before the menu entry is chosen,
        // as that call returns only after the preview has closed. The action must close the window
        // itself, with Betöltés or Mégsem, or the last check fails. A modal widget of another type
        // makes the reference cast throw. A failed QVERIFY here, or inside an action, leaves only
        // that function; the calling test goes on, though it is already marked as failed.
        m_dialogs->openFrom(path);
        ModalScript script([&action](QWidget& modal) { action(dynamic_cast<bookimport::ImportWindow&>(modal)); });
        user::chooseMenuEntry(user::rightClickCell(*form().books->tablazat, 0, 0), importEntry);
        QVERIFY(script.ran());
        QVERIFY(!script.leftOpen());
    }

    // One string per title, the columns joined by a bar. Authors and publishers appear as their
    // ids, with -1 for no second author and 0 for no publisher: "Az arany ember|1|-1|1|1872" is
    // author 1 alone, publisher 1, year 1872.
    QStringList books()
    {
        return m_program->rows(QStringLiteral("select * from tkonyvek"),
                               {"cim", "szerzo", "szerzo2", "kiado", "kiadev"});
    }

private Q_SLOTS:
    // Global data: every test below, and every row of a data-driven one, is repeated for each
    // engine added here.
    void initTestCase_data() { testdb::addEngineRows(); }

    // The answerers and the folder are built before the program starts, so that a box or dialog
    // raised during the start would already find them.
    void init()
    {
        QFETCH_GLOBAL(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        m_boxes.emplace();
        m_dialogs.emplace();
        m_folder.emplace();
        startOn(engine);
    }

    // The program goes first, while the scripted answerers still exist. The counts then catch an
    // answer that was queued but never asked for, meaning a dialog the test expected did not come.
    // If a count fails, the function returns before the resets, and the emplace calls of the next
    // init() replace what was left.
    void cleanup()
    {
        m_program.reset();
        QCOMPARE(m_dialogs->unusedAnswers(), 0);
        QCOMPARE(m_boxes->unusedAnswers(), 0);
        m_dialogs.reset();
        m_boxes.reset();
        m_folder.reset();
    }

    // Runs once, after the last engine, because the database is shared by the tests.
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void previewAnsweredWithImport()
    {
        // The first author is known beforehand, with id 1, so that only the second one counts as
        // new and gets id 2.
        m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '1825', '')"));
        QStringList preview;
        importThroughMenu(file(twoBooks), [&preview](bookimport::ImportWindow& window) {
            preview = entryTexts(*window.elonezet);
            // Should this fail, the lambda returns without pressing the button, and the window
            // left open is reported by importThroughMenu() as well.
            QVERIFY(window.betoltButton->isEnabled());
            user::click(*window.betoltButton);
        });
        QCOMPARE(preview,
                 (QStringList{"Kódolás: UTF-8, elválasztó: pontosvessző.", "Betölthető könyvek: 2.",
                              "Új szerzők (1):", "    Mikszáth Kálmán", "Új kiadók (1):", "    Révai",
                              "Ismeretlen oszlopok, kihagyva (1):", "    Raktár",
                              "Hibás sorok, nem töltődnek be (1):", "    4. sor, kiadás éve: „18x5” nem egész szám"}));
        // The 4 copies are one for the blank count and three for the second title.
        QCOMPARE(m_boxes->log(), QStringList{"notice: 2 könyv (4 példány) betöltve, 1 új szerzővel és 1 új kiadóval."});
        QCOMPARE(m_dialogs->log(), QStringList{"open"});
        QCOMPARE(books(), (QStringList{"Az arany ember|1|-1|1|1872", "Szent Péter esernyője|2|-1|1|1895"}));

        // The list shows them at the next search, as any book added.
        listEverything();
        // The grid shows names where the table holds ids, and an empty cell for the second author
        // stored as -1.
        QCOMPARE(
            gridRows(*form().books->tablazat, 1, 5),
            (QStringList{"Az arany ember|Jókai Mór||Révai|1872", "Szent Péter esernyője|Mikszáth Kálmán||Révai|1895"}));
    }

    // A book the register has already: skipped, or with the box ticked a new copy of
    // it, the preview following the box.
    void overlappingRowsAsNewCopies()
    {
        // The register is empty at this point, so the author, the publisher and the title each get
        // id 1, which the later inserts refer to.
        m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '1825', '')"));
        m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('Révai')"));
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values "
                                      "('Az arany ember', 1, -1, 1, 1872, '')"));
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 1)"));
        QStringList skipped;
        QStringList asCopies;
        // The preview is read twice from the same window, before and after the tick, to show that
        // it is rebuilt at once and not only when the import starts.
        importThroughMenu(file(twoBooks), [&](bookimport::ImportWindow& window) {
            skipped = entryTexts(*window.elonezet);
            user::click(*window.ujPeldanyCheck);
            asCopies = entryTexts(*window.elonezet);
            user::click(*window.betoltButton);
        });
        // These parts must not change with the box. The number of loadable books stays 1 even when
        // the known title is to get a copy, since it counts new titles only. No section for new
        // publishers appears, as Révai is already there.
        const QStringList head{"Kódolás: UTF-8, elválasztó: pontosvessző.", "Betölthető könyvek: 1.",
                               "Új szerzők (1):", "    Mikszáth Kálmán"};
        const QStringList tail{"Ismeretlen oszlopok, kihagyva (1):", "    Raktár",
                               "Hibás sorok, nem töltődnek be (1):", "    4. sor, kiadás éve: „18x5” nem egész szám"};
        QCOMPARE(skipped,
                 (head + QStringList{"Már a nyilvántartásban, kihagyva (1):", "    2. sor: Az arany ember"} + tail));
        QCOMPARE(asCopies,
                 (head
                  + QStringList{"Már a nyilvántartásban, új példányként betöltve (1):", "    2. sor: Az arany ember"}
                  + tail));
        // The new title has 3 copies; the copy added to the known title is counted apart, in the
        // second sentence.
        QCOMPARE(m_boxes->log(),
                 QStringList{"notice: 1 könyv (3 példány) betöltve, 1 új szerzővel és 0 új kiadóval. Meglévő "
                             "könyvekhez 1 új példány került."});
        QCOMPARE(books(), (QStringList{"Az arany ember|1|-1|1|1872", "Szent Péter esernyője|2|-1|1|1895"}));
        // The inventory numbers run on from the existing 1 in the order of the file: 2 is the new
        // copy of the known title, 3 to 5 are the three copies of the new one.
        QCOMPARE(m_program->rows(QStringLiteral("select konyv, leltariszam from tpeldany order by leltariszam"),
                                 {"konyv", "leltariszam"}),
                 (QStringList{"1|1", "1|2", "2|3", "2|4", "2|5"}));
    }

    // Names that differ from the register's only by case, spaces or a firm's word are
    // listed, and joined to the register's when the librarian ticks the box; the rows
    // left out are saved with their reasons, to be mended and imported again.
    void similarNamesJoinedAndRejectedRowsSaved()
    {
        m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '1825', '')"));
        m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('Osiris')"));
        const QString rejected = m_folder->filePath(QStringLiteral("hibás sorok.csv"));
        // Queued ahead of the import, because the save button is pressed while importThroughMenu()
        // is still waiting for the window to close.
        m_dialogs->saveTo(rejected);
        QStringList listed;
        QStringList joined;
        bool joinOffered = false;
        importThroughMenu(file("cím;szerző;kiadó;év;ár\n"
                               "Az arany ember;jókai  mór;Osiris Kiadó;1990;1 200 Ft\n"
                               "Egy magyar nábob;\"Jókai, Mór\";OSIRIS kft.;1991;\n"
                               "Hibás;Valaki;;18x5;\n"
                               "Drága;;;;sok;;\n"),
                          [&](bookimport::ImportWindow& window) {
                              // The order matters: the first list is read before the tick, the
                              // second after it. Saving the rejected rows leaves the window open,
                              // so the import can still be started from it.
                              listed = entryTexts(*window.elonezet);
                              joinOffered = window.osszevonCheck->isEnabled();
                              user::click(*window.osszevonCheck);
                              joined = entryTexts(*window.elonezet);
                              user::click(*window.hibasMentesButton);
                              user::click(*window.betoltButton);
                          });
        QVERIFY(joinOffered);
        // Joining names does not mend a wrong year or price, so these lines are the same in both
        // previews.
        const QStringList problems{
            "Hibás sorok, nem töltődnek be (2):", "    4. sor, kiadás éve: „18x5” nem egész szám",
            "    5. sor, ár: „sok” nem egész forint"};
        QCOMPARE(listed,
                 (QStringList{"Kódolás: UTF-8, elválasztó: pontosvessző.", "Betölthető könyvek: 2.", "Új szerzők (1):",
                              "    jókai  mór", "Új kiadók (2):", "    Osiris Kiadó", "    OSIRIS kft.",
                              "Hasonló név a nyilvántartásban (3):", "    szerző: „jókai  mór” ≈ „Jókai Mór”",
                              "    kiadó: „Osiris Kiadó” ≈ „Osiris”", "    kiadó: „OSIRIS kft.” ≈ „Osiris”"}
                  + problems));
        // The sections for new authors and new publishers are gone: all three names now stand for
        // entries the register has.
        QCOMPARE(joined,
                 (QStringList{"Kódolás: UTF-8, elválasztó: pontosvessző.", "Betölthető könyvek: 2.",
                              "Hasonló név a nyilvántartásban (3):",
                              "    szerző: „jókai  mór” ≈ „Jókai Mór”, a meglévőként töltődik be",
                              "    kiadó: „Osiris Kiadó” ≈ „Osiris”, a meglévőként töltődik be",
                              "    kiadó: „OSIRIS kft.” ≈ „Osiris”, a meglévőként töltődik be"}
                  + problems));
        // Both titles point to author 1 and publisher 1, the entries inserted above, and the two
        // counts after this confirm that no others were added.
        QCOMPARE(books(), (QStringList{"Az arany ember|1|-1|1|1990", "Egy magyar nábob|1|-1|1|1991"}));
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tszerzo"), {"n"}), QStringList{"1"});
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from kiado"), {"n"}), QStringList{"1"});
        // "1 200 Ft" is stored as 1200, without the space and the currency; a blank price becomes
        // null, not zero.
        QCOMPARE(m_program->rows(QStringLiteral("select ar from tpeldany order by leltariszam"), {"ar"}),
                 (QStringList{"1200", "<null>"}));

        // The saved file starts with a byte order mark, ends its lines with CRLF and adds the
        // column hiba to the original header. The reason is put in that sixth column even where
        // the row is longer than the header: for Drága the two surplus empty fields follow it. The
        // mark is a literal of its own because the c of cím is a hexadecimal digit and would
        // otherwise be read as part of the escape.
        QCOMPARE(readFile(rejected),
                 QByteArray("\xEF\xBB\xBF"
                            "cím;szerző;kiadó;év;ár;hiba\r\n"
                            "Hibás;Valaki;;18x5;;kiadás éve: „18x5” nem egész szám\r\n"
                            "Drága;;;;sok;ár: „sok” nem egész forint;;\r\n"));
        QCOMPARE(m_dialogs->log(), (QStringList{"open", "save: katalógus-hibas.csv"}));
        // The saving is reported first, while the preview is still open. With no column for the
        // number of copies, each title gets one.
        QCOMPARE(m_boxes->log(),
                 (QStringList{QStringLiteral("notice: 2 hibás sor mentve: %1").arg(rejected),
                              "notice: 2 könyv (2 példány) betöltve, 0 új szerzővel és 0 új kiadóval."}));
    }

    // Nothing but books the register has: nothing to store until they are to be copies.
    void onlyTheRegistersBooksCannotBeStarted()
    {
        // The first import puts the title into the register; a header of cím alone is enough for a
        // catalogue.
        importThroughMenu(file("cím\nTóték\n"),
                          [](bookimport::ImportWindow& window) { user::click(*window.betoltButton); });
        // Empties the log of the first import's notice, so that the comparison below sees only the
        // second one.
        m_boxes->takeLog();
        // The button has to follow the box in both directions, hence the second click that takes
        // the tick away again.
        importThroughMenu(file("cím\nTóték\n"), [](bookimport::ImportWindow& window) {
            QVERIFY(!window.betoltButton->isEnabled());
            user::click(*window.ujPeldanyCheck);
            QVERIFY(window.betoltButton->isEnabled());
            user::click(*window.ujPeldanyCheck);
            QVERIFY(!window.betoltButton->isEnabled());
            user::click(*window.megsemButton);
        });
        QCOMPARE(m_boxes->log(), QStringList());
        // The one copy is from the first import; the cancelled one added none.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tpeldany"), {"n"}), QStringList{"1"});
    }

    // The authors are counted as well as the books, because the preview names new authors and must
    // not have stored them yet.
    void previewAnsweredWithCancel()
    {
        importThroughMenu(file(twoBooks), [](bookimport::ImportWindow& window) { user::click(*window.megsemButton); });
        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(books(), QStringList());
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tszerzo"), {"n"}), QStringList{"0"});
    }

    // The only row has a year but no title, so there is no book to load and the window can only be
    // cancelled.
    void nothingToImportCannotBeStarted()
    {
        importThroughMenu(file("cím;év\n;1990\n"), [](bookimport::ImportWindow& window) {
            QVERIFY(!window.betoltButton->isEnabled());
            user::click(*window.megsemButton);
        });
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // Mégsem has a second role while the storing runs: it stops the import, and the titles and
    // authors handled so far must vanish with it.
    void stoppedWhileStoringStoresNothing()
    {
        // Every title has an author of its own, so both tables would show leftovers of an import
        // stopped half-way.
        QByteArray many("cím;szerző\n");
        for (int book = 1; book <= 3000; ++book)
            many += QStringLiteral("Könyv %1;Szerző %2\n").arg(book).arg(book).toUtf8();
        // Stays -1 if the timer never fires, which the comparison below would then show.
        int shownProgress = -1;
        importThroughMenu(file(many), [&shownProgress](bookimport::ImportWindow& window) {
            // Pressed as soon as the storing lets the window hear its buttons.
            QTimer::singleShot(0, &window, [&window, &shownProgress] {
                shownProgress = window.folyamat->value();
                user::click(*window.megsemButton);
            });
            // The timer was set first because this click does not return until the storing ends.
            // It fires when the storing first lets events through.
            user::click(*window.betoltButton);
        });
        // The progress stood at 1000 when the stop was pressed, so the storing was under way and
        // the empty tables below are the result of undoing it. A change in how often the storing
        // handles events changes this number.
        QCOMPARE(shownProgress, 1000);
        QCOMPARE(m_boxes->log(), QStringList{"notice: A betöltés megszakítva, a nyilvántartásba semmi sem került."});
        QCOMPARE(books(), QStringList());
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tszerzo"), {"n"}), QStringList{"0"});
    }

    // The expected text includes the "error: " prefix of the box log, which tells these boxes from
    // the notices of the other tests.
    void fileThatIsNoCatalogueIsRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray() << "error: A fájl üres.";
        QTest::newRow("no header")
            << QByteArray("Az arany ember;Jókai Mór\n")
            << "error: A fájl első sorában nincs „cím” oszlop, így nem könyvek listája. Az első "
               "sorban az oszlopok nevei állnak: cím, szerző, szerző 2, további szerzők, kiadó, kiadás éve, "
               "leírás, leltári szám, jelzet, beszerzés, forrás, ár, példányszám, megjegyzés, "
               "ISBN, ISSN, alcím, párhuzamos cím, szerzőségi közlés, kiadásjelzés, kiadás "
               "helye, terjedelem, méret, sorozat, sorozatszám, nyelv, tárgyszavak, ETO, "
               "megjegyzések, dokumentumtípus "
               "(a cím kötelező, a többi elhagyható, a sorrend tetszőleges).";
        QTest::newRow("UTF-8 but for one byte")
            << QByteArray("cím;szerző\nŐsz;Ady Endre\nÉg;Gárdonyi G\xE9za\n")
            << "error: A fájl majdnem UTF-8 kódolású, de a(z) 3. sorában van egy bájt (0xe9), amely nem UTF-8 "
               "(összesen 1 "
               "ilyen bájt). Javítsa ki azt a helyet, vagy mentse a táblázatot újra UTF-8 kódolású CSV-ként.";
    }

    // The menu is used directly, without importThroughMenu(), because no preview may open: that
    // helper requires one to have come up. The last check makes sure no modal window remains.
    void fileThatIsNoCatalogueIsRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        m_dialogs->openFrom(file(bytes));
        user::chooseMenuEntry(user::rightClickCell(*form().books->tablazat, 0, 0), importEntry);
        QCOMPARE(m_boxes->log(), QStringList{error});
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // The log still shows the dialog, so it was really offered and not skipped; cancelling it
    // raises no box.
    void fileDialogCancelledDoesNothing()
    {
        m_dialogs->cancelOpen();
        user::chooseMenuEntry(user::rightClickCell(*form().books->tablazat, 0, 0), importEntry);
        QCOMPARE(m_dialogs->log(), QStringList{"open"});
        QCOMPARE(m_boxes->log(), QStringList());
    }

    // The record's columns go with the new titles: their areas, the ISBN in its one
    // form and the subject headings in their order.
    void recordColumnsAreStored()
    {
        // The subject headings are quoted because they contain the semicolon that separates the
        // columns. The second title leaves the author, the ISBN, the series and the headings
        // blank.
        const QByteArray withRecords(
            "cím;szerző;ISBN;Kiadás helye;Sorozat;Sorozatszám;Tárgyszavak;ETO;Dokumentumtípus\n"
            "Egri csillagok;Gárdonyi Géza;963-07-0312-2;Budapest;Diákkönyvtár;7;"
            "\"történelmi regény; Eger\";894.511-31;könyv\n"
            "Heves megye térképe;;;Eger;;;;912(439.151);térkép\n");
        importThroughMenu(file(withRecords),
                          [](bookimport::ImportWindow& window) { user::click(*window.betoltButton); });
        QCOMPARE(m_boxes->log(), QStringList{"notice: 2 könyv (2 példány) betöltve, 1 új szerzővel és 0 új kiadóval."});
        // The ten-digit ISBN is stored with 13 digits and no hyphens: 978 goes in front, the old
        // check digit 2 is dropped, and the new one is 3, as the weighted sum of 978963070312 is
        // 117. Blank cells become null.
        QCOMPARE(m_program->rows(QStringLiteral("select * from tkonyvek order by konyvazon"),
                                 {"cim", "isbn", "kiadashelye", "sorozat", "sorozatszam", "eto", "dokumentumtipus"}),
                 (QStringList{"Egri csillagok|9789630703123|Budapest|Diákkönyvtár|7|894.511-31|könyv",
                              "Heves megye térképe|<null>|Eger|<null>|<null>|912(439.151)|térkép"}));
        // The headings are numbered from 1 within their title, in the order of the cell; a title
        // with a blank cell has no rows here.
        QCOMPARE(m_program->rows(QStringLiteral("select * from ttargyszavak order by konyv, sorszam"),
                                 {"konyv", "sorszam", "targyszo"}),
                 (QStringList{"1|1|történelmi regény", "1|2|Eger"}));
    }

    // Export, import into an empty register, export again: the two files must be equal byte for
    // byte. The tables are checked too, since two equal files would not show a field that the
    // export leaves out.
    void exportedListReadsBack()
    {
        QFETCH_GLOBAL(Engine, engine);
        m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '1825', '')"));
        m_program->run(
            QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Mikszáth Kálmán', '1847', '')"));
        m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('Móra')"));
        // The texts are chosen to be hard on a CSV: separators, quotes and line breaks inside a
        // cell, a title or description starting with = or @, a negative year and a missing
        // publisher.
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values "
                                      "('Az arany ember', 1, 2, 1, 1872, 'Félbőr; \"aranyozott\"\nkötés')"));
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values "
                                      "('Hát, ez \"szép\"; =1+1', 2, -1, 0, -44, '')"));
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values "
                                      "('@Két\nsor', 1, -1, 1, 1901, '=Kiss, Nagy')"));
        // Only the first title gets record fields, so that the empty ones of the others are tested
        // on the way back as well.
        m_program->run(QStringLiteral("update tkonyvek set isbn = '9789630703123', kiadashelye = 'Pest', "
                                      "sorozat = 'Jókai összes; művei', eto = '894.511-31', "
                                      "dokumentumtipus = 'kotta' where konyvazon = 1"));
        m_program->run(QStringLiteral("insert into ttargyszavak (konyv, sorszam, targyszo) values "
                                      "(1, 1, 'regény'), (1, 2, 'Komárom')"));
        listEverything();
        const QString exported = m_folder->filePath(QStringLiteral("tablazat.csv"));
        m_dialogs->saveTo(exported);
        user::chooseMenuEntry(user::rightClickCell(*form().books->tablazat, 0, 1), saveEntry);
        const QByteArray first = readFile(exported);

        // From here on the register is empty. The exported file survives because the folder
        // belongs to the test and not to the program.
        startOn(engine);
        importThroughMenu(exported, [](bookimport::ImportWindow& window) { user::click(*window.betoltButton); });
        QCOMPARE(m_boxes->takeLog(),
                 QStringList{"notice: 3 könyv (3 példány) betöltve, 2 új szerzővel és 1 új kiadóval."});
        listEverything();
        // The second export overwrites the first, whose bytes are already kept in memory.
        m_dialogs->saveTo(exported);
        user::chooseMenuEntry(user::rightClickCell(*form().books->tablazat, 0, 1), saveEntry);
        QCOMPARE(readFile(exported), first);
        // The ids match those of the first register because the names come up in the file in the
        // same order: the first title brings author 1 and then author 2.
        QCOMPARE(
            books(),
            (QStringList{"Az arany ember|1|2|1|1872", "Hát, ez \"szép\"; =1+1|2|-1|0|-44", "@Két\nsor|1|-1|1|1901"}));
        QCOMPARE(m_program->rows(QStringLiteral("select * from tkonyvek"), {"leiras"}),
                 (QStringList{"Félbőr; \"aranyozott\"\nkötés", "", "=Kiss, Nagy"}));
        // The record's fields come back with it, those of a title of none as none.
        QVERIFY(first.contains("ISBN;ISSN;alcím;párhuzamos cím;szerzőségi közlés"));
        // The two titles without record fields come back with nulls and not empty strings, but
        // with könyv as their document type.
        QCOMPARE(m_program->rows(QStringLiteral("select * from tkonyvek order by konyvazon"),
                                 {"isbn", "kiadashelye", "sorozat", "eto", "dokumentumtipus"}),
                 (QStringList{"9789630703123|Pest|Jókai összes; művei|894.511-31|kotta",
                              "<null>|<null>|<null>|<null>|könyv", "<null>|<null>|<null>|<null>|könyv"}));
        QCOMPARE(m_program->rows(QStringLiteral("select * from ttargyszavak order by konyv, sorszam"),
                                 {"konyv", "sorszam", "targyszo"}),
                 (QStringList{"1|1|regény", "1|2|Komárom"}));
    }

    // A title's authors beyond the second go out in one cell of the saved list and come
    // back in their order into a register that had none of them.
    void furtherAuthorsReadBack()
    {
        QFETCH_GLOBAL(Engine, engine);
        // The ids follow this order: 1 Jókai, 2 Petőfi, 3 Arany, 4 Vörösmarty.
        for (const char* name : {"Jókai Mór", "Petőfi Sándor", "Arany János", "Vörösmarty Mihály"})
            m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('%1', '', '')")
                               .arg(QString::fromUtf8(name)));
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values "
                                      "('Költők', 1, -1, 0, 1900, ''), ('Egyedül', 2, -1, 0, 1901, '')"));
        // The further authors are entered as 4, 3, 2, against the order of their ids, so that a
        // list sorted by id instead of sorszam would be noticed. The title has no second author,
        // so they must also survive behind an empty one.
        m_program->run(QStringLiteral("insert into ttovabbiszerzok (konyv, sorszam, szerzo) values "
                                      "(1, 1, 4), (1, 2, 3), (1, 3, 2)"));
        listEverything();
        const QString exported = m_folder->filePath(QStringLiteral("tablazat.csv"));
        m_dialogs->saveTo(exported);
        user::chooseMenuEntry(user::rightClickCell(*form().books->tablazat, 0, 1), saveEntry);
        const QByteArray first = readFile(exported);
        // Checked before the import, to tell a fault of the export from one of the reading. The
        // cell is quoted because the names are joined with the separator of the columns.
        QVERIFY(first.contains("\"Vörösmarty Mihály; Arany János; Petőfi Sándor\""));

        startOn(engine);
        QStringList preview;
        importThroughMenu(exported, [&preview](bookimport::ImportWindow& window) {
            preview = entryTexts(*window.elonezet);
            user::click(*window.betoltButton);
        });
        // The two titles name five authors between them, but Petőfi Sándor is both a further
        // author of the first and the author of the second, so four are new.
        QVERIFY(preview.contains(QStringLiteral("Új szerzők (4):")));
        QVERIFY(preview.contains(QStringLiteral("    Vörösmarty Mihály")));
        QCOMPARE(m_boxes->takeLog(),
                 QStringList{"notice: 2 könyv (2 példány) betöltve, 4 új szerzővel és 0 új kiadóval."});
        // Compared by name, since the new register gives out its own ids and the old numbers 4, 3,
        // 2 need not come back.
        QCOMPARE(m_program->rows(QStringLiteral("select k.cim, t.sorszam, s.nev from ttovabbiszerzok t "
                                                "join tkonyvek k on k.konyvazon = t.konyv "
                                                "join tszerzo s on s.szerzoazon = t.szerzo order by t.sorszam"),
                                 {"cim", "sorszam", "nev"}),
                 (QStringList{"Költők|1|Vörösmarty Mihály", "Költők|2|Arany János", "Költők|3|Petőfi Sándor"}));
        listEverything();
        m_dialogs->saveTo(exported);
        user::chooseMenuEntry(user::rightClickCell(*form().books->tablazat, 0, 1), saveEntry);
        QCOMPARE(readFile(exported), first);
    }
};

// Supplies a main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(ImportWindowTest)
#include "tst_importwindow.moc"
