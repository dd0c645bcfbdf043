#pragma once

#include <QString>
#include <QStringList>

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

// The condition that the word bound to :szo<marker> stands in one of the table's
// columns, without the full-text index: on SQLite in the row's texts, on PostgreSQL by
// a pattern over the trigram indexes, folded as the table's texts were.
QString wordInColumns(const QString& table, const QStringList& columns, int marker, bool sqlite);

bool onSqlite(db::Database& database);

} // namespace publiccatalogue
