/*
 * Deletes a member or a book in two calls: the unconfirmed one reports, the confirmed one locks
 * the row, repeats the checks and deletes. Open loans are looked for first, then a book's copies
 * are sorted into those that records keep and those that may go. What hangs on the row is dealt
 * with before the row itself, all in one transaction.
 */
#include "rules/removal.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/copies.h"
#include "rules/holds.h"
#include "rules/rowlock.h"

namespace rules {

namespace {

struct CopyOfBook {
    std::int32_t id = 0;
    std::int32_t number = 0;
};

std::vector<CopyOfBook> copiesOfBook(db::Query& query, std::int32_t book)
{
    query.clear();
    query.add(QStringLiteral("Select peldanyazon,leltariszam from tpeldany where konyv=:konyv order by leltariszam"));
    query.bindInteger(QStringLiteral("konyv"), book);
    std::vector<CopyOfBook> copies;
    for (query.open(); !query.eof(); query.next())
        copies.push_back(
            {query.fieldInteger(QStringLiteral("peldanyazon")), query.fieldInteger(QStringLiteral("leltariszam"))});
    query.close();
    return copies;
}

} // namespace

RemovalOutcome removeRecord(db::Database& database, LoansOf of, std::int32_t id, bool confirmed)
{
    const bool member = of == LoansOf::Member;
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("torles"), database.name());
    // Held until the delete, so that no lending of it comes between the look at its
    // loans and the delete.
    if (confirmed
        && !lockRow(query, database,
                    member ? QStringLiteral("Select tagazon from tagok where tagazon=:tagazon")
                           : QStringLiteral("Select konyvazon from tkonyvek where konyvazon=:konyvazon"),
                    member ? QStringLiteral("tagazon") : QStringLiteral("konyvazon"), id))
        return removal::Gone{};
    // A successful lockRow leaves the query open on its row; it is closed here before openLoans
    // reuses it.
    query.close();
    std::vector<OpenLoan> loans = openLoans(query, of, id);
    if (!loans.empty())
        return removal::LoansOpen{std::move(loans)};
    // A member has no copies, so both loops below then run over an empty list.
    const std::vector<CopyOfBook> copies = member ? std::vector<CopyOfBook>{} : copiesOfBook(query, id);
    removal::CopiesKept kept;
    removal::AskFirst ask;
    // If copies 11 and 12 are found and records keep 12, the answer is CopiesKept with 12 alone,
    // and neither is deleted.
    for (const CopyOfBook& copy : copies) {
        (copyKeptByRecords(query, copy.id) ? kept.copies : ask.copies).push_back(copy.number);
    }
    if (!kept.copies.empty())
        return kept;
    if (!confirmed)
        return ask;
    // Deleting goes by the copy's id, while the answers above name inventory numbers.
    for (const CopyOfBook& copy : copies)
        deleteCopyWithin(query, copy.id);
    if (member)
        cancelReservationsOf(query, database, id);
    query.clear();
    query.add(member ? QStringLiteral("Delete from tagok where tagazon=:azon")
                     : QStringLiteral("Delete from tkonyvek where konyvazon=:azon"));
    query.bindInteger(QStringLiteral("azon"), id);
    query.execute();
    transaction.commit();
    return removal::Deleted{};
}

} // namespace rules
