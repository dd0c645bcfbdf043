#pragma once

class QFont;

namespace ui {

// The windows are laid out for "MS Sans Serif" 8 point at 96 pixels per inch. That
// family is not there on Linux, and the fallback fontconfig picks is wider than the
// layout allows, so the family name stays and a font of close metrics stands in.
void installFonts();

// The design font at another character height in pixels, for the controls the
// layout gives a larger font (16 pixels: 12 point at 96 pixels per inch).
QFont designFont(int pixelHeight);

} // namespace ui
