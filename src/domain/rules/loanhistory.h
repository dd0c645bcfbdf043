#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace db {
class Query;
}

// Every loan of one member or one book: those out now and those given back.
namespace rules {

// Whose loans a history lists: a member's (each names the book) or a book's (each
// names the member).
enum class HistoryOf { Member, Book };

struct PastLoan {
    // The book's title or the member's name; empty where it is gone.
    QString name;
    // Either invalid where the loan has none.
    QDate lent;
    QDate due;
    // Invalid while the loan is out.
    QDate returned;
    bool out = false;
};

// The statement that lists the loans of the member or the book whose id is bound to
// "azon", current and returned, newest first.
QStringList loanHistorySelect(HistoryOf of);

// The loans in one statement on the query, newest first, each due by its date and the
// period unless extended; a loan of no date comes last, as older than any dated one.
std::vector<PastLoan> loanHistory(db::Query& query, HistoryOf of, std::int32_t id, int period);

} // namespace rules
