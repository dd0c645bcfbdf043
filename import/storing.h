#pragma once

#include <QtGlobal>

#include <functional>

namespace db {
class Database;
}

namespace bookimport {

struct Catalogue;

// Told how many of the books are stored, now and then and once at the end; answers
// false to stop, and then nothing is stored.
using Progress = std::function<bool(qsizetype stored, qsizetype total)>;

struct StoreResult {
    bool stored = false; // false: stopped by the progress, nothing stored
    qsizetype books = 0;
    qsizetype newAuthors = 0;
    qsizetype newPublishers = 0;
    qsizetype copies = 0;
};

// Stores the catalogue's books in one transaction on the register's connection:
// authors and publishers found by their trimmed name, or added once (an author with
// empty birth and nationality texts); a book without a first or second author refers
// to -1, without a publisher to 0, as the book editor stores none; without a year it
// has none. Each book gets its copies (import/copiesstore.h). A failure or a stop
// leaves the register as it was; a failure says so.
StoreResult storeCatalogue(const Catalogue& catalogue, db::Database& database, const Progress& progress = {});

} // namespace bookimport
