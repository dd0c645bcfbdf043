#pragma once

#include <QString>

namespace backup {

// A restore takes a backup's rows, never its schema. Makes, in the folder, a new
// register of the program's own schema holding the backup's rows, and gives its
// path. A backup made by an older program is first brought up to date as the program
// brings a register up to date (on a copy: the backup is only read).
//
// Refused, naming every object, when the backup's schema is not exactly the
// program's: a trigger, view or index of its own, a table that is a view, a change
// log's trigger defined otherwise, a UNIQUE missing. Refused too when its rows break
// a rule the program's tables keep (two copies of one inventory number).
QString stageSqliteRestore(const QString& backupFile, const QString& folder);

} // namespace backup
