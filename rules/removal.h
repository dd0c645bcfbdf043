#pragma once

#include "rules/openloans.h"

#include <cstdint>
#include <variant>
#include <vector>

namespace db {
class Database;
}

// Deleting a member or a book. One that a loan still names is never deleted: the loan
// would name nobody, and who holds the museum's book would be lost.
namespace rules {

namespace removal {
struct Deleted {};
// Nothing stands in the way: the librarian is to be asked, and the delete called
// again confirmed.
struct AskFirst {};
struct Gone {};
struct LoansOpen {
    std::vector<OpenLoan> loans;
};
} // namespace removal

using RemovalOutcome = std::variant<removal::Deleted, removal::AskFirst, removal::Gone, removal::LoansOpen>;

// Unconfirmed it deletes nothing: it tells of open loans, or to ask first.
RemovalOutcome removeRecord(db::Database& database, LoansOf of, std::int32_t id, bool confirmed);

} // namespace rules
