// The book search as a librarian uses it: a basis picked in the drop-down, a text
// typed, "Keresés" clicked, the grid read back; on SQLite and on PostgreSQL.

#include "programfixture.h"
#include "scriptedanswerer.h"
#include "shown.h"
#include "useractions.h"

#include "books/bookpage.h"
#include "mainwindow/tform1.h"
#include "rules/isbn.h"
#include "ui/combobox.h"
#include "ui/stringgrid.h"
#include "ui/widgets.h"

#include <QCheckBox>
#include <QTextDocument>
#include <QtTest>

#include <optional>

using testdb::Engine;

namespace {

// A book row holds nine cells; the last four keep its ids out of sight.
constexpr int bookCells = 9;

// The values are positions in the keresesalapja drop-down: search hands them to user::chooseItem
// as they are, so a reordered list needs the same order here. The data tables write int(ByTitle)
// and so on because their column is declared as int, and Qt Test wants the streamed type to be the
// column's own.
enum Basis {
    ByAuthor = 0,
    ByTitle = 1,
    ByYear = 2,
    ByAuthorAndTitle = 3,
    ByDescription = 4,
    Everything = 5,
    ByIsbn = 6,
    BySubjectHeading = 7
};

// Authors 1 to 3 (two of them Jókai), publishers 1 and 2 (3 deleted), five books:
// one without a second author (-1) and one whose publisher was deleted.
void seedLibrary(ProgramFixture& program)
{
    // No ids are given, so the numbers used below rest on the order of the inserts into empty
    // tables: Jókai Mór is 1, Mikszáth Kálmán 2, Jókai Róza 3. An author added in between would
    // shift the ids in the book rows and in the expected grid rows.
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '1825', 'magyar')"));
    program.run(
        QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Mikszáth Kálmán', '1847', 'magyar')"));
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Róza', '', 'magyar')"));
    program.run(QStringLiteral("insert into kiado (kiadnev) values ('Móra')"));
    program.run(QStringLiteral("insert into kiado (kiadnev) values ('Európa')"));
    program.run(QStringLiteral("insert into kiado (kiadnev) values ('Franklin')"));
    // Deleted only after all three have their ids: book 3 goes on pointing at publisher 3, whose
    // name can no longer be found.
    program.run(QStringLiteral("delete from kiado where kiadazon = 3"));
    // The arg calls fill the places in order: title, author, second author, publisher, year. Only
    // numbers follow the title, so nothing put in earlier can be mistaken for a place still to be
    // filled.
    const QString book = QStringLiteral(
        "insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values ('%1', %2, %3, %4, %5, '')");
    program.run(book.arg(QStringLiteral("Az arany ember")).arg(1).arg(2).arg(1).arg(1872));
    program.run(book.arg(QStringLiteral("A fekete város")).arg(2).arg(-1).arg(2).arg(1911));
    program.run(book.arg(QStringLiteral("Egy magyar nábob")).arg(1).arg(3).arg(3).arg(1853));
    program.run(book.arg(QStringLiteral("Szent Péter esernyője")).arg(2).arg(1).arg(1).arg(1895));
    program.run(book.arg(QStringLiteral("Emlékeim")).arg(3).arg(-1).arg(2).arg(1900));
}

// Descriptions with accented capitals, wildcards and a backslash, one without any.
void describeBooks(ProgramFixture& program)
{
    // Works on the ids that seedLibrary's books received, so it has to run after it. Book 5 is
    // left out and keeps its empty string, which gives the set both kinds of missing description:
    // empty there, NULL in book 3.
    program.run(QStringLiteral("update tkonyvek set leiras = 'Első kiadás, DEDIKÁLT példány' where konyvazon = 1"));
    // The C++ literal's double backslash reaches the database as a single one. This is the only
    // one of the five descriptions with a percent sign, an underscore or a backslash, so a search
    // for one of these characters must find book 2 alone.
    program.run(QStringLiteral("update tkonyvek set leiras = '100% eredeti_kötés \\ javítva' where konyvazon = 2"));
    program.run(QStringLiteral("update tkonyvek set leiras = null where konyvazon = 3"));
    program.run(QStringLiteral("update tkonyvek set leiras = 'Az őszi árvíz után kötve' where konyvazon = 4"));
}

// ISBNs (in the register's form), subject headings and a statement of responsibility
// that names an author kept by no id.
void catalogueBooks(ProgramFixture& program)
{
    // Stored as thirteen bare digits. The tests type the same number in other forms: 963-07-5432-0
    // is this book's ISBN-10, which turns into 978 963075432 with a new check digit, 3.
    program.run(QStringLiteral("update tkonyvek set isbn = '9789630754323' where konyvazon = 1"));
    program.run(QStringLiteral("update tkonyvek set isbn = '9789631164121' where konyvazon = 4"));
    // Nagy Miklós has no row in tszerzo and stands in no title, so a search for him can succeed
    // only through this column.
    program.run(QStringLiteral("update tkonyvek set szerzosegikozles = 'Jókai Róza ; sajtó alá rend. Nagy Miklós' "
                               "where konyvazon = 5"));
    // Places are the book's id, the heading's number within the book, and the heading. Book 4 gets
    // two headings that both contain "regény", so a search for that word meets it twice and must
    // still list it once.
    const QString heading = QStringLiteral("insert into ttargyszavak (konyv, sorszam, targyszo) values (%1, %2, '%3')");
    program.run(heading.arg(1).arg(1).arg(QStringLiteral("történelmi regény")));
    program.run(heading.arg(2).arg(1).arg(QStringLiteral("novella")));
    program.run(heading.arg(4).arg(1).arg(QStringLiteral("regény")));
    program.run(heading.arg(4).arg(2).arg(QStringLiteral("kisregény")));
}

// The expected grid rows, cells joined by a bar: title, author, second author, publisher, year,
// then the ids of the book, the author, the second author and the publisher. Here 1|1|2|1 means
// book 1 by author 1 with author 2, from publisher 1.
const QString arany = QStringLiteral("Az arany ember|Jókai Mór|Mikszáth Kálmán|Móra|1872|1|1|2|1");
// A book without a second author shows an empty name but keeps the -1 in its id cell.
const QString fekete = QStringLiteral("A fekete város|Mikszáth Kálmán||Európa|1911|2|2|-1|2");
// The deleted publisher leaves its name cell empty, while the last cell still holds the id 3 from
// the book's row.
const QString nabob = QStringLiteral("Egy magyar nábob|Jókai Mór|Jókai Róza||1853|3|1|3|3");
const QString esernyo = QStringLiteral("Szent Péter esernyője|Mikszáth Kálmán|Jókai Mór|Móra|1895|4|2|1|1");
const QString emlekeim = QStringLiteral("Emlékeim|Jókai Róza||Európa|1900|5|3|-1|2");

// A sixth book whose description holds the full-text query's syntax and LIKE's wildcards.
void addKoszivu(ProgramFixture& program)
{
    // Has to follow seedLibrary: the book takes the next id, 6, and refers to author 1 and
    // publisher 1. The quotation marks around kézirat* belong to the stored text.
    program.run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) values "
                               "('A kőszívű ember fiai', 1, -1, 1, 1869, 'Jegyzet: \"kézirat*\" OR másolat, 5%_os')"));
}

// Expected row of the book from addKoszivu; it holds only if that book was the sixth to be
// inserted.
const QString koszivu = QStringLiteral("A kőszívű ember fiai|Jókai Mór||Móra|1869|6|1|-1|1");

// Ten books: "alma 1" to "alma 3" and "körte 4" to "körte 10".
void seedFruit(ProgramFixture& program)
{
    // One author and one publisher, each with id 1, serve all ten books, so the rows differ in
    // title and id alone.
    program.run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Szerző', '', '')"));
    program.run(QStringLiteral("insert into kiado (kiadnev) values ('Kiadó')"));
    for (int number = 1; number <= 10; ++number) {
        // The first arg fills the fruit's name, the second its number: 3 gives "alma 3", 4 gives
        // "körte 4". The number is also the grid row of the book when everything is listed, which
        // the tests on leftover rows count on.
        program.run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                   "values ('%1 %2', 1, 1, 1, 2000, '')")
                        .arg(number <= 3 ? QStringLiteral("alma") : QStringLiteral("körte"))
                        .arg(number));
    }
}

// What a select-cell handler saw at the moment of its call: the cell selected and the titles then
// standing in rows 1 and 2. The titles are copied because the fill goes on afterwards and the grid
// would later show something else.
struct SelectCellEvent {
    int column;
    int row;
    QString firstRowTitle;
    QString secondRowTitle;
};

} // namespace

// Qt Test runs the private slots as tests, hence the helpers stand in a plain private section.
// Each test builds its own program with startOn, seeds it through m_program and drives it with
// search or single user actions; cleanup takes it down again, so no test sees another's books.
class BookSearchTest : public QObject {
    Q_OBJECT

private:
    // Optional because the engine is known only once a test runs: startOn fills it and cleanup
    // empties it.
    std::optional<ProgramFixture> m_program;
    // Stands in for the person answering message boxes. Its log lists the boxes shown as "notice:
    // ..." or "error: ...", so an empty log means that the search went through without a word.
    std::optional<ScriptedAnswerer> m_boxes;

    // Needs startOn first, since it reaches into m_program; the reference ends with cleanup.
    TForm1& form() { return m_program->form1(); }
    // Row 0 is the header and books begin at row 1; cell takes the column first, then the row.
    ui::StringGrid& grid() { return *form().books->tablazat; }

    // The answerer is created before the program is built and started, so it is already there for
    // a box shown while the program starts. Seeding comes after this call, as the seed functions
    // run their SQL through the fixture.
    void startOn(Engine engine)
    {
        m_boxes.emplace();
        m_program.emplace(engine);
        m_program->start();
    }

    // As a user: the basis picked, the old text selected and typed over, "Keresés".
    void search(std::optional<int> basis, const QString& text = QString())
    {
        // Without a basis the drop-down is left untouched, which is how a test searches with
        // nothing picked.
        if (basis)
            user::chooseItem(*form().books->keresesalapja, *basis);
        // The old text is selected so that typing replaces it. An empty text needs Delete, because
        // typing nothing would leave the previous search's words in the box.
        user::pressKey(*form().books->keresedit, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            user::pressKey(*form().books->keresedit, Qt::Key_Delete);
        else
            user::type(*form().books->keresedit, text);
        user::click(*form().books->KeresButton1);
        user::settle();
    }

private Q_SLOTS:
    // Qt Test calls this once, after the last test: the PostgreSQL database is shared by the tests
    // and must outlast each single one.
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    // Qt Test calls this after every test and every data row, failed ones included. The program
    // goes before the answerer, the reverse of startOn, so that a box shown while closing still
    // finds it.
    void cleanup()
    {
        m_program.reset();
        m_boxes.reset();
    }

    void activationPreparesTheGrid()
    {
        startOn(Engine::Sqlite);
        // The grid counts five columns although nine cells are read below: the id cells lie beyond
        // the column count and can still be read. Three rows are the header and two blank ones.
        QCOMPARE(grid().columnCount(), 5);
        QCOMPARE(grid().rowCount(), 3);
        // The headings are compared letter by letter, the capital Í of the first included. Of the
        // four id cells only the book's has a heading.
        QCOMPARE(rowText(grid(), 0, bookCells), QStringLiteral("cÍm|szerző|szerző2|kiadó|kiadva|konyvazon|||"));
        QCOMPARE(rowText(grid(), 1, bookCells), QStringLiteral("||||||||"));
    }

    // Qt Test calls the _data function first and then runs the test of the same name once for each
    // row. The cases are repeated for each engine, since matching depends on the database.
    void searchListsBooksWithNamesAndHiddenIds_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        for (const Engine engine : testdb::engines()) {
            // No book contains "zzz", so a basis that did use the text would list nothing.
            testdb::newEngineRow(engine, "everything, ignoring the text")
                << int(Everything) << QStringLiteral("zzz") << QStringList{arany, fekete, nabob, esernyo, emlekeim};
            testdb::newEngineRow(engine, "title") << int(ByTitle) << QStringLiteral("nábob") << QStringList{nabob};
            testdb::newEngineRow(engine, "empty title text matches every title")
                << int(ByTitle) << QString() << QStringList{arany, fekete, nabob, esernyo, emlekeim};
            testdb::newEngineRow(engine, "% typed is a wildcard")
                << int(ByTitle) << QStringLiteral("Az%ember") << QStringList{arany};
            testdb::newEngineRow(engine, "_ typed is a wildcard")
                << int(ByTitle) << QStringLiteral("Sz_nt") << QStringList{esernyo};
            // Mikszáth is author 2: second author of book 1, first author of books 2 and 4.
            testdb::newEngineRow(engine, "author in either column")
                << int(ByAuthor) << QStringLiteral("Mikszáth") << QStringList{arany, fekete, esernyo};
            // "Jókai" matches authors 1 and 3. Book 3 has one in each column and must still appear
            // once; only book 2 has neither.
            testdb::newEngineRow(engine, "a pattern matching several authors")
                << int(ByAuthor) << QStringLiteral("Jókai") << QStringList{arany, nabob, esernyo, emlekeim};
            testdb::newEngineRow(engine, "second author only")
                << int(ByAuthor) << QStringLiteral("Róza") << QStringList{nabob, emlekeim};
        }
    }

    void searchListsBooksWithNamesAndHiddenIds()
    {
        QFETCH(Engine, engine);
        QFETCH(int, basis);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        VENDIRA_REQUIRE_ENGINE(engine);

        startOn(engine);
        seedLibrary(*m_program);
        search(basis, text);

        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(gridRows(grid(), 1, bookCells), expected);
        // One row more than the books, for the header. With gridRows this shows that no row of an
        // earlier state is counted.
        QCOMPARE(grid().rowCount(), expected.size() + 1);
        // The fill must not leave its query open behind it.
        QCOMPARE(form().books->altalanosq.isOpen(), false);
    }

    // A click into "szöveg" takes it whole, the typing replaces it, and Enter searches.
    void enterInTheTypedOverBoxSearches()
    {
        startOn(Engine::Sqlite);
        seedLibrary(*m_program);
        user::chooseItem(*form().books->keresesalapja, ByTitle);

        // Unlike search, no Ctrl+A is pressed: the click itself has to select the old text. If it
        // did not, the typed word would be mixed with it and the comparison of the box's text
        // below would fail.
        user::clickInto(*form().books->keresedit);
        user::type(*form().books->keresedit, QStringLiteral("nábob"));
        user::pressKey(*form().books->keresedit, Qt::Key_Return);
        user::settle();

        QCOMPARE(form().books->keresedit->text(), QStringLiteral("nábob"));
        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(gridRows(grid(), 1, bookCells), QStringList{nabob});
    }

    void searchWithoutBasisAsksForOne()
    {
        startOn(Engine::Sqlite);
        seedLibrary(*m_program);
        search(std::nullopt, QStringLiteral("arany"));

        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: Állítsa be a keresés alapját!")});
        // Still the three rows of the freshly activated page: the search is refused before it
        // touches the grid, and the empty query text below shows that no statement was set either.
        QCOMPARE(grid().rowCount(), 3);
        QCOMPARE(rowText(grid(), 1, bookCells), QStringLiteral("||||||||"));
        QCOMPARE(form().books->altalanosq.text(), QString());
    }

    void newBasesFindBooks_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");

        for (const Engine engine : testdb::engines()) {
            testdb::newEngineRow(engine, "one year") << int(ByYear) << QStringLiteral("1872") << QStringList{arany};
            // Both ends count: 1853 (book 3) and 1900 (book 5) are in, 1911 is out. The order is
            // that of the full list, not of the years, so 1872 comes before 1853.
            testdb::newEngineRow(engine, "a range of years, in the list's order")
                << int(ByYear) << QStringLiteral("1853-1900") << QStringList{arany, nabob, esernyo, emlekeim};
            testdb::newEngineRow(engine, "an en dash with spaces")
                << int(ByYear) << QStringLiteral(" 1895 – 1911 ") << QStringList{fekete, esernyo, emlekeim};
            testdb::newEngineRow(engine, "a year no book has")
                << int(ByYear) << QStringLiteral("1700") << QStringList{};
            // Each word may match in a different place: "jókai" in the author, "nábob" in the
            // title. "jókai" alone would fit four books.
            testdb::newEngineRow(engine, "author and title words")
                << int(ByAuthorAndTitle) << QStringLiteral("jókai nábob") << QStringList{nabob};
            testdb::newEngineRow(engine, "accented capitals, either author")
                << int(ByAuthorAndTitle) << QStringLiteral("RÓZA") << QStringList{nabob, emlekeim};
            // The first two words fit book 2; the third occurs nowhere and must rule it out.
            testdb::newEngineRow(engine, "every word must occur")
                << int(ByAuthorAndTitle) << QStringLiteral("mikszáth város nincs") << QStringList{};
            testdb::newEngineRow(engine, "a word of a title and one of an author")
                << int(ByAuthorAndTitle) << QStringLiteral("MIKSZÁTH város") << QStringList{fekete};
            testdb::newEngineRow(engine, "description, capitals typed small")
                << int(ByDescription) << QStringLiteral("dedikált") << QStringList{arany};
            testdb::newEngineRow(engine, "description, small letters typed as capitals")
                << int(ByDescription) << QStringLiteral("ŐSZI ÁRVÍZ") << QStringList{esernyo};
            // The stored word is "őszi". Folding case must not fold accents as well; that is left
            // to the check box tested further down.
            testdb::newEngineRow(engine, "accents are kept")
                << int(ByDescription) << QStringLiteral("oszi") << QStringList{};
            testdb::newEngineRow(engine, "% is a letter")
                << int(ByDescription) << QStringLiteral("100%") << QStringList{fekete};
            // As a wildcard this would list every book that has a description, not just the one
            // with a percent sign in it.
            testdb::newEngineRow(engine, "% alone is a letter")
                << int(ByDescription) << QStringLiteral("%") << QStringList{fekete};
            testdb::newEngineRow(engine, "_ is a letter")
                << int(ByDescription) << QStringLiteral("_") << QStringList{fekete};
            testdb::newEngineRow(engine, "\\ is a letter")
                << int(ByDescription) << QStringLiteral("\\") << QStringList{fekete};
            // Read as a wildcard, this would match "DEDIKÁLT" in book 1 and "eredeti_kötés" in
            // book 2, so the empty list proves that the sign is taken literally.
            testdb::newEngineRow(engine, "a wildcard matches nothing else")
                << int(ByDescription) << QStringLiteral("d%k") << QStringList{};
            testdb::newEngineRow(engine, "title, accented capitals")
                << int(ByTitle) << QStringLiteral("ESERNYŐJE") << QStringList{esernyo};
            testdb::newEngineRow(engine, "author, accented capitals")
                << int(ByAuthor) << QStringLiteral("MIKSZÁTH") << QStringList{arany, fekete, esernyo};
            // The underscore still stands for one letter here, the é of "Szent", while the other
            // letters match regardless of case.
            testdb::newEngineRow(engine, "title, a wildcard with capitals")
                << int(ByTitle) << QStringLiteral("SZ_NT") << QStringList{esernyo};
            testdb::newEngineRow(engine, "author and title: the statement of responsibility")
                << int(ByAuthorAndTitle) << QStringLiteral("nagy miklós") << QStringList{emlekeim};
            testdb::newEngineRow(engine, "ISBN-10 with hyphens")
                << int(ByIsbn) << QStringLiteral("963-07-5432-0") << QStringList{arany};
            testdb::newEngineRow(engine, "ISBN-13 with spaces")
                << int(ByIsbn) << QStringLiteral("978 963 11 6412 1") << QStringList{esernyo};
            // Eighteen digits come in: the first thirteen are book 4's ISBN, and the 51200 after
            // them has to be dropped before the lookup.
            testdb::newEngineRow(engine, "a back cover scanned with its price add-on")
                << int(ByIsbn) << QStringLiteral("978963116412151200") << QStringList{esernyo};
            // No title contains these digits, so the book can be found only if the text is
            // recognised as an ISBN in spite of the chosen basis.
            testdb::newEngineRow(engine, "a back cover scanned with the title basis chosen")
                << int(ByTitle) << QStringLiteral("9789631164121") << QStringList{esernyo};
            // The check digit is right, so this is a search that finds nothing and must end
            // without a notice, unlike the refused numbers in textsABasisCannotTakeAreTold.
            testdb::newEngineRow(engine, "an ISBN no title has")
                << int(ByIsbn) << QStringLiteral("9789631193701") << QStringList{};
            // Matches "történelmi regény" of book 1 and both headings of book 4, which is listed
            // once.
            testdb::newEngineRow(engine, "subject heading, part of one, capitals")
                << int(BySubjectHeading) << QStringLiteral("REGÉNY") << QStringList{arany, esernyo};
            testdb::newEngineRow(engine, "subject heading whole")
                << int(BySubjectHeading) << QStringLiteral("novella") << QStringList{fekete};
        }
    }

    void newBasesFindBooks()
    {
        QFETCH(Engine, engine);
        QFETCH(int, basis);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        VENDIRA_REQUIRE_ENGINE(engine);

        startOn(engine);
        seedLibrary(*m_program);
        describeBooks(*m_program);
        catalogueBooks(*m_program);
        search(basis, text);

        QCOMPARE(m_boxes->log(), QStringList());
        // A search that finds nothing leaves one blank row under the header, so an empty
        // expectation is compared with a single row of nine empty cells.
        QCOMPARE(gridRows(grid(), 1, bookCells),
                 expected.isEmpty() ? QStringList{QStringLiteral("||||||||")} : expected);
        QCOMPARE(form().books->altalanosq.isOpen(), false);
    }

    void withoutAccentsForgivesAccentsAndCase_data()
    {
        testdb::addEngineColumn();
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("withoutAccents");
        QTest::addColumn<QStringList>("expected");

        for (const Engine engine : testdb::engines()) {
            // The return type is spelled out because a deduced one would drop the reference, and
            // the values have to be streamed into the row that Qt Test keeps.
            const auto row = [engine](const char* name) -> QTestData& { return testdb::newEngineRow(engine, name); };
            // Without accents "kőszívű" reads "koszivu", which contains the typed text. The next
            // row shows that the same letters find nothing while the box is unticked.
            row("title, plain letters") << int(ByTitle) << QStringLiteral("kosziv") << true << QStringList{koszivu};
            row("title, plain letters, unticked") << int(ByTitle) << QStringLiteral("kosziv") << false << QStringList{};
            row("title, capitals with accents")
                << int(ByTitle) << QStringLiteral("KŐSZÍVŰ EMBER") << true << QStringList{koszivu};
            row("title, no text lists every title")
                << int(ByTitle) << QString() << true << QStringList{arany, fekete, nabob, esernyo, emlekeim, koszivu};
            // Ticking the box takes the wildcards away from the title basis: the same text finds
            // "Az arany ember" when it is unticked.
            row("title, % is a letter") << int(ByTitle) << QStringLiteral("Az%ember") << true << QStringList{};
            row("author and title, each word")
                << int(ByAuthorAndTitle) << QStringLiteral("jokai kosziv") << true << QStringList{koszivu};
            row("author and title, the statement of responsibility")
                << int(ByAuthorAndTitle) << QStringLiteral("NAGY miklos") << true << QStringList{emlekeim};
            // A word of two letters must neither be refused nor spoil the match.
            row("author and title, a short word")
                << int(ByAuthorAndTitle) << QStringLiteral("Az arany") << true << QStringList{arany};
            row("description, plain letters")
                << int(ByDescription) << QStringLiteral("oszi arviz") << true << QStringList{esernyo};
            row("description, plain letters, unticked")
                << int(ByDescription) << QStringLiteral("oszi arviz") << false << QStringList{};
            row("description, quotes and a star")
                << int(ByDescription) << QStringLiteral("\"kezirat*\"") << true << QStringList{koszivu};
            row("description, a quote alone")
                << int(ByDescription) << QStringLiteral("\"") << true << QStringList{koszivu};
            row("description, a star alone")
                << int(ByDescription) << QStringLiteral("*") << true << QStringList{koszivu};
            row("description, OR is a word")
                << int(ByDescription) << QStringLiteral("OR masolat") << true << QStringList{koszivu};
            // "kezirat" is in book 6 and "eredeti" in book 2, so an operator would list both.
            // Taken as plain text the words fit neither description.
            row("description, OR between words is no operator")
                << int(ByDescription) << QStringLiteral("kezirat OR eredeti") << true << QStringList{};
            row("description, % and _ are letters")
                << int(ByDescription) << QStringLiteral("5%_os") << true << QStringList{koszivu};
            row("description, % is no wildcard")
                << int(ByDescription) << QStringLiteral("d%k") << true << QStringList{};
            // Here the underscore is in the stored text, "5%_os", and the x is typed: the stored
            // sign must not stand for another letter.
            row("description, _ is no wildcard")
                << int(ByDescription) << QStringLiteral("5%xos") << true << QStringList{};
            // Only books 2 and 6 have an underscore in their description; a wildcard would also
            // bring in books 1 and 4.
            row("description, _ alone") << int(ByDescription) << QStringLiteral("_") << true
                                        << QStringList{fekete, koszivu};
            row("subject heading, plain capitals")
                << int(BySubjectHeading) << QStringLiteral("REGENY") << true << QStringList{arany, esernyo};
            row("subject heading, plain, unticked")
                << int(BySubjectHeading) << QStringLiteral("regeny") << false << QStringList{};
            // The author and ISBN bases must give the same books with the box ticked as without
            // it.
            row("author, as it always was")
                << int(ByAuthor) << QStringLiteral("Mikszáth") << true << QStringList{arany, fekete, esernyo};
            row("ISBN, as it always was")
                << int(ByIsbn) << QStringLiteral("963-07-5432-0") << true << QStringList{arany};
        }
    }

    void withoutAccentsForgivesAccentsAndCase()
    {
        QFETCH(Engine, engine);
        QFETCH(int, basis);
        QFETCH(QString, text);
        QFETCH(bool, withoutAccents);
        QFETCH(QStringList, expected);
        VENDIRA_REQUIRE_ENGINE(engine);

        startOn(engine);
        seedLibrary(*m_program);
        describeBooks(*m_program);
        catalogueBooks(*m_program);
        addKoszivu(*m_program);
        // The click below toggles the box, so it ticks it only if the box starts out unticked.
        QCOMPARE(form().books->ekezetnelkul->isChecked(), false);
        if (withoutAccents)
            user::click(*form().books->ekezetnelkul);
        search(basis, text);

        QCOMPARE(m_boxes->log(), QStringList());
        QCOMPARE(gridRows(grid(), 1, bookCells),
                 expected.isEmpty() ? QStringList{QStringLiteral("||||||||")} : expected);
        // The header plus the books found, or plus one blank row when there are none: six books
        // give 7, none gives 2. The type is named so that both arguments are int whatever size()
        // returns.
        QCOMPARE(grid().rowCount(), std::max<int>(expected.size(), 1) + 1);
        QCOMPARE(form().books->altalanosq.isOpen(), false);
    }

    // The choice came after the page's layout: it takes free room in the search area,
    // covering no control, its caption whole.
    void accentChoiceTakesFreeRoom()
    {
        startOn(Engine::Sqlite);
        QCheckBox& choice = *form().books->ekezetnelkul;
        QCOMPARE(choice.parentWidget(), form().books->Panel1);
        QCOMPARE(choice.text(), QStringLiteral("ékezet nélkül is"));
        QVERIFY(form().books->Panel1->rect().contains(choice.geometry()));
        // The width the check box asks for must not exceed the width it has, or its caption would
        // be cut off.
        QVERIFY2(choice.sizeHint().width() <= choice.width(), qPrintable(QString::number(choice.sizeHint().width())));
        // Only direct children are compared, because geometry() is relative to the parent: widgets
        // nested deeper use other coordinates.
        for (QWidget* other : form().books->Panel1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != &choice)
                QVERIFY2(!other->geometry().intersects(choice.geometry()), qPrintable(other->objectName()));
        }
    }

    // The choice changes only how the text is matched: the text bases still ask for one.
    void withoutAccentsStillAsksForText_data()
    {
        QTest::addColumn<int>("basis");
        QTest::newRow("author and title") << int(ByAuthorAndTitle);
        QTest::newRow("description") << int(ByDescription);
        QTest::newRow("subject heading") << int(BySubjectHeading);
    }

    void withoutAccentsStillAsksForText()
    {
        QFETCH(int, basis);
        startOn(Engine::Sqlite);
        seedLibrary(*m_program);
        user::click(*form().books->ekezetnelkul);

        // Blanks alone count as no text, so the notice must come and no query may be set.
        search(basis, QStringLiteral("   "));

        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("notice: Adjon meg keresendő szöveget!")});
        QCOMPARE(form().books->altalanosq.text(), QString());
    }

    void textsABasisCannotTakeAreTold_data()
    {
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("notice");
        const QString year = QStringLiteral("notice: Adjon meg egy évet (pl. 1869) vagy évtartományt (pl. 1860-1880)!");
        const QString words = QStringLiteral("notice: Adjon meg keresendő szöveget!");
        QTest::newRow("year: empty") << int(ByYear) << QString() << year;
        QTest::newRow("year: letters") << int(ByYear) << QStringLiteral("ezerkilencszáz") << year;
        QTest::newRow("year: backwards range") << int(ByYear) << QStringLiteral("1900-1800") << year;
        // One more than 2147483647, the largest signed 32-bit number; it must be refused, not
        // wrapped round to a negative year.
        QTest::newRow("year: beyond 32 bits") << int(ByYear) << QStringLiteral("2147483648") << year;
        QTest::newRow("year: half a range") << int(ByYear) << QStringLiteral("1900-") << year;
        // Neither a negative year nor a range that lacks its first year.
        QTest::newRow("year: a sign") << int(ByYear) << QStringLiteral("-1900") << year;
        QTest::newRow("author and title: empty") << int(ByAuthorAndTitle) << QString() << words;
        QTest::newRow("author and title: blanks") << int(ByAuthorAndTitle) << QStringLiteral("   ") << words;
        QTest::newRow("description: empty") << int(ByDescription) << QString() << words;
        QTest::newRow("ISBN: empty") << int(ByIsbn) << QString() << words;
        QTest::newRow("subject heading: blanks") << int(BySubjectHeading) << QStringLiteral("  ") << words;
        // The text is taken from rules::readIsbn, so this row checks that the page passes the
        // rule's message on, not how it is worded. With the last digit 1 the weighted sum is 265,
        // which 11 does not divide; with 0 it is 264, which it does. std::get throws if the rule
        // ever accepts the number.
        QTest::newRow("ISBN: a wrong check digit") << int(ByIsbn) << QStringLiteral("963-07-5432-1")
                                                   << QStringLiteral("notice: ")
                + std::get<rules::identifier::Refused>(rules::readIsbn(QStringLiteral("963-07-5432-1"))).message;
        QTest::newRow("ISBN: an inventory number") << int(ByIsbn) << QStringLiteral("1234")
                                                   << QStringLiteral("notice: ")
                + std::get<rules::identifier::Refused>(rules::readIsbn(QStringLiteral("1234"))).message;
    }

    void textsABasisCannotTakeAreTold()
    {
        QFETCH(int, basis);
        QFETCH(QString, text);
        QFETCH(QString, notice);
        startOn(Engine::Sqlite);
        seedLibrary(*m_program);
        // A full list is put up first, so that the refused search has something it could wrongly
        // clear.
        search(int(Everything));
        const QStringList listed = gridRows(grid(), 1, bookCells);

        search(basis, text);

        QCOMPARE(m_boxes->log(), QStringList{notice});
        QCOMPARE(gridRows(grid(), 1, bookCells), listed);
        QCOMPARE(form().books->altalanosq.text(), QString());
    }

    void descriptionsAreLoadedShownAndSaved_data() { testdb::addEngineRows(); }

    void descriptionsAreLoadedShownAndSaved()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        describeBooks(*m_program);
        // The angle brackets are there for the tooltip: unescaped, <1872> would be read as a tag
        // and vanish. There is no apostrophe, since the text goes straight into a quoted SQL
        // literal.
        const QString first = QStringLiteral("Első kiadás, DEDIKÁLT példány, a múzeum gyűjteményéből <1872>");
        m_program->run(QStringLiteral("update tkonyvek set leiras = '%1' where konyvazon = 1").arg(first));
        search(int(Everything));

        // Pointing at a row shows its description, wrapped as rich text is.
        const QString tip = grid().model()->data(grid().cellIndex(0, 1), Qt::ToolTipRole).toString();
        // Qt wraps tooltips only when they are rich text, and this is the test Qt itself applies
        // to tell.
        QVERIFY(Qt::mightBeRichText(tip));
        QVERIFY2(tip.contains(first.toHtmlEscaped()), qPrintable(tip));
        // Book 3 has no description, so its tooltip must be truly empty: bare markup would make Qt
        // show an empty box.
        QCOMPARE(grid().model()->data(grid().cellIndex(0, 3), Qt::ToolTipRole).toString(), QString());

        // A book without a description (NULL) loads an empty box, not the last one's text.
        user::clickCell(grid(), 0, 1);
        QCOMPARE(form().books->leiredit->text(), first);
        user::clickCell(grid(), 0, 3);
        QCOMPARE(form().books->leiredit->text(), QString());

        // The year changed, the description kept.
        user::clickCell(grid(), 0, 1);
        user::pressKey(*form().books->kiadevedit, Qt::Key_A, Qt::ControlModifier);
        user::type(*form().books->kiadevedit, QStringLiteral("1870"));
        // The answer is laid ready before the click, because the box opens while the click is
        // still being handled.
        m_boxes->answer({ScriptedAnswerer::Answer::Yes});
        user::click(*form().books->modbutton);

        // Read from the table, not from the grid, so that it shows what was really saved: the new
        // year and the description with its brackets unescaped.
        QCOMPARE(m_program->rows(QStringLiteral("select kiadev, leiras from tkonyvek where konyvazon = 1"),
                                 {QStringLiteral("kiadev"), QStringLiteral("leiras")}),
                 QStringList{QStringLiteral("1870|") + first});
    }

    void shorterListHidesOldRowsWithoutClearingThem()
    {
        startOn(Engine::Sqlite);
        seedFruit(*m_program);
        search(int(Everything));
        // Ten books and the header.
        QCOMPARE(grid().rowCount(), 11);

        search(int(ByTitle), QStringLiteral("alma"));

        QCOMPARE(grid().rowCount(), 4);
        QCOMPARE(grid().cell(0, 3), QStringLiteral("alma 3"));
        // The second search writes rows 1 to 3 and lowers the row count to 4, yet cell still
        // returns what the first search left below: row 4 holds "körte 4", row 10 "körte 10".
        for (int row = 4; row <= 10; ++row)
            QCOMPARE(grid().cell(0, row), QStringLiteral("körte %1").arg(row));
        // The view shows the three books under the header row, and no more.
        QCOMPARE(grid().model()->rowCount(), 3);
    }

    void firstBookMovesCurrentCellToRowOneMidFill()
    {
        startOn(Engine::Sqlite);
        seedFruit(*m_program);
        search(int(Everything));
        QList<SelectCellEvent> events;
        // Attached after the first search, so that its fill is not recorded. The titles are read
        // inside the handler, which is the only moment when the half-filled grid can be seen.
        grid().onSelectCell([this, &events](int column, int row, bool&) {
            events.append({column, row, grid().cell(0, 1), grid().cell(0, 2)});
        });
        // Moves the current cell away from row 1, so that the next search has to bring it back;
        // the event of the click itself is then thrown away.
        user::clickCell(grid(), 2, 5);
        events.clear();

        search(int(ByTitle), QStringLiteral("körte"));

        // Row 1 holds the first book found while row 2 still shows the last search's book.
        QCOMPARE(events.size(), 1);
        // The column of the click is kept, and only the row changes, from 5 to 1.
        QCOMPARE(events[0].column, 2);
        QCOMPARE(events[0].row, 1);
        QCOMPARE(events[0].firstRowTitle, QStringLiteral("körte 4"));
        QCOMPARE(events[0].secondRowTitle, QStringLiteral("alma 2"));
        QCOMPARE(grid().currentRow(), 1);

        // The current cell is already in row 1, so this fill selects nothing and the count of
        // events stays at one.
        search(int(ByTitle), QStringLiteral("alma"));
        QCOMPARE(events.size(), 1);
    }

    void searchFindingNothingShowsNoBook_data() { testdb::addEngineRows(); }

    void searchFindingNothingShowsNoBook()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        startOn(engine);
        seedLibrary(*m_program);
        search(int(Everything));
        QList<QPair<int, QString>> selected;
        // Records the row together with the text its cell holds at that moment, which tells
        // whether the row was blanked before or after it was selected.
        grid().onSelectCell([this, &selected](int column, int row, bool&) {
            selected.append({row, grid().cell(column, row)});
        });
        user::clickCell(grid(), 0, 4);
        selected.clear();

        search(int(ByTitle), QStringLiteral("nincs ilyen könyv"));

        QCOMPARE(grid().rowCount(), 2);
        QCOMPARE(rowText(grid(), 1, bookCells), QStringLiteral("||||||||"));
        // One move, from row 4 to row 1, and the cell is already empty by then: a handler never
        // gets to see the earlier list's first book as if it had been found.
        QCOMPARE(selected, (QList<QPair<int, QString>>{{1, QString()}}));
        QCOMPARE(m_boxes->log(), QStringList());
    }

    void failureMidwayStopsTheFill()
    {
        startOn(Engine::Sqlite);
        seedLibrary(*m_program);
        // Every title has an e in it, small or capital, so this fills the grid with five books
        // before the failing search.
        search(int(ByTitle), QStringLiteral("e"));
        // Makes the id of book 2 unreadable as a number, so the query succeeds and the fill breaks
        // at the second book.
        m_program->spoilId(QStringLiteral("tkonyvek"), QStringLiteral("konyvazon"), 2);

        search(int(Everything));

        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("error: 'x' is not a valid integer value.")});
        QCOMPARE(rowText(grid(), 1, bookCells), arany);
        // The header and the one book written before the error: the count no longer covers the
        // five rows of the search before.
        QCOMPARE(grid().rowCount(), 2);
    }

    void databaseFailureLeavesTheGrid()
    {
        startOn(Engine::Sqlite);
        seedLibrary(*m_program);
        search(int(Everything));
        const QStringList listed = gridRows(grid(), 1, bookCells);
        // With the table gone the query itself fails, before a row is written. That is why the
        // whole old list stays, whereas a failure during the fill leaves a shortened one.
        m_program->run(QStringLiteral("drop table tkonyvek"));

        search(int(ByTitle), QStringLiteral("arany"));

        // The wording is SQLite's own, which ties this test to that engine.
        QCOMPARE(m_boxes->log(), QStringList{QStringLiteral("error: no such table: tkonyvek.")});
        QCOMPARE(gridRows(grid(), 1, bookCells), listed);
    }
};

// Supplies main with the application object that widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in a .cpp and its generated code needs the complete class.
QTEST_MAIN(BookSearchTest)
#include "tst_booksearch.moc"
