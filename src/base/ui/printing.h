#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QPrinter;

namespace ui {

// Begins the painter on the printer as it was set up; fails with "Nem sikerült
// nyomtatni: " and the PDF file's path or the printer's name where it cannot open.
void beginPrinting(QPainter& painter, QPrinter& printer);

// The letters of a printed list: the screen's 8 points read too small on paper.
QFont printFont();

} // namespace ui
