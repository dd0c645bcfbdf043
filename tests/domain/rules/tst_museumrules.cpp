/*
 * Exercises the rules that govern museum copies against real registers: lending, reading-room use,
 * exhibition loans, reservations, withdrawals, keeping, provenance, restorations, stock checks and
 * partners. Scenarios are written as short command strings; step() turns one into a rule call, and
 * the described() overloads turn the variant that comes back into a phrase that can be compared
 * with an expected list. Tests that need a database build a fresh TestRegister, so copy numbers
 * and loan ids start at 1 and expected texts may name them outright. Many then read the tables
 * with plain SQL, which checks what was stored and not just what was answered.
 */
#include "testregister.h"

#include "core/overloaded.h"
#include "db/database.h"
#include "rules/copies.h"
#include "rules/copycondition.h"
#include "rules/copykeeping.h"
#include "rules/copystate.h"
#include "rules/exhibitionloans.h"
#include "rules/lending.h"
#include "rules/museumgrade.h"
#include "rules/partners.h"
#include "rules/readingroom.h"
#include "rules/reservations.h"
#include "rules/scanning.h"
#include "rules/stockcheck.h"
#include "rules/withdrawals.h"

#include <QtTest>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// Needs the register as well as the outcome, because Recorded holds only the loan's id and the
// copy that was chosen has to be looked up. The alternatives are tried one after another, and one
// that is not listed ends up as "other".
QString described(TestRegister& reg, const rules::LendOutcome& outcome)
{
    using namespace rules::lent;
    if (const auto* recorded = std::get_if<Recorded>(&outcome)) {
        // The left join keeps the loan's row even when it names no copy. The number then reads as
        // empty text, which becomes "lent without a copy"; an inner join would give no row at all
        // and hide the difference between that loan and a missing one.
        const QStringList copy =
            reg.rows({QStringLiteral("select p.leltariszam from tkolcsonzes k left join "
                                     "tpeldany p on p.peldanyazon=k.peldany where k.kolcsazon=:id")},
                     {QStringLiteral("leltariszam")}, {{"id", recorded->loan}});
        // value(0) gives an empty string when the list has no row, so copy[0] is reached only once
        // a first row is known to exist.
        return copy.value(0).isEmpty() ? QStringLiteral("lent without a copy") : QStringLiteral("lent %1").arg(copy[0]);
    }
    if (const auto* already = std::get_if<LentAlready>(&outcome))
        return QStringLiteral("lent already: %1").arg(already->holder);
    if (std::holds_alternative<ReadingRoomOnly>(outcome))
        return QStringLiteral("reading room only");
    if (const auto* away = std::get_if<OnExhibition>(&outcome))
        return QStringLiteral("on exhibition: %1").arg(away->institution);
    if (std::holds_alternative<HeldFor>(outcome))
        return QStringLiteral("held for another");
    return std::holds_alternative<Withdrawn>(outcome) ? QStringLiteral("withdrawn") : QStringLiteral("other");
}

// The generic lambda at the end takes the alternatives that have no lambda of their own. An exact
// non-template overload wins over it, so its place in the list does not matter, but a new
// alternative would silently read as "other" until it gets a phrase here.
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

// There is no generic fallback here, so std::visit compiles only while every alternative of the
// outcome has a matching lambda. Adding an alternative to the rule therefore forces a decision
// about its phrase.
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

// Every alternative must have its own lambda, as there is no catch-all. For OnLoan, AlreadyOut and
// Refused the phrase carries the holder, institution or reason, so a test fails when the right
// kind of refusal names the wrong party.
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

// A returned copy reads differently when the return has also set it aside for a reservation: hold
// is then present and its member is named. Without a hold only the title follows "back".
QString described(const rules::ReturnExhibitionCopyOutcome& outcome)
{
    using namespace rules::exhibition;
    return std::visit(core::Overloaded{
                          [](const Returned& back) {
                              return back.hold
                                  ? QStringLiteral("back %1, held for %2").arg(back.title, back.hold->member)
                                  : QStringLiteral("back %1").arg(back.title);
                          },
                          [](const UnknownNumber&) { return QStringLiteral("unknown number"); },
                          [](const NotOut&) { return QStringLiteral("not out"); },
                      },
                      outcome);
}

// Rules take a copy's database id while the scenarios speak of inventory numbers, and this
// translates one into the other. For a number no copy has, value(0) is empty and toInt() makes it
// 0 instead of failing.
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
// "withdraw [confirmed] <number>", "museum <number> <ground>", "reserve <member> <book>".
QString step(TestRegister& reg, const QString& words)
{
    db::Database& database = reg.database();
    // Splitting on single spaces means arguments are picked by position. Names and grounds of
    // several words are put back together with mid().join(), which is why they come last in their
    // commands.
    const QStringList w = words.split(u' ');
    // Only the book and the count vary; no keeping is passed, so the copies get the default one.
    // Whatever stops the addition is reduced to "not added".
    if (w[0] == u"add")
        return std::holds_alternative<rules::copies::Added>(
                   rules::addCopies(database, {w[1].toInt(), w[2].toInt(), std::nullopt, {}}))
            ? QStringLiteral("added")
            : QStringLiteral("not added");
    // Tested on the whole text because the command itself is two words: "reading room 1" splits
    // into "reading", "room", "1", so the number is w[2].
    if (words.startsWith(u"reading room")) {
        const int copy = copyNumbered(reg, w[2].toInt());
        // The present keeping is read first and only its use is altered. Starting from an empty
        // keeping would wipe the copy's ground and condition, since the whole structure is written
        // back.
        rules::CopyKeeping keeping = rules::copyKeeping(database, copy);
        keeping.use = rules::readingRoomUse;
        return std::holds_alternative<rules::keeping::Changed>(rules::changeCopyKeeping(database, copy, keeping))
            ? QStringLiteral("reading room")
            : QStringLiteral("not changed");
    }
    if (w[0] == u"lend") {
        // The optional word shifts the arguments by one. "lend 2 1" takes member 2 from w[1] and
        // book 1 from w[2]; "lend again 2 1" takes them from w[2] and w[3] and also sets the flag
        // that lets the title be lent a further time.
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
    // Everything after the command word is the institution, so "open Ferenczy Múzeum" needs no
    // quoting. The agreement runs from 1 February to 1 May 2027 under a fixed exhibition title,
    // and the overdue test relies on both the due day and the title.
    if (w[0] == u"open") {
        const rules::OpenExhibitionOutcome opened = rules::openExhibitionLoan(
            database,
            {w.mid(1).join(u' '), QStringLiteral("Régi könyvek"), QString(), QDate(2027, 2, 1), QDate(2027, 5, 1)});
        // std::get throws when the loan was refused, so a scenario that cannot open its loan stops
        // there and does not go on with a wrong loan id.
        return QStringLiteral("opened %1").arg(std::get<rules::exhibition::Opened>(opened).loan);
    }
    // The insurance value and the condition are fixed; the overdue test expects the 100000 given
    // here. Tests that need other values call addExhibitionCopy directly.
    if (w[0] == u"exhibit")
        return described(rules::addExhibitionCopy(
            database, {w[1].toInt(), w[2].toInt(), 100000, QStringLiteral("jó, a gerinc kopott")}));
    // The return is dated 2 May 2027, one day after the due day that "open" sets.
    if (w[0] == u"back")
        return described(rules::returnExhibitionCopy(
            database, {w[1].toInt(), w[2].toInt(), QDate(2027, 5, 2), QStringLiteral("változatlan"), 7}));
    // Each withdrawal step makes a new list dated 4 January 2027 before it touches the copy, so a
    // scenario with two of them works with two lists. The list exists even when the copy is then
    // refused.
    if (w[0] == u"withdraw") {
        const bool confirmed = w[1] == u"confirmed";
        const auto list =
            std::get<rules::withdrawal::Created>(rules::newWithdrawalList(database, QDate(2027, 1, 4), QString()));
        // Without "confirmed" the call says that withdrawing a museum-grade copy has not been
        // agreed to. The rule then answers with the copy's ground, which is what the museum-grade
        // phrase below reports; an ordinary copy is withdrawn either way.
        const rules::WithdrawOutcome outcome = rules::withdrawCopy(
            database, list.list, w[confirmed ? 2 : 1].toInt(), rules::withdrawalReasons().first(),
            confirmed ? rules::MuseumGradeWithdrawal::Confirmed : rules::MuseumGradeWithdrawal::Refused);
        if (const auto* museumGrade = std::get_if<rules::withdrawal::MuseumGrade>(&outcome))
            return QStringLiteral("museum grade: %1").arg(museumGrade->ground);
        if (const auto* away = std::get_if<rules::withdrawal::OnExhibition>(&outcome))
            return QStringLiteral("on exhibition: %1").arg(away->institution);
        return std::holds_alternative<rules::withdrawal::Withdrawn>(outcome) ? QStringLiteral("withdrawn")
                                                                             : QStringLiteral("not withdrawn");
    }
    // Arguments are the member and then the book, not a copy's number, as a reservation is for a
    // title. The two refusals that depend on where and how copies are kept get their own phrases,
    // and the others share "not reserved".
    if (w[0] == u"reserve") {
        const rules::ReserveOutcome outcome = rules::reserve(database, w[1].toInt(), w[2].toInt());
        if (std::holds_alternative<rules::reservation::ReadingRoomOnly>(outcome))
            return QStringLiteral("reading room only");
        if (std::holds_alternative<rules::reservation::OnShelf>(outcome))
            return QStringLiteral("on the shelf");
        return std::holds_alternative<rules::reservation::Reserved>(outcome) ? QStringLiteral("reserved")
                                                                             : QStringLiteral("not reserved");
    }
    if (w[0] == u"museum") {
        const int copy = copyNumbered(reg, w[1].toInt());
        // As with the reading room, the current keeping is changed in one field and written back.
        // The ground may have several words, such as "ritkasága miatt", and runs to the end of the
        // command.
        rules::CopyKeeping keeping = rules::copyKeeping(database, copy);
        keeping.museumGround = w.mid(2).join(u' ');
        return std::holds_alternative<rules::keeping::Changed>(rules::changeCopyKeeping(database, copy, keeping))
            ? QStringLiteral("museum grade")
            : QStringLiteral("not changed");
    }
    // A mistyped command ends the whole test program instead of failing one row. As qFatal does
    // not return, the function needs no value after it.
    qFatal("unknown step");
}

} // namespace

// Qt Test calls the private slots in the order they are declared, and runs each test once for
// every row that the slot of the same name with _data has added. A test and its _data slot must
// therefore be renamed together.
class MuseumRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once, after the last test function, so the shared database stays
    // available to all rows before it.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // The seed's books: "Az arany ember" (1), "A fekete város" (2); its members Kiss
    // Anna (1) and Tóth Béla (2). Copies are numbered from 1 in the order added.
    void aCopysStateAllowsOrRefusesEachMove_data()
    {
        // Column names and types are a contract with the QFETCH lines of the test: each must be
        // fetched by the same name and type, and the values of a row must be streamed in the order
        // the columns were added.
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");
        // These names are used for the expected phrases, and the museum's also for the "open"
        // commands, so the name that went in is the one expected back.
        const QString anna = QStringLiteral("Kiss Anna");
        const QString museum = QStringLiteral("Petőfi Irodalmi Múzeum");
        for (const Engine engine : dbtest::engines()) {
            // The return type is spelled out because a lambda with a deduced type would return a
            // copy of the QTestData, and the values streamed into it would not reach the row.
            const auto row = [engine](const char* name) -> QTestData& { return dbtest::newEngineRow(engine, name); };
            // Both copies are limited to the reading room, so nothing can be lent. The "again"
            // flag does not get round this: the answer is the same refusal and not a loan without
            // a copy.
            row("a title of reading-room copies alone is not lent, not even again")
                << QStringList{"add 1 2", "reading room 1", "reading room 2", "lend 1 1", "lend again 1 1"}
                << QStringList{"added", "reading room", "reading room", "reading room only", "reading room only"};
            // Copy 1 is for the reading room, so the title is lent as copy 2. The second member is
            // then told who holds it, and asking again records a loan that names no copy, although
            // copy 1 stands on the shelf.
            row("the lendable copy is lent beside a reading-room one, and then no other")
                << QStringList{"add 1 2", "reading room 1", "lend 1 1", "lend 2 1", "lend again 2 1"}
                << QStringList{"added", "reading room", "lent 2", "lent already: " + anna, "lent without a copy"};
            // Scanning names the very copy in hand, so there is no other copy to fall back on and
            // the refusal carries the title.
            row("the desk's scan refuses a reading-room copy")
                << QStringList{"add 1 1", "reading room 1", "scan 1 1"}
                << QStringList{"added", "reading room", "reading room: Az arany ember"};
            // Copy 1 is limited to the reading room and copy 2 is lendable, and both can be read
            // there. The limit on use narrows lending only.
            row("a reading-room copy is read in the reading room, as a lendable one")
                << QStringList{"add 1 2", "reading room 1", "use 1 1", "use 2 2"}
                << QStringList{"added", "reading room", "used: Kiss Anna, Az arany ember",
                               "used: Tóth Béla, Az arany ember"};
            // Copy 1 goes out to member 1 and copy 2 is withdrawn, so neither can be read. Number
            // 9 belongs to no copy. The last step uses a withdrawn copy and a member who does not
            // exist, and the missing member is what gets reported, so that is checked first.
            row("a lent or withdrawn copy is not in the reading room")
                << QStringList{"add 1 2", "scan 1 1", "use 2 1", "withdraw 2", "use 2 2", "use 2 9", "use 7 2"}
                << QStringList{"added",     "lent: Az arany ember", "on loan: " + anna, "withdrawn",
                               "withdrawn", "unknown number",       "member gone"};
            // The title's single copy is away, and all four ways of asking for it name the
            // institution. Even "lend again" is refused here, unlike in the row where the lendable
            // copy was merely lent.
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
            // Copy 1 is away, so the title is lent as copy 2. Once that is out too, the refusal
            // names its borrower and not the exhibition.
            row("a title lends its copy at home while another is on exhibition")
                << QStringList{"add 1 2", "open " + museum, "exhibit 1 1", "lend 1 1", "lend 2 1"}
                << QStringList{"added", "opened 1", "added Az arany ember", "lent 2", "lent already: " + anna};
            // The second "back" finds the copy no longer out and answers "not out", so a repeated
            // return does not count twice. The copy is then lendable under its old number.
            row("a copy back from its exhibition is lent again; back once only")
                << QStringList{"add 1 1", "open " + museum, "exhibit 1 1", "back 1 1", "back 1 1", "lend 1 1"}
                << QStringList{"added", "opened 1", "added Az arany ember", "back Az arany ember", "not out", "lent 1"};
            // Copy 1 is on loan, copy 2 withdrawn, and copy 3 goes to loan 1. After that copy 3 is
            // refused to loan 2 and also to loan 1 itself, both times naming A. The last step asks
            // for loan 9 with copy 3 still out and gets "loan gone", so the loan is checked before
            // the copy's whereabouts.
            row("a lent, withdrawn or exhibited copy is not put on an exhibition")
                << QStringList{"add 1 3",     "scan 2 1",    "withdraw 2",   "open A",
                               "open B",      "exhibit 1 1", "exhibit 1 2",  "exhibit 1 3",
                               "exhibit 2 3", "exhibit 1 3", "exhibit 1 99", "exhibit 9 3"}
                << QStringList{"added",          "lent: Az arany ember", "withdrawn",      "opened 1",
                               "opened 2",       "on loan: Tóth Béla",   "withdrawn",      "added Az arany ember",
                               "out already: A", "out already: A",       "unknown number", "loan gone"};
            // The copy is out, but on loan 1, so a return to loan 2 answers "not out" and leaves
            // it where it is. After the proper return it may go out again on loan 2.
            row("a copy comes back only from the exhibition it is out on")
                << QStringList{"add 1 1", "open A", "open B", "exhibit 1 1", "back 2 1", "back 1 1", "exhibit 2 1"}
                << QStringList{"added",
                               "opened 1",
                               "opened 2",
                               "added Az arany ember",
                               "not out",
                               "back Az arany ember",
                               "added Az arany ember"};
            // Copy 1 is refused with its ground while the ordinary copy 2 goes without a question.
            // With "confirmed" copy 1 goes as well, and repeating that gives "not withdrawn",
            // since it has already left the stock.
            row("a museum-grade copy is withdrawn only once confirmed as such")
                << QStringList{"add 1 2",    "museum 1 kézirat",     "withdraw 1",
                               "withdraw 2", "withdraw confirmed 1", "withdraw confirmed 1"}
                << QStringList{"added",     "museum grade", "museum grade: kézirat",
                               "withdrawn", "withdrawn",    "not withdrawn"};
            // The first withdrawal is refused with the institution and changes nothing. The same
            // command succeeds once the copy is back.
            row("a copy on exhibition is withdrawn only once back")
                << QStringList{"add 1 1", "open " + museum, "exhibit 1 1", "withdraw 1", "back 1 1", "withdraw 1"}
                << QStringList{"added",
                               "opened 1",
                               "added Az arany ember",
                               "on exhibition: " + museum,
                               "back Az arany ember",
                               "withdrawn"};
            // A reservation waits for a copy that can be taken home. With both copies limited to
            // the reading room none ever could be, so the request is refused.
            row("a title of reading-room copies alone is not reserved")
                << QStringList{"add 1 2", "reading room 1", "reading room 2", "reserve 1 1"}
                << QStringList{"added", "reading room", "reading room", "reading room only"};
            // While copy 2 is on the shelf there is nothing to wait for. After member 2 takes it,
            // only the reading-room copy remains; it does not count as available, so the same
            // request is now accepted.
            row("a reading-room copy on the shelf leaves its lent title to be reserved")
                << QStringList{"add 1 2", "reading room 1", "reserve 1 1", "scan 2 2", "reserve 1 1"}
                << QStringList{"added", "reading room", "on the shelf", "lent: Az arany ember", "reserved"};
            // A title whose only copy is on exhibition can be reserved. The return sets the copy
            // aside for member 1, so member 2 is refused with "held for another", and member 1
            // then gets copy 1.
            row("a copy back from its exhibition is held for who reserved its title")
                << QStringList{"add 1 1",  "open " + museum, "exhibit 1 1", "reserve 1 1",
                               "back 1 1", "lend 2 1",       "lend 1 1"}
                << QStringList{"added",
                               "opened 1",
                               "added Az arany ember",
                               "reserved",
                               "back Az arany ember, held for " + anna,
                               "held for another",
                               "lent 1"};
            // The reading-room limit concerns lending to members, not exhibition loans, so the
            // copy is added like a lendable one.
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
        // A register for each row keeps ids predictable: "exhibit 1 1" means the first loan and
        // the first copy only because nothing was opened or added before.
        TestRegister reg(engine);
        reg.seed();
        // All steps run before anything is compared. The comparison of the two lists then reports
        // the first index that differs, which points at the step that went wrong.
        QStringList got;
        for (const QString& words : steps)
            got.append(step(reg, words));
        QCOMPARE(got, outcomes);
    }

    // Each row is right except for one field, so the reason that comes back can only belong to
    // that field. The rows have no engine column, and the test runs on SQLite alone.
    void anExhibitionLoanIsRefusedWithItsReason_data()
    {
        QTest::addColumn<QString>("institution");
        QTest::addColumn<QString>("exhibition");
        QTest::addColumn<QDate>("out");
        QTest::addColumn<QDate>("due");
        QTest::addColumn<QString>("reason");
        const QDate day(2027, 2, 1);
        // A single space stands for the institution, which shows that a blank name counts as
        // missing.
        QTest::newRow("no institution") << " "
                                        << "Régi könyvek" << day << day << "Adja meg a kölcsönző intézményt!";
        QTest::newRow("no exhibition") << "A"
                                       << "" << day << day << "Adja meg a kiállítás címét!";
        // A default-made QDate is null, which is how a day left out reaches the rule.
        QTest::newRow("no due day") << "A"
                                    << "Régi könyvek" << day << QDate()
                                    << "Adja meg a kiadás és a visszahozatal napját!";
        // The day out is 1 February 2027 and the due day 31 January 2027, one day too early.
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
        // std::get throws if the loan was opened after all, so the comparison runs only on a real
        // refusal.
        QCOMPARE(std::get<rules::exhibition::Refused>(outcome).reason, reason);
        // The refusal has to come before anything is written; the count comes back as the text
        // "0".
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
        // Calls the rule directly and not through step(), because the two copies need different
        // insurance values and conditions: copy 1 gets both, copy 2 neither.
        QCOMPARE(described(rules::addExhibitionCopy(reg.database(), {1, 1, 250000, QStringLiteral("jó")})),
                 QStringLiteral("added Az arany ember"));
        QCOMPARE(described(rules::addExhibitionCopy(reg.database(), {1, 2, std::nullopt, QString()})),
                 QStringLiteral("added Az arany ember"));
        // Copy 2 is already out on this loan, yet the answer is about the negative value, so the
        // value is checked before the copy's whereabouts. The refusal also must add no row, which
        // the two queries below confirm.
        QCOMPARE(described(rules::addExhibitionCopy(reg.database(), {1, 2, -1, QString()})),
                 QStringLiteral("refused: A biztosítási érték nem lehet negatív."));
        QCOMPARE(described(rules::returnExhibitionCopy(
                     reg.database(), {1, 1, QDate(2027, 4, 30), QStringLiteral("a sarka sérült"), 7})),
                 QStringLiteral("back Az arany ember"));
        // Every row comes back as its columns joined with "|". Copy 2 was added without value or
        // condition and has not returned, so its four columns after the number are empty: "2||||".
        QCOMPARE(
            reg.rows({QStringLiteral("select p.leltariszam,t.biztositasi_ertek,t.allapot_ki,t.allapot_vissza,"
                                     "t.visszaerkezett from tkiallitasi_tetel t join tpeldany p on "
                                     "p.peldanyazon=t.peldany order by p.leltariszam")},
                     {QStringLiteral("leltariszam"), QStringLiteral("biztositasi_ertek"), QStringLiteral("allapot_ki"),
                      QStringLiteral("allapot_vissza"), QStringLiteral("visszaerkezett")}),
            (QStringList{"1|250000|jó|a sarka sérült|2027-04-30", "2||||"}));
        // Ordered by the log's id, the entries follow the calls: one for opening the loan, one for
        // each copy added, and a change for the return. The refused addition leaves no entry.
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
        // Copy 1 is limited to the reading room and copy 2 is not; the uses of both count alike.
        // Member 2 uses both, and each use is a record of its own.
        QCOMPARE(step(reg, QStringLiteral("use 1 1")), QStringLiteral("used: Kiss Anna, Az arany ember"));
        QCOMPARE(step(reg, QStringLiteral("use 2 1")), QStringLiteral("used: Tóth Béla, Az arany ember"));
        QCOMPARE(step(reg, QStringLiteral("use 2 2")), QStringLiteral("used: Tóth Béla, Az arany ember"));
        // Uses get their ids in the order recorded, so id 3 is the last of the three calls above
        // in a fresh register. Its day is changed by SQL because recordReadingRoomUse takes no
        // date.
        reg.execute({QStringLiteral("update thelybenhasznalat set datum=:datum where hasznalatazon=3")},
                    {{"datum", QStringLiteral("2026-12-31")}});
        const QDate today = QDate::currentDate();
        // The range from today to today finds the two uses left on that day, so both its ends
        // belong to it. The third was moved away and is not counted.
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
        // Does double duty: for an accepted keeping it holds the stored fields joined with "|",
        // for a refused one the reason. The test tells them apart by the outcome it gets.
        QTest::addColumn<QString>("kept");
        for (const Engine engine : dbtest::engines()) {
            const auto row = [engine](const char* name) -> QTestData& { return dbtest::newEngineRow(engine, name); };
            row("museum-grade, read in the reading room")
                << "helyben használható"
                << "1851 előtti magyar nyomtatvány"
                << "jó" << QDate(2027, 1, 5) << "helyben használható|1851 előtti magyar nyomtatvány|jó|2027-01-05";
            // An empty ground and condition and a null day are all accepted. They read back as
            // empty fields, hence the three bars after the use.
            row("lendable, no ground, no condition") << "kölcsönözhető"
                                                     << ""
                                                     << "" << QDate() << "kölcsönözhető|||";
            row("an unknown use") << "kölcsönzésre"
                                  << ""
                                  << "" << QDate() << "Válassza ki, hogyan használható a példány!";
            row("an unknown ground") << "kölcsönözhető"
                                     << "régi"
                                     << "" << QDate() << "Ismeretlen muzeális jelleg: régi";
            // The condition is a single space, which counts as none, so the day has nothing to
            // belong to and the keeping is refused.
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
        // The fields go in by position: use, ground, condition, note and the day it was judged.
        // The note is left empty, as this test is about the other four.
        const rules::KeepingOutcome outcome =
            rules::changeCopyKeeping(reg.database(), copy, {use, ground, condition, QString(), judged});
        // Rows that expect a refusal end here. A row that expects a stored keeping but is refused
        // fails in the comparison, because the reason does not match the joined fields.
        if (const auto* refused = std::get_if<rules::keeping::Refused>(&outcome)) {
            QCOMPARE(refused->reason, kept);
            return;
        }
        QVERIFY(std::holds_alternative<rules::keeping::Changed>(outcome));
        // Reading the keeping back through the rule proves that it was stored and not merely
        // accepted. A null day gives an empty string from toString(), so it fits the expected text
        // without a special case.
        const rules::CopyKeeping read = rules::copyKeeping(reg.database(), copy);
        QCOMPARE(QStringList({read.use, read.museumGround, read.condition, read.conditionDate.toString(Qt::ISODate)})
                     .join(u'|'),
                 kept);
        // Only one copy exists, so an id 100 higher names none. The keeping itself has just been
        // accepted, so the missing copy is the only possible ground for the answer.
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
        // A copy of a valid request with one field spoiled. keeping may be dereferenced because it
        // was filled from museumGrade just above.
        rules::NewCopies refused{1, 2, std::nullopt, {}, museumGrade};
        refused.keeping->use = QStringLiteral("sehol");
        QVERIFY(std::holds_alternative<rules::copies::Refused>(rules::addCopies(reg.database(), refused)));
        // The refused request asked for two copies as well. That these get numbers 1 and 2 in the
        // query below shows that it stored none and used up no number.
        QVERIFY(std::holds_alternative<rules::copies::Added>(
            rules::addCopies(reg.database(), {1, 2, std::nullopt, {}, museumGrade})));
        // No keeping is given, so copy 3 gets the default: lendable, with no ground and no day.
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 1, std::nullopt, {}})));
        const QStringList columns{QStringLiteral("leltariszam"), QStringLiteral("hasznalat"),
                                  QStringLiteral("muzealis"), QStringLiteral("allapot_datum")};
        const QStringList select{
            QStringLiteral("select leltariszam,hasznalat,muzealis,allapot_datum from tpeldany order by leltariszam")};
        QCOMPARE(reg.rows(select, columns),
                 (QStringList{"1|helyben használható|kézirat|2027-01-02", "2|helyben használható|kézirat|2027-01-02",
                              "3|kölcsönözhető||"}));
        // Starts from the museum-grade keeping and alters the use and the ground only, so the
        // condition and its day should survive; copy 2 still shows 2027-01-02 afterwards.
        rules::CopyKeeping lendable = museumGrade;
        lendable.use = rules::lendableUse;
        lendable.museumGround.clear();
        QVERIFY(std::holds_alternative<rules::copies::Changed>(
            rules::changeCopy(reg.database(), {copyNumbered(reg, 2), 2, {}, lendable})));
        // Changing a copy without passing a keeping leaves the stored one alone. Copy 1 must still
        // be a museum-grade reading-room copy in the rows below, not fall back to the default.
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
        // Each copy gets a different past: copy 1 goes to an exhibition and comes back, copy 2 is
        // read in the reading room, and copy 3 only receives a provenance mark.
        QCOMPARE(step(reg, QStringLiteral("add 1 3")), QStringLiteral("added"));
        QCOMPARE(step(reg, QStringLiteral("open A")), QStringLiteral("opened 1"));
        QCOMPARE(step(reg, QStringLiteral("exhibit 1 1")), QStringLiteral("added Az arany ember"));
        QCOMPARE(step(reg, QStringLiteral("back 1 1")), QStringLiteral("back Az arany ember"));
        QCOMPARE(step(reg, QStringLiteral("use 1 2")), QStringLiteral("used: Kiss Anna, Az arany ember"));
        QVERIFY(std::holds_alternative<rules::keeping::Added>(
            rules::addProvenance(reg.database(), copyNumbered(reg, 3), {0, QStringLiteral("ajánlás"), "x", {}})));
        // EverLent is also the answer for a copy that no member ever borrowed: a finished
        // exhibition loan is enough, as is the single reading-room use of copy 2 below.
        QVERIFY(
            std::holds_alternative<rules::copies::EverLent>(rules::deleteCopy(reg.database(), copyNumbered(reg, 1))));
        QVERIFY(
            std::holds_alternative<rules::copies::EverLent>(rules::deleteCopy(reg.database(), copyNumbered(reg, 2))));
        QVERIFY(
            std::holds_alternative<rules::copies::Deleted>(rules::deleteCopy(reg.database(), copyNumbered(reg, 3))));
        // Both counts are read in one row. Two copies remain, and the one mark, which belonged to
        // copy 3, has gone with it.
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
        // Turns the outcome into text, giving a refusal's own reason, so that accepted and refused
        // marks can be checked in the same form. The copy is captured, and only kind, text and
        // former owner vary.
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
        // The kind is a known one, but the text is blank and no owner is given. Either of the two
        // would be enough, as the stamp above was accepted with text alone.
        QCOMPARE(add(QStringLiteral("ajánlás"), QStringLiteral(" "), QString()),
                 QStringLiteral("Adja meg a bejegyzés szövegét vagy a korábbi tulajdonost!"));
        // The text is present, so it is the unknown kind that causes the refusal.
        QCOMPARE(add(QStringLiteral("címke"), QStringLiteral("x"), QString()),
                 QStringLiteral("Válassza ki a bejegyzés fajtáját!"));
        QCOMPARE(std::holds_alternative<rules::keeping::CopyGone>(
                     rules::addProvenance(reg.database(), copy + 100, {0, QStringLiteral("ajánlás"), "x", {}})),
                 true);
        // Only the two accepted marks are stored. They come back in the order they were entered:
        // an alphabetical order by kind would put "bélyegző" before "ex libris".
        std::vector<rules::Provenance> marks = rules::provenanceOf(reg.database(), copy);
        QCOMPARE(marks.size(), std::size_t(2));
        QCOMPARE(marks[0].formerOwner, QStringLiteral("Teleki Sámuel"));
        QCOMPARE(marks[1].text, QStringLiteral("Sárospataki Kollégium"));
        // The result tells whether a mark was really removed, so a second call with the same id
        // gives false. The list is then read again to see that the other mark stayed.
        QVERIFY(rules::removeProvenance(reg.database(), marks[0].id));
        QVERIFY(!rules::removeProvenance(reg.database(), marks[0].id));
        marks = rules::provenanceOf(reg.database(), copy);
        QCOMPARE(marks.size(), std::size_t(1));
        QCOMPARE(marks[0].kind, QStringLiteral("bélyegző"));
    }

    // The decree's dates against the record's year, language and kind; the
    // suggestion is only ever read, never written to the copy.
    void museumGroundIsSuggestedFromTheRecord_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("ground");
        const QString before1701 = QStringLiteral("1701 előtti nyomtatvány");
        const QString hungarian = QStringLiteral("1851 előtti magyar nyomtatvány");
        const QString hungarica = QStringLiteral("1851 előtti külföldi hungarikum");
        // A manuscript needs neither year nor language. The next row, dated 1900 and so past both
        // limits, gives the same ground.
        QTest::newRow("a manuscript of no year") << 0 << ""
                                                 << "kézirat"
                                                 << "kézirat";
        QTest::newRow("a manuscript of 1900") << 1900 << "hun"
                                              << "kézirat"
                                              << "kézirat";
        // 1700 is the last year of the first group, where the language makes no difference: the
        // Latin and the Hungarian book get the same ground.
        QTest::newRow("1700, Latin") << 1700 << "lat"
                                     << "könyv" << before1701;
        QTest::newRow("1700, Hungarian") << 1700 << "hun"
                                         << "könyv" << before1701;
        // One year later the first limit no longer applies and the language starts to decide.
        // Together with the 1850 row this covers both ends of the second period.
        QTest::newRow("1701, Hungarian") << 1701 << "hun"
                                         << "könyv" << hungarian;
        QTest::newRow("1850, Hungarian") << 1850 << "hun"
                                         << "könyv" << hungarian;
        // In the same period a book in another language is suggested as a foreign one. The row
        // after it shows that a record with no language is treated the same way, not as Hungarian.
        QTest::newRow("1850, German") << 1850 << "ger"
                                      << "könyv" << hungarica;
        QTest::newRow("1850, no language") << 1850 << ""
                                           << "könyv" << hungarica;
        // 1851 is already outside the period. The empty ground means that no suggestion is
        // expected.
        QTest::newRow("1851, Hungarian") << 1851 << "hun"
                                         << "könyv"
                                         << "";
        // With no year there is nothing to hold against the limits, so a book, unlike a
        // manuscript, gets no suggestion.
        QTest::newRow("a book of no year") << 0 << "hun"
                                           << "könyv"
                                           << "";
    }

    void museumGroundIsSuggestedFromTheRecord()
    {
        QFETCH(int, year);
        QFETCH(QString, language);
        QFETCH(QString, type);
        QFETCH(QString, ground);
        // The year column is a plain int, so 0 stands for a record without a year and is turned
        // into an empty optional before the call.
        const std::optional<rules::MuseumSuggestion> suggestion =
            rules::suggestedMuseumGround({year == 0 ? std::nullopt : std::optional<int>(year), language, type});
        // No suggestion is compared as an empty string, which matches the rows whose ground is
        // empty. One that is made must also give its reason.
        QCOMPARE(suggestion ? suggestion->ground : QString(), ground);
        if (suggestion)
            QVERIFY(!suggestion->why.isEmpty());
    }

    // The register's title read for it, its copies left unmarked.
    void aTitlesSuggestionReadsItsRecord_data() { dbtest::addEngineRows(); }

    void aTitlesSuggestionReadsItsRecord()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        reg.seed();
        QCOMPARE(step(reg, QStringLiteral("add 1 1")), QStringLiteral("added"));
        // With 1838 and Hungarian the record falls between 1701 and 1850, so the suggestion can be
        // foretold. The record is changed by SQL, and the rule then has to read it from the
        // register.
        reg.execute({QStringLiteral("update tkonyvek set kiadev=1838,nyelv='hun' where konyvazon=1")});
        const std::optional<rules::MuseumSuggestion> suggestion = rules::suggestedMuseumGroundOfBook(reg.database(), 1);
        QVERIFY(suggestion);
        QCOMPARE(suggestion->ground, QStringLiteral("1851 előtti magyar nyomtatvány"));
        // Book 99 does not exist, and the answer is simply no suggestion.
        QVERIFY(!rules::suggestedMuseumGroundOfBook(reg.database(), 99));
        // Asking for a suggestion must not mark the copy. The ground is expected to be null here,
        // so an empty string written to it would be noticed too.
        QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from tpeldany where muzealis is not null")},
                          {QStringLiteral("n")}),
                 QStringList{"0"});
    }

    // The list names every museum-grade copy with where it is: on the shelf, out on
    // an exhibition, lent, withdrawn.
    void museumGradeCopiesAreListedWithWhereTheyAre_data() { dbtest::addEngineRows(); }

    void museumGradeCopiesAreListedWithWhereTheyAre()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        reg.seed();
        // Prepares one copy for each whereabouts: copy 1 stays on the shelf, 2 goes to an
        // exhibition, 3 is lent and 4 withdrawn. Copy 5 gets no ground. The loop stops the test at
        // any answer beginning with "not", such as "not changed". fromUtf8 is needed for the
        // accented letters.
        for (const char* words :
             {"add 1 5", "museum 1 kézirat", "museum 2 ritkasága miatt", "museum 3 kötése miatt",
              "museum 4 possessora miatt", "open Ferenczy Múzeum", "exhibit 1 2", "scan 1 3", "withdraw confirmed 4"})
            QVERIFY(!step(reg, QString::fromUtf8(words)).startsWith(u"not"));
        // The record's year appears in the listing, so it is set to a known value first.
        reg.execute({QStringLiteral("update tkonyvek set kiadev=1790 where konyvazon=1")});
        QVERIFY(std::holds_alternative<rules::keeping::Added>(rules::addProvenance(
            reg.database(), copyNumbered(reg, 1), {0, QStringLiteral("ex libris"), QStringLiteral("Teleki"), {}})));
        // Flattens each listed copy into one line so that the whole listing, order included, is
        // compared at once. A record without a year would show 0.
        QStringList listed;
        for (const rules::MuseumGradeCopy& copy : rules::museumGradeCopies(reg.database()))
            listed.append(QStringList{QString::number(copy.number), copy.title, copy.author,
                                      QString::number(copy.year.value_or(0)), copy.ground, copy.whereabouts,
                                      QString::number(copy.provenanceMarks)}
                              .join(u'|'));
        // The part that all lines share, since the copies are of one title; only number, ground,
        // whereabouts and the count of marks differ.
        const QString book = QStringLiteral("Az arany ember|Jókai Mór|1790|");
        // Copy 5 is absent because it has no ground, while the withdrawn copy 4 is still listed,
        // with its withdrawal list's number in brackets. Only copy 1 has a provenance mark, so its
        // line alone ends in 1.
        QCOMPARE(listed,
                 (QStringList{
                     "1|" + book + "kézirat|polcon|1", "2|" + book + "ritkasága miatt|kiállításon: Ferenczy Múzeum|0",
                     "3|" + book + "kötése miatt|kölcsönben|0", "4|" + book + "possessora miatt|törölve (2027/1)|0"}));
    }

    // A stock check's shortage list leaves the missing museum-grade documents off, and
    // says how many: each leaves the stock by its own confirmed withdrawal.
    void shortageListLeavesMuseumGradeCopiesOff_data() { dbtest::addEngineRows(); }

    void shortageListLeavesMuseumGradeCopiesOff()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        reg.seed();
        QCOMPARE(step(reg, QStringLiteral("add 1 3")), QStringLiteral("added"));
        QCOMPARE(step(reg, QStringLiteral("museum 1 kézirat")), QStringLiteral("museum grade"));
        db::Database& database = reg.database();
        const std::int32_t check = std::get<rules::stockcheck::Started>(
                                       rules::startStockCheck(database, QStringLiteral("Polcok"), QDate(2027, 3, 1)))
                                       .check;
        // Of the three copies only number 3 is entered, which leaves 1 and 2 missing. Copy 1 is
        // museum-grade and copy 2 is not, so the two kinds can be told apart in the counts.
        QVERIFY(std::holds_alternative<rules::stockcheck::Entered>(rules::enterInventoryNumber(database, check, 3)));
        QVERIFY(std::holds_alternative<rules::stockcheck::Closed>(
            rules::closeStockCheck(database, check, QDate(2027, 3, 2))));
        // Two copies are missing, but the shortage counts just the ordinary one.
        QCOMPARE(rules::shortageOf(database, check).copies, 1);
        const rules::MissingToListOutcome outcome = rules::missingToWithdrawalList(database, check, QDate(2027, 3, 3));
        const auto& made = std::get<rules::stockcheck::ListMade>(outcome);
        // The two missing copies are split between the counts: copy 2 goes on the list, and copy 1
        // is reported as left off it.
        QCOMPARE(made.copies, 1);
        QCOMPARE(made.museumGradeLeft, 1);
        // Looks at the list's own rows, so the counts are not simply taken at their word: number 2
        // is there and nothing else.
        QCOMPARE(reg.rows({QStringLiteral("select p.leltariszam from ttorlesijegyzek_tetel t join tpeldany p on "
                                          "p.peldanyazon=t.peldany")},
                          {QStringLiteral("leltariszam")}),
                 QStringList{"2"});
    }

    // Each condition a copy's latest replaces is kept, whoever changes the copy; a copy
    // deleted takes its history and restorations with it.
    void aCopysEarlierConditionsAreKept_data() { dbtest::addEngineRows(); }

    void aCopysEarlierConditionsAreKept()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        reg.seed();
        QCOMPARE(step(reg, QStringLiteral("add 1 1")), QStringLiteral("added"));
        const int copy = copyNumbered(reg, 1);
        db::Database& database = reg.database();
        // Reads the keeping afresh each time and alters only the three condition fields, so the
        // use and the ground are written back as they stand.
        const auto judge = [&](const QString& condition, const QString& note, QDate day) {
            rules::CopyKeeping keeping = rules::copyKeeping(database, copy);
            keeping.condition = condition;
            keeping.conditionNote = note;
            keeping.conditionDate = day;
            QVERIFY(std::holds_alternative<rules::keeping::Changed>(rules::changeCopyKeeping(database, copy, keeping)));
        };
        judge(QStringLiteral("jó"), QString(), QDate(2020, 5, 1));
        // The same judgement a second time replaces nothing, and the history below has a single
        // entry for it.
        judge(QStringLiteral("jó"), QString(), QDate(2020, 5, 1));
        judge(QStringLiteral("közepes"), QStringLiteral("a gerinc kopott"), QDate(2024, 9, 2));
        // Bypasses the rules on purpose of the check: the condition is overwritten by a bare
        // statement, and the one it replaces must still reach the history.
        reg.execute({QStringLiteral("update tpeldany set allapot='rossz',allapot_datum=null where peldanyazon=:p")},
                    {{"p", copy}});
        QStringList history;
        // The day of replacement depends on when the test runs, so it is reduced to 1 when it is
        // today and 0 otherwise, which keeps the expected text fixed.
        for (const rules::EarlierCondition& earlier : rules::conditionHistory(database, copy))
            history.append(QStringList{earlier.condition, earlier.note, earlier.judged.toString(Qt::ISODate),
                                       QString::number(earlier.replaced == QDate::currentDate())}
                               .join(u'|'));
        // Latest replaced first. The first judgement replaced no condition and the second repeated
        // it, so four changes leave two entries: "jó", replaced by "közepes", and "közepes",
        // replaced by the bare statement. The current "rossz" is not history and is read from the
        // copy itself.
        QCOMPARE(history, (QStringList{"közepes|a gerinc kopott|2024-09-02|1", "jó||2020-05-01|1"}));
        QCOMPARE(rules::copyKeeping(database, copy).condition, QStringLiteral("rossz"));

        // A restoration is added so that the deletion has something to take with it in both
        // tables; two counts of zero would otherwise prove less. Unlike a loan or a reading-room
        // use, neither kind of record keeps the copy from being deleted.
        QVERIFY(std::holds_alternative<rules::keeping::Added>(rules::addRestoration(
            database, copy, {0, QDate(2025, 1, 10), QStringLiteral("OSZK restaurátorműhely"), {}})));
        QVERIFY(std::holds_alternative<rules::copies::Deleted>(rules::deleteCopy(database, copy)));
        QCOMPARE(reg.rows({QStringLiteral("select (select count(*) from tallapot_elozmeny) as h,"
                                          "(select count(*) from trestauralas) as r")},
                          {QStringLiteral("h"), QStringLiteral("r")}),
                 QStringList{"0|0"});
    }

    void restorationsAreKeptInTheirOrder_data() { dbtest::addEngineRows(); }

    void restorationsAreKeptInTheirOrder()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        reg.seed();
        QCOMPARE(step(reg, QStringLiteral("add 1 1")), QStringLiteral("added"));
        const int copy = copyNumbered(reg, 1);
        db::Database& database = reg.database();
        // Every call passes the same description of the work; the day and the workshop vary. A
        // refusal is returned as its reason so that it can be compared with the message directly.
        const auto restore = [&](QDate day, const QString& workshop) {
            const rules::ProvenanceOutcome outcome =
                rules::addRestoration(database, copy, {0, day, workshop, QStringLiteral("újrakötés")});
            if (const auto* refused = std::get_if<rules::keeping::Refused>(&outcome))
                return refused->reason;
            return std::holds_alternative<rules::keeping::Added>(outcome) ? QStringLiteral("added")
                                                                          : QStringLiteral("copy gone");
        };
        QCOMPARE(restore(QDate(2024, 3, 1), QStringLiteral("Kner Nyomdaipari Múzeum")), QStringLiteral("added"));
        // Entered second but dated earlier than the first, so that order of entry and order of day
        // disagree.
        QCOMPARE(restore(QDate(1998, 6, 12), QStringLiteral("OSZK")), QStringLiteral("added"));
        QCOMPARE(restore(QDate(), QStringLiteral("OSZK")), QStringLiteral("Adja meg a restaurálás napját!"));
        QCOMPARE(restore(QDate(2024, 3, 1), QStringLiteral(" ")), QStringLiteral("Adja meg a restauráló műhelyt!"));
        QVERIFY(std::holds_alternative<rules::keeping::CopyGone>(
            rules::addRestoration(database, copy + 100, {0, QDate(2024, 3, 1), QStringLiteral("OSZK"), {}})));
        // Listed by day, not by entry: the 1998 restoration comes first although it was recorded
        // after that of 2024. The two refused ones are not among them.
        std::vector<rules::Restoration> restorations = rules::restorationsOf(database, copy);
        QCOMPARE(restorations.size(), std::size_t(2));
        QCOMPARE(restorations[0].workshop, QStringLiteral("OSZK"));
        QCOMPARE(restorations[1].day, QDate(2024, 3, 1));
        QCOMPARE(restorations[1].work, QStringLiteral("újrakötés"));
        // As with provenance marks, true means that something was removed, so the second call with
        // the same id gives false.
        QVERIFY(rules::removeRestoration(database, restorations[0].id));
        QVERIFY(!rules::removeRestoration(database, restorations[0].id));
        QCOMPARE(rules::restorationsOf(database, copy).size(), std::size_t(1));
    }

    // A copy not back by its agreement's day is overdue, with its institution; one
    // back, or one whose day is today, is not.
    void aCopyNotBackByItsDayIsOverdue_data() { dbtest::addEngineRows(); }

    void aCopyNotBackByItsDayIsOverdue()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        reg.seed();
        // Copies 1 and 2 go out and only copy 1 returns; copy 3 never leaves. Only copy 2 can
        // therefore be overdue.
        for (const char* words : {"add 1 3", "open Ferenczy Múzeum", "exhibit 1 1", "exhibit 1 2", "back 1 1"})
            QVERIFY(!step(reg, QString::fromUtf8(words)).startsWith(u"not"));
        db::Database& database = reg.database();
        // 1 May 2027 is the due day that "open" gives its loans. On that day copy 2 is not yet
        // overdue; on the next, asked for below, it is.
        QVERIFY(rules::overdueExhibitionCopies(database, QDate(2027, 5, 1)).empty());
        const std::vector<rules::OverdueExhibitionCopy> overdue =
            rules::overdueExhibitionCopies(database, QDate(2027, 5, 2));
        QCOMPARE(overdue.size(), std::size_t(1));
        QCOMPARE(overdue[0].institution, QStringLiteral("Ferenczy Múzeum"));
        QCOMPARE(overdue[0].number, 2);
        QCOMPARE(overdue[0].due, QDate(2027, 5, 1));
        // The value that the "exhibit" command gives to its copies, here wrapped in an optional
        // because a copy may have none.
        QCOMPARE(overdue[0].insuranceValue, std::optional<std::int32_t>(100000));
        // The overdue entry's loan id leads back to the agreement, which holds the exhibition's
        // title. An id that no loan has gives an empty optional.
        const std::optional<rules::ExhibitionLoan> loan = rules::exhibitionLoan(database, overdue[0].loan);
        QVERIFY(loan);
        QCOMPARE(loan->exhibition, QStringLiteral("Régi könyvek"));
        QVERIFY(!rules::exhibitionLoan(database, 99));
    }

    // The partner institutions: each name once, a name required; a change keeps the
    // agreements' names as they were made.
    void partnersAreKeptByTheirNames_data() { dbtest::addEngineRows(); }

    void partnersAreKeptByTheirNames()
    {
        QFETCH(Engine, engine);
        TestRegister reg(engine);
        db::Database& database = reg.database();
        // Gives each outcome of a save a word, or the refusal's own reason. All alternatives need
        // a lambda, so a new one would stop this from compiling.
        const auto save = [&database](const rules::Partner& partner) {
            using namespace rules::partner;
            return std::visit(core::Overloaded{
                                  [](const Saved&) { return QStringLiteral("saved"); },
                                  [](const Refused& refused) { return refused.reason; },
                                  [](const NameTaken&) { return QStringLiteral("name taken"); },
                                  [](const Gone&) { return QStringLiteral("gone"); },
                              },
                              rules::savePartner(database, partner));
        };
        // An id of 0 saves a new partner, and an existing id changes that one. The spaces around
        // the name are dropped on saving: the name without them is refused as taken below and is
        // also the one the lookup finds.
        QCOMPARE(save({0, QStringLiteral(" Ferenczy Múzeum "), QStringLiteral("Szentendre, Kossuth u. 5."),
                       QStringLiteral("Kiss Éva")}),
                 QStringLiteral("saved"));
        QCOMPARE(save({0, QStringLiteral("Petőfi Irodalmi Múzeum"), {}, {}}), QStringLiteral("saved"));
        QCOMPARE(save({0, QStringLiteral("Ferenczy Múzeum"), {}, {}}), QStringLiteral("name taken"));
        QCOMPARE(save({0, QStringLiteral(" "), {}, {}}), QStringLiteral("Adja meg az intézmény nevét!"));
        const std::optional<rules::Partner> ferenczy = rules::partnerNamed(database, QStringLiteral("Ferenczy Múzeum"));
        QVERIFY(ferenczy);
        QCOMPARE(ferenczy->address, QStringLiteral("Szentendre, Kossuth u. 5."));
        // The uniqueness of names holds for changes as well as for new partners: the first partner
        // cannot take the second one's name.
        QCOMPARE(save({ferenczy->id, QStringLiteral("Petőfi Irodalmi Múzeum"), {}, {}}), QStringLiteral("name taken"));
        QCOMPARE(save({ferenczy->id, QStringLiteral("Ferenczy Károly Múzeum"), {}, QStringLiteral("Nagy Ádám")}),
                 QStringLiteral("saved"));
        // The id belongs to no partner, and the save answers "gone" instead of making a new one.
        QCOMPARE(save({ferenczy->id + 100, QStringLiteral("Máshol"), {}, {}}), QStringLiteral("gone"));
        QStringList names;
        for (const rules::Partner& partner : rules::partners(database))
            names.append(partner.name + u'|' + partner.contact);
        // Shows the state after the refusals too: the rename and its new contact are there, and
        // none of the refused names was stored.
        QCOMPARE(names, (QStringList{"Ferenczy Károly Múzeum|Nagy Ádám", "Petőfi Irodalmi Múzeum|"}));
        // The first removal succeeds, the second finds nothing, and the name can no longer be
        // looked up.
        QVERIFY(rules::removePartner(database, ferenczy->id));
        QVERIFY(!rules::removePartner(database, ferenczy->id));
        QVERIFY(!rules::partnerNamed(database, QStringLiteral("Ferenczy Károly Múzeum")));
    }

    // Whoever writes, the register keeps a copy that an exhibition loan or a use in
    // the reading room names, and a copy's earlier conditions.
    void registerKeepsCopiesTheMuseumRecordsName_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");
        for (const Engine engine : dbtest::engines()) {
            const auto row = [engine](const char* name) -> QTestData& { return dbtest::newEngineRow(engine, name); };
            // The two rows differ in what names the copy, an exhibition loan or a reading-room
            // use, but share one refusal text that covers both.
            row("a copy back from an exhibition deleted")
                << "delete from tpeldany where leltariszam=1"
                << "A kiállítási kölcsönzésben vagy helyben használatban szereplő példány nem törölhető.";
            row("a copy read in the reading room deleted")
                << "delete from tpeldany where leltariszam=2"
                << "A kiállítási kölcsönzésben vagy helyben használatban szereplő példány nem törölhető.";
        }
    }

    void registerKeepsCopiesTheMuseumRecordsName()
    {
        QFETCH(Engine, engine);
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        // Comes before the register is built, so that a row whose engine is not available does not
        // try to open one.
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        // Copy 1 has been on an exhibition, copy 2 has been read, and copy 3 has no such record
        // and serves as the counter-example at the end.
        for (const char* words : {"add 1 3", "open A", "exhibit 1 1", "back 1 1", "use 1 2"})
            QVERIFY(!step(reg, QString::fromUtf8(words)).startsWith(u"not"));
        const QStringList copies{QStringLiteral("select leltariszam from tpeldany order by leltariszam")};
        // The statement goes straight to the database, not through deleteCopy, so the refusal has
        // to come from the register itself. The failure's text is caught and returned for
        // checking.
        const QString failure = dbtest::failureOf([&reg, &statement] { reg.execute({statement}); });
        // Only part of the message has to match, so any text around the refusal does no harm. The
        // whole message is printed when the match fails.
        QVERIFY2(failure.contains(refusal), qPrintable(failure));
        QCOMPARE(reg.rows(copies, {QStringLiteral("leltariszam")}), (QStringList{"1", "2", "3"}));
        // Copy 3 can be deleted by the same kind of statement, which shows that the refusals
        // concern the named copies and not every deletion.
        reg.execute({QStringLiteral("delete from tpeldany where leltariszam=3")});
        QCOMPARE(reg.rows(copies, {QStringLiteral("leltariszam")}), (QStringList{"1", "2"}));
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
            // The row's name is built from role, right and table, in another order than the
            // columns streamed below, so a failure reads as a short phrase.
            QTest::addRow("%s %s %s", qPrintable(role), qPrintable(right), qPrintable(table))
                << role << table << right << held;
        };
        // Both tables of an exhibition loan, the agreement and its copies, need the same rights,
        // so each expectation is stated once and checked for the two.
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
        row(QStringLiteral("vendira_konyvtaros"), QStringLiteral("trestauralas"), QStringLiteral("insert"), true);
        row(QStringLiteral("vendira_pult"), QStringLiteral("trestauralas"), QStringLiteral("insert"), false);
        row(QStringLiteral("vendira_olvaso"), QStringLiteral("trestauralas"), QStringLiteral("select"), true);
        // Even the librarian may not write the condition history directly: its rows arise when a
        // copy's condition is replaced, and this right would allow them to be made up or altered.
        row(QStringLiteral("vendira_konyvtaros"), QStringLiteral("tallapot_elozmeny"), QStringLiteral("insert"), false);
        row(QStringLiteral("vendira_konyvtaros"), QStringLiteral("tallapot_elozmeny"), QStringLiteral("update"), false);
        row(QStringLiteral("vendira_pult"), QStringLiteral("tallapot_elozmeny"), QStringLiteral("select"), true);
        row(QStringLiteral("vendira_konyvtaros"), QStringLiteral("tpartner"), QStringLiteral("insert"), true);
        row(QStringLiteral("vendira_pult"), QStringLiteral("tpartner"), QStringLiteral("insert"), false);
        row(QStringLiteral("vendira_olvaso"), QStringLiteral("tpartner"), QStringLiteral("select"), false);
        // The desk may not change copies at all, so marking one as museum-grade is closed to it.
        // The librarian's right in the next row is what makes that possible.
        row(QStringLiteral("vendira_pult"), QStringLiteral("tpeldany"), QStringLiteral("update"), false);
        row(QStringLiteral("vendira_konyvtaros"), QStringLiteral("tpeldany"), QStringLiteral("update"), true);
    }

    void eachRoleHasItsRights()
    {
        QFETCH(QString, role);
        QFETCH(QString, table);
        QFETCH(QString, right);
        QFETCH(bool, held);
        // Roles and table privileges exist in PostgreSQL but not in SQLite, so the test has no
        // engine column and is tied to PostgreSQL.
        VENDIRA_REQUIRE_POSTGRES();
        TestRegister reg(Engine::Postgres);
        // has_table_privilege asks the server whether the role holds the right, so nothing has to
        // be attempted as that role and no seed data is needed. The boolean comes back as the text
        // "true" or "false".
        QCOMPARE(reg.rows({QStringLiteral("select has_table_privilege(:rol, :tabla, :jog) as van")},
                          {QStringLiteral("van")}, {{"rol", role}, {"tabla", table}, {"jog", right}}),
                 QStringList{held ? QStringLiteral("true") : QStringLiteral("false")});
    }
};

// Makes a main() with a QCoreApplication, so the tests run without a display. The .moc include
// after it is needed because a class with Q_OBJECT is defined in a .cpp file and its generated
// code must be compiled along with it.
QTEST_GUILESS_MAIN(MuseumRulesTest)
#include "tst_museumrules.moc"
