/*
 * Keeps a registry of named connection components and opens the Qt connection of each on demand.
 * connection() is the way in: when the connection is not open, the alias gives a driver, which
 * configures, opens and prepares it and reads the role's rights, and then the onConnect handler
 * runs. The driver, the rights and the signed-in text outlive a closed connection, until the next
 * connect replaces them. Statement owners are told to let go before the connection is closed in an
 * orderly way, but after it when it is already broken.
 */
#include "db/database.h"

#include "core/failure.h"
#include "db/aliases.h"
#include "db/driver.h"
#include "db/engineerror.h"
#include "db/statementowner.h"

#include <QHash>
#include <QSqlDatabase>

#include <algorithm>
#include <optional>
#include <vector>

namespace db {

namespace {

// Holds plain pointers and owns none of them: the constructor enters a component and the
// destructor takes it out.
QHash<QString, Database*>& registry()
{
    static QHash<QString, Database*> databases;
    return databases;
}

QString uniqueConnectionName()
{
    static quint64 counter = 0;
    return QStringLiteral("vendira-connection-%1").arg(++counter);
}

// The value of "USER NAME=..." among the connection parameters.
QString userNameOf(const QStringList& parameters)
{
    for (const QString& parameter : parameters) {
        const qsizetype equals = parameter.indexOf(u'=');
        if (equals > 0 && parameter.left(equals).trimmed().compare(u"USER NAME", Qt::CaseInsensitive) == 0)
            return parameter.mid(equals + 1).trimmed();
    }
    return {};
}

} // namespace

struct Database::Private {
    QString databaseName;
    QString aliasName;
    std::optional<Alias> fixedAlias;
    QStringList parameters;
    // Fixed for the component's life and used again at every reconnect, so the old connection must
    // leave Qt's registry before connect() adds a new one.
    const QString connectionName = uniqueConnectionName();
    std::unique_ptr<Driver> driver;
    QSqlDatabase connection;
    // Not owned; each pointer stays from attach() until detach(), so an owner must not die while
    // it is listed.
    std::vector<StatementOwner*> owners;
    ReadRights rights;
    // Once connected, a register that vanished is told, not made anew on the next connect.
    bool connectedOnce = false;
    QString signedIn;
    std::function<void()> onConnect;

    void releaseStatements()
    {
        for (StatementOwner* owner : owners)
            owner->releaseStatements();
    }

    void dropConnection()
    {
        if (connection.isValid())
            connection.close();
        // QSqlDatabase is a handle shared with Qt's registry. The member lets go of it first,
        // because removeDatabase warns about a connection that is still in use.
        connection = QSqlDatabase();
        if (QSqlDatabase::contains(connectionName))
            QSqlDatabase::removeDatabase(connectionName);
    }

    // Closes the connection and removes it from Qt's registry; the statements go
    // first, so that the server frees them.
    void removeConnection()
    {
        releaseStatements();
        dropConnection();
    }

    // A connection that is closed or no longer answers goes before its statements:
    // with the driver gone they let go without asking the server in vain.
    void abandonConnection()
    {
        dropConnection();
        releaseStatements();
    }

    void connect()
    {
        // The alias is read at every attempt, so that a corrected alias file helps.
        driver = makeDriver(fixedAlias ? *fixedAlias : findAlias(aliasName));
        // connection() also comes here when an earlier connection broke, so its remains are
        // cleared first. An alias that cannot be read or names an unknown driver throws before
        // this, leaving the previous driver in place.
        abandonConnection();
        if (connectedOnce) {
            if (const QString gone = driver->registerGone(); !gone.isEmpty())
                throw Failure(gone);
        }
        connection = QSqlDatabase::addDatabase(driver->qtDriverName(), connectionName);
        if (!connection.isValid()) {
            // The message is taken before removeConnection(), which drops the connection that
            // holds the error; the failed open below keeps the same order.
            const QString message = engineMessage(connection.lastError());
            removeConnection();
            throw Failure(message.isEmpty() ? QStringLiteral("Driver %1 not loaded").arg(driver->qtDriverName())
                                            : message);
        }
        driver->configure(connection, userNameOf(parameters));
        if (!connection.open()) {
            const QString message = driver->connectFailure(connection.lastError());
            removeConnection();
            throw Failure(message);
        }
        // The connection is open by now. If it stayed open after a failure here, isConnected()
        // would be true and the next statement would run on it without the preparation and the
        // rights.
        try {
            driver->prepare(connection);
            rights = driver->readRights(connection);
            signedIn = driver->signedIn(connection);
        } catch (const Failure&) {
            removeConnection();
            throw;
        }
        connectedOnce = true;
    }
};

Database::Database(QString databaseName, QString aliasName, QStringList parameters)
    : d(std::make_unique<Private>())
{
    // Checked before anything is registered: a constructor that throws runs no destructor, so the
    // component that already has the name keeps its entry.
    if (registry().contains(databaseName))
        throw Failure(QStringLiteral("Duplicate database name '%1'").arg(databaseName));
    d->databaseName = std::move(databaseName);
    d->aliasName = std::move(aliasName);
    d->parameters = std::move(parameters);
    registry().insert(d->databaseName, this);
}

Database::Database(QString databaseName, const Alias& alias, QStringList parameters)
    : Database(std::move(databaseName), alias.name, std::move(parameters))
{
    // Set only after the other constructor has registered the name, which is early enough because
    // nothing connects before the first use. It is a copy, so the caller's alias need not live on.
    d->fixedAlias = alias;
}

Database::~Database()
{
    // Owners hear twice: first to release their statements while the connection is still there,
    // then that the component itself is going.
    d->removeConnection();
    for (StatementOwner* owner : d->owners)
        owner->databaseGone();
    registry().remove(d->databaseName);
}

const QString& Database::name() const
{
    return d->databaseName;
}

bool Database::isConnected() const
{
    return d->connection.isOpen();
}

Database& Database::named(const QString& databaseName)
{
    Database* const found = registry().value(databaseName);
    if (!found)
        throw Failure(QStringLiteral("Unknown database '%1'").arg(databaseName));
    return *found;
}

QSqlDatabase& Database::connection()
{
    if (!isConnected()) {
        // The handler runs with the connection already open, so it may call connection() itself
        // without starting another connect.
        d->connect();
        if (d->onConnect)
            d->onConnect();
    }
    return d->connection;
}

QString Database::signedIn() const
{
    return d->signedIn;
}

void Database::onConnect(std::function<void()> handler)
{
    d->onConnect = std::move(handler);
}

const Driver& Database::driver() const
{
    return *d->driver;
}

ReadRights Database::readRights()
{
    connection();
    return d->rights;
}

void Database::checkAfterFailure()
{
    if (!isConnected())
        return;
    // A connection given up on principle may still be alive, so its statements are released first;
    // one that fails to answer is dropped before them.
    if (d->driver->reconnectsAfterFailure()) {
        d->removeConnection();
        return;
    }
    if (!d->driver->answers(d->connection))
        d->abandonConnection();
}

void Database::disconnect()
{
    d->removeConnection();
}

void Database::attach(StatementOwner& owner)
{
    // An owner is listed once however often it attaches, so a single detach() removes it.
    if (std::find(d->owners.begin(), d->owners.end(), &owner) == d->owners.end())
        d->owners.push_back(&owner);
}

void Database::detach(StatementOwner& owner)
{
    d->owners.erase(std::remove(d->owners.begin(), d->owners.end(), &owner), d->owners.end());
}

} // namespace db
