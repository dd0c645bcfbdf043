#pragma once

#include "backup/registercontents.h"

namespace backup {

// Whether a file is a whole SQLite register this program can restore, and what it
// holds. Refuses, with the reason in a Hungarian sentence, a file that is no SQLite
// database, one that fails the engine's integrity check (only when checked), one
// that lacks a register's table, one of a newer register format, and (when checked)
// one whose schema is not the program's (see stageSqliteRestore).
enum class Check { CountsOnly, Integrity };
RegisterCounts inspectSqliteBackup(const QString& file, Check check);

} // namespace backup
