#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>

#include <cstdint>
#include <span>
#include <vector>

namespace ui {

// The texts of a grid's cells, apart from its counts: grown on write, never shrunk,
// a cell never written reads as empty text. A list of a hundred thousand books must
// fit in memory next to the loans page, so each row is one string: where each of its
// cells ends, then the cells' texts one after another. A row so moves about as one
// pointer when rows are put in, taken out or sorted. A row is written cell after cell
// in a buffer that keeps its room from row to row, and stored in one allocation of
// its exact size once another row is written. A row written again (a list filled
// anew over the last one) is not copied into the buffer first: the cells written
// are appended as they come, and those the row held before are read from it where
// they are, and kept where they were not written again.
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
    // The count of cells, then where each ends (two letters a number), then the texts.
    using Row = QString;
    struct OpenRow {
        QString texts;
        QVarLengthArray<std::uint32_t, 10> ends;
    };

    static QStringView cellOf(QStringView row, int column);
    // The row's header written and room for the texts after it, in the row's own
    // allocation where that fits.
    static void giveRoom(Row& row, std::span<const std::uint32_t> ends, qsizetype textLength);
    static QChar* textsOf(Row& row);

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
};

} // namespace ui
