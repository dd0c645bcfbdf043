#pragma once

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// Names by the ids of their records. Ids a table hands out one after another are
// kept in a plain array, which a list of tens of thousands of rows looks up without
// hashing or wandering through memory; an id far beyond the others goes to a hash.
class NamesById {
public:
    void insert(std::int32_t id, const QString& name);
    // Null where the id is not known; a name found may be empty text.
    const QString* find(std::int32_t id) const;
    qsizetype size() const { return m_size; }
    void clear();

private:
    std::vector<QString> m_dense;
    std::vector<bool> m_denseKnown;
    QHash<std::int32_t, QString> m_sparse;
    qsizetype m_size = 0;
};
