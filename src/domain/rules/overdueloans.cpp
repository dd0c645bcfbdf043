/*
 * Finds the loans overdue on a given day and puts them in order of due date. The select narrows
 * the loans by two bound days, one for loans never extended and one for those extended. The rows
 * are then read through columns looked up once, and dueDate works out the day each loan was due.
 * The final sort is stable, so the select's order decides between loans due on the same day.
 */
#include "rules/overdueloans.h"

#include "db/query.h"
#include "records/statement.h"
#include "rules/loandates.h"

#include <algorithm>

namespace rules {

QStringList overdueLoansSelect()
{
    // The member's address is renamed tagcim because the book's title is also a column called cim.
    return {QStringLiteral("Select l.tag,t.nev,t.telszam,t.cim as tagcim,k.cim,l.kolcsdatum,l.hatarido,"
                           "p.leltariszam from tkolcsonzes l"),
            QStringLiteral("left join tagok t on t.tagazon=l.tag"),
            QStringLiteral("left join tkonyvek k on k.konyvazon=l.konyv"),
            QStringLiteral("left join tpeldany p on p.peldanyazon=l.peldany"),
            QStringLiteral("where (l.hatarido is null and l.kolcsdatum<:hatar) or l.hatarido<:ma"),
            QStringLiteral("order by l.kolcsdatum,l.kolcsazon")};
}

std::vector<OverdueLoan> overdueLoans(db::Query& query, QDate today, int period)
{
    records::setStatement(query, overdueLoansSelect());
    // Both comparisons are strict. With a period of 30 and today 31 March the limit is 1 March: a
    // loan of that day is left out, one of the day before is listed. A loan with an extended day
    // is judged by that day alone.
    query.bindText(QStringLiteral("hatar"), loanDateValue(today.addDays(-period)));
    query.bindText(QStringLiteral("ma"), loanDateValue(today));
    std::vector<OverdueLoan> loans;
    query.open();
    const db::Query::Column lentColumn = query.column(QStringLiteral("kolcsdatum"));
    const db::Query::Column dueColumn = query.column(QStringLiteral("hatarido"));
    const db::Query::Column member = query.column(QStringLiteral("tag"));
    const db::Query::Column name = query.column(QStringLiteral("nev"));
    const db::Query::Column telephone = query.column(QStringLiteral("telszam"));
    const db::Query::Column address = query.column(QStringLiteral("tagcim"));
    const db::Query::Column title = query.column(QStringLiteral("cim"));
    const db::Query::Column number = query.column(QStringLiteral("leltariszam"));
    for (; !query.eof(); query.next()) {
        const QDate lent = lentOn(query, lentColumn);
        const QDate extended = lentOn(query, dueColumn);
        // A date another program wrote in some other form reads as none.
        if (!lent.isValid() && !extended.isValid())
            continue;
        // The left joins let a loan through without its member, book or copy, so a null member
        // becomes 0 and a null inventory number becomes none.
        loans.push_back({query.isNull(member) ? 0 : query.fieldInteger(member), query.fieldText(name),
                         query.fieldText(telephone), query.fieldText(address), query.fieldText(title),
                         query.isNull(number) ? std::nullopt : std::optional<std::int32_t>(query.fieldInteger(number)),
                         lent, dueDate(lent, extended, period)});
    }
    query.close();
    // Read in the order lent; an extended loan takes the place of its due date.
    std::stable_sort(loans.begin(), loans.end(),
                     [](const OverdueLoan& a, const OverdueLoan& b) { return a.due < b.due; });
    return loans;
}

} // namespace rules
