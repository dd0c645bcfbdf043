#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Database;
class Query;
} // namespace db

namespace rules {

// Stands the query on the row the select finds with the id bound to the parameter,
// locking that row until the transaction ends; false, the query closed, when no row
// holds the id.
bool lockRow(db::Query& query, const db::Database& database, const QString& select, const QString& parameter,
             std::int32_t id);

} // namespace rules
