#include "rules/overdueloans.h"

#include "db/query.h"
#include "records/statement.h"
#include "rules/loandates.h"

#include <algorithm>

namespace rules {

QStringList overdueLoansSelect()
{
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
    query.bindText(QStringLiteral("hatar"), loanDateValue(today.addDays(-period)));
    query.bindText(QStringLiteral("ma"), loanDateValue(today));
    std::vector<OverdueLoan> loans;
    for (query.open(); !query.eof(); query.next()) {
        const QDate lent = lentOn(query, QStringLiteral("kolcsdatum"));
        const QDate extended = lentOn(query, QStringLiteral("hatarido"));
        // A date another program wrote in some other form reads as none.
        if (!lent.isValid() && !extended.isValid())
            continue;
        loans.push_back({query.isNull(QStringLiteral("tag")) ? 0 : query.fieldInteger(QStringLiteral("tag")),
                         query.fieldText(QStringLiteral("nev")), query.fieldText(QStringLiteral("telszam")),
                         query.fieldText(QStringLiteral("tagcim")), query.fieldText(QStringLiteral("cim")),
                         query.isNull(QStringLiteral("leltariszam"))
                             ? std::nullopt
                             : std::optional<std::int32_t>(query.fieldInteger(QStringLiteral("leltariszam"))),
                         lent, dueDate(lent, extended, period)});
    }
    query.close();
    // Read in the order lent; an extended loan takes the place of its due date.
    std::stable_sort(loans.begin(), loans.end(),
                     [](const OverdueLoan& a, const OverdueLoan& b) { return a.due < b.due; });
    return loans;
}

} // namespace rules
