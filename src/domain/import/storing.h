#pragma once

#include <QStringList>
#include <QVariant>
#include <QtGlobal>

#include <cstdint>
#include <functional>
#include <vector>

namespace db {
class Database;
}
class QSqlDatabase;

namespace bookimport {

struct Catalogue;
struct CatalogueBook;
struct ImportPlan;

// Told how many of the plan's rows are done, now and then and once at the end;
// answers false to stop, and then nothing is stored.
using Progress = std::function<bool(qsizetype done, qsizetype total)>;

struct StoreResult {
    bool stored = false; // false: stopped by the progress, nothing stored
    qsizetype books = 0;
    qsizetype newAuthors = 0;
    qsizetype newPublishers = 0;
    // The copies stored: of the new titles (each has one at least, where the register
    // keeps copies), and of titles the register had already.
    qsizetype copiesOfNewTitles = 0;
    qsizetype copiesOfRegisterTitles = 0;
    // Rows left out as the register's titles.
    qsizetype skipped = 0;
    // The most books the store held at once: it reads the file again and stores a
    // batch of rows at a time.
    qsizetype largestBatch = 0;
};

// A new title the store made: the catalogue's row and the book's id.
struct StoredTitle {
    qsizetype row = 0;
    std::int32_t book = 0;
};

// What a catalogue's titles hold beyond its columns: further columns of the titles'
// insert with each row's values for them (given the row and its book), in their order; and what is told the new
// titles inside the store's transaction, before it commits, to store the rest (it
// fails as the store does).
struct TitleExtras {
    QStringList columns;
    std::function<std::vector<QVariant>(qsizetype row, const CatalogueBook& book)> values;
    std::function<void(QSqlDatabase& connection, const std::vector<StoredTitle>& titles)> stored;
};

// Stores the catalogue as the plan shown to the librarian has it (import/importplan.h),
// in one transaction on the register's connection, a batch of rows at a time, each
// row's plan worked out again inside it: a register changed meanwhile, so that a row
// would fare otherwise, fails naming the row. Authors and publishers are found by
// their trimmed name, or added once (an author with empty birth and nationality
// texts), the further authors too, kept with their book in their order; a book
// without a first or second author refers to -1, without a publisher to 0, as the book
// editor stores none; without a year it has none. Each row gets its copies
// (import/copiesstore.h). A failure or a stop leaves the register as it was; a
// failure says so.
StoreResult storeCatalogue(const Catalogue& catalogue, const ImportPlan& shown, db::Database& database,
                           const Progress& progress = {}, const TitleExtras& extras = {});

} // namespace bookimport
