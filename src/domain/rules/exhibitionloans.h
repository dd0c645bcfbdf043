#pragma once

#include "rules/holds.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace db {
class Database;
}

// Copies lent to another institution for an exhibition: an agreement opened with the
// institution, the exhibition and its days, its copies added one by one with their
// insurance value and condition as they leave, and taken back one by one with their
// condition as they return. A copy added locks as a lending does (its book, then the
// copy), so that of a loan and an exhibition of one copy at once, one takes it and
// the other meets the outcome.
namespace rules {

struct ExhibitionLoan {
    QString institution;
    QString exhibition;
    QString place;
    QDate out;
    QDate due;
};

namespace exhibition {
struct Opened {
    std::int32_t loan = 0;
};
// What the librarian must mend before the agreement is recorded.
struct Refused {
    QString reason;
};
struct Added {
    QString title;
};
struct LoanGone { };
struct UnknownNumber { };
struct Withdrawn {
    QString list;
};
struct OnLoan {
    QString holder;
};
// Out on an exhibition loan already, this one or another.
struct AlreadyOut {
    QString institution;
};
struct Returned {
    QString title;
    // Back on the shelf, the copy is held for the first who waits for its title.
    std::optional<HoldGiven> hold;
};
// The copy is not out on this agreement (never added, or back already).
struct NotOut { };
} // namespace exhibition

using OpenExhibitionOutcome = std::variant<exhibition::Opened, exhibition::Refused>;
using AddExhibitionCopyOutcome =
    std::variant<exhibition::Added, exhibition::LoanGone, exhibition::UnknownNumber, exhibition::Withdrawn,
                 exhibition::OnLoan, exhibition::AlreadyOut, exhibition::Refused>;
using ReturnExhibitionCopyOutcome = std::variant<exhibition::Returned, exhibition::UnknownNumber, exhibition::NotOut>;

OpenExhibitionOutcome openExhibitionLoan(db::Database& database, const ExhibitionLoan& loan);

struct ExhibitionCopy {
    std::int32_t loan = 0;
    std::int32_t number = 0;
    // In forints; none where the agreement names none.
    std::optional<std::int32_t> insuranceValue;
    QString conditionOut;
};

AddExhibitionCopyOutcome addExhibitionCopy(db::Database& database, const ExhibitionCopy& copy);

struct ExhibitionReturn {
    std::int32_t loan = 0;
    std::int32_t number = 0;
    QDate back;
    QString conditionBack;
    // How long the copy waits for a member who reserved its title.
    int pickupDays = 7;
};

ReturnExhibitionCopyOutcome returnExhibitionCopy(db::Database& database, const ExhibitionReturn& back);

struct ExhibitionLoanRow {
    std::int32_t id = 0;
    ExhibitionLoan loan;
    int copies = 0;
    // Of its copies, those not back yet.
    int out = 0;
};

// Every agreement, the latest first.
std::vector<ExhibitionLoanRow> exhibitionLoans(db::Database& database);

struct ExhibitionCopyRow {
    std::int32_t number = 0;
    QString title;
    std::optional<std::int32_t> insuranceValue;
    QString conditionOut;
    QString conditionBack;
    // Invalid while the copy is out.
    QDate back;
};

// The agreement's copies by their inventory numbers.
std::vector<ExhibitionCopyRow> exhibitionCopies(db::Database& database, std::int32_t loan);

// One agreement; none where it is gone.
std::optional<ExhibitionLoan> exhibitionLoan(db::Database& database, std::int32_t loan);

struct OverdueExhibitionCopy {
    std::int32_t loan = 0;
    QString institution;
    QString exhibition;
    QDate due;
    std::int32_t number = 0;
    QString title;
    std::optional<std::int32_t> insuranceValue;
};

// The copies not back by their agreement's day, as of the day given: the earliest due
// first, then by institution and inventory number.
std::vector<OverdueExhibitionCopy> overdueExhibitionCopies(db::Database& database, QDate today);

} // namespace rules
