#pragma once

#include "rules/cataloguerecord.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <variant>

namespace db {
class Database;
}

// A record taken from another library's catalogue: stored as a new title with its
// first copy, or filling a title the register has, with where it came from. Authors
// and a publisher the catalogues lack are added as the record is stored, in the same
// transaction, never before: a record looked at and left adds nothing. Each rule runs
// in one transaction and locks the title's row first.
namespace rules {

// Where a title's record was taken from: the catalogue's name as the settings give it,
// the record's control number there (MARC 001) and whose number it is (003), and the
// day it was taken.
struct RecordSource {
    QString katalogus;
    QString azonosito;
    QString szervezet;
    QDate datum;

    bool operator==(const RecordSource&) const = default;
};

// The title's source; none where its record was not taken from a catalogue.
std::optional<RecordSource> readRecordSource(db::Database& database, std::int32_t book);

// "Forrás: Országos Széchényi Könyvtár, 12345 (HU-BuOSZ), 2027.01.03."
QString sourceSentence(const RecordSource& source);

// Names a taken record gives that the catalogues lack, under the stand-in ids its
// author and publisher fields name them by until they are added. Stand-ins are below
// firstStandInId, so never an id of the register (nor its -1 or 0 for none).
struct NewNames {
    std::map<std::int32_t, QString> authors;
    std::map<std::int32_t, QString> publishers;

    bool operator==(const NewNames&) const = default;
};
constexpr std::int32_t firstStandInId = -1000;

// The record's values where it has them, the held record's where it has none: what
// the librarian typed is kept where the catalogue's record says nothing.
CatalogueRecord filledRecord(const CatalogueRecord& held, const CatalogueRecord& taken);

struct TakenTitle {
    CatalogueRecord record;
    NewNames newNames;
    RecordSource source;
    // The first copy comes in that day.
    QDate today;
    // Stored even where another title has its ISBN, once the librarian chose so.
    bool evenIfIsbnTaken = false;
};

namespace taken {
struct Added {
    std::int32_t book = 0;
    std::int32_t firstNumber = 0;
};
} // namespace taken

// The title, its new authors and publisher, its source and its first copy, all or none.
using AddTakenOutcome = std::variant<taken::Added, record::IsbnTaken, record::Refused>;
AddTakenOutcome addTakenTitle(db::Database& database, const TakenTitle& title);

struct TakenFill {
    std::int32_t book = 0;
    // What the title held when the librarian chose: it is filled only while it still
    // holds that.
    CatalogueRecord held;
    // The record to store: the catalogue's laid over the held one (filledRecord), as
    // the librarian took it.
    CatalogueRecord record;
    NewNames newNames;
    RecordSource source;
    bool evenIfIsbnTaken = false;
};

using FillOutcome =
    std::variant<record::Changed, record::Gone, record::ChangedMeanwhile, record::IsbnTaken, record::Refused>;
FillOutcome fillFromCatalogue(db::Database& database, const TakenFill& fill);

} // namespace rules
