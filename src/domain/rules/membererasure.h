#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>

namespace db {
class Database;
}

namespace rules {

namespace erasure {
// What kinds of data were erased, by their Hungarian names.
struct Erased {
    QStringList kinds;
};
// The titles she holds, one a loan.
struct HoldsBooks {
    QStringList titles;
};
struct AlreadyErased {
    QDate day{};
};
struct Gone { };
} // namespace erasure

using ErasureOutcome = std::variant<erasure::Erased, erasure::HoldsBooks, erasure::AlreadyErased, erasure::Gone>;

// Erases a member's personal data on her request, in one transaction: the member row
// emptied (it stays, so that the year's figures count her as before), her loans'
// history given an anonymous mark, her open reservations cancelled, her values taken out of every change-log entry,
// and a row of the erasure register naming the kinds erased and no value. Then the
// freed bytes are taken out of the register's files: SQLite overwrites freed space
// (the connection's secure_delete) and its log is checkpointed; PostgreSQL vacuums
// the tables changed, where the login owns them.
ErasureOutcome eraseMemberData(db::Database& database, std::int32_t member);

} // namespace rules
