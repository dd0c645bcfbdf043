#pragma once

#include "labels/labelrows.h"
#include "settings/labelsheet.h"

#include <QRectF>
#include <QString>

#include <vector>

class QPrinter;

namespace labels {

// Where the label at the position (from 1, across each row, then down) lies on its
// sheet, in millimetres from the sheet's top left corner; a position past the sheet's
// last label lies on a sheet after it, where the same place is taken.
QRectF labelBounds(const LabelSheet& sheet, int position);

// The copies' labels on A4 sheets, the first one at the position given on the first
// sheet (the labels before it used already), each holding its number's Code 128
// barcode with the number in digits under it, the first author and the title cut to
// fit, the shelf mark (and the title's UDC notation after it, where withUdc) and the
// library's name. Fails when the printer or the PDF file
// cannot be opened, or a barcode does not fit its label readably.
void printCopyLabels(QPrinter& printer, const LabelSheet& sheet, int firstPosition,
                     const std::vector<CopyLabel>& labels, const QString& libraryName, bool withUdc = false);

// Credit-card sized members' cards (85.6 × 54 mm), ten to an A4 sheet, each with a
// line to cut along: the library's name, the member's name and the barcode of the
// member's code with the code under it.
void printMemberCards(QPrinter& printer, const std::vector<MemberCard>& cards, const QString& libraryName);

} // namespace labels
