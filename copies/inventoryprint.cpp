#include "copies/inventoryprint.h"

#include "core/failure.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

namespace copies {

namespace {

constexpr int printPointSize = 10;

QString printTarget(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QDir::toNativeSeparators(printer.outputFileName());
    return printer.printerName();
}

QString htmlRow(const QStringList& cells, const QString& tag)
{
    QString row = QStringLiteral("<tr>");
    for (const QString& cell : cells)
        row += QStringLiteral("<%1>%2</%1>").arg(tag, cell.toHtmlEscaped());
    return row + QStringLiteral("</tr>");
}

} // namespace

QString inventoryHtml(const QString& title, const ui::TableText& book)
{
    // A table of its own for each year, its closing line under it as a paragraph: the
    // line takes the page's width, and the layout of many short tables is much faster
    // than that of one long table whose rows span its columns.
    const QString tableStart = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead>")
        + htmlRow(book.header, QStringLiteral("th")) + QStringLiteral("</thead><tbody>");
    QString html = QStringLiteral("<html><body><h3>%1</h3>").arg(title.toHtmlEscaped());
    bool inTable = false;
    for (const QStringList& row : book.rows) {
        if (row.value(1).isEmpty()) {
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

void printWithLibraryName(QPrinter& printer, const QString& libraryName, const QString& html,
                          const std::function<void(int printed, int pages)>& pagePrinted)
{
    QFont font;
    font.setPointSize(printPointSize);
    QTextDocument document;
    // Laid out for the printer's resolution, so that the letters keep their size on paper.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    document.setHtml(html);

    QPainter painter;
    if (!painter.begin(&printer))
        throw Failure(QStringLiteral("Nem sikerült nyomtatni: %1").arg(printTarget(printer)));
    painter.setFont(font);
    const qreal lineHeight = QFontMetricsF(font, &printer).height();
    const qreal band = 2 * lineHeight;
    const QSizeF page = printer.pageRect(QPrinter::DevicePixel).size();
    const QSizeF body(page.width(), page.height() - 2 * band);
    document.setPageSize(body);
    const int pages = document.pageCount();
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            printer.newPage();
        painter.drawText(QRectF(0, 0, page.width(), lineHeight), Qt::AlignLeft, libraryName);
        painter.drawText(QRectF(0, page.height() - lineHeight, page.width(), lineHeight), Qt::AlignRight,
                         QStringLiteral("%1. oldal").arg(index + 1));
        const QRectF shown(QPointF(0, index * body.height()), body);
        painter.save();
        painter.translate(0, band - shown.top());
        document.drawContents(&painter, shown);
        painter.restore();
        pagePrinted(index + 1, pages);
    }
}

} // namespace copies
