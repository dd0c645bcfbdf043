#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace labels {

// Draws the text as a Code 128 barcode within the area, its bars the area's full
// height, centred across it with the quiet zones a reader needs on either side, and
// its bars no wider than keeps the code short on a wide area. Fails for a text Code
// 128 cannot hold, or one too long for the area's width to print readably.
void drawCode128(QPainter& painter, const QRectF& area, const QString& text);

} // namespace labels
