/*
 * Runs the catalogue record rules (add, read, change, look up by ISBN) against a register on a
 * database engine, one engine per data row. A test seeds its own register, calls a rule, turns the
 * outcome into a short text with described() and compares that text, then reads the register back
 * to see what was written or left alone. typedNovel() is the input of a full record and
 * storedNovel() the form it must come back in, so the two have to be changed together. The seed's
 * three titles are relied on: the first title added gets number 4, and the SQL statements name it
 * so.
 */
#include "testregister.h"

#include "core/overloaded.h"
#include "db/database.h"
#include "rules/cataloguerecord.h"

#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// Flattens the outcome to one text, so that a failed comparison shows which alternative came back
// and with what data. There is no catch-all lambda: an alternative added to the outcome without
// one here stops the build.
QString described(const rules::AddRecordOutcome& outcome)
{
    using namespace rules::record;
    return std::visit(
        core::Overloaded{
            [](const Added& added) { return QStringLiteral("added %1").arg(added.book); },
            [](const IsbnTaken& taken) { return QStringLiteral("taken: ") + rules::isbnTakenSentence(taken.title); },
            [](const Refused& refused) { return QStringLiteral("refused: ") + refused.reason; },
        },
        outcome);
}

QString described(const rules::ChangeRecordOutcome& outcome)
{
    using namespace rules::record;
    return std::visit(
        core::Overloaded{
            [](const Changed&) { return QStringLiteral("changed"); },
            [](const Gone&) { return QStringLiteral("gone"); },
            [](const ChangedMeanwhile& changed) {
                // Title, place, subject headings and number of further authors, joined by bars,
                // for instance "Abigél|Szeged|második világháború,bentlakásos iskola|2". There is
                // one part for each kind of change the changed-meanwhile rows make, and their
                // expected texts depend on this order.
                return QStringLiteral("changed meanwhile: ") + changed.now.book.cim + u'|'
                    + changed.now.description.kiadashelye + u'|' + changed.now.description.targyszavak.join(u',') + u'|'
                    + QString::number(changed.now.tovabbiSzerzok.size());
            },
            [](const IsbnTaken& taken) { return QStringLiteral("taken: ") + rules::isbnTakenSentence(taken.title); },
            [](const Refused& refused) { return QStringLiteral("refused: ") + refused.reason; },
        },
        outcome);
}

// A Hungarian novel's record with every field filled, as a librarian would type it:
// its ISBN-10 hyphenated, blanks around a text, an empty subject heading line.
rules::CatalogueRecord typedNovel()
{
    rules::CatalogueRecord record;
    record.book = {QStringLiteral("Abigél"), 1, 2, 1, 1970, QStringLiteral("Ifjúsági regény a háborús évekről")};
    rules::RecordDescription& description = record.description;
    // A valid ISBN-10: with weights 10 down to 2 its first nine digits sum to 273, and the check
    // digit 2 makes 275, which is 25 times 11.
    description.isbn = QStringLiteral("963-11-9539-2");
    description.issn = QStringLiteral("0133-2082");
    description.alcim = QStringLiteral("regény");
    description.parhuzamoscim = QStringLiteral("Abigail");
    description.szerzosegikozles = QStringLiteral("Szabó Magda ; [ill. Reich Károly]");
    description.kiadasjelzes = QStringLiteral("3. kiad.");
    description.kiadashelye = QStringLiteral("  Budapest ");
    description.terjedelem = QStringLiteral("341 p. : ill.");
    description.meret = QStringLiteral("20 cm");
    description.sorozat = QStringLiteral("Pöttyös könyvek");
    description.sorozatszam = QStringLiteral("12.");
    description.nyelv = QStringLiteral("hun");
    description.eto = QStringLiteral("894.511-31");
    description.megjegyzes = QStringLiteral("Fűzött; ősnyomtatvány nem");
    description.dokumentumtipus = QStringLiteral("könyv");
    description.targyszavak =
        QStringList{QStringLiteral("második világháború"), QStringLiteral(" "), QStringLiteral("bentlakásos iskola")};
    // Two further authors, the 2 that ends most of the told texts; the row that deletes sorszam 2
    // leaves 1.
    record.tovabbiSzerzok = {3, 1};
    return record;
}

// What the register keeps of it.
rules::CatalogueRecord storedNovel()
{
    rules::CatalogueRecord record = typedNovel();
    // The same ISBN in its thirteen-digit form without hyphens: 978 goes in front and the check
    // digit is worked out anew. It happens to be 2 again, as the weighted sum of the first twelve
    // digits is 138 and 140 is the next multiple of ten.
    record.description.isbn = QStringLiteral("9789631195392");
    record.description.kiadashelye = QStringLiteral("Budapest");
    // Index 1 is the blank heading in typedNovel(); a heading put before it there moves the index.
    record.description.targyszavak.removeAt(1);
    return record;
}

// The new title's number, for tests that need the title to go on. Any other outcome ends the whole
// run, because QCOMPARE returns without a value and so cannot stand in a function that returns
// one.
std::int32_t added(const rules::AddRecordOutcome& outcome)
{
    if (const auto* title = std::get_if<rules::record::Added>(&outcome))
        return title->book;
    qFatal("not added: %s", qPrintable(described(outcome)));
}

} // namespace

// Qt Test pairs a slot with the slot of the same name ending in _data and runs it once per row.
// Rows share no register contents, since each run builds and seeds its own TestRegister.
class CatalogueRecordRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Called once, after the last test function, so the PostgreSQL database stays available to all
    // the rows before it.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    void recordIsStoredAndReadBackWhole_data() { dbtest::addEngineRows(); }

    void recordIsStoredAndReadBackWhole()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        const std::int32_t book = added(rules::addCatalogueRecord(reg.database(), {typedNovel()}));
        QCOMPARE(book, 4);
        const std::optional<rules::CatalogueRecord> read = rules::readCatalogueRecord(reg.database(), book);
        QVERIFY(read);
        QVERIFY(*read == storedNovel());
        // Looks at the columns themselves, so that an ISBN stored with its hyphens and tidied only
        // on reading would not pass.
        QCOMPARE(reg.rows({QStringLiteral("select isbn, dokumentumtipus from tkonyvek where konyvazon = 4")},
                          {QStringLiteral("isbn"), QStringLiteral("dokumentumtipus")}),
                 QStringList{"9789631195392|könyv"});

        // Emptied again, the record keeps no empty texts, and the lists go.
        rules::CatalogueRecord emptied;
        emptied.book.cim = QStringLiteral("Abigél");
        // The third value is the record as loaded. It must equal what the register holds, hence
        // storedNovel() and not typedNovel(); otherwise the answer would be "changed meanwhile".
        QCOMPARE(described(rules::changeCatalogueRecord(reg.database(), {book, emptied, storedNovel()})),
                 QStringLiteral("changed"));
        QVERIFY(*rules::readCatalogueRecord(reg.database(), book) == emptied);
        // An empty text and a null one compare equal as QStrings, so the comparison above cannot
        // tell them apart; the SQL can.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from tkonyvek where konyvazon = 4 and isbn is null "
                                          "and alcim is null and megjegyzes is null")},
                          {QStringLiteral("db")}),
                 QStringList{"1"});
        // Counts the whole tables without naming the title, which works because the seed puts no
        // rows in either.
        QCOMPARE(reg.rows({QStringLiteral("select (select count(*) from ttargyszavak) + "
                                          "(select count(*) from ttovabbiszerzok) as db")},
                          {QStringLiteral("db")}),
                 QStringList{"0"});
        QVERIFY(!rules::readCatalogueRecord(reg.database(), 99));
    }

    // A record another librarian or program changed since it was loaded, in any of its
    // parts, is not written over: the rule tells what it holds now, and writes only
    // with overwrite.
    void changedMeanwhileIsToldNotOverwritten_data()
    {
        dbtest::addEngineColumn();
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<QString>("told");
        for (const Engine engine : dbtest::engines()) {
            dbtest::newEngineRow(engine, "title")
                << "update tkonyvek set cim = 'Abigél (új)' where konyvazon = 4"
                << "changed meanwhile: Abigél (új)|Budapest|második világháború,bentlakásos iskola|2";
            dbtest::newEngineRow(engine, "place")
                << "update tkonyvek set kiadashelye = 'Szeged' where konyvazon = 4"
                << "changed meanwhile: Abigél|Szeged|második világháború,bentlakásos iskola|2";
            // The stored headings are numbered without the blank one, so sorszam 2 is "bentlakásos
            // iskola", the third line typed.
            dbtest::newEngineRow(engine, "subject heading")
                << "update ttargyszavak set targyszo = 'Debrecen' where sorszam = 2"
                << "changed meanwhile: Abigél|Budapest|második világháború,Debrecen|2";
            dbtest::newEngineRow(engine, "further author")
                << "delete from ttovabbiszerzok where sorszam = 2"
                << "changed meanwhile: Abigél|Budapest|második világháború,bentlakásos iskola|1";
        }
    }

    void changedMeanwhileIsToldNotOverwritten()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, meanwhile);
        QFETCH(QString, told);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        const std::int32_t book = added(rules::addCatalogueRecord(reg.database(), {typedNovel()}));
        // Loaded before the other program's statement and read again after it: "loaded" is what
        // the librarian saw, "now" is what must survive the refused change.
        const rules::CatalogueRecord loaded = *rules::readCatalogueRecord(reg.database(), book);
        reg.execute({meanwhile});
        const rules::CatalogueRecord now = *rules::readCatalogueRecord(reg.database(), book);

        rules::CatalogueRecord typed = loaded;
        // None of the meanwhile statements touches this field. The change is still held back, so
        // the comparison is of whole records, not of the fields being edited.
        typed.description.sorozatszam = QStringLiteral("13.");
        QCOMPARE(described(rules::changeCatalogueRecord(reg.database(), {book, typed, loaded})), told);
        QVERIFY(*rules::readCatalogueRecord(reg.database(), book) == now);
        // Having no loaded record to compare with does not count as consent to overwrite; the
        // answer is the same as for an outdated one.
        QCOMPARE(described(rules::changeCatalogueRecord(reg.database(), {book, typed, std::nullopt})), told);

        QCOMPARE(described(rules::changeCatalogueRecord(reg.database(), {book, typed, std::nullopt, true})),
                 QStringLiteral("changed"));
        // Overwriting writes the whole typed record, so the other program's change is lost: in the
        // "place" row Szeged becomes Budapest again.
        QVERIFY(*rules::readCatalogueRecord(reg.database(), book) == typed);
        // A number no title has is told as gone, even though the typed and loaded records agree.
        QCOMPARE(described(rules::changeCatalogueRecord(reg.database(), {77, typed, typed})), QStringLiteral("gone"));
    }

    // A second title with an ISBN the register has is told with the title that has it,
    // so that the librarian can add a copy of that title instead; the librarian may
    // still store it. A title keeps its own ISBN through a change.
    void isbnInTheRegisterIsToldWithItsTitle_data() { dbtest::addEngineRows(); }

    void isbnInTheRegisterIsToldWithItsTitle()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        const std::int32_t book = added(rules::addCatalogueRecord(reg.database(), {typedNovel()}));
        const QString taken = QStringLiteral("taken: Ez az ISBN már szerepel a nyilvántartásban: „Abigél” (4. cím).");

        rules::CatalogueRecord second;
        second.book.cim = QStringLiteral("Abigél (másik)");
        // Blanks in place of hyphens: the ISBN is brought to its stored form before it is looked
        // up.
        second.description.isbn = QStringLiteral("978 963 11 9539 2");
        QCOMPARE(described(rules::addCatalogueRecord(reg.database(), {second})), taken);
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from tkonyvek")}, {QStringLiteral("db")}),
                 QStringList{"4"});
        const std::optional<rules::TitleWithIsbn> found =
            rules::titleWithIsbn(reg.database(), QStringLiteral("9789631195392"));
        QVERIFY(found);
        QCOMPARE(found->book, book);
        QCOMPARE(found->cim, QStringLiteral("Abigél"));
        // The third argument leaves a title out of the search; without it a title would be found
        // as the holder of its own ISBN.
        QVERIFY(!rules::titleWithIsbn(reg.database(), QStringLiteral("9789631195392"), book));
        QVERIFY(!rules::titleWithIsbn(reg.database(), QString()));

        // With the flag set the title is stored all the same, and from here on titles 4 and 5
        // share one ISBN.
        QCOMPARE(described(rules::addCatalogueRecord(reg.database(), {second, true})), QStringLiteral("added 5"));
        rules::CatalogueRecord renamed = storedNovel();
        renamed.book.cim = QStringLiteral("Abigél – új kiadás");
        // Title 5 has this ISBN too, so leaving out the changed title alone would not let this
        // pass: an ISBN the change does not alter raises no question.
        QCOMPARE(described(rules::changeCatalogueRecord(reg.database(), {book, renamed, storedNovel()})),
                 QStringLiteral("changed"));

        rules::CatalogueRecord third;
        third.book.cim = QStringLiteral("Tündérkert");
        const std::int32_t other = added(rules::addCatalogueRecord(reg.database(), {third}));
        rules::CatalogueRecord sameIsbn = third;
        sameIsbn.description.isbn = QStringLiteral("9631195392");
        // The ISBN-10 is matched with the stored thirteen digits. Of the two titles that have it,
        // the answer names title 4, by its new name.
        QCOMPARE(described(rules::changeCatalogueRecord(reg.database(), {other, sameIsbn, third})),
                 QStringLiteral("taken: Ez az ISBN már szerepel a nyilvántartásban: „Abigél – új kiadás” (4. cím)."));
    }

    void badValuesAreRefusedAndNothingStored_data()
    {
        dbtest::addEngineColumn();
        QTest::addColumn<QString>("isbn");
        QTest::addColumn<QString>("issn");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("reason");
        for (const Engine engine : dbtest::engines()) {
            // The weighted sum of the first twelve digits is 138, so 2 is needed to reach 140. In
            // each row the other values are empty or valid, which leaves one possible reason.
            dbtest::newEngineRow(engine, "ISBN check digit") << "978-963-11-9539-4"
                                                             << ""
                                                             << "könyv"
                                                             << "A(z) „978-963-11-9539-4” ellenőrző jegye hibás: a "
                                                                "végén 4 áll, de 2 kellene. Nézze meg újra a számot.";
            // With weights 8 down to 2 the first seven digits sum to 64; 2 more makes 66, a
            // multiple of 11, where 3 does not.
            dbtest::newEngineRow(engine, "ISSN check digit")
                << ""
                << "0133-2083"
                << "kotta"
                << "A(z) „0133-2083” ellenőrző jegye hibás: a végén 3 áll, de 2 kellene. Nézze meg újra a számot.";
            dbtest::newEngineRow(engine, "document type")
                << ""
                << ""
                << "füzet"
                << "A(z) „füzet” nem dokumentumtípus; a típusok: könyv, bekötött periodikum, térkép, kotta, kézirat, "
                   "kép, hangfelvétel, videofelvétel, elektronikus dokumentum, egyéb.";
        }
    }

    void badValuesAreRefusedAndNothingStored()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, isbn);
        QFETCH(QString, issn);
        QFETCH(QString, type);
        QFETCH(QString, reason);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        rules::CatalogueRecord record;
        record.book.cim = QStringLiteral("Hibás");
        record.description.isbn = isbn;
        record.description.issn = issn;
        record.description.dokumentumtipus = type;
        QCOMPARE(described(rules::addCatalogueRecord(reg.database(), {record})), QStringLiteral("refused: ") + reason);
        const rules::CatalogueRecord loaded = *rules::readCatalogueRecord(reg.database(), 1);
        // Takes over the seeded title's own book data, so that what is refused in the change can
        // only come from the description.
        record.book = loaded.book;
        QCOMPARE(described(rules::changeCatalogueRecord(reg.database(), {1, record, loaded})),
                 QStringLiteral("refused: ") + reason);
        QVERIFY(*rules::readCatalogueRecord(reg.database(), 1) == loaded);
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from tkonyvek")}, {QStringLiteral("db")}),
                 QStringList{"3"});
    }
};

// Supplies main() with a QCoreApplication, so the tests need no display. The moc output is
// included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(CatalogueRecordRulesTest)
#include "tst_cataloguerecordrules.moc"
