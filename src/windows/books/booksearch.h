#pragma once

#include "books/searchbasis.h"

#include <QString>

namespace db {
class Database;
class Query;
} // namespace db

struct BookSearch {
    int basis = NoBasis;
    QString text;
    // The text bases (title, author and title, description, subject heading) forgive
    // accents and case, searching the catalogue's folded texts.
    bool withoutAccents = false;
};

// Puts the book search of the basis into the query, its values bound, for the text
// typed. False, the query left empty, when there is nothing to run: no basis, or a
// text the basis cannot take, of which the user has been told.
bool prepareBookSearch(db::Database& database, db::Query& query, const BookSearch& search);
