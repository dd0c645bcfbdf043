#pragma once

#include <QSqlDatabase>

#include <cstdio>

// What a connection asks of its engine, counted as it goes: on SQLite each statement
// run (a trigger's own statements not counted), on PostgreSQL each reply the server
// closes with "ready for query", one a round trip, from the client library's trace.
class RoundTrips {
public:
    explicit RoundTrips(QSqlDatabase connection);
    ~RoundTrips();
    RoundTrips(const RoundTrips&) = delete;
    RoundTrips& operator=(const RoundTrips&) = delete;

    // How many since the last call (or since the counting began).
    int taken();

private:
    QSqlDatabase m_connection;
    bool m_postgres = false;
    int m_statements = 0;
    int m_counted = 0;
    std::FILE* m_trace = nullptr;
};
