#pragma once

#include <QString>

class QWidget;

namespace ui {
class ListBox;
class StringGrid;
} // namespace ui

namespace changelog {

// The "Változásnapló…" entry of a list's context menu: the log of the record chosen in
// it, or, with nothing chosen, the notice saying what to choose.
void addRecordLogEntry(ui::StringGrid& grid, int idColumn, const QString& table, const QString& chooseFirst);
void addRecordLogEntry(ui::ListBox& list, const QString& table, const QString& chooseFirst);

} // namespace changelog
