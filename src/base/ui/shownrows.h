#pragma once

#include "tableexport.h"

namespace ui {

class ListBox;
class StringGrid;

// What the context menu of a grid or a list copies, saves and prints.
//
// A grid: the columns within its column count (cells kept beyond it, such as the
// book grid's ids, are not shown and stay out) and the rows within its row count.
// Row 0 is the header, also once the grid has given its fixed row up: the loan grids
// keep their captions there. The selected row is the current cell's row, never the
// header.
TableText shownRows(const StringGrid& grid);
QList<QStringList> selectedRows(const StringGrid& grid);

// A cell beyond the shown columns that a saved file carries, under its caption.
struct SavedColumn {
    int cell;
    QString caption;
};
// The shown rows, each with the saved columns' cells after its own.
TableText savedRows(const StringGrid& grid, const QList<SavedColumn>& columns);

// A list: one column and no header, which a list does not show; one row per entry.
// The selected row is the selected entry.
TableText shownRows(const ListBox& list);
QList<QStringList> selectedRows(const ListBox& list);

} // namespace ui
