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
// closing keeps the copies on loan and missing then, so that its record stays as it
// was closed. Each rule runs in one transaction.
namespace rules {

struct CheckedCopy {
    std::int32_t number = 0;
    QString title;
    QString shelfMark;
    std::optional<std::int32_t> value;
};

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
};
struct Started {
    std::int32_t check = 0;
};
struct Closed {};
struct CheckGone {};
struct CheckClosed {};
struct NotClosed {};
struct NothingMissing {};
struct ListMade {
    std::int32_t list = 0;
    QString label;
    int copies = 0;
};
struct Refused {
    QString reason;
};
} // namespace stockcheck

using StartCheckOutcome = std::variant<stockcheck::Started, stockcheck::Refused>;
using EnterNumberOutcome =
    std::variant<stockcheck::Entered, stockcheck::CheckGone, stockcheck::CheckClosed>;
using CloseCheckOutcome =
    std::variant<stockcheck::Closed, stockcheck::CheckGone, stockcheck::CheckClosed>;
using MissingToListOutcome = std::variant<stockcheck::ListMade, stockcheck::CheckGone,
                                          stockcheck::NotClosed, stockcheck::NothingMissing>;

StartCheckOutcome startStockCheck(db::Database& database, const QString& name, QDate date);

// Marks the copy with the number seen in the check; a number entered again counts once.
EnterNumberOutcome enterInventoryNumber(db::Database& database, std::int32_t check, std::int32_t number);

CloseCheckOutcome closeStockCheck(db::Database& database, std::int32_t check, QDate date);

// The missing copies of a closed check onto a new withdrawal list dated the day given,
// as shortage; a copy withdrawn or lent since is left out.
MissingToListOutcome missingToWithdrawalList(db::Database& database, std::int32_t check, QDate date);

struct StockCheck {
    std::int32_t id = 0;
    QString name;
    QDate date;
    // Invalid while it is open.
    QDate closed;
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
                      std::optional<std::int32_t> value) = 0;
};

// Nothing where the check is gone.
void readStockCheckLists(db::Database& database, std::int32_t check, StockCheckListReader& reader);

// The same lists kept, each in the order of the inventory numbers.
StockCheckLists stockCheckLists(db::Database& database, std::int32_t check);

} // namespace rules
