/*
 * Puts an entry in a book grid's menu that saves the listed titles as a MARC file. Choosing it
 * collects the ids from the grid's rows, asks for a file, builds the records from the database and
 * writes them in one go. The grid gives only the ids, so the contents are as the register holds
 * them at saving.
 */
#include "recordwindow/marcexport.h"

#include "core/failure.h"
#include "marc/marcwriting.h"
#include "marc/registerrecords.h"
#include "ui/dialogs.h"
#include "ui/exportdialogs.h"
#include "ui/exportmenu.h"
#include "ui/stringgrid.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdint>
#include <vector>

namespace recordwindow {

namespace {

const ui::FileKind marcToSave{QStringLiteral("Mentés MARC-ba"),
                              QStringLiteral("MARC 21, ISO 2709 (*.mrc);;MARCXML (*.xml)"), QStringLiteral("mrc")};

// The ids the grid's rows keep; the "no rows" line keeps none.
std::vector<std::int32_t> listedBooks(const ui::StringGrid& grid, int idColumn)
{
    std::vector<std::int32_t> books;
    // Starts after the fixed rows, so the header is not read; the grid's order is the file's
    // order.
    for (int row = grid.fixedRows(); row < grid.rowCount(); ++row) {
        bool whole = false;
        const int id = grid.cell(idColumn, row).toInt(&whole);
        if (whole)
            books.push_back(id);
    }
    return books;
}

void saveListed(db::Database& database, const ui::StringGrid& grid, int idColumn)
{
    const std::vector<std::int32_t> books = listedBooks(grid, idColumn);
    // Told before the file dialog, so that no name is asked for an empty list.
    if (books.empty()) {
        ui::showNotice(QStringLiteral("A lista nem mutat könyvet: keresse ki a mentendő címeket, vagy válassza a "
                                      "„Minden kilistázása” keresést!"));
        return;
    }
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("katalogus.mrc"));
    const QString path = ui::chooseSaveFile(grid.window(), suggested, marcToSave);
    if (path.isEmpty())
        return;
    // The name's ending decides, not the filter picked in the dialog: "lista.XML" becomes MARCXML
    // too.
    const marc::MarcFormat format = path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive)
        ? marc::MarcFormat::Marcxml
        : marc::MarcFormat::Iso2709;
    const std::vector<marc::MarcRecord> records = marc::registerRecords(database, books);
    const QByteArray bytes = marc::writeMarc(records, format);
    // The records carry the copies' prices: the file is its user's alone, as every saved list.
    ui::writePrivateFile(path, bytes);
    ui::showNotice(
        QStringLiteral("%1 cím mentve MARC 21 formában: %2").arg(records.size()).arg(QDir::toNativeSeparators(path)));
}

} // namespace

void addMarcExportEntry(db::Database& database, ui::StringGrid& grid, int idColumn)
{
    // The entry keeps references to the database and the grid, so both must live as long as it can
    // be chosen.
    ui::addMenuEntry(grid, QStringLiteral("Mentés MARC-ba…"),
                     [&database, &grid, idColumn] { saveListed(database, grid, idColumn); });
}

} // namespace recordwindow
