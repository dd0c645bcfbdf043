/*
 * Opens an embedded SQLite register from the file its alias names; prepare, run on the open
 * connection, makes the tables when the file has none, as when opening has just created it.
 */
#include "db/sqlitedriver.h"

#include "core/failure.h"
#include "db/aliases.h"
#include "db/engineerror.h"
#include "db/schema.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace db {

namespace {

bool hasTables(QSqlDatabase& connection)
{
    QSqlQuery query(connection);
    if (!query.exec(QStringLiteral("select count(*) from sqlite_master where type = 'table'")))
        throw Failure(engineMessage(query.lastError()));
    // One table of any name is enough for prepare to leave the schema alone.
    return query.next() && query.value(0).toInt() > 0;
}

} // namespace

SqliteDriver::SqliteDriver(const Alias& alias)
    : m_file(alias.setting(QStringLiteral("file")))
{
    // SQLite would take an empty name for a temporary database, lost when the connection closes.
    if (m_file.isEmpty())
        throw Failure(QStringLiteral("Alias '%1' (sqlite) names no file").arg(alias.name));
}

QString SqliteDriver::qtDriverName() const
{
    return QStringLiteral("QSQLITE");
}

void SqliteDriver::configure(QSqlDatabase& connection, const QString&) const
{
    connection.setDatabaseName(m_file);
    // While another program holds the file locked, wait a little and then fail with
    // the engine's message instead of hanging the window.
    connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=2000"));
}

void SqliteDriver::prepare(QSqlDatabase& connection) const
{
    if (!hasTables(connection))
        applySchema(connection, *this);
}

bool SqliteDriver::forwardOnly() const
{
    // Each SQLite statement steps through its own rows, so another query on the connection does
    // not end a walk.
    return true;
}

QString SqliteDriver::schemaResource() const
{
    return QStringLiteral(":/db/schema/sqlite.sql");
}

} // namespace db
