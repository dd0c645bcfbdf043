#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Database;
}

// A member whose membership ended is told so as her card is read, and is offered a
// renewal for a year from today; she may borrow either way. What the scan line is to
// say of it first: empty while the membership lasts.
QString membershipAtDesk(db::Database& database, std::int32_t member);
