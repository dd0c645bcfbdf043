#pragma once

namespace db {
class Database;
}

namespace ui {
class StringGrid;
}

namespace recordwindow {

// Adds "Mentés MARC-ba…" to a book grid's context menu: the titles the grid lists (a
// search chooses them; "Minden kilistázása" lists the whole register), with their
// copies in the stock, saved as MARC 21 in UTF-8: MARCXML where the file's name ends
// in ".xml", ISO 2709 otherwise. The grid's id cell is idColumn.
void addMarcExportEntry(db::Database& database, ui::StringGrid& grid, int idColumn);

} // namespace recordwindow
