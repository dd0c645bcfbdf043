#pragma once

#include "import/catalogue.h"
#include "import/storing.h"
#include "marc/marcreading.h"

#include <vector>

namespace db {
class Database;
}

// MARC records brought in as the CSV import brings a catalogue: the same plan, preview
// and store, the titles matched and the authors and publishers found or added as it
// does, and the record's further areas written in the store's transaction.
namespace marc {

struct MarcImport {
    // One row a copy of each record, the record's place in the file as its line; a
    // record without holdings is one row with one copy the register numbers.
    bookimport::Catalogue catalogue;
    // The record each row comes from, an index of records.
    std::vector<std::size_t> recordOfRow;
    std::vector<MarcRecord> records;
    // The records that cannot be read, and those whose copies cannot be taken.
    std::vector<BadRecord> bad;
};

MarcImport marcImport(MarcReading reading);

// Reads the file at the path; fails, naming it, where it cannot be opened.
MarcImport readMarcImportFile(const QString& path);

// What the store writes of each new title's record beyond the catalogue's columns: its
// description with the title's insert; its subject headings, and its authors beyond
// the first two (found by their trimmed name, or added as the import adds one), once
// the titles are in, many rows a statement.
bookimport::TitleExtras recordWriter(const MarcImport& import, db::Database& database);

} // namespace marc
