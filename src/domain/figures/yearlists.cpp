#include "figures/yearlists.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/copystatus.h"
#include "rules/loandates.h"

#include <QDate>

namespace statistics {

namespace {

void bindYears(db::Query& query, int year, int years)
{
    query.bindText(QStringLiteral("tol"), loanDateValue(QDate(year - years + 1, 1, 1)));
    query.bindText(QStringLiteral("vege"), loanDateValue(QDate(year, 12, 31)));
}

// The ids of the table less those lent in the years, in the open loans or the
// history: each engine reads each table's loans of the years once and takes them away
// as a set, where "not in" runs its list again for every row once the list outgrows
// the server's working memory, and a lookup a row scans the open loans, which no
// index keeps by title or member.
QString notLentIn(const QString& idColumn, const QString& table, const QString& loanColumn)
{
    return QStringLiteral(
               "(select %1 from %2 except select %3 from tkolcsonzes where kolcsdatum between :tol and :vege "
               "except select %3 from tkolcsonzes_elozmeny where kolcsdatum between :tol and :vege) u")
        .arg(idColumn, table, loanColumn);
}

} // namespace

std::vector<UnlentTitle> titlesNotLent(db::Database& database, int year, int years)
{
    db::Transaction transaction(database.connection());
    db::Query query(QStringLiteral("nemkolcsonzott"), database.name());
    query.add(QStringLiteral("Select k.konyvazon,k.cim,s.nev,count(*) as db from ")
              + notLentIn(QStringLiteral("konyvazon"), QStringLiteral("tkonyvek"), QStringLiteral("konyv")));
    query.add(QStringLiteral("join tkonyvek k on k.konyvazon=u.konyvazon join tpeldany p on p.konyv=k.konyvazon"));
    query.add(QStringLiteral("left join tszerzo s on s.szerzoazon=k.szerzo"));
    query.add(QStringLiteral("where (p.beszerzes is null or p.beszerzes<=:vege)"));
    query.add(QStringLiteral("and not ") + rules::withdrawnByCondition(QStringLiteral("p"), QStringLiteral(":vege")));
    query.add(QStringLiteral("group by k.konyvazon,k.cim,s.nev order by k.konyvazon"));
    bindYears(query, year, years);
    std::vector<UnlentTitle> titles;
    query.open();
    for (; !query.eof(); query.next())
        titles.push_back({query.fieldInteger(QStringLiteral("konyvazon")), query.fieldText(QStringLiteral("cim")),
                          query.fieldText(QStringLiteral("nev")), query.fieldText(QStringLiteral("db")).toInt()});
    query.close();
    transaction.commit();
    return titles;
}

std::vector<IdleMember> membersWithoutLoans(db::Database& database, int year, int years)
{
    db::Transaction transaction(database.connection());
    db::Query query(QStringLiteral("inaktivtagok"), database.name());
    query.add(QStringLiteral("Select t.tagazon,t.nev,t.cim,t.telszam from ")
              + notLentIn(QStringLiteral("tagazon"), QStringLiteral("tagok"), QStringLiteral("tag")));
    query.add(QStringLiteral("join tagok t on t.tagazon=u.tagazon"));
    // A member of no joining day may have been one in any year. A member whose data
    // was erased is no one to ask back, and her loans no longer name her.
    query.add(QStringLiteral("where (t.belepes is null or t.belepes<=:vege) and t.torolve is null"));
    query.add(QStringLiteral("order by t.tagazon"));
    bindYears(query, year, years);
    std::vector<IdleMember> members;
    query.open();
    for (; !query.eof(); query.next())
        members.push_back({query.fieldInteger(QStringLiteral("tagazon")), query.fieldText(QStringLiteral("nev")),
                           query.fieldText(QStringLiteral("cim")), query.fieldText(QStringLiteral("telszam"))});
    query.close();
    transaction.commit();
    return members;
}

} // namespace statistics
