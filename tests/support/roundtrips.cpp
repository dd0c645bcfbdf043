/*
 * Counts beneath Qt's connection, in the engine's own client library. SQLite calls back for each
 * statement, while libpq writes a trace to a temporary file that taken() reads through. Either way
 * m_statements is the running total and m_counted the total at the previous call. The connection
 * has to be open from the constructor to the destructor, as both fetch its raw handle.
 */
#include "roundtrips.h"

#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstring>
#include <stdexcept>

namespace {

template <typename Handle>
Handle* handleOf(const QSqlDatabase& connection)
{
    // The variant holds the handle as a pointer, so constData() is the address of that pointer.
    // Handle must be the type that fits the connection's driver.
    const QVariant handle = connection.driver()->handle();
    Handle* const engine = *static_cast<Handle* const*>(handle.constData());
    if (!engine)
        throw std::runtime_error("the connection is not open");
    return engine;
}

int countStatement(unsigned, void* context, void*, void* text)
{
    // A trigger's statements come traced as comments ("-- ...").
    if (std::strncmp(static_cast<const char*>(text), "--", 2) != 0)
        ++*static_cast<int*>(context);
    return 0;
}

} // namespace

RoundTrips::RoundTrips(QSqlDatabase connection)
    : m_connection(std::move(connection))
    , m_postgres(m_connection.driverName() == QStringLiteral("QPSQL"))
{
    if (m_postgres) {
        m_trace = std::tmpfile();
        PGconn* const client = handleOf<PGconn>(m_connection);
        PQtrace(client, m_trace);
        // Set after PQtrace(), which clears the flags.
        PQsetTraceFlags(client, PQTRACE_SUPPRESS_TIMESTAMPS);
    } else {
        sqlite3_trace_v2(handleOf<sqlite3>(m_connection), SQLITE_TRACE_STMT, countStatement, &m_statements);
    }
}

RoundTrips::~RoundTrips()
{
    if (m_postgres) {
        PQuntrace(handleOf<PGconn>(m_connection));
        std::fclose(m_trace);
    } else {
        sqlite3_trace_v2(handleOf<sqlite3>(m_connection), 0, nullptr, nullptr);
    }
}

int RoundTrips::taken()
{
    if (m_postgres) {
        std::fflush(m_trace);
        // Each call counts the whole file from its start, so replies is a total, not an addition.
        // The position then returns to the end, where libpq writes on.
        std::rewind(m_trace);
        int replies = 0;
        char line[4096];
        while (std::fgets(line, sizeof line, m_trace))
            replies += std::strstr(line, "\tReadyForQuery\t") ? 1 : 0;
        std::fseek(m_trace, 0, SEEK_END);
        m_statements = replies;
    }
    // Totals of 5 and then 8 give 5 at the first call and 3 at the second.
    const int since = m_statements - m_counted;
    m_counted = m_statements;
    return since;
}
