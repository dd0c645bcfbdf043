/*
 * Holds db::Query to the same rules on every engine that dbtest lists: what fails and with which
 * words, how rows are stepped through, how fields are read and when bound values last. A test
 * takes its engine from the data row, lets VENDIRA_REQUIRE_ENGINE judge it, then makes a
 * TestRegister before its query, for the query is given no database and depends on the register
 * being there. Tests that need the stock rows call seed first. withText sets a query's text, and
 * readFirstRow turns one read, or its failure, into a string to compare.
 */
#include "testregister.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/query.h"
#include "records/cells.h"

#include <QtTest>

#include <functional>

using dbtest::Engine;
using dbtest::failureOf;

namespace {

// Clearing first closes the query and drops its bound values, so values must be bound after this
// call. The lines end up joined by line breaks, and an empty list leaves the query without a
// statement. Returning the query lets callers chain open or execute.
db::Query& withText(db::Query& query, const QStringList& lines)
{
    query.clear();
    for (const QString& line : lines)
        query.add(line);
    return query;
}

// What the reader makes of the first row of the select, or the message it fails with.
QString readFirstRow(const QString& select, const std::function<QString(const db::Query&)>& read)
{
    db::Query query(QStringLiteral("altalanosq"));
    withText(query, {select}).open();
    // Only the read is caught; open runs before the try, so a select that does not run at all
    // leaves as an exception and is not taken for a result.
    try {
        return read(query);
    } catch (const Failure& failure) {
        return failure.message();
    }
}

} // namespace

// The query object's rules, on every engine: each test gets a seeded register.
class QueryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once after the last test, since the PostgreSQL tests share one database.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    void failsWithExactMessages_data();
    void failsWithExactMessages();
    void unboundParameterFailsBeforeConnecting_data() { dbtest::addEngineRows(); }
    void unboundParameterFailsBeforeConnecting();
    void openOfNonSelectRunsItThenFails_data() { dbtest::addEngineRows(); }
    void openOfNonSelectRunsItThenFails();
    void stepsAndStopsOnLastRow_data();
    void stepsAndStopsOnLastRow();
    void openWithoutRowsIsAtEndAndHasNoValues_data() { dbtest::addEngineRows(); }
    void openWithoutRowsIsAtEndAndHasNoValues();
    void textChangeClosesAndDropsValues_data() { dbtest::addEngineRows(); }
    void textChangeClosesAndDropsValues();
    void openOnOpenAndCloseOnClosedDoNothing_data() { dbtest::addEngineRows(); }
    void openOnOpenAndCloseOnClosedDoNothing();
    void nameUsedTwiceTakesValueAtBothPlaces_data() { dbtest::addEngineRows(); }
    void nameUsedTwiceTakesValueAtBothPlaces();
    void readsValues_data();
    void readsValues();
    void integerCellIsTheIntegerAsAListShowsIt_data();
    void integerCellIsTheIntegerAsAListShowsIt();
    void utf8TextIsTheTextAppended_data();
    void utf8TextIsTheTextAppended();
    void utf8TextWhereNoRowIsFails_data() { dbtest::addEngineRows(); }
    void utf8TextWhereNoRowIsFails();
    void columnFoundOnceReadsAsItsName_data() { dbtest::addEngineRows(); }
    void columnFoundOnceReadsAsItsName();
    void columnNamedAfreshForEveryReadIsFound_data() { dbtest::addEngineRows(); }
    void columnNamedAfreshForEveryReadIsFound();
    void markersInCommentsAndCastsReachEngineUnharmed_data() { dbtest::addEngineRows(); }
    void markersInCommentsAndCastsReachEngineUnharmed();
    void reusedTextsKeepTheirOwnBindings_data() { dbtest::addEngineRows(); }
    void reusedTextsKeepTheirOwnBindings();
    void executeCountsChangedRows_data();
    void executeCountsChangedRows();
    void locateFindsTheRowOfAnId_data();
    void locateFindsTheRowOfAnId();
    void requireValuesRunsNothing_data() { dbtest::addEngineRows(); }
    void requireValuesRunsNothing();
    void likeTakesABackslashForALetter_data();
    void likeTakesABackslashForALetter();
};

void QueryTest::failsWithExactMessages_data()
{
    dbtest::addEngineColumn();
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QVariantMap>("bindings");
    QTest::addColumn<QString>("read");
    QTest::addColumn<QString>("message");

    const QStringList lookup{"Select nev from tszerzo where szerzoazon=:szerzoazon"};
    for (const Engine engine : dbtest::engines()) {
        // The message opens with the name given to the query, followed by the parameter as the
        // caller spelt it.
        dbtest::newEngineRow(engine, "unknown parameter") << lookup << QVariantMap{{"szerzoazonx", 1}} << "nev"
                                                          << "altalanosq: Parameter 'szerzoazonx' not found";
        // :Mezo and :mezo are one parameter, so binding azon leaves a single value missing,
        // reported in the spelling that stands first in the text.
        dbtest::newEngineRow(engine, "unbound parameter, as spelt in the text")
            << QStringList{"select nev from tszerzo where nev like :Mezo or nev like :mezo or szerzoazon=:azon"}
            << QVariantMap{{"azon", 1}} << "nev"
            << "altalanosq: No value for parameter 'Mezo'";
        dbtest::newEngineRow(engine, "unknown column") << lookup << QVariantMap{{"szerzoazon", 1}} << "szul"
                                                       << "altalanosq: Field 'szul' not found";
        // Finding no row is no failure of open; the read that follows fails, as there is no value
        // to convert.
        dbtest::newEngineRow(engine, "lookup without a row") << lookup << QVariantMap{{"szerzoazon", 99}} << "nev"
                                                             << "Invalid variant type conversion";
        // An id may be bound as text against an integer column; -1 finds no row, so the failure
        // must be the one of an empty result and not one about types.
        dbtest::newEngineRow(engine, "id bound as text, no row") << lookup << QVariantMap{{"szerzoazon", "-1"}} << "nev"
                                                                 << "Invalid variant type conversion";
        dbtest::newEngineRow(engine, "empty text") << QStringList{} << QVariantMap{} << "nev"
                                                   << "altalanosq: No SQL statement available";
    }
}

void QueryTest::failsWithExactMessages()
{
    QFETCH(Engine, engine);
    QFETCH(QStringList, lines);
    QFETCH(QVariantMap, bindings);
    QFETCH(QString, read);
    QFETCH(QString, message);
    VENDIRA_REQUIRE_ENGINE(engine);

    dbtest::TestRegister reg(engine);
    reg.seed();
    db::Query query(QStringLiteral("altalanosq"));
    withText(query, lines);
    // Binding, opening and reading all run inside failureOf because the rows fail at different
    // steps, for instance a missing value on open and an unknown column on the read.
    QCOMPARE(failureOf([&] {
                 dbtest::bind(query, bindings);
                 query.open();
                 query.fieldText(read);
             }),
             message);
}

void QueryTest::unboundParameterFailsBeforeConnecting()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    // No seeding here: it would connect by itself, and the check below that nothing has connected
    // would fail.
    dbtest::TestRegister reg(engine);

    db::Query query(QStringLiteral("altalanosq"));
    query.add(QStringLiteral("Delete from tszerzo where szerzoazon=:szerzoazon"));
    QCOMPARE(failureOf([&] { query.execute(); }), QStringLiteral("altalanosq: No value for parameter 'szerzoazon'"));
    QVERIFY(!reg.database().isConnected());
}

void QueryTest::openOfNonSelectRunsItThenFails()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);

    db::Query query(QStringLiteral("altalanosq"));
    query.add(QStringLiteral("INSERT INTO kiado (kiadnev) VALUES (:kiadnev)"));
    query.bindText(QStringLiteral("kiadnev"), QStringLiteral("Magvető"));
    // The failure comes after the statement has run: the new publisher is stored, as the last
    // check shows, so a caller must not repeat the insert on this message.
    QCOMPARE(failureOf([&] { query.open(); }), QStringLiteral("altalanosq: Error creating cursor handle"));
    QVERIFY(!query.isOpen());
    QCOMPARE(reg.rows({"Select * from kiado"}, {"kiadnev"}), QStringList{"Magvető"});
}

void QueryTest::stepsAndStopsOnLastRow_data()
{
    dbtest::addEngineColumn();
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("atEnd");
    // The seed has three authors. Two steps reach the third row with eof still false; the third
    // step sets eof but leaves the last row readable, and further steps change nothing.
    for (const Engine engine : dbtest::engines()) {
        dbtest::newEngineRow(engine, "opened") << 0 << "Jókai Mór" << false;
        dbtest::newEngineRow(engine, "on the last row") << 2 << "Čapek Karel" << false;
        dbtest::newEngineRow(engine, "one step past") << 3 << "Čapek Karel" << true;
        dbtest::newEngineRow(engine, "further steps") << 5 << "Čapek Karel" << true;
    }
}

void QueryTest::stepsAndStopsOnLastRow()
{
    QFETCH(Engine, engine);
    QFETCH(int, steps);
    QFETCH(QString, name);
    QFETCH(bool, atEnd);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);
    reg.seed();

    db::Query query(QStringLiteral("altalanosq"));
    withText(query, {"Select * from", "tszerzo"}).open();
    for (int i = 0; i < steps; ++i)
        query.next();
    QCOMPARE(query.fieldText(QStringLiteral("nev")), name);
    QCOMPARE(query.fieldText(QStringLiteral("szul")), name == u"Čapek Karel" ? QString() : query.fieldText("szul"));
    QCOMPARE(query.eof(), atEnd);
}

void QueryTest::openWithoutRowsIsAtEndAndHasNoValues()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);

    db::Query query(QStringLiteral("altalanosq"));
    withText(query, {"Select * from tagok"}).open();
    // An empty result is open and at its end at once; stepping is harmless, and a read fails for
    // want of a value though the column exists.
    QVERIFY(query.isOpen());
    QVERIFY(query.eof());
    query.next();
    QVERIFY(query.eof());
    QCOMPARE(failureOf([&] { query.fieldInteger(QStringLiteral("tagazon")); }),
             QStringLiteral("Invalid variant type conversion"));
}

void QueryTest::textChangeClosesAndDropsValues()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);
    reg.seed();

    db::Query query(QStringLiteral("altalanosq"));
    const QString lookup = QStringLiteral("select nev from tszerzo where szerzoazon=:szerzoazon");
    withText(query, {lookup});
    query.bindInteger(QStringLiteral("szerzoazon"), 2);
    query.open();
    QCOMPARE(query.fieldText(QStringLiteral("nev")), QStringLiteral("Mikszáth Kálmán"));

    // Setting the very same text again still closes the query and drops the bound 2.
    withText(query, {lookup});
    QVERIFY(!query.isOpen());
    QCOMPARE(failureOf([&] { query.open(); }), QStringLiteral("altalanosq: No value for parameter 'szerzoazon'"));

    // Binding stays across close and open while the text stays.
    query.bindInteger(QStringLiteral("SZERZOAZON"), 1);
    query.open();
    query.close();
    query.open();
    // Names of parameters and columns are matched without regard to case: SZERZOAZON was bound
    // above, and NEV finds nev.
    QCOMPARE(query.fieldText(QStringLiteral("NEV")), QStringLiteral("Jókai Mór"));

    // Appending counts as a change of text too: it closes the query and drops the value bound to
    // szerzoazon, which is the first parameter reported missing.
    query.add(QStringLiteral("and nev like :minta"));
    QVERIFY(!query.isOpen());
    QCOMPARE(query.text(), lookup + QStringLiteral("\nand nev like :minta"));
    QCOMPARE(failureOf([&] { query.open(); }), QStringLiteral("altalanosq: No value for parameter 'szerzoazon'"));

    query.clear();
    query.clear();
    QCOMPARE(query.text(), QString());
}

void QueryTest::openOnOpenAndCloseOnClosedDoNothing()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);
    reg.seed();

    db::Query query(QStringLiteral("altalanosq"));
    // Closing a query that was never opened must be harmless.
    query.close();
    withText(query, {"Select nev,tagazon from tagok"}).open();
    query.next();
    // A second open must not run the select again: the cursor stays on the second row, Tóth Béla,
    // where a fresh result would start at the first.
    query.open();
    QCOMPARE(query.fieldText(QStringLiteral("nev")), QStringLiteral("Tóth Béla"));
    query.close();
    query.close();
    QVERIFY(!query.isOpen());
}

void QueryTest::nameUsedTwiceTakesValueAtBothPlaces()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);
    reg.seed();

    db::Query query(QStringLiteral("altalanosq"));
    // Both spellings name one parameter, so a single bound value, given under a third spelling,
    // fills both places of the condition.
    withText(query, {"select cim from tkonyvek where szerzo=:azon or szerzo2=:AZON"});
    query.bindInteger(QStringLiteral("Azon"), 1);
    query.open();
    QStringList titles;
    for (; !query.eof(); query.next())
        titles.append(query.fieldText(QStringLiteral("cim")));
    QCOMPARE(titles, (QStringList{"Az arany ember", "R.U.R."}));
}

void QueryTest::readsValues_data()
{
    dbtest::addEngineColumn();
    QTest::addColumn<QString>("select");
    QTest::addColumn<bool>("asInteger");
    QTest::addColumn<QString>("expected");
    for (const Engine engine : dbtest::engines()) {
        dbtest::newEngineRow(engine, "negative integer as text") << "select -1 as v" << false << "-1";
        // The limits of a 32-bit integer: 2147483647 and -2147483648 still read, and one above the
        // highest, 2147483648, is reported as overflow.
        dbtest::newEngineRow(engine, "integer as integer") << "select 2147483647 as v" << true << "2147483647";
        dbtest::newEngineRow(engine, "lowest integer") << "select -2147483648 as v" << true << "-2147483648";
        dbtest::newEngineRow(engine, "empty text") << "select '' as v" << false << "";
        // A text is converted when read as an integer: a leading blank is accepted, while a stray
        // letter fails with the text quoted.
        dbtest::newEngineRow(engine, "text as integer") << "select ' -12' as v" << true << "-12";
        dbtest::newEngineRow(engine, "not a number")
            << "select '12a' as v" << true << "'12a' is not a valid integer value";
        dbtest::newEngineRow(engine, "beyond 32 bits") << "select 2147483648 as v" << true << "Integer overflow";
        dbtest::newEngineRow(engine, "below 32 bits") << "select -3000000000 as v" << true << "Integer overflow";
        // As text a null cannot be told from an empty string; as an integer it fails with the same
        // message as a missing row.
        dbtest::newEngineRow(engine, "null as text") << "select null as v" << false << "";
        dbtest::newEngineRow(engine, "null as integer")
            << "select null as v" << true << "Invalid variant type conversion";
    }
}

void QueryTest::readsValues()
{
    QFETCH(Engine, engine);
    QFETCH(QString, select);
    QFETCH(bool, asInteger);
    QFETCH(QString, expected);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);

    // The expected string is either the value or the failure's message, as readFirstRow returns
    // both the same way.
    QCOMPARE(readFirstRow(select,
                          [asInteger](const db::Query& query) {
                              return asInteger ? QString::number(query.fieldInteger(QStringLiteral("V")))
                                               : query.fieldText(QStringLiteral("v"));
                          }),
             expected);
}

void QueryTest::integerCellIsTheIntegerAsAListShowsIt_data()
{
    dbtest::addEngineColumn();
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("expected");
    for (const Engine engine : dbtest::engines()) {
        dbtest::newEngineRow(engine, "integer") << "select cast(-5 as integer) as v"
                                                << "-5";
        dbtest::newEngineRow(engine, "zero") << "select cast(0 as integer) as v"
                                             << "0";
        dbtest::newEngineRow(engine, "highest integer") << "select cast(2147483647 as integer) as v"
                                                        << "2147483647";
        // In PostgreSQL 2147483648 is too big for integer and so a bigint before the minus is
        // applied; the value fits 32 bits although its type is wider.
        dbtest::newEngineRow(engine, "lowest, as a wider type") << "select -2147483648 as v"
                                                                << "-2147483648";
        // The cell holds a number and not the text read, so the blank and the leading zero are
        // gone.
        dbtest::newEngineRow(engine, "text with a blank and a zero") << "select ' 012' as v"
                                                                     << "12";
        dbtest::newEngineRow(engine, "beyond 32 bits") << "select 2147483648 as v"
                                                       << "Integer overflow";
        // Here a null is an empty cell, unlike fieldInteger, which fails on it.
        dbtest::newEngineRow(engine, "null") << "select cast(null as integer) as v"
                                             << "";
    }
}

void QueryTest::integerCellIsTheIntegerAsAListShowsIt()
{
    QFETCH(Engine, engine);
    QFETCH(QString, select);
    QFETCH(QString, expected);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);

    QCOMPARE(
        readFirstRow(select, [](const db::Query& query) { return integerCell(query, QStringLiteral("v")).toString(); }),
        expected);
}

// A list keeps its texts in one UTF-8 buffer, or reads each over the last in a buffer
// that keeps its room: what it appends or reads must be what fieldText reads, whatever
// the column's type, and nothing before an appended text may be lost.
void QueryTest::utf8TextIsTheTextAppended_data()
{
    dbtest::addEngineColumn();
    QTest::addColumn<QString>("select");
    // No expected text is given, because engines may write a value differently; fieldText on the
    // same engine is the measure.
    for (const Engine engine : dbtest::engines()) {
        dbtest::newEngineRow(engine, "accented text") << "select 'Őrző Ágnes – ŰÉ' as v";
        dbtest::newEngineRow(engine, "empty text") << "select '' as v";
        dbtest::newEngineRow(engine, "null") << "select null as v";
        dbtest::newEngineRow(engine, "integer") << "select cast(-42 as integer) as v";
        dbtest::newEngineRow(engine, "wide integer") << "select 3000000000 as v";
        dbtest::newEngineRow(engine, "real") << "select 2.5 as v";
        dbtest::newEngineRow(engine, "truth") << "select 1 = 1 as v";
        // SQLite has no date type: this cast takes the number at the front and gives 2026, where
        // PostgreSQL gives a date.
        dbtest::newEngineRow(engine, "date") << "select cast('2026-12-16' as date) as v";
    }
}

void QueryTest::utf8TextIsTheTextAppended()
{
    QFETCH(Engine, engine);
    QFETCH(QString, select);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);

    const QString text =
        readFirstRow(select, [](const db::Query& query) { return query.fieldText(QStringLiteral("v")); });
    const QString appended = readFirstRow(select, [](const db::Query& query) {
        // What stands in the buffer before the call must survive; a method that assigned instead
        // of appending would lose it.
        QByteArray buffer("Kötet|");
        query.appendFieldUtf8(QStringLiteral("V"), buffer);
        return QString::fromUtf8(buffer);
    });
    QCOMPARE(appended, QStringLiteral("Kötet|") + text);
    const QString read = readFirstRow(select, [](const db::Query& query) {
        // The old text is longer than the cells read, so any tail left over from it would show in
        // the comparison.
        QString buffer = QStringLiteral("a text read before, longer than the cell read over it");
        query.readFieldText(QStringLiteral("V"), buffer);
        return buffer;
    });
    QCOMPARE(read, text);
}

void QueryTest::utf8TextWhereNoRowIsFails()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);

    db::Query query(QStringLiteral("altalanosq"));
    withText(query, {"Select * from tagok"}).open();
    QByteArray buffer;
    QCOMPARE(failureOf([&] { query.appendFieldUtf8(QStringLiteral("nev"), buffer); }),
             QStringLiteral("Invalid variant type conversion"));
    // An unknown name gets its own message even where there is no row to read, so a misspelt
    // column is not mistaken for an empty result.
    QCOMPARE(failureOf([&] { query.appendFieldUtf8(QStringLiteral("nincs"), buffer); }),
             QStringLiteral("altalanosq: Field 'nincs' not found"));
    // A failed read leaves the caller's buffer as it was, here empty and below still előző.
    QVERIFY(buffer.isEmpty());
    QString text = QStringLiteral("előző");
    QCOMPARE(failureOf([&] { query.readFieldText(QStringLiteral("nev"), text); }),
             QStringLiteral("Invalid variant type conversion"));
    QCOMPARE(text, QStringLiteral("előző"));
}

// A walk finds its columns once: each reads every row as the name does, and fails
// where the name would, or once the result it was found in is gone.
void QueryTest::columnFoundOnceReadsAsItsName()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);

    db::Query query(QStringLiteral("altalanosq"));
    withText(query, {"Select tagazon,nev,cim from tagok order by tagazon"}).open();
    // A column is found without regard to case but remembers the spelling it was asked for, as the
    // message with TAGAZON below shows.
    const db::Query::Column id = query.column(QStringLiteral("TAGAZON"));
    const db::Query::Column name = query.column(QStringLiteral("nev"));
    const db::Query::Column address = query.column(QStringLiteral("cim"));
    QString buffer;
    for (; !query.eof(); query.next()) {
        QCOMPARE(query.fieldInteger(id), query.fieldInteger(QStringLiteral("tagazon")));
        QCOMPARE(query.fieldText(name), query.fieldText(QStringLiteral("nev")));
        query.readFieldText(address, buffer);
        QCOMPARE(buffer, query.fieldText(QStringLiteral("cim")));
        QCOMPARE(query.isNull(address), query.isNull(QStringLiteral("cim")));
    }
    QCOMPARE(failureOf([&] { query.column(QStringLiteral("nincs")); }),
             QStringLiteral("altalanosq: Field 'nincs' not found"));

    // A Column belongs to one result. After close it no longer reads, and opening the same text
    // again does not bring it back; a caller must call column anew after each open.
    query.close();
    QCOMPARE(failureOf([&] { query.fieldText(name); }), QStringLiteral("altalanosq: Field 'nev' not found"));
    query.open();
    QCOMPARE(failureOf([&] { query.fieldInteger(id); }), QStringLiteral("altalanosq: Field 'TAGAZON' not found"));
    QCOMPARE(failureOf([&] { query.isNull(address); }), QStringLiteral("altalanosq: Field 'cim' not found"));
}

// A caller may spell a column's name anew for every read, as a text made at run time:
// the query still finds it, however many rows it reads so.
void QueryTest::columnNamedAfreshForEveryReadIsFound()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);

    QStringList rows;
    // Builds a result of 150 rows without a table: both places of %1 take the row number, so the
    // first part is select 1 as n, 'sor 1' as v.
    for (int row = 1; row <= 150; ++row)
        rows.append(QStringLiteral("select %1 as n, 'sor %1' as v").arg(row));
    db::Query query(QStringLiteral("altalanosq"));
    withText(query, {rows.join(QStringLiteral(" union all ")) + QStringLiteral(" order by n")}).open();
    QStringList read;
    for (; !query.eof(); query.next()) {
        // The name's text is made again in every round, so a lookup that relied on the address of
        // an earlier name could miss or read a wrong column.
        const QByteArray name("v");
        read.append(QString::number(query.fieldInteger(QStringLiteral("n"))) + u' '
                    + query.fieldText(QString::fromLatin1(name)));
    }
    QCOMPARE(read.size(), 150);
    QCOMPARE(read.first(), QStringLiteral("1 sor 1"));
    QCOMPARE(read.last(), QStringLiteral("150 sor 150"));
}

void QueryTest::markersInCommentsAndCastsReachEngineUnharmed()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);
    reg.seed();

    db::Query query(QStringLiteral("altalanosq"));
    // On PostgreSQL a cast follows the marker directly, which the marking must leave whole; SQLite
    // does not know the double colon, so it gets a plain cast.
    const QString cast = engine == Engine::Postgres ? QStringLiteral("cast(:azon::text as integer)")
                                                    : QStringLiteral("cast(:azon as integer)");
    // Only :azon is a parameter. The other colons stand in a string, in comments or in a quoted
    // name; the line comment ends at the break between the joined lines, so the from after it
    // survives.
    withText(query,
             {"select nev, ':nem' as idezet, 1 as \"a:b\" -- :sem", "from tszerzo /* :se\n:ez */",
              "where szerzoazon=" + cast});
    query.bindText(QStringLiteral("azon"), QStringLiteral("3"));
    query.open();
    QCOMPARE(query.fieldText(QStringLiteral("nev")), QStringLiteral("Čapek Karel"));
    QCOMPARE(query.fieldText(QStringLiteral("idezet")), QStringLiteral(":nem"));
    QCOMPARE(query.fieldInteger(QStringLiteral("a:b")), 1);
}

void QueryTest::reusedTextsKeepTheirOwnBindings()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);
    reg.seed();

    // The lookups of a list alternate two texts on one object, each time anew.
    db::Query query(QStringLiteral("altalanosq2"));
    // Goes through the whole cycle on one query object: new text, value, open, read, close. The
    // parameter is chosen by the column read, so only the two texts below fit.
    const auto lookUp = [&](const QString& text, const QString& id, const QString& column) {
        withText(query, {text});
        query.bindText(column == u"nev" ? QStringLiteral("szerzoazon") : QStringLiteral("kiadoazon"), id);
        query.open();
        const QString found = query.fieldText(column);
        query.close();
        return found;
    };
    const QString author = QStringLiteral("Select nev from tszerzo where szerzoazon=:szerzoazon");
    const QString publisher = QStringLiteral("Select kiadnev from kiado where kiadazon=:kiadoazon");
    // From the second round on, each text has been used before, and the author's was last run with
    // 1; a value or result kept from then would show in the first comparison.
    for (int round = 0; round < 3; ++round) {
        QCOMPARE(lookUp(author, "2", "nev"), QStringLiteral("Mikszáth Kálmán"));
        QCOMPARE(lookUp(publisher, "2", "kiadnev"), QStringLiteral("Európa"));
        QCOMPARE(lookUp(author, "1", "nev"), QStringLiteral("Jókai Mór"));
        // Without a new value the reused text must fail and not run again with the 1 bound just
        // before.
        QCOMPARE(failureOf([&] { withText(query, {author}).open(); }),
                 QStringLiteral("altalanosq2: No value for parameter 'szerzoazon'"));
    }
}

void QueryTest::executeCountsChangedRows_data()
{
    dbtest::addEngineColumn();
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("changed");
    for (const Engine engine : dbtest::engines()) {
        dbtest::newEngineRow(engine, "update of a row") << "Update kiado set kiadnev='Magvető' where kiadazon=2" << 1;
        // A statement that matches no row is not a failure; the count 0 is how a caller learns
        // that the row is gone.
        dbtest::newEngineRow(engine, "update of a row that is gone")
            << "Update kiado set kiadnev='x' where kiadazon=9" << 0;
        dbtest::newEngineRow(engine, "delete of a row") << "Delete from tszerzo where szerzoazon=3" << 1;
        dbtest::newEngineRow(engine, "delete of a row that is gone") << "Delete from tagok where tagazon=7" << 0;
        // The seed has three books, and a change without a condition counts all of them.
        dbtest::newEngineRow(engine, "update of every row") << "Update tkonyvek set leiras=''" << 3;
    }
}

void QueryTest::executeCountsChangedRows()
{
    QFETCH(Engine, engine);
    QFETCH(QString, statement);
    QFETCH(int, changed);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);
    reg.seed();

    db::Query query(QStringLiteral("altalanosq"));
    QCOMPARE(withText(query, {statement}).execute(), changed);
}

void QueryTest::locateFindsTheRowOfAnId_data()
{
    dbtest::addEngineColumn();
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("name");
    for (const Engine engine : dbtest::engines()) {
        dbtest::newEngineRow(engine, "first row") << 1 << true << "Jókai Mór";
        // The row with a null id stands first, so locate must pass over it without failing on the
        // conversion.
        dbtest::newEngineRow(engine, "after a row without an id") << 3 << true << "Čapek Karel";
        // After a search in vain the query stands at its end with the last row still readable, as
        // after stepping past it.
        dbtest::newEngineRow(engine, "no such id") << 2 << false << "Čapek Karel";
    }
}

void QueryTest::locateFindsTheRowOfAnId()
{
    QFETCH(Engine, engine);
    QFETCH(int, id);
    QFETCH(bool, found);
    QFETCH(QString, name);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);
    reg.seed();
    // With author 2 gone, the select below yields the ids null, 1 and 3.
    reg.execute({"Delete from tszerzo where szerzoazon=2"});

    // Left open on its last row by an earlier walk, the query still starts afresh.
    db::Query query(QStringLiteral("keresszerzo_query"));
    // The place of nulls is spelt out because PostgreSQL puts them last by default and SQLite puts
    // them first.
    withText(query,
             {"Select szerzoazon, nev from tszerzo", "union all select null, 'névtelen'", "order by 1 nulls first"});
    query.open();
    // Two steps lead from the null row to the row of 3, so id 1 lies behind the cursor when locate
    // starts.
    query.next();
    query.next();

    QCOMPARE(query.locate(QStringLiteral("szerzoazon"), id), found);
    QCOMPARE(query.fieldText(QStringLiteral("nev")), name);
    QCOMPARE(query.eof(), !found);
}

void QueryTest::requireValuesRunsNothing()
{
    QFETCH(Engine, engine);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);

    db::Query query(QStringLiteral("altalanosq"));
    withText(query, {"INSERT INTO kiado (kiadnev) VALUES (:kiadnev)"});
    // requireValues reports a missing value with the same message as execute, but neither its
    // failure nor its success connects to the database.
    QCOMPARE(failureOf([&] { query.requireValues(); }), QStringLiteral("altalanosq: No value for parameter 'kiadnev'"));
    query.bindText(QStringLiteral("kiadnev"), QStringLiteral("Magvető"));
    query.requireValues();
    QVERIFY(!reg.database().isConnected());
}

void QueryTest::likeTakesABackslashForALetter_data()
{
    dbtest::addEngineColumn();
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("found");
    for (const Engine engine : dbtest::engines()) {
        dbtest::newEngineRow(engine, "a backslash") << "%\\K%" << QStringList{"C:\\Könyvtár"};
        // The pattern is %\% once C++ has read the literal. By PostgreSQL's default the backslash
        // would escape the wildcard and look for a percent sign at the end, finding nothing; here
        // it has to match the backslash itself.
        dbtest::newEngineRow(engine, "a backslash before a wildcard") << "%\\%" << QStringList{"C:\\Könyvtár"};
        dbtest::newEngineRow(engine, "wildcards stay wildcards") << "M_ra%" << QStringList{"Móra"};
    }
}

void QueryTest::likeTakesABackslashForALetter()
{
    QFETCH(Engine, engine);
    QFETCH(QString, pattern);
    QFETCH(QStringList, found);
    VENDIRA_REQUIRE_ENGINE(engine);
    dbtest::TestRegister reg(engine);
    reg.seed();
    reg.execute({"INSERT INTO kiado (kiadnev) VALUES (:kiadnev)"}, {{"kiadnev", "C:\\Könyvtár"}});

    QCOMPARE(reg.rows({"Select kiadnev from kiado where kiadnev like :minta"}, {"kiadnev"}, {{"minta", pattern}}),
             found);
}

// Qt SQL's drivers need an application object but no display, hence the main without a GUI.
QTEST_GUILESS_MAIN(QueryTest)
#include "tst_query.moc"
