#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QUtf8StringView>

#include <cstdint>
#include <vector>

namespace ui {

// A list box's entries as the view sees them: each a text and the id of the record it
// names. Entries added take effect at once for the program; the view learns of them
// only at publish(), so that a fill of many entries costs one insertion, not one per
// entry, and no item object per entry. The texts lie one after another in one UTF-8
// buffer, which a refill reuses: a fill allocates nothing per entry, and only the
// entries the view shows become strings.
class ListBoxModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int entries() const { return int(m_entries.size()); }
    QString text(int index) const;
    std::int32_t id(int index) const { return m_entries[std::size_t(index)].id; }

    void append(QUtf8StringView text, std::int32_t id);
    void clear();
    void publish();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Entry {
        qsizetype textEnd; // where its text ends in the buffer, and the next one's starts
        std::int32_t id;
    };

    QByteArray m_texts;
    std::vector<Entry> m_entries;
    int m_shown = 0;
};

} // namespace ui
