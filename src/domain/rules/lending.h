#pragma once

#include "rules/holds.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace db {
class Database;
class Query;
} // namespace db

// The loans' rules: lending a book, taking it back, extending a loan. Each runs in one
// transaction that holds the member's and the book's rows (or the whole register,
// where the engine locks that way) from its first check to its write, so that of two
// librarians lending at once against a limit, or the same book, one records and the
// other meets the outcome.
namespace rules {

// What a member's overdue books do to a new loan: counted by their due days as of
// today and the loan period, and told; with refuse, the loan is not recorded. Without
// a period nothing is counted.
struct OverdueRule {
    QDate today;
    int period = 0;
    bool refuse = false;
};

struct Lending {
    std::int32_t member = 0;
    std::int32_t book = 0;
    // How many books one member may have at a time; 0 sets no limit.
    int limit = 0;
    // The librarian was told the book is out already and lends it all the same: the
    // loan names no copy. A title with a free copy lends it without asking, the free
    // copy with the lowest inventory number.
    bool lendAgain = false;
    OverdueRule overdue{};
};

namespace lent {
struct Recorded {
    std::int32_t loan = 0;
    // The member's name and books overdue as the loan was recorded.
    QString member;
    int overdue = 0;
};
// The member keeps books past their due days, and the rule refuses them a new loan.
struct HasOverdue {
    QString member;
    int overdue = 0;
};
struct MemberGone { };
struct BookGone { };
struct LimitReached {
    QString member;
    int held = 0;
    int limit = 0;
};
// No copy of the book is free (or it has none, and is lent): its first loan's member's
// name (empty where the loan names nobody or a member since deleted) and its date
// (invalid where the loan has none).
struct LentAlready {
    QString holder;
    QDate since;
};
// Every copy of the title is withdrawn: none may be lent, not even again.
struct Withdrawn { };
// The copy on the shelf is held for the member who reserved it, since the day.
struct HeldFor {
    QString member;
    QDate since;
};
} // namespace lent

using LendOutcome = std::variant<lent::Recorded, lent::MemberGone, lent::BookGone, lent::LimitReached,
                                 lent::LentAlready, lent::Withdrawn, lent::HasOverdue, lent::HeldFor>;

// How many books the member has now, read on the query within the caller's transaction.
int loansHeld(db::Query& query, std::int32_t member);

// How many of the member's books are overdue today by the period, read on the query
// within the caller's transaction; a loan of no date is never overdue.
int overdueHeld(db::Query& query, std::int32_t member, QDate today, int period);

// Records the loan, dated today by the register, unless one of the other outcomes holds.
// A copy held for the member is the one lent her, and her reservation of the title is
// fulfilled; a copy held for another is not lent.
LendOutcome lend(db::Database& database, const Lending& lending);

// A loan taken back, and the hold its copy was given for the first in line of the
// title's reservations.
struct GivenBack {
    std::optional<HoldGiven> hold;
};

// Taking a book back deletes its loan; none when the loan was gone already.
std::optional<GivenBack> giveBack(db::Database& database, std::int32_t loan, const HoldRule& rule);

namespace extension {
struct Extended {
    QDate due;
};
struct NoLoanChosen { };
struct LoanGone { };
// A loan without a date has no due date to count from.
struct Undated { };
// The loan was extended as many times as one may be.
struct TooManyExtensions {
    int extensions = 0;
};
// The loan is overdue by more days than an extension may follow.
struct TooLongOverdue {
    int daysOverdue = 0;
    int mostDays = 0;
};
} // namespace extension

using ExtendOutcome = std::variant<extension::Extended, extension::NoLoanChosen, extension::LoanGone,
                                   extension::Undated, extension::TooManyExtensions, extension::TooLongOverdue>;

// How far a loan may be extended; 0 sets no limit.
struct ExtensionLimits {
    // Extensions of one loan, as the register's change log records each.
    int mostExtensions = 0;
    int mostDaysOverdue = 0;
};

// The loan is due a period later, counted from its due date, or from today when it is
// overdue already; unless the limits refuse it.
ExtendOutcome extend(db::Database& database, std::optional<std::int32_t> loan, QDate today, int period,
                     const ExtensionLimits& limits = {});

} // namespace rules
