/*
 * Lays the table out as an HTML document for the printer and paints it in slices, one page height
 * each. The paint device, font and page size are set before painting starts, because the page
 * count and the slices follow from them.
 */
#include "tableprint.h"

#include "core/failure.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

namespace ui {

namespace {

constexpr int printPointSize = 10;

QString printTarget(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QDir::toNativeSeparators(printer.outputFileName());
    return printer.printerName();
}

} // namespace

void printTable(QPrinter& printer, const QString& title, const TableText& table)
{
    QTextDocument document;
    // Laid out for the printer's resolution, so that the letters keep their size on paper.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDocumentMargin(0);
    // The screen's 8 points read too small on paper.
    QFont font = document.defaultFont();
    font.setPointSize(printPointSize);
    document.setDefaultFont(font);
    document.setHtml(printHtml(title, table));
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    document.setPageSize(page);

    QPainter painter;
    // Fails before any page is painted; the message names the PDF file or the printer.
    if (!painter.begin(&printer))
        throw Failure(QStringLiteral("Nem sikerült nyomtatni: %1").arg(printTarget(printer)));
    for (int index = 0; index < document.pageCount(); ++index) {
        // begin() has already opened the first page.
        if (index > 0)
            printer.newPage();
        // With pages 1000 units high, the third slice starts at 2000, and the painter moves up by
        // as much to bring it to the top of the paper.
        const QRectF shown(QPointF(0, index * page.height()), page);
        painter.save();
        painter.translate(0, -shown.top());
        document.drawContents(&painter, shown);
        painter.restore();
    }
}

} // namespace ui
