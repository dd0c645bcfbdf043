#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Database;
class Query;
} // namespace db

// The reservations' part in lending and returning, for the rules that lend and take
// back: each runs on the caller's query, within its transaction, after the caller has
// locked the title's book row, so that two desks returning copies of one title, or
// one returning and one lending, queue on it.
namespace rules {

// How long a returned copy waits for the member it is held for: through today plus
// the days.
struct HoldRule {
    QDate today;
    int pickupDays = 7;
};

// A copy held for the member first in line: her name and the day she reserved it.
struct HoldGiven {
    std::int32_t reservation = 0;
    QString member;
    QDate since;
    QDate until;
};

// "Félreteendő: Kiss Anna előjegyezte (2027. 01. 03. óta)": what the desk tells the
// librarian, who puts the copy aside.
QString holdNotice(const HoldGiven& hold);

// The copy, back on the shelf, held for the first waiting reservation of the title,
// if one waits.
std::optional<HoldGiven> holdForNextInLine(db::Query& query, std::int32_t book, std::int32_t copy,
                                           const HoldRule& rule);

// The reservation a copy is held for, and its member.
struct HeldCopy {
    std::int32_t reservation = 0;
    std::int32_t member = 0;
    QString name;
    QDate since;
    QDate until;
};
std::optional<HeldCopy> holdOn(db::Query& query, std::int32_t copy);

// The first copy of the title held for anyone, with its reservation.
std::optional<HeldCopy> firstHoldOfTitle(db::Query& query, std::int32_t book);

// The title lent to the member fulfils her open reservation of it. A copy held for
// her that she did not take passes to the next in line with the same pickup day.
void fulfilReservation(db::Query& query, std::int32_t member, std::int32_t book, std::optional<std::int32_t> lentCopy);

// The copy, leaving the stock, no longer held: the reservation it was held for waits
// again, first in line as before.
void releaseHold(db::Query& query, std::int32_t copy);

// The member's open reservations cancelled as she is deleted, the copies held for her
// passing to the next in line with the same pickup day. Locks the titles of those
// copies: the caller holds the member's row already, as a lending does.
void cancelReservationsOf(db::Query& query, const db::Database& database, std::int32_t member);

} // namespace rules
