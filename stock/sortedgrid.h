#pragma once

#include <QList>
#include <QStringList>

namespace ui {
class StringGrid;
}

namespace stock {

// A grid's rows kept beside it, so that a click on a column's header sorts them by
// that column (numbers as numbers), and a second click the other way round.
class SortedGrid {
public:
    explicit SortedGrid(ui::StringGrid& grid);

    // Shows the rows under the captions, in the order the last header click chose.
    void show(const QStringList& captions, QList<QStringList> rows);
    // One row put in at its place in the order shown, or the row whose first cell is
    // the key taken out: the grid changes by that row alone, however long the list.
    // Before any header click the rows stand in the order of their first column.
    void insert(const QStringList& row);
    void remove(const QString& key);

private:
    void sortBy(int column);
    void fillGrid();
    bool precedes(const QStringList& left, const QStringList& right) const;

    ui::StringGrid& m_grid;
    QList<QStringList> m_rows;
    int m_column = -1;
    bool m_descending = false;
};

} // namespace stock
