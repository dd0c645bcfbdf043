#include "fonts.h"

#include <QApplication>
#include <QFont>

namespace ui {

namespace {

const QString designFamily = QStringLiteral("MS Sans Serif");
// Metric-compatible with Arial, close enough to the design font that every caption
// keeps fitting its control; Debian ships it in fonts-liberation.
const QString standInFamily = QStringLiteral("Liberation Sans");
constexpr int designPointSize = 8;

} // namespace

QFont designFont(int pixelHeight)
{
    QFont font(designFamily);
    font.setPixelSize(pixelHeight);
    return font;
}

void installFonts()
{
    QFont::insertSubstitution(designFamily, standInFamily);
    QFont font(designFamily);
    font.setPointSize(designPointSize);
    QApplication::setFont(font);
}

} // namespace ui
