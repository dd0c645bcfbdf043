// A catalogue stored in the register, on both engines: names found or added once, the
// none values the book editor stores, rows whose titles the register or an earlier
// row has, and nothing at all after a stop or a failure.

#include "programfixture.h"

#include "core/failure.h"
#include "db/database.h"
#include "import/catalogue.h"
#include "import/importplan.h"
#include "import/preview.h"
#include "import/storing.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <optional>

using bookimport::Overlap;
using testdb::Engine;

// overlapUnderEitherChoice_data() has a column of this type, and QTest carries column values by
// their metatype. The macro specialises a Qt template, so it stands outside the unnamed namespace.
Q_DECLARE_METATYPE(Overlap)

namespace {

// The order here is the order of the fields in the expected strings: "1|Régi|1|-1|1|1850|" is
// konyvazon, cim, szerzo, szerzo2, kiado, kiadev and an empty leiras. Moving a name means
// rewriting those strings.
const QStringList bookColumns{"konyvazon", "cim", "szerzo", "szerzo2", "kiado", "kiadev", "leiras"};

// A file of count distinct titles that share 50 authors, 7 publishers and 100 years, all worked
// out from the row's number. Row 2500 is "Könyv 2500;Szerző 0;Kiadó 1;1900", as 2500 % 7 is 1. A
// given number makes the same row whatever the count, so a shorter file repeats the start of a
// longer one.
QByteArray manyBooks(int count)
{
    QByteArray file("cím;szerző;kiadó;év\n");
    for (int book = 1; book <= count; ++book)
        file += QStringLiteral("Könyv %1;Szerző %2;Kiadó %3;%4\n")
                    .arg(book)
                    .arg(book % 50)
                    .arg(book % 7)
                    .arg(1900 + book % 100)
                    .toUtf8();
    return file;
}

} // namespace

// Tests run against a register built anew by init() for each data row on each engine. Most of them
// read a catalogue from literal text, plan it, store it and compare table rows as strings joined
// by "|". The seeded rows take the first ids, which is why expected ids can be written out: the
// first new book is 2, the first new author 3, the first new publisher 2.
class ImportStoreTest : public QObject {
    Q_OBJECT

private:
    // Optional so that init() can build the fixture for the engine at hand and cleanup() can
    // destroy it before the next one is built.
    std::optional<ProgramFixture> m_program;

    db::Database& database() { return db::Database::named(QStringLiteral("vendira")); }

    // The plan reflects the register as it is at this call. Tests that change the register between
    // planning and storing keep the plan in a variable and pass it to storeCatalogue() themselves.
    bookimport::ImportPlan plan(const bookimport::Catalogue& catalogue, Overlap overlap = Overlap::Skip)
    {
        return bookimport::planImport(catalogue, database().connection(), overlap);
    }

    // Stored as the librarian would after the preview.
    bookimport::StoreResult store(const bookimport::Catalogue& catalogue, Overlap overlap = Overlap::Skip,
                                  const bookimport::Progress& progress = {})
    {
        // Plans afresh at the moment of storing, so a number taken just before makes a bad row
        // that is left out here, not a failed store. That is why the tests of a stale plan or a
        // broken table don't use this helper.
        return bookimport::storeCatalogue(catalogue, plan(catalogue, overlap), database(), progress);
    }

    // One string for each copy, sorted by number so that the expected lists don't hang on the
    // engine's row order. Null is shown as <null> and an empty string as nothing, and the tests
    // tell the two apart.
    QStringList copies()
    {
        return m_program->rows(
            QStringLiteral("select konyv, leltariszam, jelzet, megjegyzes from tpeldany order by leltariszam"),
            {"konyv", "leltariszam", "jelzet", "megjegyzes"});
    }

    // On the program's connection, unprepared: PostgreSQL prepares no "alter".
    void alter(const QString& statement)
    {
        QSqlQuery query(database().connection());
        // A failed check here marks the test as failed but, by default, returns from this helper
        // alone; the calling test goes on.
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }

    // Sorted by book and then by sorszam, the place in the cell. The name comes from tszerzo with
    // its padding, so " Jókai Mór " in a result proves that the link goes to author 1 and not to
    // author 2.
    QStringList furtherAuthors()
    {
        return m_program->rows(QStringLiteral("select t.konyv, t.sorszam, s.nev from ttovabbiszerzok t "
                                              "join tszerzo s on s.szerzoazon = t.szerzo order by t.konyv, t.sorszam"),
                               {"konyv", "sorszam", "nev"});
    }

    // Books, authors and publishers in one list, so a single comparison taken before and after
    // shows a change in any of the three tables. The copies and their counter are not in it; tests
    // that need them add them to both sides.
    QStringList registerRows()
    {
        return m_program->rows(QStringLiteral("select * from tkonyvek"), bookColumns)
            + m_program->rows(QStringLiteral("select * from tszerzo"), {"szerzoazon", "nev", "szul", "nemzetisege"})
            + m_program->rows(QStringLiteral("select * from kiado"), {"kiadazon", "kiadnev"});
    }

    // One author and one publisher there already, their names padded; one book.
    void seed()
    {
        m_program->run(
            QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values (' Jókai Mór ', '1825', 'magyar')"));
        // The same trimmed name a second time, as author 2. A lookup by trimmed name has two
        // candidates, and the expected rows below want the first, author 1.
        m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '', '')"));
        m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('Móra ')"));
        // Refers to author 1 and publisher 1 by id, so it has to follow their inserts. The values
        // -1 for szerzo2 and '' for leiras are the none values of those columns. The book gets no
        // copy, so the first number an import gives is 1 unless a test adds copies.
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                      "values ('Régi', 1, -1, 1, 1850, '')"));
    }

private Q_SLOTS:
    // Global data: QTest runs the test functions once for each row added here, and once more for
    // each row of their own data.
    void initTestCase_data() { testdb::addEngineRows(); }

    // QTest calls this before each data row of each test. The fixture has to exist before seed(),
    // which writes through it, and a new one each time keeps one test's rows and counter out of
    // the next.
    void init()
    {
        QFETCH_GLOBAL(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        m_program.emplace(engine);
        seed();
    }

    // QTest calls this after a failed test too, so the fixture is gone before the next init() and
    // before cleanupTestCase() drops the shared database.
    void cleanup() { m_program.reset(); }
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void storesWithNamesFoundOrAddedOnce()
    {
        // The four rows cover a known author and publisher, a new author with a known second
        // author, a title with nothing else, and a repeat of the new author and publisher.
        const bookimport::Catalogue catalogue =
            bookimport::readCatalogue("cím;szerző;szerző 2;kiadó;év;leírás\n"
                                      "Az arany ember;Jókai Mór;;Móra;1872;regény\n"
                                      "Beszterce ostroma;Mikszáth Kálmán;Jókai Mór;Révai;1895;\n"
                                      "Névtelen;;;;;\n"
                                      "Különös házasság;Mikszáth Kálmán;;Révai;1900;\n");
        // Mikszáth Kálmán and Révai stand on two rows each but are listed once. Jókai Mór and Móra
        // are not listed, as the padded names in the register match once trimmed.
        const bookimport::NewNames names = plan(catalogue).names;
        QCOMPARE(names.authors, QStringList{"Mikszáth Kálmán"});
        QCOMPARE(names.publishers, QStringList{"Révai"});

        const bookimport::StoreResult result = store(catalogue);
        QVERIFY(result.stored);
        QCOMPARE(result.books, 4);
        QCOMPARE(result.newAuthors, 1);
        QCOMPARE(result.newPublishers, 1);
        // Book 3 has the new author 3, the second author 1 and the new publisher 2. Book 4 shows
        // the none values, which differ by column: -1 for both authors, 0 for the publisher, null
        // for the year and an empty string for the description. The seeded names keep their
        // padding: an import doesn't tidy them.
        QCOMPARE(registerRows(),
                 (QStringList{
                     "1|Régi|1|-1|1|1850|",
                     "2|Az arany ember|1|-1|1|1872|regény",
                     "3|Beszterce ostroma|3|1|2|1895|",
                     "4|Névtelen|-1|-1|0|<null>|",
                     "5|Különös házasság|3|-1|2|1900|",
                     "1| Jókai Mór |1825|magyar",
                     "2|Jókai Mór||",
                     "3|Mikszáth Kálmán||",
                     "1|Móra ",
                     "2|Révai",
                 }));
        // Asked in SQL as well, so the rule that a missing description is stored as an empty
        // string doesn't rest on how the fixture prints null.
        QCOMPARE(m_program->rows(
                     QStringLiteral("select count(*) as n from tkonyvek where leiras is null or cim is null"), {"n"}),
                 QStringList{"0"});
        QCOMPARE(
            m_program->rows(
                QStringLiteral("select count(*) as n from tszerzo where szul is null or nemzetisege is null"), {"n"}),
            QStringList{"0"});
        // One copy a row, numbered after the highest ever given.
        QCOMPARE(result.copiesOfNewTitles, 4);
        // Book 1 was there before without a copy and gets none. With no forrás column in the file,
        // the source falls to "egyéb".
        QCOMPARE(m_program->rows(QStringLiteral("select konyv, leltariszam, forras from tpeldany order by leltariszam"),
                                 {"konyv", "leltariszam", "forras"}),
                 (QStringList{"2|1|egyéb", "3|2|egyéb", "4|3|egyéb", "5|4|egyéb"}));
    }

    // The copies' columns: a number given and the next ones after it, the register's
    // numbers above every number given, several copies of one row; a number the
    // register or an earlier row has, and values that are none, make bad rows.
    void copiesFromTheirColumns()
    {
        // Number 1 is in use and the counter is set to match, so row 5 of the file, which asks for
        // 1, must be refused.
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 1)"));
        m_program->run(QStringLiteral("update tpeldany_szamlalo set utolso = 1"));
        // Row 2 asks for two copies from 10, so it takes 10 and 11; that is what makes the 11 of
        // row 6 a repeat. The last row has a bad value in each column but the title and jelzet, to
        // show that all its faults are reported and not just the first.
        const bookimport::Catalogue catalogue =
            bookimport::readCatalogue("cím;leltári szám;jelzet;beszerzés;forrás;ár;példányszám\n"
                                      "Az arany ember;10;J 1;2026-03-04;Vétel;1200;2\n"
                                      "Beszterce ostroma;;M 2;;ajándék;;\n"
                                      "Különös házasság;;;;;;3\n"
                                      "Foglalt;1;;;;;\n"
                                      "Kétszer;11;;;;;\n"
                                      "Hibás;x;;2026-02-30;lopás;-5;0\n");
        QStringList problems;
        for (const bookimport::RowProblem& problem : plan(catalogue).problems)
            problems.append(QStringLiteral("%1|%2|%3").arg(problem.line).arg(problem.column, problem.reason));
        QCOMPARE(problems,
                 (QStringList{
                     "5|leltári szám|a(z) 1 leltári szám már foglalt",
                     "6|leltári szám|a(z) 11 leltári szám a(z) 2. sorban is szerepel",
                     "7|példányszám|„0” nem 1 és 999 közötti egész szám",
                     "7|leltári szám|„x” nem pozitív egész szám",
                     "7|beszerzés|„2026-02-30” nem dátum (így írja: 2026-12-31 vagy 2026.12.31.)",
                     "7|forrás|„lopás” nem vétel, ajándék, csere, egyéb",
                     "7|ár|„-5” nem egész forint",
                 }));

        const bookimport::StoreResult result = store(catalogue);
        // The three bad rows are left out and the good ones still go in, with 2 + 1 + 3 = 6
        // copies.
        QCOMPARE(result.books, 3);
        QCOMPARE(result.copiesOfNewTitles, 6);
        // Numbers given in the file are settled first: 10 and 11 go to book 2, and the rows
        // without a number start above them, at 12 for book 3 and 13 to 15 for book 4. "Vétel" is
        // stored in lower case. An empty jelzet cell is stored as an empty string, whereas a file
        // without that column, as in storesTheNote(), leaves null.
        QCOMPARE(
            m_program->rows(QStringLiteral("select konyv, leltariszam, jelzet, beszerzes, forras, ar from tpeldany "
                                           "order by leltariszam"),
                            {"konyv", "leltariszam", "jelzet", "beszerzes", "forras", "ar"}),
            (QStringList{"1|1|<null>|<null>|egyéb|<null>", "2|10|J 1|2026-03-04|vétel|1200",
                         "2|11|J 1|2026-03-04|vétel|1200", "3|12|M 2|<null>|ajándék|<null>",
                         "4|13||<null>|egyéb|<null>", "4|14||<null>|egyéb|<null>", "4|15||<null>|egyéb|<null>"}));
        // The counter ends at the highest number given, so the next copy would not collide with
        // these.
        QCOMPARE(m_program->rows(QStringLiteral("select utolso from tpeldany_szamlalo"), {"utolso"}),
                 QStringList{"15"});
    }

    // A number the register gave once, to a copy deleted or renumbered since, is
    // never given again by an import: its row is bad, named so.
    void numbersGivenOnceAreNotGivenAgain()
    {
        // Two ways for a number to fall out of use: 86 is given and deleted, 1 is given and then
        // renumbered to 9001. Both are done in plain SQL with no import involved, so the register
        // itself has to remember them.
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 86)"));
        m_program->run(QStringLiteral("delete from tpeldany where leltariszam = 86"));
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 1)"));
        m_program->run(QStringLiteral("update tpeldany set leltariszam = 9001 where leltariszam = 1"));
        // 86 and 1 are no longer on any copy, yet their rows are bad. 87 was never given, so it
        // may be used although it lies below 9001.
        const bookimport::Catalogue catalogue =
            bookimport::readCatalogue("cím;leltári szám\nTörölté;86\nÁtszámozotté;1\nSzabad;87\n");
        QStringList problems;
        for (const bookimport::RowProblem& problem : plan(catalogue).problems)
            problems.append(QStringLiteral("%1|%2").arg(problem.line).arg(problem.reason));
        const QString given = QStringLiteral("leltári számot a nyilvántartás már kiadta egy azóta törölt vagy "
                                             "átszámozott példánynak, és nem adja ki újra");
        QCOMPARE(problems, (QStringList{QStringLiteral("2|a(z) 86 ") + given, QStringLiteral("3|a(z) 1 ") + given}));
        store(catalogue);
        // Of the three rows just the one with 87 was stored; 9001 is the renumbered copy.
        QCOMPARE(
            m_program->rows(QStringLiteral("select leltariszam from tpeldany order by leltariszam"), {"leltariszam"}),
            (QStringList{"87", "9001"}));
        // Whoever writes, the register itself refuses the number again.
        QString refused;
        // Without an exception refused stays empty and the check below fails, so a silent insert
        // can't pass.
        try {
            m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 86)"));
        } catch (const Failure& failure) {
            refused = failure.message();
        }
        QVERIFY2(refused.contains(QStringLiteral("már kiadta egy másik példánynak")), qPrintable(refused));
    }

    // A number another librarian gave between the preview and the store: nothing is
    // stored, and the row is named.
    void numberTakenMeanwhileStoresNothing()
    {
        const bookimport::Catalogue catalogue =
            bookimport::readCatalogue("cím;leltári szám\nAz arany ember;;\nBeszterce ostroma;50\n");
        // Planned while 50 is still free; the insert on the next line makes the plan stale. The
        // order of these two lines is the whole case.
        const bookimport::ImportPlan shown = plan(catalogue);
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 50)"));
        const QStringList before = registerRows();
        QString message;
        try {
            // Called directly with the stale plan: store() would plan again, find 50 taken and
            // simply leave the row out.
            bookimport::storeCatalogue(catalogue, shown, database());
        } catch (const Failure& failure) {
            message = failure.message();
        }
        QCOMPARE(message,
                 QStringLiteral("A betöltés nem sikerült, a nyilvántartásba semmi sem került: a(z) 3. sor "
                                "időközben hibás lett: a(z) 50 leltári szám már foglalt"));
        QCOMPARE(registerRows(), before);
    }

    void stopStoresNothing_data()
    {
        QTest::addColumn<int>("books");
        QTest::addColumn<int>("stopAt");
        // 2500 rows are reported at 1000, 2000 and 2500, so stopAt has to be one of these. 1000
        // stops with rows still to come; 2500 stops when all the rows are in and just the commit
        // is left.
        QTest::newRow("in the middle") << 2500 << 1000;
        QTest::newRow("at the end, before the commit") << 2500 << 2500;
    }

    void stopStoresNothing()
    {
        QFETCH(int, books);
        QFETCH(int, stopAt);
        const QStringList before = registerRows();
        QList<qsizetype> reports;
        const bookimport::StoreResult result =
            store(bookimport::readCatalogue(manyBooks(books)), Overlap::Skip, [&](qsizetype stored, qsizetype total) {
                reports.append(stored);
                // False asks the store to stop. The total is part of the condition, so a wrong
                // total would never stop the store and the check of result.stored would fail.
                return !(stored == stopAt && total == books);
            });
        QVERIFY(!result.stored);
        // No report follows the one that was answered with false.
        QCOMPARE(reports.last(), stopAt);
        QCOMPARE(registerRows(), before);
    }

    void reportsProgressUpToTheEnd()
    {
        QList<qsizetype> reports;
        const bookimport::StoreResult result =
            store(bookimport::readCatalogue(manyBooks(2500)), Overlap::Skip, [&](qsizetype stored, qsizetype) {
                reports.append(stored);
                return true;
            });
        QVERIFY(result.stored);
        // One report after each batch of a thousand, and one for the 500 rows left over.
        QCOMPARE(reports, (QList<qsizetype>{1000, 2000, 2500}));
        // The 2500 books and the seeded one; below, the 50 authors of manyBooks() and the two
        // seeded ones.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkonyvek"), {"n"}), QStringList{"2501"});
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tszerzo"), {"n"}), QStringList{"52"});
        // Rows deep inside a statement of many rows keep their own values.
        QCOMPARE(m_program->rows(
                     QStringLiteral("select k.cim, a.nev, k.szerzo2, p.kiadnev, k.kiadev from tkonyvek k "
                                    "join tszerzo a on a.szerzoazon = k.szerzo "
                                    "join kiado p on p.kiadazon = k.kiado "
                                    "where k.cim in ('Könyv 20', 'Könyv 21', 'Könyv 2500') order by k.konyvazon"),
                     {"cim", "nev", "szerzo2", "kiadnev", "kiadev"}),
                 (QStringList{"Könyv 20|Szerző 20|-1|Kiadó 6|1920", "Könyv 21|Szerző 21|-1|Kiadó 0|1921",
                              "Könyv 2500|Szerző 0|-1|Kiadó 1|1900"}));
    }

    void failureStoresNothing()
    {
        const QStringList before = registerRows();
        const bookimport::Catalogue catalogue = bookimport::readCatalogue(manyBooks(300));
        // Planned while the counter's table is still there and outside the try block, so the
        // failure caught below comes from the store.
        const bookimport::ImportPlan shown = plan(catalogue);
        // The copies' counter is gone: the store fails once the new authors are in.
        alter(QStringLiteral("alter table tpeldany_szamlalo rename to tpeldany_szamlalo_el"));
        QString message;
        try {
            bookimport::storeCatalogue(catalogue, shown, database());
        } catch (const Failure& failure) {
            message = failure.message();
        }
        // Put back before the checks, since a failed check leaves the method at once. On
        // PostgreSQL this also needs the failed transaction to be over: a connection in an aborted
        // transaction refuses further statements until it is rolled back.
        alter(QStringLiteral("alter table tpeldany_szamlalo_el rename to tpeldany_szamlalo"));
        QVERIFY2(message.startsWith(QStringLiteral("A betöltés nem sikerült, a nyilvántartásba semmi sem került: ")),
                 qPrintable(message));
        // The database's own reason has to reach the user after the fixed opening words; here it
        // names the table that was not found.
        QVERIFY2(message.contains(QStringLiteral("tpeldany_szamlalo")), qPrintable(message));
        QCOMPARE(registerRows(), before);
    }

    // The store reads the file again and holds a thousand rows at a time: a row of the
    // last batch that is a copy of a title of the first goes to that title's book.
    void storesInBatchesOfAThousandRows()
    {
        QByteArray file = manyBooks(2000);
        // The header is cut off by starting after the first line break, so rows 2001 to 2500
        // repeat the titles 1 to 500 word for word.
        file += manyBooks(500).sliced(file.indexOf('\n') + 1);
        const bookimport::StoreResult result = store(bookimport::readCatalogue(file));
        QVERIFY(result.stored);
        // 2500 rows make 2000 books, but every row still gives a copy. The repeated titles come in
        // the third batch, when the rows of the first are no longer held.
        QCOMPARE(result.books, 2000);
        QCOMPARE(result.copiesOfNewTitles, 2500);
        QCOMPARE(result.largestBatch, 1000);
        // Copies are numbered in the order of the rows: the repeat of "Könyv 7" is row 2007 and
        // gets number 2007, while its book is the one stored from row 7.
        QCOMPARE(m_program->rows(QStringLiteral("select k.cim, p.leltariszam from tpeldany p "
                                                "join tkonyvek k on k.konyvazon = p.konyv "
                                                "where k.cim in ('Könyv 7', 'Könyv 500') order by p.leltariszam"),
                                 {"cim", "leltariszam"}),
                 (QStringList{"Könyv 7|7", "Könyv 500|500", "Könyv 7|2007", "Könyv 500|2500"}));
    }

    // A file read in pieces cut at odd places, whose third batch the engine refuses
    // after two are in: the one transaction takes the two back, and the copies'
    // counter is as it was.
    void failingBatchLeavesNothing()
    {
        QFETCH_GLOBAL(Engine, engine);
        const bool postgres = engine == Engine::Postgres;
        if (postgres) {
            // PostgreSQL triggers call a function, so the function has to be made first. "Könyv
            // 2345" lies in the third batch, rows 2001 to 2600, so two batches are in when the
            // insert is refused.
            alter(QStringLiteral("create function tiltott_konyv() returns trigger language plpgsql as $$ begin "
                                 "if new.cim = 'Könyv 2345' then raise exception 'tiltott könyv'; end if; "
                                 "return new; end $$"));
            alter(QStringLiteral("create trigger tiltott before insert on tkonyvek_adat for each row "
                                 "execute function tiltott_konyv()"));
        } else {
            // In SQLite raise(abort) undoes the one statement and leaves the transaction open with
            // its earlier work, so the first two batches go away only if the store rolls back.
            alter(QStringLiteral("create trigger tiltott before insert on tkonyvek when new.cim = 'Könyv 2345' "
                                 "begin select raise(abort, 'tiltott könyv'); end"));
        }
        // Copies and counter are taken in too, as two batches of them were written before the
        // failure.
        const QStringList before = registerRows() + copies()
            + m_program->rows(QStringLiteral("select utolso from tpeldany_szamlalo"), {"utolso"});
        // With line ends of two bytes and Hungarian letters of two bytes in UTF-8, a cut can fall
        // inside either, and the reader has to join the parts again.
        const bookimport::Catalogue catalogue =
            bookimport::readCatalogueInPieces(manyBooks(2600).replace("\n", "\r\n"), 97);
        QList<qsizetype> reports;
        QString message;
        try {
            store(catalogue, Overlap::Skip, [&](qsizetype stored, qsizetype) {
                reports.append(stored);
                return true;
            });
        } catch (const Failure& failure) {
            message = failure.message();
        }
        // PostgreSQL wants the table's name when a trigger is dropped, SQLite doesn't take one.
        // The trigger goes before the function, because PostgreSQL won't drop a function that a
        // trigger still uses.
        alter(QStringLiteral("drop trigger tiltott") + (postgres ? QStringLiteral(" on tkonyvek_adat") : QString()));
        if (postgres)
            alter(QStringLiteral("drop function tiltott_konyv()"));
        QVERIFY2(message.startsWith(QStringLiteral("A betöltés nem sikerült, a nyilvántartásba semmi sem került: ")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("tiltott könyv")), qPrintable(message));
        // Proof that the failure came where it was meant to: two batches were reported as in, and
        // the third never was.
        QCOMPARE(reports, (QList<qsizetype>{1000, 2000}));
        QCOMPARE(registerRows() + copies()
                     + m_program->rows(QStringLiteral("select utolso from tpeldany_szamlalo"), {"utolso"}),
                 before);
    }

    // The register's title matched as the searches match, case and the spaces around
    // ignored, the accents and the year not; its own copies' numbers skip the row
    // under either choice, another title's or only some of them make it a bad row.
    void overlapUnderEitherChoice_data()
    {
        QTest::addColumn<Overlap>("overlap");
        QTest::addColumn<QStringList>("preview");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QStringList>("copies");

        // The two new books are rows 3 and 4 of the file: one differs from the seeded book in its
        // year, the other in its accents, which also makes "Jokai Mor" a new author.
        const QStringList head{"Kódolás: UTF-8, elválasztó: pontosvessző.", "Betölthető könyvek: 2.",
                               "Új szerzők (1):", "    Jokai Mor"};
        // Number 20 is on a copy of another title. Row 8 asks for two copies from 8, so 8 and 9,
        // of which the register has just 8. Neither row is loaded under either choice.
        const QStringList problems{
            "Hibás sorok, nem töltődnek be (2):", "    7. sor, leltári szám: a(z) 20 leltári szám már foglalt",
            "    8. sor, leltári szám: a(z) 8 leltári számú példány már a nyilvántartásban van, "
            "a(z) 9 számú nincs: a sor csak részben van meg"};
        // Row 5 gives number 7, which is already on a copy of this very book. The row has been
        // brought in before, so it is skipped even when new copies are asked for.
        const QString itsCopies = QStringLiteral("    5. sor: Régi (a leltári számú példányaival együtt)");
        // Rows 2, 5 and 6 are skipped and the 15 of row 6 stays unused. The two new books get 21
        // and 22, the next after the counter's 20.
        QTest::newRow("skipped") << Overlap::Skip
                                 << head
                + QStringList{"Már a nyilvántartásban, kihagyva (3):", "    2. sor: RÉGI", itsCopies,
                              "    6. sor: Régi"}
                + problems
                                 << "2 könyv (2 példány) betöltve, 1 új szerzővel és 0 új kiadóval. 3 sor könyve már a "
                                    "nyilvántartásban volt, kihagyva."
                                 << QStringList{"1|7", "1|8", "2|20", "3|21", "4|22"};
        // Row 6 brings its own number 15, which is below the counter but was never given, so it
        // may be used. Row 2 has none and gets 21, which moves the new books on to 22 and 23.
        QTest::newRow("new copies") << Overlap::AddCopies
                                    << head
                + QStringList{"Már a nyilvántartásban, kihagyva (1):", itsCopies,
                              "Már a nyilvántartásban, új példányként betöltve (2):", "    2. sor: RÉGI",
                              "    6. sor: Régi"}
                + problems
                                    << "2 könyv (2 példány) betöltve, 1 új szerzővel és 0 új kiadóval. Meglévő "
                                       "könyvekhez 2 új példány került. 1 sor könyve "
                                       "már a nyilvántartásban volt, kihagyva."
                                    << QStringList{"1|7", "1|8", "1|15", "2|20", "1|21", "3|22", "4|23"};
    }

    void overlapUnderEitherChoice()
    {
        QFETCH(Overlap, overlap);
        QFETCH(QStringList, preview);
        QFETCH(QString, summary);
        QFETCH(QStringList, copies);
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                      "values ('Másik', -1, -1, 0, 1900, '')"));
        // Copies 7 and 8 belong to "Régi" and 20 to "Másik". The rows of the file that give 7, 20
        // and 8 run into these in three different ways.
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 7), (1, 8), (2, 20)"));
        m_program->run(QStringLiteral("update tpeldany_szamlalo set utolso = 20"));
        const bookimport::Catalogue catalogue =
            bookimport::readCatalogue("cím;szerző;kiadó;év;leltári szám;példányszám\n"
                                      "RÉGI;JÓKAI MÓR; MÓRA;1850;;\n"
                                      "Régi;Jókai Mór;Móra;1851;;\n"
                                      "Régi;Jokai Mor;Móra;1850;;\n"
                                      "Régi;Jókai Mór;Móra;1850;7;\n"
                                      "Régi;Jókai Mór;Móra;1850;15;\n"
                                      "Más;Jókai Mór;Móra;1850;20;\n"
                                      "Régi;Jókai Mór;Móra;1850;8;2\n");
        const bookimport::ImportPlan shown = plan(catalogue, overlap);
        QCOMPARE(bookimport::previewLines(catalogue, shown), preview);

        const bookimport::StoreResult result = bookimport::storeCatalogue(catalogue, shown, database());
        QCOMPARE(bookimport::storedSummary(result), summary);
        QCOMPARE(m_program->rows(QStringLiteral("select konyv, leltariszam from tpeldany order by leltariszam"),
                                 {"konyv", "leltariszam"}),
                 copies);
        // The same under both choices: adding copies changes tpeldany, while a matched title never
        // gets a second book row or has its own row changed.
        QCOMPARE(m_program->rows(QStringLiteral("select * from tkonyvek"), bookColumns),
                 (QStringList{"1|Régi|1|-1|1|1850|", "2|Másik|-1|-1|0|1900|", "3|Régi|1|-1|1|1851|",
                              "4|Régi|3|-1|1|1850|"}));
    }

    // A library's list gives each copy its row: rows of one title, as the register
    // would match them, are copies of the first row's book.
    void repeatedRowsAreCopiesOfOneTitle()
    {
        const bookimport::Catalogue catalogue =
            bookimport::readCatalogue("cím;szerző;év;jelzet;leírás\n"
                                      "Egri csillagok;Gárdonyi Géza;1901;G 1;első\n"
                                      "Egri csillagok;Gárdonyi Géza;1902;G 9;más kiadás\n"
                                      "EGRI CSILLAGOK ;gárdonyi géza;1901;G 2;második\n"
                                      "Tóték;Örkény István;;Ö 1;\n"
                                      "Egri csillagok;Gárdonyi Géza;1901;G 3;\n");
        const bookimport::ImportPlan shown = plan(catalogue);
        QCOMPARE(bookimport::previewLines(catalogue, shown),
                 (QStringList{"Kódolás: UTF-8, elválasztó: pontosvessző.", "Betölthető könyvek: 3.",
                              "Új szerzők (2):", "    Gárdonyi Géza", "    Örkény István",
                              "Ismétlődő sorok, egy könyv további példányai (2):",
                              "    4. sor: EGRI CSILLAGOK (a(z) 2. sor könyve)",
                              "    6. sor: Egri csillagok (a(z) 2. sor könyve)"}));
        const bookimport::StoreResult result = bookimport::storeCatalogue(catalogue, shown, database());
        QCOMPARE(result.books, 3);
        QCOMPARE(result.copiesOfNewTitles, 5);
        QCOMPARE(m_program->rows(QStringLiteral("select * from tkonyvek where konyvazon > 1"), bookColumns),
                 (QStringList{"2|Egri csillagok|3|-1|0|1901|első", "3|Egri csillagok|3|-1|0|1902|más kiadás",
                              "4|Tóték|4|-1|0|<null>|"}));
        // The jelzet belongs to the copy, so repeated rows keep theirs. Numbers follow the file's
        // order, not the books: book 2 has copies 1, 3 and 5.
        QCOMPARE(copies(), (QStringList{"2|1|G 1|", "3|2|G 9|", "2|3|G 2|", "4|4|Ö 1|", "2|5|G 3|"}));
    }

    // A museum's own list brought in twice, with every kind of row it may have: the
    // second time every row is the register's and nothing is added.
    void sameFileTwiceAddsNothing()
    {
        const QByteArray file("cím;szerző;kiadó;év;leltári szám;megjegyzés\n"
                              "Az arany ember;Jókai Mór, Mikszáth Kálmán;Révai;kb. 1890;100;dedikált\n"
                              "Az arany ember;Jókai Mór – Mikszáth Kálmán;Révai;[1890];;\n"
                              "Tóték;Örkény István;;é. n.;;\n"
                              "Régi;Jókai Mór;Móra;1850;101;\n");
        const bookimport::StoreResult first = store(bookimport::readCatalogue(file));
        QCOMPARE(bookimport::storedSummary(first),
                 QStringLiteral("2 könyv (3 példány) betöltve, 2 új szerzővel és 1 új kiadóval. 1 sor "
                                "könyve már a nyilvántartásban volt, kihagyva."));
        QCOMPARE(m_program->rows(QStringLiteral("select * from tkonyvek where konyvazon > 1"), bookColumns),
                 (QStringList{"2|Az arany ember|1|3|2|1890|Kiadás éve a forrásban: kb. 1890",
                              "3|Tóték|4|-1|0|<null>|Kiadás éve a forrásban: é. n."}));
        // The number of the row skipped is not given to another copy.
        QCOMPARE(copies(), (QStringList{"2|100|<null>|dedikált", "2|102|<null>|", "3|103|<null>|"}));
        const QStringList before = registerRows() + copies();

        const bookimport::Catalogue again = bookimport::readCatalogue(file);
        const bookimport::ImportPlan shown = plan(again);
        QVERIFY(!shown.storesSomething());
        QCOMPARE(shown.skipped(), 4);
        QCOMPARE(bookimport::previewLines(again, shown),
                 (QStringList{"Kódolás: UTF-8, elválasztó: pontosvessző.", "Betölthető könyvek: 0.",
                              "Már a nyilvántartásban, kihagyva (4):",
                              "    2. sor: Az arany ember (a leltári számú példányaival együtt)",
                              "    3. sor: Az arany ember", "    4. sor: Tóték", "    5. sor: Régi",
                              "Két szerző egy cellában, szétválasztva (2):",
                              "    2. sor: „Jókai Mór, Mikszáth Kálmán” → „Jókai Mór” és „Mikszáth Kálmán”",
                              "    3. sor: „Jókai Mór – Mikszáth Kálmán” → „Jókai Mór” és „Mikszáth Kálmán”",
                              "Bizonytalan kiadási évek (3):", "    2. sor: „kb. 1890” → 1890",
                              "    3. sor: „[1890]” → 1890", "    4. sor: „é. n.” → nincs év"}));
        // Storing a plan with nothing in it is allowed and has to leave the rows and copies as
        // they were.
        bookimport::storeCatalogue(again, shown, database());
        QCOMPARE(registerRows() + copies(), before);
    }

    // The further authors' cell parted at ";": each name found by its trimmed name (the
    // register's padded " Jókai Mór " is the first of that name) or added once, kept in
    // the cell's order; empty parts are none.
    void storesFurtherAuthorsInOrder_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("newAuthors");
        QTest::addColumn<QStringList>("stored");
        // The first and third names are new and the second is known. The stored name shows the
        // register's padding, so the link goes to author 1.
        QTest::newRow("three, one of them there")
            << "Vörösmarty Mihály; Jókai Mór ;Arany János" << QStringList{"Vörösmarty Mihály", "Arany János"}
            << QStringList{"2|1|Vörösmarty Mihály", "2|2| Jókai Mór ", "2|3|Arany János"};
        QTest::newRow("empty") << "" << QStringList() << QStringList();
        QTest::newRow("only a separator") << ";" << QStringList() << QStringList();
        QTest::newRow("stray separators")
            << " ; ;Arany János;;" << QStringList{"Arany János"} << QStringList{"2|1|Arany János"};
        // "Arany, János" is turned into "Arany János", which makes the second part a repeat: one
        // new author and one link, with no gap in the numbering.
        QTest::newRow("surname first, and named twice")
            << "Arany, János; Arany János" << QStringList{"Arany János"} << QStringList{"2|1|Arany János"};
    }

    void storesFurtherAuthorsInOrder()
    {
        QFETCH(QString, cell);
        QFETCH(QStringList, newAuthors);
        QFETCH(QStringList, stored);
        // The cell is quoted because ";" also separates the columns; unquoted, its names would
        // spread over further cells.
        const bookimport::Catalogue catalogue = bookimport::readCatalogue(
            QStringLiteral("cím;szerző;további szerzők\nA walesi bárdok;Jókai Mór;\"%1\"\n").arg(cell).toUtf8());
        QCOMPARE(catalogue.problems.size(), 0);
        const bookimport::ImportPlan shown = plan(catalogue);
        QCOMPARE(shown.names.authors, newAuthors);
        const bookimport::StoreResult result = bookimport::storeCatalogue(catalogue, shown, database());
        QCOMPARE(result.books, 1);
        QCOMPARE(result.newAuthors, newAuthors.size());
        QCOMPARE(furtherAuthors(), stored);
        // The two seeded authors and the new ones: the main author Jókai Mór is found and adds no
        // row.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tszerzo"), {"n"}),
                 QStringList{QString::number(2 + newAuthors.size())});
    }

    // A further author the register has but for her case and spaces is offered as
    // similar, and once joined is the register's throughout.
    void similarFurtherAuthorJoined()
    {
        const bookimport::Catalogue catalogue = bookimport::readCatalogue(
            QStringLiteral("cím;további szerzők\nA walesi bárdok;\"Arany János; jókai  mór\"\n").toUtf8());
        const bookimport::ImportPlan first = plan(catalogue);
        // Unjoined, a name has to match exactly once its ends are trimmed, so the lower case and
        // the two inner spaces make "jókai  mór" a new name.
        QCOMPARE(first.names.authors, (QStringList{"Arany János", "jókai  mór"}));
        QCOMPARE(first.similar.size(), 1);
        QCOMPARE(first.similar.front().name, QStringLiteral("jókai  mór"));
        // A second plan of the same catalogue, with all the offered joins accepted. Plans are not
        // altered after they are made; joining names means planning again.
        const bookimport::ImportPlan joined = bookimport::planImport(catalogue, database().connection(), Overlap::Skip,
                                                                     bookimport::NameJoins::of(first.similar));
        QCOMPARE(joined.names.authors, QStringList{"Arany János"});
        const bookimport::StoreResult result = bookimport::storeCatalogue(catalogue, joined, database());
        QCOMPARE(result.newAuthors, 1);
        // The joined name becomes a link to author 1, shown with the register's spelling and
        // padding, and just one author is added.
        QCOMPARE(furtherAuthors(), (QStringList{"2|1|Arany János", "2|2| Jókai Mór "}));
    }

    // A new further author that many rows name, over several batches: listed once among
    // the preview's new names, added once, and each book refers to her.
    void newFurtherAuthorAddedOnceForManyRows()
    {
        QByteArray file("cím;szerző;további szerzők\n");
        for (int book = 1; book <= 2500; ++book)
            file += QStringLiteral("Könyv %1;Szerző %2;\"Új Szerzőné; Szerző 1\"\n").arg(book).arg(book % 50).toUtf8();
        const bookimport::Catalogue catalogue = bookimport::readCatalogue(file);
        const bookimport::ImportPlan shown = plan(catalogue);
        // The 50 main authors and "Új Szerzőné". "Szerző 1" is both a main author and a further
        // one, and is still counted once.
        QCOMPARE(shown.names.authors.size(), 51);
        QCOMPARE(shown.names.authors.count(QStringLiteral("Új Szerzőné")), 1);
        QVERIFY(bookimport::previewLines(catalogue, shown).contains(QStringLiteral("    Új Szerzőné")));
        const bookimport::StoreResult result = bookimport::storeCatalogue(catalogue, shown, database());
        QCOMPARE(result.books, 2500);
        QCOMPARE(result.newAuthors, 51);
        QCOMPARE(result.largestBatch, 1000);
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tszerzo where nev = 'Új Szerzőné'"), {"n"}),
                 QStringList{"1"});
        // Two result rows show that no other name or place was stored, and 2500 distinct books for
        // each that no batch lost its links. Books whose main author is "Szerző 1" keep him as a
        // further author too.
        QCOMPARE(m_program->rows(QStringLiteral("select s.nev, t.sorszam, count(distinct t.konyv) as n "
                                                "from ttovabbiszerzok t join tszerzo s on s.szerzoazon = t.szerzo "
                                                "group by s.nev, t.sorszam order by t.sorszam"),
                                 {"nev", "sorszam", "n"}),
                 (QStringList{"Új Szerzőné|1|2500", "Szerző 1|2|2500"}));
    }

    // Two spellings of the header that have to lead to the same column of the copy.
    void storesTheNote_data()
    {
        QTest::addColumn<QString>("header");
        QTest::newRow("Megjegyzés") << "Megjegyzés";
        QTest::newRow("Megj.") << "Megj.";
    }

    void storesTheNote()
    {
        QFETCH(QString, header);
        store(bookimport::readCatalogue(
            QStringLiteral("cím;példányszám;%1\nTóték;2;  a borító szakadt \nEgyperces;;\n").arg(header).toUtf8()));
        // The note loses its outer spaces and goes on both copies of the row. An empty note is
        // stored as an empty string, while jelzet, a column this file doesn't have, is null.
        QCOMPARE(copies(), (QStringList{"2|1|<null>|a borító szakadt", "2|2|<null>|a borító szakadt", "3|3|<null>|"}));
    }
};

// A class with Q_OBJECT defined in a .cpp file needs moc's output included at the end of that same
// file, where the class is already known.
QTEST_MAIN(ImportStoreTest)
#include "tst_importstore.moc"
