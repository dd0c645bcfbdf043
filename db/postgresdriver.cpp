#include "db/postgresdriver.h"

#include "core/failure.h"
#include "db/aliases.h"
#include "db/engineerror.h"
#include "db/postgresconnectfailure.h"

#include <QRegularExpression>
#include <QSqlDatabase>

namespace db {

PostgresDriver::PostgresDriver(const Alias& alias)
    : m_host(alias.setting(QStringLiteral("host")))
    , m_database(alias.setting(QStringLiteral("database")))
    , m_user(alias.setting(QStringLiteral("user")))
    , m_password(alias.setting(QStringLiteral("password")))
{
    const QString port = alias.setting(QStringLiteral("port"));
    if (!port.isEmpty()) {
        bool ok = false;
        m_port = port.toInt(&ok);
        if (!ok || m_port <= 0 || m_port > 65535)
            throw Failure(QStringLiteral("Alias '%1' (postgresql) has an invalid port '%2'").arg(alias.name, port));
    }
}

QString PostgresDriver::qtDriverName() const
{
    return QStringLiteral("QPSQL");
}

void PostgresDriver::configure(QSqlDatabase& connection, const QString& userName) const
{
    // Empty settings are left to libpq's own defaults (PGHOST, PGPORT, ...), and an
    // empty password lets libpq take one from PGPASSWORD or the password file.
    connection.setHostName(m_host);
    connection.setPort(m_port);
    connection.setDatabaseName(m_database);
    connection.setUserName(m_user.isEmpty() ? userName : m_user);
    connection.setPassword(m_password);
}

QString PostgresDriver::connectFailure(const QSqlError& error) const
{
    return explainedMessage(postgresConnectSentence(engineMessage(error), !m_password.isEmpty()), error);
}

void PostgresDriver::prepare(QSqlDatabase&) const
{
}

bool PostgresDriver::forwardOnly() const
{
    // QPSQL reads forward-only results in single-row mode, and the next statement on
    // the connection discards them: a lookup during a walk would end the walk.
    return false;
}

bool PostgresDriver::reconnectsAfterFailure() const
{
    return false;
}

QString PostgresDriver::engineStatement(const QString& statement) const
{
    // PostgreSQL takes a backslash in a like pattern for an escape, SQLite does not:
    // a backslash the user types is a letter to match, as "%" and "_" stay wildcards.
    static const QRegularExpression plainLike(QStringLiteral("(\\blike\\s+\\?)(?!\\s*escape\\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
    QString adapted = statement;
    return adapted.replace(plainLike, QStringLiteral("\\1 escape ''"));
}

QString PostgresDriver::schemaResource() const
{
    return QStringLiteral(":/db/schema/postgresql.sql");
}

} // namespace db
