/*
 * Turns what a grid, a list or a record editor holds into plain strings, so that a test can
 * compare it in one step.
 */
#include "shown.h"

#include "recordeditor/recordeditor.h"
#include "ui/listbox.h"
#include "ui/stringgrid.h"

QString rowText(const ui::StringGrid& grid, int row, int columns)
{
    QStringList cells;
    // Empty cells keep their place: "a", "" and "b" give "a||b".
    const int count = columns < 0 ? grid.columnCount() : columns;
    for (int column = 0; column < count; ++column)
        cells.append(grid.cell(column, row));
    return cells.join(u'|');
}

QStringList gridRows(const ui::StringGrid& grid, int firstRow, int columns)
{
    QStringList rows;
    // A firstRow of 0 takes in the header; one at or past the row count gives an empty list.
    for (int row = firstRow; row < grid.rowCount(); ++row)
        rows.append(rowText(grid, row, columns));
    return rows;
}

QStringList firstCells(const ui::StringGrid& grid)
{
    QStringList cells;
    for (int row = 1; row < grid.rowCount(); ++row) {
        // Rows with an empty first cell are skipped wherever they stand, so an index in the result
        // need not match a grid row.
        if (!grid.cell(0, row).isEmpty())
            cells.append(grid.cell(0, row));
    }
    return cells;
}

QStringList entryTexts(const ui::ListBox& list)
{
    QStringList texts;
    for (int index = 0; index < list.count(); ++index)
        texts.append(list.itemText(index));
    return texts;
}

QString shownRecord(const records::RecordEditor& editor)
{
    const std::optional<std::int32_t> id = editor.shownId();
    return id ? QString::number(*id) : QStringLiteral("none");
}
