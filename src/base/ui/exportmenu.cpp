/*
 * Gives a grid or list a right-click menu that copies, saves or prints its rows.
 * installExportMenu() hangs an ExportMenu on the view as a child object, with a RowSource of
 * callbacks that fetch the rows from that view when they are needed. The object filters the events
 * of the view and its viewport, so the view itself holds no menu code. The functions that add
 * entries or columns find the child again through menuOf(), so they must come after
 * installExportMenu() for the same view.
 */
#include "exportmenu.h"

#include "exportdialogs.h"
#include "guard.h"
#include "listbox.h"
#include "shownrows.h"
#include "stringgrid.h"
#include "tableprint.h"

#include "core/failure.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPrinter>
#include <QStandardPaths>

#include <functional>
#include <optional>

namespace ui {

namespace {

// Where a control's rows come from.
struct RowSource {
    // Called afresh for each printout, so the paper shows the rows as they stand then.
    std::function<TableText()> shown;
    // The shown rows with the cells kept out of sight that a saved file carries too.
    std::function<TableText(const QList<SavedColumn>&)> saved;
    // An empty list greys out the copy entry.
    std::function<QList<QStringList>()> selected;
    std::function<bool()> hasRows;
};

constexpr qreal printMarginMillimetres = 15;

// The handler runs inside guarded(), so a Failure thrown while saving or printing ends in the
// error box. The menu is the connection's context, which ends the connection along with it.
QAction* addEntry(QMenu& menu, const QString& text, std::function<void()> handler)
{
    QAction* action = menu.addAction(text);
    QObject::connect(action, &QAction::triggered, &menu, [handler = std::move(handler)] { guarded(handler); });
    return action;
}

// Watches the view and its viewport: the right button belongs to the menu, and never
// reaches the view, which would select with it.
class ExportMenu : public QObject {
public:
    // The view is parent to this object and to the menu, so Qt deletes both with it and m_view
    // stays valid for as long as events arrive here.
    ExportMenu(QAbstractItemView& view, RowSource rows)
        : QObject(&view)
        , m_view(view)
        , m_rows(std::move(rows))
        , m_menu(new QMenu(&view))
    {
        m_copy = addEntry(*m_menu, QStringLiteral("Másolás"), [this] { copy(); });
        m_save = addEntry(*m_menu, QStringLiteral("Mentés CSV-be…"), [this] { saveCsv(); });
        m_print = addEntry(*m_menu, QStringLiteral("Nyomtatás…"), [this] { print(); });
        // Both need the filter: mouse events go to the viewport, while the menu key's event goes
        // to the view, which holds the focus.
        view.installEventFilter(this);
        view.viewport()->installEventFilter(this);
    }

    void addOwnEntry(const QString& text, std::function<void()> handler)
    {
        // The separator goes in once, before the first entry of the window's own.
        if (!m_ownEntries) {
            m_menu->addSeparator();
            m_ownEntries = true;
        }
        addEntry(*m_menu, text, std::move(handler));
    }

    void addSavedColumn(SavedColumn column) { m_savedColumns.append(std::move(column)); }

    void addReadColumns(int keyCell, const QStringList& captions, SavedCellsReader read)
    {
        // A second call replaces the columns of the first, unlike addSavedColumn(), which adds to
        // the list.
        m_readColumns = ReadColumns{keyCell, captions, std::move(read)};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            // True swallows the event; for the other buttons the result is false and the view
            // handles the press as usual.
            return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        case QEvent::ContextMenu:
            popUp(*static_cast<QContextMenuEvent*>(event));
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }

private:
    void popUp(const QContextMenuEvent& event)
    {
        // Selection and rows may have changed since the last opening, so the entries are enabled
        // anew each time.
        m_copy->setEnabled(!m_rows.selected().isEmpty());
        const bool hasRows = m_rows.hasRows();
        m_save->setEnabled(hasRows);
        m_print->setEnabled(hasRows);
        // popup() returns at once, unlike exec(); the chosen entry's handler runs later from the
        // event loop.
        m_menu->popup(event.reason() == QContextMenuEvent::Mouse ? event.globalPos() : keyboardSpot());
    }

    // The menu key opens the menu at the current entry, where the user's eyes are.
    QPoint keyboardSpot() const
    {
        // With no current entry the rectangle is invalid, and with one scrolled out of sight it
        // misses the viewport; both cases fall back to the viewport's top left corner.
        const QRect current = m_view.visualRect(m_view.currentIndex());
        QWidget& viewport = *m_view.viewport();
        if (current.isValid() && viewport.rect().intersects(current))
            return viewport.mapToGlobal(current.bottomLeft());
        return viewport.mapToGlobal(QPoint(0, 0));
    }

    void copy() const { QGuiApplication::clipboard()->setText(clipboardText(m_rows.selected())); }

    void saveCsv() const
    {
        // The view's object name becomes the file name: a view named "books" suggests "books.csv"
        // in the user's documents folder.
        const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                      .filePath(m_view.objectName() + QStringLiteral(".csv"));
        const QString path = chooseSaveFile(m_view.window(), suggested);
        if (path.isEmpty())
            return;
        // The whole table is read and turned into bytes before writePrivateFile() starts, so a
        // failed read never gets as far as writing.
        writePrivateFile(path, csvBytes(savedTable()));
    }

    // The key rides along as a last saved cell, and gives way to the cells read for it.
    TableText savedTable() const
    {
        if (!m_readColumns)
            return m_rows.saved(m_savedColumns);
        // Asking for the key as one more saved column puts it last in the header and in each row.
        // With 3 shown columns, 1 saved column and 2 read ones, the header goes from 5 captions to
        // 4 without the key, then to 6.
        TableText table = m_rows.saved(m_savedColumns + QList<SavedColumn>{{m_readColumns->keyCell, QString()}});
        table.header.removeLast();
        table.header.append(m_readColumns->captions);
        QStringList keys;
        // Taking the key off each row in turn keeps keys[i] with table.rows[i], which the
        // appending below relies on.
        keys.reserve(table.rows.size());
        for (QStringList& row : table.rows)
            keys.append(row.takeLast());
        const QList<QStringList> cells = m_readColumns->read(keys);
        // The cells are matched to the rows by position alone. With 10 rows and 9 answers the loop
        // would read past the end, so a differing count stops the save.
        if (cells.size() != table.rows.size())
            throw Failure(
                QStringLiteral("%1: %2 rows read for %3").arg(m_view.objectName()).arg(cells.size()).arg(keys.size()));
        for (qsizetype row = 0; row < table.rows.size(); ++row)
            table.rows[row].append(cells[row]);
        return table;
    }

    void print() const
    {
        const QString title = m_view.window()->windowTitle();
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(title);
        printer.setPageMargins(
            QMarginsF(printMarginMillimetres, printMarginMillimetres, printMarginMillimetres, printMarginMillimetres),
            QPageLayout::Millimeter);
        // False ends the job before any row is fetched.
        if (!setUpPrinter(m_view.window(), printer))
            return;
        printTable(printer, title, m_rows.shown());
    }

    // Not owned: the view is this object's parent and outlives it.
    QAbstractItemView& m_view;
    RowSource m_rows;
    QMenu* m_menu;
    QAction* m_copy = nullptr;
    QAction* m_save = nullptr;
    QAction* m_print = nullptr;
    bool m_ownEntries = false;
    QList<SavedColumn> m_savedColumns;
    struct ReadColumns {
        int keyCell;
        QStringList captions;
        SavedCellsReader read;
    };
    // Empty until addReadColumns() is called; savedTable() then skips the key and the extra read.
    std::optional<ReadColumns> m_readColumns;
};

// Only direct children are searched, which is where the ExportMenu constructor puts itself. The
// class has no Q_OBJECT macro, so the search uses dynamic_cast rather than qobject_cast.
ExportMenu& menuOf(QAbstractItemView& view)
{
    for (QObject* child : view.children()) {
        if (auto* menu = dynamic_cast<ExportMenu*>(child))
            return *menu;
    }
    throw Failure(QStringLiteral("%1 has no context menu").arg(view.objectName()));
}

} // namespace

void installExportMenu(StringGrid& grid)
{
    // A grid always shows its header row, so there is always something to save.
    new ExportMenu(grid,
                   {[&grid] { return shownRows(grid); },
                    [&grid](const QList<SavedColumn>& columns) { return savedRows(grid, columns); },
                    [&grid] { return selectedRows(grid); }, [] { return true; }});
}

void installExportMenu(ListBox& list)
{
    // A list takes no saved columns, so its saved rows are the shown ones, and an empty list greys
    // out saving and printing.
    new ExportMenu(list,
                   {[&list] { return shownRows(list); }, [&list](const QList<SavedColumn>&) { return shownRows(list); },
                    [&list] { return selectedRows(list); }, [&list] { return list.count() > 0; }});
}

void addMenuEntry(StringGrid& grid, const QString& text, std::function<void()> handler)
{
    menuOf(grid).addOwnEntry(text, std::move(handler));
}

void addSavedColumn(StringGrid& grid, int cell, const QString& caption)
{
    menuOf(grid).addSavedColumn({cell, caption});
}

void addReadColumns(StringGrid& grid, int keyCell, const QStringList& captions, SavedCellsReader read)
{
    menuOf(grid).addReadColumns(keyCell, captions, std::move(read));
}

void addMenuEntry(ListBox& list, const QString& text, std::function<void()> handler)
{
    menuOf(list).addOwnEntry(text, std::move(handler));
}

} // namespace ui
