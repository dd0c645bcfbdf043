/*
 * Plays the rules of reserving, holding, lending and returning books against a fresh test register
 * and checks both what each step answers and what the tables hold afterwards. Most cases are lists
 * of short sentences: step() parses one, calls the matching rule, and the described() overloads
 * turn its outcome back into words to compare. twoCopiesOut() sets the common starting position,
 * on which the member, book and copy numbers in the sentences depend. Two further tests run a pair
 * of rules at the same moment from two threads, each with its own Postgres connection, through
 * atOnce(). Days are written relative to one shared date, so the expected texts hold on whatever
 * day the tests run.
 */
#include "testregister.h"

#include "core/overloaded.h"
#include "db/database.h"
#include "rules/lending.h"
#include "rules/membererasure.h"
#include "rules/removal.h"
#include "rules/reservations.h"
#include "rules/scanning.h"
#include "rules/withdrawals.h"

#include <QtTest>

#include <latch>
#include <mutex>
#include <thread>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// Read once, when the program starts, so the days handed to the rules and the days put into words
// are counted from the same date.
const QDate today = QDate::currentDate();

// A day as the cases write it: "today", or days from today ("+7").
QString dayWord(QDate day)
{
    // An unset date has no distance from today, so it gets a sign of its own instead of a number.
    if (!day.isValid())
        return QStringLiteral("-");
    // daysTo() is positive for later days: a hold until a week from now gives 7 and so "+7". A
    // negative number brings its own minus, which is why only the plus is added by hand.
    const qint64 days = today.daysTo(day);
    return days == 0 ? QStringLiteral("today") : QStringLiteral("%1%2").arg(days > 0 ? "+" : "").arg(days);
}

// The words begin with a comma because they are appended to "returned", "given back", "cancelled"
// or "expired 1". With no hold the result is empty and the sentence stays as it was.
QString heldWords(const std::optional<rules::HoldGiven>& hold)
{
    return hold ? QStringLiteral(", held for %1 until %2").arg(hold->member, dayWord(hold->until)) : QString();
}

QString described(const rules::ReserveOutcome& outcome)
{
    using namespace rules;
    // There is no catch-all among the lambdas, so a new alternative in ReserveOutcome stops the
    // build here until it is given words.
    return std::visit(core::Overloaded{
                          [](const reservation::Reserved& reserved) {
                              return QStringLiteral("reserved: %1 #%2").arg(reserved.member).arg(reserved.place);
                          },
                          [](lent::MemberGone) { return QStringLiteral("member gone"); },
                          [](lent::BookGone) { return QStringLiteral("book gone"); },
                          [](lent::Withdrawn) { return QStringLiteral("withdrawn"); },
                          [](reservation::NoCopies) { return QStringLiteral("no copies"); },
                          [](reservation::ReadingRoomOnly) { return QStringLiteral("reading room only"); },
                          [](reservation::OnShelf) { return QStringLiteral("on the shelf"); },
                          [](const reservation::ReservedAlready& already) {
                              return QStringLiteral("reserved already since %1").arg(dayWord(already.since));
                          },
                      },
                      outcome);
}

// Unlike the overload for reservations, this one names the outcomes the cases need and lumps the
// others together. An unexpected outcome therefore shows up as a text that differs from the
// expected one.
QString described(const rules::LendCopyOutcome& outcome)
{
    if (std::holds_alternative<rules::scan::Lent>(outcome))
        return QStringLiteral("lent");
    if (const auto* held = std::get_if<rules::lent::HeldFor>(&outcome))
        return QStringLiteral("held for %1 since %2").arg(held->member, dayWord(held->since));
    if (std::holds_alternative<rules::scan::OnLoan>(outcome))
        return QStringLiteral("on loan");
    return QStringLiteral("other scan outcome");
}

// Takes the register too, because a recorded loan carries the loan's id and not the copy; which
// copy the rule picked has to be read back from the tables.
QString described(TestRegister& reg, const rules::LendOutcome& outcome)
{
    if (const auto* recorded = std::get_if<rules::lent::Recorded>(&outcome)) {
        // The left join keeps the loan's row even when it names no copy. The number then comes
        // back empty, which is told apart below as "lent without a copy".
        const QStringList copy = reg.rows({QStringLiteral("select p.leltariszam from tkolcsonzes k "
                                                          "left join tpeldany p on p.peldanyazon=k.peldany "
                                                          "where k.kolcsazon=:id")},
                                          {QStringLiteral("leltariszam")}, {{"id", recorded->loan}});
        return copy.value(0).isEmpty() ? QStringLiteral("lent without a copy")
                                       : QStringLiteral("lent %1").arg(copy.value(0));
    }
    if (const auto* held = std::get_if<rules::lent::HeldFor>(&outcome))
        return QStringLiteral("held for %1 since %2").arg(held->member, dayWord(held->since));
    if (std::holds_alternative<rules::lent::LentAlready>(outcome))
        return QStringLiteral("lent already");
    return QStringLiteral("other lending outcome");
}

// Builds the rule for a given day, with holds of 7 days. holdRule() acts today and gives holds
// until +7; holdRule(8) acts as if eight days had passed, so a hold it gives runs until 8 + 7 =
// +15.
rules::HoldRule holdRule(int days = 0)
{
    return {today.addDays(days), 7};
}

// One step of a case, in words: "reserve <member> <book>", "cancel <reservation>",
// "return <number>" (scanned, no member chosen), "give back <number>" (from the loans
// page), "lend <member> <number>" (scanned), "lend <member> title <book>", "expire
// after <days>", "withdraw <number>", "add copy <number> to <book>", "erase <member>"
// (deleted), "erase data <member>" (her personal data, on her request), "reading room
// <number>" (the copy for the reading room only).
QString step(TestRegister& reg, const QString& words)
{
    using namespace rules;
    // The words are taken by position and their count is not checked, so a sentence must follow
    // its pattern exactly, filler words included: in "add copy 4 to 1" the number is w[2] and the
    // book w[4].
    const QStringList w = words.split(u' ');
    if (w[0] == u"reserve")
        return described(reserve(reg.database(), w[1].toInt(), w[2].toInt()));
    // The number is the reservation's own id, not a member or a book. In a fresh register the ids
    // follow the order in which a case made its reservations, so "cancel 1" means the first one
    // made.
    if (w[0] == u"cancel") {
        const CancelOutcome outcome = cancelReservation(reg.database(), w[1].toInt(), holdRule());
        if (const auto* cancelled = std::get_if<reservation::Cancelled>(&outcome))
            return QStringLiteral("cancelled") + heldWords(cancelled->passedOn);
        return QStringLiteral("not open");
    }
    if (w[0] == u"return") {
        const ReturnCopyOutcome outcome = returnCopy(reg.database(), w[1].toInt(), holdRule());
        if (const auto* back = std::get_if<scan::Returned>(&outcome))
            return QStringLiteral("returned") + heldWords(back->hold);
        return QStringLiteral("not returned");
    }
    // giveBack() wants the loan's id while the sentence gives the copy's number, so the loan is
    // looked up first. If the copy is not out, the list is empty and the id passed becomes 0.
    if (w[0] == u"give") {
        const QStringList loan = reg.rows({QStringLiteral("select k.kolcsazon from tkolcsonzes k join tpeldany p "
                                                          "on p.peldanyazon=k.peldany where p.leltariszam=:szam")},
                                          {QStringLiteral("kolcsazon")}, {{"szam", w[2].toInt()}});
        const std::optional<GivenBack> given = giveBack(reg.database(), loan.value(0).toInt(), holdRule());
        return given ? QStringLiteral("given back") + heldWords(given->hold) : QStringLiteral("no loan");
    }
    // Has to be tested before the plain "lend": there the word "title" would be read as a copy's
    // number, and toInt() would make it 0.
    if (w[0] == u"lend" && w[2] == u"title")
        return described(reg, lend(reg.database(), {w[1].toInt(), w[3].toInt(), 0, false}));
    if (w[0] == u"lend")
        return described(lendCopy(reg.database(), {w[1].toInt(), w[2].toInt()}));
    // The number moves the day on which the rule acts; nothing in the register is redated. The
    // answer gives the count of expired holds, then the words of each hold passed on, as in
    // "expired 1, held for Szabó Ida until +15".
    if (w[0] == u"expire") {
        const ExpiredHolds expired = expireHolds(reg.database(), holdRule(w[2].toInt()));
        QString text = QStringLiteral("expired %1").arg(expired.expired);
        for (const HoldGiven& hold : expired.passedOn)
            text += heldWords(hold);
        return text;
    }
    // A copy is withdrawn onto a list, so each such step opens a new one. std::get throws if the
    // list was not created, so the step does not go on without one.
    if (w[0] == u"withdraw") {
        const auto list = std::get<withdrawal::Created>(newWithdrawalList(reg.database(), today, QString())).list;
        return std::holds_alternative<withdrawal::Withdrawn>(
                   withdrawCopy(reg.database(), list, w[1].toInt(), QStringLiteral("elavult")))
            ? QStringLiteral("withdrawn")
            : QStringLiteral("not withdrawn");
    }
    // Written straight into the table, past the rules, so no waiting reservation is served by it.
    // The new copy simply stands on the shelf, which the case of another copy lent to a holder
    // builds on.
    if (w[0] == u"add") {
        reg.execute({QStringLiteral("insert into tpeldany (konyv, leltariszam) values (:konyv, :szam)")},
                    {{"konyv", w[4].toInt()}, {"szam", w[2].toInt()}});
        return QStringLiteral("added");
    }
    // Tested before the plain "erase", which would otherwise take "data" for a member and turn it
    // into 0.
    if (w[0] == u"erase" && w[1] == u"data") {
        return std::holds_alternative<erasure::Erased>(eraseMemberData(reg.database(), w[2].toInt()))
            ? QStringLiteral("data erased")
            : QStringLiteral("data not erased");
    }
    if (w[0] == u"reading") {
        reg.execute({QStringLiteral("update tpeldany set hasznalat='helyben használható' where leltariszam=:szam")},
                    {{"szam", w[2].toInt()}});
        return QStringLiteral("reading room");
    }
    if (w[0] == u"erase") {
        return std::holds_alternative<removal::Deleted>(
                   removeRecord(reg.database(), LoansOf::Member, w[1].toInt(), true))
            ? QStringLiteral("erased")
            : QStringLiteral("not erased");
    }
    // A misspelt step is a mistake in the case itself, so it ends the whole run at once rather
    // than passing for an outcome.
    qFatal("unknown step");
}

// The seed with "Az arany ember" (book 1) in two copies, numbers 1 and 2, both lent to
// Tóth Béla (2), and "A fekete város" (book 2) in one, number 3, on the shelf; a
// third member, Szabó Ida (3). "R.U.R." (book 3) has no copy.
void twoCopiesOut(TestRegister& reg)
{
    reg.seed();
    // One row per copy, as book and number. Book 3 is left out on purpose of the cases: it gives
    // them a title with no copy.
    reg.execute({QStringLiteral("insert into tpeldany (konyv, leltariszam) values (1, 1), (1, 2), (2, 3)")});
    // She comes after the two members of the seed and so gets id 3, the number by which the steps
    // call her.
    reg.execute({QStringLiteral("insert into tagok (nev) values ('Szabó Ida')")});
    // The loans go through the lending rule rather than an insert, so the cases start from loans
    // recorded as the desk records them.
    QCOMPARE(step(reg, QStringLiteral("lend 2 1")), QStringLiteral("lent"));
    QCOMPARE(step(reg, QStringLiteral("lend 2 2")), QStringLiteral("lent"));
}

// rows() joins these with a bar, so "1|1|félretéve|2" reads: member 1, book 1, set aside, copy
// number 2. The other states are "vár" (waiting), "teljesült" (fulfilled), "lejárt" (expired) and
// "törölve" (cancelled).
const QStringList reservationColumns{QStringLiteral("tag"), QStringLiteral("konyv"), QStringLiteral("allapot"),
                                     QStringLiteral("leltariszam")};
// The left join keeps reservations that have no copy yet; they end in an empty field, as in
// "1|1|vár|". Rows come in the order the reservations were made, closed ones included, which need
// not be the order of the queue.
const QStringList reservationsSelect{
    QStringLiteral("select e.tag,e.konyv,e.allapot,p.leltariszam from telojegyzes e "
                   "left join tpeldany p on p.peldanyazon=e.peldany order by e.elojegyzesazon")};

using Librarian = std::function<QString(db::Database&)>;

// Two desks, each on a connection of its own, press their buttons at once.
QStringList atOnce(const std::array<Librarian, 2>& librarians)
{
    // Held while a desk creates or destroys its Database, so that happens at one desk at a time.
    // It must not be held during the librarian's own work, or the two would no longer act at once.
    std::mutex registry;
    // Lets both desks start together: each arrives once its connection is made, and neither
    // presses its button before the other is ready.
    std::latch connected(2);
    // Keeps both connections in place until both outcomes are in, so that closing one does not
    // fall into the other's work.
    std::latch done(2);
    // Made with both elements before the threads start, so each thread fills its own place and
    // neither has to grow the list.
    QStringList outcomes(2);
    const auto librarian = [&](int index) {
        // Declared outside the try block so that it outlives it and can be destroyed further down,
        // under the lock.
        std::unique_ptr<db::Database> database;
        try {
            {
                const std::lock_guard guard(registry);
                // The index in the name gives each desk a different connection, desk0 and desk1.
                database =
                    std::make_unique<db::Database>(QStringLiteral("desk%1").arg(index), QStringLiteral("_vendira"),
                                                   QStringList{QStringLiteral("USER NAME=ulmara")});
            }
            // Called for its effect alone, ahead of the latch, so that the time spent connecting
            // does not stagger the two button presses.
            database->connection();
            connected.arrive_and_wait();
            outcomes[index] = librarians[std::size_t(index)](*database);
        } catch (const std::exception& failure) {
            // An exception that leaves a thread's function ends the program. Kept as the desk's
            // outcome, its text appears in the failed comparison instead.
            outcomes[index] = QString::fromUtf8(failure.what());
        }
        done.arrive_and_wait();
        const std::lock_guard guard(registry);
        database.reset();
    };
    // The index picks both the librarian and the place of the outcome, so results come back in the
    // order of the desks, whichever finished first.
    std::thread first(librarian, 0);
    std::thread second(librarian, 1);
    // Both threads work on locals of this function by reference, so they must be joined before it
    // returns.
    first.join();
    second.join();
    return outcomes;
}

} // namespace

// Qt Test runs the private slots in turn, and a slot with a partner ending in _data once for each
// row of it. Each test that needs a register makes its own, so no case sees the reservations of
// another.
class ReservationRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Run by Qt Test once, after the last test, when no case needs the shared database any more.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    // Each row is a small story: the steps, one answer for each step in the same order, and the
    // reservation table as it must stand at the end. An empty table means that a refused
    // reservation left no trace.
    void reservationsGiveEachOutcome_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<QStringList>("reservations");
        // Each case is entered once per engine, so the same answers are demanded of all of them.
        for (const Engine engine : dbtest::engines()) {
            dbtest::newEngineRow(engine, "a title on the shelf is lent, not reserved")
                << QStringList{"reserve 1 2"} << QStringList{"on the shelf"} << QStringList();
            dbtest::newEngineRow(engine, "member or book gone")
                << QStringList{"reserve 9 1", "reserve 1 9"} << QStringList{"member gone", "book gone"}
                << QStringList();
            dbtest::newEngineRow(engine, "a title of no copy")
                << QStringList{"reserve 1 3"} << QStringList{"no copies"} << QStringList();
            // The two equal words come from different steps: the first says that the copy was
            // withdrawn, the second is the refusal to reserve a title whose only copy is gone.
            dbtest::newEngineRow(engine, "a title withdrawn whole")
                << QStringList{"withdraw 3", "reserve 1 2"} << QStringList{"withdrawn", "withdrawn"} << QStringList();
            dbtest::newEngineRow(engine, "a title held in the reading room only")
                << QStringList{"reading room 1", "reading room 2", "reserve 1 1"}
                << QStringList{"reading room", "reading room", "reading room only"} << QStringList();
            // Copy 1 is in but may not be taken home, so it does not count as "on the shelf". Copy
            // 2 is still out and lendable, which makes waiting worthwhile.
            dbtest::newEngineRow(engine, "a reading-room copy on the shelf leaves a lendable one to wait for")
                << QStringList{"return 1", "reading room 1", "reserve 1 1"}
                << QStringList{"returned", "reading room", "reserved: Kiss Anna #1"} << QStringList{"1|1|vár|"};
            dbtest::newEngineRow(engine, "reserved twice")
                << QStringList{"reserve 1 1", "reserve 1 1"}
                << QStringList{"reserved: Kiss Anna #1", "reserved already since today"} << QStringList{"1|1|vár|"};
            // Szabó Ida reserves first and is served first, though her member number is the higher
            // one: the queue goes by reservation, not by member.
            dbtest::newEngineRow(engine, "the queue's order")
                << QStringList{"reserve 3 1", "reserve 1 1", "return 1", "return 2"}
                << QStringList{"reserved: Szabó Ida #1", "reserved: Kiss Anna #2",
                               "returned, held for Szabó Ida until +7", "returned, held for Kiss Anna until +7"}
                << QStringList{"3|1|félretéve|1", "1|1|félretéve|2"};
            dbtest::newEngineRow(engine, "a copy back with no one waiting goes to the shelf")
                << QStringList{"return 1", "reserve 1 1"} << QStringList{"returned", "on the shelf"} << QStringList();
            // Once Kiss Anna has taken copy 2 her reservation is closed, so the return of copy 1
            // finds no one waiting and gives no hold.
            dbtest::newEngineRow(engine, "a hold given and picked up at the desk")
                << QStringList{"reserve 1 1", "return 2", "lend 1 2", "return 1"}
                << QStringList{"reserved: Kiss Anna #1", "returned, held for Kiss Anna until +7", "lent", "returned"}
                << QStringList{"1|1|teljesült|2"};
            // Lending by title names no copy. With copy 1 still out, the rule must find the one
            // held for her, hence "lent 2".
            dbtest::newEngineRow(engine, "a hold given back by the grid and lent by the title")
                << QStringList{"reserve 1 1", "give back 2", "lend 1 title 1"}
                << QStringList{"reserved: Kiss Anna #1", "given back, held for Kiss Anna until +7", "lent 2"}
                << QStringList{"1|1|teljesült|2"};
            // Both ways of lending must respect the hold. Copy 2 is still out, so lending by title
            // has no other copy to fall back on.
            dbtest::newEngineRow(engine, "a hold lent to another is refused")
                << QStringList{"reserve 1 1", "return 1", "lend 3 1", "lend 3 title 1"}
                << QStringList{"reserved: Kiss Anna #1", "returned, held for Kiss Anna until +7",
                               "held for Kiss Anna since today", "held for Kiss Anna since today"}
                << QStringList{"1|1|félretéve|1"};
            // Kiss Anna takes copy 4 while copy 1 is held for her. That fulfils her reservation,
            // and copy 1 goes to Szabó Ida at once. Her closed row still names copy 1, the one
            // that was held, not the one she took.
            dbtest::newEngineRow(engine, "another copy lent to the member passes her hold on")
                << QStringList{"reserve 1 1", "reserve 3 1", "return 1", "add copy 4 to 1", "lend 1 4"}
                << QStringList{"reserved: Kiss Anna #1", "reserved: Szabó Ida #2",
                               "returned, held for Kiss Anna until +7", "added", "lent"}
                << QStringList{"1|1|teljesült|1", "3|1|félretéve|1"};
            // Pins the edge of the period: a hold until +7 is still good on day 7 and lapses on
            // day 8. The next hold counts from the day of expiry, so it ends at +15.
            dbtest::newEngineRow(engine, "expiry to the next in line")
                << QStringList{"reserve 1 1", "reserve 3 1", "return 1", "expire after 7", "expire after 8"}
                << QStringList{"reserved: Kiss Anna #1", "reserved: Szabó Ida #2",
                               "returned, held for Kiss Anna until +7", "expired 0",
                               "expired 1, held for Szabó Ida until +15"}
                << QStringList{"1|1|lejárt|1", "3|1|félretéve|1"};
            dbtest::newEngineRow(engine, "expiry with no one next goes to the shelf")
                << QStringList{"reserve 1 1", "return 1", "expire after 8", "lend 3 1"}
                << QStringList{"reserved: Kiss Anna #1", "returned, held for Kiss Anna until +7", "expired 1", "lent"}
                << QStringList{"1|1|lejárt|1"};
            // Losing the held copy must not cost her the place in the queue: when copy 2 comes
            // back it is held for her again, ahead of Szabó Ida, who still waits.
            dbtest::newEngineRow(engine, "a held copy withdrawn: she waits again, first in line")
                << QStringList{"reserve 1 1", "reserve 3 1", "return 1", "withdraw 1", "return 2"}
                << QStringList{"reserved: Kiss Anna #1", "reserved: Szabó Ida #2",
                               "returned, held for Kiss Anna until +7", "withdrawn",
                               "returned, held for Kiss Anna until +7"}
                << QStringList{"1|1|félretéve|2", "3|1|vár|"};
            // Cancelling the same reservation twice and cancelling one that does not exist give
            // the same answer, and neither disturbs the hold already passed on.
            dbtest::newEngineRow(engine, "a cancel passes the hold on")
                << QStringList{"reserve 1 1", "reserve 3 1", "return 1", "cancel 1", "cancel 1", "cancel 9"}
                << QStringList{"reserved: Kiss Anna #1",
                               "reserved: Szabó Ida #2",
                               "returned, held for Kiss Anna until +7",
                               "cancelled, held for Szabó Ida until +7",
                               "not open",
                               "not open"}
                << QStringList{"1|1|törölve|1", "3|1|félretéve|1"};
            // The cancelled row stays and a new one is added, so the table has three. Szabó Ida
            // has moved up to first, hence place #2 for the new one.
            dbtest::newEngineRow(engine, "a cancelled reservation may be made again, last in line")
                << QStringList{"reserve 1 1", "reserve 3 1", "cancel 1", "reserve 1 1"}
                << QStringList{"reserved: Kiss Anna #1", "reserved: Szabó Ida #2", "cancelled",
                               "reserved: Kiss Anna #2"}
                << QStringList{"1|1|törölve|", "3|1|vár|", "1|1|vár|"};
            dbtest::newEngineRow(engine, "an erased member's are cancelled, her hold passed on")
                << QStringList{"reserve 1 1", "reserve 3 1", "return 1", "erase 1"}
                << QStringList{"reserved: Kiss Anna #1", "reserved: Szabó Ida #2",
                               "returned, held for Kiss Anna until +7", "erased"}
                << QStringList{"1|1|törölve|1", "3|1|félretéve|1"};
            // Reaches the same end as deleting the member, by the other rule: the hold is passed
            // on, and the cancelled row keeps both her number and the copy's.
            dbtest::newEngineRow(engine, "a member's data erased on request cancels hers, her hold passed on")
                << QStringList{"reserve 1 1", "reserve 3 1", "return 1", "erase data 1"}
                << QStringList{"reserved: Kiss Anna #1", "reserved: Szabó Ida #2",
                               "returned, held for Kiss Anna until +7", "data erased"}
                << QStringList{"1|1|törölve|1", "3|1|félretéve|1"};
        }
    }

    void reservationsGiveEachOutcome()
    {
        QFETCH(Engine, engine);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, outcomes);
        QFETCH(QStringList, reservations);
        // Stands before the register is made, since that already needs the engine.
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        twoCopiesOut(reg);

        QStringList told;
        for (const QString& words : steps)
            told.append(step(reg, words));

        // The answers are compared only after the last step, as one list, so a case is played to
        // its end even when an early answer is wrong.
        QCOMPARE(told, outcomes);
        QCOMPARE(reg.rows(reservationsSelect, reservationColumns), reservations);
    }

    void aClosedReservationKeepsItsDay_data() { dbtest::addEngineRows(); }
    // Closes one reservation by lending the held copy and the other by cancelling, and expects the
    // closing day on both. The steps' answers are not looked at, since the two rows at the end
    // show whether they worked.
    void aClosedReservationKeepsItsDay()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        twoCopiesOut(reg);
        for (const char* words : {"reserve 1 1", "reserve 3 1", "return 1", "lend 1 1", "cancel 2"})
            step(reg, QString::fromLatin1(words));
        QCOMPARE(reg.rows({QStringLiteral("select allapot, lezarva from telojegyzes order by elojegyzesazon")},
                          {QStringLiteral("allapot"), QStringLiteral("lezarva")}),
                 (QStringList{QStringLiteral("teljesült|") + today.toString(Qt::ISODate),
                              QStringLiteral("törölve|") + today.toString(Qt::ISODate)}));
    }

    void holdNoticeNamesTheMemberAndTheDay()
    {
        // Fixed dates keep the text the same on each run. Two different ones are given to show
        // which is printed: the notice names the day she reserved, 3 January, and not the 10th.
        QCOMPARE(rules::holdNotice({1, QStringLiteral("Kiss Anna"), QDate(2027, 1, 3), QDate(2027, 1, 10)}),
                 QStringLiteral("Félreteendő: Kiss Anna előjegyezte (2027. 01. 03. óta)"));
    }

    // The register keeps one open reservation of a title per member, and a copy held
    // for one, whoever writes.
    void registerKeepsOneOpenReservationPerMember_data() { dbtest::addEngineRows(); }

    void registerKeepsOneOpenReservationPerMember()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        twoCopiesOut(reg);
        // Plain inserts go past the rules, so what refuses the later ones is the database itself.
        // No state is given here, and the default counts as open, as the next insert shows.
        reg.execute({QStringLiteral("insert into telojegyzes (tag, konyv) values (1, 1)")});

        // failureOf() gives a text starting with "(no failure)" when nothing went wrong, so the
        // check passes only if the insert was refused.
        QVERIFY(!dbtest::failureOf([&] {
                     reg.execute({QStringLiteral("insert into telojegyzes (tag, konyv) values (1, 1)")});
                 }).startsWith(QStringLiteral("(no failure)")));
        // The same member and title again, but closed: this must go through, or nobody could
        // reserve a title a second time.
        reg.execute({QStringLiteral("insert into telojegyzes (tag, konyv, allapot) values (1, 1, 'törölve')")});
        reg.execute({QStringLiteral("insert into telojegyzes (tag, konyv, allapot, peldany, atveheto) "
                                    "values (3, 1, 'félretéve', 1, '2027-01-10')")});
        // Member 2 has no reservation of this title, so the refusal can only be due to copy 1
        // being held for member 3 already.
        QVERIFY(!dbtest::failureOf([&] {
                     reg.execute({QStringLiteral("insert into telojegyzes (tag, konyv, allapot, peldany, atveheto) "
                                                 "values (2, 1, 'félretéve', 1, '2027-01-10')")});
                 }).startsWith(QStringLiteral("(no failure)")));
        // A hold must say which copy it holds. Member 2 has no other reservation of book 2, so a
        // clash with one cannot be the reason for the refusal.
        QVERIFY(!dbtest::failureOf([&] {
                     reg.execute({QStringLiteral("insert into telojegyzes (tag, konyv, allapot) "
                                                 "values (2, 2, 'félretéve')")});
                 }).startsWith(QStringLiteral("(no failure)")));
    }

    // Two desks taking back the two copies of a title one member waits for: one copy
    // is held for her, the other goes to the shelf.
    void twoReturnsAtOnceHoldOneCopy()
    {
        VENDIRA_REQUIRE_POSTGRES();
        TestRegister reg(Engine::Postgres);
        twoCopiesOut(reg);
        // Which desk gets ahead varies from run to run, so the race is repeated. Each round must
        // begin with both copies out and no open reservation, which the end of the loop restores.
        for (int round = 0; round < 10; ++round) {
            QCOMPARE(step(reg, QStringLiteral("reserve 1 1")), QStringLiteral("reserved: Kiss Anna #1"));
            QStringList outcomes = atOnce({
                [](db::Database& database) {
                    // The rule is called directly, since step() works on the register's own
                    // connection and the desks must each use theirs.
                    const auto outcome = rules::returnCopy(database, 1, holdRule());
                    return std::holds_alternative<rules::scan::Returned>(outcome)
                        ? QStringLiteral("returned") + heldWords(std::get<rules::scan::Returned>(outcome).hold)
                        : QStringLiteral("not returned");
                },
                [](db::Database& database) {
                    const auto outcome = rules::returnCopy(database, 2, holdRule());
                    return std::holds_alternative<rules::scan::Returned>(outcome)
                        ? QStringLiteral("returned") + heldWords(std::get<rules::scan::Returned>(outcome).hold)
                        : QStringLiteral("not returned");
                },
            });
            // Either return may win the hold, so the order of the desks says nothing. Sorting puts
            // the bare "returned" first.
            outcomes.sort();
            QCOMPARE(outcomes, (QStringList{"returned", "returned, held for Kiss Anna until +7"}));
            // The answers alone could hide a second hold, so the table is asked as well.
            QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from telojegyzes where allapot='félretéve'")},
                              {QStringLiteral("n")}),
                     QStringList{"1"});
            // Next round: she takes hers, the copies go back out to Tóth Béla.
            reg.execute({QStringLiteral("update telojegyzes set allapot='teljesült' where allapot='félretéve'")});
            QCOMPARE(step(reg, QStringLiteral("lend 2 1")), QStringLiteral("lent"));
            QCOMPARE(step(reg, QStringLiteral("lend 2 2")), QStringLiteral("lent"));
        }
    }

    // A copy taken back at one desk while another lends it, scanned, to a member who
    // does not wait for it: it ends held or lent, never both.
    void returnAndLendingAtOnceEndHeldOrLent()
    {
        VENDIRA_REQUIRE_POSTGRES();
        TestRegister reg(Engine::Postgres);
        twoCopiesOut(reg);
        // Made once, before the rounds: each round ends by setting this same reservation back to
        // waiting instead of making a new one.
        QCOMPARE(step(reg, QStringLiteral("reserve 1 1")), QStringLiteral("reserved: Kiss Anna #1"));
        for (int round = 0; round < 10; ++round) {
            const QStringList outcomes = atOnce({
                [](db::Database& database) {
                    const auto outcome = rules::returnCopy(database, 1, holdRule());
                    return std::holds_alternative<rules::scan::Returned>(outcome)
                        ? QStringLiteral("returned") + heldWords(std::get<rules::scan::Returned>(outcome).hold)
                        : QStringLiteral("not returned");
                },
                [](db::Database& database) {
                    // Member 3 has no reservation, so no order of events entitles her to the copy:
                    // it is either still out or already held for Kiss Anna.
                    return described(rules::lendCopy(database, {3, 1}));
                },
            });
            // The outcomes are not sorted here, as each desk has a different task. The return
            // succeeds in either order, because the lending can never take the copy first.
            QCOMPARE(outcomes.value(0), QStringLiteral("returned, held for Kiss Anna until +7"));
            // Both answers are right and depend on the timing: "on loan" if the lending looked
            // before the return was recorded, "held" if after.
            QVERIFY2(outcomes.value(1) == u"on loan" || outcomes.value(1) == u"held for Kiss Anna since today",
                     qPrintable(outcomes.value(1)));
            // Counts the loans and the holds of copy 1 side by side. "0|1" means no loan and one
            // hold; "1|1" would be the copy both lent and held.
            QCOMPARE(reg.rows({QStringLiteral("select (select count(*) from tkolcsonzes where peldany=p.peldanyazon)"
                                              " as kint, (select count(*) from telojegyzes e where "
                                              "e.peldany=p.peldanyazon and e.allapot='félretéve') as felretett"
                                              " from tpeldany p where p.leltariszam=1")},
                              {QStringLiteral("kint"), QStringLiteral("felretett")}),
                     QStringList{"0|1"});
            // Next round: the hold is undone, and Tóth Béla has the copy again.
            reg.execute({QStringLiteral("update telojegyzes set allapot='vár', peldany=null, atveheto=null")});
            // Succeeds only because the hold was undone just before; otherwise Tóth Béla would be
            // refused like anyone else. That update needs no condition, as the register has this
            // one reservation.
            QCOMPARE(step(reg, QStringLiteral("lend 2 1")), QStringLiteral("lent"));
        }
    }
};

// Runs the tests without a GUI application. The .moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(ReservationRulesTest)
#include "tst_reservationrules.moc"
