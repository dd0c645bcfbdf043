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

private:
    void sortBy(int column);
    void fillGrid();

    ui::StringGrid& m_grid;
    QList<QStringList> m_rows;
    int m_column = -1;
    bool m_descending = false;
};

} // namespace stock
