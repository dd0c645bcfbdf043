#include "db/postgresdriver.h"

#include "core/failure.h"
#include "db/aliases.h"
#include "db/directresult.h"
#include "db/engineerror.h"
#include "db/postgresconnectfailure.h"
#include "db/postgresschema.h"
#include "db/postgresstatement.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>

#include <libpq-fe.h>

namespace db {

namespace {

// The connection Qt's driver opened, shared so that a statement run past Qt's driver
// sees the same session: its transaction, its settings (the ISO dates and UTF-8
// texts Qt's driver sets on opening) and its locks.
PGconn* clientConnection(const QSqlDatabase& connection)
{
    // Qt names the type as its compiler spells it, the struct behind libpq's typedef.
    const QVariant handle = connection.driver()->handle();
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.constData());
}

} // namespace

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
    // A shared server's faults are answered, not waited for: a row another client
    // holds fails after a few seconds with the engine's word for it, a server that
    // does not take the connection within a few seconds fails the connect, and a
    // link that went silent is found by the system's keepalives while idle and
    // dropped when what was sent stays unacknowledged. The server's compiling of
    // statements to machine code pays only for long analyses: a list of a hundred
    // thousand copies waited 70 ms for it, more than reading the rows took.
    connection.setConnectOptions(QStringLiteral("connect_timeout=5;keepalives=1;keepalives_idle=4;"
                                                "keepalives_interval=2;keepalives_count=2;tcp_user_timeout=%1;"
                                                "options='-c lock_timeout=%2 -c jit=off'")
                                     .arg(postgresSilenceMilliseconds)
                                     .arg(postgresLockTimeoutMilliseconds));
}

QString PostgresDriver::connectFailure(const QSqlError& error) const
{
    return explainedMessage(postgresConnectSentence(engineMessage(error), !m_password.isEmpty()), error);
}

void PostgresDriver::prepare(QSqlDatabase& connection) const
{
    checkPostgresRegister(connection);
}

ReadRights PostgresDriver::readRights(QSqlDatabase& connection) const
{
    // The loans page lists the members beside the loans: it needs both. A table that
    // is not there is no right withheld: its statements tell what is missing.
    const std::unique_ptr<DirectResult> rights =
        runDirectly(connection,
                    QStringLiteral("select coalesce(has_table_privilege(to_regclass('tagok'), 'SELECT'), true), "
                                   "coalesce(has_table_privilege(to_regclass('tkolcsonzes'), 'SELECT'), true)"),
                    {});
    const bool members = rights->value(0, 0).toBool();
    return {members, members && rights->value(0, 1).toBool()};
}

QString PostgresDriver::signedIn(QSqlDatabase& connection) const
{
    // As libpq connected: the settings may have left the login and the host to its
    // defaults. A local socket's folder names no server.
    PGconn* const client = clientConnection(connection);
    if (!client)
        return {};
    const QString host = QString::fromUtf8(PQhost(client));
    return QStringLiteral("%1 @ %2").arg(QString::fromUtf8(PQuser(client)),
                                         host.startsWith(QLatin1Char('/')) ? QStringLiteral("localhost") : host);
}

bool PostgresDriver::reconnectsAfterFailure() const
{
    return false;
}

std::unique_ptr<DirectResult> PostgresDriver::runDirectly(QSqlDatabase& connection, const QString& statement,
                                                          const std::vector<QVariant>& values) const
{
    // Qt's driver turns every value into a variant as it steps, several times the
    // cost of libpq's own receiving; the rows are read from libpq's result instead,
    // each value only when asked for.
    PGconn* const client = clientConnection(connection);
    if (!client)
        throw Failure(QStringLiteral("Qt's PostgreSQL driver gives no libpq connection (%1)")
                          .arg(QString::fromLatin1(connection.driver()->handle().typeName())));
    return runOnPostgres(client, statement, values);
}

bool PostgresDriver::answers(QSqlDatabase& connection) const
{
    PGconn* const client = clientConnection(connection);
    // A connection still busy with a statement the server never answered is cut.
    if (!client || PQstatus(client) != CONNECTION_OK || PQtransactionStatus(client) == PQTRANS_ACTIVE)
        return false;
    try {
        runOnPostgres(client, QStringLiteral("select 1"), {});
        return true;
    } catch (const Failure&) {
        return false;
    }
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

void PostgresDriver::beginWriting(QSqlDatabase& connection) const
{
    // The rows a transaction means to rely on it locks itself (rowsLock).
    if (!connection.transaction())
        throw Failure(engineMessage(connection.lastError()));
}

QString PostgresDriver::rowsLock(const QString& idColumn, const QString& idsSelect) const
{
    // A row lock ("select ... for update") asks the right to update the row, which the
    // desk has on no book; an advisory lock asks none. Every rule locks through here,
    // so two rules on one row still queue, and a lock held too long fails with the
    // lock timeout as a row lock does. Whoever writes past the program meets the
    // register's own triggers and unique indexes instead.
    return QStringLiteral("Select pg_advisory_xact_lock(hashtext('%1'), z.azon) from (%2) as z(azon)")
        .arg(idColumn, idsSelect);
}

QString PostgresDriver::schemaFolder() const
{
    return QStringLiteral(":/db/schema/postgresql");
}

int PostgresDriver::migrate(QSqlDatabase& connection, const std::function<void(const MigrationStep&)>& told) const
{
    return migratePostgresRegister(connection, told);
}

QString PostgresDriver::registerGone() const
{
    // A server's database is the server's to keep: a lost one fails to connect.
    return QString();
}

QString PostgresDriver::restoredElsewhere() const
{
    // A server's restore ends every other session: the next statement reconnects.
    return QString();
}

} // namespace db
