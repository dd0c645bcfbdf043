/*
 * Finds memberships that have run out, either as a list of members with nothing left open or for
 * one member at the desk. Both compare ervenyes strictly with a bound day, so a membership is not
 * over on its last day. Neither changes a row.
 */
#include "rules/expiredmemberships.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"

namespace rules {

std::vector<ExpiredMember> expiredMemberships(db::Database& database, int months, QDate today)
{
    db::Transaction transaction(database.connection());
    db::Query query(QStringLiteral("lejarttagsagok"), database.name());
    query.add(QStringLiteral("Select t.tagazon,t.nev,t.ervenyes,t.belepes from tagok t"));
    query.add(QStringLiteral("where t.ervenyes<:hatar and t.torolve is null"));
    // A copy on loan or a reservation waiting or set aside keeps a member off the list;
    // reservations in other states do not.
    query.add(QStringLiteral("and not exists (select 1 from tkolcsonzes k where k.tag=t.tagazon)"));
    query.add(QStringLiteral("and not exists (select 1 from telojegyzes e where e.tag=t.tagazon"));
    query.add(QStringLiteral("and e.allapot in ('vár','félretéve'))"));
    query.add(QStringLiteral("order by t.ervenyes,t.tagazon"));
    // With months 1 and today 31 March 2027 the limit is 28 February 2027, as addMonths falls back
    // to the month's last day.
    query.bindText(QStringLiteral("hatar"), loanDateValue(today.addMonths(-months)));
    query.open();
    std::vector<ExpiredMember> members;
    for (; !query.eof(); query.next())
        members.push_back({query.fieldInteger(QStringLiteral("tagazon")), query.fieldText(QStringLiteral("nev")),
                           lentOn(query, QStringLiteral("ervenyes")), lentOn(query, QStringLiteral("belepes"))});
    query.close();
    transaction.commit();
    return members;
}

// None means that the membership still runs, has no end day, or that no such member exists.
std::optional<EndedMembership> membershipEnded(db::Database& database, std::int32_t member, QDate today)
{
    db::Query query(QStringLiteral("tagsagvege"), database.name());
    query.add(QStringLiteral("Select nev,ervenyes from tagok where tagazon=:tagazon and ervenyes<:ma"));
    query.bindInteger(QStringLiteral("tagazon"), member);
    query.bindText(QStringLiteral("ma"), loanDateValue(today));
    query.open();
    std::optional<EndedMembership> ended;
    if (!query.eof())
        ended = EndedMembership{query.fieldText(QStringLiteral("nev")), lentOn(query, QStringLiteral("ervenyes"))};
    query.close();
    return ended;
}

} // namespace rules
