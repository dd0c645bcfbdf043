#include "gridsorter.h"

#include "cellsortkey.h"
#include "guard.h"
#include "stringgrid.h"

#include <QHeaderView>

#include <algorithm>
#include <numeric>

namespace ui {

GridSorter::GridSorter(StringGrid& grid, Unclicked unclicked)
    : m_grid(grid)
    , m_unclicked(unclicked)
{
    QHeaderView& header = *m_grid.horizontalHeader();
    header.setSectionsClickable(true);
    header.setSortIndicatorShown(true);
    header.setSortIndicator(-1, Qt::AscendingOrder);
    QObject::connect(&header, &QHeaderView::sectionClicked, &m_grid, [this](int column) {
        guarded([this, column] { sortBy(column, column == m_column && !m_descending); });
    });
}

void GridSorter::onReorder(std::function<void(const std::vector<int>&)> handler)
{
    m_onReorder = std::move(handler);
}

void GridSorter::sortAgain()
{
    if (m_column >= 0)
        sortBy(m_column, m_descending);
    else if (m_unclicked == Unclicked::ByFirstColumn)
        sortRows(0, false);
}

void GridSorter::show(const QStringList& captions, const QList<QStringList>& rows)
{
    m_grid.setCaptions(captions);
    m_grid.showRows(rows);
    sortAgain();
}

void GridSorter::forget()
{
    m_column = -1;
    m_descending = false;
    m_grid.horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

int GridSorter::firstRow() const
{
    return m_grid.fixedRows();
}

// One past the last row of the answer: the empty row of no answer counts none.
int GridSorter::lastRow() const
{
    return m_grid.showsNoRows() ? firstRow() : m_grid.rowCount();
}

void GridSorter::sortBy(int column, bool descending)
{
    m_column = column;
    m_descending = descending;
    m_grid.horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    sortRows(column, descending);
}

void GridSorter::sortRows(int column, bool descending)
{
    const int first = firstRow();
    const int count = lastRow() - first;
    if (count < 2)
        return;
    // Each cell's key once, not at every comparison.
    std::vector<CellSortKey> keys;
    keys.reserve(std::size_t(count));
    for (int row = first; row < first + count; ++row)
        keys.push_back(sortKeyOf(m_grid.cellView(column, row)));
    const auto ascending = [&keys](int left, int right) { return keys[std::size_t(left)] < keys[std::size_t(right)]; };
    const auto precedes = [&](int left, int right) {
        return descending ? ascending(right, left) : ascending(left, right);
    };
    std::vector<int> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // A list read in the order asked for, as most are, is left as it is.
    if (std::is_sorted(order.begin(), order.end(), precedes))
        return;
    std::stable_sort(order.begin(), order.end(), precedes);
    m_grid.reorderRows(order);
    if (m_onReorder)
        m_onReorder(order);
}

bool GridSorter::precedes(const QStringList& cells, int row) const
{
    const int column = std::max(m_column, 0);
    const int order = compareCells(cells.value(column), m_grid.cellView(column, row));
    return m_descending ? order > 0 : order < 0;
}

void GridSorter::insert(const QStringList& cells)
{
    const int first = firstRow();
    if (m_grid.showsNoRows()) {
        for (int column = 0; column < cells.size(); ++column)
            m_grid.setCell(column, first, cells[column]);
        m_grid.setRowCount(first + 1);
        return;
    }
    // After the rows that stand before it or with it, as a sort would put it.
    int low = first;
    int high = lastRow();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (precedes(cells, middle))
            high = middle;
        else
            low = middle + 1;
    }
    m_grid.insertRow(low, cells);
}

int GridSorter::rowOf(QStringView key) const
{
    const int first = firstRow();
    const int last = lastRow();
    // Ordered by the first column, the key is found by halving; a row put there out of
    // order by its filler is still found by looking at every row.
    if (m_column <= 0) {
        int low = first;
        int high = last;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            const int order = compareCells(m_grid.cellView(0, middle), key);
            if (m_descending ? order > 0 : order < 0)
                low = middle + 1;
            else
                high = middle;
        }
        if (low < last && m_grid.cellView(0, low) == key)
            return low;
    }
    for (int row = first; row < last; ++row) {
        if (m_grid.cellView(0, row) == key)
            return row;
    }
    return -1;
}

void GridSorter::remove(QStringView key)
{
    const int row = rowOf(key);
    if (row < 0)
        return;
    if (lastRow() - firstRow() == 1)
        m_grid.showNoRows(m_grid.columnCount());
    else
        m_grid.removeRow(row);
}

} // namespace ui
