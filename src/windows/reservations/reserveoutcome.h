#pragma once

#include "rules/reservations.h"

// What the librarian is told of a reservation made, or why it was not.
void tellReserveOutcome(const rules::ReserveOutcome& outcome);
