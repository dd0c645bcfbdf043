// A catalogue stored in the register, on both engines: names found or added once, the
// none values the book editor stores, and nothing at all after a stop or a failure.

#include "programfixture.h"

#include "core/failure.h"
#include "db/database.h"
#include "import/catalogue.h"
#include "import/copiesstore.h"
#include "import/registernames.h"
#include "import/storing.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <optional>

using testdb::Engine;

namespace {

// The order here is the order of the fields in each line that rows() gives, so the expected lines
// in the tests follow it: number, title, two authors, publisher, year, description.
const QStringList bookColumns{"konyvazon", "cim", "szerzo", "szerzo2", "kiado", "kiadev", "leiras"};

// A catalogue of valid rows whose values follow from the row number, so a test can work out what
// any row must hold. Authors repeat after 50 and publishers after 7: book 2500 gets "Szerző 0",
// "Kiadó 1" (2500 = 7 * 357 + 1) and the year 1900.
QByteArray manyBooks(int count)
{
    QByteArray file("cím;szerző;kiadó;év\n");
    for (int book = 1; book <= count; ++book)
        file += QStringLiteral("Könyv %1;Szerző %2;Kiadó %3;%4\n").arg(book).arg(book % 50).arg(book % 7).arg(1900 + book % 100).toUtf8();
    return file;
}

} // namespace

class ImportStoreTest : public QObject {
    Q_OBJECT

private:
    // Built in init() and destroyed in cleanup(), so no test sees another one's books. The
    // expected rows rely on this, as they name record numbers counted from 1.
    std::optional<ProgramFixture> m_program;

    db::Database& database() { return db::Database::named(QStringLiteral("vendira")); }

    // On the program's connection, unprepared: PostgreSQL prepares no "alter".
    void alter(const QString& statement)
    {
        QSqlQuery query(database().connection());
        // On a failure this returns from alter() only. The test is marked failed but its next
        // lines still run.
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    }

    // Books, then authors, then publishers in one list, so a test compares all three tables at
    // once, before and after a store. Copies are not in it; tests that care about tpeldany read it
    // themselves.
    QStringList registerRows()
    {
        return m_program->rows(QStringLiteral("select * from tkonyvek"), bookColumns)
            + m_program->rows(QStringLiteral("select * from tszerzo"), {"szerzoazon", "nev", "szul", "nemzetisege"})
            + m_program->rows(QStringLiteral("select * from kiado"), {"kiadazon", "kiadnev"});
    }

    // One author and one publisher there already, their names padded; one book.
    void seed()
    {
        // Authors 1 and 2 have the same name once the blanks around it are cut, and only number 1
        // has a birth year and a nationality. A catalogue that names Jókai Mór must get number 1,
        // the first of the two.
        m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values (' Jókai Mór ', '1825', 'magyar')"));
        m_program->run(QStringLiteral("insert into tszerzo (nev, szul, nemzetisege) values ('Jókai Mór', '', '')"));
        m_program->run(QStringLiteral("insert into kiado (kiadnev) values ('Móra ')"));
        // The -1 is what a book without a second author holds. This book is number 1, so the first
        // one stored from a catalogue is number 2.
        m_program->run(QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiado, kiadev, leiras) "
                                      "values ('Régi', 1, -1, 1, 1850, '')"));
    }

private Q_SLOTS:
    // Rows given here are global: QtTest runs every test function once for each of them, and
    // init() fetches the engine of the current row.
    void initTestCase_data() { testdb::addEngineRows(); }

    void init()
    {
        QFETCH_GLOBAL(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        m_program.emplace(engine);
        seed();
    }

    void cleanup() { m_program.reset(); }
    void cleanupTestCase() { testdb::dropSharedPostgresDatabase(); }

    void storesWithNamesFoundOrAddedOnce()
    {
        // The rows cover a name found in the register, a new name used twice, a known name as
        // second author, and a book with nothing but a title.
        const bookimport::Catalogue catalogue = bookimport::readCatalogue(
            "cím;szerző;szerző 2;kiadó;év;leírás\n"
            "Az arany ember;Jókai Mór;;Móra;1872;regény\n"
            "Beszterce ostroma;Mikszáth Kálmán;Jókai Mór;Révai;1895;\n"
            "Névtelen;;;;;\n"
            "Különös házasság;Mikszáth Kálmán;;Révai;1900;\n");
        // Asked before the store, because afterwards both names would be in the register and no
        // longer new. Mikszáth Kálmán stands in two rows but is listed once.
        const bookimport::NewNames names = bookimport::newNames(catalogue, database().connection());
        QCOMPARE(names.authors, QStringList{"Mikszáth Kálmán"});
        QCOMPARE(names.publishers, QStringList{"Révai"});

        const bookimport::StoreResult result = bookimport::storeCatalogue(catalogue, database());
        QVERIFY(result.stored);
        // All four rows count as books, the one with only a title too, while the two new names
        // count once each however many rows use them.
        QCOMPARE(result.books, 4);
        QCOMPARE(result.newAuthors, 1);
        QCOMPARE(result.newPublishers, 1);
        // Jókai Mór is found as author 1 and Móra as publisher 1 in spite of their blanks, and the
        // padded names stay as they were. Mikszáth becomes author 3 and Révai publisher 2. The
        // book with only a title shows the three none values: -1 for an author, 0 for a publisher,
        // null for the year.
        QCOMPARE(registerRows(), (QStringList{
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
        // Asks the engine itself that a missing description went in as an empty text. Of the
        // columns compared above only the year may be null.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkonyvek where leiras is null or cim is null"),
                                 {"n"}),
                 QStringList{"0"});
        // The same for authors added by name alone: birth year and nationality are empty texts, as
        // in the seeded author 2.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tszerzo where szul is null or nemzetisege is null"),
                                 {"n"}),
                 QStringList{"0"});
        // One copy a row, numbered after the highest ever given.
        QCOMPARE(result.copies, 4);
        // Books 2 to 5 get numbers 1 to 4 in the order of the file. The seeded book 1 has no copy
        // and gets none. Without a source column the source is "egyéb".
        QCOMPARE(m_program->rows(QStringLiteral("select konyv, leltariszam, forras from tpeldany order by leltariszam"),
                                 {"konyv", "leltariszam", "forras"}),
                 (QStringList{"2|1|egyéb", "3|2|egyéb", "4|3|egyéb", "5|4|egyéb"}));
    }

    // The copies' columns: a number given and the next ones after it, the register's
    // numbers above every number given, several copies of one row; a number the
    // register or an earlier row has, and values that are none, make bad rows.
    void copiesFromTheirColumns()
    {
        // Number 1 is taken before the file is read, so the row "Foglalt", which asks for it, must
        // be refused.
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 1)"));
        // The counter is set to agree with the copy put in by hand above. The end of the test
        // reads it again.
        m_program->run(QStringLiteral("update tpeldany_szamlalo set utolso = 1"));
        // Not const, since refuseTakenNumbers() adds to its problems. The first row asks for two
        // copies from number 10, so it takes 10 and 11, and the later row "Kétszer" with 11 meets
        // a number that the file has used already.
        bookimport::Catalogue catalogue = bookimport::readCatalogue(
            "cím;leltári szám;jelzet;beszerzés;forrás;ár;példányszám\n"
            "Az arany ember;10;J 1;2026-03-04;Vétel;1200;2\n"
            "Beszterce ostroma;;M 2;;ajándék;;\n"
            "Különös házasság;;;;;;3\n"
            "Foglalt;1;;;;;\n"
            "Kétszer;11;;;;;\n"
            "Hibás;x;;2026-02-30;lopás;-5;0\n");
        // Must come before the store: it checks the file's numbers against the register and turns
        // a taken one into a problem of its row, which is then left out.
        bookimport::refuseTakenNumbers(catalogue, database().connection());
        QStringList problems;
        // Column and reason go in with one call of arg(), which fills both places at once, so a
        // percent sign in the first text could not be taken for a place of the second.
        for (const bookimport::RowProblem& problem : catalogue.problems)
            problems.append(QStringLiteral("%1|%2|%3").arg(problem.line).arg(problem.column, problem.reason));
        QCOMPARE(problems, (QStringList{
                               "5|leltári szám|a(z) 1 leltári szám már foglalt",
                               "6|leltári szám|a(z) 11 leltári szám a(z) 2. sorban is szerepel",
                               "7|példányszám|„0” nem 1 és 999 közötti egész szám",
                               "7|leltári szám|„x” nem pozitív egész szám",
                               "7|beszerzés|„2026-02-30” nem dátum (így írja: 2026-12-31)",
                               "7|forrás|„lopás” nem vétel, ajándék, csere, egyéb",
                               "7|ár|„-5” nem egész forint",
                           }));

        // The same catalogue is stored with its bad rows still in it; the three good ones go in
        // and the others are passed over.
        const bookimport::StoreResult result = bookimport::storeCatalogue(catalogue, database());
        QCOMPARE(result.books, 3);
        // Two copies of the first book, one of the second and three of the third.
        QCOMPARE(result.copies, 6);
        // The highest number given is 11, the second copy of the first row, so rows without a
        // number go on from 12. "Vétel" is stored in small letters. A blank shelf mark becomes an
        // empty text, a blank date or price null.
        QCOMPARE(m_program->rows(QStringLiteral("select konyv, leltariszam, jelzet, beszerzes, forras, ar from tpeldany "
                                                "order by leltariszam"),
                                 {"konyv", "leltariszam", "jelzet", "beszerzes", "forras", "ar"}),
                 (QStringList{"1|1|<null>|<null>|egyéb|<null>", "2|10|J 1|2026-03-04|vétel|1200",
                              "2|11|J 1|2026-03-04|vétel|1200", "3|12|M 2|<null>|ajándék|<null>",
                              "4|13||<null>|egyéb|<null>", "4|14||<null>|egyéb|<null>", "4|15||<null>|egyéb|<null>"}));
        // The counter has moved to the highest number given out, so the next copy gets 16.
        QCOMPARE(m_program->rows(QStringLiteral("select utolso from tpeldany_szamlalo"), {"utolso"}), QStringList{"15"});
    }

    // A register that keeps no copies (a server not yet migrated) takes a plain
    // catalogue's books without copies, and refuses a file that gives copies' data.
    void registerWithoutCopies_data()
    {
        QTest::addColumn<QByteArray>("file");
        // An empty text means that the store must succeed, as the message stays empty when nothing
        // is thrown.
        QTest::addColumn<QString>("failure");
        // The count includes the seeded book: 2 when the file's one book went in, 1 when it was
        // refused.
        QTest::addColumn<QString>("books");
        QTest::newRow("a plain catalogue") << QByteArray("cím\nAz arany ember\n") << QString() << "2";
        QTest::newRow("copies' data") << QByteArray("cím;jelzet\nAz arany ember;J 1\n")
                                      << "A betöltés nem sikerült, a nyilvántartásba semmi sem került: az adatbázis nem "
                                         "tárolja a példányokat, így a fájl leltári adatait sem"
                                      << "1";
    }

    void registerWithoutCopies()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, failure);
        QFETCH(QString, books);
        // Renamed, not dropped, so the table can come back as it was.
        alter(QStringLiteral("alter table tpeldany rename to tpeldany_el"));
        QString message;
        try {
            bookimport::storeCatalogue(bookimport::readCatalogue(file), database());
        } catch (const Failure& caught) {
            message = caught.message();
        }
        // Put back before the first comparison, because a failed QCOMPARE leaves the test at once,
        // and because the last check reads the table under its own name.
        alter(QStringLiteral("alter table tpeldany_el rename to tpeldany"));
        QCOMPARE(message, failure);
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkonyvek"), {"n"}), QStringList{books});
        // Holds for both rows: the plain catalogue is stored without the copy that its book would
        // otherwise get.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tpeldany"), {"n"}), QStringList{"0"});
    }

    // A number another librarian gave between the preview and the store: nothing is
    // stored, and the row is named.
    void numberTakenMeanwhileStoresNothing()
    {
        // Read while number 50 is still free and not checked again, which stands for the time
        // between preview and store.
        const bookimport::Catalogue catalogue =
            bookimport::readCatalogue("cím;leltári szám\nAz arany ember;;\nBeszterce ostroma;50\n");
        m_program->run(QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 50)"));
        const QStringList before = registerRows();
        QString message;
        try {
            bookimport::storeCatalogue(catalogue, database());
        } catch (const Failure& failure) {
            message = failure.message();
        }
        QCOMPARE(message, QStringLiteral("A betöltés nem sikerült, a nyilvántartásba semmi sem került: a(z) 3. sor 50 "
                                         "leltári száma időközben foglalt lett"));
        // The first book had no fault of its own, yet it is not there either: one taken number
        // undoes the whole store.
        QCOMPARE(registerRows(), before);
    }

    void stopStoresNothing_data()
    {
        QTest::addColumn<int>("books");
        QTest::addColumn<int>("stopAt");
        // stopAt must be a count that is really reported (1000, 2000 and 2500 for this file),
        // otherwise the callback would never ask for a stop.
        QTest::newRow("in the middle") << 2500 << 1000;
        // A refusal of the very last report still counts, although all the books have been handled
        // by then.
        QTest::newRow("at the end, before the commit") << 2500 << 2500;
    }

    void stopStoresNothing()
    {
        QFETCH(int, books);
        QFETCH(int, stopAt);
        const QStringList before = registerRows();
        QList<qsizetype> reports;
        const bookimport::StoreResult result =
            bookimport::storeCatalogue(bookimport::readCatalogue(manyBooks(books)), database(),
                                       [&](qsizetype stored, qsizetype total) {
                                           reports.append(stored);
                                           // False asks the store to stop. The total is compared
                                           // too, so a wrong total would let the store run to its
                                           // end and fail the test.
                                           return !(stored == stopAt && total == books);
                                       });
        QVERIFY(!result.stored);
        // The refused report is the last one, so the store does not go on after it.
        QCOMPARE(reports.last(), stopAt);
        // The authors and publishers that the file brought are gone as well, not just its books.
        QCOMPARE(registerRows(), before);
    }

    void reportsProgressUpToTheEnd()
    {
        QList<qsizetype> reports;
        const bookimport::StoreResult result =
            bookimport::storeCatalogue(bookimport::readCatalogue(manyBooks(2500)), database(),
                                       [&](qsizetype stored, qsizetype) {
                                           reports.append(stored);
                                           return true;
                                       });
        QVERIFY(result.stored);
        // A report comes after each thousand books and one more at the end for the remaining 500.
        QCOMPARE(reports, (QList<qsizetype>{1000, 2000, 2500}));
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tkonyvek"), {"n"}), QStringList{"2501"});
        // The file's 50 different authors and the two seeded ones.
        QCOMPARE(m_program->rows(QStringLiteral("select count(*) as n from tszerzo"), {"n"}), QStringList{"52"});
        // Rows deep inside a statement of many rows keep their own values.
        QCOMPARE(m_program->rows(QStringLiteral("select k.cim, a.nev, k.szerzo2, p.kiadnev, k.kiadev from tkonyvek k "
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
        // The books' table is gone once the new authors are in.
        alter(QStringLiteral("alter table tkonyvek rename to tkonyvek_el"));
        QString message;
        try {
            bookimport::storeCatalogue(bookimport::readCatalogue(manyBooks(300)), database());
        } catch (const Failure& failure) {
            message = failure.message();
        }
        // Back under its name before anything is compared, since registerRows() reads it and a
        // failed check would leave the test early.
        alter(QStringLiteral("alter table tkonyvek_el rename to tkonyvek"));
        // Only the beginning is compared, because the rest comes from the engine, and the two
        // engines word it differently.
        QVERIFY2(message.startsWith(QStringLiteral("A betöltés nem sikerült, a nyilvántartásba semmi sem került: ")),
                 qPrintable(message));
        QVERIFY2(message.contains(QStringLiteral("tkonyvek")), qPrintable(message));
        // Authors added before the books failed must be undone with them.
        QCOMPARE(registerRows(), before);
    }
};

QTEST_MAIN(ImportStoreTest)
#include "tst_importstore.moc"
