#include "db/statementcache.h"

#include <algorithm>

namespace db {

CachedStatement& StatementCache::find(const QString& text)
{
    const auto found =
        std::find_if(m_entries.begin(), m_entries.end(), [&text](const auto& entry) { return entry->text == text; });
    if (found != m_entries.end()) {
        std::rotate(found, found + 1, m_entries.end());
        return *m_entries.back();
    }
    if (m_entries.size() == capacity)
        m_entries.erase(m_entries.begin());
    auto entry = std::make_unique<CachedStatement>();
    entry->text = text;
    entry->marked = markParameters(text);
    m_entries.push_back(std::move(entry));
    return *m_entries.back();
}

void StatementCache::releasePrepared()
{
    // The next connection may be to another engine, the alias being read at each connect.
    for (const auto& entry : m_entries) {
        entry->prepared.reset();
        entry->engineSql = QString();
    }
}

} // namespace db
