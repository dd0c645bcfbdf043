#pragma once

#include "import/textdecoding.h"
#include "rules/cataloguerecord.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace bookimport {

// A book as the file gives it, its texts trimmed; an empty name is none.
struct CatalogueBook {
    int line = 0;
    QString title;
    QString author;
    QString secondAuthor;
    // The authors beyond the second, in their order, each once.
    QStringList furtherAuthors;
    QString publisher;
    std::optional<std::int32_t> year;
    QString description;
    // The year cell's text where it gave the year as uncertain or as none ("kb. 1890",
    // "é. n."); its words end the description.
    QString yearAsWritten;
    // The author cell's text where it named two authors, split into the two.
    QString authorCell;
    // The book's copies, all with the same data: the first one's inventory number where
    // the file gives one (the next ones the numbers after it), else the register's next.
    std::optional<std::int32_t> firstNumber;
    int copies = 1;
    QString shelfMark;
    // 'YYYY-MM-DD', empty where not given.
    QString accession;
    QString source = QStringLiteral("egyéb");
    std::optional<std::int32_t> price;
    QString note;
    // The record's areas, as the register keeps them (the ISBN in its form); none where
    // the file has none of the record's columns.
    std::shared_ptr<const rules::RecordDescription> areas;
};

// The copies' inventory numbers the row asks for; empty where it gives none.
struct NumberRange {
    std::int32_t first = 0;
    std::int32_t last = -1;
    bool empty() const { return last < first; }
};
NumberRange numbersOf(const CatalogueBook& book);

// Why a row of the file cannot be taken.
struct RowProblem {
    int line = 0;
    QString column;
    QString reason;
};

// What the register is read by for a catalogue, found as its books are read: the
// hashes of their titles' comparable texts (import/titlekey.h), ascending, each once,
// and the span of the inventory numbers they give (none where lowest > highest).
struct BookKeys {
    std::vector<std::size_t> titleHashes;
    std::int32_t lowestNumber = std::numeric_limits<std::int32_t>::max();
    std::int32_t highestNumber = 0;
};

struct CsvBooks;

using BookVisitor = std::function<void(qsizetype index, const CatalogueBook& book)>;

// What a file holds for the register, before anything is stored.
struct Catalogue {
    Encoding encoding = Encoding::Utf8;
    QChar separator;
    // The books held in memory, such as a MARC file's records. A CSV file's are not:
    // its bytes are kept and its rows read again at each walk, so that a long file is
    // held as its bytes and never as a list of books three times its size.
    QList<CatalogueBook> books;
    std::shared_ptr<const CsvBooks> file;
    // Whether the books carry record areas.
    bool recordAreas = false;
    QList<RowProblem> problems;
    QStringList unknownColumns;

    // The books taken, held or in the file.
    qsizetype size() const;
    // Hands over every book taken in file order, each numbered from 0; the book lives
    // only for the call.
    void forEachBook(const BookVisitor& visit) const;
    std::shared_ptr<const BookKeys> keys() const;
};

// The copies' sources a file may give, as the register keeps them.
const QStringList& copySources();

// Reads a catalogue file's bytes, which the catalogue keeps: decoded, cut into
// records, the header mapped, each row taken as a book or listed with every problem it has (no title, a year that is
// neither a whole number nor an uncertain year (import/yearspelling.h), more than two
// authors in the author cell or two with a second author's cell too
// (import/authorcell.h), a copy's number, count, date, source or price that is not one,
// an ISBN or ISSN whose check digit is wrong, a document type the register does not know,
// an inventory number an earlier row gives, more fields than the header names). A row with no data is
// skipped; fewer fields than the header are empty ones. Fails with a message in
// Hungarian for a file that cannot be a catalogue at all.
Catalogue readCatalogue(const QByteArray& bytes);

// The same, the text decoded and read a piece of about the size given at a time, as
// readCatalogue does with pieces of a size of its own.
Catalogue readCatalogueInPieces(const QByteArray& bytes, qsizetype pieceSize);

// Reads the catalogue in the file at the path; fails, naming the file, where it cannot
// be opened.
Catalogue readCatalogueFile(const QString& path);

} // namespace bookimport
