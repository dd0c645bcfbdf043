#pragma once

#include <cstdint>
#include <optional>

namespace ui {
class StringGrid;
}

namespace records {

// The id the grid's current row keeps in its id column. Row 0 is the header row, which
// a first fill turns into an ordinary row that can become current: it, and a row whose
// id cell holds no whole number (the "no rows" line), name no record.
std::optional<std::int32_t> selectedId(const ui::StringGrid& grid, int idColumn);

} // namespace records
