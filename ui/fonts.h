#pragma once

namespace ui {

// The windows are laid out for "MS Sans Serif" 8 point at 96 pixels per inch. That
// family is not there on Linux, and the fallback fontconfig picks is wider than the
// layout allows, so the family name stays and a font of close metrics stands in.
void installFonts();

} // namespace ui
