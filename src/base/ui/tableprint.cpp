#include "tableprint.h"

#include "printing.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace ui {

void printTable(QPrinter& printer, const QString& title, const TableText& table)
{
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    QPainter painter;
    beginPrinting(painter, printer);
    bool firstPage = true;
    qsizetype first = 0;
    do {
        const qsizetype count = std::min(rowsPerPrintedPart, table.rows.size() - first);
        const TableText rows{table.header, table.rows.mid(first, count)};
        PrintedPart part(printer, printHtml(first == 0 ? title : QString(), rows), page);
        for (int index = 0; index < part.pageCount(); ++index) {
            if (!firstPage)
                printer.newPage();
            firstPage = false;
            part.drawPage(painter, index, 0);
        }
        first += count;
    } while (first < table.rows.size());
}

} // namespace ui
