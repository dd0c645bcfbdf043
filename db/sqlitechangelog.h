#pragma once

#include <QString>

class QSqlDatabase;

namespace db {

// The change log on an embedded register: the triggers that keep every insert, change
// and delete of the logged tables in tnaplo, and the name of who made them.

// Whether the register has the log table and every trigger that fills it.
bool sqliteChangeLogComplete(QSqlDatabase& connection);
// Makes the log table where it is missing, and makes every trigger again from the
// columns the logged tables have now; the caller holds the transaction. A table
// given a column later has its triggers made again by the same call.
void makeSqliteChangeLog(QSqlDatabase& connection);

// Names the user in every log entry this connection's changes write, through a
// temporary table and trigger of the connection's own: a connection without them,
// another program's, writes the log all the same, with an empty name. Does nothing
// on a register without the log.
void nameSqliteLogUser(QSqlDatabase& connection, const QString& userName);

// The name of the computer's account this program runs as; empty where it has none.
QString computerUserName();

} // namespace db
