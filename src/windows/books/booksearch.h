#pragma once

#include "books/searchbasis.h"

#include <QString>

namespace db {
class Query;
}

// Puts the book search of the basis into the query, its values bound, for the text
// typed. False, the query left empty, when there is nothing to run: no basis, or a
// text the basis cannot take, of which the user has been told.
bool prepareBookSearch(db::Query& query, int basis, const QString& text);
