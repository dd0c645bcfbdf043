#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace db {
class Database;
} // namespace db

// A stock check: the inventory numbers read along the shelves, kept in the register so
// that a check can be left and taken up again, on another day or computer. What a
// copy is (on loan, withdrawn) is read from the register at the moment it is entered;
// closing keeps the copies on loan and missing then, with each copy's title, shelf
// mark and value, so that its record stays as it was closed whatever becomes of the
// copies. A check covers what was chosen when it started; only the copies it covers
// can be missing, and a copy out on a loan, even one that names no copy but its
// title, never is. Each rule runs in one transaction.
namespace rules {

struct CheckedCopy {
    std::int32_t number = 0;
    QString title;
    QString shelfMark;
    std::optional<std::int32_t> value;
    // Why a copy not seen counts as lent, or that one seen was on loan; empty for the
    // rest. A record is kept for good, so it names no member.
    QString note;
};

// What a check covers: the whole stock, the copies whose shelf mark begins with a
// prefix, or a range of inventory numbers. The register keeps no copy's location.
struct CheckScope {
    enum class Kind { Whole, ShelfMark, Numbers };
    Kind kind = Kind::Whole;
    QString shelfMarkPrefix;
    std::int32_t from = 0;
    std::int32_t to = 0;

    bool covers(std::int32_t number, QStringView shelfMark) const;
};

// "teljes állomány", "jelzet: M 12…", "leltári szám: 100–200".
QString scopeText(const CheckScope& scope);

// The note of a copy not seen whose title is out on a loan that names no copy.
QString lentByTitleNote();
// The note of a copy seen on the shelf while a loan names it, with its holder where
// one is given: "a polcon, de kölcsönben: Kiss Anna".
QString onShelfButLentNote(const QString& holder = {});

namespace stockcheck {
// What an inventory number entered turned out to be.
enum class Finding {
    Seen,
    SeenAlready,
    Unknown,
    Withdrawn,
    OnLoan,
};
struct Entered {
    Finding finding = Finding::Seen;
    // The copy as the lists show it, so that a window can move it from list to list
    // without reading them again; only the number for an unknown one.
    CheckedCopy copy;
    // Who has a copy found on loan, to be told; empty where the member is gone.
    QString holder;
};
struct Started {
    std::int32_t check = 0;
};
struct Closed { };
struct CheckGone { };
struct CheckClosed { };
struct NotClosed { };
// The missing museum-grade documents are left off the list: each is withdrawn on its
// own, confirmed as such.
struct NothingMissing {
    int museumGradeLeft = 0;
};
struct ListMade {
    std::int32_t list = 0;
    QString label;
    int copies = 0;
    int museumGradeLeft = 0;
};
struct Refused {
    QString reason;
};
} // namespace stockcheck

using StartCheckOutcome = std::variant<stockcheck::Started, stockcheck::Refused>;
using EnterNumberOutcome = std::variant<stockcheck::Entered, stockcheck::CheckGone, stockcheck::CheckClosed>;
using CloseCheckOutcome = std::variant<stockcheck::Closed, stockcheck::CheckGone, stockcheck::CheckClosed>;
using MissingToListOutcome =
    std::variant<stockcheck::ListMade, stockcheck::CheckGone, stockcheck::NotClosed, stockcheck::NothingMissing>;

StartCheckOutcome startStockCheck(db::Database& database, const QString& name, QDate date,
                                  const CheckScope& scope = {});

// Marks the copy with the number seen in the check; a number entered again counts once.
EnterNumberOutcome enterInventoryNumber(db::Database& database, std::int32_t check, std::int32_t number);

CloseCheckOutcome closeStockCheck(db::Database& database, std::int32_t check, QDate date);

// The missing copies of a closed check onto a new withdrawal list dated the day given,
// as shortage; a copy withdrawn since, or out on a loan of any kind, is left out.
MissingToListOutcome missingToWithdrawalList(db::Database& database, std::int32_t check, QDate date);

// What missingToWithdrawalList would take now, for the question before it: the
// museum-grade documents left out.
struct Shortage {
    int copies = 0;
    // Whole forints; copies of no known price add nothing.
    std::int64_t value = 0;
};
Shortage shortageOf(db::Database& database, std::int32_t check);

// The copies found on the shelf in the check while on loan that a loan still names,
// each noted with its holder: to be taken back.
std::vector<CheckedCopy> seenButLent(db::Database& database, std::int32_t check);

struct StockCheck {
    std::int32_t id = 0;
    QString name;
    QDate date;
    // Invalid while it is open.
    QDate closed;
    CheckScope scope;
};

// Every check, the newest first.
std::vector<StockCheck> stockChecks(db::Database& database);
std::optional<StockCheck> stockCheck(db::Database& database, std::int32_t check);

struct StockCheckLists {
    std::vector<CheckedCopy> seen;
    // On loan and not seen: not expected on the shelf.
    std::vector<CheckedCopy> onLoan;
    // Neither seen nor on loan.
    std::vector<CheckedCopy> missing;
    std::vector<std::int32_t> unknown;
    std::vector<CheckedCopy> withdrawn;
    // Whole forints; copies of no known price add nothing.
    std::int64_t missingValue = 0;
};

enum class StockCheckList { Seen, OnLoan, Missing, Unknown, Withdrawn };

// Takes a check's copies as they are read, one at a time and in no set order: a window
// writes them straight into its grids, as a check of a whole library lists some
// hundred thousand copies. An unknown number comes with no title, shelf mark or value.
class StockCheckListReader {
public:
    virtual ~StockCheckListReader() = default;
    virtual void copy(StockCheckList list, std::int32_t number, QStringView title, QStringView shelfMark,
                      std::optional<std::int32_t> value, QStringView note) = 0;
};

// Nothing where the check is gone.
void readStockCheckLists(db::Database& database, std::int32_t check, StockCheckListReader& reader);

// The same lists kept, each in the order of the inventory numbers.
StockCheckLists stockCheckLists(db::Database& database, std::int32_t check);

} // namespace rules
