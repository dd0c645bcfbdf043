#include "cellstore.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ui {

namespace {

// A row's header: its count of cells in one letter, then each end in two.
constexpr qsizetype lettersPerEnd = 2;

std::uint32_t endAt(QStringView row, qsizetype index)
{
    std::uint32_t end = 0;
    std::memcpy(&end, row.data() + 1 + index * lettersPerEnd, sizeof end);
    return end;
}

} // namespace

QStringView CellStore::cellOf(QStringView row, int column)
{
    if (row.isEmpty())
        return {};
    const qsizetype cells = row.at(0).unicode();
    if (column < 0 || column >= cells)
        return {};
    const qsizetype texts = 1 + cells * lettersPerEnd;
    const std::uint32_t start = column == 0 ? 0 : endAt(row, column - 1);
    return row.mid(texts + start, endAt(row, column) - start);
}

void CellStore::giveRoom(Row& row, std::span<const std::uint32_t> ends, qsizetype textLength)
{
    const qsizetype header = 1 + qsizetype(ends.size()) * lettersPerEnd;
    const qsizetype length = header + textLength;
    // A list filled anew over the last one mostly writes each row as long as it was:
    // its allocation serves again. One much longer than needed is let go, so that a
    // row keeps no more room than twice its texts.
    if (row.isDetached() && row.capacity() >= length && row.capacity() <= 2 * length)
        row.resize(length);
    else
        row = Row(length, Qt::Uninitialized);
    char16_t* const letters = reinterpret_cast<char16_t*>(row.data());
    letters[0] = char16_t(ends.size());
    std::memcpy(letters + 1, ends.data(), ends.size_bytes());
}

QChar* CellStore::textsOf(Row& row)
{
    return row.data() + 1 + qsizetype(row.at(0).unicode()) * lettersPerEnd;
}

QString CellStore::cell(int column, int row) const
{
    return cellView(column, row).toString();
}

QStringView CellStore::cellView(int column, int row) const
{
    if (row < 0)
        return {};
    if (row == m_openRow) {
        if (column < 0)
            return {};
        if (column >= m_open.ends.size())
            return cellOf(m_before, column);
        const std::uint32_t start = column == 0 ? 0 : m_open.ends[column - 1];
        return QStringView(m_open.texts).mid(start, m_open.ends[column] - start);
    }
    return row < m_rows.size() ? cellOf(m_rows.at(row), column) : QStringView();
}

void CellStore::setCell(int column, int row, QStringView text)
{
    if (column < 0 || row < 0)
        return;
    OpenRow& cells = open(row);
    // Cells before this one keep what the row held, or stay empty.
    while (cells.ends.size() < column)
        keepCellBefore();
    if (cells.ends.size() == column) {
        cells.texts.append(text);
        cells.ends.push_back(std::uint32_t(cells.texts.size()));
        return;
    }
    const std::uint32_t start = column == 0 ? 0 : cells.ends[column - 1];
    const std::uint32_t end = cells.ends[column];
    cells.texts.replace(start, end - start, text.data(), text.size());
    const std::int64_t shift = std::int64_t(text.size()) - (end - start);
    for (qsizetype later = column; later < cells.ends.size(); ++later)
        cells.ends[later] = std::uint32_t(cells.ends[later] + shift);
}

void CellStore::setRow(int row, std::span<const QStringView> cells)
{
    if (row < 0)
        return;
    if (row == m_openRow) {
        m_open.texts.resize(0);
        m_open.ends.clear();
        m_before = Row();
        m_openRow = -1;
    }
    if (row >= m_rows.size())
        m_rows.resize(row + 1);
    QVarLengthArray<std::uint32_t, 10> ends;
    qsizetype length = 0;
    for (const QStringView cell : cells) {
        length += cell.size();
        ends.push_back(std::uint32_t(length));
    }
    Row& stored = m_rows[row];
    giveRoom(stored, ends, length);
    QChar* at = textsOf(stored);
    for (const QStringView cell : cells)
        at = std::copy(cell.begin(), cell.end(), at);
}

void CellStore::insertRow(int row)
{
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

CellStore::OpenRow& CellStore::open(int row)
{
    if (row == m_openRow)
        return m_open;
    settle();
    m_openRow = row;
    if (row < m_rows.size())
        m_before = std::exchange(m_rows[row], Row());
    return m_open;
}

void CellStore::keepCellBefore()
{
    m_open.texts.append(cellOf(m_before, int(m_open.ends.size())));
    m_open.ends.push_back(std::uint32_t(m_open.texts.size()));
}

void CellStore::settle()
{
    if (m_openRow < 0)
        return;
    // The cells after the last one written keep what the row held.
    const qsizetype before = m_before.isEmpty() ? 0 : m_before.at(0).unicode();
    while (m_open.ends.size() < before)
        keepCellBefore();
    if (m_openRow >= m_rows.size())
        m_rows.resize(m_openRow + 1);
    Row& stored = m_rows[m_openRow];
    stored = std::move(m_before);
    giveRoom(stored, m_open.ends, m_open.texts.size());
    std::copy(m_open.texts.cbegin(), m_open.texts.cend(), textsOf(stored));
    // Emptied, the buffer keeps its room for the next row.
    m_open.texts.resize(0);
    m_open.ends.clear();
    m_openRow = -1;
}

} // namespace ui
