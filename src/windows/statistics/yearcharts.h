#pragma once

#include <QRectF>
#include <QSizeF>

#include <memory>

class QChart;
class QPainter;

namespace statistics {

struct YearFigures;

// The year's pictures, drawn to read in black and white: black bars for the year,
// white bars outlined in black for the year before.

// Loans lent month by month, the year's beside the year before's: a bar series of two
// sets, the year before first, over the months' categories.
std::unique_ptr<QChart> monthlyLoansChart(const YearFigures& figures);

// The 20 titles lent most in the year, the most on top: a horizontal bar series of one
// set over the titles' categories.
std::unique_ptr<QChart> mostLentChart(const YearFigures& figures);

// How many titles the chart of the most lent shows.
constexpr int titlesCharted = 20;

// Draws the chart laid out at the size given into the painter's rectangle, scaled to
// fill it: on a printer its lines and letters stay sharp at any resolution.
void drawChart(QPainter& painter, std::unique_ptr<QChart> chart, QSizeF size, const QRectF& target);

} // namespace statistics
