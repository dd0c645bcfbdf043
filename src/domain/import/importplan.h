#pragma once

#include "import/catalogue.h"
#include "import/registernames.h"
#include "import/similarnames.h"
#include "import/titlekey.h"

#include <QList>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <optional>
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
enum class RowFate : std::uint8_t {
    NewTitle, // a book with its copies
    CopyOfFileTitle, // copies of the book an earlier row of the file makes
    CopyOfRegisterTitle, // copies of the register's book
    AlreadyThere, // skipped: the register has the title
    NumbersAlreadyThere, // skipped: the register has the title with these very copies
    Refused // a bad row: the register's copies have its numbers
};
constexpr int rowFates = 6;

// A book's fate as the plan keeps it, one byte a book: its fate, and for a new title
// whether later rows of the file are copies of it.
class PlannedFate {
public:
    PlannedFate() = default;
    explicit PlannedFate(RowFate fate)
        : m_value(std::uint8_t(fate))
    {
    }

    RowFate fate() const { return RowFate(m_value & ~copiedLaterBit); }
    bool copiedLater() const { return m_value & copiedLaterBit; }
    void markCopiedLater() { m_value |= copiedLaterBit; }
    bool stores() const
    {
        return fate() == RowFate::NewTitle || fate() == RowFate::CopyOfFileTitle
            || fate() == RowFate::CopyOfRegisterTitle;
    }

private:
    static constexpr std::uint8_t copiedLaterBit = 0x80;
    std::uint8_t m_value = 0;
};
static_assert(sizeof(PlannedFate) == 1);

// A row the preview names: every one but a new title's plain row.
struct ListedRow {
    int line = 0;
    RowFate fate = RowFate::NewTitle;
    QString title;
    // The line of the row whose book a copy of the file's title belongs to.
    int titleLine = 0;
    // The author cell split in two, and the year as written where it was uncertain.
    QString authorCell;
    QString author;
    QString secondAuthor;
    QString yearAsWritten;
    std::optional<std::int32_t> year;
};

// An import worked out against the register, before anything is stored. It keeps a
// byte a book and the rows the preview lists, never the books: storing reads them
// again.
struct ImportPlan {
    Overlap overlap = Overlap::Skip;
    // In the order of the catalogue's books.
    std::vector<PlannedFate> fates;
    std::array<qsizetype, rowFates> counts{};
    QList<ListedRow> listed;
    // The file's bad rows and those the register's copies make, by line.
    QList<RowProblem> problems;
    // The authors and publishers the new titles add.
    NewNames names;
    // The file's names the register lacks but has a similar one of, and those of them
    // taken as the register's, as the librarian chose.
    QList<SimilarName> similar;
    NameJoins joins;

    qsizetype count(RowFate fate) const { return counts[std::size_t(fate)]; }
    // The rows stored or skipped: all but the refused.
    qsizetype planned() const { return qsizetype(fates.size()) - count(RowFate::Refused); }
    qsizetype skipped() const { return count(RowFate::AlreadyThere) + count(RowFate::NumbersAlreadyThere); }
    bool storesSomething() const
    {
        return count(RowFate::NewTitle) + count(RowFate::CopyOfFileTitle) + count(RowFate::CopyOfRegisterTitle) > 0;
    }
};

// The book's title key, the names joined as the joins say.
TitleDigest bookKey(const CatalogueBook& book, const NameJoins& joins);

// The fate the register gives a book now, the file's own rows as a plan saw them:
// for the store, which works the plan out again row by row inside its transaction.
// The problem is set where the register's copies refuse the row.
RowFate registerFate(const CatalogueBook& book, const TitleDigest& key, RowFate fileFate,
                     const RegisterBooks& register_, Overlap overlap, QString& problem);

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
