#pragma once

#include "db/readrights.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSqlDatabase;

namespace db {

struct Alias;
class Driver;
class Query;
class StatementOwner;

// A connection component: gives an alias of the data engine a local database name
// by which query objects find it. It connects on the first statement, keeps the
// connection to the end, and connects again when a connect failed or the
// connection broke.
class Database {
public:
    // Registers the database name for the component's lifetime.
    Database(QString databaseName, QString aliasName, QStringList parameters);
    // On an alias already read, such as a register a command line names: every
    // connect uses it as it is.
    Database(QString databaseName, const Alias& alias, QStringList parameters);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    bool isConnected() const;
    // The name query objects reach it by.
    const QString& name() const;

    // The component registered under that name; fails when there is none.
    static Database& named(const QString& databaseName);

    // Connects when not connected. A failed connect says in one sentence what
    // happened and what to do, with the engine's message below it; a statement's
    // failure is the engine's message alone. Every statement owner attached is told
    // to let its statements go before a connection closes.
    QSqlDatabase& connection();
    // The driver of the connection made last; valid once connection() succeeded.
    const Driver& driver() const;
    // What the signed-in role may read, as the server told it at the connect; connects
    // when not connected.
    ReadRights readRights();
    // Who is signed in where, as the driver tells it ("<login> @ <server>"); empty
    // before the first connect and for a register of one file.
    QString signedIn() const;
    // Runs after every successful connect.
    void onConnect(std::function<void()> handler);

    // Called after a statement failed: when the connection no longer answers, or its
    // driver always starts afresh after a failure, it is given up so that the next
    // statement connects again.
    void checkAfterFailure();

    // Lets every statement go and closes the connection, so that nothing of the
    // program holds the register; the next statement connects afresh, to the register
    // as it is then (after a restore replaced it).
    void disconnect();

private:
    // Query objects hand in what they prepare on this connection, so that it is let
    // go before the connection closes or this component dies.
    friend class Query;
    void attach(StatementOwner& owner);
    void detach(StatementOwner& owner);

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace db
