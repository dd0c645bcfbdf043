#pragma once

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QTextDocument>

class QPainter;
class QPrinter;

namespace ui {

// Begins the painter on the printer as it was set up; fails with "Nem sikerült
// nyomtatni: " and the PDF file's path or the printer's name where it cannot open.
void beginPrinting(QPainter& painter, QPrinter& printer);

// The letters of a printed list: the screen's 8 points read too small on paper.
QFont printFont();

// A long print is laid out a part at a time, each part starting a page of its own: a
// list of a hundred thousand rows laid out whole took two gigabytes.
constexpr qsizetype rowsPerPrintedPart = 4000;

// One part's HTML laid out for the printer's resolution, so that the letters keep
// their size on paper, in pages of the body's size.
class PrintedPart {
public:
    PrintedPart(QPrinter& printer, const QString& html, QSizeF body);

    int pageCount() const;
    // The part's page drawn with its top at the height given on the printer's page.
    void drawPage(QPainter& painter, int index, qreal top);

private:
    QTextDocument m_document;
    QSizeF m_body;
};

} // namespace ui
