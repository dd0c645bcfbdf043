#pragma once

#include "ui/tableexport.h"

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class QChart;
class QPrinter;

namespace statistics {

struct YearFigures;

// The figures as rows of area, figure, count and value in forints, as the window
// shows, saves and prints them; a figure that a footnote explains ends in its mark
// ("*" the copies of no known accession date, "**" the members of no known joining day).
ui::TableText figuresTable(const YearFigures& figures);

// The stock, additions, withdrawals (each a count and a value in forints) and loans of
// each document type as rows, one a type in the register's order, then the total.
ui::TableText typesTable(const YearFigures& figures);
// "Dokumentumtípusok szerint": the caption the types' table is shown, saved and printed under.
QString typesCaption();

// What a reader of the figures must know of how they were counted.
QStringList footnotes(const YearFigures& figures);

// Everything the year's report holds, in its order.
struct YearReport {
    QString title;
    QString libraryName;
    ui::TableText figures;
    QStringList footnotes;
    // The figures by document type, under the figures.
    ui::TableText types;
    // Each chart under its caption, on a page of their own after the figures.
    std::vector<std::pair<QString, std::unique_ptr<QChart>>> charts;
    // Each list under its caption.
    QList<std::pair<QString, ui::TableText>> lists;
};

// The report on A4 pages, each headed by the library's name and numbered, black on
// white: the figures with their footnotes, the charts on a page of their own, then
// the lists. Fails when the printer or the PDF file cannot be opened.
void printYearReport(QPrinter& printer, YearReport report);

} // namespace statistics
