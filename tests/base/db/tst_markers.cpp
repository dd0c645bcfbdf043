/*
 * Checks how db::markParameters turns named parameters into question marks. marks_data lists a
 * text for each case with the three results expected: the SQL, the parameter names and, for each
 * question mark in order, the index of its name; marks runs one row at a time and compares all
 * three. The last test looks names up in the result. No database is touched.
 */
#include "db/markers.h"

#include <QtTest>

class MarkersTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void marks_data();
    void marks();
    void findsNamesWithoutRegardToCase();
};

void MarkersTest::marks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QList<int>>("markers");

    QTest::newRow("plain") << "select * from t where a=:a and b = :b"
                           << "select * from t where a=? and b = ?" << QStringList{"a", "b"} << QList<int>{0, 1};
    // The two spellings are one parameter, so both question marks point at index 0 and the list
    // keeps the first spelling.
    QTest::newRow("name twice, other case")
        << "where nev like :mezo or x like :MEZO"
        << "where nev like ? or x like ?" << QStringList{"mezo"} << QList<int>{0, 0};
    QTest::newRow("ends the text") << "values (:nev,:szul)"
                                   << "values (?,?)" << QStringList{"nev", "szul"} << QList<int>{0, 1};
    QTest::newRow("digits and underscore") << "a=:kiado_2x"
                                           << "a=?" << QStringList{"kiado_2x"} << QList<int>{0};
    QTest::newRow("non-ASCII name") << "nev=:név and x=:Ő"
                                    << "nev=? and x=?" << QStringList{"név", "Ő"} << QList<int>{0, 1};
    QTest::newRow("single quotes") << "a = ':nem' and b=:igen"
                                   << "a = ':nem' and b=?" << QStringList{"igen"} << QList<int>{0};
    QTest::newRow("doubled quote inside") << "a = 'it''s :nem' and b=:igen"
                                          << "a = 'it''s :nem' and b=?" << QStringList{"igen"} << QList<int>{0};
    QTest::newRow("double quotes") << "select \":nem\" from t where a=:igen"
                                   << "select \":nem\" from t where a=?" << QStringList{"igen"} << QList<int>{0};
    // A double colon is a cast, not a marker: the first cast stays whole, and in the second only
    // :b is replaced, giving ?::integer.
    QTest::newRow("cast") << "select a::text from t where b=:b::integer"
                          << "select a::text from t where b=?::integer" << QStringList{"b"} << QList<int>{0};
    // The comment gives way to one blank. With the blank already before it, two stand before the
    // line break, which itself stays so that the next line is not joined on.
    QTest::newRow("line comment") << "select 1 -- :nem\nwhere a=:igen"
                                  << "select 1  \nwhere a=?" << QStringList{"igen"} << QList<int>{0};
    // Three blanks come out: the one before the comment, the one put in its place and the one
    // after.
    QTest::newRow("block comment") << "select /* :nem\n:sem */ :igen"
                                   << "select   ?" << QStringList{"igen"} << QList<int>{0};
    QTest::newRow("lone colon and minus") << "a : b - :c"
                                          << "a : b - ?" << QStringList{"c"} << QList<int>{0};
    // Text after an unclosed quote counts as quoted to its end, so no parameter is found.
    QTest::newRow("unterminated quote") << "a = ':nem"
                                        << "a = ':nem" << QStringList{} << QList<int>{};
}

void MarkersTest::marks()
{
    QFETCH(QString, text);
    QFETCH(QString, sql);
    QFETCH(QStringList, parameters);
    QFETCH(QList<int>, markers);

    const db::MarkedStatement marked = db::markParameters(text);
    QCOMPARE(marked.sql, sql);
    QCOMPARE(marked.parameters, parameters);
    QCOMPARE(QList<int>(marked.markers.begin(), marked.markers.end()), markers);
}

void MarkersTest::findsNamesWithoutRegardToCase()
{
    const db::MarkedStatement marked = db::markParameters(QStringLiteral("a=:Szerzo and b=:ÁRVÍZ"));
    QCOMPARE(marked.parameterIndex(QStringLiteral("SZERZO")), 0);
    QCOMPARE(marked.parameterIndex(QStringLiteral("árvíz")), 1);
    QCOMPARE(marked.parameterIndex(QStringLiteral("szerz")), -1);
}

QTEST_APPLESS_MAIN(MarkersTest)
#include "tst_markers.moc"
