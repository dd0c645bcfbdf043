/*
 * Keeps a list box's entries for the program and lets the view see those published. append() adds
 * to the store without a signal, publish() announces the rows added since, and clear() empties
 * both within one model reset.
 */
#include "listboxmodel.h"

namespace ui {

QString ListBoxModel::text(int index) const
{
    // A text starts where the one before it ends: after "ab" and "cde" the ends are 2 and 5, so
    // index 1 reads 3 bytes from offset 2.
    const qsizetype start = index == 0 ? 0 : m_entries[std::size_t(index) - 1].textEnd;
    const qsizetype end = m_entries[std::size_t(index)].textEnd;
    return QString::fromUtf8(m_texts.constData() + start, end - start);
}

void ListBoxModel::append(QUtf8StringView text, std::int32_t id)
{
    m_texts.append(text.data(), text.size());
    m_entries.push_back({m_texts.size(), id});
}

void ListBoxModel::clear()
{
    beginResetModel();
    // Emptied, not freed: the next fill is most often as long.
    m_texts.resize(0);
    m_entries.clear();
    m_shown = 0;
    endResetModel();
}

void ListBoxModel::publish()
{
    if (m_shown == entries())
        return;
    // With 3 shown and 5 held, rows 3 to 4 are announced.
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
        return text(index.row());
    default:
        return {};
    }
}

Qt::ItemFlags ListBoxModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace ui
