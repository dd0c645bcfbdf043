#pragma once

#include "db/query.h"

#include <QSqlDatabase>

#include <functional>
#include <vector>

namespace bench {

// The program's own statements as a list ran them, replayed through the engine's C
// client on the list's connection (sqlite3_* on SQLite, libpq on PostgreSQL), every
// row's texts copied out into memory: the least a list of those rows can cost. Only
// the statements that return rows are run; gives the rows read.
qsizetype readThroughEngine(QSqlDatabase& connection, const std::vector<db::StatementRecording::Statement>& statements);

// The statements of the action that return rows, as it runs them once.
std::vector<db::StatementRecording::Statement> statementsOf(const std::function<void()>& action);

} // namespace bench
