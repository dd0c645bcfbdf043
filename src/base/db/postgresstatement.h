#pragma once

#include "db/postgresresult.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

struct pg_conn;

namespace db {

// How long a statement waits for a row another client holds before the engine fails
// it; every connection sets it.
constexpr int postgresLockTimeoutMilliseconds = 5000;

// How long a statement waits for the server to say anything before the connection
// counts as cut. Past the lock timeout, so that a row another client holds fails with
// the engine's word for it first.
constexpr int postgresSilenceMilliseconds = 8000;
static_assert(postgresSilenceMilliseconds > postgresLockTimeoutMilliseconds);

// Runs one statement, its markers "?", with the values in marker order (integers and
// texts), on libpq directly. Fails with the engine's own message as Qt's driver words
// it (a sentence of ours before it for a row another client holds locked), or, when
// the server stays silent too long, with a message of ours; the connection is then
// still busy with the statement and must be given up.
std::unique_ptr<PostgresResult> runOnPostgres(pg_conn* connection, const QString& statement,
                                              const std::vector<QVariant>& values);

} // namespace db
