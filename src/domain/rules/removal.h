#pragma once

#include "rules/openloans.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace db {
class Database;
}

// Deleting a member or a book. One that a loan still names is never deleted: the loan
// would name nobody, and who holds the museum's book would be lost. A book goes with
// its copies, in one transaction, and only where none of them was ever lent or is on
// a withdrawal list or in a stock check: those stay in the stock's records, and so
// does their title.
namespace rules {

namespace removal {
struct Deleted { };
// Nothing stands in the way: the librarian is to be asked, and the delete called
// again confirmed. A book's copies, by inventory number, go with it.
struct AskFirst {
    std::vector<std::int32_t> copies;
};
struct Gone { };
struct LoansOpen {
    std::vector<OpenLoan> loans;
};
// The book's copies, by inventory number, that were lent or withdrawn, or that a stock
// check names: the book stays until they are on a withdrawal list.
struct CopiesKept {
    std::vector<std::int32_t> copies;
};
} // namespace removal

using RemovalOutcome =
    std::variant<removal::Deleted, removal::AskFirst, removal::Gone, removal::LoansOpen, removal::CopiesKept>;

// Unconfirmed it deletes nothing: it tells of open loans, or to ask first.
RemovalOutcome removeRecord(db::Database& database, LoansOf of, std::int32_t id, bool confirmed);

} // namespace rules
