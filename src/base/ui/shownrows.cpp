/*
 * Turns a grid or a list box into plain text rows, all of them or just the selected one. The texts
 * come from the control's own cells or entries, not from its view, so rows still waiting for a
 * view update are included.
 */
#include "shownrows.h"

#include "listbox.h"
#include "stringgrid.h"

namespace ui {

namespace {

QStringList gridRow(const StringGrid& grid, int row)
{
    QStringList cells;
    cells.reserve(grid.columnCount());
    for (int column = 0; column < grid.columnCount(); ++column)
        cells.append(grid.cell(column, row));
    return cells;
}

} // namespace

TableText shownRows(const StringGrid& grid)
{
    TableText table{gridRow(grid, 0), {}};
    table.rows.reserve(grid.rowCount() - 1);
    for (int row = 1; row < grid.rowCount(); ++row)
        table.rows.append(gridRow(grid, row));
    return table;
}

TableText savedRows(const StringGrid& grid, const QList<SavedColumn>& columns)
{
    TableText table = shownRows(grid);
    for (const SavedColumn& column : columns) {
        table.header.append(column.caption);
        // Table row 0 is grid row 1, as the header is kept apart.
        for (qsizetype row = 0; row < table.rows.size(); ++row)
            table.rows[row].append(grid.cell(column.cell, int(row) + 1));
    }
    return table;
}

QList<QStringList> selectedRows(const StringGrid& grid)
{
    const int row = grid.currentRow();
    // The current row can lie past the count when the grid's select handler refused the move back.
    if (row < 1 || row >= grid.rowCount())
        return {};
    return {gridRow(grid, row)};
}

TableText shownRows(const ListBox& list)
{
    TableText table;
    table.rows.reserve(list.count());
    for (int index = 0; index < list.count(); ++index)
        table.rows.append({list.itemText(index)});
    return table;
}

QList<QStringList> selectedRows(const ListBox& list)
{
    const int index = list.itemIndex();
    if (index < 0)
        return {};
    return {{list.itemText(index)}};
}

} // namespace ui
