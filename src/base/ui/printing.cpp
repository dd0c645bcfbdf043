/*
 * Opens a painter on a printer or fails naming the target, and gives the font for printed lists.
 */
#include "printing.h"

#include "core/failure.h"

#include <QDir>
#include <QPainter>
#include <QPrinter>

namespace ui {

void beginPrinting(QPainter& painter, QPrinter& printer)
{
    // begin() reports a device it cannot open by returning false, not by throwing.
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

} // namespace ui
