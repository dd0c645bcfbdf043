#pragma once

#include <QString>

// Which copies of the program use an embedded register. SQLite holds no lock while a
// copy sits idle, so each copy holds a shared lock on a file of its own beside the
// register ("<register>-hasznalatban") from its first connect until it ends; the
// lock is the process's, so the program's own connections never count as another
// copy. A restore touches the file, and every other copy is told at its next statement.
namespace db {

// Marks this process as using the register; once per file, at each connect.
void useRegister(const QString& registerFile);

// Whether another process (a second copy of the program) uses the register now.
bool registerUsedElsewhere(const QString& registerFile);

// Says to every other copy that the register was replaced by a restore.
void tellRegisterRestored(const QString& registerFile);

// Once per restore made by another copy since this one last looked: a sentence saying
// so, and what to do; empty otherwise.
QString restoredElsewhere(const QString& registerFile);

} // namespace db
