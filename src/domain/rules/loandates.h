#pragma once

#include "db/query.h"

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
// by today - (D + P) days. An extended loan is due on the date it was extended to
// instead. A loan without a date (recorded before loans kept one) and never extended
// is never overdue.

// "2026. 12. 16.": year, month and day, as Hungarian writes a date; empty text for no
// date (invalid).
QString loanDateText(QDate date);

// The dates as the database takes them in a statement: "2026-12-16".
QString loanDateValue(QDate date);

// A loan is due at its date plus the period unless it was extended to a due date of
// its own; a loan without a date and never extended has none (invalid).
QDate dueDate(QDate lent, QDate extended, int period);

// Days past the due date; 0 while it is not past, or where there is none.
int daysPastDue(QDate due, QDate today);

// The due date an extension gives: a period from the current due date, or from today
// for a loan overdue already.
QDate extendedDue(QDate due, QDate today, int period);

// What the loans page tells of a loan when pointed at; an invalid date lent is a loan
// without one, an invalid due date a loan never extended nor dated.
QString loanToolTip(QDate lent, QDate due, QDate today);

// A loan's date and the due date it was extended to; either invalid where none.
struct LoanDates {
    QDate lent;
    QDate extended;
};

// The dates of every loan that has one, by loan id, read in one statement.
QHash<std::int32_t, LoanDates> readLoanDates(db::Query& query);

// The date as read from either engine; invalid where there is none. A reader of many
// rows finds its column once.
QDate lentOn(const db::Query& query, const QString& column);
QDate lentOn(const db::Query& query, const db::Query::Column& column);
