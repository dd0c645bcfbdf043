/*
 * Paints a table onto a printer row by row, with no layout kept between rows. rowHeight measures a
 * row with the same wrapping flags and padding that drawRow paints with, so measured and painted
 * text agree.
 */
#include "printbound.h"

#include "ui/printing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace bench {

namespace {

constexpr int wrapped = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

qreal rowHeight(const QFontMetricsF& metrics, qreal width, qreal padding, const QStringList& row)
{
    qreal height = 0;
    // The height of 1e9 leaves the text free to grow, so only the width decides the wrapping.
    for (const QString& cell : row)
        height = std::max(height, metrics.boundingRect(QRectF(0, 0, width - 2 * padding, 1e9), wrapped, cell).height());
    return height + 2 * padding;
}

void drawRow(QPainter& painter, qreal width, qreal padding, qreal top, qreal height, const QStringList& row)
{
    qreal left = 0;
    for (const QString& cell : row) {
        const QRectF box(left, top, width, height);
        painter.drawRect(box);
        painter.drawText(box.adjusted(padding, padding, -padding, -padding), wrapped, cell);
        left += width;
    }
}

} // namespace

void paintTableDirectly(QPrinter& printer, const ui::TableText& table)
{
    QPainter painter;
    ui::beginPrinting(painter, printer);
    const QFont font = ui::printFont();
    QFont bold = font;
    bold.setBold(true);
    // Measured for the printer, whose resolution differs from the screen's.
    const QFontMetricsF metrics(font, &printer);
    const QFontMetricsF boldMetrics(bold, &printer);
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const qreal padding = metrics.height() / 5;
    const qreal width = page.width() / qreal(std::max<qsizetype>(1, table.header.size()));
    const qreal headerHeight = rowHeight(boldMetrics, width, padding, table.header);
    painter.setPen(QPen(Qt::black, 0));
    // Starting at the page's end sends the first row through the page break below, which draws the
    // header; a table without rows prints none.
    qreal top = page.height();
    bool firstPage = true;
    for (const QStringList& row : table.rows) {
        const qreal height = rowHeight(metrics, width, padding, row);
        // On a page of 1000 with a header of 50, rows of 400 start at 50 and 450; the third would
        // end at 1250 and moves on.
        if (top + height > page.height()) {
            if (!firstPage)
                printer.newPage();
            firstPage = false;
            painter.setFont(bold);
            drawRow(painter, width, padding, 0, headerHeight, table.header);
            painter.setFont(font);
            top = headerHeight;
        }
        drawRow(painter, width, padding, top, height, row);
        top += height;
    }
}

} // namespace bench
