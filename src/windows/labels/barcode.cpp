#include "labels/barcode.h"

#include "core/failure.h"

#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <memory>

namespace labels {

namespace {

// Code 128 wants ten modules of white on each side.
constexpr int quietModules = 10;
// A module as wide as this on paper reads from a cheap reader and from a scan at 300 dpi.
constexpr qreal narrowestModuleMillimetres = 0.19;
constexpr qreal widestModuleMillimetres = 0.5;

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

} // namespace

void drawCode128(QPainter& painter, const QRectF& area, const QString& text)
{
    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw Failure(QStringLiteral("A vonalkód nem rajzolható: nincs elég memória."));
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    const QByteArray data = text.toLatin1();
    const int status = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()), int(data.size()), 0);
    if (status >= ZINT_ERROR || !symbol->vector || symbol->width <= 0)
        throw Failure(
            QStringLiteral("A(z) „%1” vonalkódja nem rajzolható: %2").arg(text, QString::fromLatin1(symbol->errtxt)));

    const qreal devicePerMillimetre = painter.device()->logicalDpiX() / 25.4;
    const int modules = symbol->width + 2 * quietModules;
    const qreal module = std::min(area.width() / modules, widestModuleMillimetres * devicePerMillimetre);
    if (module < narrowestModuleMillimetres * devicePerMillimetre)
        throw Failure(QStringLiteral("A(z) „%1” vonalkódja nem fér el olvashatóan a címkén.").arg(text));
    // Zint lays its bars out in units of its own: its width spans the symbol's modules.
    const qreal zintPerModule = symbol->vector->width / symbol->width;
    const qreal left = area.left() + (area.width() - modules * module) / 2 + quietModules * module;

    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const zint_vector_rect* bar = symbol->vector->rectangles; bar; bar = bar->next)
        painter.drawRect(QRectF(left + bar->x / zintPerModule * module, area.top(), bar->width / zintPerModule * module,
                                area.height()));
    painter.restore();
}

} // namespace labels
