#include "tableprint.h"

#include "core/failure.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>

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

// A list of a hundred thousand rows laid out whole took two gigabytes: it is laid out
// and printed a part at a time, each part starting a page of its own.
constexpr qsizetype rowsPerPart = 4000;

void printTable(QPrinter& printer, const QString& title, const TableText& table)
{
    // The screen's 8 points read too small on paper.
    QFont font = QTextDocument().defaultFont();
    font.setPointSize(printPointSize);
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();

    QPainter painter;
    if (!painter.begin(&printer))
        throw Failure(QStringLiteral("Nem sikerült nyomtatni: %1").arg(printTarget(printer)));
    bool firstPage = true;
    qsizetype first = 0;
    do {
        const qsizetype count = std::min(rowsPerPart, table.rows.size() - first);
        QTextDocument document;
        // Laid out for the printer's resolution, so that the letters keep their size on paper.
        document.documentLayout()->setPaintDevice(&printer);
        document.setDocumentMargin(0);
        document.setDefaultFont(font);
        document.setHtml(printHtml(first == 0 ? title : QString(), {table.header, table.rows.mid(first, count)}));
        document.setPageSize(page);
        for (int index = 0; index < document.pageCount(); ++index) {
            if (!firstPage)
                printer.newPage();
            firstPage = false;
            const QRectF shown(QPointF(0, index * page.height()), page);
            painter.save();
            painter.translate(0, -shown.top());
            document.drawContents(&painter, shown);
            painter.restore();
        }
        first += count;
    } while (first < table.rows.size());
}

} // namespace ui
