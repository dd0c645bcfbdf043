#include "cellstore.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ui {

namespace {

// A row's header: its count of cells in one letter, then each end in two.
constexpr qsizetype lettersPerEnd = 2;

// Letters a block holds: a few hundred rows of a long list. A grid's first blocks
// are smaller, each as large as the rows held so far: a dialog's few rows take no
// block the system must map and unmap.
constexpr qsizetype blockLetters = 128 * 1024;
constexpr qsizetype firstBlockLetters = 2 * 1024;

// Room let go is taken back once there is this much of it, and more than rows hold.
constexpr qsizetype wasteWorthCompacting = 1024 * 1024;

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

char16_t* CellStore::take(qsizetype letters)
{
    // A row longer than a block's quarter has a block of its own, and the room left in
    // the last one is kept for the rows after it: a block never moves.
    if (letters > blockLetters / 4) {
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(std::size_t(letters)));
        return m_blocks.back().get();
    }
    if (letters > m_blockRoom) {
        const qsizetype size = std::max(std::clamp(m_held, firstBlockLetters, blockLetters), letters);
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(std::size_t(size)));
        m_free = m_blocks.back().get();
        m_blockRoom = size;
    }
    char16_t* const taken = m_free;
    m_free += letters;
    m_blockRoom -= letters;
    return taken;
}

void CellStore::letGo(Row& row)
{
    m_held -= row.room;
    m_wasted += row.room;
    row = Row();
}

void CellStore::giveRoom(Row& row, std::span<const std::uint32_t> ends, qsizetype textLength)
{
    const qsizetype header = 1 + qsizetype(ends.size()) * lettersPerEnd;
    const qsizetype length = header + textLength;
    // A list filled anew over the last one mostly writes each row as long as it was:
    // its room serves again. One much longer than needed is let go, so that a row
    // keeps no more room than twice its texts.
    if (row.room < length || row.room > 2 * length) {
        letGo(row);
        row.letters = take(length);
        row.room = std::uint32_t(length);
        m_held += length;
    }
    row.length = std::uint32_t(length);
    row.letters[0] = char16_t(ends.size());
    std::memcpy(row.letters + 1, ends.data(), ends.size_bytes());
}

char16_t* CellStore::textsOf(const Row& row)
{
    return row.letters + 1 + qsizetype(row.letters[0]) * lettersPerEnd;
}

void CellStore::compactIfWasteful()
{
    if (m_openRow >= 0 || m_wasted < wasteWorthCompacting || m_wasted < m_held)
        return;
    std::vector<std::unique_ptr<char16_t[]>> blocks = std::move(m_blocks);
    m_blocks.clear();
    m_free = nullptr;
    m_blockRoom = 0;
    m_held = 0;
    m_wasted = 0;
    for (Row& row : m_rows) {
        if (!row.letters)
            continue;
        char16_t* const moved = take(row.length);
        std::copy(row.letters, row.letters + row.length, moved);
        row.letters = moved;
        row.room = row.length;
        m_held += row.length;
    }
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
            return cellOf(m_before.view(), column);
        const std::uint32_t start = column == 0 ? 0 : m_open.ends[column - 1];
        return QStringView(m_open.texts).mid(start, m_open.ends[column] - start);
    }
    return row < m_rows.size() ? cellOf(m_rows.at(row).view(), column) : QStringView();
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
        if (row < m_rows.size())
            m_rows[row] = std::exchange(m_before, Row());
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
    char16_t* at = textsOf(stored);
    for (const QStringView cell : cells)
        at = std::copy(cell.utf16(), cell.utf16() + cell.size(), at);
    compactIfWasteful();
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
    if (row >= 0 && row < m_rows.size()) {
        letGo(m_rows[row]);
        m_rows.removeAt(row);
    }
    compactIfWasteful();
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
    m_open.texts.append(cellOf(m_before.view(), int(m_open.ends.size())));
    m_open.ends.push_back(std::uint32_t(m_open.texts.size()));
}

void CellStore::settle()
{
    if (m_openRow < 0)
        return;
    // The cells after the last one written keep what the row held.
    const qsizetype before = m_before.letters ? m_before.letters[0] : 0;
    while (m_open.ends.size() < before)
        keepCellBefore();
    if (m_openRow >= m_rows.size())
        m_rows.resize(m_openRow + 1);
    Row& stored = m_rows[m_openRow];
    stored = std::exchange(m_before, Row());
    giveRoom(stored, m_open.ends, m_open.texts.size());
    std::copy(m_open.texts.utf16(), m_open.texts.utf16() + m_open.texts.size(), textsOf(stored));
    // Emptied, the buffer keeps its room for the next row.
    m_open.texts.resize(0);
    m_open.ends.clear();
    m_openRow = -1;
    compactIfWasteful();
}

} // namespace ui
