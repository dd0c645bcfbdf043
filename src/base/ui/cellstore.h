#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace ui {

// The texts of a grid's cells, apart from its counts: grown on write, never shrunk,
// a cell never written reads as empty text. A list of a hundred thousand books must
// fit in memory next to the loans page, so each row is one run of letters: where each
// of its cells ends, then the cells' texts one after another. A row so moves about as
// one pointer when rows are put in, taken out or sorted. The rows' letters are laid
// one after another in large blocks, not in an allocation each: a long list is not a
// hundred thousand allocations to make, fault in and free. A row is written cell
// after cell in a buffer that keeps its room from row to row, and stored in its place
// once another row is written. A row written again (a list filled anew over the last
// one) is not copied into the buffer first: the cells written are appended as they
// come, and those the row held before are read from it where they are, and kept where
// they were not written again; it keeps its room where it fits, and the room a row
// left is taken back when the blocks hold more of it than of rows.
class CellStore {
public:
    QString cell(int column, int row) const;
    // The cell's text where the store keeps it, without a copy: valid until the next
    // change to the store.
    QStringView cellView(int column, int row) const;
    void setCell(int column, int row, QStringView text);
    // Every cell of the row at once, from the first column, in one allocation of its
    // exact size: a long list written row by row copies each text once.
    void setRow(int row, std::span<const QStringView> cells);
    // Room for a row before the one given, the rows from there moving down one.
    void insertRow(int row);
    // The row taken out, the rows below moving up one.
    void removeRow(int row);
    // The rows from the first given put in a new order: order[i] is the index, counted
    // from that first row, of the row that comes to stand i rows below it.
    void reorderRows(int first, const std::vector<int>& order);

private:
    // The count of cells, then where each ends (two letters a number), then the texts,
    // in the blocks; no letters for a row never written.
    struct Row {
        char16_t* letters = nullptr;
        std::uint32_t length = 0;
        std::uint32_t room = 0;
        QStringView view() const { return QStringView(letters, length); }
    };
    struct OpenRow {
        QString texts;
        QVarLengthArray<std::uint32_t, 10> ends;
    };

    static QStringView cellOf(QStringView row, int column);
    // The row's header written and room for the texts after it, in the row's own room
    // where that fits.
    void giveRoom(Row& row, std::span<const std::uint32_t> ends, qsizetype textLength);
    static char16_t* textsOf(const Row& row);
    // Room for the letters in the blocks, which never move.
    char16_t* take(qsizetype letters);
    // The room of a row given up.
    void letGo(Row& row);
    // Every row laid anew in blocks of their own, where the blocks hold more room let
    // go than rows.
    void compactIfWasteful();

    // The row being written; what it held before is kept aside in m_before.
    OpenRow& open(int row);
    // The cell the open row held before, written after its cells written so far.
    void keepCellBefore();
    // Stores the row being written in its place.
    void settle();

    QList<Row> m_rows;
    OpenRow m_open;
    // What the open row held before it was opened: its cells from the first one not
    // yet written are still read from here.
    Row m_before;
    int m_openRow = -1;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    char16_t* m_free = nullptr;
    qsizetype m_blockRoom = 0;
    // Letters the rows hold room for, and letters of room let go.
    qsizetype m_held = 0;
    qsizetype m_wasted = 0;
};

} // namespace ui
