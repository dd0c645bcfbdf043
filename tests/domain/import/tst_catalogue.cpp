// A catalogue file read as librarians have them: encodings, separators, quoting,
// header variants, rows that cannot be taken, and files that are no catalogue.

#include "core/failure.h"
#include "import/catalogue.h"
#include "import/csvrecords.h"
#include "import/titlekey.h"
#include "rules/cataloguerecord.h"

#include <QtTest>

using bookimport::Catalogue;
using bookimport::CatalogueBook;
using bookimport::RowProblem;

namespace {

// "line|title|author|second author|publisher|year|description", no year as "-".
QString bookText(const CatalogueBook& book)
{
    return QStringList{QString::number(book.line),
                       book.title,
                       book.author,
                       book.secondAuthor,
                       book.publisher,
                       book.year ? QString::number(*book.year) : QStringLiteral("-"),
                       book.description}
        .join(u'|');
}

QString problemText(const RowProblem& problem)
{
    // The column and the reason are filled in by one call, which replaces both places at once. A
    // reason that quotes a cell with a percent sign and a digit in it is then not taken for
    // another place to fill.
    return QStringLiteral("%1|%2|%3").arg(problem.line).arg(problem.column, problem.reason);
}

QList<CatalogueBook> booksOf(const Catalogue& catalogue)
{
    QList<CatalogueBook> books;
    // The books are handed out one at a time by reference, so they are copied into the list. The
    // number passed before each book is not needed here.
    catalogue.forEachBook([&books](qsizetype, const CatalogueBook& book) { books.append(book); });
    return books;
}

// Everything read: the books, the problems, the unknown columns, encoding and separator.
QStringList catalogueText(const Catalogue& catalogue)
{
    // The parts follow in a fixed order, so two readings of one file can be compared as two lists,
    // and a difference in any part makes them unequal.
    QStringList lines;
    for (const CatalogueBook& book : booksOf(catalogue))
        lines.append(bookText(book));
    for (const RowProblem& problem : catalogue.problems)
        lines.append(problemText(problem));
    lines.append(catalogue.unknownColumns);
    lines.append(bookimport::encodingName(catalogue.encoding) + u' ' + catalogue.separator);
    return lines;
}

// Read whole, or in pieces of the size given.
QString failureOf(const QByteArray& bytes, qsizetype pieceSize = 0)
{
    // What is read is thrown away, for the message is the result. An exception other than Failure
    // is let through and fails the test.
    try {
        if (pieceSize > 0)
            bookimport::readCatalogueInPieces(bytes, pieceSize);
        else
            bookimport::readCatalogue(bytes);
    } catch (const Failure& failure) {
        return failure.message();
    }
    // Returned when the file was read after all; it differs from the messages the rows expect, so
    // such a file fails the comparison.
    return QStringLiteral("(no failure)");
}

// Kept apart from the text it is put before: in a single literal, a letter such as the "c" of
// "cím" after the last escape would be read as one more hexadecimal digit of it.
const QByteArray bom("\xEF\xBB\xBF");

} // namespace

class CatalogueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A title is compared with its letters made small one by one, the accented ones and
    // those beyond the first 65,536 letters too; what is not a letter stays.
    void comparableTextIgnoresCase_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("comparable");
        // Spaces at both ends are dropped, those between words are kept.
        QTest::newRow("ASCII, spaces around") << "  Az ARANY Ember "
                                              << "az arany ember";
        QTest::newRow("Hungarian accents") << "ŐSZI ÚT, ÁRVÍZTŰRŐ TÜKÖRFÚRÓGÉP"
                                           << "őszi út, árvíztűrő tükörfúrógép";
        QTest::newRow("Greek and Cyrillic") << "ΑΘΗΝΑ Москва"
                                            << "αθηνα москва";
        // These letters take two QChars each, so lowering one QChar at a time would leave them as
        // they are. U+10400 has to become U+10428.
        QTest::newRow("beyond the first plane")
            << QString::fromUcs4(U"\U00010400 DESERET") << QString::fromUcs4(U"\U00010428 deseret");
        // Half of a pair is no letter and must pass through unchanged, without hindering the
        // letter after it.
        QTest::newRow("a lone surrogate kept") << QString(QChar(0xD801)) + u'X' << QString(QChar(0xD801)) + u'x';
        QTest::newRow("digits and signs") << "1848/49 – [kb.]"
                                          << "1848/49 – [kb.]";
    }

    void comparableTextIgnoresCase()
    {
        QFETCH(QString, text);
        QFETCH(QString, comparable);
        QCOMPARE(bookimport::comparableText(text), comparable);
        // A key is lowered as one text: its title part as the title alone.
        QVERIFY(bookimport::titleKey(text, {}, {}, {}, std::nullopt).startsWith(comparable));
    }

    // The authors of a title in either order, in any case, make one key.
    void keyTakesTheAuthorsInEitherOrder()
    {
        const QString key = bookimport::titleKey("Cím", "Jókai Mór", "Mikszáth Kálmán", "Révai", 1900);
        // Swaps the authors, changes the case and adds spaces at the ends in one go; the key must
        // not notice any of it.
        QCOMPARE(bookimport::titleKey("CÍM", "MIKSZÁTH kálmán", " jókai mór", "RÉVAI ", 1900), key);
        // The year belongs to the key, so two editions a year apart are two titles.
        QVERIFY(bookimport::titleKey("Cím", "Jókai Mór", "Mikszáth Kálmán", "Révai", 1901) != key);
        // A sole author makes the same key from either field, so an empty first author does not
        // set a title apart.
        QCOMPARE(bookimport::titleKey("Cím", "", "Jókai Mór", "", std::nullopt),
                 bookimport::titleKey("Cím", "Jókai Mór", "", "", std::nullopt));
    }

    // The rows hold the file's bytes and what is expected in the forms of bookText and
    // problemText. The test that reads in pieces uses the same rows, so a file added here is tried
    // both ways.
    void readsFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("encodingAndSeparator");
        QTest::addColumn<QStringList>("books");
        QTest::addColumn<QStringList>("problems");
        QTest::addColumn<QStringList>("unknown");

        QTest::newRow("UTF-8 with a byte order mark, semicolons")
            << bom + QByteArray("cím;szerző;kiadó;kiadás éve\r\nEgri csillagok;Gárdonyi Géza;Móra;1901\r\n")
            << "UTF-8 ;" << QStringList{"2|Egri csillagok|Gárdonyi Géza||Móra|1901|"} << QStringList() << QStringList();
        // Column names are matched without regard to case or accents, and by name, not position:
        // the empty second author stands before the author here.
        QTest::newRow("UTF-8 without a mark, commas, header in another order and case")
            << QByteArray("Kiadás Éve,CIM,Szerzo 2,SZERZŐ,Leiras\n1872,Az arany ember,,Jókai Mór,regény\n") << "UTF-8 ,"
            << QStringList{"2|Az arany ember|Jókai Mór|||1872|regény"} << QStringList() << QStringList();
        // The single bytes for the accented letters are not valid UTF-8, which leads the reader to
        // Windows-1250. The literal is broken before "d" because that letter is a hexadecimal
        // digit and would be drawn into the escape.
        QTest::newRow("Windows-1250, as Hungarian spreadsheets save it")
            << QByteArray("c\xEDm;szerz\xF5;szerz\xF5 2\r\n\xD5si \xFBr;T\xF5zs\xE9r \xC1rp\xE1"
                          "d;\xC9va\r\n")
            << "Windows-1250 ;" << QStringList{"2|Ősi űr|Tőzsér Árpád|Éva||-|"} << QStringList() << QStringList();
        // Quotes in the middle of an unquoted field are plain text and stay, and so does the
        // comma. The spaces around the year are dropped.
        QTest::newRow("tabs, year as \"év\", single-line records ended by CR")
            << QByteArray("cím\tév\tleírás\rA kőszívű ember fiai\t 1869 \tkét kötet, \"régi\"\r") << "UTF-8 \t"
            << QStringList{"2|A kőszívű ember fiai||||1869|két kötet, \"régi\""} << QStringList() << QStringList();
        QTest::newRow("quotes around separators, quotes and line breaks")
            << QByteArray("cím;leírás\n\"Hát; ez \"\"szép\"\"\";\"két\r\nsor\"\nKövetkező;\n") << "UTF-8 ;"
            << QStringList{"2|Hát; ez \"szép\"||||-|két\r\nsor", "4|Következő||||-|"} << QStringList() << QStringList();
        // The apostrophe before "=1+1" is taken off again, while -44 stands without one and is
        // read as a year. The column konyvazon is reported as unknown and does not stop the
        // reading.
        QTest::newRow("the program's own export of the book list")
            << bom
                + QByteArray("cÍm,szerző,szerző2,kiadó,kiadva,konyvazon\r\n"
                             "'=1+1,Jókai Mór,,Móra,-44,5\r\n"
                             "\"Hát, ez \"\"szép\"\"\",Mikszáth Kálmán,Jókai Mór,,1895,6\r\n")
            << "UTF-8 ,"
            << QStringList{"2|=1+1|Jókai Mór||Móra|-44|", "3|Hát, ez \"szép\"|Mikszáth Kálmán|Jókai Mór||1895|"}
            << QStringList() << QStringList{"konyvazon"};
        QTest::newRow("rows that cannot be taken, blank rows skipped")
            << QByteArray("cím;év;szerző\n;1990;X\nJó;19x5;Y\nTöbb;2000;Z;többlet\n\n;;\nRendben;;  W  \n"
                          "Nagy;99999999999;\nTört;1990.5;V\n")
            << "UTF-8 ;" << QStringList{"7|Rendben|W|||-|"}
            << QStringList{"2|cím|nincs cím", "3|kiadás éve|„19x5” nem egész szám",
                           "4|4. oszlop|több mező van a sorban, mint ahány oszlopot a fejléc megnevez (3)",
                           "8|kiadás éve|„99999999999” nem egész szám", "9|kiadás éve|„1990.5” nem egész szám"}
            << QStringList();
        // The missing title does not end the checks of the row, so the user learns both faults at
        // once.
        QTest::newRow("a row with two problems lists both")
            << QByteArray("cím;év\n;abc\n") << "UTF-8 ;" << QStringList()
            << QStringList{"2|cím|nincs cím", "2|kiadás éve|„abc” nem egész szám"} << QStringList();
        // A row may be shorter than the header, and it may be longer if the surplus fields are
        // empty; the second book has six fields under four columns. A column without a name is
        // reported by its position.
        QTest::newRow("short rows, empty trailing fields, a nameless and an unknown column")
            << QByteArray("cím;;szerző;Raktár\nCsak cím\nMásik;;Ady Endre;;;\n") << "UTF-8 ;"
            << QStringList{"2|Csak cím||||-|", "3|Másik|Ady Endre|||-|"} << QStringList()
            << QStringList{"(névtelen, 2. oszlop)", "Raktár"};
        // A quote opens a quoted field only at the field's start, so the inch mark after 5 is
        // text. Four quotes in a row are a quoted field holding one quote.
        QTest::newRow("a quote inside a field, then a quoted field over two lines")
            << QByteArray("cím;leírás\n5\" lemez;\"két\nsor\"\nMásik;\"\"\"\"\n") << "UTF-8 ;"
            << QStringList{"2|5\" lemez||||-|két\nsor", "4|Másik||||-|\""} << QStringList() << QStringList();
        // With no separator in the header the semicolon is taken. The comma in the title must not
        // turn this into a comma file with a surplus field.
        QTest::newRow("one column, no separator anywhere")
            << QByteArray("cím\nA, B és C\n") << "UTF-8 ;" << QStringList{"2|A, B és C||||-|"} << QStringList()
            << QStringList();
        // The number is kept as the year and the original spelling goes to the description, with
        // no empty line before it when the description was empty. "Megj." is missing from the
        // unknown columns because it is a known name.
        QTest::newRow("an uncertain year with no description, the notes' columns known")
            << QByteArray("cím;év;Megj.\nA;kb. 1890;dedikált\n") << "UTF-8 ;"
            << QStringList{"2|A||||1890|Kiadás éve a forrásban: kb. 1890"} << QStringList() << QStringList();
        // Three authors would have to go into two fields, so the row is refused and the second
        // author's cell is not overwritten.
        QTest::newRow("two authors in the cell and a second author's cell too")
            << QByteArray("cím;szerző;szerző 2\nK;Jókai Mór, Mikszáth Kálmán;Gárdonyi Géza\n") << "UTF-8 ;"
            << QStringList()
            << QStringList{"2|szerző|„Jókai Mór, Mikszáth Kálmán” két szerzőt ad, de a „szerző 2” oszlop is ki van "
                           "töltve"}
            << QStringList();
        // A file with no rows is a catalogue without books, unlike an empty file, which is
        // refused.
        QTest::newRow("a header alone") << QByteArray("cím;szerző\r\n") << "UTF-8 ;" << QStringList() << QStringList()
                                        << QStringList();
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
        for (const CatalogueBook& book : booksOf(catalogue))
            readBooks.append(bookText(book));
        QStringList readProblems;
        for (const RowProblem& problem : catalogue.problems)
            readProblems.append(problemText(problem));
        // Books, problems, unknown columns and encoding are compared apart, so a failed run tells
        // which of them is wrong.
        QCOMPARE(readBooks, books);
        QCOMPARE(readProblems, problems);
        QCOMPARE(catalogue.unknownColumns, unknown);
        QCOMPARE(bookimport::encodingName(catalogue.encoding) + u' ' + catalogue.separator, encodingAndSeparator);
    }

    // A long file's text is read a piece at a time, each piece ending after a line
    // feed: whatever the pieces' size, a quoted field, a record or a line break the
    // pieces cut through reads as in the whole text.
    void readsFilesInPieces_data() { readsFiles_data(); }

    void readsFilesInPieces()
    {
        QFETCH(QByteArray, file);
        // The whole reading serves as the expected one. That it is right in itself is checked by
        // readsFiles on the same rows.
        const QStringList whole = catalogueText(bookimport::readCatalogue(file));
        // The sizes run from one byte up to the whole file, so every possible piece size of these
        // short files is tried.
        for (qsizetype size = 1; size <= file.size(); ++size) {
            const QStringList pieces = catalogueText(bookimport::readCatalogueInPieces(file, size));
            // Fails by hand to name the piece size, which a plain comparison inside the loop would
            // not show.
            if (pieces != whole)
                QFAIL(qPrintable(QStringLiteral("pieces of %1 bytes: %2").arg(size).arg(pieces.join(u'/'))));
        }
    }

    // The records of a text handed over in pieces cut anywhere, a CR LF, a doubled
    // quote or a field cut in two, are those of the whole text.
    void readsRecordsFromAnyPieces_data()
    {
        QTest::addColumn<QString>("text");
        // The text has no line break at its end, so the last record can be closed only when the
        // reader is told that no more follows.
        QTest::newRow("quotes, CR LF and a line break in a field")
            << QStringLiteral("a;b\r\n\"x;\"\"y\"\"\";\"két\r\nsor\"\r\nutolsó;mező");
        // The quoted field ends in a doubled quote followed by the closing one, so a cut can fall
        // between quotes whose meaning depends on the next character.
        QTest::newRow("records ended by CR, a blank line") << QStringLiteral("a,b\r\r\"c\"\"\",d\r");
    }

    void readsRecordsFromAnyPieces()
    {
        QFETCH(QString, text);
        // The line number is part of the text, so records that are right but counted wrongly after
        // a cut fail as well.
        const auto recordsText = [](const QList<bookimport::CsvRecord>& records) {
            QStringList lines;
            for (const bookimport::CsvRecord& record : records)
                lines.append(QString::number(record.line) + u':' + record.fields.join(u'|'));
            return lines;
        };
        const auto readPieces = [&recordsText](const QStringList& texts) {
            QList<bookimport::CsvRecord> records;
            // The records arrive through this callback while pieces are added. The list it fills
            // is declared first, so it outlives the reader that refers to it.
            bookimport::CsvPieces pieces(
                [&records](bookimport::CsvRecord&& record) { records.append(std::move(record)); });
            for (const QString& piece : texts)
                pieces.add(piece);
            // Called after the last piece and before the records are looked at: a final record
            // without a line break is not complete until then. The separator is also known from
            // here.
            const QChar separator = pieces.finish();
            return QString(separator) + u'/' + recordsText(records).join(u'/');
        };
        const bookimport::CsvTable whole = bookimport::readCsv(text);
        const QString expected = QString(whole.separator) + u'/' + recordsText(whole.records).join(u'/');
        // One character at a time separates each CR from its LF and each quote from its double.
        QStringList characters;
        for (const QChar character : text)
            characters.append(character);
        QCOMPARE(readPieces(characters), expected);
        // Both ends are included, so the first or the last piece is empty once; an empty piece
        // must change nothing.
        for (qsizetype cut = 0; cut <= text.size(); ++cut)
            QCOMPARE(readPieces({text.left(cut), text.mid(cut)}), expected);
    }

    // Each spelling in a row with a description: a year read as uncertain keeps the
    // cell's text after it; one the reader cannot take is a bad row.
    void readsYearSpellings_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("year"); // "-" for none, "bad" for a bad row
        QTest::addColumn<bool>("uncertain");

        QTest::newRow("plain") << "1890"
                               << "1890" << false;
        // A leading minus is part of the number, not a dash of a range, and the year counts as
        // certain.
        QTest::newRow("before Christ, as the export writes it") << "-44"
                                                                << "-44" << false;
        QTest::newRow("kb.") << "kb. 1890"
                             << "1890" << true;
        QTest::newRow("Kb. without a space") << "Kb.1890"
                                             << "1890" << true;
        QTest::newRow("ca.") << "ca. 1890"
                             << "1890" << true;
        QTest::newRow("cca") << "cca 1890"
                             << "1890" << true;
        QTest::newRow("brackets") << "[1890]"
                                  << "1890" << true;
        QTest::newRow("question mark") << "1890?"
                                       << "1890" << true;
        QTest::newRow("k. after") << "1890 k."
                                  << "1890" << true;
        QTest::newRow("körül after") << "1890 körül"
                                     << "1890" << true;
        // Brackets, marker and question mark are all taken off around one number, and the cell is
        // kept whole in the description.
        QTest::newRow("nested") << "[kb. 1890?]"
                                << "1890" << true;
        // A note that the book bears no year is a valid answer: the row is taken with no year, and
        // the cell's words are kept as for an uncertain one.
        QTest::newRow("é. n.") << "é. n."
                               << "-" << true;
        QTest::newRow("É.N. in brackets") << "[É.N.]"
                                          << "-" << true;
        QTest::newRow("s. a.") << "s. a."
                               << "-" << true;
        // The question mark stands for a missing digit here. Dropping it as in "1890?" would give
        // the year 189, so the row is refused.
        QTest::newRow("a decade is no year") << "189?"
                                             << "bad" << false;
        QTest::newRow("a range") << "1890-1895"
                                 << "bad" << false;
        // The marker promises a year that does not follow, unlike "é. n.", which says there is
        // none.
        QTest::newRow("a marker alone") << "kb."
                                        << "bad" << false;
        QTest::newRow("brackets around no number") << "[18x5]"
                                                   << "bad" << false;
        // A marker must be followed by a number of a year's length; five digits are refused, not
        // cut down to four.
        QTest::newRow("five digits") << "kb. 18900"
                                     << "bad" << false;
    }

    void readsYearSpellings()
    {
        QFETCH(QString, cell);
        QFETCH(QString, year);
        QFETCH(bool, uncertain);
        // The description "régi" is filled in for each row, so that the test sees the year's
        // spelling added after it and not in its place.
        const Catalogue catalogue =
            bookimport::readCatalogue(QStringLiteral("cím;kiadás éve;leírás\nKönyv;%1;régi\n").arg(cell).toUtf8());
        if (year == u"bad") {
            QCOMPARE(catalogue.size(), 0);
            QCOMPARE(catalogue.problems.size(), 1);
            QCOMPARE(problemText(catalogue.problems.front()),
                     QStringLiteral("2|kiadás éve|„%1” nem egész szám").arg(cell));
            // No book was read, so the checks below, which take the first one, must not be
            // reached.
            return;
        }
        QCOMPARE(catalogue.size(), 1);
        const CatalogueBook book = booksOf(catalogue).front();
        QCOMPARE(book.year ? QString::number(*book.year) : QStringLiteral("-"), year);
        // For "kb. 1890" the description becomes "régi", a line break and "Kiadás éve a forrásban:
        // kb. 1890". A certain year leaves it untouched.
        QCOMPARE(book.description,
                 uncertain ? QStringLiteral("régi\nKiadás éve a forrásban: ") + cell : QStringLiteral("régi"));
        // The spelling is also kept by itself, and is empty when the year was plain.
        QCOMPARE(book.yearAsWritten, uncertain ? cell : QString());
    }

    // A cell in a file of the separator given, quoted; "first|second" as read, or the
    // bad row's reason.
    void splitsAuthorCells_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("authors");

        // A comma parts two authors when there are at least two words on both sides of it; the
        // rows below show what fewer words mean.
        QTest::newRow("comma, two words each") << ";"
                                               << "Jókai Mór, Mikszáth Kálmán"
                                               << "Jókai Mór|Mikszáth Kálmán";
        QTest::newRow("en dash") << ";"
                                 << "Jókai Mór – Mikszáth Kálmán"
                                 << "Jókai Mór|Mikszáth Kálmán";
        QTest::newRow("hyphen with spaces") << ";"
                                            << "Jókai Mór - Mikszáth Kálmán"
                                            << "Jókai Mór|Mikszáth Kálmán";
        QTest::newRow("semicolon in a comma file") << ","
                                                   << "Jókai Mór;Mikszáth Kálmán"
                                                   << "Jókai Mór|Mikszáth Kálmán";
        // A semicolon parts the names even when they are single words, where a comma would mean
        // surname and given name.
        QTest::newRow("semicolon in a tab file") << "\t"
                                                 << "Jókai; Mikszáth"
                                                 << "Jókai|Mikszáth";
        // The cell is quoted, so the file's own separator inside it is text when the record is cut
        // and can then part the authors.
        QTest::newRow("semicolon quoted in a semicolon file") << ";"
                                                              << "Bartók Béla; Kodály Zoltán"
                                                              << "Bartók Béla|Kodály Zoltán";
        // A single word before the comma is a surname, so the two halves are one person and the
        // comma goes.
        QTest::newRow("surname, given name") << ";"
                                             << "Jókai, Mór"
                                             << "Jókai Mór|";
        // The hyphen does not make two words of the surname, so this is still one name even though
        // two given names follow.
        QTest::newRow("hyphenated surname, given names") << ";"
                                                         << "Kovács-Nagy, Éva Mária"
                                                         << "Kovács-Nagy Éva Mária|";
        // The semicolon is applied first and the comma inside each half after it, giving two names
        // put in order.
        QTest::newRow("two surnames first") << ";"
                                            << "Szabó, Magda; Örkény, István"
                                            << "Szabó Magda|Örkény István";
        // Two words before the comma and one after fit neither pattern, so the cell is kept as
        // typed, comma included.
        QTest::newRow("one half of one word") << ";"
                                              << "Jókai Mór, Kálmán"
                                              << "Jókai Mór, Kálmán|";
        // A hyphen without spaces belongs to the name; with spaces around it, as above, it parts
        // two authors.
        QTest::newRow("hyphenated name") << ";"
                                         << "Kovács-Nagy Éva"
                                         << "Kovács-Nagy Éva|";
        // Nothing follows the dash, so there is no second author to part off. The cell is kept and
        // merely trimmed at its end.
        QTest::newRow("a dash with nothing after it") << ";"
                                                      << "Jókai Mór – "
                                                      << "Jókai Mór –|";
        // An empty part makes the division doubtful, so the cell stays whole and no name is
        // dropped.
        QTest::newRow("an empty part") << ","
                                       << "Jókai Mór;;Mikszáth Kálmán"
                                       << "Jókai Mór;;Mikszáth Kálmán|";
        QTest::newRow("three names") << ";"
                                     << "Kiss Anna, Nagy Béla, Szabó Cecil"
                                     << "„Kiss Anna, Nagy Béla, Szabó Cecil” 3 szerzőt ad, ebben az oszlopban "
                                        "legfeljebb kettő lehet; a többit a "
                                        "„további szerzők” oszlopba írja";
    }

    void splitsAuthorCells()
    {
        QFETCH(QString, separator);
        QFETCH(QString, cell);
        QFETCH(QString, authors);
        // The separator goes into both lines of the file. The quotes around the cell keep a
        // separator inside it from opening a new column.
        const Catalogue catalogue =
            bookimport::readCatalogue(QStringLiteral("cím%1szerző\nKönyv%1\"%2\"\n").arg(separator, cell).toUtf8());
        // An expected text without a bar is the reason for a bad row, since a row that is taken
        // always has the bar between its two authors.
        if (!authors.contains(u'|')) {
            QCOMPARE(catalogue.problems.size(), 1);
            QCOMPARE(problemText(catalogue.problems.front()), QStringLiteral("2|szerző|") + authors);
            return;
        }
        QCOMPARE(catalogue.size(), 1);
        const CatalogueBook book = booksOf(catalogue).front();
        QCOMPARE(book.author + u'|' + book.secondAuthor, authors);
        // The cell as typed is kept only if it was divided. For "Jókai, Mór" the author is
        // reordered but there is no second one, so this stays empty.
        QCOMPARE(book.authorCell, book.secondAuthor.isEmpty() ? QString() : cell.trimmed());
    }

    // A copy's cells as Hungarian registers write them: its day, its price, its
    // number; "bad" with the reason for a bad row.
    // The record's cells under the names a librarian gives them, each as the register
    // keeps it; a wrong check digit or an unknown document type is a row not taken.
    void readsRecordCells_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("read");

        // Stored in its thirteen-digit form: 978 replaces nothing but is put before 963070312, the
        // old check digit is dropped, and the sum with weights 1 and 3 is 117, so the new one is
        // 3.
        QTest::newRow("ISBN-10 with hyphens") << "ISBN"
                                              << "963-07-0312-2"
                                              << "9789630703123";
        QTest::newRow("ISBN-13") << "isbn"
                                 << "978 963 07 0312 3"
                                 << "9789630703123";
        // The same number with 4 at its end. The reason names both the digit found and the 3 that
        // the sum of 117 calls for.
        QTest::newRow("ISBN, wrong check digit")
            << "ISBN"
            << "9789630703124"
            << "bad A(z) „9789630703124” ellenőrző jegye hibás: a végén 4 áll, de 3 kellene. Nézze meg újra a számot.";
        // Unlike an ISBN, an ISSN keeps its hyphen when stored.
        QTest::newRow("ISSN") << "ISSN"
                              << "0028-0836"
                              << "0028-0836";
        QTest::newRow("place") << "Kiadás helye"
                               << "Budapest"
                               << "Budapest";
        QTest::newRow("series") << "Sorozat"
                                << "Magyar remekírók"
                                << "Magyar remekírók";
        QTest::newRow("series number") << "sorozatszám"
                                       << "12."
                                       << "12.";
        QTest::newRow("UDC") << "ETO"
                             << "894.511-31"
                             << "894.511-31";
        QTest::newRow("UDC, long name") << "ETO jelzet"
                                        << "908(439)"
                                        << "908(439)";
        // The headings are trimmed, and the empty and the repeated one are dropped. The cell
        // carries its own quotes because the file is separated by semicolons too.
        QTest::newRow("subject headings") << "Tárgyszavak"
                                          << "\"helytörténet; Eger ;;helytörténet\""
                                          << "helytörténet|Eger";
        // Stored as the list of types spells it, not as typed.
        QTest::newRow("document type, its case ignored") << "Dokumentumtípus"
                                                         << "Térkép"
                                                         << "térkép";
        QTest::newRow("unknown document type")
            << "dokumentumtípus"
            << "szobor"
            << "bad „szobor” nem dokumentumtípus (könyv, bekötött periodikum, térkép, kotta, kézirat, kép, "
               "hangfelvétel, videofelvétel, elektronikus dokumentum, egyéb)";
        // The plural names the record's notes and the singular the copy's note; the file in the
        // test has both columns side by side.
        QTest::newRow("record notes beside the copy's note") << "Megjegyzések"
                                                             << "Bibliogr.: 211. p."
                                                             << "Bibliogr.: 211. p.";
    }

    void readsRecordCells()
    {
        QFETCH(QString, column);
        QFETCH(QString, cell);
        QFETCH(QString, read);
        const Catalogue catalogue = bookimport::readCatalogue(
            QStringLiteral("cím;megjegyzés;%1\nKönyv;példányé;%2\n").arg(column, cell).toUtf8());
        // Shows that the column was recognised by the name the row gives it. An unknown name would
        // otherwise be passed over with no problem listed.
        QCOMPARE(catalogue.unknownColumns, QStringList());
        if (read.startsWith(u"bad ")) {
            QCOMPARE(catalogue.size(), 0);
            QCOMPARE(catalogue.problems.size(), 1);
            // Skips the four characters of "bad " to leave the reason.
            QCOMPARE(catalogue.problems.front().reason, read.mid(4));
            return;
        }
        QCOMPARE(catalogue.problems.size(), 0);
        QCOMPARE(catalogue.size(), 1);
        const CatalogueBook book = booksOf(catalogue).front();
        // The copy's note must come through unchanged whichever record column stands next to it.
        QCOMPARE(book.note, QStringLiteral("példányé"));
        QVERIFY(book.areas);
        const rules::RecordDescription& record = *book.areas;
        // The fields are joined with nothing between them, so a value that strayed into a second
        // field would lengthen the text and fail. "könyv" is left out because the rows that name
        // no document type do not expect it.
        const QString stored = QStringList{record.isbn,
                                           record.issn,
                                           record.kiadashelye,
                                           record.sorozat,
                                           record.sorozatszam,
                                           record.eto,
                                           record.targyszavak.join(u'|'),
                                           record.dokumentumtipus == u"könyv" ? QString() : record.dokumentumtipus,
                                           record.megjegyzes}
                                   .join(QString());
        QCOMPARE(stored, read);
    }

    void readsCopyCells_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("read");

        QTest::newRow("ISO day") << "beszerzés"
                                 << "1998-03-12"
                                 << "1998-03-12";
        QTest::newRow("Hungarian day") << "beszerzés"
                                       << "1998.03.12."
                                       << "1998-03-12";
        QTest::newRow("Hungarian day without its last dot") << "beszerzés"
                                                            << "1998.03.12"
                                                            << "1998-03-12";
        // Day and month of one digit are filled up with a zero, so the stored form is the same as
        // for the other spellings.
        QTest::newRow("Hungarian day spaced, short") << "beszerzés"
                                                     << "1998. 3. 2."
                                                     << "1998-03-02";
        // The form is right, but February has no 30th day; the date itself is checked too.
        QTest::newRow("no such day") << "beszerzés"
                                     << "1998.02.30."
                                     << "bad „1998.02.30.” nem dátum (így írja: 2026-12-31 vagy 2026.12.31.)";
        // A day written first is refused, not turned round.
        QTest::newRow("day first") << "beszerzés"
                                   << "12.03.1998"
                                   << "bad „12.03.1998” nem dátum (így írja: 2026-12-31 vagy 2026.12.31.)";
        QTest::newRow("plain forints") << "ár"
                                       << "1200"
                                       << "1200";
        QTest::newRow("thousands spaced, Ft") << "ár"
                                              << "1 200 Ft"
                                              << "1200";
        // Spreadsheets put such a space between thousands, so it counts as an ordinary one. The
        // full stop after "Ft" is accepted as well.
        QTest::newRow("non-breaking space, Ft.") << "ár"
                                                 << "12\u00A0500 Ft."
                                                 << "12500";
        QTest::newRow("Ft without a space") << "ár"
                                            << "800Ft"
                                            << "800";
        // The comma and dash say that there are no fillér and are dropped. A comma with digits
        // after it, as in the next row, is a fraction and is refused.
        QTest::newRow("comma dash") << "ár"
                                    << "1 200,- Ft"
                                    << "1200";
        QTest::newRow("fraction") << "ár"
                                  << "12,50 Ft"
                                  << "bad „12,50 Ft” nem egész forint";
        QTest::newRow("euro") << "ár"
                              << "12 EUR"
                              << "bad „12 EUR” nem egész forint";
        // After a space three digits must follow. Joining "12 00" to 1200 would guess at a
        // mistyped price.
        QTest::newRow("groups wrongly spaced") << "ár"
                                               << "12 00"
                                               << "bad „12 00” nem egész forint";
        // The highest number accepted, one below the next row's. It still fits a signed 32-bit
        // integer, which ends at 2147483647.
        QTest::newRow("largest number") << "leltári szám"
                                        << "2000000000"
                                        << "2000000000";
        QTest::newRow("number too large") << "leltári szám"
                                          << "2000000001"
                                          << "bad „2000000001” túl nagy leltári szám (legfeljebb 2000000000 lehet)";
        // Too long even for 64 bits, yet the reason is the same as for a number just above the
        // limit, not that it is no number.
        QTest::newRow("number too long for any integer")
            << "leltári szám"
            << "123456789012345678901234"
            << "bad „123456789012345678901234” túl nagy leltári szám (legfeljebb 2000000000 lehet)";
        // Zero is a number but not a positive one, so it gets a reason of its own.
        QTest::newRow("number zero") << "leltári szám"
                                     << "0"
                                     << "bad „0” nem pozitív egész szám";
    }

    void readsCopyCells()
    {
        QFETCH(QString, column);
        QFETCH(QString, cell);
        QFETCH(QString, read);
        const Catalogue catalogue =
            bookimport::readCatalogue(QStringLiteral("cím;%1\nKönyv;%2\n").arg(column, cell).toUtf8());
        if (read.startsWith(u"bad ")) {
            QCOMPARE(catalogue.size(), 0);
            QCOMPARE(catalogue.problems.size(), 1);
            QCOMPARE(problemText(catalogue.problems.front()), QStringLiteral("2|%1|%2").arg(column, read.mid(4)));
            return;
        }
        QCOMPARE(catalogue.problems.size(), 0);
        QCOMPARE(catalogue.size(), 1);
        const CatalogueBook book = booksOf(catalogue).front();
        // A price or number that was not read turns into -1, which no row expects, so a missing
        // value fails the comparison.
        const QString stored = column == u"beszerzés" ? book.accession
            : column == u"ár"                         ? QString::number(book.price.value_or(-1))
                                                      : QString::number(book.firstNumber.value_or(-1));
        QCOMPARE(stored, read);
    }

    void refusesWhatIsNoCatalogue_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");

        const QString notText =
            QStringLiteral("A fájl nem szöveg, így nem CSV-fájl; a táblázatot CSV-ként kell menteni.");
        QTest::newRow("empty") << QByteArray() << "A fájl üres.";
        // The mark is no content, so a file holding nothing else is as empty as one of no bytes.
        QTest::newRow("a byte order mark alone") << bom << "A fájl üres.";
        QTest::newRow("blank lines") << QByteArray("\r\n \r\n") << "A fájl üres.";
        // The zero byte is added as a character, because a QByteArray made from a literal ends at
        // the first one.
        QTest::newRow("a NUL byte") << QByteArray("cím") + '\0' + QByteArray(";szerző\n") << notText;
        // The start of a ZIP container, which is how such spreadsheets are stored. The length is
        // given because the bytes include zeros.
        QTest::newRow("a spreadsheet's own format") << QByteArray("PK\x03\x04\x14\x00\x06\x00", 8) << notText;
        QTest::newRow("a control character") << QByteArray("cím\x01;szerző\n") << notText;
        // 0x81 has no meaning in Windows-1250, and 0xED followed by "m" is not UTF-8, so neither
        // encoding fits.
        QTest::newRow("a byte Windows-1250 leaves undefined") << QByteArray("c\xEDm\x81\n") << notText;
        // The same bytes without the mark would be taken as Windows-1250. The mark settles the
        // encoding, so there is no second try.
        QTest::newRow("UTF-8 marked but broken") << bom + QByteArray("c\xEDm\n") << notText;
        // Read as Windows-1250, the one byte would come out right and the other accents, which are
        // valid UTF-8, would be garbled. The message therefore names the line, the byte and how
        // many there are.
        QTest::newRow("UTF-8 but for one byte")
            << QByteArray("cím;szerző\nAz arany ember;Jókai Mór\nÉg és föld;Gárdonyi G\xE9za\nŐsz;Ady Endre\n")
            << "A fájl majdnem UTF-8 kódolású, de a(z) 3. sorában van egy bájt (0xe9), amely nem UTF-8 (összesen 1 "
               "ilyen bájt). Javítsa ki azt a helyet, vagy mentse a táblázatot újra UTF-8 kódolású CSV-ként.";
        QTest::newRow("no title column")
            << QByteArray("név;kor\nAnna;7\n")
            << "A fájl első sorában nincs „cím” oszlop, így nem könyvek listája. Az első sorban az oszlopok nevei "
               "állnak: cím, szerző, szerző 2, további szerzők, kiadó, kiadás éve, leírás, leltári szám, jelzet, "
               "beszerzés, forrás, "
               "ár, példányszám, megjegyzés, ISBN, ISSN, alcím, párhuzamos cím, szerzőségi közlés, kiadásjelzés, "
               "kiadás helye, terjedelem, méret, sorozat, sorozatszám, nyelv, tárgyszavak, ETO, megjegyzések, "
               "dokumentumtípus (a cím kötelező, a többi elhagyható, a sorrend tetszőleges).";
        // "év" and "kiadás éve" are two names of one column, so the header repeats it though no
        // word is written twice. The message gives both positions, counted from 1.
        QTest::newRow("a column named twice")
            << QByteArray("cím;év;kiadás éve\n")
            << "A(z) „kiadás éve” oszlop kétszer szerepel a fejlécben (2. és 3. oszlop).";
        // The line named is where the quote was opened, not the end of the file where its absence
        // is noticed.
        QTest::newRow("a quote never closed")
            << QByteArray("cím;leírás\nA;\"hosszú\nleírás\n")
            << "A fájl nem olvasható CSV-ként: a(z) 2. sorban nyitott idézőjel nincs lezárva.";
    }

    void refusesWhatIsNoCatalogue()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        QCOMPARE(failureOf(file), message);
        // The message has to be the same at every piece size, with its line number and byte count,
        // so these must be carried from piece to piece. For the file of no bytes the loop does not
        // run.
        for (qsizetype size = 1; size <= file.size(); ++size)
            QCOMPARE(failureOf(file, size), message);
    }
};

// As the reader needs no window, a QCoreApplication is enough. The .moc file below holds the
// generated code for the Q_OBJECT class defined here.
QTEST_GUILESS_MAIN(CatalogueTest)
#include "tst_catalogue.moc"
