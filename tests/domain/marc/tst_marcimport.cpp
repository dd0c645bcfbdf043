// MARC records brought into the register as the catalogue import brings rows, by the
// library and by the command, on both engines.

#include "testregister.h"

#include "db/database.h"
#include "import/importplan.h"
#include "import/storing.h"
#include "marc/marcimport.h"
#include "marc/marcwriting.h"
#include "marc/registerrecords.h"
#include "rules/cataloguerecord.h"

#include <QFile>
#include <QProcess>
#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// Returns raw bytes, so that a test can join two files before reading them. A missing file stops
// the program, as the expected rows below all rest on the fixtures.
QByteArray fixture(const QString& name)
{
    QFile file(QStringLiteral(VENDIRA_MARC_DATA "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Takes the two steps of an import in their order: the plan is worked out against what the
// database holds now, then stored together with the writer that adds what only a MARC record has.
// The plan is made anew at each call, so a second call sees the titles the first one stored. With
// Skip, those are passed over.
bookimport::StoreResult imported(db::Database& database, const marc::MarcImport& import,
                                 bookimport::Overlap overlap = bookimport::Overlap::Skip)
{
    const bookimport::ImportPlan plan = bookimport::planImport(import.catalogue, database.connection(), overlap);
    return bookimport::storeCatalogue(import.catalogue, plan, database, {}, marc::recordWriter(import, database));
}

// import.bad holds the records that could not be read and also those that marcImport itself
// refused because of their copies, so one list covers both stages.
QStringList badSentences(const marc::MarcImport& import)
{
    QStringList sentences;
    for (const marc::BadRecord& bad : import.bad)
        sentences.append(marc::badRecordSentence(bad));
    return sentences;
}

// Each new title's name, its two authors and its publisher by name.
const QStringList titlesSelect{
    QStringLiteral("select k.konyvazon, k.cim, a.nev as szerzo, b.nev as szerzo2, p.kiadnev"),
    QStringLiteral("from tkonyvek k left join tszerzo a on a.szerzoazon = k.szerzo"),
    QStringLiteral("left join tszerzo b on b.szerzoazon = k.szerzo2 left join kiado p on p.kiadazon = k.kiado"),
    QStringLiteral("where k.konyvazon > 3 order by k.konyvazon")};

// What a register holds of its catalogue, ids and all, to compare two registers by.
QStringList catalogueRows(TestRegister& reg)
{
    // Collects four groups of rows: titles, subject headings, further authors and copies. Authors
    // and publishers appear by name, not by id, while titles keep their ids, which tie the later
    // groups to them. The left joins keep a title without an author or a publisher in the list.
    QStringList rows;
    rows +=
        reg.rows({QStringLiteral("select k.*, a.nev as szerzonev, b.nev as szerzo2nev, p.kiadnev from tkonyvek k"),
                  QStringLiteral(
                      "left join tszerzo a on a.szerzoazon = k.szerzo left join tszerzo b on b.szerzoazon = k.szerzo2"),
                  QStringLiteral("left join kiado p on p.kiadazon = k.kiado order by k.konyvazon")},
                 {QStringLiteral("konyvazon"),      QStringLiteral("cim"),           QStringLiteral("szerzonev"),
                  QStringLiteral("szerzo2nev"),     QStringLiteral("kiadnev"),       QStringLiteral("kiadev"),
                  QStringLiteral("leiras"),         QStringLiteral("isbn"),          QStringLiteral("issn"),
                  QStringLiteral("alcim"),          QStringLiteral("parhuzamoscim"), QStringLiteral("szerzosegikozles"),
                  QStringLiteral("kiadasjelzes"),   QStringLiteral("kiadashelye"),   QStringLiteral("terjedelem"),
                  QStringLiteral("meret"),          QStringLiteral("sorozat"),       QStringLiteral("sorozatszam"),
                  QStringLiteral("nyelv"),          QStringLiteral("eto"),           QStringLiteral("megjegyzes"),
                  QStringLiteral("dokumentumtipus")});
    // Ordered by sorszam within a title, so the order of the headings is compared and not just
    // their presence.
    rows += reg.rows({QStringLiteral("select konyv, sorszam, targyszo from ttargyszavak order by konyv, sorszam")},
                     {QStringLiteral("konyv"), QStringLiteral("sorszam"), QStringLiteral("targyszo")});
    rows += reg.rows({QStringLiteral("select f.konyv, f.sorszam, s.nev from ttovabbiszerzok f"),
                      QStringLiteral("join tszerzo s on s.szerzoazon = f.szerzo order by f.konyv, f.sorszam")},
                     {QStringLiteral("konyv"), QStringLiteral("sorszam"), QStringLiteral("nev")});
    // A row reads konyv|leltariszam|jelzet|ar; exportImportedIntoAnEmptyRegisterIsTheSame removes
    // one by that exact text, so the columns and their order matter there.
    rows += reg.rows(
        {QStringLiteral("select konyv, leltariszam, jelzet, ar from tpeldany order by leltariszam")},
        {QStringLiteral("konyv"), QStringLiteral("leltariszam"), QStringLiteral("jelzet"), QStringLiteral("ar")});
    return rows;
}

} // namespace

class MarcImportTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // QTest calls the slot of this name once, after the last test.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // Every record becomes a title with its whole record, the authors and publishers
    // the register has matched by name, the further authors kept, each holding a copy;
    // the same file again adds nothing.
    void recordsAreStoredWhole_data() { dbtest::addEngineRows(); }

    void recordsAreStoredWhole()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // Makes Osiris known beforehand, so that the import has to find it by its name and not add
        // a second one.
        reg.execute({QStringLiteral("insert into kiado (kiadnev) values ('Osiris')")});
        // An ISO 2709 record tells its own length, so two files joined are again a valid file:
        // five records in UTF-8, then one in MARC-8. The character set therefore has to be settled
        // record by record.
        const marc::MarcImport import = marc::marcImport(
            marc::readMarc(fixture(QStringLiteral("konyvek.mrc")) + fixture(QStringLiteral("marc8.mrc"))));
        QCOMPARE(badSentences(import), QStringList());
        const bookimport::StoreResult result = imported(reg.database(), import);
        QVERIFY(result.stored);
        QCOMPARE(result.books, qsizetype(6));
        // The six records name six publishers. Osiris was added above and one more is already in
        // the seeded register, which leaves four new ones.
        QCOMPARE(result.newPublishers, qsizetype(4));

        // The seeded register holds titles 1 to 3, so the new ones get 4 to 9 in the order of the
        // file. A title row has room for two authors, which is why only the first two of title 5
        // show here.
        QCOMPARE(
            reg.rows(titlesSelect,
                     {QStringLiteral("konyvazon"), QStringLiteral("cim"), QStringLiteral("szerzo"),
                      QStringLiteral("szerzo2"), QStringLiteral("kiadnev")}),
            (QStringList{"4|Abigél|Szabó Magda||Móra",
                         "5|A magyar irodalom története|Sőtér István|Klaniczay Tibor|Akadémiai Kiadó",
                         "6|Egri csillagok|Gárdonyi Géza||Könyvtárellátó", "7|Az ember tragédiája|Madách Imre||Osiris",
                         "8|Tündérkert|Móricz Zsigmond||Athenaeum", "9|A Pál utcai fiúk|Molnár Ferenc||Franklin"}));
        // The third and fourth authors of title 5 are kept in a table of their own, in their
        // order.
        QCOMPARE(
            reg.rows({QStringLiteral(
                          "select f.konyv, s.nev from ttovabbiszerzok f join tszerzo s on s.szerzoazon = f.szerzo"),
                      QStringLiteral("order by f.konyv, f.sorszam")},
                     {QStringLiteral("konyv"), QStringLiteral("nev")}),
            (QStringList{"5|Szauder József", "5|Szabolcsi Miklós"}));
        // Title ids and records run in step, so title 4 is record 0 and title 9 is record 5. The
        // two fields compared singly show their values when they differ; the comparison of the
        // whole description can only say that something does.
        for (std::int32_t book = 4; book <= 9; ++book) {
            const rules::CatalogueRecord stored = *rules::readCatalogueRecord(reg.database(), book);
            const marc::MarcRecord& record = import.records.at(std::size_t(book - 4));
            QCOMPARE(stored.description.isbn, record.description.isbn);
            QCOMPARE(stored.description.targyszavak, record.description.targyszavak);
            QVERIFY(stored.description == record.description);
            QCOMPARE(stored.book.leiras, record.leiras);
            QCOMPARE(stored.book.kiadev, record.kiadev);
        }
        // Copies named in the file keep their numbers, with "002001" stored as 2001. The four
        // titles without a copy get one each, numbered on from the highest number in the file,
        // 2002, so 2003 to 2006, with no jelzet and no ar.
        QCOMPARE(reg.rows({QStringLiteral("select konyv, leltariszam, jelzet, ar from tpeldany where konyv > 3 "
                                          "order by leltariszam")},
                          {QStringLiteral("konyv"), QStringLiteral("leltariszam"), QStringLiteral("jelzet"),
                           QStringLiteral("ar")}),
                 (QStringList{"7|1001|M 12|1990", "7|1002|M 12 b|2490", "9|2001|M 45|1500", "9|2002|M 45|1800",
                              "4|2003||", "5|2004||", "6|2005||", "8|2006||"}));

        // Each title goes in whole with its insert: the log tells one insert of it, no change after.
        QCOMPARE(reg.rows({QStringLiteral("select muvelet, count(*) as db from tnaplo where tabla = 'tkonyvek' "
                                          "and azon > 3 group by muvelet")},
                          {QStringLiteral("muvelet"), QStringLiteral("db")}),
                 QStringList{"felvétel|6"});

        const bookimport::StoreResult again = imported(reg.database(), import);
        QCOMPARE(again.books, qsizetype(0));
        // Counts rows, not titles: there is one for each copy, two each for two of the titles and
        // one each for the other four, which makes 8. The titles stay at 9, the 3 seeded and the 6
        // of the first import.
        QCOMPARE(again.skipped, qsizetype(8));
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from tkonyvek")}, {QStringLiteral("db")}),
                 QStringList{"9"});
    }

    // The register's catalogue written as MARC and brought into an empty register gives
    // the same catalogue and copies; a withdrawn copy, out of the stock, is not written.
    void exportImportedIntoAnEmptyRegisterIsTheSame_data()
    {
        // The columns have to be declared before the first row is added. Each engine then gets a
        // row for each of the two formats.
        dbtest::addEngineColumn();
        QTest::addColumn<int>("format");
        for (const Engine engine : dbtest::engines()) {
            dbtest::newEngineRow(engine, "ISO 2709") << int(marc::MarcFormat::Iso2709);
            dbtest::newEngineRow(engine, "MARCXML") << int(marc::MarcFormat::Marcxml);
        }
    }

    void exportImportedIntoAnEmptyRegisterIsTheSame()
    {
        QFETCH(Engine, engine);
        QFETCH(int, format);
        VENDIRA_REQUIRE_ENGINE(engine);
        // These two outlive the block below, while the first register does not, so the second has
        // nothing to draw on but the written bytes.
        QByteArray written;
        QStringList catalogue;
        {
            TestRegister reg(engine);
            const marc::MarcImport import = marc::marcImport(
                marc::readMarc(fixture(QStringLiteral("konyvek.mrc")) + fixture(QStringLiteral("marc8.mrc"))));
            QVERIFY(imported(reg.database(), import).stored);
            // Taken before the changes that follow, so it still lists the copy withdrawn next;
            // that row is removed before the comparison. The register was not seeded, so the
            // titles are 1 to 6 here.
            catalogue = catalogueRows(reg);
            // The first list in a new register has id 1, which the next statement relies on when
            // it puts copy 2002 on it.
            reg.execute(
                {QStringLiteral("insert into ttorlesijegyzek (ev, sorszam, datum) values (2027, 1, '2027-01-04')")});
            reg.execute(
                {QStringLiteral("insert into ttorlesijegyzek_tetel (jegyzek, peldany, ok) select 1, peldanyazon, "
                                "'elavult' from tpeldany where leltariszam = 2002")});
            // A copy numbered lower than its title's others, added after them, goes first.
            reg.execute({QStringLiteral("insert into tpeldany (konyv, leltariszam, jelzet) select konyv, 999, 'M 12 c' "
                                        "from tpeldany where leltariszam = 1001")});
            // Numbers are ordered as numbers: as text, "999" would come after "1001". Index 3 is
            // title 4, the one with copies 1001 and 1002.
            const std::vector<marc::MarcRecord> withLowerNumber = marc::registerRecords(reg.database());
            QStringList numbers;
            for (const marc::MarcCopy& copy : withLowerNumber[3].peldanyok)
                numbers.append(copy.leltariszam);
            QCOMPARE(numbers, (QStringList{"999", "1001", "1002"}));
            // Removed again because the rows to compare with were taken before it was added.
            reg.execute({QStringLiteral("delete from tpeldany where leltariszam = 999")});
            const std::vector<marc::MarcRecord> records = marc::registerRecords(reg.database());
            QCOMPARE(records.size(), std::size_t(6));
            // The identifier written is the register's own id of the title, not the "hu-0002" of
            // the file it came from.
            QCOMPARE(records[1].azonosito, QStringLiteral("2"));
            // The two authors in the title's row and the two kept apart come together again in one
            // list.
            QCOMPARE(records[1].szerzok.size(), qsizetype(4));
            // Title 6 had copies 2001 and 2002; the withdrawn one is gone and the title itself
            // stays.
            QCOMPARE(records[5].peldanyok.size(), std::size_t(1));
            // Given ids, registerRecords returns just those titles; title 3 comes first.
            QCOMPARE(marc::registerRecords(reg.database(), {3, 5}).front().cim, QStringLiteral("Egri csillagok"));
            written = marc::writeMarc(records, marc::MarcFormat(format));
        }
        // The row of the withdrawn copy: the export leaves it out, so the second register cannot
        // have it.
        catalogue.removeAll(QStringLiteral("6|2002|M 45|1800"));
        TestRegister empty(engine);
        const marc::MarcImport again = marc::marcImport(marc::readMarc(written));
        QCOMPARE(badSentences(again), QStringList());
        QVERIFY(imported(empty.database(), again).stored);
        // Also shows that the titles get the same ids again and that copies numbered by the first
        // import, 2003 to 2006, come back with those numbers and are not numbered anew.
        QCOMPARE(catalogueRows(empty), catalogue);
    }

    // A record that cannot be read, or whose copies cannot be taken, is named and left
    // out; the others go in.
    void badRecordsAreNamedAndLeftOut()
    {
        // The file has a damaged record at place 1 and a good one at place 2, so front() is the
        // second record of the file. Both records added below are made from it.
        marc::MarcReading reading = marc::readMarc(fixture(QStringLiteral("hibas.mrc")));
        marc::MarcRecord lettered = reading.records.front();
        lettered.azonosito = QStringLiteral("hu-0008");
        // The first number is good and the second is not a number. One such copy refuses the whole
        // record, not just the copy.
        lettered.peldanyok = {marc::MarcCopy{QStringLiteral("3001"), {}, {}},
                              marc::MarcCopy{QStringLiteral("K-12"), {}, {}}};
        // Keeps the copies of the record it is made from, so its first number, 2001, is already
        // taken by an earlier record of the same file.
        marc::MarcRecord again = reading.records.front();
        again.azonosito = QStringLiteral("hu-0009");
        reading.records.push_back(lettered);
        // records and positions run in parallel: a record pushed without its position would shift
        // the places named in the sentences.
        reading.positions.push_back(3);
        reading.records.push_back(again);
        reading.positions.push_back(4);
        const marc::MarcImport import = marc::marcImport(reading);
        QCOMPARE(
            badSentences(import),
            (QStringList{"A fájl 1. rekordja (001: hu-0007) nem olvasható: a szerkezete hibás (Directory offset 48: "
                         "Data out of bounds 1088 >= 129).",
                         "A fájl 3. rekordja (001: hu-0008) nem olvasható: a(z) 2. példány leltári száma („K-12”) "
                         "nem pozitív egész szám.",
                         "A fájl 4. rekordja (001: hu-0009) nem olvasható: a(z) 2001 leltári számot a fájl egy "
                         "korábbi rekordja is adja."}));
        // One record is left, but with two copies, and each copy makes a row. Both carry the place
        // of their record in the file as their line, here 2.
        QCOMPARE(import.catalogue.books.size(), qsizetype(2));
        QCOMPARE(import.catalogue.books.front().line, 2);
    }

    // The command previews the file, and stores it with --yes.
    void commandImportsAMarcFile_data() { dbtest::addEngineRows(); }

    void commandImportsAMarcFile()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        // The register is made at its first statement: the command takes only one that is there.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from tkonyvek")}, {QStringLiteral("db")}),
                 QStringList{"0"});
        const QString file = QStringLiteral(VENDIRA_MARC_DATA "/hibas.mrc");
        // Runs the import command on the register's alias file and returns its exit code and its
        // output without the first line, which section cuts off. The texts expected below
        // therefore start at the second line.
        const auto run = [&](const QStringList& options) {
            QProcess tool;
            tool.start(QStringLiteral(VENDIRA_IMPORT),
                       options
                           + QStringList{QStringLiteral("--marc"), QStringLiteral("--aliases"),
                                         reg.aliases().aliasFile(), file});
            // False when the command did not start or took more than a minute. qFatal is used
            // because the lambda has to return a value, which QVERIFY's bare return would not
            // allow.
            if (!tool.waitForFinished(60000))
                qFatal("vendira-import did not finish");
            return std::pair{tool.exitCode(), QString::fromUtf8(tool.readAllStandardOutput()).section(u'\n', 1)};
        };
        // The good record's two copies are two rows with the same line number, 2: the first is the
        // title to store, the second is told as a further copy of it. That is why the repeated row
        // refers to its own line.
        const QString preview =
            QStringLiteral("MARC 21 rekordok: 1 olvasható, 1 hibás.\n"
                           "Betölthető könyvek: 1.\n"
                           "Új szerzők (1):\n"
                           "    Molnár Ferenc\n"
                           "Új kiadók (1):\n"
                           "    Franklin\n"
                           "Ismétlődő sorok, egy könyv további példányai (1):\n"
                           "    2. sor: A Pál utcai fiúk (a(z) 2. sor könyve)\n"
                           "Hibás rekordok, nem töltődnek be (1):\n"
                           "    A fájl 1. rekordja (001: hu-0007) nem olvasható: a szerkezete hibás "
                           "(Directory offset 48: Data out of bounds 1088 >= 129).\n");
        // Without --yes nothing is stored, and the exit code 3 lets a script tell a preview from
        // an import, which ends with 0.
        QCOMPARE(run({}),
                 std::pair(3,
                           preview
                               + QStringLiteral("Semmi sem került a nyilvántartásba; a betöltéshez "
                                                "futtassa újra a --yes kapcsolóval.\n")));
        const auto [status, out] = run({QStringLiteral("--yes")});
        QCOMPARE(status, 0);
        // The same preview has to come before the storing; what the command says after it is not
        // compared.
        QVERIFY2(out.startsWith(preview), qPrintable(out));
        // The register was empty, so the query needs no condition: a single row shows both that
        // the good record was stored and that the bad one was not. The subtitle and the statement
        // of responsibility show that the whole record went in, not just its title.
        QCOMPARE(reg.rows({QStringLiteral("select cim, alcim, szerzosegikozles from tkonyvek")},
                          {QStringLiteral("cim"), QStringLiteral("alcim"), QStringLiteral("szerzosegikozles")}),
                 QStringList{"A Pál utcai fiúk|regény a pesti diákéletből|Molnár Ferenc"});
        QCOMPARE(reg.rows({QStringLiteral("select targyszo from ttargyszavak")}, {QStringLiteral("targyszo")}),
                 QStringList{"gyermekkor -- ifjúsági irodalom"});
    }
};

// A QCoreApplication is enough here: the tests use databases and a child process, but no window.
QTEST_GUILESS_MAIN(MarcImportTest)
#include "tst_marcimport.moc"
