#pragma once

#include <QString>

namespace db {
class Database;
}

// How a folded word is put to the catalogue's search table, alike for the readers'
// search and the librarian's.
namespace publiccatalogue {

// The trigram index finds a word of three characters or more; a shorter one is looked
// for in each row's texts.
bool indexed(const QString& word);

// The word as one phrase of the full-text query: whatever it holds, a quote, a star,
// a colon or "NEAR", is text to be found, never the query's syntax.
QString phrase(const QString& word);

// A literal LIKE pattern of a word found anywhere: its own % and _ are letters.
QString anywhere(const QString& word);

bool onSqlite(db::Database& database);

} // namespace publiccatalogue
