#pragma once

#include "rules/withdrawals.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Database;
}

namespace copies {

// Why a copy was not put on a withdrawal list, as the librarian reads it; none where
// it was. The copies window and the withdrawal lists word it alike.
std::optional<QString> withdrawRefusal(const rules::WithdrawOutcome& outcome, std::int32_t number);

// Puts the copy on the list; a museum-grade document only after its own question,
// naming it as one, was answered Yes. Why it was refused, as withdrawRefusal words
// it; none where it went onto the list or the librarian kept it.
std::optional<QString> withdrawAsking(db::Database& database, std::int32_t list, std::int32_t number,
                                      const QString& reason);

} // namespace copies
