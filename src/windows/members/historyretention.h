#pragma once

namespace db {
class Database;
}

namespace members {

// The loans' history loses its members after the days set, once a day for the whole
// register. At start it connects, when the days are set; at close it runs only on a
// register connected already, so that closing never waits for a server. A login
// that reaches no loan (the reading room's) leaves it to the others.
enum class HistoryMoment { Start, Close };
void keepHistoryAsSet(db::Database& database, HistoryMoment moment);

} // namespace members
