/*
 * Plays a user's mouse and key actions on live widgets by sending them Qt events. Actions on a
 * cell or an entry first bring the view up to date, then work out a point in the coordinates of
 * the viewport or header that receives the event. Key actions activate the window or focus the
 * widget and let that take effect before the key goes out. The functions that open a menu end in
 * openedMenu(), which hands back the active popup or ends the program when there is none. Some
 * actions settle afterwards, as clickHeader() does, while others, such as clickCell(), leave that
 * to the caller.
 */
#include "useractions.h"

#include "ui/combobox.h"
#include "ui/listbox.h"
#include "ui/stringgrid.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

namespace user {

namespace {

// Focus takes effect in an active window, so activation comes first; settle() delivers both before
// a caller asks for the focus widget.
void takeFocus(QWidget& widget)
{
    widget.activateWindow();
    widget.setFocus(Qt::OtherFocusReason);
    settle();
}

// Where a user points at a cell: in the rows, or in the fixed row on top of them.
struct CellSpot {
    // The viewport or header that gets the mouse event; centre is in its coordinates, not the
    // grid's.
    QWidget* widget;
    QPoint centre;
};

CellSpot cellSpot(ui::StringGrid& grid, int column, int row)
{
    grid.updateView();
    // Fixed rows are drawn by the header and have no spot in the viewport. A section that starts
    // at 100 and is 60 wide gives x = 130; the height is the middle of the whole header, whichever
    // fixed row was asked for.
    if (row < grid.fixedRows()) {
        QHeaderView& header = *grid.horizontalHeader();
        const int left = header.sectionViewportPosition(column);
        return {header.viewport(), QPoint(left + header.sectionSize(column) / 2, header.height() / 2)};
    }
    const QModelIndex cell = grid.cellIndex(column, row);
    if (!cell.isValid())
        qFatal("no cell %d, %d is shown in the grid", column, row);
    // Must come before visualRect(), whose result is relative to the viewport and shifts as the
    // grid scrolls.
    grid.scrollTo(cell);
    return {grid.viewport(), grid.visualRect(cell).center()};
}

// "buttons" is what is held once the event has happened: the left button for a press or a move,
// none for a release. The event is handled before this returns.
void sendMouse(QWidget& target, QEvent::Type type, QPoint position, Qt::MouseButtons buttons)
{
    const QPointF local(position);
    QMouseEvent event(type, local, target.mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

QMenu& openedMenu()
{
    settle();
    // A context menu is a popup, so Qt itself knows it and no caller has to say which widget owns
    // it.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible())
        qFatal("no context menu opened");
    return *menu;
}

// The list's entry, in the view and scrolled to.
QModelIndex shownEntry(ui::ListBox& list, int index)
{
    list.updateView();
    const QModelIndex entry = list.model()->index(index, 0);
    if (!entry.isValid())
        qFatal("the list has no entry %d", index);
    list.scrollTo(entry);
    return entry;
}

} // namespace

// Posted events go first, then whatever else is due. It is a single pass and does not wait for
// timers that run out later.
void settle()
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

void click(QAbstractButton& button)
{
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, button.rect().center());
}

void clickInto(QWidget& box)
{
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, box.rect().center());
}

void clickCell(ui::StringGrid& grid, int column, int row, Qt::KeyboardModifiers modifiers)
{
    const CellSpot spot = cellSpot(grid, column, row);
    QTest::mouseClick(spot.widget, Qt::LeftButton, modifiers, spot.centre);
}

void clickHeader(ui::StringGrid& grid, int column)
{
    // Row 0 leads cellSpot() to the header, so the grid must have at least one fixed row; without
    // one this would click the first row of data.
    clickCell(grid, column, 0);
    settle();
}

void doubleClickCell(ui::StringGrid& grid, int column, int row)
{
    // What the window system delivers for a double click: press, release, the second
    // press as a double click, release.
    const CellSpot spot = cellSpot(grid, column, row);
    sendMouse(*spot.widget, QEvent::MouseButtonPress, spot.centre, Qt::LeftButton);
    sendMouse(*spot.widget, QEvent::MouseButtonRelease, spot.centre, Qt::NoButton);
    sendMouse(*spot.widget, QEvent::MouseButtonDblClick, spot.centre, Qt::LeftButton);
    sendMouse(*spot.widget, QEvent::MouseButtonRelease, spot.centre, Qt::NoButton);
}

void dragCell(ui::StringGrid& grid, int fromColumn, int fromRow, int toColumn, int toRow)
{
    // Both cells lie in the rows below the fixed one, where a drag can start.
    const QPoint from = cellSpot(grid, fromColumn, fromRow).centre;
    // Looking up the second cell may scroll the grid after the first point was taken, so both
    // cells have to fit into the view together.
    const QPoint to = cellSpot(grid, toColumn, toRow).centre;
    QWidget& viewport = *grid.viewport();
    sendMouse(viewport, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // A stop halfway gives the grid movement with the button held before the target is reached:
    // from (10, 10) to (10, 70) it passes (10, 40).
    sendMouse(viewport, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

void pressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    takeFocus(widget);
    QTest::keyClick(&widget, key, modifiers);
}

void clickListEntry(ui::ListBox& list, int index)
{
    const QModelIndex entry = shownEntry(list, index);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, list.visualRect(entry).center());
}

QMenu& rightClickAt(QWidget& widget, QPoint position)
{
    // The window handle exists once the top-level widget has been shown, so show it before calling
    // this.
    QWindow& window = *widget.window()->windowHandle();
    const QPoint inWindow = window.mapFromGlobal(widget.mapToGlobal(position));
    // Sent to the window and not the widget, because there Qt turns a right click into a context
    // menu request. Platforms differ on whether press or release does so, hence both.
    QTest::mousePress(&window, Qt::RightButton, Qt::NoModifier, inWindow);
    QTest::mouseRelease(&window, Qt::RightButton, Qt::NoModifier, inWindow);
    return openedMenu();
}

QMenu& rightClickCell(ui::StringGrid& grid, int column, int row)
{
    const CellSpot spot = cellSpot(grid, column, row);
    return rightClickAt(*spot.widget, spot.centre);
}

QMenu& rightClickListEntry(ui::ListBox& list, int index)
{
    const QModelIndex entry = shownEntry(list, index);
    return rightClickAt(*list.viewport(), list.visualRect(entry).center());
}

QMenu& pressMenuKey(QWidget& widget)
{
    takeFocus(widget);
    // The window sends the menu key on to the focus widget as a context menu request.
    QWidget& target = QApplication::focusWidget() ? *QApplication::focusWidget() : widget;
    const QPoint centre = target.rect().center();
    // The Keyboard reason lets a handler tell this request from a right click.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, centre, target.mapToGlobal(centre));
    QApplication::sendEvent(&target, &request);
    return openedMenu();
}

void chooseMenuEntry(QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        // The whole text has to match, with the "&" that marks an access key: an entry "&Open" is
        // not found as "Open".
        if (action->text() != text)
            continue;
        const QPoint centre = menu.actionGeometry(action).center();
        // Moving there first makes the entry the menu's current one, as it is under a real
        // pointer.
        QTest::mouseMove(&menu, centre);
        QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, centre);
        settle();
        return;
    }
    qFatal("the menu has no entry %s", qPrintable(text));
}

QMenu& pressMenuBarKey(QWidget& window, Qt::Key key)
{
    window.activateWindow();
    settle();
    QTest::keyClick(&window, key, Qt::AltModifier);
    return openedMenu();
}

void pressEntryKey(QMenu& menu, Qt::Key key)
{
    QTest::keyClick(&menu, key);
    settle();
}

void pressShortcut(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    window.activateWindow();
    settle();
    // The focus may be in another window, a dialog for instance; the key then goes to the given
    // window itself.
    QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == &window
        ? QApplication::focusWidget()
        : &window;
    QTest::keyClick(target, key, modifiers);
    settle();
}

void chooseItem(ui::ComboBox& comboBox, int index)
{
    takeFocus(comboBox);
    comboBox.showPopup();
    settle();
    QAbstractItemView& popup = *comboBox.view();
    const QModelIndex item = popup.model()->index(index, comboBox.modelColumn());
    // An item further down a long list has no clickable spot until it is scrolled into the popup.
    popup.scrollTo(item);
    const QPoint centre = popup.visualRect(item).center();
    QTest::mouseMove(popup.viewport(), centre);
    QTest::mouseClick(popup.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    settle();
}

void type(QWidget& widget, const QString& text)
{
    takeFocus(widget);
    // The focus may land on a child or proxy of the widget. The target is picked once, so all
    // letters go to the same place even if one of them moves the focus.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &widget;
    // QTest's key clicks know only ASCII; a key event carries any text.
    for (const QChar letter : text) {
        // The letter travels as the event's text with an unknown key code, so widgets that act on
        // codes, such as Return, need pressKey() instead.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QApplication::sendEvent(target, &release);
    }
}

void clickTab(QTabWidget& pages, int index)
{
    QTabBar& tabs = *pages.tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(index).center());
}

void pressUpDown(ui::UpDown& upDown, ui::UpDown::Direction direction)
{
    // Aims at the middle of the upper or lower half: at a height of 40, y is 10 for up and 30 for
    // down.
    const int y = direction == ui::UpDown::Direction::Up ? upDown.height() / 4 : upDown.height() * 3 / 4;
    const QPoint point(upDown.width() / 2, y);
    QWidget* half = upDown.childAt(point);
    if (!half)
        qFatal("the up-down has no arrow there");
    // The arrow is a child with its own coordinates, so the point is mapped into it.
    QTest::mouseClick(half, Qt::LeftButton, Qt::NoModifier, half->mapFrom(&upDown, point));
}

} // namespace user
