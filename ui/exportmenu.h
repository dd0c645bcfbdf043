#pragma once

namespace ui {

class ListBox;
class StringGrid;

// The context menu every grid and list has: "Másolás" puts the selected rows on the
// clipboard, "Mentés CSV-be…" saves every row to a CSV file, "Nyomtatás…" prints them
// (shownrows.h tells which rows). The right button and the menu key open it; neither
// moves the current cell or the selection, and no handler of the window runs.
void installExportMenu(StringGrid& grid);
void installExportMenu(ListBox& list);

} // namespace ui
