/*
 * Lists the loans that name a member or a book, each with the other side's name and the day it was
 * lent. The dates' column is looked up first, since it shapes the statement.
 */
#include "rules/openloans.h"

#include "db/query.h"
#include "rules/loandates.h"

namespace rules {

std::vector<OpenLoan> openLoans(db::Query& query, db::Database& database, LoansOf of, std::int32_t id)
{
    const bool datesKept = loanDateColumnsKept(database).dates;
    query.clear();
    // Title and name are both selected as nev, so one loop reads either kind.
    query.add(of == LoansOf::Member ? QStringLiteral("Select b.cim as nev")
                                    : QStringLiteral("Select m.nev as nev"));
    if (datesKept)
        query.add(QStringLiteral(",k.kolcsdatum"));
    // The left joins keep a loan whose other side has no row; an inner join would hide it and let
    // removeRecord delete the record.
    query.add(of == LoansOf::Member
                  ? QStringLiteral("from tkolcsonzes k left join tkonyvek b on b.konyvazon=k.konyv where k.tag=:azon")
                  : QStringLiteral("from tkolcsonzes k left join tagok m on m.tagazon=k.tag where k.konyv=:azon"));
    query.add(QStringLiteral("order by k.kolcsazon"));
    query.bindInteger(QStringLiteral("azon"), id);
    std::vector<OpenLoan> loans;
    for (query.open(); !query.eof(); query.next())
        loans.push_back({query.fieldText(QStringLiteral("nev")),
                         datesKept ? lentOn(query, QStringLiteral("kolcsdatum")) : QDate()});
    query.close();
    return loans;
}

} // namespace rules
