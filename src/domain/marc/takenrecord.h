#pragma once

#include "marc/marcrecord.h"
#include "rules/takenrecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace db {
class Database;
}

// Another catalogue's record as the register takes it: its names matched with the
// register's catalogues, those they lack kept as new names under stand-in ids, to be
// added only as the record is stored (rules/takenrecord.h).
namespace marc {

// The id of an author's or a publisher's name in the register's catalogue; none where
// it lacks the name.
using NameLookup = std::function<std::optional<std::int32_t>(const QString& name)>;

struct TakenRecord {
    rules::CatalogueRecord record;
    rules::NewNames newNames;
    // The names the catalogues lack, in the record's order: the publisher last.
    QStringList unknownNames;
};

// The register's authors or publishers as they are now, read once, looked up as the
// record window matches them: spaces and case aside, accents kept.
NameLookup registerAuthors(db::Database& database);
NameLookup registerPublishers(db::Database& database);

TakenRecord takenRecord(const MarcRecord& record, const NameLookup& authors, const NameLookup& publishers);

// The record's source as the title keeps it: the catalogue it came from, its 001 and
// 003, and the day.
rules::RecordSource recordSource(const MarcRecord& record, const QString& catalogue, QDate day);

} // namespace marc
