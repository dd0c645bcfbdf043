#include "copies/inventoryprint.h"

#include "ui/tableprint.h"

namespace copies {

void printInventoryBook(QPrinter& printer, const QString& libraryName, const QString& title, const ui::TableText& book,
                        const std::function<void(int printed, int pages)>& pagePrinted)
{
    // A year's closing line has no accession date.
    const auto closesYear = [](const QStringList& row) { return row.value(1).isEmpty(); };
    ui::printTable(printer, book, {title, libraryName, closesYear}, pagePrinted);
}

} // namespace copies
