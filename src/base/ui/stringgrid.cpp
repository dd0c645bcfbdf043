/*
 * Shows a grid whose cells, counts and current cell are kept apart from the Qt view. Changes to
 * cells and counts take effect in the model at once and queue one updateView(), which publishes
 * the model, restores the column widths and selects the current cell; insertRow() and removeRow()
 * renew the selection directly. Clicks, keys and selectRow() move through moveCurrent(), where the
 * select handler may refuse. Row numbers are grid rows, with the header as row 0, while the view's
 * model leaves the fixed row out, so cellIndex() and gridRow() translate between the two.
 */
#include "stringgrid.h"

#include "busy.h"
#include "exportmenu.h"
#include "guard.h"
#include "stringgridmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace ui {

namespace {
constexpr int defaultColumnWidth = 64;
constexpr int designRowHeight = 24;
} // namespace

StringGrid::StringGrid(QWidget* parent, const QString& name, Bounds bounds, int columnCount, int rowCount)
    : QTableView(parent)
    , m_model(std::make_unique<StringGridModel>(std::max(columnCount, 1), std::max(rowCount, 1)))
{
    m_current = {0, m_model->fixedRows()};
    // The fixed row is row 0 of the grid's own cells, shown as the column header so
    // that it stays at the top while the rows scroll. The user neither clicks nor
    // sizes it.
    QHeaderView& header = *horizontalHeader();
    header.setSectionsClickable(false);
    header.setHighlightSections(false);
    header.setSectionResizeMode(QHeaderView::Fixed);
    header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header.setFixedHeight(designRowHeight);
    header.setDefaultSectionSize(defaultColumnWidth);
    header.setMinimumSectionSize(0);
    header.setVisible(m_model->fixedRows() > 0);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(designRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    // setModel creates the selection model, which showCurrentCell() below needs.
    setModel(m_model.get());
    place(*this, name, bounds);
    installExportMenu(*this);
    showCurrentCell();
}

// Defined here, where StringGridModel is complete: the header has just its forward declaration,
// too little for the unique_ptr to delete it.
StringGrid::~StringGrid() = default;

int StringGrid::columnCount() const
{
    return m_model->columns();
}

void StringGrid::setColumnCount(int count)
{
    // A grid always keeps at least one column and one row.
    count = std::max(count, 1);
    m_model->setColumns(count);
    scheduleViewUpdate();
    // The handler may refuse this move. The current column then stays past the count,
    // showCurrentCell() selects nothing, and keyTarget() clamps it at the next key.
    if (m_current.column >= count)
        moveCurrent({count - 1, m_current.row});
}

int StringGrid::rowCount() const
{
    return m_model->rows();
}

void StringGrid::setRowCount(int count)
{
    HandlerWork::rowFilled();
    m_showsNoRows = false;
    count = std::max(count, 1);
    // Worked out before setRows(), which can change fixedRows(). With one fixed row, a count of 1
    // gives it up and a count of 2 does not.
    const bool givesUpFixedRow = count <= m_model->fixedRows();
    m_model->setRows(count);
    scheduleViewUpdate();
    // Giving up the fixed row starts the grid's rows afresh: the current cell goes to
    // the top row without asking anyone, as it does when the fixed rows change.
    if (givesUpFixedRow)
        m_current.row = 0;
    else if (m_current.row >= count)
        moveCurrent({m_current.column, count - 1});
}

void StringGrid::insertRow(int row, const QStringList& cells)
{
    if (row < fixedRows() || row > rowCount())
        return;
    m_showsNoRows = false;
    m_model->insertRow(row, cells);
    // The current cell follows its text, and the handler is not asked: with row 3 current, a row
    // inserted before row 2 makes it 4.
    if (m_current.row >= row && m_current.row > 0)
        ++m_current.row;
    showCurrentCell();
}

void StringGrid::removeRow(int row)
{
    if (row < fixedRows() || row >= rowCount() || rowCount() <= fixedRows() + 1)
        return;
    m_model->removeRow(row);
    // If the current row itself goes, the row that moves up becomes current, or else the new last
    // one. Of 5 rows with row 4 current, removing row 2 or row 4 gives 3 either way.
    if (m_current.row > row || m_current.row >= rowCount())
        --m_current.row;
    showCurrentCell();
}

void StringGrid::reorderRows(const std::vector<int>& order)
{
    m_model->reorderRows(order);
    scheduleViewUpdate();
}

void StringGrid::showNoRows(int cellsPerRow)
{
    for (int column = 0; column < cellsPerRow; ++column)
        setCell(column, 1, QString());
    setRowCount(2);
    // Set last, because setCell() and setRowCount() above both clear it.
    m_showsNoRows = true;
}

bool StringGrid::showsNoRows() const
{
    return m_showsNoRows;
}

void StringGrid::showRows(const QList<QStringList>& rows)
{
    if (rows.isEmpty()) {
        showNoRows(columnCount());
        return;
    }
    int row = fixedRows();
    for (const QStringList& cells : rows) {
        for (int column = 0; column < cells.size(); ++column)
            setCell(column, row, cells[column]);
        ++row;
    }
    // By now row is one past the last row written: 3 rows under one header row fill 1 to 3 and
    // give a count of 4.
    setRowCount(row);
}

int StringGrid::fixedRows() const
{
    return m_model->fixedRows();
}

void StringGrid::setColumnWidth(int column, int width)
{
    if (column < 0)
        return;
    // Widths are kept also for columns the view does not have yet, as updateView() sets them
    // again. Setting column 3 first gives columns 0 to 2 the default of 64.
    if (column >= m_columnWidths.size())
        m_columnWidths.resize(column + 1, defaultColumnWidth);
    m_columnWidths[column] = width;
    QTableView::setColumnWidth(column, width);
}

void StringGrid::setColumnWidths(std::span<const int> widths)
{
    for (std::size_t column = 0; column < widths.size(); ++column)
        setColumnWidth(int(column), widths[column]);
}

void StringGrid::setCaptions(const QStringList& captions)
{
    for (int column = 0; column < captions.size(); ++column)
        setCell(column, 0, captions.at(column));
}

QModelIndex StringGrid::cellIndex(int column, int row) const
{
    return m_model->cellIndex(column, row);
}

QString StringGrid::cell(int column, int row) const
{
    return m_model->cell(column, row);
}

void StringGrid::setRow(int row, std::initializer_list<QStringView> cells)
{
    if (row >= fixedRows())
        m_showsNoRows = false;
    m_model->setRow(row, std::span<const QStringView>(cells.begin(), cells.size()));
    scheduleViewUpdate();
}

QStringView StringGrid::cellView(int column, int row) const
{
    return m_model->cellView(column, row);
}

void StringGrid::setCell(int column, int row, QStringView text)
{
    // A row written below the header is an answer's row, not the empty one.
    if (row >= fixedRows())
        m_showsNoRows = false;
    m_model->setCell(column, row, text);
    scheduleViewUpdate();
}

int StringGrid::currentColumn() const
{
    return m_current.column;
}

int StringGrid::currentRow() const
{
    return m_current.row;
}

void StringGrid::onSelectCell(SelectCellHandler handler)
{
    m_onSelectCell = std::move(handler);
}

void StringGrid::setRowLooks(RowLooks looks)
{
    m_model->setRowLooks(std::move(looks));
    scheduleViewUpdate();
}

bool StringGrid::moveCurrent(Cell target)
{
    // Starts true, so a handler that leaves it alone agrees. m_current still holds the old cell
    // while the handler runs.
    bool canSelect = true;
    if (m_onSelectCell)
        m_onSelectCell(target.column, target.row, canSelect);
    if (!canSelect)
        return false;
    m_current = target;
    scheduleViewUpdate();
    return true;
}

bool StringGrid::selectRow(int row)
{
    if (!moveCurrent({0, row}))
        return false;
    updateView();
    const QModelIndex shown = m_model->cellIndex(0, row);
    if (shown.isValid())
        scrollTo(shown);
    return true;
}

void StringGrid::scheduleViewUpdate()
{
    // A fill of 1000 cells queues one update. Qt drops the queued call if the grid is destroyed
    // before it runs.
    if (m_viewUpdateScheduled)
        return;
    m_viewUpdateScheduled = true;
    QMetaObject::invokeMethod(this, &StringGrid::updateView, Qt::QueuedConnection);
}

void StringGrid::updateView()
{
    // Cleared first, so that a change made during the update queues another.
    m_viewUpdateScheduled = false;
    m_model->publish();
    horizontalHeader()->setVisible(m_model->shownFixedRows() > 0);
    // Columns published just now start at the default width, so the widths are set after
    // publish().
    for (int column = 0; column < m_columnWidths.size(); ++column)
        QTableView::setColumnWidth(column, m_columnWidths.at(column));
    showCurrentCell();
}

void StringGrid::showCurrentCell()
{
    // Invalid for the fixed header row and past the counts; the selection is then empty while
    // m_current keeps its value.
    const QModelIndex current = m_model->cellIndex(m_current.column, m_current.row);
    if (current.isValid())
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
    else
        selectionModel()->clear();
}

void StringGrid::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    // A shift-click would extend a range, which this grid does not select.
    if (event->button() != Qt::LeftButton || event->modifiers().testFlag(Qt::ShiftModifier))
        return;
    // Pending changes go to the view first, so that the position is looked up among the current
    // rows.
    updateView();
    const QModelIndex target = indexAt(event->position().toPoint());
    if (!target.isValid())
        return;
    // A click on the current cell asks the handler as well: it is the user's choice.
    const Cell cell{target.column(), m_model->gridRow(target)};
    // An event has no calling code in the program to take the handler's failure, so guarded()
    // does; selectRow() lets it reach its caller.
    guarded([this, cell] {
        if (moveCurrent(cell))
            updateView();
    });
}

void StringGrid::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging selects nothing.
    event->accept();
}

void StringGrid::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

void StringGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The first press of a double click already chose the cell.
    event->accept();
}

int StringGrid::rowsPerPage() const
{
    // At least 1, so that the page keys still move in a very low view: 250 pixels give 10 rows, 20
    // give 1.
    return std::max(1, viewport()->height() / designRowHeight);
}

std::optional<StringGrid::Cell> StringGrid::keyTarget(const QKeyEvent& event) const
{
    const int firstRow = fixedRows();
    const int lastRow = rowCount() - 1;
    const int lastColumn = columnCount() - 1;
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    // A refused move can leave the current cell past the counts, so the step starts from the
    // nearest cell within them.
    const int column = std::clamp(m_current.column, 0, lastColumn);
    const int row = std::clamp(m_current.row, firstRow, lastRow);
    switch (event.key()) {
    case Qt::Key_Up:
        return Cell{column, std::max(firstRow, row - 1)};
    case Qt::Key_Down:
        return Cell{column, std::min(lastRow, row + 1)};
    case Qt::Key_Left:
        return Cell{std::max(0, column - 1), row};
    case Qt::Key_Right:
        return Cell{std::min(lastColumn, column + 1), row};
    case Qt::Key_PageUp:
        return Cell{column, std::max(firstRow, row - rowsPerPage())};
    case Qt::Key_PageDown:
        return Cell{column, std::min(lastRow, row + rowsPerPage())};
    case Qt::Key_Home:
        return Cell{0, control ? firstRow : row};
    case Qt::Key_End:
        return Cell{lastColumn, control ? lastRow : row};
    default:
        return std::nullopt;
    }
}

void StringGrid::keyPressEvent(QKeyEvent* event)
{
    const std::optional<Cell> target = keyTarget(*event);
    if (!target) {
        // Not a move: no typing into cells, no search by letters.
        event->ignore();
        return;
    }
    event->accept();
    // At an edge the target equals the current cell: the key is used up and the handler is not
    // asked, unlike with a click.
    if (target->column == m_current.column && target->row == m_current.row)
        return;
    updateView();
    guarded([this, target] {
        if (moveCurrent(*target)) {
            updateView();
            scrollTo(cellIndex(m_current.column, m_current.row));
        }
    });
}

void StringGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    // Qt picks a current index of its own when it gets the focus; ours stands.
    showCurrentCell();
}

} // namespace ui
