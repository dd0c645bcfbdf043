/*
 * Drives a ui::StringGrid with simulated mouse and keyboard input and direct calls, and checks its
 * stored texts, current cell, selection events and Qt view. Tests of behaviour build a GridWindow,
 * act through the user helpers or the grid's setters, then compare the logged events and the
 * current cell; tests of the text store alone use a grid with no parent and no window. Counts,
 * texts and the current cell are read at once, but the view's model catches up later, so checks of
 * it after a change of counts first call user::settle().
 */
#include "core/failure.h"
#include "scriptedanswerer.h"
#include "ui/form.h"
#include "ui/stringgrid.h"
#include "useractions.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {

// A shown window with one grid; every cell-selection event is logged as
// "column,row" with the row count the handler saw.
class GridWindow {
public:
    // With the defaults, row 0 is the fixed header and rows 1 to 11 are open to the current cell,
    // so the last cell is 4,11.
    explicit GridWindow(int columns = 5, int rows = 12)
    {
        form.setOuterBounds({100, 100, 540, 340});
        grid = new ui::StringGrid(&form, QStringLiteral("tablazat"), {16, 16, 489, 300}, columns, rows);
        // The event is logged before the handler refuses or fails, so an attempt that is turned
        // down still leaves its entry. The lambda holds a pointer to this object, which must
        // therefore stay where it was built.
        grid->onSelectCell([this](int column, int row, bool& canSelect) {
            events.append(QStringLiteral("%1,%2 of %3").arg(column).arg(row).arg(grid->rowCount()));
            // Thrown before canSelect is set, so failing outranks refusing when both are on.
            if (failing)
                throw Failure(QStringLiteral("Invalid variant type conversion"));
            canSelect = !refusing;
        });
        form.show();
        // QVERIFY would only return from this constructor and let the test run on with a hidden
        // window, so the whole run is stopped instead.
        if (!QTest::qWaitForWindowExposed(&form))
            qFatal("the grid window was not shown");
    }

    // Asks the grid for its own idea of the current cell. The view's selection model holds a
    // second one, which some tests compare with it.
    QString current() const { return QStringLiteral("%1,%2").arg(grid->currentColumn()).arg(grid->currentRow()); }

    ui::Form form{QStringLiteral("Form1")};
    // Made with the form as its parent, so nothing here deletes it.
    ui::StringGrid* grid = nullptr;
    QStringList events;
    // Switched on by a test after its starting click, so that this first move is still allowed.
    bool refusing = false;
    bool failing = false;
};

// The gestures of the mouse() table. For DragTo the table's column and row are where the drag
// ends; it starts at 0,1.
enum class MouseAction { Click, ShiftClick, DoubleClick, DragTo };

} // namespace

// Lets the enum pass through QTest::addColumn and QFETCH, which store values by their meta type.
// The macro has to stand outside the namespace.
Q_DECLARE_METATYPE(MouseAction)

class StringGridTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startsOnFirstRowUnderHeader();
    void cellsKeepTheirTextsWhateverOrderTheyAreWritten_data();
    void cellsKeepTheirTextsWhateverOrderTheyAreWritten();
    void cellsAreKeptApartFromCounts_data();
    void cellsAreKeptApartFromCounts();
    void rowsSurviveRefillsThatMoveTheirRoom();
    void droppingCountsMovesCurrentCell_data();
    void droppingCountsMovesCurrentCell();
    void failureOfCountDropReachesCaller();
    void headerRowGivenUpForGood();
    void headerRowStaysOnTopWhileRowsScroll();
    void mouse_data();
    void mouse();
    void keyboard_data();
    void keyboard();
    void handlerRefusesMove_data();
    void handlerRefusesMove();
    void failingHandlerOnClickIsShown();
    void fillUpdatesViewOnce();
    void showsColumnsAndRowsAsSet();
};

void StringGridTest::startsOnFirstRowUnderHeader()
{
    GridWindow window(8, 3);
    QCOMPARE(window.current(), QStringLiteral("0,1"));
    QCOMPARE(window.grid->fixedRows(), 1);
    // Row 0 is drawn as the view's header, so the first cell the selection model can hold is that
    // of row 1.
    QCOMPARE(window.grid->selectionModel()->currentIndex(), window.grid->cellIndex(0, 1));
    // Taking up the starting cell does not ask the handler; only later moves do.
    QVERIFY(window.events.isEmpty());
}

void StringGridTest::cellsKeepTheirTextsWhateverOrderTheyAreWritten_data()
{
    // Each write is "column,row=text", or "row R=a|b" for a whole row at once; the row 1
    // read back as its first six cells.
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("row");
    // Six cells joined by bars always give five bars, so cells left empty at the end show up in
    // the expected text too.
    QTest::newRow("a fill, left to right")
        << QStringList{"0,1=Toldi", "1,1=Arany János", "2,1=", "3,1=Móra"} << "Toldi|Arany János||Móra||";
    QTest::newRow("a later fill over a longer row")
        << QStringList{"0,1=Az arany ember", "1,1=Jókai Mór",   "2,1=Mikszáth Kálmán",
                       "0,1=Toldi",          "1,1=Arany János", "2,1="}
        << "Toldi|Arany János||||";
    // The middle cell goes from one letter to a long text and then to nothing, with a write to its
    // right in between: a|b|c ends as a||x, and neither neighbour may shift.
    QTest::newRow("a middle cell grows and shrinks")
        << QStringList{"0,1=a", "1,1=b", "2,1=c", "1,1=hosszabb szöveg", "2,1=x", "1,1="} << "a||x|||";
    // Column 4 is written first, so columns 0 to 3 must read as empty until something is put
    // there, as column 1 then is.
    QTest::newRow("a cell past the ones written") << QStringList{"4,1=1872", "1,1=Jókai"} << "|Jókai|||1872|";
    QTest::newRow("rows written in turn") << QStringList{"0,2=második", "0,1=első", "1,2=x", "1,1=y"} << "első|y||||";
    // A whole-row write replaces the row: the 1872 in column 4 goes, although only two cells are
    // given.
    QTest::newRow("a whole row over cells written, the cells past it emptied")
        << QStringList{"0,1=x", "4,1=1872", "row 1=Toldi|Arany János"} << "Toldi|Arany János||||";
    QTest::newRow("a whole row over the row being written, then a cell of it")
        << QStringList{"0,1=x", "1,1=y", "row 1=Toldi|Arany", "2,1=Móra", "0,2=más"} << "Toldi|Arany|Móra|||";
    QTest::newRow("a cell over a whole row") << QStringList{"row 1=a|b", "0,1=hosszabb", "0,2=x"} << "hosszabb|b||||";
    // A list filled anew over the last one: the row was stored, another written after it.
    QTest::newRow("a stored row written again in part")
        << QStringList{"0,1=Az arany ember", "1,1=Jókai Mór", "2,1=1872", "0,2=más", "0,1=Toldi", "1,1=Arany János"}
        << "Toldi|Arany János|1872|||";
    // Only column 2 is written the second time; a and b before it and d after it must come through
    // from the stored row.
    QTest::newRow("a stored row written again past a cell it keeps")
        << QStringList{"0,1=a", "1,1=b", "2,1=c", "3,1=d", "0,2=x", "2,1=új", "0,2=y"} << "a|b|új|d||";
    QTest::newRow("a stored row written again, longer")
        << QStringList{"0,1=rövid", "0,2=x", "0,1=sokkal hosszabb szöveg a réginél", "0,2=y"}
        << "sokkal hosszabb szöveg a réginél|||||";
    QTest::newRow("a stored row written again, shorter")
        << QStringList{"0,1=nagyon hosszú régi szöveg", "1,1=b", "0,2=x", "0,1=a", "0,2=y"} << "a|b||||";
    QTest::newRow("a stored row written again whole")
        << QStringList{"row 1=Toldi|Arany", "0,2=x", "row 1=Egri|Gárdonyi", "0,2=y"} << "Egri|Gárdonyi||||";
    // Column 0 is written twice and column 1 emptied before the write to row 2, so the last text,
    // c, must win over both a and hosszú.
    QTest::newRow("a stored row written again over a cell twice")
        << QStringList{"0,1=a", "1,1=b", "0,2=x", "0,1=hosszú", "1,1=", "0,1=c", "0,2=y"} << "c|||||";
}

void StringGridTest::cellsKeepTheirTextsWhateverOrderTheyAreWritten()
{
    QFETCH(QStringList, writes);
    QFETCH(QString, row);
    // Needs no window, since only the texts are read back. Six columns match the six cells each
    // expected row lists.
    ui::StringGrid grid(nullptr, QStringLiteral("tablazat"), {0, 0, 300, 200}, 6, 3);
    for (const QString& write : writes) {
        const QString place = write.section(u'=', 0, 0);
        if (place.startsWith(u"row ")) {
            // A whole-row write must name at least two cells, because exactly the first two pieces
            // are passed on.
            const QStringList cells = write.section(u'=', 1).split(u'|');
            grid.setRow(place.section(u' ', 1).toInt(), {cells[0], cells[1]});
            continue;
        }
        // The text is everything after the first equals sign, so it may be empty or hold further
        // equals signs.
        grid.setCell(place.section(u',', 0, 0).toInt(), place.section(u',', 1, 1).toInt(), write.section(u'=', 1));
    }

    // Row 1 alone is compared. The writes to row 2 in the table are there to make the grid leave
    // row 1 and come back to it.
    QStringList cells;
    for (int column = 0; column < 6; ++column)
        cells.append(grid.cell(column, 1));
    QCOMPARE(cells.join(u'|'), row);
}

// The rows' letters lie in shared blocks: a row written longer takes new room, one
// taken out leaves its room, and the store lays every row anew once more room is left
// than used. Lists filled again and again, longer, shorter, with rows taken out,
// put in and sorted, and a cell longer than a block, must read as last written.
void StringGridTest::rowsSurviveRefillsThatMoveTheirRoom()
{
    constexpr int rows = 3000;
    ui::StringGrid grid(nullptr, QStringLiteral("tablazat"), {0, 0, 300, 200}, 3, rows);
    // A plain copy of what the grid should hold, changed step by step along with it and compared
    // cell by cell after each round.
    QList<QStringList> expected(rows);
    const auto fill = [&](int round) {
        for (int row = 0; row < grid.rowCount(); ++row) {
            // Gives each row another length in each round: row 10 has 96 % 60 = 36 in round 2, so
            // 4 repeats, and 109 % 60 = 49 in round 3, so 5. Outside the special first row,
            // repeats run from 1 to 6.
            const int length = (row * 7 + round * 13) % 60;
            // The first row of a store still empty is longer than its first block.
            const int repeats = row == 0 && round == 0 ? 1000 : length / 10 + 1;
            // Row 1234 gets a cell of 200000 characters in round 3 and an empty one in the next
            // fill, so its large room is both taken and given up.
            const QStringList cells{QStringLiteral("Őrző %1/%2 ").arg(row).arg(round).repeated(repeats),
                                    row == 1234 && round == 3 ? QStringLiteral("árvíztűrő ").repeated(20000)
                                                              : QString(),
                                    QString::number(row * round)};
            // Even rows go in cell by cell and odd rows whole, so both ways of writing are mixed
            // within one fill.
            if (row % 2 == 0) {
                for (int column = 0; column < 3; ++column)
                    grid.setCell(column, row, cells[column]);
            } else {
                grid.setRow(row, {cells[0], cells[1], cells[2]});
            }
            expected[row] = cells;
        }
    };
    for (int round = 0; round < 12; ++round) {
        fill(round);
        // Rounds 1, 5 and 9 take out a hundred rows, 100 to 397 by threes, and put a short one in
        // the same place. The row count ends at 3000 again, and the cells not given must read as
        // empty.
        if (round % 4 == 1) {
            for (int row = 100; row < 400; row += 3) {
                grid.removeRow(row);
                expected.removeAt(row);
                grid.insertRow(row, {QStringLiteral("új %1").arg(row)});
                expected.insert(row, {QStringLiteral("új %1").arg(row), QString(), QString()});
            }
        }
        // Rounds 2, 6 and 10 turn the rows under the header round. The order counts from the first
        // row below the header: its first entry, 2998, brings row 2999 up to row 1. Row 0 is not
        // part of it, hence begin() + 1 in the expected list.
        if (round % 4 == 2) {
            std::vector<int> order;
            for (int row = rows - 2; row >= 0; --row)
                order.push_back(row);
            grid.reorderRows(order);
            std::reverse(expected.begin() + 1, expected.end());
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 3; ++column) {
                // Compared by hand so that a failure can name the round, row and column. Only the
                // first 40 characters are shown, as a cell may be very long.
                if (grid.cellView(column, row) != expected[row][column])
                    QFAIL(qPrintable(QStringLiteral("round %1, row %2, column %3 read otherwise: %4")
                                         .arg(round)
                                         .arg(row)
                                         .arg(column)
                                         .arg(grid.cellView(column, row).left(40))));
            }
        }
    }
}

void StringGridTest::cellsAreKeptApartFromCounts_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("columnsAfter");
    QTest::addColumn<int>("rowsAfter");

    QTest::newRow("inside the counts") << 2 << 1 << 5 << 3;
    // The text is set in column 8 of a grid that has five: writing past the counts must keep the
    // text without raising the counts.
    QTest::newRow("beyond the column count") << 8 << 1 << 5 << 3;
    QTest::newRow("beyond the row count") << 0 << 10 << 5 << 3;
    QTest::newRow("hidden by a lower row count") << 1 << 2 << 5 << 2;
    QTest::newRow("hidden by a lower column count") << 4 << 1 << 3 << 3;
}

void StringGridTest::cellsAreKeptApartFromCounts()
{
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(int, columnsAfter);
    QFETCH(int, rowsAfter);
    GridWindow window(5, 3);
    ui::StringGrid& grid = *window.grid;

    grid.setCell(column, row, QStringLiteral("Egri csillagok"));
    grid.setColumnCount(columnsAfter);
    grid.setRowCount(rowsAfter);

    // Lowering a count hides cells but does not erase them, so the text is read back even where
    // the grid no longer shows it. The empty neighbours show that the write did not land
    // elsewhere.
    QCOMPARE(grid.cell(column, row), QStringLiteral("Egri csillagok"));
    QCOMPARE(grid.cell(column + 1, row), QString());
    QCOMPARE(grid.cell(column, row + 1), QString());
    // The model follows the new counts only after pending work has run, so it may not be asked
    // before this.
    user::settle();
    QCOMPARE(grid.model()->columnCount(), columnsAfter);
    // The fixed row stands above the rows the view's model holds.
    QCOMPARE(grid.model()->rowCount(), rowsAfter - 1);
    const QModelIndex shown = grid.cellIndex(column, row);
    // A cell has an index just when both counts cover it: column 4 with three columns left has
    // none, though its text is still there.
    QCOMPARE(shown.isValid(), column < columnsAfter && row < rowsAfter);
}

void StringGridTest::droppingCountsMovesCurrentCell_data()
{
    QTest::addColumn<int>("startColumn");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("current");

    // The click logs the first event and the drop the second. Row 5 is past a count of 2, so the
    // current cell goes to the last row, 1, and the handler already sees the new count.
    QTest::newRow("row count below the current row")
        << 1 << 5 << 5 << 2 << QStringList{"1,5 of 12", "1,1 of 2"} << "1,1";
    QTest::newRow("row count just above the current row") << 1 << 5 << 5 << 6 << QStringList{"1,5 of 12"} << "1,5";
    // Row 1 is still the last row of two, so nothing moves and no event follows the click's.
    QTest::newRow("current cell in row 1 stays") << 2 << 1 << 5 << 2 << QStringList{"2,1 of 12"} << "2,1";
    QTest::newRow("column count below the current column")
        << 4 << 3 << 2 << 12 << QStringList{"4,3 of 12", "1,3 of 12"} << "1,3";
    // Dropping to one row leaves only the header, which then stops being fixed. The current cell
    // lands on row 0 without the handler being told, unlike in the other drops.
    QTest::newRow("row count 1 gives up the header, moving in silence")
        << 2 << 3 << 5 << 1 << QStringList{"2,3 of 12"} << "2,0";
}

void StringGridTest::droppingCountsMovesCurrentCell()
{
    QFETCH(int, startColumn);
    QFETCH(int, startRow);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(QStringList, events);
    QFETCH(QString, current);
    GridWindow window;

    user::clickCell(*window.grid, startColumn, startRow);
    window.grid->setColumnCount(columns);
    window.grid->setRowCount(rows);

    // Checked before settling: the move and its event belong to the count call itself. The view's
    // selection is compared only afterwards.
    QCOMPARE(window.events, events);
    QCOMPARE(window.current(), current);
    user::settle();
    QCOMPARE(window.grid->selectionModel()->currentIndex(),
             window.grid->cellIndex(window.grid->currentColumn(), window.grid->currentRow()));
}

void StringGridTest::failureOfCountDropReachesCaller()
{
    GridWindow window;
    user::clickCell(*window.grid, 0, 4);
    // Set after the click, so that the click can bring the current cell to row 4; the drop to
    // three rows then has to move it and so meets the failing handler.
    window.failing = true;

    QVERIFY_THROWS_EXCEPTION(Failure, window.grid->setRowCount(3));
    // The count is already changed when the handler throws, and the failure does not put it back.
    QCOMPARE(window.grid->rowCount(), 3);
}

void StringGridTest::headerRowGivenUpForGood()
{
    GridWindow window(5, 3);
    ui::StringGrid& grid = *window.grid;
    grid.setCell(0, 0, QStringLiteral("cÍm"));

    // One row leaves no room for a header and a row, so the fixed row is given up; raising the
    // count to 4 must not bring it back.
    grid.setRowCount(1);
    grid.setRowCount(4);
    // While row 0 is a header, a click on it is ignored, so this event proves that the row has
    // become an ordinary one.
    user::clickCell(grid, 0, 0);

    QCOMPARE(grid.fixedRows(), 0);
    QCOMPARE(window.events.last(), QStringLiteral("0,0 of 4"));
    QCOMPARE(window.current(), QStringLiteral("0,0"));
    QCOMPARE(grid.cell(0, 0), QStringLiteral("cÍm"));
    // The former header is an ordinary row of the view now, and no header stands above it.
    QVERIFY(grid.horizontalHeader()->isHidden());
    QCOMPARE(grid.cellIndex(0, 0).data().toString(), QStringLiteral("cÍm"));

    // With no fixed row left to give up, a drop to one row moves the current cell
    // like any other drop, and tells the handler.
    user::clickCell(grid, 2, 3);
    grid.setRowCount(1);
    QCOMPARE(window.events.last(), QStringLiteral("2,0 of 1"));
    QCOMPARE(window.current(), QStringLiteral("2,0"));
}

void StringGridTest::headerRowStaysOnTopWhileRowsScroll()
{
    GridWindow window(5, 3);
    ui::StringGrid& grid = *window.grid;
    grid.setCell(0, 0, QStringLiteral("cÍm"));
    // Rows are written while the count is still 3; the texts past it wait until the count is
    // raised.
    for (int row = 1; row <= 50; ++row)
        grid.setCell(0, row, QString::number(row));
    grid.setRowCount(51);

    // Fifty rows of 24 pixels need 1200, against a grid 300 high, so row 50 can be reached only by
    // scrolling.
    user::clickCell(grid, 0, 50);

    QVERIFY(grid.verticalScrollBar()->value() > 0);
    QVERIFY(grid.horizontalHeader()->isVisible());
    // The header sits right inside the frame, exactly where it was before scrolling.
    QCOMPARE(grid.horizontalHeader()->geometry().top(), grid.frameWidth());
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("cÍm"));
}

void StringGridTest::mouse_data()
{
    QTest::addColumn<MouseAction>("action");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("current");

    QTest::newRow("click on a cell") << MouseAction::Click << 3 << 2 << QStringList{"3,2 of 12"} << "3,2";
    // A click on the cell that is already current still asks the handler, unlike a key that cannot
    // move any further.
    QTest::newRow("click on the current cell") << MouseAction::Click << 0 << 1 << QStringList{"0,1 of 12"} << "0,1";
    QTest::newRow("click on the header row") << MouseAction::Click << 2 << 0 << QStringList{} << "0,1";
    // A shift-click neither extends the selection nor moves the current cell, and the handler is
    // not asked.
    QTest::newRow("shift-click") << MouseAction::ShiftClick << 3 << 2 << QStringList{} << "0,1";
    QTest::newRow("double click fires for its first press only")
        << MouseAction::DoubleClick << 3 << 2 << QStringList{"3,2 of 12"} << "3,2";
    // Only the press at 0,1 is reported. Dragging on to 3,4 neither moves the current cell nor
    // selects the cells between.
    QTest::newRow("drag from the current cell") << MouseAction::DragTo << 3 << 4 << QStringList{"0,1 of 12"} << "0,1";
}

void StringGridTest::mouse()
{
    QFETCH(MouseAction, action);
    QFETCH(int, column);
    QFETCH(int, row);
    QFETCH(QStringList, events);
    QFETCH(QString, current);
    GridWindow window;
    ui::StringGrid& grid = *window.grid;

    switch (action) {
    case MouseAction::Click:
        user::clickCell(grid, column, row);
        break;
    case MouseAction::ShiftClick:
        user::clickCell(grid, column, row, Qt::ShiftModifier);
        break;
    case MouseAction::DoubleClick:
        user::doubleClickCell(grid, column, row);
        break;
    case MouseAction::DragTo:
        user::dragCell(grid, 0, 1, column, row);
        break;
    }

    QCOMPARE(window.events, events);
    QCOMPARE(window.current(), current);
    // Whatever the gesture, one cell stays selected; a range would mean that the view had extended
    // the selection.
    QCOMPARE(grid.selectionModel()->selectedIndexes().size(), 1);
}

void StringGridTest::keyboard_data()
{
    QTest::addColumn<int>("startColumn");
    QTest::addColumn<int>("startRow");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("current");

    // Keys and modifiers travel through the table as plain int columns and are turned back into Qt
    // types in keyboard().
    const int none = Qt::NoModifier;
    QTest::newRow("down") << 1 << 1 << int(Qt::Key_Down) << none << QStringList{"1,2 of 12"} << "1,2";
    // Row 1 is the top row for the keys. A key that leads nowhere logs no event, as the cases at
    // the first column and last row show too.
    QTest::newRow("up stops under the header") << 1 << 1 << int(Qt::Key_Up) << none << QStringList{} << "1,1";
    QTest::newRow("up") << 1 << 3 << int(Qt::Key_Up) << none << QStringList{"1,2 of 12"} << "1,2";
    QTest::newRow("left at the first column") << 0 << 2 << int(Qt::Key_Left) << none << QStringList{} << "0,2";
    QTest::newRow("right") << 0 << 2 << int(Qt::Key_Right) << none << QStringList{"1,2 of 12"} << "1,2";
    QTest::newRow("down at the last row") << 2 << 11 << int(Qt::Key_Down) << none << QStringList{} << "2,11";
    QTest::newRow("end") << 1 << 4 << int(Qt::Key_End) << none << QStringList{"4,4 of 12"} << "4,4";
    QTest::newRow("home") << 3 << 4 << int(Qt::Key_Home) << none << QStringList{"0,4 of 12"} << "0,4";
    // With Ctrl the whole grid counts, not just the row: End goes to 4,11, and Home to 0,1, under
    // the header.
    QTest::newRow("ctrl+end") << 1 << 4 << int(Qt::Key_End) << int(Qt::ControlModifier) << QStringList{"4,11 of 12"}
                              << "4,11";
    QTest::newRow("ctrl+home") << 3 << 4 << int(Qt::Key_Home) << int(Qt::ControlModifier) << QStringList{"0,1 of 12"}
                               << "0,1";
    QTest::newRow("page down stops at the last row")
        << 0 << 5 << int(Qt::Key_PageDown) << none << QStringList{"0,11 of 12"} << "0,11";
    QTest::newRow("a letter moves nothing") << 0 << 5 << int(Qt::Key_A) << none << QStringList{} << "0,5";
}

void StringGridTest::keyboard()
{
    QFETCH(int, startColumn);
    QFETCH(int, startRow);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, events);
    QFETCH(QString, current);
    GridWindow window;
    user::clickCell(*window.grid, startColumn, startRow);
    // Drops the event of the starting click, so the table lists only what the key caused.
    window.events.clear();

    user::pressKey(*window.grid, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(window.events, events);
    QCOMPARE(window.current(), current);
    user::settle();
    QCOMPARE(window.grid->selectionModel()->currentIndex(),
             window.grid->cellIndex(window.grid->currentColumn(), window.grid->currentRow()));
}

void StringGridTest::handlerRefusesMove_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("click") << "click";
    QTest::newRow("key") << "key";
    // Any value other than click or key takes the last branch of the test, the row count drop.
    QTest::newRow("row count drop") << "rows";
}

void StringGridTest::handlerRefusesMove()
{
    QFETCH(QString, how);
    GridWindow window;
    user::clickCell(*window.grid, 2, 6);
    window.refusing = true;

    if (how == QLatin1String("click"))
        user::clickCell(*window.grid, 1, 3);
    else if (how == QLatin1String("key"))
        user::pressKey(*window.grid, Qt::Key_Down);
    else
        window.grid->setRowCount(4);

    // One event for the starting click and one for the refused attempt: the handler is asked once
    // and not again after its refusal.
    QCOMPARE(window.events.size(), 2);
    // A refusal holds even for the drop to four rows, where the current cell stays on row 6, past
    // the new count.
    QCOMPARE(window.current(), QStringLiteral("2,6"));
}

void StringGridTest::failingHandlerOnClickIsShown()
{
    // Set up before the click, so that it is there to record the message the click brings up.
    ScriptedAnswerer answerer;
    GridWindow window;
    window.failing = true;

    user::clickCell(*window.grid, 1, 2);

    // Here the failure ends as an error message with a full stop added, while one met during a
    // count drop is thrown to the caller. Either way the handler has already logged its event.
    QCOMPARE(answerer.log(), QStringList{"error: Invalid variant type conversion."});
    QCOMPARE(window.current(), QStringLiteral("0,1"));
}

void StringGridTest::fillUpdatesViewOnce()
{
    constexpr int books = 100000;
    GridWindow window(8, 3);
    ui::StringGrid& grid = *window.grid;
    // Puts the current cell on row 2, so that the first count set in the loop, 2, has to move it
    // up to row 1.
    user::clickCell(grid, 0, 2);
    window.events.clear();
    // Watching starts before the fill, so a change of the model made during the loop would be
    // counted.
    QSignalSpy inserted(grid.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(grid.model(), &QAbstractItemModel::rowsRemoved);

    for (int row = 1; row <= books; ++row) {
        // Nine cells go into a grid of eight columns; the last is stored but not shown.
        for (int column = 0; column < 9; ++column)
            grid.setCell(column, row, QString::number(row * 10 + column));
        // The count includes the header, hence row + 1. It falls from 3 to 2 on the first pass and
        // then grows by one each time.
        grid.setRowCount(row + 1);
        QCOMPARE(grid.rowCount(), row + 1);
    }

    QCOMPARE(window.events, QStringList{"0,1 of 2"});
    // The grid's own count was right after every pass, yet the model has not moved: 100000
    // separate insertions would be far too slow.
    QCOMPARE(inserted.size() + removed.size(), 0);
    user::settle();
    // All the passes reach the view as one insertion, from 2 rows to 100000. The short drop at the
    // start is never seen as a removal.
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(removed.size(), 0);
    QCOMPARE(grid.model()->rowCount(), books);
    // Row 100000 times 10 plus column 4. The model's rows leave out the header, so its last row is
    // the grid's row 100000.
    QCOMPARE(grid.cellIndex(4, books).data().toString(), QStringLiteral("1000004"));
    QCOMPARE(grid.cell(8, books), QStringLiteral("1000008"));
}

void StringGridTest::showsColumnsAndRowsAsSet()
{
    GridWindow window(8, 3);
    ui::StringGrid& grid = *window.grid;
    grid.setColumnCount(5);
    grid.setColumnWidth(0, 101);
    grid.setColumnWidth(2, 112);
    grid.setCell(0, 0, QStringLiteral("cÍm"));
    user::settle();

    QCOMPARE(grid.columnWidth(0), 101);
    // Column 1 was given no width, so it shows the grid's default of 64, and the widths set beside
    // it have not touched it.
    QCOMPARE(grid.columnWidth(1), 64);
    QCOMPARE(grid.columnWidth(2), 112);
    QCOMPARE(grid.rowHeight(1), 24);
    QVERIFY(grid.horizontalHeader()->isVisible());
    QCOMPARE(grid.horizontalHeader()->height(), 24);
    QVERIFY(grid.verticalHeader()->isHidden());
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("cÍm"));
    // The header row has no index in the view; its text is reached through headerData instead.
    QVERIFY(!grid.cellIndex(0, 0).isValid());
    QVERIFY(!(grid.cellIndex(0, 1).flags() & Qt::ItemIsEditable));
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the test class is declared in this source file.
QTEST_MAIN(StringGridTest)
#include "tst_stringgrid.moc"
