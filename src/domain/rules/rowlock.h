#pragma once

#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

namespace db {
class Database;
class Query;
} // namespace db

namespace rules {

// Locks until the transaction ends the rows whose ids the select gives, in its order;
// the id column (the parameter's name below) names the rows' table. Every rule locks
// through here, in the order its header gives, so two rules on one row queue.
void lockRows(db::Query& query, const db::Database& database, const QString& idColumn, const QString& idsSelect,
              const std::vector<std::pair<QString, std::int32_t>>& parameters);

// Locks the row whose id is bound to the parameter, named by the table's id column,
// until the transaction ends, then stands the query on the row the select finds with
// it; false, the query closed, when no row holds the id.
bool lockRow(db::Query& query, const db::Database& database, const QString& select, const QString& parameter,
             std::int32_t id);

// Adds the lock of the row whose id is given to the where clause of the statement the
// query is writing, so that the lock costs no round trip of its own: taken as the
// statement starts, it holds to the transaction's end, and the statements after it
// see what it waited for. The id is bound to the parameter named by the id column.
void lockRowWithin(db::Query& query, const db::Database& database, const QString& idColumn, std::int32_t id);

} // namespace rules
