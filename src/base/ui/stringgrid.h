#pragma once

#include "control.h"
#include "rowlook.h"

#include <QList>
#include <QStringList>
#include <QStringView>
#include <QTableView>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace ui {

class StringGridModel;

// A grid of text cells. The cells are kept apart from the counts: a cell may be
// written and read beyond them, lowering a count hides cells without clearing them,
// and a cell never written reads as empty text. Cells cannot be edited by the user.
class StringGrid : public QTableView {
public:
    // Fired before the current cell moves; the handler may refuse by clearing the flag.
    using SelectCellHandler = std::function<void(int column, int row, bool& canSelect)>;

    StringGrid(QWidget* parent, const QString& name, Bounds bounds, int columnCount, int rowCount);
    ~StringGrid() override;

    int columnCount() const;
    void setColumnCount(int count);
    int rowCount() const;
    void setRowCount(int count);
    int fixedRows() const; // one header row as designed
    // An answer with no rows: one empty row under the header, its first cells cleared
    // (those kept past the shown columns too) before it is counted in, so that the
    // header stays the header and nothing of an earlier answer looks like this one.
    void showNoRows(int cellsPerRow);
    // Whether the one row below the header is that empty row, not an answer's row.
    bool showsNoRows() const;
    // The rows below the header row, each its cells from the first column; none shows
    // the empty row.
    void showRows(const QList<QStringList>& rows);
    void setColumnWidth(int column, int width);
    // Each column's width, from the first.
    void setColumnWidths(std::span<const int> widths);

    QString cell(int column, int row) const;
    // The cell's text where the grid keeps it: valid until the grid's cells change.
    QStringView cellView(int column, int row) const;
    void setCell(int column, int row, QStringView text);
    // Every cell of the row at once, from the first column; the cells past them empty.
    // A long list written a row at a time costs one copy of each text.
    void setRow(int row, std::initializer_list<QStringView> cells);
    // A row with its cells put in before the grid row given (below the header row, at
    // most the row count), or a row taken out; the rows below move, and the view hears
    // of that one row at once, however long the list.
    void insertRow(int row, const QStringList& cells);
    void removeRow(int row);
    // The rows below the header in a new order: order[i] is the index, counted from the
    // first row below the header, of the row that comes to stand i-th. The current
    // cell stays where it is.
    void reorderRows(const std::vector<int>& order);
    // The header row's texts, from the first column.
    void setCaptions(const QStringList& captions);

    int currentColumn() const;
    int currentRow() const;

    void onSelectCell(SelectCellHandler handler);
    // Makes the row's first cell current, asking the handler as a click does, and
    // scrolls the view to it; false when the handler refused.
    bool selectRow(int row);

    // Gives rows a tooltip and a text colour of their own, by grid row (row 0 too, once
    // it is an ordinary row); empty looks draw every row plainly. Kept apart from the
    // cells: the looks follow the row numbers, whatever the cells come to hold.
    void setRowLooks(RowLooks looks);

    // Where a cell stands in the view's model; invalid for the fixed header row, which
    // the view shows as its column header, and for cells beyond the counts.
    QModelIndex cellIndex(int column, int row) const;

    // Brings the view up to date with the counts and cells now, instead of when
    // control next returns to the event loop.
    void updateView();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    struct Cell {
        int column;
        int row;
    };

    // Asks the handler and moves; false when the handler refused.
    bool moveCurrent(Cell target);
    std::optional<Cell> keyTarget(const QKeyEvent& event) const;
    int rowsPerPage() const;
    void scheduleViewUpdate();
    void showCurrentCell();

    std::unique_ptr<StringGridModel> m_model;
    SelectCellHandler m_onSelectCell;
    Cell m_current{0, 0};
    QList<int> m_columnWidths;
    bool m_viewUpdateScheduled = false;
    bool m_showsNoRows = false;
};

} // namespace ui
