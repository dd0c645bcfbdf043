/*
 * Reads and writes MARC records and compares the outcome with records built by hand. Bytes go into
 * marc::readMarc, and the records and the sentences on bad records that come back are set against
 * the expected ones. The same hand-built records feed marc::writeMarc, whose output is read back
 * by readMarc and, as a second opinion, by YAZ's command line tool. QTest runs a slot once for
 * each row its _data partner adds, so a new case is usually a new row. The tests share nothing but
 * the fixture files, which they only read.
 */
#include "core/failure.h"
#include "marc/marcreading.h"
#include "marc/marcwriting.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using marc::MarcCopy;
using marc::MarcRecord;

// The data tables carry these types as columns: addColumn and QFETCH pass values through
// QMetaType. The declarations have to stand at global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(std::vector<MarcRecord>)
Q_DECLARE_METATYPE(MarcRecord)

namespace {

// The whole content of a file in the fixture folder, which the build passes in as a string
// literal. A file that cannot be opened ends the program through qFatal: QVERIFY returns without a
// value, so it cannot be used in a function that returns bytes, and no comparison would mean
// anything without the data.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(VENDIRA_MARC_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Builds the part that the expected records have in common; callers add the rest by assignment.
// Texts come in as UTF-8 literals. What is not a parameter, such as the kind of document or the
// copies, stays as MarcRecord starts out, so a test that expects another value has to set it.
MarcRecord book(const char* azonosito, QStringList szerzok, const char* cim, const char* alcim, const char* felelosseg,
                const char* hely, const char* kiado, std::int32_t ev)
{
    MarcRecord record;
    record.azonosito = QString::fromUtf8(azonosito);
    record.szerzok = std::move(szerzok);
    record.cim = QString::fromUtf8(cim);
    record.description.alcim = QString::fromUtf8(alcim);
    record.description.szerzosegikozles = QString::fromUtf8(felelosseg);
    record.description.kiadashelye = QString::fromUtf8(hely);
    record.kiado = QString::fromUtf8(kiado);
    record.kiadev = ev;
    // Each record built here is Hungarian; the reader has to find this code in the file's own data
    // for the comparison to hold.
    record.description.nyelv = QStringLiteral("hun");
    return record;
}

// konyvek.xml's records as the register takes them: the ISBD punctuation taken off the
// ends of their parts, identifiers in the register's form, every accent composed.
std::vector<MarcRecord> fixtureBooks()
{
    // The subtitle and the statement of responsibility are separate fields. The " ; " inside the
    // statement stays, since it parts two statements within one field and does not stand at the
    // field's end.
    MarcRecord novel = book("hu-0001", {"Szabó Magda"}, "Abigél", "regény", "Szabó Magda ; [ill. Reich Károly]",
                            "Budapest", "Móra", 1970);
    novel.description.isbn = QStringLiteral("9789631195392");
    novel.description.eto = QStringLiteral("894.511-31");
    novel.description.kiadasjelzes = QStringLiteral("3. kiad.");
    novel.description.terjedelem = QStringLiteral("341 p. : ill.");
    novel.description.meret = QStringLiteral("20 cm");
    novel.description.megjegyzes = QStringLiteral("Fűzött, védőborítóban.");
    novel.leiras = QStringLiteral("Egy debreceni leánynevelő intézet a háború éveiben.");
    novel.description.targyszavak = QStringList{"második világháború -- Magyarország", "leánynevelő intézet"};

    // Four authors in one list, in the order of the record. The lists are compared element by
    // element, so a reader that gave the same names in another order would fail.
    MarcRecord multi = book("hu-0002", {"Sőtér István", "Klaniczay Tibor", "Szauder József", "Szabolcsi Miklós"},
                            "A magyar irodalom története", "1849-től 1905-ig",
                            "szerk. Sőtér István, Klaniczay Tibor, Szauder József, Szabolcsi Miklós", "Budapest",
                            "Akadémiai Kiadó", 1964);
    multi.description.eto = QStringLiteral("894.511(091); 82.09");
    multi.description.parhuzamoscim = QStringLiteral("History of Hungarian literature");
    multi.description.terjedelem = QStringLiteral("1191 p.");
    multi.description.meret = QStringLiteral("25 cm");

    // An empty subtitle stands for a record that has none: QString's comparison takes a null and
    // an empty string as equal, so either passes.
    MarcRecord series =
        book("hu-0003", {"Gárdonyi Géza"}, "Egri csillagok", "", "Gárdonyi Géza", "Szeged", "Könyvtárellátó", 2001);
    series.description.isbn = QStringLiteral("9789630701235");
    series.description.terjedelem = QStringLiteral("587 p.");
    series.description.meret = QStringLiteral("19 cm");
    series.description.sorozat = QStringLiteral("Kötelező olvasmányok");
    series.description.sorozatszam = QStringLiteral("5.");
    series.description.targyszavak = QStringList{"történelmi regény"};

    MarcRecord copies = book("hu-0004", {"Madách Imre"}, "Az ember tragédiája", "drámai költemény", "Madách Imre",
                             "Budapest", "Osiris", 1999);
    // The values of a copy are its leltariszam, jelzet and ar. The same two copies are looked for
    // as printed 852 lines in yazMarcdumpReadsTheExport, so a change here has to be made there
    // too.
    copies.peldanyok = {MarcCopy{"1001", "M 12", 1990}, MarcCopy{"1002", "M 12 b", 2490}};

    // The literals here are in composed form, and QString compares code units: a title read as a
    // letter followed by a combining accent would look the same on the screen and still differ.
    const MarcRecord decomposed =
        book("hu-0006", {"Móricz Zsigmond"}, "Tündérkert", "regény", "Móricz Zsigmond", "Budapest", "Athenaeum", 1922);
    return {novel, multi, series, copies, decomposed};
}

// marc8.mrc's record, written by another system in MARC-8, with Koha's holdings.
MarcRecord marc8Book()
{
    // The accents have to come out as the same Unicode text as those of the UTF-8 fixtures, though
    // MARC-8 stores them in another way, with the mark before its letter.
    MarcRecord record = book("hu-0005", {"Molnár Ferenc"}, "A Pál utcai fiúk", "regény a pesti diákéletből",
                             "Molnár Ferenc", "Budapest", "Franklin", 1907);
    record.description.targyszavak = QStringList{"gyermekkor -- ifjúsági irodalom"};
    // leltariszam is text at this stage, so the leading zeros of "002001" are kept. Turning it
    // into a number is left to the import into the register.
    record.peldanyok = {MarcCopy{"002001", "M 45", 1500}, MarcCopy{"002002", "M 45", 1800}};
    return record;
}

// Compares bad records by the sentence shown to the user, so the tests pin the wording as well as
// the place and the reason. An empty list means that nothing was refused.
QStringList badSentences(const marc::MarcReading& reading)
{
    QStringList sentences;
    for (const marc::BadRecord& bad : reading.bad)
        sentences.append(marc::badRecordSentence(bad));
    return sentences;
}

// Tells the first field where the records differ, so that a failure says what.
void compareRecords(const std::vector<MarcRecord>& actual, const std::vector<MarcRecord>& expected)
{
    // The sizes come first because QCOMPARE returns from this function when it fails, and so keeps
    // the loop from indexing past the end of the shorter list. It returns from this function only:
    // the calling test is marked as failed but goes on with its next statement.
    QCOMPARE(actual.size(), expected.size());
    for (std::size_t index = 0; index < actual.size(); ++index) {
        const MarcRecord& a = actual[index];
        const MarcRecord& e = expected[index];
        QCOMPARE(a.azonosito, e.azonosito);
        QCOMPARE(a.azonositoForrasa, e.azonositoForrasa);
        QCOMPARE(a.cim, e.cim);
        QCOMPARE(a.szerzok, e.szerzok);
        QCOMPARE(a.kiado, e.kiado);
        QCOMPARE(a.kiadev, e.kiadev);
        QCOMPARE(a.leiras, e.leiras);
        QCOMPARE(a.description.isbn, e.description.isbn);
        QCOMPARE(a.description.alcim, e.description.alcim);
        QCOMPARE(a.description.parhuzamoscim, e.description.parhuzamoscim);
        QCOMPARE(a.description.szerzosegikozles, e.description.szerzosegikozles);
        QCOMPARE(a.description.kiadasjelzes, e.description.kiadasjelzes);
        QCOMPARE(a.description.kiadashelye, e.description.kiadashelye);
        QCOMPARE(a.description.terjedelem, e.description.terjedelem);
        QCOMPARE(a.description.meret, e.description.meret);
        QCOMPARE(a.description.sorozat, e.description.sorozat);
        QCOMPARE(a.description.sorozatszam, e.description.sorozatszam);
        QCOMPARE(a.description.nyelv, e.description.nyelv);
        QCOMPARE(a.description.eto, e.description.eto);
        QCOMPARE(a.description.megjegyzes, e.description.megjegyzes);
        QCOMPARE(a.description.dokumentumtipus, e.description.dokumentumtipus);
        QCOMPARE(a.description.targyszavak, e.description.targyszavak);
        // Guards the inner loop in the same way: both lists of copies are indexed by the length of
        // the first.
        QCOMPARE(a.peldanyok.size(), e.peldanyok.size());
        for (std::size_t copy = 0; copy < a.peldanyok.size(); ++copy) {
            QCOMPARE(a.peldanyok[copy].leltariszam, e.peldanyok[copy].leltariszam);
            QCOMPARE(a.peldanyok[copy].jelzet, e.peldanyok[copy].jelzet);
            QCOMPARE(a.peldanyok[copy].ar, e.peldanyok[copy].ar);
        }
        // Stands last, so it speaks only when no field listed above differs. It can tell no more
        // than that the records are unequal. issn has no line of its own above, so a difference
        // there can show only here.
        QVERIFY(a == e);
    }
}

// One record of each kind of document the register counts, the whole record filled.
std::vector<MarcRecord> everyKind()
{
    // Identifiers count up from "1" in the order of rules::documentTypes(), so a failure's
    // azonosito leads back to the kind. A kind added to the rules gets its record here without a
    // change to the tests.
    std::vector<MarcRecord> records;
    int number = 0;
    for (const QString& type : rules::documentTypes()) {
        MarcRecord record = book("", {"Kodály Zoltán", "Bartók Béla", "Vikár Béla"}, "Erdélyi magyarság", "népdalok",
                                 "Bartók Béla és Kodály Zoltán", "Budapest", "Népies Irodalmi Társaság", 1923);
        record.azonosito = QString::number(++number);
        record.azonositoForrasa = QStringLiteral("HU-BuOSZ");
        record.description.dokumentumtipus = type;
        record.description.issn = QStringLiteral("0133-2082");
        record.description.isbn = QStringLiteral("9789631195392");
        record.description.parhuzamoscim = QStringLiteral("Chansons populaires");
        record.description.kiadasjelzes = QStringLiteral("2. kiad.");
        record.description.terjedelem = QStringLiteral("XIV, 205 p. : kotta");
        record.description.meret = QStringLiteral("24 cm");
        record.description.sorozat = QStringLiteral("Ősi örökség");
        record.description.sorozatszam = QStringLiteral("3.");
        record.description.eto = QStringLiteral("784.4(=945.11); 398.8");
        // Holds a line break and typographic quotation marks, both of which have to survive the
        // writing and the reading.
        record.description.megjegyzes = QStringLiteral("Első sor\nMásodik sor: „idézet”");
        record.description.targyszavak = QStringList{"népdal", "Erdély -- zene"};
        record.leiras = QStringLiteral("Százötven népdal, dallammal.");
        // The second copy has neither jelzet nor ar. It has to come back with an empty text and no
        // price, not with a price of 0.
        record.peldanyok = {MarcCopy{"17", "784 B 32", 3200}, MarcCopy{"18", "", std::nullopt}};
        records.push_back(record);
    }
    // The last record loses its authors and its year, so that a record without a main author and
    // one without a date are written and read too. back() needs at least one kind in the list.
    records.back().szerzok.clear();
    records.back().kiadev.reset();
    return records;
}

// Texts that hold what YAZ's own line format marks a subfield or a note by, and a
// line break.
MarcRecord markedTexts()
{
    MarcRecord record =
        book("hu-0008", {"Ár Ádám"}, "Ár: 5 $ $b nem almező", "(zárójelben)", "$a Ár Ádám", "Budapest", "Kiadó", 1990);
    // The middle line is wholly in brackets, which is how yaz-marcdump prints a warning. The line
    // breaks have to come back where they were.
    record.leiras = QStringLiteral("első sor\n(második sor)\nharmadik");
    record.description.megjegyzes = QStringLiteral("(Megjegyzés)");
    return record;
}

// A summary of the bytes given (an ő is two), a record of the headings given.
MarcRecord longRecord(int summaryBytes, int headings)
{
    MarcRecord record = book("hu-0009", {"Hosszú Hanna"}, "Hosszú", "", "", "Pécs", "Kiadó", 2001);
    // Half as many ő as bytes, and one "a" when the number is odd: 9995 gives 4997 ő, which are
    // 9994 bytes in UTF-8, and one "a". This lets a test hit a limit counted in bytes exactly,
    // with a text of about half as many characters.
    record.leiras = QString(summaryBytes / 2, u'ő') + QString(summaryBytes % 2, u'a');
    for (int heading = 0; heading < headings; ++heading)
        record.description.targyszavak.append(QStringLiteral("tárgyszó %1").arg(heading));
    return record;
}

// The path of YAZ's tool as found on the PATH, or an empty string when it is not installed.
QString yazMarcdump()
{
    return QStandardPaths::findExecutable(QStringLiteral("yaz-marcdump"));
}

} // namespace

// QTest finds the tests by their being private slots and pairs each with the slot of the same name
// ending in _data, which runs first and fills the table. A misspelt _data name would leave the
// test without its rows.
class MarcTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsOtherSystemsRecords_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<std::vector<MarcRecord>>("expected");
        // Both forms have the same expected records, so the two ways of reading are also held to
        // agree with each other.
        QTest::newRow("ISO 2709, UTF-8") << "konyvek.mrc" << fixtureBooks();
        QTest::newRow("MARCXML") << "konyvek.xml" << fixtureBooks();
        QTest::newRow("ISO 2709, MARC-8, Koha's holdings") << "marc8.mrc" << std::vector<MarcRecord>{marc8Book()};
    }

    void readsOtherSystemsRecords()
    {
        QFETCH(QString, file);
        QFETCH(std::vector<MarcRecord>, expected);
        const marc::MarcReading reading = marc::readMarc(fixture(file));
        QCOMPARE(badSentences(reading), QStringList());
        compareRecords(reading.records, expected);
        for (const MarcRecord& record : reading.records) {
            // Tests the composed form by itself, apart from the expected literals: text already in
            // normal form C is unchanged by normalizing. The authors are joined so that one
            // comparison covers the whole list.
            QCOMPARE(record.cim, record.cim.normalized(QString::NormalizationForm_C));
            QCOMPARE(record.szerzok.join(u' '), record.szerzok.join(u' ').normalized(QString::NormalizationForm_C));
        }
    }

    // Another system's type of record and bibliographic level (leader 06/07) as the
    // kind of document the statistics count.
    void leaderTellsTheDocumentType_data()
    {
        QTest::addColumn<QString>("typeAndLevel");
        QTest::addColumn<QString>("dokumentumtipus");
        QTest::newRow("monograph") << "am"
                                   << "könyv";
        QTest::newRow("collection part") << "aa"
                                         << "könyv";
        QTest::newRow("serial") << "as"
                                << "bekötött periodikum";
        QTest::newRow("integrating resource") << "ai"
                                              << "bekötött periodikum";
        QTest::newRow("map") << "em"
                             << "térkép";
        QTest::newRow("manuscript map") << "fm"
                                        << "térkép";
        QTest::newRow("printed music") << "cm"
                                       << "kotta";
        QTest::newRow("manuscript music") << "dm"
                                          << "kotta";
        QTest::newRow("manuscript text") << "tm"
                                         << "kézirat";
        QTest::newRow("picture") << "km"
                                 << "kép";
        QTest::newRow("spoken recording") << "im"
                                          << "hangfelvétel";
        QTest::newRow("music recording") << "jm"
                                         << "hangfelvétel";
        QTest::newRow("video") << "gm"
                               << "videofelvétel";
        QTest::newRow("computer file") << "mm"
                                       << "elektronikus dokumentum";
        QTest::newRow("kit") << "om"
                             << "egyéb";
        QTest::newRow("object") << "rm"
                                << "egyéb";
    }

    void leaderTellsTheDocumentType()
    {
        QFETCH(QString, typeAndLevel);
        QFETCH(QString, dokumentumtipus);
        // %1 follows five digits of length and the status "n", so the two letters land on leader
        // positions 06 and 07: "em" gives "00000nem a2200000 i 4500", 24 characters as a leader
        // has to be. The title field is there because a record without one is refused, as the "no
        // title" row of badRecordsAreNamed shows.
        const QByteArray record = QStringLiteral("<record xmlns=\"http://www.loc.gov/MARC21/slim\"><leader>00000n%1 "
                                                 "a2200000 i 4500</leader><datafield tag=\"245\" ind1=\"0\" ind2=\"0\">"
                                                 "<subfield code=\"a\">Cím</subfield></datafield></record>")
                                      .arg(typeAndLevel)
                                      .toUtf8();
        const marc::MarcReading reading = marc::readMarc(record);
        QCOMPARE(badSentences(reading), QStringList());
        QCOMPARE(reading.records.size(), std::size_t(1));
        QCOMPARE(reading.records.front().description.dokumentumtipus, dokumentumtipus);
    }

    // A record YAZ reads only with a warning is named by its place and its 001, and
    // the records after it are read; bytes where YAZ finds no record end the reading,
    // named.
    void badRecordsAreNamed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QStringList>("read");
        // The English words in the inner brackets are YAZ's own, passed on unchanged. A YAZ that
        // worded them otherwise would fail this row and the import test that expects the same
        // sentence.
        QTest::newRow("directory past the end")
            << fixture(QStringLiteral("hibas.mrc"))
            << QStringList{"A fájl 1. rekordja (001: hu-0007) nem olvasható: a szerkezete hibás (Directory offset 48: "
                           "Data out of bounds 1088 >= 129)."}
            << QStringList{"A Pál utcai fiúk"};
        // The text after the good record is counted as record 2 and has no 001 to name. The
        // sentence has to say that the rest was not read, since whatever follows is lost to the
        // user.
        QTest::newRow("no record after one")
            << fixture(QStringLiteral("marc8.mrc")) + "nem MARC-rekord, csak szöveg"
            << QStringList{"A fájl 2. rekordja nem olvasható: a MARC-olvasó itt nem talált érvényes rekordot; a fájl "
                           "hátralevő részét nem olvasta."}
            << QStringList{"A Pál utcai fiúk"};
        QTest::newRow("no title") << QByteArray(
            "<collection xmlns=\"http://www.loc.gov/MARC21/slim\"><record><leader>00000nam a2200000 i "
            "4500</leader><controlfield tag=\"001\">x-1</controlfield><datafield tag=\"100\" ind1=\"1\" "
            "ind2=\" \"><subfield code=\"a\">Ady Endre</subfield></datafield></record></collection>")
                                  << QStringList{"A fájl 1. rekordja (001: x-1) nem olvasható: nincs címe (245 $a)."}
                                  << QStringList{};
        // The first twelve digits, weighted 1 and 3 in turn, add up to 138, so the check digit has
        // to be 2 to reach 140; the record has 4. One wrong identifier refuses the whole record,
        // though its title is readable.
        QTest::newRow("wrong ISBN")
            << QByteArray("<record xmlns=\"http://www.loc.gov/MARC21/slim\"><leader>00000nam a2200000 i 4500</leader>"
                          "<controlfield tag=\"001\">x-2</controlfield><datafield tag=\"020\" ind1=\" \" ind2=\" \">"
                          "<subfield code=\"a\">9789631195394</subfield></datafield><datafield tag=\"245\" ind1=\"0\" "
                          "ind2=\"0\"><subfield code=\"a\">Vér és arany</subfield></datafield></record>")
            << QStringList{"A fájl 1. rekordja (001: x-2) nem olvasható: 020 mező: A(z) „9789631195394” ellenőrző "
                           "jegye hibás: a végén 4 áll, de 2 kellene. Nézze meg újra a számot."}
            << QStringList{};
        QTest::newRow("not XML") << QByteArray("<collection><record>")
                                 << QStringList{"A fájl 1. rekordja nem olvasható: a fájl nem érvényes XML."}
                                 << QStringList{};
    }

    void badRecordsAreNamed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, told);
        QFETCH(QStringList, read);
        const marc::MarcReading reading = marc::readMarc(bytes);
        // Both lists are compared in full and in order, so a record that was both read and
        // reported, or neither, would be noticed.
        QCOMPARE(badSentences(reading), told);
        QStringList titles;
        for (const MarcRecord& record : reading.records)
            titles.append(record.cim);
        QCOMPARE(titles, read);
    }

    // What the register writes reads back the same, field for field, in both forms.
    void writtenRecordsReadBackTheSame_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<std::vector<MarcRecord>>("records");
        std::vector<MarcRecord> others = fixtureBooks();
        others.push_back(marc8Book());
        // MarcFormat goes through the table as an int, a type QTest needs no declaration for, and
        // is cast back in the test. newRow keeps its own copy of the name, so the temporary
        // QByteArray may go.
        for (const auto& [name, format] :
             {std::pair{"ISO 2709", marc::MarcFormat::Iso2709}, std::pair{"MARCXML", marc::MarcFormat::Marcxml}}) {
            QTest::newRow(QByteArray(name).append(": other systems' records")) << int(format) << others;
            QTest::newRow(QByteArray(name).append(": every kind, every field")) << int(format) << everyKind();
            // No records is a case of its own: what is written for it has to read back as nothing,
            // without a sentence about a bad file.
            QTest::newRow(QByteArray(name).append(": none")) << int(format) << std::vector<MarcRecord>{};
            QTest::newRow(QByteArray(name).append(": marks in the texts"))
                << int(format) << std::vector<MarcRecord>{markedTexts()};
        }
        // The same sizes that ISO 2709 cannot hold are fine here, because MARCXML has no length
        // fields.
        QTest::newRow("MARCXML: a field longer than ISO 2709 tells")
            << int(marc::MarcFormat::Marcxml) << std::vector<MarcRecord>{longRecord(12000, 0), longRecord(0, 8000)};
        // 9994 bytes of text and 5 of framing (two indicators, the subfield mark with its code,
        // the field's end) make 9999, the most that the four digits of a directory entry can tell.
        // One byte more is the first row of iso2709RefusesWhatItCannotTell.
        QTest::newRow("ISO 2709: the longest field it tells")
            << int(marc::MarcFormat::Iso2709) << std::vector<MarcRecord>{longRecord(9994, 0)};
    }

    void writtenRecordsReadBackTheSame()
    {
        QFETCH(int, format);
        QFETCH(std::vector<MarcRecord>, records);
        const QByteArray written = marc::writeMarc(records, marc::MarcFormat(format));
        const marc::MarcReading reading = marc::readMarc(written);
        QCOMPARE(badSentences(reading), QStringList());
        compareRecords(reading.records, records);
    }

    // A field or a record longer than ISO 2709's lengths can tell is not written
    // broken: the export is refused, the record named, MARCXML offered.
    void iso2709RefusesWhatItCannotTell_data()
    {
        QTest::addColumn<MarcRecord>("record");
        QTest::addColumn<QString>("told");
        QTest::newRow("a field of 10,000 bytes")
            << longRecord(9995, 0)
            << "A(z) „Hosszú” rekord 520 mezője 10000 bájt, az ISO 2709 egy mezőben legfeljebb 9999 bájtot tud "
               "leírni. Mentse a rekordokat MARCXML-be.";
        // The headings alone take 254890 bytes: 118890 of text, and for each of the 8000 another 5
        // of framing and 12 in the directory. The leader's record length has five digits, so the
        // limit is 99999. No single field here is too long, which makes this the test of the
        // record's limit.
        QTest::newRow("a record of 8,000 headings")
            << longRecord(0, 8000)
            << "A(z) „Hosszú” rekord 255079 bájt, az ISO 2709 egy rekordban legfeljebb 99999 bájtot tud leírni. "
               "Mentse a rekordokat MARCXML-be.";
    }

    void iso2709RefusesWhatItCannotTell()
    {
        QFETCH(MarcRecord, record);
        QFETCH(QString, told);
        try {
            // A record that can be written goes first, so the sentence has to name the second by
            // its title. The refusal covers the whole export, not only the long record.
            marc::writeMarc({markedTexts(), record}, marc::MarcFormat::Iso2709);
            // Reached when writeMarc does not throw. QFAIL marks the failure and returns.
            QFAIL("the record was written");
        } catch (const Failure& failure) {
            QCOMPARE(failure.message(), told);
        }
    }

    // Another system's reader takes what the register writes without a word.
    void yazMarcdumpReadsTheExport_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("ISO 2709") << int(marc::MarcFormat::Iso2709) << QStringList{};
        QTest::newRow("MARCXML") << int(marc::MarcFormat::Marcxml)
                                 << QStringList{QStringLiteral("-i"), QStringLiteral("marcxml")};
    }

    void yazMarcdumpReadsTheExport()
    {
        QFETCH(int, format);
        QFETCH(QStringList, arguments);
        // Without the tool the test is skipped on a developer's machine but fails where CI is
        // "true", so that the check cannot drop out of CI unnoticed.
        if (yazMarcdump().isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("yaz-marcdump is not installed on CI");
            QSKIP("yaz-marcdump is not installed (Debian's yaz)");
        }
        // markedTexts should stay out of this list: its note has a line that starts with a
        // bracket, which could pass for a warning in the filter below.
        std::vector<MarcRecord> records = fixtureBooks();
        records.push_back(marc8Book());
        for (const MarcRecord& record : everyKind())
            records.push_back(record);
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("kivitel")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(marc::writeMarc(records, marc::MarcFormat(format)));
        // Closing flushes QFile's buffer; the other process would otherwise find the file short or
        // empty.
        file.close();

        QProcess dump;
        dump.start(yazMarcdump(), arguments + QStringList{file.fileName()});
        // Also false when the program could not be started or did not finish in the default 30
        // seconds. The output is read afterwards from what QProcess has gathered.
        QVERIFY(dump.waitForFinished());
        QCOMPARE(dump.exitCode(), 0);
        QCOMPARE(QString::fromUtf8(dump.readAllStandardError()), QString());
        const QStringList lines = QString::fromUtf8(dump.readAllStandardOutput()).split(u'\n');
        // YAZ tells what it found wrong in a record as a line in brackets.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\\("))), QStringList());
        // A leader is printed on a line of its own and starts with five digits and the status "n",
        // so counting such lines counts the records the tool found.
        QCOMPARE(lines.filter(QRegularExpression(QStringLiteral("^\\d{5}n"))).size(), qsizetype(records.size()));
        // Indicators stand between the tag and the first subfield: 1 and a blank here, two blanks
        // in the 852 line, whose $h, $p and $9 are the jelzet, leltariszam and ar of a copy in
        // fixtureBooks.
        QVERIFY(lines.contains(QStringLiteral("100 1  $a Sőtér István")));
        QVERIFY(lines.contains(QStringLiteral("852    $h M 12 b $p 1002 $9 2490")));
    }
};

// Runs the tests under a QCoreApplication, without a display. The .moc include after it is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(MarcTest)
#include "tst_marc.moc"
