#pragma once

#include <QString>

#include <cstdint>

namespace db {
class Query;
}
namespace ui {
class ListBox;
}

// The catalogue dialogs list their table by name, each entry keeping its row's id,
// so that a pick names the record the user saw whatever order the rows come in.

// Lists the rows the query's select gives, from its first row whatever an earlier
// failure left: the name column's text with the id column beside it.
void fillNameList(ui::ListBox& list, db::Query& query, const QString& nameColumn, const QString& idColumn);

// Runs the query's select afresh and stands on the row of the entry a position
// stands for (past either end, the last or the first entry). False when there is
// nothing to load: an empty list, or a row another program deleted since the fill,
// which the user is told about.
bool locateEntry(const ui::ListBox& list, int position, db::Query& query, const QString& idColumn);

// Selects the first entry from the given one down whose text is exactly the text,
// with case and spaces counting, and gives its position; when none is, the selection
// stays as it was and the position is the number of entries.
int selectName(ui::ListBox& list, const QString& text, int from);
