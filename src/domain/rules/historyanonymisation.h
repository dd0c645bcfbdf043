#pragma once

#include <QDate>

#include <variant>

namespace db {
class Database;
}

namespace rules {

// The loans' history kept only as long as the library needs it: loans given back more
// than the days set ago lose their member, and so do their change-log entries. A
// member's loans of one calendar year lose her together, once all of them are back
// that long and none of that year is still out, each such year under a mark of its
// own: the year's readers are counted as before, and no mark leads back to her or
// joins her years. It runs at most once a day for the whole register, whoever starts
// or closes the program.
namespace anonymisation {
// No days set: the history is kept whole.
struct Off { };
struct RanToday { };
struct Ran {
    int loans = 0;
};
} // namespace anonymisation

using AnonymisationOutcome = std::variant<anonymisation::Off, anonymisation::RanToday, anonymisation::Ran>;

AnonymisationOutcome anonymiseHistory(db::Database& database, int days, QDate today);

} // namespace rules
