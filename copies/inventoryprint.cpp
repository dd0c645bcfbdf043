#include "copies/inventoryprint.h"

#include "ui/printing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace copies {

namespace {

QString htmlRow(const QStringList& cells, const QString& tag)
{
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells)
        row += QStringLiteral("<%1>%2</%1>").arg(tag, cell.toHtmlEscaped());
    return row + QStringLiteral("</tr>");
}

// Laid out a part at a time as every long print, each part ending with a year where
// it can.
constexpr qsizetype rowsPerPart = ui::rowsPerPrintedPart;

bool closesYear(const QStringList& row)
{
    return row.value(1).isEmpty();
}

// The rows from the first up to where the next part starts.
qsizetype partEnd(const QList<QStringList>& rows, qsizetype first)
{
    qsizetype end = first;
    while (end < rows.size()) {
        const bool yearClosed = closesYear(rows[end]);
        ++end;
        if (end - first >= rowsPerPart || (yearClosed && end - first >= rowsPerPart / 2))
            break;
    }
    return end;
}

// One part as HTML: a table of its own for each year, its closing line under it as a
// paragraph. The line takes the page's width, and the layout of many short tables is
// much faster than that of one long table whose rows span its columns.
QString partHtml(const QString& title, const QStringList& header, const QList<QStringList>& rows, qsizetype first,
                 qsizetype end)
{
    const QString tableStart = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead>")
        + htmlRow(header, QStringLiteral("th")) + QStringLiteral("</thead><tbody>");
    QString html = QStringLiteral("<html><body>");
    if (!title.isEmpty())
        html += QStringLiteral("<h3>%1</h3>").arg(title.toHtmlEscaped());
    bool inTable = false;
    for (qsizetype index = first; index < end; ++index) {
        const QStringList& row = rows[index];
        if (closesYear(row)) {
            if (inTable)
                html += QStringLiteral("</tbody></table>");
            html += QStringLiteral("<p><b>%1</b></p>").arg(row.value(0).toHtmlEscaped());
            inTable = false;
            continue;
        }
        if (!inTable)
            html += tableStart;
        inTable = true;
        html += htmlRow(row, QStringLiteral("td"));
    }
    if (inTable)
        html += QStringLiteral("</tbody></table>");
    return html + QStringLiteral("</body></html>");
}

} // namespace

void printInventoryBook(QPrinter& printer, const QString& libraryName, const QString& title, const ui::TableText& book,
                        const std::function<void(int printed, int pages)>& pagePrinted)
{
    const QFont font = ui::printFont();
    QPainter painter;
    ui::beginPrinting(painter, printer);
    painter.setFont(font);
    const qreal lineHeight = QFontMetricsF(font, &printer).height();
    const qreal band = 2 * lineHeight;
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const QSizeF body(page.width(), page.height() - 2 * band);
    int printed = 0;
    qsizetype first = 0;
    do {
        const qsizetype end = partEnd(book.rows, first);
        ui::PrintedPart part(printer, partHtml(first == 0 ? title : QString(), book.header, book.rows, first, end),
                                   body);
        const int partPages = part.pageCount();
        const double pagesPerRow = double(printed + partPages) / double(std::max<qsizetype>(end, 1));
        const int pages = printed + partPages + int(std::ceil(double(book.rows.size() - end) * pagesPerRow));
        for (int index = 0; index < partPages; ++index) {
            if (printed > 0)
                printer.newPage();
            painter.drawText(QRectF(0, 0, page.width(), lineHeight), Qt::AlignLeft, libraryName);
            painter.drawText(QRectF(0, page.height() - lineHeight, page.width(), lineHeight), Qt::AlignRight,
                             QStringLiteral("%1. oldal").arg(printed + 1));
            part.drawPage(painter, index, band);
            pagePrinted(++printed, pages);
        }
        first = end;
    } while (first < book.rows.size());
}

} // namespace copies
