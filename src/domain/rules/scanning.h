#pragma once

#include "rules/lending.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace db {
class Database;
}

// Lending and returning at the desk by a barcode reader, which types what it reads and
// then Enter. A member's card reads "T" and the member's id, so that it can never be
// taken for an inventory number, which is digits alone. A copy is lent by its number
// with the rules of lending a title, and under the same row locks in the same order:
// the member first, then the copy's book, then the copy.
namespace rules {

// What a scan read: a member's code, an inventory number, or neither.
struct MemberCode {
    std::int32_t member = 0;
};
struct InventoryNumber {
    std::int32_t number = 0;
};
struct UnknownCode { };
using ScannedCode = std::variant<MemberCode, InventoryNumber, UnknownCode>;

ScannedCode readScannedCode(const QString& text);

// The member's code as the card's barcode holds it: "T17".
QString memberCode(std::int32_t member);

// The member at the desk: the name, how many books they have and how many of these
// are overdue by the period.
struct MemberAtDesk {
    QString name;
    int held = 0;
    int overdue = 0;
};
std::optional<MemberAtDesk> memberAtDesk(db::Database& database, std::int32_t member, QDate today, int period);

// The copy with the inventory number lent to the member.
struct CopyLending {
    std::int32_t member = 0;
    std::int32_t number = 0;
    // How many books one member may have at a time; 0 sets no limit.
    int limit = 0;
    OverdueRule overdue{};
};

namespace scan {
struct Lent {
    std::int32_t loan = 0;
    QString member;
    QString title;
    // The member's books overdue as the copy was lent.
    int overdue = 0;
};
struct UnknownNumber { };
// The copy is out with a loan that names it: it is given back first, by a scan with
// no member chosen, since one copy cannot be in two hands.
struct OnLoan {
    QString holder;
};
struct Returned {
    std::int32_t loan = 0;
    QString member;
    QString title;
    // The copy, back, held for the first in line of the title's reservations.
    std::optional<HoldGiven> hold;
};
struct NotLent {
    QString title;
};
// The copy is on a withdrawal list and out on no loan: it is no longer the library's
// to lend or to take back.
struct WithdrawnCopy {
    QString title;
    QString list;
};
} // namespace scan

using LendCopyOutcome = std::variant<scan::Lent, lent::MemberGone, scan::UnknownNumber, lent::LimitReached,
                                     scan::OnLoan, lent::Withdrawn, lent::HasOverdue, lent::HeldFor>;
using ReturnCopyOutcome = std::variant<scan::Returned, scan::UnknownNumber, scan::NotLent, scan::WithdrawnCopy>;

// A copy held for another member is not lent; lent to the member it is held for, it
// fulfils her reservation.
LendCopyOutcome lendCopy(db::Database& database, const CopyLending& lending);

// The loan that names the copy goes into the history, as "Töröl a kölcsönzések közül"
// takes it, and the copy is held for the first in line by the rule.
ReturnCopyOutcome returnCopy(db::Database& database, std::int32_t number, const HoldRule& rule);

} // namespace rules
