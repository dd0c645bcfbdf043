/*
 * Reads a copy by its inventory number into a CopyState, either as it stands or under locks. One
 * statement fetches the copy's row, the columns CopyStatusRow needs and the names around them; the
 * status facts are then copied into the state's own fields. The locked read runs that read twice,
 * first to learn which book and copy to lock, then again for the answer. Both work on the caller's
 * query, replacing its text, and the locks need the caller's transaction.
 */
#include "rules/copystate.h"

#include "db/database.h"
#include "db/driver.h"
#include "db/query.h"
#include "rules/copystatus.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

namespace rules {

namespace {

// Keeps a null apart from a zero: a price not known stays none, while a price of 0 stays 0.
std::optional<std::int32_t> integerOrNone(const db::Query& query, const QString& column)
{
    if (query.isNull(column))
        return std::nullopt;
    return query.fieldInteger(column);
}

} // namespace

const QString readingRoomUse = QStringLiteral("helyben használható");
const QString lendableUse = QStringLiteral("kölcsönözhető");

// The state's parts are the rules' own columns; the rest, like them, sub-selects by a
// key of the copy's row.
std::optional<CopyState> copyState(db::Query& query, std::int32_t number, bool withWithdrawal)
{
    query.clear();
    query.add(QStringLiteral("Select p.peldanyazon,p.jelzet,p.ar,p.muzealis,"));
    // The id is looked up in tkonyvek and not taken from p.konyv, so that a copy whose book's row
    // is gone gives null here, and so no book to lock.
    query.add(QStringLiteral("(select k.konyvazon from tkonyvek k where k.konyvazon=p.konyv) as konyv,"));
    query.add(QStringLiteral("(select k.cim from tkonyvek k where k.konyvazon=p.konyv) as cim,"));
    query.add(copyStatusColumns(QStringLiteral("p")) + u',');
    query.add(QStringLiteral("(select m.nev from tagok m where m.tagazon=(select l.tag from tkolcsonzes l"));
    // A sub-select in the column list may give one row at most; of loans 12 and 15 on the same
    // copy, this takes the member of 12.
    query.add(QStringLiteral(" where l.peldany=p.peldanyazon order by l.kolcsazon limit 1)) as nev,"));
    // Shared by the two columns below, so that the day and the member come from the same
    // reservation. It has no limit, and so counts on at most one being set aside for a copy.
    const QString hold = QStringLiteral("from telojegyzes e where e.peldany=p.peldanyazon and e.allapot='félretéve'");
    query.add(QStringLiteral("(select e.datum %1) as varo_datum,").arg(hold));
    query.add(QStringLiteral("(select m.nev from tagok m where m.tagazon=(select e.tag %1)) as varo_nev").arg(hold));
    query.add(QStringLiteral("from tpeldany p where p.leltariszam=:leltariszam"));
    query.bindInteger(QStringLiteral("leltariszam"), number);
    query.open();
    std::optional<CopyState> state;
    if (!query.eof()) {
        const CopyStatusRow row(query);
        CopyStatusFacts facts = row.facts();
        // A return takes a copy back whether or not a list withdrew it.
        if (!withWithdrawal) {
            // Cleared in the facts, not just left out of the state, because status() judges by the
            // facts.
            facts.withdrawn = false;
            facts.withdrawnOn.clear();
        }
        // Filled by position, so the order must follow the members of CopyState: two texts
        // exchanged, such as title and holder, would still compile.
        state = CopyState{query.fieldInteger(QStringLiteral("peldanyazon")),
                          integerOrNone(query, QStringLiteral("konyv")),
                          query.fieldText(QStringLiteral("cim")),
                          query.fieldText(QStringLiteral("jelzet")),
                          integerOrNone(query, QStringLiteral("ar")),
                          std::nullopt,
                          row.loan(),
                          query.fieldText(QStringLiteral("nev")),
                          facts.readingRoomOnly,
                          facts.exhibitionAt,
                          row.heldFor(),
                          query.fieldText(QStringLiteral("varo_nev")),
                          lentOn(query, QStringLiteral("varo_datum")),
                          query.fieldText(QStringLiteral("muzealis")),
                          facts};
        if (facts.withdrawn)
            state->withdrawnOn = facts.withdrawnOn;
    }
    query.close();
    return state;
}

// None both where no copy has the number and where the number passed to another copy meanwhile.
std::optional<CopyState> lockedCopyState(db::Query& query, const db::Database& database, std::int32_t number,
                                         bool withWithdrawal)
{
    const std::optional<CopyState> first = copyState(query, number, withWithdrawal);
    if (!first)
        return std::nullopt;
    // A copy whose book is gone is lent by no one: the copy's own lock is enough.
    if (first->book)
        lockRow(query, database, QStringLiteral("Select konyvazon from tkonyvek where konyvazon=:konyvazon"),
                QStringLiteral("konyvazon"), *first->book);
    // The book's lock comes before the copy's, the order a lending takes them in; the other way
    // round, the two could wait for each other.
    query.close();
    lockRows(query, database, QStringLiteral("peldanyazon"), QStringLiteral("select cast(:peldanyazon as integer)"),
             {{QStringLiteral("peldanyazon"), first->copy}});
    // Read again under the locks: the copy may have gone, or been renumbered, between
    // the first look and the book's lock.
    std::optional<CopyState> locked = copyState(query, number, withWithdrawal);
    // If 120 named copy 7 at the first look and names copy 9 now, the lock is on 7 and nothing
    // holds 9, so no state is given.
    if (locked && locked->copy != first->copy)
        return std::nullopt;
    return locked;
}

} // namespace rules
