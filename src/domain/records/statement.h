#pragma once

#include <QStringList>

namespace db {
class Query;
}

namespace records {

// A statement as its lines, in the order a query object takes them.
using Statement = QStringList;

// Puts the statement into the query, closed: its text is replaced only where it holds
// another one, so that a query holding it already keeps its prepared form.
void setStatement(db::Query& query, const Statement& statement);

// Whether the query holds exactly that statement.
bool holds(const db::Query& query, const Statement& statement);

// A condition that holds where the column contains the parameter's text anywhere, case
// ignored (the accented letters too) and every character as typed: "%", "_" and "\"
// are letters here, not wildcards.
QString containsCondition(const QString& column, const QString& parameter);

} // namespace records
