#pragma once

#include "ui/tableexport.h"

#include <functional>

class QPrinter;

namespace copies {

// Prints the inventory book under the title, as the lists print: each year's copies
// a table, its closing line (a row with no accession date) under it across the page,
// every text escaped. Each page is headed by the library's name and footed by its
// number ("2. oldal"), as an inventory book is kept on paper; each page done is told
// with the count of pages, which is reckoned from the pages so far until the last
// part is laid out. Fails when the printer or the PDF file cannot be opened.
void printInventoryBook(QPrinter& printer, const QString& libraryName, const QString& title, const ui::TableText& book,
                        const std::function<void(int printed, int pages)>& pagePrinted);

} // namespace copies
