#pragma once

#include "rules/holds.h"
#include "rules/lending.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

namespace db {
class Database;
}

// Reservations: a member waits in line for a title whose copies are all out, first
// come first served. Each rule locks as lending does: the member first, then the
// title's book, so that of two desks reserving, returning or lending one title, one
// waits for the other and then sees what it did.
namespace rules {

namespace reservation {
struct Reserved {
    std::int32_t reservation = 0;
    QString member;
    // Her place in the title's line, from 1.
    int place = 0;
};
// A copy of the title is on the shelf: it is lent, not reserved.
struct OnShelf { };
// The title has no copy to wait for.
struct NoCopies { };
// Every copy of the title in the stock is for the reading room only: none will come
// back to be lent.
struct ReadingRoomOnly { };
// The member's reservation of the title is open already.
struct ReservedAlready {
    QDate since;
};
struct Cancelled {
    // The copy held for her, passed to the next in line.
    std::optional<HoldGiven> passedOn;
};
// The reservation is gone, fulfilled, expired or cancelled already.
struct NotOpen { };
} // namespace reservation

using ReserveOutcome =
    std::variant<reservation::Reserved, lent::MemberGone, lent::BookGone, lent::Withdrawn, reservation::NoCopies,
                 reservation::ReadingRoomOnly, reservation::OnShelf, reservation::ReservedAlready>;
using CancelOutcome = std::variant<reservation::Cancelled, reservation::NotOpen>;

ReserveOutcome reserve(db::Database& database, std::int32_t member, std::int32_t book);

// "E101" at the desk's scan field: the title of copy 101 reserved for the member whose
// card was read. The copy's inventory number, where the text is such a code.
std::optional<std::int32_t> reservationCode(const QString& text);

// The title of the copy of that inventory number reserved for the member; none where
// no copy has the number.
std::optional<ReserveOutcome> reserveTitleOfCopy(db::Database& database, std::int32_t member, std::int32_t number);

// A cancelled hold's copy goes to the next in line, held by the rule.
CancelOutcome cancelReservation(db::Database& database, std::int32_t reservation, const HoldRule& rule);

// The holds not picked up by their day expire, each copy passing to the next in line
// of its title; the holds given so.
struct ExpiredHolds {
    int expired = 0;
    std::vector<HoldGiven> passedOn;
};
ExpiredHolds expireHolds(db::Database& database, const HoldRule& rule);

// A reservation as the list shows it: waiting, with her place in the title's line
// from 1; held until a day, with the copy's inventory number; or closed, its state
// ("teljesült", "lejárt", "törölve") telling how.
struct QueuedReservation {
    std::int32_t reservation = 0;
    QString title;
    QString member;
    QDate since;
    int place = 0;
    bool held = false;
    QDate until;
    std::optional<std::int32_t> copyNumber;
    // As the register records it: "vár", "félretéve", "teljesült", "lejárt", "törölve".
    QString state;
};

// A member a reservation may be made for: her id and name.
struct ReservingMember {
    std::int32_t member = 0;
    QString name;
};

// The members, not erased, whose name holds the text (any case), or whose card the
// text names ("T12"), by name; at most a hundred.
std::vector<ReservingMember> membersMatching(db::Database& database, const QString& text);

enum class Reservations { Open, All };

// Every open reservation, or every one, title by title, each in the order of its line.
std::vector<QueuedReservation> reservationQueues(db::Database& database, Reservations which = Reservations::Open);

} // namespace rules
