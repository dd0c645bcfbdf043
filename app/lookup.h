#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Query;
}

// A name or title looked up by the id a row names, with a statement of one parameter.
// A row may name a record that is not there (a book stored without a second author,
// an author deleted since): the name is then empty, and the list being filled goes on.
QString lookUpText(db::Query& query, const QString& statement, const QString& parameter, const QString& id,
                   const QString& column);
QString lookUpText(db::Query& query, const QString& statement, const QString& parameter, std::int32_t id,
                   const QString& column);

// Whether the statement, one parameter bound to the id, finds a row: a record that
// another program may have deleted since the list naming it was filled.
bool rowExists(db::Query& query, const QString& statement, const QString& parameter, std::int32_t id);
