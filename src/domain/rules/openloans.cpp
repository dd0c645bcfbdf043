#include "rules/openloans.h"

#include "db/query.h"
#include "rules/loandates.h"

namespace rules {

std::vector<OpenLoan> openLoans(db::Query& query, LoansOf of, std::int32_t id)
{
    // The name by a sub-select, not a join: the server keeps its tables behind ordered
    // views, and a join with one walks all of its rows, where a sub-select looks the
    // key up.
    query.clear();
    query.add(
        of == LoansOf::Member
            ? QStringLiteral("Select (select b.cim from tkonyvek b where b.konyvazon=k.konyv) as nev,k.kolcsdatum")
            : QStringLiteral("Select (select m.nev from tagok m where m.tagazon=k.tag) as nev,k.kolcsdatum"));
    query.add(of == LoansOf::Member ? QStringLiteral("from tkolcsonzes k where k.tag=:azon")
                                    : QStringLiteral("from tkolcsonzes k where k.konyv=:azon"));
    query.add(QStringLiteral("order by k.kolcsazon"));
    query.bindInteger(QStringLiteral("azon"), id);
    std::vector<OpenLoan> loans;
    for (query.open(); !query.eof(); query.next())
        loans.push_back({query.fieldText(QStringLiteral("nev")), lentOn(query, QStringLiteral("kolcsdatum"))});
    query.close();
    return loans;
}

} // namespace rules
