#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

class QSqlDatabase;

namespace bookimport {

struct CatalogueBook;

// A row's copies and the book they belong to.
struct CopyRow {
    const CatalogueBook* row = nullptr;
    std::int32_t book = 0;
    // A title the register had before the import, not one of the file's new ones.
    bool registerTitle = false;
};

// How many copies were stored, of the file's new titles and of the register's.
struct StoredCopies {
    qsizetype ofNewTitles = 0;
    qsizetype ofRegisterTitles = 0;
};

// Stores the rows' copies inside the caller's transaction, their numbers found free
// by the caller in it: a row's numbers where it gives them, the others one above the
// highest number ever given or given anywhere in the file, also in a row not stored,
// so that a number the file gives a copy the register has is never given another;
// the register's counter moved past them all.
StoredCopies storeCopies(QSqlDatabase& connection, const std::vector<CopyRow>& rows, std::int32_t highestInFile);

} // namespace bookimport
