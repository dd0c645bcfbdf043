#pragma once

#include "ui/tableexport.h"

#include <functional>

class QPrinter;

namespace copies {

// The inventory book as HTML for printing, under the title, as the lists print: each
// year's copies a table, its closing line (a row with no accession date) under it
// across the page. Every text escaped.
QString inventoryHtml(const QString& title, const ui::TableText& book);

// Prints the HTML page after page, each page headed by the library's name and footed
// by its number ("2. oldal"), as an inventory book is kept on paper; each page done is
// told with the count of pages. Fails when the printer or the PDF file cannot be opened.
void printWithLibraryName(QPrinter& printer, const QString& libraryName, const QString& html,
                          const std::function<void(int printed, int pages)>& pagePrinted);

} // namespace copies
