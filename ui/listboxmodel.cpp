/*
 * Stores entries silently and shows them to the view in one insertion at publish(). m_shown is how
 * many the view knows of, and rowCount() and data() go no further than that.
 */
#include "listboxmodel.h"

namespace ui {

void ListBoxModel::append(const QString& text, std::int32_t id)
{
    m_texts.append(text);
    m_ids.push_back(id);
}

void ListBoxModel::clear()
{
    // Unlike append(), clearing reaches the view at once, through a reset.
    beginResetModel();
    m_texts.clear();
    m_ids.clear();
    m_shown = 0;
    endResetModel();
}

void ListBoxModel::publish()
{
    if (m_shown == entries())
        return;
    // The last row is inclusive: going from 3 shown to 5 entries inserts rows 3 to 4.
    beginInsertRows({}, m_shown, entries() - 1);
    m_shown = entries();
    endInsertRows();
}

int ListBoxModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_shown;
}

QVariant ListBoxModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_shown)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return m_texts.at(index.row());
    default:
        return {};
    }
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace ui
