#pragma once

#include "ui/tableexport.h"

#include <functional>

class QPrinter;

namespace copies {

// Prints the inventory book under the title: one table of the copies, its columns'
// captions at the top of every page, each year's closing line (a row with no
// accession date) under its copies across the page. The columns keep one width
// through the whole book, each at least as wide as its longest word, so that no word
// breaks inside itself; a row never splits across pages. Each page is headed by the
// library's name and footed by its number ("2. oldal"), as an inventory book is kept
// on paper; each page done is told with the count of pages, known from the first, as
// the whole book is laid out before it is drawn. Fails when the printer or the PDF
// file cannot be opened.
void printInventoryBook(QPrinter& printer, const QString& libraryName, const QString& title, const ui::TableText& book,
                        const std::function<void(int printed, int pages)>& pagePrinted);

} // namespace copies
