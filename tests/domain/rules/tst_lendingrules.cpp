/*
 * Runs the rules for lending, giving back, extending and withdrawing against a seeded register,
 * and checks both the outcome returned and the rows left in the tables. The outcomes are variants,
 * which the described overloads turn into short texts that data rows can state. Most of the
 * single-user cases are repeated for each engine. The tests of simultaneous work need PostgreSQL:
 * atOnce runs two rule calls on two threads with a connection each, and the tests repeat the race
 * for ten rounds, clearing the loans before each one.
 */
#include "testregister.h"

#include "core/overloaded.h"
#include "db/database.h"
#include "rules/copies.h"
#include "rules/lending.h"
#include "rules/loandates.h"
#include "rules/scanning.h"
#include "rules/stockcheck.h"
#include "rules/withdrawals.h"

#include <QtTest>

#include <array>
#include <functional>
#include <latch>
#include <mutex>
#include <thread>

using dbtest::Engine;
using dbtest::TestRegister;

namespace {

// The outcome in a few words, with what it carries; a date as today or not.
QString described(const rules::LendOutcome& outcome)
{
    using namespace rules::lent;
    // Each alternative has its own handler and there is no catch-all, so an outcome added to the
    // variant stops this from compiling until it gets a text here.
    return std::visit(
        core::Overloaded{
            [](const Recorded& recorded) {
                // An id of zero or below gets a text that no row expects, so a loan recorded
                // without a usable id fails the comparison.
                return recorded.loan > 0 ? QStringLiteral("recorded") : QStringLiteral("recorded without id");
            },
            [](const MemberGone&) { return QStringLiteral("member gone"); },
            [](const BookGone&) { return QStringLiteral("book gone"); },
            [](const LimitReached& reached) {
                return QStringLiteral("limit reached: %1 %2/%3")
                    .arg(reached.member)
                    .arg(reached.held)
                    .arg(reached.limit);
            },
            [](const LentAlready& lent) {
                return QStringLiteral("lent already: %1, %2")
                    .arg(lent.holder,
                         lent.since == QDate::currentDate() ? QStringLiteral("today") : lent.since.toString());
            },
            [](const Withdrawn&) { return QStringLiteral("withdrawn"); },
            [](const HasOverdue& late) { return QStringLiteral("overdue: %1 %2").arg(late.member).arg(late.overdue); },
            [](const HeldFor& held) { return QStringLiteral("held for %1").arg(held.member); },
        },
        outcome);
}

// The due day is told as its distance from today, so that the rows can hold fixed numbers whatever
// day the tests run on.
QString described(const rules::ExtendOutcome& outcome)
{
    using namespace rules::extension;
    return std::visit(
        core::Overloaded{
            [](const Extended& extended) {
                return QStringLiteral("due in %1 days").arg(QDate::currentDate().daysTo(extended.due));
            },
            [](const NoLoanChosen&) { return QStringLiteral("no loan chosen"); },
            [](const LoanGone&) { return QStringLiteral("gone"); },
            [](const Undated&) { return QStringLiteral("undated"); },
            [](const TooManyExtensions& many) {
                return QStringLiteral("extended %1 times already").arg(many.extensions);
            },
            [](const TooLongOverdue& late) {
                return QStringLiteral("overdue %1 days, at most %2").arg(late.daysOverdue).arg(late.mostDays);
            },
        },
        outcome);
}

// A lending by the scanned copy, or a withdrawal, in a few words.
QString described(const rules::LendCopyOutcome& outcome)
{
    // Only the outcomes the race below may end in get words of their own. Another one falls to the
    // last text, which no test expects, and so fails there.
    if (std::holds_alternative<rules::scan::Lent>(outcome))
        return QStringLiteral("lent");
    return std::holds_alternative<rules::lent::Withdrawn>(outcome) ? QStringLiteral("withdrawn")
                                                                   : QStringLiteral("other scan outcome");
}

// A successful withdrawal reads "withdrawn", the same word a lending gives when it is refused
// because the copy is withdrawn. The race test relies on the position in the list to tell the two
// apart.
QString described(const rules::WithdrawOutcome& outcome)
{
    if (std::holds_alternative<rules::withdrawal::Withdrawn>(outcome))
        return QStringLiteral("withdrawn");
    if (const auto* onLoan = std::get_if<rules::withdrawal::OnLoan>(&outcome))
        return QStringLiteral("on loan: %1").arg(onLoan->holder);
    return QStringLiteral("other withdrawal outcome");
}

using Librarian = std::function<QString(db::Database&)>;

// Two librarians at two computers, each on a connection of its own, press their
// buttons at once; their outcomes in their order, or what failed for them.
QStringList atOnce(const std::array<Librarian, 2>& librarians)
{
    // Held while a Database is made or dropped, so the two threads never do either at the same
    // time. The rule calls run outside it, since under it they would follow one another and there
    // would be no race.
    std::mutex registry;
    // Both threads wait here with their connections open, so that the time spent connecting does
    // not put one rule call ahead of the other.
    std::latch connected(2);
    // Neither thread drops its connection until both have an outcome, so closing one cannot
    // overlap the other's rule call.
    std::latch done(2);
    // Both places exist from the start and each thread writes only its own. Appending instead
    // would have the threads change the list's size at once.
    QStringList outcomes(2);
    const auto librarian = [&](int index) {
        std::unique_ptr<db::Database> database;
        try {
            {
                const std::lock_guard guard(registry);
                // The index gives the two connections different names, librarian0 and librarian1.
                database =
                    std::make_unique<db::Database>(QStringLiteral("librarian%1").arg(index), QStringLiteral("_vendira"),
                                                   QStringList{QStringLiteral("USER NAME=ulmara")});
            }
            // Asked for before the latch, and outside the lock, so that the connection is there
            // when the rule starts.
            database->connection();
            connected.arrive_and_wait();
            outcomes[index] = librarians[std::size_t(index)](*database);
        } catch (const std::exception& failure) {
            // An exception leaving a thread's function would end the whole program. As a text in
            // the outcomes it fails the caller's comparison and shows there what went wrong.
            outcomes[index] = QString::fromUtf8(failure.what());
        }
        done.arrive_and_wait();
        const std::lock_guard guard(registry);
        // Dropped in the thread that made it, and under the lock again.
        database.reset();
    };
    std::thread first(librarian, 0);
    std::thread second(librarian, 1);
    // The threads use the locals above by reference, so both must have ended before this function
    // returns.
    first.join();
    second.join();
    return outcomes;
}

// How many loans and withdrawal lists name copy 1: of two librarians taking it at
// once, one may have it, never both.
int loansAndWithdrawalsOfCopyOne(TestRegister& reg)
{
    // The two counts are added, so a copy both lent and withdrawn gives 2 and one that is neither
    // gives 0. Only loans that name the copy in peldany count: a lending by title must have filled
    // that in to be seen here.
    return reg
        .rows({QStringLiteral("select (select count(*) from tkolcsonzes where peldany=p.peldanyazon)"
                              "+(select count(*) from ttorlesijegyzek_tetel where peldany=p.peldanyazon)"
                              " as n from tpeldany p where p.leltariszam=1")},
              {QStringLiteral("n")})
        .value(0)
        .toInt();
}

const QStringList loanColumns{QStringLiteral("tag"), QStringLiteral("konyv")};
// Ordered by id, so the seeded loan comes first and a newly recorded one after it, as the expected
// lists have them.
const QStringList loansSelect{QStringLiteral("select tag,konyv from tkolcsonzes order by kolcsazon")};
// The seed's one loan: Tóth Béla has "R.U.R.".
const QString seededLoan = QStringLiteral("2|3");

} // namespace

// Each test builds and seeds a register of its own, so a test may change or delete the seeded loan
// without regard to the others.
class LendingRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Runs once after the last test function, since the PostgreSQL database is shared between the
    // tests.
    void cleanupTestCase() { dbtest::dropSharedPostgresDatabase(); }

    void lendingGivesEachOutcome_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("member");
        QTest::addColumn<int>("book");
        QTest::addColumn<int>("limit");
        QTest::addColumn<bool>("lendAgain");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("loans");
        for (const Engine engine : dbtest::engines()) {
            // A limit of 0 means no limit: member 1 holds nothing, and a real limit of 0 would
            // already refuse the first book.
            dbtest::newEngineRow(engine, "recorded")
                << 1 << 1 << 0 << false << "recorded" << QStringList{seededLoan, "1|1"};
            // Member 2 holds one book from the seed, so a limit of 2 leaves room for exactly one
            // more.
            dbtest::newEngineRow(engine, "recorded within the limit")
                << 2 << 1 << 2 << false << "recorded" << QStringList{seededLoan, "2|1"};
            dbtest::newEngineRow(engine, "member gone")
                << 9 << 1 << 0 << false << "member gone" << QStringList{seededLoan};
            dbtest::newEngineRow(engine, "book gone") << 1 << 9 << 0 << false << "book gone" << QStringList{seededLoan};
            dbtest::newEngineRow(engine, "limit reached")
                << 2 << 1 << 1 << false << "limit reached: Tóth Béla 1/1" << QStringList{seededLoan};
            // Book 3 is on loan as well, so this row would read "lent already" if the book were
            // looked at before the limit.
            dbtest::newEngineRow(engine, "limit reached before the book is asked about")
                << 2 << 3 << 1 << false << "limit reached: Tóth Béla 1/1" << QStringList{seededLoan};
            dbtest::newEngineRow(engine, "lent already")
                << 1 << 3 << 0 << false << "lent already: Tóth Béla, today" << QStringList{seededLoan};
            // Confirming adds a second loan of the title beside the first; the earlier holder's
            // loan stays as it was.
            dbtest::newEngineRow(engine, "lent again once confirmed")
                << 1 << 3 << 0 << true << "recorded" << QStringList{seededLoan, "1|3"};
        }
    }

    void lendingGivesEachOutcome()
    {
        QFETCH(Engine, engine);
        QFETCH(int, member);
        QFETCH(int, book);
        QFETCH(int, limit);
        QFETCH(bool, lendAgain);
        QFETCH(QString, outcome);
        QFETCH(QStringList, loans);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();

        // The table is compared as well as the outcome, because a refusal must leave it with the
        // seeded loan alone.
        QCOMPARE(described(rules::lend(reg.database(), {member, book, limit, lendAgain})), outcome);
        QCOMPARE(reg.rows(loansSelect, loanColumns), loans);
    }

    void recordedLoanIsNamedByItsId_data() { dbtest::addEngineRows(); }

    void recordedLoanIsNamedByItsId()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();

        // std::get throws if the lending was refused, so no id is read from an outcome that has
        // none.
        const auto recorded = std::get<rules::lent::Recorded>(rules::lend(reg.database(), {1, 2, 0, false}));

        // The seeded loan is in the table too: an id that pointed to it would give 2|3 instead of
        // 1|2.
        QCOMPARE(reg.rows({QStringLiteral("select tag,konyv from tkolcsonzes where kolcsazon=:id")}, loanColumns,
                          {{"id", recorded.loan}}),
                 QStringList{"1|2"});
    }

    void givingBackDeletesTheLoanOnce_data() { dbtest::addEngineRows(); }

    void givingBackDeletesTheLoanOnce()
    {
        QFETCH(Engine, engine);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();

        QVERIFY(rules::giveBack(reg.database(), 1, {QDate::currentDate(), 7}));
        QCOMPARE(reg.rows(loansSelect, loanColumns), QStringList());
        // The loan is already deleted, so the second call answers false instead of reporting
        // another return.
        QVERIFY(!rules::giveBack(reg.database(), 1, {QDate::currentDate(), 7}));
    }

    void extendingGivesEachOutcome_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("loan");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QStringList>("dueDates");
        for (const Engine engine : dbtest::engines()) {
            // Lent today with a period of 30 days: due in 30, extended to 60.
            dbtest::newEngineRow(engine, "extended") << 1 << QString() << "due in 60 days" << QStringList{"60"};
            // Loan 0 is this table's sign for no choice; the test turns it into an empty optional
            // before calling the rule.
            dbtest::newEngineRow(engine, "no loan chosen")
                << 0 << QString() << "no loan chosen" << QStringList{"<none>"};
            dbtest::newEngineRow(engine, "gone") << 9 << QString() << "gone" << QStringList{"<none>"};
            // Without a lending date there is nothing to reckon the due day from, so the loan is
            // refused an extension and hatarido stays empty.
            dbtest::newEngineRow(engine, "undated") << 1 << "update tkolcsonzes set kolcsdatum=null"
                                                    << "undated" << QStringList{"<none>"};
        }
    }

    void extendingGivesEachOutcome()
    {
        QFETCH(Engine, engine);
        QFETCH(int, loan);
        QFETCH(QString, setUp);
        QFETCH(QString, outcome);
        QFETCH(QStringList, dueDates);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        if (!setUp.isEmpty())
            reg.execute({setUp});

        const std::optional<std::int32_t> chosen = loan == 0 ? std::nullopt : std::optional(loan);
        QCOMPARE(described(rules::extend(reg.database(), chosen, QDate::currentDate(), 30)), outcome);

        QStringList stored;
        for (const QString& due :
             reg.rows({QStringLiteral("select hatarido from tkolcsonzes")}, {QStringLiteral("hatarido")}))
            stored.append(due.isEmpty() ? QStringLiteral("<none>")
                                        : QString::number(
                                            QDate::currentDate().daysTo(QDate::fromString(due.left(10), Qt::ISODate))));
        QCOMPARE(stored, dueDates);
    }

    // A member who keeps a book past its due day is told at lending, and refused where
    // the rule says so, whether the title or a scanned copy is lent.
    void memberWithOverdueIsToldOrRefused_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("lentDaysAgo");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("overdue");
        for (const Engine engine : dbtest::engines()) {
            // With a period of 30 days, a book lent 30 days ago is due today and not yet overdue,
            // even where overdue members are refused. At 31 days it was due yesterday.
            dbtest::newEngineRow(engine, "on time") << 30 << true << "recorded" << 0;
            dbtest::newEngineRow(engine, "overdue, told") << 31 << false << "recorded" << 1;
            dbtest::newEngineRow(engine, "overdue, refused") << 31 << true << "overdue: Tóth Béla 1" << 1;
        }
    }

    void memberWithOverdueIsToldOrRefused()
    {
        QFETCH(Engine, engine);
        QFETCH(int, lentDaysAgo);
        QFETCH(bool, refuse);
        QFETCH(QString, outcome);
        QFETCH(int, overdue);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        const QDate today = QDate::currentDate();
        // Only the lending date is moved back. The seeded loan has no stored due day, so the rule
        // reckons it from this date and the period.
        reg.execute({QStringLiteral("update tkolcsonzes set kolcsdatum=:nap")},
                    {{"nap", loanDateValue(today.addDays(-lentDaysAgo))}});

        const rules::LendOutcome lent = rules::lend(reg.database(), {2, 1, 0, false, {today, 30, refuse}});
        QCOMPARE(described(lent), outcome);
        // The count is a field of the recorded outcome alone; for a refusal it is already part of
        // the compared text.
        if (const auto* recorded = std::get_if<rules::lent::Recorded>(&lent))
            QCOMPARE(recorded->overdue, overdue);
        // The seeded loan is there in either case, so a recorded lending makes two rows and a
        // refused one leaves one.
        QCOMPARE(reg.rows(loansSelect, loanColumns).size(), outcome == u"recorded" ? 2 : 1);
    }

    // An extension past the number of extensions or the days overdue set is refused,
    // naming which; the due day stays.
    void extensionLimits_data()
    {
        QTest::addColumn<Engine>("engine");
        QTest::addColumn<int>("lentDaysAgo");
        QTest::addColumn<int>("earlierExtensions");
        QTest::addColumn<int>("mostExtensions");
        QTest::addColumn<int>("mostDaysOverdue");
        QTest::addColumn<QString>("outcome");
        for (const Engine engine : dbtest::engines()) {
            // Lent today the book is due in 30 days, the earlier extension makes that 60 and this
            // one 90. One extension is below the limit of 2.
            dbtest::newEngineRow(engine, "below the number") << 0 << 1 << 2 << 0 << "due in 90 days";
            dbtest::newEngineRow(engine, "at the number") << 0 << 2 << 2 << 0 << "extended 2 times already";
            // Zero sets no limit: three earlier extensions bring the due day to 120 days from now
            // and the fourth to 150.
            dbtest::newEngineRow(engine, "no number set") << 0 << 3 << 0 << 0 << "due in 150 days";
            // Due 10 days ago, which the limit of 10 still allows. The new period runs from today,
            // giving 30 days; from the old due day it would be 20.
            dbtest::newEngineRow(engine, "overdue within the days") << 40 << 0 << 0 << 10 << "due in 30 days";
            // One day more makes 11 days overdue, the first number past the limit.
            dbtest::newEngineRow(engine, "overdue past the days")
                << 41 << 0 << 0 << 10 << "overdue 11 days, at most 10";
        }
    }

    void extensionLimits()
    {
        QFETCH(Engine, engine);
        QFETCH(int, lentDaysAgo);
        QFETCH(int, earlierExtensions);
        QFETCH(int, mostExtensions);
        QFETCH(int, mostDaysOverdue);
        QFETCH(QString, outcome);
        VENDIRA_REQUIRE_ENGINE(engine);
        TestRegister reg(engine);
        reg.seed();
        const QDate today = QDate::currentDate();
        reg.execute({QStringLiteral("update tkolcsonzes set kolcsdatum=:nap")},
                    {{"nap", loanDateValue(today.addDays(-lentDaysAgo))}});
        // The earlier extensions are made by the rule itself, without limits, so that the loan
        // carries the count the rule keeps and each of them is sure to succeed.
        for (int extension = 0; extension < earlierExtensions; ++extension)
            QVERIFY(std::holds_alternative<rules::extension::Extended>(rules::extend(reg.database(), 1, today, 30)));
        // Read after the earlier extensions, so that the comparison below covers only the call
        // under test.
        const QStringList before =
            reg.rows({QStringLiteral("select hatarido from tkolcsonzes")}, {QStringLiteral("hatarido")});

        QCOMPARE(described(rules::extend(reg.database(), 1, today, 30, {mostExtensions, mostDaysOverdue})), outcome);
        // Only a granted extension is described with "due" at the start, so this picks out the
        // refusals, which must leave the stored day alone.
        if (!outcome.startsWith(u"due"))
            QCOMPARE(reg.rows({QStringLiteral("select hatarido from tkolcsonzes")}, {QStringLiteral("hatarido")}),
                     before);
    }

    // Two librarians at two computers press "Felvesz" at once, each on a connection of
    // its own: exactly one loan is recorded, and the other is told why not.
    void twoLibrariansLendingAtOnceRecordOneLoan_data()
    {
        QTest::addColumn<QList<int>>("members");
        QTest::addColumn<QList<int>>("books");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("otherOutcome");
        // One member takes two different books with room for one, so only the count of the
        // member's loans can stop the second lending.
        QTest::newRow("against the limit")
            << QList<int>{1, 1} << QList<int>{1, 2} << 1 << "limit reached: Kiss Anna 1/1";
        // Two members want one book and no limit is set, so only the loan of the book itself can
        // stop the second lending.
        QTest::newRow("the same book") << QList<int>{1, 2} << QList<int>{1, 1} << 0 << "lent already";
    }

    void twoLibrariansLendingAtOnceRecordOneLoan()
    {
        QFETCH(QList<int>, members);
        QFETCH(QList<int>, books);
        QFETCH(int, limit);
        QFETCH(QString, otherOutcome);
        VENDIRA_REQUIRE_POSTGRES();
        TestRegister reg(Engine::Postgres);
        reg.seed();

        // The race is won by timing: several rounds give an unlocked check every chance
        // to let both through.
        for (int round = 0; round < 10; ++round) {
            // The seeded loan goes too, so each round starts with no loans and the count of 1
            // below is the round's own.
            reg.execute({QStringLiteral("delete from tkolcsonzes")});
            QStringList outcomes = atOnce({
                [&](db::Database& database) {
                    return described(rules::lend(database, {members[0], books[0], limit, false}));
                },
                [&](db::Database& database) {
                    return described(rules::lend(database, {members[1], books[1], limit, false}));
                },
            });

            // Either librarian may win, so both lists are sorted and compared without regard to
            // who did.
            outcomes.sort();
            for (QString& outcome : outcomes) {
                // The full text names the holder, who is whichever member won the round, so it is
                // cut to the part that is the same in every round.
                if (outcome.startsWith(QStringLiteral("lent already")))
                    outcome = QStringLiteral("lent already");
            }
            QStringList expected{QStringLiteral("recorded"), otherOutcome};
            expected.sort();
            QCOMPARE(outcomes, expected);
            QCOMPARE(reg.rows({QStringLiteral("select count(*) as n from tkolcsonzes")}, {QStringLiteral("n")}),
                     QStringList{"1"});
        }
    }

    // A copy lent at the desk, or the title's one copy lent, while another librarian
    // puts that copy on a withdrawal list: one of them is refused, so that no
    // withdrawn copy stays on loan, and neither waits for the other for ever.
    void lendingAndWithdrawingACopyAtOnceLetOneThrough_data()
    {
        QTest::addColumn<bool>("scanned");
        QTest::newRow("the copy scanned") << true;
        QTest::newRow("the title chosen") << false;
    }

    void lendingAndWithdrawingACopyAtOnceLetOneThrough()
    {
        QFETCH(bool, scanned);
        VENDIRA_REQUIRE_POSTGRES();
        TestRegister reg(Engine::Postgres);
        reg.seed();
        // Title 1 gets a single copy, so lending by title and withdrawing by inventory number 1
        // must contend for the same one.
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 1, std::nullopt, {}})));

        for (int round = 0; round < 10; ++round) {
            reg.execute({QStringLiteral("delete from tkolcsonzes")});
            // A copy left on a list from the round before would count as withdrawn, and the
            // lending could not win this round.
            reg.execute({QStringLiteral("delete from ttorlesijegyzek_tetel")});
            // A new list is made for each round, before the race, so that the withdrawal has a
            // list to go to and the threads contend only for the copy.
            const std::int32_t list = std::get<rules::withdrawal::Created>(
                                          rules::newWithdrawalList(reg.database(), QDate(2027, 1, 4), QString()))
                                          .list;
            QStringList outcomes = atOnce({
                [&](db::Database& database) {
                    return scanned ? described(rules::lendCopy(database, {1, 1, 0}))
                                   : described(rules::lend(database, {1, 1, 0, false}));
                },
                [&](db::Database& database) {
                    return described(rules::withdrawCopy(database, list, 1, QStringLiteral("elavult")));
                },
            });

            const QString lent = scanned ? QStringLiteral("lent") : QStringLiteral("recorded");
            // The order is kept here, lending first. If the lending wins, the withdrawal names the
            // borrower; if the withdrawal wins, both read "withdrawn", one as a refusal and one as
            // a success. A database error such as a deadlock matches neither pair.
            QVERIFY2(outcomes == QStringList({lent, QStringLiteral("on loan: Kiss Anna")})
                         || outcomes == QStringList({QStringLiteral("withdrawn"), QStringLiteral("withdrawn")}),
                     qPrintable(outcomes.join(QStringLiteral(" / "))));
            // Looks at the tables as well, since two fitting texts would not show a copy that
            // ended up both lent and listed.
            QCOMPARE(loansAndWithdrawalsOfCopyOne(reg), 1);
        }
    }

    // A closed check's missing copies go onto a list while another librarian lends one
    // of them: it is lent or withdrawn, never both.
    void missingCopiesListedWhileOneIsLentLetOneThrough()
    {
        VENDIRA_REQUIRE_POSTGRES();
        TestRegister reg(Engine::Postgres);
        reg.seed();
        QVERIFY(
            std::holds_alternative<rules::copies::Added>(rules::addCopies(reg.database(), {1, 1, std::nullopt, {}})));
        // Nothing is recorded as found between starting and closing the check, so the one copy
        // counts as missing.
        const std::int32_t check =
            std::get<rules::stockcheck::Started>(
                rules::startStockCheck(reg.database(), QStringLiteral("Polcok"), QDate(2027, 3, 1)))
                .check;
        // Closed once, before the rounds, because the list is made from a closed check. Each round
        // clears the list's items, so the same check can yield the copy again.
        QVERIFY(std::holds_alternative<rules::stockcheck::Closed>(
            rules::closeStockCheck(reg.database(), check, QDate(2027, 3, 2))));

        for (int round = 0; round < 10; ++round) {
            reg.execute({QStringLiteral("delete from tkolcsonzes")});
            reg.execute({QStringLiteral("delete from ttorlesijegyzek_tetel")});
            QStringList outcomes = atOnce({
                [&](db::Database& database) {
                    return described(rules::lend(database, {1, 1, 0, false}));
                },
                [&](db::Database& database) {
                    const rules::MissingToListOutcome listed =
                        rules::missingToWithdrawalList(database, check, QDate(2027, 3, 3));
                    // The number of copies is part of the text, so a list made without the copy
                    // would read "listed 0" and fail the comparison.
                    if (const auto* made = std::get_if<rules::stockcheck::ListMade>(&listed))
                        return QStringLiteral("listed %1").arg(made->copies);
                    // If the lending comes first, the copy on loan is no longer taken as missing,
                    // and with no other copy in the check there is no list to make.
                    return std::holds_alternative<rules::stockcheck::NothingMissing>(listed)
                        ? QStringLiteral("nothing missing")
                        : QStringLiteral("other");
                },
            });

            // Again in calling order: a recorded loan goes only with an empty result for the list,
            // and a listed copy only with a refused lending.
            QVERIFY2(outcomes == QStringList({QStringLiteral("recorded"), QStringLiteral("nothing missing")})
                         || outcomes == QStringList({QStringLiteral("withdrawn"), QStringLiteral("listed 1")}),
                     qPrintable(outcomes.join(QStringLiteral(" / "))));
            QCOMPARE(loansAndWithdrawalsOfCopyOne(reg), 1);
        }
    }
};

QTEST_GUILESS_MAIN(LendingRulesTest)
#include "tst_lendingrules.moc"
