#include "rules/loanhistory.h"

#include "db/query.h"
#include "records/statement.h"
#include "rules/loandates.h"

namespace rules {

QStringList loanHistorySelect(HistoryOf of)
{
    const QString key = of == HistoryOf::Member ? QStringLiteral("tag") : QStringLiteral("konyv");
    // The name by a sub-select, not a join: a join with one of the server's ordered
    // views walks all of its rows, a sub-select looks the key up.
    const QString name = of == HistoryOf::Member
        ? QStringLiteral("(select k.cim from tkonyvek k where k.konyvazon=x.konyv) as nev")
        : QStringLiteral("(select t.nev from tagok t where t.tagazon=x.tag) as nev");
    // A loan without a date was recorded before loans kept one: it is older than any
    // dated one. Loans of one day follow the order they were recorded in.
    return {QStringLiteral("Select %1,x.kolcsdatum,x.hatarido,x.visszahozva,x.kint from (").arg(name),
            QStringLiteral("select l.kolcsazon,l.tag,l.konyv,l.kolcsdatum,l.hatarido,null as visszahozva,1 as kint"),
            QStringLiteral("from tkolcsonzes l where l.%1=:azon").arg(key),
            QStringLiteral("union all"),
            QStringLiteral("select e.kolcsazon,e.tag,e.konyv,e.kolcsdatum,e.hatarido,e.visszahozva,0 as kint"),
            QStringLiteral("from tkolcsonzes_elozmeny e where e.%1=:azon) x").arg(key),
            QStringLiteral("order by case when x.kolcsdatum is null then 1 else 0 end,x.kolcsdatum desc,"
                           "x.kolcsazon desc")};
}

std::vector<PastLoan> loanHistory(db::Query& query, HistoryOf of, std::int32_t id, int period)
{
    records::setStatement(query, loanHistorySelect(of));
    query.bindInteger(QStringLiteral("azon"), id);
    std::vector<PastLoan> loans;
    query.open();
    const db::Query::Column lentColumn = query.column(QStringLiteral("kolcsdatum"));
    const db::Query::Column dueColumn = query.column(QStringLiteral("hatarido"));
    const db::Query::Column backColumn = query.column(QStringLiteral("visszahozva"));
    const db::Query::Column outColumn = query.column(QStringLiteral("kint"));
    const db::Query::Column name = query.column(QStringLiteral("nev"));
    for (; !query.eof(); query.next()) {
        const QDate lent = lentOn(query, lentColumn);
        const bool out = query.fieldInteger(outColumn) == 1;
        loans.push_back({query.fieldText(name), lent, dueDate(lent, lentOn(query, dueColumn), period),
                         out ? QDate() : lentOn(query, backColumn), out});
    }
    query.close();
    return loans;
}

} // namespace rules
