#pragma once

namespace db {
class Database;
}

// The catalogue's connection reads the catalogue and nothing else, whatever a request
// asks: an SQLite register is opened for reading alone, and every statement may read
// only the catalogue's tables and of the loans and exhibition items the copy each names
// and its days; on PostgreSQL a login that may read the members or the loans is
// refused, and every transaction is read-only. A statement that runs too long is
// stopped on either engine.
namespace readerlogin {

// The longest a statement may run, in milliseconds.
constexpr int statementLimit = 3000;

// Before the first connection of the process: SQLite's count of its memory in use, kept
// under one lock for the whole process, would have the statements of every request's
// thread wait for each other at each allocation.
void letStatementsRunInParallel();

// Makes every connection of the component, from its first, a reader's one; a connect
// whose login may read more fails with a sentence that says so, and is let go.
void keepToCatalogue(db::Database& database);

// While one lives, the SQLite statements of this thread stop once statementLimit has
// passed since it was made. One per request.
class StatementClock {
public:
    StatementClock();
    ~StatementClock();
    StatementClock(const StatementClock&) = delete;
    StatementClock& operator=(const StatementClock&) = delete;
};

} // namespace readerlogin
