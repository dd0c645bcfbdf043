/*
 * Keeps two sets of counts, the program's and the shown ones, and answers rowCount() and
 * columnCount() from the shown ones. The setters change the program's counts or write to the cell
 * store, and publish() compares the two sets and sends the view the matching notifications.
 * insertRow() and removeRow() call publish() first and then move both row counts together. Grid
 * rows and view rows differ by m_shownFixedRows, which cellIndex() subtracts and gridRow() adds.
 */
#include "stringgridmodel.h"

#include <QStringList>

namespace ui {

// Both sets of counts start equal, so a first publish() with no changes in between sends nothing.
// A grid made with a single row gets no header row.
StringGridModel::StringGridModel(int columns, int rows)
    : m_columns(columns)
    , m_rows(rows)
    , m_fixedRows(rows > 1 ? 1 : 0)
    , m_shownColumns(columns)
    , m_shownRows(rows)
    , m_shownFixedRows(m_fixedRows)
{
}

void StringGridModel::setColumns(int count)
{
    m_columns = count;
}

void StringGridModel::setRows(int count)
{
    // The fixed rows must be fewer than the rows; once given up, the header row stays
    // an ordinary row.
    if (count <= m_fixedRows) {
        m_fixedRows = count - 1;
        m_cellsChanged = true;
    }
    m_rows = count;
}

void StringGridModel::setCell(int column, int row, QStringView text)
{
    m_cells.setCell(column, row, text);
    // A cell beyond the shown counts needs no flag: the view reads it when publish() inserts its
    // row or column.
    if (column < m_shownColumns && row < m_shownRows)
        m_cellsChanged = true;
}

void StringGridModel::setRow(int row, std::span<const QStringView> cells)
{
    m_cells.setRow(row, cells);
    if (row < m_shownRows)
        m_cellsChanged = true;
}

void StringGridModel::insertRow(int row, const QStringList& cells)
{
    // Pending changes must go out first: setting m_shownRows to the new m_rows below would
    // otherwise swallow a difference the view was never told of.
    publish();
    const int viewRow = row - m_shownFixedRows;
    beginInsertRows({}, viewRow, viewRow);
    m_cells.insertRow(row);
    for (int column = 0; column < cells.size(); ++column)
        m_cells.setCell(column, row, cells.at(column));
    m_shownRows = ++m_rows;
    endInsertRows();
}

void StringGridModel::removeRow(int row)
{
    publish();
    const int viewRow = row - m_shownFixedRows;
    beginRemoveRows({}, viewRow, viewRow);
    m_cells.removeRow(row);
    m_shownRows = --m_rows;
    endRemoveRows();
}

void StringGridModel::reorderRows(const std::vector<int>& order)
{
    m_cells.reorderRows(m_fixedRows, order);
    // Sent as changed cells, this moves no persistent index: a selection stays at its row number
    // and does not follow the texts.
    m_cellsChanged = true;
}

void StringGridModel::setRowLooks(RowLooks looks)
{
    m_rowLooks = std::move(looks);
    m_cellsChanged = true;
}

void StringGridModel::publish()
{
    // The reset makes the view read counts and cells anew, so the flag is cleared and the finer
    // notifications are skipped.
    if (m_fixedRows != m_shownFixedRows) {
        // The header row becomes an ordinary row once, for good: every row moves.
        beginResetModel();
        m_shownFixedRows = m_fixedRows;
        m_shownColumns = m_columns;
        m_shownRows = m_rows;
        m_cellsChanged = false;
        endResetModel();
        return;
    }
    publishColumns();
    publishRows();
    // This comes after the counts are published, because index() gives an invalid index for a
    // corner outside the shown counts.
    if (m_cellsChanged) {
        m_cellsChanged = false;
        if (rowCount() > 0 && m_shownColumns > 0)
            Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, m_shownColumns - 1));
        if (m_shownFixedRows > 0 && m_shownColumns > 0)
            Q_EMIT headerDataChanged(Qt::Horizontal, 0, m_shownColumns - 1);
    }
}

QModelIndex StringGridModel::cellIndex(int column, int row) const
{
    return index(row - m_shownFixedRows, column);
}

void StringGridModel::publishRows()
{
    const int fixed = m_shownFixedRows;
    if (m_rows > m_shownRows) {
        // With one fixed row, growing from 3 grid rows to 6 inserts view rows 2 to 4. m_shownRows
        // changes between begin and end, so that rowCount() agrees with each notification.
        beginInsertRows({}, m_shownRows - fixed, m_rows - fixed - 1);
        m_shownRows = m_rows;
        endInsertRows();
    } else if (m_rows < m_shownRows) {
        beginRemoveRows({}, m_rows - fixed, m_shownRows - fixed - 1);
        m_shownRows = m_rows;
        endRemoveRows();
    }
}

void StringGridModel::publishColumns()
{
    if (m_columns > m_shownColumns) {
        beginInsertColumns({}, m_shownColumns, m_columns - 1);
        m_shownColumns = m_columns;
        endInsertColumns();
    } else if (m_columns < m_shownColumns) {
        beginRemoveColumns({}, m_columns, m_shownColumns - 1);
        m_shownColumns = m_columns;
        endRemoveColumns();
    }
}

int StringGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shownRows - m_shownFixedRows;
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shownColumns;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_cells.cell(index.column(), gridRow(index));
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ToolTipRole:
        // The look is asked for by grid row on each query: under a header, view row 0 asks for row
        // 1.
        return m_rowLooks ? QVariant(m_rowLooks(gridRow(index)).toolTip) : QVariant();
    case Qt::ForegroundRole: {
        const QColor colour = m_rowLooks ? m_rowLooks(gridRow(index)).textColour : QColor();
        // An empty variant leaves the view its own text colour.
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    default:
        return {};
    }
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || m_shownFixedRows == 0)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_cells.cell(section, 0);
    case Qt::TextAlignmentRole:
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace ui
