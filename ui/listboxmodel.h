#pragma once

#include <QAbstractListModel>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace ui {

// A list box's entries as the view sees them: each a text and the id of the record it
// names. Entries added take effect at once for the program; the view learns of them
// only at publish(), so that a fill of many entries costs one insertion, not one per
// entry, and no item object per entry.
class ListBoxModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int entries() const { return int(m_ids.size()); }
    const QString& text(int index) const { return m_texts.at(index); }
    std::int32_t id(int index) const { return m_ids[std::size_t(index)]; }

    void append(const QString& text, std::int32_t id);
    void clear();
    void publish();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList m_texts;
    std::vector<std::int32_t> m_ids;
    int m_shown = 0;
};

} // namespace ui
