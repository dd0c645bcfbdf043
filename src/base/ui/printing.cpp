#include "printing.h"

#include "core/failure.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QPainter>
#include <QPrinter>

namespace ui {

void beginPrinting(QPainter& painter, QPrinter& printer)
{
    if (painter.begin(&printer))
        return;
    const QString target = printer.outputFormat() == QPrinter::PdfFormat
        ? QDir::toNativeSeparators(printer.outputFileName())
        : printer.printerName();
    throw Failure(QStringLiteral("Nem sikerült nyomtatni: %1").arg(target));
}

QFont printFont()
{
    QFont font;
    font.setPointSize(10);
    return font;
}

PrintedPart::PrintedPart(QPrinter& printer, const QString& html, QSizeF body)
    : m_body(body)
{
    m_document.documentLayout()->setPaintDevice(&printer);
    m_document.setDocumentMargin(0);
    m_document.setDefaultFont(printFont());
    m_document.setHtml(html);
    m_document.setPageSize(body);
}

int PrintedPart::pageCount() const
{
    return m_document.pageCount();
}

void PrintedPart::drawPage(QPainter& painter, int index, qreal top)
{
    const QRectF shown(QPointF(0, index * m_body.height()), m_body);
    painter.save();
    painter.translate(0, top - shown.top());
    m_document.drawContents(&painter, shown);
    painter.restore();
}

} // namespace ui
