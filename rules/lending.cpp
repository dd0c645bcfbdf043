/*
 * Runs the loan rules against tkolcsonzes, each in its own transaction. Lending locks the member's
 * row and then the book's, weighs the limit and the book's earlier loan, and inserts; extending
 * locks the loan, works out its new due date and writes it. A lending or extension that is refused
 * returns its outcome before the commit. One query object serves a rule's successive statements,
 * so it is closed or cleared before the next one.
 */
#include "rules/lending.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

namespace rules {

namespace {

int loansHeld(db::Query& query, std::int32_t member)
{
    query.clear();
    query.add(QStringLiteral("Select count(*) as db from tkolcsonzes where tag=:tag"));
    query.bindInteger(QStringLiteral("tag"), member);
    query.open();
    // A count gives one row even for a member without loans, so 0 is read with no end check.
    const int held = query.fieldInteger(QStringLiteral("db"));
    query.close();
    return held;
}

std::optional<lent::LentAlready> firstLoanOf(db::Query& query, std::int32_t book, bool datesKept)
{
    query.clear();
    query.add(datesKept ? QStringLiteral("Select t.nev,k.kolcsdatum from tkolcsonzes k")
                        : QStringLiteral("Select t.nev from tkolcsonzes k"));
    // The left join keeps a loan whose member's row is gone, its name then null; ordering by
    // kolcsazon makes the lowest one the first loan.
    query.add(QStringLiteral("left join tagok t on t.tagazon=k.tag where k.konyv=:konyv order by k.kolcsazon"));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.open();
    std::optional<lent::LentAlready> first;
    if (!query.eof())
        first = lent::LentAlready{query.fieldText(QStringLiteral("nev")),
                                  datesKept ? lentOn(query, QStringLiteral("kolcsdatum")) : QDate()};
    query.close();
    return first;
}

} // namespace

LendOutcome lend(db::Database& database, const Lending& lending)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("kolcsonzes"), database.name());
    // The member first, then the book: every lending locks in this order, so two
    // never wait for each other.
    if (!lockRow(query, database, QStringLiteral("Select nev from tagok where tagazon=:tagazon"), QStringLiteral("tagazon"),
                 lending.member))
        return lent::MemberGone{};
    // Read while the query still stands on the locked row; the limit's refusal names the member.
    const QString member = query.fieldText(QStringLiteral("nev"));
    query.close();
    if (!lockRow(query, database, QStringLiteral("Select konyvazon from tkonyvek where konyvazon=:konyvazon"),
                 QStringLiteral("konyvazon"), lending.book))
        return lent::BookGone{};
    query.close();
    if (lending.limit > 0) {
        const int held = loansHeld(query, lending.member);
        // With a limit of 3, a member holding 2 goes on to a third book and one holding 3 is
        // refused.
        if (held >= lending.limit)
            return lent::LimitReached{member, held, lending.limit};
    }
    if (!lending.lendAgain) {
        if (std::optional<lent::LentAlready> first =
                firstLoanOf(query, lending.book, loanDateColumnsKept(database).dates))
            return *first;
    }
    query.clear();
    query.add(QStringLiteral("Insert into tkolcsonzes (tag,konyv) values (:tag,:konyv) returning kolcsazon"));
    query.bindInteger(QStringLiteral("tag"), lending.member);
    query.bindInteger(QStringLiteral("konyv"), lending.book);
    // Opened, not executed, because "returning" hands back the new loan's kolcsazon as a row.
    query.open();
    const lent::Recorded recorded{query.fieldInteger(QStringLiteral("kolcsazon"))};
    query.close();
    transaction.commit();
    return recorded;
}

bool giveBack(db::Database& database, std::int32_t loan)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("kolcsonzes"), database.name());
    query.add(QStringLiteral("Delete from tkolcsonzes where kolcsazon=:kolcsazon"));
    query.bindInteger(QStringLiteral("kolcsazon"), loan);
    const bool deleted = query.execute() > 0;
    transaction.commit();
    return deleted;
}

ExtendOutcome extend(db::Database& database, std::optional<std::int32_t> loan, QDate today, int period)
{
    db::Transaction transaction(database);
    if (!loanDateColumnsKept(database).dueDates)
        return extension::NotKept{};
    if (!loan)
        return extension::NoLoanChosen{};
    db::Query query(QStringLiteral("kolcsonzes"), database.name());
    if (!lockRow(query, database, QStringLiteral("Select kolcsdatum,hatarido from tkolcsonzes where kolcsazon=:kolcsazon"),
                 QStringLiteral("kolcsazon"), *loan))
        return extension::LoanGone{};
    // Both dates are read before the close, for dueDate to work from; an invalid result ends the
    // extension with nothing written.
    const QDate due = dueDate(lentOn(query, QStringLiteral("kolcsdatum")), lentOn(query, QStringLiteral("hatarido")),
                              period);
    query.close();
    if (!due.isValid())
        return extension::Undated{};
    const QDate newDue = extendedDue(due, today, period);
    query.clear();
    query.add(QStringLiteral("Update tkolcsonzes set hatarido=:hatarido where kolcsazon=:kolcsazon"));
    query.bindText(QStringLiteral("hatarido"), loanDateValue(newDue));
    query.bindInteger(QStringLiteral("kolcsazon"), *loan);
    // The row has been locked since it was read, so the update's row count needs no look.
    query.execute();
    transaction.commit();
    return extension::Extended{newDue};
}

} // namespace rules
