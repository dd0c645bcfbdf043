#pragma once

#include <QString>
#include <QStringList>

namespace ui {
class ListBox;
class StringGrid;
} // namespace ui

// What a grid or a list holds, as the tests compare it.

// A row's cells joined by "|": as many as the grid has columns, or as many as given
// (the book grid keeps its ids past the columns it shows).
QString rowText(const ui::StringGrid& grid, int row, int columns = -1);
// The rows from the first given up to the row count, each as rowText gives it.
QStringList gridRows(const ui::StringGrid& grid, int firstRow = 1, int columns = -1);
// The first cells of the rows below the header, the empty row of a grid without rows
// left out: the inventory numbers of a list of copies.
QStringList firstCells(const ui::StringGrid& grid);
// The texts of a list's entries, shown or still on their way to the view.
QStringList entryTexts(const ui::ListBox& list);

namespace records {
class RecordEditor;
}
// The id of the record an editor shows, or "none".
QString shownRecord(const records::RecordEditor& editor);
