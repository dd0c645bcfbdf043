#pragma once

#include "rules/books.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace db {
class Database;
class Query;
} // namespace db

// A title's whole catalogue record: what the book page keeps (the title, two authors,
// the publisher, the year, the description) and the areas a catalogue describes it by.
// Each rule runs in one transaction and locks the title's row first.
namespace rules {

// The kinds of document the national library statistics count, as the register keeps
// them; the first is a book, what a title is unless told otherwise.
const QStringList& documentTypes();

// The record's descriptive fields, names and texts alone: what another catalogue
// gives and takes as it stands. An identifier is in the register's one form (see
// rules/isbn.h); an empty text is no value.
struct RecordDescription {
    QString isbn;
    QString issn;
    QString alcim;
    QString parhuzamoscim;
    QString szerzosegikozles;
    QString kiadasjelzes;
    QString kiadashelye;
    QString terjedelem;
    QString meret;
    QString sorozat;
    QString sorozatszam;
    QString nyelv;
    QString eto;
    QString megjegyzes;
    QString dokumentumtipus = documentTypes().front();
    QStringList targyszavak;

    bool operator==(const RecordDescription&) const = default;
};

struct CatalogueRecord {
    Book book;
    RecordDescription description;
    // The authors beyond book.szerzo and book.szerzo2, as ids of tszerzo, in order.
    std::vector<std::int32_t> tovabbiSzerzok;

    bool operator==(const CatalogueRecord& other) const;
};

// The description's columns of the tkonyvek row the query stands on; its subject
// headings are not among them.
RecordDescription rowDescription(const db::Query& query);

// The record as stored; none where no title has the id.
std::optional<CatalogueRecord> readCatalogueRecord(db::Database& database, std::int32_t book);

// The titles that have an ISBN and nothing else a catalogue's record brings (none of
// the areas beyond the title, the names and the year, nor a source), each with its
// record as stored, in the order of their ids: those a list brought in.
std::vector<std::pair<std::int32_t, CatalogueRecord>> recordsToFill(db::Database& database);

// Another title that has the ISBN already.
struct TitleWithIsbn {
    std::int32_t book = 0;
    QString cim;
};

// The first title (by id) other than the one excepted that has the ISBN (in the
// register's form); none where no other has it or the ISBN is empty.
std::optional<TitleWithIsbn> titleWithIsbn(db::Database& database, const QString& isbn,
                                           std::optional<std::int32_t> except = std::nullopt);

// "Ez az ISBN már szerepel a nyilvántartásban: „Abigél” (4. cím)."
QString isbnTakenSentence(const TitleWithIsbn& title);

// The description's columns of tkonyvek, and a description's values for them in that
// order (an empty text as none), for a statement that stores many titles at once; the
// description as the register keeps it already (identifiers in their form, a known
// document type). Its subject headings are not among them.
QStringList descriptionColumns();
std::vector<QVariant> descriptionValues(const RecordDescription& description);

namespace record {
struct Added {
    std::int32_t book = 0;
};
struct Changed { };
struct Gone { };
// The record as it is stored now, changed by someone else since it was loaded.
struct ChangedMeanwhile {
    CatalogueRecord now;
};
// Another title has the ISBN: the librarian is offered a new copy of it instead.
struct IsbnTaken {
    TitleWithIsbn title;
};
// A value the register cannot take, the reason as the librarian reads it.
struct Refused {
    QString reason;
};
} // namespace record

struct NewRecord {
    CatalogueRecord record;
    // Stored even where another title has its ISBN, once the librarian chose so.
    bool evenIfIsbnTaken = false;
};

using AddRecordOutcome = std::variant<record::Added, record::IsbnTaken, record::Refused>;
AddRecordOutcome addCatalogueRecord(db::Database& database, const NewRecord& record);

struct RecordChange {
    std::int32_t book = 0;
    CatalogueRecord typed;
    // What the record held as it was loaded: it is changed only while it still holds
    // that. Where that is not known (none), it is changed only with overwrite, once
    // the librarian saw what it holds now.
    std::optional<CatalogueRecord> loaded;
    bool overwrite = false;
    // An ISBN the title did not have is told where another title has it, unless this.
    bool evenIfIsbnTaken = false;
};

using ChangeRecordOutcome =
    std::variant<record::Changed, record::Gone, record::ChangedMeanwhile, record::IsbnTaken, record::Refused>;
ChangeRecordOutcome changeCatalogueRecord(db::Database& database, const RecordChange& change);

// The pieces of the rules above, for a rule that stores a record among rows of its own
// in its one transaction, on its query.
// The record as the register keeps it: identifiers in their one form, texts without
// the blanks around them, no empty subject heading; or why it cannot be kept.
std::variant<CatalogueRecord, record::Refused> storableRecord(const CatalogueRecord& typed);
// A storable record inserted as a new title; gives its id.
std::int32_t insertRecordWithin(db::Query& query, const CatalogueRecord& stored);
// The title's record as it is now, its row locked for the rest of the transaction;
// none where no title has the id.
std::optional<CatalogueRecord> lockRecordWithin(db::Query& query, db::Database& database, std::int32_t book);
void updateRecordWithin(db::Query& query, std::int32_t book, const CatalogueRecord& stored);

} // namespace rules
