/*
 * Reads a copy's earlier conditions, and reads, adds and removes its restorations, each function
 * on a query of its own. The condition history is only read here. An addition checks its values,
 * then locks the copy's row, inserts and commits in one transaction, and answers with the same
 * outcomes as a provenance mark does. Days are written through loanDateValue and read back through
 * lentOn.
 */
#include "rules/copycondition.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"
#include "rules/rowlock.h"

namespace rules {

std::vector<EarlierCondition> conditionHistory(db::Database& database, std::int32_t copy)
{
    db::Query query(QStringLiteral("allapot_elozmeny"), database.name());
    query.add(QStringLiteral("Select allapot,megjegyzes,datum,felvaltva from tallapot_elozmeny"));
    // Ordered by the row's id, not by felvaltva, so that two conditions replaced on the same day
    // still come in a fixed order, the higher id first.
    query.add(QStringLiteral("where peldany=:peldany order by elozmenyazon desc"));
    query.bindInteger(QStringLiteral("peldany"), copy);
    std::vector<EarlierCondition> history;
    for (query.open(); !query.eof(); query.next())
        history.push_back({query.fieldText(QStringLiteral("allapot")), query.fieldText(QStringLiteral("megjegyzes")),
                           lentOn(query, QStringLiteral("datum")), lentOn(query, QStringLiteral("felvaltva"))});
    query.close();
    return history;
}

std::vector<Restoration> restorationsOf(db::Database& database, std::int32_t copy)
{
    db::Query query(QStringLiteral("restauralas"), database.name());
    query.add(QStringLiteral("Select restauralasazon,datum,muhely,leiras from trestauralas"));
    // The id settles the order of restorations done on the same day.
    query.add(QStringLiteral("where peldany=:peldany order by datum,restauralasazon"));
    query.bindInteger(QStringLiteral("peldany"), copy);
    std::vector<Restoration> restorations;
    for (query.open(); !query.eof(); query.next())
        restorations.push_back({query.fieldInteger(QStringLiteral("restauralasazon")),
                                lentOn(query, QStringLiteral("datum")), query.fieldText(QStringLiteral("muhely")),
                                query.fieldText(QStringLiteral("leiras"))});
    query.close();
    return restorations;
}

ProvenanceOutcome addRestoration(db::Database& database, std::int32_t copy, const Restoration& restoration)
{
    // Both checks come before the transaction, so that a refusal locks and writes nothing. The day
    // and the workshop are required; the work done may stay empty.
    if (!restoration.day.isValid())
        return keeping::Refused{QStringLiteral("Adja meg a restaurálás napját!")};
    if (restoration.workshop.trimmed().isEmpty())
        return keeping::Refused{QStringLiteral("Adja meg a restauráló műhelyt!")};
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("restauralas"), database.name());
    // The copy stays until the restoration is written: one deleted meanwhile leaves
    // no restoration naming nothing.
    if (!lockRow(query, database, QStringLiteral("Select peldanyazon from tpeldany where peldanyazon=:peldanyazon"),
                 QStringLiteral("peldanyazon"), copy))
        return keeping::CopyGone{};
    // The lock's select is closed and its text cleared before the same query takes the insert; the
    // row's lock belongs to the transaction and outlasts both.
    query.close();
    query.clear();
    query.add(QStringLiteral("Insert into trestauralas (peldany,datum,muhely,leiras)"));
    query.add(QStringLiteral("values (:peldany,:datum,:muhely,:leiras) returning restauralasazon"));
    query.bindInteger(QStringLiteral("peldany"), copy);
    query.bindText(QStringLiteral("datum"), loanDateValue(restoration.day));
    query.bindText(QStringLiteral("muhely"), restoration.workshop.trimmed());
    query.bindTextOrNone(QStringLiteral("leiras"), restoration.work.trimmed());
    // Opened rather than executed, because "returning" makes the insert give back a row: the new
    // id is read from it before the close.
    query.open();
    const keeping::Added added{query.fieldInteger(QStringLiteral("restauralasazon"))};
    query.close();
    transaction.commit();
    return added;
}

bool removeRestoration(db::Database& database, std::int32_t restoration)
{
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("restauralas"), database.name());
    query.add(QStringLiteral("Delete from trestauralas where restauralasazon=:restauralasazon"));
    query.bindInteger(QStringLiteral("restauralasazon"), restoration);
    // The count of deleted rows is the answer: 0 for an id that is gone already, and the commit
    // then ends a transaction that changed nothing.
    const bool removed = query.execute() > 0;
    transaction.commit();
    return removed;
}

} // namespace rules
