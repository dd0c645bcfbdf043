#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace db {
class Query;
}
namespace ui {
class ListBox;
}

// The record windows list their table by name, each entry keeping its row's id, so
// that a pick names the record the user saw whatever order the rows come in.
namespace records {

// Lists the rows the query's select gives, opened afresh: the name column's text with
// the id column beside it. Nothing is selected after.
void fillNameList(ui::ListBox& list, db::Query& query, const QString& nameColumn, const QString& idColumn);

// Selects the first entry from the given one down whose text is exactly the text,
// with case and spaces counting, and gives its position; when none is, the selection
// stays as it was and the position is the number of entries.
int selectName(ui::ListBox& list, const QString& text, int from);

// The id of the selected entry; none when nothing is selected.
std::optional<std::int32_t> selectedId(const ui::ListBox& list);

// The position of the entry that keeps the id; -1 when none does.
int indexOfId(const ui::ListBox& list, std::int32_t id);

} // namespace records
