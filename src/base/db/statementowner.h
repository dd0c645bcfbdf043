#pragma once

namespace db {

// Holds prepared statements on a Database's connection. The Database tells it to
// let them go before the connection is closed or removed, since a statement must
// never outlive its connection.
class StatementOwner {
public:
    // The connection is about to close; the owner may use the Database again later.
    virtual void releaseStatements() = 0;
    // The Database is being destroyed; the owner must forget it.
    virtual void databaseGone() = 0;

protected:
    ~StatementOwner() = default;
};

} // namespace db
