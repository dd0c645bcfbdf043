#pragma once

#include "import/columns.h"
#include "import/storing.h"
#include "rules/cataloguerecord.h"

#include <functional>

namespace bookimport {

struct Catalogue;

// Whether the header names any of the record's columns.
bool hasRecordColumns(const ColumnMap& columns);

// The record's areas of a row, each cell as the register keeps it: an ISBN or ISSN
// read to its one form, the subject headings parted at ";", a document type one the
// register knows (its case ignored); what a cell cannot be is told to refused, naming
// its column.
void readRecordCells(const std::function<QString(Column)>& cell, rules::RecordDescription& record,
                     const std::function<void(Column, const QString&)>& refused);

// What the store writes of each new title's record beyond the catalogue's columns: its
// areas with the title's insert (each book carries its own, read at each walk of the
// file), and its subject headings once the titles are in; nothing where the catalogue
// has no record areas.
TitleExtras recordCellsWriter(const Catalogue& catalogue);

} // namespace bookimport
