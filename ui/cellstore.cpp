#include "cellstore.h"

namespace ui {

QString CellStore::cell(int column, int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const QList<QString>& cells = m_rows.at(row);
    if (column < 0 || column >= cells.size())
        return {};
    return cells.at(column);
}

void CellStore::setCell(int column, int row, const QString& text)
{
    if (column < 0 || row < 0)
        return;
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    QList<QString>& cells = m_rows[row];
    if (column >= cells.size())
        cells.resize(column + 1);
    cells[column] = text;
}

} // namespace ui
