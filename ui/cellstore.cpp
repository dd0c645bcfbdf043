/*
 * Keeps the cell texts of a row joined in one string, with the offset where each cell ends, and
 * reads a cell as a slice of it. One row at a time may be open: setCell() edits it in a separate
 * buffer while its entry in m_rows stays empty or does not exist yet. Reads therefore look at the
 * open row first, and settle() puts the buffer back before another row is opened or rows change
 * places.
 */
#include "cellstore.h"

namespace ui {

QString CellStore::cell(int column, int row) const
{
    return cellView(column, row).toString();
}

// The view points into the store's own string, so it holds only until the next write.
QStringView CellStore::cellView(int column, int row) const
{
    // The open row may lie past the end of m_rows, since it gets its entry there only in settle().
    if (row < 0 || (row != m_openRow && row >= m_rows.size()))
        return {};
    const Row& cells = row == m_openRow ? m_open : m_rows.at(row);
    if (column < 0 || column >= cells.ends.size())
        return {};
    // With ends {2, 2, 5}, column 1 is empty and column 2 is the three characters from offset 2.
    const std::uint32_t start = column == 0 ? 0 : cells.ends[column - 1];
    return QStringView(cells.texts).mid(start, cells.ends[column] - start);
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
    // Signed, since a shorter text moves the ends back: "abc" replaced by "a" shifts this end and
    // all later ones by -2.
    const std::int64_t shift = std::int64_t(text.size()) - (end - start);
    for (qsizetype later = column; later < cells.ends.size(); ++later)
        cells.ends[later] = std::uint32_t(cells.ends[later] + shift);
}

void CellStore::setRow(int row, std::span<const QStringView> cells)
{
    if (row < 0)
        return;
    // The whole row is replaced, so the buffer is dropped instead of settled; left open, it would
    // hide the new texts from reads.
    if (row == m_openRow) {
        m_open.texts.resize(0);
        m_open.ends.clear();
        m_openRow = -1;
    }
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    Row& stored = m_rows[row];
    qsizetype length = 0;
    for (const QStringView cell : cells)
        length += cell.size();
    stored.texts = QString(length, Qt::Uninitialized);
    stored.ends.clear();
    QChar* at = stored.texts.data();
    for (const QStringView cell : cells) {
        std::copy(cell.begin(), cell.end(), at);
        at += cell.size();
        stored.ends.push_back(std::uint32_t(at - stored.texts.constData()));
    }
}

void CellStore::insertRow(int row)
{
    // Row numbers are about to shift, and m_openRow would then name the wrong row.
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

// Each element of the order is an old position counted from first: with first 5, {2, 0, 1} puts
// row 7 at 5, row 5 at 6 and row 6 at 7. Rows are moved out, so no position may appear twice.
void CellStore::reorderRows(int first, const std::vector<int>& order)
{
    settle();
    const qsizetype needed = first + qsizetype(order.size());
    if (m_rows.size() < needed)
        m_rows.resize(needed);
    QList<Row> reordered;
    reordered.reserve(qsizetype(order.size()));
    for (const int from : order)
        reordered.append(std::move(m_rows[first + from]));
    std::move(reordered.begin(), reordered.end(), m_rows.begin() + first);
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
    if (m_openRow >= m_rows.size())
        m_rows.resize(m_openRow + 1);
    Row& stored = m_rows[m_openRow];
    // Copied at its exact length, so the buffer's spare room is not kept with every row.
    stored.texts = QString(m_open.texts.constData(), m_open.texts.size());
    stored.ends = m_open.ends;
    // Emptied, the buffer keeps its room for the next row.
    m_open.texts.resize(0);
    m_open.ends.clear();
    m_openRow = -1;
}

} // namespace ui
