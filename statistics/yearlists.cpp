/*
 * Finds the titles and the members that had no loan in a span of whole years ending with the year
 * given. Both queries rule out loans in the current table and in the history table through
 * notLentIn, whose :tol and :vege are filled by bindYears before the query is opened. The end of
 * the span also decides which copies and members existed in time to count.
 */
#include "statistics/yearlists.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"

#include <QDate>
#include <QSqlRecord>

namespace statistics {

namespace {

// "not in" reads each table's loans of the years once, where a lookup a row would
// scan the open loans, which are kept in no order of title or member, again and again.
void bindYears(db::Query& query, int year, int years)
{
    // The span includes the closing year itself: year 2023 with 3 years runs from 1 January 2021
    // to 31 December 2023.
    query.bindText(QStringLiteral("tol"), loanDateValue(QDate(year - years + 1, 1, 1)));
    query.bindText(QStringLiteral("vege"), loanDateValue(QDate(year, 12, 31)));
}

// Gives the condition that the outer row has no loan in the table within the span. The null test
// is essential, since one null in the set would make "not in" true for no row. The names are
// pasted into the SQL, so pass only fixed ones; the outer query must use the alias k for titles or
// t for members.
QString notLentIn(const QString& column, const QString& table)
{
    return QStringLiteral("%1 not in (select %2 from %3 where %2 is not null and kolcsdatum between :tol and :vege)")
        .arg(column == u"konyv" ? QStringLiteral("k.konyvazon") : QStringLiteral("t.tagazon"), column, table);
}

} // namespace

// Counts for each title the copies held at the end of the span: acquired by then or undated, and
// not on a withdrawal list dated by then. A title with three copies, one of them withdrawn in
// time, shows 2; one with no copy left drops out. The left join keeps titles without an author.
std::vector<UnlentTitle> titlesNotLent(db::Database& database, int year, int years)
{
    db::Transaction transaction(database.connection());
    db::Query query(QStringLiteral("nemkolcsonzott"), database.name());
    query.add(QStringLiteral("Select k.konyvazon,k.cim,s.nev,count(*) as db from tkonyvek k"));
    query.add(QStringLiteral("join tpeldany p on p.konyv=k.konyvazon left join tszerzo s on s.szerzoazon=k.szerzo"));
    query.add(QStringLiteral("where (p.beszerzes is null or p.beszerzes<=:vege)"));
    query.add(QStringLiteral("and p.peldanyazon not in (select t.peldany from ttorlesijegyzek_tetel t"));
    query.add(QStringLiteral("join ttorlesijegyzek j on j.jegyzekazon=t.jegyzek where j.datum<=:vege)"));
    query.add(QStringLiteral("and ") + notLentIn(QStringLiteral("konyv"), QStringLiteral("tkolcsonzes")));
    query.add(QStringLiteral("and ") + notLentIn(QStringLiteral("konyv"), QStringLiteral("tkolcsonzes_elozmeny")));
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
    // The joining date may be missing from the table, and a query naming it would then fail. Where
    // it exists, members who joined after the span are left out and undated ones stay.
    const bool joinDatesKept = db::columnsOf(database, QStringLiteral("tagok")).contains(QStringLiteral("belepes"));
    db::Transaction transaction(database.connection());
    db::Query query(QStringLiteral("inaktivtagok"), database.name());
    query.add(QStringLiteral("Select t.tagazon,t.nev,t.cim,t.telszam from tagok t where"));
    if (joinDatesKept)
        query.add(QStringLiteral("(t.belepes is null or t.belepes<=:vege) and"));
    query.add(notLentIn(QStringLiteral("tag"), QStringLiteral("tkolcsonzes")));
    query.add(QStringLiteral("and ") + notLentIn(QStringLiteral("tag"), QStringLiteral("tkolcsonzes_elozmeny")));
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
