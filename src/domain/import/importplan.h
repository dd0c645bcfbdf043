#pragma once

#include "import/catalogue.h"
#include "import/registernames.h"
#include "import/similarnames.h"

#include <QList>
#include <QtGlobal>

#include <cstdint>
#include <vector>

class QSqlDatabase;

namespace bookimport {

struct RegisterBooks;

// What becomes of a file's row whose title the register has already.
enum class Overlap {
    Skip, // nothing: the row is listed as skipped
    AddCopies // the row's copies go to the register's book
};

// What the import does with one of the catalogue's books.
struct PlannedRow {
    enum class Fate {
        NewTitle, // a book with its copies
        CopyOfFileTitle, // copies of the book an earlier row of the file makes
        CopyOfRegisterTitle, // copies of the register's book
        AlreadyThere, // skipped: the register has the title
        NumbersAlreadyThere // skipped: the register has the title with these very copies
    };
    qsizetype row = 0; // in the catalogue's books
    Fate fate = Fate::NewTitle;
    // The row whose book a copy of the file's title belongs to; the register's book
    // of a copy of the register's title.
    qsizetype titleRow = -1;
    std::int32_t book = 0;

    bool stores() const { return fate != Fate::AlreadyThere && fate != Fate::NumbersAlreadyThere; }
    friend bool operator==(const PlannedRow&, const PlannedRow&) = default;
};

// An import worked out against the register, before anything is stored: every book
// of the catalogue but those its inventory numbers make bad rows.
struct ImportPlan {
    Overlap overlap = Overlap::Skip;
    std::vector<PlannedRow> rows;
    // The file's bad rows and those the register's copies make, by line.
    QList<RowProblem> problems;
    // The authors and publishers the new titles add.
    NewNames names;
    // The file's names the register lacks but has a similar one of, and those of them
    // taken as the register's, as the librarian chose.
    QList<SimilarName> similar;
    NameJoins joins;

    qsizetype count(PlannedRow::Fate fate) const;
    qsizetype skipped() const
    {
        return count(PlannedRow::Fate::AlreadyThere) + count(PlannedRow::Fate::NumbersAlreadyThere);
    }
    bool storesSomething() const;
};

// A row is the register's title when the title, the authors, the publisher and the
// year are the same (import/titlekey.h); rows of one title in the file are copies of
// one book, the first row's. A row whose inventory numbers the register's copies have
// is skipped where those copies are of the row's title, whatever the choice, and a bad
// row where any is another title's or where only some of them are there.
// A name joined to the register's is that name throughout: in the title's key, and
// never a new name.
ImportPlan planImport(const Catalogue& catalogue, const RegisterBooks& register_, Overlap overlap,
                      const NameJoins& joins = {});

// The same, the register read on the connection.
ImportPlan planImport(const Catalogue& catalogue, QSqlDatabase& connection, Overlap overlap,
                      const NameJoins& joins = {});

} // namespace bookimport
