#pragma once

#include <QColor>
#include <QString>

#include <functional>

namespace ui {

// How a grid row is drawn beyond its texts: a tooltip over each of its cells, and a
// text colour of its own (an invalid colour keeps the grid's).
struct RowLook {
    QString toolTip;
    QColor textColour;
};

// The look of a grid row by its number, asked only for the rows the view draws or
// points at, so that a grid of many rows keeps no look per row. Must not fail.
using RowLooks = std::function<RowLook(int row)>;

} // namespace ui
