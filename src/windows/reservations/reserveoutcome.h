#pragma once

#include "rules/reservations.h"

#include <optional>

// What the librarian is told of a reservation made, or why it was not; none where the
// member or the book was deleted meanwhile.
std::optional<QString> reserveOutcomeText(const rules::ReserveOutcome& outcome);

// The same in a box, a record gone told as every window tells it.
void tellReserveOutcome(const rules::ReserveOutcome& outcome);
