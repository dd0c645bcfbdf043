#pragma once

class QWidget;

namespace ui {
class StringGrid;
}

namespace bookimport {

// Adds "Betöltés MARC-ból…" to the book grid's context menu: a file of MARC 21 records
// (ISO 2709 or MARCXML) brought in as a CSV catalogue is, through the same preview and
// overlap rules; the records that cannot be read are named in the preview and left out.
void addMarcImportEntry(ui::StringGrid& grid);

// The same import, over the window given: the main menu's "Betöltés MARC-ból…".
void importMarcCatalogue(QWidget* parent);

} // namespace bookimport
