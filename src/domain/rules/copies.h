#pragma once

#include "rules/copykeeping.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <variant>

namespace db {
class Database;
class Query;
} // namespace db

// The copies of a title, each with an inventory number of its own. The program gives
// a new copy the number one above the highest ever given, which the register keeps,
// so that the number of a copy deleted as a mistake is never given again; a number
// given by hand, or by a renumbering, is taken only while no copy has it and the
// register never gave it to another copy (a copy may take back a number it had). The
// register's own triggers keep the numbers given and refuse one given again, whoever
// writes. Each rule runs in one transaction.
namespace rules {

// The sources a copy may have come from, as the register keeps them.
const QStringList& copySources();
// The source of a copy that came in no known way.
QString unknownCopySource();

// What a copy holds besides its number and title.
struct CopyData {
    QString shelfMark;
    // The day it came in; invalid where it is not known.
    QDate accession;
    QString source = unknownCopySource();
    // Whole forints; none where it is not known.
    std::optional<std::int32_t> price;
    QString note;
};

struct NewCopies {
    std::int32_t book = 0;
    int count = 1;
    // The first copy's number given by hand, the next copies the numbers after it;
    // none for the program's numbers.
    std::optional<std::int32_t> firstNumber;
    CopyData data;
    // How the copies are kept, where it is given; the register's defaults otherwise.
    std::optional<CopyKeeping> keeping = std::nullopt;
};

// How many copies one addition may make.
constexpr int maxCopiesAtOnce = 999;

namespace copies {
struct Added {
    std::int32_t firstNumber = 0;
    std::int32_t lastNumber = 0;
};
struct BookGone { };
struct CopyGone { };
// A number given by hand is some copy's already.
struct NumberTaken {
    std::int32_t number = 0;
};
// A value the register cannot take; the reason as the librarian reads it.
struct Refused {
    QString reason;
};
struct Changed { };
struct Deleted { };
// A copy a loan or the loans' history names leaves the stock only by a withdrawal.
struct EverLent { };
// A withdrawn copy stays in the stock's records: its list names it.
struct Withdrawn {
    QString label;
};
// A stock check names the copy: its record would lose it.
struct InCheck {
    QString check;
};
// A record names the copy by its number (a list, a check, a loan, the history): the
// number stays, so that the record keeps naming this copy.
struct NumberKept { };
} // namespace copies

using AddCopiesOutcome = std::variant<copies::Added, copies::BookGone, copies::NumberTaken, copies::Refused>;
using ChangeCopyOutcome =
    std::variant<copies::Changed, copies::CopyGone, copies::NumberTaken, copies::Refused, copies::NumberKept>;
using DeleteCopyOutcome =
    std::variant<copies::Deleted, copies::CopyGone, copies::EverLent, copies::Withdrawn, copies::InCheck>;

AddCopiesOutcome addCopies(db::Database& database, const NewCopies& copies);

// A new title's first copy, come in today from no known source: so that a book added
// can be lent at once.
AddCopiesOutcome addFirstCopy(db::Database& database, std::int32_t book, QDate today);
// The same inside the caller's transaction, on the caller's query.
AddCopiesOutcome addFirstCopyWithin(db::Query& query, db::Database& database, std::int32_t book, QDate today);

struct Book;

// "Hozzáad" on the book page: the book and its first copy (come in today, from no known source), in one transaction, so that a book added
// can be lent at once; gives the book's id.
std::int32_t addBookWithFirstCopy(db::Database& database, const Book& book, QDate today);

struct CopyChange {
    std::int32_t copy = 0;
    std::int32_t number = 0;
    CopyData data;
    // How the copy is kept, where it is changed too.
    std::optional<CopyKeeping> keeping = std::nullopt;
};

ChangeCopyOutcome changeCopy(db::Database& database, const CopyChange& change);

// A copy that a loan, the history, a withdrawal list or a stock check names is kept,
// as is its number (changeCopy).
DeleteCopyOutcome deleteCopy(db::Database& database, std::int32_t copy);

// The same inside a transaction the caller holds, the copy's row locked: for the
// delete of a title with its copies.
DeleteCopyOutcome deleteCopyWithin(db::Query& query, std::int32_t copy);
// Whether a loan, the history, a withdrawal list or a stock check names the copy.
bool copyKeptByRecords(db::Query& query, std::int32_t copy);

// The inventory number of every loan that names a copy, by loan id, in one statement:
// for the loans grid, which shows each loan's number.
QHash<std::int32_t, std::int32_t> inventoryNumbersOfLoans(db::Database& database);

// The text the register keeps for a copy's date: "2026-12-16"; empty for none.
QString accessionValue(QDate date);
// A date as the register keeps it; invalid for none or a text that is no such date.
QDate accessionDate(const QString& value);

} // namespace rules
