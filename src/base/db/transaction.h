#pragma once

class QSqlDatabase;

namespace db {

class Database;

// One transaction on a connection that rolls back unless committed, so that a
// failure part-way leaves nothing behind. Fails with the engine's message.
class Transaction {
public:
    explicit Transaction(QSqlDatabase& connection);
    // A transaction that is to write, on the component's connection (made if need
    // be): it holds the engine's write lock from its start, or, where the engine locks
    // row by row, the rows it locks (Driver::rowsLock), so that a check
    // and the write it guards are one unit for every other client.
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    QSqlDatabase& m_connection;
    bool m_committed = false;
};

} // namespace db
