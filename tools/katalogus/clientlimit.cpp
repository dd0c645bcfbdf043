#include "clientlimit.h"

#include <algorithm>

namespace {

// Past this many clients the full buckets are let go, so that a crowd of addresses
// does not make the server's memory grow.
constexpr qsizetype mostClientsKept = 10000;

} // namespace

ClientLimit::ClientLimit(int perSecond)
    : m_perSecond(perSecond)
{
    m_clock.start();
}

bool ClientLimit::admit(const QHostAddress& client)
{
    if (m_perSecond <= 0)
        return true;
    const qint64 now = m_clock.elapsed();
    const double burst = 2.0 * m_perSecond;
    if (m_buckets.size() >= mostClientsKept) {
        for (auto bucket = m_buckets.begin(); bucket != m_buckets.end();)
            bucket = bucket->tokens + double(now - bucket->filledAt) * m_perSecond / 1000.0 >= burst
                ? m_buckets.erase(bucket)
                : std::next(bucket);
    }
    auto found = m_buckets.find(client);
    if (found == m_buckets.end())
        found = m_buckets.insert(client, {burst, now});
    Bucket& bucket = *found;
    bucket.tokens = std::min(burst, bucket.tokens + double(now - bucket.filledAt) * m_perSecond / 1000.0);
    bucket.filledAt = now;
    if (bucket.tokens < 1.0)
        return false;
    bucket.tokens -= 1.0;
    return true;
}
