#pragma once

#include <QMutex>
#include <QThreadStorage>

#include <memory>
#include <vector>

namespace db {
struct Alias;
class Database;
} // namespace db

// One reader's connection to the register for each thread that answers requests: a
// connection serves the thread that opened it alone. They are made here, on the
// thread that owns the server, and each is taken by a worker at its first request,
// opened there, kept for the worker's life and closed as the worker ends. The
// threads must have ended before this goes.
class WorkerConnections {
public:
    WorkerConnections(const db::Alias& alias, int count);
    ~WorkerConnections();
    WorkerConnections(const WorkerConnections&) = delete;
    WorkerConnections& operator=(const WorkerConnections&) = delete;

    // The calling worker's connection, connected; fails as the connect fails.
    db::Database& ofThisThread();

private:
    class Claim;
    void release(db::Database& database);

    std::vector<std::unique_ptr<db::Database>> m_databases;
    QMutex m_mutex;
    std::vector<db::Database*> m_free;
    QThreadStorage<Claim*> m_claims;
};
