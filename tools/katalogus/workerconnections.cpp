#include "workerconnections.h"

#include "core/failure.h"
#include "db/aliases.h"
#include "db/database.h"
#include "readerlogin.h"

#include <QAtomicInteger>
#include <QMutexLocker>

namespace {

QString uniqueName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("katalogus-munkas-%1").arg(++counter);
}

} // namespace

// Held by a worker thread for its life; closes the connection on that thread as it ends.
class WorkerConnections::Claim {
public:
    Claim(WorkerConnections& owner, db::Database& database)
        : m_owner(owner)
        , m_database(database)
    {
    }
    ~Claim()
    {
        m_database.disconnect();
        m_owner.release(m_database);
    }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;

    db::Database& database() const { return m_database; }

private:
    WorkerConnections& m_owner;
    db::Database& m_database;
};

WorkerConnections::WorkerConnections(const db::Alias& alias, int count)
{
    for (int made = 0; made < count; ++made) {
        m_databases.push_back(std::make_unique<db::Database>(uniqueName(), alias, QStringList()));
        readerlogin::keepToCatalogue(*m_databases.back());
        m_free.push_back(m_databases.back().get());
    }
}

WorkerConnections::~WorkerConnections() = default;

db::Database& WorkerConnections::ofThisThread()
{
    if (!m_claims.hasLocalData()) {
        QMutexLocker lock(&m_mutex);
        if (m_free.empty())
            throw Failure(QStringLiteral("More request threads than connections to the register"));
        m_claims.setLocalData(new Claim(*this, *m_free.back()));
        m_free.pop_back();
    }
    db::Database& database = m_claims.localData()->database();
    if (!database.isConnected()) {
        // The engine's driver keeps a little of its own state of each register it
        // opens: one connect at a time.
        static QMutex connecting;
        const QMutexLocker lock(&connecting);
        database.connection();
    }
    return database;
}

void WorkerConnections::release(db::Database& database)
{
    const QMutexLocker lock(&m_mutex);
    m_free.push_back(&database);
}
