#pragma once

#include "rules/withdrawals.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace copies {

// Why a copy was not put on a withdrawal list, as the librarian reads it; none where
// it was. The copies window and the withdrawal lists word it alike.
std::optional<QString> withdrawRefusal(const rules::WithdrawOutcome& outcome, std::int32_t number);

} // namespace copies
