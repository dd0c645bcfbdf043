#pragma once

#include "tableexport.h"

#include <functional>

class QPrinter;

namespace ui {

// What a printed table carries beside its rows.
struct PrintedTableLook {
    QString title; // above the table on the first page, where not empty
    QString pageHeading; // at the top of every page, where not empty
    // A row drawn across the page in bold instead of in the columns (a closing line);
    // its first cell is its text, and it takes no part in the columns' widths.
    std::function<bool(const QStringList& row)> spansPage;
};

// Paints the table onto the printer as it was set up, row by row: the columns keep one
// width through the whole print, each at least as wide as its longest word, so that
// no word breaks inside itself, the room left going to the longer texts; each cell
// wraps between its words, a row never splits across pages, the header row is on top
// of every page and each page is footed by its number ("2. oldal"). The whole table is
// laid out before it is drawn, so that each page done is told with the count of
// pages. Fails when the printer or the PDF file cannot be opened.
void printTable(QPrinter& printer, const TableText& table, const PrintedTableLook& look,
                const std::function<void(int printed, int pages)>& pagePrinted = {});

// The table under the title.
void printTable(QPrinter& printer, const QString& title, const TableText& table);

} // namespace ui
