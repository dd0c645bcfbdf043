/*
 * A grid model with two sizes: the one the program has set and the one the view has been told of.
 * The setters change only the first and note whether shown cells changed. publish() then brings
 * the view level, with one insertion or removal per direction and a single dataChanged for the
 * cells.
 */
#include "stringgridmodel.h"

#include <QApplication>
#include <QPalette>

namespace ui {

// The first row is a fixed header only if another row follows it. The initial size counts as shown
// already, so it needs no publish().
StringGridModel::StringGridModel(int columns, int rows)
    : m_columns(columns)
    , m_rows(rows)
    , m_fixedRows(rows > 1 ? 1 : 0)
    , m_shownColumns(columns)
    , m_shownRows(rows)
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
        // Going from 5 rows to 1 with one fixed row leaves 0 fixed; the row's colours and flags
        // change, so the view must redraw it.
        m_fixedRows = count - 1;
        m_cellsChanged = true;
    }
    m_rows = count;
}

void StringGridModel::setCell(int column, int row, const QString& text)
{
    m_cells.setCell(column, row, text);
    // A cell outside the shown size needs no signal of its own, as the view reads it once its row
    // or column is inserted.
    if (column < m_shownColumns && row < m_shownRows)
        m_cellsChanged = true;
}

void StringGridModel::publish()
{
    // The size goes first, so that dataChanged below spans cells the view already knows.
    publishColumns();
    publishRows();
    if (m_cellsChanged) {
        // Reset before the signal, so that a cell written in response to it is kept for the next
        // publish().
        m_cellsChanged = false;
        if (m_shownRows > 0 && m_shownColumns > 0)
            Q_EMIT dataChanged(index(0, 0), index(m_shownRows - 1, m_shownColumns - 1));
    }
}

void StringGridModel::publishRows()
{
    if (m_rows > m_shownRows) {
        // Qt requires the count to change between the begin and end calls. Growing from 3 to 5
        // inserts rows 3 to 4; shrinking from 5 to 3 removes the same two.
        beginInsertRows({}, m_shownRows, m_rows - 1);
        m_shownRows = m_rows;
        endInsertRows();
    } else if (m_rows < m_shownRows) {
        beginRemoveRows({}, m_rows, m_shownRows - 1);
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
    return parent.isValid() ? 0 : m_shownRows;
}

int StringGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shownColumns;
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool fixed = index.row() < m_fixedRows;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_cells.cell(index.column(), index.row());
    case Qt::BackgroundRole:
        return fixed ? QVariant(QApplication::palette().button()) : QVariant();
    case Qt::ForegroundRole:
        return fixed ? QVariant(QApplication::palette().buttonText()) : QVariant();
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
    // Without the selectable flag, the user cannot select cells of the header row.
    if (index.row() < m_fixedRows)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace ui
