#pragma once

#include <functional>

class QSqlDatabase;

namespace db {

struct MigrationStep;

// The shared register's schema: its version is the one row of the table tverzio (the
// version, and the oldest version of the program that may still write to it), and
// its steps are the files of ":/db/schema/postgresql".

// Runs the steps the register lacks, in one transaction that holds the register's
// upgrade lock before the version is read again, so that two owners connecting at
// once do the work once; writes the newest version. Each step run is told to the
// callback first. A register made before there was a number is recognised by its
// tables here, once, and given its number. One of the program's version is left as it
// is, nothing written. The number of steps run. Fails with the engine's message.
int migratePostgresRegister(QSqlDatabase& connection, const std::function<void(const MigrationStep&)>& told = {});

// At every connect: a register of the program's version goes on; a newer one is
// refused; an older one is brought up to date where the login owns it and the
// approver agrees (after a backup), and is refused otherwise, with a sentence naming
// both versions and the administrator's command. Nothing is written where it refuses.
void checkPostgresRegister(QSqlDatabase& connection);

} // namespace db
