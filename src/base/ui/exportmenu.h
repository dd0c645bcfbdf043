#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ui {

class ListBox;
class StringGrid;

// The context menu every grid and list has: "Másolás" puts the selected rows on the
// clipboard, "Mentés CSV-be…" saves every row to a CSV file readable by its user alone,
// "Nyomtatás…" prints them (shownrows.h tells which rows). The right button and the menu key open it; neither
// moves the current cell or the selection, and no handler of the window runs.
void installExportMenu(StringGrid& grid);
void installExportMenu(ListBox& list);

// An entry of the window's own under the export entries of the grid's or list's menu; its
// handler's failure shows in the error box.
void addMenuEntry(StringGrid& grid, const QString& text, std::function<void()> handler);
void addMenuEntry(ListBox& list, const QString& text, std::function<void()> handler);

// A cell kept out of sight in every row that "Mentés CSV-be…" saves all the same, as a
// last column under the caption, so that a saved list carries what the grid shows only
// on demand (a book's description). Copying and printing leave it out.
void addSavedColumn(StringGrid& grid, int cell, const QString& caption);

// Columns "Mentés CSV-be…" saves after those, under the captions, read as the rows are
// saved rather than held by the grid: read is given each row's key (the text of its
// cell keyCell, in the rows' order) and gives each row's cells in the same order.
using SavedCellsReader = std::function<QList<QStringList>(const QStringList& keys)>;
void addReadColumns(StringGrid& grid, int keyCell, const QStringList& captions, SavedCellsReader read);

} // namespace ui
