#include "rules/openloans.h"

#include "db/query.h"
#include "rules/loandates.h"

namespace rules {

std::vector<OpenLoan> openLoans(db::Query& query, LoansOf of, std::int32_t id)
{
    query.clear();
    query.add(of == LoansOf::Member ? QStringLiteral("Select b.cim as nev,k.kolcsdatum")
                                    : QStringLiteral("Select m.nev as nev,k.kolcsdatum"));
    query.add(of == LoansOf::Member
                  ? QStringLiteral("from tkolcsonzes k left join tkonyvek b on b.konyvazon=k.konyv where k.tag=:azon")
                  : QStringLiteral("from tkolcsonzes k left join tagok m on m.tagazon=k.tag where k.konyv=:azon"));
    query.add(QStringLiteral("order by k.kolcsazon"));
    query.bindInteger(QStringLiteral("azon"), id);
    std::vector<OpenLoan> loans;
    for (query.open(); !query.eof(); query.next())
        loans.push_back({query.fieldText(QStringLiteral("nev")), lentOn(query, QStringLiteral("kolcsdatum"))});
    query.close();
    return loans;
}

} // namespace rules
