// The texts an export writes: the CSV file's bytes and the clipboard's text, from
// rows given as they are.

#include "ui/tableexport.h"

#include <QTest>

namespace {

// The expected bytes open with the UTF-8 byte order mark, which tells spreadsheet programs how to
// read the accented letters.
QByteArray withByteOrderMark(const QString& text)
{
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace

class TableExportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void csv_data();
    void csv();
    void clipboard_data();
    void clipboard();
};

void TableExportTest::csv_data()
{
    QTest::addColumn<QStringList>("header");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("header and rows, Hungarian letters as UTF-8")
        << QStringList{"cÍm", "szerző"}
        << QList<QStringList>{{"Egri csillagok", "Gárdonyi Géza"}, {"Tűzpiros", "Őz Ödön"}}
        << withByteOrderMark("cÍm;szerző\r\nEgri csillagok;Gárdonyi Géza\r\nTűzpiros;Őz Ödön\r\n");
    // A cell holding a semicolon, comma, quote or line break goes in quotes, with its own quotes
    // doubled. Line breaks inside a cell stay as typed, while the row itself ends in CR LF.
    QTest::newRow("semicolon, comma, quote and line breaks quoted, quotes doubled")
        << QStringList{"a", "b", "c", "d", "e"}
        << QList<QStringList>{{"Ady; Babits", "Pécs, Király u. 5", "A \"nagy\" könyv", "első\nmásodik", "sor\r\nvége"}}
        << withByteOrderMark("a;b;c;d;e\r\n\"Ady; Babits\";\"Pécs, Király u. 5\";\"A \"\"nagy\"\" könyv\";"
                             "\"első\nmásodik\";\"sor\r\nvége\"\r\n");
    // Three empty cells still give two semicolons, so a row keeps its number of columns.
    QTest::newRow("empty cells keep their places")
        << QStringList{"x", "y", "z"} << QList<QStringList>{{"", "közép", ""}, {"", "", ""}}
        << withByteOrderMark("x;y;z\r\n;közép;\r\n;;\r\n");
    QTest::newRow("a list: no header") << QStringList{} << QList<QStringList>{{"Magvető"}, {"Európa"}}
                                       << withByteOrderMark("Magvető\r\nEurópa\r\n");
    // Without header and rows even the closing line break is missing; only the mark is left.
    QTest::newRow("nothing at all") << QStringList{} << QList<QStringList>{} << withByteOrderMark("");
    // A cell starting with =, @, +, - or a tab, or with the fullwidth equals sign, gets an
    // apostrophe in front so that it is not run as a formula. The apostrophe is added before
    // quoting: =1,2 becomes "'=1,2".
    QTest::newRow("formulas saved as text")
        << QStringList{"=SUM(A1:A9)"}
        << QList<QStringList>{{"@cmd"}, {"+36 1 234 5678"}, {"-2+3"}, {"-"}, {"=1,2"}, {"\tx"}, {"\uFF1DSUM(A1)"}}
        << withByteOrderMark("'=SUM(A1:A9)\r\n'@cmd\r\n'+36 1 234 5678\r\n'-2+3\r\n'-\r\n\"'=1,2\"\r\n'\tx\r\n"
                             "'\uFF1DSUM(A1)\r\n");
    // A sign followed by digits alone is a number and stays as it is, so -500 is untouched, while
    // -2+3 and the spaced phone number above are marked.
    QTest::newRow("signed whole numbers and inner signs stay")
        << QStringList{} << QList<QStringList>{{"-500"}, {"+12"}, {"1872"}, {"72/123-456"}, {"Tom = Jerry"}}
        << withByteOrderMark("-500\r\n+12\r\n1872\r\n72/123-456\r\nTom = Jerry\r\n");
}

void TableExportTest::csv()
{
    QFETCH(QStringList, header);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QByteArray, bytes);
    QCOMPARE(ui::csvBytes({header, rows}), bytes);
}

void TableExportTest::clipboard_data()
{
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QString>("text");

    QTest::newRow("one row, cells by tabs") << QList<QStringList>{{"Egri csillagok", "Gárdonyi Géza", "", "1901"}}
                                            << "Egri csillagok\tGárdonyi Géza\t\t1901";
    // Line breaks stand between rows, not after the last one, unlike in the CSV.
    QTest::newRow("rows by line breaks") << QList<QStringList>{{"a", "b"}, {"c", "d"}} << "a\tb\nc\td";
    // A tab or line break in a cell would split it when pasted. CR LF counts as one break and
    // gives one space.
    QTest::newRow("tabs and line breaks in a cell become spaces")
        << QList<QStringList>{{"első\nmásodik", "a\tb", "sor\r\nvége", "x\ry"}} << "első második\ta b\tsor vége\tx y";
    // Quotes are neither doubled nor added here, but formulas are marked by the same rule as in
    // the CSV.
    QTest::newRow("quotes as they are, formulas as text")
        << QList<QStringList>{{"\"idézet\"", "=1+1", "@cmd", "-2+3", "-500", "\uFF1D1+1", "Tom = Jerry"}}
        << "\"idézet\"\t'=1+1\t'@cmd\t'-2+3\t-500\t'\uFF1D1+1\tTom = Jerry";
    QTest::newRow("nothing") << QList<QStringList>{} << "";
}

void TableExportTest::clipboard()
{
    QFETCH(QList<QStringList>, rows);
    QFETCH(QString, text);
    QCOMPARE(ui::clipboardText(rows), text);
}

QTEST_MAIN(TableExportTest)
#include "tst_tableexport.moc"
