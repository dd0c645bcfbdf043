#pragma once

#include "backup/progress.h"

#include <QString>

namespace backup {

// Copies the SQLite register into the target through the engine's online backup, as
// it stands at one moment: another copy of the program writing meanwhile waits for
// the copy (a few seconds at most, as for any write) rather than mixing into it.
// The target is written whole or not at all (see PartialFile) and is the user's
// alone. Fails with a Hungarian sentence; the register is only read.
void copySqliteRegister(const QString& registerFile, const QString& target, const Progress& progress);

// Replaces the register's content with the backup's, in one of the engine's own
// transactions: a restore killed halfway is rolled back by the next connection, so
// the register is either the old one or the restored one. Another program holding
// the register open keeps working on the restored content. Fails with a Hungarian
// sentence, changing nothing.
void replaceSqliteRegister(const QString& backupFile, const QString& registerFile);

} // namespace backup
