#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

namespace backup {

// A register's rows by content, to tell what a restore would lose: each table's rows
// by their id, each as a hash of everything it holds. The change log is left out: it
// only retells the rows' changes.
using TableRows = std::map<qint64, std::size_t>;
using RegisterRows = std::map<QString, TableRows>;

// Each table's columns, in the order the rows are hashed.
using TableColumns = std::map<QString, QStringList>;

// The tables of an SQLite file that have one integer id, with their columns.
TableColumns sqliteColumns(const QString& file);

// The rows of an SQLite file, of the tables and columns given: a column the file
// lacks (an older backup's) is read as empty, as the program's upgrade leaves it.
RegisterRows sqliteRows(const QString& file, const TableColumns& columns);

// The rows of a PostgreSQL dump in its plain text (COPY blocks, the id first, one row
// a line); a table "<name>_adat" is counted as "<name>", whose view shows it.
RegisterRows copyBlockRows(const QByteArray& dump);

// What replacing the register's rows with the backup's would lose, per table: the rows
// the backup lacks ("2 könyv felvétele") and those it holds otherwise ("1 tag
// módosítása"); empty when the backup holds every row of the register as it is.
QString lostByRestore(const RegisterRows& now, const RegisterRows& backup);

} // namespace backup
