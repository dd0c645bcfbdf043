#pragma once

#include "ui/tableexport.h"

class QPrinter;

namespace bench {

// The least a long table's print can cost: its rows painted straight onto the printer
// with QPainter, the columns sharing the page evenly, each cell's text wrapped and its
// height measured, a row never split across pages, the header on top of every page.
void paintTableDirectly(QPrinter& printer, const ui::TableText& table);

} // namespace bench
