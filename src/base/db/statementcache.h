#pragma once

#include "db/markers.h"

#include <QSqlQuery>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QSqlDatabase;

namespace db {

// A statement text with its markers and, once used, the engine's prepared statement.
struct CachedStatement {
    QString text;
    MarkedStatement marked;
    // The text as the engine of the connection is to run it; null until first run.
    QString engineSql;
    std::optional<QSqlQuery> prepared;
};

// The few texts a query object switched between lately, so that going back to one
// reuses its parsing and the engine's prepared statement.
class StatementCache {
public:
    // The entry for the text, made (and the oldest dropped) when it is not there.
    CachedStatement& find(const QString& text);
    // Lets every prepared statement and engine text go; the parsed texts stay.
    void releasePrepared();

private:
    static constexpr std::size_t capacity = 8;
    // Least recently used first.
    std::vector<std::unique_ptr<CachedStatement>> m_entries;
};

} // namespace db
