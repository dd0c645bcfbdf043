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

int daysOverdue(QDate lent, QDate today, int period)
{
    if (!lent.isValid())
        return 0;
    return int(std::max<qint64>(0, lent.addDays(period).daysTo(today)));
}

QString loanToolTip(QDate lent, QDate today, int period)
{
    if (!lent.isValid())
        return QStringLiteral("Kölcsönzés dátuma ismeretlen");
    QString text = QStringLiteral("Kölcsönözve: ") + loanDateText(lent);
    const qint64 age = lent.daysTo(today);
    // A loan dated after today (another computer's clock) is given no age.
    if (age == 0)
        text += QStringLiteral(" (ma)");
    else if (age > 0)
        text += QStringLiteral(" (%1 napja)").arg(age);
    const int overdue = daysOverdue(lent, today, period);
    if (overdue > 0)
        text += QStringLiteral("\nLejárt: %1 napja").arg(overdue);
    return text;
}

bool loanDatesKept(db::Database& database)
{
    return database.connection().record(QStringLiteral("tkolcsonzes")).contains(QStringLiteral("kolcsdatum"));
}

QString loanDatesSelect()
{
    return QStringLiteral("Select kolcsazon,kolcsdatum from tkolcsonzes where kolcsdatum is not null");
}

QHash<std::int32_t, QDate> readLoanDates(db::Query& query)
{
    QHash<std::int32_t, QDate> dates;
    query.clear();
    query.add(loanDatesSelect());
    for (query.open(); !query.eof(); query.next()) {
        const QDate lent = lentOn(query, QStringLiteral("kolcsdatum"));
        if (lent.isValid())
            dates.insert(query.fieldInteger(QStringLiteral("kolcsazon")), lent);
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
