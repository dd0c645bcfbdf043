/*
 * Checks the readers' catalogue search from the typed fields to the records shown. readSearch
 * turns basis, text and page into a search or a Hungarian refusal, searchCatalogue runs an
 * accepted search on a register, and publicRecord gives one title with the standing of its copies.
 * The helpers pass their searches through readSearch as well, so reading and searching are tried
 * together. The seeding relies on ids that count from 1 in the order of insertion, so that order
 * must be kept.
 */
#include "testregister.h"

#include "db/database.h"
#include "publiccatalogue/publicrecords.h"
#include "publiccatalogue/readersearch.h"

#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;
using publiccatalogue::Basis;

namespace {

// In days, counted from the loan day when a loan has no due date of its own: 2027-01-02 gives
// 2027-02-01.
constexpr int loanPeriod = 30;

// Looks the key up in the catalogue's own list, so the tests follow a renamed key. A basis absent
// from the list gives an empty string.
QString keyOf(Basis basis)
{
    for (const publiccatalogue::BasisName& name : publiccatalogue::bases())
        if (name.basis == basis)
            return name.key;
    return {};
}

// Takes the same way as a reader's typed words. A refusal here is a mistake in the test itself;
// the checks of Qt Test leave with a bare return, which a function with a result cannot use, so
// qFatal ends the whole run.
publiccatalogue::ReaderSearch readable(Basis basis, const QString& text, int page = 1)
{
    const publiccatalogue::SearchReading reading =
        publiccatalogue::readSearch(keyOf(basis), text, QString::number(page));
    const auto* read = std::get_if<publiccatalogue::search::Read>(&reading);
    if (!read)
        qFatal("the search \"%s\" was not read", qPrintable(text));
    return read->search;
}

// The titles the search finds on its page, in their order.
QStringList titlesFound(TestRegister& reg, Basis basis, const QString& text, int page = 1)
{
    QStringList titles;
    for (const publiccatalogue::PublicRecord& record :
         publiccatalogue::searchCatalogue(reg.database(), readable(basis, text, page), loanPeriod).records)
        titles.append(record.title);
    return titles;
}

void addAuthor(TestRegister& reg, const QString& name)
{
    reg.execute({QStringLiteral("insert into tszerzo (nev) values (:nev)")}, {{"nev", name}});
}

// A title by the author of that id, with one copy numbered as the book's id.
void addBook(TestRegister& reg, const QString& title, int author, int year, const QString& subject = {})
{
    // The -1 stands for no second author: publicRecord lists only the first one for such a book.
    reg.execute({QStringLiteral("insert into tkonyvek (cim, szerzo, szerzo2, kiadev) values (:cim, :szerzo, -1, :ev)")},
                {{"cim", title}, {"szerzo", author}, {"ev", year}});
    // The highest id is that of the book just inserted, as ids grow and nothing else writes to the
    // register meanwhile.
    const int book = reg.rows({QStringLiteral("select max(konyvazon) as azon from tkonyvek")}, {"azon"})[0].toInt();
    reg.execute({QStringLiteral("insert into tpeldany (konyv, leltariszam, jelzet) values (:konyv, :szam, :jelzet)")},
                {{"konyv", book}, {"szam", book}, {"jelzet", QStringLiteral("J %1").arg(book)}});
    if (!subject.isEmpty())
        reg.execute({QStringLiteral("insert into ttargyszavak (konyv, sorszam, targyszo) values (:konyv, 1, :szo)")},
                    {{"konyv", book}, {"szo", subject}});
}

// Authors 1-3, books 1-5, each with its copy numbered as the book.
void seedCatalogue(TestRegister& reg)
{
    // The author ids 1 to 3 written in the addBook calls come from this order of insertion into an
    // empty table.
    addAuthor(reg, QStringLiteral("Jókai Mór"));
    addAuthor(reg, QStringLiteral("Weöres Sándor"));
    addAuthor(reg, QStringLiteral("O'Brien, Flann"));
    addBook(reg, QStringLiteral("A kőszívű ember fiai"), 1, 1869, QStringLiteral("szabadságharc"));
    addBook(reg, QStringLiteral("Az arany ember"), 1, 1872, QStringLiteral("Balaton"));
    addBook(reg, QStringLiteral("ŐSZI VERSEK"), 2, 1964, QStringLiteral("ősz"));
    addBook(reg, QStringLiteral("At Swim-Two-Birds"), 3, 1939);
    // Carries % and _, the wildcards of SQL's like, as plain characters for the searches to find.
    addBook(reg, QStringLiteral("50% kedvezmény_"), 2, 1990);
}

} // namespace

class PublicCatalogueTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // An empty refusal means that the search must be accepted. There is no engine column because
    // readSearch is given no register.
    void boundsOfASearch_data()
    {
        QTest::addColumn<QString>("basis");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("unknown basis") << "nev"
                                       << "Jókai"
                                       << ""
                                       << "Ismeretlen keresési szempont.";
        QTest::newRow("text too long") << "cim" << QString(201, u'a') << ""
                                       << "A keresett szöveg legfeljebb 200 karakter lehet.";
        QTest::newRow("too many words") << ""
                                        << "a b c d e f g h i"
                                        << ""
                                        << "Legfeljebb 8 szóra lehet egyszerre keresni.";
        QTest::newRow("page zero") << ""
                                   << "ember"
                                   << "0"
                                   << "Az oldal száma 1 és 1000 közötti egész szám lehet.";
        QTest::newRow("page past the last") << ""
                                            << "ember"
                                            << "1001"
                                            << "Az oldal száma 1 és 1000 közötti egész szám lehet.";
        // Twenty digits do not fit 64 bits either, so the number must be refused on overflow and
        // not wrapped round to some page.
        QTest::newRow("page beyond 32 bits") << ""
                                             << "ember"
                                             << "99999999999999999999"
                                             << "Az oldal száma 1 és 1000 közötti egész szám lehet.";
        // The field begins with a valid page, but the whole of it has to be a number; a reading
        // that stopped at the semicolon would accept page 1.
        QTest::newRow("page not a number") << ""
                                           << "ember"
                                           << "1; drop table tagok"
                                           << "Az oldal száma 1 és 1000 közötti egész szám lehet.";
        QTest::newRow("year not a year") << "ev"
                                         << "tavaly"
                                         << ""
                                         << "Évet adjon meg (például 1869) vagy évtartományt (például 1860-1880).";
        QTest::newRow("years backwards") << "ev"
                                         << "1900-1800"
                                         << ""
                                         << "Az évtartomány vége nem lehet korábbi a kezdeténél.";
        QTest::newRow("eight words") << ""
                                     << "a b c d e f g h"
                                     << ""
                                     << "";
        // Only a and b remain once repeats are dropped, so the limit of 8 is kept although more
        // words are typed.
        QTest::newRow("a word repeated counts once") << ""
                                                     << "a a a a a a a a a b"
                                                     << ""
                                                     << "";
        QTest::newRow("200 characters") << "cim" << QString(200, u'a') << "1000"
                                        << "";
    }

    void boundsOfASearch()
    {
        QFETCH(QString, basis);
        QFETCH(QString, text);
        QFETCH(QString, page);
        QFETCH(QString, refusal);
        const publiccatalogue::SearchReading reading = publiccatalogue::readSearch(basis, text, page);
        const auto* refused = std::get_if<publiccatalogue::search::Refused>(&reading);
        // An accepted search gives a null string here, which Qt compares as equal to the empty
        // refusal in the table.
        QCOMPARE(refused ? refused->message : QString(), refusal);
    }

    void aWrongIsbnIsRefusedWithItsReason()
    {
        // The ten digits, weighted from 10 down to 1, add up to 211, which is no multiple of 11; a
        // last digit of 9 would make it 220. The wording of the refusal is left open, but it may
        // not be empty.
        const publiccatalogue::SearchReading reading = publiccatalogue::readSearch("isbn", "963-11-1234-0", "");
        QVERIFY(std::holds_alternative<publiccatalogue::search::Refused>(reading));
        QVERIFY(!std::get<publiccatalogue::search::Refused>(reading).message.isEmpty());
    }

    // The expected titles stand in sorted order, as the test sorts what it finds: "50%
    // kedvezmény_" comes before "ŐSZI VERSEK" because a digit precedes the letter.
    void searchForgivesAccentsAndCase_data()
    {
        dbtest::addEngineColumn();
        QTest::addColumn<int>("basis");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("titles");
        for (const Engine engine : dbtest::engines()) {
            dbtest::newEngineRow(engine, "no accents typed")
                << int(Basis::Title) << "kosziv" << QStringList{"A kőszívű ember fiai"};
            dbtest::newEngineRow(engine, "capitals with accents")
                << int(Basis::Subject) << "ŐSZ" << QStringList{"ŐSZI VERSEK"};
            dbtest::newEngineRow(engine, "lower case finds capitals")
                << int(Basis::Title) << "versek" << QStringList{"ŐSZI VERSEK"};
            dbtest::newEngineRow(engine, "an apostrophe")
                << int(Basis::Author) << "O'Brien" << QStringList{"At Swim-Two-Birds"};
            // The curly apostrophe has to match the straight one stored in the name, and the small
            // b its capital.
            dbtest::newEngineRow(engine, "a typographic apostrophe")
                << int(Basis::Author) << "O\u2019brien" << QStringList{"At Swim-Two-Birds"};
            dbtest::newEngineRow(engine, "author without accents")
                << int(Basis::Author) << "weores" << QStringList{"50% kedvezmény_", "ŐSZI VERSEK"};
            // The first word is found in the author and the second in the title, so words may
            // match in different fields. The other Jókai title lacks "arany" and stays out.
            dbtest::newEngineRow(engine, "every word must be found")
                << int(Basis::AllWords) << "jokai arany" << QStringList{"Az arany ember"};
            dbtest::newEngineRow(engine, "all words reach the subjects")
                << int(Basis::AllWords) << "balaton" << QStringList{"Az arany ember"};
            // Taken as a wildcard, % would match all five titles.
            dbtest::newEngineRow(engine, "percent is a letter")
                << int(Basis::Title) << "%" << QStringList{"50% kedvezmény_"};
            // Taken as a wildcard, this would also find "Az arany ember", where a space follows
            // the y.
            dbtest::newEngineRow(engine, "underscore is a letter")
                << int(Basis::Title) << "y_" << QStringList{"50% kedvezmény_"};
            dbtest::newEngineRow(engine, "quote and comment find nothing")
                << int(Basis::AllWords) << "'; delete from tkonyvek; --" << QStringList{};
            dbtest::newEngineRow(engine, "a year") << int(Basis::Year) << "1872" << QStringList{"Az arany ember"};
            // Typed with an en dash and spaces. The range takes in 1869, 1872 and 1939 and leaves
            // out 1964 and 1990.
            dbtest::newEngineRow(engine, "a range of years")
                << int(Basis::Year) << "1860 – 1940"
                << QStringList{"A kőszívű ember fiai", "At Swim-Two-Birds", "Az arany ember"};
        }
    }

    void searchForgivesAccentsAndCase()
    {
        QFETCH(Engine, engine);
        QFETCH(int, basis);
        QFETCH(QString, text);
        QFETCH(QStringList, titles);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seedCatalogue(reg);
        QStringList found = titlesFound(reg, Basis(basis), text);
        found.sort();
        QCOMPARE(found, titles);
        // The five titles must still be there after each search, above all after the row whose
        // text holds a delete statement.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from tkonyvek")}, {"db"}), QStringList{"5"});
    }

    void anIsbnInAnyFormFindsItsTitle_data() { dbtest::addEngineRows(); }
    void anIsbnInAnyFormFindsItsTitle()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seedCatalogue(reg);
        reg.execute({QStringLiteral("update tkonyvek set isbn = '9789631191837' where konyvazon = 2")});
        QCOMPARE(titlesFound(reg, Basis::Isbn, "978-963-11-9183-7"), QStringList{"Az arany ember"});
        // The same book's ISBN-10.
        QCOMPARE(titlesFound(reg, Basis::Isbn, "963 11 9183 4"), QStringList{"Az arany ember"});
    }

    void eachCopyTellsItsStandingAndNoOneElse_data() { dbtest::addEngineRows(); }
    void eachCopyTellsItsStandingAndNoOneElse()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seedCatalogue(reg);
        // Five more copies of book 1: lent, lent and extended, reading room only, on
        // an exhibition, withdrawn.
        for (int number = 11; number <= 15; ++number)
            reg.execute({QStringLiteral("insert into tpeldany (konyv, leltariszam, jelzet) values (1, :szam, 'J 1')")},
                        {{"szam", number}});
        reg.execute({QStringLiteral("insert into tagok (nev, cim, szemigszam) values ('Kiss Anna', 'Pécs', 'AB123')")});
        // Loans and lists refer to a copy by its row id, which differs from the inventory number:
        // the five seeded copies come before number 11. The number must exist, as the first row is
        // taken unchecked.
        const auto copy = [&](int number) {
            return reg.rows({QStringLiteral("select peldanyazon from tpeldany where leltariszam = :szam")},
                            {"peldanyazon"}, {{"szam", number}})[0];
        };
        reg.execute({QStringLiteral("insert into tkolcsonzes (tag, konyv, peldany, kolcsdatum) values (1, 1, :p, "
                                    "'2027-01-02')")},
                    {{"p", copy(11)}});
        // A due date of its own wins over the period: 2026-12-01 plus 30 days would be 2026-12-31,
        // but readers are told 2027. 03. 15.
        reg.execute({QStringLiteral("insert into tkolcsonzes (tag, konyv, peldany, kolcsdatum, hatarido) values (1, 1, "
                                    ":p, '2026-12-01', '2027-03-15')")},
                    {{"p", copy(12)}});
        reg.execute({QStringLiteral("update tpeldany set hasznalat = 'helyben használható' where leltariszam = 13")});
        // The item below names this loan as 1, the first id in a new register. Readers learn only
        // that the copy is on exhibition, not when it is due back.
        reg.execute({QStringLiteral("insert into tkiallitasi_kolcsonzes (intezmeny, kiallitas, kiadva, hatarido) "
                                    "values ('Petőfi Irodalmi Múzeum', 'Jókai 200', '2027-01-01', '2027-06-30')")});
        reg.execute({QStringLiteral("insert into tkiallitasi_tetel (kolcsonzes, peldany) values (1, :p)")},
                    {{"p", copy(14)}});
        reg.execute(
            {QStringLiteral("insert into ttorlesijegyzek (ev, sorszam, datum) values (2027, 1, '2027-01-03')")});
        // A copy on this list is left out of the record altogether: book 1 has six copies, and
        // five are told of below.
        reg.execute(
            {QStringLiteral("insert into ttorlesijegyzek_tetel (jegyzek, peldany, ok) values (1, :p, 'elavult')")},
            {{"p", copy(15)}});

        const std::optional<publiccatalogue::PublicRecord> record =
            publiccatalogue::publicRecord(reg.database(), 1, loanPeriod);
        QVERIFY(record);
        QStringList copies;
        for (const publiccatalogue::PublicCopy& one : record->copies)
            copies.append(QStringLiteral("%1 %2: %3")
                              .arg(one.shelfMark)
                              .arg(one.inventoryNumber)
                              .arg(publiccatalogue::standingText(one)));
        // The whole texts are compared, so a borrower's name or the name of the borrowing museum
        // would break the match.
        QCOMPARE(copies,
                 (QStringList{"J 1 1: a polcon", "J 1 11: kölcsönben, 2027. 02. 01-ig",
                              "J 1 12: kölcsönben, 2027. 03. 15-ig", "J 1 13: csak helyben olvasható",
                              "J 1 14: kiállításon"}));
        QCOMPARE(record->authors, QStringList{"Jókai Mór"});
        QCOMPARE(record->subjects, QStringList{"szabadságharc"});
        // An id without a book gives an empty optional, not a record with empty fields.
        QVERIFY(!publiccatalogue::publicRecord(reg.database(), 99, loanPeriod));
    }

    void pagesAreBoundedAndCounted_data() { dbtest::addEngineRows(); }
    void pagesAreBoundedAndCounted()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        addAuthor(reg, QStringLiteral("Jókai Mór"));
        // Padding to two digits makes the alphabetical order the numerical one; unpadded, "Kötet
        // 10" would come before "Kötet 2".
        for (int index = 1; index <= 25; ++index)
            addBook(reg, QStringLiteral("Kötet %1").arg(index, 2, 10, QLatin1Char('0')), 1, 1900);
        const auto page = [&](int number) {
            return publiccatalogue::searchCatalogue(reg.database(), readable(Basis::Title, "kötet", number),
                                                    loanPeriod);
        };
        // Counts the matches on all pages, not just the records of this one.
        QCOMPARE(page(1).found, 25);
        QCOMPARE(int(page(1).records.size()), publiccatalogue::recordsPerPage);
        QCOMPARE(page(1).records.front().title, QStringLiteral("Kötet 01"));
        // With 20 records to a page, 25 titles leave 5 for the second, which begins with number
        // 21.
        QCOMPARE(int(page(2).records.size()), 5);
        QCOMPARE(page(2).records.front().title, QStringLiteral("Kötet 21"));
        // A page past the last match is no error: it has no records but still tells the full
        // count.
        QCOMPARE(page(1000).found, 25);
        QVERIFY(page(1000).records.empty());
    }

    void aChangeIsFoundByTheNextSearch_data() { dbtest::addEngineRows(); }
    void aChangeIsFoundByTheNextSearch()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        seedCatalogue(reg);
        // Searched once before the title exists, so an answer kept from this call would show below
        // as a stale one.
        QCOMPARE(titlesFound(reg, Basis::Title, "egri"), QStringList{});
        addBook(reg, QStringLiteral("Egri csillagok"), 1, 1901);
        QCOMPARE(titlesFound(reg, Basis::Title, "egri"), QStringList{"Egri csillagok"});
        // The title is changed straight in the table, so whatever the search reads must follow a
        // plain SQL update too.
        reg.execute({QStringLiteral("update tkonyvek set cim = 'Egri csillagok I.' where cim = 'Egri csillagok'")});
        QCOMPARE(titlesFound(reg, Basis::Title, "egri"), QStringList{"Egri csillagok I."});
    }
};

QTEST_GUILESS_MAIN(PublicCatalogueTest)
#include "tst_publiccatalogue.moc"
