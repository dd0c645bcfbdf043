#pragma once

#include <QString>

namespace db {
class Database;
}

namespace backup {

// What the program checks of a register after a restore, through its own connection:
// a copy is on one open loan at most, a withdrawn copy is on none, and every
// inventory number is one copy's, never given to another before. One sentence for
// the librarian: "rendben" with what was checked, or each fault found, by number.
QString invariantsReport(db::Database& database);

} // namespace backup
