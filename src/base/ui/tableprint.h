#pragma once

#include "tableexport.h"

class QPrinter;

namespace ui {

// Prints the table under the title on the printer as it was set up, page after page,
// the header row on top of each. Fails when the printer or the PDF file cannot be
// opened.
void printTable(QPrinter& printer, const QString& title, const TableText& table);

} // namespace ui
