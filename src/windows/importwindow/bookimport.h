#pragma once

class QWidget;

namespace ui {
class StringGrid;
}

namespace bookimport {

// Adds "Betöltés CSV-ből…" to the book grid's context menu: the librarian chooses a
// CSV file, sees what it holds in the preview, and stores its good rows into the
// program's register, or nothing. A file that cannot be read as a catalogue, and a
// failure while storing, show in the error box; what was stored, or that nothing was,
// in a notice.
void addImportEntry(ui::StringGrid& grid);

// The same import, over the window given: the main menu's "Betöltés CSV-ből…".
void importCatalogue(QWidget* parent);

} // namespace bookimport
