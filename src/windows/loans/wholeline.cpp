#include "loans/wholeline.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

// Smaller letters than these no longer read at a desk's distance.
constexpr int smallestPixelSize = 8;

bool fits(const QFont& font, const QRect& room, const QString& text)
{
    const QRect needed = QFontMetrics(font).boundingRect(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

QFont inPixels(QFont font)
{
    if (font.pixelSize() <= 0)
        font.setPixelSize(QFontMetrics(font).ascent());
    return font;
}

} // namespace

void showWhole(QLabel& label, const QString& text)
{
    label.setWordWrap(true);
    // Each text starts from the page's own letters, so that a short line after a long
    // one is shown as large as it was designed.
    const QFont designed = label.parentWidget() ? label.parentWidget()->font() : label.font();
    const QRect room = label.contentsRect();
    QFont font = designed;
    if (!fits(font, room, text)) {
        font = inPixels(font);
        while (font.pixelSize() > smallestPixelSize && !fits(font, room, text))
            font.setPixelSize(font.pixelSize() - 1);
    }
    label.setFont(font);
    label.setText(text);
}
