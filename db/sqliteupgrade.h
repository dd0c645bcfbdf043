#pragma once

class QSqlDatabase;

namespace db {

// Brings an embedded register made by an older version of the program up to date,
// once; a register that is up to date, or has no tables yet, is left as it is.
//
// Loans keep the day they were recorded: an older register gets the column
// kolcsdatum, and a trigger that dates every loan inserted without one, as the
// column's default does in a new register. Its old loans keep no date.
//
// A register that cannot be changed now (a read-only file, another program holding
// it locked) is used as it is, without dates; the next connect tries again.
void upgradeSqliteRegister(QSqlDatabase& connection);

} // namespace db
