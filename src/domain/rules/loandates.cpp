#include "rules/loandates.h"

#include "db/query.h"

#include <iterator>

QString loanDateText(QDate date)
{
    // A list shows tens of thousands of them: a year of four digits is written digit by
    // digit, without reading a format each time.
    if (!date.isValid())
        return {};
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999)
        return date.toString(u"yyyy. MM. dd.");
    const auto digit = [](int value) { return char16_t(u'0' + value % 10); };
    const char16_t text[] = {digit(year / 1000),
                             digit(year / 100),
                             digit(year / 10),
                             digit(year),
                             u'.',
                             u' ',
                             digit(month / 10),
                             digit(month),
                             u'.',
                             u' ',
                             digit(day / 10),
                             digit(day),
                             u'.'};
    return QString(reinterpret_cast<const QChar*>(text), qsizetype(std::size(text)));
}

QString loanDateValue(QDate date)
{
    return date.toString(Qt::ISODate);
}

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

QHash<std::int32_t, LoanDates> readLoanDates(db::Query& query)
{
    QHash<std::int32_t, LoanDates> byLoan;
    query.clear();
    query.add(QStringLiteral("Select kolcsazon,kolcsdatum,hatarido from tkolcsonzes"));
    query.add(QStringLiteral("where kolcsdatum is not null or hatarido is not null"));
    query.open();
    for (; !query.eof(); query.next()) {
        const LoanDates loan{lentOn(query, QStringLiteral("kolcsdatum")), lentOn(query, QStringLiteral("hatarido"))};
        if (loan.lent.isValid() || loan.extended.isValid())
            byLoan.insert(query.fieldInteger(QStringLiteral("kolcsazon")), loan);
    }
    query.close();
    return byLoan;
}

namespace {

// The number the digits of text[from, from + count) spell, or -1 unless all are digits.
int digitsAt(const QString& text, int from, int count)
{
    int number = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t letter = text.at(i).unicode();
        if (letter < u'0' || letter > u'9')
            return -1;
        number = number * 10 + (letter - u'0');
    }
    return number;
}

} // namespace

namespace {

QDate dateOfText(const QString& text)
{
    // A list reads tens of thousands of them: the plain form is read digit by digit.
    if (text.size() == 10 && text.at(4) == u'-' && text.at(7) == u'-') {
        const int year = digitsAt(text, 0, 4);
        const int month = digitsAt(text, 5, 2);
        const int day = digitsAt(text, 8, 2);
        if (year >= 0 && month >= 0 && day >= 0)
            return QDate(year, month, day);
    }
    return QDate::fromString(text, Qt::ISODate);
}

} // namespace

// PostgreSQL hands a date, SQLite its text; both read as "2026-12-16". Text another
// program wrote in some other form counts as no date.
QDate lentOn(const db::Query& query, const QString& column)
{
    return dateOfText(query.fieldText(column));
}

QDate lentOn(const db::Query& query, const db::Query::Column& column)
{
    return dateOfText(query.fieldText(column));
}
