#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

// Names by the ids of their records. Ids a table hands out one after another are
// kept in a plain array, which a list of tens of thousands of rows looks up without
// hashing or wandering through memory; an id far beyond the others goes to a hash.
// The names' letters are copied one after another into a few large blocks that never
// move: a hundred thousand titles are not a hundred thousand allocations to make and
// free, and the array of ids is small enough to stay in the processor's cache.
class NamesById {
public:
    void insert(std::int32_t id, QStringView name);
    // A null view where the id is not known; a name found may be empty text. Valid
    // until clear() or the end of the names.
    QStringView find(std::int32_t id) const;
    // The name found as a string of its own, made at its first asking and kept: a
    // small table's names are asked for again and again. Null where the id is not known.
    const QString* findString(std::int32_t id);
    qsizetype size() const { return m_size; }
    void clear();

private:
    // The name's letters kept in the blocks; a view of them that is not null.
    QStringView keep(QStringView name);

    std::vector<QStringView> m_dense;
    QHash<std::int32_t, QStringView> m_sparse;
    // The strings findString() made, by id as the names are kept.
    std::vector<QString> m_denseStrings;
    QHash<std::int32_t, QString> m_strings;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    qsizetype m_blockRoom = 0;
    char16_t* m_free = nullptr;
    // Letters kept in the blocks.
    qsizetype m_letters = 0;
    qsizetype m_size = 0;
};
