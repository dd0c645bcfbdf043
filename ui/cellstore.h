#pragma once

#include <QList>
#include <QString>

namespace ui {

// The texts of a grid's cells, apart from its counts: grown on write, never shrunk,
// a cell never written reads as empty text.
class CellStore {
public:
    QString cell(int column, int row) const;
    void setCell(int column, int row, const QString& text);

private:
    QList<QList<QString>> m_rows;
};

} // namespace ui
