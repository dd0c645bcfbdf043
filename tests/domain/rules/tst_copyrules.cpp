#include "testregister.h"

#include "core/overloaded.h"
#include "db/database.h"
#include "db/query.h"
#include "db/schema.h"
#include "rules/books.h"
#include "rules/copies.h"
#include "rules/lending.h"
#include "rules/scanning.h"
#include "rules/stockcheck.h"
#include "rules/withdrawals.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <functional>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

QString described(const rules::AddCopiesOutcome& outcome)
{
    using namespace rules::copies;
    return std::visit(core::Overloaded{
                          [](const Added& added) {
                              return QStringLiteral("added %1-%2").arg(added.firstNumber).arg(added.lastNumber);
                          },
                          [](const BookGone&) { return QStringLiteral("book gone"); },
                          [](const NumberTaken& taken) { return QStringLiteral("taken %1").arg(taken.number); },
                          [](const Refused& refused) { return QStringLiteral("refused: %1").arg(refused.reason); },
                      },
                      outcome);
}

QString described(const rules::ChangeCopyOutcome& outcome)
{
    using namespace rules::copies;
    return std::visit(core::Overloaded{
                          [](const Changed&) { return QStringLiteral("changed"); },
                          [](const CopyGone&) { return QStringLiteral("copy gone"); },
                          [](const NumberTaken& taken) { return QStringLiteral("taken %1").arg(taken.number); },
                          [](const Refused& refused) { return QStringLiteral("refused: %1").arg(refused.reason); },
                          [](const NumberKept&) { return QStringLiteral("number kept"); },
                      },
                      outcome);
}

QString described(const rules::DeleteCopyOutcome& outcome)
{
    using namespace rules::copies;
    return std::visit(
        core::Overloaded{
            [](const Deleted&) { return QStringLiteral("deleted"); },
            [](const CopyGone&) { return QStringLiteral("copy gone"); },
            [](const EverLent&) { return QStringLiteral("ever lent"); },
            [](const Withdrawn& withdrawn) { return QStringLiteral("withdrawn on %1").arg(withdrawn.label); },
            [](const InCheck& check) { return QStringLiteral("in check %1").arg(check.check); },
        },
        outcome);
}

QString givenBefore(int number)
{
    return QStringLiteral("A(z) %1 leltári számot a nyilvántartás már kiadta egy azóta törölt vagy átszámozott "
                          "példánynak, és egy leltári szám nem adható ki újra. Adjon meg másik számot, vagy hagyja "
                          "üresen, és a program ad egyet.")
        .arg(number);
}

// A copy's id by its inventory number; 0 where no copy has it.
int copyNumbered(TestRegister& reg, int number)
{
    const QStringList ids = reg.rows({QStringLiteral("select peldanyazon from tpeldany where leltariszam=:szam")},
                                     {QStringLiteral("peldanyazon")}, {{"szam", number}});
    return ids.isEmpty() ? 0 : ids.first().toInt();
}

QString lent(TestRegister& reg, const rules::LendOutcome& outcome)
{
    if (const auto* recorded = std::get_if<rules::lent::Recorded>(&outcome)) {
        const QStringList copy = reg.rows({QStringLiteral("select p.leltariszam from tkolcsonzes k "
                                                          "left join tpeldany p on p.peldanyazon=k.peldany "
                                                          "where k.kolcsazon=:id")},
                                          {QStringLiteral("leltariszam")}, {{"id", recorded->loan}});
        return copy.value(0).isEmpty() ? QStringLiteral("lent without a copy")
                                       : QStringLiteral("lent %1").arg(copy.value(0));
    }
    if (const auto* already = std::get_if<rules::lent::LentAlready>(&outcome))
        return QStringLiteral("lent already: %1").arg(already->holder);
    return QStringLiteral("other lending outcome");
}

// One step of a case, in words: "add <book> <count> [at <number>]", "add <book> 1 price
// <forints>", "add <book> 1 source <source>", "change <number> to <number>", "delete
// <number>", "lend <member> <book>", "lend again <member> <book>", "give back <number>".
QString step(TestRegister& reg, const QString& words)
{
    const QStringList w = words.split(u' ');
    if (w[0] == u"add") {
        rules::NewCopies copies;
        copies.book = w[1].toInt();
        copies.count = w[2].toInt();
        if (w.size() > 4 && w[3] == u"at")
            copies.firstNumber = w[4].toInt();
        if (w.size() > 4 && w[3] == u"price")
            copies.data.price = w[4].toInt();
        if (w.size() > 4 && w[3] == u"source")
            copies.data.source = w[4];
        return described(rules::addCopies(reg.database(), copies));
    }
    if (w[0] == u"change")
        return described(rules::changeCopy(reg.database(), {copyNumbered(reg, w[1].toInt()), w[3].toInt(), {}}));
    if (w[0] == u"delete")
        return described(rules::deleteCopy(reg.database(), copyNumbered(reg, w[1].toInt())));
    if (w[0] == u"lend" && w[1] == u"again")
        return lent(reg, rules::lend(reg.database(), {w[2].toInt(), w[3].toInt(), 0, true}));
    if (w[0] == u"lend")
        return lent(reg, rules::lend(reg.database(), {w[1].toInt(), w[2].toInt(), 0, false}));
    if (w[0] == u"give") {
        const QStringList loan = reg.rows({QStringLiteral("select k.kolcsazon from tkolcsonzes k join tpeldany p "
                                                          "on p.peldanyazon=k.peldany where p.leltariszam=:szam")},
                                          {QStringLiteral("kolcsazon")}, {{"szam", w[2].toInt()}});
        return rules::giveBack(reg.database(), loan.value(0).toInt(), {QDate::currentDate(), 7})
            ? QStringLiteral("given back")
            : QStringLiteral("no loan");
    }
    qFatal("unknown step");
}

// The seed with a title of one copy (book 1, number 1) and one of forty copies
// (book 2, numbers 2 to 41), twenty of them lent to Kiss Anna (1).
void oneCopyBesideMany(TestRegister& reg)
{
    reg.seed();
    QCOMPARE(step(reg, QStringLiteral("add 1 1")), QStringLiteral("added 1-1"));
    QCOMPARE(step(reg, QStringLiteral("add 2 40")), QStringLiteral("added 2-41"));
    for (int loan = 0; loan < 20; ++loan)
        QCOMPARE(step(reg, QStringLiteral("lend 1 2")), QStringLiteral("lent %1").arg(loan + 2));
}

// The statements the action sent; none where it did not do what it was to.
std::uint64_t statementsOf(const std::function<bool()>& action)
{
    const std::uint64_t before = db::statementsRun();
    return action() ? db::statementsRun() - before : 0;
}

const QStringList copiesSelect{QStringLiteral("select konyv,leltariszam from tpeldany order by leltariszam")};
const QStringList copiesColumns{QStringLiteral("konyv"), QStringLiteral("leltariszam")};

} // namespace

class CopyRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // The seed's books have no copies; Tóth Béla (2) has "R.U.R." (3) on a loan that
    // names no copy.
    void stepsGiveTheirOutcomes_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QStringList>("copies");
        for (const Engine engine : dbtest::engines()) {
            const auto row = [engine](const char* name) -> QTestData& { return dbtest::newEngineRow(engine, name); };
            row("numbers one above the highest")
                << QStringList{"add 1 2", "add 2 1"} << QStringList{"added 1-2", "added 3-3"}
                << QStringList{"1|1", "1|2", "2|3"};
            row("a deleted number is never given again")
                << QStringList{"add 1 3", "delete 3", "add 1 1"} << QStringList{"added 1-3", "deleted", "added 4-4"}
                << QStringList{"1|1", "1|2", "1|4"};
            row("a number given by hand while free, the next above it")
                << QStringList{"add 1 1", "add 1 2 at 10", "add 2 1"}
                << QStringList{"added 1-1", "added 10-11", "added 12-12"} << QStringList{"1|1", "1|10", "1|11", "2|12"};
            row("a taken number refused")
                << QStringList{"add 1 3", "add 2 2 at 0", "add 2 2 at 3", "add 2 1 at 2"}
                << QStringList{"added 1-3", "refused: A leltári szám pozitív egész szám legyen.", "taken 3", "taken 2"}
                << QStringList{"1|1", "1|2", "1|3"};
            row("a deleted copy's number never given again by hand")
                << QStringList{"add 1 2", "delete 2", "add 2 1 at 2", "add 2 2 at 1", "add 2 1"}
                << QStringList{"added 1-2", "deleted", "refused: " + givenBefore(2), "taken 1", "added 3-3"}
                << QStringList{"1|1", "2|3"};
            row("a renumbered copy's number never given again")
                << QStringList{"add 1 1", "change 1 to 9001", "add 2 1 at 1", "add 2 1", "change 9002 to 1"}
                << QStringList{"added 1-1", "changed", "refused: " + givenBefore(1), "added 9002-9002",
                               "refused: " + givenBefore(1)}
                << QStringList{"1|9001", "2|9002"};
            row("a copy takes back its own number")
                << QStringList{"add 1 1", "change 1 to 5", "change 5 to 1", "add 2 1 at 5"}
                << QStringList{"added 1-1", "changed", "changed", "refused: " + givenBefore(5)} << QStringList{"1|1"};
            row("a number changed to a taken one refused, to a free one moves the counter")
                << QStringList{"add 1 2", "change 2 to 1", "change 2 to 20", "add 1 1"}
                << QStringList{"added 1-2", "taken 1", "changed", "added 21-21"} << QStringList{"1|1", "1|20", "1|21"};
            row("values the register cannot take")
                << QStringList{"add 1 0", "add 1 1 price -1", "add 1 1 source lopás", "add 9 1"}
                << QStringList{"refused: Egyszerre 1 és 999 közötti számú példány vehető fel.",
                               "refused: Az ár nem lehet negatív.",
                               "refused: A forrás csak vétel, ajándék, csere, egyéb lehet.", "book gone"}
                << QStringList{};
            row("two copies lent without a question, the question at the third")
                << QStringList{"add 1 2", "lend 1 1", "lend 2 1", "lend 1 1", "lend again 1 1"}
                << QStringList{"added 1-2", "lent 1", "lent 2", "lent already: Kiss Anna", "lent without a copy"}
                << QStringList{"1|1", "1|2"};
            row("the lowest free number lent, a copy given back lent again")
                << QStringList{"add 1 3", "lend 1 1", "lend 2 1", "give back 1", "lend 2 1", "lend 1 1"}
                << QStringList{"added 1-3", "lent 1", "lent 2", "given back", "lent 1", "lent 3"}
                << QStringList{"1|1", "1|2", "1|3"};
            row("a loan naming no copy holds one")
                << QStringList{"add 3 1", "lend 1 3", "add 3 1", "lend 1 3"}
                << QStringList{"added 1-1", "lent already: Tóth Béla", "added 2-2", "lent 1"}
                << QStringList{"3|1", "3|2"};
            row("a title without copies lends as before")
                << QStringList{"lend 1 1", "lend 2 1"} << QStringList{"lent without a copy", "lent already: Kiss Anna"}
                << QStringList{};
            row("a copy lent, or lent once, is not deleted")
                << QStringList{"add 1 2", "lend 1 1", "delete 1", "give back 1", "delete 1", "delete 2", "delete 2"}
                << QStringList{"added 1-2", "lent 1", "ever lent", "given back", "ever lent", "deleted", "copy gone"}
                << QStringList{"1|1"};
            row("a copy lent, or lent once, keeps its number")
                << QStringList{"add 1 2", "lend 1 1", "change 1 to 7", "give back 1", "change 1 to 7", "change 2 to 8"}
                << QStringList{"added 1-2", "lent 1", "number kept", "given back", "number kept", "changed"}
                << QStringList{"1|1", "1|8"};
        }
    }

    void stepsGiveTheirOutcomes()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);
        QFETCH(QStringList, copies);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();

        QStringList seen;
        for (const QString& words : steps)
            seen.append(step(reg, words));
        QCOMPARE(seen, outcomes);
        QCOMPARE(reg.rows(copiesSelect, copiesColumns), copies);
    }

    // A register that kept no list of the numbers given gets one with its step: the
    // numbers its copies have, and those its change log names for copies deleted or
    // renumbered before, are given already.
    void theListOfNumbersStartsFromTheChangeLog_data() { dbtest::addEngineRows(); }

    void theListOfNumbersStartsFromTheChangeLog()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        const QString file = reg.aliases().path(QStringLiteral("register.sqlite"));
        const auto administer = [&](const QString& statement) {
            if (engine == Engine::Postgres) {
                testdb::administer(reg.database().connection().databaseName(), statement);
                return;
            }
            reg.database().disconnect();
            {
                QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("lepes"));
                connection.setDatabaseName(file);
                QVERIFY(connection.open());
                QSqlQuery query(connection);
                QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("lepes"));
        };
        const QStringList before = engine == Engine::Postgres
            ? QStringList{QStringLiteral("drop table tleltariszamok"),
                          QStringLiteral("drop function tleltariszamok_ir() cascade")}
            : QStringList{QStringLiteral("drop trigger tleltariszamok_felvetel"),
                          QStringLiteral("drop trigger tleltariszamok_atszamozas"),
                          QStringLiteral("drop table tleltariszamok")};
        for (const QString& statement : before)
            administer(statement);
        // Written as another program would on a register before the step: only the
        // change log keeps the numbers given.
        for (const QString& statement :
             {QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 1), (1, 2), (1, 3)"),
              QStringLiteral("delete from tpeldany where leltariszam = 2"),
              QStringLiteral("update tpeldany set leltariszam = 30 where leltariszam = 3")})
            reg.execute({statement});
        const QString resource = engine == Engine::Postgres
            ? QStringLiteral(":/db/schema/postgresql/009-leltariszamok.sql")
            : QStringLiteral(":/db/schema/sqlite/009-leltariszamok.sql");
        for (const QString& statement : db::schemaStatements(resource))
            administer(statement);
        QCOMPARE(reg.rows({QStringLiteral("select leltariszam from tleltariszamok order by leltariszam")},
                          {QStringLiteral("leltariszam")}),
                 (QStringList{"1", "2", "3", "30"}));
        QCOMPARE(step(reg, QStringLiteral("add 2 1 at 2")), QStringLiteral("refused: ") + givenBefore(2));
        QCOMPARE(step(reg, QStringLiteral("add 2 1 at 3")), QStringLiteral("refused: ") + givenBefore(3));
    }

    // The loans grid's numbers: a loan that names a copy has its number, one that names
    // none is not listed.
    void loansHaveTheirCopiesNumbers_data() { dbtest::addEngineRows(); }

    void loansHaveTheirCopiesNumbers()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        QCOMPARE(step(reg, QStringLiteral("add 1 1 at 7")), QStringLiteral("added 7-7"));
        const auto lent = std::get<rules::lent::Recorded>(rules::lend(reg.database(), {1, 1, 0, false}));
        const QHash<std::int32_t, std::int32_t> numbers = rules::inventoryNumbersOfLoans(reg.database());
        QCOMPARE(numbers, (QHash<std::int32_t, std::int32_t>{{lent.loan, 7}}));
    }

    // A book added gets its first copy in the same transaction, numbered after the
    // highest ever given, and lends at once.
    void bookAddedWithItsFirstCopy_data() { dbtest::addEngineRows(); }

    void bookAddedWithItsFirstCopy()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        QCOMPARE(step(reg, QStringLiteral("add 1 2")), QStringLiteral("added 1-2"));
        QCOMPARE(step(reg, QStringLiteral("delete 2")), QStringLiteral("deleted"));
        const std::int32_t book = rules::addBookWithFirstCopy(
            reg.database(), rules::Book{QStringLiteral("Egri csillagok"), 1, -1, 1, 1901, QString()},
            QDate(2026, 12, 16));
        QCOMPARE(book, 4);
        QCOMPARE(reg.rows({QStringLiteral("select konyv, leltariszam, beszerzes, forras from tpeldany where konyv=4")},
                          {QStringLiteral("konyv"), QStringLiteral("leltariszam"), QStringLiteral("beszerzes"),
                           QStringLiteral("forras")}),
                 QStringList{"4|3|2026-12-16|egyéb"});
        QCOMPARE(step(reg, QStringLiteral("lend 1 4")), QStringLiteral("lent 3"));
    }

    // Lending sends as many statements for a title of one copy as for one of many
    // copies and loans: the member's and the book's locks, the look at the copies, the
    // insert and the member's reservation fulfilled, with no look at the register's
    // catalogue. A shared register takes
    // each lock as a statement of its own before the row's read, since the desk may
    // not lock a row by updating it.
    void lendingTakesAFixedNumberOfStatements_data() { dbtest::addEngineRows(); }

    void lendingTakesAFixedNumberOfStatements()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        oneCopyBesideMany(reg);
        const auto lendingOf = [&reg](int book) {
            return statementsOf([&reg, book] {
                return std::holds_alternative<rules::lent::Recorded>(rules::lend(reg.database(), {2, book, 0, false}));
            });
        };
        const std::uint64_t lendingMany = lendingOf(2);
        QCOMPARE(lendingMany, std::uint64_t(engine == Engine::Postgres ? 7 : 5));
        QCOMPARE(lendingMany, lendingOf(1));
    }

    // A scan at the desk sends as many statements for the one copy of a title as for a
    // copy of a title of many copies, loans and withdrawn copies, lent and taken back
    // alike, the limit per member asked: a lending locks the member, reads the copy,
    // locks its book, reads it again, counts the member's loans, inserts and fulfils the
    // member's reservation of the title; a return reads the copy, deletes its loan,
    // locking its book in the same statement (where the engine locks rows), and holds
    // the copy for the first in line.
    void scanningTakesAFixedNumberOfStatements_data() { dbtest::addEngineRows(); }

    void scanningTakesAFixedNumberOfStatements()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        oneCopyBesideMany(reg);
        const std::int32_t list =
            std::get<rules::withdrawal::Created>(rules::newWithdrawalList(reg.database(), QDate(2027, 1, 4), QString()))
                .list;
        for (const std::int32_t number : {22, 23, 24})
            QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
                rules::withdrawCopy(reg.database(), list, number, QStringLiteral("elavult"))));
        const auto lent = [&reg](std::int32_t number) {
            return std::holds_alternative<rules::scan::Lent>(rules::lendCopy(reg.database(), {2, number, 5}));
        };
        const auto returned = [&reg](std::int32_t number) {
            return std::holds_alternative<rules::scan::Returned>(
                rules::returnCopy(reg.database(), number, {QDate::currentDate(), 7}));
        };
        const std::uint64_t lendingOne = statementsOf([&] { return lent(1); });
        QCOMPARE(lendingOne, std::uint64_t(engine == Engine::Postgres ? 10 : 7));
        QCOMPARE(statementsOf([&] { return lent(41); }), lendingOne);
        const std::uint64_t returningOne = statementsOf([&] { return returned(1); });
        QCOMPARE(returningOne, std::uint64_t(3));
        QCOMPARE(statementsOf([&] { return returned(41); }), returningOne);
    }

    // An entry of a stock check sends as many statements for any copy, in the stock,
    // lent, withdrawn or unknown, and for a number entered again: the check's lock, the
    // copy's read and the insert.
    void stockCheckEntryTakesAFixedNumberOfStatements_data() { dbtest::addEngineRows(); }

    void stockCheckEntryTakesAFixedNumberOfStatements()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        oneCopyBesideMany(reg);
        const std::int32_t list =
            std::get<rules::withdrawal::Created>(rules::newWithdrawalList(reg.database(), QDate(2027, 1, 4), QString()))
                .list;
        QVERIFY(std::holds_alternative<rules::withdrawal::Withdrawn>(
            rules::withdrawCopy(reg.database(), list, 30, QStringLiteral("elavult"))));
        const std::int32_t check =
            std::get<rules::stockcheck::Started>(
                rules::startStockCheck(reg.database(), QStringLiteral("2027"), QDate(2027, 1, 5)))
                .check;
        const auto entered = [&reg, check](std::int32_t number) {
            return std::holds_alternative<rules::stockcheck::Entered>(
                rules::enterInventoryNumber(reg.database(), check, number));
        };
        // The one copy of a title, one lent, one withdrawn, none, one entered again.
        for (const std::int32_t number : {1, 2, 30, 99, 1})
            QCOMPARE(statementsOf([&] { return entered(number); }), std::uint64_t(engine == Engine::Postgres ? 4 : 3));
    }

    // A copy's data as the register keeps it: the date as text, no price as none.
    void copyDataAsStored_data() { dbtest::addEngineRows(); }

    void copyDataAsStored()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        rules::NewCopies copies;
        copies.book = 2;
        copies.count = 2;
        copies.data = {QStringLiteral("M 12"), QDate(2026, 3, 4), QStringLiteral("ajándék"), 1500,
                       QStringLiteral("dedikált")};
        QCOMPARE(described(rules::addCopies(reg.database(), copies)), QStringLiteral("added 1-2"));
        QCOMPARE(described(rules::changeCopy(
                     reg.database(),
                     {copyNumbered(reg, 2),
                      2,
                      {QStringLiteral("M 13"), QDate(), QStringLiteral("vétel"), std::nullopt, QString()}})),
                 QStringLiteral("changed"));
        QCOMPARE(described(rules::addFirstCopy(reg.database(), 3, QDate(2026, 12, 16))), QStringLiteral("added 3-3"));

        const QStringList columns{QStringLiteral("konyv"),      QStringLiteral("leltariszam"), QStringLiteral("jelzet"),
                                  QStringLiteral("beszerzes"),  QStringLiteral("forras"),      QStringLiteral("ar"),
                                  QStringLiteral("megjegyzes"), QStringLiteral("nincs_datum")};
        QCOMPARE(reg.rows({QStringLiteral("select p.*, case when beszerzes is null then 'x' else '' end as nincs_datum "
                                          "from tpeldany p order by leltariszam")},
                          columns),
                 (QStringList{"2|1|M 12|2026-03-04|ajándék|1500|dedikált|", "2|2|M 13||vétel|||x",
                              "3|3||2026-12-16|egyéb|||"}));
    }
};

QTEST_GUILESS_MAIN(CopyRulesTest)
#include "tst_copyrules.moc"
