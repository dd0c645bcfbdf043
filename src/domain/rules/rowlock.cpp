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

bool lockRow(db::Query& query, const db::Database& database, const QString& select, const QString& parameter,
             std::int32_t id)
{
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
