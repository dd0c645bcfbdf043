#include "testregister.h"

#include "core/failure.h"
#include "db/database.h"
#include "db/query.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <limits>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// Cells a reader gets wrong first: no value, empty text, a text longer than any
// buffer kept, letters beyond Latin-1, digits stored as text, numbers at their limits.
const QString longText = QStringLiteral("árvíztűrő tükörfúrógép ").repeated(5000);

void fill(TestRegister& reg, Engine engine)
{
    const QString real = engine == Engine::Sqlite ? QStringLiteral("REAL") : QStringLiteral("DOUBLE PRECISION");
    const QString big = engine == Engine::Sqlite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
    // The shared server keeps a register's tables from test to test.
    reg.execute({QStringLiteral("DROP TABLE IF EXISTS sorok")});
    reg.execute({QStringLiteral("CREATE TABLE sorok (sor INTEGER, szoveg TEXT, szam INTEGER, nagy %1, tort %2)")
                     .arg(big, real)});
    const auto row = [&](int number, const QVariant& text, const QVariant& whole, const QString& large,
                         const QString& fraction) {
        reg.execute({QStringLiteral("INSERT INTO sorok (sor,szoveg,szam,nagy,tort) VALUES (%1,%2,%3,%4,%5)")
                         .arg(number)
                         .arg(text.isNull() ? QStringLiteral("NULL")
                                            : u'\'' + text.toString().replace(u'\'', QStringLiteral("''")) + u'\'',
                              whole.isNull() ? QStringLiteral("NULL") : whole.toString(), large, fraction)});
    };
    row(1, QVariant(), QVariant(), QStringLiteral("NULL"), QStringLiteral("NULL"));
    row(2, QStringLiteral(""), 0, QStringLiteral("0"), QStringLiteral("0"));
    row(3, longText, std::numeric_limits<std::int32_t>::max(), QStringLiteral("9223372036854775807"),
        QStringLiteral("1.5"));
    row(4, QStringLiteral("Őrző Űrhajó ÁÉÍÓÖŐÚÜŰ «»"), std::numeric_limits<std::int32_t>::min(),
        QStringLiteral("-9223372036854775808"), QStringLiteral("-0.25"));
    row(5, QStringLiteral("007"), -1, QStringLiteral("2147483648"), QStringLiteral("1e-300"));
    row(6, QStringLiteral("it's \"quoted\"\ttabbed"), 42, QStringLiteral("-2147483649"), QStringLiteral("123456.75"));
}

const QStringList columns{QStringLiteral("sor"), QStringLiteral("szoveg"), QStringLiteral("szam"),
                          QStringLiteral("nagy"), QStringLiteral("tort")};

// Each cell as Qt's driver reads it through a variant: "null", or its text.
QStringList rowsThroughQt(QSqlDatabase& connection, const QString& select)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.exec(select))
        qFatal("%s", qPrintable(query.lastError().text()));
    QStringList rows;
    while (query.next()) {
        QStringList cells;
        for (int column = 0; column < columns.size(); ++column)
            cells.append(query.isNull(column) ? QStringLiteral("null") : query.value(column).toString());
        rows.append(cells.join(u'|'));
    }
    return rows;
}

// The same through the query object, each cell read every way a list reads it, which
// must all agree: by name, into a kept buffer, as UTF-8, by a column found once.
QStringList rowsThroughQuery(const QString& select)
{
    db::Query query(QStringLiteral("sorokq"));
    query.add(select);
    query.open();
    std::vector<db::Query::Column> found;
    for (const QString& name : columns)
        found.push_back(query.column(name));
    QStringList rows;
    QString buffer = QStringLiteral("left over from before");
    for (; !query.eof(); query.next()) {
        QStringList cells;
        for (int column = 0; column < columns.size(); ++column) {
            const QString& name = columns[column];
            if (query.isNull(name)) {
                if (!query.isNull(found[column]) || !query.fieldText(name).isEmpty())
                    return {QStringLiteral("a null read otherwise in %1").arg(name)};
                cells.append(QStringLiteral("null"));
                continue;
            }
            const QString text = query.fieldText(name);
            query.readFieldText(name, buffer);
            QByteArray utf8 = "x";
            query.appendFieldUtf8(name, utf8);
            if (buffer != text || utf8 != "x" + text.toUtf8() || query.fieldText(found[column]) != text)
                return {QStringLiteral("%1 read otherwise as text: %2").arg(name, text.left(40))};
            cells.append(text);
        }
        rows.append(cells.join(u'|'));
    }
    return rows;
}

} // namespace

class RowReaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // The query object reads the engine's rows past Qt's driver: each cell must read
    // as Qt's driver reads it.
    void readsCellsAsQtsDriver_data() { dbtest::addEngineRows(); }
    void readsCellsAsQtsDriver()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        fill(reg, engine);
        const QString select = QStringLiteral("Select sor,szoveg,szam,nagy,tort from sorok order by sor");
        const QStringList expected = rowsThroughQt(reg.database().connection(), select);
        QCOMPARE(expected.size(), 6);
        QCOMPARE(rowsThroughQuery(select), expected);
    }

    // A long result is read a block of rows at a time: cells on either side of a
    // block's edge, and a long text at one, read as Qt's driver reads them, and the
    // last row stays current once the rows are walked.
    void readsLongResultsAsQtsDriver_data() { dbtest::addEngineRows(); }
    void readsLongResultsAsQtsDriver()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        fill(reg, engine);
        const QString select =
            QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<150) "
                           "select sor,szoveg,szam,nagy,tort from sorok, n order by i, sor");
        const QStringList expected = rowsThroughQt(reg.database().connection(), select);
        QCOMPARE(expected.size(), 900);
        QCOMPARE(rowsThroughQuery(select), expected);

        db::Query query(QStringLiteral("utolsoq"));
        query.add(select);
        query.open();
        int rows = 0;
        for (; !query.eof(); query.next())
            ++rows;
        QCOMPARE(rows, 900);
        QCOMPARE(query.fieldText(QStringLiteral("szoveg")), expected.last().section(u'|', 1, 1));
        query.next();
        QVERIFY(query.eof());
        QCOMPARE(query.fieldInteger(QStringLiteral("sor")), 6);
    }

    // A failure of the engine part way through the rows (here an overflow at one row)
    // ends the walk with the engine's words, after the rows before it, whether the
    // reader met it in the first rows it read or later; the query object is closed and
    // runs again.
    void failsPartWayWithTheEnginesWords_data()
    {
        QTest::addColumn<int>("failingRow");
        QTest::newRow("among the first rows") << 100;
        QTest::newRow("further on") << 700;
    }
    void failsPartWayWithTheEnginesWords()
    {
        QFETCH(int, failingRow);
        TestRegister reg(Engine::Sqlite);
        db::Query query(QStringLiteral("tulcsordulq"));
        query.add(QStringLiteral("with recursive n(i) as (select 1 union all select i+1 from n where i<1000) "
                                 "select case when i = :hibas then abs(i - :hibas - 9223372036854775807 - 1) "
                                 "else i end as v from n"));
        query.bindInteger(QStringLiteral("hibas"), failingRow);
        int read = 0;
        QString told;
        try {
            for (query.open(); !query.eof(); query.next()) {
                QCOMPARE(query.fieldInteger(QStringLiteral("v")), read + 1);
                ++read;
            }
        } catch (const Failure& failure) {
            told = failure.message();
        }
        QCOMPARE(read, failingRow - 1);
        QVERIFY2(told.contains(QStringLiteral("integer overflow")), qPrintable(told));
        QVERIFY(!query.isOpen());
        query.bindInteger(QStringLiteral("hibas"), 2000);
        query.open();
        QCOMPARE(query.fieldInteger(QStringLiteral("v")), 1);
    }

    // Whole numbers read as numbers where they fit in 32 bits, and fail as before
    // where they do not; a text of digits reads as its number.
    void readsWholeNumbersAtTheirLimits_data() { dbtest::addEngineRows(); }
    void readsWholeNumbersAtTheirLimits()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        fill(reg, engine);
        db::Query query(QStringLiteral("szamokq"));
        query.add(QStringLiteral("Select sor,szam,nagy,szoveg from sorok where sor>=:tol order by sor"));
        query.bindInteger(QStringLiteral("tol"), 2);
        query.open();
        QStringList read;
        for (; !query.eof(); query.next()) {
            QString big;
            try {
                big = QString::number(query.fieldInteger(QStringLiteral("nagy")));
            } catch (const Failure&) {
                big = QStringLiteral("too big");
            }
            read.append(QStringLiteral("%1 %2 %3")
                            .arg(query.fieldInteger(QStringLiteral("sor")))
                            .arg(query.fieldInteger(QStringLiteral("szam")))
                            .arg(big));
        }
        QCOMPARE(read,
                 (QStringList{QStringLiteral("2 0 0"), QStringLiteral("3 2147483647 too big"),
                              QStringLiteral("4 -2147483648 too big"), QStringLiteral("5 -1 too big"),
                              QStringLiteral("6 42 too big")}));
        query.close();
        query.clear();
        query.add(QStringLiteral("Select szoveg from sorok where sor=5"));
        query.open();
        QCOMPARE(query.fieldInteger(QStringLiteral("szoveg")), 7);
    }
};

QTEST_GUILESS_MAIN(RowReaderTest)
#include "tst_rowreader.moc"
