#pragma once

#include <QDate>
#include <QString>

#include <vector>

namespace db {
class Database;
class Query;
} // namespace db

namespace rules {

// A loan still open, as a refused delete names it: the book's title or the member's
// name, and the day it was lent (invalid for a loan of no date).
struct OpenLoan {
    QString name;
    QDate since;
};

enum class LoansOf { Member, Book };

// The open loans of the member or the book with the id, oldest first, each naming
// the other side of the loan.
std::vector<OpenLoan> openLoans(db::Query& query, LoansOf of, std::int32_t id);

} // namespace rules
