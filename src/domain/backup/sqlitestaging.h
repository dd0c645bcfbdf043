#pragma once

#include <QString>

namespace backup {

// A restore takes a backup's rows, never its schema. Makes, in the folder, a new
// register of the program's own schema holding the backup's rows, and gives its
// path. A backup made by an older program is first brought to the program's version
// by the steps it lacks, as the register would be (on a copy: the backup is only read).
//
// Refused, naming every object, when the backup's schema is not exactly the
// program's: a trigger, view or index of its own, a table that is a view, a change
// log's trigger defined otherwise, a UNIQUE missing. Refused too when its rows break
// a rule the program's tables keep (two copies of one inventory number).
QString stageSqliteRestore(const QString& backupFile, const QString& folder);

} // namespace backup
