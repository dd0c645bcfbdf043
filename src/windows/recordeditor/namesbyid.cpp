#include "recordeditor/namesbyid.h"

#include <algorithm>

namespace {

// How far beyond the ids known an id may lie and still widen the array: enough for a
// table whose rows were deleted here and there, not for one stray id in the millions.
constexpr std::int64_t denseSlack = 1024;

} // namespace

void NamesById::insert(std::int32_t id, const QString& name)
{
    // An id kept in the hash stays there, whatever the array grows to cover since.
    if (!m_sparse.isEmpty()) {
        const auto kept = m_sparse.find(id);
        if (kept != m_sparse.end()) {
            *kept = name;
            return;
        }
    }
    const std::int64_t index = id;
    if (index >= 0 && index < std::int64_t(m_dense.size()) + std::max<std::int64_t>(m_size, denseSlack)) {
        if (index >= std::int64_t(m_dense.size())) {
            m_dense.resize(std::size_t(index) + 1);
            m_denseKnown.resize(std::size_t(index) + 1);
        }
        if (!m_denseKnown[std::size_t(index)]) {
            m_denseKnown[std::size_t(index)] = true;
            ++m_size;
        }
        m_dense[std::size_t(index)] = name;
        return;
    }
    m_sparse.insert(id, name);
    ++m_size;
}

const QString* NamesById::find(std::int32_t id) const
{
    if (id >= 0 && std::size_t(id) < m_dense.size() && m_denseKnown[std::size_t(id)])
        return &m_dense[std::size_t(id)];
    if (m_sparse.isEmpty())
        return nullptr;
    const auto found = m_sparse.constFind(id);
    return found != m_sparse.cend() ? &*found : nullptr;
}

void NamesById::clear()
{
    m_dense.clear();
    m_denseKnown.clear();
    m_sparse.clear();
    m_size = 0;
}
