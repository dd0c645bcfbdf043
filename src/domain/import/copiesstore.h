#pragma once

#include "import/rowsinsert.h"

#include <QtGlobal>

#include <cstdint>

class QSqlDatabase;

namespace bookimport {

struct CatalogueBook;

// How many copies were stored, of the file's new titles and of the register's.
struct StoredCopies {
    qsizetype ofNewTitles = 0;
    qsizetype ofRegisterTitles = 0;
};

// Stores rows' copies inside the caller's transaction, their numbers found free by
// the caller in it: a row's numbers where it gives them, the others one above the
// highest number ever given or given anywhere in the file, also in a row not stored,
// so that a number the file gives a copy the register has is never given another;
// the register's counter moved past them all at the end.
class CopiesStore {
public:
    CopiesStore(QSqlDatabase& connection, std::int32_t highestInFile);

    // The row's copies of the book; registerTitle: a title the register had before
    // the import, not one of the file's new ones.
    void add(const CatalogueBook& row, std::int32_t book, bool registerTitle);
    StoredCopies finish();

private:
    QSqlDatabase& m_connection;
    const std::int32_t m_highestInFile;
    std::int64_t m_next = 0;
    RowsInsert m_copies;
    StoredCopies m_stored;
};

} // namespace bookimport
