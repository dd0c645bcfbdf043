/*
 * Keeps a grid's cell texts packed row by row, with at most one row open for writing in m_open.
 * Writing to a different row, or inserting or removing one, settles the open row into m_rows
 * first; reading looks in the buffer for that row and in m_rows for the others.
 */
#include "cellstore.h"

namespace ui {

QString CellStore::cell(int column, int row) const
{
    // The open row may lie past the end of m_rows until it is settled, so it is exempt from the
    // size check.
    if (row < 0 || (row != m_openRow && row >= m_rows.size()))
        return {};
    const Row& cells = row == m_openRow ? m_open : m_rows.at(row);
    if (column < 0 || column >= cells.ends.size())
        return {};
    const std::uint32_t start = column == 0 ? 0 : cells.ends[column - 1];
    return cells.texts.mid(start, cells.ends[column] - start);
}

void CellStore::setCell(int column, int row, QStringView text)
{
    if (column < 0 || row < 0)
        return;
    Row& cells = open(row);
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
    cells.texts.replace(start, end - start, text.data(), text.size());
    // With "ab", "cd", "e" the ends are 2, 4, 5; writing "x" over the second shifts by -1, giving
    // 2, 3, 4.
    const std::int64_t shift = std::int64_t(text.size()) - (end - start);
    for (qsizetype later = column; later < cells.ends.size(); ++later)
        cells.ends[later] = std::uint32_t(cells.ends[later] + shift);
}

void CellStore::insertRow(int row)
{
    // The open row's index would go stale once the rows move.
    settle();
    if (row >= 0 && row < m_rows.size())
        m_rows.insert(row, Row());
}

void CellStore::removeRow(int row)
{
    settle();
    if (row >= 0 && row < m_rows.size())
        m_rows.removeAt(row);
}

CellStore::Row& CellStore::open(int row)
{
    if (row == m_openRow)
        return m_open;
    settle();
    m_openRow = row;
    if (row < m_rows.size()) {
        Row& stored = m_rows[row];
        m_open.texts.append(stored.texts);
        m_open.ends = stored.ends;
        stored = Row();
    }
    return m_open;
}

void CellStore::settle()
{
    if (m_openRow < 0)
        return;
    // Rows skipped on the way to this one are stored empty.
    if (m_openRow >= m_rows.size())
        m_rows.resize(m_openRow + 1);
    Row& stored = m_rows[m_openRow];
    stored.texts = QString(m_open.texts.constData(), m_open.texts.size());
    stored.ends = m_open.ends;
    // Emptied, the buffer keeps its room for the next row.
    m_open.texts.resize(0);
    m_open.ends.clear();
    m_openRow = -1;
}

} // namespace ui
