// A catalogue file read as librarians have them: encodings, separators, quoting,
// header variants, rows that cannot be taken, and files that are no catalogue.

#include "core/failure.h"
#include "import/catalogue.h"
#include "import/csvrecords.h"

#include <QtTest>

using bookimport::Catalogue;
using bookimport::CatalogueBook;
using bookimport::RowProblem;

namespace {

// "line|title|author|second author|publisher|year|description", no year as "-".
QString bookText(const CatalogueBook& book)
{
    // A missing year becomes "-", which cannot be mistaken for a negative one such as -44. Empty
    // fields stay as empty places between the bars, so a value read into the wrong column shows.
    return QStringList{QString::number(book.line), book.title, book.author, book.secondAuthor, book.publisher,
                       book.year ? QString::number(*book.year) : QStringLiteral("-"), book.description}
        .join(u'|');
}

QString problemText(const RowProblem& problem)
{
    // The last two texts go in through one arg() call, which replaces both markers in a single
    // pass; a percent sign and digit inside the column name would not be taken for a marker.
    return QStringLiteral("%1|%2|%3").arg(problem.line).arg(problem.column, problem.reason);
}

// An accepted file gives a text that equals none of the expected messages, so a refusal that fails
// to happen shows up as a mismatch.
QString failureOf(const QByteArray& bytes)
{
    try {
        bookimport::readCatalogue(bytes);
    } catch (const Failure& failure) {
        return failure.message();
    }
    return QStringLiteral("(no failure)");
}

const QByteArray bom("\xEF\xBB\xBF");

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        // The encoding's name, a space, then the separator character itself, which for the tab row
        // is an actual tab.
        QTest::addColumn<QString>("encodingAndSeparator");
        QTest::addColumn<QStringList>("books");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QStringList>("unknown");

        QTest::newRow("UTF-8 with a byte order mark, semicolons")
            << bom + QByteArray("cím;szerző;kiadó;kiadás éve\r\nEgri csillagok;Gárdonyi Géza;Móra;1901\r\n")
            << "UTF-8 ;" << QStringList{"2|Egri csillagok|Gárdonyi Géza||Móra|1901|"} << QStringList()
            << QStringList();
        // Column names match without regard to case or accents: "CIM" and "Leiras" are found as
        // cím and leírás.
        QTest::newRow("UTF-8 without a mark, commas, header in another order and case")
            << QByteArray("Kiadás Éve,CIM,Szerzo 2,SZERZŐ,Leiras\n1872,Az arany ember,,Jókai Mór,regény\n")
            << "UTF-8 ," << QStringList{"2|Az arany ember|Jókai Mór|||1872|regény"} << QStringList()
            << QStringList();
        // These bytes are not valid UTF-8, so the file is read as Windows-1250, where F5 is ő and
        // FB is ű. The literal is split before "d" because a hex escape takes in every hex digit
        // that follows it.
        QTest::newRow("Windows-1250, as Hungarian spreadsheets save it")
            << QByteArray("c\xEDm;szerz\xF5;szerz\xF5 2\r\n\xD5si \xFBr;T\xF5zs\xE9r \xC1rp\xE1" "d;\xC9va\r\n")
            << "Windows-1250 ;" << QStringList{"2|Ősi űr|Tőzsér Árpád|Éva||-|"} << QStringList() << QStringList();
        // Quotes that do not open a field are plain text, the comma is no separator here, and the
        // blanks around the year are dropped.
        QTest::newRow("tabs, year as \"év\", single-line records ended by CR")
            << QByteArray("cím\tév\tleírás\rA kőszívű ember fiai\t 1869 \tkét kötet, \"régi\"\r")
            << "UTF-8 \t" << QStringList{"2|A kőszívű ember fiai||||1869|két kötet, \"régi\""} << QStringList()
            << QStringList();
        QTest::newRow("quotes around separators, quotes and line breaks")
            << QByteArray("cím;leírás\n\"Hát; ez \"\"szép\"\"\";\"két\r\nsor\"\nKövetkező;\n")
            << "UTF-8 ;" << QStringList{"2|Hát; ez \"szép\"||||-|két\r\nsor", "4|Következő||||-|"}
            << QStringList() << QStringList();
        // The apostrophe before "=1+1" is removed on reading, and a negative year is accepted. The
        // id column is merely listed as unknown; it does not stop the import.
        QTest::newRow("the program's own export of the book list")
            << bom
                   + QByteArray("cÍm,szerző,szerző2,kiadó,kiadva,konyvazon\r\n"
                                "'=1+1,Jókai Mór,,Móra,-44,5\r\n"
                                "\"Hát, ez \"\"szép\"\"\",Mikszáth Kálmán,Jókai Mór,,1895,6\r\n")
            << "UTF-8 ," << QStringList{"2|=1+1|Jókai Mór||Móra|-44|", "3|Hát, ez \"szép\"|Mikszáth Kálmán|Jókai Mór||1895|"}
            << QStringList() << QStringList{"konyvazon"};
        // Skipped rows still count as lines: 5 is empty and 6 holds only separators, so "Rendben"
        // is on 7. A fourth filled field under three columns is a problem, and 99999999999 is
        // refused although it is all digits, being beyond 32 bits.
        QTest::newRow("rows that cannot be taken, blank rows skipped")
            << QByteArray("cím;év;szerző\n;1990;X\nJó;19x5;Y\nTöbb;2000;Z;többlet\n\n;;\nRendben;;  W  \n"
                          "Nagy;99999999999;\nTört;1990.5;V\n")
            << "UTF-8 ;" << QStringList{"7|Rendben|W|||-|"}
            << QStringList{"2|cím|nincs cím", "3|kiadás éve|„19x5” nem egész szám",
                           "4|4. oszlop|több mező van a sorban, mint ahány oszlopot a fejléc megnevez (3)",
                           "8|kiadás éve|„99999999999” nem egész szám", "9|kiadás éve|„1990.5” nem egész szám"}
            << QStringList();
        // Checking goes on after the first problem in a row, and the row gives no book.
        QTest::newRow("a row with two problems lists both")
            << QByteArray("cím;év\n;abc\n") << "UTF-8 ;" << QStringList()
            << QStringList{"2|cím|nincs cím", "2|kiadás éve|„abc” nem egész szám"} << QStringList();
        // The second row has six fields under four columns, but the surplus ones are empty and so
        // no problem. A column without a name is reported by its position.
        QTest::newRow("short rows, empty trailing fields, a nameless and an unknown column")
            << QByteArray("cím;;szerző;ISBN\nCsak cím\nMásik;;Ady Endre;;;\n") << "UTF-8 ;"
            << QStringList{"2|Csak cím||||-|", "3|Másik|Ady Endre|||-|"} << QStringList()
            << QStringList{"(névtelen, 2. oszlop)", "ISBN"};
        // With no separator in the header, semicolon is assumed; the comma in the title below does
        // not count and stays in the text.
        QTest::newRow("one column, no separator anywhere")
            << QByteArray("cím\nA, B és C\n") << "UTF-8 ;" << QStringList{"2|A, B és C||||-|"} << QStringList()
            << QStringList();
        // A header without rows is an empty catalogue, not a failure, unlike a file of blank
        // lines.
        QTest::newRow("a header alone") << QByteArray("cím;szerző\r\n") << "UTF-8 ;" << QStringList()
                                        << QStringList() << QStringList();
    }

    void readsFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, encodingAndSeparator);
        QFETCH(QStringList, books);
        QFETCH(QStringList, problems);
        QFETCH(QStringList, unknown);

        const Catalogue catalogue = bookimport::readCatalogue(file);
        QStringList readBooks;
        for (const CatalogueBook& book : catalogue.books)
            readBooks.append(bookText(book));
        QStringList readProblems;
        for (const RowProblem& problem : catalogue.problems)
            readProblems.append(problemText(problem));
        QCOMPARE(readBooks, books);
        QCOMPARE(readProblems, problems);
        QCOMPARE(catalogue.unknownColumns, unknown);
        // Compared last, so a wrongly guessed encoding or separator usually shows first as garbled
        // books.
        QCOMPARE(bookimport::encodingName(catalogue.encoding) + u' ' + catalogue.separator, encodingAndSeparator);
    }

    void refusesWhatIsNoCatalogue_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");

        const QString notText = QStringLiteral("A fájl nem szöveg, így nem CSV-fájl; a táblázatot CSV-ként kell menteni.");
        QTest::newRow("empty") << QByteArray() << "A fájl üres.";
        // The mark is not content, so a file holding nothing else counts as empty.
        QTest::newRow("a byte order mark alone") << bom << "A fájl üres.";
        QTest::newRow("blank lines") << QByteArray("\r\n \r\n") << "A fájl üres.";
        // The NUL is added as a single char, since a string literal handed to QByteArray would end
        // at it.
        QTest::newRow("a NUL byte") << QByteArray("cím") + '\0' + QByteArray(";szerző\n") << notText;
        // The length is given because the bytes contain zeros, at which the constructor would
        // otherwise stop.
        QTest::newRow("a spreadsheet's own format") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) << notText;
        QTest::newRow("a control character") << QByteArray("cím\x01;szerző\n") << notText;
        // ED followed by "m" rules out UTF-8, and 81 has no character in Windows-1250, so neither
        // reading is left.
        QTest::newRow("a byte Windows-1250 leaves undefined") << QByteArray("c\xEDm\x81\n") << notText;
        // The mark settles the encoding: there is no falling back to Windows-1250, although these
        // bytes would read as "cím" there.
        QTest::newRow("UTF-8 marked but broken") << bom + QByteArray("c\xEDm\n") << notText;
        QTest::newRow("no title column")
            << QByteArray("név;kor\nAnna;7\n")
            << "A fájl első sorában nincs „cím” oszlop, így nem könyvek listája. Az első sorban az oszlopok nevei "
               "állnak: cím, szerző, szerző 2, kiadó, kiadás éve, leírás, leltári szám, jelzet, beszerzés, forrás, "
               "ár, példányszám (a cím kötelező, a többi elhagyható, a sorrend tetszőleges).";
        // "év" and "kiadás éve" name the same column, so the clash is found by meaning, not by
        // spelling; the message gives both positions.
        QTest::newRow("a column named twice")
            << QByteArray("cím;év;kiadás éve\n") << "A(z) „kiadás éve” oszlop kétszer szerepel a fejlécben (2. és 3. oszlop).";
        QTest::newRow("a quote never closed")
            << QByteArray("cím;leírás\nA;\"hosszú\nleírás\n")
            << "A fájl nem olvasható CSV-ként: a(z) 2. sorban nyitott idézőjel nincs lezárva.";
    }

    void refusesWhatIsNoCatalogue()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        // The whole message is compared, so a change of wording in the reader has to be made here
        // as well.
        QCOMPARE(failureOf(file), message);
    }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
