#pragma once

#include <QDate>
#include <QHash>
#include <QString>

#include <cstdint>

namespace db {
class Database;
class Query;
} // namespace db

// When each loan began, and whether it is overdue. A loan lent on day D with a loan
// period of P days may be kept through day D + P; from the day after it is overdue,
// by today - (D + P) days. A loan without a date (recorded before loans kept one) is
// never overdue.

// "2026. 12. 16.": year, month and day, as Hungarian writes a date.
QString loanDateText(QDate date);

// The dates as the database takes them in a statement: "2026-12-16".
QString loanDateValue(QDate date);

// Days overdue; 0 while the loan is not overdue, or has no date.
int daysOverdue(QDate lent, QDate today, int period);

// What the loans page tells of a loan when pointed at; an invalid date is a loan
// without one.
QString loanToolTip(QDate lent, QDate today, int period);

// Whether the database keeps the loans' dates: a PostgreSQL register whose migration
// has not been run does not.
bool loanDatesKept(db::Database& database);

// The statement that reads the date of every loan that has one.
QString loanDatesSelect();

// The date of every loan that has one, by loan id, read in one statement.
QHash<std::int32_t, QDate> readLoanDates(db::Query& query);

// The date as read from either engine; invalid where there is none.
QDate lentOn(const db::Query& query, const QString& column);
