#pragma once

#include <QString>

// The sheet of sticky labels the copies' labels are printed on, in whole millimetres:
// an A4 sheet of columns × rows labels, the first one the margins in from the sheet's
// top left corner, the gaps between neighbours. Kept with the user's other settings;
// a value out of its bounds is brought within them when it is read.
struct LabelSheet {
    int columns = 3;
    int rows = 8;
    int labelWidth = 70;
    int labelHeight = 37;
    int topMargin = 0;
    int leftMargin = 0;
    int columnGap = 0;
    int rowGap = 0;
};

constexpr int mostLabelColumns = 10;
constexpr int mostLabelRows = 30;
// The sheet's own size bounds every length: A4 is 210 × 297 mm.
constexpr int sheetWidth = 210;
constexpr int sheetHeight = 297;
// Room for a readable barcode and the lines above it.
constexpr int smallestLabelWidth = 30;
constexpr int smallestLabelHeight = 15;

LabelSheet labelSheet();
void setLabelSheet(const LabelSheet& sheet);

// Why the sheet's labels, margins and gaps do not fit an A4 sheet, naming each
// direction's overflow in millimetres; empty when they fit. A sheet that overflows
// prints labels off the paper, or blank pages.
QString sheetOverflow(const LabelSheet& sheet);
