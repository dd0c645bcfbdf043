/*
 * Keeps a list of rows beside a grid and sorts them by the column whose header is clicked. Showing
 * a list or sorting it fills the grid anew, while insert and remove change one row in m_rows and
 * the same row in the grid. This needs the two to stay in step: a row's index in the list is one
 * less than in the grid, whose row 0 holds the captions.
 */
#include "stock/sortedgrid.h"

#include "ui/guard.h"
#include "ui/stringgrid.h"

#include <QHeaderView>

#include <algorithm>

namespace stock {

namespace {

// A number, or an amount such as "1500 Ft", counts by its number.
qlonglong numberIn(const QString& text, bool* isNumber)
{
    return QStringView(text).left(text.indexOf(u' ') < 0 ? text.size() : text.indexOf(u' ')).toLongLong(isNumber);
}

bool before(const QString& left, const QString& right)
{
    bool leftNumber = false;
    bool rightNumber = false;
    const qlonglong leftValue = numberIn(left, &leftNumber);
    const qlonglong rightValue = numberIn(right, &rightNumber);
    // By value 9 comes before 10; when either side is no number, both compare as text by the rules
    // of the locale.
    if (leftNumber && rightNumber)
        return leftValue < rightValue;
    return left.localeAwareCompare(right) < 0;
}

} // namespace

SortedGrid::SortedGrid(ui::StringGrid& grid) : m_grid(grid)
{
    m_grid.horizontalHeader()->setSectionsClickable(true);
    // The handler keeps this object's address, so the object has to stay in place while the grid
    // can be clicked.
    QObject::connect(m_grid.horizontalHeader(), &QHeaderView::sectionClicked, &m_grid,
                     [this](int column) { ui::guarded([this, column] { sortBy(column); }); });
}

void SortedGrid::show(const QStringList& captions, QList<QStringList> rows)
{
    m_grid.setCaptions(captions);
    m_rows = std::move(rows);
    if (m_column >= 0) {
        const int column = m_column;
        m_column = -1;
        m_descending = !m_descending;
        sortBy(column);
        return;
    }
    fillGrid();
}

void SortedGrid::insert(const QStringList& row)
{
    // The search works only while m_rows is in the order of precedes. A row equal to others goes
    // in after them.
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), row,
                                     [this](const QStringList& left, const QStringList& right) { return precedes(left, right); });
    const int index = int(at - m_rows.begin());
    m_rows.insert(index, row);
    // The first row takes the place of the notice for an empty list, so the grid is filled anew.
    if (m_rows.size() == 1)
        fillGrid();
    else
        m_grid.insertRow(index + 1, row);
}

void SortedGrid::remove(const QString& key)
{
    // Searched from the front, as the rows may be sorted by another column than the key's.
    const auto at = std::find_if(m_rows.cbegin(), m_rows.cend(), [&key](const QStringList& row) { return row.value(0) == key; });
    if (at == m_rows.cend())
        return;
    const int index = int(at - m_rows.cbegin());
    m_rows.removeAt(index);
    if (m_rows.isEmpty())
        fillGrid();
    else
        m_grid.removeRow(index + 1);
}

void SortedGrid::sortBy(int column)
{
    m_descending = column == m_column ? !m_descending : false;
    m_column = column;
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [this](const QStringList& left, const QStringList& right) { return precedes(left, right); });
    fillGrid();
}

bool SortedGrid::precedes(const QStringList& left, const QStringList& right) const
{
    const int column = std::max(m_column, 0);
    // Swapping the sides, rather than negating the answer, keeps equal rows from each preceding
    // the other, which the sort does not allow.
    return m_descending ? before(right.value(column), left.value(column)) : before(left.value(column), right.value(column));
}

void SortedGrid::fillGrid()
{
    if (m_rows.isEmpty()) {
        m_grid.setRowCount(2);
        m_grid.showNoRows(m_grid.columnCount());
        return;
    }
    m_grid.setRowCount(int(m_rows.size()) + 1);
    for (int row = 0; row < m_rows.size(); ++row) {
        for (int column = 0; column < m_rows[row].size(); ++column)
            m_grid.setCell(column, row + 1, m_rows[row][column]);
    }
}

} // namespace stock
