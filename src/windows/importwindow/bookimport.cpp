#include "importwindow/bookimport.h"

#include "core/failure.h"
#include "db/database.h"
#include "import/catalogue.h"
#include "import/preview.h"
#include "import/registerbooks.h"
#include "importwindow/importwindow.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/exportmenu.h"
#include "ui/stringgrid.h"

#include <QStandardPaths>

namespace bookimport {

namespace {

// The connection of the program's windows, whose register the grid lists.
const QString programDatabase = QStringLiteral("vendira");

void importFile(QWidget* parent)
{
    const QString path =
        ui::chooseOpenFile(parent, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (path.isEmpty())
        return;
    const Catalogue catalogue = readCatalogueFile(path);
    db::Database& database = db::Database::named(programDatabase);
    const RegisterBooks register_ = readRegisterBooks(database.connection(), catalogue);

    ImportWindow window(catalogue, register_, database, path);
    window.showModal();
    if (window.failure())
        throw *window.failure();
    if (!window.result())
        return;
    const StoreResult& result = *window.result();
    if (result.stored)
        ui::showNotice(storedSummary(result));
    else
        ui::showNotice(QStringLiteral("A betöltés megszakítva, a nyilvántartásba semmi sem került."));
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
