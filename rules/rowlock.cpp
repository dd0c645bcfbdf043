/*
 * Finds one row by its id and locks it with the driver's own clause.
 */
#include "rules/rowlock.h"

#include "db/database.h"
#include "db/driver.h"
#include "db/query.h"

namespace rules {

bool lockRow(db::Query& query, const db::Database& database, const QString& select, const QString& parameter,
             std::int32_t id)
{
    query.clear();
    // The clause goes at the very end, so the select must be complete.
    query.add(select + database.driver().rowLockClause());
    query.bindInteger(parameter, id);
    query.open();
    if (!query.eof())
        return true;
    query.close();
    return false;
}

} // namespace rules
