#pragma once

#include <QList>
#include <QString>
#include <QVarLengthArray>

#include <cstdint>

namespace ui {

// The texts of a grid's cells, apart from its counts: grown on write, never shrunk,
// a cell never written reads as empty text. A list of a hundred thousand books must
// fit in memory next to the loans page, so each row keeps its cells' texts one after
// another in one string, with where each ends, instead of a string per cell. A row
// costs one allocation: where the texts end is kept inline for the grids' usual
// widths, and a new row takes room for as long a text as the row before it.
class CellStore {
public:
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

private:
    struct Row {
        QString texts;
        QVarLengthArray<std::uint32_t, 10> ends;
    };

    // A row is written cell after cell: its spare room goes once another row is written.
    void settle(int row);

    QList<Row> m_rows;
    int m_lastWritten = -1;
    qsizetype m_lastLength = 0;
};

} // namespace ui
