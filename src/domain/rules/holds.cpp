/*
 * Moves a reservation through its states: waiting ('vár'), held ('félretéve'), fulfilled
 * ('teljesült') or cancelled ('törölve'). A copy is put aside in one place, holdUntil, which the
 * return of a copy, a lending that leaves a held copy untaken and the deletion of a member all
 * reach. The last two first close the member's own reservation and then pass her copy on, so that
 * she cannot be chosen again. The functions share the caller's query and clear it before use, so a
 * result has to be read out before the next function runs.
 */
#include "rules/holds.h"

#include "db/query.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

#include <tuple>
#include <vector>

namespace rules {

QString holdNotice(const HoldGiven& hold)
{
    // Both values go into one arg call, which fills the places in a single pass: a name that
    // itself contains %2 is left as it is.
    return QStringLiteral("Félreteendő: %1 előjegyezte (%2 óta)").arg(hold.member, loanDateText(hold.since));
}

namespace {

// Turns the title's first waiting reservation into a hold on the copy. The last pickup day is the
// caller's, so a copy passed on can keep the day it already had. None comes back when nobody waits
// or the copy is withdrawn, and then no row has changed.
std::optional<HoldGiven> holdUntil(db::Query& query, std::int32_t book, std::int32_t copy, QDate until)
{
    // First come, first served: the ids keep the order the reservations were made in,
    // which the day alone does not within a day. One statement, the member's name read
    // back with it, so that a return costs one more whether or not someone waits.
    query.clear();
    query.add(QStringLiteral("Update telojegyzes set allapot='félretéve',peldany=:peldany,atveheto=:atveheto"));
    // With nobody waiting the min is null, which equals no id, so the update touches no row.
    query.add(QStringLiteral("where allapot='vár' and elojegyzesazon=(select min(elojegyzesazon) from telojegyzes"));
    query.add(QStringLiteral("where konyv=:konyv and allapot='vár')"));
    // A withdrawn copy is no longer the library's to hold.
    query.add(QStringLiteral("and not exists (select 1 from ttorlesijegyzek_tetel w where w.peldany=:peldany)"));
    query.add(QStringLiteral("returning elojegyzesazon,datum,atveheto,"));
    query.add(QStringLiteral("(select t.nev from tagok t where t.tagazon=telojegyzes.tag) as nev"));
    query.bindInteger(QStringLiteral("peldany"), copy);
    query.bindText(QStringLiteral("atveheto"), loanDateValue(until));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.open();
    std::optional<HoldGiven> given;
    if (!query.eof())
        given = HoldGiven{query.fieldInteger(QStringLiteral("elojegyzesazon")), query.fieldText(QStringLiteral("nev")),
                          lentOn(query, QStringLiteral("datum")), lentOn(query, QStringLiteral("atveheto"))};
    query.close();
    return given;
}

} // namespace

std::optional<HoldGiven> holdForNextInLine(db::Query& query, std::int32_t book, std::int32_t copy, const HoldRule& rule)
{
    // The day itself is not counted: with 7 days, a copy returned on the 3rd is held through the
    // 10th.
    return holdUntil(query, book, copy, rule.today.addDays(rule.pickupDays));
}

std::optional<HeldCopy> holdOn(db::Query& query, std::int32_t copy)
{
    query.clear();
    query.add(QStringLiteral("Select e.elojegyzesazon,e.tag,e.datum,e.atveheto,t.nev from telojegyzes e"));
    // The state is tested as well as the copy, because a fulfilled or cancelled reservation keeps
    // its copy's number. The left join still finds the hold when the member's row is missing.
    query.add(
        QStringLiteral("left join tagok t on t.tagazon=e.tag where e.peldany=:peldany and e.allapot='félretéve'"));
    query.bindInteger(QStringLiteral("peldany"), copy);
    query.open();
    std::optional<HeldCopy> held;
    if (!query.eof())
        held = HeldCopy{query.fieldInteger(QStringLiteral("elojegyzesazon")), query.fieldInteger(QStringLiteral("tag")),
                        query.fieldText(QStringLiteral("nev")), lentOn(query, QStringLiteral("datum")),
                        lentOn(query, QStringLiteral("atveheto"))};
    query.close();
    return held;
}

std::optional<HeldCopy> firstHoldOfTitle(db::Query& query, std::int32_t book)
{
    query.clear();
    query.add(QStringLiteral("Select e.elojegyzesazon,e.tag,e.datum,e.atveheto,t.nev from telojegyzes e"));
    query.add(QStringLiteral("left join tagok t on t.tagazon=e.tag where e.konyv=:konyv and e.allapot='félretéve'"));
    // First means the earliest reservation, not the lowest copy number.
    query.add(QStringLiteral("order by e.elojegyzesazon limit 1"));
    query.bindInteger(QStringLiteral("konyv"), book);
    query.open();
    std::optional<HeldCopy> held;
    if (!query.eof())
        held = HeldCopy{query.fieldInteger(QStringLiteral("elojegyzesazon")), query.fieldInteger(QStringLiteral("tag")),
                        query.fieldText(QStringLiteral("nev")), lentOn(query, QStringLiteral("datum")),
                        lentOn(query, QStringLiteral("atveheto"))};
    query.close();
    return held;
}

void fulfilReservation(db::Query& query, std::int32_t member, std::int32_t book, std::optional<std::int32_t> lentCopy)
{
    // One statement, so that a lending costs one more: only a reservation that held a
    // copy names one.
    query.clear();
    // Closing her reservation comes before the copy is passed on: holdUntil looks only at waiting
    // rows, so hers is no longer among them.
    query.add(QStringLiteral("Update telojegyzes set allapot='teljesült'"));
    query.add(QStringLiteral("where tag=:tag and konyv=:konyv and allapot in ('vár','félretéve')"));
    query.add(QStringLiteral("returning peldany,atveheto"));
    query.bindInteger(QStringLiteral("tag"), member);
    query.bindInteger(QStringLiteral("konyv"), book);
    query.open();
    // Copy ids count from 1: 0 is none held.
    std::int32_t held = 0;
    QDate until;
    // A reservation that was still waiting names no copy, and there is nothing to pass on. No row
    // at all means she had not reserved the title.
    if (!query.eof() && !query.isNull(QStringLiteral("peldany"))) {
        held = query.fieldInteger(QStringLiteral("peldany"));
        until = lentOn(query, QStringLiteral("atveheto"));
    }
    query.close();
    // If copy 12 was held for her and she took 15, 12 goes to the next in line; if she took 12,
    // nothing more happens. A loan that names no copy counts as 0, so the held copy is passed on
    // then too.
    if (held != 0 && held != lentCopy.value_or(0) && until.isValid())
        holdUntil(query, book, held, until);
}

void releaseHold(db::Query& query, std::int32_t copy)
{
    query.clear();
    // The row keeps its id, and holdUntil picks the lowest waiting id, so she comes before those
    // who reserved later. Copy and pickup day are cleared together, as they were set together.
    query.add(QStringLiteral("Update telojegyzes set allapot='vár',peldany=null,atveheto=null"));
    query.add(QStringLiteral("where peldany=:peldany and allapot='félretéve'"));
    query.bindInteger(QStringLiteral("peldany"), copy);
    query.execute();
}

void cancelReservationsOf(db::Query& query, const db::Database& database, std::int32_t member)
{
    const QString heldForHer = QStringLiteral("from telojegyzes where tag=:tag and allapot='félretéve'");
    // The titles are taken in the order of their ids, so that two runs locking several of them
    // meet in the same order rather than each waiting for the other.
    lockRows(query, database, QStringLiteral("konyvazon"),
             QStringLiteral("select konyv ") + heldForHer + QStringLiteral(" order by konyv"),
             {{QStringLiteral("tag"), member}});
    query.clear();
    // Read only after the locks are taken, since a hold may have changed while waiting for them.
    query.add(QStringLiteral("Select konyv,peldany,atveheto ") + heldForHer);
    query.bindInteger(QStringLiteral("tag"), member);
    // Collected before anything is passed on, because holdUntil clears the query these rows come
    // from.
    std::vector<std::tuple<std::int32_t, std::int32_t, QDate>> held;
    for (query.open(); !query.eof(); query.next())
        held.emplace_back(query.fieldInteger(QStringLiteral("konyv")), query.fieldInteger(QStringLiteral("peldany")),
                          lentOn(query, QStringLiteral("atveheto")));
    query.close();
    query.clear();
    // Waiting reservations are cancelled along with the held ones, and before the loop below,
    // which could otherwise give a copy back to her.
    query.add(
        QStringLiteral("Update telojegyzes set allapot='törölve' where tag=:tag and allapot in ('vár','félretéve')"));
    query.bindInteger(QStringLiteral("tag"), member);
    query.execute();
    for (const auto& [book, copy, until] : held)
        holdUntil(query, book, copy, until);
}

} // namespace rules
