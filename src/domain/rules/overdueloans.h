#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace db {
class Query;
}

// Which loans are overdue today, by the loan period: the overdue list and the reminder
// letters read them here, and the loans' dates decide it (rules/loandates.h).
namespace rules {

struct OverdueLoan {
    // 0 where the loan names no member.
    std::int32_t member = 0;
    // Empty where the member or the book is gone.
    QString memberName;
    QString telephone;
    QString address;
    QString title;
    // The copy lent, by its inventory number; none for a loan of a title alone.
    std::optional<std::int32_t> number;
    // Invalid for a loan of no date that was extended.
    QDate lent;
    QDate due;
};

// The statement that lists the loans lent before the day bound to "hatar" and never
// extended, and those extended to a day before the one bound to "ma".
QStringList overdueLoansSelect();

// Every loan overdue today by the period, in one statement on the query: the most
// overdue first, loans due the same day in the order they were recorded. A loan of no
// date and never extended is never overdue.
std::vector<OverdueLoan> overdueLoans(db::Query& query, QDate today, int period);

} // namespace rules
