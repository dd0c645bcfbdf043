#pragma once

#include "ui/updown.h"

#include <QPoint>
#include <Qt>

class QAbstractButton;
class QMenu;
class QString;
class QTabWidget;
class QWidget;

namespace ui {
class ComboBox;
class ListBox;
class StringGrid;
} // namespace ui

// What a user does with the mouse and the keys, on the real widgets, headless.
namespace user {

// Lets the program's pending work run, such as the view of a grid catching up with
// the rows a fill wrote.
void settle();

void click(QAbstractButton& button);

// The cell is scrolled into view first, as a user would.
void clickCell(ui::StringGrid& grid, int column, int row, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// A click on the column's caption in the header, as a user sorts a grid by it.
void clickHeader(ui::StringGrid& grid, int column);
void doubleClickCell(ui::StringGrid& grid, int column, int row);
// Presses on one cell, moves to the other with the button held, and lets go there.
void dragCell(ui::StringGrid& grid, int fromColumn, int fromRow, int toColumn, int toRow);

// A click into the box, at its middle, as a user puts the caret there.
void clickInto(QWidget& box);

// A key pressed in the widget after it took the focus.
void pressKey(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

void clickListEntry(ui::ListBox& list, int index);

// The right button pressed and let go on a cell or an entry, through the window as the
// window system delivers it, and the context menu that opened; the test fails when
// none did. At a spot of a widget, where no cell or entry is meant.
QMenu& rightClickAt(QWidget& widget, QPoint position);
QMenu& rightClickCell(ui::StringGrid& grid, int column, int row);
QMenu& rightClickListEntry(ui::ListBox& list, int index);
// The menu key pressed while the widget has the focus, and the menu that opened.
QMenu& pressMenuKey(QWidget& widget);
// Clicks the entry of an open menu; the test fails when it has no entry of that text.
void chooseMenuEntry(QMenu& menu, const QString& text);

// Alt and the access key pressed in the window, and the menu of its menu bar that
// opened; the test fails when none did.
QMenu& pressMenuBarKey(QWidget& window, Qt::Key key);
// The access key of an entry pressed in the open menu.
void pressEntryKey(QMenu& menu, Qt::Key key);
// A key pressed in the window as it is, wherever its focus is, as for a shortcut.
void pressShortcut(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Opens the drop-down and clicks the item in its list.
void chooseItem(ui::ComboBox& comboBox, int index);

// Types the text where the widget's focus lands, letter by letter; any letter,
// Hungarian ones included.
void type(QWidget& widget, const QString& text);

// The main window's pages, in the order of their tabs.
enum Page { BookPage = 0, MemberPage = 1, LoansPage = 2 };

// The main window's page control, or any other window's tabs.
void clickTab(QTabWidget& pages, int index);

void pressUpDown(ui::UpDown& upDown, ui::UpDown::Direction direction);

} // namespace user
