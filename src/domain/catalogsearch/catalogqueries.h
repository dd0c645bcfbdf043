#pragma once

#include <QString>

#include <variant>

// What the librarian asks the catalogues, and how each protocol's query says it.
namespace catalogsearch {

// An ISBN in the register's form (its 13 digits, see rules/isbn.h).
struct IsbnQuery {
    QString isbn;
};

// A title's words and an author's name; either may be empty, not both.
struct TitleAuthorQuery {
    QString cim;
    QString szerzo;
};

using CatalogQuery = std::variant<IsbnQuery, TitleAuthorQuery>;

// The ISBN-10 of a 978 ISBN-13, as older records carry it; empty for a 979 one, which
// has none.
QString isbn10Of(const QString& isbn13);

// The query in Z39.50's prefix notation with Bib-1's attributes: an ISBN as either of
// its forms, a title and an author as all of their words.
QString prefixQuery(const CatalogQuery& query);

// The same in CQL, for SRU, in the indexes of the mapping YAZ ships (bath.isbn,
// dc.title, dc.author).
QString cqlQuery(const CatalogQuery& query);

} // namespace catalogsearch
