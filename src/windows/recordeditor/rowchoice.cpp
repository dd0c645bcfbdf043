/*
 * Reads the id cell of the grid's current row, parsed as a whole number, and answers none for
 * header or text.
 */
#include "recordeditor/rowchoice.h"

#include "ui/stringgrid.h"

namespace records {

std::optional<std::int32_t> selectedId(const ui::StringGrid& grid, int idColumn)
{
    const int row = grid.currentRow();
    if (row <= 0)
        return std::nullopt;
    bool isId = false;
    const std::int32_t id = grid.cell(idColumn, row).toInt(&isId);
    return isId ? std::optional(id) : std::nullopt;
}

} // namespace records
