#include "cellstore.h"

namespace ui {

QString CellStore::cell(int column, int row) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const Row& cells = m_rows.at(row);
    if (column < 0 || column >= cells.ends.size())
        return {};
    const std::uint32_t start = column == 0 ? 0 : cells.ends[column - 1];
    return cells.texts.mid(start, cells.ends[column] - start);
}

void CellStore::setCell(int column, int row, const QString& text)
{
    if (column < 0 || row < 0)
        return;
    if (row != m_lastWritten)
        settle(m_lastWritten);
    m_lastWritten = row;
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    Row& cells = m_rows[row];
    if (cells.texts.isNull())
        cells.texts.reserve(m_lastLength + text.size());
    // Cells before this one that were never written stay empty.
    while (cells.ends.size() < column)
        cells.ends.push_back(std::uint32_t(cells.texts.size()));
    if (cells.ends.size() == column) {
        cells.texts.append(text);
        cells.ends.push_back(std::uint32_t(cells.texts.size()));
        return;
    }
    const std::uint32_t start = column == 0 ? 0 : cells.ends[column - 1];
    const std::uint32_t end = cells.ends[column];
    cells.texts.replace(start, end - start, text);
    const std::int64_t shift = std::int64_t(text.size()) - (end - start);
    for (qsizetype later = column; later < cells.ends.size(); ++later)
        cells.ends[later] = std::uint32_t(cells.ends[later] + shift);
}

void CellStore::settle(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    Row& cells = m_rows[row];
    m_lastLength = cells.texts.size();
    cells.texts.squeeze();
    cells.ends.squeeze();
}

} // namespace ui
