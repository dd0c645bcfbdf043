#pragma once

#include <QString>
#include <QStringList>

namespace db {
class Database;
class Query;
} // namespace db

// The librarian's book search through the catalogue's search table, forgiving accents
// and case as the readers' catalogue does: the same table, the same folding.
namespace publiccatalogue {

// Which of a title's texts in the search table a phrase may occur in.
enum class TitleTexts {
    Titles, // title, subtitle, parallel title
    AuthorsOrTitles, // the titles or the authors (with the statement of responsibility)
    Description, // description and series
    Subjects, // subject headings
};

// Puts into the query every column of the register's titles whose texts hold each of
// the phrases, folded, in the register's order; the phrases' quotes, stars, "OR", "%"
// and "_" are letters to be found. The phrases must not be empty.
void prepareFoldedTitles(db::Database& database, db::Query& query, TitleTexts texts, const QStringList& phrases);

} // namespace publiccatalogue
