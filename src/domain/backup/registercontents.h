#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace db {
class Database;
}

namespace backup {

// What a register or a backup holds, in counts the librarian knows: books, copies
// (where the backup holds them), members and loans.
struct TableCount {
    QString table;
    qint64 rows = 0;
};
using RegisterCounts = std::vector<TableCount>;

// The tables counted, with the word for one row; a backup made before registers kept
// copies holds no copies' table (always false).
struct CountedTable {
    QString table;
    QString word;
    QString heading;
    bool always;
};
const std::vector<CountedTable>& countedTables();

// The tables every register has had since its first version; a file without any of
// them is no register.
const QStringList& registerTables();

// The newest register format this program reads (SQLite's user_version, the
// register's version): a backup made by a newer program is refused rather than half
// understood; an older one is brought up to date at the first connect after its restore.
qint64 knownRegisterFormat();

// "120 könyv, 35 tag, 14 kölcsönzés".
QString countsText(const RegisterCounts& counts);

// The register's counts now, through the program's own connection.
RegisterCounts currentCounts(db::Database& database);

} // namespace backup
