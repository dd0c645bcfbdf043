#pragma once

#include <QString>

#include <vector>

class QSqlDatabase;

namespace db {

// The change log on an embedded register: the triggers that keep every insert, change
// and delete of the logged tables in tnaplo, and the name of who made them.

// A logged table: its name and its id column, which its entries name the record by.
struct LoggedTable {
    QString table;
    QString idColumn;
};

// Makes every logged table's triggers again from the columns the table has now; the
// caller holds the transaction. A table given a column later has its triggers made
// again by the same call.
void makeSqliteChangeLog(QSqlDatabase& connection, const std::vector<LoggedTable>& tables);

// Names the user in every log entry this connection's changes write, through a
// temporary table and trigger of the connection's own: a connection without them,
// another program's, writes the log all the same, with an empty name.
void nameSqliteLogUser(QSqlDatabase& connection, const QString& userName);

// The name of the computer's account this program runs as; empty where it has none.
QString computerUserName();

} // namespace db
