/*
 * Records that a member read a copy in the library, and counts such uses between two dates.
 * Recording locks the member, then reads the copy through lockedCopyState, and answers with the
 * first obstacle it meets. The commit comes after the insert, so an earlier return leaves the
 * transaction uncommitted. Counting is a single select.
 */
#include "rules/readingroom.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/copystate.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

namespace rules {

ReadingRoomOutcome recordReadingRoomUse(db::Database& database, std::int32_t member, std::int32_t number)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("helyben"), database.name());
    if (!lockRow(query, database, QStringLiteral("Select nev from tagok where tagazon=:tagazon"),
                 QStringLiteral("tagazon"), member))
        return lent::MemberGone{};
    // lockRow leaves the query open on the member's row, so the name is taken before the close.
    const QString name = query.fieldText(QStringLiteral("nev"));
    query.close();
    const std::optional<CopyState> copy = lockedCopyState(query, database, number, true);
    if (!copy || !copy->book)
        return scan::UnknownNumber{};
    if (copy->withdrawnOn)
        return lent::Withdrawn{};
    if (copy->onExhibitionAt)
        return scan::OnExhibition{copy->title, *copy->onExhibitionAt};
    if (copy->loan)
        return scan::OnLoan{copy->holder};
    query.clear();
    query.add(
        QStringLiteral("Insert into thelybenhasznalat (tag,peldany) values (:tag,:peldany) returning hasznalatazon"));
    query.bindInteger(QStringLiteral("tag"), member);
    query.bindInteger(QStringLiteral("peldany"), copy->copy);
    // Opened rather than executed, because the returning clause gives back the new row's id.
    query.open();
    const readingroom::Recorded recorded{query.fieldInteger(QStringLiteral("hasznalatazon")), name, copy->title};
    query.close();
    transaction.commit();
    return recorded;
}

int readingRoomUses(db::Database& database, QDate from, QDate to)
{
    db::Query query(QStringLiteral("helyben"), database.name());
    query.add(QStringLiteral("Select count(*) as db from thelybenhasznalat where datum>=:tol and datum<=:ig"));
    query.bindText(QStringLiteral("tol"), loanDateValue(from));
    query.bindText(QStringLiteral("ig"), loanDateValue(to));
    query.open();
    // The count always gives one row, so no eof check is needed; days without uses give 0.
    const int uses = query.fieldInteger(QStringLiteral("db"));
    query.close();
    return uses;
}

} // namespace rules
