#pragma once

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

struct Lending {
    std::int32_t member = 0;
    std::int32_t book = 0;
    // How many books one member may have at a time; 0 sets no limit.
    int limit = 0;
    // The librarian was told the book is out already and lends it all the same: the
    // loan names no copy. A title with a free copy lends it without asking, the free
    // copy with the lowest inventory number.
    bool lendAgain = false;
};

namespace lent {
struct Recorded {
    std::int32_t loan = 0;
};
struct MemberGone {};
struct BookGone {};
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
struct Withdrawn {};
} // namespace lent

using LendOutcome = std::variant<lent::Recorded, lent::MemberGone, lent::BookGone, lent::LimitReached,
                                 lent::LentAlready, lent::Withdrawn>;

// How many books the member has now, read on the query within the caller's transaction.
int loansHeld(db::Query& query, std::int32_t member);

// Records the loan, dated today by the register, unless one of the other outcomes holds.
LendOutcome lend(db::Database& database, const Lending& lending);

// Taking a book back deletes its loan; false when the loan was gone already.
bool giveBack(db::Database& database, std::int32_t loan);

namespace extension {
struct Extended {
    QDate due;
};
struct NoLoanChosen {};
struct LoanGone {};
// A loan without a date has no due date to count from.
struct Undated {};
} // namespace extension

using ExtendOutcome = std::variant<extension::Extended, extension::NoLoanChosen,
                                   extension::LoanGone, extension::Undated>;

// The loan is due a period later, counted from its due date, or from today when it is
// overdue already.
ExtendOutcome extend(db::Database& database, std::optional<std::int32_t> loan, QDate today, int period);

} // namespace rules
