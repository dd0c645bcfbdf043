#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <variant>

namespace db {
class Database;
class Query;
} // namespace db

namespace rules {

// A book's values as they are written and compared; an id or a year that is none is stored as none.
struct Book {
    QString cim;
    std::optional<std::int32_t> szerzo;
    std::optional<std::int32_t> szerzo2;
    std::optional<std::int32_t> kiado;
    std::optional<std::int32_t> kiadev;
    QString leiras;
};

// The book's insert inside the caller's transaction, on the caller's query; gives the
// id the register gave it.
std::int32_t insertBook(db::Query& query, const Book& book);

struct BookChange {
    std::int32_t book = 0;
    Book typed;
    // What the book held as it was loaded: it is changed only where it still holds
    // that. Where that is not known (none), it is changed only with overwrite, once
    // the librarian saw what it holds now.
    std::optional<Book> loaded;
    bool overwrite = false;
};

namespace bookchange {
struct Changed { };
struct Gone { };
// The book as it is stored now, its ids and year as their texts (empty for none).
struct ChangedMeanwhile {
    QString cim;
    QString szerzo;
    QString szerzo2;
    QString kiado;
    QString kiadev;
    QString leiras;
};
} // namespace bookchange

using BookChangeOutcome = std::variant<bookchange::Changed, bookchange::Gone, bookchange::ChangedMeanwhile>;

BookChangeOutcome changeBook(db::Database& database, const BookChange& change);

} // namespace rules
