#pragma once

#include "cellstore.h"
#include "rowlook.h"

#include <QAbstractTableModel>

namespace ui {

// The grid's cells and counts as the view sees them. The counts the program sets take
// effect at once for the program; the view learns of them only when publish() is
// called, so that a fill of many rows costs one relayout, not one per row. The fixed
// header row is the view's column header, so that it stays in place while the rows
// scroll; the view's rows are the grid's rows below it.
class StringGridModel : public QAbstractTableModel {
public:
    StringGridModel(int columns, int rows);

    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    int fixedRows() const { return m_fixedRows; }
    void setColumns(int count);
    void setRows(int count);

    QString cell(int column, int row) const { return m_cells.cell(column, row); }
    QStringView cellView(int column, int row) const { return m_cells.cellView(column, row); }
    void setCell(int column, int row, QStringView text);
    void setRow(int row, std::span<const QStringView> cells);
    // One row put in before the one given, or taken out, told to the view at once as
    // that row alone: a long list keeps its layout instead of being laid out anew.
    void insertRow(int row, const QStringList& cells);
    void removeRow(int row);
    // The rows below the header in a new order (CellStore::reorderRows); the view
    // hears of it as changed cells at publish().
    void reorderRows(const std::vector<int>& order);

    // How each row is drawn beyond its texts; the view learns of a change at publish().
    void setRowLooks(RowLooks looks);

    // Tells the view every change since the last call, in one step.
    void publish();
    int shownFixedRows() const { return m_shownFixedRows; }

    // Where a grid cell stands in the view; invalid for the header row and for cells
    // the view does not show.
    QModelIndex cellIndex(int column, int row) const;
    int gridRow(const QModelIndex& index) const { return index.row() + m_shownFixedRows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void publishRows();
    void publishColumns();

    CellStore m_cells;
    RowLooks m_rowLooks;
    int m_columns;
    int m_rows;
    int m_fixedRows;
    int m_shownColumns;
    int m_shownRows;
    int m_shownFixedRows;
    bool m_cellsChanged = false;
};

} // namespace ui
