#pragma once

#include "rules/lending.h"
#include "rules/scanning.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <variant>

namespace db {
class Database;
}

// A copy read in the reading room, recorded at the desk by the member's card and then
// the copy, so that the statistics count the library's use beside its loans. Any copy
// at home may be read there; a copy lent, withdrawn or out on an exhibition is not in
// the library to be read. It locks as a lending does: the member, the copy's book,
// the copy.
namespace rules {

namespace readingroom {
struct Recorded {
    std::int32_t use = 0;
    QString member;
    QString title;
};
} // namespace readingroom

using ReadingRoomOutcome = std::variant<readingroom::Recorded, lent::MemberGone, scan::UnknownNumber, scan::OnLoan,
                                        lent::Withdrawn, scan::OnExhibition>;

// Recorded on today's date, as the register counts it.
ReadingRoomOutcome recordReadingRoomUse(db::Database& database, std::int32_t member, std::int32_t number);

// The uses recorded from the first day to the last, both counted.
int readingRoomUses(db::Database& database, QDate from, QDate to);

} // namespace rules
