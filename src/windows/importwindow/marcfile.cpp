#include "importwindow/marcfile.h"

#include "db/database.h"
#include "importwindow/importwindow.h"
#include "marc/marcimport.h"
#include "ui/exportdialogs.h"
#include "ui/exportmenu.h"
#include "ui/stringgrid.h"

#include <QStandardPaths>

namespace bookimport {

namespace {

const ui::FileKind marcToOpen{
    QStringLiteral("Betöltés MARC-ból"), QStringLiteral("MARC 21 (*.mrc *.marc *.iso *.xml);;Minden fájl (*)"), {}};

void importMarcFile(QWidget* parent)
{
    const QString path =
        ui::chooseOpenFile(parent, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), marcToOpen);
    if (path.isEmpty())
        return;
    const marc::MarcImport records = marc::readMarcImportFile(path);
    ImportSource source;
    source.caption = QStringLiteral("Betöltés MARC-ból");
    // A MARC file has no text encoding or separator of its own to tell: its records are.
    source.firstLine =
        QStringLiteral("MARC 21 rekordok: %1 olvasható, %2 hibás.").arg(records.records.size()).arg(records.bad.size());
    if (!records.bad.empty()) {
        source.closingLines.append(QStringLiteral("Hibás rekordok, nem töltődnek be (%1):").arg(records.bad.size()));
        for (const marc::BadRecord& bad : records.bad)
            source.closingLines.append(QStringLiteral("    ") + marc::badRecordSentence(bad));
    }
    // The rows left out name records, not lines of a file a spreadsheet mends.
    source.rowsCanBeSaved = false;
    source.extras = marc::recordWriter(records, db::Database::named(QStringLiteral("vendira")));
    runImport(records.catalogue, path, source);
}

} // namespace

void addMarcImportEntry(ui::StringGrid& grid)
{
    ui::addMenuEntry(grid, QStringLiteral("Betöltés MARC-ból…"), [&grid] { importMarcFile(grid.window()); });
}

void importMarcCatalogue(QWidget* parent)
{
    importMarcFile(parent);
}

} // namespace bookimport
