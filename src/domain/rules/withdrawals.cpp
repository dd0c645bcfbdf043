/*
 * Keeps the withdrawal lists: numbers them by year, puts copies on them, takes copies off and
 * closes them. Each change to an existing list first locks the list's row and stops if it is gone
 * or closed, so changes to one list wait for each other. While a list is open its titles and shelf
 * marks are read from the register; closing copies them into the list's own rows, which are read
 * from then on. The functions ending in Within work on the caller's query and never commit; the
 * public ones open the transaction and commit only on success.
 */
#include "rules/withdrawals.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/copystate.h"
#include "rules/holds.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

namespace rules {

namespace {

// Copied out of the row, so that it outlasts the query, which the next statement of the same rule
// uses again.
struct ListState {
    QString label;
    bool closed = false;
};

// Stands on the list's row, locked until the transaction ends; none where it is gone.
std::optional<ListState> lockList(db::Query& query, const db::Database& database, std::int32_t list)
{
    if (!lockRow(query, database,
                 QStringLiteral("Select ev,sorszam,lezarva from ttorlesijegyzek where jegyzekazon=:jegyzekazon"),
                 QStringLiteral("jegyzekazon"), list))
        return std::nullopt;
    const ListState state{
        withdrawalListLabel(query.fieldInteger(QStringLiteral("ev")), query.fieldInteger(QStringLiteral("sorszam"))),
        query.fieldInteger(QStringLiteral("lezarva")) != 0};
    // Ends the reading but not the lock, which the transaction holds: the callers rely on the
    // closed flag staying true to the row until they commit.
    query.close();
    return state;
}

// Expects the query to stand on a row of addListSelect, whose aliases db and ertek it reads.
WithdrawalList listFrom(const db::Query& query)
{
    WithdrawalList list;
    list.id = query.fieldInteger(QStringLiteral("jegyzekazon"));
    list.label =
        withdrawalListLabel(query.fieldInteger(QStringLiteral("ev")), query.fieldInteger(QStringLiteral("sorszam")));
    list.date = lentOn(query, QStringLiteral("datum"));
    list.closed = query.fieldInteger(QStringLiteral("lezarva")) != 0;
    list.note = query.fieldText(QStringLiteral("megjegyzes"));
    list.copies = query.fieldInteger(QStringLiteral("db"));
    // Read as text because a sum of values can outgrow 32 bits: 3000000000 is past the largest
    // std::int32_t, 2147483647, but fits in the 64-bit total.
    list.totalValue = query.fieldText(QStringLiteral("ertek")).toLongLong();
    return list;
}

// Adds to the query without clearing it, so it must be given one with no text yet; the caller then
// appends its own where or order by.
void addListSelect(db::Query& query)
{
    query.add(QStringLiteral("Select j.jegyzekazon,j.ev,j.sorszam,j.datum,j.lezarva,j.megjegyzes,"));
    // Counted in a subquery, not a join, so that a list with no copies still has its row, with 0
    // copies.
    query.add(QStringLiteral("(select count(*) from ttorlesijegyzek_tetel t where t.jegyzek=j.jegyzekazon) as db,"));
    // A copy of no known value counts in db but adds nothing here: values of 1200, none and 800
    // give 3 copies and 2000. Without coalesce an empty list would have a null total.
    query.add(QStringLiteral(
        "(select coalesce(sum(t.ertek),0) from ttorlesijegyzek_tetel t where t.jegyzek=j.jegyzekazon) as ertek"));
    query.add(QStringLiteral("from ttorlesijegyzek j"));
}

// The order of the tests decides which answer is given when several apply, and nothing is written
// until all have passed. The caller must hold a transaction and commit it only for Withdrawn.
WithdrawOutcome withdrawCopyWithin(db::Query& query, const db::Database& database, std::int32_t list,
                                   std::int32_t number, const QString& reason, MuseumGradeWithdrawal museumGrade)
{
    // Tested before any row is locked, and by exact text: a reason spelled otherwise than in
    // withdrawalReasons is refused.
    if (!withdrawalReasons().contains(reason))
        return withdrawal::Refused{QStringLiteral("Válasszon törlési okot a listából!")};
    const std::optional<ListState> state = lockList(query, database, list);
    if (!state)
        return withdrawal::ListGone{};
    if (state->closed)
        return withdrawal::ListClosed{state->label};
    // The list first, then the copy's book and the copy: a lending of the title waits
    // for the withdrawal, or the withdrawal for the lending, and then sees its loan.
    const std::optional<CopyState> copy = lockedCopyState(query, database, number, true);
    if (!copy)
        return withdrawal::UnknownNumber{number};
    if (copy->withdrawnOn)
        return withdrawal::WithdrawnAlready{*copy->withdrawnOn};
    if (copy->onExhibitionAt)
        return withdrawal::OnExhibition{*copy->onExhibitionAt};
    // A copy on loan can go only as lost by its reader. With "elavult" the answer is OnLoan with
    // the holder; with lostByReaderReason the loan is ended further down.
    if (copy->loan && reason != lostByReaderReason())
        return withdrawal::OnLoan{copy->holder};
    // An empty ground means the copy is not of museum grade. Otherwise the first try returns the
    // ground, and the caller has to ask again with Confirmed.
    if (!copy->museumGround.isEmpty() && museumGrade != MuseumGradeWithdrawal::Confirmed)
        return withdrawal::MuseumGrade{copy->museumGround};
    if (copy->loan) {
        // Deleting the loan is its return: the history keeps it, with today's date.
        query.clear();
        query.add(QStringLiteral("Delete from tkolcsonzes where peldany=:peldany"));
        query.bindInteger(QStringLiteral("peldany"), copy->copy);
        query.execute();
    }
    query.clear();
    query.add(QStringLiteral(
        "Insert into ttorlesijegyzek_tetel (jegyzek,peldany,ok,ertek) values (:jegyzek,:peldany,:ok,:ertek)"));
    query.bindInteger(QStringLiteral("jegyzek"), list);
    query.bindInteger(QStringLiteral("peldany"), copy->copy);
    query.bindText(QStringLiteral("ok"), reason);
    // The price is fixed at this moment, for open lists as well: a later change of the copy's
    // price does not alter the list. No price is stored as null, which keeps it apart from a price
    // of 0.
    if (copy->price)
        query.bindInteger(QStringLiteral("ertek"), *copy->price);
    else
        query.bindNoInteger(QStringLiteral("ertek"));
    query.execute();
    // Comes after the last test, so a refused withdrawal leaves the hold as it was.
    if (copy->heldFor)
        releaseHold(query, copy->copy);
    // The copy's state was read before the delete, so loan still tells whether a loan was ended
    // here.
    return withdrawal::Withdrawn{copy->copy, copy->loan.has_value()};
}

// A closed list reads what it kept at closing, an open one the copies as they are.
std::vector<WithdrawnCopy> withdrawnCopiesWithin(db::Query& query, std::int32_t list)
{
    std::vector<WithdrawnCopy> copies;
    query.clear();
    // The switch is made on the list's lezarva, row by row, so open and closed lists share one
    // statement. A title corrected later shows on an open list but not on a closed one.
    query.add(QStringLiteral("Select case when j.lezarva<>0 then t.leltariszam else p.leltariszam end as szam,"));
    query.add(QStringLiteral("case when j.lezarva<>0 then t.cim else k.cim end as cim,"));
    query.add(QStringLiteral("case when j.lezarva<>0 then t.jelzet else p.jelzet end as jelzet,t.ok,t.ertek"));
    query.add(QStringLiteral("from ttorlesijegyzek_tetel t join ttorlesijegyzek j on j.jegyzekazon=t.jegyzek"));
    // Left joins, so that a closed list still shows an item whose copy or title is no longer in
    // the register.
    query.add(
        QStringLiteral("left join tpeldany p on p.peldanyazon=t.peldany left join tkonyvek k on k.konyvazon=p.konyv"));
    // The order matters beyond display: closeWithdrawalList compares two such readings element by
    // element.
    query.add(QStringLiteral("where t.jegyzek=:jegyzek order by szam"));
    query.bindInteger(QStringLiteral("jegyzek"), list);
    query.open();
    for (; !query.eof(); query.next()) {
        WithdrawnCopy copy{query.fieldInteger(QStringLiteral("szam")), query.fieldText(QStringLiteral("cim")),
                           query.fieldText(QStringLiteral("jelzet")), query.fieldText(QStringLiteral("ok")),
                           std::nullopt};
        if (!query.isNull(QStringLiteral("ertek")))
            copy.value = query.fieldInteger(QStringLiteral("ertek"));
        copies.push_back(copy);
    }
    query.close();
    return copies;
}

} // namespace

// Built once and kept for the life of the program, so the reference stays good. The two reasons
// with functions of their own are taken from them, so that the list and the comparisons use the
// same text.
const QStringList& withdrawalReasons()
{
    static const QStringList reasons{QStringLiteral("elhasználódott"),
                                     QStringLiteral("elavult"),
                                     QStringLiteral("fölösleges példány"),
                                     lostByReaderReason(),
                                     QStringLiteral("behajthatatlan követelés"),
                                     QStringLiteral("elemi kár"),
                                     QStringLiteral("bűncselekmény"),
                                     shortageReason()};
    return reasons;
}

// This text is both compared, to let a copy on loan through, and stored in the item's ok column:
// were it reworded, rows already written would keep the old wording.
QString lostByReaderReason()
{
    return QStringLiteral("elveszett (olvasó térítette)");
}

// Unlike the reader's loss, this reason does not let a copy on loan through: withdrawCopyWithin
// answers OnLoan.
QString shortageReason()
{
    return QStringLiteral("hiány (állományellenőrzés)");
}

// For example 2027 and 3 give "2027/3".
QString withdrawalListLabel(int year, int number)
{
    return QStringLiteral("%1/%2").arg(year).arg(number);
}

// The year comes from the list's date, not from the current day: a list dated in an earlier year
// continues that year's numbers.
withdrawal::Created newWithdrawalListWithin(db::Query& query, QDate date, const QString& note)
{
    // The year's lists are numbered under the write lock (or the unique year and
    // number, where the engine locks rows): two librarians never get one number.
    query.clear();
    query.add(QStringLiteral("Insert into ttorlesijegyzek (ev,sorszam,datum,megjegyzes) values (:ev,"));
    // One above the year's highest number, so gaps are not filled: after 1, 2 and 5 comes 6, and a
    // year with no list starts at 1.
    query.add(QStringLiteral(
        "(select coalesce(max(sorszam),0)+1 from ttorlesijegyzek where ev=:ev),:datum,nullif(:megjegyzes,''))"));
    query.add(QStringLiteral("returning jegyzekazon,sorszam"));
    query.bindInteger(QStringLiteral("ev"), date.year());
    query.bindText(QStringLiteral("datum"), loanDateValue(date));
    // Trimmed first, so that a note of spaces alone becomes empty and nullif stores it as null.
    query.bindText(QStringLiteral("megjegyzes"), note.trimmed());
    query.open();
    // The label uses the number the insert returned, not one worked out beforehand, so it matches
    // the row.
    const withdrawal::Created created{query.fieldInteger(QStringLiteral("jegyzekazon")),
                                      withdrawalListLabel(date.year(), query.fieldInteger(QStringLiteral("sorszam")))};
    query.close();
    return created;
}

NewListOutcome newWithdrawalList(db::Database& database, QDate date, const QString& note)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("torlesijegyzek"), database.name());
    const withdrawal::Created created = newWithdrawalListWithin(query, date, note);
    transaction.commit();
    return created;
}

WithdrawOutcome withdrawCopy(db::Database& database, std::int32_t list, std::int32_t number, const QString& reason,
                             MuseumGradeWithdrawal museumGrade)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("torles"), database.name());
    const WithdrawOutcome outcome = withdrawCopyWithin(query, database, list, number, reason, museumGrade);
    // All other outcomes leave without a commit, which also ends the locks taken for the tests.
    if (std::holds_alternative<withdrawal::Withdrawn>(outcome))
        transaction.commit();
    return outcome;
}

// Only the copy's item is deleted: a loan ended or a hold released when it was withdrawn is not
// brought back here.
RemoveWithdrawnOutcome removeFromWithdrawalList(db::Database& database, std::int32_t list, std::int32_t number)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("torles"), database.name());
    const std::optional<ListState> state = lockList(query, database, list);
    if (!state)
        return withdrawal::ListGone{};
    if (state->closed)
        return withdrawal::ListClosed{state->label};
    query.clear();
    query.add(QStringLiteral("Delete from ttorlesijegyzek_tetel where jegyzek=:jegyzek"));
    // Items are kept by the copy's id while the caller gives its inventory number, hence the
    // lookup.
    query.add(QStringLiteral("and peldany in (select peldanyazon from tpeldany where leltariszam=:leltariszam)"));
    query.bindInteger(QStringLiteral("jegyzek"), list);
    query.bindInteger(QStringLiteral("leltariszam"), number);
    // No row deleted means that the number is unknown or not on this list; a copy on another list
    // gets the same answer, and its item stays.
    if (query.execute() == 0)
        return withdrawal::NotOnList{};
    transaction.commit();
    return withdrawal::Removed{};
}

// The caller passes the copies as they were printed, in the order withdrawnCopies gives them; the
// list closes only if it still reads the same.
CloseListOutcome closeWithdrawalList(db::Database& database, std::int32_t list,
                                     const std::vector<WithdrawnCopy>& printed)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("torles"), database.name());
    const std::optional<ListState> state = lockList(query, database, list);
    if (!state)
        return withdrawal::ListGone{};
    if (state->closed)
        return withdrawal::ListClosed{state->label};
    // Read under the list's lock, so no copy can be added or removed between this comparison and
    // the closing.
    const std::vector<WithdrawnCopy> onList = withdrawnCopiesWithin(query, list);
    if (onList.empty())
        return withdrawal::EmptyList{};
    // One copy added since the printing is enough to refuse, as is the same set in another order.
    if (onList != printed)
        return withdrawal::ChangedSincePrinted{};
    query.clear();
    // Number, shelf mark and title are copied into the items before lezarva is set, because from
    // then on withdrawnCopiesWithin reads these columns alone. Leaving a column out here would
    // leave it unfilled on the closed list.
    query.add(QStringLiteral("Update ttorlesijegyzek_tetel set"));
    query.add(QStringLiteral(
        "leltariszam=(select p.leltariszam from tpeldany p where p.peldanyazon=ttorlesijegyzek_tetel.peldany),"));
    query.add(
        QStringLiteral("jelzet=(select p.jelzet from tpeldany p where p.peldanyazon=ttorlesijegyzek_tetel.peldany),"));
    query.add(QStringLiteral("cim=(select k.cim from tpeldany p join tkonyvek k on k.konyvazon=p.konyv"));
    query.add(QStringLiteral("where p.peldanyazon=ttorlesijegyzek_tetel.peldany) where jegyzek=:jegyzek"));
    query.bindInteger(QStringLiteral("jegyzek"), list);
    query.execute();
    query.clear();
    // In the same transaction as the copying, so that no one sees a closed list without its kept
    // texts.
    query.add(QStringLiteral("Update ttorlesijegyzek set lezarva=1 where jegyzekazon=:jegyzekazon"));
    query.bindInteger(QStringLiteral("jegyzekazon"), list);
    query.execute();
    transaction.commit();
    return withdrawal::Closed{};
}

std::vector<WithdrawalList> withdrawalLists(db::Database& database)
{
    std::vector<WithdrawalList> lists;
    db::Query query(QStringLiteral("torlesijegyzekek"), database.name());
    addListSelect(query);
    // Newest first by the numbers themselves, not by the label: 2027/10 stands before 2027/9.
    query.add(QStringLiteral("order by j.ev desc,j.sorszam desc"));
    query.open();
    for (; !query.eof(); query.next())
        lists.push_back(listFrom(query));
    query.close();
    return lists;
}

// Takes no lock, so the list may be closed or gone by the time the caller acts; the rules that
// change it look again under their own lock.
std::optional<WithdrawalList> withdrawalList(db::Database& database, std::int32_t list)
{
    db::Query query(QStringLiteral("torlesijegyzekek"), database.name());
    addListSelect(query);
    query.add(QStringLiteral("where j.jegyzekazon=:jegyzekazon"));
    query.bindInteger(QStringLiteral("jegyzekazon"), list);
    query.open();
    std::optional<WithdrawalList> found;
    if (!query.eof())
        found = listFrom(query);
    query.close();
    return found;
}

// Reads through the same function as the closing does, so its result can be printed and then
// handed to closeWithdrawalList. A list that is gone gives an empty result, just as one without
// copies does.
std::vector<WithdrawnCopy> withdrawnCopies(db::Database& database, std::int32_t list)
{
    db::Query query(QStringLiteral("torolt_peldanyok"), database.name());
    return withdrawnCopiesWithin(query, list);
}

} // namespace rules
