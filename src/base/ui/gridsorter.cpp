#include "gridsorter.h"

#include "guard.h"
#include "stringgrid.h"

#include <QCollator>
#include <QHeaderView>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <optional>

namespace ui {

namespace {

// What a cell sorts as: the empty cell first, then numbers, then other texts.
struct CellKind {
    enum Kind { Empty, Number, Text } kind;
    qlonglong number = 0;
};

CellKind kindOf(QStringView text)
{
    if (text.isEmpty())
        return {CellKind::Empty};
    const qsizetype space = text.indexOf(u' ');
    bool isNumber = false;
    const qlonglong number = (space < 0 ? text : text.left(space)).toLongLong(&isNumber);
    return isNumber ? CellKind{CellKind::Number, number} : CellKind{CellKind::Text};
}

// Negative, zero or positive as left sorts before, with or after right.
int compareCells(const QCollator& collator, QStringView left, QStringView right)
{
    const CellKind a = kindOf(left);
    const CellKind b = kindOf(right);
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    if (a.kind == CellKind::Number)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    return a.kind == CellKind::Text ? collator.compare(left, right) : 0;
}

// A Hungarian library's lists read in Hungarian order ("cs" after "c"), whatever the
// computer's own language.
const QCollator& collator()
{
    static const QCollator hungarian(QLocale(QLocale::Hungarian, QLocale::Hungary));
    return hungarian;
}

} // namespace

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
    // Each cell's kind and number once, not at every comparison; texts compare by the
    // collator's keys, worked out once a cell.
    std::vector<CellKind> kinds;
    std::vector<std::optional<QCollatorSortKey>> texts;
    kinds.reserve(std::size_t(count));
    texts.reserve(std::size_t(count));
    for (int row = first; row < first + count; ++row) {
        const QStringView text = m_grid.cellView(column, row);
        kinds.push_back(kindOf(text));
        texts.push_back(kinds.back().kind == CellKind::Text ? std::optional(collator().sortKey(text.toString()))
                                                            : std::nullopt);
    }
    const auto ascending = [&](int left, int right) {
        const CellKind& a = kinds[std::size_t(left)];
        const CellKind& b = kinds[std::size_t(right)];
        if (a.kind != b.kind)
            return a.kind < b.kind;
        if (a.kind == CellKind::Number)
            return a.number < b.number;
        return a.kind == CellKind::Text && texts[std::size_t(left)]->compare(*texts[std::size_t(right)]) < 0;
    };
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
    const int order = compareCells(collator(), cells.value(column), m_grid.cellView(column, row));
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
            const int order = compareCells(collator(), m_grid.cellView(0, middle), key);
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
