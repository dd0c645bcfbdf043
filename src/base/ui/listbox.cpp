/*
 * Shows texts, each with a number, of which the user can pick one. New entries go into the
 * ListBoxModel at once, but are published together by a queued updateView(). Code that needs them
 * sooner, such as setItemIndex() and the press and key handlers, calls updateView() first. The
 * handlers let QListView do its work, then call fireClick() when the pick calls for it; selecting
 * through setItemIndex() does not call it.
 */
#include "listbox.h"

#include "busy.h"
#include "core/failure.h"
#include "exportmenu.h"
#include "guard.h"
#include "itemheight.h"
#include "listboxmodel.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace ui {

ListBox::ListBox(QWidget* parent, const QString& name, Bounds bounds)
    : QListView(parent)
    , m_entries(new ListBoxModel(this))
{
    setModel(m_entries);
    setItemDelegate(new DesignHeightDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    place(*this, name, bounds);
    installExportMenu(*this);
}

void ListBox::clearItems()
{
    m_entries->clear();
}

void ListBox::addItem(const QString& text, std::int32_t id)
{
    addItem(QUtf8StringView(text.toUtf8()), id);
}

void ListBox::addItem(QUtf8StringView text, std::int32_t id)
{
    HandlerWork::rowFilled();
    m_entries->append(text, id);
    scheduleViewUpdate();
}

int ListBox::count() const
{
    return m_entries->entries();
}

void ListBox::requireEntry(int index) const
{
    // This also catches the -1 that itemIndex() gives when nothing is selected.
    if (index < 0 || index >= count())
        throw Failure(QStringLiteral("List index out of bounds (%1)").arg(index));
}

QString ListBox::itemText(int index) const
{
    requireEntry(index);
    return m_entries->text(index);
}

std::int32_t ListBox::itemId(int index) const
{
    requireEntry(index);
    return m_entries->id(index);
}

void ListBox::scheduleViewUpdate()
{
    // Filling 1000 entries in one go queues a single updateView(), not 1000.
    if (m_viewUpdateScheduled)
        return;
    m_viewUpdateScheduled = true;
    QMetaObject::invokeMethod(this, &ListBox::updateView, Qt::QueuedConnection);
}

void ListBox::updateView()
{
    // Cleared first, so that the next entry added schedules an update again.
    m_viewUpdateScheduled = false;
    m_entries->publish();
}

int ListBox::nearestIndex(int position) const
{
    // An empty list has no valid range to clamp to. With 5 entries, position 7 gives 4 and -2
    // gives 0.
    if (count() == 0)
        return -1;
    return std::clamp(position, 0, count() - 1);
}

int ListBox::itemIndex() const
{
    // The current row alone is not a selection: focus sets one without selecting.
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void ListBox::setItemIndex(int index)
{
    // Entries added just before may still be unpublished, and one of them may be the entry to
    // select.
    updateView();
    if (index >= 0 && index < count()) {
        selectionModel()->setCurrentIndex(m_entries->index(index), QItemSelectionModel::ClearAndSelect);
        return;
    }
    // An index out of range, such as -1, takes off both the selection and the current row.
    clearSelection();
    selectionModel()->clearCurrentIndex();
}

void ListBox::onClick(std::function<void()> handler)
{
    m_onClick = std::move(handler);
}

void ListBox::onDoubleClick(std::function<void()> handler)
{
    m_onDoubleClick = std::move(handler);
}

void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListView::mouseDoubleClickEvent(event);
    // A double click on the empty area below the entries, or with another button, does not run the
    // handler.
    if (m_onDoubleClick && event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        guarded(m_onDoubleClick);
}

void ListBox::fireClick()
{
    if (m_onClick)
        guarded(m_onClick);
}

QItemSelectionModel::SelectionFlags ListBox::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // The user picks an entry but never takes the selection off one: a Ctrl-click
    // selects like any click.
    if (index.isValid())
        return QItemSelectionModel::ClearAndSelect;
    return QListView::selectionCommand(index, event);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    updateView();
    QListView::mousePressEvent(event);
    // A press on an entry is the user's pick, also when the entry was already selected.
    if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).isValid())
        fireClick();
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with the button held can move the selection, so the handler runs at each change
    // rather than at each mouse move.
    const int before = itemIndex();
    QListView::mouseMoveEvent(event);
    if (itemIndex() != before)
        fireClick();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    // Published first, so that the keys can reach entries just added and the comparison starts
    // from an up-to-date list. A key that leaves the selection as it was, like Down on the last
    // entry, fires nothing.
    updateView();
    const int before = itemIndex();
    QListView::keyPressEvent(event);
    if (itemIndex() != before)
        fireClick();
}

} // namespace ui
