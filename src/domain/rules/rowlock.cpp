/*
 * Takes row locks with the statement the driver supplies through rowsLock; where that is empty, no
 * lock is taken. lockRows and lockRow send it on its own, while lockRowWithin writes it into
 * another statement.
 */
#include "rules/rowlock.h"

#include "db/database.h"
#include "db/driver.h"
#include "db/query.h"

namespace rules {

void lockRows(db::Query& query, const db::Database& database, const QString& idColumn, const QString& idsSelect,
              const std::vector<std::pair<QString, std::int32_t>>& parameters)
{
    const QString lock = database.driver().rowsLock(idColumn, idsSelect);
    if (lock.isEmpty())
        return;
    query.clear();
    query.add(lock);
    for (const auto& [name, value] : parameters)
        query.bindInteger(name, value);
    query.open();
    query.close();
}

void lockRowWithin(db::Query& query, const db::Database& database, const QString& idColumn, std::int32_t id)
{
    const QString lock =
        database.driver().rowsLock(idColumn, QStringLiteral("select cast(:%1 as integer)").arg(idColumn));
    if (lock.isEmpty())
        return;
    // Needs a where clause already begun. The condition also demands that exactly one row was
    // locked: for an id no row has, the count is 0 and the statement affects nothing.
    query.add(QStringLiteral("and (select count(*) from (%1) as zar) = 1").arg(lock));
    query.bindInteger(idColumn, id);
}

bool lockRow(db::Query& query, const db::Database& database, const QString& select, const QString& parameter,
             std::int32_t id)
{
    // Locked before the select, which therefore runs after any wait; whether the row exists is
    // decided by the select.
    lockRows(query, database, parameter, QStringLiteral("select cast(:%1 as integer)").arg(parameter),
             {{parameter, id}});
    query.clear();
    query.add(select);
    query.bindInteger(parameter, id);
    query.open();
    if (!query.eof())
        return true;
    query.close();
    return false;
}

} // namespace rules
