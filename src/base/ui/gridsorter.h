#pragma once

#include <QStringList>
#include <QStringView>

#include <functional>
#include <vector>

namespace ui {

class StringGrid;

// A click on a column's header sorts the grid's rows by that column, a second click
// the other way round: numbers as numbers ("1500 Ft" by its number), an empty cell
// first, other texts in Hungarian order ("cs" after "c"). The rows are sorted where
// the grid keeps them, so that a long list lies in memory once.
class GridSorter {
public:
    // How the rows stand before any click: as the window filled them, or by their first
    // column, ascending, once sortAgain() has put them so.
    enum class Unclicked { AsFilled, ByFirstColumn };

    explicit GridSorter(StringGrid& grid, Unclicked unclicked = Unclicked::AsFilled);

    // Heard after a click moved the rows, with the index each row had, in their new
    // order: a window that keeps a value per row keeps it in the grid's order.
    void onReorder(std::function<void(const std::vector<int>& order)> handler);

    // After the grid was filled anew: sortAgain() keeps the order the last click chose
    // (or, before any, the first column's where asked); forget() shows the rows as
    // filled until the next click.
    void sortAgain();
    void forget();
    // The rows under the captions, in the order the last click chose.
    void show(const QStringList& captions, const QList<QStringList>& rows);
    // Whether a click chose the order the rows stand in.
    bool chosen() const { return m_column >= 0; }

    // A row put in at its place in the order shown, and the row whose first cell is the
    // key taken out: the grid changes by that row alone, however long the list. Before
    // any click the rows must stand by their first column.
    void insert(const QStringList& cells);
    void remove(QStringView key);

private:
    void sortBy(int column, bool descending);
    void sortRows(int column, bool descending);
    // Whether the row with these cells stands before the grid's row in the order shown.
    bool precedes(const QStringList& cells, int row) const;
    int rowOf(QStringView key) const;
    int firstRow() const;
    int lastRow() const;

    StringGrid& m_grid;
    Unclicked m_unclicked;
    std::function<void(const std::vector<int>&)> m_onReorder;
    int m_column = -1;
    bool m_descending = false;
};

// The values a window keeps a row each, put in the order a sort gave the grid's rows.
template <typename Value>
void reorder(std::vector<Value>& values, const std::vector<int>& order)
{
    std::vector<Value> reordered;
    reordered.reserve(values.size());
    for (const int from : order)
        reordered.push_back(std::move(values[std::size_t(from)]));
    values = std::move(reordered);
}

} // namespace ui
