/*
 * Works out due dates and days overdue from the day a loan began, its extended due date and the
 * loan period, and reads those dates from the loans table. A missing date is carried as an invalid
 * QDate, which counts as nothing overdue. The column checks tell whether the table has the date
 * columns; withDueDates must be the same for the select and the reader, and true only where
 * hatarido exists, or the statement fails.
 */
#include "loans/loandates.h"

#include "db/database.h"
#include "db/query.h"

#include <QSqlDatabase>
#include <QSqlRecord>

QString loanDateText(QDate date)
{
    return date.toString(u"yyyy. MM. dd.");
}

QString loanDateValue(QDate date)
{
    return date.toString(Qt::ISODate);
}

// Lent on 1 March for 14 days, a loan is due on the 15th: on the 20th this gives 5, and up to the
// 15th the zero or negative difference is raised to 0.
int daysOverdue(QDate lent, QDate today, int period)
{
    if (!lent.isValid())
        return 0;
    return int(std::max<qint64>(0, lent.addDays(period).daysTo(today)));
}

// An extended date wins even where the lending date is unknown.
QDate dueDate(QDate lent, QDate extended, int period)
{
    if (extended.isValid())
        return extended;
    return lent.isValid() ? lent.addDays(period) : QDate();
}

int daysPastDue(QDate due, QDate today)
{
    return due.isValid() ? int(std::max<qint64>(0, due.daysTo(today))) : 0;
}

// Counts from the later of the two days: due 10 March, extended on the 20th by 14 days, gives 3
// April. An invalid due date sorts before any valid one, so today is used then.
QDate extendedDue(QDate due, QDate today, int period)
{
    return std::max(due, today).addDays(period);
}

QString loanToolTip(QDate lent, QDate due, QDate today)
{
    QString text = QStringLiteral("Kölcsönzés dátuma ismeretlen");
    if (lent.isValid()) {
        text = QStringLiteral("Kölcsönözve: ") + loanDateText(lent);
        const qint64 age = lent.daysTo(today);
        // A loan dated after today (another computer's clock) is given no age.
        if (age == 0)
            text += QStringLiteral(" (ma)");
        else if (age > 0)
            text += QStringLiteral(" (%1 napja)").arg(age);
    }
    if (due.isValid())
        text += QStringLiteral("\nHatáridő: ") + loanDateText(due);
    const int overdue = daysPastDue(due, today);
    if (overdue > 0)
        text += QStringLiteral("\nLejárt: %1 napja").arg(overdue);
    return text;
}

namespace {

// For an absent table Qt gives an empty record, hence false.
bool loansHaveColumn(db::Database& database, const QString& column)
{
    return database.connection().record(QStringLiteral("tkolcsonzes")).contains(column);
}

} // namespace

bool loanDatesKept(db::Database& database)
{
    return loansHaveColumn(database, QStringLiteral("kolcsdatum"));
}

bool dueDatesKept(db::Database& database)
{
    return loansHaveColumn(database, QStringLiteral("hatarido"));
}

QString loanDatesSelect(bool withDueDates)
{
    return withDueDates
        ? QStringLiteral("Select kolcsazon,kolcsdatum,hatarido from tkolcsonzes "
                         "where kolcsdatum is not null or hatarido is not null")
        : QStringLiteral("Select kolcsazon,kolcsdatum from tkolcsonzes where kolcsdatum is not null");
}

QHash<std::int32_t, LoanDates> readLoanDates(db::Query& query, bool withDueDates)
{
    QHash<std::int32_t, LoanDates> dates;
    query.clear();
    query.add(loanDatesSelect(withDueDates));
    for (query.open(); !query.eof(); query.next()) {
        const LoanDates loan{lentOn(query, QStringLiteral("kolcsdatum")),
                             withDueDates ? lentOn(query, QStringLiteral("hatarido")) : QDate()};
        // A loan with neither date readable gets no entry, so a missing key means no known date.
        if (loan.lent.isValid() || loan.extended.isValid())
            dates.insert(query.fieldInteger(QStringLiteral("kolcsazon")), loan);
    }
    query.close();
    return dates;
}

QDate lentOn(const db::Query& query, const QString& column)
{
    // PostgreSQL hands a date, SQLite its text; both read as "2026-12-16". Text
    // another program wrote in some other form counts as no date.
    return QDate::fromString(query.fieldText(column), Qt::ISODate);
}
