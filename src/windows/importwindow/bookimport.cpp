/*
 * Takes a CSV file from the librarian's choice to the import window: importFile asks for the path,
 * reads the catalogue and runs the import, and both the grid's menu entry and importCatalogue go
 * through it.
 */
#include "importwindow/bookimport.h"

#include "import/catalogue.h"
#include "import/recordcells.h"
#include "importwindow/importwindow.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/exportmenu.h"
#include "ui/stringgrid.h"

#include <QStandardPaths>

namespace bookimport {

namespace {

void importFile(QWidget* parent)
{
    const QString path =
        ui::chooseOpenFile(parent, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    // An empty path means no file was chosen, so the import ends without a word.
    if (path.isEmpty())
        return;
    // This local must live until runImport returns, because the import window keeps a reference to
    // it.
    const Catalogue catalogue = readCatalogueFile(path);
    ImportSource source;
    source.extras = recordCellsWriter(catalogue);
    runImport(catalogue, path, source);
}

} // namespace

void addImportEntry(ui::StringGrid& grid)
{
    ui::addMenuEntry(grid, QStringLiteral("Betöltés CSV-ből…"), [&grid] { importFile(grid.window()); });
}

void importCatalogue(QWidget* parent)
{
    importFile(parent);
}

} // namespace bookimport
