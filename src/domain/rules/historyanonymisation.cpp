#include "rules/historyanonymisation.h"

#include "db/database.h"
#include "db/query.h"
#include "db/transaction.h"
#include "rules/loandates.h"

#include <optional>

namespace rules {

namespace {

std::optional<int> loansAnonymisedOn(db::Query& query, QDate day)
{
    query.clear();
    query.add(QStringLiteral("Select coalesce(kolcsonzesek,0) as db from telozmeny_anonimizalasok where nap=:nap"));
    query.bindText(QStringLiteral("nap"), loanDateValue(day));
    query.open();
    std::optional<int> loans;
    if (!query.eof())
        loans = query.fieldInteger(QStringLiteral("db"));
    query.close();
    return loans;
}

} // namespace

AnonymisationOutcome anonymiseHistory(db::Database& database, int days, QDate today)
{
    if (days <= 0)
        return anonymisation::Off{};
    db::Transaction transaction(database);
    db::Query query(QStringLiteral("elozmenyanonimizalas"), database.name());
    if (loansAnonymisedOn(query, today))
        return anonymisation::RanToday{};
    // The run is the row's trigger, so that the desk, which may not rewrite the
    // history or the change log, runs it too. Another program that ran it a moment
    // ago leaves nothing to do.
    query.clear();
    query.add(QStringLiteral("INSERT INTO telozmeny_anonimizalasok (nap,hatarnap) VALUES (:nap,:hatarnap)"));
    query.add(QStringLiteral("ON CONFLICT (nap) DO NOTHING"));
    query.bindText(QStringLiteral("nap"), loanDateValue(today));
    query.bindText(QStringLiteral("hatarnap"), loanDateValue(today.addDays(-days)));
    query.execute();
    const int loans = loansAnonymisedOn(query, today).value_or(0);
    transaction.commit();
    return anonymisation::Ran{loans};
}

} // namespace rules
