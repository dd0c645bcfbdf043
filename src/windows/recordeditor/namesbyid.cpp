#include "recordeditor/namesbyid.h"

#include <algorithm>

namespace {

// How far beyond the ids known an id may lie and still widen the array: enough for a
// table whose rows were deleted here and there, not for one stray id in the millions.
constexpr std::int64_t denseSlack = 1024;

// Letters a block holds: a few thousand titles. The first blocks are smaller, each as
// large as the letters kept so far: a few names take no block the system must map.
constexpr qsizetype blockLetters = 64 * 1024;
constexpr qsizetype firstBlockLetters = 1024;

// What an empty name points at, so that it is told from an id not known.
constexpr char16_t noLetters[1] = {u'\0'};

} // namespace

QStringView NamesById::keep(QStringView name)
{
    if (name.isEmpty())
        return QStringView(noLetters, 0);
    if (name.size() > m_blockRoom) {
        const qsizetype letters = std::max(std::clamp(m_letters, firstBlockLetters, blockLetters), name.size());
        m_blocks.push_back(std::make_unique_for_overwrite<char16_t[]>(std::size_t(letters)));
        m_free = m_blocks.back().get();
        m_blockRoom = letters;
    }
    char16_t* const kept = m_free;
    std::copy(name.utf16(), name.utf16() + name.size(), kept);
    m_free += name.size();
    m_blockRoom -= name.size();
    m_letters += name.size();
    return QStringView(kept, name.size());
}

void NamesById::insert(std::int32_t id, QStringView name)
{
    if (id >= 0 && std::size_t(id) < m_denseStrings.size())
        m_denseStrings[std::size_t(id)] = QString();
    if (!m_strings.isEmpty())
        m_strings.remove(id);
    // An id kept in the hash stays there, whatever the array grows to cover since.
    if (!m_sparse.isEmpty()) {
        const auto kept = m_sparse.find(id);
        if (kept != m_sparse.end()) {
            *kept = keep(name);
            return;
        }
    }
    const std::int64_t index = id;
    if (index >= 0 && index < std::int64_t(m_dense.size()) + std::max<std::int64_t>(m_size, denseSlack)) {
        if (index >= std::int64_t(m_dense.size()))
            m_dense.resize(std::size_t(index) + 1);
        QStringView& at = m_dense[std::size_t(index)];
        if (at.isNull())
            ++m_size;
        at = keep(name);
        return;
    }
    m_sparse.insert(id, keep(name));
    ++m_size;
}

QStringView NamesById::find(std::int32_t id) const
{
    if (id >= 0 && std::size_t(id) < m_dense.size() && !m_dense[std::size_t(id)].isNull())
        return m_dense[std::size_t(id)];
    if (m_sparse.isEmpty())
        return {};
    const auto found = m_sparse.constFind(id);
    return found != m_sparse.cend() ? *found : QStringView();
}

const QString* NamesById::findString(std::int32_t id)
{
    const QStringView name = find(id);
    if (name.isNull())
        return nullptr;
    // An empty name is made a string that is not null, so that it reads as made.
    const auto made = [&name] { return name.isEmpty() ? QStringLiteral("") : name.toString(); };
    if (id >= 0 && std::size_t(id) < m_dense.size() && !m_dense[std::size_t(id)].isNull()) {
        if (m_denseStrings.size() < m_dense.size())
            m_denseStrings.resize(m_dense.size());
        QString& kept = m_denseStrings[std::size_t(id)];
        if (kept.isNull())
            kept = made();
        return &kept;
    }
    if (const auto kept = m_strings.constFind(id); kept != m_strings.cend())
        return &*kept;
    return &*m_strings.insert(id, made());
}

void NamesById::clear()
{
    m_dense.clear();
    m_sparse.clear();
    m_denseStrings.clear();
    m_strings.clear();
    m_blocks.clear();
    m_blockRoom = 0;
    m_free = nullptr;
    m_letters = 0;
    m_size = 0;
}
