#pragma once

#include <functional>

class QString;

namespace ui {

class ListBox;
class StringGrid;

// The context menu every grid and list has: "Másolás" puts the selected rows on the
// clipboard, "Mentés CSV-be…" saves every row to a CSV file, "Nyomtatás…" prints them
// (shownrows.h tells which rows). The right button and the menu key open it; neither
// moves the current cell or the selection, and no handler of the window runs.
void installExportMenu(StringGrid& grid);
void installExportMenu(ListBox& list);

// An entry of the window's own under the export entries of the grid's or list's menu; its
// handler's failure shows in the error box.
void addMenuEntry(StringGrid& grid, const QString& text, std::function<void()> handler);
void addMenuEntry(ListBox& list, const QString& text, std::function<void()> handler);

} // namespace ui
