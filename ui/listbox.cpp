/*
 * A list of texts with ids, where a new entry counts at once but becomes an item of the view
 * later. addItem() records the id and parks the text in m_pending; updateView() turns the parked
 * texts into items in one go, from the event loop or earlier when input or setItemIndex() needs
 * them. User input that picks an entry runs the click handler through guarded().
 */
#include "listbox.h"

#include "busy.h"
#include "core/failure.h"
#include "exportmenu.h"
#include "guard.h"
#include "itemheight.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace ui {

ListBox::ListBox(QWidget* parent, const QString& name, Bounds bounds)
    : QListWidget(parent)
{
    setItemDelegate(new DesignHeightDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Item rows must stay in the order of m_ids, which is looked up by the same index.
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    place(*this, name, bounds);
    installExportMenu(*this);
}

void ListBox::clearItems()
{
    // Texts, ids and items go together; an update still queued then finds nothing pending and
    // returns.
    m_pending.clear();
    m_ids.clear();
    clear();
}

void ListBox::addItem(const QString& text, std::int32_t id)
{
    HandlerWork::rowFilled();
    m_pending.append(text);
    m_ids.push_back(id);
    scheduleViewUpdate();
}

int ListBox::count() const
{
    return int(m_ids.size());
}

void ListBox::requireEntry(int index) const
{
    if (index < 0 || index >= count())
        throw Failure(QStringLiteral("List index out of bounds (%1)").arg(index));
}

QString ListBox::itemText(int index) const
{
    requireEntry(index);
    const int shown = QListWidget::count();
    // Pending texts follow the shown ones: with 3 items shown and 2 pending, index 4 is
    // m_pending.at(1).
    return index < shown ? item(index)->text() : m_pending.at(index - shown);
}

std::int32_t ListBox::itemId(int index) const
{
    requireEntry(index);
    return m_ids[std::size_t(index)];
}

void ListBox::scheduleViewUpdate()
{
    if (m_viewUpdateScheduled)
        return;
    m_viewUpdateScheduled = true;
    // Queued, so it runs after the current fill has returned to the event loop; the flag keeps it
    // to one call for many entries.
    QMetaObject::invokeMethod(this, &ListBox::updateView, Qt::QueuedConnection);
}

void ListBox::updateView()
{
    m_viewUpdateScheduled = false;
    if (m_pending.isEmpty())
        return;
    addItems(m_pending);
    m_pending.clear();
}

// Position 7 among 5 entries gives 4, and an empty list gives -1.
int ListBox::nearestIndex(int position) const
{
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

// Selects by program without running the click handler. Pending entries become items first, since
// a row not yet in the view cannot be selected. An index out of range, such as -1, leaves nothing
// selected.
void ListBox::setItemIndex(int index)
{
    updateView();
    if (index >= 0 && index < count()) {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        return;
    }
    clearSelection();
    selectionModel()->clearCurrentIndex();
}

void ListBox::onClick(std::function<void()> handler)
{
    m_onClick = std::move(handler);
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
    return QListWidget::selectionCommand(index, event);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    updateView();
    QListWidget::mousePressEvent(event);
    // A press on an entry is the user's pick, also when the entry was already selected.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        fireClick();
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging can carry the selection to another entry; only a real change counts as a pick.
    const int before = itemIndex();
    QListWidget::mouseMoveEvent(event);
    if (itemIndex() != before)
        fireClick();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    updateView();
    // Compared with the index after Qt has handled the key, so keys that leave the selection alone
    // do not run the handler.
    const int before = itemIndex();
    QListWidget::keyPressEvent(event);
    if (itemIndex() != before)
        fireClick();
}

} // namespace ui
