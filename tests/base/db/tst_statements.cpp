/*
 * Runs the SQL of the program's windows against a seeded register and compares what comes back
 * with rows written out as text, their fields joined by bars. The table-driven test takes one
 * statement at a time, on each engine in turn. The other two follow sequences: which ids are
 * handed out after deletions, and whether one open result can be walked while a second query
 * object reads and writes. Each case builds and seeds its own register first, because the expected
 * ids and rows all count from the seeded ones.
 */
#include "testregister.h"

#include "db/query.h"

#include <QtTest>

using dbtest::Engine;

// Every statement the windows run, as they bind it, on every engine.
class StatementsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once, after the last test of the class, so the shared database lasts
    // through all the data rows before it is dropped.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // Qt Test pairs slots by name: the one ending in _data fills a table, then its partner runs
    // once per row of it. Renaming one of a pair means renaming the other.
    void runsAsTheWindowsBindIt_data();
    void runsAsTheWindowsBindIt();
    void idsAreNeverReused_data();
    void idsAreNeverReused();
    void walkSurvivesStatementsOnAnotherObject_data();
    void walkSurvivesStatementsOnAnotherObject();
};

// A statement is held as the pieces of text a window adds one after another, and its bindings are
// keyed by placeholder name without the colon. A row with an empty check is a select judged by its
// own result; a row with a check is a change, judged by what that second select finds afterwards.
void StatementsTest::runsAsTheWindowsBindIt_data()
{
    // The engine column has to come first: newEngineRow fills it in, and the values streamed after
    // it land in the remaining five columns in the order they are added here.
    dbtest::addEngineColumn();
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QVariantMap>("bindings");
    // For a select, its own rows; otherwise the rows of this check afterwards.
    QTest::addColumn<QString>("check");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("rows");

    const QStringList books{"cim", "szerzo", "szerzo2", "kiado", "kiadev", "konyvazon"};
    const QString allBooks = QStringLiteral("select * from tkonyvek");
    const QString allAuthors = QStringLiteral("select * from tszerzo");
    const QString allMembers = QStringLiteral("select * from tagok");
    // These mirror what seed() puts in, in the column order of books above. The first reads as
    // title, author 1, second author 2, publisher 1, year 1872, id 1. A change to the seed has to
    // be carried over here and into the literal rows below.
    const QStringList seededBooks{"Az arany ember|1|2|1|1872|1", "A fekete város|2|2|2|1911|2", "R.U.R.|3|1|2|1920|3"};

    for (const Engine engine : dbtest::engines()) {
        // The pattern fits one author, Mikszáth with id 2, so each subquery yields a single value
        // to compare with. Book 1 is found through szerzo2, book 2 through both columns, and book
        // 3, with authors 3 and 1, stays out. The placeholder stands twice in the text but is
        // bound once, so that one value has to serve both places.
        dbtest::newEngineRow(engine, "author search")
            << QStringList{"Select * from tkonyvek where",
                           "(szerzo =(select szerzoazon from tszerzo where nev like :mezo))",
                           "or (szerzo2 =(select szerzoazon from tszerzo where nev like :mezo)   )"}
            << QVariantMap{{"mezo", "%Mikszáth%"}} << QString() << books
            << QStringList{"Az arany ember|1|2|1|1872|1", "A fekete város|2|2|2|1911|2"};
        // Here the pattern fits several authors, which "in" accepts, whereas PostgreSQL refuses
        // "=" with a subquery of more than one row. Jókai, Mikszáth and Čapek each have a
        // lower-case k, so all three match whether or not the engine's like heeds case, and all
        // three books come back.
        dbtest::newEngineRow(engine, "author search, mended")
            << QStringList{"Select * from tkonyvek where",
                           "(szerzo in (select szerzoazon from tszerzo where nev like :mezo))",
                           "or (szerzo2 in (select szerzoazon from tszerzo where nev like :mezo)   )"}
            << QVariantMap{{"mezo", "%k%"}} << QString() << books << seededBooks;
        dbtest::newEngineRow(engine, "title search")
            << QStringList{"Select * from tkonyvek where cim like :mezo"} << QVariantMap{{"mezo", "%arany%"}}
            << QString() << books << QStringList{"Az arany ember|1|2|1|1872|1"};
        dbtest::newEngineRow(engine, "all books")
            << QStringList{"Select * from tkonyvek"} << QVariantMap{} << QString() << books << seededBooks;
        // Ids 1 to 3 are seeded, so the new book is looked up as 4. A second author of -1 and a
        // publisher of 0 match no row in their tables and must still be stored as given. The empty
        // leiras shows as nothing between two bars.
        dbtest::newEngineRow(engine, "add book")
            << QStringList{"insert into tkonyvek", "(szerzo,szerzo2,cim,kiado,kiadev,leiras)",
                           "values (:szerzo, :szerzo2, :cim, :kiado, :kiadev, :leiras)"}
            << QVariantMap{{"szerzo", 3}, {"szerzo2", -1},  {"cim", "Új"},
                           {"kiado", 0},  {"kiadev", 2024}, {"leiras", ""}}
            << "select * from tkonyvek where konyvazon=4"
            << QStringList{"cim", "szerzo2", "kiado", "leiras", "konyvazon"} << QStringList{"Új|-1|0||4"};
        // The check has no "order by", so the expected list also demands that book 2 comes back
        // second, between two untouched neighbours. PostgreSQL promises no such order by itself
        // after an update.
        dbtest::newEngineRow(engine, "change book")
            << QStringList{"Update tkonyvek set szerzo=:szerzo,", "szerzo2=:szerzo2,cim=:cim, kiado=:kiado,",
                           "kiadev=:kiadev, leiras=:leiras where konyvazon=:konyvazon"}
            << QVariantMap{{"szerzo", 2},    {"szerzo2", 3},  {"cim", "Más"},  {"kiado", 1},
                           {"kiadev", 1900}, {"leiras", "x"}, {"konyvazon", 2}}
            << allBooks << QStringList{"cim", "szerzo", "szerzo2", "kiadev"}
            << QStringList{"Az arany ember|1|2|1872", "Más|2|3|1900", "R.U.R.|3|1|1920"};
        dbtest::newEngineRow(engine, "delete book")
            << QStringList{"Delete from tkonyvek where konyvazon=:konyvazon"} << QVariantMap{{"konyvazon", 1}}
            << allBooks << QStringList{"konyvazon"} << QStringList{"2", "3"};
        dbtest::newEngineRow(engine, "book list of the loans page")
            << QStringList{"Select cim,szerzo,szerzo2,kiado,kiadev,konyvazon from tkonyvek"} << QVariantMap{}
            << QString() << books << seededBooks;
        dbtest::newEngineRow(engine, "title lookup")
            << QStringList{"Select cim from tkonyvek where konyvazon=:konyvazon"} << QVariantMap{{"konyvazon", 3}}
            << QString() << QStringList{"cim"} << QStringList{"R.U.R."};
        // The break falls between "from" and the table name, so the pieces must be joined with
        // white space; run together they would read "fromtszerzo". The missing birth year of
        // author 3 reads as empty text.
        dbtest::newEngineRow(engine, "author list")
            << QStringList{"Select * from", "tszerzo"} << QVariantMap{} << QString()
            << QStringList{"szerzoazon", "nev", "szul", "nemzetisege"}
            << QStringList{"1|Jókai Mór|1825|magyar", "2|Mikszáth Kálmán|1847|magyar", "3|Čapek Karel||cseh"};
        dbtest::newEngineRow(engine, "add author")
            << QStringList{"INSERT INTO tszerzo (nev,szul,nemzetisege) VALUES (:nev,:szul,:nemzetisege)"}
            << QVariantMap{{"nev", "Szabó Magda"}, {"szul", ""}, {"nemzetisege", "magyar"}}
            << "select * from tszerzo where szerzoazon=4" << QStringList{"nev", "szul"} << QStringList{"Szabó Magda|"};
        // The full stop in "1825." has to survive, so szul is handled as text and not as a number.
        // Emptying nemzetisege leaves a bar with nothing behind it.
        dbtest::newEngineRow(engine, "change author")
            << QStringList{"Update tszerzo set nev=:nev,", "szul=:szul, nemzetisege=:nemzetisege",
                           "where szerzoazon=:szerzoazon"}
            << QVariantMap{{"nev", "Jókai"}, {"szul", "1825."}, {"nemzetisege", ""}, {"szerzoazon", 1}} << allAuthors
            << QStringList{"nev", "szul", "nemzetisege"}
            << QStringList{"Jókai|1825.|", "Mikszáth Kálmán|1847|magyar", "Čapek Karel||cseh"};
        // Books 1 and 2 still name author 2, and the deletion must go through all the same: no
        // foreign key may block it.
        dbtest::newEngineRow(engine, "delete author")
            << QStringList{"Delete from tszerzo where szerzoazon=:szerzoazon"} << QVariantMap{{"szerzoazon", 2}}
            << allAuthors << QStringList{"szerzoazon"} << QStringList{"1", "3"};
        dbtest::newEngineRow(engine, "author name by id")
            << QStringList{"select nev from tszerzo where szerzoazon=:szerzoazon"} << QVariantMap{{"szerzoazon", 2}}
            << QString() << QStringList{"nev"} << QStringList{"Mikszáth Kálmán"};
        // The id is bound as a string here and as a number in the row above; both must find their
        // author, also on an engine that is strict about types.
        dbtest::newEngineRow(engine, "author name by id as text")
            << QStringList{"Select nev from tszerzo where szerzoazon=:szerzoazon"} << QVariantMap{{"szerzoazon", "3"}}
            << QString() << QStringList{"nev"} << QStringList{"Čapek Karel"};
        dbtest::newEngineRow(engine, "publisher list")
            << QStringList{"Select * from kiado"} << QVariantMap{} << QString() << QStringList{"kiadazon", "kiadnev"}
            << QStringList{"1|Móra", "2|Európa"};
        // Móra is already there as publisher 1. A second one of the same name is accepted and gets
        // id 3, so names are not unique.
        dbtest::newEngineRow(engine, "add publisher")
            << QStringList{"INSERT INTO kiado (kiadnev) VALUES (:kiadnev)"} << QVariantMap{{"kiadnev", "Móra"}}
            << "select * from kiado" << QStringList{"kiadazon", "kiadnev"}
            << QStringList{"1|Móra", "2|Európa", "3|Móra"};
        dbtest::newEngineRow(engine, "change publisher")
            << QStringList{"Update kiado set kiadnev=:kiadnev", "where kiadazon=:kiadazon"}
            << QVariantMap{{"kiadnev", "Európa Könyvkiadó"}, {"kiadazon", 2}} << "select * from kiado"
            << QStringList{"kiadnev"} << QStringList{"Móra", "Európa Könyvkiadó"};
        dbtest::newEngineRow(engine, "delete publisher")
            << QStringList{"Delete from kiado where kiadazon=:kiadazon"} << QVariantMap{{"kiadazon", 1}}
            << "select * from kiado" << QStringList{"kiadnev"} << QStringList{"Európa"};
        dbtest::newEngineRow(engine, "publisher name by id")
            << QStringList{"select kiadnev from kiado where kiadazon=:kiadazon"} << QVariantMap{{"kiadazon", 1}}
            << QString() << QStringList{"kiadnev"} << QStringList{"Móra"};
        // The placeholder is kiadoazon while the column is kiadazon. The binding has to carry the
        // placeholder's name, not the column's.
        dbtest::newEngineRow(engine, "publisher name by id as text")
            << QStringList{"Select kiadnev from kiado where kiadazon=:kiadoazon"} << QVariantMap{{"kiadoazon", "2"}}
            << QString() << QStringList{"kiadnev"} << QStringList{"Európa"};
        dbtest::newEngineRow(engine, "member list")
            << QStringList{"Select nev,tagazon from tagok"} << QVariantMap{} << QString()
            << QStringList{"nev", "tagazon"} << QStringList{"Kiss Anna|1", "Tóth Béla|2"};
        dbtest::newEngineRow(engine, "member by id")
            << QStringList{"Select * from tagok where tagazon=:tagazon"} << QVariantMap{{"tagazon", 2}} << QString()
            << QStringList{"nev", "anyjanev", "cim", "telszam", "szemigszam"}
            << QStringList{"Tóth Béla|Szabó Ida|Győr||CD2"};
        dbtest::newEngineRow(engine, "add member")
            << QStringList{"INSERT INTO tagok (nev,anyjanev,cim,telszam,szemigszam)",
                           " VALUES (:nev,:anyjanev,:cim,:telszam,:szemigszam)"}
            << QVariantMap{{"nev", "Új Tag"}, {"anyjanev", ""}, {"cim", "Eger"}, {"telszam", "1"}, {"szemigszam", ""}}
            << allMembers << QStringList{"tagazon", "nev"} << QStringList{"1|Kiss Anna", "2|Tóth Béla", "3|Új Tag"};
        dbtest::newEngineRow(engine, "change member")
            << QStringList{"Update tagok set nev=:nev,", "anyjanev=:anyjanev, cim=:cim,",
                           "telszam=:telszam,szemigszam=:szemigszam ", "where tagazon=:tagazon"}
            << QVariantMap{{"nev", "Kiss Anna Mária"}, {"anyjanev", "Nagy Éva"}, {"cim", ""},
                           {"telszam", "2"},           {"szemigszam", "AB1"},    {"tagazon", 1}}
            << allMembers << QStringList{"nev", "cim", "telszam"}
            << QStringList{"Kiss Anna Mária||2", "Tóth Béla|Győr|"};
        dbtest::newEngineRow(engine, "delete member")
            << QStringList{"Delete from tagok where tagazon=:tagazon"} << QVariantMap{{"tagazon", 1}} << allMembers
            << QStringList{"nev"} << QStringList{"Tóth Béla"};
        dbtest::newEngineRow(engine, "members of the loans page")
            << QStringList{"Select * from tagok"} << QVariantMap{} << QString()
            << QStringList{"tagazon", "nev", "anyjanev", "cim", "telszam", "szemigszam"}
            << QStringList{"1|Kiss Anna|Nagy Éva|Pécs|06-1|AB1", "2|Tóth Béla|Szabó Ida|Győr||CD2"};
        dbtest::newEngineRow(engine, "member name")
            << QStringList{"Select nev from tagok where tagazon=:tagazon"} << QVariantMap{{"tagazon", 1}} << QString()
            << QStringList{"nev"} << QStringList{"Kiss Anna"};
        dbtest::newEngineRow(engine, "loan list")
            << QStringList{"Select tag,konyv,kolcsazon from tkolcsonzes"} << QVariantMap{} << QString()
            << QStringList{"tag", "konyv", "kolcsazon"} << QStringList{"2|3|1"};
        // Book 0 does not exist, yet the loan is stored with it and takes id 2 after the seeded
        // loan 1.
        dbtest::newEngineRow(engine, "record loan")
            << QStringList{"Insert into tkolcsonzes (tag,konyv) values (:tag,:konyv)"}
            << QVariantMap{{"tag", 1}, {"konyv", 0}} << "Select tag,konyv,kolcsazon from tkolcsonzes"
            << QStringList{"tag", "konyv", "kolcsazon"} << QStringList{"2|3|1", "1|0|2"};
        // The seeded loan is the only one, so an empty list is expected: the check must cope with
        // a result of no rows.
        dbtest::newEngineRow(engine, "delete loan")
            << QStringList{"Delete from tkolcsonzes where kolcsazon=:kolcsazon"} << QVariantMap{{"kolcsazon", 1}}
            << "Select tag,konyv,kolcsazon from tkolcsonzes" << QStringList{"tag"} << QStringList{};
    }
}

// Runs one statement on one engine, then compares text rows, order included.
void StatementsTest::runsAsTheWindowsBindIt()
{
    QFETCH(Engine, engine);
    QFETCH(QStringList, lines);
    QFETCH(QVariantMap, bindings);
    QFETCH(QString, check);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, rows);
    VENDIRA_REQUIRE_ENGINE(engine);
    // Rows that delete or change something would spoil the ones after them if they shared data, so
    // the register is set up again for each.
    dbtest::TestRegister reg(engine);
    reg.seed();

    // Only a select returns rows of its own to compare. The check after a change takes no
    // bindings, so any id it needs is written into its text.
    if (check.isEmpty()) {
        QCOMPARE(reg.rows(lines, columns, bindings), rows);
    } else {
        reg.execute(lines, bindings);
        // A changed row keeps its place: the lists take a row's place for its id.
        QCOMPARE(reg.rows({check}, columns), rows);
    }
}

void StatementsTest::idsAreNeverReused_data()
{
    dbtest::addEngineRows();
}

// Ids must grow past the highest ever given, not the highest still present. After authors 3 and 2
// are gone, "largest plus one" would hand out 2 again; the next author must be 4. The loans table
// is emptied altogether, and its next id must still be 2, not 1.
void StatementsTest::idsAreNeverReused()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);
    reg.seed();

    // Deleting the newest rows, and then every row, must not free their ids.
    reg.execute({"Delete from tkolcsonzes where kolcsazon=:kolcsazon"}, {{"kolcsazon", 1}});
    reg.execute({"Delete from tszerzo where szerzoazon=:szerzoazon"}, {{"szerzoazon", 3}});
    reg.execute({"Delete from tszerzo where szerzoazon=:szerzoazon"}, {{"szerzoazon", 2}});
    reg.execute({"INSERT INTO tszerzo (nev,szul,nemzetisege) VALUES (:nev,:szul,:nemzetisege)"},
                {{"nev", "Új"}, {"szul", ""}, {"nemzetisege", ""}});
    reg.execute({"Insert into tkolcsonzes (tag,konyv) values (:tag,:konyv)"}, {{"tag", 1}, {"konyv", 1}});

    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments;
    // the one-element list below needs none.
    QCOMPARE(reg.rows({"Select * from tszerzo"}, {"szerzoazon", "nev"}), (QStringList{"1|Jókai Mór", "4|Új"}));
    QCOMPARE(reg.rows({"Select tag,konyv,kolcsazon from tkolcsonzes"}, {"kolcsazon"}), QStringList{"2"});
}

void StatementsTest::walkSurvivesStatementsOnAnotherObject_data()
{
    dbtest::addEngineRows();
}

// Walks the books with one query object while another runs two lookups, an insert and an update
// per book. If those disturbed the open result, the walk would stop early, repeat or skip a book,
// and the collected lines would differ.
void StatementsTest::walkSurvivesStatementsOnAnotherObject()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);
    reg.seed();

    // Both objects are declared after reg, so they are destroyed before it.
    db::Query walk(QStringLiteral("altalanosq"));
    db::Query other(QStringLiteral("altalanosq2"));
    walk.add(QStringLiteral("Select * from tkonyvek"));
    walk.open();
    QStringList lines;
    for (; !walk.eof(); walk.next()) {
        QString line = walk.fieldText(QStringLiteral("cim"));
        for (const char* column : {"szerzo", "szerzo2"}) {
            // The same object carries four statements per book, so each starts with a clear before
            // its text is added.
            other.clear();
            other.add(QStringLiteral("Select nev from tszerzo where szerzoazon=:szerzoazon"));
            other.bindText(QStringLiteral("szerzoazon"), walk.fieldText(QString::fromLatin1(column)));
            other.open();
            // Read without asking for eof, since every author id in the seeded books exists.
            line += u'|' + other.fieldText(QStringLiteral("nev"));
            other.close();
        }
        other.clear();
        other.add(QStringLiteral("Insert into tkolcsonzes (tag,konyv) values (:tag,:konyv)"));
        other.bindInteger(QStringLiteral("tag"), 1);
        other.bindInteger(QStringLiteral("konyv"), walk.fieldInteger(QStringLiteral("konyvazon")));
        other.execute();
        other.clear();
        other.add(QStringLiteral("Update tagok set nev=:nev where tagazon=:tagazon"));
        other.bindText(QStringLiteral("nev"), line);
        other.bindInteger(QStringLiteral("tagazon"), 2);
        other.execute();
        lines.append(line);
    }
    QCOMPARE(lines,
             (QStringList{"Az arany ember|Jókai Mór|Mikszáth Kálmán", "A fekete város|Mikszáth Kálmán|Mikszáth Kálmán",
                          "R.U.R.|Čapek Karel|Jókai Mór"}));
    // The seeded loan of book 3 comes first, then one loan per book walked, 1, 2 and 3, which
    // shows that each insert ran exactly once.
    QCOMPARE(reg.rows({"Select tag,konyv,kolcsazon from tkolcsonzes"}, {"konyv"}), (QStringList{"3", "1", "2", "3"}));
}

QTEST_GUILESS_MAIN(StatementsTest)
#include "tst_statements.moc"
