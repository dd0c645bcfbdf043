#pragma once

class QSqlDatabase;

namespace db {

// One transaction on a connection that rolls back unless committed, so that a
// failure part-way leaves nothing behind. Fails with the engine's message.
class Transaction {
public:
    explicit Transaction(QSqlDatabase& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    QSqlDatabase& m_connection;
    bool m_committed = false;
};

} // namespace db
