#include "listbox.h"

#include "core/failure.h"
#include "exportmenu.h"
#include "guard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <algorithm>

namespace ui {

namespace {

constexpr int itemHeight = 13;

// Entries as high as the design's lists, whatever the style would give them.
class DesignHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), itemHeight};
    }
};

} // namespace

ListBox::ListBox(QWidget* parent, const QString& name, Bounds bounds)
    : QListWidget(parent)
{
    setItemDelegate(new DesignHeightDelegate(this));
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTextElideMode(Qt::ElideNone);
    place(*this, name, bounds);
    installExportMenu(*this);
}

void ListBox::clearItems()
{
    clear();
}

void ListBox::addItem(const QString& text, std::int32_t id)
{
    auto* item = new QListWidgetItem(text, this);
    item->setData(Qt::UserRole, id);
}

int ListBox::count() const
{
    return QListWidget::count();
}

QListWidgetItem& ListBox::entry(int index) const
{
    QListWidgetItem* found = index >= 0 ? item(index) : nullptr;
    if (!found)
        throw Failure(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *found;
}

QString ListBox::itemText(int index) const
{
    return entry(index).text();
}

std::int32_t ListBox::itemId(int index) const
{
    return entry(index).data(Qt::UserRole).toInt();
}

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

void ListBox::setItemIndex(int index)
{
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
    QListWidget::mousePressEvent(event);
    // A press on an entry is the user's pick, also when the entry was already selected.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        fireClick();
}

void ListBox::mouseMoveEvent(QMouseEvent* event)
{
    const int before = itemIndex();
    QListWidget::mouseMoveEvent(event);
    if (itemIndex() != before)
        fireClick();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = itemIndex();
    QListWidget::keyPressEvent(event);
    if (itemIndex() != before)
        fireClick();
}

} // namespace ui
