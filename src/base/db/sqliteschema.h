#pragma once

#include <QString>

#include <functional>

class QSqlDatabase;

namespace db {

struct MigrationStep;

// The embedded register's schema: its version is SQLite's user_version, and its
// steps are the files of ":/db/schema/sqlite".

// The version this program's embedded registers have: the last step's number.
int sqliteProgramVersion();

// Runs the steps the register lacks, in one transaction taken for writing before the
// version is read again, so that a second copy of the program connecting at the same
// moment waits and then finds the work done; makes the change log's triggers again
// from the tables' columns, and writes the newest version. Each step run is told to
// the callback first. A register made before there was a number is recognised by its
// tables here, once. One of the program's version is left as it is, nothing written.
// The number of steps run. Fails with the engine's message.
int migrateSqliteRegister(QSqlDatabase& connection, const std::function<void(const MigrationStep&)>& told = {});

// At every connect: a register of the program's version goes on; a newer one is
// refused, with nothing written; an older one gets its missing steps, or, where the
// file cannot be written now, is refused with a sentence saying why.
void checkSqliteRegister(QSqlDatabase& connection, const QString& file);

} // namespace db
