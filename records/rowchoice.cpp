/*
 * Reads a record's id out of a grid cell, giving nothing where the row or its text has none.
 */
#include "records/rowchoice.h"

#include "ui/stringgrid.h"

namespace records {

std::optional<std::int32_t> idInRow(const ui::StringGrid& grid, int idColumn, int row)
{
    // Row 0 and a negative row count as no choice.
    if (row <= 0)
        return std::nullopt;
    bool isId = false;
    const std::int32_t id = grid.cell(idColumn, row).toInt(&isId);
    return isId ? std::optional(id) : std::nullopt;
}

std::optional<std::int32_t> selectedId(const ui::StringGrid& grid, int idColumn)
{
    return idInRow(grid, idColumn, grid.currentRow());
}

} // namespace records
