#include "testregister.h"

#include "core/failure.h"
#include "core/overloaded.h"
#include "db/database.h"
#include "rules/takenrecord.h"

#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

constexpr std::int32_t newAuthor = rules::firstStandInId;
constexpr std::int32_t spelledOtherwise = rules::firstStandInId - 1;
// Equal to newAuthor without a clash, because authors and publishers are looked up in separate
// lists of new names: in takenAbigel() the same number becomes author 4 and publisher 3.
constexpr std::int32_t newPublisher = rules::firstStandInId;

// Fixed, so that the sentence built from the source date can be compared as literal text.
const QDate today(2027, 1, 3);

// std::visit compiles only if the overload set accepts every alternative, so a new kind of outcome
// must get its own line here. The book and copy numbers are in the text because the tests compare
// them too.
QString described(const rules::AddTakenOutcome& outcome)
{
    using namespace rules::record;
    return std::visit(core::Overloaded{
                          [](const rules::taken::Added& added) {
                              return QStringLiteral("added %1, copy %2").arg(added.book).arg(added.firstNumber);
                          },
                          [](const IsbnTaken& taken) { return QStringLiteral("taken %1").arg(taken.title.book); },
                          [](const Refused& refused) { return QStringLiteral("refused: ") + refused.reason; },
                      },
                      outcome);
}

// ChangedMeanwhile carries the record as it now stands in the register; its title goes into the
// text, which shows that the fresh record came back and not the one the caller held.
QString described(const rules::FillOutcome& outcome)
{
    using namespace rules::record;
    return std::visit(core::Overloaded{
                          [](const Changed&) { return QStringLiteral("changed"); },
                          [](const Gone&) { return QStringLiteral("gone"); },
                          [](const ChangedMeanwhile& now) { return QStringLiteral("meanwhile: ") + now.now.book.cim; },
                          [](const IsbnTaken& taken) { return QStringLiteral("taken %1").arg(taken.title.book); },
                          [](const Refused& refused) { return QStringLiteral("refused: ") + refused.reason; },
                      },
                      outcome);
}

// Abigél as the national library gives it: its author new to the register, the
// register's Jókai spelled in capitals, a publisher new to it.
rules::TakenTitle takenAbigel()
{
    rules::TakenTitle title;
    // Filled by position: title, author, second author, publisher, year, description. Two
    // neighbouring ids swapped here would still compile.
    title.record.book = {QStringLiteral("Abigél"), newAuthor, spelledOtherwise, newPublisher, 2019, QString()};
    title.record.tovabbiSzerzok = {3, newAuthor};
    title.record.description.isbn = QStringLiteral("9789634154709");
    title.record.description.kiadashelye = QStringLiteral("Budapest");
    // The second name differs from the seeded "Jókai Mór" in case and in its doubled space, so it
    // is matched to author 1 only if both differences are ignored.
    title.newNames.authors = {{newAuthor, QStringLiteral("Szabó Magda")},
                              {spelledOtherwise, QStringLiteral("JÓKAI  MÓR")}};
    title.newNames.publishers = {{newPublisher, QStringLiteral("Magvető")}};
    title.source = {QStringLiteral("OSZK"), QStringLiteral("008612345"), QStringLiteral("HU-BuOSZ"), today};
    title.today = today;
    return title;
}

// Puts the sizes of the four tables an addition writes to into one row, so a single comparison
// before and after reveals a stray title, author, publisher or copy.
QStringList counts(TestRegister& reg)
{
    return reg.rows({QStringLiteral("select (select count(*) from tkonyvek) as k, (select count(*) from tszerzo) as s,"
                                    " (select count(*) from kiado) as p, (select count(*) from tpeldany) as c")},
                    {QStringLiteral("k"), QStringLiteral("s"), QStringLiteral("p"), QStringLiteral("c")});
}

} // namespace

class TakenRecordRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once, after the last test function, when no test needs the shared
    // database any more.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    void takenTitleIsStoredWithItsNamesSourceAndCopy_data() { dbtest::addEngineRows(); }

    void takenTitleIsStoredWithItsNamesSourceAndCopy()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // The new title gets id 4 and its first copy number 1, both counted on from what seed()
        // put in.
        QCOMPARE(described(rules::addTakenTitle(reg.database(), takenAbigel())), QStringLiteral("added 4, copy 1"));
        // The new author once, though named twice; Jókai matched, not added again.
        QCOMPARE(reg.rows({QStringLiteral("select szerzoazon, nev from tszerzo order by szerzoazon")},
                          {QStringLiteral("szerzoazon"), QStringLiteral("nev")}),
                 (QStringList{"1|Jókai Mór", "2|Mikszáth Kálmán", "3|Čapek Karel", "4|Szabó Magda"}));
        QCOMPARE(
            reg.rows({QStringLiteral("select kiadnev from kiado where kiadazon = 3")}, {QStringLiteral("kiadnev")}),
            QStringList{"Magvető"});
        // Dereferenced unchecked, which relies on the comparison above: QCOMPARE leaves the
        // function on a mismatch, so title 4 exists here.
        const rules::CatalogueRecord stored = *rules::readCatalogueRecord(reg.database(), 4);
        QCOMPARE(stored.book.szerzo, std::optional<std::int32_t>(4));
        QCOMPARE(stored.book.szerzo2, std::optional<std::int32_t>(1));
        QCOMPARE(stored.book.kiado, std::optional<std::int32_t>(3));
        QCOMPARE(stored.tovabbiSzerzok, (std::vector<std::int32_t>{3, 4}));
        QCOMPARE(stored.description.kiadashelye, QStringLiteral("Budapest"));
        const std::optional<rules::RecordSource> source = rules::readRecordSource(reg.database(), 4);
        // Must come before the dereference below; QVERIFY returns from the test when there is no
        // source.
        QVERIFY(source);
        QVERIFY(*source == takenAbigel().source);
        QCOMPARE(rules::sourceSentence(*source), QStringLiteral("Forrás: OSZK, 008612345 (HU-BuOSZ), 2027.01.03."));
        // A seeded title has no source, so the reader returns an empty optional for it.
        QVERIFY(!rules::readRecordSource(reg.database(), 1));
        QCOMPARE(reg.rows({QStringLiteral("select konyv, leltariszam from tpeldany")},
                          {QStringLiteral("konyv"), QStringLiteral("leltariszam")}),
                 QStringList{"4|1"});
    }

    // A record the register does not take, or one whose ISBN it has, adds no name and
    // no title; nor does one whose copy fails half-way: all or nothing.
    void nothingIsAddedWhereTheTitleIsNot_data()
    {
        dbtest::addEngineColumn();
        QTest::addColumn<QString>("isbn");
        QTest::addColumn<bool>("copyFails");
        // Holds just the beginning of the expected text, since a refusal goes on with its reason.
        QTest::addColumn<QString>("told");
        for (const Engine engine : dbtest::engines()) {
            // The first twelve digits, weighted 1 and 3 in turn, sum to 111, so the check digit
            // must be 9; this number ends in 8.
            dbtest::newEngineRow(engine, "wrong check digit") << "9789634154708" << false << "refused";
            // Its check digit is right (sum 138, digit 2), so it gets past that test and meets
            // title 1, which is given this ISBN below.
            dbtest::newEngineRow(engine, "isbn in the register") << "9789631195392" << false << "taken 1";
            dbtest::newEngineRow(engine, "copy fails") << "9789634154709" << true << "fails";
        }
    }

    void nothingIsAddedWhereTheTitleIsNot()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, isbn);
        QFETCH(bool, copyFails);
        QFETCH(QString, told);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        reg.execute({QStringLiteral("update tkonyvek set isbn = '9789631195392' where konyvazon = 1")});
        // The trigger aborts the insert of the copy, so the addition breaks after it has been
        // accepted as valid. SQLite takes the trigger body inline.
        if (copyFails && engine == Engine::Sqlite)
            reg.execute({QStringLiteral("create trigger nincs_peldany before insert on tpeldany "
                                        "begin select raise(abort, 'nincs példány'); end")});
        // PostgreSQL needs the trigger function to exist before the trigger that names it. The
        // trigger sits on tpeldany_adat here, not on tpeldany as for SQLite.
        if (copyFails && engine == Engine::Postgres) {
            reg.execute({QStringLiteral("create function nincs_peldany() returns trigger language plpgsql as "
                                        "$$ begin raise exception 'nincs példány'; end $$")});
            reg.execute({QStringLiteral("create trigger nincs_peldany before insert on tpeldany_adat "
                                        "for each row execute function nincs_peldany()")});
        }
        // Taken after the setup statements and right before the call, so any difference later
        // comes from addTakenTitle().
        const QStringList before = counts(reg);
        rules::TakenTitle title = takenAbigel();
        title.record.description.isbn = isbn;
        QString outcome;
        // A refusal or a duplicate is returned as an outcome, while a database error arrives as a
        // thrown Failure; both become text for one check.
        try {
            outcome = described(rules::addTakenTitle(reg.database(), title));
        } catch (const Failure&) {
            outcome = QStringLiteral("fails");
        }
        QVERIFY2(outcome.startsWith(told), qPrintable(outcome));
        QCOMPARE(counts(reg), before);
    }

    // Filling a title the register has: the catalogue's values where it has them, the
    // librarian's kept where it has none, and only while the title holds what she saw.
    void fillKeepsWhatTheCatalogueLacks_data() { dbtest::addEngineRows(); }

    void fillKeepsWhatTheCatalogueLacks()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        reg.execute({QStringLiteral("update tkonyvek set megjegyzes = 'dedikált', isbn = '9789634154709' "
                                    "where konyvazon = 1")});
        // Read after the update above, so it includes the remark and the ISBN. It is the state the
        // later fill is checked against.
        const rules::CatalogueRecord held = *rules::readCatalogueRecord(reg.database(), 1);
        rules::CatalogueRecord catalogue;
        // An empty optional or an empty string means the catalogue has no value; second author,
        // publisher and description must therefore come from the held record.
        catalogue.book = {QStringLiteral("Az arany ember"), newAuthor, std::nullopt, std::nullopt, 1975, QString()};
        catalogue.description.kiadashelye = QStringLiteral("Budapest");
        catalogue.description.targyszavak = QStringList{QStringLiteral("magyar irodalom")};
        const rules::CatalogueRecord filled = rules::filledRecord(held, catalogue);
        QCOMPARE(filled.description.megjegyzes, QStringLiteral("dedikált"));
        QCOMPARE(filled.book.szerzo2, std::optional<std::int32_t>(2));
        QCOMPARE(filled.book.kiado, std::optional<std::int32_t>(1));
        QCOMPARE(filled.book.kiadev, std::optional<std::int32_t>(1975));
        QCOMPARE(filled.book.leiras, QStringLiteral("regény"));

        // In order: the title's id, the record the librarian saw, the record to write, the new
        // author and publisher names, and the source.
        rules::TakenFill fill{1,
                              held,
                              filled,
                              {{{newAuthor, QStringLiteral("Jókai Mór")}}, {}},
                              {QStringLiteral("OSZK"), QStringLiteral("1"), QString(), today}};
        // Plays a change made by someone else between reading and filling: the stored title no
        // longer equals held, so the fill must not write.
        reg.execute({QStringLiteral("update tkonyvek set cim = 'Az arany ember (új)' where konyvazon = 1")});
        QCOMPARE(described(rules::fillFromCatalogue(reg.database(), fill)),
                 QStringLiteral("meanwhile: Az arany ember (új)"));
        // The rejected fill must not leave its source behind either.
        QVERIFY(!rules::readRecordSource(reg.database(), 1));
        // Puts the title back, so the row equals held again and the very same fill goes through.
        reg.execute({QStringLiteral("update tkonyvek set cim = 'Az arany ember' where konyvazon = 1")});

        QCOMPARE(described(rules::fillFromCatalogue(reg.database(), fill)), QStringLiteral("changed"));
        const rules::CatalogueRecord now = *rules::readCatalogueRecord(reg.database(), 1);
        QCOMPARE(now.book.szerzo, std::optional<std::int32_t>(1));
        QCOMPARE(now.book.kiadev, std::optional<std::int32_t>(1975));
        QCOMPARE(now.description.megjegyzes, QStringLiteral("dedikált"));
        QCOMPARE(now.description.targyszavak, QStringList{QStringLiteral("magyar irodalom")});
        QCOMPARE(rules::readRecordSource(reg.database(), 1)->katalogus, QStringLiteral("OSZK"));
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as db from tszerzo")}, {QStringLiteral("db")}),
                 QStringList{"3"});
        // No title has this id, and that is told apart from a title that changed.
        fill.book = 99;
        QCOMPARE(described(rules::fillFromCatalogue(reg.database(), fill)), QStringLiteral("gone"));
    }
};

QTEST_GUILESS_MAIN(TakenRecordRulesTest)
#include "tst_takenrecordrules.moc"
