#include "testregister.h"

#include "core/overloaded.h"
#include "db/database.h"
#include "rules/copies.h"
#include "rules/copykeeping.h"
#include "rules/copystate.h"
#include "rules/exhibitionloans.h"
#include "rules/lending.h"
#include "rules/readingroom.h"
#include "rules/scanning.h"
#include "rules/withdrawals.h"

#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

QString described(TestRegister& reg, const rules::LendOutcome& outcome)
{
    using namespace rules::lent;
    if (const auto* recorded = std::get_if<Recorded>(&outcome)) {
        const QStringList copy =
            reg.rows({QStringLiteral("select p.leltariszam from tkolcsonzes k left join "
                                     "tpeldany p on p.peldanyazon=k.peldany where k.kolcsazon=:id")},
                     {QStringLiteral("leltariszam")}, {{"id", recorded->loan}});
        return copy.value(0).isEmpty() ? QStringLiteral("lent without a copy") : QStringLiteral("lent %1").arg(copy[0]);
    }
    if (const auto* already = std::get_if<LentAlready>(&outcome))
        return QStringLiteral("lent already: %1").arg(already->holder);
    if (std::holds_alternative<ReadingRoomOnly>(outcome))
        return QStringLiteral("reading room only");
    if (const auto* away = std::get_if<OnExhibition>(&outcome))
        return QStringLiteral("on exhibition: %1").arg(away->institution);
    return std::holds_alternative<Withdrawn>(outcome) ? QStringLiteral("withdrawn") : QStringLiteral("other");
}

QString described(const rules::LendCopyOutcome& outcome)
{
    using namespace rules;
    return std::visit(
        core::Overloaded{
            [](const scan::Lent& lent) { return QStringLiteral("lent: %1").arg(lent.title); },
            [](const scan::ReadingRoomCopy& copy) { return QStringLiteral("reading room: %1").arg(copy.title); },
            [](const scan::OnExhibition& copy) { return QStringLiteral("on exhibition: %1").arg(copy.institution); },
            [](const scan::OnLoan& out) { return QStringLiteral("on loan: %1").arg(out.holder); },
            [](const lent::Withdrawn&) { return QStringLiteral("withdrawn"); },
            [](const auto&) { return QStringLiteral("other"); },
        },
        outcome);
}

QString described(const rules::ReadingRoomOutcome& outcome)
{
    using namespace rules;
    return std::visit(
        core::Overloaded{
            [](const readingroom::Recorded& used) {
                return QStringLiteral("used: %1, %2").arg(used.member, used.title);
            },
            [](const lent::MemberGone&) { return QStringLiteral("member gone"); },
            [](const scan::UnknownNumber&) { return QStringLiteral("unknown number"); },
            [](const scan::OnLoan& out) { return QStringLiteral("on loan: %1").arg(out.holder); },
            [](const lent::Withdrawn&) { return QStringLiteral("withdrawn"); },
            [](const scan::OnExhibition& copy) { return QStringLiteral("on exhibition: %1").arg(copy.institution); },
        },
        outcome);
}

QString described(const rules::AddExhibitionCopyOutcome& outcome)
{
    using namespace rules::exhibition;
    return std::visit(core::Overloaded{
                          [](const Added& added) { return QStringLiteral("added %1").arg(added.title); },
                          [](const LoanGone&) { return QStringLiteral("loan gone"); },
                          [](const UnknownNumber&) { return QStringLiteral("unknown number"); },
                          [](const Withdrawn&) { return QStringLiteral("withdrawn"); },
                          [](const OnLoan& out) { return QStringLiteral("on loan: %1").arg(out.holder); },
                          [](const AlreadyOut& out) { return QStringLiteral("out already: %1").arg(out.institution); },
                          [](const Refused& refused) { return QStringLiteral("refused: %1").arg(refused.reason); },
                      },
                      outcome);
}

QString described(const rules::ReturnExhibitionCopyOutcome& outcome)
{
    using namespace rules::exhibition;
    return std::visit(core::Overloaded{
                          [](const Returned& back) { return QStringLiteral("back %1").arg(back.title); },
                          [](const UnknownNumber&) { return QStringLiteral("unknown number"); },
                          [](const NotOut&) { return QStringLiteral("not out"); },
                      },
                      outcome);
}

int copyNumbered(TestRegister& reg, int number)
{
    return reg
        .rows({QStringLiteral("select peldanyazon from tpeldany where leltariszam=:szam")},
              {QStringLiteral("peldanyazon")}, {{"szam", number}})
        .value(0)
        .toInt();
}

// One step of a case in words: "add <book> <count>", "reading room <number>", "lend
// [again] <member> <book>", "scan <member> <number>", "return <number>", "use <member>
// <number>", "open <institution>", "exhibit <loan> <number>", "back <loan> <number>",
// "withdraw <number>".
QString step(TestRegister& reg, const QString& words)
{
    db::Database& database = reg.database();
    const QStringList w = words.split(u' ');
    if (w[0] == u"add")
        return std::holds_alternative<rules::copies::Added>(
                   rules::addCopies(database, {w[1].toInt(), w[2].toInt(), std::nullopt, {}}))
            ? QStringLiteral("added")
            : QStringLiteral("not added");
    if (words.startsWith(u"reading room")) {
        const int copy = copyNumbered(reg, w[2].toInt());
        rules::CopyKeeping keeping = rules::copyKeeping(database, copy);
        keeping.use = rules::readingRoomUse;
        return std::holds_alternative<rules::keeping::Changed>(rules::changeCopyKeeping(database, copy, keeping))
            ? QStringLiteral("reading room")
            : QStringLiteral("not changed");
    }
    if (w[0] == u"lend") {
        const bool again = w[1] == u"again";
        return described(reg, rules::lend(database, {w[again ? 2 : 1].toInt(), w[again ? 3 : 2].toInt(), 0, again}));
    }
    if (w[0] == u"scan")
        return described(rules::lendCopy(database, {w[1].toInt(), w[2].toInt(), 0}));
    if (w[0] == u"return")
        return std::holds_alternative<rules::scan::Returned>(
                   rules::returnCopy(database, w[1].toInt(), {QDate::currentDate()}))
            ? QStringLiteral("returned")
            : QStringLiteral("not returned");
    if (w[0] == u"use")
        return described(rules::recordReadingRoomUse(database, w[1].toInt(), w[2].toInt()));
    if (w[0] == u"open") {
        const rules::OpenExhibitionOutcome opened = rules::openExhibitionLoan(
            database,
            {w.mid(1).join(u' '), QStringLiteral("Régi könyvek"), QString(), QDate(2027, 2, 1), QDate(2027, 5, 1)});
        return QStringLiteral("opened %1").arg(std::get<rules::exhibition::Opened>(opened).loan);
    }
    if (w[0] == u"exhibit")
        return described(rules::addExhibitionCopy(
            database, {w[1].toInt(), w[2].toInt(), 100000, QStringLiteral("jó, a gerinc kopott")}));
    if (w[0] == u"back")
        return described(rules::returnExhibitionCopy(
            database, {w[1].toInt(), w[2].toInt(), QDate(2027, 5, 2), QStringLiteral("változatlan")}));
    if (w[0] == u"withdraw") {
        const auto list =
            std::get<rules::withdrawal::Created>(rules::newWithdrawalList(database, QDate(2027, 1, 4), QString()));
        return std::holds_alternative<rules::withdrawal::Withdrawn>(
                   rules::withdrawCopy(database, list.list, w[1].toInt(), rules::withdrawalReasons().first()))
            ? QStringLiteral("withdrawn")
            : QStringLiteral("not withdrawn");
    }
    qFatal("unknown step");
}

} // namespace

class MuseumRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // The seed's books: "Az arany ember" (1), "A fekete város" (2); its members Kiss
    // Anna (1) and Tóth Béla (2). Copies are numbered from 1 in the order added.
    void aCopysStateAllowsOrRefusesEachMove_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");
        const QString anna = QStringLiteral("Kiss Anna");
        const QString museum = QStringLiteral("Petőfi Irodalmi Múzeum");
        for (const Engine engine : dbtest::engines()) {
            const auto row = [engine](const char* name) -> QTestData& { return dbtest::newEngineRow(engine, name); };
            row("a title of reading-room copies alone is not lent, not even again")
                << QStringList{"add 1 2", "reading room 1", "reading room 2", "lend 1 1", "lend again 1 1"}
                << QStringList{"added", "reading room", "reading room", "reading room only", "reading room only"};
            row("the lendable copy is lent beside a reading-room one, and then no other")
                << QStringList{"add 1 2", "reading room 1", "lend 1 1", "lend 2 1", "lend again 2 1"}
                << QStringList{"added", "reading room", "lent 2", "lent already: " + anna, "lent without a copy"};
            row("the desk's scan refuses a reading-room copy")
                << QStringList{"add 1 1", "reading room 1", "scan 1 1"}
                << QStringList{"added", "reading room", "reading room: Az arany ember"};
            row("a reading-room copy is read in the reading room, as a lendable one")
                << QStringList{"add 1 2", "reading room 1", "use 1 1", "use 2 2"}
                << QStringList{"added", "reading room", "used: Kiss Anna, Az arany ember",
                               "used: Tóth Béla, Az arany ember"};
            row("a lent or withdrawn copy is not in the reading room")
                << QStringList{"add 1 2", "scan 1 1", "use 2 1", "withdraw 2", "use 2 2", "use 2 9", "use 7 2"}
                << QStringList{"added",     "lent: Az arany ember", "on loan: " + anna, "withdrawn",
                               "withdrawn", "unknown number",       "member gone"};
            row("a copy on exhibition is neither lent, scanned nor read")
                << QStringList{"add 1 1",        "open " + museum, "exhibit 1 1", "lend 1 1",
                               "lend again 1 1", "scan 1 1",       "use 1 1"}
                << QStringList{"added",
                               "opened 1",
                               "added Az arany ember",
                               "on exhibition: " + museum,
                               "on exhibition: " + museum,
                               "on exhibition: " + museum,
                               "on exhibition: " + museum};
            row("a title lends its copy at home while another is on exhibition")
                << QStringList{"add 1 2", "open " + museum, "exhibit 1 1", "lend 1 1", "lend 2 1"}
                << QStringList{"added", "opened 1", "added Az arany ember", "lent 2", "lent already: " + anna};
            row("a copy back from its exhibition is lent again; back once only")
                << QStringList{"add 1 1", "open " + museum, "exhibit 1 1", "back 1 1", "back 1 1", "lend 1 1"}
                << QStringList{"added", "opened 1", "added Az arany ember", "back Az arany ember", "not out", "lent 1"};
            row("a lent, withdrawn or exhibited copy is not put on an exhibition")
                << QStringList{"add 1 3",     "scan 2 1",    "withdraw 2",   "open A",
                               "open B",      "exhibit 1 1", "exhibit 1 2",  "exhibit 1 3",
                               "exhibit 2 3", "exhibit 1 3", "exhibit 1 99", "exhibit 9 3"}
                << QStringList{"added",          "lent: Az arany ember", "withdrawn",      "opened 1",
                               "opened 2",       "on loan: Tóth Béla",   "withdrawn",      "added Az arany ember",
                               "out already: A", "out already: A",       "unknown number", "loan gone"};
            row("a copy comes back only from the exhibition it is out on")
                << QStringList{"add 1 1", "open A", "open B", "exhibit 1 1", "back 2 1", "back 1 1", "exhibit 2 1"}
                << QStringList{"added",
                               "opened 1",
                               "opened 2",
                               "added Az arany ember",
                               "not out",
                               "back Az arany ember",
                               "added Az arany ember"};
            row("a reading-room copy may go on an exhibition")
                << QStringList{"add 1 1", "reading room 1", "open A", "exhibit 1 1"}
                << QStringList{"added", "reading room", "opened 1", "added Az arany ember"};
        }
    }

    void aCopysStateAllowsOrRefusesEachMove()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);
        TestRegister reg(engine);
        reg.seed();
        QStringList got;
        for (const QString& words : steps)
            got.append(step(reg, words));
        QCOMPARE(got, outcomes);
    }

    void anExhibitionLoanIsRefusedWithItsReason_data()
    {
        QTest::addColumn<QString>("institution");
        QTest::addColumn<QString>("exhibition");
        QTest::addColumn<QDate>("out");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QString>("reason");
        const QDate day(2027, 2, 1);
        QTest::newRow("no institution") << " "
                                        << "Régi könyvek" << day << day << "Adja meg a kölcsönző intézményt!";
        QTest::newRow("no exhibition") << "A"
                                       << "" << day << day << "Adja meg a kiállítás címét!";
        QTest::newRow("no due day") << "A"
                                    << "Régi könyvek" << day << QDate()
                                    << "Adja meg a kiadás és a visszahozatal napját!";
        QTest::newRow("due before out") << "A"
                                        << "Régi könyvek" << day << day.addDays(-1)
                                        << "A visszahozatal napja nem lehet korábbi a kiadás napjánál.";
    }

    void anExhibitionLoanIsRefusedWithItsReason()
    {
        QFETCH(QString, institution);
        QFETCH(QString, exhibition);
        QFETCH(QDate, out);
        QFETCH(QDate, due);
        QFETCH(QString, reason);
        TestRegister reg(Engine::Sqlite);
        const rules::OpenExhibitionOutcome outcome =
            rules::openExhibitionLoan(reg.database(), {institution, exhibition, QString(), out, due});
        QCOMPARE(std::get<rules::exhibition::Refused>(outcome).reason, reason);
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from tkiallitasi_kolcsonzes")}, {QStringLiteral("n")}),
                 QStringList{"0"});
    }

    // The agreement keeps each copy's insurance value and its condition as it left and
    // came back, and the day it came back; the change log keeps who did it.
    void anExhibitionLoanKeepsItsCopiesConditions_data() { dbtest::addEngineRows(); }

    void anExhibitionLoanKeepsItsCopiesConditions()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        reg.seed();
        QCOMPARE(step(reg, QStringLiteral("add 1 2")), QStringLiteral("added"));
        QCOMPARE(step(reg, QStringLiteral("open Néprajzi Múzeum")), QStringLiteral("opened 1"));
        QCOMPARE(described(rules::addExhibitionCopy(reg.database(), {1, 1, 250000, QStringLiteral("jó")})),
                 QStringLiteral("added Az arany ember"));
        QCOMPARE(described(rules::addExhibitionCopy(reg.database(), {1, 2, std::nullopt, QString()})),
                 QStringLiteral("added Az arany ember"));
        QCOMPARE(described(rules::addExhibitionCopy(reg.database(), {1, 2, -1, QString()})),
                 QStringLiteral("refused: A biztosítási érték nem lehet negatív."));
        QCOMPARE(described(rules::returnExhibitionCopy(reg.database(),
                                                       {1, 1, QDate(2027, 4, 30), QStringLiteral("a sarka sérült")})),
                 QStringLiteral("back Az arany ember"));
        QCOMPARE(
            reg.rows({QStringLiteral("select p.leltariszam,t.biztositasi_ertek,t.allapot_ki,t.allapot_vissza,"
                                     "t.visszaerkezett from tkiallitasi_tetel t join tpeldany p on "
                                     "p.peldanyazon=t.peldany order by p.leltariszam")},
                     {QStringLiteral("leltariszam"), QStringLiteral("biztositasi_ertek"), QStringLiteral("allapot_ki"),
                      QStringLiteral("allapot_vissza"), QStringLiteral("visszaerkezett")}),
            (QStringList{"1|250000|jó|a sarka sérült|2027-04-30", "2||||"}));
        QCOMPARE(reg.rows({QStringLiteral("select tabla,muvelet from tnaplo where tabla like 'tkiallitasi%' "
                                          "order by naploazon")},
                          {QStringLiteral("tabla"), QStringLiteral("muvelet")}),
                 (QStringList{"tkiallitasi_kolcsonzes|felvétel", "tkiallitasi_tetel|felvétel",
                              "tkiallitasi_tetel|felvétel", "tkiallitasi_tetel|módosítás"}));
    }

    // Uses in the reading room are counted by the day they were recorded.
    void readingRoomUsesAreCountedByDay_data() { dbtest::addEngineRows(); }

    void readingRoomUsesAreCountedByDay()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        reg.seed();
        QCOMPARE(step(reg, QStringLiteral("add 1 2")), QStringLiteral("added"));
        QCOMPARE(step(reg, QStringLiteral("reading room 1")), QStringLiteral("reading room"));
        QCOMPARE(step(reg, QStringLiteral("use 1 1")), QStringLiteral("used: Kiss Anna, Az arany ember"));
        QCOMPARE(step(reg, QStringLiteral("use 2 1")), QStringLiteral("used: Tóth Béla, Az arany ember"));
        QCOMPARE(step(reg, QStringLiteral("use 2 2")), QStringLiteral("used: Tóth Béla, Az arany ember"));
        reg.execute({QStringLiteral("update thelybenhasznalat set datum=:datum where hasznalatazon=3")},
                    {{"datum", QStringLiteral("2026-12-31")}});
        const QDate today = QDate::currentDate();
        QCOMPARE(rules::readingRoomUses(reg.database(), today, today), 2);
        QCOMPARE(rules::readingRoomUses(reg.database(), QDate(2026, 12, 31), today), 3);
        QCOMPARE(rules::readingRoomUses(reg.database(), QDate(2026, 1, 1), QDate(2026, 12, 30)), 0);
    }

    // What a museum's library keeps of a copy, kept as given, and refused with its
    // reason where it is not one the register knows.
    void aCopysKeepingIsChangedOrRefused_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("ground");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QDate>("judged");
        QTest::addColumn<QString>("kept");
        for (const Engine engine : dbtest::engines()) {
            const auto row = [engine](const char* name) -> QTestData& { return dbtest::newEngineRow(engine, name); };
            row("museum-grade, read in the reading room")
                << "helyben használható"
                << "1851 előtti magyar nyomtatvány"
                << "jó" << QDate(2027, 1, 5) << "helyben használható|1851 előtti magyar nyomtatvány|jó|2027-01-05";
            row("lendable, no ground, no condition") << "kölcsönözhető"
                                                     << ""
                                                     << "" << QDate() << "kölcsönözhető|||";
            row("an unknown use") << "kölcsönzésre"
                                  << ""
                                  << "" << QDate() << "Válassza ki, hogyan használható a példány!";
            row("an unknown ground") << "kölcsönözhető"
                                     << "régi"
                                     << "" << QDate() << "Ismeretlen muzeális jelleg: régi";
            row("a condition's day without the condition")
                << "kölcsönözhető"
                << ""
                << " " << QDate(2027, 1, 5) << "Az állapot dátumához adja meg az állapotot is!";
        }
    }

    void aCopysKeepingIsChangedOrRefused()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, use);
        QFETCH(QString, ground);
        QFETCH(QString, condition);
        QFETCH(QDate, judged);
        QFETCH(QString, kept);
        TestRegister reg(engine);
        reg.seed();
        QCOMPARE(step(reg, QStringLiteral("add 1 1")), QStringLiteral("added"));
        const int copy = copyNumbered(reg, 1);
        const rules::KeepingOutcome outcome =
            rules::changeCopyKeeping(reg.database(), copy, {use, ground, condition, QString(), judged});
        if (const auto* refused = std::get_if<rules::keeping::Refused>(&outcome)) {
            QCOMPARE(refused->reason, kept);
            return;
        }
        QVERIFY(std::holds_alternative<rules::keeping::Changed>(outcome));
        const rules::CopyKeeping read = rules::copyKeeping(reg.database(), copy);
        QCOMPARE(QStringList({read.use, read.museumGround, read.condition, read.conditionDate.toString(Qt::ISODate)})
                     .join(u'|'),
                 kept);
        QVERIFY(std::holds_alternative<rules::keeping::CopyGone>(
            rules::changeCopyKeeping(reg.database(), copy + 100, {use, ground, condition, QString(), judged})));
    }

    // Copies added or changed with how they are kept store it in the same step; a
    // keeping refused stores nothing of the copies.
    void copiesAddedOrChangedKeepTheirKeeping_data() { dbtest::addEngineRows(); }

    void copiesAddedOrChangedKeepTheirKeeping()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        reg.seed();
        const rules::CopyKeeping museumGrade{rules::readingRoomUse, QStringLiteral("kézirat"), QStringLiteral("jó"),
                                             QString(), QDate(2027, 1, 2)};
        rules::NewCopies refused{1, 2, std::nullopt, {}, museumGrade};
        refused.keeping->use = QStringLiteral("sehol");
        QVERIFY(std::holds_alternative<rules::copies::Refused>(rules::addCopies(reg.database(), refused)));
        QVERIFY(std::holds_alternative<rules::copies::Added>(
            rules::addCopies(reg.database(), {1, 2, std::nullopt, {}, museumGrade})));
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 1, std::nullopt, {}})));
        const QStringList columns{QStringLiteral("leltariszam"), QStringLiteral("hasznalat"),
                                  QStringLiteral("muzealis"), QStringLiteral("allapot_datum")};
        const QStringList select{
            QStringLiteral("select leltariszam,hasznalat,muzealis,allapot_datum from tpeldany order by leltariszam")};
        QCOMPARE(reg.rows(select, columns),
                 (QStringList{"1|helyben használható|kézirat|2027-01-02", "2|helyben használható|kézirat|2027-01-02",
                              "3|kölcsönözhető||"}));
        rules::CopyKeeping lendable = museumGrade;
        lendable.use = rules::lendableUse;
        lendable.museumGround.clear();
        QVERIFY(std::holds_alternative<rules::copies::Changed>(
            rules::changeCopy(reg.database(), {copyNumbered(reg, 2), 2, {}, lendable})));
        QVERIFY(std::holds_alternative<rules::copies::Changed>(
            rules::changeCopy(reg.database(), {copyNumbered(reg, 1), 1, {}})));
        QCOMPARE(reg.rows(select, columns),
                 (QStringList{"1|helyben használható|kézirat|2027-01-02", "2|kölcsönözhető||2027-01-02",
                              "3|kölcsönözhető||"}));
    }

    // A copy an exhibition loan or the reading room named stays, as a lent one does;
    // one deleted takes its provenance marks with it.
    void aCopyUsedIsKeptAndADeletedOnesMarksGo_data() { dbtest::addEngineRows(); }

    void aCopyUsedIsKeptAndADeletedOnesMarksGo()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        reg.seed();
        QCOMPARE(step(reg, QStringLiteral("add 1 3")), QStringLiteral("added"));
        QCOMPARE(step(reg, QStringLiteral("open A")), QStringLiteral("opened 1"));
        QCOMPARE(step(reg, QStringLiteral("exhibit 1 1")), QStringLiteral("added Az arany ember"));
        QCOMPARE(step(reg, QStringLiteral("back 1 1")), QStringLiteral("back Az arany ember"));
        QCOMPARE(step(reg, QStringLiteral("use 1 2")), QStringLiteral("used: Kiss Anna, Az arany ember"));
        QVERIFY(std::holds_alternative<rules::keeping::Added>(
            rules::addProvenance(reg.database(), copyNumbered(reg, 3), {0, QStringLiteral("ajánlás"), "x", {}})));
        QVERIFY(
            std::holds_alternative<rules::copies::EverLent>(rules::deleteCopy(reg.database(), copyNumbered(reg, 1))));
        QVERIFY(
            std::holds_alternative<rules::copies::EverLent>(rules::deleteCopy(reg.database(), copyNumbered(reg, 2))));
        QVERIFY(
            std::holds_alternative<rules::copies::Deleted>(rules::deleteCopy(reg.database(), copyNumbered(reg, 3))));
        QCOMPARE(reg.rows({QStringLiteral("select (select count(*) from tpeldany) as p,"
                                          "(select count(*) from tproveniencia) as v")},
                          {QStringLiteral("p"), QStringLiteral("v")}),
                 QStringList{"2|0"});
    }

    void provenanceMarksAreKeptInTheirOrder_data() { dbtest::addEngineRows(); }

    void provenanceMarksAreKeptInTheirOrder()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        reg.seed();
        QCOMPARE(step(reg, QStringLiteral("add 1 1")), QStringLiteral("added"));
        const int copy = copyNumbered(reg, 1);
        const auto add = [&](const QString& kind, const QString& text, const QString& owner) {
            const rules::ProvenanceOutcome outcome = rules::addProvenance(reg.database(), copy, {0, kind, text, owner});
            if (const auto* refused = std::get_if<rules::keeping::Refused>(&outcome))
                return refused->reason;
            return std::holds_alternative<rules::keeping::Added>(outcome) ? QStringLiteral("added")
                                                                          : QStringLiteral("copy gone");
        };
        QCOMPARE(add(QStringLiteral("ex libris"), QStringLiteral("Ex libris Teleki"), QStringLiteral("Teleki Sámuel")),
                 QStringLiteral("added"));
        QCOMPARE(add(QStringLiteral("bélyegző"), QStringLiteral("Sárospataki Kollégium"), QString()),
                 QStringLiteral("added"));
        QCOMPARE(add(QStringLiteral("ajánlás"), QStringLiteral(" "), QString()),
                 QStringLiteral("Adja meg a bejegyzés szövegét vagy a korábbi tulajdonost!"));
        QCOMPARE(add(QStringLiteral("címke"), QStringLiteral("x"), QString()),
                 QStringLiteral("Válassza ki a bejegyzés fajtáját!"));
        QCOMPARE(std::holds_alternative<rules::keeping::CopyGone>(
                     rules::addProvenance(reg.database(), copy + 100, {0, QStringLiteral("ajánlás"), "x", {}})),
                 true);
        std::vector<rules::Provenance> marks = rules::provenanceOf(reg.database(), copy);
        QCOMPARE(marks.size(), std::size_t(2));
        QCOMPARE(marks[0].formerOwner, QStringLiteral("Teleki Sámuel"));
        QCOMPARE(marks[1].text, QStringLiteral("Sárospataki Kollégium"));
        QVERIFY(rules::removeProvenance(reg.database(), marks[0].id));
        QVERIFY(!rules::removeProvenance(reg.database(), marks[0].id));
        marks = rules::provenanceOf(reg.database(), copy);
        QCOMPARE(marks.size(), std::size_t(1));
        QCOMPARE(marks[0].kind, QStringLiteral("bélyegző"));
    }

    // The desk records a use in the reading room and reads the exhibition loans; only
    // a librarian makes them, marks a copy museum-grade or records its provenance; the
    // reading room reads the provenance with the catalogue, nothing else of them.
    void eachRoleHasItsRights_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("held");
        const auto row = [](const QString& role, const QString& table, const QString& right, bool held) {
            QTest::addRow("%s %s %s", qPrintable(role), qPrintable(right), qPrintable(table))
                << role << table << right << held;
        };
        for (const QString& table : {QStringLiteral("tkiallitasi_kolcsonzes"), QStringLiteral("tkiallitasi_tetel")}) {
            row(QStringLiteral("vendira_konyvtaros"), table, QStringLiteral("insert"), true);
            row(QStringLiteral("vendira_konyvtaros"), table, QStringLiteral("update"), true);
            row(QStringLiteral("vendira_pult"), table, QStringLiteral("select"), true);
            row(QStringLiteral("vendira_pult"), table, QStringLiteral("insert"), false);
            row(QStringLiteral("vendira_pult"), table, QStringLiteral("update"), false);
            row(QStringLiteral("vendira_olvaso"), table, QStringLiteral("select"), false);
        }
        row(QStringLiteral("vendira_pult"), QStringLiteral("thelybenhasznalat"), QStringLiteral("insert"), true);
        row(QStringLiteral("vendira_pult"), QStringLiteral("thelybenhasznalat"), QStringLiteral("delete"), false);
        row(QStringLiteral("vendira_olvaso"), QStringLiteral("thelybenhasznalat"), QStringLiteral("select"), false);
        row(QStringLiteral("vendira_konyvtaros"), QStringLiteral("tproveniencia"), QStringLiteral("insert"), true);
        row(QStringLiteral("vendira_pult"), QStringLiteral("tproveniencia"), QStringLiteral("insert"), false);
        row(QStringLiteral("vendira_olvaso"), QStringLiteral("tproveniencia"), QStringLiteral("select"), true);
        row(QStringLiteral("vendira_pult"), QStringLiteral("tpeldany"), QStringLiteral("update"), false);
        row(QStringLiteral("vendira_konyvtaros"), QStringLiteral("tpeldany"), QStringLiteral("update"), true);
    }

    void eachRoleHasItsRights()
    {
        QFETCH(QString, role);
        QFETCH(QString, table);
        QFETCH(QString, right);
        QFETCH(bool, held);
        VENDIRA_REQUIRE_POSTGRES();
        TestRegister reg(Engine::Postgres);
        QCOMPARE(reg.rows({QStringLiteral("select has_table_privilege(:rol, :tabla, :jog) as van")},
                          {QStringLiteral("van")}, {{"rol", role}, {"tabla", table}, {"jog", right}}),
                 QStringList{held ? QStringLiteral("true") : QStringLiteral("false")});
    }
};

QTEST_GUILESS_MAIN(MuseumRulesTest)
#include "tst_museumrules.moc"
