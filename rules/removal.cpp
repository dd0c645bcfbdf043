/*
 * Deletes a member or a book in two calls: the unconfirmed one looks for open loans and asks, the
 * confirmed one locks the row, looks again and deletes. The second look matters because a loan may
 * have been recorded while the question stood open.
 */
#include "rules/removal.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/rowlock.h"

namespace rules {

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
    query.close();
    std::vector<OpenLoan> loans = openLoans(query, database, of, id);
    if (!loans.empty())
        return removal::LoansOpen{std::move(loans)};
    // An unconfirmed call took no lock and never answers Gone: an id without a row or loans still
    // comes back as AskFirst.
    if (!confirmed)
        return removal::AskFirst{};
    query.clear();
    query.add(member ? QStringLiteral("Delete from tagok where tagazon=:azon")
                     : QStringLiteral("Delete from tkonyvek where konyvazon=:azon"));
    query.bindInteger(QStringLiteral("azon"), id);
    query.execute();
    transaction.commit();
    return removal::Deleted{};
}

} // namespace rules
